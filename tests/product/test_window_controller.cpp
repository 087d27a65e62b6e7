// The product window's controller without a widget: a whole use (load, mode
// switch, strokes, run, history brush, OK and Cancel) through the calls the
// window's parts make and the signals the window follows.
#include "ControllerRig.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ControllerTest;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "test_window_controller";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST(WindowController, AWholeUse)
{
    app();
    ControllerRig r;
    PluginController& c = r.controller;
    QSignalSpy modes(&c, &PluginController::modeChanged);
    QSignalSpy bound(&c, &PluginController::filterChanged);
    QSignalSpy switched(&c, &PluginController::modeSwitched);
    QSignalSpy runs(&c, &PluginController::runChanged);
    QSignalSpy locks(&c, &PluginController::lockChanged);
    QSignalSpy closes(&c, &PluginController::closeRequested);
    EXPECT_EQ(r.hostResult, -128) << "nothing written yet";

    // The stored mode, then the load and the first binding.
    c.setMode(4);
    EXPECT_EQ(c.mode(), ModeNumber::Motion);
    EXPECT_TRUE(c.strokeMode());
    EXPECT_FALSE(c.hasDocument());
    EXPECT_TRUE(c.closesAtOnce()) << "no image: nothing to ask";
    r.load();
    ASSERT_TRUE(c.hasDocument());
    EXPECT_EQ(c.activateModeFilter(), QString());
    EXPECT_EQ(r.workSpace.Filter().get(), r.filters[productModeSlot(4)].get());
    ASSERT_EQ(bound.count(), 1);
    EXPECT_FALSE(r.strokes.deblurMode);

    // Strokes: their undo in a stroke mode, none in Tilt Shift.
    r.strokes.commitStrokes();
    EXPECT_TRUE(c.undoState(false).undo);
    c.undo(false);
    EXPECT_TRUE(c.undoState(false).redo);
    c.redo(false);
    EXPECT_TRUE(c.switchMode(ModeNumber::TiltShift));
    EXPECT_EQ(switched.count(), 1);
    EXPECT_EQ(r.workSpace.Filter().get(), r.filters[productModeSlot(2)].get());
    EXPECT_FALSE(c.undoState(false).undo) << "the strokes' undo belongs to the stroke modes";
    EXPECT_FALSE(c.switchMode(ModeNumber::TiltShift)) << "the same mode again only shows it";
    EXPECT_FALSE(c.switchMode(9));
    EXPECT_EQ(c.mode(), ModeNumber::TiltShift);
    EXPECT_EQ(switched.count(), 1);
    EXPECT_TRUE(c.switchMode(ModeNumber::Deblur));
    EXPECT_TRUE(r.strokes.deblurMode);
    EXPECT_TRUE(c.undoState(false).undo);
    EXPECT_EQ(modes.count(), 4) << "set, switched, the same again, switched";

    // The history brush waits for the full result.
    EXPECT_FALSE(c.mayChooseTool(kToolHistoryBrush));
    EXPECT_TRUE(c.mayChooseTool(kToolRedPen));
    StubModeFilter& deblur = r.filter(ModeNumber::Deblur);
    deblur.isRun = true;

    // Run: the job starts, locks, ends; the run ends with it and the history
    // brush goes back from the result layer.
    c.run();
    EXPECT_TRUE(c.running());
    EXPECT_EQ(deblur.requests, 1);
    r.jobRuns();
    EXPECT_TRUE(c.locked());
    deblur.full = true;
    deblur.pending = false;
    r.jobEnds();
    EXPECT_FALSE(c.locked());
    EXPECT_FALSE(c.running());
    ASSERT_EQ(runs.count(), 2);
    EXPECT_EQ(locks.count(), 2);
    settle();
    EXPECT_TRUE(c.hasFullResult());
    EXPECT_TRUE(c.mayChooseTool(kToolHistoryBrush));
    EXPECT_EQ(r.strokes.resultHistory.count(), 1) << "the result is the history's first entry";

    // The history brush painted twice: undo and redo step through its results.
    c.chooseTool(kToolHistoryBrush);
    EXPECT_EQ(c.tool(), kToolHistoryBrush);
    EXPECT_EQ(r.strokes.currentToolId(), kToolHistoryBrush);
    r.paintHistory(9);
    r.paintHistory(19);
    EXPECT_TRUE(c.undoState(true).undo);
    EXPECT_FALSE(c.undoState(true).redo);
    c.undo(true);
    EXPECT_TRUE(c.undoState(true).redo);
    c.redo(true);
    EXPECT_FALSE(c.undoState(true).redo);
    c.clearTool();
    EXPECT_EQ(c.tool(), 0);

    // Cancel asks first while an unapplied full result exists.
    EXPECT_FALSE(c.closesAtOnce());

    // OK: a failing write leaves -128 and the window open; the next one writes.
    EXPECT_EQ(c.accept([] { return false; }), PluginController::Accept::WriteFailed);
    EXPECT_EQ(r.hostResult, -128);
    EXPECT_EQ(closes.count(), 0);
    EXPECT_FALSE(c.fileCommandGuard()) << "the guard is down again";
    int writes = 0;
    EXPECT_EQ(c.accept([&] { return ++writes > 0; }), PluginController::Accept::Written);
    EXPECT_EQ(r.hostResult, 0);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_TRUE(c.accepted());
    EXPECT_TRUE(c.closesAtOnce());
    EXPECT_EQ(c.accept([&] { return ++writes > 0; }), PluginController::Accept::Refused) << "a second OK";
    EXPECT_EQ(writes, 1);
}

TEST(WindowController, OkComputesTheFullResultFirst)
{
    app();
    // A lens filter's full result comes from its job alone, the deblur's as
    // a Run; none yet, or one shown but made before the last change of a
    // setting or a stroke (closing asks before it drops that one).
    for (const bool isRun : {false, true})
        for (const bool stale : {false, true}) {
            SCOPED_TRACE(std::string(isRun ? "run" : "job") + (stale ? ", stale" : ""));
            ControllerRig r;
            PluginController& c = r.controller;
            c.setMode(isRun ? ModeNumber::Deblur : ModeNumber::Iris);
            r.load();
            c.activateModeFilter();
            StubModeFilter& f = r.filter(c.mode());
            f.isRun = isRun;
            f.full = f.stale = stale;
            EXPECT_EQ(c.closesAtOnce(), !stale);
            QSignalSpy waits(&c, &PluginController::waitChanged);
            int writes = 0;
            EXPECT_EQ(c.accept([&] { return ++writes == 1 && !f.stale; }), PluginController::Accept::Written);
            EXPECT_EQ(f.requests, 1);
            EXPECT_GE(f.waits, 1);
            EXPECT_EQ(writes, 1);
            EXPECT_EQ(waits.count(), 2) << "the wait cursor on and off";
            EXPECT_EQ(c.running(), isRun) << "a Run shows until the job's end";
        }
    // A filter that gives no result writes nothing.
    ControllerRig r;
    r.load();
    r.controller.setFilters({});
    EXPECT_EQ(r.controller.accept([] { return true; }), PluginController::Accept::NoResult);
    EXPECT_EQ(r.hostResult, -128);
}

TEST(WindowController, GuardRefusalCancelAndFailure)
{
    app();
    ControllerRig r;
    PluginController& c = r.controller;
    c.setMode(ModeNumber::Radial);
    r.load();
    // A stroke file command running: OK waits its turn.
    c.fileCommandGuard() = true;
    EXPECT_EQ(c.accept([] { return true; }), PluginController::Accept::Refused);
    c.fileCommandGuard() = false;

    // A filter that may not run is not bound, and says why.
    r.filter(ModeNumber::Radial).refusal = QStringLiteral("no");
    QSignalSpy bound(&c, &PluginController::filterChanged);
    EXPECT_EQ(c.activateModeFilter(), QStringLiteral("no"));
    EXPECT_EQ(r.workSpace.Filter(), nullptr);
    ASSERT_EQ(bound.count(), 1);
    EXPECT_EQ(bound.at(0).at(1).toString(), QStringLiteral("no"));
    r.filter(ModeNumber::Radial).refusal.clear();
    EXPECT_EQ(c.bindModeFilter(), QString());
    EXPECT_EQ(r.workSpace.Filter().get(), r.filters[productModeSlot(5)].get());

    // Cancel with the job running: it is cancelled, not waited for.
    StubModeFilter& f = r.filter(ModeNumber::Radial);
    f.pending = true;
    c.waitForJob(true);
    EXPECT_EQ(f.cancels, 1);
    EXPECT_EQ(f.waits, 0);
    EXPECT_FALSE(f.full);

    // A preview's job does not lock the window; a full result's does.
    f.previewLocks = false;
    r.jobRuns(8 | 2);
    EXPECT_FALSE(c.locked());
    r.jobEnds(8 | 2);
    f.previewLocks = true;
    r.jobRuns();
    EXPECT_TRUE(c.locked());
    r.jobEnds();

    // A failure leaves -128 and its text for the host.
    c.fail("getFromHost");
    EXPECT_EQ(r.hostResult, -128);
    EXPECT_EQ(c.failure(), "getFromHost");

    // Defocus runs the deblur again, never another mode.
    c.setDefocus(300);
    EXPECT_EQ(r.strokes.defocus, 300);
    EXPECT_FALSE(c.running());
    c.switchMode(ModeNumber::Deblur);
    c.setDefocus(200);
    EXPECT_TRUE(c.running());
}

} // namespace
