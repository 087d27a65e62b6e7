// The deblur filter's job protocol: how user actions become preview-box and
// full-result requests, the job thread's run of the evaluations, and the
// start and end signals on the GUI thread that hand the parameters over,
// show the preview, write the full result into the layer and give the
// window back its tool.
#include "filters/ui/Lumidor.h"

#include "dataview/ImageWindow.h"
#include "document/workspace/WorkSpace.h"
#include "filters/common/MemoryInsufficient.h"
#include "document/ui/EvalProgressBar.h"
#include "gui/Unattended.h"

#include <QAction>
#include <QMessageBox>

#include <new>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::memoryInsufficientText;

using DataStorage::PixelPlane;

namespace {

// The window's tool while a full result runs; one slot for the process, as
// only one result job can hold the window's busy state at a time.
DataView::AbstractTool* rememberedTool = nullptr;

} // namespace

// ---- requests (GUI thread) ----

void Lumidor::OnCalcPreview() { RequestPreview(); }

// The new rectangle is not passed on: RequestPreview reads the box from previewTool_ itself.
void Lumidor::my_effectRectChanged(QRect) { RequestPreview(); }

// Brings the preview box up to date for the current uiParams_ and box position. It returns at once
// without a workspace or window, and a running evaluation is cancelled first so that the new
// request can replace it.
void Lumidor::RequestPreview()
{
    if (!GetWorkSpace() || !ImageWindow())
        return;
    if (IsBusy())
        CancelEval();
    SetActive(true);
    previewTool_.SetShown(true, false);
    previewRect_ = previewTool_.Rect();
    // previewParams_ and previewDoneRect_ are stored on JobDone, so they describe the last
    // finished preview. Darken and Lighten are compared on top of the record's own ==. When all of
    // it matches, the existing plane is handed to the tool and no job starts.
    const bool same = previewParams_ == uiParams_ && previewParams_.Darken == uiParams_.Darken &&
                      previewParams_.Lighten == uiParams_.Lighten && previewDoneRect_ == previewRect_;
    if (same) {
        previewTool_.SetPlane(previewPlane_);
        return;
    }
    // The request must be set before RunLocked, because HasWork and DoWork learn from it what to
    // run.
    request_ = PreviewRequest;
    RunLocked(nullptr);
}

// Requests the full result. The panel, if there is one, is read first, so the run uses what it
// shows now; without a panel uiParams_ stays as it is.
void Lumidor::OnCalcResult()
{
    if (PanelExists())
        PanelToParams(uiParams_);
    if (!HasDocument())
        return;
    if (IsBusy())
        CancelEval();
    SetActive(true);
    request_ = ResultRequest;
    RunLocked(nullptr);
}

// Turns to the second tab, makes the preview box the window's tool, then requests the evaluation
// that suits the window's split mode.
void Lumidor::switchToPreview()
{
    DataView::ImageWindow* window = ImageWindow();
    if (window)
        window->SetSplitTabbedIndex(1, true);
    previewTool_.SetShown(false, false);
    if (QAction* box = ToolAction(PreviewBoxTool)) {
        if (!box->isChecked()) {
            // setChecked does not emit triggered, so the palette handler is called by hand.
            box->setChecked(true);
            OnToolPaletteTriggered(box);
        } else if (window && HasDocument()) {
            window->SetTool(&previewTool_);
        }
    }
    if (!window || !HasDocument())
        return;
    // Split mode 1 needs just the box evaluated; in other modes the full result is requested.
    if (window->GetSplitMode() == 1)
        RequestPreview();
    else
        OnCalcResult();
}

// Places a box of previewSize_ pixels, cut to the image, either in the image's centre or around
// the old box's centre. With a 1000 x 800 image and size 300, centring gives left 350 and top 250.
// An old centre at x = 100 gives left -50, which is then moved to 0, so the box spans 0 to 300.
void Lumidor::FitPreviewBox(bool centre, bool recalculate)
{
    if (!sourcePyramid_.levelCount())
        return;
    const ISize image = sourcePyramid_.size();
    const int w = std::min(previewSize_, image.width), h = std::min(previewSize_, image.height);
    IRect box;
    const IRect old = previewTool_.Rect();
    if (centre) {
        box = {(image.width - w) / 2, (image.height - h) / 2, 0, 0};
    } else if (!old.isEmpty()) {
        const int cx = (old.left + old.right) / 2, cy = (old.top + old.bottom) / 2;
        box = {cx - w / 2, cy - h / 2, 0, 0};
    }
    box.right = box.left + w;
    box.bottom = box.top + h;
    // The box is moved, not cut, so it keeps its size. As w and h never exceed the image, the
    // later shift from the right or bottom edge cannot push left or top below zero.
    if (box.left < 0)
        box = box.translated(-box.left, 0);
    if (box.top < 0)
        box = box.translated(0, -box.top);
    if (box.right >= image.width)
        box = box.translated(image.width - box.right, 0);
    if (box.bottom >= image.height)
        box = box.translated(0, image.height - box.bottom);
    previewTool_.SetRect(box, false);
    DataView::ImageWindow* window = ImageWindow();
    if (recalculate && window && window->GetTool() == &previewTool_ && previewTool_.IsShown())
        RequestPreview();
}

// ---- the job (job thread) ----

bool Lumidor::HasWork()
{
    const int r = request_.load();
    return r == PreviewRequest || r == ResultRequest;
}

void Lumidor::DoWork()
{
    // Read once, so the choice of evaluation below rests on one value although the request is
    // atomic to the GUI thread.
    const int r = request_.load();
    if (r == NoRequest)
        return;
    errorText_.clear();
    // The start signal must come before the evaluation: its handler fills evalParams_, which both
    // evaluations read.
    EmitSignalToGUI(JobStarts, nullptr);
    bool done = false;
    // An evaluation that throws must not leave the job thread: it ends the
    // job as a failure with its message.
    try {
        if (r == PreviewRequest) {
            done = EvaluatePreviewBox(previewRect_, previewPlane_, &progress);
        } else if (r == ResultRequest) {
            const IRect rect = sourcePyramid_.levelCount() ? sourcePyramid_.level(0).rect() : IRect{};
            done = EvaluateResult(rect, &progress);
        }
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it has to be caught first to get its own text.
        errorText_ = memoryInsufficientText();
    } catch (const std::exception& e) {
        errorText_ = QString::fromLatin1(FilterTexts::kEvaluationError).arg(QString::fromUtf8(e.what()));
    }
    // Success needs a finished evaluation, no error text and a filter that is still active. An
    // evaluation that returns false without throwing ends as JobFailed with an empty text, and
    // then no message appears.
    EmitSignalToGUI(done && errorText_.isEmpty() && IsActive() ? JobDone : JobFailed, nullptr);
}

bool Lumidor::EvaluatePreviewBox(const IRect& rect, PixelPlane& out, DataStorage::BaseProgressData* progress)
{
    if (!sourcePyramid_.levelCount())
        return false;
    const PixelPlane base(sourcePyramid_);
    return evaluation_.evaluatePreviewBox(base, rect, out, evalParams_, progress);
}

// The rectangle is ignored: the evaluation gets the whole source and fills resultPlane_. An empty
// pyramid returns false, which DoWork reports as a failure.
bool Lumidor::EvaluateResult(const IRect&, DataStorage::BaseProgressData* progress)
{
    if (!sourcePyramid_.levelCount())
        return false;
    const PixelPlane source(sourcePyramid_);
    return evaluation_.evaluateResult(source, resultPlane_, evalParams_, progress);
}

// ---- the job's signals (GUI thread, the job waiting) ----

void Lumidor::SignalFromWorkThread(int code, const void*)
{
    const int r = request_.load();
    const bool preview = r == PreviewRequest;
    // The same kind must go into both the push and the release of the busy state, so it is derived
    // once for both branches.
    const int kind = preview ? 6 : 10;
    WorkSpace* ws = GetWorkSpace();
    DataView::ImageWindow* window = ImageWindow();
    if (code == JobStarts) {
        // The job works on this copy, so panel changes during the run do not reach the evaluation,
        // and previewParams_ later records what was really computed.
        evalParams_ = uiParams_;
        if (window) {
            window->SetProgressWidget(progressBar_, preview ? 500 : 0);
            if (!preview) {
                rememberedTool = window->GetTool();
                window->SetTool(nullptr);
            }
            if (progressBar_)
                progressBar_->SetMode(preview ? EvalProgressBar::NoButton : EvalProgressBar::CancelButton);
        }
        if (ws)
            ws->PushBusyState(true, kind);
        return;
    }
    if (code != JobDone && code != JobFailed)
        return;

    if (code == JobDone && r == PreviewRequest) {
        previewParams_ = evalParams_;
        previewDoneRect_ = previewRect_;
        previewTool_.SetPlane(previewPlane_);
    } else if (code == JobDone && r == ResultRequest && ws) {
        const int id = ActiveLayerId();
        const IRect rect = sourcePyramid_.levelCount() ? sourcePyramid_.level(0).rect() : IRect{};
        // Without writable layer pixels the layer and the resultShown_ and resultSaved_ flags stay
        // unchanged.
        if (PixelPlane* pixels = ws->LayerPixelsForChange(id)) {
            pixels->convertFrom(resultPlane_, rect, {0, 0});
            ws->InvalidateLayerRect(id, rect, true);
            resultShown_ = true;
            resultSaved_ = false;
        }
        if (window)
            window->SetHostFlag(resultShown_);
    } else if (code == JobFailed && !errorText_.isEmpty()) {
        // The text is taken out first because the message box runs its own event loop. The tool
        // and the busy state are given back after the box is closed.
        const QString text = errorText_;
        errorText_.clear();
        // Nobody answers a message box in an unattended run.
        if (GUI::isUnattended() || !window)
            qCWarning(GUI::logGui(), "%s: %s", qPrintable(FilterName()), qPrintable(text));
        else
            QMessageBox::critical(window, FilterName(), text, QMessageBox::Ok);
    }

    if (window) {
        window->SetProgressWidget(nullptr, 1000);
        // Only a result run took the tool away, so only a result run puts it back.
        if (!preview) {
            window->SetTool(rememberedTool);
            rememberedTool = nullptr;
        }
    }
    if (ws)
        ws->PushBusyState(false, kind);
    if (code == JobDone && r == ResultRequest && window)
        window->SetSplitTabbedIndex(0, true);
    // Cleared on success and failure alike; otherwise HasWork would go on reporting the finished
    // request.
    if (r == PreviewRequest || r == ResultRequest)
        request_ = NoRequest; // every palette entry's request number
    if (!IsActive())
        SetActive(true);
    UpdateToolStates();
}

} // namespace Veltrin::Document::Filters
