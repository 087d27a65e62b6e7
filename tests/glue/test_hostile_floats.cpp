// 32-bit float documents holding samples the modes cannot blur as they are:
// NaN, plus and minus infinity, and the finite 3e38, one sample in six or a
// single one, through the stand-in host in every mode. As the host's samples
// come in, a NaN is taken as 0 and every other sample is held within
// +-65504: every document runs, and every sample it answers is finite.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "MainJob.h"
#include "StandinHost.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Veltrin;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";
constexpr int kWidth = 24, kHeight = 18, kPlanes = 3;


std::vector<float> samplesOf(const StandinHost::HostImage& img)
{
    std::vector<float> v(img.pixels.size() / sizeof(float));
    std::memcpy(v.data(), img.pixels.data(), v.size() * sizeof(float));
    return v;
}

// A smooth float RGB image within 0..1 with `value` at every sample whose
// index is a multiple of `every` (0: at one sample in the middle only).
StandinHost::HostImage document(float value, int every)
{
    std::vector<float> v(std::size_t(kWidth) * kHeight * kPlanes);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = 0.2f + 0.6f * float((i * 7) % 29) / 28.0f;
    if (every > 0)
        for (std::size_t i = 0; i < v.size(); i += std::size_t(every))
            v[i] = value;
    else
        v[(std::size_t(kHeight / 2) * kWidth + kWidth / 2) * kPlanes + 1] = value;
    StandinHost::HostImage img;
    img.width = kWidth;
    img.height = kHeight;
    img.planes = kPlanes;
    img.bytesPerSample = 4;
    img.pixels.resize(v.size() * sizeof(float));
    std::memcpy(img.pixels.data(), v.data(), img.pixels.size());
    return img;
}

class HostileFloats : public ::testing::Test {
protected:
    MainJob::JobResult run(const MainJob::ModeParameters& m, const StandinHost::HostImage& img) const
    {
        MainJob::JobOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.parameters = m.tree;
        o.timeoutSeconds = 60;
        o.environment = {"HOME=" + dir_.string()};
        return MainJob::runJob(o, img);
    }

    ScratchDir dir_{"lumidor-floats"};
};

// Every value at one sample in six and alone, in every mode: the run writes,
// and no sample it answers is a NaN or an infinity.
TEST_F(HostileFloats, EveryModeAnswersFiniteSamples)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Value {
        const char* name;
        float value;
    };
    const Value values[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN()}, {"+inf", inf}, {"-inf", -inf}, {"3e38", 3e38f}};
    for (const MainJob::ModeParameters& m : MainJob::everyModeParameters())
        for (const Value& v : values)
            for (const int every : {6, 0}) {
                SCOPED_TRACE(std::string(m.name) + ", " + v.name + (every ? " at one sample in six" : " alone"));
                const StandinHost::HostImage img = document(v.value, every);
                const MainJob::JobResult r = run(m, img);
                ASSERT_EQ(r.startResult, 0) << r.errorText;
                EXPECT_EQ(r.exitStatus, 0);
                ASSERT_EQ(r.image.pixels.size(), img.pixels.size());
                const std::vector<float> out = samplesOf(r.image);
                std::size_t nonFinite = 0;
                for (const float s : out)
                    nonFinite += std::isfinite(s) ? 0 : 1;
                EXPECT_EQ(nonFinite, 0u);
            }
}

// A NaN counts as 0 and an infinity as the bound: the answer is the one of
// the document that holds those values instead.
TEST_F(HostileFloats, NonFiniteSamplesCountAsTheirBounds)
{
    const MainJob::ModeParameters motion = MainJob::everyModeParameters()[4];
    struct Pair {
        float value, standsFor;
    };
    for (const Pair p : {Pair{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                         Pair{std::numeric_limits<float>::infinity(), 65504.0f}}) {
        SCOPED_TRACE(p.value);
        const MainJob::JobResult r = run(motion, document(p.value, 0));
        const MainJob::JobResult bounded = run(motion, document(p.standsFor, 0));
        ASSERT_EQ(r.startResult, 0) << r.errorText;
        ASSERT_EQ(bounded.startResult, 0) << bounded.errorText;
        EXPECT_EQ(r.image.pixels, bounded.image.pixels);
    }
}

} // namespace
