// Text warps: envelopes and their invariants, the distortions, the warped
// path beside a dense point-by-point reference, and the inverse lookup.
#include "document/vector/TextWarp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Veltrin::Document;

namespace {

constexpr float kPi = 3.14159265358979f;
const WarpBox kBox = WarpBox::FromRect(0, 0, 200, 80); // cx 100, cy 40, W 100, H 40

sTextWarp warpOf(int style, int bend, bool vertical = false, int h = 0, int v = 0)
{
    return {style, vertical ? 1 : 0, bend, h, v};
}

WarpPt env(int style, bool horizontal, int bend, float x, float y, const WarpBox& b = kBox)
{
    return StyleEnvelope(style, horizontal, bend, {x, y}, b);
}

void expectNear(WarpPt got, WarpPt want, float tol, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

} // namespace

TEST(TextWarp, BendZeroIsTheIdentityAndEveryBendStaysFinite)
{
    for (int style = 1; style <= kWarpStyleCount; ++style)
        for (bool vertical : {false, true}) {
            const WarpMapping w(warpOf(style, 0, vertical), kBox);
            for (float x = -20; x <= 220; x += 12.5f)
                for (float y = -10; y <= 90; y += 7.5f) {
                    EXPECT_EQ(w({x, y}), (WarpPt{x, y})) << WarpStyleName(style) << " vertical " << vertical;
                }
            // Every bend within range, with and without distortions, also
            // outside the box; amounts beyond the range are clamped.
            for (int bend = -100; bend <= 100; bend += 1)
                for (auto [h, v] : {std::pair{0, 0}, std::pair{100, -100}}) {
                    const WarpMapping m(warpOf(style, bend, vertical, h, v), kBox);
                    for (float x = -40; x <= 240; x += 56)
                        for (float y = -40; y <= 120; y += 40) {
                            const WarpPt p = m({x, y});
                            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y))
                                << WarpStyleName(style) << " bend " << bend << " at " << x << "," << y;
                        }
                }
            const WarpPt far = WarpMapping(warpOf(style, 200, vertical, 300, -300), kBox)({3, 7});
            EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.y)) << WarpStyleName(style);
        }
    // Shell_Upper's rows where the effective angle reaches 0 (w2 = 1/81)
    // take the straight limit, at every positive bend.
    for (int bend = 1; bend <= 100; ++bend)
        for (float y = 0; y <= 80; y += 0.25f) {
            const WarpPt p = env(Shell_Upper, true, bend, 37, y);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << bend << " " << y;
        }
}

TEST(TextWarp, EnvelopeInvariants)
{
    const float cx = 100, cy = 40, W = 100, H = 40;
    // Arc: bottom corners stay, the bottom centre rises by R (1 - cos g).
    for (int bend : {20, 50, 100}) {
        const float g = bend / 100.0f * kPi / 2, R = W / std::sin(g);
        expectNear(env(Arc, true, bend, 0, 80), {0, 80}, 1e-3f, "Arc corner");
        expectNear(env(Arc, true, bend, 200, 80), {200, 80}, 1e-3f, "Arc corner");
        expectNear(env(Arc, true, bend, cx, 80), {cx, 80 - R * (1 - std::cos(g))}, 1e-3f, "Arc bottom centre");
        // A negative bend keeps the top corners.
        expectNear(env(Arc, true, -bend, 200, 0), {200, 0}, 1e-3f, "Arc top corner");
    }
    // Arch at 100: the centre column up by W, corner columns in place.
    for (float y : {0.0f, 40.0f, 80.0f}) {
        expectNear(env(Arch, true, 100, cx, y), {cx, y - W}, 1e-3f, "Arch centre");
        expectNear(env(Arch, true, 100, 0, y), {0, y}, 1e-3f, "Arch corner column");
    }
    for (float x = 0; x <= 200; x += 10) {
        // The still edges of Arc_Lower (top) and Arc_Upper (bottom).
        expectNear(env(Arc_Lower, true, 70, x, 0), {x, 0}, 1e-3f, "Arc_Lower top");
        expectNear(env(Arc_Upper, true, -70, x, 80), {x, 80}, 1e-3f, "Arc_Upper bottom");
        // Twist keeps the box boundary.
        expectNear(env(Twist, true, 80, x, 0), {x, 0}, 1e-3f, "Twist top");
        expectNear(env(Twist, false, -80, x, 80), {x, 80}, 1e-3f, "Twist bottom");
        // Wave: the top edge keeps about 3.9 % of the amplitude, the bottom none.
        const float amp = 0.475f * 0.6f * H * std::sin(kPi * (x - cx) / W);
        EXPECT_NEAR(env(Wave, true, 60, x, 80).y, 80, 1e-3f) << x;
        EXPECT_NEAR(env(Wave, true, 60, x, 0).y, -amp * std::sin(kPi / 2 * 0.025f), 1e-3f) << x;
    }
    for (float y = 0; y <= 80; y += 8) {
        expectNear(env(Twist, true, 80, 0, y), {0, y}, 1e-3f, "Twist left");
        // Vertical Wave: the left edge stays, the right one moves a little.
        EXPECT_NEAR(env(Wave, false, 60, 0, y).x, 0, 1e-3f) << y;
        const float ampV = 0.475f * 0.6f * W * std::sin(kPi * (y - cy) / H);
        EXPECT_NEAR(env(Wave, false, 60, 200, y).x, 200 - ampV * std::sin(kPi / 2 * 0.025f), 1e-3f) << y;
        // Fisheye still moves the side edges: ax = 0.025 there.
        const float k = 0.5f, ay = 1 - 0.975f * std::fabs((y - cy) / H);
        EXPECT_NEAR(env(Fisheye, true, 50, 200, y).x, 200 + k * W * 0.025f * std::sin(kPi / 2 * ay), 1e-3f) << y;
    }
    expectNear(env(Twist, true, 100, cx, cy), {cx, cy}, 1e-4f, "Twist centre");
    // Flag at 100: quarter columns move by 1.2 H, quarter rows by 1.15 W.
    EXPECT_NEAR(env(Flag, true, 100, 150, 20).y - 20, 1.2f * H, 1e-3f);
    EXPECT_NEAR(env(Flag, true, 100, 50, 20).y - 20, -1.2f * H, 1e-3f);
    EXPECT_NEAR(env(Flag, false, 100, 30, 60).x - 30, 1.15f * W, 1e-3f);
    for (float x = 0; x <= 200; x += 25)
        for (float y = 0; y <= 80; y += 10)
            for (int bend : {-90, -35, 35, 90}) {
                // Vertical Squeeze is horizontal Squeeze with the bend negated.
                EXPECT_EQ(env(Squeeze, false, bend, x, y), env(Squeeze, true, -bend, x, y));
                // Shell_Lower mirrors Shell_Upper about the centre line.
                const WarpPt up = env(Shell_Upper, true, bend, x, 2 * cy - y);
                expectNear(env(Shell_Lower, true, bend, x, y), {up.x, 2 * cy - up.y}, 1e-3f, "Shell mirror");
                // Vertical styles are the horizontal ones transposed.
                const WarpBox t = WarpBox::FromRect(0, 0, 80, 200);
                const WarpPt h = env(Bulge, true, bend, x, y);
                expectNear(env(Bulge, false, bend, y, x, t), {h.y, h.x}, 1e-3f, "Bulge transposed");
            }
}

TEST(TextWarp, Distortions)
{
    const WarpBox box = WarpBox::FromRect(-19, -8, 21, 12); // centre (1, 2), W 20, H 10
    struct Case {
        int style;
        bool vertical;
        WarpPt want;
    } cases[] = {
        {Arc, false, {3.113f, 4.06f}},  {Shell_Upper, false, {3.113f, 4.06f}}, {Wave, true, {3.113f, 4.06f}},
        {Twist, true, {3.113f, 4.06f}}, {Arc, true, {3.32f, 4.06f}},           {Inflate, true, {3.32f, 4.06f}},
    };
    for (const Case& c : cases)
        expectNear(WarpPoint(warpOf(c.style, 0, c.vertical, 30, 20), box, {3, 4}), c.want, 1e-3f,
                   WarpStyleName(c.style));
    // Bend 0 with one distortion: keystones of the box.
    for (float x = 0; x <= 200; x += 20)
        for (float y = 0; y <= 80; y += 10) {
            const float nx = (x - 100) / 100, ny = (y - 40) / 40;
            expectNear(WarpPoint(warpOf(Arc, 0, false, 50, 0), kBox, {x, y}), {x, 40 + (1 + 0.5f * nx) * (y - 40)},
                       1e-3f, "horizontal distortion 50");
            expectNear(WarpPoint(warpOf(Fish, 0, false, 0, -40), kBox, {x, y}),
                       {100 + (1 - 0.4f * ny) * (x - 100), y}, 1e-3f, "vertical distortion -40");
        }
    // Without distortions the mapping is the envelope exactly.
    const WarpPt p{37, 13};
    EXPECT_EQ(WarpPoint(warpOf(Rise, 45, true), kBox, p), env(Rise, false, 45, p.x, p.y));
}

namespace {

// Distance from p to the polyline through the path's flattened elements
// (cubics sampled finely).
double distanceToPath(const QPainterPath& path, QPointF p)
{
    double best = 1e30;
    QPointF prev;
    auto seg = [&](QPointF a, QPointF b) {
        const QPointF d = b - a;
        const double l2 = QPointF::dotProduct(d, d);
        double f = l2 > 0 ? QPointF::dotProduct(p - a, d) / l2 : 0;
        f = std::clamp(f, 0.0, 1.0);
        const QPointF q = a + f * d - p;
        best = std::min(best, std::hypot(q.x(), q.y()));
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (e.isMoveTo()) {
            prev = e;
        } else if (e.isLineTo()) {
            seg(prev, e);
            prev = e;
        } else if (e.isCurveTo()) {
            const QPointF c1 = e, c2 = path.elementAt(i + 1), p3 = path.elementAt(i + 2);
            QPointF last = prev;
            for (int s = 1; s <= 64; ++s) {
                const double t = s / 64.0, u = 1 - t;
                const QPointF q = u * u * u * prev + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
                seg(last, q);
                last = q;
            }
            prev = p3;
            i += 2;
        }
    }
    return best;
}

} // namespace

TEST(TextWarp, WarpedPathFollowsThePointMapping)
{
    std::mt19937 rng(93);
    std::uniform_real_distribution<float> X(0, 200), Y(0, 80);
    // Wave, Twist and Fisheye have kinks (and the distortions move them):
    // the tested points of a piece alone can miss one.
    const sTextWarp warps[] = {warpOf(Arc, 50),
                               warpOf(Shell_Lower, -70, false, 20, 30),
                               warpOf(Wave, 80, true),
                               warpOf(Wave, -60, false, 50, -40),
                               warpOf(Twist, -100, false, 0, 40),
                               warpOf(Twist, 80, true, 40, 60),
                               warpOf(Fisheye, 60, true, -30, 0),
                               warpOf(Flag, 100)};
    for (const sTextWarp& w : warps) {
        const WarpMapping m(w, kBox);
        for (int trial = 0; trial < 7; ++trial) {
            // First a line that crosses vertical Wave's middle row at a
            // narrow angle, where it once strayed by 0.59.
            WarpPt a{174.56f, 50.79f}, b{156.75f, 37.99f}, c{165, 48}, d{160, 40};
            if (trial > 0)
                a = {X(rng), Y(rng)}, b = {X(rng), Y(rng)}, c = {X(rng), Y(rng)}, d = {X(rng), Y(rng)};
            QPainterPath line, cubic;
            line.moveTo(a.x, a.y);
            line.lineTo(b.x, b.y);
            cubic.moveTo(a.x, a.y);
            cubic.cubicTo(b.x, b.y, c.x, c.y, d.x, d.y);
            const QPainterPath wl = WarpPath(line, m), wc = WarpPath(cubic, m);
            for (int s = 0; s <= 400; ++s) {
                const float t = s / 400.0f, u = 1 - t;
                const WarpPt onLine{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                const WarpPt onCubic{u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                                     u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
                const WarpPt ql = m(onLine), qc = m(onCubic);
                // Half a unit, and single-precision rounding.
                ASSERT_LE(distanceToPath(wl, {ql.x, ql.y}), 0.5 + 0.02) << WarpStyleName(w.Style) << " line " << t;
                ASSERT_LE(distanceToPath(wc, {qc.x, qc.y}), 0.5 + 0.02) << WarpStyleName(w.Style) << " cubic " << t;
            }
        }
    }
}

TEST(TextWarp, PathEdgeCases)
{
    // The Arc example: the bottom edge becomes 9 points 12.5 apart.
    const WarpMapping arc(warpOf(Arc, 50), WarpBox::FromRect(0, 0, 100, 40));
    const std::vector<WarpPt> pts = SubdivideLine(arc, {0, 40}, {100, 40});
    ASSERT_EQ(pts.size(), 9u);
    for (std::size_t i = 0; i < pts.size(); ++i)
        EXPECT_EQ(pts[i], (WarpPt{12.5f * float(i), 40}));

    // Zero amounts keep every element; several subpaths keep their moves.
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.moveTo(10, 10);
    p.lineTo(150, 12);
    p.cubicTo(160, 40, 120, 70, 30, 60);
    p.moveTo(50, 20);
    p.lineTo(60, 70);
    const QPainterPath same = WarpPath(p, WarpMapping(warpOf(Bulge, 0), kBox));
    ASSERT_EQ(same.elementCount(), p.elementCount());
    for (int i = 0; i < p.elementCount(); ++i) {
        EXPECT_EQ(same.elementAt(i).type, p.elementAt(i).type);
        EXPECT_EQ(QPointF(same.elementAt(i)), QPointF(p.elementAt(i)));
    }
    const QPainterPath bent = WarpPath(p, WarpMapping(warpOf(Bulge, 60), kBox));
    int moves = 0;
    for (int i = 0; i < bent.elementCount(); ++i)
        moves += bent.elementAt(i).isMoveTo();
    EXPECT_EQ(moves, 2);
    EXPECT_GT(bent.elementCount(), p.elementCount());
    EXPECT_EQ(bent.fillRule(), Qt::WindingFill);

    // Styles outside 1..15 leave the path as it was; an empty path stays
    // empty with its fill rule.
    for (int style : {0, 16}) {
        QPainterPath q = p;
        ApplyTextWarp(q, warpOf(style, 50), 0, 0, 200, 80);
        EXPECT_EQ(q, p);
    }
    QPainterPath empty;
    empty.setFillRule(Qt::WindingFill);
    ApplyTextWarp(empty, warpOf(Arc, 50), 0, 0, 200, 80);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.fillRule(), Qt::WindingFill);
}

TEST(TextWarp, UnwarpPointInvertsTheWarp)
{
    const sTextWarp warps[] = {warpOf(Arc, 40), warpOf(Bulge, -50), warpOf(Flag, 70, true),
                               warpOf(Inflate, 60, false, 20, -20), warpOf(Twist, 50)};
    for (const sTextWarp& w : warps) {
        const WarpMapping m(w, kBox);
        for (float x = 12; x <= 190; x += 22)
            for (float y = 6; y <= 76; y += 14) {
                const WarpPt q = m({x, y});
                const QPointF back = UnwarpPoint({q.x, q.y}, w, 0, 0, 200, 80);
                const WarpPt again = m({float(back.x()), float(back.y())});
                EXPECT_NEAR(again.x, q.x, 0.5) << WarpStyleName(w.Style) << " at " << x << "," << y;
                EXPECT_NEAR(again.y, q.y, 0.5) << WarpStyleName(w.Style) << " at " << x << "," << y;
            }
        EXPECT_EQ(UnwarpPoint({-500, 900}, w, 0, 0, 200, 80), QPointF(-1, -1)) << WarpStyleName(w.Style);
    }
    // Zero amounts: within 0.25 of the target.
    for (float x = 3; x < 200; x += 17.3f)
        for (float y = 2; y < 80; y += 9.1f) {
            const QPointF r = UnwarpPoint({x, y}, warpOf(Squeeze, 0), 0, 0, 200, 80);
            EXPECT_NEAR(r.x(), x, 0.25);
            EXPECT_NEAR(r.y(), y, 0.25);
        }
    // No style: the target itself, even outside the box.
    EXPECT_EQ(UnwarpPoint({-30, 500}, warpOf(0, 50), 0, 0, 200, 80), QPointF(-30, 500));
}
