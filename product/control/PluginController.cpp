/*
 * Binds the current mode's filter to the workspace, drives its full-size job and decides what OK,
 * closing, undo and the tools may do. mode_ picks the slot that filterOf() and portOf() read, so a
 * mode change sets it before binding. A run started by run() ends in busyChanged(), which clears
 * running_ and queues refreshHistory(); accept() waits through ensureFullResult() before it
 * writes. The host result doubles as the record that OK has succeeded.
 */
#include "product/control/PluginController.h"

#include "product/strokes/DataUtils.h"

#include <QCoreApplication>
#include <QTimer>

namespace Veltrin {

namespace D = Document;

namespace {

// Input events stay queued for a later pass, so clicks and keys are not delivered in the middle of
// a wait.
void processNonUserEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

PluginController::PluginController(D::WorkSpace& workSpace, DataUtils& strokes, std::int16_t* hostResult,
                                   QObject* parent)
    : QObject(parent), workSpace_(workSpace), strokes_(strokes), hostResult_(hostResult)
{
    setResult(-128);
    connect(&workSpace_, &D::WorkSpace::WorkSpaceBusyChanged, this, &PluginController::busyChanged);
}

PluginController::~PluginController() = default;

void PluginController::setFilters(const Filters& filters)
{
    filters_ = filters;
    // The cast gives null for an empty slot or a filter that is no ModeFilterPort. The ports are
    // plain pointers into the objects in filters_, so both arrays must be replaced together.
    for (std::size_t i = 0; i < filters_.size(); ++i)
        ports_[i] = dynamic_cast<ModeFilterPort*>(filters_[i].get());
}

const D::WorkSpaceFilter::ptr_t& PluginController::filterOf(int mode) const
{
    // Static because the function returns a reference, which needs an object that outlives the
    // call.
    static const D::WorkSpaceFilter::ptr_t none;
    return isProductMode(mode) ? filters_[productModeSlot(mode)] : none;
}

ModeFilterPort* PluginController::portOf(int mode) const
{
    return isProductMode(mode) ? ports_[productModeSlot(mode)] : nullptr;
}

// ---- the mode ----

void PluginController::setMode(int number)
{
    mode_ = productModeOrDefault(number).number;
    emit modeChanged(mode_);
}

bool PluginController::switchMode(int number)
{
    if (!isProductMode(number))
        return false;
    const int old = mode_;
    mode_ = number;
    emit modeChanged(mode_);
    if (mode_ == old)
        return false;
    // Detaching first means that a new filter which refuses to run leaves the workspace with none,
    // not with the old mode's.
    workSpace_.SetFilter({});
    setFilter(filterOf(mode_));
    emit modeSwitched();
    // The strokes' undo belongs to the stroke modes alone.
    emit undoRedoChanged();
    return true;
}

// ---- the document and the mode's filter ----

bool PluginController::hasDocument() const { return bool(workSpace_.Document()); }

void PluginController::installDocuments(const D::DocumentList& documents, const QString& title)
{
    workSpace_.SetDocuments(documents, title, true);
    if (const D::DocumentData::ptr_t& doc = workSpace_.Document())
        strokes_.resetStrokes(doc->Size());
    // A new image: nothing for the history brush to go back to yet.
    strokes_.resetHistory(DataStorage::PixelPlane());
    emit undoRedoChanged();
}

QString PluginController::activateModeFilter() { return setFilter(filterOf(mode_)); }

// Does nothing, signals included, when the filter is bound already or both sides are null.
// Otherwise filterChanged goes out even if the filter refused or there is no document, so
// listeners must read the refusal and not take the filter as bound.
QString PluginController::setFilter(const D::WorkSpaceFilter::ptr_t& filter)
{
    QString refusal;
    if (workSpace_.Filter() == filter)
        return refusal;
    if (!workSpace_.Filter() && !filter)
        return refusal;
    strokes_.resetHistory(DataStorage::PixelPlane());
    emit filterLeaving(filter.get());
    if (filter && hasDocument()) {
        refusal = filter->CanApply(&workSpace_);
        if (refusal.isEmpty())
            workSpace_.SetFilter(filter);
    }
    // Taken from mode_ and not from the filter, so mode_ must already name the new mode here.
    strokes_.deblurMode = modeRow().deblur;
    emit filterChanged(filter.get(), refusal);
    return refusal;
}

// Unlike setFilter() this emits nothing and leaves the history brush and deblurMode alone.
QString PluginController::bindModeFilter()
{
    const D::WorkSpaceFilter::ptr_t& filter = filterOf(mode_);
    if (!filter) {
        qWarning("PUI.load.7b\n");
        return QStringLiteral("Unknown filter");
    }
    const QString refusal = filter->CanApply(&workSpace_);
    if (refusal.isEmpty()) {
        qWarning("PUI.load.7a\n");
        workSpace_.SetFilter(filter);
    }
    return refusal;
}

// ---- the full result ----

void PluginController::run()
{
    qWarning("PUI.R+\n");
    // Set before the request, so busyChanged() finds the run to end however soon the job finishes.
    running_ = true;
    emit runChanged(true);
    if (ModeFilterPort* port = currentPort())
        port->requestFullResult();
}

bool PluginController::hasFullResult() const
{
    const ModeFilterPort* port = currentPort();
    return hasDocument() && port && port->hasFullResult();
}

bool PluginController::ensureFullResult()
{
    ModeFilterPort* port = currentPort();
    if (!port)
        return false;
    // A result shown but made before the last change is computed again.
    if (port->fullResultCurrent())
        return true;
    if (port->fullResultIsARun())
        run();
    else
        port->requestFullResult();
    processNonUserEvents();
    waitForJob(false);
    // Asked again because the wait can end without a current result, for instance when the job was
    // cancelled; accept() then answers NoResult.
    return port->fullResultCurrent();
}

void PluginController::waitForJob(bool cancel)
{
    if (!hasDocument())
        return;
    if (ModeFilterPort* port = currentPort()) {
        qWarning("checkWT: filter detected\n");
        // A full result asked for but not yet handed to the job counts as
        // running: the wait lasts until it has been computed.
        if (port->jobPending()) {
            emit waitChanged(true);
            qWarning("checkWT: filter running, exec %s()\n", cancel ? "CancelEval" : "WaitEndProcessing");
            processNonUserEvents();
            // Cancelling is a single call that does not loop until the job is idle; only the other
            // branch returns with nothing pending.
            if (cancel) {
                port->cancelJob();
            } else {
                while (port->jobPending()) {
                    port->waitForJob();
                    // A job asked for but not started yet waits for its
                    // timer, which only the event loop fires.
                    if (port->jobPending())
                        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
                }
            }
            qWarning("checkWT: filter ended\n");
            emit waitChanged(false);
            processNonUserEvents();
        }
    }
    qWarning("checkAndWaitTransaction() exit\n");
}

void PluginController::busyChanged()
{
    const int s = workSpace_.BusyState();
    // For a full result bit 8 alone decides. For other requests bit 2 must also be clear: a busy
    // word of 10 (8 and 2) locks for a full result but not for a preview, while 8 locks for both.
    bool lock = (s & 8) != 0;
    // A preview keeps the window open; only a full result locks it.
    if (const ModeFilterPort* port = currentPort(); port && !port->requestsFullResult())
        lock = (s & 0xA) == 8;
    if (lock != lastLock_) {
        lastLock_ = lock;
        emit lockChanged(lock);
    }
    // Bits 4 and 8 both count as an active job, so a step from 4 to 8 is no change. What follows
    // the comparison runs once, when both have cleared.
    const bool active = (s & 0xC) != 0;
    if (active == lastJobActive_)
        return;
    lastJobActive_ = active;
    if (active)
        return;
    if (running_) {
        qWarning("PUI.R-\n");
        running_ = false;
        emit runChanged(false);
    }
    // Deferred to the event loop so that the pixels are read after the workspace has finished its
    // own signal. With this object as context, the call is dropped if the controller is gone by
    // then.
    QTimer::singleShot(0, this, &PluginController::refreshHistory);
}

void PluginController::refreshHistory()
{
    if (hasFullResult()) {
        const auto& ids = workSpace_.Active().ids;
        // With one active layer, say 3, its id is used; with none or several the id is 0. If that
        // gives no pixels, the history brush gets an empty plane.
        const int id = ids.size() == 1 ? int(ids[0]) : 0;
        const D::RasterLayer::PlanePtr& pixels = workSpace_.RasterPixels(id);
        strokes_.resetHistory(pixels ? *pixels : DataStorage::PixelPlane());
    } else {
        strokes_.resetHistory(DataStorage::PixelPlane());
    }
    emit undoRedoChanged();
}

// ---- OK and closing ----

PluginController::Accept PluginController::accept(const std::function<bool()>& writeBack)
{
    qWarning("PUI.K0\n");
    // A second OK queued behind the first one's write finds it done.
    if (savingNow_ || accepted())
        return Accept::Refused;
    // Raised before ensureFullResult(), which processes events and could otherwise let a second
    // accept() in.
    savingNow_ = true;
    // The destructor lowers the flag on every way out, including an exception thrown by writeBack.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{savingNow_};
    if (!ensureFullResult())
        return Accept::NoResult;
    qWarning("PUI.K1\n");
    if (writeBack && writeBack()) {
        qWarning("PUI.K3\n");
        setResult(0);
        emit closeRequested();
        return Accept::Written;
    }
    qWarning("PUI.K2\n");
    setResult(-128);
    return Accept::WriteFailed;
}

// Without a host result this stays false, even after a successful write.
bool PluginController::accepted() const { return hostResult_ && *hostResult_ == 0; }

bool PluginController::closesAtOnce() const
{
    if (accepted() || !hasDocument())
        return true;
    const ModeFilterPort* port = currentPort();
    return !port || !port->hasFullResult();
}

void PluginController::fail(const std::string& text)
{
    setResult(-128);
    failure_ = text;
}

void PluginController::setResult(std::int16_t value)
{
    if (hostResult_)
        *hostResult_ = value;
}

// ---- strokes and the history brush ----

PluginController::UndoState PluginController::undoState(bool historyBrushShown) const
{
    if (historyBrushShown)
        return {strokes_.canUndoHistory(), strokes_.canRedoHistory()};
    // Strokes survive a switch to a mode without them, so the mode is tested as well as the
    // engine's undo state.
    const bool strokes = strokeMode();
    return {strokes && strokes_.canUndoStrokes(), strokes && strokes_.canRedoStrokes()};
}

void PluginController::undo(bool historyBrushShown)
{
    if (historyBrushShown)
        strokes_.undoHistory();
    else if (strokeMode())
        strokes_.undoStrokes();
}

void PluginController::redo(bool historyBrushShown)
{
    if (historyBrushShown)
        strokes_.redoHistory();
    else if (strokeMode())
        strokes_.redoStrokes();
}

bool PluginController::mayChooseTool(int id) const { return id != kToolHistoryBrush || hasFullResult(); }

void PluginController::chooseTool(int id)
{
    // The id is kept even when it is outside the engine's range, so tool() can name a tool the
    // stroke engine is never told about.
    tool_ = id;
    if (id >= kToolRedPen && id <= kToolHistoryBrush)
        strokes_.selectTool(id, id == kToolHistoryBrush ? &workSpace_ : nullptr);
}

void PluginController::clearTool() { tool_ = 0; }

void PluginController::setDefocus(int amount)
{
    // Stored before run() so that the new job can see the amount. In modes other than the deblur
    // it is only kept.
    strokes_.defocus = amount;
    if (modeRow().deblur)
        run();
}

} // namespace Veltrin
