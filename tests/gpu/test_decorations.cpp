// Decorations without a display: the geometry header against QTransform,
// the repaint signals, the frame's dirty boxes (checked with QRegion), hit
// tests and clip items.
#include "RecordingHost.h"
#include "gpu/ClipperItem.h"
#include "gpu/ScreenGeometry.h"

#include <QPolygonF>
#include <QRegion>
#include <QSignalSpy>
#include <QTransform>
#include <gtest/gtest.h>
#include <cmath>
#include <random>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

// The nine terms go over in row order because both types multiply row vectors: x' = m11*x + m21*y
// + m31, with the translation in the third row and the perspective terms in m13 and m23.
QTransform toQt(const DAffineTransform& m)
{
    return QTransform(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33);
}

// The perspective range is small so that the divisor w cannot reach zero. The rectangles mapped
// below have corners at most 200 from the origin on each axis, so w stays at or above 1 - 2 *
// 0.002 * 200 = 0.2 and each corner has a finite image. m33 keeps its default of 1.
DAffineTransform randomTransform(std::mt19937_64& rng, bool projective)
{
    std::uniform_real_distribution<double> v(-3, 3), p(-0.002, 0.002), t(-200, 200);
    DAffineTransform m;
    m.m11 = v(rng), m.m12 = v(rng), m.m21 = v(rng), m.m22 = v(rng);
    m.m31 = t(rng), m.m32 = t(rng);
    if (projective)
        m.m13 = p(rng), m.m23 = p(rng);
    return m;
}

// IRect excludes its right and bottom edges while QRect::right() is the last pixel inside, so the
// conversion passes width and height instead of edges.
QRegion toQRegion(const IRegion& r)
{
    QRegion q;
    for (const IRect& x : r.rects())
        q += QRect(x.left, x.top, x.width(), x.height());
    return q;
}

QRect toQRect(const IRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// A decoration with one visible filled area, committed.
void buildArea(Decoration& d, double x0, double y0, double x1, double y1, int id = -1)
{
    d.Reset(2, true, 0, 1.0f);
    d.AddArea(true, true, id, x0, y0, x1, y1);
    // Has to follow the shapes: it ends the build and settles from the shapes' visibility whether
    // the decoration is drawable.
    d.UpdateBounds();
}

} // namespace

TEST(Geometry, MapAndBoundsAgainstQTransform)
{
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> c(-100, 100);
    // The fixed seed repeats the same 2000 transforms on each run; odd rounds are projective.
    for (int i = 0; i < 2000; ++i) {
        const bool projective = i % 2;
        const DAffineTransform m = randomTransform(rng, projective);
        const QTransform q = toQt(m);
        const DPoint p{c(rng), c(rng)};
        const DPoint ours = m.Map(p);
        const QPointF theirs = q.map(QPointF(p.x, p.y));
        ASSERT_NEAR(ours.x, theirs.x(), 1e-9 * (1 + std::fabs(theirs.x())));
        ASSERT_NEAR(ours.y, theirs.y(), 1e-9 * (1 + std::fabs(theirs.y())));

        // The hit test maps back through the inverse.
        bool invertible = false;
        const QTransform qi = q.inverted(&invertible);
        // Close to a singular matrix the inverse magnifies rounding errors beyond the tolerances
        // below, so those draws skip the round trip.
        if (invertible && std::fabs(m.Determinant()) > 1e-6) {
            const DPoint back = m.Inverted().Map(ours);
            const QPointF qback = qi.map(theirs);
            EXPECT_NEAR(back.x, qback.x(), 1e-6 * (1 + std::fabs(qback.x())));
            EXPECT_NEAR(back.y, qback.y(), 1e-6 * (1 + std::fabs(qback.y())));
            EXPECT_NEAR(back.x, p.x, 1e-6 * (1 + std::fabs(p.x)));
        }

        const DRect r{c(rng), c(rng), 0, 0};
        // The absolute values keep right and bottom from falling below left and top. Of r only the
        // corner is used.
        const DRect rr{r.left, r.top, r.left + std::fabs(c(rng)), r.top + std::fabs(c(rng))};
        DRect out;
        EXPECT_EQ(MapRectBounds(m, rr, out), projective);
        // With w positive over the rectangle its image is a convex quadrilateral, so the bounds of
        // the four mapped corners are the bounds of the whole image.
        const QRectF qb = q.map(QPolygonF(QRectF(rr.left, rr.top, rr.width(), rr.height()))).boundingRect();
        EXPECT_NEAR(out.left, qb.left(), 1e-7 * (1 + std::fabs(qb.left())));
        EXPECT_NEAR(out.top, qb.top(), 1e-7 * (1 + std::fabs(qb.top())));
        EXPECT_NEAR(out.right, qb.right(), 1e-7 * (1 + std::fabs(qb.right())));
        EXPECT_NEAR(out.bottom, qb.bottom(), 1e-7 * (1 + std::fabs(qb.bottom())));
    }
    // A rotation by 90 degrees; a perspective term beyond the tolerance.
    DAffineTransform rot;
    // Here x' = -y and y' = x, so the corner (10, 20) lands on (-20, 10) and the box spans -20..0
    // by 0..10. No perspective term, so the result is false.
    rot.m11 = 0, rot.m12 = 1, rot.m21 = -1, rot.m22 = 0;
    DRect out;
    EXPECT_FALSE(MapRectBounds(rot, DRect(0, 0, 10, 20), out));
    EXPECT_EQ(out, DRect(-20, 0, 0, 10));
    DAffineTransform persp;
    persp.m13 = 0.001;
    EXPECT_TRUE(MapRectBounds(persp, DRect(0, 0, 10, 20), out));
    // Below the tolerance the term counts as rounding noise and the map as affine.
    persp.m13 = 5e-7;
    EXPECT_FALSE(MapRectBounds(persp, DRect(0, 0, 10, 20), out));
    // A corner on the horizon has no finite image: empty bounds.
    DAffineTransform horizon;
    // At x = 10 the divisor is 1 - 0.1 * 10 = 0, so both right-hand corners go to infinity. The
    // call still reports a projective map.
    horizon.m13 = -0.1;
    EXPECT_TRUE(MapRectBounds(horizon, DRect(0, 0, 10, 10), out));
    EXPECT_TRUE(out.isEmpty());

    double sx = 0, sy = 0;
    DAffineTransform s = DAffineTransform::Scaling(3, 4);
    s.Scales(&sx, &sy);
    EXPECT_EQ(sx, 3);
    EXPECT_EQ(sy, 4);
    // The factor multiplies both scales already there: 1 * 3 * 2 = 6 and 1 * 4 * 2 = 8.
    s.PreScale(2);
    EXPECT_EQ(s.Map({1, 1}), (DPoint{6, 8}));
    EXPECT_TRUE(DAffineTransform().IsIdentity());
    EXPECT_FALSE(s.IsIdentity());
}

TEST(Geometry, PaintBoxes)
{
    struct Row {
        DRect r;
        IRect box;
    };
    // Boxes grow outwards to multiples of 8. An edge already on the grid moves out by a whole
    // step, so 8..16 becomes 0..24, while 10..20 becomes 8..24. Zero width, NaN and infinity give
    // an empty box; huge finite values are clamped to kScreenLimit first and then grow by 8.
    const Row rows[] = {
        {{10, 10, 20, 20}, {8, 8, 24, 24}},
        {{8, 8, 16, 16}, {0, 0, 24, 24}},
        {{-0.5, -3, 0.5, 1}, {-8, -8, 8, 8}},
        {{-9, -16, -8, -9}, {-16, -24, 0, -8}},
        {{0, 0, 0, 5}, {}},
        {{std::nan(""), 0, 5, 5}, {}},
        {{0, 0, HUGE_VAL, 5}, {}},
        {{-1e300, -1e300, 1e300, 1e300},
         {int(-kScreenLimit) - 8, int(-kScreenLimit) - 8, int(kScreenLimit) + 8, int(kScreenLimit) + 8}},
    };
    for (const Row& r : rows) {
        const IRect b = PaintBoxOf(r.r);
        EXPECT_EQ(b, r.box) << r.r.left << " " << r.r.top;
        if (b.isEmpty())
            continue;
        EXPECT_EQ(b.left % 8, 0);
        EXPECT_EQ(b.bottom % 8, 0);
    }
    // Halves round away from zero on both sides, and the result is clamped before it becomes a
    // float.
    EXPECT_EQ(ScreenPixel(2.5), 3.0f);
    EXPECT_EQ(ScreenPixel(-2.5), -3.0f);
    EXPECT_EQ(ScreenPixel(1e300), float(kScreenLimit));
    // The product is capped: 128 * 3 = 384 gives 255.
    EXPECT_EQ(ColorWithOpacity(QColor(0, 0, 0, 128), 3.0f).alpha(), 255);
    EXPECT_EQ(ColorWithOpacity(QColor(0, 0, 0, 200), 0.5f).alpha(), 100);
}

TEST(Decorations, DrawableAndRepaintTable)
{
    Decoration d;
    EXPECT_EQ(d.Flags(), 0x68u) << "visible, screen and geometry stale";
    QSignalSpy repaint(&d, &Decoration::Repaint);
    // Reads the newest signal and clears the spy, so each check sees what was emitted since the
    // previous one. The signal's first argument tells a full repaint from a partial one.
    const auto last = [&]() -> QString {
        if (repaint.isEmpty())
            return "none";
        const QString s = repaint.last().at(0).toBool() ? "full" : "part";
        repaint.clear();
        return s;
    };

    // Not connected: nothing is ever emitted.
    d.SetVisible(false);
    d.SetTransform(DAffineTransform::Scaling(2, 2));
    d.Update();
    EXPECT_EQ(last(), "none");

    d.Reset(2, true, 3, 1.0f);
    // Bit 0 is masked out, so the comparison says nothing about it.
    EXPECT_EQ(d.Flags() & ~1u, 0x6Au);
    EXPECT_EQ(d.Level(), 3);
    d.AddLine(false, -1, 0, 0, 10, 10);
    d.UpdateBounds();
    EXPECT_FALSE(d.Flags() & Decoration::kDrawable) << "all shapes hidden";
    d.SetShapeVisible(-1, true);
    d.UpdateBounds();
    EXPECT_TRUE(d.Flags() & Decoration::kDrawable);
    EXPECT_FALSE(d.Flags() & Decoration::kBuilding);

    // From here on the decoration counts as connected; the same setters emitted nothing before
    // this.
    d.SetState(1);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* emitted;
    };
    // The steps share one decoration and run in order, each starting from the state the previous
    // one left. Invalidate opens a batch that stays open over the next step, and the later Update
    // closes it with a single signal.
    const std::vector<Step> steps = {
        {"show what is shown", [&] { d.SetVisible(true); }, "none"},
        {"hide", [&] { d.SetVisible(false); }, "full"},
        {"transform while hidden", [&] { d.SetTransform(DAffineTransform()); }, "none"},
        {"show", [&] { d.SetVisible(true); }, "full"},
        {"transform", [&] { d.SetTransform(DAffineTransform::Translation(5, 0)); }, "part"},
        {"transform in a batch",
         [&] {
             d.Invalidate();
             d.SetTransform(DAffineTransform());
         },
         "none"},
        {"hide in a batch",
         [&] {
             d.SetVisible(false);
             d.SetVisible(true);
         },
         "none"},
        {"end of the batch, never drawn", [&] { d.Update(); }, "full"},
        {"shape colour", [&] { d.SetShapeColor(-1, Qt::red); }, "none"},
        {"disconnected",
         [&] {
             d.SetState(0);
             d.SetVisible(false);
             d.SetVisible(true);
         },
         "none"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(last(), s.emitted) << s.what;
    }
    // Drawn in the last frame: the end of a batch repaints only the dirt.
    d.SetState(1);
    RecordingHost host;
    IRegion dirty;
    int pending = 0;
    // Preparing a frame records the decoration as drawn. That is what turns the signal at the end
    // of the next batch from full into partial.
    EXPECT_TRUE(d.PrepareFrame(&host, dirty, {0, 0, 400, 300}, pending));
    d.Invalidate();
    d.SetTransform(DAffineTransform::Translation(1, 1));
    d.Update();
    EXPECT_EQ(last(), "part");
    // The colour step emitted nothing but the value was stored. A kind of 0 in FindShape matches
    // shapes of any kind, so the last lookup fails on the id alone.
    EXPECT_EQ(d.FindShape(kShapeLine, -1)->style.color, QColor(Qt::red));
    EXPECT_EQ(d.FindShape(kShapeArea, -1), nullptr);
    EXPECT_EQ(d.FindShape(0, 0), nullptr);
}

TEST(Decorations, FrameDirtiesOldAndNewBoxes)
{
    Decoration d;
    buildArea(d, 10, 10, 19, 19);
    RecordingHost host;
    const IRect clip{0, 0, 400, 300};
    IRegion dirty;
    int pending = 0;
    ASSERT_TRUE(d.PrepareFrame(&host, dirty, clip, pending));
    const QRect first = toQRect(d.PaintBox());
    EXPECT_EQ(first, QRect(8, 8, 16, 16));
    EXPECT_EQ(toQRegion(dirty), QRegion(first));

    // Moved: both 8-aligned boxes are dirtied, and nothing in between.
    d.SetTransform(DAffineTransform::Translation(290, 200));
    dirty.clear();
    ASSERT_TRUE(d.PrepareFrame(&host, dirty, clip, pending));
    const QRect second = toQRect(d.PaintBox());
    EXPECT_EQ(second, QRect(296, 208, 16, 16));
    const QRegion got = toQRegion(dirty);
    EXPECT_EQ(got, QRegion(first) + QRegion(second));
    // This point lies between the boxes. It would be dirty if the two were merged into one
    // bounding rectangle.
    EXPECT_FALSE(got.contains(QPoint(150, 150)));
    for (const QRect& r : got) {
        EXPECT_EQ(r.left() % 8, 0);
        EXPECT_EQ(r.top() % 8, 0);
    }
    EXPECT_EQ(pending, 0);

    // Scrolled out of the viewport: the old box once, then nothing.
    d.SetTransform(DAffineTransform::Translation(2000, 2000));
    dirty.clear();
    // The result is true although nothing is visible any more, because the pixels of the previous
    // frame still have to be erased. The second call has no old box left and returns false.
    EXPECT_TRUE(d.PrepareFrame(&host, dirty, clip, pending));
    EXPECT_EQ(toQRegion(dirty), QRegion(second));
    dirty.clear();
    EXPECT_FALSE(d.PrepareFrame(&host, dirty, clip, pending));
    EXPECT_TRUE(dirty.isEmpty());

    // Hidden: its box once more, then nothing.
    d.SetTransform(DAffineTransform());
    dirty.clear();
    // Draws the decoration at its first place again, so that hiding it has an old box to erase.
    d.PrepareFrame(&host, dirty, clip, pending);
    d.SetVisible(false);
    dirty.clear();
    EXPECT_TRUE(d.PrepareFrame(&host, dirty, clip, pending));
    EXPECT_EQ(toQRegion(dirty), QRegion(first));
    dirty.clear();
    EXPECT_FALSE(d.PrepareFrame(&host, dirty, clip, pending));

    // Animated shapes keep the viewport's timer going.
    Decoration a;
    a.Reset(8, true, 0, 1.0f);
    a.AddLine(true, 0, 5, 5, 50, 5);
    a.AddLine(false, 0, 5, 9, 50, 9);
    a.UpdateBounds();
    dirty.clear();
    pending = 0;
    EXPECT_TRUE(a.PrepareFrame(&host, dirty, clip, pending));
    EXPECT_EQ(pending, 2) << "every shape of mode 8, shown or not";
    EXPECT_TRUE(a.NeedsPaint(IRegion(IRect{0, 0, 8, 8})));
    EXPECT_FALSE(a.NeedsPaint(IRegion(IRect{100, 100, 120, 120})));
}

TEST(Decorations, HitTestIdsClipsAndTransform)
{
    Decoration d;
    d.Reset(2, true, 0, 1.0f);
    d.AddArea(true, true, -1, 10, 10, 29, 29);
    d.AddArea(true, true, 5, 10, 10, 29, 29); // ids of 0 and above never hit
    d.AddLine(true, -2, 0, 0, 100, 100);
    d.UpdateBounds();
    d.SetTransform(DAffineTransform::Scaling(2, 2));
    // Screen (40, 40) maps back to (20, 20), which is inside the area 10..29 and on the diagonal
    // line.
    EXPECT_EQ(d.HitTest({40, 40}, 0), (std::vector<int>{-1, -2}));
    EXPECT_EQ(d.HitTest({40, 40}, 1), (std::vector<int>{-2})) << "exact: the area's outline only";
    // Maps back to (10.5, 20): half a unit from the area's left edge, but far from the diagonal.
    EXPECT_EQ(d.HitTest({21, 40}, 1), (std::vector<int>{-1}));
    EXPECT_TRUE(d.HitTest({250, 10}, 0).empty()) << "outside the screen bounds";
    d.SetVisible(false);
    EXPECT_TRUE(d.HitTest({40, 40}, 0).empty());
    d.SetVisible(true);

    ClipperItem inside;
    inside.SetInside(true);
    inside.SetRect({0, 0, 30, 30});
    d.SetClipper(&inside);
    EXPECT_EQ(d.GetClipper(), &inside);
    EXPECT_EQ(d.HitTest({20, 20}, 0), (std::vector<int>{-1, -2}));
    // The clip is compared in screen coordinates. Mapped back, the point would be (20, 20) and
    // inside 0..30; on screen, 40 is outside.
    EXPECT_TRUE(d.HitTest({40, 40}, 0).empty()) << "outside the inside-mode clip";
    ClipperItem outside;
    outside.SetRect({-10, -10, 500, 500});
    d.SetClipper(&outside);
    EXPECT_TRUE(d.HitTest({20, 20}, 0).empty()) << "entirely inside an outside-mode clip";
    // The clip items are declared after d and so are destroyed before it. One still attached at
    // that moment ends the process, as the death test below shows.
    d.SetClipper(nullptr);

    // The clip item's box: its screen rectangle's paint box in inside mode,
    // the area otherwise, united into what is there.
    IRect box;
    const IRect area{0, 0, 640, 480};
    inside.GetScreenBounds(&box, &area);
    // 0 lies on the grid and moves out to -8, while 30 only rounds up to 32.
    EXPECT_EQ(box, (IRect{-8, -8, 32, 32}));
    outside.GetScreenBounds(&box, &area);
    // The union keeps -8 from the earlier box and takes 640 and 480 from the area.
    EXPECT_EQ(box, (IRect{-8, -8, 640, 480}));
    ClipperItem empty;
    IRect none;
    // Without a rectangle the clip item adds nothing, not even the area of outside mode.
    empty.GetScreenBounds(&none, &area);
    EXPECT_TRUE(none.isEmpty());
}

TEST(Decorations, ClipItemSignals)
{
    Decoration d;
    buildArea(d, 0, 0, 9, 9);
    d.SetState(1);
    ClipperItem clip;
    d.SetClipper(&clip);
    // Created after the clip item is attached, so a signal from attaching is not counted.
    QSignalSpy repaint(&d, &Decoration::Repaint);
    clip.SetRect({0, 0, 5, 5});
    EXPECT_EQ(repaint.count(), 1);
    d.Invalidate();
    clip.SetRect({0, 0, 6, 6});
    EXPECT_EQ(repaint.count(), 1) << "no repaint inside a batch";
    d.Update();
    d.SetClipper(nullptr);
}

TEST(DecorationsDeathTest, ClipItemDestroyedWhileAttached)
{
    // The statement runs in a child process, so its abort does not stop the other tests, and the
    // text is matched against what the child writes to stderr.
    EXPECT_DEATH(({
                     Decoration d;
                     auto* clip = new ClipperItem;
                     d.SetClipper(clip);
                     delete clip;
                 }),
                 "Clipper Item destroyed before disconnect from decoration");
}

TEST(Decorations, HugeAndNonFiniteGeometry)
{
    RecordingHost host;
    const IRect clip{0, 0, 640, 480};
    Decoration d;
    d.Reset(2, true, 0, 1.0f);
    d.AddLine(true, -1, 0, 0, 1e300, 1e300);
    d.AddLine(true, -2, std::nan(""), 0, 5, 5);
    d.AddArea(true, true, -3, -1e300, -1e300, 1e300, 1e300);
    // The infinite centre empties the bounds of the whole pie, just as one NaN point among valid
    // ones empties those of the dots.
    d.AddPie({HUGE_VAL, 0}, true, true, -4, 10, 1, 0, 1);
    const DPoint dots[] = {{1e30, 5}, {5, 5}, {std::nan(""), 1}};
    d.AddDots(dots, 3, true, -5);
    d.UpdateBounds();
    EXPECT_TRUE(d.FindShape(0, -2)->GetBounds().isEmpty());
    EXPECT_TRUE(d.FindShape(0, -4)->GetBounds().isEmpty());
    EXPECT_TRUE(d.FindShape(0, -5)->GetBounds().isEmpty());
    // With the second transform even the products overflow: 1e300 * 1e300 is infinite, so clamping
    // has to cope with infinity as well as with large numbers.
    for (const DAffineTransform& t : {DAffineTransform(), DAffineTransform::Scaling(1e300, 1e300)}) {
        d.SetTransform(t);
        IRegion dirty;
        int pending = 0;
        d.PrepareFrame(&host, dirty, clip, pending);
        // Drops calls recorded earlier, so that the loop checks the output of this PaintOn alone.
        host.calls.clear();
        d.PaintOn(host, dirty);
        for (const DrawCall& c : host.calls)
            for (const FPoint& p : c.points) {
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                EXPECT_LE(std::fabs(p.x), kScreenLimit);
            }
        EXPECT_FALSE(dirty.isEmpty());
        // The area covers the entire plane, yet the dirt is cut to the viewport.
        EXPECT_EQ(dirty.bounds(), clip);
    }
}
