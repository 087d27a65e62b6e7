// The neural deblur over the real inference library: the generated network
// "Deblur01" found where the build placed it, its shapes and recorded answer,
// the checks on the network's answer, and the measured restoration of
// Gaussian-blurred sample photos.

#include "datastorage/ProgressData.h"
#include "datastorage/PixelPlane.h"
#include "filters/neural/DeblurGAN.h"
#include "filters/neural/DeblurGANNetwork.h"
#include "filters/neural/GaussianPyramidKernel.h"
#include "nn/Framework.h"
#include "nn/ManagerCore.h"
#include "nn/ModelCipher.h"
#include "nn/ModelFiles.h"
#include "tools/deblur-model/DeblurModel.h"
#include "ModelKeySetting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::Filters;

namespace {

std::mutex logMutex;
std::string criticalLog;

void captureMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg) {
        std::lock_guard lock(logMutex);
        criticalLog += text.toStdString();
    }
}

QTemporaryDir* sandbox = nullptr;

// The user's own home and settings stay untouched: everything the runtime
// reads or writes lives in a temporary folder; models come from the build.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        sandbox = new QTemporaryDir;
        const QByteArray root = sandbox->path().toUtf8();
        ::setenv("HOME", root.constData(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
        ::setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
        ::setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
        ::setenv("XDG_STATE_HOME", (root + "/state").constData(), 1);
        ::setenv("LUMIDOR_RESOURCES_DIR", LUMIDOR_NN_MODEL_DIR, 1);
        QCoreApplication::setOrganizationName("LumidorNeuralTest");
        QCoreApplication::setApplicationName("test_deblur_gan_network");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, sandbox->filePath("settings"));
        storeModelKeyFrom(LUMIDOR_MODEL_KEY_FILE);
        qInstallMessageHandler(captureMessages);
    }
    void TearDown() override
    {
        NN::shutdown();
        qInstallMessageHandler(nullptr);
        delete sandbox;
    }
};
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

std::string lastCritical()
{
    std::lock_guard lock(logMutex);
    return criticalLog;
}

void clearCritical()
{
    std::lock_guard lock(logMutex);
    criticalLog.clear();
}

FloatImage loadCrop(const char* name, int x0, int y0, int w, int h)
{
    QImage img(QString(LUMIDOR_SAMPLE_DIR) + "/" + name);
    if (img.isNull())
        throw std::runtime_error(std::string("cannot read sample ") + name);
    img = img.convertToFormat(QImage::Format_RGB888);
    FloatImage out(w, h);
    for (int y = 0; y < h; ++y) {
        const uchar* row = img.constScanLine(y0 + y);
        for (int x = 0; x < w * 3; ++x)
            out.data[static_cast<size_t>(y) * w * 3 + x] = row[x0 * 3 + x] / 255.0f;
    }
    return out;
}

// Separable Gaussian with mirrored borders.
FloatImage gaussian(const FloatImage& in, float sigma)
{
    const std::vector<float> k = DeblurModel::gaussianTaps(sigma);
    const int r = static_cast<int>(k.size() / 2);
    auto mirror = [](int i, int n) { return i < 0 ? -i : (i >= n ? 2 * n - 2 - i : i); };
    FloatImage tmp(in.width, in.height), out(in.width, in.height);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            for (int c = 0; c < 3; ++c) {
                float s = 0;
                for (int i = -r; i <= r; ++i)
                    s += k[i + r] * in.data[(static_cast<size_t>(y) * in.width + mirror(x + i, in.width)) * 3 + c];
                tmp.data[(static_cast<size_t>(y) * in.width + x) * 3 + c] = s;
            }
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            for (int c = 0; c < 3; ++c) {
                float s = 0;
                for (int i = -r; i <= r; ++i)
                    s += k[i + r] * tmp.data[(static_cast<size_t>(mirror(y + i, in.height)) * in.width + x) * 3 + c];
                out.data[(static_cast<size_t>(y) * in.width + x) * 3 + c] = s;
            }
    return out;
}

// An 8-bit RGB plane of the image, as a loaded photo would be.
DataStorage::PixelPlane planeOf(const FloatImage& img)
{
    DataStorage::PixelPlane plane(DataStorage::channelBit(2) | DataStorage::channelBit(3) |
                                      DataStorage::channelBit(4),
                                  DataStorage::kTypeU8, {img.width, img.height});
    DataStorage::tSetData(plane, plane.rect(), img.data.data(), 0, rgbFloatFormat());
    return plane;
}

FloatImage imageOf(const DataStorage::PixelPlane& plane)
{
    FloatImage img(plane.width(), plane.height());
    DataStorage::tGetData(plane, plane.rect(), img.data.data(), 0, rgbFloatFormat());
    return img;
}

double psnr(const FloatImage& a, const FloatImage& b)
{
    double se = 0;
    for (size_t i = 0; i < a.data.size(); ++i) {
        const double d = std::clamp(a.data[i], 0.0f, 1.0f) - std::clamp(b.data[i], 0.0f, 1.0f);
        se += d * d;
    }
    return 10.0 * std::log10(1.0 / (se / static_cast<double>(a.data.size())));
}

// A network made from model bytes in memory, for fixtures.
DeblurTileNetwork networkOf(const OnnxWriter::Model& m)
{
    const std::string bytes = OnnxWriter::encode(m);
    std::shared_ptr<NN::IModel> model(
        NN::create_model(NN::RunMode::CPU, bytes.data(), bytes.size(), {}, {}, "fixture").release());
    if (!model)
        throw std::runtime_error("fixture model not accepted");
    return [model](const DeblurTile& t, float* out) -> std::optional<std::string> {
        const NN::Tensor inputs[2] = {
            NN::Tensor(NN::TensorInfo(NN::DataType::Float32, {1, t.coarseHeight, t.coarseWidth, 6}), t.coarse),
            NN::Tensor(NN::TensorInfo(NN::DataType::Float32, {1, t.height, t.width, 3}), t.fine)};
        return takeDeblurOutput(model->run(inputs, 2), t.width, t.height, out);
    };
}

bool runWith(const DataStorage::PixelPlane& source, const DeblurTileNetwork& net,
             DataStorage::BaseProgressData& progress, DataStorage::PixelPlane& result)
{
    return DeblurGAN_run(source.rect(), source, result, 2, &progress, 6.0f / 9.0f, net);
}

class DeblurNetwork : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (std::filesystem::exists(NN_ORT_LIBRARY)) {
            NN::init(NN::FrameworkType::Onxxruntime, "", NN_ORT_LIBRARY);
            available = NN::inited();
        }
    }
    void SetUp() override
    {
        if (!available)
            GTEST_SKIP() << "no inference library at " << NN_ORT_LIBRARY << " (run scripts/setup.sh)";
        clearCritical();
    }
    static bool available;
};
bool DeblurNetwork::available = false;

} // namespace

TEST(DeblurOutput, TheAnswerMustHaveTheTileShapeAndIsReadAsFloat32)
{
    float tile[2 * 2 * 3];
    auto answer = [](NN::DataType type, NN::DataShape shape) {
        NN::Tensor t(NN::TensorInfo(type, shape));
        std::memset(t.data_rw(), 0, t.size_bytes());
        std::vector<NN::Tensor> v;
        v.push_back(std::move(t));
        return NN::RunResult(std::move(v));
    };
    {
        NN::RunResult big = answer(NN::DataType::Float32, {1, 1024, 1024, 3});
        float large[512 * 512 * 3];
        EXPECT_EQ(takeDeblurOutput(big, 512, 512, large).value_or(""),
                  "Too small buffer (786432) for result [1, 1024, 1024, 3]");
    }
    // A short answer would leave stale pixels in the tile: refused.
    EXPECT_TRUE(takeDeblurOutput(answer(NN::DataType::Float32, {1, 2, 1, 3}), 2, 2, tile).has_value());
    EXPECT_TRUE(takeDeblurOutput(answer(NN::DataType::Float32, {1, 3, 2, 2}), 2, 2, tile).has_value());
    EXPECT_TRUE(takeDeblurOutput(NN::RunResult(std::vector<NN::Tensor>{}), 2, 2, tile).has_value());
    EXPECT_EQ(takeDeblurOutput(NN::RunResult(std::string("AI module disabled")), 2, 2, tile).value_or(""),
              "AI module disabled");

    // Other element types are converted, not copied as raw bytes.
    NN::RunResult bytes = answer(NN::DataType::UInt8, {1, 2, 2, 3});
    static_cast<uint8_t*>(bytes.tensors()[0].data_rw())[5] = 255;
    ASSERT_FALSE(takeDeblurOutput(bytes, 2, 2, tile).has_value());
    EXPECT_EQ(tile[5], 1.0f);
    EXPECT_EQ(tile[4], 0.0f);
    NN::RunResult doubles = answer(NN::DataType::Float64, {1, 2, 2, 3});
    static_cast<double*>(doubles.tensors()[0].data_rw())[11] = 0.25;
    ASSERT_FALSE(takeDeblurOutput(doubles, 2, 2, tile).has_value());
    EXPECT_EQ(tile[11], 0.25f);
    // A type without a conversion is an error.
    EXPECT_TRUE(takeDeblurOutput(answer(NN::DataType::Error, {1, 2, 2, 3}), 2, 2, tile).has_value());
}

TEST_F(DeblurNetwork, GeneratedModelRestoresBlurredPhotos)
{
    // Found where the build placed it, through the runtime's manager.
    ASSERT_TRUE(std::filesystem::exists(std::string(LUMIDOR_NN_MODEL_DIR) + "/Deblur01.ox"));
    for (const char* name : {"coffee.png", "chelsea.png"}) {
        // Sides that are no multiple of the padding step: the padded margin must not
        // ring into the image.
        const FloatImage sharp = loadCrop(name, 96, 64, 250, 190);
        for (float sigma : {1.0f, 1.5f}) {
            const DataStorage::PixelPlane source = planeOf(gaussian(sharp, sigma));
            const FloatImage blurred = imageOf(source);
            DataStorage::ProgressData progress;
            DataStorage::PixelPlane result;
            ASSERT_TRUE(DeblurGAN_run(source.rect(), source, result, 5, &progress, 6.0f / 9.0f)) << lastCritical();
            const FloatImage restored = imageOf(result);
            const double before = psnr(blurred, sharp), after = psnr(restored, sharp);
            std::printf("%s sigma %.1f: PSNR %.2f dB blurred, %.2f dB restored, gain %+.2f dB\n", name, sigma, before,
                        after, after - before);
            EXPECT_GT(after - before, 1.0) << name << " sigma " << sigma;
        }
    }
}

// Tiles going through the runtime at once (more than the manager lets run
// at a time too) give the bytes of one at a time.
TEST_F(DeblurNetwork, TilesAtOnceThroughTheRuntimeGiveTheBytesOfOneAtATime)
{
    // The photo mirrored into an image of several tiles per level.
    const FloatImage photo = loadCrop("coffee.png", 0, 0, 600, 400);
    FloatImage big(1150, 790);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) {
            const int sx = x < 600 ? x : 1199 - x, sy = y < 400 ? y : 799 - y;
            std::copy_n(&photo.data[(static_cast<size_t>(sy) * 600 + sx) * 3], 3,
                        &big.data[(static_cast<size_t>(y) * big.width + x) * 3]);
        }
    const DataStorage::PixelPlane source = planeOf(gaussian(big, 1.5f));
    const DeblurTileNetwork network = deblurRuntimeNetwork(NN::RunMode::CPU);
    std::vector<float> once;
    for (int atOnce : {1, 2, 4}) {
        DataStorage::ProgressData progress;
        DataStorage::PixelPlane result;
        ASSERT_TRUE(DeblurGAN_run(source.rect(), source, result, 3, &progress, 6.0f / 9.0f, network, atOnce))
            << lastCritical();
        const std::vector<float> bytes = imageOf(result).data; // the 8-bit samples, exactly
        if (atOnce == 1)
            once = bytes;
        else
            EXPECT_TRUE(bytes == once) << atOnce << " at once";
    }
}

// The committed weights' network for the tiles their noise gate calls clean:
// a choice of its own, inside a half-scale route where there is one.
const DeblurModel::Weights& cleanSideOf(const DeblurModel::Weights& committed)
{
    const DeblurModel::Weights& other = committed.other ? *committed.other : committed;
    return other.halfInner ? *other.halfInner : other;
}

// A network that reads nothing of the coarse restoration says so through its
// second output, and the path then runs its finest level alone: the same
// bytes as every level, with the coarser levels' tiles not run.
TEST_F(DeblurNetwork, TheFinestLevelAloneGivesTheSameBytesWhereTheRestorationIsNotRead)
{
    const DeblurModel::Weights committed = DeblurModel::readWeights(LUMIDOR_DEBLUR_WEIGHTS);
    EXPECT_EQ(deblurNetworkReadsCoarseRestoration(NN::RunMode::CPU), DeblurModel::readsCoarseRestoration(committed));

    // The clean tiles' network (inside the other tiles' own choice where the
    // committed weights give them one), every weight on the restoration's
    // channels 15-17 zero.
    DeblurModel::Weights ignoring = cleanSideOf(committed);
    const std::vector<size_t> readers = DeblurModel::coarseRestorationReaders(ignoring);
    ASSERT_EQ(readers.size(), 3u); // the committed network has a second tail and a gate
    for (size_t at : readers) {
        DeblurModel::Conv& c = ignoring.convs[at];
        const size_t taps = size_t(c.size) * c.size;
        for (int o = 0; o < c.out; ++o)
            std::fill_n(&c.weights[(size_t(o) * c.in + 15) * taps], 3 * taps, 0.0f);
    }
    ASSERT_FALSE(DeblurModel::readsCoarseRestoration(ignoring));
    for (size_t at : readers) { // one weight on the restoration is enough to read it
        DeblurModel::Weights reading = ignoring;
        DeblurModel::Conv& c = reading.convs[at];
        c.weights[(size_t(c.out - 1) * c.in + 17) * c.size * c.size] = 1e-3f;
        EXPECT_TRUE(DeblurModel::readsCoarseRestoration(reading)) << "convolution " << at;
    }

    const DeblurTileNetwork network = networkOf(DeblurModel::build(ignoring));
    int runs = 0;
    const DeblurTileNetwork counted = [&](const DeblurTile& t, float* out) {
        ++runs;
        return network(t, out);
    };
    const DataStorage::PixelPlane source = planeOf(gaussian(loadCrop("coffee.png", 0, 0, 600, 400), 1.5f));
    std::vector<float> bytes[2];
    int tiles[2] = {};
    for (bool reads : {true, false}) {
        DataStorage::ProgressData progress;
        DataStorage::PixelPlane result;
        runs = 0;
        ASSERT_TRUE(DeblurGAN_run(source.rect(), source, result, 4, &progress, 6.0f / 9.0f, counted, 1, [reads] {
            return reads;
        })) << lastCritical();
        bytes[reads] = imageOf(result).data;
        tiles[reads] = runs;
    }
    EXPECT_TRUE(bytes[0] == bytes[1]);
    EXPECT_LT(tiles[0], tiles[1]);
}

// The fixed tile the training records the answer of (its note lists the values).
struct ReferenceTile {
    int width, height;
    std::vector<float> coarse, fine;
    // With grain: a hash of each pixel, uniform in +-grain / 2, on the fine part;
    // across, down: the fine part's wave's phase steps a pixel.
    ReferenceTile(int w, int h, float grain = 0.0f, float across = 0.3f, float down = 0.5f)
        : width(w), height(h), coarse(size_t(w / 2) * (h / 2) * 6), fine(size_t(w) * h * 3)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const uint32_t hash =
                        (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ (uint32_t(c) * 83492791u);
                    fine[(size_t(y) * w + x) * 3 + c] = 0.5f + 0.2f * std::sin(across * x + down * y + c) +
                                                        grain * float(double(hash % 1000) / 1000.0 - 0.5);
                }
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w / 2; ++x)
                for (int c = 0; c < 6; ++c)
                    coarse[(size_t(y) * (w / 2) + x) * 6 + c] = 0.5f + 0.2f * std::cos(0.45f * x - 0.2f * y + c);
    }
    DeblurTile tile() const { return {coarse.data(), width / 2, height / 2, fine.data(), width, height}; }
};

TEST_F(DeblurNetwork, GeneratedModelAnswersTilesOfEveryShapeAndItsRecordedValues)
{
    const DeblurTileNetwork network = deblurRuntimeNetwork(NN::ManagerCore::default_run_mode());
    // The largest tile and a small one that is not square.
    for (const auto& [w, h] : {std::pair{512, 512}, std::pair{64, 40}, std::pair{2, 2}}) {
        const ReferenceTile ref(w, h);
        std::vector<float> out(size_t(w) * h * 3, -1.0f);
        const std::optional<std::string> error = network(ref.tile(), out.data());
        ASSERT_FALSE(error.has_value()) << w << " x " << h << ": " << *error;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v >= 0.0f && v <= 1.0f; }))
            << w << " x " << h;
    }

    // Recorded from the trained network when its weights were written
    // (tools/deblur-model/Deblur01.note.md): a change of weights or of the
    // export shows here.
    struct Value {
        int y, x, c;
        float v;
    };
    const std::vector<Value> recorded = {
#include "tests/neural/Deblur01Reference.inc"
    };
    // The same tile with grain, which the shipped weights' noise gate sends
    // to their grainy tiles' network; the tile and the one with a faint grain
    // go to their clean one (their shake gate sees no hand's path in either),
    // a tile of a finer wave to their shake network, and one of a wave the
    // shake gate cannot call to both, blended: each network's answers and
    // the blend are pinned.
    const std::vector<Value> grainy = {
#include "tests/neural/Deblur01GrainyReference.inc"
    };
    const std::vector<Value> faint = {
#include "tests/neural/Deblur01FaintReference.inc"
    };
    const std::vector<Value> shaken = {
#include "tests/neural/Deblur01ShakenReference.inc"
    };
    const std::vector<Value> blended = {
#include "tests/neural/Deblur01BlendedReference.inc"
    };
    struct Case {
        const std::vector<Value>* values;
        float grain, across, down;
    };
    for (const Case& k :
         {Case{&recorded, 0.0f, 0.3f, 0.5f}, Case{&grainy, 0.03f, 0.3f, 0.5f}, Case{&faint, 0.005f, 0.3f, 0.5f},
          Case{&shaken, 0.0f, 0.8f, 1.55f}, Case{&blended, 0.0f, 0.8f, 0.75f}}) {
        const ReferenceTile ref(64, 40, k.grain, k.across, k.down);
        std::vector<float> out(size_t(64) * 40 * 3);
        ASSERT_FALSE(network(ref.tile(), out.data()).has_value());
        for (const Value& r : *k.values)
            EXPECT_NEAR(out[(size_t(r.y) * 64 + r.x) * 3 + r.c], r.v, 1e-4)
                << "grain " << k.grain << ", wave " << k.across << ": " << r.y << ", " << r.x << ", " << r.c;
    }
}

// A convolution of random weights of a trained network's scale.
DeblurModel::Conv randomConv(std::mt19937& random, int out, int in, int size = 3)
{
    const float bound = 1.0f / std::sqrt(in * float(size * size));
    std::uniform_real_distribution<float> u(-bound, bound);
    DeblurModel::Conv c{out, in, std::vector<float>(size_t(out) * in * size * size), std::vector<float>(size_t(out)),
                        size};
    for (float& v : c.weights)
        v = u(random);
    for (float& v : c.biases)
        v = 0.1f * u(random);
    return c;
}

// A network with one more set of its second tail as the training fits it:
// 12 channels of the fine detail (each folded pixel less the coarse pixel
// under it) lifted by 2 above the units' knee and a 13th of the lift alone,
// whose weights out cancel the lift, so that the set adds a linear filter of
// the detail (random here, of a fitted filter's size) that the gate scales
// with one factor (tied rows). A network without a gate gets one.
DeblurModel::Weights withFittedSet(DeblurModel::Weights w, std::mt19937& random)
{
    constexpr int kSet = 13;
    constexpr float kLift = 2.0f;
    const size_t inAt = DeblurModel::tailIndex(w) + 1;
    const int before = w.refineWidth, after = before + kSet;
    DeblurModel::Conv& in = w.convs[inAt];
    for (int q = 0; q < kSet; ++q) {
        std::vector<float> row(size_t(in.in) * 9, 0.0f);
        if (q < 12) {
            row[size_t(q) * 9 + 4] = 1.0f;
            row[size_t(12 + q % 3) * 9 + 4] = -1.0f;
        }
        in.weights.insert(in.weights.end(), row.begin(), row.end());
        in.biases.push_back(kLift);
    }
    in.out = after;
    DeblurModel::Conv& out = w.convs[inAt + 1];
    std::uniform_real_distribution<float> u(-0.15f, 0.15f);
    std::vector<float> widened;
    for (int o = 0; o < 12; ++o) {
        widened.insert(widened.end(), out.weights.begin() + std::ptrdiff_t(size_t(o) * before * 9),
                       out.weights.begin() + std::ptrdiff_t(size_t(o + 1) * before * 9));
        std::vector<float> lift(9, 0.0f);
        for (int k = 0; k < 12; ++k)
            for (int t = 0; t < 9; ++t) {
                widened.push_back(u(random));
                lift[size_t(t)] -= widened.back();
            }
        lift[4] += 0.05f * u(random) / kLift; // the fit's constant
        widened.insert(widened.end(), lift.begin(), lift.end());
    }
    out.weights = widened;
    out.in = after;
    w.refineWidth = after;
    if (w.gateWidth == 0) {
        w.gateWidth = 12;
        w.convs.insert(w.convs.begin() + std::ptrdiff_t(inAt + 2),
                       {randomConv(random, 12, 18, 1), randomConv(random, w.width + before, 12 + w.width, 1)});
    }
    DeblurModel::Conv& layer = w.convs[inAt + 3];
    const DeblurModel::Conv row = randomConv(random, 1, layer.in, 1);
    for (int q = 0; q < kSet; ++q) {
        layer.weights.insert(layer.weights.end(), row.weights.begin(), row.weights.end());
        layer.biases.push_back(row.biases[0]);
    }
    layer.out += kSet;
    return w;
}

// Tiles of one shape are answered the same on every run, whatever ran
// before: the largest through a session planned for its shape from its first
// run, the small odd one always through the session for tiles of any shape.
// The two kinds need not round alike (knowing the shapes, the runtime may
// fuse a sum into a convolution), so a shape moved from one to the other
// after a few runs would change its answer. So must the committed network
// with a second tail (of the runtime's block width), and with a tile-wide
// gate as well, whatever the committed weights hold, a mixture of fitted
// sets in the second tail, the committed network with a bank (its mixed
// kernel a weight the graph computes), and a half-scale route over the
// committed choice (its network's half-resolution sizes its own).
TEST_F(DeblurNetwork, RepeatedTilesOfOneShapeGetTheSameAnswer)
{
    const DeblurModel::Weights committed = DeblurModel::readWeights(LUMIDOR_DEBLUR_WEIGHTS);
    const DeblurModel::Weights trained = cleanSideOf(committed); // the clean tiles' network
    DeblurModel::Weights refined = trained;
    if (refined.gateWidth > 0) { // the second tail alone: the committed weights without their gate
        const auto gate = refined.convs.begin() + std::ptrdiff_t(DeblurModel::tailIndex(refined)) + 1 +
                          (refined.refineWidth > 0 ? 2 : 0);
        refined.convs.erase(gate, gate + 2);
        refined.gateWidth = 0;
    }
    if (refined.refineWidth == 0) {
        std::mt19937 random(11);
        refined.refineWidth = 32;
        const auto afterTail = refined.convs.begin() + std::ptrdiff_t(DeblurModel::tailIndex(refined)) + 1;
        refined.convs.insert(afterTail, {randomConv(random, 32, 18 + 12), randomConv(random, 12, 32)});
    }
    DeblurModel::Weights gated = refined;
    {
        std::mt19937 random(12);
        gated.gateWidth = 12;
        const auto afterRefine = gated.convs.begin() + std::ptrdiff_t(DeblurModel::tailIndex(gated)) + 3;
        gated.convs.insert(afterRefine, {randomConv(random, 12, 18, 1),
                                         randomConv(random, gated.width + gated.refineWidth, 12 + gated.width, 1)});
    }
    std::mt19937 random(13);
    const DeblurModel::Weights mixture = withFittedSet(gated, random);
    DeblurModel::Weights banked = trained;
    if (banked.bins > 0) { // the committed bank out, a wider one in
        banked.convs.resize(banked.convs.size() - 2);
        banked.bank.clear();
    }
    banked.bins = 24;
    banked.hidden = 32;
    banked.kernelSize = 5;
    banked.bankInputs = 24;
    banked.spectrum = banked.spectrumFloor = true;
    banked.convs.push_back(randomConv(random, banked.hidden, 90 + 63 + 63, 1));
    banked.convs.push_back(randomConv(random, banked.bins, banked.hidden, 1));
    banked.bank = randomConv(random, banked.bins * 12, banked.bankInputs, banked.kernelSize).weights;
    DeblurModel::Weights route; // over the committed choice, taking the half-scale answer
    route.halfHidden = 2;
    route.halfBlock = 16;
    route.halfFloor = false;
    route.halfConvs = {randomConv(random, 2, 3 * 255, 1), randomConv(random, 1, 2, 1)};
    route.halfConvs[1].biases[0] = 50.0f;
    route.halfInner = std::make_shared<const DeblurModel::Weights>(trained);
    std::vector<const DeblurModel::Weights*> networks = {&trained, &refined, &gated, &mixture, &banked};
    if (trained.grainy)
        networks.push_back(&route);
    for (const DeblurModel::Weights* w : networks) {
        const DeblurTileNetwork network = networkOf(DeblurModel::build(*w)); // a model of its own: no run before
        const ReferenceTile tiles[] = {ReferenceTile(512, 512), ReferenceTile(64, 40)};
        std::vector<float> first[2], out;
        for (int round = 0; round < 7; ++round)
            for (int k = 0; k < 2; ++k) {
                const ReferenceTile& t = tiles[k];
                out.assign(size_t(t.width) * t.height * 3, -1.0f);
                const std::optional<std::string> error = network(t.tile(), out.data());
                ASSERT_FALSE(error.has_value()) << t.width << " x " << t.height << ": " << *error;
                if (round == 0)
                    first[k] = out;
                else
                    ASSERT_TRUE(out == first[k])
                        << t.width << " x " << t.height << ", round " << round << ", second tail " << w->refineWidth
                        << ", gate " << w->gateWidth << ", bins " << w->bins;
            }
    }
}

// The network as trained, computed plainly: the fine tile folded 2 x 2 into
// channels (dy * 2 + dx) * 3 + c beside the coarse image and the coarse
// restoration less the image, 3 x 3 convolutions, residual blocks (for a
// U-shaped body then a stride-2 convolution down, the quarter-resolution
// blocks, a 1 x 1 convolution unfolded channel-major 2 x 2, cut to the
// half-resolution size and added; with a tile-wide gate then the body's
// features and the second tail's channels scaled by its factors; with a
// bank then the correction plus the mixture of its kernels, weighed by the
// estimator from the tile's statistics, over the correction plus the fine
// tile's detail, and for a bank of 24 inputs that detail alone too), the
// correction unfolded channel-major and added to the fine tile.
struct Planes { // channel-major, h x w each
    int channels = 0, h = 0, w = 0;
    std::vector<float> v;
    Planes(int c, int height, int width) : channels(c), h(height), w(width), v(size_t(c) * height * width) {}
    float& at(int c, int y, int x) { return v[(size_t(c) * h + y) * w + x]; }
};

// Each n x n DCT frequency's log mean energy over the gray plane's blocks
// (the last ones edge-completed); with the floor, then each frequency's mean
// log energy over them.
std::vector<double> spectrumOf(Planes& gray, bool floor, int n = 8)
{
    const double pi = std::acos(-1.0);
    const auto basis = [&](int u, int x) {
        return std::cos(pi * (x + 0.5) * u / n) * std::sqrt((u ? 2.0 : 1.0) / n);
    };
    const int rows = (gray.h + n - 1) / n, columns = (gray.w + n - 1) / n;
    std::vector<double> stat, floors;
    for (int f = 1; f < n * n; ++f) {
        double energy = 0, logs = 0;
        for (int by = 0; by < rows; ++by)
            for (int bx = 0; bx < columns; ++bx) {
                double r = 0;
                for (int y = 0; y < n; ++y)
                    for (int xx = 0; xx < n; ++xx)
                        r += basis(f / n, y) * basis(f % n, xx) *
                             gray.at(0, std::min(n * by + y, gray.h - 1), std::min(n * bx + xx, gray.w - 1));
                energy += r * r;
                logs += std::log(r * r + 1e-7);
            }
        stat.push_back(std::log(energy / (double(rows) * columns) + 1e-10));
        floors.push_back(logs / (double(rows) * columns));
    }
    if (floor)
        stat.insert(stat.end(), floors.begin(), floors.end());
    return stat;
}

// A fully connected layer (a 1 x 1 convolution's weights) on a vector.
std::vector<double> layer(const DeblurModel::Conv& c, const std::vector<double>& in)
{
    std::vector<double> z;
    for (int o = 0; o < c.out; ++o) {
        double sum = c.biases[o];
        for (int i = 0; i < c.in; ++i)
            sum += double(c.weights[size_t(o) * c.in + i]) * in[size_t(i)];
        z.push_back(sum);
    }
    return z;
}

// The gray plane (the mean of the colours) of the tile's fine part.
Planes grayOf(const ReferenceTile& t)
{
    Planes g(1, t.height, t.width);
    for (int y = 0; y < t.height; ++y)
        for (int xx = 0; xx < t.width; ++xx) {
            const float* p = &t.fine[(size_t(y) * t.width + xx) * 3];
            g.at(0, y, xx) = (p[0] + p[1] + p[2]) / 3.0f;
        }
    return g;
}

// A gate's logit: two layers over its statistics, leaky units of slope 0.1 between.
double gateLogitOf(const DeblurModel::Conv& hidden, const DeblurModel::Conv& logit, const std::vector<double>& stats)
{
    std::vector<double> h = layer(hidden, stats);
    for (double& v : h)
        v = v > 0 ? v : 0.1 * v;
    return layer(logit, h)[0];
}

// Pixels (w x h, `channels` each) as the network's view k sees them: 0 the
// tile, 1 turned by half a turn, 2 mirrored left-right, 3 up-down.
std::vector<float> viewOf(const std::vector<float>& v, int w, int h, int channels, int k)
{
    const bool across = k == 1 || k == 2, down = k == 1 || k == 3;
    std::vector<float> out(v.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sy = down ? h - 1 - y : y, sx = across ? w - 1 - x : x;
            for (int c = 0; c < channels; ++c)
                out[(size_t(y) * w + x) * channels + c] = v[(size_t(sy) * w + sx) * channels + c];
        }
    return out;
}

// The half-scale route's parts, computed plainly (pixels NHWC, w x h).
// Blurred by the path's own pyramid Gaussian for sigma 6/9 (the training's
// rule), across then down, each output over the taps inside the image.
std::vector<float> blurNormalised(const std::vector<float>& v, int w, int h, int channels)
{
    std::vector<float> taps;
    Veltrin::Filters::gaussianKernel1D(taps, 255, 6.0f / 9.0f);
    std::vector<float> out(v.size()), plane(size_t(w) * h);
    for (int c = 0; c < channels; ++c) {
        for (size_t i = 0; i < plane.size(); ++i)
            plane[i] = v[i * channels + c];
        Veltrin::Filters::convolveSeparableBuffer(plane.data(), plane.data(), w, h, taps, {0, 0, w, h}, {0, 0, w, h});
        for (size_t i = 0; i < plane.size(); ++i)
            out[i * channels + c] = plane[i];
    }
    return out;
}

// The 2 x 2 means of pixels of even sides.
std::vector<float> halved(const std::vector<float>& v, int w, int h, int channels)
{
    std::vector<float> out(v.size() / 4);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            for (int c = 0; c < channels; ++c) {
                double sum = 0;
                for (int i = 0; i < 4; ++i)
                    sum += v[(size_t(2 * y + i / 2) * w + 2 * x + i % 2) * channels + c];
                out[(size_t(y) * (w / 2) + x) * channels + c] = float(sum / 4);
            }
    return out;
}

// Keys' cubic (a = -0.75) resampling of w x h pixels to tw x th: half-pixel
// centres, the four taps around each clamped to the edge.
std::vector<float> bicubic(const std::vector<float>& v, int w, int h, int tw, int th, int channels)
{
    const auto weights = [](double src, int n, std::array<int, 4>& at) {
        const double a = -0.75, f = std::floor(src), t = src - f;
        const auto near = [a](double x) { return ((a + 2) * x - (a + 3)) * x * x + 1; };
        const auto far = [a](double x) { return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a; };
        for (int k = 0; k < 4; ++k)
            at[size_t(k)] = std::clamp(int(f) - 1 + k, 0, n - 1);
        return std::array<double, 4>{far(t + 1), near(t), near(1 - t), far(2 - t)};
    };
    std::vector<float> out(size_t(tw) * th * channels);
    for (int y = 0; y < th; ++y) {
        std::array<int, 4> rows;
        const std::array<double, 4> wy = weights((y + 0.5) * h / th - 0.5, h, rows);
        for (int x = 0; x < tw; ++x) {
            std::array<int, 4> columns;
            const std::array<double, 4> wx = weights((x + 0.5) * w / tw - 0.5, w, columns);
            for (int c = 0; c < channels; ++c) {
                double sum = 0;
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        sum += wy[size_t(i)] * wx[size_t(j)] *
                               v[(size_t(rows[size_t(i)]) * w + columns[size_t(j)]) * channels + c];
                out[(size_t(y) * tw + x) * channels + c] = float(sum);
            }
        }
    }
    return out;
}

std::vector<float> clipped(std::vector<float> v)
{
    for (float& x : v)
        x = std::clamp(x, 0.0f, 1.0f);
    return v;
}

std::vector<float> plainForward(const DeblurModel::Weights& w, const ReferenceTile& t);

// The route's half-scale answer U: the network on the coarse image
// edge-padded to even sides (its own next level, blurred and halved, as its
// coarse image and restoration), cut back, clipped, taken up to the tile
// and clipped.
std::vector<float> plainHalfAnswer(const DeblurModel::Weights& network, const ReferenceTile& t)
{
    const int h2 = t.height / 2, w2 = t.width / 2, hp = h2 + h2 % 2, wp = w2 + w2 % 2;
    ReferenceTile half(wp, hp);
    for (int y = 0; y < hp; ++y)
        for (int x = 0; x < wp; ++x)
            for (int c = 0; c < 3; ++c)
                half.fine[(size_t(y) * wp + x) * 3 + c] =
                    t.coarse[(size_t(std::min(y, h2 - 1)) * w2 + std::min(x, w2 - 1)) * 6 + c];
    const std::vector<float> level = halved(blurNormalised(half.fine, wp, hp, 3), wp, hp, 3);
    for (size_t i = 0; i < level.size(); ++i)
        half.coarse[(i / 3) * 6 + i % 3] = half.coarse[(i / 3) * 6 + 3 + i % 3] = level[i];
    const std::vector<float> answer = plainForward(network, half);
    std::vector<float> cut(size_t(w2) * h2 * 3);
    for (int y = 0; y < h2; ++y)
        std::copy_n(&answer[size_t(y) * wp * 3], size_t(w2) * 3, &cut[size_t(y) * w2 * 3]);
    return clipped(bicubic(clipped(cut), w2, h2, t.width, t.height, 3));
}

// The route's gate over the spectra of the tile, of A and of U, the latter two less the tile's.
double plainRouteLogit(const DeblurModel::Weights& w, const ReferenceTile& t, const std::vector<float>& a,
                       const std::vector<float>& u)
{
    const auto spectrum = [&](const std::vector<float>& pixels) {
        ReferenceTile v = t;
        v.fine = pixels;
        Planes gray = grayOf(v);
        return spectrumOf(gray, w.halfFloor, w.halfBlock);
    };
    const std::vector<double> f = spectrum(t.fine);
    std::vector<double> z = f;
    for (const std::vector<float>* answer : {&a, &u}) {
        const std::vector<double> s = spectrum(*answer);
        for (size_t i = 0; i < s.size(); ++i)
            z.push_back(s[i] - f[i]);
    }
    return gateLogitOf(w.halfConvs[0], w.halfConvs[1], z);
}

std::vector<float> plainForward(const DeblurModel::Weights& w, const ReferenceTile& t)
{
    if (w.halfInner) {
        // The half-scale route: the inner choice's answer A, or the
        // half-scale answer U where the gate's logit is above 0.
        const std::vector<float> a = clipped(plainForward(*w.halfInner, t));
        const std::vector<float> u = plainHalfAnswer(*w.halfInner->grainy, t);
        return plainRouteLogit(w, t, a, u) > 0 ? u : a;
    }
    if (w.views > 1) {
        // The mean of the answers on the tile's views, each turned back.
        DeblurModel::Weights once = w;
        once.views = 1;
        std::vector<float> mean(t.fine.size(), 0.0f);
        for (int k = 0; k < w.views; ++k) {
            ReferenceTile m = t;
            m.fine = viewOf(t.fine, t.width, t.height, 3, k);
            m.coarse = viewOf(t.coarse, t.width / 2, t.height / 2, 6, k);
            const std::vector<float> answer = viewOf(plainForward(once, m), t.width, t.height, 3, k);
            for (size_t i = 0; i < mean.size(); ++i)
                mean[i] += answer[i] / float(w.views);
        }
        return mean;
    }
    if (w.grainy) {
        // The choice: the gate's two layers over the raw tile's spectrum (and
        // floor); a logit above 0 calls the tile grainy.
        Planes gray = grayOf(t);
        const double logit =
            gateLogitOf(w.chooseConvs[0], w.chooseConvs[1], spectrumOf(gray, w.chooseFloor, w.chooseBlock));
        // Within the band, the grainy network's share ramps from 0 to 1.
        const double share =
            w.chooseBand > 0 ? std::clamp(0.5 + logit / (2.0 * w.chooseBand), 0.0, 1.0) : double(logit > 0);
        DeblurModel::Weights clean = w;
        clean.grainy.reset();
        clean.chooseConvs.clear();
        clean.chooseHidden = 0;
        const auto other = [&] { return plainForward(w.other ? *w.other : clean, t); };
        if (share == 1.0)
            return plainForward(*w.grainy, t);
        if (share == 0.0)
            return other();
        std::vector<float> out = plainForward(*w.grainy, t);
        const std::vector<float> rest = other();
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = float(share * out[i] + (1.0 - share) * rest[i]);
        return out;
    }
    const int H = t.height / 2, W = t.width / 2;
    auto conv = [&](const DeblurModel::Conv& k, Planes& in, int stride = 1) {
        const int r = k.size / 2;
        Planes out(k.out, (in.h + stride - 1) / stride, (in.w + stride - 1) / stride);
        for (int o = 0; o < k.out; ++o)
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x) {
                    double sum = k.biases[o];
                    for (int i = 0; i < k.in; ++i)
                        for (int ky = 0; ky < k.size; ++ky)
                            for (int kx = 0; kx < k.size; ++kx) {
                                const int sy = y * stride + ky - r, sx = x * stride + kx - r;
                                if (sy >= 0 && sy < in.h && sx >= 0 && sx < in.w)
                                    sum += double(k.weights[((size_t(o) * k.in + i) * k.size + ky) * k.size + kx]) *
                                           in.at(i, sy, sx);
                            }
                    out.at(o, y, x) = float(sum);
                }
        return out;
    };
    float slope = w.cleanWidth > 0 ? w.cleanSlope : w.slope;
    auto unit = [&](Planes p) {
        for (float& v : p.v)
            v = v > 0 ? v : v * slope;
        return p;
    };
    auto blocksOf = [&](const std::vector<DeblurModel::Conv>& convs, Planes x, int count, size_t first) {
        for (int b = 0; b < count; ++b) {
            Planes y = unit(conv(convs[first + size_t(2 * b)], x));
            Planes r = conv(convs[first + size_t(2 * b + 1)], y);
            for (size_t i = 0; i < x.v.size(); ++i)
                r.v[i] += x.v[i];
            x = unit(r);
        }
        return x;
    };
    auto blocks = [&](Planes x, int count, size_t first) { return blocksOf(w.convs, std::move(x), count, first); };
    Planes input(18 + 12, H, W); // the head's input, then room for the tail's correction
    for (int y = 0; y < H; ++y)
        for (int xx = 0; xx < W; ++xx) {
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    for (int c = 0; c < 3; ++c)
                        input.at((dy * 2 + dx) * 3 + c, y, xx) =
                            t.fine[((size_t(2 * y + dy) * t.width) + 2 * xx + dx) * 3 + c];
            const float* coarse = &t.coarse[(size_t(y) * W + xx) * 6];
            for (int c = 0; c < 3; ++c) {
                input.at(12 + c, y, xx) = coarse[c];
                input.at(15 + c, y, xx) = coarse[3 + c] - coarse[c];
            }
        }
    Planes headInput(18, H, W);
    std::copy_n(input.v.begin(), headInput.v.size(), headInput.v.begin());
    if (w.cleanWidth > 0) {
        // The cleaning stage: its gate (two layers over the raw tile's
        // spectrum and floor, a sigmoid) times its corrections of the fold
        // and the coarse image; the network then runs on the cleaned tile.
        const std::vector<DeblurModel::Conv>& cc = w.cleanConvs;
        const size_t tailOf = 1 + size_t(2 * w.cleanBlocks);
        Planes gray = grayOf(t);
        const double gate = 1 / (1 + std::exp(-gateLogitOf(cc[tailOf + 1], cc[tailOf + 2], spectrumOf(gray, true))));
        Planes features = blocksOf(cc, unit(conv(cc[0], headInput)), w.cleanBlocks, 1);
        const Planes fix = conv(cc[tailOf], features);
        ReferenceTile cleaned = t;
        for (int y = 0; y < H; ++y)
            for (int xx = 0; xx < W; ++xx)
                for (int c = 0; c < 3; ++c) {
                    for (int i = 0; i < 2; ++i)
                        for (int j = 0; j < 2; ++j)
                            cleaned.fine[(size_t(2 * y + i) * t.width + 2 * xx + j) * 3 + c] +=
                                float(gate * fix.v[(size_t(c * 4 + i * 2 + j) * H + y) * W + xx]);
                    cleaned.coarse[(size_t(y) * W + xx) * 6 + c] +=
                        float(gate * fix.v[(size_t(12 + c) * H + y) * W + xx]);
                }
        DeblurModel::Weights network = w;
        network.cleanWidth = 0;
        network.cleanConvs.clear();
        return plainForward(network, cleaned);
    }
    Planes x = blocks(unit(conv(w.convs[0], headInput)), w.blocks, 1);
    if (w.deepBlocks > 0) {
        const size_t down = size_t(1 + 2 * w.blocks);
        Planes d = blocks(unit(conv(w.convs[down], x, 2)), w.deepBlocks, down + 1);
        Planes up = conv(w.convs[down + 1 + size_t(2 * w.deepBlocks)], d);
        for (int c = 0; c < w.width; ++c)
            for (int y = 0; y < H; ++y)
                for (int xx = 0; xx < W; ++xx)
                    x.at(c, y, xx) += up.at(c * 4 + (y % 2) * 2 + xx % 2, y / 2, xx / 2);
    }
    const size_t tailAt = size_t(1 + 2 * w.blocks) + (w.deepBlocks > 0 ? size_t(2 * w.deepBlocks + 2) : 0);
    const size_t gateAt = tailAt + 1 + (w.refineWidth > 0 ? 2 : 0);
    std::vector<double> factors; // the gate's: the body's features, then the second tail's channels
    if (w.gateWidth > 0) {       // log mean magnitudes over the tile, one layer, 2 x sigmoid
        const Planes projections = conv(w.convs[gateAt], headInput);
        std::vector<double> stat;
        for (const Planes* p : {&projections, static_cast<const Planes*>(&x)})
            for (int c = 0; c < p->channels; ++c) {
                double sum = 0;
                for (size_t i = 0; i < size_t(p->h) * p->w; ++i)
                    sum += std::abs(p->v[size_t(c) * p->h * p->w + i]);
                stat.push_back(std::log(sum / (double(p->h) * p->w) + 1e-4));
            }
        const DeblurModel::Conv& layer = w.convs[gateAt + 1];
        for (int o = 0; o < layer.out; ++o) {
            double z = layer.biases[o];
            for (int i = 0; i < layer.in; ++i)
                z += double(layer.weights[size_t(o) * layer.in + i]) * stat[size_t(i)];
            factors.push_back(2 / (1 + std::exp(-z)));
        }
        for (int c = 0; c < w.width; ++c)
            for (size_t i = 0; i < size_t(H) * W; ++i)
                x.v[size_t(c) * H * W + i] = float(x.v[size_t(c) * H * W + i] * factors[size_t(c)]);
    }
    Planes tail = conv(w.convs[tailAt], x);
    const size_t fineAt = gateAt + (w.gateWidth > 0 ? 2 : 0);
    if (w.refineWidth > 0) { // the second tail, over the head's input and the correction
        std::copy(tail.v.begin(), tail.v.end(), input.v.begin() + std::ptrdiff_t(headInput.v.size()));
        Planes inner = unit(conv(w.convs[tailAt + 1], input));
        if (!factors.empty())
            for (int c = 0; c < w.refineWidth; ++c)
                for (size_t i = 0; i < size_t(H) * W; ++i)
                    inner.v[size_t(c) * H * W + i] =
                        float(inner.v[size_t(c) * H * W + i] * factors[size_t(w.width + c)]);
        const Planes more = conv(w.convs[tailAt + 2], inner);
        for (size_t i = 0; i < tail.v.size(); ++i)
            tail.v[i] += more.v[i];
    }
    if (w.bins > 0) {
        // The tile's statistics: five octaves of its gray plane (2 x 2 means,
        // partial blocks at the edge of what they hold), six filters over
        // each, edge-padded, and their moments' logs.
        Planes g = grayOf(t);
        const float filters[6][9] = {{0, 0, 0, 0, -1, 1, 0, 0, 0}, {0, 0, 0, 0, -1, 0, 0, 1, 0},
                                     {0, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 0, 0, -1, 0, 1, 0, 0},
                                     {0, 1, 0, 1, -4, 1, 0, 1, 0}, {1, -1, 1, -1, 1, -1, 1, -1, 1}};
        std::vector<double> stat; // octave * 18 + moment * 6 + filter
        Planes gray = g;
        for (int k = 0; k < 5; ++k) {
            if (k > 0) {
                Planes half(1, (g.h + 1) / 2, (g.w + 1) / 2);
                for (int y = 0; y < half.h; ++y)
                    for (int xx = 0; xx < half.w; ++xx) {
                        double sum = 0;
                        int n = 0;
                        for (int sy = 2 * y; sy < std::min(2 * y + 2, g.h); ++sy)
                            for (int sx = 2 * xx; sx < std::min(2 * xx + 2, g.w); ++sx, ++n)
                                sum += g.at(0, sy, sx);
                        half.at(0, y, xx) = float(sum / n);
                    }
                g = half;
            }
            double moments[3][6] = {};
            for (int f = 0; f < 6; ++f)
                for (int y = 0; y < g.h; ++y)
                    for (int xx = 0; xx < g.w; ++xx) {
                        double r = 0;
                        for (int ky = 0; ky < 3; ++ky)
                            for (int kx = 0; kx < 3; ++kx)
                                r += filters[f][ky * 3 + kx] *
                                     g.at(0, std::clamp(y + ky - 1, 0, g.h - 1), std::clamp(xx + kx - 1, 0, g.w - 1));
                        moments[0][f] += std::abs(r);
                        moments[1][f] += r * r;
                        moments[2][f] += r * r * r * r;
                    }
            const double n = double(g.h) * g.w;
            for (int f = 0; f < 6; ++f)
                stat.push_back(std::log(moments[0][f] / n + 1e-4));
            for (int f = 0; f < 6; ++f)
                stat.push_back(0.5 * std::log(moments[1][f] / n + 1e-8));
            for (int f = 0; f < 6; ++f)
                stat.push_back(0.25 * std::log(moments[2][f] / n + 1e-16));
        }
        if (w.spectrum) {
            const std::vector<double> spectrum = spectrumOf(gray, w.spectrumFloor);
            stat.insert(stat.end(), spectrum.begin(), spectrum.end());
        }
        // The estimator: a layer, leaky units of slope 0.1, a layer, softmax.
        const size_t estimatorAt = w.convs.size() - 2;
        std::vector<double> hidden = layer(w.convs[estimatorAt], stat);
        for (double& v : hidden)
            v = v > 0 ? v : 0.1 * v;
        std::vector<double> p = layer(w.convs[estimatorAt + 1], hidden);
        const double top = *std::max_element(p.begin(), p.end());
        double total = 0;
        for (double& v : p)
            total += v = std::exp(v - top);
        // The mixed kernel over the correction plus the fine tile's detail
        // (and, for 24 inputs, that detail alone).
        const size_t per = size_t(12) * w.bankInputs * w.kernelSize * w.kernelSize;
        DeblurModel::Conv mix{12, w.bankInputs, std::vector<float>(per), std::vector<float>(12, 0.0f), w.kernelSize};
        for (size_t i = 0; i < per; ++i) {
            double sum = 0;
            for (int b = 0; b < w.bins; ++b)
                sum += p[size_t(b)] / total * w.bank[size_t(b) * per + i];
            mix.weights[i] = float(sum);
        }
        Planes detail(w.bankInputs, H, W);
        std::copy(tail.v.begin(), tail.v.end(), detail.v.begin());
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < H; ++y)
                for (int xx = 0; xx < W; ++xx)
                    for (int i = 0; i < 2; ++i)
                        for (int j = 0; j < 2; ++j) {
                            const int q = c * 4 + i * 2 + j;
                            const float d = t.fine[((size_t(2 * y + i) * t.width) + 2 * xx + j) * 3 + c] -
                                            t.coarse[(size_t(y) * W + xx) * 6 + c];
                            detail.at(q, y, xx) += d;
                            if (w.bankInputs > 12)
                                detail.at(12 + q, y, xx) = d;
                        }
        const Planes more = conv(mix, detail);
        for (size_t i = 0; i < tail.v.size(); ++i)
            tail.v[i] += more.v[i];
    }
    Planes first(6, t.height, t.width); // the fine tile, then the answer before clipping
    for (int y = 0; y < t.height; ++y)
        for (int xx = 0; xx < t.width; ++xx)
            for (int c = 0; c < 3; ++c) {
                const float v = t.fine[(size_t(y) * t.width + xx) * 3 + c];
                first.at(c, y, xx) = v;
                first.at(3 + c, y, xx) = v + tail.at(c * 4 + (y % 2) * 2 + xx % 2, y / 2, xx / 2);
            }
    Planes correction(3, t.height, t.width);
    if (w.fineWidth > 0) {
        Planes f = blocks(unit(conv(w.convs[fineAt], first)), w.fineBlocks, fineAt + 1);
        correction = conv(w.convs.back(), f);
    }
    std::vector<float> out(t.fine.size());
    for (int y = 0; y < t.height; ++y)
        for (int xx = 0; xx < t.width; ++xx)
            for (int c = 0; c < 3; ++c)
                out[(size_t(y) * t.width + xx) * 3 + c] =
                    std::clamp(first.at(3 + c, y, xx) + correction.at(c, y, xx), 0.0f, 1.0f);
    return out;
}

// The exported graph of these weights computes what they were trained as, on
// tiles whose half-resolution sides are even or odd.
void expectGraphComputesTheNetwork(const DeblurModel::Weights& w,
                                   const std::vector<std::pair<int, int>>& tiles = {{64, 40}, {2, 2}, {46, 22}})
{
    const std::string bytes = OnnxWriter::encode(DeblurModel::build(w));
    const NN::NamesList in{"coarse", "fine"}, out{"restored", "reads_coarse_restoration"};
    auto model = NN::create_model(NN::RunMode::CPU, bytes.data(), bytes.size(), in, out, "exported");
    ASSERT_TRUE(model) << w.width << " x " << w.blocks;
    for (const auto& [tw, th] : tiles) {
        const ReferenceTile ref(tw, th);
        const NN::Tensor inputs[2] = {
            NN::Tensor(NN::TensorInfo(NN::DataType::Float32, {1, th / 2, tw / 2, 6}), ref.coarse.data()),
            NN::Tensor(NN::TensorInfo(NN::DataType::Float32, {1, th, tw, 3}), ref.fine.data())};
        const NN::RunResult r = model->run(inputs, 2);
        ASSERT_TRUE(r.ok()) << r.error();
        const float* got = static_cast<const float*>(r.tensors()[0].data());
        const std::vector<float> want = plainForward(w, ref);
        int clipped = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_NEAR(got[i], want[i], 1e-5f)
                << "width " << w.width << ", blocks " << w.blocks << ", quarter resolution " << w.deepWidth << " x "
                << w.deepBlocks << ", full resolution " << w.fineWidth << " x " << w.fineBlocks << ", second tail "
                << w.refineWidth << ", gate " << w.gateWidth << ", bank " << w.bins << " x " << w.bankInputs << " x "
                << w.kernelSize << (w.spectrum ? " with the spectrum" : "")
                << (w.spectrumFloor ? " and its floor" : "") << ", cleaning stage " << w.cleanWidth << " x "
                << w.cleanBlocks << ", tile " << tw << " x " << th << ", float " << i;
            clipped += want[i] == 0.0f || want[i] == 1.0f;
        }
        EXPECT_LT(clipped, int(want.size()) / 4) << "the comparison must not rest on clipped values";
    }
}

// Whatever width and depth the weights file states, plain or U-shaped, the
// exported graph (whose head reads both inputs through a rearranged kernel)
// computes the network it was trained as, on tiles whose half-resolution
// sides are even or odd.
TEST_F(DeblurNetwork, ExportedGraphComputesTheTrainedNetworkForAnyShape)
{
    struct Shape {
        int width, blocks;
        float slope;
        int deepWidth = 0, deepBlocks = 0;
        int fineWidth = 0, fineBlocks = 0;
        int refineWidth = 0;
        int gateWidth = 0;
        int bins = 0, hidden = 0, kernelSize = 0;
        int bankInputs = 12;
        bool spectrum = false, spectrumFloor = false;
    };
    std::mt19937 random(7);
    for (const Shape& shape : {Shape{5, 1, 0.1f},
                               Shape{16, 0, 0.0f},
                               Shape{8, 2, 0.2f},
                               Shape{6, 1, 0.1f, 10, 2},
                               Shape{4, 0, 0.0f, 7, 1},
                               Shape{6, 1, 0.1f, 10, 2, 5, 1},
                               Shape{4, 1, 0.0f, 0, 0, 3, 0},
                               Shape{6, 1, 0.1f, 10, 2, 0, 0, 9},
                               Shape{5, 0, 0.0f, 0, 0, 3, 1, 7},
                               Shape{6, 1, 0.1f, 10, 2, 0, 0, 9, 4},
                               Shape{5, 1, 0.0f, 0, 0, 3, 1, 0, 3},
                               Shape{6, 1, 0.1f, 10, 2, 0, 0, 9, 4, 5, 7, 3},
                               Shape{4, 0, 0.0f, 0, 0, 0, 0, 0, 0, 3, 4, 5},
                               Shape{5, 1, 0.1f, 0, 0, 0, 0, 6, 0, 4, 3, 1},
                               Shape{6, 1, 0.1f, 10, 2, 0, 0, 9, 4, 5, 7, 3, 24},
                               Shape{4, 0, 0.0f, 0, 0, 0, 0, 0, 0, 3, 4, 5, 24},
                               Shape{6, 1, 0.1f, 10, 2, 0, 0, 9, 4, 5, 7, 3, 24, true},
                               Shape{4, 0, 0.0f, 0, 0, 0, 0, 0, 0, 3, 4, 5, 24, true},
                               Shape{6, 1, 0.1f, 10, 2, 0, 0, 9, 4, 5, 7, 3, 24, true, true},
                               Shape{4, 0, 0.0f, 0, 0, 0, 0, 0, 0, 3, 4, 5, 24, true, true}}) {
        DeblurModel::Weights w;
        w.width = shape.width;
        w.blocks = shape.blocks;
        w.slope = shape.slope;
        w.deepWidth = shape.deepWidth;
        w.deepBlocks = shape.deepBlocks;
        w.fineWidth = shape.fineWidth;
        w.fineBlocks = shape.fineBlocks;
        w.refineWidth = shape.refineWidth;
        w.gateWidth = shape.gateWidth;
        w.bins = shape.bins;
        w.hidden = shape.hidden;
        w.kernelSize = shape.kernelSize;
        w.bankInputs = shape.bins > 0 ? shape.bankInputs : 0;
        w.spectrum = shape.spectrum;
        w.spectrumFloor = shape.spectrumFloor;
        auto conv = [&](int out, int in, int size = 3) { return randomConv(random, out, in, size); };
        w.convs.push_back(conv(w.width, 18));
        for (int b = 0; b < 2 * w.blocks; ++b)
            w.convs.push_back(conv(w.width, w.width));
        if (w.deepBlocks > 0) {
            w.convs.push_back(conv(w.deepWidth, w.width));
            for (int b = 0; b < 2 * w.deepBlocks; ++b)
                w.convs.push_back(conv(w.deepWidth, w.deepWidth));
            w.convs.push_back(conv(4 * w.width, w.deepWidth, 1));
        }
        w.convs.push_back(conv(12, w.width));
        if (w.refineWidth > 0) {
            w.convs.push_back(conv(w.refineWidth, 18 + 12));
            w.convs.push_back(conv(12, w.refineWidth));
        }
        if (w.gateWidth > 0) {
            w.convs.push_back(conv(w.gateWidth, 18, 1));
            w.convs.push_back(conv(w.width + w.refineWidth, w.gateWidth + w.width, 1));
        }
        if (w.fineWidth > 0) {
            w.convs.push_back(conv(w.fineWidth, 6));
            for (int b = 0; b < 2 * w.fineBlocks; ++b)
                w.convs.push_back(conv(w.fineWidth, w.fineWidth));
            w.convs.push_back(conv(3, w.fineWidth));
        }
        if (w.bins > 0) {
            w.convs.push_back(conv(w.hidden, w.spectrumFloor ? 216 : w.spectrum ? 153 : 90, 1));
            w.convs.push_back(conv(w.bins, w.hidden, 1));
            w.bank = conv(w.bins * 12, w.bankInputs, w.kernelSize).weights;
        }

        // and with a fitted set as well, where the shape has a second tail
        expectGraphComputesTheNetwork(w);
        if (w.refineWidth > 0 && w.gateWidth > 0 && w.bins == 0) // the shake body's shape, with views
            for (int views : {2, 4}) {
                DeblurModel::Weights viewed = w;
                viewed.views = views;
                expectGraphComputesTheNetwork(viewed);
            }
        if (w.spectrumFloor || (w.deepBlocks == 0 && w.fineWidth == 0 && w.refineWidth == 0 && w.bins == 0)) {
            // with a cleaning stage before it: gate and corrections mild, so
            // that neither the gate nor the answer saturates
            DeblurModel::Weights cleaned = w;
            cleaned.cleanWidth = 4;
            cleaned.cleanBlocks = w.blocks;
            cleaned.cleanHidden = 3;
            cleaned.cleanSlope = 0.1f;
            cleaned.cleanConvs.push_back(conv(4, 18));
            for (int b = 0; b < 2 * cleaned.cleanBlocks; ++b)
                cleaned.cleanConvs.push_back(conv(4, 4));
            cleaned.cleanConvs.push_back(conv(15, 4));
            cleaned.cleanConvs.push_back(conv(3, 126, 1));
            cleaned.cleanConvs.push_back(conv(1, 3, 1));
            for (float& v : cleaned.cleanConvs[cleaned.cleanConvs.size() - 3].weights)
                v *= 0.1f;
            for (float& v : cleaned.cleanConvs[cleaned.cleanConvs.size() - 2].weights)
                v *= 0.1f;
            expectGraphComputesTheNetwork(cleaned);
        }
        if (w.refineWidth > 0)
            expectGraphComputesTheNetwork(withFittedSet(w, random));
        if (w.bins > 0) { // a bank of zeros: the network without it
            DeblurModel::Weights zeros = w, none = w;
            std::fill(zeros.bank.begin(), zeros.bank.end(), 0.0f);
            none.convs.resize(none.convs.size() - 2);
            none.bins = none.hidden = none.kernelSize = none.bankInputs = 0;
            none.spectrum = none.spectrumFloor = false;
            none.bank.clear();
            const ReferenceTile ref(46, 22);
            std::vector<float> with(ref.fine.size()), without(ref.fine.size());
            ASSERT_FALSE(networkOf(DeblurModel::build(zeros))(ref.tile(), with.data()).has_value());
            ASSERT_FALSE(networkOf(DeblurModel::build(none))(ref.tile(), without.data()).has_value());
            EXPECT_EQ(with, without) << "bins " << w.bins << ", kernel size " << w.kernelSize << ", inputs "
                                     << w.bankInputs;
        }
    }
}

// A choice of two networks: the graph runs the one its gate picks, whichever
// way the gate goes, and each as its own graph would.
TEST_F(DeblurNetwork, ChoiceOfNetworksRunsTheOneItsGateCalls)
{
    std::mt19937 random(11);
    auto conv = [&](int out, int in, int size = 3) { return randomConv(random, out, in, size); };
    DeblurModel::Weights clean; // a plain body with leaky units
    clean.width = 5;
    clean.blocks = 1;
    clean.slope = 0.1f;
    clean.convs = {conv(5, 18), conv(5, 5), conv(5, 5), conv(12, 5)};
    DeblurModel::Weights grainy; // a bank whose estimator reads the spectrum and its floor, ReLUs
    grainy.width = 4;
    grainy.bins = 3;
    grainy.hidden = 4;
    grainy.kernelSize = 5;
    grainy.bankInputs = 24;
    grainy.spectrum = grainy.spectrumFloor = true;
    grainy.convs = {conv(4, 18), conv(12, 4), conv(4, 216, 1), conv(3, 4, 1)};
    grainy.bank = conv(3 * 12, 24, 5).weights;
    const ReferenceTile ref(46, 22);
    std::vector<float> ofClean(ref.fine.size()), ofGrainy(ref.fine.size());
    ASSERT_FALSE(networkOf(DeblurModel::build(clean))(ref.tile(), ofClean.data()).has_value());
    ASSERT_FALSE(networkOf(DeblurModel::build(grainy))(ref.tile(), ofGrainy.data()).has_value());
    ASSERT_NE(ofClean, ofGrainy);
    // Clean, grainy, as the gate reads the tile; with a band, beyond it the
    // one network's answer to the bit, within it a blend of both.
    for (const auto& [bias, band] : {std::pair{-20.0f, 0.0f}, std::pair{20.0f, 0.0f}, std::pair{0.0f, 0.0f},
                                     std::pair{-20.0f, 4.0f}, std::pair{20.0f, 4.0f}, std::pair{0.0f, 1000.0f}}) {
        DeblurModel::Weights chosen = clean;
        chosen.chooseHidden = 3;
        chosen.chooseBand = band;
        chosen.chooseConvs = {conv(3, 126, 1), conv(1, 3, 1)};
        chosen.chooseConvs[1].biases[0] = bias;
        chosen.grainy = std::make_shared<const DeblurModel::Weights>(grainy);
        expectGraphComputesTheNetwork(chosen);
        std::vector<float> got(ref.fine.size());
        ASSERT_FALSE(networkOf(DeblurModel::build(chosen))(ref.tile(), got.data()).has_value());
        if (bias != 0.0f) {
            EXPECT_EQ(got, bias > 0 ? ofGrainy : ofClean) << "bias " << bias << ", band " << band;
        } else if (band > 0) {
            EXPECT_NE(got, ofGrainy);
            EXPECT_NE(got, ofClean);
        }
    }
    // The answer reads the coarse restoration where either network does.
    DeblurModel::Weights blind = clean;
    std::fill(blind.convs[0].weights.begin(), blind.convs[0].weights.end(), 0.0f);
    EXPECT_FALSE(DeblurModel::readsCoarseRestoration(blind));
    blind.grainy = std::make_shared<const DeblurModel::Weights>(grainy);
    EXPECT_TRUE(DeblurModel::readsCoarseRestoration(blind));

    // The other tiles given a choice of their own (grainy, else shaken, else
    // clean): each of the three networks where its gates send the tile.
    DeblurModel::Weights shaken = clean;
    shaken.slope = 0.3f;
    shaken.convs = {conv(5, 18), conv(5, 5), conv(5, 5), conv(12, 5)};
    std::vector<float> ofShaken(ref.fine.size());
    ASSERT_FALSE(networkOf(DeblurModel::build(shaken))(ref.tile(), ofShaken.data()).has_value());
    // Grainy tiles to one network, else shaken ones to another, else clean:
    // the inner gate reads the 16 x 16 spectrum without its floor, as a
    // shake gate does, and blends within its band.
    const auto nestedOf = [&](const DeblurModel::Weights& ofGrainyTiles, const DeblurModel::Weights& ofShakenTiles,
                              float outer, float inner, float band) {
        DeblurModel::Weights second = clean;
        second.chooseHidden = 2;
        second.chooseBand = band;
        second.chooseBlock = 16;
        second.chooseFloor = false;
        second.chooseConvs = {conv(2, 255, 1), conv(1, 2, 1)};
        second.chooseConvs[1].biases[0] = inner;
        second.grainy = std::make_shared<const DeblurModel::Weights>(ofShakenTiles);
        DeblurModel::Weights nested;
        nested.chooseHidden = 3;
        nested.chooseConvs = {conv(3, 126, 1), conv(1, 3, 1)};
        nested.chooseConvs[1].biases[0] = outer;
        nested.grainy = std::make_shared<const DeblurModel::Weights>(ofGrainyTiles);
        nested.other = std::make_shared<const DeblurModel::Weights>(second);
        return nested;
    };
    // The last case blends the inner choice's two within its band.
    for (const auto& [outer, inner, band] :
         {std::tuple{20.0f, 20.0f, 0.0f}, std::tuple{-20.0f, 20.0f, 0.0f}, std::tuple{-20.0f, -20.0f, 0.0f},
          std::tuple{0.0f, 0.0f, 0.0f}, std::tuple{-20.0f, 0.0f, 1000.0f}}) {
        const DeblurModel::Weights nested = nestedOf(grainy, shaken, outer, inner, band);
        expectGraphComputesTheNetwork(nested);
        EXPECT_EQ(DeblurModel::readsCoarseRestoration(nested), true);
        if (outer != 0.0f && inner != 0.0f) {
            std::vector<float> got(ref.fine.size());
            ASSERT_FALSE(networkOf(DeblurModel::build(nested))(ref.tile(), got.data()).has_value());
            EXPECT_EQ(got, outer > 0 ? ofGrainy : inner > 0 ? ofShaken : ofClean) << outer << ", " << inner;
        }
    }
    // Branches that answer several views of the tile, the shaken one blended with the clean one.
    DeblurModel::Weights viewedShaken = shaken, viewedGrainy = grainy;
    viewedShaken.views = 4;
    viewedGrainy.views = 2;
    for (float outer : {20.0f, -20.0f})
        expectGraphComputesTheNetwork(nestedOf(viewedGrainy, viewedShaken, outer, 0.0f, 1000.0f));
}

// The half-scale route: the graph computes the route as planned on tiles of
// even and odd half sizes whichever way its gate goes, alone or as the other
// tiles' network of a noise gate's choice, and its gate decides at its own
// logit: a bias a hair either side of the logit's negative flips the answer
// between the half-scale answer U and the inner choice's A.
TEST_F(DeblurNetwork, HalfScaleRouteTakesTheHalfScaleAnswerWhereItsGateCallsIt)
{
    std::mt19937 random(17);
    auto conv = [&](int out, int in, int size = 3) { return randomConv(random, out, in, size); };
    DeblurModel::Weights clean;
    clean.width = 5;
    clean.blocks = 1;
    clean.slope = 0.1f;
    clean.convs = {conv(5, 18), conv(5, 5), conv(5, 5), conv(12, 5)};
    DeblurModel::Weights shaken = clean; // a U-shaped body, as the shake network's
    shaken.slope = 0.2f;
    shaken.deepWidth = 6;
    shaken.deepBlocks = 1;
    shaken.convs = {conv(5, 18), conv(5, 5), conv(5, 5),     conv(6, 5),
                    conv(6, 6),  conv(6, 6), conv(20, 6, 1), conv(12, 5)};
    struct Case {
        int block;
        bool floor;
        int views;   // of the shake network
        float band;  // of the inner choice
        bool nested; // the other tiles' network of a noise gate's choice
    };
    for (const Case& k :
         {Case{16, false, 1, 4.0f, true}, Case{8, true, 2, 0.0f, false}, Case{4, false, 1, 0.0f, true}}) {
        DeblurModel::Weights shake = shaken;
        shake.views = k.views;
        DeblurModel::Weights inner = clean; // shaken tiles to the shake network, else clean
        inner.chooseHidden = 2;
        inner.chooseBlock = 16;
        inner.chooseFloor = false;
        inner.chooseBand = k.band;
        inner.chooseConvs = {conv(2, 255, 1), conv(1, 2, 1)};
        inner.chooseConvs[1].biases[0] = k.band > 0 ? 0.0f : -20.0f;
        inner.grainy = std::make_shared<const DeblurModel::Weights>(shake);
        const int statistics = 3 * (k.block * k.block - 1) * (k.floor ? 2 : 1);
        DeblurModel::Weights route;
        route.halfHidden = 4;
        route.halfBlock = k.block;
        route.halfFloor = k.floor;
        route.halfConvs = {conv(4, statistics, 1), conv(1, 4, 1)};
        route.halfInner = std::make_shared<const DeblurModel::Weights>(inner);
        const auto withBias = [&](float bias) {
            DeblurModel::Weights r = route;
            r.halfConvs[1].biases[0] = bias;
            if (!k.nested)
                return r;
            DeblurModel::Weights outer; // its noise gate calls no tile grainy
            outer.chooseHidden = 3;
            outer.chooseConvs = {conv(3, 126, 1), conv(1, 3, 1)};
            outer.chooseConvs[1].biases[0] = -20.0f;
            outer.grainy = std::make_shared<const DeblurModel::Weights>(clean);
            outer.other = std::make_shared<const DeblurModel::Weights>(r);
            return outer;
        };
        // Half sizes even, odd, one odd and one even, 1 x 1.
        for (float bias : {50.0f, -50.0f})
            expectGraphComputesTheNetwork(withBias(bias), {{64, 40}, {46, 22}, {36, 22}, {22, 36}, {2, 2}});

        const ReferenceTile ref(46, 22, 0.0f, 0.8f, 1.55f);
        const std::vector<float> a = clipped(plainForward(inner, ref));
        const std::vector<float> u = plainHalfAnswer(shake, ref);
        float apart = 0;
        for (size_t i = 0; i < a.size(); ++i)
            apart = std::max(apart, std::abs(a[i] - u[i]));
        ASSERT_GT(apart, 0.05f) << "the two answers must differ for the gate's choice to show";
        const double logit = plainRouteLogit(route, ref, a, u) - route.halfConvs[1].biases[0];
        for (const auto& [margin, want] : {std::pair{1e-2, &u}, std::pair{-1e-2, &a}}) {
            const DeblurModel::Weights decided = withBias(float(margin - logit));
            std::vector<float> got(ref.fine.size());
            ASSERT_FALSE(networkOf(DeblurModel::build(decided))(ref.tile(), got.data()).has_value());
            float worst = 0;
            for (size_t i = 0; i < got.size(); ++i)
                worst = std::max(worst, std::abs(got[i] - (*want)[i]));
            EXPECT_LT(worst, 1e-5f) << "block " << k.block << ", margin " << margin << ", logit " << logit;
        }
    }

    // The route reads the coarse restoration only where its choice does:
    // its own network reads the half-scale image's level in its place.
    DeblurModel::Weights blindInner = clean, blindShaken = shaken;
    std::fill(blindInner.convs[0].weights.begin(), blindInner.convs[0].weights.end(), 0.0f);
    std::fill(blindShaken.convs[0].weights.begin(), blindShaken.convs[0].weights.end(), 0.0f);
    blindInner.chooseConvs = {conv(2, 255, 1), conv(1, 2, 1)};
    blindInner.chooseHidden = 2;
    blindInner.chooseBlock = 16;
    blindInner.chooseFloor = false;
    blindInner.grainy = std::make_shared<const DeblurModel::Weights>(blindShaken);
    for (bool reads : {false, true}) {
        DeblurModel::Weights inner = blindInner;
        if (reads)
            inner.grainy = std::make_shared<const DeblurModel::Weights>(shaken);
        DeblurModel::Weights route;
        route.halfHidden = 1;
        route.halfConvs = {conv(1, 3 * 126, 1), conv(1, 1, 1)};
        route.halfInner = std::make_shared<const DeblurModel::Weights>(inner);
        EXPECT_EQ(DeblurModel::readsCoarseRestoration(inner), reads);
        EXPECT_EQ(DeblurModel::readsCoarseRestoration(route), reads);
    }
}

TEST_F(DeblurNetwork, FailuresCancelTheJobWithTheMessage)
{
    const DataStorage::PixelPlane source = planeOf(loadCrop("coffee.png", 0, 0, 64, 64));
    // Answers twice the tile in each direction.
    OnnxWriter::Model big;
    big.graph.nodes = {{{"fine", "scales"}, {"restored"}, "/Resize", "Resize", {{"mode", std::string("nearest")}}}};
    big.graph.nodes[0].inputs = {"fine", "", "scales"};
    big.graph.initializers = {OnnxWriter::floatTensor("scales", {4}, {1, 2, 2, 1})};
    big.graph.inputs = {{"coarse", OnnxWriter::FLOAT, {1, std::string("h2"), std::string("w2"), 6}},
                        {"fine", OnnxWriter::FLOAT, {1, std::string("h"), std::string("w"), 3}}};
    big.graph.outputs = {{"restored", OnnxWriter::FLOAT, {1, std::string("H"), std::string("W"), 3}}};
    {
        DataStorage::ProgressData progress;
        DataStorage::PixelPlane result;
        EXPECT_FALSE(runWith(source, networkOf(big), progress, result));
        EXPECT_TRUE(progress.isCancelled());
        EXPECT_TRUE(result.size().isEmpty());
        EXPECT_NE(lastCritical().find("nn->run error! Too small buffer (12288) for result [1, 128, 128, 3]"),
                  std::string::npos)
            << lastCritical();
    }
    // An answer of a type that has no float reading (bool) cancels too.
    OnnxWriter::Model boolean;
    boolean.graph.nodes = {{{"fine"}, {"restored"}, "/Cast", "Cast", {{"to", int64_t{OnnxWriter::BOOL}}}}};
    boolean.graph.inputs = big.graph.inputs;
    boolean.graph.outputs = {{"restored", OnnxWriter::BOOL, {1, std::string("h"), std::string("w"), 3}}};
    {
        clearCritical();
        DataStorage::ProgressData progress;
        DataStorage::PixelPlane result;
        EXPECT_FALSE(runWith(source, networkOf(boolean), progress, result));
        EXPECT_TRUE(progress.isCancelled());
        EXPECT_NE(lastCritical().find("nn->run error! "), std::string::npos);
    }
}

TEST(DeblurModelTool, WritesThePlainOrEncipheredModel)
{
    const std::string weights = LUMIDOR_DEBLUR_WEIGHTS;
    const std::string plainBytes = OnnxWriter::encode(DeblurModel::build(DeblurModel::readWeights(weights)));
    auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string dir = sandbox->filePath("tool").toStdString();
    const std::string tool = std::string(DEBLUR_MODEL_TOOL) + " --weights '" + weights + "'";
    ASSERT_EQ(std::system((tool + " '" + dir + "/plain/Deblur01.ox'").c_str()), 0);
    EXPECT_EQ(readAll(dir + "/plain/Deblur01.ox"), plainBytes);
    EXPECT_TRUE(NN::looks_like_plain_onnx(plainBytes.data(), plainBytes.size()));

    // The key comes from a file, never from the command line.
    const char* key = "00112233445566778899aabbccddeeff0123456789abcdef0f1e2d3c4b5a6978";
    const char* iv = "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf";
    std::ofstream(dir + "/key") << key << "\n" << iv << "\n";
    ASSERT_EQ(std::system((tool + " '" + dir + "/ciphered/Deblur01.ox' --key-file '" + dir + "/key'").c_str()), 0);
    std::string bytes = readAll(dir + "/ciphered/Deblur01.ox");
    EXPECT_FALSE(NN::looks_like_plain_onnx(bytes.data(), bytes.size()));
    std::vector<char> data(bytes.begin(), bytes.end());
    NN::decipher_model(data, *NN::parse_model_cipher_key(key, iv));
    EXPECT_EQ(std::string(data.begin(), data.end()), plainBytes);

    // A malformed key file writes nothing.
    std::ofstream(dir + "/bad") << "xyz\n";
    EXPECT_NE(std::system((tool + " '" + dir + "/bad/Deblur01.ox' --key-file '" + dir + "/bad' 2>/dev/null").c_str()),
              0);
    EXPECT_FALSE(std::filesystem::exists(dir + "/bad/Deblur01.ox"));
    // So do broken weights.
    std::ofstream(dir + "/short.weights") << "LDW1";
    EXPECT_NE(std::system((std::string(DEBLUR_MODEL_TOOL) + " --weights '" + dir + "/short.weights' '" + dir +
                           "/short/Deblur01.ox' 2>/dev/null")
                              .c_str()),
              0);
    EXPECT_FALSE(std::filesystem::exists(dir + "/short/Deblur01.ox"));
}

TEST(DeblurModelWeights, MalformedFilesAreRefusedWithAReason)
{
    auto header = [](int32_t width, int32_t blocks) {
        std::string s = "LDW1";
        s.append(reinterpret_cast<const char*>(&width), 4);
        s.append(reinterpret_cast<const char*>(&blocks), 4);
        return s;
    };
    // A whole file of a tiny network: width 2, no blocks (head 18 -> 2, tail 2 -> 12).
    const size_t floats = 2 * 18 * 9 + 2 + 12 * 2 * 9 + 12;
    std::string good = header(2, 0) + std::string(floats * 4, '\0');
    const DeblurModel::Weights w = DeblurModel::parseWeights(good);
    EXPECT_EQ(w.convs.size(), 2u);
    EXPECT_EQ(w.convs[0].in, 18);
    EXPECT_EQ(w.convs[1].out, 12);
    EXPECT_FALSE(DeblurModel::build(w).graph.nodes.empty());

    // The same network with leaky units: the slope follows the header.
    auto leaky = [&](float slope) {
        std::string s = "LDW2" + good.substr(4, 8);
        s.append(reinterpret_cast<const char*>(&slope), 4);
        return s + good.substr(12);
    };
    const DeblurModel::Weights l = DeblurModel::parseWeights(leaky(0.1f));
    EXPECT_FLOAT_EQ(l.slope, 0.1f);
    EXPECT_EQ(w.slope, 0.0f);
    auto count = [](const DeblurModel::Weights& weights, const std::string& op) {
        const OnnxWriter::Model m = DeblurModel::build(weights);
        return std::count_if(m.graph.nodes.begin(), m.graph.nodes.end(),
                             [&](const OnnxWriter::Node& n) { return n.opType == op; });
    };
    EXPECT_EQ(count(l, "LeakyRelu"), 1);
    EXPECT_EQ(count(l, "Relu"), 0);
    EXPECT_EQ(count(w, "Relu"), 1);

    // A U-shaped body: the quarter-resolution width and blocks follow the
    // slope, and its convolutions (down, two per block, a 1 x 1 up) come
    // between the half-resolution blocks and the tail.
    std::string u = "LDW3" + leaky(0.1f).substr(4, 12);
    for (int32_t v : {3, 1})
        u.append(reinterpret_cast<const char*>(&v), 4);
    u += std::string((2 * 18 * 9 + 2 + 3 * 2 * 9 + 3 + 2 * (3 * 3 * 9 + 3) + 8 * 3 + 8 + 12 * 2 * 9 + 12) * 4, '\0');
    // Each convolution as (out, in, size), in the file's order.
    using Shapes = std::vector<std::array<int, 3>>;
    auto shapes = [](const DeblurModel::Weights& weights) {
        Shapes v;
        for (const DeblurModel::Conv& c : weights.convs)
            v.push_back({c.out, c.in, c.size});
        return v;
    };
    const DeblurModel::Weights uw = DeblurModel::parseWeights(u);
    EXPECT_EQ(uw.deepWidth, 3);
    EXPECT_EQ(uw.deepBlocks, 1);
    EXPECT_EQ(shapes(uw), (Shapes{{2, 18, 3}, {3, 2, 3}, {3, 3, 3}, {3, 3, 3}, {8, 3, 1}, {12, 2, 3}}));
    EXPECT_EQ(count(uw, "DepthToSpace"), 1);

    const float notANumber = std::nanf("");
    // The tiny network with leaky units under a later magic: the header
    // fields after the slope, then the extra convolutions' floats after
    // the tail's.
    auto extended = [&](const char* magic, std::initializer_list<int32_t> fields, size_t floats) {
        std::string f = magic + leaky(0.1f).substr(4, 12);
        for (int32_t v : fields)
            f.append(reinterpret_cast<const char*>(&v), 4);
        return f + good.substr(12) + std::string(floats * 4, '\0');
    };
    // A full-resolution stage: its width and blocks follow the quarter-
    // resolution fields (0 and 0: none), its convolutions the tail.
    auto full = [&](int32_t fineWidth) {
        return extended("LDW4", {0, 0, fineWidth, 0}, 2 * 6 * 9 + 2 + 3 * 2 * 9 + 3);
    };
    const DeblurModel::Weights fw = DeblurModel::parseWeights(full(2));
    EXPECT_EQ(fw.deepBlocks, 0);
    EXPECT_EQ(fw.fineWidth, 2);
    EXPECT_EQ(shapes(fw), (Shapes{{2, 18, 3}, {12, 2, 3}, {2, 6, 3}, {3, 2, 3}}));

    // A second tail: its width follows the stage's fields (0 and 0: none),
    // its two convolutions (over the head's input and the tail's 12
    // channels, back to 12) come straight after the tail.
    auto refined = [&](int32_t refineWidth) {
        return extended("LDW5", {0, 0, 0, 0, refineWidth}, 2 * 30 * 9 + 2 + 12 * 2 * 9 + 12);
    };
    const DeblurModel::Weights rw = DeblurModel::parseWeights(refined(2));
    EXPECT_EQ(rw.fineWidth, 0);
    EXPECT_EQ(rw.refineWidth, 2);
    EXPECT_EQ(shapes(rw), (Shapes{{2, 18, 3}, {12, 2, 3}, {2, 30, 3}, {12, 2, 3}}));

    // A tile-wide gate: its width follows the second tail's (which may be
    // 0), its two 1 x 1 layers (over the head's input; from its projections
    // and the body's features to factors of the body's features and the
    // second tail's channels) come after the second tail's.
    auto gated = [&](int32_t refineWidth, int32_t gateWidth) {
        const size_t refine =
            refineWidth ? size_t(refineWidth) * 30 * 9 + refineWidth + 12 * refineWidth * 9 + 12 : 0;
        return extended("LDW6", {0, 0, 0, 0, refineWidth, gateWidth},
                        refine + gateWidth * 18 + gateWidth + (2 + refineWidth) * (gateWidth + 2) + 2 + refineWidth);
    };
    const DeblurModel::Weights gw = DeblurModel::parseWeights(gated(2, 3));
    EXPECT_EQ(gw.gateWidth, 3);
    EXPECT_EQ(shapes(gw), (Shapes{{2, 18, 3}, {12, 2, 3}, {2, 30, 3}, {12, 2, 3}, {3, 18, 1}, {4, 5, 1}}));
    EXPECT_EQ(shapes(DeblurModel::parseWeights(gated(0, 3))),
              (Shapes{{2, 18, 3}, {12, 2, 3}, {3, 18, 1}, {2, 5, 1}}));
    EXPECT_EQ(count(gw, "Sigmoid"), 2);
    EXPECT_EQ(count(rw, "Sigmoid"), 0);

    // A bank: its bins, hidden units and kernel size follow the gate's width
    // (here 0), its estimator's two layers (90 statistics to the hidden
    // units, to the bins) and its kernels come after LDW6's arrays; LDW8's
    // kernels read 24 planes instead of 12; LDW9's estimator 63 more
    // statistics, LDWA's 63 more again.
    auto banked = [&](int32_t fineWidth, int32_t bins, int32_t hidden, int32_t size, int inputs = 12,
                      bool spectrum = false, bool floor = false) {
        const size_t fine = fineWidth ? size_t(fineWidth) * 6 * 9 + fineWidth + 3 * fineWidth * 9 + 3 : 0;
        const size_t estimator = size_t(hidden) * (floor ? 217 : spectrum ? 154 : 91) + size_t(bins) * (hidden + 1);
        return extended(floor          ? "LDWA"
                        : spectrum     ? "LDW9"
                        : inputs == 12 ? "LDW7"
                                       : "LDW8",
                        {0, 0, fineWidth, 0, 0, 0, bins, hidden, size},
                        fine + estimator + size_t(bins) * 12 * inputs * size * size);
    };
    const DeblurModel::Weights bw = DeblurModel::parseWeights(banked(0, 2, 3, 5));
    EXPECT_EQ(bw.bins, 2);
    EXPECT_EQ(bw.hidden, 3);
    EXPECT_EQ(bw.kernelSize, 5);
    EXPECT_EQ(bw.bankInputs, 12);
    EXPECT_EQ(bw.bank.size(), 2u * 144 * 25);
    const DeblurModel::Weights dw = DeblurModel::parseWeights(banked(0, 2, 3, 5, 24));
    EXPECT_EQ(dw.bankInputs, 24);
    EXPECT_EQ(dw.bank.size(), 2u * 288 * 25);
    EXPECT_EQ(shapes(dw), shapes(bw));
    EXPECT_EQ(shapes(bw), (Shapes{{2, 18, 3}, {12, 2, 3}, {3, 90, 1}, {2, 3, 1}}));
    const DeblurModel::Weights sw = DeblurModel::parseWeights(banked(0, 2, 3, 5, 24, true));
    EXPECT_TRUE(sw.spectrum);
    EXPECT_FALSE(dw.spectrum);
    EXPECT_EQ(sw.bankInputs, 24);
    EXPECT_EQ(shapes(sw), (Shapes{{2, 18, 3}, {12, 2, 3}, {3, 153, 1}, {2, 3, 1}}));
    const DeblurModel::Weights lw = DeblurModel::parseWeights(banked(0, 2, 3, 5, 24, true, true));
    EXPECT_TRUE(lw.spectrum && lw.spectrumFloor);
    EXPECT_FALSE(sw.spectrumFloor);
    EXPECT_EQ(shapes(lw), (Shapes{{2, 18, 3}, {12, 2, 3}, {3, 216, 1}, {2, 3, 1}}));
    EXPECT_EQ(count(bw, "Softmax"), 1);
    EXPECT_EQ(count(gw, "Softmax"), 0);
    // A cleaning stage: its width, blocks, the gate's hidden units and the
    // units' slope, its convolutions (head 18 in, two per block, tail 15
    // out), the gate's two layers (126 statistics to the hidden units, to 1),
    // then a whole weights file of the network behind it.
    auto cleaning = [&](int32_t width, int32_t blocks, int32_t hidden, float slope, const std::string& behind) {
        std::string f = "LDWP";
        for (int32_t v : {width, blocks, hidden})
            f.append(reinterpret_cast<const char*>(&v), 4);
        f.append(reinterpret_cast<const char*>(&slope), 4);
        const size_t stage = size_t(width) * 18 * 9 + width + 2 * size_t(blocks) * (width * width * 9 + width) +
                             15 * size_t(width) * 9 + 15 + size_t(hidden) * 127 + hidden + 1;
        return f + std::string(stage * 4, '\0') + behind;
    };
    const DeblurModel::Weights cw = DeblurModel::parseWeights(cleaning(4, 1, 3, 0.2f, leaky(0.1f)));
    EXPECT_EQ(cw.cleanWidth, 4);
    EXPECT_EQ(cw.cleanBlocks, 1);
    EXPECT_EQ(cw.cleanHidden, 3);
    EXPECT_FLOAT_EQ(cw.cleanSlope, 0.2f);
    EXPECT_FLOAT_EQ(cw.slope, 0.1f);
    Shapes cleanShapes;
    for (const DeblurModel::Conv& c : cw.cleanConvs)
        cleanShapes.push_back({c.out, c.in, c.size});
    EXPECT_EQ(cleanShapes, (Shapes{{4, 18, 3}, {4, 4, 3}, {4, 4, 3}, {15, 4, 3}, {3, 126, 1}, {1, 3, 1}}));
    EXPECT_EQ(shapes(cw), shapes(l));
    EXPECT_EQ(count(cw, "Sigmoid"), 1);
    EXPECT_EQ(DeblurModel::parseWeights(cleaning(2, 0, 1, 0.0f, banked(0, 2, 3, 5, 24, true, true))).bins, 2);
    std::string nanStage = cleaning(2, 0, 1, 0.1f, good);
    std::memcpy(nanStage.data() + 20 + 4 * 7, &notANumber, 4);
    std::string nanGate = cleaning(2, 0, 1, 0.1f, good);
    std::memcpy(nanGate.data() + nanGate.size() - good.size() - 4, &notANumber, 4);
    std::string nanBank = banked(0, 2, 3, 3);
    std::memcpy(nanBank.data() + nanBank.size() - 4, &notANumber, 4);

    // A choice of two networks: the gate's hidden units, its two layers (126
    // statistics to the hidden units, to 1), the byte length of the grainy
    // tiles' network's file, that file, then the other network's.
    auto choice = [&](int32_t hidden, const std::string& grainy, const std::string& clean, int32_t length = -2) {
        std::string f = "LDWS";
        f.append(reinterpret_cast<const char*>(&hidden), 4);
        f += std::string((size_t(hidden) * 127 + hidden + 1) * 4, '\0');
        const int32_t n = length == -2 ? int32_t(grainy.size()) : length;
        f.append(reinterpret_cast<const char*>(&n), 4);
        return f + grainy + clean;
    };
    const DeblurModel::Weights chosen = DeblurModel::parseWeights(choice(3, leaky(0.2f), banked(0, 2, 3, 5)));
    EXPECT_EQ(chosen.chooseHidden, 3);
    ASSERT_TRUE(chosen.grainy);
    EXPECT_FLOAT_EQ(chosen.grainy->slope, 0.2f);
    EXPECT_EQ(chosen.bins, 2);
    EXPECT_EQ(shapes(chosen), shapes(bw));
    Shapes chooseShapes;
    for (const DeblurModel::Conv& c : chosen.chooseConvs)
        chooseShapes.push_back({c.out, c.in, c.size});
    EXPECT_EQ(chooseShapes, (Shapes{{3, 126, 1}, {1, 3, 1}}));
    EXPECT_EQ(count(chosen, "If"), 1);
    EXPECT_EQ(count(bw, "If"), 0);
    EXPECT_EQ(DeblurModel::parseWeights(choice(1, cleaning(2, 0, 1, 0.1f, good), good)).grainy->cleanWidth, 2);
    // The other tiles' network may be a choice itself: its gate and both its networks are read, none of its own.
    const DeblurModel::Weights nested =
        DeblurModel::parseWeights(choice(2, banked(0, 2, 3, 5), choice(3, leaky(0.2f), good)));
    ASSERT_TRUE(nested.grainy && nested.other && nested.other->grainy);
    EXPECT_EQ(nested.chooseHidden, 2);
    EXPECT_EQ(nested.grainy->bins, 2);
    EXPECT_TRUE(nested.convs.empty());
    EXPECT_EQ(nested.other->chooseHidden, 3);
    EXPECT_FLOAT_EQ(nested.other->grainy->slope, 0.2f);
    EXPECT_EQ(shapes(*nested.other), shapes(w));
    EXPECT_EQ(count(nested, "If"), 1); // the other tiles' choice is an If inside its branch
    std::string nanChoice = choice(1, good, good);
    std::memcpy(nanChoice.data() + 8, &notANumber, 4);
    // A choice whose gate reads another spectrum (LDWT): its DCT block and
    // floor before the hidden units, the first layer over that many statistics;
    // with a band of blending after the floor, LDWU.
    auto finer = [&](int32_t block, int32_t floor, int32_t hidden, const std::string& grainy,
                     const std::string& clean, std::optional<float> band = std::nullopt) {
        std::string f = band ? "LDWU" : "LDWT";
        for (int32_t v : {block, floor})
            f.append(reinterpret_cast<const char*>(&v), 4);
        if (band)
            f.append(reinterpret_cast<const char*>(&*band), 4);
        f.append(reinterpret_cast<const char*>(&hidden), 4);
        const size_t statistics = size_t(block * block - 1) * (floor == 1 ? 2 : 1);
        f += std::string((size_t(hidden) * (statistics + 1) + hidden + 1) * 4, '\0');
        const int32_t n = int32_t(grainy.size());
        f.append(reinterpret_cast<const char*>(&n), 4);
        return f + grainy + clean;
    };
    const DeblurModel::Weights shakeGated =
        DeblurModel::parseWeights(choice(2, banked(0, 2, 3, 5), finer(16, 0, 3, leaky(0.2f), good)));
    ASSERT_TRUE(shakeGated.other && shakeGated.other->grainy);
    EXPECT_EQ(shakeGated.chooseBlock, 8);
    EXPECT_TRUE(shakeGated.chooseFloor);
    EXPECT_EQ(shakeGated.other->chooseBlock, 16);
    EXPECT_FALSE(shakeGated.other->chooseFloor);
    EXPECT_EQ(shakeGated.other->chooseConvs[0].in, 255);
    EXPECT_EQ(DeblurModel::gateStatistics(*shakeGated.other), 255);
    EXPECT_EQ(DeblurModel::parseWeights(finer(4, 1, 2, good, good)).chooseConvs[0].in, 30);
    EXPECT_EQ(count(shakeGated, "If"), 1);
    EXPECT_EQ(shakeGated.other->chooseBand, 0.0f);
    // A band: both networks' Ifs, each answering zeros where its share is 0.
    const DeblurModel::Weights blended =
        DeblurModel::parseWeights(choice(2, banked(0, 2, 3, 5), finer(16, 0, 3, leaky(0.2f), good, 4.0f)));
    ASSERT_TRUE(blended.other);
    EXPECT_EQ(blended.other->chooseBand, 4.0f);
    EXPECT_EQ(blended.other->chooseConvs[0].in, 255);
    EXPECT_EQ(blended.chooseBand, 0.0f);
    EXPECT_EQ(count(*blended.other, "If"), 2);

    // A network answering several views of a tile: their count, then one network's whole file.
    auto viewed = [&](int32_t views, const std::string& network) {
        std::string f = "LDWV";
        f.append(reinterpret_cast<const char*>(&views), 4);
        return f + network;
    };
    const DeblurModel::Weights vw = DeblurModel::parseWeights(viewed(4, leaky(0.2f)));
    EXPECT_EQ(vw.views, 4);
    EXPECT_FLOAT_EQ(vw.slope, 0.2f);
    EXPECT_EQ(shapes(vw), shapes(l));
    EXPECT_EQ(l.views, 1);
    EXPECT_EQ(DeblurModel::parseWeights(viewed(2, cleaning(2, 0, 1, 0.1f, good))).cleanWidth, 2);
    const DeblurModel::Weights viewedBranches =
        DeblurModel::parseWeights(choice(2, viewed(2, good), choice(3, viewed(4, leaky(0.2f)), good)));
    ASSERT_TRUE(viewedBranches.grainy && viewedBranches.other && viewedBranches.other->grainy);
    EXPECT_EQ(viewedBranches.grainy->views, 2);
    EXPECT_EQ(viewedBranches.other->grainy->views, 4);
    EXPECT_EQ(viewedBranches.other->views, 1);
    // Three more readings of the network through Slices, its weights held once.
    EXPECT_EQ(count(l, "Slice"), 0);
    EXPECT_EQ(count(vw, "Slice"), 3 * 3);
    EXPECT_EQ(count(vw, "Conv"), 4 * count(l, "Conv"));
    const auto floatBytes = [](const DeblurModel::Weights& weights) {
        size_t n = 0;
        for (const OnnxWriter::Initializer& t : DeblurModel::build(weights).graph.initializers)
            n += t.dataType == OnnxWriter::FLOAT ? t.raw.size() : 0;
        return n;
    };
    EXPECT_EQ(floatBytes(vw), floatBytes(l) + 4); // and the mean's factor

    // A half-scale route: its gate's DCT block, floor and hidden units, its
    // two layers (three spectra's statistics to the hidden units, to 1),
    // then the whole file of its inner choice.
    auto route = [&](int32_t block, int32_t floor, int32_t hidden, const std::string& inner) {
        std::string f = "LDWH";
        for (int32_t v : {block, floor, hidden})
            f.append(reinterpret_cast<const char*>(&v), 4);
        const size_t statistics = 3 * size_t(std::max(block * block - 1, 0)) * (floor == 1 ? 2 : 1);
        f += std::string((size_t(std::max(hidden, 0)) * (statistics + 1) + std::max(hidden, 0) + 1) * 4, '\0');
        return f + inner;
    };
    const std::string shakeChoice = finer(16, 0, 2, leaky(0.2f), good, 4.0f);
    const DeblurModel::Weights routed =
        DeblurModel::parseWeights(choice(2, banked(0, 2, 3, 5), route(16, 0, 3, shakeChoice)));
    ASSERT_TRUE(routed.other && routed.other->halfInner && routed.other->halfInner->grainy);
    const DeblurModel::Weights& half = *routed.other;
    EXPECT_EQ(half.halfHidden, 3);
    EXPECT_EQ(half.halfBlock, 16);
    EXPECT_FALSE(half.halfFloor);
    Shapes halfShapes;
    for (const DeblurModel::Conv& c : half.halfConvs)
        halfShapes.push_back({c.out, c.in, c.size});
    EXPECT_EQ(halfShapes, (Shapes{{3, 765, 1}, {1, 3, 1}}));
    EXPECT_TRUE(half.convs.empty());
    EXPECT_EQ(half.halfInner->chooseBand, 4.0f);
    EXPECT_FLOAT_EQ(half.halfInner->grainy->slope, 0.2f);
    EXPECT_EQ(routed.grainy->bins, 2);
    EXPECT_EQ(count(half, "Resize"), 1);
    EXPECT_EQ(count(half, "Where"), 1);
    EXPECT_EQ(count(half, "If"), 2);       // the inner choice's, blending within its band
    EXPECT_EQ(count(routed, "Resize"), 0); // in the outer choice's branch
    const DeblurModel::Weights whole = DeblurModel::parseWeights(route(8, 1, 2, choice(1, viewed(2, good), good)));
    EXPECT_EQ(whole.halfConvs.at(0).in, 3 * 126);
    EXPECT_EQ(whole.halfInner->grainy->views, 2);
    std::string nanRoute = route(16, 0, 2, shakeChoice);
    std::memcpy(nanRoute.data() + 16 + 4 * 100, &notANumber, 4);
    std::string nanRouteLogit = route(16, 0, 2, shakeChoice);
    std::memcpy(nanRouteLogit.data() + nanRouteLogit.size() - shakeChoice.size() - 4, &notANumber, 4);
    const std::string plainChoice = choice(1, good, good);

    std::string nan = good;
    std::memcpy(nan.data() + 12 + 4 * 5, &notANumber, 4);
    const std::pair<std::string, std::string> bad[] = {
        {"", "not a weights file"},
        {"LDWZ" + good.substr(4), "not a weights file"},
        {banked(0, 2, 3, 3).substr(0, banked(0, 2, 3, 3).size() - 4), "too short"},
        {banked(0, 2, 3, 3) + "x", "longer than its network"},
        {banked(0, 0, 3, 3), "implausible bank"},
        {banked(0, 300, 3, 1), "implausible bank"},
        {banked(0, 2, 0, 3), "implausible bank"},
        {banked(0, 2, 3, 4), "implausible bank"},
        {banked(0, 2, 3, 9), "implausible bank"},
        {banked(2, 2, 3, 3), "bank with a full-resolution stage"},
        {banked(0, 2, 3, 3, 24).substr(0, banked(0, 2, 3, 3, 24).size() - 4), "too short"},
        {banked(0, 2, 3, 3, 24) + "x", "longer than its network"},
        {banked(0, 2, 3, 4, 24), "implausible bank"},
        {banked(2, 2, 3, 3, 24), "bank with a full-resolution stage"},
        {banked(0, 2, 3, 3, 24, true).substr(0, banked(0, 2, 3, 3, 24, true).size() - 4), "too short"},
        {std::string(banked(0, 2, 3, 3, 24)).replace(0, 4, "LDW9"), "too short"},
        {banked(0, 2, 3, 3, 24, true) + "x", "longer than its network"},
        {std::string(banked(0, 2, 3, 3, 24, true)).replace(0, 4, "LDWA"), "too short"},
        {banked(0, 2, 3, 3, 24, true, true) + "x", "longer than its network"},
        {nanBank, "not finite"},
        {full(0), "implausible full-resolution stage"},
        {refined(0), "implausible second tail"},
        {refined(2).substr(0, refined(2).size() - 4), "too short"},
        {gated(2, 0), "implausible tile-wide gate"},
        {gated(2, 3).substr(0, gated(2, 3).size() - 4), "too short"},
        {full(2).substr(0, full(2).size() - 4), "too short"},
        {"LDW3" + leaky(0.1f).substr(4), "implausible quarter-resolution part"},
        {u.substr(0, u.size() - 4), "too short"},
        {leaky(-0.5f), "implausible slope"},
        {leaky(notANumber), "implausible slope"},
        {leaky(0.1f).substr(0, 14), "too short"},
        {good.substr(0, good.size() - 4), "too short"},
        {good + "x", "longer than its network"},
        {header(0, 0), "implausible"},
        {header(4, -1), "implausible"},
        {header(100000, 1), "implausible"},
        {nan, "not finite"},
        {cleaning(0, 0, 1, 0.1f, good), "implausible cleaning stage"},
        {cleaning(2, -1, 1, 0.1f, good), "implausible cleaning stage"},
        {cleaning(2, 0, 0, 0.1f, good), "implausible cleaning stage"},
        {cleaning(2, 0, 1, 1.0f, good), "implausible cleaning stage"},
        {cleaning(2, 0, 1, notANumber, good), "implausible cleaning stage"},
        {cleaning(2, 0, 1, 0.1f, "").substr(0, cleaning(2, 0, 1, 0.1f, "").size() - 4), "too short"},
        {cleaning(2, 0, 1, 0.1f, ""), "not a weights file"},
        {cleaning(2, 0, 1, 0.1f, good + "x"), "longer than its network"},
        {cleaning(2, 0, 1, 0.1f, good.substr(0, good.size() - 4)), "too short"},
        {cleaning(2, 0, 1, 0.1f, cleaning(2, 0, 1, 0.1f, good)), "cleaning stage before another"},
        {nanStage, "not finite"},
        {nanGate, "not finite"},
        {choice(0, good, good), "implausible choice of networks"},
        {choice(300, good, good), "implausible choice of networks"},
        {choice(1, good, good).substr(0, 12), "too short"},
        {choice(1, good, good, -1), "implausible length"},
        {choice(1, good, good, int32_t(2 * good.size() + 1)), "implausible length"},
        {choice(1, good, good, int32_t(good.size() - 4)), "too short"},
        {choice(1, good, ""), "not a weights file"},
        {choice(1, "", good), "not a weights file"},
        {choice(1, good + "x", good), "longer than its network"},
        {choice(1, choice(1, good, good), good), "choice of networks inside another"},
        {choice(1, good, choice(1, choice(1, good, good), good)), "choice of networks inside another"},
        {choice(1, good, choice(1, good, choice(1, good, good))), "inside another inside a third"},
        {choice(1, good, choice(1, good, good).substr(0, 12)), "too short"},
        {nanChoice, "not finite"},
        {finer(1, 0, 1, good, good), "implausible spectrum"},
        {finer(64, 0, 1, good, good), "implausible spectrum"},
        {finer(16, 2, 1, good, good), "implausible spectrum"},
        {finer(16, 0, 0, good, good), "implausible choice of networks"},
        {finer(16, 0, 1, good, good).substr(0, 40), "too short"},
        {finer(16, 0, 1, good, good, -1.0f), "implausible band"},
        {finer(16, 0, 1, good, good, notANumber), "implausible band"},
        {finer(16, 0, 1, good, good, std::numeric_limits<float>::infinity()), "implausible band"},
        {finer(16, 0, 1, good, good, 1e-40f), "implausible band"}, // its ramp would be infinite
        {finer(16, 0, 1, good, good, 2.0f).substr(0, 16), "too short"},
        {finer(16, 0, 1, finer(16, 0, 1, good, good), good), "choice of networks inside another"},
        {finer(16, 0, 1, good, finer(16, 0, 1, good, choice(1, good, good))), "inside another inside a third"},
        {viewed(3, good), "implausible count of views"},
        {viewed(0, good), "implausible count of views"},
        {viewed(4, good).substr(0, 6), "too short"},
        {viewed(4, ""), "not a weights file"},
        {viewed(4, good + "x"), "longer than its network"},
        {viewed(4, viewed(2, good)), "views of something other than one network"},
        {viewed(4, choice(1, good, good)), "views of something other than one network"},
        {choice(1, good, viewed(2, choice(1, good, good))), "views of something other than one network"},
        {route(16, 0, 2, plainChoice).substr(0, 20), "too short"},
        {route(16, 0, 2, "").substr(0, route(16, 0, 2, "").size() - 4), "too short"},
        {nanRoute, "not finite"},
        {nanRouteLogit, "not finite"},
        {route(1, 0, 2, plainChoice), "implausible spectrum for its half-scale route's gate"},
        {route(33, 0, 2, plainChoice), "implausible spectrum for its half-scale route's gate"},
        {route(16, 2, 2, plainChoice), "implausible spectrum for its half-scale route's gate"},
        {route(16, 0, 0, plainChoice), "implausible half-scale route"},
        {route(16, 0, 300, plainChoice), "implausible half-scale route"},
        {route(16, 0, 2, good), "holds no choice of networks"},
        {route(16, 0, 2, viewed(2, good)), "holds no choice of networks"},
        {route(16, 0, 2, ""), "holds no choice of networks"},
        {route(16, 0, 2, plainChoice + "x"), "longer than its network"},
        {route(16, 0, 2, route(16, 0, 2, plainChoice)), "half-scale route inside another"},
        {route(16, 0, 2, choice(1, good, route(16, 0, 2, plainChoice))), "half-scale route inside another"},
        {choice(1, route(16, 0, 2, plainChoice), good), "half-scale route as its grainy tiles' network"},
        {route(16, 0, 2, choice(1, route(16, 0, 2, plainChoice), good)), "half-scale route as its grainy"},
        {viewed(2, route(16, 0, 2, plainChoice)), "views of something other than one network"},
        {choice(1, good, choice(1, good, route(16, 0, 2, plainChoice))), "inside another inside a third"},
        {choice(1, good, route(16, 0, 2, choice(1, good, plainChoice))), "inside another inside a third"},
    };
    for (const auto& [bytes, reason] : bad) {
        try {
            DeblurModel::parseWeights(bytes);
            ADD_FAILURE() << "accepted: " << reason;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(DeblurModel::readWeights("/nonexistent/Deblur01.weights"), std::runtime_error);
}
