// Progress of the classic core: nested scopes keep the overall fraction
// monotonic, and split parts count into one shared total.
#include "filters/deblur/DeblurProgressBridge.h"
#include "filters/deblur/GuidedFilterProgress.h"

#include <QMutex>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Veltrin::Filters;
using Veltrin::DataStorage::ProgressData;
using Veltrin::DataStorage::ProgressScope;

namespace {

// Keeps the overall fraction after each step. The base Step() has to run first, so that the
// recorded value already includes the step being counted.
struct RecordingProgress : ProgressData {
    std::vector<double> seen;
    void Step() override
    {
        ProgressData::Step();
        seen.push_back(fraction.load());
    }
};

// Fills three interleaved channels with a fixed pattern between 0 and 1, so every run sees the
// same pixels. Element 3, for instance, gets 111 % 101 = 10, which is 0.1.
std::vector<float> smallImage(int w, int h)
{
    std::vector<float> v(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = float((i * 37) % 101) / 100.0f;
    return v;
}

} // namespace

TEST(DeblurProgress, NestedScopesKeepFractionMonotonic)
{
    for (bool denoise : {true, false}) {
        RecordingProgress progress;
        LumidorParams p;
        p.DeNoise = denoise;
        {
            // As the driver does: an outer scope with a stage for the part,
            // then the part's own scope with its read, filter and write stages.
            ProgressScope outer(&progress);
            progress.nextStage(0.9);
            {
                ProgressScope part(&progress);
                DeblurProgressBridge bridge(&progress, nullptr);
                // Dividing each weight by this total turns the part's stages into shares of one
                // range. The core announces its own stages through the same bridge, between the
                // read and write stages set here.
                const double total = deblurStageTotal(p);
                bridge.singleStepStage(0.2 / total);
                bridge.step();
                std::vector<float> img = smallImage(24, 20);
                ASSERT_TRUE(deblurClassicBuffer(img, 24, 20, p, bridge));
                bridge.singleStepStage(0.2 / total);
                bridge.step();
            }
            // The part took 0.9 of the range, so these two steps share the remaining tenth and
            // must end at 1.0.
            progress.nextStage(0.1);
            progress.setTotal(2);
            progress.Step();
            progress.Step();
        }
        // deblurStepsPerPart already counts the read and write steps made through the bridge, so
        // the extra 2 are the closing steps of the outer scope. That also makes size() - 3 the
        // index of the part's last step.
        ASSERT_EQ(int(progress.seen.size()), deblurStepsPerPart(p) + 2);
        for (std::size_t i = 1; i < progress.seen.size(); ++i)
            EXPECT_GE(progress.seen[i], progress.seen[i - 1] - 1e-12) << "step " << i;
        EXPECT_NEAR(progress.seen.back(), 1.0, 1e-9);
        // The part's range ends at 0.9.
        EXPECT_NEAR(progress.seen[progress.seen.size() - 3], 0.9, 1e-9);
        // Both scopes have been destroyed here, so each must have removed what it saved.
        EXPECT_TRUE(progress.savedScopes.empty());
    }
}

TEST(DeblurProgress, SharedTotalCountsUnderPartMutex)
{
    RecordingProgress progress;
    LumidorParams p;
    QMutex mutex;
    // The total for both parts is set once, before either starts. The parts run one after the
    // other here, each with its own bridge but the same mutex and the same counter.
    progress.setTotal(2 * deblurStepsPerPart(p));
    for (int part = 0; part < 2; ++part) {
        DeblurProgressBridge bridge(&progress, &mutex);
        bridge.step();
        std::vector<float> img = smallImage(16, 16);
        ASSERT_TRUE(deblurClassicBuffer(img, 16, 16, p, bridge));
        bridge.step();
    }
    EXPECT_EQ(progress.done.load(), 2 * deblurStepsPerPart(p));
    EXPECT_NEAR(progress.fraction.load(), 1.0, 1e-9);
    EXPECT_TRUE(progress.savedScopes.empty()); // parts open no scopes
}

TEST(DeblurProgress, CancelledBeforeStartStopsAtOnce)
{
    ProgressData progress;
    progress.requestCancel();
    DeblurProgressBridge bridge(&progress, nullptr);
    std::vector<float> img = smallImage(16, 16);
    EXPECT_FALSE(deblurClassicBuffer(img, 16, 16, LumidorParams{}, bridge));
    EXPECT_TRUE(progress.savedScopes.empty());
}

TEST(DeblurProgress, GuidedFilterEntryReportsTwentyFiveSteps)
{
    RecordingProgress progress;
    // 12 x 10 pixels give 120 luminance values and 360 interleaved colour values.
    std::vector<float> img = smallImage(12, 10), lum(120), out(360);
    for (std::size_t i = 0; i < lum.size(); ++i)
        lum[i] = deblurLuminance(&img[3 * i]);
    {
        ProgressScope top(&progress);
        guidedFilter({12, 10}, img.data(), lum.data(), 2, out.data(), &progress, 0.01f, nullptr);
    }
    ASSERT_EQ(progress.seen.size(), 25u);
    EXPECT_NEAR(progress.seen.back(), 1.0, 1e-9);
    // Cancelled: stops at the first checkpoint, counts nothing.
    RecordingProgress cancelled;
    cancelled.requestCancel();
    guidedFilter({12, 10}, img.data(), lum.data(), 2, out.data(), &cancelled, 0.01f, nullptr);
    EXPECT_TRUE(cancelled.seen.empty());
}
