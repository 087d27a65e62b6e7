// End to end: the stand-in host drives the real process (Start without the
// window) and a replay with the parameters the process returned gives the
// same image.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "MainJob.h"
#include "cmm/IccBytes.h"
#include "cmm/BuiltinProfiles.h"
#include "cmm/ProcessorFactory.h"
#include "cmm/ProfileManager.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/inotify.h>
#include <unistd.h>

using namespace Veltrin;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";

StandinHost::HostImage image(int w, int h, int planes)
{
    StandinHost::HostImage img;
    img.width = w;
    img.height = h;
    img.planes = planes;
    img.pixels.resize(std::size_t(w) * h * planes);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int p = 0; p < planes; ++p)
                img.pixels[img.sampleOffset(x, y, p)] = std::uint8_t(((x / 6 + y / 6) % 2 ? 210 : 40) + p * 10);
    return img;
}

// A 5 x 5 box blur of every plane.
StandinHost::HostImage blurred(const StandinHost::HostImage& in)
{
    StandinHost::HostImage out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            for (int p = 0; p < in.planes; ++p) {
                int sum = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        sum += in.pixels[in.sampleOffset(std::clamp(x + dx, 0, in.width - 1),
                                                         std::clamp(y + dy, 0, in.height - 1), p)];
                out.pixels[out.sampleOffset(x, y, p)] = std::uint8_t((sum + 12) / 25);
            }
    return out;
}

// Mean squared Laplacian of plane 1 away from the border.
double sharpness(const StandinHost::HostImage& img)
{
    double sum = 0;
    int n = 0;
    for (int y = 2; y < img.height - 2; ++y)
        for (int x = 2; x < img.width - 2; ++x) {
            const auto at = [&](int xx, int yy) { return double(img.pixels[img.sampleOffset(xx, yy, 1)]); };
            const double l = 4 * at(x, y) - at(x - 1, y) - at(x + 1, y) - at(x, y - 1) - at(x, y + 1);
            sum += l * l;
            ++n;
        }
    return sum / n;
}

class MainJobTest : public ::testing::Test {
protected:
    MainJob::JobOptions options(const std::string& params) const
    {
        MainJob::JobOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.parameters = params;
        o.timeoutSeconds = 60;
        return o;
    }
    ScratchDir dir_{"lumidor-mainjob"};
};

TEST_F(MainJobTest, EveryModeRunsAndTheReplayGivesTheSameImage)
{
    const auto in = image(72, 56, 3);
    for (int mode = 1; mode <= 5; ++mode) {
        const MainJob::JobResult first = MainJob::runJob(options(MainJob::defaultParameters(mode)), in);
        ASSERT_EQ(first.startResult, 0) << mode;
        EXPECT_EQ(first.exitStatus, 0);
        EXPECT_NE(first.image.pixels, in.pixels) << mode;
        ASSERT_FALSE(first.parameters.empty());
        const MainJob::JobResult replay = MainJob::runJob(options(first.parameters), in);
        ASSERT_EQ(replay.startResult, 0);
        EXPECT_EQ(replay.image.pixels, first.image.pixels) << mode;
    }
}

TEST_F(MainJobTest, GrayImageRunsThroughTheWorkingFormat)
{
    const auto in = image(48, 40, 1);
    const MainJob::JobResult r = MainJob::runJob(options(MainJob::defaultParameters(4)), in);
    ASSERT_EQ(r.startResult, 0);
    EXPECT_NE(r.image.pixels, in.pixels);
}

// A 16-bit gray image runs as image mode 10 and comes back in 16 bits: a
// smooth ramp keeps steps finer than an 8-bit sample.
TEST_F(MainJobTest, Gray16BitImageStays16Bit)
{
    StandinHost::HostImage in;
    in.width = 64;
    in.height = 16;
    in.planes = 1;
    in.bytesPerSample = 2;
    in.pixels.resize(std::size_t(in.width) * in.height * 2);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const auto v = std::uint16_t(8000 + x * 37 + y * 5); // host range 0..32768
            std::memcpy(in.pixels.data() + in.sampleOffset(x, y, 0), &v, 2);
        }
    const MainJob::JobResult r = MainJob::runJob(options(MainJob::defaultParameters(4)), in);
    ASSERT_EQ(r.startResult, 0);
    EXPECT_EQ(r.exitStatus, 0);
    ASSERT_EQ(r.image.bytesPerSample, 2);
    int fine = 0; // samples that no 8-bit value would give back
    for (int y = 0; y < r.image.height; ++y)
        for (int x = 0; x < r.image.width; ++x) {
            std::uint16_t v;
            std::memcpy(&v, r.image.pixels.data() + r.image.sampleOffset(x, y, 0), 2);
            EXPECT_LE(v, 32768);
            EXPECT_GT(v, 6000);
            const std::uint32_t d = std::uint32_t(v) * 255 % 32768; // off an 8-bit level by d / 32768
            if (std::min(d, 32768 - d) > 1000)
                ++fine;
        }
    EXPECT_GT(fine, r.image.width * r.image.height / 2);
}

TEST_F(MainJobTest, DeblurPathsRaiseSharpnessOfABlurredImage)
{
    const auto in = blurred(image(96, 72, 3));
    const double before = sharpness(in);
    struct Case {
        bool neural, classic;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        const MainJob::JobResult r = MainJob::runJob(options(MainJob::deblurParameters(c.neural, c.classic)), in);
        ASSERT_EQ(r.startResult, 0) << c.neural << c.classic;
        EXPECT_EQ(r.exitStatus, 0) << c.neural << c.classic; // the runtime ends before the process
        EXPECT_GT(sharpness(r.image), 1.2 * before) << c.neural << c.classic;
        EXPECT_NE(r.parameters.find(c.neural ? "v true\n    n skAI" : "v false\n    n skAI"), std::string::npos);
    }
}

// The README's ready parameter trees (docs/images/*.info) run, and the
// process takes every value of each as it stands: the tree it returns holds
// them all.
TEST_F(MainJobTest, TheReadmeTreesRunWithTheirValues)
{
    const auto in = blurred(image(72, 56, 3));
    int trees = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMIDOR_SOURCE_DIR) + "/docs/images")) {
        if (entry.path().extension() != ".info")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++trees;
        std::ifstream file(entry.path());
        const std::string tree((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const MainJob::JobResult r = MainJob::runJob(options(tree), in);
        ASSERT_EQ(r.startResult, 0);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_NE(r.image.pixels, in.pixels);
        // Each item's value and code, as "v VALUE" then "n CODE".
        std::size_t at = 0, items = 0;
        while ((at = tree.find("\n    v ", at)) != std::string::npos) {
            const std::size_t code = tree.find("\n    n ", at + 1);
            ASSERT_NE(code, std::string::npos);
            const std::string item = tree.substr(at, tree.find('\n', code + 1) - at);
            EXPECT_NE(r.parameters.find(item), std::string::npos) << item << " in\n" << r.parameters;
            at = code;
            ++items;
        }
        EXPECT_GE(items, 3u);
    }
    EXPECT_GE(trees, 3);
}

// A checkerboard in the host's encoding of the mode: 8-bit, 16-bit (0..32768)
// or float, with a transparency plane.
// A 0..1 value as a host sample (16-bit hosts use 0..32768).
void putSample(unsigned char* at, int bytes, double v)
{
    if (bytes == 1)
        *at = static_cast<unsigned char>(v * 255 + 0.5);
    else if (bytes == 2) {
        const auto s = static_cast<std::uint16_t>(v * 32768 + 0.5);
        std::memcpy(at, &s, 2);
    } else {
        const float s = float(v);
        std::memcpy(at, &s, 4);
    }
}

StandinHost::FileImage modeImage(std::int16_t mode, int planes, int bytes, int w, int h)
{
    StandinHost::FileImage f;
    f.imageMode = mode;
    f.transparency = true;
    f.image.width = w;
    f.image.height = h;
    f.image.planes = planes + 1;
    f.image.bytesPerSample = bytes;
    f.image.pixels.resize(std::size_t(w) * h * f.image.planes * bytes);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int p = 0; p < f.image.planes; ++p) {
                const double v = p == planes ? 0.8 : ((x / 6 + y / 6) % 2 ? 0.8 : 0.2) + p * 0.04;
                putSample(f.image.pixels.data() + f.image.sampleOffset(x, y, p), bytes, v);
            }
    return f;
}

double sampleAt(const StandinHost::HostImage& img, int x, int y, int plane)
{
    const unsigned char* at = img.pixels.data() + img.sampleOffset(x, y, plane);
    if (img.bytesPerSample == 1)
        return *at / 255.0;
    if (img.bytesPerSample == 2) {
        std::uint16_t s;
        std::memcpy(&s, at, 2);
        return s / 32768.0;
    }
    float s;
    std::memcpy(&s, at, 4);
    return s;
}

// Samples that differ from the other image's in one plane.
int changedSamples(const StandinHost::HostImage& img, const StandinHost::HostImage& before, int plane)
{
    int changed = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            changed += std::abs(sampleAt(img, x, y, plane) - sampleAt(before, x, y, plane)) > 0.01;
    return changed;
}

// The mean of one plane: the blur runs on the host's own planes and keeps it.
double planeMean(const StandinHost::HostImage& img, int plane)
{
    double sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            sum += sampleAt(img, x, y, plane);
    return sum / (double(img.width) * img.height);
}

// Every host mode runs with transparency on an image of one tile: every
// colour plane is blurred, the mean colour stays, and the transparency comes
// back as it was.
TEST_F(MainJobTest, HostModesWithTransparencyRun)
{
    struct Case {
        std::int16_t mode;
        int planes, bytes;
    };
    for (const Case c : {Case{1, 1, 1}, Case{4, 4, 1}, Case{9, 3, 1}, Case{10, 1, 2}, Case{11, 3, 2}, Case{12, 3, 2},
                         Case{13, 4, 2}, Case{16, 3, 4}, Case{17, 1, 4}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const auto in = modeImage(c.mode, c.planes, c.bytes, 60, 44);
        const MainJob::JobResult r = MainJob::runJob(options(MainJob::defaultParameters(4)), in, "checks.tif");
        ASSERT_EQ(r.startResult, 0);
        EXPECT_EQ(r.exitStatus, 0);
        ASSERT_EQ(r.image.pixels.size(), in.image.pixels.size());
        for (int p = 0; p < c.planes; ++p)
            EXPECT_GT(changedSamples(r.image, in.image, p), 100) << "plane " << p;
        for (int p = 0; p < c.planes; ++p)
            EXPECT_NEAR(planeMean(r.image, p), planeMean(in.image, p), 0.02) << "plane " << p;
        EXPECT_EQ(changedSamples(r.image, in.image, c.planes), 0);
        EXPECT_NEAR(sampleAt(r.image, 7, 5, c.planes), 0.8, 0.005);
    }
}


// An image of one colour model: a uniform left half, a checker right half.
StandinHost::FileImage halvesImage(std::int16_t mode, int planes, int bytes, const std::vector<unsigned char>& icc)
{
    StandinHost::FileImage f;
    f.imageMode = mode;
    f.iccProfile = icc;
    f.image.width = 96;
    f.image.height = 64;
    f.image.planes = planes;
    f.image.bytesPerSample = bytes;
    f.image.pixels.resize(std::size_t(96) * 64 * planes * bytes);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            for (int p = 0; p < planes; ++p) {
                const double v = x < 48 ? 0.35 + 0.1 * p : ((x / 5 + y / 5) % 2 ? 0.75 : 0.25);
                putSample(f.image.pixels.data() + f.image.sampleOffset(x, y, p), bytes, v);
            }
    return f;
}

// A host pixel in Lab (L, a, b), through the colour engine from the model's
// float layout (host CMYK holds 1 as no ink).
std::array<double, 3> hostLab(const StandinHost::HostImage& img, int x, int y, DataStorage::ChannelSet model,
                              const CMM::cProfile::ptr_t& profile)
{
    using namespace DataStorage;
    float px[4] = {};
    for (int p = 0; p < img.planes; ++p) {
        const double v = sampleAt(img, x, y, p);
        px[p] = float(model == kSetCMYK ? 1.0 - v : v);
    }
    const PixelFormat from(model, kTypeFloat), lab(ChannelSet(kSetLab), kTypeFloat);
    const auto processing = CreateCMMProcessing(
        from, profile, lab, cManagerCMM_Profile::instance()->GetProfile(QStringLiteral("*Lab")), sXFormOptions{});
    float out[3] = {};
    if (processing)
        processing->Process(px, out, 1);
    return {out[0] * 100.0, out[1] * 255.0 - 128.0, out[2] * 255.0 - 128.0};
}

std::vector<unsigned char> cmykProfileBytes()
{
    CMM::RegisterProfileResources();
    QFile f(QString::fromLatin1(CMM::kCMYKResource));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

// Gray, CMYK and Lab images run every mode in their own colours: the Tilt
// Shift, Iris and Motion blurs leave the inside of the uniform half as it was,
// and the deblur keeps their colours (through float RGB and back) within
// ΔE76 2.
TEST_F(MainJobTest, ColourModelsKeepTheirColours)
{
    using namespace DataStorage;
    struct Case {
        std::int16_t mode;
        int planes, bytes;
        ChannelSet model;
        bool embedded;
    };
    const auto cmykIcc = cmykProfileBytes();
    ASSERT_FALSE(cmykIcc.empty());
    for (const Case c :
         {Case{1, 1, 1, kSetGray, false}, Case{17, 1, 4, kSetGray, false}, Case{4, 4, 1, kSetCMYK, true},
          Case{13, 4, 2, kSetCMYK, false}, Case{9, 3, 1, kSetLab, false}, Case{12, 3, 2, kSetLab, false}}) {
        const auto in = halvesImage(c.mode, c.planes, c.bytes, c.embedded ? cmykIcc : std::vector<unsigned char>{});
        const CMM::cProfile::ptr_t profile =
            c.model == kSetLab ? cManagerCMM_Profile::instance()->WorkingProfile(4) : CMM::cProfile::ptr_t{};
        for (int mode = 1; mode <= 5; ++mode) {
            SCOPED_TRACE("host mode " + std::to_string(c.mode) + ", filter mode " + std::to_string(mode));
            const MainJob::JobResult r = MainJob::runJob(options(MainJob::defaultParameters(mode)), in, "halves.tif");
            ASSERT_EQ(r.startResult, 0);
            ASSERT_EQ(r.image.pixels.size(), in.image.pixels.size());
            double worst = 0;
            int changed = 0;
            for (int y = 16; y < 48; ++y)
                for (int x = 12; x < 36; ++x) {
                    for (int p = 0; p < c.planes; ++p)
                        changed += sampleAt(r.image, x, y, p) != sampleAt(in.image, x, y, p);
                    const auto a = hostLab(in.image, x, y, c.model, profile),
                               b = hostLab(r.image, x, y, c.model, profile);
                    worst = std::max(worst, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
                }
            // CMYK comes back re-separated (other inks), but in its colour.
            if (mode == 1) {
                EXPECT_LE(worst, 2.0);
            }
            // Integer samples come back exact; a float blur of a uniform area
            // may move by rounding. The radial blur reaches every pixel.
            if (mode >= 2 && mode <= 4) {
                EXPECT_EQ(c.bytes == 4 ? 0 : changed, 0);
            }
            if (mode >= 2 && mode <= 4 && c.bytes == 4) {
                EXPECT_LE(worst, 0.01);
            }
        }
    }
}

// A CMYK document whose profile has no usable tables: the deblur cannot
// convert it, fails, and nothing is written back.
TEST_F(MainJobTest, DeblurOfAnUnconvertibleImageWritesNothing)
{
    IccBytes::Header h;
    h.deviceClass = "prtr";
    h.colorSpace = "CMYK";
    h.pcs = "Lab ";
    const QByteArray icc =
        IccBytes::profile(h, {{"wtpt", IccBytes::xyz(0.9642, 1.0, 0.8249)}, {"desc", IccBytes::desc("no tables")}});
    const auto in = halvesImage(4, 4, 1, std::vector<unsigned char>(icc.begin(), icc.end()));
    const MainJob::JobResult r = MainJob::runJob(options(MainJob::defaultParameters(1)), in, "broken.tif");
    EXPECT_NE(r.startResult, 0);
    EXPECT_EQ(r.image.pixels, in.image.pixels);
}

// The model file is read by the neural deblur alone: the other modes and the
// classic path never open it, so a huge or missing one costs them nothing.
// The model folder holds a 4 GiB sparse file, watched with inotify; the
// network's log says whether a load was asked for.
TEST_F(MainJobTest, OnlyTheNeuralPathReadsTheModelFile)
{
    const std::filesystem::path models = dir_ / "models", model = models / "Deblur01.ox";
    std::filesystem::create_directories(models);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, models.c_str(), IN_OPEN | IN_ACCESS), 0);
    // Whether the model file was opened or read since the last call.
    auto touched = [&] {
        bool seen = false;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                seen = seen || (e->len && std::string(e->name) == model.filename().string());
                p += sizeof(inotify_event) + e->len;
            }
        return seen;
    };
    const auto in = image(96, 64, 3);
    struct Case {
        const char* name;
        std::string tree;
        bool neural;
        bool present = true; // else no model file at all
    };
    const Case cases[] = {{"classic deblur", MainJob::deblurParameters(false, true), false},
                          {"Tilt Shift", MainJob::defaultParameters(2), false},
                          {"Iris Blur", MainJob::defaultParameters(3), false},
                          {"Motion Blur", MainJob::defaultParameters(4), false},
                          {"Motion Blur, no model file", MainJob::defaultParameters(4), false, false},
                          {"Radial Blur", MainJob::defaultParameters(5), false},
                          {"neural deblur", MainJob::deblurParameters(true, false), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(model);
        if (c.neural) {
            // The real network, for a run that must read it.
            std::filesystem::copy_file(std::string(LUMIDOR_BINARY_DIR) + "/share/lumidor/Deblur01.ox", model);
        } else if (c.present) {
            std::ofstream(model).put('\0');
            std::filesystem::resize_file(model, std::uintmax_t(4) << 30);
        }
        touched();
        MainJob::JobOptions o = options(c.tree);
        o.environment = {"LUMIDOR_RESOURCES_DIR=" + models.string(), "VELTRIN_LOG_RULES=lib.nn=debug"};
        const MainJob::JobResult r = MainJob::runJob(o, in);
        EXPECT_EQ(r.startResult, 0);
        EXPECT_NE(r.image.pixels, in.pixels);
        EXPECT_EQ(touched(), c.neural);
        EXPECT_EQ(r.log.find("LoadedModel(") != std::string::npos, c.neural);
    }
    ::close(watch);
}

// Memory runs out: under an address-space limit that the process's start
// fits in but the run does not, a mode fails as an ordinary failure (the log
// says "Memory insufficient.", nothing is written back, the process ends
// normally) or, where it fits after all, delivers its result; never a crash.
// With the limit raised the same run succeeds. The limits come
// from the process's own peaks (VmPeak) on a tiny image and on this one, with
// one malloc arena so that the peaks are the memory used, not reservations.
TEST_F(MainJobTest, RunningOutOfMemoryIsAReportedFailure)
{
    const auto tiny = image(64, 64, 3);
    const auto in = image(1500, 1200, 3);
    struct Case {
        const char* name;
        std::string tree;
        bool mayFitStarved = false;
    };
    const Case cases[] = {{"classic deblur", MainJob::deblurParameters(false, true), true},
                          {"neural deblur", MainJob::deblurParameters(true, false)},
                          {"Tilt Shift", MainJob::defaultParameters(2), true},
                          {"Iris Blur", MainJob::defaultParameters(3), true},
                          {"Motion Blur", MainJob::defaultParameters(4), true},
                          {"Radial Blur", MainJob::defaultParameters(5), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainJob::JobOptions o = options(c.tree);
        o.environment = {"MALLOC_ARENA_MAX=1"};
        // The peaks move with how many pool threads a run happened to start;
        // on a busy machine the tiny run's can come out the larger: measure
        // the pair again then.
        MainJob::JobResult small, full;
        for (int attempt = 0; attempt < 3; ++attempt) {
            small = MainJob::runJob(o, tiny);
            full = MainJob::runJob(o, in);
            if (full.startResult != 0 || full.slavePeakVirtualKiB > small.slavePeakVirtualKiB)
                break;
        }
        ASSERT_EQ(full.startResult, 0);
        ASSERT_GT(full.slavePeakVirtualKiB, small.slavePeakVirtualKiB);

        // A quarter of the way from the tiny run's peak to this run's, and
        // never more than the image's own bytes above the tiny run's peak:
        // the start fits, the run (which holds the image at least twice) does
        // not, even where most of the growth is thread stacks (a blur whose
        // worker threads cannot start works on the calling thread).
        const std::int64_t grown = full.slavePeakVirtualKiB - small.slavePeakVirtualKiB;
        const std::int64_t imageKiB = std::int64_t(in.pixels.size()) / 1024;
        o.addressSpaceLimit = std::uint64_t(small.slavePeakVirtualKiB + std::min(grown / 4, imageKiB)) * 1024;
        const MainJob::JobResult starved = MainJob::runJob(o, in);
        EXPECT_EQ(starved.exitStatus, 0);
        if (c.mayFitStarved && starved.startResult == 0) {
            // A mode may fit the starved limit after all: Motion Blur works
            // in bands of a few megabytes, and it and Radial Blur work on fewer
            // threads when workers cannot start. Then the run must deliver a
            // result. The neural deblur cannot run without its session: it
            // must fail.
            EXPECT_NE(starved.image.pixels, in.pixels);
        } else {
            EXPECT_NE(starved.startResult, 0);
            EXPECT_NE(starved.log.find("Memory insufficient."), std::string::npos);
            EXPECT_EQ(starved.errorText, "Memory insufficient.");
            EXPECT_EQ(starved.image.pixels, in.pixels);
        }

        o.addressSpaceLimit = std::uint64_t(full.slavePeakVirtualKiB + 256 * 1024) * 1024;
        const MainJob::JobResult roomy = MainJob::runJob(o, in);
        EXPECT_EQ(roomy.startResult, 0);
        EXPECT_TRUE(roomy.errorText.empty());
        EXPECT_EQ(roomy.exitStatus, 0);
        EXPECT_NE(roomy.image.pixels, in.pixels);
    }
}

} // namespace

namespace {

// The host claims a 32767 x 32767 16-bit RGB document (6 GiB of samples)
// under an address-space limit that one copy of it fits but no mode's run
// does: every mode refuses it at once with "Memory insufficient.", before
// its memory grows, and answers normally. A document that fits the same
// limit still runs.
TEST_F(MainJobTest, DocumentWhoseRunCannotFitIsRefusedAtOnce)
{
    const auto tiny = image(64, 64, 3);
    const MainJob::JobResult small = MainJob::runJob(options(MainJob::defaultParameters(4)), tiny);
    ASSERT_EQ(small.startResult, 0);
    ASSERT_GT(small.slavePeakVirtualKiB, 0);
    const std::uint64_t limit = std::uint64_t(small.slavePeakVirtualKiB) * 1024 + (std::uint64_t(7) << 30);

    const std::string trees[] = {MainJob::deblurParameters(false, true), MainJob::deblurParameters(true, false),
                                 MainJob::deblurParameters(true, true),  MainJob::defaultParameters(2),
                                 MainJob::defaultParameters(3),          MainJob::defaultParameters(4),
                                 MainJob::defaultParameters(5)};
    for (const std::string& tree : trees) {
        SCOPED_TRACE(tree.substr(0, 200));
        StandinHost::HostOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.environment = {"VELTRIN_UNATTENDED=1", "QT_QPA_PLATFORM=offscreen"};
        o.addressSpaceLimit = limit;
        o.answerTimeoutMillis = 10000;
        StandinHost::StandinHost host(o);
        host.setImage(image(16, 16, 3));
        host.setParametersText(tree);
        StandinHost::ImageShape claim;
        claim.width = claim.height = 32767;
        claim.planes = 3;
        claim.imageMode = 11;
        claim.depth = 16;
        host.launch();
        host.selector(RPC::M2S_Prepare, StandinHost::makeFilterRecord(claim));
        const auto started = std::chrono::steady_clock::now();
        StandinHost::Reply r;
        ASSERT_NO_THROW(r = host.selector(RPC::M2S_Start, StandinHost::makeFilterRecord(claim)));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::int16_t result = 0;
        ASSERT_GE(r.payload.size(), 18u);
        std::memcpy(&result, r.payload.data() + 16, 2);
        EXPECT_NE(result, 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.payload.data() + 137), r.payload[136]),
                  "Memory insufficient.");
        EXPECT_LT(seconds, 1.0);
        host.selector(RPC::M2S_Finish, StandinHost::makeFilterRecord(claim));
        EXPECT_EQ(host.finishExchange(), 0);
        EXPECT_LT(host.slaveUsage().peakResidentKiB, 200 * 1024);
        QFile log(QString::fromStdString(host.appLogPath()));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("Memory insufficient."));

        MainJob::JobOptions fits = options(tree);
        fits.addressSpaceLimit = limit;
        const auto in = image(600, 400, 3);
        const MainJob::JobResult run = MainJob::runJob(fits, in);
        EXPECT_EQ(run.startResult, 0);
        EXPECT_NE(run.image.pixels, in.pixels);
    }
}

} // namespace
