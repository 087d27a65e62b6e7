// The simple filter's run on the GUI thread: applicability, settings,
// binding, activation, the preview box, scheduling, OK and Cancel. The
// evaluation job is in SimpleFilterJob.cpp.
#include "filters/ui/SimpleFilter.h"

#include "cmm/ColorSpaceKind.h"
#include "cmm/ProfileManager.h"
#include "dataview/ImageWindow.h"
#include "document/model/Selection.h"
#include "document/workspace/UndoRedo.h"
#include "document/workspace/WorkSpace.h"
#include "document/ui/EvalProgressBar.h"
#include "gpu/FastViewport.h"
#include "gui/Unattended.h"
#include "kernel/VeltrinApplication.h"

#include <QApplication>
#include <QTimer>
#include <QTimerEvent>

#include <cmath>

namespace Veltrin::Document::Filters {

using DataStorage::ChannelSet;
using DataStorage::channelBit;

namespace {

constexpr ChannelSet kAlphaBit = channelBit(DataStorage::kChAlpha);
constexpr ChannelSet kMaskBit = channelBit(DataStorage::kChMask);
constexpr ChannelSet kSelectionBit = channelBit(DataStorage::kChSelection);
constexpr ChannelSet kUneditedBits = channelBit(DataStorage::kChExtra) | channelBit(DataStorage::kChVMask);

} // namespace

// A missing key gives 300 through the default. Stored text that is no number gives 0 from toInt,
// which the last line also turns into 300.
int fixedBoxSizeSetting()
{
    int size = 300;
    if (VeltrinApplication* app = VeltrinApplication::instance())
        size = app->settings("Filters/Preferences").value("FixedBoxSize", 300).toInt();
    // A stored size below one pixel would make an empty box that never
    // previews anything.
    return size >= 1 ? size : 300;
}

SimpleFilter::SimpleFilter() : ThreadFilterUI(1), previewTool_(0)
{
    previewTool_.SetShown(false, true);
    boxSize_ = fixedBoxSizeSetting();
    connect(&previewTool_, &DataView::PreviewRectTool::effectRectChanged, this,
            &SimpleFilter::PreviewFixedBoxChanged);
}

SimpleFilter::~SimpleFilter()
{
    // The job reads the buffers below: it ends first. A viewport must not
    // hold the before pyramid when it goes.
    StopThread();
    DisconnectBeforeView();
}

int SimpleFilter::SelectionId() const { return selection_ ? selection_->Id() : 0; }

// A silent run has no preview, box or tool: BeginEdit starts its full result directly, and most
// handlers below return at once for it.
bool SimpleFilter::Silent() const { return IsSmartFilterCapable() && IsSmartFilter(); }

// An empty string means the filter may run. The call also settles channels_, targetLayer_ and
// locks_, which BeginEdit relies on. The selection goes before the layer mask and the mask before
// the pixels, so a working set with both mask and colour bits is narrowed to the mask.
QString SimpleFilter::CanApply(WorkSpace* ws)
{
    QString base = ThreadFilterUI::CanApply(ws);
    if (!base.isEmpty())
        return base;
    channels_ = ws->WorkingChannels();
    const DocumentData* doc = ws->Document().get();
    if (channels_ & kSelectionBit) {
        // The document selection is edited; no layer lock counts.
        targetLayer_ = 0;
        locks_ = 0;
        const Selection* sel = doc->FindSelection(ws->Active().selectionId, true).get();
        if (!sel || !sel->Mask())
            return FilterTexts::tr(FilterTexts::kNoSelection);
        channels_ = kSelectionBit;
        return QString("");
    }
    const std::vector<uint32_t>& ids = ws->Active().ids;
    // There is a target only when exactly one layer is active; two active ids give 0.
    targetLayer_ = ids.size() == 1 ? int(ids[0]) : 0;
    locks_ = doc->EffectiveLocks(uint32_t(targetLayer_));
    const Layer* layer = doc->FindLayer(uint32_t(targetLayer_)).get();
    if (channels_ & kMaskBit) {
        if (locks_ & 0x08)
            return FilterTexts::tr(FilterTexts::kMaskLocked);
        if (!layer || !layer->Mask())
            return FilterTexts::tr(FilterTexts::kNoMask);
        channels_ = kMaskBit;
        return QString("");
    }
    if (locks_ & 0x02)
        return FilterTexts::tr(FilterTexts::kColourLocked);
    // The extra and vector-mask channels have no target here, and a layer
    // of another kind (let through for its alpha) no pixel plane.
    if ((channels_ & kUneditedBits) || !layer || layer->KindId() != 1)
        return FilterTexts::tr(FilterTexts::kNoLayerPixels);
    // An alpha lock does not refuse the filter by itself: alpha is taken out of the set and the
    // other channels go on. Only a set that held nothing but alpha is refused.
    if ((locks_ & 0x04) && (channels_ & kAlphaBit)) {
        channels_ &= ~kAlphaBit;
        if (!channels_)
            return FilterTexts::tr(FilterTexts::kAlphaLocked);
    }
    return QString("");
}

// A failure outranks everything else, so a job flag still set cannot hide it behind RunPending.
int SimpleFilter::RunState() const
{
    if (RunOutcome() == RunFailed)
        return RunFailed;
    if ((flags_ & (JobReady | JobRunning)) || runState_ == FullResult || runState_ == FullResultThenClose ||
        EvalScheduled())
        return RunPending;
    // A silent run goes on until its group is ended.
    if (Silent() && groupId_ > 0)
        return RunPending;
    return RunIdle;
}

void SimpleFilter::SaveSettings(SettingsGroupRW& settings, bool smartFilter)
{
    // A smart filter run stores false, whatever the flag says.
    settings.setValue("FixedBoxState", (flags_ & FixedBox) != 0 && !smartFilter);
}

void SimpleFilter::LoadSettings(const SettingsGroupRO& settings, bool silent)
{
    // Going through the setter means a changed state also updates the box and asks for an
    // evaluation, which ScheduleEval drops while no group is open.
    SetPreviewFixedBox(silent ? false : settings.value("FixedBoxState", false).toBool());
}

// ---- binding ----

void SimpleFilter::OnConnectWorkSpace(WorkSpace* ws)
{
    // The targets are those of the document as it is now, whoever asked
    // before; a filter that may not run opens nothing.
    const QString refusal = CanApply(ws);
    if (!refusal.isEmpty()) {
        qCWarning(GUI::logGui(), "%s: %s", qPrintable(FilterName()), qPrintable(refusal));
        SetRunOutcome(RunFailed);
        return;
    }
    // BeginEdit switches the history mode; OnDisconnectWorkSpace puts this value back.
    savedHistoryMode_ = ws->HistoryMode();
    const UndoRedo* node = ws->History().NodeAtPosition();
    if (node && node->id > 0) {
        groupId_ = node->id; // bound again to its own open group
    } else {
        groupId_ = ws->CreateIsolationGroup(ClassInfoValue(metaObject(), "FilterName"), FilterIcon(),
                                            metaObject()->className(), IsolationKind());
    }
    SetRunOutcome(RunIdle);
    ThreadFilterUI::OnConnectWorkSpace(ws);
    BeginEdit();
}

// Opens the transaction, picks the input, copies it into source_ in the working format, prepares
// the selection mask and starts the first evaluation. It runs at binding and again from
// OnWorkSpaceChanges when a Reprepare change arrives, so it must cope with members left from the
// run before.
void SimpleFilter::BeginEdit()
{
    WorkSpace* ws = GetWorkSpace();
    if (!ws || !ws->BeginTransaction("Result", QString(), 18))
        return;
    // The input is read from this snapshot and not from the document under change, which receives
    // the results. Filtering again therefore does not start from an already filtered picture.
    document_ = ws->History().CurrentEntry().snapshot;
    if (!document_)
        return;
    selection_ = document_->FindSelection(ws->Active().selectionId);
    sourceLayer_ = document_->FindLayer(uint32_t(targetLayer_));
    // Bound again to its own group after a result was committed in it: the
    // document already holds that result everywhere, and the first preview
    // of a box puts the area outside it back as it is now.
    const UndoRedo* node = ws->History().NodeAtPosition();
    const bool earlierResult = node && node->active >= 0 && LoadFromDocument(ws->DocumentForChange()) &&
                               runState_ == Fresh && (flags_ & FixedBox) && !Silent() && SplitMode() <= 1;
    ws->SetHistoryMode(1);
    valid_.clear();

    // What is filtered: the selection mask, the layer mask or the layer's
    // pixels, each placed at its own position in the document.
    DataStorage::PixelPlane input;
    DPoint position;
    const Layer* layer = sourceLayer_.get();
    if (EditsSelection()) {
        if (!selection_ || !selection_->Mask())
            return;
        // Wrapping the one mask channel as a plane lets masks and selections take the same path as
        // layer pixels from here on.
        input = DataStorage::PixelPlane(*selection_->Mask(), DataStorage::kChSelection);
        position = selection_->Position();
    } else if (EditsLayerMask()) {
        if (!layer || !layer->Mask())
            return;
        input = DataStorage::PixelPlane(*layer->Mask(), DataStorage::kChMask);
        position = layer->MaskPosition();
    } else {
        if (!layer)
            return;
        input = layer->Pixels();
        position = layer->Position();
    }
    // floor, not a cast, keeps negative positions on the right pixel: -0.5 gives -1, where a cast
    // would give 0. offset_ is the step from document coordinates to those of the input.
    offset_ = {int(std::floor(position.x)), int(std::floor(position.y))};
    contentRect_ = EditsLayerPixels() ? layer->Bounds() : input.rect();
    if (earlierResult)
        shown_ = IRegion(input.rect());
    ChannelSet set = input.channelSet(channels_);
    DataStorage::ChannelType type = input.channelType();
    // A profile describes one whole colour model: a part of one (or a mask)
    // has none. A plane without one is in the working space of its model.
    const int model = DataStorage::ColorSpaceFromChannelSet(channels_);
    DataStorage::PixelPlane::ProfilePtr profile =
        model != DataStorage::ColorSpace_Unknown ? input.profile() : DataStorage::PixelPlane::ProfilePtr{};
    // A subclass may change all three values here, so the profile lookup below goes by the
    // adjusted `set` and not by channels_.
    AdjustWorkFormat(set, type, profile);
    if (!profile && DataStorage::ColorSpaceFromChannelSet(set) != DataStorage::ColorSpace_Unknown)
        if (auto* manager = DataStorage::cManagerCMM_Profile::instance())
            profile = manager->WorkingProfile(DataStorage::ColorSpaceFromChannelSet(set));

    // The pyramid is reused while size, channel type and channel set stay the same, and a
    // differing profile is then replaced in place. Any other difference needs a new pyramid.
    DataStorage::BasicPlanePyramid::Level* first = source_.levelCount() ? &source_.level(0) : nullptr;
    if (!first || first->plane.size() != input.size() || first->plane.channelType() != type ||
        first->plane.channelSet() != set) {
        DataStorage::BasicPlanePyramid fresh(set, type, input.size(), profile);
        source_.swap(fresh);
    } else if (!first->plane.matchesProfile(profile)) {
        source_.setProfile(profile);
    }
    // Level 0 is asked for again because `first` may point into the pyramid that was just swapped
    // out and destroyed.
    DataStorage::PixelPlane& base = source_.level(0).plane;
    // Equal formats allow a plain copy; otherwise the input is converted to the working format.
    if (input.pixelFormat(set) == base.pixelFormat())
        base.copyFrom(input, set, input.rect(), {0, 0});
    else
        base.convertFrom(input, input.rect(), {0, 0});
    // Only level 0 was written, so what the coarser levels hold no longer matches it.
    source_.invalidateAll(set, true);

    // The selection limits a filter of a layer's pixels or mask.
    selectionPyramid_.clear();
    const Selection* sel = selection_.get();
    if (sel && sel->Mask() && !EditsSelection()) {
        const DataStorage::DataChannel& mask = *sel->Mask();
        DataStorage::BasicPlanePyramid pyramid(kSelectionBit, mask.type(), mask.size(), {});
        pyramid.level(0).plane.setChannel(DataStorage::kChSelection, mask);
        pyramid.invalidateAll(kSelectionBit, true);
        selectionPyramid_.swap(pyramid);
        // The mask's place is kept relative to the input: a selection at x = 120 over a layer at x
        // = 100 gets 20.
        selectionOffset_ = {int(std::floor(sel->Position().x)) - offset_.x,
                            int(std::floor(sel->Position().y)) - offset_.y};
    }

    ws->EmitChanges(WorkSpace::ApplyQuietly);
    // BeginEdit can run several times in one binding; UniqueConnection keeps the slot from being
    // called more than once per signal.
    connect(ws, &WorkSpace::WorkSpaceBusyChanged, this, &SimpleFilter::OnWorkSpaceBusyChanged, Qt::UniqueConnection);
    // The silent run waits for the event loop, so the binding returns before the filter computes
    // and closes. ScheduleEval would refuse it.
    if (Silent())
        QTimer::singleShot(0, this, &SimpleFilter::CalcResultAndExit);
    else
        ScheduleEval();
}

void SimpleFilter::OnDisconnectWorkSpace()
{
    WorkSpace* ws = GetWorkSpace();
    if (ws)
        disconnect(ws, &WorkSpace::WorkSpaceBusyChanged, this, &SimpleFilter::OnWorkSpaceBusyChanged);
    if (groupId_ > 0) {
        const int id = groupId_;
        // Cleared before the group is ended: OnWorkSpaceChanges ignores history changes once
        // groupId_ is 0, so a change raised by the ending is not taken for an undo by the user.
        groupId_ = 0;
        if (runState_ != Closing) {
            runState_ = Closing;
            SetActive(false);
        }
        // The group is ended only while the history still stands on it; after an undo past it, the
        // current node belongs to something else.
        if (ws && ws->History().NodeAtPosition() && ws->History().NodeAtPosition()->id == id)
            ws->EndIsolationGroup(id, false);
    }
    if (ws)
        ws->SetHistoryMode(savedHistoryMode_);
    ThreadFilterUI::OnDisconnectWorkSpace();
    ResetState();
}

void SimpleFilter::ResetState()
{
    targetLayer_ = 0;
    locks_ = 0;
    channels_ = 0;
    groupId_ = 0;
    document_ = {};
    selection_ = {};
    sourceLayer_ = {};
    runState_ = Fresh;
    // The user's two preview choices survive; the flags about jobs, results and box placement are
    // dropped.
    flags_ &= PyramidPreview | FixedBox;
    previewLevel_ = 0;
    preparedLevel_ = -1;
    offset_ = {};
    jobRect_ = contentRect_ = {};
    valid_.clear();
    pending_.clear();
    shown_.clear();
    // Swapping with a temporary hands the old levels to it, and they are freed at the end of the
    // statement.
    DataStorage::BasicPlanePyramid().swap(source_);
    DataStorage::BasicPlanePyramid().swap(selectionPyramid_);
    DataStorage::PlanePyramid().swap(display_);
    after_ = DataStorage::PixelPlane();
    // A viewport that is still connected reads before_, so the pyramid is kept until it has been
    // disconnected.
    if (!BeforeViewConnected()) {
        DataStorage::DataPyramid().swap(before_);
        beforeState_ = BeforeNone;
    }
}

// ---- activation ----

void SimpleFilter::OnActivate()
{
    ThreadFilterUI::OnActivate();
    if (Silent())
        return;
    if (WorkSpace* ws = GetWorkSpace())
        ws->ShowComposite(true);
    if (UsesSplitView()) {
        // The pyramid is filled before the view is connected to it.
        UpdateBeforePyramid(SplitMode());
        ConnectBeforeView();
    }
    if (DataView::ImageWindow* window = ImageWindow())
        window->SetTool(&previewTool_);
    // Applying the current mode shows or hides the box and, where the mode calls for it, schedules
    // the first evaluation.
    OnSplitModeChanged(SplitMode());
}

void SimpleFilter::OnDeactivate()
{
    if (!Silent()) {
        DataView::ImageWindow* window = ImageWindow();
        if (UsesSplitView() && BeforeViewConnected()) {
            // The window goes back to the first tab before the second one loses its picture.
            if (window && window->GetSplitMode() == 1 && window->GetSplitTabbedIndex() != 0)
                window->SetSplitTabbedIndex(0, true);
            DisconnectBeforeView();
            DataStorage::DataPyramid().swap(before_);
            beforeState_ = BeforeNone;
        }
        if (window)
            window->SetTool(nullptr);
        if (WorkSpace* ws = GetWorkSpace())
            ws->ShowComposite(false);
    }
    ThreadFilterUI::OnDeactivate();
}

int SimpleFilter::SplitMode() const { return ImageWindow() ? ImageWindow()->GetSplitMode() : 0; }

bool SimpleFilter::SecondTabShown() const
{
    const DataView::ImageWindow* window = ImageWindow();
    return window && window->GetSplitMode() == 1 && window->GetSplitTabbedIndex() != 0;
}

// The box works without a split and in the tabbed split (mode 1); from mode 2 on it is out of use,
// though the FixedBox flag stays set.
bool SimpleFilter::FixedBoxActive() const { return (flags_ & FixedBox) && !Silent() && SplitMode() < 2; }

void SimpleFilter::OnSplitModeChanged(int mode)
{
    if (Silent() || runState_ >= FullResultThenClose)
        return;
    // The second viewport exists only once a split made it; it shows a
    // document-sized image from then on.
    if (UsesSplitView() && mode > 0) {
        if (!before_.levelCount())
            UpdateBeforePyramid(mode);
        ConnectBeforeView();
    }
    // Going from mode 1 to 2 hides the box but keeps its flag, so returning to mode 1 shows it
    // again without the user asking.
    const bool boxApplies = (flags_ & FixedBox) && mode <= 1;
    if (!boxApplies) {
        if (previewTool_.IsShown())
            previewTool_.SetShown(false, false);
        // BoxMoves keeps CompleteResultStands false, so the next settled view update runs the job
        // even if a complete result exists.
        flags_ |= BoxMoves;
        if (mode == 1 && ImageWindow())
            ImageWindow()->SetHostFlag(true);
        // A view that showed nothing or the full result shows the
        // unfiltered layer now.
        if (UsesSplitView() && beforeState_ != BeforeSource && source_.levelCount())
            UpdateBeforePyramid(mode);
        ScheduleEval();
        return;
    }
    if (!previewTool_.IsShown())
        previewTool_.SetShown(true, false);
    flags_ |= BoxMoves;
    // Without a split nothing is scheduled here: the job starts when the box reports its rectangle
    // or the view settles.
    if (mode != 1)
        return;
    if (ImageWindow())
        ImageWindow()->SetHostFlag((flags_ & ResultComplete) != 0);
    // A complete result needs no new job; only the second view is brought up to date.
    if (flags_ & ResultComplete) {
        if (UsesSplitView())
            UpdateBeforePyramid(1);
        return;
    }
    if (!SecondTabShown())
        ScheduleEval();
}

void SimpleFilter::OnSplitTabChanged(int tab)
{
    if (Silent() || runState_ > FullResult)
        return;
    // In box mode the second tab needs the whole result, which a box preview does not give. If a
    // full calculation is already under way, it is left to finish.
    if (FixedBoxActive() && tab == 1 && !(flags_ & ResultComplete)) {
        if (runState_ != FullResult) {
            SetActive(false);
            runState_ = FullResult;
            RunJob();
        }
        return;
    }
    if (ImageWindow() && tab == 0 && !(flags_ & JobRunning))
        ScheduleEval();
}

// ---- the preview box ----

void SimpleFilter::SetPreviewFixedBox(bool on)
{
    if (Silent() || on == ((flags_ & FixedBox) != 0))
        return;
    if (on) {
        flags_ |= FixedBox;
    } else {
        flags_ &= ~FixedBox;
        // The old rectangle must not come back when the box is next turned on.
        box_ = {};
    }
    if (runState_ < FullResultThenClose) {
        // Turning the box on without a split schedules nothing in OnSplitModeChanged, so the
        // evaluation is also asked for here.
        OnSplitModeChanged(SplitMode());
        ScheduleEval();
    }
}

void SimpleFilter::SetPyramidPreview(bool on)
{
    if (on)
        flags_ |= PyramidPreview;
    else
        flags_ &= ~PyramidPreview;
}

void SimpleFilter::SetFixedBoxSize(int size)
{
    if (size < 1)
        size = 300;
    if (Silent() || size == boxSize_)
        return;
    // The size is kept even while the box is off or out of use, ready for when it returns.
    boxSize_ = size;
    if (runState_ >= FullResultThenClose || !(flags_ & FixedBox))
        return;
    if (SplitMode() > 1)
        return;
    flags_ |= BoxMoves;
    if (ImageWindow() && !SecondTabShown())
        ScheduleEval();
}

void SimpleFilter::PreviewFixedBoxChanged(QRect r)
{
    // QRect::right() is the last pixel inside, so 1 is added to make the right and bottom edges
    // exclusive. A box 300 wide from x = 110 ends at 409; with an offset of 100 it becomes 10 to
    // 310.
    box_ = {r.left() - offset_.x, r.top() - offset_.y, r.right() - offset_.x + 1, r.bottom() - offset_.y + 1};
    if ((flags_ & FixedBox) && !Silent() && SplitMode() <= 1)
        RunJob();
}

void SimpleFilter::OnWorkSpaceBusyChanged()
{
    WorkSpace* ws = GetWorkSpace();
    QWidget* panel = propertyUI_.data();
    if (!ws || !panel)
        return;
    const bool busy = ws->BusyState() == 10;
    // The panel is already in the wanted state. A repeated busy signal would otherwise overwrite
    // the saved focus and the note about the box.
    if (busy == !panel->isEnabled())
        return;
    if (busy) {
        // Noted before the panel is disabled, because Qt takes the focus away from a disabled
        // widget.
        savedFocus_ = QApplication::focusWidget();
        panel->setEnabled(false);
        if ((flags_ & FixedBox) && !Silent() && SplitMode() <= 1) {
            // 1 means the box was shown and must return, 0 that it was hidden, and -1 that nothing
            // was noted.
            toolShownMemo_ = previewTool_.IsShown() ? 1 : 0;
            previewTool_.SetShown(false, false);
        } else {
            toolShownMemo_ = -1;
        }
        return;
    }
    panel->setEnabled(true);
    if (savedFocus_ && savedFocus_->isEnabled())
        savedFocus_->setFocus(Qt::OtherFocusReason);
    savedFocus_ = nullptr;
    if (toolShownMemo_ == 1)
        previewTool_.SetShown(true, false);
    toolShownMemo_ = -1;
}

// ---- scheduling ----

void SimpleFilter::ScheduleEval()
{
    WorkSpace* ws = GetWorkSpace();
    if (!ws || !ws->Document() || Silent() || runState_ == FullResultThenClose || groupId_ <= 0)
        return;
    // The request is dropped, not kept: OnViewportDefferedUpdate runs the job once the view has
    // settled.
    if (ImageWindow() && ImageWindow()->IsViewChanging())
        return;
    ThreadFilterUI::ScheduleEval();
}

void SimpleFilter::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_ || timerId_ == -1)
        return;
    // Qt timers repeat, so this one is stopped to fire once. The id is cleared before StartEval,
    // which leaves no stale id behind.
    killTimer(timerId_);
    timerId_ = -1;
    // The view's settled update asks again once zooming or panning stops.
    if (ImageWindow() && ImageWindow()->IsViewChanging())
        return;
    StartEval();
}

void SimpleFilter::StartEval()
{
    WorkSpace* ws = GetWorkSpace();
    // A running job that will close the filter must not be replaced by a preview.
    if (!ws || !ws->Document() || Silent() || ((flags_ & JobRunning) && runState_ == FullResultThenClose))
        return;
    if (SecondTabShown())
        return;
    RunJob();
}

void SimpleFilter::OnViewportDefferedUpdate()
{
    WorkSpace* ws = GetWorkSpace();
    // Unlike StartEval, this update comes from the view alone, so it leaves a running full result
    // and a standing complete one as they are.
    if (!ws || !ws->Document() || Silent() || (flags_ & FullResultJob) || CompleteResultStands())
        return;
    if (SecondTabShown())
        return;
    // During a drag the box reports its own changes through PreviewFixedBoxChanged.
    if (FixedBoxActive() && previewTool_.DragState() != 0)
        return;
    RunJob();
}

bool SimpleFilter::CompleteResultStands()
{
    // A request dropped while the view was changing (a new parameter, a
    // box to place) comes back only through the view's settled update: a
    // complete result stands only when nothing of the kind is pending.
    return (flags_ & ResultComplete) && !(flags_ & BoxMoves) && ParamsCurrent();
}

bool SimpleFilter::ParamsCurrent()
{
    // Without a job thread nothing was evaluated with other parameters.
    std::mutex* mutex = Mutex();
    if (!mutex)
        return true;
    // ParamsUnchanged runs with the lock held and so must not lock this mutex again.
    std::lock_guard<std::mutex> lock(*mutex);
    return ParamsUnchanged();
}

void SimpleFilter::OnWorkSpaceChanges(uint32_t changes)
{
    WorkSpace* ws = GetWorkSpace();
    if (!ws)
        return;
    if (changes & 0x800000) {
        SetFixedBoxSize(fixedBoxSizeSetting());
        // When this bit comes alone, the box is placed anew and nothing else is checked. Together
        // with other bits, the checks below still run.
        if (changes == 0x800000) {
            if ((flags_ & FixedBox) && !Silent() && SplitMode() <= 1) {
                flags_ |= BoxMoves;
                ScheduleEval();
            }
            return;
        }
    }
    const UndoRedo* node = ws->History().NodeAtPosition();
    const bool groupCurrent = groupId_ > 0 && node && node->id == groupId_;
    // History changes are dealt with first and return, so a step in the history does not reach the
    // rollback below.
    if (changes & WorkSpace::HistoryNode) {
        if (groupId_ <= 0)
            return;
        if (!groupCurrent) {
            // The user undid past the filter's group: the run ends and
            // writes nothing more.
            groupId_ = 0;
            SetActive(false);
            runState_ = Closing;
        }
        return;
    }
    // Another change to the document makes the prepared input stale. The job is stopped before the
    // snapshot is released and the transaction rolled back; a later Reprepare change, met outside
    // a transaction, begins the edit again.
    if (ws->History().InTransaction()) {
        SetActive(false);
        document_ = {};
        sourceLayer_ = {};
        // One below previewLevel_ can never equal it, so the level counts as not prepared: level 2
        // gives 1, and level 0 gives -1, as in ResetState.
        preparedLevel_ = previewLevel_ - 1;
        ws->RollbackTransaction();
        return;
    }
    if ((changes & WorkSpace::Reprepare) && groupCurrent)
        BeginEdit();
}

// ---- OK and Cancel ----

void SimpleFilter::CalcResult()
{
    if (runState_ > Fresh)
        return;
    SetActive(false);
    runState_ = FullResult;
    RunJob();
}

void SimpleFilter::CalcResultAndExit()
{
    // A second OK while the filter is closing is ignored, as is one without an open group.
    if (runState_ >= FullResultThenClose || groupId_ <= 0)
        return;
    if (runState_ == FullResult) {
        runState_ = FullResultThenClose; // the running full result closes the filter
        return;
    }
    SetActive(false);
    runState_ = FullResultThenClose;
    SetRunOutcome(RunPending);
    RunJob();
}

void SimpleFilter::OnExitAccepted()
{
    WorkSpace* ws = GetWorkSpace();
    if (groupId_ <= 0 || !ws)
        return;
    // The result is written and committed while the group is still open, so it becomes part of the
    // group that is then accepted.
    if (ws->History().InTransaction()) {
        SaveToDocument(ws->DocumentForChange());
        ws->CommitTransaction();
    }
    const int id = groupId_;
    // With the id at 0, the later OnDisconnectWorkSpace does not end the group a second time as
    // discarded.
    groupId_ = 0;
    ws->EndIsolationGroup(id, true);
    SetRunOutcome(RunIdle);
}

void SimpleFilter::OnExitCanceled()
{
    WorkSpace* ws = GetWorkSpace();
    const int id = groupId_;
    groupId_ = 0;
    // Closing is set before deactivation, so split and tab changes raised on the way start no new
    // job.
    if (runState_ != Closing) {
        runState_ = Closing;
        SetActive(false);
    }
    if (ws && id > 0 && ws->History().NodeAtPosition() && ws->History().NodeAtPosition()->id == id)
        ws->EndIsolationGroup(id, false);
    // A failure stays on record through the cancel, so RunState can still report it.
    if (RunOutcome() != RunFailed)
        SetRunOutcome(RunIdle);
}

// ---- defaults of the subclass hooks ----

void SimpleFilter::AdjustWorkFormat(ChannelSet&, DataStorage::ChannelType&, DataStorage::PixelPlane::ProfilePtr&) {}

// By default the area is not grown; a subclass overrides this to widen it.
void SimpleFilter::ExpandRect(IRect&) {}

} // namespace Veltrin::Document::Filters
