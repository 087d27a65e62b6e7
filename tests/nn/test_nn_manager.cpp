// The model cache and the model manager over a stand-in framework whose
// models record how they are run.

#include "nn/Framework.h"
#include "nn/ManagerCore.h"
#include "nn/ModelFiles.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <thread>
#include <tuple>

using namespace Veltrin::NN;
using namespace std::chrono_literals;

namespace {

// Shared between the test thread, which sets the delays, limits and failures, and the stub models,
// which count themselves from whatever threads the manager runs them on; hence atomics throughout.
// Manager::SetUp() resets the fields except running, which comes back to zero by itself because a
// run takes itself off before it can throw.
struct Probe {
    std::atomic<int> created{0};
    std::atomic<int> createDelayMs{0};
    std::atomic<int> runDelayMs{0};
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> runsStarted{0};
    std::atomic<int> runsFinished{0};
    std::atomic<bool> throwOnRun{false};
    std::atomic<int> runLimit{1}; // the framework's runs at once
    std::atomic<int> maxRunning{0};
    std::atomic<int> holdFirst{0};      // the first runs wait until this many run at once
    std::atomic<bool> held{false};      // a run waits while this is set
    std::atomic<int> memoryFailures{0}; // the next creations run out of memory
};
Probe probe;

class StubModel : public IModel {
public:
    // The size of the model data is the model's answer, so a test can tell which file was loaded:
    // a 40-byte file answers 40.0f.
    explicit StubModel(size_t bytes) : bytes_(bytes) {}
    const std::vector<Endpoint>& inputs() const override { return none_; }
    const std::vector<Endpoint>& outputs() const override { return none_; }
    RunResult run(const Tensor*, size_t) override
    {
        // This run's ordinal, counted from 1. With holdFirst at 0 no run waits below, and with
        // holdFirst at 2 the runs numbered 1 and 2 do.
        const int started = ++probe.runsStarted;
        // fetch_add() returns the count before this run, so one is added: two runs inside together
        // see 1 and 2, and the second marks the overlap.
        const int now = probe.running.fetch_add(1) + 1;
        if (now > 1)
            probe.overlapped = true;
        // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends once
        // another run has stored as much: with now at 2 and seen at 1, another run's 3 makes seen
        // 3, and 2 > 3 stops it.
        for (int seen = probe.maxRunning.load(); now > seen && !probe.maxRunning.compare_exchange_weak(seen, now);) {}
        // Generous bounds: a manager that lets fewer runs through ends the
        // wait by the clock and shows as a smaller maximum.
        const auto until = std::chrono::steady_clock::now() + 20s;
        // The wait watches the highest count reached, not the current one, so a run that leaves
        // early cannot strand the others still waiting here.
        if (started <= probe.holdFirst.load())
            while (probe.maxRunning.load() < probe.holdFirst.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(1ms);
        while (probe.held.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(probe.runDelayMs.load()));
        // Must come before the throw below, or a failed run would count as running for the rest of
        // the program.
        probe.running.fetch_sub(1);
        ++probe.runsFinished;
        if (probe.throwOnRun)
            throw std::runtime_error("stub run failure");
        std::vector<Tensor> out;
        out.emplace_back(TensorInfo(DataType::Float32, {1}));
        *static_cast<float*>(out.back().data_rw()) = static_cast<float>(bytes_);
        return RunResult(std::move(out));
    }

private:
    size_t bytes_;
    std::vector<Endpoint> none_;
};

class StubFramework : public FrameworkApi {
public:
    std::unique_ptr<IModel> create_model(RunMode, const char*, size_t size, const NamesList&, const NamesList&,
                                         std::string_view) override
    {
        // The delay comes before the count, so created rises only when a creation gets through to
        // its end. DestroyWaitsForACreation rests on this.
        std::this_thread::sleep_for(std::chrono::milliseconds(probe.createDelayMs.load()));
        // A creation that fails here never reaches the count below: two failures and one success
        // leave created at 1.
        if (probe.memoryFailures.load() > 0) {
            --probe.memoryFailures;
            throw std::bad_alloc();
        }
        ++probe.created;
        return std::make_unique<StubModel>(size);
    }
    const std::string& accel_name() override { return accel_; }
    const char* model_extension() override { return ".ox"; }
    // Leaves the bytes as they are, so the size that reaches create_model() is the size of the
    // file the test wrote.
    bool decrypt_data(std::vector<char>&) override { return true; }
    FrameworkType framework_type() override { return FrameworkType::None; }
    // Only the processor's number follows runLimit. Other modes stay at 1 whatever a test sets,
    // which gives the GPU case its expected maximum.
    int concurrent_runs(RunMode mode) const override { return mode == RunMode::CPU ? probe.runLimit.load() : 1; }

private:
    std::string accel_;
};

// The NN location is the resources folder, fixed on first use: point it at
// a folder of this test before anything asks.
QTemporaryDir* modelDir = nullptr;

// The folder is made in SetUp(), which googletest calls before the first test, and the variable
// overwrites a value already set outside. Deleting the QTemporaryDir removes the model files with
// it.
class ModelDirEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        modelDir = new QTemporaryDir;
        ::setenv("LUMIDOR_RESOURCES_DIR", modelDir->path().toUtf8().constData(), 1);
    }
    void TearDown() override { delete modelDir; }
};
// Registered while statics are initialised, so it is in place before the tests start. Googletest
// owns the object and deletes it.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new ModelDirEnvironment);

std::string modelPath(const std::string& name)
{
    return modelDir->filePath(QString::fromStdString(name)).toStdString();
}

std::string writeModel(const std::string& name, size_t bytes)
{
    std::string path = modelPath(name);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'm');
    return path;
}

// Gives -1 for a failed run, which no stub model can answer because its answer is a size. One
// comparison thus checks both success and value.
float answer(const RunResult& r)
{
    if (!r.ok())
        return -1;
    return *static_cast<const float*>(r.tensors().at(0).data());
}

// Gives each test a fresh probe, a framework made by the factory and an empty cache. The probe is
// reset before init_custom(), so nothing the framework does sees settings left by the test before.
class Manager : public ::testing::Test {
protected:
    void SetUp() override
    {
        probe.created = 0;
        probe.createDelayMs = 0;
        probe.runDelayMs = 0;
        probe.overlapped = false;
        probe.runsStarted = 0;
        probe.runsFinished = 0;
        probe.throwOnRun = false;
        probe.runLimit = 1;
        probe.maxRunning = 0;
        probe.holdFirst = 0;
        probe.held = false;
        probe.memoryFailures = 0;
        init_custom([] { return std::make_unique<StubFramework>(); });
        // Tests write Deblur01.ox at different sizes (40, 8 and 12 bytes) under one path, so data
        // cached by one test must not answer for the next.
        LoadedModelsCache::instance().clear();
        LogCapture::clear();
    }
    void TearDown() override { shutdown(); }
    LogCapture logs;
};

} // namespace

// The model is asked for once by name and once by id, and both must meet the session the prefetch
// made: one creation, one session, no rebuilt list.
TEST_F(Manager, PrefetchThenRunUsesOneSession)
{
    writeModel("Deblur01.ox", 40);
    auto m = ManagerCore::instance();
    const ModelId ids[] = {ModelId::Deblur};
    m->prefetch(RunMode::CPU, ids, 1);
    EXPECT_EQ(m->session_count(), 1u);
    RunResult r = m->run(RunMode::CPU, "Deblur01", nullptr, 0);
    EXPECT_EQ(answer(r), 40.0f);
    EXPECT_EQ(answer(m->run(RunMode::CPU, ModelId::Deblur, nullptr, 0)), 40.0f);
    EXPECT_EQ(m->session_count(), 1u);
    EXPECT_EQ(probe.created.load(), 1);
    EXPECT_FALSE(logs.has("rebuild list"));
    EXPECT_TRUE(logs.has("locate_model(\"Deblur01\") -> \"" + modelPath("Deblur01.ox") + "\"\n"));
    EXPECT_TRUE(logs.has("ManagerCore::prepare( [\"Deblur01\"], [] )\n"));
}

TEST_F(Manager, OtherModeRebuildsTheList)
{
    writeModel("Deblur01.ox", 8);
    auto m = ManagerCore::instance();
    const ModelId ids[] = {ModelId::Deblur};
    m->prefetch(RunMode::GPU, ids, 1);
    EXPECT_EQ(answer(m->run(RunMode::CPU, "Deblur01", nullptr, 0)), 8.0f);
    EXPECT_TRUE(logs.has("ManagerCore::prepare, rebuild list:\nOLD: * macOS: unimplemented\nNEW CPU: [\"Deblur01\"], "
                         "GPU: []\n"));
    EXPECT_EQ(m->session_count(), 1u);

    // A mode that is neither CPU nor GPU has no list to be found in, even after the manager has
    // prepared one, so the run ends with this text instead of a session.
    RunResult unknown = m->run(RunMode::Unknown, "Deblur01", nullptr, 0);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), "ManagerCore::run - not found in list after prepare!");
}

// Every run of a model that would not load names why, not the first alone.
TEST_F(Manager, MissingFileIsNamedOnEveryRun)
{
    auto m = ManagerCore::instance();
    RunResult first = m->run(RunMode::CPU, "Missing", nullptr, 0);
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(first.error(), "Error loading " + modelPath("Missing.ox"));
    EXPECT_TRUE(logs.hasAt(4, "ManagerCore::run, exception caught: Error loading"));
    RunResult later = m->run(RunMode::CPU, "Missing", nullptr, 0);
    ASSERT_FALSE(later.ok());
    EXPECT_EQ(later.error(), first.error());
}

// Memory may be back by the next run; a file that would not load stays empty.
TEST_F(Manager, ModelThatRanOutOfMemoryLoadsAgainOnTheNextRun)
{
    writeModel("Deblur01.ox", 12);
    // Two failures cover one prefetch and two runs: the first run reports the prefetch's failed
    // creation, the second run's own attempt fails too, and the third succeeds.
    probe.memoryFailures = 2;
    auto m = ManagerCore::instance();
    const ModelId ids[] = {ModelId::Deblur};
    m->prefetch(RunMode::CPU, ids, 1);
    for (int i = 0; i < 2; ++i) {
        RunResult r = m->run(RunMode::CPU, ModelId::Deblur, nullptr, 0);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error(), "std::bad_alloc");
    }
    EXPECT_EQ(answer(m->run(RunMode::CPU, ModelId::Deblur, nullptr, 0)), 12.0f);
    EXPECT_EQ(answer(m->run(RunMode::CPU, ModelId::Deblur, nullptr, 0)), 12.0f);
    EXPECT_EQ(probe.created.load(), 1);
    EXPECT_EQ(m->session_count(), 1u);
}

TEST_F(Manager, ModelFailuresBecomeErrorTexts)
{
    writeModel("Thrower.ox", 4);
    probe.throwOnRun = true;
    RunResult r = ManagerCore::instance()->run(RunMode::CPU, "Thrower", nullptr, 0);
    ASSERT_FALSE(r.ok());
    // The result carries the bare exception text, while the log line puts the place it was caught
    // in front of it.
    EXPECT_EQ(r.error(), "stub run failure");
    EXPECT_TRUE(logs.hasAt(4, "ManagerCore::run, exception caught: stub run failure\n"));
}

TEST_F(Manager, DisabledFrameworkAnswersDisabled)
{
    // Replaces the stub that SetUp() installed. StubFramework reports FrameworkType::None as well
    // and still runs models, so being disabled does not follow from that type alone.
    shutdown();
    init(FrameworkType::None, "", "");
    writeModel("Deblur01.ox", 8);
    RunResult r = ManagerCore::instance()->run(RunMode::CPU, ModelId::Deblur, nullptr, 0);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "AI module disabled");
}

TEST_F(Manager, ConcurrentRunsNeverOverlap)
{
    writeModel("Deblur01.ox", 8);
    // Two milliseconds inside each run give the other three threads time to enter, so a missing
    // limit would show as an overlap. Four threads of eight runs make the 32 good answers.
    probe.runDelayMs = 2;
    std::vector<std::thread> jobs;
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t)
        jobs.emplace_back([&] {
            for (int i = 0; i < 8; ++i)
                if (answer(ManagerCore::instance()->run(RunMode::CPU, "Deblur01", nullptr, 0)) == 8.0f)
                    ++good;
        });
    for (auto& j : jobs)
        j.join();
    EXPECT_EQ(good.load(), 32);
    EXPECT_FALSE(probe.overlapped.load());
}

// Runs go at once up to the framework's number for their mode, never more;
// the accelerator's number is its own.
TEST_F(Manager, RunsAtOnceReachButNeverPassTheFrameworksNumber)
{
    writeModel("Deblur01.ox", 8);
    for (const auto& [mode, limit, expected] :
         {std::tuple{RunMode::CPU, 2, 2}, std::tuple{RunMode::CPU, 3, 3}, std::tuple{RunMode::GPU, 3, 1}}) {
        probe.runLimit = limit;
        probe.maxRunning = 0;
        // The first runs wait for one another, so the maximum is reached by arrangement and not by
        // lucky timing. Runs allowed past the limit would push it above expected.
        probe.holdFirst = expected;
        // Ordinals must start at 1 again in each round. Otherwise the 24 runs of the round before
        // would put every new run past holdFirst and none would wait.
        probe.runsStarted = 0;
        probe.runDelayMs = 3;
        std::vector<std::thread> jobs;
        std::atomic<int> good{0};
        // The mode is copied by an init-capture, since C++17 does not let a lambda capture a
        // structured binding by its name.
        for (int t = 0; t < 6; ++t)
            jobs.emplace_back([&, mode = mode] {
                for (int i = 0; i < 4; ++i)
                    if (answer(ManagerCore::instance()->run(mode, "Deblur01", nullptr, 0)) == 8.0f)
                        ++good;
            });
        for (auto& j : jobs)
            j.join();
        EXPECT_EQ(good.load(), 24) << limit;
        EXPECT_EQ(probe.maxRunning.load(), expected) << limit;
    }
}

// The model runs outside the manager's lock: the list can be rebuilt
// meanwhile, and the running session lives until its run ends.
TEST_F(Manager, ListRebuiltDuringARunKeepsTheRunningSession)
{
    writeModel("Deblur01.ox", 8);
    writeModel("Other.ox", 3);
    auto m = ManagerCore::instance();
    probe.held = true;
    // Starts as a failure, so answer() would give -1 if the thread never stored a result. It is
    // read only after join().
    RunResult result(std::string("not run"));
    std::thread job([&] { result = m->run(RunMode::CPU, "Deblur01", nullptr, 0); });
    // The run must be inside the model before the list is rebuilt, or the rebuild would not happen
    // during a run at all.
    while (probe.runsStarted.load() < 1)
        std::this_thread::yield();
    const std::string_view other[] = {"Other"};
    m->prepare(other, {}); // the held run takes no lock the rebuild waits for
    EXPECT_EQ(m->session_count(), 1u);
    EXPECT_TRUE(logs.has("rebuild list"));
    // Still zero, which proves that prepare() returned while the run was held and not after it.
    EXPECT_EQ(probe.runsFinished.load(), 0);
    probe.held = false;
    job.join();
    EXPECT_EQ(answer(result), 8.0f);
    EXPECT_EQ(answer(m->run(RunMode::CPU, "Other", nullptr, 0)), 3.0f);
}

TEST_F(Manager, DestroyWaitsForARunningRun)
{
    writeModel("Deblur01.ox", 8);
    auto m = ManagerCore::instance();
    // The session is made by this run, so the later one is timed by its run delay alone and is the
    // second to start.
    EXPECT_EQ(answer(m->run(RunMode::CPU, "Deblur01", nullptr, 0)), 8.0f);
    probe.runDelayMs = 150;
    std::thread job([m] { m->run(RunMode::CPU, "Deblur01", nullptr, 0); });
    // The thread holds its own copy of m. This one must go first, because destroy() waits for
    // every holder and would wait for the very thread that called it.
    m.reset();
    while (probe.runsStarted.load() < 2)
        std::this_thread::yield();
    ManagerCore::destroy();
    EXPECT_EQ(probe.runsFinished.load(), 2);
    job.join();
}

// A caller that took the manager before destroy() keeps a whole manager for
// as long as it holds it: destroy() waits, and the held manager still runs.
TEST_F(Manager, DestroyWaitsForEveryHolder)
{
    writeModel("Deblur01.ox", 8);
    std::shared_ptr<ManagerCore> held = ManagerCore::instance();
    std::atomic<bool> destroyed{false};
    std::thread destroyer([&] {
        ManagerCore::destroy();
        destroyed = true;
    });
    // Time for a destroy() that does not wait to return and set the flag, which the next check
    // would catch.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(destroyed.load());
    EXPECT_EQ(answer(held->run(RunMode::CPU, "Deblur01", nullptr, 0)), 8.0f);
    EXPECT_FALSE(logs.has("~ManagerCore\n"));
    // Must come before join(): the destroyer cannot finish while this reference lives.
    held.reset();
    destroyer.join();
    EXPECT_TRUE(destroyed.load());
}

// Runs and prefetches from several threads while the manager is destroyed
// again and again: each use holds a whole manager (ASan and TSan check).
TEST_F(Manager, UsesRaceWithDestroy)
{
    writeModel("Deblur01.ox", 8);
    const ModelId ids[] = {ModelId::Deblur};
    std::atomic<bool> stop{false};
    std::atomic<int> good{0};
    std::vector<std::thread> users;
    for (int t = 0; t < 3; ++t)
        users.emplace_back([&, t] {
            while (!stop.load()) {
                if (t == 0)
                    ManagerCore::instance()->prefetch(RunMode::CPU, ids, 1);
                else if (answer(ManagerCore::instance()->run(RunMode::CPU, "Deblur01", nullptr, 0)) == 8.0f)
                    ++good;
            }
        });
    // Destroyed again and again until the users have had some runs through.
    const auto until = std::chrono::steady_clock::now() + 20s;
    // At least 100 rounds, then more until three runs have succeeded, so a slow machine still gets
    // some through. The clock ends the loop if none ever do.
    for (int i = 0; (i < 100 || good.load() < 3) && std::chrono::steady_clock::now() < until; ++i) {
        ManagerCore::destroy();
        std::this_thread::sleep_for(1ms);
    }
    stop = true;
    for (auto& u : users)
        u.join();
    EXPECT_GT(good.load(), 0);
}

TEST_F(Manager, DestroyWaitsForACreation)
{
    writeModel("Deblur01.ox", 8);
    probe.createDelayMs = 150;
    const ModelId ids[] = {ModelId::Deblur};
    // The temporary pointer from instance() is gone at the end of this statement, so destroy() has
    // only the creation to wait for.
    ManagerCore::instance()->prefetch(RunMode::CPU, ids, 1);
    ManagerCore::destroy();
    EXPECT_EQ(probe.created.load(), 1);
    EXPECT_TRUE(logs.has("~ManagerCore\n"));
}

TEST_F(Manager, SecondManagerIsRefused)
{
    // The returned pointer is dropped at once, yet the manager stays until destroy() or shutdown,
    // so the constructor below finds one in place.
    ManagerCore::instance();
    EXPECT_THROW(ManagerCore(), std::runtime_error);
    EXPECT_TRUE(logs.hasAt(4, "ManagerCore already created\n"));
}

TEST_F(Manager, CacheKeepsTenAndRefreshesWithoutReloading)
{
    auto& cache = LoadedModelsCache::instance();
    std::vector<std::string> paths;
    for (int i = 0; i < 11; ++i)
        paths.push_back(writeModel("m" + std::to_string(i) + ".ox", 10 + i));
    for (int i = 0; i < 10; ++i) {
        cache.prefetch(paths[i]);
        std::this_thread::sleep_for(2ms); // distinct use times
    }
    // Without this refresh paths[0] would be the oldest and the eleventh file would push it out
    // instead of paths[1].
    cache.prefetch(paths[0]); // refresh: m1 is now the oldest
    EXPECT_EQ(logs.count("LoadedModel( \"" + paths[0] + "\" )"), 1);
    std::this_thread::sleep_for(2ms);
    cache.prefetch(paths[10]);
    auto names = cache.names();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(std::count(names.begin(), names.end(), paths[1]), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), paths[0]), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), paths[10]), 1);
    // The eleventh file has 10 + 10 = 20 bytes. The total of eleven loads below shows that neither
    // the refresh nor this request read a file again.
    EXPECT_EQ(cache.get_data(paths[10])->size(), 20u);
    EXPECT_EQ(logs.count("LoadedModel( \""), 11);
}

TEST_F(Manager, CacheDataOutlivesEviction)
{
    auto& cache = LoadedModelsCache::instance();
    // Loaded first and not used again, so it is the oldest when ten more files arrive and is
    // dropped from the cache. The ModelData held here keeps the bytes alive.
    ModelData held = cache.get_data(writeModel("held.ox", 33));
    for (int i = 0; i < 10; ++i)
        cache.prefetch(writeModel("e" + std::to_string(i) + ".ox", 5));
    auto names = cache.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), modelPath("held.ox")), 0);
    ASSERT_EQ(held->size(), 33u);
    EXPECT_EQ((*held)[32], 'm');
}

TEST_F(Manager, CacheReportsAMissingFileEveryTime)
{
    auto& cache = LoadedModelsCache::instance();
    const std::string missing = modelPath("gone.ox");
    for (int i = 0; i < 2; ++i) {
        try {
            cache.get_data(missing);
            ADD_FAILURE() << "no error on request " << i;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Error loading " + missing);
        }
    }
    // Two failures logged for two requests: a failed load is not remembered, so a file that
    // appears later can still be loaded.
    EXPECT_EQ(logs.count("load_model( \"" + missing + "\" ), error loading"), 2);
    // Once the file is there, the next request loads it.
    writeModel("gone.ox", 3);
    EXPECT_EQ(cache.get_data(missing)->size(), 3u);
}

TEST(BlendRamp, Weights)
{
    EXPECT_TRUE(blend_ramp(0).empty());
    ASSERT_EQ(blend_ramp(1).size(), 1u);
    EXPECT_EQ(blend_ramp(1)[0], 0.5f);
    auto w = blend_ramp(32);
    ASSERT_EQ(w.size(), 32u);
    EXPECT_NEAR(w.front(), 0.0027f, 1e-4);
    EXPECT_NEAR(w.back(), 0.9973f, 1e-4);
    for (size_t i = 0; i < w.size(); ++i) {
        // Mirrored weights add up to one, so a ramp laid over its reverse keeps the brightness:
        // 0.0027 at the front meets 0.9973 at the back.
        EXPECT_NEAR(w[i] + w[31 - i], 1.0f, 1e-6);
        if (i) {
            EXPECT_GT(w[i], w[i - 1]);
        }
    }
}
