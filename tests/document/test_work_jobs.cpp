// Background jobs: the work loop's hand-off, activation, stop and restart,
// progress modes and failures; the thumbnail job's merging, order and
// placeholders; a stress run that posts, toggles, stops and frees documents on
// the GUI thread while jobs render and signal back (meant to run under
// ThreadSanitizer as well, LUMIDOR_TSAN).
#include "DocFixture.h"

#include "document/workspace/ThumbnailThread.h"
#include "document/render/WorkJobContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <vector>

using namespace DocTest;

namespace {

// Items posted by RunLocked; DoWork takes one per run. DoWork can be held at
// its start until released, and can be told to throw.
class CountingJob : public WorkJobContext {
public:
    ~CountingJob() override { StopThread(); }

    std::vector<bool> hasWorkResults; // under the thread mutex
    std::atomic<int> done{0};
    std::atomic<bool> inDoWork{false};
    std::atomic<bool> hold{false};
    std::atomic<bool> throwNext{false};
    std::atomic<int> nestedIgnored{0};
    std::vector<double> fractionAtStart; // written by DoWork only
    std::atomic<int> emitCode{-100};
    std::atomic<bool> emitting{false};

    void release()
    {
        std::lock_guard<std::mutex> lock(gate_);
        hold = false;
        open_.notify_all();
    }
    int queued()
    {
        std::lock_guard<std::mutex> lock(*Mutex());
        return items_;
    }

protected:
    void ApplyLocked(void* data) override
    {
        items_ += *static_cast<int*>(data);
        // A nested hand-off is ignored.
        int one = 1;
        const int before = items_;
        RunLocked(&one);
        if (items_ == before)
            ++nestedIgnored;
    }
    bool HasWork() override
    {
        hasWorkResults.push_back(items_ > 0);
        return items_ > 0;
    }
    void DoWork() override
    {
        inDoWork = true;
        fractionAtStart.push_back(progress.fraction.load());
        progress.fraction.store(0.5);
        {
            std::unique_lock<std::mutex> lock(gate_);
            open_.wait(lock, [this] { return !hold.load(); });
        }
        {
            std::lock_guard<std::mutex> lock(*Mutex());
            --items_;
        }
        ++done;
        inDoWork = false;
        if (emitCode.load() != -100) {
            int payload = done.load();
            emitting = true;
            EmitSignalToGUI(emitCode.load(), &payload);
            emitting = false;
        }
        if (throwNext.exchange(false))
            throw std::runtime_error("job failed");
    }

private:
    int items_ = 0;
    std::mutex gate_;
    std::condition_variable open_;
};

// Receives the jobs' signals on the GUI thread.
class Receiver : public QObject {
    Q_OBJECT
public:
    std::vector<int> codes;
    std::vector<int> payloads;
    bool offGuiThread = false;
    // Thumbnail deliveries: layer ids, image sizes.
    std::vector<int> layerIds;
    std::vector<QSize> imageSizes;
    std::vector<QRgb> firstPixels;
    std::function<void(const ThumbnailRequest&)> onThumbnail;

public slots:
    void SignalFromWorkThread(int code, const void* data)
    {
        offGuiThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        codes.push_back(code);
        payloads.push_back(*static_cast<const int*>(data));
    }
    void SignalFromThumbnailThread(int code, const void* data)
    {
        offGuiThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        codes.push_back(code);
        const auto& r = *static_cast<const ThumbnailRequest*>(data);
        layerIds.push_back(r.layerId);
        imageSizes.push_back(r.image.size());
        firstPixels.push_back(r.image.isNull() ? 0u : r.image.pixel(0, 0));
        if (onThumbnail)
            onThumbnail(r);
    }
};

template <class Pred>
bool waitFor(Pred pred, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

class WorkJobs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_work_jobs";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }
    Receiver receiver;
};

TEST_F(WorkJobs, WithoutThreadEveryOperationDoesNothing)
{
    CountingJob job;
    int one = 1;
    job.RunLocked(&one);
    job.SetActive(true);
    job.WaitIdle();
    job.StopThread();
    EXPECT_FALSE(job.IsActive());
    EXPECT_FALSE(job.IsBusy());
    EXPECT_EQ(job.Mutex(), nullptr);
    EXPECT_EQ(job.Thread(), nullptr);
}

TEST_F(WorkJobs, WorkPostedDuringDoWorkGivesOneMoreCheckWithoutWake)
{
    CountingJob job;
    job.StartThread(&receiver, SLOT(SignalFromWorkThread(int, const void*)), false, QThread::NormalPriority);
    ASSERT_TRUE(waitFor([&] { return job.Thread()->idle.load() == 1; }));
    int one = 1;
    job.hold = true;
    job.RunLocked(&one);
    EXPECT_EQ(job.nestedIgnored.load(), 1);
    // Inactive: posted work waits.
    QThread::msleep(30);
    EXPECT_EQ(job.done.load(), 0);
    job.StartThread(&receiver, SLOT(SignalFromWorkThread(int, const void*)), true, QThread::NormalPriority);
    EXPECT_TRUE(job.IsActive());
    ASSERT_TRUE(waitFor([&] { return job.inDoWork.load(); }));
    EXPECT_TRUE(job.IsBusy());
    job.RunLocked(&one);
    job.release();
    job.WaitIdle();
    EXPECT_FALSE(job.IsBusy());
    EXPECT_EQ(job.done.load(), 2);
    std::lock_guard<std::mutex> lock(*job.Mutex());
    ASSERT_GE(job.hasWorkResults.size(), 3u);
    EXPECT_EQ(job.hasWorkResults[0], true);
    EXPECT_EQ(job.hasWorkResults[1], true);
    EXPECT_EQ(job.hasWorkResults[2], false);
}

TEST_F(WorkJobs, DeactivationWaitsForDoWork)
{
    CountingJob job;
    job.StartThread(&receiver, SLOT(SignalFromWorkThread(int, const void*)), true, QThread::NormalPriority);
    int two = 2;
    job.hold = true;
    job.RunLocked(&two);
    ASSERT_TRUE(waitFor([&] { return job.inDoWork.load(); }));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        job.release();
    });
    job.SetActive(false);
    // Returned only after the running DoWork did; the second item stays.
    EXPECT_FALSE(job.inDoWork.load());
    EXPECT_EQ(job.done.load(), 1);
    EXPECT_EQ(job.queued(), 1);
    EXPECT_EQ(job.Thread()->idle.load(), 1);
    releaser.join();
    job.SetActive(true);
    job.WaitIdle();
    EXPECT_EQ(job.done.load(), 2);
}

// A queued call that deactivates the job while the job's signal is already
// queued behind it: the event loop, nested inside that dispatch, does not
// deliver events posted before it began, yet the wait must take the signal
// (otherwise both threads wait for each other for ever).
TEST_F(WorkJobs, DeactivationInAQueuedCallTakesTheSignalQueuedBehindIt)
{
    CountingJob job;
    job.emitCode = 5;
    job.StartThread(&receiver, SLOT(SignalFromWorkThread(int, const void*)), true, QThread::NormalPriority);
    int one = 1;
    job.hold = true;
    job.RunLocked(&one);
    ASSERT_TRUE(waitFor([&] { return job.inDoWork.load(); }));
    bool deactivated = false;
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            job.SetActive(false);
            deactivated = true;
        },
        Qt::QueuedConnection);
    job.release();
    // No events processed until the job's signal is queued behind the call.
    QElapsedTimer t;
    t.start();
    while (!job.emitting.load() && t.elapsed() < 5000)
        QThread::msleep(1);
    ASSERT_TRUE(job.emitting.load());
    QThread::msleep(50);
    ASSERT_TRUE(waitFor([&] { return deactivated; }));
    EXPECT_EQ(receiver.codes, (std::vector<int>{5}));
    EXPECT_FALSE(job.IsBusy());
    EXPECT_FALSE(job.emitting.load());
}

TEST_F(WorkJobs, StopAndRestartKeepTheThreadObject)
{
    CountingJob job;
    job.emitCode = -2;
    job.StartThread(&receiver, SLOT(SignalFromWorkThread(int, const void*)), true, QThread::NormalPriority);
    WorkThread* thread = job.Thread();
    int one = 1;
    job.RunLocked(&one);
    job.WaitIdle();
    job.StopThread();
    EXPECT_FALSE(thread->isRunning());
    EXPECT_FALSE(job.IsActive());
    EXPECT_FALSE(job.IsBusy());
    // Posted while stopped: done after the restart, on the same thread object.
    job.RunLocked(&one);
    job.StartThread(&receiver, SLOT(SignalFromWorkThread(int, const void*)), true, QThread::LowPriority);
    EXPECT_EQ(job.Thread(), thread);
    EXPECT_TRUE(thread->isRunning());
    job.WaitIdle();
    EXPECT_EQ(job.done.load(), 2);
    // Each signal reached the receiver once, on the GUI thread, blocking.
    EXPECT_EQ(receiver.codes, (std::vector<int>{-2, -2}));
    EXPECT_EQ(receiver.payloads, (std::vector<int>{1, 2}));
    EXPECT_FALSE(receiver.offGuiThread);
}

TEST_F(WorkJobs, ProgressResetUnlessSimpleModeAndFailuresDoNotEndTheLoop)
{
    for (bool simple : {false, true}) {
        CountingJob job;
        job.progress.simpleMode = simple;
        job.StartThread(&receiver, SLOT(SignalFromWorkThread(int, const void*)), true, QThread::NormalPriority);
        int one = 1;
        job.throwNext = true; // the first run fails; the loop goes on
        job.RunLocked(&one);
        job.WaitIdle();
        job.RunLocked(&one);
        job.WaitIdle();
        EXPECT_EQ(job.done.load(), 2);
        std::lock_guard<std::mutex> lock(*job.Mutex());
        ASSERT_EQ(job.fractionAtStart.size(), 2u);
        EXPECT_EQ(job.fractionAtStart[1], simple ? 0.5 : 0.0) << simple;
    }
}

// ---- thumbnail job ----

ThumbnailRequest request(const DocumentData::ptr_t& doc, const Layer::ptr_t& layer, int kind, ISize plane,
                         IPoint at = {})
{
    ThumbnailRequest r;
    r.kind = kind;
    r.document = doc.get();
    r.layer = layer.get();
    r.layerId = int(layer->Id());
    r.pixels = *planeWith(plane, {0, 0, plane.width, plane.height});
    r.position = at;
    r.canvas = doc->Size();
    return r;
}

DocumentData::ptr_t canvas(ISize size)
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize(size);
    return d;
}

TEST_F(WorkJobs, ThumbnailsNewestFirstMergedIntoQueueDeadOnesDropped)
{
    DocumentData::ptr_t doc = canvas({400, 200});
    Layer::ptr_t a = rasterLayer(1), b = rasterLayer(2), c = rasterLayer(3), dead = rasterLayer(4);
    ThumbnailThread job;
    job.StartThread(&receiver, SLOT(SignalFromThumbnailThread(int, const void*)), false, QThread::LowPriority);
    // Posted between two checks: all kept, even equal ones.
    for (const auto& r : {request(doc, a, 0, {400, 200}), request(doc, b, 0, {400, 200}),
                          request(doc, dead, 0, {400, 200}), request(doc, c, 0, {400, 200})})
        job.RunLocked(const_cast<ThumbnailRequest*>(&r));
    ThumbnailRequest again = request(doc, c, 0, {400, 200});
    job.RunLocked(&again);
    EXPECT_EQ(job.PendingCount(), 5u);
    dead.reset();
    // While the newest is delivered, an equal request for the queued layer a
    // only replaces its pixels (portrait now).
    receiver.onThumbnail = [&](const ThumbnailRequest& r) {
        if (receiver.layerIds.size() == 1) {
            EXPECT_EQ(r.layerId, 3);
            ThumbnailRequest tall = request(doc, a, 0, {100, 200});
            const std::size_t before = job.PendingCount();
            job.RunLocked(&tall);
            EXPECT_EQ(job.PendingCount(), before);
        }
    };
    job.SetActive(true);
    job.WaitIdle();
    job.StopThread();
    EXPECT_EQ(receiver.layerIds, (std::vector<int>{3, 3, 2, 1}));
    ASSERT_EQ(receiver.imageSizes.size(), 4u);
    EXPECT_GT(receiver.imageSizes[0].width(), receiver.imageSizes[0].height());
    EXPECT_LT(receiver.imageSizes[3].width(), receiver.imageSizes[3].height());
    EXPECT_FALSE(receiver.offGuiThread);
    EXPECT_EQ(job.PendingCount(), 0u);
}

TEST_F(WorkJobs, ThumbnailPlaceholdersAndPlacement)
{
    DocumentData::ptr_t doc = canvas({300, 300});
    Layer::ptr_t l = rasterLayer(7);
    struct Case {
        int kind;
        ISize plane;
        IPoint at;
        QSize image;
        QRgb first; // 1: not a placeholder colour check
    };
    const Case cases[] = {
        {0, {50, 50}, {400, 0}, {256, 256}, 0x00FFFFFFu},  // wholly outside: transparent
        {3, {50, 50}, {-60, 10}, {256, 256}, 0xFF000000u}, // outside, not content: black
        {0, {0, 0}, {0, 0}, {256, 256}, 0x00FFFFFFu},      // empty plane
        {0, {150, 100}, {0, 0}, {150, 100}, 1},            // at the origin: own size
        {0, {150, 100}, {20, 20}, {256, 256}, 1},          // elsewhere: onto the canvas
    };
    ThumbnailThread job;
    job.StartThread(&receiver, SLOT(SignalFromThumbnailThread(int, const void*)), true, QThread::LowPriority);
    for (const Case& c : cases) {
        ThumbnailRequest r = request(doc, l, c.kind, c.plane, c.at);
        const std::size_t before = receiver.imageSizes.size();
        job.RunLocked(&r);
        job.WaitIdle();
        ASSERT_EQ(receiver.imageSizes.size(), before + 1);
        EXPECT_EQ(receiver.imageSizes.back(), c.image) << c.plane.width << " at " << c.at.x;
        if (c.first != 1) {
            EXPECT_EQ(receiver.firstPixels.back(), c.first);
        }
    }
    job.StopThread();
}

// The GUI thread posts thumbnails of snapshots it then frees, toggles the job,
// stops and restarts it, while a counting job works and signals back too.
TEST_F(WorkJobs, StressPostToggleStopAndFreeWhileJobsRun)
{
    std::mt19937 rng(31);
    ThumbnailThread thumbs;
    CountingJob counter;
    counter.emitCode = 5;
    thumbs.StartThread(&receiver, SLOT(SignalFromThumbnailThread(int, const void*)), true, QThread::LowPriority);
    counter.StartThread(&receiver, SLOT(SignalFromWorkThread(int, const void*)), true, QThread::NormalPriority);
    std::vector<DocumentData::ptr_t> docs;
    std::vector<Layer::ptr_t> layers;
    // A delivery may name a document freed meanwhile: only its guard is read.
    int deliveredDead = 0;
    receiver.onThumbnail = [&](const ThumbnailRequest& r) { deliveredDead += r.document.isNull(); };
    QElapsedTimer t;
    t.start();
    int posted = 0;
    while (t.elapsed() < 1500) {
        switch (rng() % 8) {
        case 0:
        case 1:
        case 2: {
            docs.push_back(canvas({64 + int(rng() % 64), 64}));
            layers.push_back(rasterLayer(1 + rng() % 5));
            ThumbnailRequest r =
                request(docs.back(), layers.back(), int(rng() % 4), {40, 30}, IPoint{int(rng() % 40) - 20, 0});
            thumbs.RunLocked(&r);
            ++posted;
            break;
        }
        case 3:
            if (!docs.empty()) {
                const std::size_t i = rng() % docs.size();
                docs.erase(docs.begin() + long(i));
                layers.erase(layers.begin() + long(i));
            }
            break;
        case 4: thumbs.SetActive(!thumbs.IsActive()); break;
        case 5:
            if (rng() % 4 == 0) {
                thumbs.StopThread();
                thumbs.StartThread(&receiver, SLOT(SignalFromThumbnailThread(int, const void*)), true,
                                   QThread::LowPriority);
            }
            break;
        case 6: {
            int n = 1 + int(rng() % 3);
            counter.RunLocked(&n);
            counter.SetActive(rng() % 3 != 0);
            break;
        }
        default: QCoreApplication::processEvents(); break;
        }
        QThread::usleep(200);
    }
    docs.clear();
    layers.clear();
    thumbs.SetActive(true);
    counter.SetActive(true);
    thumbs.WaitIdle();
    counter.WaitIdle();
    EXPECT_EQ(thumbs.PendingCount(), 0u);
    EXPECT_EQ(counter.queued(), 0);
    EXPECT_LE(deliveredDead, int(receiver.layerIds.size()));
    EXPECT_FALSE(receiver.offGuiThread);
    EXPECT_GT(posted, 0);
    thumbs.StopThread();
    counter.StopThread();
}

} // namespace

#include "test_work_jobs.moc"
