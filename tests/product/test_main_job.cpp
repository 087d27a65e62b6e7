// End to end: the stand-in host drives the real process (Start without the
// window) and a replay with the parameters the process returned gives the
// same image.
#include <gtest/gtest.h>

#include "MainJob.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

using namespace Veltrin;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/glue/lumidor";

StandinHost::HostImage image(int w, int h, int planes) {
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
StandinHost::HostImage blurred(const StandinHost::HostImage& in) {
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
double sharpness(const StandinHost::HostImage& img) {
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

// The default deblur tree with the two path switches set.
std::string deblurTree(bool neural, bool classic) {
    std::string t = MainJob::defaultParameters(1);
    const auto set = [&](const std::string& code, bool on) {
        const std::string from = std::string("v ") + (on ? "false" : "true") + "\n    n " + code;
        const std::string to = std::string("v ") + (on ? "true" : "false") + "\n    n " + code;
        const auto at = t.find(from);
        if (at != std::string::npos) t.replace(at, from.size(), to);
    };
    set("skAI", neural);
    set("skTA", classic);
    return t;
}

class MainJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("lumidor-mainjob-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    MainJob::JobOptions options(const std::string& params) const {
        MainJob::JobOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.parameters = params;
        o.timeoutSeconds = 60;
        return o;
    }
    std::filesystem::path dir_;
};

TEST_F(MainJobTest, EveryModeRunsAndTheReplayGivesTheSameImage) {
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

TEST_F(MainJobTest, GrayImageRunsThroughTheWorkingFormat) {
    const auto in = image(48, 40, 1);
    const MainJob::JobResult r = MainJob::runJob(options(MainJob::defaultParameters(4)), in);
    ASSERT_EQ(r.startResult, 0);
    EXPECT_NE(r.image.pixels, in.pixels);
}

TEST_F(MainJobTest, DeblurPathsRaiseSharpnessOfABlurredImage) {
    const auto in = blurred(image(96, 72, 3));
    const double before = sharpness(in);
    struct Case { bool neural, classic; };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        const MainJob::JobResult r = MainJob::runJob(options(deblurTree(c.neural, c.classic)), in);
        ASSERT_EQ(r.startResult, 0) << c.neural << c.classic;
        EXPECT_GT(sharpness(r.image), 1.2 * before) << c.neural << c.classic;
        EXPECT_NE(r.parameters.find(c.neural ? "v true\n    n skAI" : "v false\n    n skAI"), std::string::npos);
    }
}

}  // namespace
