// The channel-arithmetic families on plain blocks: factories, classification,
// the Parts' vectors for every type combination, exhaustive 8-bit pairs
// against exact rational rounding, and the scalar / block-kernel dispatch,
// with the processor level forced to 0 and to 1.

#include "SampleBuffer.h"

#include "datastorage/DataProcessing_alpha_dissolve.h"
#include "datastorage/DataProcessing_copy_not_zero.h"
#include "datastorage/DataProcessing_div.h"
#include "datastorage/DataProcessing_invert.h"
#include "datastorage/DataProcessing_invert_mul.h"
#include "datastorage/DataProcessing_mul.h"
#include "datastorage/DataProcessing_mul3.h"
#include "datastorage/simd/SimdLevel.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using FrameworkTest::Block;

namespace {

using Factory2 = DataProcessingRef (*)(int, int, int);

// Runs a processor of n inputs on a block of the given width (1 for the
// scalar loop; 16 takes the kernel when SIMD is on) whose every element holds
// the same inputs, and returns element 0 of the output.
double run(BaseDataProcessing& p, const std::vector<double>& in, int width = 1)
{
    // Argument 0 is the output and inputs start at 1, so the blocks take their element types from
    // the processor itself and the caller passes plain doubles whatever the codes are.
    Block out(p.ArgumentType(0));
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < in.size(); ++i) {
        blocks.emplace_back(p.ArgumentType(unsigned(i + 1)));
        blocks.back().fill(in[i]);
    }
    const ISize size{width, 1};
    // The number of inputs picks the Process overload. Callers must pass one to three values,
    // since no other count reaches a Process call.
    switch (in.size()) {
    case 1: p.Process(out.data(), blocks[0].data(), size, 0); break;
    case 2: p.Process(out.data(), blocks[0].data(), blocks[1].data(), size, 0); break;
    case 3: p.Process(out.data(), blocks[0].data(), blocks[1].data(), blocks[2].data(), size, 0); break;
    }
    // Uniform inputs must give a uniform row. This catches a kernel whose lanes or tail elements
    // differ from the first, which returning element 0 alone would hide. A NaN output would fail
    // here too, as NaN never equals itself.
    for (int i = 1; i < width; ++i)
        EXPECT_EQ(out.get(i), out.get(0));
    return out.get(0);
}

// GoogleTest builds a new fixture for each test and parameter, so the level member is in place
// before the body runs and is gone after it. Factories called in a body therefore already see the
// chosen level.
class Families : public ::testing::TestWithParam<int> {
protected:
    Simd::ScopedLevelOverride level{GetParam()};
    // Asks for the level in force, not the test parameter, so expectations that differ between the
    // two paths follow what the processors will use.
    bool simd() const { return Simd::level() > 0; }
};

INSTANTIATE_TEST_SUITE_P(Level, Families, ::testing::Values(0, 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// One row of the table: a factory, the type codes of output and inputs, two input values and the
// result. Code -1 is 8-bit with full scale 255, -2 is 16-bit with full scale 65535, and -3 is
// float with full scale 1.0. Values are in the units of their own code: for invert_mul, 200 x (255
// - 100) / 255 = 121.57 gives 122. The rows pin the rounding of each combination: 1 / 2 is 128 in
// 8 bits but 32767 in 16 bits.
struct Vector {
    Factory2 factory;
    int tout, t1, t2;
    double a, b, expected;
};

// The documented vectors of the two-input families, one table.
const Vector twoInputVectors[] = {
    {MakeDataProcessing_mul, -1, -1, -1, 255, 255, 255},
    {MakeDataProcessing_mul, -1, -1, -1, 128, 128, 64},
    {MakeDataProcessing_mul, -1, -1, -1, 1, 1, 0},
    {MakeDataProcessing_mul, -2, -2, -2, 65535, 65535, 65535},
    {MakeDataProcessing_mul, -2, -2, -2, 32768, 32768, 16384},
    {MakeDataProcessing_mul, -1, -1, -2, 255, 65535, 255},
    {MakeDataProcessing_mul, -1, -2, -2, 65535, 32768, 127},
    {MakeDataProcessing_mul, -1, -2, -2, 65535, 32896, 128},
    {MakeDataProcessing_mul, -2, -1, -1, 255, 255, 65535},
    {MakeDataProcessing_mul, -1, -1, -3, 255, 0.5, 128},
    {MakeDataProcessing_mul, -1, -3, -3, 0.5, 0.5, 64},
    {MakeDataProcessing_mul, -3, -1, -1, 255, 255, 1.0},
    {MakeDataProcessing_mul, -3, -2, -2, 65535, 65535, 1.0},
    {MakeDataProcessing_mul, -3, -3, -3, 0.5, 0.25, 0.125},
    {MakeDataProcessing_mul, -2, -3, -1, 1.0, 255, 65535},
    {MakeDataProcessing_mul, -3, -1, -2, 255, 65535, 1.0},
    {MakeDataProcessing_invert_mul, -1, -1, -1, 255, 0, 255},
    {MakeDataProcessing_invert_mul, -1, -1, -1, 255, 255, 0},
    {MakeDataProcessing_invert_mul, -1, -1, -1, 200, 100, 122},
    {MakeDataProcessing_invert_mul, -1, -1, -1, 128, 127, 64},
    {MakeDataProcessing_invert_mul, -2, -2, -2, 65535, 0, 65535},
    {MakeDataProcessing_invert_mul, -2, -2, -2, 65535, 1, 65534},
    {MakeDataProcessing_invert_mul, -2, -2, -2, 32768, 32767, 16384},
    {MakeDataProcessing_invert_mul, -1, -1, -2, 255, 0, 255},
    {MakeDataProcessing_invert_mul, -1, -1, -2, 255, 257, 254},
    {MakeDataProcessing_invert_mul, -1, -2, -2, 65535, 32768, 127},
    {MakeDataProcessing_invert_mul, -2, -1, -1, 255, 0, 65535},
    {MakeDataProcessing_invert_mul, -1, -1, -3, 255, 1.0, 0},
    {MakeDataProcessing_invert_mul, -1, -1, -3, 255, 0.0, 255},
    {MakeDataProcessing_invert_mul, -3, -3, -3, 0.5, 0.25, 0.375},
    {MakeDataProcessing_invert_mul, -3, -1, -1, 255, 0, 1.0},
    {MakeDataProcessing_invert_mul, -3, -2, -2, 65535, 0, 1.0},
    {MakeDataProcessing_div, -1, -1, -1, 1, 2, 128},
    {MakeDataProcessing_div, -1, -1, -1, 100, 200, 128},
    {MakeDataProcessing_div, -1, -1, -1, 10, 255, 10},
    {MakeDataProcessing_div, -1, -1, -1, 200, 100, 255},
    {MakeDataProcessing_div, -1, -1, -1, 255, 1, 255},
    {MakeDataProcessing_div, -1, -1, -1, 0, 0, 0},
    {MakeDataProcessing_div, -1, -1, -1, 77, 0, 0},
    {MakeDataProcessing_div, -2, -2, -2, 1, 2, 32767},
    {MakeDataProcessing_div, -2, -2, -2, 65535, 65535, 65535},
    {MakeDataProcessing_div, -2, -2, -2, 2, 1, 65535},
    {MakeDataProcessing_div, -1, -1, -2, 1, 514, 127},
    {MakeDataProcessing_div, -2, -1, -1, 1, 2, 32896},
    {MakeDataProcessing_div, -3, -1, -1, 1, 2, 128 * (1.0f / 255.0f)},
    {MakeDataProcessing_div, -3, -1, -1, 255, 255, 1.0},
    {MakeDataProcessing_div, -3, -3, -3, 0.25, 0.5, 0.5},
    {MakeDataProcessing_div, -3, -3, -3, 0.5, 0.25, 1.0},
    {MakeDataProcessing_div, -3, -3, -3, 0.5, 0.0, 0.0},
    {MakeDataProcessing_div, -3, -3, -3, 0.5, -0.0, 0.0},
    {MakeDataProcessing_div, -1, -1, -3, 200, 0.001, 0},
    {MakeDataProcessing_div, -1, -1, -3, 200, 1.0, 200},
    {MakeDataProcessing_div, -1, -3, -1, 0.5, 255, 128},
    {MakeDataProcessing_copy_not_zero, -1, -2, -1, 65535, 1, 255},
    {MakeDataProcessing_copy_not_zero, -1, -2, -1, 32896, 1, 128},
    {MakeDataProcessing_copy_not_zero, -1, -2, -1, 130, 1, 1},
    {MakeDataProcessing_copy_not_zero, -1, -2, -1, 128, 1, 0},
    {MakeDataProcessing_copy_not_zero, -2, -1, -1, 128, 7, 32896},
    {MakeDataProcessing_copy_not_zero, -2, -1, -1, 255, 7, 65535},
    {MakeDataProcessing_copy_not_zero, -1, -3, -1, 0.5, 1, 128},
    {MakeDataProcessing_copy_not_zero, -2, -3, -1, 0.5, 1, 32768},
    {MakeDataProcessing_copy_not_zero, -3, -1, -1, 255, 1, 1.0},
    {MakeDataProcessing_copy_not_zero, -3, -2, -1, 65535, 1, 1.0},
};

} // namespace

TEST_P(Families, TwoInputVectors)
{
    for (const Vector& v : twoInputVectors) {
        DataProcessingRef p = v.factory(v.tout, v.t1, v.t2);
        ASSERT_TRUE(p);
        // Width 1 stays in the scalar loop, 16 is the narrowest width used here for a kernel, and
        // 192 makes a kernel go round many times.
        for (int width : {1, 16, 64 * 3}) {
            const double got = run(*p, {v.a, v.b}, width);
            // Float results may be off by a few units in the last place, because values such as
            // 128 * (1.0f / 255.0f) depend on the order of the float operations. Integer results
            // must match exactly.
            if (v.tout == -3)
                EXPECT_FLOAT_EQ(got, v.expected) << v.tout << v.t1 << v.t2 << " " << v.a << " " << v.b;
            else
                EXPECT_EQ(got, v.expected) << v.tout << v.t1 << v.t2 << " " << v.a << " " << v.b << " w" << width;
        }
    }
}

TEST_P(Families, MultiplyAndDivideExhaustive8Bit)
{
    DataProcessingRef mul = MakeDataProcessing_mul(-1, -1, -1);
    DataProcessingRef div = MakeDataProcessing_div(-1, -1, -1);
    Block a(-1), b(-1), m(-1), d(-1);
    // b repeats the ramp 0 to 255 over the whole block, so one call with a uniform a covers a
    // single x against every y.
    for (int i = 0; i < 4096; ++i)
        b.set(i, i & 255);
    for (long x = 0; x < 256; ++x) {
        a.fill(double(x));
        // Full-width single-row form (kernel when SIMD is on), then a narrow
        // block of 15 x 4 (scalar loop) over the elements after it.
        mul->Process(m.data(), a.data(), b.data(), ISize{256, 1}, 0);
        // Rows of a block lie 64 elements apart, so the four rows start at elements 256, 320, 384
        // and 448, where b holds 0, 64, 128 and 192. The first row of 256 elements ends just
        // before them, so the two calls do not overwrite each other.
        mul->Process(m.at(256), a.at(256), b.at(256), ISize{15, 4}, 0);
        div->Process(d.data(), a.data(), b.data(), ISize{256, 1}, 0);
        // The bound covers the 256 elements of the wide row and then four rows of 64.
        for (int i = 0; i < 256 + 4 * 64; ++i) {
            // Columns 15 to 63 of the narrow rows lie outside the block that was processed, so
            // their contents say nothing about the multiply.
            if (i >= 256 && (i - 256) % 64 >= 15)
                continue;
            // The index gives back the b value, as the ramp has period 256. The product check
            // below works in integers only: for 128 x 128, (32768 + 255) / 510 = 64, and for 1 x
            // 128, (256 + 255) / 510 = 1.
            const long y = i & 255;
            // Rounded to nearest with halves up, in exact rational arithmetic.
            ASSERT_EQ(m.get(i), (2 * x * y + 255) / 510) << x << " * " << y;
            // Division ran only on the wide row. A zero divisor must give 0 and is tested first,
            // since the formula would divide by it. For 1 / 2 the formula gives (510 + 2) / 4 =
            // 128, and for 200 / 100 it gives 510, which is clamped to 255.
            if (i < 256) {
                ASSERT_EQ(d.get(i), y == 0 ? 0 : std::min<long>(255, (2 * x * 255 + y) / (2 * y))) << x << " / " << y;
            }
        }
    }
}

TEST_P(Families, MultiplyAllTriplesAgainstDouble)
{
    // Every member on a grid of values: within one unit of the real product.
    const int codes[] = {-1, -2, -3};
    // Both ends of the range are included, so zero and full scale are checked in every
    // combination.
    const double fractions[] = {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0};
    for (int tout : codes)
        for (int t1 : codes)
            for (int t2 : codes) {
                DataProcessingRef p = MakeDataProcessing_mul(tout, t1, t2);
                ASSERT_TRUE(p);
                auto scale = [](int c) { return c == -1 ? 255.0 : c == -2 ? 65535.0 : 1.0; };
                for (double fa : fractions)
                    for (double fb : fractions) {
                        // Integer inputs are rounded to a value the type can hold, and the exact
                        // product is then taken from the rounded value. Input rounding is thus not
                        // counted as an error of the multiply: 0.5 in 8 bits becomes 128, and the
                        // reference uses 128 / 255.
                        const double a = t1 == -3 ? fa : std::round(fa * scale(t1)),
                                     b = t2 == -3 ? fb : std::round(fb * scale(t2));
                        const double exact = a / scale(t1) * (b / scale(t2)) * scale(tout);
                        // The tolerance is one 8-bit step in the output's scale plus a small
                        // margin: 2 for 8-bit output, 258 for 16-bit and about 0.0039 for float.
                        // Wide outputs need this much because a product of 8-bit inputs may be
                        // rounded to 8 bits before it is widened.
                        const double tol = tout == -3 ? 1.0 / 255 + 1e-6 : scale(tout) / 255.0 + 1.0;
                        EXPECT_NEAR(run(*p, {a, b}, 16), exact, tol) << tout << t1 << t2 << " " << a << " " << b;
                    }
            }
}

TEST_P(Families, InvertVectors)
{
    // Float inputs are inverted and then scaled: 0.25 gives 0.75 x 255 = 191.25, so 191, and 0.75
    // x 65535 = 49151.25, so 49151. Going from 16 to 8 bits, 32767 and 32768 both land on 127, so
    // the rows fix the exact narrowing and not just a nearby value.
    struct Case {
        int tout, tin;
        double in, expected;
    } cases[] = {
        {-1, -1, 0, 255},     {-2, -1, 0, 65535},    {-3, -1, 0, 1.0},     {-1, -1, 255, 0},     {-2, -1, 255, 0},
        {-3, -1, 255, 0.0},   {-1, -2, 0, 255},      {-1, -2, 1, 255},     {-1, -2, 32767, 127}, {-1, -2, 32768, 127},
        {-1, -2, 65535, 0},   {-1, -3, 0.0, 255},    {-1, -3, 0.25, 191},  {-1, -3, 0.5, 128},   {-1, -3, 1.0, 0},
        {-2, -3, 0.0, 65535}, {-2, -3, 0.25, 49151}, {-2, -3, 0.5, 32768}, {-2, -3, 1.0, 0},     {-3, -2, 0, 1.0},
        {-2, -2, 1, 65534},   {-3, -3, 0.25, 0.75},
    };
    for (const Case& c : cases) {
        DataProcessingRef p = MakeDataProcessing_invert(c.tout, c.tin);
        ASSERT_TRUE(p);
        for (int width : {1, 32, 64 * 2}) {
            const double got = run(*p, {c.in}, width);
            // 0.5 scales to 127.5: the kernel rounds that tie to even.
            const bool tie = simd() && width > 1 && c.tin == -3 && c.tout == -1 && c.in == 0.5;
            // For this input both rounding rules agree, since 128 is the even neighbour of 127.5
            // as well as the upper one. HalfwayFloatsSplitTheTwoPaths holds inputs where they
            // part.
            EXPECT_EQ(got, tie ? 128 : c.expected) << c.tout << c.tin << " " << c.in << " w" << width;
        }
    }
}

TEST_P(Families, ThreeWayMultiplyVectors)
{
    // The rows pin intermediate rounding too. 128 x 128 x 128 in 8 bits is 32.25, so 32, and with
    // 16-bit output it is 8224 = 32 x 257, the 8-bit result widened. 255 x 128 x 1 is about 0.502
    // yet must give 0, so rounding the exact product once would break this row.
    struct Case {
        int tout, t1, t2, t3;
        double a, b, c, expected;
    } cases[] = {
        {-1, -1, -1, -1, 255, 255, 255, 255},
        {-1, -1, -1, -1, 128, 128, 128, 32},
        {-1, -1, -1, -1, 255, 128, 1, 0},
        {-1, -1, -1, -1, 1, 1, 1, 0},
        {-2, -2, -2, -2, 65535, 65535, 65535, 65535},
        {-2, -2, -2, -2, 32768, 32768, 65535, 16384},
        {-2, -2, -2, -2, 49965, 28390, 55327, 18273},
        {-2, -2, -2, -2, 24883, 39763, 37245, 8581},
        {-1, -1, -1, -2, 255, 255, 65535, 255},
        {-2, -1, -1, -3, 255, 255, 0.5, 32896},
        {-3, -1, -1, -1, 255, 255, 255, 1.0},
        {-3, -2, -2, -2, 65535, 65535, 65535, 1.0},
        {-3, -3, -3, -3, 1.0, 1.0, 1.0, 1.0},
        {-3, -3, -3, -2, 0.5, 1.0, 65535, 32768 * (1.0f / 65535.0f)},
        {-1, -3, -3, -3, 0.5, 0.5, 0.5, 32},
        {-2, -1, -1, -1, 128, 128, 128, 8224},
    };
    for (const Case& c : cases) {
        DataProcessingRef p = MakeDataProcessing_mul3(c.tout, c.t1, c.t2, c.t3);
        ASSERT_TRUE(p);
        // The float comparison serves integer outputs as well: even near 65535 it allows far less
        // than one unit, so a result off by one still fails.
        for (int width : {1, 48})
            EXPECT_FLOAT_EQ(run(*p, {c.a, c.b, c.c}, width), c.expected)
                << c.tout << c.t1 << c.t2 << c.t3 << " " << c.a << " " << c.b << " " << c.c;
    }
    // 255 x 255 x x is x for every x.
    DataProcessingRef p = MakeDataProcessing_mul3(-1, -1, -1, -1);
    // Two full-scale factors must act as the identity, which would fail if an intermediate step
    // lost a unit for some x.
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(run(*p, {255, 255, double(x)}, 16), x);
}

TEST_P(Families, HalfwayFloatsSplitTheTwoPaths)
{
    // A float whose product with 255 is exactly 0.5 in single precision.
    const float half = 0.5f / 255.0f;
    // Guards the premise of the test. If the product were not exactly 0.5, the checks below would
    // no longer hit a tie and both paths would round alike.
    ASSERT_EQ(half * 255.0f, 0.5f);
    DataProcessingRef mul = MakeDataProcessing_mul(-1, -1, -3);
    DataProcessingRef mul3 = MakeDataProcessing_mul3(-1, -1, -1, -3);
    DataProcessingRef imul = MakeDataProcessing_invert_mul(-1, -1, -3);
    DataProcessingRef imul16 = MakeDataProcessing_invert_mul(-2, -2, -3);
    const bool k = simd();
    // Width 1 uses the scalar loop at both levels, so the tie goes up to 1 whatever k is. In the
    // wide calls that follow, the kernel rounds 0.5 to the even neighbour 0.
    EXPECT_EQ(run(*mul, {255, half}, 1), 1);
    EXPECT_EQ(run(*mul, {255, half}, 16), k ? 0 : 1);
    EXPECT_EQ(run(*mul3, {255, 255, half}, 16), k ? 0 : 1);
    // Here the kernel gives 127, although rounding 127.5 to even would give 128. That is the
    // result of turning 0.5 into 128 first and then taking 255 - 128. The 16-bit line below shows
    // the same pattern with 65535 - 32768 = 32767.
    EXPECT_EQ(run(*imul, {255, 0.5}, 64), k ? 127 : 128);
    EXPECT_EQ(run(*imul16, {65535, 0.5}, 64), k ? 32767 : 32768);
    // Three elements are too few for the kernel, so the scalar answer is expected at both levels.
    EXPECT_EQ(run(*imul16, {65535, 0.5}, 3), 32768);
}

TEST_P(Families, FloatsOutsideTheRangeSaturate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DataProcessingRef inv8 = MakeDataProcessing_invert(-1, -3);
    DataProcessingRef mul16 = MakeDataProcessing_mul(-2, -3, -3);
    DataProcessingRef copy = MakeDataProcessing_copy_not_zero(-1, -3, -1);
    DataProcessingRef div = MakeDataProcessing_div(-1, -3, -3);
    // The expectations do not depend on the level: unlike ties, out-of-range values must give the
    // same result on both paths.
    for (int width : {1, 16}) {
        EXPECT_EQ(run(*inv8, {-0.01}, width), 255);
        EXPECT_EQ(run(*inv8, {1.01}, width), 0);
        // NaN compares false with everything, so its result depends on how a clamp orders its
        // comparisons. Every family here must send it to 0, so reordering a minimum and maximum
        // can break these lines.
        EXPECT_EQ(run(*inv8, {nan}, width), 0);
        // Scaled to 8 bits this is far beyond any int, and converting such a float to an integer
        // is undefined in C++. The clamp therefore has to come before the conversion.
        EXPECT_EQ(run(*inv8, {-1e30}, width), 255);
        EXPECT_EQ(run(*mul16, {2.0, 1.0}, width), 65535);
        EXPECT_EQ(run(*mul16, {-2.0, 1.0}, width), 0);
        EXPECT_EQ(run(*mul16, {nan, 1.0}, width), 0);
        EXPECT_EQ(run(*copy, {1.5, 1}, width), 255);
        EXPECT_EQ(run(*copy, {nan, 1}, width), 0);
        EXPECT_EQ(run(*div, {nan, 0.5}, width), 0);
    }
}

TEST_P(Families, BlockKernelsEqualScalarLoopsForIntegers)
{
    // Mixed 8/16-bit members on varied data: the kernel path (width 64) and
    // the scalar path (width 1, element by element) agree bit for bit.
    const int codes[] = {-1, -2};
    // Float appears only as an output. Float inputs are left out because the two paths may round
    // their ties differently, which would break a bitwise comparison.
    const int outs[] = {-1, -2, -3};
    for (int tout : outs)
        for (int t1 : codes)
            for (int t2 : codes) {
                for (Factory2 f : {MakeDataProcessing_mul, MakeDataProcessing_invert_mul}) {
                    DataProcessingRef p = f(tout, t1, t2);
                    Block a(t1), b(t2), whole(tout), single(tout);
                    for (int i = 0; i < 4096; ++i) {
                        // Both multipliers are odd, so the low bits run through all their values:
                        // an 8-bit a takes each of 0 to 255 once in every 256 elements. The offset
                        // 17 keeps the pair from starting at 0, 0. For i = 1, an 8-bit a is 7919 %
                        // 256 = 239 and a 16-bit b is 104746 % 65536 = 39210. The products fit in
                        // 32 bits for every i.
                        a.set(i, (i * 7919u) % (t1 == -1 ? 256 : 65536));
                        b.set(i, (i * 104729u + 17) % (t2 == -1 ? 256 : 65536));
                    }
                    p->Process(whole.data(), a.data(), b.data(), ISize{4096, 1}, 0);
                    // Calls of a single element keep the scalar loop in use even at level 1. At
                    // level 0 both results come from the scalar loop, and the test then shows that
                    // the width does not change them.
                    for (int i = 0; i < 4096; ++i)
                        p->Process(single.at(i), a.at(i), b.at(i), ISize{1, 1}, 0);
                    // Comparing bytes is stricter than comparing values: for float output even a
                    // zero of the other sign would fail.
                    ASSERT_EQ(0, std::memcmp(whole.data(), single.data(), 4096 * FrameworkTest::elementSize(tout)))
                        << tout << t1 << t2;
                }
            }
}

TEST(FamilyClassification, ZeroAndFullScaleShortcuts)
{
    // These are plain variables because Classify takes addresses: a pointer to a value means the
    // input is uniform with that value, and null means it varies. The value almost is the float
    // just below 1, there to show that the test for full scale is exact.
    const uint8_t z8 = 0, v8 = 200, f8 = 255;
    const float zf = 0.0f, nz = -0.0f, nan = std::numeric_limits<float>::quiet_NaN(), one = 1.0f,
                almost = 0.99999994f;
    DataProcessingRef mul = MakeDataProcessing_mul(-1, -1, -3);
    DataProcessingRef div = MakeDataProcessing_div(-1, -1, -3);
    DataProcessingRef imul = MakeDataProcessing_invert_mul(-1, -1, -3);
    DataProcessingRef mul3 = MakeDataProcessing_mul3(-1, -1, -3, -1);
    DataProcessingRef copy = MakeDataProcessing_copy_not_zero(-1, -1, -3);
    // In the expected results, a positive number names the input that already equals the result,
    // -1 says the result is uniform, and 0 says the elements must be computed. For invert_mul, a
    // zero second input leaves input 1 unchanged, so 1, while a second input of one makes the
    // result zero even if input 1 varies, so -1. Negative zero counts as zero and NaN does not.
    // The answer -2 appears for copy_not_zero with a zero second input.
    struct Case {
        BaseDataProcessing* p;
        const void* a;
        const void* b;
        int expected;
    } cases[] = {
        {mul.get(), &z8, &zf, 1},       {mul.get(), &z8, nullptr, 1},    {mul.get(), nullptr, &zf, 2},
        {mul.get(), nullptr, &nz, 2},   {mul.get(), nullptr, &nan, 0},   {mul.get(), &f8, nullptr, 0},
        {mul.get(), &v8, &one, -1},     {div.get(), &z8, nullptr, 1},    {div.get(), nullptr, &nz, 2},
        {div.get(), &v8, &one, -1},     {div.get(), &v8, nullptr, 0},    {imul.get(), &z8, &one, 1},
        {imul.get(), nullptr, &zf, 1},  {imul.get(), nullptr, &one, -1}, {imul.get(), nullptr, &almost, 0},
        {imul.get(), nullptr, &nan, 0}, {imul.get(), &v8, &almost, -1},  {copy.get(), &v8, &one, 1},
        {copy.get(), nullptr, &nz, -2}, {copy.get(), &v8, &nan, 1},      {copy.get(), &v8, nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.p->Classify(c.a, c.b), c.expected) << &c - cases;
    // The first zero input wins, and a zero is looked for before uniformity: three uniform zeros
    // give 1, not -1. A varying input ahead of the zero does not hide it, as the next two lines
    // show.
    EXPECT_EQ(mul3->Classify(&z8, &zf, &z8), 1);
    EXPECT_EQ(mul3->Classify(nullptr, &nz, &z8), 2);
    EXPECT_EQ(mul3->Classify(nullptr, nullptr, &z8), 3);
    EXPECT_EQ(mul3->Classify(&f8, nullptr, &f8), 0);
    EXPECT_EQ(mul3->Classify(&f8, &one, &v8), -1);
    // The default: -1 only when every input is uniform.
    DataProcessingRef inv = MakeDataProcessing_invert(-1, -1);
    EXPECT_EQ(inv->Classify(&v8), -1);
    EXPECT_EQ(inv->Classify(nullptr), 0);
    // The qualified name bypasses the override in the multiply family and reaches the base
    // version, here with five inputs. One null among them is enough to turn -1 into 0.
    EXPECT_EQ(mul->BaseDataProcessing::Classify(&v8, &v8, &v8, &v8, &v8), -1);
    EXPECT_EQ(mul->BaseDataProcessing::Classify(&v8, &v8, &v8, nullptr, &v8), 0);
}

TEST(FamilyFactories, CodesArgumentTypesAndRefusals)
{
    DataProcessingRef p = MakeDataProcessing_mul3(-1, -2, -3, -2);
    ASSERT_TRUE(p);
    // The factory hands over a single reference, so the returned handle is the sole owner.
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_EQ(p->parameter, 0.0f);
    EXPECT_FALSE(p->inverted);
    const int expected[] = {-1, -2, -3, -2, 0};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(p->ArgumentType(i), expected[i]);
    // Converted to unsigned, -1 becomes the largest index. It must be answered with 0, like index
    // 4 above, and not be used to read past the codes.
    EXPECT_EQ(p->ArgumentType(unsigned(-1)), 0);
    using Mul3 = DataProcessing_mul3<-1, -2, -3, -2>;
    using Div = DataProcessing_div<-3, -1, -2>;
    using Inv = DataProcessing_invert<-2, -3>;
    // The casts prove that the run-time codes chose the matching template instance. The aliases
    // keep template commas out of the macros, which would read them as argument separators. In the
    // next two lines the temporary handle lives until the end of the statement, so the pointer
    // stays valid for the cast.
    EXPECT_TRUE(dynamic_cast<Mul3*>(p.get()));
    EXPECT_TRUE(dynamic_cast<Div*>(MakeDataProcessing_div(-3, -1, -2).get()));
    EXPECT_TRUE(dynamic_cast<Inv*>(MakeDataProcessing_invert(-2, -3).get()));

    p->SetParameter(2.5f);
    EXPECT_EQ(p->parameter, 2.5f);
    // For this family the parameter is stored as given, with no clamping. The dissolve family
    // derives a clamped weight from it.
    p->SetParameter(-1.0f);
    EXPECT_EQ(p->parameter, -1.0f);

    // 0 and -4 lie just outside the valid codes -3 to -1 on either side. The bad code moves
    // between positions, since each argument is matched on its own. In the dissolve call, 5 is the
    // seed and not a code.
    for (int bad : {0, -4, 7}) {
        EXPECT_FALSE(MakeDataProcessing_invert(bad, -1));
        EXPECT_FALSE(MakeDataProcessing_invert(-1, bad));
        EXPECT_FALSE(MakeDataProcessing_mul(-1, -1, bad));
        EXPECT_FALSE(MakeDataProcessing_invert_mul(bad, -1, -1));
        EXPECT_FALSE(MakeDataProcessing_div(-1, bad, -1));
        EXPECT_FALSE(MakeDataProcessing_copy_not_zero(-1, -1, bad));
        EXPECT_FALSE(MakeDataProcessing_mul3(-1, -1, -1, bad));
        EXPECT_FALSE(MakeDataProcessing_alpha_dissolve(-2, bad, 5));
    }
}

// ---- Alpha dissolve ------------------------------------------------------

TEST(AlphaDissolve, ThresholdVectors)
{
    // The first two values return in PatternCountsAndShortcuts as the limits for elements 0 and 1,
    // so a change to the generator moves both tests and the whole dissolve pattern.
    EXPECT_EQ(dissolveThreshold(0, 1, 1, 0), 55198);
    EXPECT_EQ(dissolveThreshold(1, 1, 1, 0), 21972);
    EXPECT_EQ(dissolveThreshold(0, 1, 1, 1), 28056);
}

TEST(AlphaDissolve, WeightFromParameter)
{
    DataProcessingRef p8 = MakeDataProcessing_alpha_dissolve(-1, -1, 0);
    DataProcessingRef p16 = MakeDataProcessing_alpha_dissolve(-1, -2, 0);
    DataProcessingRef pf = MakeDataProcessing_alpha_dissolve(-1, -3, 0);
    // Casting to a reference throws on a wrong type, so the checks below cannot run on a null
    // pointer.
    auto& d8 = dynamic_cast<DataProcessing_alpha_dissolve<-1, -1>&>(*p8);
    auto& d16 = dynamic_cast<DataProcessing_alpha_dissolve<-1, -2>&>(*p16);
    auto& df = dynamic_cast<DataProcessing_alpha_dissolve<-1, -3>&>(*pf);
    // Set by the factory (the weight of parameter 0), not left undefined.
    EXPECT_EQ(d8.weight, 0);
    EXPECT_TRUE(d8.AlwaysClassify());
    // The factory was given seed 0 and the object holds 1, while the seed 9 at the end of the test
    // is kept as it is.
    EXPECT_EQ(d8.seed, 1);
    // The weight has the type of the input, not of the output: all three processors write 8 bits,
    // yet their weights are 8-bit, 16-bit and float. 0.5 becomes 127.5, so 128, and 32767.5, so
    // 32768. Values outside 0 to 1 are clamped, and NaN becomes 0.
    struct Case {
        float p;
        int w8;
        int w16;
        float wf;
    } cases[] = {
        {0.5f, 128, 32768, 0.5f}, {-1.0f, 0, 0, 0.0f},      {0.0f, 0, 0, 0.0f},
        {1.0f, 255, 65535, 1.0f}, {3.0f, 255, 65535, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        for (BaseDataProcessing* p : {p8.get(), p16.get(), pf.get()})
            p->SetParameter(c.p);
        EXPECT_EQ(d8.weight, c.w8);
        EXPECT_EQ(d16.weight, c.w16);
        EXPECT_EQ(df.weight, c.wf);
    }
    EXPECT_EQ(dynamic_cast<AlphaDissolveBase&>(*MakeDataProcessing_alpha_dissolve(-2, -2, 9)).seed, 9);
}

TEST(AlphaDissolve, PatternCountsAndShortcuts)
{
    DataProcessingRef p = MakeDataProcessing_alpha_dissolve(-1, -1, 0);
    // At full weight the input alpha alone is compared with the thresholds.
    p->SetParameter(1.0f);
    Block in(-1), out(-1);
    in.fill(128);
    p->Process(out.data(), in.data(), ISize{4096, 1}, 0);
    int opaque = 0;
    for (int i = 0; i < 4096; ++i) {
        EXPECT_TRUE(out.get(i) == 0 || out.get(i) == 255);
        opaque += out.get(i) == 255;
    }
    // Alpha 128 should leave about half of the elements opaque, and 2124 of 4096 is 52 percent.
    // The exact count pins the pattern, so any change to seed, numbering or comparison shows up
    // here.
    EXPECT_EQ(opaque, 2124);
    // Narrower blocks number their elements differently.
    Block out2(-1);
    // Four columns of 16 x 64 cover the same 4096 elements as the single row. The input is
    // uniform, so any difference in the output comes from how the elements are numbered.
    for (int x = 0; x < 64; x += 16)
        p->Process(out2.at(x), in.at(x), ISize{16, 64}, 0);
    EXPECT_NE(std::memcmp(out.data(), out2.data(), 4096), 0);

    DataProcessingRef p16 = MakeDataProcessing_alpha_dissolve(-2, -2, 0);
    p16->SetParameter(1.0f);
    Block a16(-2), o16(-2);
    // 55198 is exactly the limit of element 0 and 21971 is one below the limit of element 1. The
    // first must come out opaque and the second clear, so an alpha equal to its threshold passes.
    // Lowering element 0 to 55197 below then clears it.
    a16.fill(55198);
    a16.set(1, 21971);
    p16->Process(o16.data(), a16.data(), ISize{64, 1}, 0);
    EXPECT_EQ(o16.get(0), 65535);
    EXPECT_EQ(o16.get(1), 0);
    a16.set(0, 55197);
    p16->Process(o16.data(), a16.data(), ISize{64, 1}, 0);
    EXPECT_EQ(o16.get(0), 0);

    const uint8_t zero = 0, full = 255, half = 128;
    // At full weight an alpha of 0 or 255 comes out unchanged, so the input itself is the answer.
    // Any value between them depends on the thresholds and has to be computed.
    EXPECT_EQ(p->Classify(&zero), 1);
    EXPECT_EQ(p->Classify(&full), 1);
    EXPECT_EQ(p->Classify(&half), 0);
    EXPECT_EQ(p->Classify(nullptr), 0);
    p->SetParameter(0.5f);
    // At half weight a full alpha is scaled down before the comparison, so it no longer passes
    // through unchanged.
    EXPECT_EQ(p->Classify(&full), 0);
    p->SetParameter(0.0f);
    EXPECT_TRUE(p->AlwaysClassify());
    // With weight 0 the output is zero whatever the input holds, hence uniform. A zero input still
    // gives 1, so that check comes before the one for the weight.
    EXPECT_EQ(p->Classify(&half), -1);
    EXPECT_EQ(p->Classify(&zero), 1);
    EXPECT_EQ(run(*p, {255}), 0);
}

// ---- Factory messages and the compositing selectors -------------------------

namespace {
// Qt takes the message handler as a plain function pointer, which cannot carry state, so the
// messages are gathered in a variable at namespace scope.
QStringList capturedMessages;
void capture(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
{
    capturedMessages << QString::fromLatin1(ctx.category) + ": " + msg;
}

// Stand-ins for the blend-mode combiner families, which arrive later.
template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2, int Tx3 = 0>
class Combiner : public BaseDataProcessing {
public:
    int ArgumentType(unsigned i) const override
    {
        // 0 is not a valid type code, so it can mark the absence of a sixth argument. One template
        // thus serves both the five-code and the six-code selector, and the number of codes
        // decides from which index ArgumentType answers 0.
        return Tx3 ? argumentCode<Tout, Tx1, Ta1, Tx2, Ta2, Tx3>(i) : argumentCode<Tout, Tx1, Ta1, Tx2, Ta2>(i);
    }
};
} // namespace

TEST(FamilyFactories, UnsupportedCodesAreLoggedOnlyWhenEnabled)
{
    capturedMessages.clear();
    QtMessageHandler old = qInstallMessageHandler(capture);
    QLoggingCategory::setFilterRules("lib.ds.critical=true");
    EXPECT_FALSE(MakeDataProcessing_mul(-1, -1, -4));
    EXPECT_FALSE(MakeDataProcessing_invert(7, -1));
    EXPECT_FALSE(MakeDataProcessing_mul3(-1, -1, -1, -4));
    QLoggingCategory::setFilterRules("lib.ds.critical=false");
    // The request is refused just the same with logging off, but it must add no message, which is
    // why the count below stays at 3.
    EXPECT_FALSE(MakeDataProcessing_mul(-1, -1, -4));
    // The filter rules and the handler are global to the process. Both are put back before the
    // first ASSERT, which returns early on failure and would otherwise leave them changed for
    // later tests.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(old);
    // The size has to be asserted first, as indexing a shorter list would be out of range.
    ASSERT_EQ(capturedMessages.size(), 3);
    EXPECT_EQ(capturedMessages[0], "lib.ds: ( -1, -1, -4 ) unsupported parameters type\n");
    EXPECT_EQ(capturedMessages[1], "lib.ds: ( 7, -1 ) unsupported parameters type\n");
    EXPECT_EQ(capturedMessages[2], "lib.ds: ( -1, -1, -1 ) unsupported parameters type\n");
}

TEST(FamilyFactories, CompositingSelectors)
{
    // The codes mix all three types, so an argument passed on in the wrong place would show in the
    // ArgumentType loop or in the cast.
    DataProcessingRef p = createCompositingInstance<Combiner>(-1, -2, -2, -3, -1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->refCount(), 1);
    const int codes[] = {-1, -2, -2, -3, -1, 0};
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(p->ArgumentType(i), codes[i]);
    // The extra parentheses keep the template commas from being read as separate macro arguments.
    EXPECT_TRUE((dynamic_cast<Combiner<-1, -2, -2, -3, -1>*>(p.get())));
    // The second and third codes agree, so this call gets past the check that throws below. It
    // then finds no type for 0 and returns an empty handle, as the plain factories do.
    EXPECT_FALSE(createCompositingInstance<Combiner>(-1, 0, 0, -1, -1));
    EXPECT_FALSE(createCompositingInstance<Combiner>(-1, -1, -1, -1, -4));
    DataProcessingRef h = createHSLInstance<Combiner>(-2, -1, -1, -3, -2, -3);
    EXPECT_TRUE((dynamic_cast<Combiner<-2, -1, -1, -3, -2, -3>*>(h.get())));
#ifdef NDEBUG
    // The backdrop alpha check comes before any code is compared.
    EXPECT_THROW(createCompositingInstance<Combiner>(-4, -2, -1, -1, -1), std::logic_error);
    EXPECT_THROW(createCompositingInstance<Combiner>(-1, -2, -1, -3, -1), std::logic_error);
    EXPECT_THROW(createHSLInstance<Combiner>(-1, -1, -1, -1, -1, -1), std::logic_error);
#else
    // Without NDEBUG the same calls end the process instead of throwing. EXPECT_DEATH runs each in
    // a child process, so the test program itself carries on.
    EXPECT_DEATH(createCompositingInstance<Combiner>(-4, -2, -1, -1, -1), "");
    EXPECT_DEATH(createHSLInstance<Combiner>(-1, -1, -1, -1, -1, -1), "");
#endif
}
