// End to end: the stand-in host drives the real process (Start without the
// window) and a replay with the parameters the process returned gives the
// same image.
#include <gtest/gtest.h>

#include "MainJob.h"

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

}  // namespace
