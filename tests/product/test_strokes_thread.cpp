// The painting thread: notification order, strokes across batches, cancel,
// every queued event painted without a later one (also while the loop is
// finishing), and the pens end to end through DataUtils. Build with
// -DLUMIDOR_TSAN=ON to run it under ThreadSanitizer.
#include <gtest/gtest.h>

#include "StrokeFixtures.h"
#include "kernel/Settings.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/MixmapPenEffect.h"
#include "product/strokes/ToolProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <mutex>
#include <random>
#include <thread>

using namespace StrokeTest;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "test_strokes_thread";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// An effect that writes down what it is asked to do.
class Recorder : public ToolEffect {
public:
    Recorder() : ToolEffect(nullptr) {}

    bool beginStroke(const ToolEvent& e, BaseProgressData*) override
    {
        add("begin " + std::to_string(e.strokeId));
        if (onBegin)
            onBegin();
        ++painted;
        return true;
    }
    bool continueStroke(const ToolEvent& p, const ToolEvent& e, BaseProgressData*) override
    {
        add("move " + std::to_string(int(p.position.x())) + ">" + std::to_string(int(e.position.x())));
        ++painted;
        return true;
    }
    std::vector<std::string> taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }
    std::vector<int> codes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return notes;
    }

    std::function<void()> onBegin;
    std::atomic<int> painted{0};

protected:
    void notified(int code, const ToolEvent*) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        notes.push_back(code);
    }

private:
    void add(const std::string& s)
    {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(s);
    }
    std::mutex mutex;
    std::vector<std::string> log;
    std::vector<int> notes;
};

struct Painter {
    ToolProcess* thread;
    Recorder effect;

    explicit Painter(ToolProcess* t = new ToolProcess) : thread(t)
    {
        app();
        QObject::connect(thread, &ToolProcess::guiNotify, &effect,
                         qOverload<int, const void*>(&ToolEffect::guiNotify), Qt::BlockingQueuedConnection);
        thread->startPainting();
    }
    ~Painter()
    {
        thread->setCancel(true);
        while (!thread->waitFinished(10))
            QCoreApplication::processEvents();
        delete thread;
    }
    void queue(int kind, double x) { thread->queueEvent(makeToolEvent(&effect, kind, QPointF(x, 5))); }
};

} // namespace

TEST(ToolProcess, NotificationOrderAcrossBatches)
{
    Painter p;
    p.queue(ToolEvent::Press, 10);
    p.queue(ToolEvent::Move, 12);
    ASSERT_TRUE(waitUntil([&] {
        return p.effect.painted == 2 && !p.effect.codes().empty() && p.effect.codes().back() == -4;
    })) << p.effect.painted
        << " painted, notes " << ::testing::PrintToString(p.effect.codes()) << ", busy " << p.thread->busyCount()
        << ", running " << p.thread->isRunning();
    // A move in a later batch continues from the previous batch's last point.
    p.queue(ToolEvent::Move, 15);
    ASSERT_TRUE(waitUntil([&] { return p.effect.painted == 3; }));
    p.queue(ToolEvent::Release, 15); // same place: no further segment
    ASSERT_TRUE(waitUntil([&] { return !p.effect.codes().empty() && p.effect.codes().back() == -2; }));
    const auto codes = p.effect.codes();
    EXPECT_EQ(codes.front(), -1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), -2), 1);
    EXPECT_GE(std::count(codes.begin(), codes.end(), -4), 1);
    EXPECT_EQ(p.effect.taken(), (std::vector<std::string>{"begin 1", "move 10>12", "move 12>15"}));

    // Moves and releases without a stroke are ignored; a press while a
    // stroke goes on starts a new one without ending the old.
    p.queue(ToolEvent::Move, 30);
    p.queue(ToolEvent::Release, 31);
    p.queue(ToolEvent::Press, 40);
    p.queue(ToolEvent::Press, 50);
    ASSERT_TRUE(waitUntil([&] { return p.effect.painted == 5; }));
    ASSERT_TRUE(waitUntil([&] { return p.effect.codes().back() == -4; }));
    const auto later = p.effect.codes();
    EXPECT_EQ(std::count(later.begin(), later.end(), -1), 3);
    EXPECT_EQ(std::count(later.begin(), later.end(), -2), 1);
    EXPECT_EQ(p.effect.taken().back(), "begin 3");
}

TEST(ToolProcess, CancelDuringAStrokeSendsNeitherBatchNorEnd)
{
    Painter p;
    p.effect.onBegin = [&] { p.thread->setCancel(true); };
    p.queue(ToolEvent::Press, 10);
    p.queue(ToolEvent::Move, 20);
    p.queue(ToolEvent::Release, 20);
    ASSERT_TRUE(waitUntil([&] { return p.thread->isFinished(); }));
    EXPECT_EQ(p.effect.codes(), (std::vector<int>{-1}));
    EXPECT_EQ(p.effect.taken(), (std::vector<std::string>{"begin 1"}));
}

namespace {

// Queues one more event from inside the loop at the moment it has found the
// queue empty, once: that event must still be painted.
class LateQueue : public ToolProcess {
public:
    Recorder* effect = nullptr;
    std::atomic<bool> done{false};

protected:
    void loopDrained() override
    {
        if (effect && !done.exchange(true))
            queueEvent(makeToolEvent(effect, ToolEvent::Move, QPointF(99, 5)));
    }
};

} // namespace

TEST(ToolProcess, AnEventQueuedAsTheLoopEndsIsPaintedWithoutALaterOne)
{
    auto* late = new LateQueue;
    Painter p(late);
    late->effect = &p.effect;
    p.queue(ToolEvent::Press, 10);
    ASSERT_TRUE(waitUntil([&] { return p.effect.painted == 2; })) << "the late move was not painted";
    EXPECT_EQ(p.effect.taken().back(), "move 10>99");
}

TEST(ToolProcess, StressEveryEventPaintedOnItsOwn)
{
    Painter p;
    std::mt19937 rng(17);
    p.queue(ToolEvent::Press, 0);
    ASSERT_TRUE(waitUntil([&] { return p.effect.painted == 1; }));
    for (int i = 1; i <= 400; ++i) {
        p.queue(ToolEvent::Move, i);
        if (rng() % 3 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 200));
        // No later event comes until this one is painted.
        ASSERT_TRUE(waitUntil([&] { return p.effect.painted == i + 1; })) << "event " << i;
    }
    // Bursts from another thread than the painter's GUI side as well.
    std::thread burst([&] {
        for (int i = 0; i < 200; ++i)
            p.queue(ToolEvent::Move, 1000 + i);
    });
    burst.join();
    ASSERT_TRUE(waitUntil([&] { return p.effect.painted == 601; }));
}

TEST(ToolProcess, PensEndToEndThroughDataUtils)
{
    app();
    SettingsMap store;
    auto u = std::make_unique<DataUtils>(SettingsGroupRW(&store, QString()));
    u->resetStrokes(ISize{200, 120});
    u->startToolThread();
    // Choosing tools again and again keeps one notification connection:
    // one stroke makes one undo step.
    for (int id : {kToolRedPen, kToolBluePen, kToolRedPen, kToolEraser, kToolRedPen})
        u->selectTool(id);
    const int before = u->strokeHistory.count();
    u->pen_key_pressed(true, QPointF(20.5, 30.5));
    u->pen_mouse_moved(QPointF(20.5, 30.5), QPointF(150.5, 30.5));
    u->pen_key_pressed(false, QPointF(150.5, 30.5));
    ASSERT_TRUE(waitUntil([&] { return u->strokeHistory.count() == before + 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(u->strokeHistory.count(), before + 1);
    EXPECT_EQ(read<std::uint8_t>(*u->strokeMap.channel(kChIndexed))[30 * 200 + 100], 1);
    EXPECT_TRUE(u->hasStrokesOf(false));
    // The same stroke again: nothing changes, no undo step.
    u->pen_key_pressed(true, QPointF(20.5, 30.5));
    u->pen_mouse_moved(QPointF(20.5, 30.5), QPointF(150.5, 30.5));
    u->pen_key_pressed(false, QPointF(150.5, 30.5));
    ASSERT_TRUE(waitUntil([&] { return !u->penEffect->hasStrokeSettings(u->penEffect->strokeCounter()); }));
    EXPECT_EQ(u->strokeHistory.count(), before + 1);
    // Destroyed in the middle of a stroke: the painting thread stops, nothing hangs.
    u->pen_key_pressed(true, QPointF(10, 10));
    for (int i = 0; i < 50; ++i)
        u->pen_mouse_moved(QPointF(10 + i, 10), QPointF(11 + i, 10 + i));
    u.reset();
}
