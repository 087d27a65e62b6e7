// The deblur filter on the GUI thread: applicability, binding to the
// workspace and the window, the tool palette and OK / Cancel. The job
// protocol is in LumidorJob.cpp, the panel in LumidorPanelBinding.cpp, the
// settings, presets and host exchange in LumidorPresetBlock.cpp.
#include "filters/ui/Lumidor.h"

#include "dataview/ImageWindow.h"
#include "document/workspace/UndoRedo.h"
#include "document/workspace/WorkSpace.h"
#include "filters/deblur/LumidorPresets.h"
#include "gpu/FastViewport.h"
#include "gui/ToolPalette.h"
#include "nn/ManagerCore.h"

#include <QAction>
#include <QTimer>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::kLumidorPresetContext;
using Veltrin::Filters::lumidorBuiltinPresets;

using DataStorage::channelBit;

namespace {

inline constexpr const char* kNotMask = QT_TRANSLATE_NOOP("DocumentFilters", "Not applicable to the mask");
inline constexpr const char* kNotChannels =
    QT_TRANSLATE_NOOP("DocumentFilters", "Not applicable to current channel set");
inline constexpr const char* kPreviewText = QT_TRANSLATE_NOOP("LumidorTools", "Preview Box");
inline constexpr const char* kPreviewHint = QT_TRANSLATE_NOOP("LumidorTools", "btnPreviewBox_HINT");
// The history's names of the group and of its transaction.
[[maybe_unused]] inline constexpr const char* kGroupName = QT_TRANSLATE_NOOP("UndoRedo", "Lumidor");
[[maybe_unused]] inline constexpr const char* kResultName = QT_TRANSLATE_NOOP("UndoRedo", "Result");

// Gray, RGB, CMYK, Lab and Indexed: the colour sets the deblur takes.
bool supportedColourSet(DataStorage::ChannelSet colour)
{
    // The whole set has to match, not just some of its bits: 28 is bits 2, 3 and 4 together, so a
    // set holding only two of them, such as 12, is refused.
    return colour == 2 || colour == 28 || colour == 480 || colour == 3584 || colour == 4096;
}

} // namespace

Lumidor::Lumidor() : ThreadFilterUI(1), previewTool_(1), presetBlock_(kLumidorPresetContext)
{
    qWarning("Lumidor ctor - start\n");
    previewParams_ = uiParams_ = evalParams_ = LumidorParams::recordDefaults();
    presetBlock_.presets = lumidorBuiltinPresets();
    // Taken directly after the built-in list is assigned, before anything else can join it, so it
    // counts the built-in presets alone.
    presetBlock_.fixedCount = presetBlock_.presets.size();
    auto* preview = new QAction(this);
    preview->setProperty("veltrinIcon", QStringLiteral("tools/ns_preview"));
    tools_.AddTool(&previewTool_, preview, kPreviewText, kPreviewHint, PreviewBoxTool);
    tools_.AddHandZoomTools(HandTool, ZoomTool, kLumidorToolsContext, this);
    preview->setChecked(true);
    connect(&previewTool_, &DataView::PreviewRectTool::effectRectChanged, this, &Lumidor::my_effectRectChanged);
    qWarning("Lumidor ctor - finish\n");
}

Lumidor::~Lumidor()
{
    qWarning("~Lumidor() exec\n");
    // The job reads the planes below: it ends first.
    StopThread();
}

// Separators and entries without an action are passed over. An unknown id gives null, so callers
// test the result before using it.
QAction* Lumidor::ToolAction(int id) const
{
    for (const FilterToolEntry& e : tools_.Entries())
        if (e.id == id && e.action && !e.action->isSeparator())
            return e.action;
    return nullptr;
}

// An empty string means the filter can be applied; anything else is the reason it cannot. The base
// class's refusal comes first and is returned as it is.
QString Lumidor::CanApply(WorkSpace* ws)
{
    const QString base = ThreadFilterUI::CanApply(ws);
    if (!base.isEmpty())
        return base;
    const DataStorage::ChannelSet channels = ws->WorkingChannels();
    if (channels & channelBit(DataStorage::kChMask))
        return FilterTexts::tr(kNotMask);
    // The mask bit was tested above to give it a message of its own. 0x1FFE keeps bits 1 to 12,
    // which are the bits the supported sets are made of, so channels outside that range do not
    // affect the comparison.
    if (!supportedColourSet(channels & 0x1FFE))
        return FilterTexts::tr(kNotChannels);
    return QString("");
}

bool Lumidor::HasDocument() const
{
    const WorkSpace* ws = GetWorkSpace();
    return ws && ws->Document();
}

// Gives an id only when exactly one layer is active: ids {7} give 7, while {7, 9}, an empty list
// or no workspace give 0.
int Lumidor::ActiveLayerId() const
{
    WorkSpace* ws = GetWorkSpace();
    if (!ws)
        return 0;
    const std::vector<uint32_t>& ids = ws->Active().ids;
    return ids.size() == 1 ? int(ids[0]) : 0;
}

// Runs on connecting and on disconnecting a workspace, so nothing computed from one document's
// pixels is taken for a result of the next.
void Lumidor::ResetCache()
{
    evaluation_.reset();
    previewParams_ = LumidorParams::zeroed();
    previewDoneRect_ = {};
}

// ---- binding ----

void Lumidor::OnConnectWorkSpace(WorkSpace* ws)
{
    ThreadFilterUI::OnConnectWorkSpace(ws);
    if (!ws || !ws->Document())
        return;
    const int id = ws->CreateIsolationGroup(ClassInfoValue(metaObject(), "FilterName"), FilterIcon(),
                                            metaObject()->className(), 1);
    // A positive id means the group is still open. OK, Cancel and disconnecting each take it with
    // exchange(0), so whichever comes first closes the group and the others find 0.
    isolationGroupId_ = id;
    qWarning("OnConnectWorkSpace(): CreateIsolationGroup( %d )\n", id);
    // The transaction stays open when this method returns; OnExitAccepted commits it if it is
    // still open by then.
    ws->BeginTransaction(QStringLiteral("Result"), QString(), 18);
    // If there are no raster pixels the pyramid is not filled here, and the level count test below
    // then skips placing the preview box. The result plane starts from the same pixels as the
    // source.
    if (const auto& pixels = ws->RasterPixels(ActiveLayerId())) {
        DataStorage::DataPyramid source(*pixels);
        sourcePyramid_.swap(source);
        resultPlane_ = DataStorage::PixelPlane(*pixels);
    }
    resultShown_ = resultSaved_ = false;
    ResetCache();
    SetActive(true);
    if (sourcePyramid_.levelCount())
        FitPreviewBox(true, false);
}

void Lumidor::OnDisconnectWorkSpace()
{
    // The job works on the planes released below, so it is cancelled before any of them is
    // touched.
    CancelEval();
    WorkSpace* ws = GetWorkSpace();
    if (const int id = isolationGroupId_.exchange(0); id > 0 && ws) {
        // Left without OK or Cancel: what the history shows as done stays.
        if (const UndoRedo* node = ws->History().FindNode(id))
            ws->EndIsolationGroup(id, node->active >= 0);
    }
    // Swapping with an empty temporary drops the old contents at the end of each statement, while
    // the members stay usable for the next connection.
    DataStorage::DataPyramid().swap(sourcePyramid_);
    DataStorage::PixelPlane().swap(resultPlane_);
    DataStorage::PixelPlane().swap(previewPlane_);
    ResetCache();
    ThreadFilterUI::OnDisconnectWorkSpace();
}

// ---- the window ----

void Lumidor::OnActivate()
{
    ThreadFilterUI::OnActivate();
    PrefetchNetwork();
    DataView::ImageWindow* window = ImageWindow();
    if (!window)
        return;
    tools_.SetWindow(window);
    // The host flag and the split state are read before this method changes them, because
    // OnDeactivate puts both back from these members.
    savedHostFlag_ = window->GetHostFlag();
    splitWasOff_ = window->GetSplitMode() == 0;
    // Pivot and zoom are noted before the split is opened and set again after OnShow, so the user
    // keeps the same view of the image. A viewport that is not ready has neither read nor
    // restored.
    const bool ready = window->IsViewportReady();
    const DPoint pivot = ready ? window->GetImagePivot() : DPoint{0, 0};
    const double zoom = ready ? window->GetZoom() : 1.0;
    window->SetHostFlag(resultShown_);
    if (splitWasOff_)
        window->SetSplitMode(1, window->GetSplitDirection());
    if (window->GetSplitTabbedIndex() != 1)
        window->SetSplitTabbedIndex(1, true);
    OnShow();
    if (ready)
        window->SetImagePivotZoom(pivot, zoom);
    previewTool_.SetShown(false, false);
    // A zero timer runs from the event loop, so the switch to the preview happens only after this
    // activation has returned.
    QTimer::singleShot(0, this, &Lumidor::switchToPreview);
}

// The network loads while the window shows the filter, only when its neural
// path is on: the other modes and the classic path never read its file.
void Lumidor::PrefetchNetwork() const
{
    std::string why;
    if (uiParams_.Use_AI && !NN::prefetch_model(NN::ModelId::Deblur, &why))
        qWarning("Lumidor: no model prefetch: %s\n", why.c_str()); // the neural path reports its own failure
}

// Undoes OnActivate: the tool and its plane are released, then the host flag and split are
// restored. Tab 0 is selected while the split mode is still 1, before the split is turned off if
// it was off at activation.
void Lumidor::OnDeactivate()
{
    if (DataView::ImageWindow* window = ImageWindow()) {
        window->SetTool(nullptr);
        previewTool_.SetPlane(DataStorage::PixelPlane());
        window->SetHostFlag(savedHostFlag_);
        if (window->GetSplitMode() == 1)
            window->SetSplitTabbedIndex(0, true);
        if (splitWasOff_)
            window->SetSplitMode(0, window->GetSplitDirection());
        if (GPU::FastViewport* slave = window->GetSlaveViewport(); slave && slave->IsConnected(&sourcePyramid_))
            slave->DisconnectSource(&sourcePyramid_);
    }
    ThreadFilterUI::OnDeactivate();
}

// Can be called repeatedly: a slave viewport already connected, or a pyramid without levels, ends
// it early. The viewport is given the member's address, which is also the key OnHide and
// OnDeactivate disconnect it by.
void Lumidor::OnShow()
{
    DataView::ImageWindow* window = ImageWindow();
    GPU::FastViewport* slave = window ? window->GetSlaveViewport() : nullptr;
    if (!slave || slave->IsConnected(&sourcePyramid_) || !sourcePyramid_.levelCount())
        return;
    slave->ConnectSource(&sourcePyramid_, DPoint{0, 0}, 0, 1, nullptr, 1.0f);
    slave->SetSourceVisible(&sourcePyramid_, true, true);
}

void Lumidor::OnHide()
{
    DataView::ImageWindow* window = ImageWindow();
    if (GPU::FastViewport* slave = window ? window->GetSlaveViewport() : nullptr;
        slave && slave->IsConnected(&sourcePyramid_))
        slave->DisconnectSource(&sourcePyramid_);
}

// Mode 1 needs only the preview box, other split modes the full result. Both are posted through a
// zero timer, so the computation starts after the mode change has returned.
void Lumidor::OnSplitModeChanged(int mode)
{
    if (mode == 0)
        return;
    if (mode == 1)
        QTimer::singleShot(0, this, &Lumidor::OnCalcPreview);
    else
        QTimer::singleShot(0, this, &Lumidor::OnCalcResult);
    UpdateToolStates();
}

void Lumidor::OnSplitTabChanged(int tab)
{
    DataView::ImageWindow* window = ImageWindow();
    if (!window || window->GetSplitMode() != 1)
        return;
    UpdateToolStates();
    // After OK or Cancel the group is closed: leaving the view computes nothing.
    if (tab == 0 && request_ != ResultRequest && HasDocument() && !resultShown_ && isolationGroupId_ > 0)
        OnCalcResult();
}

void Lumidor::OnViewportDefferedUpdate() { qWarning("OnViewportDefferedUpdate()\n"); }

// ---- tools ----

QWidget* Lumidor::MakeToolPalette()
{
    // An existing palette is handed out again, so its signal is not connected a second time.
    if (toolPalette_)
        return toolPalette_.data();
    GUI::ToolPalette* palette = tools_.MakePalette("LumidorToolPalette");
    toolPalette_ = palette;
    connect(palette, &GUI::ToolPalette::actionTriggered, this, &Lumidor::OnToolPaletteTriggered);
    return palette;
}

void Lumidor::OnToolPaletteTriggered(QAction* action)
{
    if (!action || !action->isCheckable())
        return;
    const FilterToolEntry* entry = nullptr;
    for (const FilterToolEntry& e : tools_.Entries())
        if (e.action == action)
            entry = &e;
    if (!entry)
        return;
    const bool checked = action->isChecked();
    if (checked)
        tools_.SetCheckedTool(entry->id);
    DataView::ImageWindow* window = ImageWindow();
    qWarning("Lumidor::OnToolPaletteTriggered(): checked = %s, connected = %s\n", checked ? "true" : "false",
             window ? "true" : "false");
    if (!window)
        return;
    if (checked) {
        // A running job finishes before the tool changes. User input is held back during the wait,
        // so another click cannot re-enter this handler.
        WaitIdle(QEventLoop::ExcludeUserInputEvents);
        if (window->GetTool() == entry->tool)
            return;
        request_ = NoRequest;
        window->SetTool(entry->tool);
        if (sourcePyramid_.levelCount() && entry->id == PreviewBoxTool && previewTool_.IsShown())
            RequestPreview();
        return;
    }
    // Unchecking a tool leaves the request alone while a job is running or a full result is
    // wanted; only an idle preview request is cleared.
    if (!IsBusy() && request_ != ResultRequest)
        request_ = NoRequest;
    if (window->GetTool())
        window->SetTool(nullptr);
}

// The preview box is allowed only in split mode 1 on tab 1, where the source pyramid shows. On tab
// 0 its action is disabled but stays checked, and the window gets no tool; returning to tab 1
// therefore sets the box tool again. Hand and zoom are not restricted.
void Lumidor::UpdateToolStates()
{
    DataView::ImageWindow* window = ImageWindow();
    const bool boxAllowed = window && window->GetSplitMode() == 1 && window->GetSplitTabbedIndex() == 1;
    if (QAction* box = ToolAction(PreviewBoxTool))
        box->setEnabled(boxAllowed);
    if (!window)
        return;
    for (const FilterToolEntry& e : tools_.Entries()) {
        if (!e.action || e.action->isSeparator() || !e.action->isChecked())
            continue;
        window->SetTool(e.id == PreviewBoxTool && !boxAllowed ? nullptr : e.tool);
    }
}

// ---- OK and Cancel ----

void Lumidor::OnExitAccepted()
{
    if (propertyUI_)
        propertyUI_->setEnabled(false);
    // OK waits for a running job to finish, where Cancel stops it. The commit below has to come
    // before the group ends, and is skipped when no transaction is open.
    WaitIdle(QEventLoop::ExcludeUserInputEvents);
    WorkSpace* ws = GetWorkSpace();
    const int id = isolationGroupId_.exchange(0);
    if (!ws || id <= 0)
        return;
    if (ws->History().InTransaction())
        ws->CommitTransaction();
    ws->EndIsolationGroup(id, true);
}

void Lumidor::OnExitCanceled()
{
    if (propertyUI_)
        propertyUI_->setEnabled(false);
    CancelEval();
    WorkSpace* ws = GetWorkSpace();
    const int id = isolationGroupId_.exchange(0);
    if (!ws || id <= 0)
        return;
    // The group is dropped only while the history's current position is this group's own node.
    if (const UndoRedo* node = ws->History().NodeAtPosition(); node && node->id == id)
        ws->EndIsolationGroup(id, false);
}

} // namespace Veltrin::Document::Filters
