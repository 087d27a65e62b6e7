/*
 * Decides whether a filter may run on the selected layer, and drives its background job from the
 * GUI thread. A request arms one timer; when it fires, timerEvent hands over to the subclass's
 * StartEval, and timerId_ is -1 whenever nothing is armed. The work thread lives from workspace
 * connect to disconnect, with the destructor as a last stop, while the progress strip lives from
 * activate to deactivate.
 */
#include "filters/ui/ThreadFilterUI.h"

#include "dataview/ImageWindow.h"
#include "dataview/ProxyWorkSpaceFilter.h"
#include "document/model/DocumentData.h"
#include "document/model/LayerQueries.h"
#include "document/workspace/WorkSpace.h"
#include "filters/ui/LanguageChange.h"
#include "document/ui/EvalProgressBar.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimerEvent>

namespace Veltrin::Document::Filters {

// Looks up under kContext, which has to stay equal to the context literal in the QT_TRANSLATE_NOOP
// entries, or the lookup falls back to the English source text.
QString FilterTexts::tr(const char* text) { return QCoreApplication::translate(kContext, text); }

namespace {

// Channel ids 13..17: Alpha, Mask, Selection, Extra, VMask.
constexpr DataStorage::ChannelSet kMaskTypeChannels = 0x3E000;

bool singleMaskTypeChannel(DataStorage::ChannelSet set)
{
    // Clearing the lowest set bit leaves zero only for a single channel: 0x4000 passes, while
    // 0x6000 holds two channels and fails.
    return set != 0 && (set & (set - 1)) == 0 && (set & kMaskTypeChannels) != 0;
}

void hideAndDeleteUnparented(QWidget* w)
{
    // A widget with a parent is left alone, because Qt deletes it together with that parent.
    if (w && !w->parent()) {
        w->hide();
        w->deleteLater();
    }
}

} // namespace

ThreadFilterUI::ThreadFilterUI(int targetKind) : targetKind_(targetKind) { ConnectLanguageChange(this); }

ThreadFilterUI::~ThreadFilterUI()
{
    if (timerId_ != -1)
        killTimer(timerId_);
    hideAndDeleteUnparented(propertyUI_.data());
    hideAndDeleteUnparented(toolPalette_.data());
    for (QWidget* w : ownedWidgets_)
        hideAndDeleteUnparented(w);
    // The thread goes before the members its job reads.
    StopThread();
}

DataView::ImageWindow* ThreadFilterUI::ImageWindow() const { return DataView::ProxyWorkSpaceFilter::WindowOf(*this); }

// An empty string means the filter can run; otherwise the text of the first failed test is
// returned.
QString ThreadFilterUI::CanApply(WorkSpace* ws)
{
    QString base = WorkSpaceFilter::CanApply(ws);
    if (!base.isEmpty())
        return base;
    if (targetKind_ == kAnyLayer)
        return QString("");
    const std::vector<uint32_t>& ids = ws->Active().ids;
    if (ids.empty())
        return FilterTexts::tr(FilterTexts::kNoLayer);
    if (ids.size() > 1)
        return FilterTexts::tr(FilterTexts::kManyLayers);
    const DocumentData* doc = ws->Document().get();
    const Layer* layer = doc ? doc->FindLayer(ids[0]).get() : nullptr;
    // A layer of another kind still passes when the working channel is one single mask-type
    // channel.
    if (!layer || (layer->KindId() != targetKind_ && !singleMaskTypeChannel(ws->WorkingChannels())))
        return FilterTexts::tr(FilterTexts::kNotRaster);
    if (!doc->IsLayerVisible(ids[0]))
        return FilterTexts::tr(FilterTexts::kInaccessible);
    if (doc->EffectiveLocks(ids[0]) & 0x10)
        return FilterTexts::tr(FilterTexts::kAllLocked);
    return QString("");
}

int ThreadFilterUI::RunState() const
{
    // Read once, so both tests below judge the same value; a failure outranks a job that is still
    // busy.
    const int outcome = runOutcome_.load();
    if (outcome == RunFailed)
        return RunFailed;
    if (outcome == RunPending || IsBusy())
        return RunPending;
    return RunIdle;
}

void ThreadFilterUI::SetActive(bool active)
{
    if (active == IsActive())
        return;
    // The timer belongs to the GUI thread: the work thread, ending its job,
    // must not even read it.
    if (!active && QThread::currentThread() == thread() && timerId_ != -1) {
        killTimer(timerId_);
        timerId_ = -1;
    }
    // Raised before the base call, so that a running evaluation can already see the request to
    // stop; activating clears it again.
    progress.cancel.exchange(!active);
    WorkJobContext::SetActive(active);
}

// Further requests don't restart an armed timer: calls at 0, 50 and 150 ms give one evaluation at
// about 200 ms.
void ThreadFilterUI::ScheduleEval()
{
    if (timerId_ == -1)
        timerId_ = startTimer(200, Qt::CoarseTimer);
}

void ThreadFilterUI::DropScheduledEval()
{
    if (timerId_ != -1)
        killTimer(timerId_);
    timerId_ = -1;
}

void ThreadFilterUI::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_ || timerId_ == -1)
        return;
    // Qt timers repeat, so this one is killed by hand, and the id is reset first so that StartEval
    // can schedule again.
    killTimer(timerId_);
    timerId_ = -1;
    StartEval();
}

void ThreadFilterUI::OnConnectWorkSpace(WorkSpace*)
{
    // SLOT passes the signature as a string, so renaming the slot or changing its parameters must
    // be repeated here.
    StartThread(this, SLOT(SignalFromWorkThread(int, const void*)), false, QThread::LowPriority);
}

void ThreadFilterUI::OnDisconnectWorkSpace() { StopThread(); }

void ThreadFilterUI::OnActivate()
{
    progressBar_ = new EvalProgressBar(&progress, ImageWindow());
    connect(progressBar_, &EvalProgressBar::Canceled, this, &ThreadFilterUI::CancelEval);
}

void ThreadFilterUI::OnDeactivate()
{
    if (DataView::ImageWindow* window = ImageWindow())
        window->SetProgressWidget(nullptr, 1000);
    if (progressBar_)
        progressBar_->deleteLater();
    progressBar_ = nullptr;
}

void ThreadFilterUI::Retranslate()
{
    if (progressBar_)
        progressBar_->retranslateUi();
}

void ThreadFilterUI::SignalFromWorkThread(int, const void*) {}

} // namespace Veltrin::Document::Filters
