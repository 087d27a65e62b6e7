// The history brush: the stamp's profile, the dab spacing along a path, how
// dabs grow the coverage, the restore as the two-input mix families compute
// it, the result history's undo and redo, a document change under the
// brush, and the one notification connection whatever tool is chosen.
#include <gtest/gtest.h>

#include "BrushDocument.h"
#include "datastorage/DataProcessing_ipol3.h"
#include "datastorage/DataProcessing_ipol5.h"
#include "datastorage/RunProcessing.h"
#include "product/strokes/BrushStamp.h"
#include "product/strokes/HistBrushEffect.h"
#include "product/strokes/MixmapPenEffect.h"
#include "product/strokes/ToolProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <random>

using namespace StrokeTest;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "test_strokes_history";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Distance of stamp element (j, i) from the stamp's centre.
float rhoOf(const BrushStamp& s, int j, int i)
{
    const float c = float(s.side()) / 2.0f;
    return std::hypot(float(j) + 0.5f - c, float(i) + 0.5f - c);
}

// ---- stamp ----

TEST(HistoryBrushStamp, ProfileByHardnessAndSize)
{
    struct Case {
        const char* what;
        float radius, hardness;
        int side;
        float flat, falloff, band;
    };
    const Case cases[] = {
        // A hard brush keeps a two-pixel edge, supersampled.
        {"hard, size 100", 50.0f, 1.0f, 104, 48.0f, 2.0f, 0.71f},
        // A soft one ramps from the inner radius, no supersampling.
        {"half hard, size 100", 50.0f, 0.5f, 104, 25.0f, 25.0f, 0.0f},
        {"size 1", 0.5f, 0.5f, 5, 0.0f, 0.5f, 0.0f},
        {"hard, size 12", 6.0f, 1.0f, 16, 5.0f, 1.0f, 0.71f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrushStamp s;
        ASSERT_TRUE(s.prepare(c.radius, c.hardness * c.radius));
        EXPECT_FALSE(s.prepare(c.radius, c.hardness * c.radius)); // unchanged: no rebuild
        EXPECT_EQ(s.side(), c.side);
        EXPECT_FLOAT_EQ(s.flatRadius(), c.flat);
        EXPECT_FLOAT_EQ(s.falloffWidth(), c.falloff);
        EXPECT_NEAR(s.edgeBand(), c.band, 1e-6);
        const int n = s.side();
        bool superSampled = false;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float rho = rhoOf(s, j, i);
                const int v = s.sample(j, i);
                if (rho <= c.flat)
                    EXPECT_EQ(v, 65535) << j << "," << i;
                if (rho > c.radius + c.band)
                    EXPECT_EQ(v, 0) << j << "," << i;
                // The stamp is point-symmetric about its centre.
                EXPECT_EQ(v, s.sample(n - 1 - j, n - 1 - i)) << j << "," << i;
                // Beyond the radius only the edge band's sub-samples give coverage.
                superSampled |= rho >= c.radius && v > 0;
            }
        EXPECT_EQ(superSampled, c.band > 0.0f);
    }

    // Size 1: exactly the pixel under the centre.
    BrushStamp one;
    one.prepare(0.5f, 0.25f);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(one.sample(j, i), i == 2 && j == 2 ? 65535 : 0) << j << "," << i;
}

TEST(HistoryBrushStamp, EdgesAlongTheRadius)
{
    // Along the centre row to the right: flat to the inner radius, then
    // falling without a step back.
    BrushStamp hard;
    hard.prepare(50.0f, 50.0f);
    const int row = hard.side() / 2;
    std::vector<float> edge;
    int previous = 65535;
    for (int j = row; j < hard.side(); ++j) {
        const int v = hard.sample(j, row);
        EXPECT_LE(v, previous) << j;
        previous = v;
        if (v > 0 && v < 65535)
            edge.push_back(rhoOf(hard, j, row));
    }
    // The hard brush's edge: two pixels between radius 48 and 50.
    ASSERT_EQ(edge.size(), 2u);
    EXPECT_GT(edge.front(), 48.0f);
    EXPECT_LT(edge.back(), 50.0f);

    // Half hardness: the smooth cubic from 25 to 50, a small step per pixel.
    BrushStamp soft;
    soft.prepare(50.0f, 25.0f);
    previous = 65535;
    for (int j = row; j < soft.side(); ++j) {
        const int v = soft.sample(j, row);
        const double rho = rhoOf(soft, j, row);
        const double t = std::clamp((rho - 25.0) / 25.0, 0.0, 1.0);
        EXPECT_NEAR(v, 65535.0 * (2 * t * t * t - 3 * t * t + 1), 3.0) << j;
        EXPECT_LE(previous - v, 65535 / 15) << j;
        previous = v;
    }
}

// ---- spacing ----

TEST(HistoryBrushPath, SpacingByHardnessSizeAndDirection)
{
    struct Case {
        const char* what;
        double hardness, size;
        QPointF to;
        double spacing;
    };
    const double diagonal = 0.5 / std::cos(std::atan(1.0));
    const Case cases[] = {
        {"half hard, size 100, along x", 0.5, 100, {30, 0}, (1.0 - 0.8) * 50},
        {"half hard, size 100, slanted", 0.5, 100, {30, 17}, (1.0 - 0.8) * 50},
        {"soft counts as 0.8", 0.0, 100, {0, -4}, (1.0 - 0.8) * 50},
        {"hard, size 100", 1.0, 100, {-5, 9}, (1.0 - 0.9) * 50},
        {"size 1 along an axis", 0.5, 1, {0, 3}, 0.5},
        {"size 1 diagonal", 0.5, 1, {3, 3}, diagonal},
    };
    for (const Case& c : cases) {
        const double s = histDabSpacing(QPointF(0, 0), c.to, c.hardness, c.size * 0.5);
        EXPECT_NEAR(s, c.spacing, 1e-9) << c.what;
    }
    // Just under ten and five pixels (the fractions are not exact in double).
    EXPECT_LT(histDabSpacing({0, 0}, {1, 0}, 0.5, 50), 10.0);
    EXPECT_LT(histDabSpacing({0, 0}, {1, 0}, 1.0, 50), 5.0);
}

TEST(HistoryBrushPath, DabsEverySpacingAlongThePathAcrossSegments)
{
    // A polyline of 3-pixel steps, dabs every 5 pixels of path length.
    float carry = 0.0f;
    std::vector<double> at; // path length of each dab
    for (int k = 0; k < 10; ++k) {
        const QPointF p0(3.0 * k, 0), p1(3.0 * (k + 1), 0);
        for (const QPointF& p : histDabPositions(p0, p1, 5.0, carry))
            at.push_back(p.x());
    }
    ASSERT_EQ(at.size(), 6u);
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], 5.0 * double(i + 1), 1e-5);
    EXPECT_NEAR(carry, 0.0f, 1e-5);

    // A drag shorter than the spacing only adds to the carry.
    carry = 0.0f;
    EXPECT_TRUE(histDabPositions({0, 0}, {2, 0}, 5.0, carry).empty());
    EXPECT_FLOAT_EQ(carry, 2.0f);
    EXPECT_TRUE(histDabPositions({2, 0}, {2, 2}, 5.0, carry).empty());
    EXPECT_FLOAT_EQ(carry, 4.0f);
    const auto next = histDabPositions({2, 2}, {2, 6}, 5.0, carry);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(next[0].y(), 3.0, 1e-6);
    EXPECT_FLOAT_EQ(carry, 3.0f);
}

// ---- coverage ----

struct CoverageBrush {
    SettingsMap store;
    DataUtils utils{SettingsGroupRW(&store, QString())};
    HistBrushEffect& effect = *utils.histEffect;
    explicit CoverageBrush(ISize size) { effect.coverageForChange() = DataChannel(size, kTypeU16); }
    std::vector<std::uint16_t> coverage() const { return read<std::uint16_t>(effect.coverage()); }
};

TEST(HistoryBrushCoverage, OpacityOnePercentAddsNothingBelowOneHundred)
{
    app();
    CoverageBrush b(ISize{150, 100});
    const HistStrokeSettings soft{30.0, 0.0, 0.01, true};
    ASSERT_TRUE(b.effect.dab(soft, 70.3f, 45.6f));
    const auto cov = b.coverage();
    int rim = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x) {
            const std::uint32_t v = b.effect.stamp().valueAt(x, y);
            const std::uint16_t c = cov[std::size_t(y) * 150 + x];
            if (v < 100) {
                EXPECT_EQ(c, 0) << x << "," << y;
                rim += v > 0;
            } else {
                EXPECT_EQ(c, v * 10 / 1000) << x << "," << y;
            }
        }
    EXPECT_GT(rim, 0); // the soft rim has such values
    EXPECT_LE(*std::max_element(cov.begin(), cov.end()), 655);
    EXPECT_GT(*std::max_element(cov.begin(), cov.end()), 600);
}

TEST(HistoryBrushCoverage, WholeTilesInALargeCoreGrowLikeTheirPixels)
{
    app();
    // Size 300, hard: whole tiles inside the flat core grow at once, the
    // rest pixel by pixel; both give every pixel m + d - m d / 65535.
    CoverageBrush b(ISize{400, 400});
    const HistStrokeSettings hard{150.0, 1.0, 0.6, true};
    std::vector<std::uint16_t> before = b.coverage();
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(b.effect.dab(hard, 200.4f, 199.7f));
        const auto after = b.coverage();
        // Painted tiles that stayed uniform took the whole-tile path.
        const DataChannel& c = b.effect.coverage();
        int wholeTiles = 0;
        for (int n = 0; n < c.tileCount(); ++n) {
            const IRect t = c.tileRect(n);
            wholeTiles += c.isTileUniform(n) && after[std::size_t(t.top) * 400 + std::size_t(t.left)] > 0;
        }
        EXPECT_GT(wholeTiles, 0) << pass;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const std::uint32_t m = before[std::size_t(y) * 400 + x];
                const std::uint32_t d = b.effect.stamp().valueAt(x, y) * 600 / 1000;
                const std::uint32_t want = d >= 1 ? m + d - m * d / 65535 : m;
                ASSERT_EQ(after[std::size_t(y) * 400 + x], want) << x << "," << y << " pass " << pass;
            }
        before = after;
    }
}

TEST(HistoryBrushCoverage, OnlyGrowsAndNeverPassesFull)
{
    app();
    // Large hard dabs take the whole-tile path inside their core, small
    // and soft ones the per-pixel path; random centres, also off the image.
    CoverageBrush b(ISize{300, 230});
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-40.0f, 330.0f);
    std::uniform_int_distribution<int> pick(0, 3);
    const HistStrokeSettings kinds[] = {
        {150.0, 1.0, 1.0, true}, {40.0, 0.5, 0.6, true}, {3.0, 0.2, 0.9, true}, {80.0, 0.9, 0.05, true}};
    auto before = b.coverage();
    bool wentFull = false;
    for (int k = 0; k < 120; ++k) {
        const float x = pos(rng), y = pos(rng);
        const bool changed = b.effect.dab(kinds[pick(rng)], x, y);
        const auto after = b.coverage();
        bool grew = false;
        for (std::size_t i = 0; i < after.size(); ++i) {
            ASSERT_GE(after[i], before[i]) << "dab " << k << " at " << i;
            grew |= after[i] > before[i];
            wentFull |= after[i] == 65535;
        }
        EXPECT_EQ(changed, grew) << "dab " << k;
        before = after;
    }
    EXPECT_TRUE(wentFull);
    // Every changed pixel lies in the reported regions.
    const IRegion& region = b.effect.strokeRegion();
    for (int y = 0; y < 230; ++y)
        for (int x = 0; x < 300; ++x)
            if (before[std::size_t(y) * 300 + x] > 0) {
                bool inside = false;
                for (const IRect& r : region.rects())
                    inside |= r.contains(x, y);
                ASSERT_TRUE(inside) << x << "," << y;
            }
}

// ---- the brush on a document ----

using Samples = std::vector<std::vector<std::uint8_t>>;

Samples samplesOf(const PixelPlane& p)
{
    Samples out;
    for (ChannelId c : {kChRed, kChGreen, kChBlue, kChAlpha})
        out.push_back(read<std::uint8_t>(*p.channel(c)));
    return out;
}

// Snapshot mixed towards the source by coverage and opacity, computed with
// the mix families directly.
Samples familiesMix(const PixelPlane& snapshot, const PixelPlane& source, const DataChannel& coverage, float p,
                    bool withAlpha)
{
    Samples out;
    const DataChannel* a1 = snapshot.channel(kChAlpha);
    const DataChannel* a2 = source.channel(kChAlpha);
    for (ChannelId c : {kChRed, kChGreen, kChBlue}) {
        DataChannel target(*snapshot.channel(c));
        OutputRecord o{&target, IRegion(target.rect())};
        if (withAlpha) {
            auto mix = MakeDataProcessing_ipol5(kTypeU8, kTypeU8, kTypeU8, kTypeU16);
            mix->SetParameter(p);
            RunProcessing(*mix, o, InputRecord{snapshot.channel(c), {}}, InputRecord{a1, {}},
                          InputRecord{source.channel(c), {}}, InputRecord{a2, {}}, InputRecord{&coverage, {}});
        } else {
            auto mix = MakeDataProcessing_ipol3(kTypeU8, kTypeU8, kTypeU8, kTypeU16);
            mix->SetParameter(p);
            RunProcessing(*mix, o, InputRecord{snapshot.channel(c), {}}, InputRecord{source.channel(c), {}},
                          InputRecord{&coverage, {}});
        }
        out.push_back(read<std::uint8_t>(target));
    }
    DataChannel alpha(*a1);
    if (withAlpha) {
        OutputRecord o{&alpha, IRegion(alpha.rect())};
        auto mix = MakeDataProcessing_ipol3(kTypeU8, kTypeU8, kTypeU8, kTypeU16);
        mix->SetParameter(p);
        RunProcessing(*mix, o, InputRecord{a1, {}}, InputRecord{a2, {}}, InputRecord{&coverage, {}});
    }
    out.push_back(read<std::uint8_t>(alpha));
    return out;
}

TEST(HistoryBrushRestore, LayerIsTheMixOfSnapshotAndSourceByCoverageAndOpacity)
{
    app();
    struct Case {
        const char* what;
        bool varyingAlpha;
        int opacity; // 1..100
    };
    const Case cases[] = {
        {"opaque layers, full opacity", false, 100},
        {"opaque layers, part opacity", false, 37},
        {"alpha varies, full opacity", true, 100},
        {"alpha varies, part opacity", true, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrushDocument d(c.varyingAlpha);
        d.utils->startToolThread();
        const PixelPlane before = d.layer();
        d.stroke({{20.5, 30.2}, {60.7, 41.3}, {118.2, 75.9}, {135.0, 20.0}}, 40, 30, c.opacity);
        const PixelPlane& after = d.layer();
        const double p = d.utils->historyBrush.opacity.realValue();
        const Samples expected = familiesMix(before, d.utils->histEffect->source(), d.utils->histEffect->coverage(),
                                             float(p), c.varyingAlpha);
        EXPECT_EQ(samplesOf(after), expected);
        EXPECT_NE(samplesOf(after), samplesOf(before)); // the stroke did something
        EXPECT_EQ(samplesOf(d.utils->resultHistory.currentEntry().data), expected);
    }
}

TEST(HistoryBrushRestore, UndoAndRedoGiveTheStoredLayersBackExactly)
{
    app();
    BrushDocument d;
    d.utils->startToolThread();
    int changed = 0;
    QObject::connect(d.utils.get(), &DataUtils::HistoryChanged, [&] { ++changed; });
    d.utils->resetHistory(d.layer());
    std::vector<Samples> stored{samplesOf(d.layer())};
    d.stroke({{10, 10}, {140, 90}}, 30, 80, 100);
    stored.push_back(samplesOf(d.layer()));
    d.stroke({{10, 90}, {140, 10}}, 60, 20, 50);
    stored.push_back(samplesOf(d.layer()));
    ASSERT_EQ(d.utils->resultHistory.count(), 3);
    EXPECT_EQ(changed, 2);
    EXPECT_NE(stored[0], stored[1]);
    EXPECT_NE(stored[1], stored[2]);

    struct Step {
        bool undo;
        int shows;
        bool canUndo, canRedo;
    };
    const Step steps[] = {{true, 1, true, true},  {true, 0, false, true},  {true, 0, false, true},
                          {false, 1, true, true}, {false, 2, true, false}, {false, 2, true, false}};
    for (const Step& s : steps) {
        s.undo ? d.utils->undoHistory() : d.utils->redoHistory();
        EXPECT_EQ(samplesOf(d.layer()), stored[std::size_t(s.shows)]) << s.shows;
        EXPECT_EQ(d.utils->canUndoHistory(), s.canUndo);
        EXPECT_EQ(d.utils->canRedoHistory(), s.canRedo);
    }
    EXPECT_EQ(changed, 2 + 4); // the moves at the ends change nothing

    // A stroke after an undo drops the redo branch.
    d.utils->undoHistory();
    d.stroke({{75, 5}, {75, 95}}, 20, 100, 100);
    EXPECT_EQ(d.utils->resultHistory.count(), 3);
    EXPECT_FALSE(d.utils->canRedoHistory());
}

TEST(HistoryBrushRestore, DocumentChangesNeverLeaveAStaleTarget)
{
    app();
    BrushDocument d;
    d.utils->resetHistory(d.layer());
    const Samples first = samplesOf(d.layer());
    // A change of the layer stored as a step, as a stroke's end does.
    const std::uint8_t v = 9;
    PixelPlane* layer = d.ws->LayerPixelsForChange(2);
    ASSERT_NE(layer, nullptr);
    layer->writableChannel(kChRed)->fill(IRect(0, 0, 80, 60), &v);
    d.utils->storeHistoryStep();
    ASSERT_TRUE(d.utils->canUndoHistory());

    // A new document replaces the old one (its planes go); no edit is open.
    d.install(documentOf(7, 8, false));
    d.ws->CommitTransaction();
    const Samples other = samplesOf(d.layer());
    d.utils->undoHistory();
    EXPECT_EQ(samplesOf(d.layer()), other);
    EXPECT_TRUE(d.utils->canUndoHistory()); // nothing moved

    // A document of another size under an open edit: nothing either.
    d.install(documentOf(7, 8, false, ISize{kW + 10, kH}));
    d.utils->undoHistory();
    EXPECT_TRUE(d.utils->canUndoHistory());

    // With an edit open on a document of the entry's size the undo writes
    // into that document's layer, taken anew.
    d.install(documentOf(7, 8, false));
    d.utils->undoHistory();
    EXPECT_EQ(samplesOf(d.layer()), first);
    EXPECT_FALSE(d.utils->canUndoHistory());

    // The workspace goes: the brush, its undo and redo do nothing.
    d.ws->CommitTransaction();
    d.ws.reset();
    EXPECT_EQ(d.utils->histEffect->takeTarget(), nullptr);
    d.utils->redoHistory();
    EXPECT_TRUE(d.utils->canRedoHistory());
    d.utils->histEffect->startStroke();
    EXPECT_FALSE(d.utils->histEffect->dab(HistStrokeSettings{20, 1, 1, true}, 30, 30));
    d.utils->startToolThread();
    d.utils->hist_key_pressed(true, QPointF(30, 30));
    d.utils->hist_mouse_moved(QPointF(30, 30), QPointF(90, 60));
    d.utils->hist_key_pressed(false, QPointF(90, 60));
    ASSERT_TRUE(
        waitUntil([&] { return !d.utils->histEffect->hasStrokeSettings(d.utils->histEffect->strokeCounter()); }));
    EXPECT_EQ(d.utils->resultHistory.count(), 2);
}

// ---- tool selection ----

TEST(StrokeToolSelection, ExactlyOneNotificationConnection)
{
    app();
    BrushDocument d;
    DataUtils& u = *d.utils;
    ToolEffect* pen = u.penEffect;
    ToolEffect* hist = u.histEffect;
    EXPECT_EQ(u.toolThread->notifyReceivers(), 1);
    EXPECT_EQ(u.notifiedEffect(), hist);
    struct Step {
        int id;
        ToolEffect* expect;
        int toolId;
    };
    const Step steps[] = {{kToolRedPen, pen, kToolRedPen},
                          {kToolHistoryBrush, hist, kToolHistoryBrush},
                          {kToolHistoryBrush, hist, kToolHistoryBrush},
                          {kToolBluePen, pen, kToolBluePen},
                          {kToolEraser, pen, kToolEraser},
                          {kToolEraser, pen, kToolEraser},
                          {99, pen, kToolEraser},
                          {kToolHistoryBrush, hist, kToolHistoryBrush},
                          {7, hist, kToolHistoryBrush},
                          {kToolRedPen, pen, kToolRedPen}};
    for (const Step& s : steps) {
        u.selectTool(s.id, d.ws.get());
        EXPECT_EQ(u.toolThread->notifyReceivers(), 1) << s.id;
        EXPECT_EQ(u.notifiedEffect(), s.expect) << s.id;
        EXPECT_EQ(u.currentToolId(), s.toolId) << s.id;
    }

    // Each tool's stroke then reaches its own effect once: one step each.
    u.startToolThread();
    u.resetStrokes(ISize{kW, kH});
    u.resetHistory(d.layer());
    const int strokes = u.strokeHistory.count();
    u.pen_key_pressed(true, QPointF(20.5, 30.5));
    u.pen_mouse_moved(QPointF(20.5, 30.5), QPointF(120.5, 30.5));
    u.pen_key_pressed(false, QPointF(120.5, 30.5));
    ASSERT_TRUE(waitUntil([&] { return u.strokeHistory.count() == strokes + 1; }));
    u.selectTool(kToolHistoryBrush, d.ws.get());
    d.stroke({{20, 20}, {100, 80}}, 30, 50, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(u.strokeHistory.count(), strokes + 1);
    EXPECT_EQ(u.resultHistory.count(), 2);
}

} // namespace
