// The deblur's stage cache over the project's network through the real
// inference library: which stages a change runs, and that the cached result
// is, pixel for pixel, the whole-image run of the same record. Nothing here
// depends on how well the network restores. Skipped when set-up has not
// fetched the library.
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DeblurEvaluation.h"
#include "filters/wholeimage/CalcThread.h"
#include "filters/wholeimage/WholeImageRuns.h"
#include "nn/Framework.h"
#include "ModelKeySetting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace DeblurNetworkEvaluation {

using Stage = DeblurEvaluation::Stage;
using Log = std::vector<std::pair<Stage, double>>;

// The runtime reads and writes only below a temporary home; the models come
// from the build, with the key a build that enciphers them uses.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray root = home.path().toUtf8();
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::setenv(v, root.constData(), 1);
        ::setenv("LUMIDOR_RESOURCES_DIR", LUMIDOR_NN_MODEL_DIR, 1);
        QCoreApplication::setOrganizationName("LumidorEvaluationTest");
        QCoreApplication::setApplicationName("test_deblur_evaluation_network");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath("settings"));
        storeModelKeyFrom(LUMIDOR_MODEL_KEY_FILE);
        if (std::filesystem::exists(NN_ORT_LIBRARY)) {
            NN::init(NN::FrameworkType::Onxxruntime, "", NN_ORT_LIBRARY);
            available = NN::inited();
        }
    }
    void TearDown() override { NN::shutdown(); }

    static bool available;
    QTemporaryDir home;
};
bool Environment::available = false;
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

PixelPlane photo(ISize size)
{
    PixelPlane p(kSetRGB, kTypeU8, size, nullptr);
    std::vector<uint8_t> v(std::size_t(size.width) * size.height);
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                v[std::size_t(y) * size.width + x] =
                    uint8_t(128 + 60 * std::sin(0.11 * x + 0.07 * y + id) + 40 * (((x / 8) + (y / 6)) % 2 ? 1 : -1));
        const ChannelId ids[1] = {id};
        tSetData(p, p.rect(), v.data(), unsigned(size.width), PixelFormat(ids, 1, kTypeU8));
    }
    return p;
}

std::vector<uint8_t> samples(const PixelPlane& p)
{
    std::vector<uint8_t> out(std::size_t(p.width()) * p.height() * 3);
    const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
    tGetData(p, p.rect(), out.data(), unsigned(p.width()) * 3u, PixelFormat(ids, 3, kTypeU8));
    return out;
}

// The whole-image run of the record on the source.
std::vector<uint8_t> wholeImageRun(const PixelPlane& source, const LumidorParams& p)
{
    CalcThread run;
    PixelPlane out(source);
    wholeImageDeblur(run, &source, &out, p);
    run.start();
    EXPECT_TRUE(run.wait(120000));
    EXPECT_TRUE(run.ok()) << qPrintable(run.errorText());
    return samples(out);
}

} // namespace DeblurNetworkEvaluation

using namespace DeblurNetworkEvaluation;

TEST(DeblurEvaluationNetwork, StagesFollowTheirInputsAndTheResultIsTheWholeImageRun)
{
    if (!Environment::available)
        GTEST_SKIP() << "no inference library at " << NN_ORT_LIBRARY << " (run scripts/setup.sh)";
    const PixelPlane source = photo({120, 96});
    DeblurEvaluation evaluation;
    Log log;
    evaluation.setStageLog([&](Stage s, double w) { log.emplace_back(s, w); });
    PixelPlane result(source);
    LumidorParams p = LumidorParams::recordDefaults();
    p.Use_AI = true;
    p.Levels_deblur = 2;
    struct Step {
        const char* what;
        void (*change)(LumidorParams&);
        Log stages;
        bool compare; // against the whole-image run
    } steps[] = {
        {"first run",
         [](LumidorParams&) {},
         {{Stage::Neural, 0.5}, {Stage::Classic, 0.4}, {Stage::Blend, 0.1}},
         true},
        {"Radius", [](LumidorParams& q) { q.Radius = 3; }, {{Stage::Classic, 0.4}, {Stage::Blend, 0.1}}, true},
        {"Darken", [](LumidorParams& q) { q.Darken = 30; }, {{Stage::Blend, 0.1}}, true},
        {"Blur_AI",
         [](LumidorParams& q) { q.Blur_AI = 15; },
         {{Stage::Neural, 0.5}, {Stage::Classic, 0.4}, {Stage::Blend, 0.1}},
         true},
        {"Use_TA off", [](LumidorParams& q) { q.Use_TA = false; }, {}, true},
        {"Use_TA on", [](LumidorParams& q) { q.Use_TA = true; }, {{Stage::Classic, 0.4}, {Stage::Blend, 0.1}}, false},
        {"both off",
         [](LumidorParams& q) { q.Use_AI = q.Use_TA = false; },
         {{Stage::Classic, 0.8}, {Stage::Blend, 0.2}},
         false},
        // Sanitized to the classic path alone, which the cache keeps.
        {"both off again", [](LumidorParams&) {}, {}, false},
    };
    for (const Step& s : steps) {
        s.change(p);
        p = sanitized(p);
        log.clear();
        ProgressData progress;
        ASSERT_TRUE(evaluation.evaluateResult(source, result, p, &progress)) << s.what;
        EXPECT_EQ(log, s.stages) << s.what;
        if (s.compare) {
            EXPECT_EQ(samples(result), wholeImageRun(source, p)) << s.what;
        }
    }
    // Another source size resets the cache: every enabled stage runs.
    p.Use_AI = p.Use_TA = true;
    log.clear();
    const PixelPlane other = photo({96, 120});
    PixelPlane otherResult(other);
    ProgressData progress;
    ASSERT_TRUE(evaluation.evaluateResult(other, otherResult, p, &progress));
    EXPECT_EQ(log, (Log{{Stage::Neural, 0.5}, {Stage::Classic, 0.4}, {Stage::Blend, 0.1}}));
    EXPECT_EQ(samples(otherResult), wholeImageRun(other, p));
}
