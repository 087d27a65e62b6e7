// Framework start-up, the options file and the adapter's failure paths over a
// stand-in inference library.

#include "nn/Framework.h"
#include "nn/Host.h"
#include "nn/ManagerCore.h"
#include "nn/OnnxRuntimeApi.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <fmt/format.h>
#include <sched.h>

#include <algorithm>
#include <fstream>

using namespace Veltrin::NN;

namespace {

// Returns the message of what f throws, or an empty string if it throws nothing, so a comparison
// with a non-empty text also proves that something was thrown. Exceptions not derived from
// std::exception pass through.
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Call before init. The loader gives the same loaded copy for the same file, so the mode set here
// is the one the adapter meets. The handle is never closed, which keeps the library and its mode
// alive across a shutdown of the framework.
void setFakeMode(int mode)
{
    void* h = ::dlopen(NN_FAKE_ORT, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << ::dlerror();
    auto set = reinterpret_cast<void (*)(int)>(::dlsym(h, "fake_ort_set_mode"));
    ASSERT_NE(set, nullptr);
    set(mode);
}

// Answers -1 when the library or the symbol cannot be found, a value no expected pool size can
// equal.
int fakeIntraOpThreads()
{
    void* h = ::dlopen(NN_FAKE_ORT, RTLD_LAZY | RTLD_LOCAL);
    auto get = h ? reinterpret_cast<int (*)()>(::dlsym(h, "fake_ort_intra_op_threads")) : nullptr;
    return get ? get() : -1;
}

// Counts the cores this process may run on, which can be fewer than the machine has when its
// affinity is restricted. Falls back to 1 if the call fails.
int usableCores()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
}

// The Config location and the settings store point into a folder of this test.
QTemporaryDir* workDir = nullptr;

// SetUp runs before the first test, so the variable and the settings path are in place before
// anything reads them, and the user's own configuration is not touched. Deleting the folder object
// at the end removes the files as well.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        workDir = new QTemporaryDir;
        ::setenv("XDG_CONFIG_HOME", workDir->filePath("config").toUtf8().constData(), 1);
        QCoreApplication::setOrganizationName("LumidorNNTest");
        QCoreApplication::setApplicationName("test_nn_framework");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, workDir->filePath("settings"));
    }
    void TearDown() override { delete workDir; }
};
// Registered during static initialisation, ahead of the test run. The test library takes ownership
// of the object, so it is not deleted here.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

class Framework : public ::testing::Test {
protected:
    // Runs while the logs member still exists, so lines written during shutdown reach the capture.
    // It also leaves the slot empty for the next test, since a second init would be refused.
    void TearDown() override { shutdown(); }
    LogCapture logs;
};

} // namespace

TEST(OptionsFile, Table)
{
    QTemporaryDir dir;
    struct Case {
        const char* content;
        bool disabled;
    };
    // The rules these rows fix: spaces around a line are ignored but not those around the equals
    // sign, the key is case-sensitive and the value is not. "oF" counts as off while a lone "O"
    // does not. One disabling line is enough, and a later GPU=1 does not undo it.
    const Case cases[] = {
        {" \tGPU=Off \t\n", true}, {"GPU=0\n", true},    {"GPU=No", true},         {"GPU=n\n", true},
        {"GPU=off\n", true},       {"GPU=oF\n", true},   {"GPU=1\n", false},       {"GPU=O\n", false},
        {"GPU=\n", false},         {"GPU=yes\n", false}, {"GPU=on\n", false},      {"gpu=0\n", false},
        {"GPU = 0\n", false},      {"", false},          {"GPU=0\nGPU=1\n", true}, {"x\nGPU=1\nGPU=N\n", true},
    };
    for (const Case& c : cases) {
        const std::string path = dir.filePath("veltrin_ai.cfg").toStdString();
        std::ofstream(path, std::ios::trunc) << c.content;
        EXPECT_EQ(read_ai_config_file(path), c.disabled) << '"' << c.content << '"';
    }
    EXPECT_FALSE(read_ai_config_file(dir.filePath("missing.cfg").toStdString()));
}

TEST(FrameworkNames, Texts)
{
    EXPECT_EQ(name(FrameworkType::Onxxruntime), "Onxxruntime");
    // A value outside the enumeration gives an empty name, not an error.
    EXPECT_EQ(name(static_cast<FrameworkType>(9)), "");
    EXPECT_EQ(name(RunMode::GPU), "GPU");
    EXPECT_EQ(name(static_cast<RunMode>(3)), "");
    EXPECT_EQ(Onnxruntime::error_code_name(11), "ORT_EP_FAIL");
    EXPECT_EQ(Onnxruntime::error_code_name(12), "");
}

TEST_F(Framework, DisabledFallBackAnswersEveryModel)
{
    init(FrameworkType::None, "", "");
    ASSERT_TRUE(inited());
    EXPECT_EQ(framework().framework_type(), FrameworkType::None);
    EXPECT_EQ(device_name(), "CPU");
    EXPECT_FALSE(gpu_usable());
    EXPECT_EQ(ManagerCore::default_run_mode(), RunMode::CPU);
    EXPECT_STREQ(framework().model_extension(), ".ox");
    std::vector<char> bytes{1, 2, 3};
    // This framework accepts the data as it is: the call succeeds and the three bytes stay three.
    EXPECT_TRUE(framework().decrypt_data(bytes));
    EXPECT_EQ(bytes.size(), 3u);

    // Null data of length 0 still yields a model object. The refusal comes from run, as an error
    // in its result and not as an exception.
    auto model = create_model(RunMode::CPU, nullptr, 0, {}, {}, "x");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->inputs().empty());
    RunResult r = model->run(nullptr, 0);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "AI module disabled");
    EXPECT_TRUE(logs.has("NN::init( None, \"\", \"\" )\n"));
}

TEST_F(Framework, InitTwiceWaitsThenRefuses)
{
    init(FrameworkType::None, "", "");
    // The refusal must not disturb the framework that is already there, as the next line checks.
    EXPECT_EQ(errorOf([] { init(FrameworkType::None, "", ""); }), "FrameworkApi: framework already inited");
    EXPECT_EQ(framework().framework_type(), FrameworkType::None);
}

TEST_F(Framework, UnknownTypeLeavesNothingPending)
{
    // An unknown type is refused by init itself, so no start is left for a later call to wait on.
    EXPECT_EQ(errorOf([] { init(static_cast<FrameworkType>(7), "", ""); }),
              "FrameworkApi: can't init unknown framework '7'");
    EXPECT_FALSE(inited());
    EXPECT_EQ(errorOf([] { framework(); }), "FrameworkApi not inited!");
    EXPECT_EQ(errorOf([] { device_name(); }), "FrameworkApi not inited!");
}

TEST_F(Framework, TensorflowStartFailsToItsWaiter)
{
    // Unlike an unknown type, this start does not fail in init. The exception appears in the call
    // that asks for the result.
    init(FrameworkType::Tensorflow, "", "");
    EXPECT_EQ(errorOf([] { current(); }), "Api_Tensorflow - Not implemented yet");
    EXPECT_FALSE(inited()); // the failure went to its one waiter
    EXPECT_EQ(errorOf([] { framework(); }), "FrameworkApi not inited!");
}

TEST_F(Framework, ShutdownEmptiesTheSlot)
{
    init(FrameworkType::None, "", "");
    ASSERT_TRUE(inited());
    // Makes sure a manager exists, so that shutdown has one to destroy and its log line can be
    // checked.
    ManagerCore::instance();
    shutdown();
    EXPECT_EQ(errorOf([] { framework(); }), "FrameworkApi not inited!");
    EXPECT_TRUE(logs.has("~ManagerCore\n"));
    init(FrameworkType::None, "", "");
    EXPECT_TRUE(inited());
}

// Readers race with the start and the shutdown. Each call must either answer or throw
// std::runtime_error; another exception would leave the thread function and end the process.
TEST_F(Framework, ConcurrentReadersDuringStartAndShutdown)
{
    for (int round = 0; round < 20; ++round) {
        init(FrameworkType::None, "", "");
        std::vector<std::thread> readers;
        std::atomic<int> answers{0};
        for (int t = 0; t < 4; ++t)
            readers.emplace_back([&] {
                for (int i = 0; i < 50; ++i) {
                    try {
                        if (device_name() == "CPU")
                            ++answers;
                    } catch (const std::runtime_error&) {}
                }
            });
        // Called while the readers may still be running, which is the point of the test. They are
        // joined before answers, which they hold by reference, goes out of scope.
        shutdown();
        for (auto& r : readers)
            r.join();
        // Four readers with 50 calls each give at most 200. There is no lower bound, as the
        // shutdown may come before the first answer.
        EXPECT_LE(answers.load(), 200);
    }
}

TEST_F(Framework, MissingLibraryFallsBack)
{
    // The path has no suffix; the expected message shows that the loader adds ".so.1". A failed
    // load does not make init throw: the disabled framework takes over.
    init(FrameworkType::Onxxruntime, "", "/nonexistent/libonnxruntime");
    ASSERT_TRUE(inited());
    EXPECT_EQ(framework().framework_type(), FrameworkType::None);
    EXPECT_TRUE(logs.hasAt(4, "Failed to load onnxruntime: SharedLib::load(\"/nonexistent/libonnxruntime.so.1\")"));
    EXPECT_TRUE(logs.hasAt(4, "onnxruntime: OrtGetApiBase not found\n"));
    EXPECT_TRUE(logs.hasAt(4, "create_api<FrameworkType::Onxxruntime> failed, switch to NoFramework\n"));
    auto model = create_model(RunMode::CPU, nullptr, 0, {}, {}, "Deblur01");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->run(nullptr, 0).error(), "AI module disabled");
}

TEST_F(Framework, LibraryWithoutEntryPointFallsBack)
{
    init(FrameworkType::Onxxruntime, "", NN_FAKE_NOSYM);
    EXPECT_EQ(framework().framework_type(), FrameworkType::None);
    // Loading succeeds here and the lookup of the entry point fails, which tells this case from a
    // missing library.
    EXPECT_TRUE(logs.has("onnxruntime loaded: true\n"));
    EXPECT_TRUE(logs.hasAt(4, "onnxruntime: OrtGetApiBase not found\n"));
}

TEST_F(Framework, NullBaseAndNullTableFallBack)
{
    setFakeMode(0);
    init(FrameworkType::Onxxruntime, "", NN_FAKE_ORT);
    EXPECT_EQ(framework().framework_type(), FrameworkType::None);
    EXPECT_TRUE(logs.hasAt(4, "onnxruntime: OrtGetApiBase return nullptr\n"));
    // Needed between the two starts, because init refuses while a framework is in place.
    shutdown();

    setFakeMode(1);
    init(FrameworkType::Onxxruntime, "", NN_FAKE_ORT);
    EXPECT_EQ(framework().framework_type(), FrameworkType::None);
    EXPECT_TRUE(logs.hasAt(4, "onnxruntime: GetApi return nullptr for version 20\n"));
}

TEST_F(Framework, FailingStartFallsBackAndFreesTheAdapter)
{
    setFakeMode(2);
    init(FrameworkType::Onxxruntime, "", NN_FAKE_ORT);
    ASSERT_TRUE(inited());
    EXPECT_EQ(framework().framework_type(), FrameworkType::None);
    EXPECT_TRUE(logs.hasAt(4, "Throwing exception, ONNX error ORT_FAIL (1): fake environment failure\n"));
    EXPECT_TRUE(logs.hasAt(4, "create_api<FrameworkType::Onxxruntime> failed, switch to NoFramework\n"));
    // The adapter existed when the environment failed, so the fall-back must also have cleared the
    // pointer to it.
    EXPECT_EQ(Onnxruntime::API::fw(), nullptr);
}

// CoreML state is process-wide and never reset: the working provider comes
// first, then the failing one.
TEST_F(Framework, AcceleratorProviderAndFailingSessions)
{
    setFakeMode(4);
    init(FrameworkType::Onxxruntime, "", NN_FAKE_ORT);
    ASSERT_EQ(framework().framework_type(), FrameworkType::Onxxruntime);
    // The accelerator is named although no session can be made: this depends on the provider being
    // accepted, not on a model loading.
    EXPECT_EQ(framework().accel_name(), "CoreML");
    EXPECT_EQ(device_name(), "CoreML");
    EXPECT_TRUE(gpu_usable());
    EXPECT_EQ(ManagerCore::default_run_mode(), RunMode::GPU);
    // An unknown provider is reported at level 2 and must not appear as an error at level 4. The
    // name is logged without its ExecutionProvider ending.
    EXPECT_TRUE(logs.hasAt(2, "Unexpected ExecutionProvider: Foo\n"));
    EXPECT_FALSE(logs.hasAt(4, "Unexpected ExecutionProvider"));
    EXPECT_TRUE(logs.has("trying CoreML\n"));
    // The failures of the test model are logged while the start still counts as a success.
    EXPECT_TRUE(logs.hasAt(4, "ONNX error ORT_INVALID_PROTOBUF (7): fake protobuf failure\n"));
    EXPECT_TRUE(logs.hasAt(4, "Error registering test_onnx for CPU\n"));
    EXPECT_TRUE(logs.hasAt(4, "Error registering test_onnx for GPU\n"));
    // A model the accelerator cannot take falls back to the processor, which
    // here cannot take it either.
    logs.clear();
    // A model that cannot be made comes back empty and does not throw.
    EXPECT_FALSE(create_model(RunMode::GPU, "x", 1, {}, {}, "m"));
    EXPECT_TRUE(logs.has("GPU session for \"m\" not made, falling back to CPU\n"));
    shutdown();
    EXPECT_EQ(Onnxruntime::API::fw(), nullptr);

    // The lines of the first start contain "for GPU", which would break the last check below.
    logs.clear();
    setFakeMode(3);
    init(FrameworkType::Onxxruntime, "", NN_FAKE_ORT);
    ASSERT_EQ(framework().framework_type(), FrameworkType::Onxxruntime);
    EXPECT_EQ(framework().accel_name(), "");
    EXPECT_EQ(device_name(), "CPU");
    EXPECT_TRUE(logs.has("Onnxruntime::API::create completed, gpu usable: false \n"));
    EXPECT_TRUE(logs.hasAt(4, "Error registering test_onnx for CPU\n"));
    // Without an accelerator no GPU registration is tried, so not even its failure may be logged.
    EXPECT_FALSE(logs.has("for GPU"));
}

// Processor runs at once follow the rule for the usable cores unless the
// options name a number; the pool and the runs' own threads then fill the
// cores (the pool keeps one thread when the runs alone fill them). The
// accelerator's runs go one at a time.
TEST_F(Framework, ProcessorRunsAtOnceSplitTheUsableCores)
{
    const int cores = usableCores();
    // Checked for a range of core counts, as the machine running the test supplies just one of
    // them: at least one run, and never more runs than cores.
    for (int c = 1; c <= 64; ++c) {
        EXPECT_GE(Onnxruntime::concurrent_processor_runs(c), 1) << c;
        EXPECT_LE(Onnxruntime::concurrent_processor_runs(c), c) << c;
    }
    // The number is found among other words of the options. Too large a number is capped at 256,
    // while 0 and text that is no number fall back to the rule for the cores.
    const struct {
        const char* options;
        int runs;
    } cases[] = {
        {"", Onnxruntime::concurrent_processor_runs(cores)},
        {"CPU_RUNS=1", 1},
        {"x CPU_RUNS=3 y", 3},
        {"CPU_RUNS=99999999999", 256},
        {"CPU_RUNS=0", Onnxruntime::concurrent_processor_runs(cores)},
        {"CPU_RUNS=many", Onnxruntime::concurrent_processor_runs(cores)},
    };
    for (const auto& c : cases) {
        setFakeMode(3);
        init(FrameworkType::Onxxruntime, c.options, NN_FAKE_ORT);
        ASSERT_EQ(framework().framework_type(), FrameworkType::Onxxruntime) << c.options;
        EXPECT_EQ(framework().concurrent_runs(RunMode::CPU), c.runs) << c.options;
        EXPECT_EQ(ManagerCore::concurrent_runs(RunMode::CPU), c.runs) << c.options;
        EXPECT_EQ(framework().concurrent_runs(RunMode::GPU), 1) << c.options;
        // With 8 cores, 3 runs leave a pool of 6. With 256 runs the difference is -247, and the
        // lower limit makes it 1.
        const int pool = std::max(1, cores - c.runs + 1);
        // Read from the library, so this proves the number was really passed on and not just
        // logged.
        EXPECT_EQ(fakeIntraOpThreads(), pool) << c.options;
        EXPECT_TRUE(logs.has(fmt::format("onnxruntime: {:d} usable cores, {:d} processor runs at once, {:d} intra-op "
                                         "threads\n",
                                         cores, c.runs, pool)))
            << c.options;
        shutdown();
        // Otherwise a line from an earlier case with the same numbers could satisfy the next
        // check.
        logs.clear();
    }
    EXPECT_EQ(ManagerCore::concurrent_runs(RunMode::CPU), 1); // no framework
}

TEST_F(Framework, EnsureStartedUsesTheLibraryPathSetting)
{
    setFakeMode(3);
    // Stored in the settings file of the test's folder, where ensure_started finds the library
    // path.
    QSettings().setValue(libraryPathSetting, NN_FAKE_ORT);
    ensure_started("");
    // Removed at once so that the path does not leak into a later start.
    QSettings().remove(libraryPathSetting);
    ASSERT_TRUE(inited());
    EXPECT_EQ(framework().framework_type(), FrameworkType::Onxxruntime);
    EXPECT_TRUE(logs.has("onnxruntime version: fake\n"));
    ensure_started(""); // already running: nothing new
    // Two calls to ensure_started may leave just one init line.
    EXPECT_EQ(logs.count("NN::init("), 1);
}

TEST(LogToQt, LevelsReachTheCategory)
{
    // Static because the handler is passed as a plain function pointer, and a lambda with captures
    // does not convert to one. It is cleared first in case the test is repeated in the same
    // process.
    static std::vector<std::pair<QtMsgType, std::string>> seen;
    seen.clear();
    auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& text) {
        // Messages of other Qt categories are ignored, so they cannot upset the count below.
        if (std::string(ctx.category) == "lib.nn")
            seen.emplace_back(type, text.toStdString());
    });
    QLoggingCategory::setFilterRules("lib.nn.debug=true");
    log_to_qt(1, "debug line\n");
    log_to_qt(3, "warning line\n");
    log_to_qt(4, "critical line\n");
    // A level above critical is dropped.
    log_to_qt(6, "never\n");
    // Replaces the earlier rule and does not add to it. The info line is then filtered out by its
    // category.
    QLoggingCategory::setFilterRules("lib.nn.info=false");
    log_to_qt(2, "hidden info\n");
    // The handler and the filter rules belong to the whole process, so both are put back before
    // the checks.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // Five lines went in; level 6 and the hidden info line must be missing, and the rest keep
    // their order.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(QtDebugMsg, std::string("debug line\n")));
    EXPECT_EQ(seen[1], std::make_pair(QtWarningMsg, std::string("warning line\n")));
    EXPECT_EQ(seen[2], std::make_pair(QtCriticalMsg, std::string("critical line\n")));
}

// Disabling the accelerator is process-wide and final: these run last.
TEST_F(Framework, ConfigFileReadAtStartDisablesAccelerator)
{
    // Holds only while no earlier test in this process has disabled the accelerator, hence the
    // place near the end.
    EXPECT_FALSE(disabled_gpu());
    QDir().mkpath(workDir->filePath("config/VELTRIN"));
    // Written before init, which reads the file during the start. The folder lies under the
    // XDG_CONFIG_HOME set by the environment.
    std::ofstream(workDir->filePath("config/VELTRIN/veltrin_ai.cfg").toStdString()) << "\t GPU=off  \n";
    setFakeMode(3);
    init(FrameworkType::Onxxruntime, "", NN_FAKE_ORT);
    ASSERT_EQ(framework().framework_type(), FrameworkType::Onxxruntime);
    EXPECT_TRUE(disabled_gpu());
    EXPECT_TRUE(logs.hasAt(2, "disabled_gpu = true\n"));
    // The library still lists CoreML, so the missing line shows that the provider is skipped
    // before it is tried.
    EXPECT_FALSE(logs.has("trying CoreML"));
    EXPECT_EQ(framework().accel_name(), "");
}

TEST_F(Framework, OptionDisablesAccelerator)
{
    setFakeMode(3);
    // The switch is recognised between other words, and N is enough to disable.
    init(FrameworkType::Onxxruntime, "x GPU=N y", NN_FAKE_ORT);
    ASSERT_EQ(framework().framework_type(), FrameworkType::Onxxruntime);
    EXPECT_TRUE(disabled_gpu());
    // When the tests run in order the accelerator is already disabled by the one before, so the
    // flag alone proves little. This line, which quotes the options, shows that they were read.
    EXPECT_TRUE(logs.has("GPU disabled, opts = \"x GPU=N y\"\n"));
    EXPECT_TRUE(logs.hasAt(2, "disabled_gpu = true\n"));
    EXPECT_FALSE(logs.has("trying CoreML"));
    EXPECT_EQ(framework().accel_name(), "");
}
