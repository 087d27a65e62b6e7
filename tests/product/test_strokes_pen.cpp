// The stroke pens and the stroke map of DataUtils: pixel sets against a
// brute-force distance test, protection, changed areas, undo steps, the
// history bounds and the settings.
#include <gtest/gtest.h>

#include "StrokeFixtures.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/MixmapPenEffect.h"

#include <cmath>
#include <random>
#include <set>

using namespace StrokeTest;

namespace {

// Neither side is a multiple of 64: there are 7 x 5 tiles, the last column 16 pixels wide and the
// last row 44 high, so cut tiles are covered too.
constexpr int MW = 400, MH = 300;

// An odd diameter is centred on a pixel, an even one on a corner between pixels. For v = 5.9, a
// radius of 0.5 gives floor(5.9) = 5, while a radius of 1 gives 6 - 0.5 = 5.5, halfway between
// pixels 5 and 6.
double snap(double v, double r)
{
    const long long d = std::llround(2 * r);
    return (d & 1) ? std::floor(v) : std::round(v) - 0.5;
}

using PixelSet = std::set<std::pair<int, int>>;

void discPixels(PixelSet& out, double x, double y, double r)
{
    // Pixels sit at whole coordinates, and a distance of exactly r still counts as inside. Looping
    // over the map alone clips the disc at its borders.
    const double cx = snap(x, r), cy = snap(y, r);
    for (int j = 0; j < MH; ++j)
        for (int i = 0; i < MW; ++i)
            if ((i - cx) * (i - cx) + (j - cy) * (j - cy) <= r * r)
                out.insert({i, j});
}

// The capsule by its definition: halves where the box is large and mostly
// empty, then every pixel within r of the snapped segment.
void capsulePixels(PixelSet& out, double x0, double y0, double x1, double y1, double r)
{
    if (x0 == x1 && y0 == y1)
        return;
    // The casts cut towards zero instead of rounding down, and the + 2 makes the far side
    // exclusive with room to spare. The size of this box decides whether the segment is split, so
    // changing the rounding can change the expected pixels.
    const long long bx0 = (long long)(std::min(x0, x1) - r), by0 = (long long)(std::min(y0, y1) - r);
    const long long bx1 = (long long)(std::max(x0, x1) + r) + 2, by1 = (long long)(std::max(y0, y1) + r) + 2;
    // This test has to come before the split: it drops the halves that miss the map and so ends
    // the recursion for points far outside.
    if (bx1 <= 0 || by1 <= 0 || bx0 >= MW || by0 >= MH)
        return;
    const long long W = bx1 - bx0, H = by1 - by0, d = std::llround(2 * r);
    // The right side estimates the empty part of the box. The diagonal of size 3 from (5.5, 5.5)
    // to (390.2, 290.7) has a box of 389 x 290 = 112810 pixels, and half of that is below 287 *
    // 386 = 110782, so it is split. The long flat stroke of size 20 has 362 x 23 = 8326 and stays
    // whole.
    if (W * H > 16384 && (W * H) / 2 < (H - d) * (W - d)) {
        // The midpoint is passed on unsnapped, and each half snaps its own ends below. A split
        // line can therefore bend slightly at its middle, which is why this reference has to split
        // exactly where the painting code does.
        const double mx = 0.5 * (x0 + x1), my = 0.5 * (y0 + y1);
        capsulePixels(out, x0, y0, mx, my, r);
        capsulePixels(out, mx, my, x1, y1, r);
        return;
    }
    const double ax = snap(x0, r), ay = snap(y0, r), bx = snap(x1, r), by = snap(y1, r);
    // Ends that snap to one point paint nothing here, and leaving now keeps len2 from being zero
    // in the division below.
    if (ax == bx && ay == by)
        return;
    const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    for (int j = 0; j < MH; ++j)
        for (int i = 0; i < MW; ++i) {
            // dot places the pixel along the segment. Below 0 the nearest point is the start,
            // above len2 it is the end, and in between the squared cross product over len2 gives
            // the squared distance to the line.
            const double wx = i - ax, wy = j - ay, dot = wx * vx + wy * vy;
            double d2;
            if (dot < 0)
                d2 = wx * wx + wy * wy;
            else if (dot > len2)
                d2 = (i - bx) * (i - bx) + (j - by) * (j - by);
            else
                d2 = (wx * vy - wy * vx) * (wx * vy - wy * vx) / len2;
            if (d2 <= r * r)
                out.insert({i, j});
        }
}

// The map must be MW x MH, because the index is computed from those constants and not from the
// channel's size.
PixelSet painted(const DataChannel& map, std::uint8_t value)
{
    PixelSet s;
    const auto v = read<std::uint8_t>(map);
    for (int j = 0; j < MH; ++j)
        for (int i = 0; i < MW; ++i)
            if (v[std::size_t(j) * MW + i] == value)
                s.insert({i, j});
    return s;
}

// One stroke through the pen effect's notifications, on this thread (as the
// painting thread and the GUI thread would take turns).
void stroke(DataUtils& u, const PenStrokeSettings& s, const std::vector<QPointF>& points)
{
    // The settings are stored under the press event's stroke id before the stroke is announced.
    // Then come the first dab, one segment for each further point, the batch notice and the end.
    // With a single point the loop does not run and the press dab is the whole stroke.
    MixmapPenEffect& pen = *u.penEffect;
    ToolEvent press = makeToolEvent(&pen, ToolEvent::Press, points.front());
    pen.setStrokeSettings(press.strokeId, s);
    pen.guiNotify(kNotifyStrokeBegins, &press);
    pen.beginStroke(press, nullptr);
    ToolEvent previous = press;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const ToolEvent move = makeToolEvent(&pen, ToolEvent::Move, points[i]);
        pen.continueStroke(previous, move, nullptr);
        previous = move;
    }
    pen.guiNotify(kNotifyBatchPainted, &previous);
    // The release is only reported to the effect; it paints no further segment.
    const ToolEvent release = makeToolEvent(&pen, ToolEvent::Release, points.back());
    pen.guiNotify(kNotifyStrokeEnded, &release);
}

} // namespace

TEST(PenShapes, PixelSetsEqualTheDistanceTest)
{
    struct Dab {
        double size, x, y;
    };
    // The dabs mix odd and even sizes, points on either side of the tile borders at 64 and 128,
    // discs that cover whole tiles, and one centre outside the map at x = -2.5.
    const Dab dabs[] = {{1, 10.7, 20.2},     {2, 100.3, 70.8},     {2, 127.5, 64.5},
                        {3, 64.0, 63.999},   {20, 200.25, 150.75}, {20, 63.6, 130.1},
                        {150, 190.4, 140.6}, {300, 128.0, 128.0},  {7, -2.5, 299.4}};
    for (const Dab& d : dabs) {
        for (bool noisy : {false, true}) {
            DataChannel map(ISize{MW, MH}, kTypeU8);
            if (noisy) // index 2 here and there: the tiles are not uniform
                map =
                    u8Channel(MW, MH, [](int x, int y) { return std::uint8_t((x * 31 + y * 17) % 97 == 0 ? 2 : 0); });
            PenPaint pen;
            pen.value = 1;
            pen.radius = d.size * 0.5;
            const IRect changed = paintPenDisc(map, pen, QPointF(d.x, d.y));
            PixelSet want;
            discPixels(want, d.x, d.y, pen.radius);
            EXPECT_EQ(painted(map, 1), want) << "size " << d.size << " at " << d.x << ", " << d.y;
            if (!want.empty()) {
                // Pairs sort by x first, so the set's first element holds the leftmost painted
                // column, and the changed area must start exactly there.
                EXPECT_EQ(changed.left,
                          want.begin()->first > 0 ? std::min_element(want.begin(), want.end())->first : 0);
                EXPECT_FALSE(changed.isEmpty());
            }
        }
    }
    // Size 1 paints the pixel under the point; size 2 the 2 x 2 block around the nearest corner.
    DataChannel one(ISize{MW, MH}, kTypeU8);
    PenPaint pen;
    pen.value = 3;
    pen.radius = 0.5;
    paintPenDisc(one, pen, QPointF(5.9, 7.1));
    EXPECT_EQ(painted(one, 3), (PixelSet{{5, 7}}));
    DataChannel two(ISize{MW, MH}, kTypeU8);
    pen.radius = 1.0;
    // The centre snaps to (5.5, 6.5). The four pixels around it are about 0.71 away, within the
    // radius of 1, and the next column is already 1.5 away.
    paintPenDisc(two, pen, QPointF(5.9, 7.1));
    EXPECT_EQ(painted(two, 3), (PixelSet{{5, 6}, {6, 6}, {5, 7}, {6, 7}}));

    struct Segment {
        double size, x0, y0, x1, y1;
    };
    // Besides flat, steep and diagonal lines there is one that starts far outside at (-500, -400),
    // so a part of it has to be clipped.
    const Segment segments[] = {{1, 3.2, 4.7, 60.9, 5.1},        {2, 70.5, 10.5, 90.5, 60.5},
                                {3, 5.5, 5.5, 390.2, 290.7}, // long diagonal: split into halves
                                {20, 30.2, 40.7, 370.9, 41.3},   {20, 10, 290, 380, 20},
                                {150, 50.5, 60.1, 340.2, 250.6}, {3, -500.0, -400.0, 200.3, 150.2}};
    for (const Segment& s : segments) {
        for (bool noisy : {false, true}) {
            DataChannel map(ISize{MW, MH}, kTypeU8);
            if (noisy)
                map =
                    u8Channel(MW, MH, [](int x, int y) { return std::uint8_t((x * 13 + y * 7) % 89 == 0 ? 2 : 0); });
            PenPaint p;
            p.value = 3;
            p.radius = s.size * 0.5;
            paintPenCapsule(map, p, QPointF(s.x0, s.y0), QPointF(s.x1, s.y1));
            PixelSet want;
            capsulePixels(want, s.x0, s.y0, s.x1, s.y1, p.radius);
            EXPECT_EQ(painted(map, 3), want) << "size " << s.size << " from " << s.x0 << ", " << s.y0;
        }
    }
    // Far away points neither paint nor split without end.
    DataChannel map(ISize{MW, MH}, kTypeU8);
    PenPaint far;
    far.value = 1;
    far.radius = 2;
    // The line's box holds the map, but the line itself does not come near it: at x = 0 its y is
    // -3.5e11. By the reference's rule, halves whose box misses the map drop out at once, so a few
    // splits are enough.
    EXPECT_TRUE(paintPenCapsule(map, far, QPointF(-1e12, -1e12), QPointF(1e12, 3e11)).isEmpty());
    EXPECT_TRUE(paintPenDisc(map, far, QPointF(1e15, 5)).isEmpty());
}

TEST(PenShapes, Protection)
{
    struct Row {
        std::uint8_t value;
        bool protectRed, protectBlue;
        std::uint8_t existing;
        bool paints;
    };
    // A protected colour is kept under the other colour and under the eraser, while indices 0 and
    // 2 have no protection. For red over red both outcomes are the same number, so that row shows
    // just that the pixel stays red.
    const Row rows[] = {
        {1, false, true, 3, false},  {1, false, true, 0, true},  {1, false, true, 2, true},
        {1, false, false, 1, false}, {3, true, false, 1, false}, {3, true, false, 0, true},
        {0, true, false, 1, false},  {0, true, false, 3, true},  {0, false, true, 3, false},
        {0, false, true, 1, true},   {0, true, true, 1, false},  {0, true, true, 3, false},
        {0, true, true, 2, true},    {0, false, false, 1, true}, {0, false, false, 3, true},
    };
    for (const Row& r : rows) {
        for (bool uniform : {true, false}) {
            // The condition reads as (uniform || x % 2). In the mixed map the odd columns hold the
            // existing index and the even ones hold 2.
            DataChannel map =
                u8Channel(MW, MH, [&](int x, int) { return std::uint8_t(uniform || x % 2 ? r.existing : 2); });
            PenPaint pen;
            pen.value = r.value;
            pen.protectRed = r.protectRed;
            pen.protectBlue = r.protectBlue;
            pen.radius = 100; // whole tiles inside
            paintPenDisc(map, pen, QPointF(192, 150));
            // Column 193 is read instead of the centre column 192 because it is odd and so holds
            // the existing index in both kinds of map.
            const std::uint8_t centre = read<std::uint8_t>(map)[std::size_t(150) * MW + 193];
            EXPECT_EQ(centre, r.paints ? r.value : r.existing)
                << int(r.value) << " over " << int(r.existing) << (uniform ? " (uniform)" : "");
        }
    }
}

TEST(PenEffect, ChangedAreasInWholeTilesAndUndoSteps)
{
    StrokeEngine e;
    DataUtils& u = e.utils;
    u.resetStrokes(ISize{MW, MH});
    MixmapPenEffect& pen = *u.penEffect;
    // The count is not zero here, since resetStrokes itself leaves one entry for the empty map.
    // The checks below therefore compare with this start value.
    const int before = u.strokeHistory.count();

    // A one-pixel dab reports the whole tile holding it.
    ToolEvent press = makeToolEvent(&pen, ToolEvent::Press, QPointF(70.2, 10.4));
    pen.setStrokeSettings(press.strokeId, PenStrokeSettings{1, false, false, 0.5f});
    pen.guiNotify(kNotifyStrokeBegins, &press);
    EXPECT_TRUE(pen.beginStroke(press, nullptr));
    ASSERT_EQ(pen.flushRegion().rects().size(), 1u);
    // The pixel (70, 10) lies in the second tile of the first row, which spans x 64 to 127 and y 0
    // to 63; the right and bottom bounds are exclusive.
    EXPECT_EQ(pen.flushRegion().rects()[0], IRect(64, 0, 128, 64));
    // The edge tile is cut at the map's edge.
    const ToolEvent edge = makeToolEvent(&pen, ToolEvent::Move, QPointF(399.5, 299.5));
    EXPECT_TRUE(pen.continueStroke(press, edge, nullptr));
    // The last tile starts at (384, 256) and would end at (448, 320), but it is cut to (400, 300).
    // The stroke's region joins it with the tile of the first dab.
    EXPECT_EQ(pen.strokeRegion().bounds(), IRect(64, 0, 400, 300));
    pen.guiNotify(kNotifyBatchPainted, &edge);
    // The flush region gathers what was painted since the last batch notice, and this notice has
    // emptied it.
    EXPECT_TRUE(pen.flushRegion().isEmpty());
    EXPECT_EQ(read<std::uint8_t>(*u.strokeMap.channel(kChIndexed))[std::size_t(10) * MW + 70], 1);
    const ToolEvent release = makeToolEvent(&pen, ToolEvent::Release, edge.position);
    pen.guiNotify(kNotifyStrokeEnded, &release);
    // The press, the move and the release together make one undo step, and the stroke's settings
    // go away when it ends.
    EXPECT_EQ(u.strokeHistory.count(), before + 1);
    EXPECT_FALSE(pen.hasStrokeSettings(press.strokeId));

    // The same stroke again changes nothing: no undo step.
    stroke(u, PenStrokeSettings{1, false, false, 0.5f}, {QPointF(70.2, 10.4)});
    EXPECT_EQ(u.strokeHistory.count(), before + 1);
    // A dropped stroke loses its settings.
    const ToolEvent dropped = makeToolEvent(&pen, ToolEvent::Press, QPointF(1, 1));
    pen.setStrokeSettings(dropped.strokeId, PenStrokeSettings{3, false, false, 4.0f});
    pen.guiNotify(kNotifyDropStroke, &dropped);
    EXPECT_FALSE(pen.hasStrokeSettings(dropped.strokeId));
}

TEST(StrokeMap, HistoryLimitRedoAndQueries)
{
    StrokeEngine e;
    DataUtils& u = e.utils;
    // No map: no strokes of either colour, uniform.
    u.resetStrokes(ISize{0, 10});
    EXPECT_EQ(u.strokeMap.levelCount(), 0);
    EXPECT_FALSE(u.hasStrokesOf(true));
    EXPECT_FALSE(u.hasStrokesOf(false));
    EXPECT_TRUE(u.isStrokeMapUniform());
    EXPECT_EQ(u.strokeVersion, 0);

    u.resetStrokes(ISize{MW, MH});
    EXPECT_FALSE(u.hasStrokesOf(true));
    EXPECT_FALSE(u.hasStrokesOf(false));
    EXPECT_TRUE(u.isStrokeMapUniform());
    const int first = u.strokeVersion;
    EXPECT_EQ(u.currentStrokeId(), first);

    // 30 strokes after the empty map: 25 snapshots remain.
    for (int i = 0; i < 30; ++i)
        stroke(u, PenStrokeSettings{i % 2 ? 3 : 1, false, false, 3.0f},
               {QPointF(10 + i * 12, 50), QPointF(10 + i * 12, 90)});
    // The empty map and 30 strokes make 31 entries, of which the six oldest are dropped. The
    // strokes stand 12 pixels apart with a radius of 3, so they do not overlap and each one really
    // changes the map.
    EXPECT_EQ(u.strokeHistory.count(), 25);
    EXPECT_TRUE(u.hasStrokesOf(true));
    EXPECT_TRUE(u.hasStrokesOf(false));
    EXPECT_FALSE(u.isStrokeMapUniform());
    int undos = 0;
    while (u.canUndoStrokes()) {
        u.undoStrokes();
        ++undos;
    }
    // 25 entries allow 24 steps back. The oldest one left already holds strokes, so undoing does
    // not lead back to the empty map, and its id is larger than the first.
    EXPECT_EQ(undos, 24);
    EXPECT_EQ(u.strokeVersion, u.strokeHistory.entries().front().id);
    EXPECT_GT(u.strokeVersion, first);
    u.undoStrokes(); // at the end: nothing
    EXPECT_EQ(u.strokeHistory.current(), 0);
    // Painting after an undo drops the redo branch.
    u.redoStrokes();
    EXPECT_TRUE(u.canRedoStrokes());
    // One redo has moved to the second entry with later ones still ahead. A new stroke here must
    // remove those later entries, or a redo would jump to a map the new stroke is not part of.
    stroke(u, PenStrokeSettings{1, false, false, 3.0f}, {QPointF(5, 280)});
    EXPECT_FALSE(u.canRedoStrokes());
    EXPECT_EQ(u.currentStrokeId(), u.strokeVersion);

    // All red: red strokes only.
    DataChannel red(ISize{MW, MH}, kTypeU8);
    const std::uint8_t one = 1;
    red.fill(red.rect(), &one);
    // The map is written directly, past the pen and the history, so the queries below have to
    // answer from the map itself. They ask for blue with true and for red with false.
    u.strokeMap.setChannelData(red, kChIndexed, red.rect(), IPoint{0, 0});
    EXPECT_TRUE(u.hasStrokesOf(false));
    EXPECT_FALSE(u.hasStrokesOf(true));
    // Reset clears the caches and versions tied to the old document.
    u.mixMapVersion = 5;
    u.defocusValue = 3;
    u.evalStrokeVersion = 7;
    u.resetStrokes(ISize{20, 20});
    EXPECT_EQ(u.mixMapVersion, -1);
    EXPECT_EQ(u.defocusValue, -1);
    EXPECT_EQ(u.evalStrokeVersion, -1);
    EXPECT_EQ(u.strokeHistory.count(), 1);
    // Versions keep rising over a reset, so a result kept under the first version cannot pass for
    // one of the new document.
    EXPECT_GT(u.strokeVersion, first);
}

TEST(StrokeTools, SettingsToolsAndBounds)
{
    SettingsMap store;
    const SettingsGroupRW root(&store, QString());
    SettingsGroupRW tools(root, QStringLiteral("MixmapTools"));
    tools.setValue(QStringLiteral("RedPen.size"), 100000);
    tools.setValue(QStringLiteral("RedPen.blueProtect"), true);
    tools.setValue(QStringLiteral("BluePen.size"), -5);
    // Text that is no number ends at the smallest size, 1, and not at the eraser's default of 100.
    tools.setValue(QStringLiteral("ErasePen.size"), QStringLiteral("wide"));
    tools.setValue(QStringLiteral("ErasePen.redProtect"), true);
    SettingsGroupRW results(root, QStringLiteral("ResultTools"));
    results.setValue(QStringLiteral("History.size"), 5000);
    results.setValue(QStringLiteral("History.hard"), 150);
    results.setValue(QStringLiteral("History.opacity"), 0);
    store.setValue(QStringLiteral("Defocus"), 12);
    {
        // The block ends the object's life before the store is read again, because the settings
        // are written back when it is destroyed.
        DataUtils u(root);
        EXPECT_EQ(u.redPen.size.value, 5000);
        EXPECT_TRUE(u.redPen.blueProtect);
        EXPECT_EQ(u.bluePen.size.value, 1);
        EXPECT_EQ(u.erasePen.size.value, 1);
        EXPECT_TRUE(u.erasePen.redProtect);
        EXPECT_FALSE(u.erasePen.blueProtect);
        EXPECT_EQ(u.historyBrush.size.value, 5000);
        EXPECT_EQ(u.historyBrush.hardness.value, 100);
        EXPECT_EQ(u.historyBrush.opacity.value, 1);
        // The whole numbers are percentages: 1 becomes 0.01 and 100 becomes 1.0.
        EXPECT_DOUBLE_EQ(u.historyBrush.opacity.realValue(), 0.01);
        EXPECT_DOUBLE_EQ(u.historyBrush.hardness.realValue(), 1.0);
        EXPECT_EQ(u.defocus, 12);
        // Tools and their settings.
        EXPECT_EQ(&u.penSettings(99), &u.erasePen);
        EXPECT_EQ(&u.penSettings(kToolHistoryBrush), &u.historyBrush);
        EXPECT_EQ(u.currentToolId(), kToolRedPen);
        u.selectTool(kToolBluePen);
        // The mode is the index the pen paints: 1 for red, 3 for blue and 0 for the eraser.
        EXPECT_EQ(u.currentMode, 3);
        EXPECT_EQ(u.currentToolId(), kToolBluePen);
        u.selectTool(kToolEraser);
        EXPECT_EQ(u.currentToolId(), kToolEraser);
        u.selectTool(57); // not a tool: no change
        EXPECT_EQ(u.currentMode, 0);
        // No pen paints index 2, so this mode is reported as the eraser.
        u.currentMode = 2;
        EXPECT_EQ(u.currentToolId(), kToolEraser);
        u.bluePen.size.value = 33;
        u.defocus = 4;
    }
    // Written back when the engine goes.
    EXPECT_EQ(store.value(QStringLiteral("MixmapTools/BluePen.size")).toInt(), 33);
    // The limited value is written back, so the stored 100000 is replaced by 5000.
    EXPECT_EQ(store.value(QStringLiteral("MixmapTools/RedPen.size")).toInt(), 5000);
    EXPECT_EQ(store.value(QStringLiteral("ResultTools/History.hard")).toInt(), 100);
    EXPECT_EQ(store.value(QStringLiteral("Defocus")).toInt(), 4);
    // Defaults without stored values.
    SettingsMap empty;
    DataUtils fresh{SettingsGroupRW(&empty, QString())};
    EXPECT_EQ(fresh.redPen.size.value, 20);
    // A new red pen offers sizes up to 300, although a stored size of 5000 was accepted above.
    EXPECT_EQ(fresh.redPen.size.maximum, 300);
    EXPECT_EQ(fresh.erasePen.size.value, 100);
    EXPECT_EQ(fresh.erasePen.size.maximum, 1000);
    EXPECT_DOUBLE_EQ(fresh.redPen.hardness.realValue(), 0.5);
    EXPECT_DOUBLE_EQ(fresh.strokeOpacity, 0.6);
    EXPECT_EQ(fresh.currentMode, 1);
}
