#pragma once
// The product window's state and its decisions, without a widget: the
// current mode and the filter it binds, the run of the full result and the
// lock it holds, the write-back on OK and whether closing asks first, the
// undo of strokes and of the history brush, and the tool that paints. The
// window (PluginUI) and its parts are views of it: they show what it holds,
// follow its signals, and call it when the user acts. It sees the document
// through the workspace and the strokes through their engine, DataUtils.
//
//   PluginController c(workSpace, strokes, &hostResult);
//   c.setFilters(filters);               // one per mode, each a ModeFilterPort
//   c.setMode(storedMode);
//   c.installDocuments(documents, title); c.activateModeFilter();
//   c.switchMode(4); c.run(); c.accept(writeBack);
#include "document/workspace/WorkSpace.h"
#include "filters/common/ProductModes.h"
#include "product/control/ModeFilterPort.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace Veltrin {

class DataUtils;

class PluginController : public QObject {
    Q_OBJECT
public:
    // workSpace and strokes outlive the controller. hostResult: the host
    // call's result (may be null), -128 from here on, 0 once a write-back
    // succeeded.
    PluginController(Document::WorkSpace& workSpace, DataUtils& strokes, std::int16_t* hostResult,
                     QObject* parent = nullptr);
    ~PluginController() override;
    PluginController(const PluginController&) = delete;
    PluginController& operator=(const PluginController&) = delete;

    // ---- the mode filters ----
    using Filters = std::array<Document::WorkSpaceFilter::ptr_t, kProductModeCount>;
    // Each mode's filter in its slot (productModeSlot); one that is no
    // ModeFilterPort counts as a filter without a result or a job.
    void setFilters(const Filters& filters);
    // Null for a number no mode has.
    const Document::WorkSpaceFilter::ptr_t& filterOf(int mode) const;
    ModeFilterPort* portOf(int mode) const;

    // ---- the mode ----
    int mode() const { return mode_; }
    const ProductMode& modeRow() const { return productModeOrDefault(mode_); }
    bool strokeMode() const { return isStrokeMode(mode_); }
    // A mode from outside, before the filter runs (the settings, the host's
    // record): an unknown number gives the default mode. Nothing is bound.
    void setMode(int number);
    // The user's choice. The current mode again only shows it; another mode
    // detaches the filter and binds the new mode's (modeSwitched follows).
    // False for a number no mode has: nothing changes.
    bool switchMode(int number);

    // ---- the document and the mode's filter ----
    bool hasDocument() const;
    // The host image's documents: installed with a fresh stroke map of their
    // size and an empty history brush.
    void installDocuments(const Document::DocumentList& documents, const QString& title);
    // Makes the current mode's filter the workspace's (filterLeaving, then
    // filterChanged): another filter's result is another image, so the
    // history brush starts over. Returns why the filter may not run, or "".
    QString activateModeFilter();
    // Binds the current mode's filter without a change of panels (the
    // filter is shown already); "Unknown filter" without one.
    QString bindModeFilter();

    // ---- the full result ----
    // Asks the mode's filter for the full-size result; running() until its
    // job ends.
    void run();
    bool running() const { return running_; }
    // With a document, the mode's filter's full result.
    bool hasFullResult() const;
    // The full result of the current settings and strokes, computed and
    // waited for when there is none yet or the one shown is stale.
    bool ensureFullResult();
    // Waits for (cancel false) or cancels the mode's filter's job.
    void waitForJob(bool cancel);
    // The window is locked while the job computes a full result.
    bool locked() const { return lastLock_; }
    // After a computation: the history brush goes back from the result it
    // left (the single active layer's pixels), or, without one, has nothing.
    void refreshHistory();

public slots:
    // The workspace's busy word changed: the lock follows, the end of a
    // job ends a run and refreshes the history brush.
    void busyChanged();

public:
    // ---- OK and closing ----
    enum class Accept { Refused, NoResult, WriteFailed, Written };
    // OK: the full result (computed first when needed) handed to writeBack,
    // the host's write of the composite, which throws when the host can
    // take nothing more. Written: the result is 0 and closeRequested is
    // emitted. Refused while a write-back or a stroke file command runs,
    // or once written.
    Accept accept(const std::function<bool()>& writeBack);
    // The host result is 0.
    bool accepted() const;
    // Closing needs no question: written back, no document, or no full
    // result that OK would apply.
    bool closesAtOnce() const;
    // The window ends its run on a failure: the result stays -128.
    void fail(const std::string& text);
    const std::string& failure() const { return failure_; }
    // The one flag the write-back and the two stroke file commands share,
    // so that none runs inside another.
    bool& fileCommandGuard() { return savingNow_; }

    // ---- strokes and the history brush ----
    // historyBrushShown: the image window's tool is the history brush's;
    // then undo and redo step through its results (in any mode), otherwise
    // through the strokes of a stroke mode.
    struct UndoState {
        bool undo = false;
        bool redo = false;
    };
    UndoState undoState(bool historyBrushShown) const;
    void undo(bool historyBrushShown);
    void redo(bool historyBrushShown);
    // The window's tool that paints or moves (its id), 0 for none.
    int tool() const { return tool_; }
    // The history brush needs the full result.
    bool mayChooseTool(int id) const;
    // The pens and the history brush are chosen in the stroke engine (the
    // history brush paints into the workspace's layer).
    void chooseTool(int id);
    void clearTool();
    // The deblur's pre-blur of what red strokes take; the deblur runs again.
    void setDefocus(int amount);

signals:
    // The mode was set or chosen (also the same one again).
    void modeChanged(int mode);
    // Before another filter binds, and once it is bound (refusal: why it
    // may not run, or "").
    void filterLeaving(Veltrin::Document::WorkSpaceFilter* next);
    void filterChanged(Veltrin::Document::WorkSpaceFilter* filter, const QString& refusal);
    // The user's switch bound another mode's filter.
    void modeSwitched();
    void lockChanged(bool locked);
    void runChanged(bool running);
    // Waiting for the filter's job (the window shows the wait cursor).
    void waitChanged(bool waiting);
    void undoRedoChanged();
    void closeRequested();

private:
    ModeFilterPort* currentPort() const { return portOf(mode_); }
    QString setFilter(const Document::WorkSpaceFilter::ptr_t& filter);
    void setResult(std::int16_t value);

    Document::WorkSpace& workSpace_;
    DataUtils& strokes_;
    std::int16_t* hostResult_;
    Filters filters_;
    std::array<ModeFilterPort*, kProductModeCount> ports_{};
    int mode_ = kDefaultProductMode;
    int tool_ = 0;
    bool running_ = false;
    bool lastLock_ = false;
    bool lastJobActive_ = false;
    bool savingNow_ = false;
    std::string failure_;
};

} // namespace Veltrin
