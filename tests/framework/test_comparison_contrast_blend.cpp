// The families subtract, divide, difference, exclusion, vivid light, pin
// light, hard mix and the Lab a/b sum: their documented vectors on both
// paths, hard mix at the exact sums x1 + x2 = full scale, where the
// single-precision conversions decide the side, and hard mix bit for bit
// against its numerator written with a select.

#include "BlendTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace BlendTest;

namespace {

// NaN serves both as an input and, for float outputs, as an expected result. It never compares
// equal to itself, so a check that can meet one needs a comparison that treats two NaNs as a
// match, as the sameSample call further down does, and not a plain ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The four codes are in the order out, x1, x2, a2. There is no code for a1: it shares the type of
// x1, as the fills and the createCombiner call below rely on. Code -1 stores 8 bits, -2 stores 16
// bits and -3 a float, so a colour of 1.0 is written 255, 65535 or 1 in the vectors.
const Codes U8{-1, -1, -1, -1}, U16{-2, -2, -2, -2}, F{-3, -3, -3, -3};
// The output type differs here from the one type shared by all inputs, so these exercise the
// conversion as well as the blend. Widening 8 to 16 bits multiplies by 257: subtracting 50 from
// 200 under u16From8 expects 150 * 257.
const Codes u8From16{-1, -2, -2, -2}, u8FromF{-1, -3, -3, -3}, u16From8{-2, -1, -1, -1}, u16FromF{-2, -3, -3, -3},
    fFrom8{-3, -1, -1, -1}, fFrom16{-3, -2, -2, -2};

// The step is taken in single precision because both arguments are float, and the widening to
// double on return is exact. A step of one double would vanish when the sample is stored as a
// float. It moves upwards only for x below 2; next(0.5f) is 0.5 + 2^-24.
double next(float x) { return std::nextafter(x, 2.0f); }
// Moves downwards only for x above -1, since -1 is the target. previous(1.0f) is 1 - 2^-24, the
// largest float below 1.
double previous(float x) { return std::nextafter(x, -1.0f); }

} // namespace

// The expected values follow (x1 a1 (1 - a2) + x2 a2 (1 - a1) + B a1 a2) / (a1 + a2 - a1 a2),
// where B is the mode's result and a2 is already scaled by the opacity. Subtracting 50 at alpha
// 128 and opacity 0.5 from an opaque 200 gives a2 = 0.251 and 200 x 0.749 + 150 x 0.251 = 187.45,
// stored as 187. With inverted set, the complements are blended and the result is complemented:
// the difference of 200 and 50 is 150, but inverted it is 255 - |55 - 205| = 105.
TEST(ComparisonBlend, DocumentedVectors)
{
    const double nan = kNaN;
    // Each row holds the mode, the type codes, the inputs x1, a1, x2, a2 in the units of their own
    // types, the opacity, inverted and the expected output. Where a second expected value follows,
    // the first is for the loop and the second for the kernel. Divide by zero counts as full
    // scale, even for 0 / 0: 77 over an opaque backdrop, divided by 0 at alpha 128, gives 77 x
    // 0.498 + 255 x 0.502 = 166.
    const Vec vecs[] = {
        // Subtract.
        {Subtract, U8, {200, 255, 50, 255}, 1, false, 150},
        {Subtract, U8, {50, 255, 200, 255}, 1, false, 0},
        {Subtract, U8, {200, 0, 50, 255}, 1, false, 50},
        {Subtract, U8, {200, 255, 50, 0}, 1, false, 200},
        {Subtract, U8, {200, 255, 50, 128}, 0.5f, false, 187},
        {Subtract, U8, {200, 255, 50, 255}, 1, true, 255},
        // v x 255 is exactly 94.5: half up in the loop, to even in the kernel.
        {Subtract, U8, {202, 204, 181, 172}, 1, false, 95, 94},
        {Subtract, U16, {200 * 257, 65535, 50 * 257, 65535}, 1, false, 150 * 257},
        {Subtract, U16, {200 * 257, 65535, 50 * 257, 65535}, 1, true, 65535},
        {Subtract, u16From8, {200, 255, 50, 255}, 1, false, 150 * 257},
        {Subtract, u8From16, {200 * 257, 65535, 50 * 257, 65535}, 1, false, 150},
        {Subtract, F, {0.75, 1, 0.25, 1}, 1, false, 0.5},
        {Subtract, F, {0.75, 1, 0.25, 1}, 1, true, 1.0},
        {Subtract, F, {0.75, 1, 0.25, 1}, 0.5f, false, 0.625},
        {Subtract, {-2, -1, -2, -1}, {255, 255, 65535, 128}, 1, false, 32639},
        {Subtract, {-2, -1, -2, -1}, {255, 255, 65535, 128}, 0.5f, false, 49087},
        {Subtract, u8FromF, {1.5, 1, -0.5, 1}, 1, false, 255},
        // Out of range: saturated, never wrapped.
        {Subtract, u8FromF, {-0.5, 1, 0.25, 0.5}, 1, false, 0},
        {Subtract, u8FromF, {-0.5, 1, 0.25, 0.5}, 1, true, 0},
        {Subtract, fFrom8, {200, 255, 50, 255}, 1, false, 0.588235378},
        {Subtract, fFrom8, {200, 255, 50, 255}, 1, true, 1.0},
        {Subtract, fFrom16, {51400, 65535, 12850, 65535}, 1, false, 0.588235319},
        {Subtract, fFrom16, {51400, 65535, 12850, 65535}, 1, true, 1.0},
        {Subtract, u16FromF, {0.75, 1, 0.25, 1}, 1, false, 32768},
        {Subtract, u16FromF, {0.75, 1, 0.25, 1}, 1, true, 65535},
        {Subtract, u16FromF, {0.6, 1, 0.2, 1}, 1, false, 26214},
        // Divide.
        {Divide, U8, {100, 200, 150, 128}, 1, false, 137},
        {Divide, U8, {100, 200, 150, 128}, 1, true, 62},
        {Divide, U8, {100, 200, 150, 128}, 0.5f, false, 120},
        {Divide, U8, {100, 200, 150, 128}, 0.5f, true, 80},
        {Divide, U8, {200, 255, 100, 255}, 1, false, 255},
        {Divide, U8, {200, 255, 100, 255}, 1, true, 165},
        {Divide, U8, {0, 255, 0, 255}, 1, false, 255},
        {Divide, U8, {0, 255, 0, 255}, 1, true, 0},
        {Divide, U8, {128, 255, 255, 255}, 1, false, 128},
        {Divide, U8, {128, 255, 255, 255}, 1, true, 0},
        {Divide, U8, {77, 255, 0, 255}, 1, false, 255},
        {Divide, U8, {77, 255, 0, 128}, 1, false, 166},
        {Divide, {-2, -1, -1, -2}, {100, 255, 200, 65535}, 1, false, 32768},
        {Divide, {-2, -1, -1, -2}, {100, 255, 200, 65535}, 1, true, 0},
        {Divide, u8From16, {32768, 0, 5, 0}, 1, false, 127},
        {Divide, u8From16, {32768, 0, 5, 0}, 1, true, 128},
        {Divide, u8From16, {899, 0, 5, 0}, 1, false, 3},
        {Divide, u8From16, {899, 0, 5, 0}, 1, true, 4},
        {Divide, u8From16, {65535, 0, 5, 0}, 1, true, 255},
        {Divide, u8FromF, {0.5, 0, 0, 0}, 1, false, 128},
        {Divide, u8FromF, {0.5, 0, 0, 0}, 1, true, 127},
        {Divide, u16FromF, {0.5, 0, 0, 0}, 1, false, 32768},
        {Divide, u16FromF, {0.5, 0, 0, 0}, 1, true, 32767},
        {Divide, fFrom8, {128, 0, 5, 0}, 1, false, 0.501960813999176},
        {Divide, fFrom8, {128, 0, 5, 0}, 1, true, 0.5019607543945312},
        {Divide, fFrom16, {32768, 0, 5, 0}, 1, false, 0.5000076293945312},
        {Divide, fFrom16, {32768, 0, 5, 0}, 1, true, 0.5000076293945312},
        {Divide, fFrom8, {255, 0, 5, 0}, 1, false, 1.0},
        {Divide, F, {double(1e-9f), 0, 0, 0}, 1, false, double(1e-9f)},
        {Divide, F, {1e-9, 0, 0, 0}, 1, true, 0.0},
        {Divide, F, {0.3, 1, 0.6, 1}, 1, false, 0.5},
        {Divide, F, {0.3, 1, 0.6, 1}, 1, true, 0.0},
        {Divide, F, {0.3, 0.5, 0.6, 1}, 0.5f, false, 0.46666669845581055},
        {Divide, F, {0.3, 0.5, 0.6, 1}, 0.5f, true, 0.30000001192092896},
        {Divide, F, {0.3, 1, 0, 1}, 1, false, 1.0},
        {Divide, F, {0.3, 1, -0.0, 1}, 1, false, 1.0},
        // A float backdrop outside 0..1 passed to 8 bits saturates.
        {Divide, u8FromF, {2.0, 0, 0, 0}, 1, false, 255},
        {Divide, u8FromF, {2.0, 0, 0, 0}, 1, true, 255},
        {Divide, u8FromF, {-0.25, 0, 0, 0}, 1, false, 0},
        {Divide, u8FromF, {-0.25, 0, 0, 0}, 1, true, 0},
        {Divide, u8FromF, {nan, 0, 0, 0}, 1, false, 0},
        {Divide, u8FromF, {nan, 0, 0, 0}, 1, true, 255},
        // A NaN alpha: the kernel saturates, the loop stores 0.
        {Divide, u8FromF, {0.5, nan, 0.5, 1}, 1, false, 0, 255},
        {Divide, u8FromF, {0.5, nan, 0.5, 1}, 1, true, 255, 0},
        // Difference.
        {Difference, U8, {200, 255, 50, 255}, 1, false, 150},
        {Difference, U8, {200, 255, 50, 255}, 1, true, 105},
        {Difference, U8, {200, 255, 50, 255}, 0.5f, false, 175},
        {Difference, U8, {200, 255, 50, 255}, 0.5f, true, 152},
        {Difference, U8, {200, 255, 50, 128}, 1, false, 175},
        {Difference, U8, {200, 255, 50, 128}, 1, true, 152},
        {Difference, U8, {200, 128, 50, 128}, 1, false, 133},
        {Difference, U8, {200, 128, 50, 128}, 1, true, 118},
        {Difference, U8, {200, 0, 50, 255}, 1, false, 50},
        {Difference, U8, {200, 0, 50, 128}, 1, true, 50},
        {Difference, U8, {200, 255, 50, 0}, 1, false, 200},
        {Difference, U8, {200, 255, 50, 0}, 1, true, 200},
        {Difference, U8, {200, 0, 50, 0}, 1, false, 200},
        {Difference, U8, {100, 255, 100, 255}, 1, false, 0},
        {Difference, U8, {100, 255, 100, 255}, 1, true, 255},
        {Difference, U8, {0, 255, 255, 255}, 1, false, 255},
        {Difference, U8, {0, 255, 255, 255}, 1, true, 0},
        {Difference, U8, {255, 255, 0, 255}, 1, false, 255},
        {Difference, U16, {40000, 65535, 10000, 65535}, 1, false, 30000},
        {Difference, U16, {40000, 65535, 10000, 65535}, 1, true, 35535},
        {Difference, U16, {40000, 65535, 10000, 65535}, 0.5f, false, 35000},
        {Difference, U16, {40000, 65535, 10000, 65535}, 0.5f, true, 37767},
        {Difference, {-1, -2, -3, -3}, {40000, 65535, 0.25, 1}, 1, false, 92},
        {Difference, {-1, -2, -3, -3}, {40000, 65535, 0.25, 1}, 1, true, 163},
        {Difference, U8, {200, 0, 50, 255}, 1e-30f, false, 50},
        // Exclusion.
        {Exclusion, U8, {0, 255, 255, 255}, 1, false, 255},
        {Exclusion, U8, {255, 255, 255, 255}, 1, false, 0},
        {Exclusion, U8, {0, 255, 128, 255}, 1, false, 128},
        {Exclusion, U8, {128, 255, 128, 255}, 1, false, 127},
        {Exclusion, U8, {200, 255, 50, 255}, 1, false, 172},
        {Exclusion, U8, {200, 255, 50, 255}, 1, true, 83},
        {Exclusion, U8, {64, 255, 192, 255}, 1, false, 160},
        {Exclusion, U8, {192, 255, 64, 255}, 1, false, 160},
        {Exclusion, U8, {64, 255, 192, 255}, 1, true, 95},
        {Exclusion, U8, {0, 255, 0, 255}, 1, true, 255},
        {Exclusion, U8, {255, 255, 255, 255}, 1, true, 255},
        {Exclusion, U8, {200, 128, 50, 128}, 1, false, 141},
        {Exclusion, U8, {200, 255, 50, 255}, 0.5f, false, 186},
        {Exclusion, U8, {77, 255, 200, 0}, 1, false, 77},
        {Exclusion, U8, {77, 0, 200, 255}, 1, false, 200},
        {Exclusion, U8, {77, 0, 200, 0}, 1, false, 77},
        {Exclusion, U8, {255, 128, 255, 128}, 1, false, 170},
        {Exclusion, U8, {0, 255, 255, 255}, 0.5f, false, 128},
        {Exclusion, U8, {0, 255, 255, 255}, 0.5f, true, 0},
        {Exclusion, U8, {255, 255, 255, 255}, 0.5f, false, 128},
        {Exclusion, U8, {10, 255, 200, 255}, 0, false, 10},
        // Where (P + Q) - 2 P Q would be one off.
        {Exclusion, U8, {7, 216, 107, 112}, 1, false, 56},
        {Exclusion, U8, {236, 98, 123, 164}, 1, false, 145},
        {Exclusion, U8, {47, 73, 64, 165}, 1, false, 67},
        {Exclusion, U8, {225, 194, 228, 172}, 1, false, 129, 128},
        {Exclusion, U16, {0, 65535, 65535, 65535}, 1, false, 65535},
        {Exclusion, U16, {32768, 65535, 32768, 65535}, 1, false, 32768},
        {Exclusion, U16, {40000, 65535, 10000, 65535}, 1, false, 37793},
        {Exclusion, U16, {40000, 65535, 10000, 65535}, 1, true, 27742},
        {Exclusion, U16, {40000, 65535, 10000, 65535}, 0.5f, false, 38896},
        {Exclusion, U16, {0, 65535, 0, 65535}, 1, true, 65535},
        {Exclusion, u16From8, {0, 255, 255, 255}, 1, false, 65535},
        {Exclusion, u16From8, {128, 255, 128, 255}, 1, false, 32767},
        {Exclusion, {-1, -2, -3, -3}, {40000, 65535, 0.25, 1}, 1, false, 142},
        {Exclusion, {-1, -2, -3, -3}, {40000, 65535, 0.25, 1}, 1, true, 113},
        {Exclusion, F, {0.25, 1, 0.5, 1}, 1, false, 0.5},
        {Exclusion, F, {0.25, 1, 0.5, 1}, 1, true, 0.5},
        {Exclusion, F, {0.25, 1, 0.5, 1}, 0.5f, false, 0.375},
        {Exclusion, F, {1, 1, 1, 1}, 1, false, 0.0},
        {Exclusion, F, {0, 1, 1, 1}, 1, false, 1.0},
        {Exclusion, fFrom8, {64, 255, 192, 255}, 1, false, 0.62597466},
        {Exclusion, fFrom8, {64, 255, 192, 255}, 1, true, 0.37402534},
    };
    expectVectors(vecs);
}

// Exact backdrop and source colours under partial alphas: an opacity of 0 or a
// transparent source keeps x1, a transparent backdrop takes x2, in both
// settings of inverted (the numerator is then exactly P or Q).
TEST(ComparisonBlend, OneSidedCoverageKeepsTheCoveringColour)
{
    // Only integer types whose output and inputs match are used, so the expected value is the
    // input sample itself and can be compared exactly. A float quotient could differ in its last
    // bit.
    for (Mode m : {Subtract, Divide, Difference, Exclusion})
        for (const Codes& c : {U8, U16})
            for (bool inverted : {false, true})
                for (float opacity : {1.0f, 0.5f, 0.01f}) {
                    // All codes in U8 and in U16 are equal, so the output's full scale is also
                    // that of the colours and alphas below.
                    const double max = maxOf(c.out);
                    // Covers both ends of the range, their neighbours, the value just under half
                    // (127 or 32767) and one ordinary value.
                    for (double x : {0.0, 1.0, 77.0, std::floor(max / 2), max - 1, max}) {
                        // Full scale is odd for both types, so y differs from x for each of these
                        // values, even next to the middle (127 and 128). The result therefore
                        // shows which of the two colours came through.
                        const double y = max - x;
                        // The first two rows have a2 = 0, with a1 small and then full, and must
                        // return x. The last two have a1 = 0, with a2 small and then full, and
                        // must return y. With the small alphas the numerator is a colour times a
                        // tiny weight, and dividing by that same weight has to restore the colour
                        // exactly, even after the opacity of 0.01 has shrunk a2 further.
                        const double ab[][4] = {{x, 13, y, 0}, {x, max, y, 0}, {x, 0, y, 17}, {x, 0, y, max}};
                        EXPECT_EQ(runVector(m, c, ab[0], opacity, inverted, 17), x) << modeName(m) << c.str();
                        EXPECT_EQ(runVector(m, c, ab[1], opacity, inverted, 17), x) << modeName(m) << c.str();
                        EXPECT_EQ(runVector(m, c, ab[2], opacity, inverted, 17), y) << modeName(m) << c.str();
                        EXPECT_EQ(runVector(m, c, ab[3], opacity, inverted, 16), y) << modeName(m) << c.str();
                    }
                }
}

// For x2 below half, vivid light gives 1 - (1 - x1) / (2 x2), above it x1 / (2 (1 - x2)), both
// held to 0..1: 0.9 with 0.3 gives 1 - 0.1 / 0.6 = 0.8333, and 0.2 with 0.6 gives 0.2 / 0.8 =
// 0.25. Where the divisor reaches zero x2 alone decides, so x2 = 1 gives 1 even for x1 = 0, and x2
// = 0 gives 0 even for x1 = 1. Pin light gives min(x1, 2 x2) below half and max(x1, 2 x2 - 1)
// above: 200 with 60 gives 120, and 40 with 220 gives 440 - 255 = 185.
TEST(ContrastBlend, DocumentedVectors)
{
    // Appears in the rows as an input and as an expected output. Vivid light from a NaN x1 into a
    // float expects NaN from the loop but 1.0 from the kernel, so those rows need both expected
    // values.
    const double nan = kNaN;
    // These floats lie one step from a switch. Vivid light of 0 gives 1 at x2 = 1 but 0 at below1.
    // Hard mix of 1 with 0 is on, but of below1 with 0 it is off. Hard mix of 0.3 with 0.7 is a
    // tie that comes out off, and the next float above 0.7 turns it on.
    const double below1 = previous(1.0f), above07 = next(0.7f);
    // Hard mix makes B full scale when the colours add up to more than full scale and 0 when they
    // add up to less: 200 and 100, both at alpha 128, give (300 x 0.25 + 255 x 0.252) / 0.752 =
    // 185. The Lab sum takes x1 + x2 less half of full scale, held to the range: 64 + 200 - 127.5
    // = 136.5, which is stored as 137, or 136 when inverted. Only B is held to the range, not the
    // weighted colours, so an x2 of -1 under partial alphas still yields -0.3325 in a float.
    const Vec vecs[] = {
        // Vivid light into integer outputs.
        {VividLight, u8From16, {128, 0, 9, 0}, 1, false, 0},
        {VividLight, u8From16, {128, 0, 9, 0}, 1, true, 1},
        {VividLight, u8From16, {65535, 0, 9, 0}, 1, true, 255},
        {VividLight, u8FromF, {0.5, 0, 0, 0}, 1, false, 128},
        {VividLight, u8FromF, {0.5, 0, 0, 0}, 1, true, 127},
        {VividLight, u8FromF, {1.5, 0, 0, 0}, 1, false, 255},
        {VividLight, u8FromF, {nan, 0, 0, 0}, 1, false, 0},
        {VividLight, u8FromF, {nan, 0, 0, 0}, 1, true, 255},
        {VividLight, u16From8, {1, 0, 9, 0}, 1, true, 257},
        {VividLight, u16FromF, {0.5, 0, 0, 0}, 1, true, 32767},
        {VividLight, U8, {0, 255, 255, 255}, 1, false, 255},
        {VividLight, U8, {200, 255, 255, 255}, 1, false, 255},
        {VividLight, U8, {255, 255, 0, 255}, 1, false, 0},
        {VividLight, U8, {37, 255, 0, 255}, 1, false, 0},
        {VividLight, u8FromF, {0.5, 1, nan, 1}, 1, false, 0, 255},
        {VividLight, u8FromF, {0.5, 1, nan, 1}, 1, true, 255, 0},
        {VividLight, U8, {77, 200, 9, 255}, 0, false, 77},
        {VividLight, u16From8, {77, 200, 9, 255}, 0, true, 77 * 257},
        // Vivid light into float outputs, both alphas full unless given.
        {VividLight, F, {0, 1, 1, 1}, 1, false, 1},
        {VividLight, F, {1, 1, 0, 1}, 1, false, 0},
        {VividLight, F, {0.3, 1, 1.5, 1}, 1, false, 1},
        {VividLight, F, {0.3, 1, -0.0, 1}, 1, false, 0},
        {VividLight, F, {0.1, 1, 0.5, 1}, 1, false, 0.100000024},
        {VividLight, F, {1e-8, 1, 0.5, 1}, 1, false, 0},
        {VividLight, F, {1, 1, 0.5, 1}, 1, false, 1},
        {VividLight, F, {0, 1, 0.5, 1}, 1, false, 0},
        {VividLight, F, {0.5, 1, next(0.5f), 1}, 1, false, next(0.5f)},
        {VividLight, F, {0.25, 1, 0.75, 1}, 1, false, 0.5},
        {VividLight, F, {0.75, 1, 0.25, 1}, 1, false, 0.5},
        {VividLight, F, {0.25, 1, 0.25, 1}, 1, false, 0},
        {VividLight, F, {0.75, 1, 0.75, 1}, 1, false, 1},
        {VividLight, F, {1, 1, 0.25, 1}, 1, false, 1},
        {VividLight, F, {0, 1, 0.75, 1}, 1, false, 0},
        {VividLight, F, {0.9, 1, 0.3, 1}, 1, false, 0.833333313},
        {VividLight, F, {0.3, 1, 0.9, 1}, 1, false, 1},
        {VividLight, F, {0.6, 1, 0.2, 1}, 1, false, 5.96046448e-08},
        {VividLight, F, {0.2, 1, 0.6, 1}, 1, false, 0.25000003},
        {VividLight, F, {0, 1, below1, 1}, 1, false, 0},
        {VividLight, F, {0.5, 1, below1, 1}, 1, false, 1},
        {VividLight, F, {2, 1, 0.25, 1}, 1, false, 1},
        {VividLight, F, {-1, 1, 0.75, 1}, 1, false, 0},
        {VividLight, F, {nan, 1, 0, 1}, 1, false, nan, 1.0},
        {VividLight, F, {0.5, 1, nan, 0}, 1, false, nan, 1.0},
        {VividLight, F, {0.6, 0.5, 0.8, 0.5}, 1, false, 0.800000012},
        {VividLight, F, {0.6, 0.5, 0.3, 0.5}, 1, false, 0.411111116},
        {VividLight, F, {0.6, 0, 0.3, 1}, 1, false, 0.3},
        {VividLight, F, {0.6, 1, 0.3, 0}, 1, false, 0.6},
        {VividLight, F, {-0.0, 0, 0.3, 0}, 1, false, -0.0},
        {VividLight, F, {0.6, 1, 0.8, 1}, 0.5f, false, 0.800000012},
        {VividLight, fFrom8, {64, 255, 127, 255}, 1, false, 0.248031497},
        {VividLight, fFrom8, {64, 255, 128, 255}, 1, false, 0.251968533},
        {VividLight, fFrom8, {0, 255, 255, 255}, 1, false, 1},
        {VividLight, fFrom8, {255, 255, 0, 255}, 1, false, 0},
        {VividLight, fFrom8, {1, 255, 254, 255}, 1, false, 0.500007629},
        {VividLight, fFrom8, {200, 255, 100, 255}, 1, false, 0.725000143},
        {VividLight, fFrom8, {100, 255, 200, 255}, 1, false, 0.909091294},
        {VividLight, fFrom8, {0, 255, 255, 255}, 1, true, 1},
        {VividLight, fFrom8, {255, 255, 0, 255}, 1, true, 0},
        {VividLight, fFrom8, {64, 255, 127, 255}, 1, true, 0.248031437},
        {VividLight, fFrom8, {1, 255, 254, 255}, 1, true, 0.499992371},
        {VividLight, fFrom16, {20000, 65535, 32767, 65535}, 1, false, 0.305169821},
        {VividLight, fFrom16, {20000, 65535, 32768, 65535}, 1, false, 0.30518508},
        {VividLight, fFrom16, {0, 65535, 65535, 65535}, 1, false, 1},
        {VividLight, fFrom8, {1, 0, 9, 0}, 1, false, 0.00392156886},
        {VividLight, fFrom8, {1, 0, 9, 0}, 1, true, 0.00392150879},
        // Pin light.
        {PinLight, U16, {40000, 65535, 10000, 65535}, 1, false, 20000},
        {PinLight, U16, {40000, 65535, 10000, 65535}, 1, true, 20000},
        {PinLight, U16, {10000, 65535, 50000, 65535}, 1, false, 34465},
        {PinLight, U16, {10000, 65535, 50000, 65535}, 1, true, 34465},
        {PinLight, U16, {30000, 65535, 20000, 65535}, 1, false, 30000},
        {PinLight, U16, {50000, 65535, 40000, 65535}, 1, true, 50000},
        {PinLight, U16, {0, 65535, 32767, 65535}, 1, false, 0},
        {PinLight, U16, {0, 65535, 32768, 65535}, 1, true, 1},
        {PinLight, U16, {65535, 65535, 32767, 65535}, 1, false, 65534},
        {PinLight, U16, {65535, 65535, 32768, 65535}, 1, true, 65535},
        {PinLight, U16, {12345, 0, 50000, 0}, 1, true, 12345},
        {PinLight, U16, {12345, 65535, 50000, 0}, 1, false, 12345},
        {PinLight, U16, {12345, 0, 50000, 65535}, 1, true, 50000},
        {PinLight, U16, {12345, 65535, 50000, 65535}, 0.5f, false, 23405},
        {PinLight, U16, {12345, 65535, 50000, 65535}, 0.5f, true, 23405},
        {PinLight, U16, {12345, 65535, 50000, 65535}, 0, false, 12345},
        {PinLight, u16From8, {255, 255, 127, 255}, 1, false, 254 * 257},
        {PinLight, u16From8, {0, 255, 128, 255}, 1, true, 257},
        {PinLight, u16From8, {0, 255, 127, 255}, 1, false, 0},
        {PinLight, u16From8, {255, 255, 128, 255}, 1, true, 65535},
        {PinLight, u16FromF, {0.3, 1, 0.5, 1}, 1, false, 19661},
        {PinLight, u16FromF, {0.3, 1, 0.5, 1}, 1, true, 19660},
        {PinLight, u16FromF, {0.6, 1, 1.2, 1}, 1, true, 65535},
        {PinLight, u16FromF, {0.6, 1, -0.25, 1}, 1, false, 0},
        {PinLight, U8, {0, 255, 127, 255}, 1, true, 0},
        {PinLight, U8, {0, 255, 128, 255}, 1, false, 1},
        {PinLight, U8, {255, 255, 127, 255}, 1, true, 254},
        {PinLight, U8, {255, 255, 128, 255}, 1, false, 255},
        {PinLight, U8, {64, 255, 128, 255}, 1, true, 64},
        {PinLight, U8, {200, 255, 60, 255}, 1, false, 120},
        {PinLight, U8, {200, 255, 60, 255}, 1, true, 120},
        {PinLight, U8, {40, 255, 220, 255}, 1, false, 185},
        {PinLight, F, {0.25, 1, 0.75, 1}, 1, true, 0.5},
        {PinLight, F, {0.3, 1, 0.5, 1}, 1, false, 0.3},
        {PinLight, F, {0.3, 1, 0.5, 1}, 1, true, 0.3},
        {PinLight, F, {0.3, 1, 1.0, 1}, 1, false, 1.0},
        {PinLight, F, {0.3, 1, 0.0, 1}, 1, false, 0.0},
        {PinLight, F, {0.6, 1, 1.2, 1}, 1, false, 1.0},
        {PinLight, F, {0.6, 1, -0.25, 1}, 1, false, 0.0},
        {PinLight, F, {0.5, 0.5, 0.8, 0.5}, 1, false, double(19.0f / 30.0f)},
        {PinLight, F, {0.5, 0.5, 0.8, 0.5}, 1, true, double(19.0f / 30.0f)},
        {PinLight, fFrom8, {64, 255, 128, 255}, 1, false, 0.25098041},
        {PinLight, fFrom8, {0, 255, 128, 255}, 1, false, 0.003921628},
        {PinLight, fFrom8, {0, 255, 128, 255}, 1, true, 0.0039215088},
        {PinLight, fFrom8, {255, 255, 127, 255}, 1, false, 0.99607849},
        {PinLight, fFrom8, {255, 255, 127, 255}, 1, true, 0.99607837},
        // Hard mix.
        {HardMix, U8, {255, 255, 0, 255}, 1, false, 255},
        {HardMix, U16, {65535, 65535, 0, 65535}, 1, false, 65535},
        {HardMix, F, {1, 1, 0, 1}, 1, false, 1},
        {HardMix, F, {below1, 1, 0, 1}, 1, false, 0},
        {HardMix, U8, {0, 255, 255, 255}, 1, false, 0},
        {HardMix, U8, {128, 255, 127, 255}, 1, false, 255},
        {HardMix, U8, {64, 255, 191, 255}, 1, false, 0},
        {HardMix, U8, {128, 255, 127, 255}, 1, true, 0},
        {HardMix, U16, {32768, 65535, 32767, 65535}, 1, false, 0},
        {HardMix, U16, {32767, 65535, 32768, 65535}, 1, false, 0},
        {HardMix, U16, {894, 65535, 64641, 65535}, 1, false, 65535},
        {HardMix, U16, {893, 65535, 64642, 65535}, 1, false, 0},
        {HardMix, U16, {1404, 65535, 64131, 65535}, 1, false, 65535},
        {HardMix, U16, {1403, 65535, 64132, 65535}, 1, false, 0},
        {HardMix, U16, {65534, 65535, 1, 65535}, 1, false, 65535},
        {HardMix, U16, {30000, 65535, 35536, 65535}, 1, false, 65535},
        {HardMix, {-3, -3, -1, -1}, {0.2, 1, 204, 255}, 1, false, 1},
        {HardMix, F, {0.25, 1, 0.75, 1}, 1, false, 0},
        {HardMix, F, {0.3, 1, 0.7, 1}, 1, false, 0},
        {HardMix, F, {0.7, 1, 0.3, 1}, 1, false, 0},
        {HardMix, F, {0.3, 1, above07, 1}, 1, false, 1},
        {HardMix, F, {1.5, 1, 0, 1}, 1, false, 1},
        {HardMix, F, {0, 1, 1, 1}, 1, false, 0},
        {HardMix, U8, {200, 128, 100, 128}, 1, false, 185},
        {HardMix, U8, {100, 128, 100, 128}, 1, false, 66},
        {HardMix, U8, {255, 128, 0, 128}, 1, false, 170},
        {HardMix, U8, {0, 128, 255, 128}, 1, false, 85},
        {HardMix, fFrom8, {200, 128, 100, 128}, 1, false, 0.7262088656425476},
        {HardMix, fFrom8, {100, 128, 100, 128}, 1, false, 0.2607535421848297},
        {HardMix, U16, {40000, 65535, 40000, 32768}, 1, false, 52768},
        {HardMix, U16, {20000, 65535, 20000, 32768}, 1, false, 10000},
        {HardMix, U16, {10000, 32768, 50000, 32768}, 1, false, 20000},
        {HardMix, fFrom8, {3, 27, 99, 255}, 0, false, 0.0117647061124444},
        {HardMix, U8, {200, 255, 100, 255}, 0.5f, false, 228},
        {HardMix, fFrom8, {200, 255, 100, 255}, 0.5f, false, 0.8921568989753723},
        {HardMix, U16, {32768, 65535, 32767, 65535}, 0.5f, false, 16384},
        {HardMix, U16, {894, 65535, 64641, 65535}, 0.5f, false, 33215},
        {HardMix, U16, {893, 65535, 64642, 65535}, 0.5f, false, 447},
        {HardMix, U16, {65534, 65535, 1, 65535}, 0.5f, false, 65535},
        // The Lab a/b sum.
        {PlusAb, U8, {128, 255, 128, 255}, 1, false, 129},
        {PlusAb, U8, {128, 255, 128, 255}, 1, true, 128},
        {PlusAb, U8, {64, 255, 200, 255}, 1, false, 137},
        {PlusAb, U8, {64, 255, 200, 255}, 1, true, 136},
        {PlusAb, U8, {0, 255, 0, 255}, 1, false, 0},
        {PlusAb, U8, {0, 255, 0, 255}, 1, true, 0},
        {PlusAb, U8, {255, 255, 255, 255}, 1, false, 255},
        {PlusAb, U8, {255, 255, 255, 255}, 1, true, 255},
        {PlusAb, u16From8, {200, 255, 100, 128}, 1, false, 47852},
        {PlusAb, u16From8, {200, 255, 100, 128}, 1, true, 47852},
        {PlusAb, u16From8, {200, 255, 100, 128}, 0.5f, false, 49626},
        {PlusAb, u16From8, {200, 255, 100, 128}, 0.5f, true, 49626},
        {PlusAb, {-3, -3, -1, -1}, {0.3, 0, 200, 255}, 1, false, 0.7843138},
        {PlusAb, {-3, -3, -1, -1}, {0.3, 0, 200, 255}, 1, true, 0.7843137},
        {PlusAb, {-3, -3, -1, -1}, {0, 1, 255, 255}, 0.5f, false, 0.25},
        {PlusAb, {-3, -3, -1, -1}, {0, 1, 255, 255}, 0.5f, true, 0.25},
        {PlusAb, F, {0, 1, 2, 1}, 1, false, 1.0},
        {PlusAb, {-3, -1, -3, -1}, {0, 128, -1, 128}, 1, false, -0.33246073},
        {PlusAb, u8FromF, {0.5, 0, 0.9, 0}, 1, false, 128},
        {PlusAb, u8FromF, {0.5, 0, 0.9, 0}, 1, true, 127},
        {PlusAb, u16From8, {200, 0, 9, 0}, 1, true, 200 * 257},
        {PlusAb, u8From16, {128, 0, 9, 0}, 1, true, 1},
        {PlusAb, F, {1e-10, 0, 9, 0}, 1, false, double(1e-10f)},
        {PlusAb, F, {1e-10, 0, 9, 0}, 1, true, 0.0},
    };
    expectVectors(vecs);
}

// Opaque pairs whose colours add up to exactly full scale: the rounding of
// the conversions and of 1 - Cb decides, the same way on every width.
TEST(ContrastBlend, HardMixAtExactSums)
{
    // Each case describes its pairs by two functions of the index k, so the 65536 pairs of the
    // 16-bit case need no table. The lambdas capture nothing, which is what lets them convert to
    // plain function pointers.
    struct Case {
        Codes codes;
        // With an 8-bit type on either side there are just 256 exact sums, because an 8-bit value
        // v equals the 16-bit value 257 v. In the third case k = 1 pairs 1 with 257 x 254 = 65278,
        // and 1/255 + 65278/65535 is exactly 1.
        int count;  // pairs, pair k = (x1(k), x2(k))
        // In exact arithmetic all the pairs are the same tie, so this count records how
        // single-precision rounding splits them. A change to a conversion factor, or to the order
        // of operations in the comparison, can move it even if the blend is mathematically
        // unchanged. Single pairs are pinned in the vectors above: in 8 bits, 128 with 127 is on
        // and 64 with 191 is off.
        int wantOn; // pairs that come out at full scale
        double (*x1)(int);
        double (*x2)(int);
    } cases[] = {
        {U8, 256, 239, [](int k) { return double(k); }, [](int k) { return 255.0 - k; }},
        {U16, 65536, 13367, [](int k) { return double(k); }, [](int k) { return 65535.0 - k; }},
        {{-1, -1, -2, -2}, 256, 182, [](int k) { return double(k); }, [](int k) { return 257.0 * (255 - k); }},
        {{-1, -2, -1, -1}, 256, 222, [](int k) { return 65535.0 - 257 * k; }, [](int k) { return double(k); }},
    };
    for (const Case& c : cases) {
        DataProcessingRef p = make(HardMix, c.codes);
        int on = 0;
        // A block holds 64 x 64 = 4096 samples, so the 16-bit case takes 16 tiles, while the
        // others fit in one that is only partly used.
        for (int base = 0; base < c.count; base += 4096) {
            Tiles t(c.codes);
            // Full alphas on both sides cancel the two weighted colours and make the divisor 1, so
            // the output is the mode's result alone. Each alpha is filled to the full scale of its
            // own type; a1 takes that of x1.
            t.a1.fill(maxOf(c.codes.x1));
            t.a2.fill(maxOf(c.codes.a2));
            const int n = std::min(4096, c.count - base);
            for (int i = 0; i < n; ++i) {
                t.x1.set(i, c.x1(base + i));
                t.x2.set(i, c.x2(base + i));
            }
            // The n samples go through as a single row, so they are read one after another and
            // output i belongs to pair base + i. With a height of 1 the tile's row length of 64
            // plays no part.
            t.process(*p, n, 1);
            for (int i = 0; i < n; ++i) {
                const double v = t.out.get(i);
                // An opaque hard mix is either off or fully on. Checking this first makes the
                // count below meaningful, since that takes any nonzero output as on.
                ASSERT_TRUE(v == 0 || v == maxOf(c.codes.out)) << c.codes.str() << " pair " << base + i;
                on += v != 0;
            }
        }
        EXPECT_EQ(on, c.wantOn) << c.codes.str();
    }
    // Sums one off the tie never depend on rounding.
    for (int x1 = 0; x1 < 256; ++x1)
        for (int d : {-1, 1}) {
            // The colours add up to 254 or 256, one 8-bit step to either side of the tie. That
            // step of 1/255 is far larger than any single-precision rounding error, so the outcome
            // is fixed.
            const int x2 = 255 - x1 + d;
            // Drops the two pairs that have no 8-bit x2: x1 = 0 with d = 1 would need 256, and x1
            // = 255 with d = -1 would need -1. The other 510 pairs are tested.
            if (x2 < 0 || x2 > 255)
                continue;
            const double in[4] = {double(x1), 255, double(x2), 255};
            EXPECT_EQ(runVector(HardMix, U8, in, 1.0f, false, 1), d > 0 ? 255 : 0) << x1 << " " << x2;
        }
}

namespace {

// The hard mix numerator with the mode term chosen by a select, as it was
// before the family took the masked form: the reference of that form.
struct SelectHardMix {
    template <class P, class V>
    static V num(const Simd::BlendTerms<V>& t)
    {
        // The test compares 1 - cb with cs and does not add the two. Both forms agree in exact
        // arithmetic but round differently, so rewriting this as a sum would move some ties to the
        // other side, and the form would no longer serve as the reference.
        const V c = V(1.0f) - t.cb;
        // The equality covers c = 0 with cs = 0, where the strict comparison is false. This is
        // what makes a full x1 with an x2 of 0 come out at full scale, as the 255 with 0 vector
        // expects. At other ties the strict comparison leaves the term off unless rounding has
        // pushed c below cs.
        const bool on = (c == V(0.0f)) | (c < t.cs);
        // When the term is off a zero is still added, and that is not quite a no-op: in IEEE
        // arithmetic -0 + 0 is +0. A form that skipped the addition could differ in the sign of a
        // zero, which matters to a comparison made bit for bit.
        return Simd::crossTerms<P>(t) + Simd::select(on, P::z(t.ab * t.as), V(0.0f));
    }
};

// Reduces the combiner to a template over the five type codes alone, which is the shape
// createCombiner is given to instantiate from run-time codes. The parameters are in the order out,
// x1, a1, x2, a2.
template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class SelectHardMixFamily : public DataProcessing_combiner_fn<SelectHardMix, Simd::VoidFn, Tout, Tx1, Ta1, Tx2, Ta2> {
};

// Runs hard mix and the select form over count tiles that fill(tiles, k)
// gives, at both opacity variants and both orientations, and expects the
// same samples bit for bit. A NaN matches any NaN: which of two NaN operands
// an addition keeps is the compiler's choice of operand order, and differs
// between two units compiling the same source.
void expectSelectForm(const Codes& c, int count, const std::function<void(Tiles&, int)>& fill)
{
    // At 1.0 the source alpha is used as it is. At 0.6 even a full a2 becomes partial, so x1 keeps
    // a weight and the result is a true mix, not just the mode's term.
    for (float opacity : {1.0f, 0.6f})
        for (bool inverted : {false, true}) {
            DataProcessingRef p = make(HardMix, c, opacity, inverted);
            // c.x1 is passed twice because a1 has the type of x1. The reference gets its opacity
            // and orientation in the next two lines, while make takes them as arguments; the two
            // must agree or the comparison means nothing.
            DataProcessingRef ref = createCombiner<SelectHardMixFamily>(c.out, c.x1, c.x1, c.x2, c.a2);
            ref->SetParameter(opacity);
            ref->inverted = inverted;
            Tiles t(c);
            // Both processors write to t.out, so the reference result has to be copied aside
            // before the second run overwrites it.
            FrameworkTest::Block want(c.out);
            // The size follows the output type, 4096, 8192 or 16384 bytes, and a block is
            // allocated for four bytes per sample whatever its code, so each of these fits.
            const int bytes = 4096 * FrameworkTest::elementSize(c.out);
            for (int k = 0; k < count; ++k) {
                // The tiles are filled once and both processors then run on the same inputs.
                // Filling again between the two runs would break the random test, whose fill draws
                // new samples on each call.
                fill(t, k);
                t.process(*ref, 64, 64);
                std::memcpy(want.data(), t.out.data(), bytes);
                t.process(*p, 64, 64);
                // A failed ASSERT returns from this function only, not from the test that called
                // it. It reports the first differing sample of a type combination with all its
                // inputs, and the caller's loop then goes on to the next combination.
                for (int e = 0; e < 4096; ++e)
                    ASSERT_TRUE(sameSample(c.out, t.out.get(e), want.get(e)))
                        << c.str() << " opacity " << opacity << (inverted ? " inverted" : "") << ": x1 "
                        << t.x1.get(e) << " a1 " << t.a1.get(e) << " x2 " << t.x2.get(e) << " a2 " << t.a2.get(e)
                        << " gives " << t.out.get(e) << ", the select form " << want.get(e);
            }
        }
}

} // namespace

// Every pair of 8-bit colours over the alphas at and next to 0, half and
// full scale (on each side), into 8 bits and into floats (which show every
// bit of the quotient).
TEST(ContrastBlend, HardMixMatchesSelectFormOnEvery8BitPair)
{
    // Six alphas on each side make 36 combinations, and all 65536 colour pairs fill 16 tiles,
    // hence the count of 16 * 36 = 576 tiles below.
    const int alphas[] = {0, 1, 127, 128, 254, 255};
    for (int out : {-1, -3})
        expectSelectForm({out, -1, -1, -1}, 16 * 36, [&](Tiles& t, int k) {
            // The tile index is split so that a1 changes every 16 tiles, after a full set of
            // colour pairs, and a2 every 96. Tile 100 has a1 = alphas[6 % 6] = 0 and a2 =
            // alphas[1] = 1. As k stays below 576, k / 96 stays within 0..5.
            const int a1 = alphas[k / 16 % 6], a2 = alphas[k / 96];
            for (int e = 0; e < 4096; ++e) {
                // Numbers the colour pairs from 0 to 65535 across 16 tiles, with x1 in the low
                // byte and x2 in the high byte. Element 5 of tile 100 is pair 4 x 4096 + 5 =
                // 16389, which is x1 = 5 and x2 = 64.
                const int pair = k % 16 * 4096 + e;
                t.x1.set(e, pair & 255);
                t.x2.set(e, pair >> 8);
                t.a1.set(e, a1);
                t.a2.set(e, a2);
            }
        });
}

// Every type combination on random samples, one in four an edge value:
// integers at and next to 0, half and full scale; floats also -0, the
// neighbours of 1, out of range, infinite, NaN and subnormal.
TEST(ContrastBlend, HardMixMatchesSelectFormOnEveryTypeCombination)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The values are kept as doubles and narrowed when stored as float samples. The neighbours of
    // 1 and 0.5 were stepped in single precision, so they survive that unchanged; 1e-40 lies below
    // the smallest normal float and becomes subnormal.
    const double floats[] = {0.0, -0.0,  1.0, previous(1.0f), next(1.0f), 0.5,   previous(0.5f), next(0.5f),
                             1.5, -0.25, inf, -inf,           kNaN,       1e-40, 254.0 / 255};
    // The fixed seed makes the generator yield the same sequence on each run, so a failure can be
    // repeated. All samples draw from this one generator, so an added or reordered draw changes
    // every sample that comes after it.
    std::mt19937 rng(20261219);
    auto sample = [&](int code) {
        // The remainder is nonzero three times out of four, which leaves one draw in four for the
        // edge values below.
        if (rng() % 4)
            return randomSample(code, rng, 0.1);
        if (code == -3)
            return floats[rng() % std::size(floats)];
        // Full scale is odd, so half of it falls between two codes and both are listed: 127 and
        // 128 in 8 bits, 32767 and 32768 in 16 bits.
        const double m = maxOf(code), ints[] = {0, 1, std::floor(m / 2), std::ceil(m / 2), m - 1, m};
        return ints[rng() % std::size(ints)];
    };
    // The fill ignores the tile index because the generator moves on with each call. The four
    // tiles of a combination therefore differ, and so do those of each opacity and orientation.
    for (const Codes& c : allCodes())
        expectSelectForm(c, 4, [&](Tiles& t, int) {
            for (int e = 0; e < 4096; ++e) {
                t.x1.set(e, sample(c.x1));
                // Drawn with the code of x1, since a1 has no code of its own; a sample drawn for
                // another type would be out of scale here.
                t.a1.set(e, sample(c.x1));
                t.x2.set(e, sample(c.x2));
                t.a2.set(e, sample(c.a2));
            }
        });
}
