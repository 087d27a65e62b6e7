// The deblur's full-result stage cache and its preview box, with a stand-in
// network (the tests check which stages run and that cached and fresh runs
// agree, never how well the network restores).
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DeblurClassic.h"
#include "filters/deblur/DeblurEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

// Named: the fixtures below hold its types.
namespace DeblurEvaluationTesting {

using Stage = DeblurEvaluation::Stage;
using Log = std::vector<std::pair<Stage, double>>;

PixelPlane photo(ISize size, int seed = 0)
{
    PixelPlane p(kSetRGB, kTypeU8, size, nullptr);
    std::vector<uint8_t> v(std::size_t(size.width) * size.height);
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                v[std::size_t(y) * size.width + x] = uint8_t(128 + 60 * std::sin(0.13 * (x + seed) + 0.05 * id) +
                                                             50 * ((x / 9 + y / 13 + id) % 2 ? 1 : -1));
        const ChannelId ids[1] = {id};
        tSetData(p, p.rect(), v.data(), unsigned(size.width), PixelFormat(ids, 1, kTypeU8));
    }
    return p;
}

std::vector<uint8_t> samples(const PixelPlane& p, const IRect& r)
{
    std::vector<uint8_t> out(std::size_t(r.width()) * r.height() * 3);
    const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
    tGetData(p, r, out.data(), unsigned(r.width()) * 3u, PixelFormat(ids, 3, kTypeU8));
    return out;
}

// Dims the fine level a little: deterministic and unlike the identity.
const DeblurTileNetwork standIn = [](const DeblurTile& t, float* out) -> std::optional<std::string> {
    for (int i = 0; i < t.width * t.height * 3; ++i)
        out[i] = t.fine[i] * 0.9f + 0.03f;
    return std::nullopt;
};

LumidorParams both()
{
    LumidorParams p = LumidorParams::recordDefaults();
    p.Use_AI = true;
    return p;
}

} // namespace DeblurEvaluationTesting

using namespace DeblurEvaluationTesting;

class DeblurEvaluationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        evaluation.setNetwork(standIn);
        evaluation.setStageLog([this](Stage s, double w) { log.emplace_back(s, w); });
    }
    // The stages one full evaluation of p runs.
    Log Run(const LumidorParams& p, const PixelPlane& source)
    {
        log.clear();
        if (result.size() != source.size())
            result = PixelPlane(source);
        ProgressData progress;
        EXPECT_TRUE(evaluation.evaluateResult(source, result, p, &progress));
        return log;
    }
    DeblurEvaluation evaluation;
    PixelPlane result;
    Log log;
};

TEST_F(DeblurEvaluationTest, EachChangeRunsOnlyTheStagesItFeeds)
{
    const PixelPlane source = photo({160, 120});
    LumidorParams p = both();
    struct Step {
        const char* what;
        void (*change)(LumidorParams&);
        Log stages;
    };
    const Step steps[] = {
        {"first run", [](LumidorParams&) {}, {{Stage::Neural, 0.5}, {Stage::Classic, 0.4}, {Stage::Blend, 0.1}}},
        {"Radius", [](LumidorParams& q) { q.Radius = 3; }, {{Stage::Classic, 0.4}, {Stage::Blend, 0.1}}},
        {"Darken", [](LumidorParams& q) { q.Darken = 40; }, {{Stage::Blend, 0.1}}},
        {"nothing", [](LumidorParams&) {}, {}},
        {"Blur_AI",
         [](LumidorParams& q) { q.Blur_AI = 12; },
         {{Stage::Neural, 0.5}, {Stage::Classic, 0.4}, {Stage::Blend, 0.1}}},
        {"Use_TA off", [](LumidorParams& q) { q.Use_TA = false; }, {}},
        {"Use_TA on", [](LumidorParams& q) { q.Use_TA = true; }, {{Stage::Classic, 0.4}, {Stage::Blend, 0.1}}},
        // Both paths off is sanitized to the classic path alone, which the
        // cache then keeps like any other record.
        {"both off",
         [](LumidorParams& q) { q.Use_AI = q.Use_TA = false; },
         {{Stage::Classic, 0.8}, {Stage::Blend, 0.2}}},
        {"both off again", [](LumidorParams&) {}, {}},
        {"classic only", [](LumidorParams& q) { q.Use_TA = true; }, {}},
        {"classic only, Lighten", [](LumidorParams& q) { q.Lighten = 70; }, {{Stage::Blend, 0.2}}},
        {"neural only",
         [](LumidorParams& q) {
             q.Use_AI = true;
             q.Use_TA = false;
         },
         {}},
    };
    for (const Step& s : steps) {
        s.change(p);
        p = sanitized(p);
        EXPECT_EQ(Run(p, source), s.stages) << s.what;
        // Whatever the cache skipped, the result is that of a fresh run.
        DeblurEvaluation fresh;
        fresh.setNetwork(standIn);
        PixelPlane expected(source);
        ProgressData progress;
        ASSERT_TRUE(fresh.evaluateResult(source, expected, p, &progress)) << s.what;
        EXPECT_EQ(samples(result, result.rect()), samples(expected, expected.rect())) << s.what;
        EXPECT_EQ(evaluation.resultParams().Radius, p.Radius) << s.what;
    }
    // Neural only: the result is the network's own output, no blend on it.
    EXPECT_EQ(samples(result, result.rect()), samples(evaluation.neuralPlane(), result.rect()));
}

TEST_F(DeblurEvaluationTest, AnotherSourceSizeResetsTheCache)
{
    Run(both(), photo({96, 64}));
    EXPECT_EQ(Run(both(), photo({96, 64})), Log{});
    EXPECT_EQ(Run(both(), photo({64, 96})), (Log{{Stage::Neural, 0.5}, {Stage::Classic, 0.4}, {Stage::Blend, 0.1}}));
}

TEST_F(DeblurEvaluationTest, ClassicResultIsTheWholeImageClassicRun)
{
    const PixelPlane source = photo({150, 110});
    const LumidorParams p = LumidorParams::recordDefaults();
    Run(p, source);
    PixelPlane whole(source);
    ProgressData progress;
    ASSERT_TRUE(deblurClassic(source.rect(), source, whole, p, &progress));
    EXPECT_EQ(samples(result, source.rect()), samples(whole, source.rect()));
}

TEST_F(DeblurEvaluationTest, FailedOrCancelledStageRunsAgainNextTime)
{
    const PixelPlane source = photo({96, 80});
    Run(LumidorParams::recordDefaults(), source);
    const std::vector<uint8_t> before = samples(result, result.rect());

    evaluation.setNetwork([](const DeblurTile&, float*) -> std::optional<std::string> { return "no network"; });
    ProgressData progress;
    EXPECT_FALSE(evaluation.evaluateResult(source, result, both(), &progress));
    EXPECT_EQ(samples(result, result.rect()), before) << "a failed stage writes no result";
    EXPECT_FALSE(evaluation.resultParams().Use_AI);

    evaluation.setNetwork(standIn);
    LumidorParams darker = both();
    darker.Darken = 10;
    ProgressData cancelled;
    cancelled.requestCancel(true);
    EXPECT_FALSE(evaluation.evaluateResult(source, result, darker, &cancelled));
    EXPECT_EQ(Run(darker, source), (Log{{Stage::Neural, 0.5}, {Stage::Classic, 0.4}, {Stage::Blend, 0.1}}));
}

TEST_F(DeblurEvaluationTest, ClassicPreviewBoxIsTheFullResultAwayFromItsEdges)
{
    const PixelPlane source = photo({320, 240});
    const LumidorParams p = LumidorParams::recordDefaults();
    Run(p, source);
    const IRect box{90, 70, 230, 190};
    PixelPlane preview;
    ProgressData progress;
    ASSERT_TRUE(evaluation.evaluatePreviewBox(source, box, preview, p, &progress));
    ASSERT_EQ(preview.size(), (ISize{box.width(), box.height()}));
    // Farther from the box edge than the guided filters reach, both agree.
    const int reach = 4 * (p.Radius + p.ar) + 4;
    const IRect inner{reach, reach, box.width() - reach, box.height() - reach};
    EXPECT_EQ(samples(preview, inner), samples(result, inner.translated(box.left, box.top)));
}

TEST_F(DeblurEvaluationTest, NeuralOnlyPreviewBoxIsTheNetworkOutputInTheSourceFormat)
{
    const PixelPlane source = photo({120, 90});
    LumidorParams p = both();
    p.Use_TA = false;
    Run(p, source);
    const IRect box{0, 0, 120, 90};
    PixelPlane preview;
    ProgressData progress;
    ASSERT_TRUE(evaluation.evaluatePreviewBox(source, box, preview, p, &progress));
    EXPECT_EQ(preview.pixelFormat(), source.pixelFormat());
    EXPECT_EQ(samples(preview, box), samples(result, box));
}
