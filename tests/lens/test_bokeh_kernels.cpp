// Bokeh kernels: normalisation, N-fold symmetry, flat rims, degenerate sizes.
#include "filters/lens/BokehKernels.h"
#include "filters/lens/FFT2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>

using namespace Veltrin::Filters;

namespace {

// Adds up in double, so that rounding over many small floats does not use up the tolerance of
// 1e-4.
double sumOf(const MatrixDynamic<float>& k)
{
    double s = 0;
    for (int i = 0; i < k.width() * k.height(); ++i)
        s += k.data()[i];
    return s;
}

// |sum K (x + iy)^p| relative to sum K |x + iy|^p: vanishes for every p that is
// not a multiple of the symmetry order.
template <class T>
double momentRatio(const MatrixDynamic<T>& k, int p)
{
    // The centre pixel of an odd side: width 21 gives 10. Measured from anywhere else, even a
    // symmetric kernel would have moments that do not cancel.
    const int h = k.width() / 2;
    std::complex<double> m = 0;
    double norm = 0;
    for (int y = 0; y < k.height(); ++y)
        for (int x = 0; x < k.width(); ++x) {
            const std::complex<double> z(x - h, y - h);
            // Turning the shape by 1/N of a circle multiplies z^p by a root of unity. For N = 5
            // the five sectors cancel at p = 1 to 4 and add up at p = 5.
            m += double(k.at(x, y)) * std::pow(z, p);
            norm += double(k.at(x, y)) * std::pow(std::abs(z), p);
        }
    // With non-negative weights the ratio lies between 0 and 1 whatever the kernel's size or sum.
    // The kernel needs some weight off its centre, since z is 0 there and the norm would be 0.
    return std::abs(m) / norm;
}

struct FloatCase {
    std::string name;
    std::function<void(MatrixDynamic<float>&)> make;
    int symmetry; // 0: rotationally symmetric disk
};

std::vector<FloatCase> floatCases()
{
    // Each lambda fixes all shape values, so the loop passes just the matrix. The last number has
    // to match the vertex count given to the maker, or the moment checks would look at the wrong
    // orders.
    return {
        {"SoftDisk", [](auto& k) { makeSoftDiskKernel(k, 12.0f * 1.4f, 0.4f); }, 0},
        {"RimDisk", [](auto& k) { makeRimDiskKernel(k, 12.0f, 0.6f); }, 0},
        {"CurvedPentagon", [](auto& k) { makeCurvedPolygonKernel(5, k, 20.0f, 0.3f, 0.2f, 0.3f); }, 5},
        {"RimCurvedHexagon", [](auto& k) { makeRimCurvedPolygonKernel(6, k, 20.0f, 0.1f, 0.4f, 0.5f); }, 6},
        {"StarPentagon", [](auto& k) { makeStarPolygonKernel(5, k, 20.0f, 0.2f, 0.5f, 0.3f); }, 5},
        {"RimStarHeptagon", [](auto& k) { makeRimStarPolygonKernel(7, k, 22.0f, 0.0f, 0.4f, 0.7f); }, 7},
    };
}

TEST(BokehKernels, FloatKernelsSumToOneAreOddSquaresAndNFoldSymmetric)
{
    for (const FloatCase& c : floatCases()) {
        SCOPED_TRACE(c.name);
        MatrixDynamic<float> k;
        c.make(k);
        ASSERT_EQ(k.width(), k.height());
        // An odd side gives the kernel a true centre pixel, which momentRatio relies on.
        ASSERT_EQ(k.width() % 2, 1);
        EXPECT_NEAR(sumOf(k), 1.0, 1e-4);
        for (int i = 0; i < k.width() * k.height(); ++i)
            ASSERT_GE(k.data()[i], 0.0f);
        // A disk has no order of its own, so 12 merely lets the loop run to its cap: p goes from 1
        // to 5. A pentagon stops at 4, because its fifth moment must not vanish.
        const int order = c.symmetry ? c.symmetry : 12;
        for (int p = 1; p < order && p < 6; ++p)
            EXPECT_LT(momentRatio(k, p), 0.02) << "moment " << p;
        if (c.symmetry) {
            // The opposite check: at its own order a polygon must keep a clear moment, otherwise a
            // plain disk would pass as well.
            EXPECT_GT(momentRatio(k, c.symmetry), 0.02) << "the shape is no disk";
        }
    }
}

TEST(BokehKernels, BinaryKernelsAreZeroOneWithSymmetry)
{
    MatrixDynamic<unsigned char> disk;
    makeBinaryDiskKernel(disk, 10.0f);
    EXPECT_EQ(disk.width(), 21);
    int count = 0;
    for (int i = 0; i < disk.width() * disk.height(); ++i)
        count += disk.data()[i];
    // The area of a circle of radius 10 is about 314 pixels; the tolerance of 12 allows for the
    // stepped outline.
    EXPECT_NEAR(count, M_PI * 100, 12);
    // The leftmost pixel is exactly 10 from the centre and counts as inside; the corner is about
    // 14.1 away and does not.
    EXPECT_EQ(disk.at(0, 10), 1);
    EXPECT_EQ(disk.at(0, 0), 0);

    MatrixDynamic<unsigned char> pent;
    makeBinaryPolygonKernel(5, pent, 30.0f, 0.0f, 0.0f);
    for (int p = 1; p < 5; ++p)
        EXPECT_LT(momentRatio(pent, p), 0.02);
    EXPECT_GT(momentRatio(pent, 5), 0.02);
    // The vertex on +x is in, the edge midpoint direction is cut at the inradius.
    EXPECT_EQ(pent.at(30 + 29, 30), 1);
    // With five corners, the direction opposite a vertex meets the middle of an edge. That edge
    // lies at 30 * cos(36 deg), about 24.3, so 29 is outside here although it is inside on the +x
    // side.
    EXPECT_EQ(pent.at(30 - 29, 30), 0);
}

TEST(BokehKernels, RimOfZeroIsFlat)
{
    MatrixDynamic<float> k;
    makeRimDiskKernel(k, 10.0f, 0.0f);
    const float centre = k.at(10, 10);
    for (int y = 0; y < k.height(); ++y)
        for (int x = 0; x < k.width(); ++x) {
            const int d2 = (x - 10) * (x - 10) + (y - 10) * (y - 10);
            // Pixels up to and including the radius share one value. Those beyond must be lower
            // but need not be zero.
            if (d2 <= 100) {
                ASSERT_FLOAT_EQ(k.at(x, y), centre);
            } else {
                ASSERT_LT(k.at(x, y), centre);
            }
        }
    MatrixDynamic<float> p;
    makeRimCurvedPolygonKernel(6, p, 15.0f, 0.0f, 0.0f, 0.0f);
    // Both sample points, about 8.5 and 7.8 from the centre, lie well inside the hexagon, whose
    // edges come no closer than 15 * cos(30 deg), about 13.
    EXPECT_FLOAT_EQ(p.at(15, 15), p.at(15 + 8, 15 + 3));
    EXPECT_FLOAT_EQ(p.at(15, 15), p.at(15 - 5, 15 - 6));
    // A full rim leaves the centre empty.
    makeRimDiskKernel(k, 10.0f, 1.0f);
    EXPECT_EQ(k.at(10, 10), 0.0f);
    EXPECT_GT(k.at(0, 10), 0.0f);
}

TEST(BokehKernels, DegenerateSizesGiveOneByOne)
{
    // Starts at 9 x 9 so that a maker which returned without resizing would be caught.
    MatrixDynamic<float> k(9, 9);
    // Radii below half a pixel, zero, negative and NaN. NaN fails every comparison, so a plain
    // test for a radius that is too small would let it through.
    for (auto make : std::vector<std::function<void()>>{
             [&] { makeCurvedPolygonKernel(6, k, 0.3f, 0, 0, 0.5f); },
             [&] { makeRimCurvedPolygonKernel(6, k, 0.0f, 0, 0, 0.5f); },
             [&] { makeStarPolygonKernel(6, k, 0.2f, 0, 0.5f, 0.5f); },
             [&] { makeRimStarPolygonKernel(6, k, -3.0f, 0, 0.5f, 0.5f); },
             [&] { makeSoftDiskKernel(k, 0.2f, 0.5f); },
             [&] { makeRimDiskKernel(k, 0.0f, 0.0f); },
             [&] { makeRimDiskKernel(k, std::nanf(""), 0.0f); },
         }) {
        make();
        ASSERT_EQ(k.width(), 1);
        ASSERT_EQ(k.height(), 1);
        EXPECT_FLOAT_EQ(k.at(0, 0), 1.0f);
    }
    MatrixDynamic<unsigned char> b;
    makeBinaryDiskKernel(b, 0.0f);
    EXPECT_EQ(b.width(), 1);
    EXPECT_EQ(b.at(0, 0), 1);
    makeBinaryPolygonKernel(6, b, 0.4f, 0, 0);
    EXPECT_EQ(b.width(), 1);
    EXPECT_EQ(b.at(0, 0), 1);
}

TEST(BokehKernels, VertexCountsOutsideTheRangeNeverBreakThePolygon)
{
    MatrixDynamic<float> k;
    // Values too small for a polygon as well as far too large ones; the makers must still fill the
    // kernel and normalise it.
    for (int n : {-5, 0, 1, 2, 12, 1000}) {
        makeCurvedPolygonKernel(n, k, 8.0f, 0, 0, 0.2f);
        EXPECT_NEAR(sumOf(k), 1.0, 1e-4) << n;
        makeStarPolygonKernel(n, k, 8.0f, 0, 0.5f, 0.2f);
        EXPECT_NEAR(sumOf(k), 1.0, 1e-4) << n;
    }
    // The shape images treat anything outside 3..11 as the disk.
    MatrixDynamic<float> disk, bokeh;
    makeRimDiskKernel(disk, 10.0f, 0.0f);
    makeBokehKernel(0, bokeh, 10.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(bokeh.width(), disk.width());
    // The sample is 7 pixels from the centre, inside the radius of 10, where the disk has weight.
    EXPECT_FLOAT_EQ(bokeh.at(3, 10), disk.at(3, 10));
}

TEST(BokehKernels, SquareStandsOnAVertexAndFullCurvatureIsADisk)
{
    MatrixDynamic<float> sq;
    // With a corner on +x the square covers |x| + |y| up to 20. The point (18, 0) is inside, while
    // (14, 14) adds up to 28 and is outside, although at a distance of 19.8 a disk would include
    // it.
    makeCurvedPolygonKernel(4, sq, 20.0f, 0.0f, 0.0f, 0.3f);
    EXPECT_NEAR(sumOf(sq), 1.0, 1e-4);
    EXPECT_GT(sq.at(20 + 18, 20), 0.0f);      // towards the vertex on +x
    EXPECT_EQ(sq.at(20 + 14, 20 + 14), 0.0f); // beyond the edge on the diagonal
    MatrixDynamic<float> round, disk;
    makeCurvedPolygonKernel(6, round, 15.0f, 0.0f, 1.0f, 0.0f);
    int differing = 0;
    for (int y = 0; y < round.height(); ++y)
        for (int x = 0; x < round.width(); ++x) {
            // Compares just the outline, inside or outside radius 15, and not the weights. Up to
            // four pixels may differ where rounding decides on the rim.
            const bool inDisk = (x - 15) * (x - 15) + (y - 15) * (y - 15) <= 225;
            differing += inDisk != (round.at(x, y) > 0.0f);
        }
    EXPECT_LE(differing, 4);
}

TEST(BokehKernels, SoftStarGrowsByItsBand)
{
    MatrixDynamic<float> k;
    // A softness of 0.5 on radius 20 adds a band of 10 around the star, so the centre moves to
    // index 30 and the side becomes 61.
    makeStarPolygonKernel(5, k, 20.0f, 0.0f, 0.3f, 0.5f);
    EXPECT_EQ(k.width(), 2 * 30 + 1); // R + M = 20 + 10
}

TEST(BokehKernels, SpectrumOfTheBoxSizedKernel)
{
    FftWorkspace ws;
    // An 8 x 8 transform with a 3 x 3 kernel box.
    ws.allocate(8, 8, 3, 3);
    // The flat spectrum below depends on the other eight values being zero from the start.
    MatrixDynamic<float> k(3, 3);
    k.at(0, 0) = 1.0f; // a single 1 at the box corner: a flat spectrum
    prepareKernelSpectrum(k, ws);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Each row holds complex values as pairs, the real part at 2c and the imaginary part
            // at 2c + 1.
            ASSERT_NEAR(ws.kernelRows[r][2 * c], 1.0, 1e-12);
            ASSERT_NEAR(ws.kernelRows[r][2 * c + 1], 0.0, 1e-12);
        }
    MatrixDynamic<float> one(1, 1);
    one.at(0, 0) = 1.0f; // centred in the 3 x 3 box: at (1, 1)
    // Uses the same workspace again, so nothing of the first spectrum may remain.
    prepareKernelSpectrum(one, ws);
    // Indices 2 and 3 are column 1 of row 0. A shift by one column turns the phase there by 1/8 of
    // a circle, so both parts are about 0.707; the positive sine also pins the sign of the
    // transform.
    EXPECT_NEAR(ws.kernelRows[0][2], std::cos(2 * M_PI / 8), 1e-12);
    EXPECT_NEAR(ws.kernelRows[0][3], std::sin(2 * M_PI / 8), 1e-12);
}

} // namespace
