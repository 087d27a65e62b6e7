// Placement records and the decomposition of placement matrices, checked
// against QTransform built from the same elementary steps.
#include "document/model/DecomposeTransform.h"
#include "document/model/LayerTransform.h"
#include "kernel/Matrix3x3Qt.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Veltrin;
using namespace Veltrin::Document;

namespace {

// Builds expected matrices from elementary QTransform steps and holds LayerTransform and
// DecomposeTransform to them, first on hand-computed examples and then on random input. Both sides
// use row vectors, so in a product the leftmost factor acts on the point first. The placement
// tests go from parameters to a matrix, and the decomposition tests go from a matrix to parameters
// and back through Compose.
QTransform translateQ(double x, double y) { return QTransform::fromTranslate(x, y); }
QTransform scaleQ(double x, double y) { return QTransform::fromScale(x, y); }
QTransform shearQ(double shearY, double shearX) { return QTransform(1, shearX, 0, shearY, 1, 0, 0, 0, 1); }
// Gives the divisor w = 1 + px * x + py * y, by which both coordinates are divided after mapping.
QTransform perspQ(double px, double py) { return QTransform(1, 0, px, 0, 1, py, 0, 0, 1); }
QTransform rotateQ(double degrees)
{
    QTransform r;
    r.rotate(degrees); // Qt's rotation matches (cos, sin), (-sin, cos) on row vectors
    return r;
}

// The placement matrix built the long way: about the centre, then moved.
QTransform placementQ(const PlacementParams& p, DPoint half, DPoint centre)
{
    // The order is part of the contract: scale, shear, perspective and rotation all act around the
    // layer's middle, and swapping any two steps gives a different matrix in general.
    return translateQ(-half.x, -half.y) * scaleQ(p.scaleX, p.scaleY) * shearQ(p.shearY, p.shearX) *
           perspQ(p.perspX, p.perspY) * rotateQ(p.angle) * translateQ(centre.x, centre.y);
}

void expectNear(const Matrix3x3& a, const QTransform& b, double tol)
{
    const Matrix3x3 m = fromQTransform(b);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a.data()[i], m.data()[i], tol) << "entry " << i;
}

void expectNear(const Matrix3x3& a, const Matrix3x3& b, double tol)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a.data()[i], b.data()[i], tol) << "entry " << i;
}

// pos is the top left of the placed bounding box, not the spot where the layer's own corner (0, 0)
// lands; the two differ as soon as the layer is turned.
LayerTransform placed(PlacementParams p, DPoint pos, DPoint size)
{
    LayerTransform t;
    t.SetParams(p);
    t.SetPlacement(pos, size);
    return t;
}

} // namespace

TEST(LayerTransform, ExamplesOfThePlacement)
{
    LayerTransform id = placed({}, {10, 20}, {100, 50});
    // Half of 100x50 added to the position: (10 + 50, 20 + 25).
    EXPECT_EQ(id.centre, (DPoint{60, 45}));
    expectNear(id.matrix, translateQ(10, 20), 1e-12);

    PlacementParams r90;
    r90.angle = 90;
    LayerTransform t = placed(r90, {0, 0}, {100, 50});
    // Turned by 90 degrees the box is 50 wide and 100 high, so its centre is (25, 50). The corner
    // (0, 0) lies at (-50, -25) from the middle, turns to (25, -50) and lands at (50, 0).
    EXPECT_NEAR(t.centre.x, 25, 1e-12);
    EXPECT_NEAR(t.centre.y, 50, 1e-12);
    const DPoint corner = t.matrix.Map({0, 0});
    EXPECT_NEAR(corner.x, 50, 1e-12);
    EXPECT_NEAR(corner.y, 0, 1e-12);
    expectNear(t.matrix, placementQ(r90, {50, 25}, t.centre), 1e-12);
    expectNear(t.inverse, toQTransform(t.matrix).inverted(), 1e-12);

    PlacementParams sx;
    sx.scaleX = 2;
    EXPECT_EQ(placed(sx, {}, {100, 50}).CentreOffset(), (DPoint{100, 25}));

    PlacementParams r45;
    r45.angle = 45;
    const DPoint o45 = placed(r45, {}, {100, 50}).CentreOffset();
    // The half extent of the turned box is 50 * cos 45 + 25 * sin 45 = 75 / sqrt(2), the same on
    // both axes.
    EXPECT_NEAR(o45.x, 75 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(o45.y, 75 / std::sqrt(2.0), 1e-9);

    PlacementParams px;
    px.perspX = 0.001;
    const LayerTransform tp = placed(px, {}, {100, 50});
    // Perspective acts around the middle, so at the left edge w = 1 - 0.001 * 50 = 0.95 and the
    // edge moves out to 50 / 0.95 from the centre. The right edge has w = 1.05 and comes closer,
    // so the offset is the distance to the left and top edges and not half the box.
    EXPECT_NEAR(tp.CentreOffset().x, 50 / 0.95, 1e-9);
    EXPECT_NEAR(tp.CentreOffset().y, 25 / 0.95, 1e-9);
    expectNear(tp.matrix, placementQ(px, {50, 25}, tp.centre), 1e-12);
    // The placed box starts at the position.
    const DRect box = tp.Map(DRect(0, 0, 100, 50));
    EXPECT_NEAR(box.left, 0, 1e-9);
    EXPECT_NEAR(box.top, 0, 1e-9);

    // Tolerances: 5e-7 degrees is no rotation, 2e-6 is one.
    PlacementParams tiny;
    tiny.angle = 5e-7f;
    EXPECT_EQ(placed(tiny, {}, {10, 10}).matrix, Matrix3x3::Translation(0, 0) * Matrix3x3());
    tiny.angle = 2e-6f;
    EXPECT_NE(placed(tiny, {}, {10, 10}).matrix.m12, 0);
    PlacementParams s1;
    s1.scaleX = 1.0000005;
    EXPECT_FALSE(s1.HasScale());
    // The tolerance decides only whether there is a scale at all. Once scaleY makes it real,
    // scaleX is used as given and not rounded to 1.
    s1.scaleY = 2;
    const LayerTransform ts = placed(s1, {}, {10, 10});
    EXPECT_EQ(ts.matrix.m11, 1.0000005);
    EXPECT_EQ(ts.matrix.m22, 2);

    // No width: the centre is the position.
    EXPECT_EQ(placed(r45, {3, 4}, {0, 50}).centre, (DPoint{3, 4}));

    LayerTransform a = placed(sx, {}, {10, 10});
    PlacementParams three;
    three.scaleX = 3;
    LayerTransform b = placed(three, {}, {10, 10});
    // The result leads from the first placement to the second: 3 / 2 = 1.5. Resetting scaleX and
    // comparing with the defaults shows that every other parameter stayed neutral.
    const PlacementParams rel = LayerTransform::Relative(a, b);
    EXPECT_DOUBLE_EQ(rel.scaleX, 1.5);
    PlacementParams rest = rel;
    rest.scaleX = 1;
    EXPECT_EQ(rest, PlacementParams());
}

TEST(LayerTransform, RandomPlacementsMatchQTransform)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 200; ++i) {
        PlacementParams p;
        p.angle = float(u(rng) * 180);
        // Magnitudes start at 0.2 and 1 - shearX * shearY stays at 0.75 or more, so the matrix can
        // be inverted, which the last check of the loop needs. Only the x scale is mirrored.
        p.scaleX = (0.2 + std::fabs(u(rng)) * 3) * (u(rng) < 0 ? -1 : 1);
        p.scaleY = 0.2 + std::fabs(u(rng)) * 3;
        p.shearY = u(rng) * 0.5;
        p.shearX = u(rng) * 0.5;
        p.perspX = u(rng) * 1e-3;
        p.perspY = u(rng) * 1e-3;
        const DPoint size{50 + 300 * std::fabs(u(rng)), 50 + 300 * std::fabs(u(rng))};
        const DPoint pos{u(rng) * 500, u(rng) * 500};
        const LayerTransform t = placed(p, pos, size);
        // The centre is taken from the result under test, so this comparison covers the matrix for
        // a given centre; whether the centre itself is right shows in the box checks below.
        const QTransform q = placementQ(p, {size.x / 2, size.y / 2}, t.centre);
        expectNear(t.matrix, q, 1e-9);
        // Every corner maps inside the box that starts at the position.
        const QRectF mapped = q.mapRect(QRectF(0, 0, size.x, size.y));
        EXPECT_NEAR(mapped.left(), pos.x, 1e-6);
        EXPECT_NEAR(mapped.top(), pos.y, 1e-6);
        const DRect box = t.Map(DRect(0, 0, size.x, size.y));
        EXPECT_NEAR(box.left, pos.x, 1e-9);
        EXPECT_NEAR(box.right, mapped.right(), 1e-6);
        const Matrix3x3 id = t.matrix * t.inverse;
        expectNear(id, Matrix3x3(), 1e-9);
    }
}

TEST(DecomposeTransform, ExamplesAndFailures)
{
    sDecomposedTransform d;
    EXPECT_TRUE(DecomposeTransform(Matrix3x3(), d));
    EXPECT_EQ(d.angle, 0);
    EXPECT_EQ(d.scaleX, 1);
    EXPECT_EQ(d.scaleY, 1);
    EXPECT_EQ(d.shearX, 0);
    EXPECT_EQ(d.perspX, 0);

    d = {};
    EXPECT_TRUE(DecomposeTransform(fromQTransform(rotateQ(30) * translateQ(10, 20)), d));
    EXPECT_NEAR(d.angle, 30, 1e-12);
    EXPECT_NEAR(d.scaleX, 1, 1e-12);
    EXPECT_NEAR(d.scaleY, 1, 1e-12);
    EXPECT_NEAR(d.shearY, 0, 1e-12);
    EXPECT_EQ(d.dx, 10);
    EXPECT_EQ(d.dy, 20);

    d = {};
    EXPECT_TRUE(DecomposeTransform(Matrix3x3::Scaling(2, 3), d));
    EXPECT_EQ(d.scaleX, 2);
    EXPECT_EQ(d.scaleY, 3);
    EXPECT_EQ(d.angle, 0);

    d = {};
    EXPECT_TRUE(DecomposeTransform(Matrix3x3::Scaling(-1, 1), d));
    // The mirror comes back as a half turn with a negative scaleY: diag(1, -1) times diag(-1, -1)
    // is diag(-1, 1). Code that reads a decomposed record cannot expect a negative scaleX for a
    // horizontal flip.
    EXPECT_EQ(d.scaleX, 1);
    EXPECT_EQ(d.scaleY, -1);
    EXPECT_EQ(d.angle, 180);

    // Exact quarter turns: finite parameters that compose back.
    for (double deg : {90.0, 270.0, -90.0, 180.0}) {
        Matrix3x3 m;
        // cos(90 degrees) in doubles is about 6e-17, not zero. Rounding gives true zeros in m11
        // and m22, the entries a decomposition might divide by.
        const int c = int(std::lround(std::cos(deg * M_PI / 180))), s = int(std::lround(std::sin(deg * M_PI / 180)));
        m.m11 = c, m.m12 = s, m.m21 = -s, m.m22 = c;
        d = {};
        ASSERT_TRUE(DecomposeTransform(m, d)) << deg;
        EXPECT_TRUE(std::isfinite(d.scaleX) && std::isfinite(d.scaleY) && std::isfinite(d.angle)) << deg;
        EXPECT_NEAR(std::fabs(d.scaleX), 1, 1e-12);
        expectNear(d.Compose(), m, 1e-12);
    }

    Matrix3x3 m0;
    m0.m33 = 0;
    d = {};
    EXPECT_FALSE(DecomposeTransform(m0, d));
    Matrix3x3 singular;
    // The rows (2, 4) and (1, 2) are proportional, so the determinant is zero and no scale and
    // angle exist.
    singular.m11 = 2, singular.m12 = 4, singular.m21 = 1, singular.m22 = 2;
    singular.m31 = 7, singular.m32 = 8, singular.m13 = 0.5, singular.m23 = 0.25;
    singular.m33 = 2;
    d = {};
    EXPECT_FALSE(DecomposeTransform(singular, d));
    // Translation and perspective are already written, divided by m33 = 2 (7 / 2 = 3.5, 0.5 / 2 =
    // 0.25), when the call fails. A caller must not take the record as unchanged after false.
    EXPECT_EQ(d.dx, 3.5);
    EXPECT_EQ(d.dy, 4);
    EXPECT_EQ(d.perspX, 0.25);
    EXPECT_EQ(d.perspY, 0.125);
    EXPECT_EQ(d.scaleX, 1); // untouched after the failure
}

TEST(DecomposeTransform, RecomposeRandomMatrices)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 2000; ++i) {
        // Kind 0 has quarter turns, 1 shear, 2 only scale and free rotation, 3 perspective in x,
        // and 4 perspective in both directions.
        const int kind = i % 5;
        // Quarter turns, zero entries included, in a fifth of the cases.
        const double angle = kind == 0 ? 90.0 * double(rng() % 4) : u(rng) * 180;
        const double sx = (0.1 + std::fabs(u(rng)) * 4) * (rng() % 3 == 0 ? -1 : 1);
        const double sy = (0.1 + std::fabs(u(rng)) * 4) * (rng() % 3 == 0 ? -1 : 1);
        const double shear = kind == 1 ? u(rng) : 0;
        const double px = kind >= 3 ? u(rng) * 1e-3 : 0, py = kind == 4 ? u(rng) * 1e-3 : 0;
        QTransform q = scaleQ(sx, sy) * shearQ(rng() % 2 ? shear : 0, rng() % 2 ? shear : 0) * perspQ(px, py) *
                       rotateQ(angle) * translateQ(u(rng) * 1000, u(rng) * 1000);
        Matrix3x3 m = fromQTransform(q);
        if (kind == 0) // exact zeros where the turn has them
            for (double* e : {&m.m11, &m.m12, &m.m21, &m.m22})
                if (std::fabs(*e) < 1e-12)
                    *e = 0;
        const double w = 0.5 + std::fabs(u(rng));
        Matrix3x3 scaled = m; // a homogeneous multiple: the same placement
        for (int k = 0; k < 9; ++k)
            scaled.data()[k] *= w;
        sDecomposedTransform d;
        ASSERT_TRUE(DecomposeTransform(scaled, d)) << i;
        const Matrix3x3 back = d.Compose();
        // Compose is compared with m and not with scaled, since the common factor w has to vanish.
        // The tolerance is relative above 1: a translation of 800 may be off by 8e-7.
        for (int k = 0; k < 9; ++k)
            ASSERT_NEAR(back.data()[k], m.data()[k], 1e-9 * std::max(1.0, std::fabs(m.data()[k])))
                << i << " entry " << k;
        // The record as QTransform steps gives the same matrix.
        const QTransform again = scaleQ(d.scaleX, d.scaleY) * shearQ(d.shearY, d.shearX) *
                                 perspQ(d.perspX, d.perspY) * rotateQ(d.angle) * translateQ(d.dx, d.dy);
        expectNear(fromQTransform(again), m, 1e-8 * 1000);
    }
}
