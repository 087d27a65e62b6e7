// The runtime over the real ONNX Runtime library: start-up with the self test,
// model fixtures through the cache, deciphering, sessions and the manager.

#include "nn/Framework.h"
#include "nn/Host.h"
#include "nn/ManagerCore.h"
#include "nn/ModelCipher.h"
#include "nn/OnnxFixtures.h"
#include "nn/SelfTestModel.h"
#include "LogCapture.h"
#include "UnblockedFifo.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

using namespace Veltrin::NN;

namespace {

// Throwaway key material for the fixtures only.
const char* const testKey = "00112233445566778899aabbccddeeff0123456789abcdef0f1e2d3c4b5a6978";
// One AES block of 16 bytes in hex, the length CBC needs. encipher() uses it for each file, so
// files differ in their key alone.
const char* const testIv = "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf";
// As long as the right key, so openssl accepts it and the mismatch first shows when the file is
// deciphered.
const char* const wrongKey = "ffeeddccbbaa99887766554433221100fedcba9876543210f0e1d2c3b4a59687";

// Null until Environment::SetUp() has run, so workPath() and the writers built on it may be called
// from tests but not from static initialisers.
QTemporaryDir* workDir = nullptr;

std::string workPath(const std::string& name)
{
    return workDir->filePath(QString::fromStdString(name)).toStdString();
}

std::string writeFile(const std::string& name, const std::string& bytes)
{
    std::string path = workPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string writeModel(const std::string& name, const OnnxWriter::Model& model)
{
    return writeFile(name, OnnxWriter::encode(model));
}

// Enciphers a plain file with the openssl command, as model files are made.
std::string encipher(const std::string& plainPath, const std::string& name, const char* key)
{
    const std::string out = workPath(name);
    // With the key and IV given as raw hex, openssl derives nothing from a password and writes no
    // salt header: the output is cipher blocks alone, padded to a multiple of 16 bytes.
    const std::string cmd = std::string("openssl enc -aes-256-cbc -K ") + key + " -iv " + testIv + " -in '" +
                            plainPath + "' -out '" + out + "'";
    if (std::system(cmd.c_str()) != 0)
        throw std::runtime_error("openssl failed: " + cmd);
    return out;
}

// A null argument removes the setting instead of storing an empty value, so tests can have a key
// that is absent as well as one that is malformed. The change is synced at once, before the next
// model load asks for it.
void setKey(const char* key, const char* iv)
{
    QSettings settings;
    if (key)
        settings.setValue(modelKeySetting, key);
    else
        settings.remove(modelKeySetting);
    if (iv)
        settings.setValue(modelIvSetting, iv);
    else
        settings.remove(modelIvSetting);
    settings.sync();
}

// Points resources, configuration and settings into the temporary folder, so the keys the tests
// store never reach the user's own settings.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        workDir = new QTemporaryDir;
        ::setenv("LUMIDOR_RESOURCES_DIR", workDir->path().toUtf8().constData(), 1);
        ::setenv("XDG_CONFIG_HOME", workDir->filePath("config").toUtf8().constData(), 1);
        QCoreApplication::setOrganizationName("LumidorNNTest");
        QCoreApplication::setApplicationName("test_nn_onnxruntime");
        // setKey() builds its QSettings with no arguments, so the default format has to be the one
        // whose path is moved below.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, workDir->filePath("settings"));
    }
    void TearDown() override { delete workDir; }
};
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

// An owning copy, so that literals can be passed.
Tensor floats(const std::vector<float>& values, DataShape shape)
{
    Tensor t(TensorInfo(DataType::Float32, shape));
    // Copies as many bytes as the shape asks for, so values must hold at least that many elements.
    std::memcpy(t.data_rw(), values.data(), t.size_bytes());
    return t;
}

// T must be the tensor's own element type: the count comes from the shape and the byte length from
// sizeof(T), with no check against t.type.
template <typename T>
std::vector<T> elements(const Tensor& t)
{
    std::vector<T> out(static_cast<size_t>(t.shape.elements()));
    std::memcpy(out.data(), t.data(), out.size() * sizeof(T));
    return out;
}

// Returns an empty string when nothing is thrown, so comparing the result with an expected message
// also fails if the call succeeds.
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Linux lists one entry in this folder for each thread of the process.
int threadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Counts the cores this process may be scheduled on, not those of the machine: pinned to 2 of 16
// it gives 2. If the mask cannot be read it gives 1, which keeps the caller's lower bound weak.
int usableCores()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
}

// The runtime is started once for the whole suite and shared by its tests. What the start logged
// and how many threads it added are kept in statics, because later tests clear the log.
class OnnxRuntime : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Leaves capture null, which SetUp() takes as the sign to skip each test.
        if (!std::filesystem::exists(NN_ORT_LIBRARY))
            return;
        // Must exist before init(), or the lines of the start and its self test would not be
        // recorded.
        capture = new LogCapture;
        const int before = threadCount();
        init(FrameworkType::Onxxruntime, "", NN_ORT_LIBRARY);
        // Called before the second thread count and before the log is copied, so both include the
        // work of the start.
        inited();
        threadsAdded = threadCount() - before;
        startLog = LogCapture::text();
    }
    static void TearDownTestSuite()
    {
        shutdown();
        delete capture;
        capture = nullptr;
    }
    // Skipping here keeps the test body from running. The key is set again for each test because
    // several of them remove or replace it.
    void SetUp() override
    {
        if (!capture)
            GTEST_SKIP() << "no inference library at " << NN_ORT_LIBRARY << " (run scripts/setup.sh)";
        LogCapture::clear();
        setKey(testKey, testIv);
    }

    std::unique_ptr<IModel> make(const OnnxWriter::Model& m, const NamesList& in = {}, const NamesList& out = {})
    {
        // These bytes go away when make() returns, while the tests run the model afterwards, so a
        // model must not go on reading from the buffer it was created from.
        const std::string bytes = OnnxWriter::encode(m);
        return create_model(RunMode::CPU, bytes.data(), bytes.size(), in, out, "fixture");
    }

    static LogCapture* capture;
    static std::string startLog;
    static int threadsAdded;
};
LogCapture* OnnxRuntime::capture = nullptr;
std::string OnnxRuntime::startLog;
int OnnxRuntime::threadsAdded = 0;

} // namespace

// Checks the saved start log, not the live one, which SetUp() has already cleared.
TEST_F(OnnxRuntime, StartPassesTheSelfTestOnTheProcessor)
{
    EXPECT_EQ(framework().framework_type(), FrameworkType::Onxxruntime);
    EXPECT_NE(startLog.find("test_onnx passed [CPU] "), std::string::npos) << startLog;
    EXPECT_EQ(startLog.find("Error"), std::string::npos) << startLog;
    EXPECT_NE(startLog.find("Ort::InitApi completed\n"), std::string::npos);
    EXPECT_NE(startLog.find("Onnxruntime::API::create completed, gpu usable: false \n"), std::string::npos);
    EXPECT_EQ(device_name(), "CPU");
    EXPECT_FALSE(gpu_usable());
    EXPECT_EQ(ManagerCore::default_run_mode(), RunMode::CPU);
}

// The runtime's one shared pool and the callers of the runs that may go at
// once span the usable cores: left to its default the pool may hold the
// caller alone.
TEST_F(OnnxRuntime, SharedPoolSpansTheUsableCores)
{
    const int runs = framework().concurrent_runs(RunMode::CPU);
    EXPECT_GE(runs, 1);
    // Each caller of a run works beside the pool, so the pool needs to supply only the rest: with
    // 8 usable cores and 2 runs at once, at least 6 threads.
    EXPECT_GE(threadsAdded, usableCores() - runs);
}

// Counts page faults served without disk access, the kind that freshly mapped memory causes on
// first touch. The number covers all threads of the process, so it is useful only as a difference.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Every processor run shrinks the arena; what stays must still hold a whole
// run, or each run takes its working memory afresh and faults every page of
// it in again.
TEST_F(OnnxRuntime, RepeatedRunsReuseTheirWorkingMemory)
{
    constexpr int channels = 32, side = 256;
    auto model = make(OnnxWriter::wideConvolutions(channels));
    ASSERT_TRUE(model);
    const Tensor in = floats(std::vector<float>(side * side, 0.5f), {1, 1, side, side});
    // The first runs may grow the arena, so they are left out of the count.
    for (int warm = 0; warm < 2; ++warm)
        ASSERT_TRUE(model->run(&in, 1).ok());
    constexpr int runs = 3;
    const long before = minorFaults();
    for (int r = 0; r < runs; ++r) {
        RunResult result = model->run(&in, 1);
        ASSERT_TRUE(result.ok()) << result.error();
        // Reads the centre, row 128 and column 128, far from the borders: 32 channels of 0.5 give
        // 16.
        EXPECT_NEAR(elements<float>(result.tensors()[0])[side * side / 2 + side / 2], channels * 0.5f, 1e-4f);
    }
    // One wide tensor is 32 x 256 x 256 floats of 4 bytes, 8388608 bytes or 2048 pages. A run that
    // took it afresh would fault about that many, so the bound of 512 a run separates the two
    // cases clearly.
    const long widePages = long{channels} * side * side * sizeof(float) / 4096;
    EXPECT_LT((minorFaults() - before) / runs, widePages / 4) << "pages of the wide tensor: " << widePages;
}

// A shape that keeps coming gets a session planned for it, and more shapes
// than may keep one take turns: whichever session a run goes through, every
// answer is the one of the first run, in the shape of its own inputs.
TEST_F(OnnxRuntime, ShapesRunAgainAndAgainKeepTheirAnswers)
{
    auto model = make(OnnxWriter::deblurLike());
    ASSERT_TRUE(model);
    // Six shapes, not square, each with its coarse input half its fine one.
    const std::pair<int64_t, int64_t> sizes[] = {{4, 2}, {2, 6}, {8, 4}, {6, 10}, {2, 2}, {12, 4}};
    std::vector<std::vector<float>> first(std::size(sizes));
    // The shapes are interleaved, so none comes twice in a row and each returns in all eight
    // rounds.
    for (int round = 0; round < 8; ++round)
        for (size_t s = 0; s < std::size(sizes); ++s) {
            const auto [h, w] = sizes[s];
            std::vector<float> coarse(size_t(h / 2 * (w / 2) * 6)), fine(size_t(h * w * 3));
            // The shape's index s is added so that the peaks differ between shapes and an answer
            // from the wrong one shows. All values are multiples of 1/16, exact in float, which
            // allows the exact comparison below.
            for (size_t i = 0; i < coarse.size(); ++i)
                coarse[i] = float(i % 7) / 8.0f + float(s);
            for (size_t i = 0; i < fine.size(); ++i)
                fine[i] = float(i) / 16.0f;
            const Tensor inputs[2] = {floats(coarse, {1, h / 2, w / 2, 6}), floats(fine, {1, h, w, 3})};
            RunResult r = model->run(inputs, 2);
            ASSERT_TRUE(r.ok()) << r.error() << " (" << h << " x " << w << ", round " << round << ")";
            ASSERT_EQ(to_string(r.tensors()[0]), fmt::format("Float32 [1, {}, {}, 3]", h, w));
            const std::vector<float> values = elements<float>(r.tensors()[0]);
            // The model adds the largest coarse value to each fine one. For the 2 x 2 shape the
            // coarse input has six values, so the peak is 5/8 + 4 = 4.625.
            const float peak = *std::max_element(coarse.begin(), coarse.end());
            for (size_t i = 0; i < values.size(); ++i)
                ASSERT_EQ(values[i], fine[i] + peak) << h << " x " << w << ", round " << round << ", " << i;
            // The first round's answer is kept, and later rounds must equal it bit for bit,
            // whichever session served them.
            if (round == 0)
                first[s] = values;
            EXPECT_EQ(values, first[s]) << h << " x " << w << ", round " << round;
        }
    // A tile the model cannot take fails on every run, and the model runs on.
    const Tensor odd[2] = {floats(std::vector<float>(2 * 2 * 6), {1, 2, 2, 6}),
                           floats(std::vector<float>(4 * 6 * 4), {1, 4, 6, 4})};
    // Repeated because a shape that keeps coming is treated differently from one seen once, and
    // neither way may accept this one or spoil the run after it.
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(model->run(odd, 2).ok()) << r;
    const Tensor good[2] = {floats(std::vector<float>(6, 0.25f), {1, 1, 1, 6}),
                            floats(std::vector<float>(12, 0.5f), {1, 2, 2, 3})};
    RunResult r = model->run(good, 2);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(elements<float>(r.tensors()[0]), std::vector<float>(12, 0.75f));
}

TEST_F(OnnxRuntime, EncipheredDeblurModelRunsThroughTheManager)
{
    const std::string plain = writeModel("deblur.plain", OnnxWriter::deblurLike());
    // The output takes the file name that ModelId::Deblur leads to, so the manager finds the
    // enciphered file and not the plain one.
    encipher(plain, "Deblur01.ox", testKey);

    // Tile buffers as the deblur path wraps them: coarse (1, 2, 2, 6), fine (1, 4, 4, 3).
    std::vector<float> coarse(2 * 2 * 6), fine(4 * 4 * 3);
    for (size_t i = 0; i < coarse.size(); ++i)
        coarse[i] = static_cast<float>(i) / 100.0f;
    for (size_t i = 0; i < fine.size(); ++i)
        fine[i] = static_cast<float>(i) / 10.0f;
    const Tensor inputs[2] = {floats(coarse, {1, 2, 2, 6}), floats(fine, {1, 4, 4, 3})};

    auto m = ManagerCore::instance();
    const ModelId ids[] = {ModelId::Deblur};
    m->prefetch(ManagerCore::default_run_mode(), ids, 1);
    RunResult r = m->run(ManagerCore::default_run_mode(), ModelId::Deblur, inputs, 2);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r.tensors().size(), 1u);
    const Tensor& out = r.tensors()[0];
    EXPECT_EQ(to_string(out), "Float32 [1, 4, 4, 3]");
    auto values = elements<float>(out);
    // The 24 coarse values run from 0 to 23/100, so the peak added to each fine value is 0.23.
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_FLOAT_EQ(values[i], fine[i] + 0.23f) << i;
    // A second tile reuses the session.
    EXPECT_TRUE(m->run(RunMode::CPU, ModelId::Deblur, inputs, 2).ok());
    // One session for the prefetch and both runs. The log was cleared in SetUp(), so sessions of
    // other tests do not count.
    EXPECT_EQ(LogCapture::count("ModelSession ctor("), 1);

    const std::string log = LogCapture::text();
    EXPECT_EQ(log.find(testKey), std::string::npos);
    EXPECT_EQ(log.find(testIv), std::string::npos);
    // destroy() waits for every holder of the manager, so this thread has to let go of its own
    // pointer before calling it.
    m.reset();
    ManagerCore::destroy();
}

TEST_F(OnnxRuntime, EncipheredModelNeedsTheRightKey)
{
    const std::string plain = writeModel("self.plain", OnnxWriter::selfTest());
    const std::string good = encipher(plain, "good.ox", testKey);
    const std::string bad = encipher(plain, "bad.ox", wrongKey);
    auto& cache = LoadedModelsCache::instance();

    setKey(nullptr, nullptr);
    EXPECT_EQ(errorOf([&] { cache.get_data(good); }),
              "The model is enciphered, and no model key is set (settings \"NN/ModelKey\" and \"NN/ModelIV\")");
    // A key that is not hex is reported like a missing one.
    setKey("not hex", testIv);
    EXPECT_NE(errorOf([&] { cache.get_data(good); }).find("no model key is set"), std::string::npos);

    setKey(testKey, testIv);
    // The wrong key leaves garbage where the padding should be, and OpenSSL notices that in its
    // last step.
    EXPECT_EQ(errorOf([&] { cache.get_data(bad); }), "EVP_DecryptFinal_ex failed");
    ModelData data = cache.get_data(good);
    // The same file that failed twice above now loads, so the failures were not cached, and the
    // bytes equal the plain model with the padding removed.
    EXPECT_EQ(std::string(data->begin(), data->end()), OnnxWriter::encode(OnnxWriter::selfTest()));
    EXPECT_EQ(LogCapture::text().find(testKey), std::string::npos);
    cache.clear();
}

// A model file cut short, plain or enciphered, is told as damaged, with or
// without a key.
TEST_F(OnnxRuntime, CutModelFilesAreToldAsDamaged)
{
    const std::string plain = writeModel("whole.plain", OnnxWriter::deblurLike());
    const std::string bytes = OnnxWriter::encode(OnnxWriter::deblurLike());
    std::ifstream cipherIn(encipher(plain, "whole.ox", testKey), std::ios::binary);
    const std::string cipher((std::istreambuf_iterator<char>(cipherIn)), std::istreambuf_iterator<char>());
    ASSERT_GT(cipher.size(), 64u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Sixteen bytes are a whole cipher block, so length alone cannot tell that piece from cipher
    // text. The last case is the reverse: whole blocks less 5 bytes leave 11 over, which no
    // complete CBC file can have.
    const Case cases[] = {
        {"plain-half", bytes.substr(0, bytes.size() / 2)},
        {"plain-all-but-one", bytes.substr(0, bytes.size() - 1)},
        {"plain-first-16", bytes.substr(0, 16)},
        {"cipher-partial-block", cipher.substr(0, cipher.size() - 5)},
    };
    auto& cache = LoadedModelsCache::instance();
    // Run both ways because neither the missing-key message nor a decipher error may hide the
    // damage. The cast gives both list elements one type, without which the loop's list could not
    // be deduced.
    for (const char* key : {static_cast<const char*>(nullptr), testKey}) {
        setKey(key, key ? testIv : nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (key ? " with a key" : " without a key"));
            const std::string path = writeFile(std::string(c.name) + ".ox", c.bytes);
            EXPECT_EQ(errorOf([&] { cache.get_data(path); }), "The model file is damaged or incomplete");
        }
    }
    cache.clear();
}

// A FIFO in a model's place is no model: the loader neither waits for a
// writer nor maps it, and tells why in the log.
TEST_F(OnnxRuntime, ModelFileThatIsAFifoIsMissing)
{
    auto& cache = LoadedModelsCache::instance();
    const UnblockedFifo fifo(workPath("fifo.ox"), std::chrono::seconds(3));
    ASSERT_TRUE(fifo.made());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { cache.get_data(fifo.path()); }), "Error loading " + fifo.path());
    // Two seconds is less than the three given to the FIFO helper, so a load that hung on until
    // then would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_FALSE(fifo.unblocked());
    EXPECT_TRUE(LogCapture::has("\"" + fifo.path() + "\": not a regular file, taken as missing"));
    cache.clear();
}

TEST_F(OnnxRuntime, PlainModelsLoadWithoutAnyKey)
{
    setKey(nullptr, nullptr);
    // Small plain models are mostly unprintable bytes; they must still be
    // recognised as plain.
    const std::string path = writeModel("tiny.onnx", OnnxWriter::cast(OnnxWriter::FLOAT, OnnxWriter::INT32));
    const float x[2] = {1.0f, -0.5f};
    const Tensor in(TensorInfo(DataType::Float32, {2}), x);
    // The model is named by its full path here, not by a bare name or an id.
    RunResult r = ManagerCore::instance()->run(RunMode::CPU, path, &in, 1);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.tensors()[0].type, DataType::Int32);
    EXPECT_EQ(elements<int32_t>(r.tensors()[0]), (std::vector<int32_t>{1, 0})); // Cast truncates
    ManagerCore::destroy();
}

TEST_F(OnnxRuntime, EndpointNamesAreMatchedAndReordered)
{
    // The names are given in the opposite order to the model's own, and inputs() and run() must
    // both follow the caller's order.
    auto model = make(OnnxWriter::selfTest(), {"b", "a"}, {"c"});
    ASSERT_TRUE(model);
    EXPECT_EQ(model->inputs()[0].name, "b");
    EXPECT_EQ(to_string(model->inputs()[1].info), "Float32 [1, 1, 1, 3]");
    const Tensor inputs[2] = {floats({4, 5, 6}, {3}), floats({1, 2, 3}, {1, 1, 1, 3})};
    RunResult r = model->run(inputs, 2);
    ASSERT_TRUE(r.ok()) << r.error();
    // The graph is a dot product: 1*4 + 2*5 + 3*6 = 32. Inputs bound the wrong way round would not
    // fit their declared shapes.
    EXPECT_EQ(elements<float>(r.tensors()[0]), std::vector<float>{32.0f});

    // One unknown name is enough to refuse the model, with a null result and no exception. Empty
    // lists, as in the last check, take the model's own endpoints.
    EXPECT_FALSE(make(OnnxWriter::selfTest(), {"a", "x"}, {}));
    EXPECT_TRUE(LogCapture::hasAt(4, "NamesList mismatch. model: [a, b => c], parameters: [a, x => ]\n"));
    EXPECT_TRUE(make(OnnxWriter::selfTest()));
}

TEST_F(OnnxRuntime, InputsAreConvertedToTheDeclaredTypes)
{
    auto toBytes = make(OnnxWriter::cast(OnnxWriter::UINT8, OnnxWriter::FLOAT));
    ASSERT_TRUE(toBytes);
    EXPECT_EQ(toBytes->inputs()[0].info.type, DataType::UInt8);
    const float x[3] = {0.5f, 1.0f, -1.0f};
    const Tensor in(TensorInfo(DataType::Float32, {3}), x);
    RunResult r = toBytes->run(&in, 1);
    ASSERT_TRUE(r.ok()) << r.error();
    // Floats are scaled to the byte range, cut off and clamped: 0.5 * 255 = 127.5 becomes 127, 1.0
    // becomes 255 and -1.0 becomes 0.
    EXPECT_EQ(elements<float>(r.tensors()[0]), (std::vector<float>{127, 255, 0}));
    // The caller's array is unchanged, so the conversion works on a buffer of its own.
    EXPECT_EQ(x[0], 0.5f);

    auto fromDouble = make(OnnxWriter::cast(OnnxWriter::FLOAT, OnnxWriter::DOUBLE));
    ASSERT_TRUE(fromDouble);
    const double d[2] = {0.25, 0.1};
    const Tensor din(TensorInfo(DataType::Float64, {2}), d);
    r = fromDouble->run(&din, 1);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.tensors()[0].type, DataType::Float64);
    // The input passes through float on its way: 0.25 survives exactly, while 0.1 comes back as
    // the nearest float widened to double.
    EXPECT_EQ(elements<double>(r.tensors()[0]), (std::vector<double>{0.25, static_cast<double>(0.1f)}));

    auto toHalf = make(OnnxWriter::cast(OnnxWriter::FLOAT, OnnxWriter::FLOAT16));
    ASSERT_TRUE(toHalf);
    const float one[1] = {1.0f};
    // The temporary array lives until the end of this statement, and so through the whole run.
    r = toHalf->run(std::array{Tensor(TensorInfo(DataType::Float32, {1}), one)}.data(), 1);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.tensors()[0].type, DataType::Float16);
    // One in half precision: sign 0, biased exponent 15 shifted left by 10 bits, mantissa 0, which
    // is 0x3C00.
    EXPECT_EQ(elements<uint16_t>(r.tensors()[0]), std::vector<uint16_t>{0x3C00});
}

TEST_F(OnnxRuntime, EndpointAndRankLimits)
{
    auto five = make(OnnxWriter::fiveInputs());
    ASSERT_TRUE(five);
    EXPECT_EQ(five->inputs().size(), 5u);
    // The inputs are null, so the count has to be refused before any tensor is read. Called
    // directly the model throws; through the manager the same text arrives as a failed result.
    EXPECT_EQ(errorOf([&] { five->run(nullptr, 5); }), "to_list(): endpoints count = 5, MaxEndpoints = 4");
    const std::string path = writeModel("five.onnx", OnnxWriter::fiveInputs());
    RunResult viaManager = ManagerCore::instance()->run(RunMode::CPU, path, nullptr, 5);
    ASSERT_FALSE(viaManager.ok());
    EXPECT_EQ(viaManager.error(), "to_list(): endpoints count = 5, MaxEndpoints = 4");
    ManagerCore::destroy();

    EXPECT_FALSE(make(OnnxWriter::rank6Input()));
    EXPECT_TRUE(LogCapture::hasAt(4, "Exception caught: GetDimensionsCount() = 6, MaxDims = 5\n"));

    // The rank of this output depends on the second input, so the model loads and the limit can be
    // applied only once a run has produced the shape.
    auto reshaped = make(OnnxWriter::rank6Output());
    ASSERT_TRUE(reshaped) << LogCapture::text();
    const int64_t rank6[6] = {1, 1, 1, 1, 1, 2};
    const int64_t rank5[5] = {1, 1, 1, 1, 2};
    Tensor in6[2] = {floats({1, 2}, {2}), Tensor(TensorInfo(DataType::Int64, {6}), rank6)};
    EXPECT_EQ(errorOf([&] { reshaped->run(in6, 2); }), "GetDimensionsCount() = 6, MaxDims = 5");
    // The same model runs after the exception, with five dimensions, the highest number allowed.
    Tensor in5[2] = {floats({1, 2}, {2}), Tensor(TensorInfo(DataType::Int64, {5}), rank5)};
    RunResult r = reshaped->run(in5, 2);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(to_string(r.tensors()[0]), "Float32 [1, 1, 1, 1, 2]");
}

TEST_F(OnnxRuntime, FailedRunsReportAndLeaveTheModelUsable)
{
    auto model = make(OnnxWriter::selfTest(), {"a", "b"}, {"c"});
    ASSERT_TRUE(model);
    const Tensor one = floats({1, 2, 3}, {1, 1, 1, 3});
    RunResult r = model->run(&one, 1);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "Model inputs count: 2, passed on run: 1");

    // The count is right but the first shape has 4 elements where the model declares 3, so this
    // failure comes from the runtime and not from the check above.
    const Tensor wrong[2] = {floats({1, 2, 3, 4}, {1, 1, 1, 4}), floats({4, 5, 6}, {3})};
    r = model->run(wrong, 2);
    ASSERT_FALSE(r.ok());
    // Searching backwards from position 0 can match only there, so this tests that the text starts
    // with the prefix.
    EXPECT_EQ(r.error().rfind("API::run failed: ONNX error ", 0), 0u) << r.error();
    EXPECT_EQ(r.error().back(), '\n');
    EXPECT_TRUE(LogCapture::hasAt(4, r.error()));

    const Tensor right[2] = {floats({1, 2, 3}, {1, 1, 1, 3}), floats({4, 5, 6}, {3})};
    r = model->run(right, 2);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(elements<float>(r.tensors()[0]), std::vector<float>{32.0f});
}

// A graph attribute: an If node whose branches hold their own constants and
// read the enclosing graph's input; the runtime loads it and takes each way.
TEST_F(OnnxRuntime, IfNodesRunTheBranchTheirConditionChooses)
{
    auto model = make(OnnxWriter::chosenBySign());
    ASSERT_TRUE(model);
    const std::pair<std::vector<float>, std::vector<float>> cases[] = {
        {{1.0f, 2.0f}, {2.0f, 4.0f}},               // then: doubled
        {{-1.0f, -2.0f}, {9.0f, 8.0f}},             // else: moved
        {{3.0f, -1.0f, 0.5f}, {6.0f, -2.0f, 1.0f}}, // another length
    };
    // The branch is chosen once for the whole input: in the third case -1 is doubled to -2 with
    // its neighbours, while in the second the else branch adds 10 to each value.
    for (const auto& [x, y] : cases) {
        const Tensor in = floats(x, {static_cast<int64_t>(x.size())});
        RunResult r = model->run(&in, 1);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(elements<float>(r.tensors()[0]), y);
    }
}

TEST_F(OnnxRuntime, AcceleratorRequestFallsBackToTheProcessor)
{
    const std::string path = writeModel("gpu.onnx", OnnxWriter::selfTest());
    const Tensor inputs[2] = {floats({1, 2, 3}, {1, 1, 1, 3}), floats({4, 5, 6}, {3})};
    RunResult r = ManagerCore::instance()->run(RunMode::GPU, path, inputs, 2);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(elements<float>(r.tensors()[0]), std::vector<float>{32.0f});
    // The caller still gets a correct answer, so the log line is where the fallback can be seen.
    EXPECT_TRUE(LogCapture::hasAt(4, "GPU session requested, but GPU is not usable\n"));
    ManagerCore::destroy();
}

TEST_F(OnnxRuntime, BrokenModelBytesMakeNoModel)
{
    const std::string junk = "\x08\x09\x3a\x02\x0a\x00";
    EXPECT_FALSE(create_model(RunMode::CPU, junk.data(), junk.size(), {}, {}, "junk"));
    EXPECT_TRUE(LogCapture::hasAt(4, "ONNX error ORT_"));
    EXPECT_FALSE(create_model(RunMode::CPU, nullptr, 0, {}, {}, "empty"));
}

// Where an allocation fails while the runtime builds a session, it may end
// the process. Here the address space is full and the heap has no free block:
// a model is refused as memory running out, first while the heap's blocks come
// back one by one, then while the limit rises, until one is made.
TEST_F(OnnxRuntime, SessionsWithoutRoomForThemAreRefusedAtAnyLimit)
{
    std::ifstream file(NN_DEBLUR_MODEL, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(bytes.empty()) << NN_DEBLUR_MODEL;
    // This style runs the program anew for the child instead of going on from a bare fork, which
    // would copy the calling thread but not the runtime's pool threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto buildUnderRisingLimits = [&bytes] {
        // Read without the heap: there is none to spare.
        const auto limitAt = [](std::uint64_t room) {
            char text[4096];
            const int fd = ::open("/proc/self/status", O_RDONLY);
            const ssize_t n = fd < 0 ? -1 : ::read(fd, text, sizeof text - 1);
            if (fd >= 0)
                ::close(fd);
            text[std::max<ssize_t>(0, n)] = 0;
            const char* vm = std::strstr(text, "VmSize:");
            // VmSize is given in KiB, and room is added on top of what is mapped now: 100000 kB
            // and 64 MiB give 102400000 + 67108864 bytes. The hard limit stays unlimited so that
            // the soft one can be raised again later.
            const rlimit limit{vm ? std::strtoull(vm + 7, nullptr, 10) * 1024 + room : 0, RLIM_INFINITY};
            // Code 3 means the limit could not be set up, which keeps it apart from a failure of
            // the runtime. _Exit() runs no exit handlers, which might need memory themselves.
            if (!vm || ::setrlimit(RLIMIT_AS, &limit) != 0)
                std::_Exit(3);
        };
        // Counts a refusal by exception and a null model alike as not made. An end of the process
        // inside the runtime is what the exit code check would catch.
        const auto made = [&bytes] {
            try {
                return create_model(RunMode::CPU, bytes.data(), bytes.size(), {}, {}, "starved") != nullptr;
            } catch (const std::bad_alloc&) {
                return false;
            }
        };
        limitAt(std::uint64_t(64) << 20);
        std::vector<void*> blocks;
        // Room for a million pointers is taken first, since the vector could not grow once the
        // heap is full.
        blocks.reserve(size_t(1) << 20);
        // Large blocks use up the address space quickly, then 64-byte ones fill the gaps they
        // leave.
        for (const size_t size : {size_t(32) << 10, size_t(64)})
            while (void* p = std::malloc(size))
                blocks.push_back(p);
        // Gives back one block before each new attempt, latest first, so the build meets a heap
        // with slightly more room every time.
        for (size_t k = 0; k < 4096 && !blocks.empty(); ++k) {
            if (made())
                std::_Exit(4); // in the heap's free blocks alone: nothing was tried
            std::free(blocks.back());
            blocks.pop_back();
        }
        // Steps of 16 KiB up to 256 MiB move the point where memory runs out through the session's
        // construction. limitAt() measures the process afresh each time, so the room is counted
        // above whatever is mapped by then.
        for (std::uint64_t room = 16 << 10; room < (std::uint64_t(256) << 20); room += 16 << 10) {
            limitAt(room);
            if (made())
                std::_Exit(0);
        }
        // Code 2: no limit in the range was enough for a model.
        std::_Exit(2);
    };
    EXPECT_EXIT(buildUnderRisingLimits(), ::testing::ExitedWithCode(0), "");
}

// Without room in the address space for the library's own start (which ends
// the process where its allocations fail), the runtime is not loaded, and
// every user that needs it learns that memory ran out.
TEST_F(OnnxRuntime, RuntimeWithoutRoomToStartIsMemoryRunningOut)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto startStarved = [] {
        // The suite has already started the runtime, so it is shut down first; otherwise the start
        // under the limit would not be tried.
        shutdown();
        std::ifstream status("/proc/self/status");
        std::uint64_t vmKiB = 0;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0)
                vmKiB = std::stoull(line.substr(7));
        const rlimit limit{rlim_t(vmKiB * 1024 + (std::uint64_t(32) << 20)), RLIM_INFINITY};
        if (vmKiB == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(3);
        init(FrameworkType::Onxxruntime, "", NN_ORT_LIBRARY);
        // Asks twice, since the second user must also get bad_alloc and not a half-started
        // framework or another error. Code 1 means a framework was returned, code 2 another
        // exception.
        for (int i = 0; i < 2; ++i) {
            try {
                framework();
                std::_Exit(1);
            } catch (const std::bad_alloc&) {
            } catch (...) {
                std::_Exit(2);
            }
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(startStarved(), ::testing::ExitedWithCode(0), "");
}

// These need no library.

TEST(ModelBytes, EmbeddedSelfTestModelIsTheDescribedGraph)
{
    const std::string written = OnnxWriter::encode(OnnxWriter::selfTest());
    // Checked first and fatal, so the comparison below reads exactly 135 bytes of the embedded
    // array. A change to the described graph has to be made in both places.
    ASSERT_EQ(written.size(), 135u);
    EXPECT_EQ(std::memcmp(written.data(), Onnxruntime::selfTestModel, written.size()), 0);
}

TEST(ModelBytes, PlainModelsAreRecognisedAndCipherTextIsNot)
{
    for (const auto& m : {OnnxWriter::selfTest(), OnnxWriter::deblurLike(), OnnxWriter::fiveInputs(),
                          OnnxWriter::cast(OnnxWriter::UINT8, OnnxWriter::FLOAT), OnnxWriter::rank6Output()}) {
        const std::string bytes = OnnxWriter::encode(m);
        EXPECT_TRUE(looks_like_plain_onnx(bytes.data(), bytes.size()));
        // One byte short is enough to lose recognition, so the check has to follow the structure
        // to its end and not just look at the first bytes.
        EXPECT_FALSE(looks_like_plain_onnx(bytes.data(), bytes.size() - 1));
    }
    // Pseudo-random blocks, as cipher text looks, are never taken for models.
    uint32_t state = 12345;
    int plain = 0;
    for (int block = 0; block < 2000; ++block) {
        // Lengths run from 16 to 1024 bytes in steps of 16, whole AES blocks as in an enciphered
        // file.
        std::string bytes(16 * (1 + block % 64), '\0');
        for (char& c : bytes) {
            // A linear congruential generator from a fixed seed, so each run tests the same bytes.
            // The arithmetic wraps at 32 bits, and the top byte is used because the low bits of
            // such a generator repeat quickly.
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(state >> 24);
        }
        plain += looks_like_plain_onnx(bytes.data(), bytes.size());
    }
    EXPECT_EQ(plain, 0);
    // Readable text is no model either, and neither is a null pointer with length zero.
    const std::string text(1024, 'a');
    EXPECT_FALSE(looks_like_plain_onnx(text.data(), text.size()));
    EXPECT_FALSE(looks_like_plain_onnx(nullptr, 0));
}
