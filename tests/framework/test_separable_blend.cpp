// The separable blend families: the factories, opacity and classification
// as tables over all modes; the
// documented vectors of the scalar loop and of the kernel; runs through the
// tile driver (a whole tile as one row, in place over the backdrop, tiles
// that classification settles without Process).

#include "BlendTesting.h"

#include "datastorage/ConvertSamples.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace BlendTest;

namespace {

// Serves the tables as a sample, an alpha and a parameter. It is also what opacityOf returns for a
// value that is no mode, where an equality check is bound to fail because NaN equals nothing.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The opacity field of a member of one of the four families.
template <int... C>
float opacityOf(Mode m, BaseDataProcessing& p)
{
    // The template arguments must be the codes p was made with. The casts are to references, so a
    // processor of another mode or of other codes throws std::bad_cast instead of yielding some
    // opacity; the helper thus checks the class that the factory chose as well as the field.
    switch (m) {
    case Lighten: return dynamic_cast<DataProcessing_lighten<C...>&>(p).opacity;
    case Darken: return dynamic_cast<DataProcessing_darken<C...>&>(p).opacity;
    case Screen: return dynamic_cast<DataProcessing_screen<C...>&>(p).opacity;
    case Multiply: return dynamic_cast<DataProcessing_multiply<C...>&>(p).opacity;
    case Subtract: return dynamic_cast<DataProcessing_subtract<C...>&>(p).opacity;
    case Divide: return dynamic_cast<DataProcessing_divide<C...>&>(p).opacity;
    case Difference: return dynamic_cast<DataProcessing_difference<C...>&>(p).opacity;
    case Exclusion: return dynamic_cast<DataProcessing_exclusion<C...>&>(p).opacity;
    case VividLight: return dynamic_cast<DataProcessing_vivid_light<C...>&>(p).opacity;
    case PinLight: return dynamic_cast<DataProcessing_pin_light<C...>&>(p).opacity;
    case HardMix: return dynamic_cast<DataProcessing_hard_mix<C...>&>(p).opacity;
    case PlusAb: return dynamic_cast<DataProcessing_plus_ab<C...>&>(p).opacity;
    case ColorDodge: return dynamic_cast<DataProcessing_color_dodge<C...>&>(p).opacity;
    // Linear dodge is the class named plus; plus_ab above belongs to a mode of its own, so the two
    // cases must stay apart.
    case LinearDodge: return dynamic_cast<DataProcessing_plus<C...>&>(p).opacity;
    case ColorBurn: return dynamic_cast<DataProcessing_color_burn<C...>&>(p).opacity;
    case LinearBurn: return dynamic_cast<DataProcessing_linear_burn<C...>&>(p).opacity;
    case Overlay: return dynamic_cast<DataProcessing_overlay<C...>&>(p).opacity;
    case SoftLight: return dynamic_cast<DataProcessing_soft_light<C...>&>(p).opacity;
    case HardLight: return dynamic_cast<DataProcessing_hard_light<C...>&>(p).opacity;
    case LinearLight: return dynamic_cast<DataProcessing_linear_light<C...>&>(p).opacity;
    // ModeCount has no processor class. It is listed because the switch has no default, which lets
    // a compiler warn about a mode that was added without a case.
    case ModeCount: break;
    }
    return kNaN;
}

// Lets floats be compared by their bits: == would call -0.0 and 0.0 equal and a NaN unequal to
// itself, so neither a stored -0.0 nor a stored NaN could be checked with it.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

} // namespace

// ---- Factories, opacity, classification ----------------------------------------

TEST(SeparableBlend, FactoriesMakeEveryMemberWithItsArgumentTypes)
{
    for (Mode m : kModes) {
        for (const Codes& c : allCodes()) {
            // allCodes gives the codes of out, x1, x2 and a2. The backdrop alpha has no entry of
            // its own and takes x1's, so the call repeats c.x1.
            DataProcessingRef p = factory(m)(c.out, c.x1, c.x1, c.x2, c.a2);
            ASSERT_TRUE(p) << modeName(m) << c.str();
            EXPECT_EQ(p->refCount(), 1);
            const int args[] = {c.out, c.x1, c.x1, c.x2, c.a2};
            for (unsigned i = 0; i < 5; ++i)
                EXPECT_EQ(p->ArgumentType(i), args[i]);
            EXPECT_EQ(p->ArgumentType(5), 0);
            EXPECT_EQ(p->ArgumentType(unsigned(-1)), 0);
            EXPECT_EQ(p->parameter, 1.0f);
            EXPECT_FALSE(p->inverted);
            EXPECT_FALSE(p->AlwaysClassify());
        }
        // The temporary reference lives until the end of the full expression, so the processor
        // still exists while opacityOf reads it. The codes appear twice and must agree, or the
        // cast inside throws.
        EXPECT_EQ((opacityOf<-2, -1, -1, -3, -2>(m, *factory(m)(-2, -1, -1, -3, -2))), 1.0f);
        // A number that is not one of the codes -1, -2 and -3 gives an empty reference, tried here
        // in the positions of out, of x1 with a1, of x2 and of a2; 0 and positive numbers are
        // refused like -4 and -5.
        EXPECT_FALSE(factory(m)(-4, -1, -1, -1, -1));
        EXPECT_FALSE(factory(m)(-1, 0, 0, -1, -1));
        EXPECT_FALSE(factory(m)(-1, -1, -1, -5, -1));
        EXPECT_FALSE(factory(m)(-1, -1, -1, -1, 3));
#ifdef NDEBUG
        // The backdrop alpha's type is checked before any code.
        EXPECT_THROW(factory(m)(-4, -2, -1, -1, -1), std::logic_error);
#else
        // A backdrop alpha of another type than the backdrop is treated as a programming error and
        // not as an unsupported combination: this build ends the process, one with NDEBUG throws
        // std::logic_error, and neither returns an empty reference.
        EXPECT_DEATH(factory(m)(-1, -2, -1, -1, -1), "");
#endif
    }
    // In both calls x2 and a2 have different codes, so swapping the two on the way to the template
    // arguments would produce another class and a null pointer from the cast.
    EXPECT_TRUE((dynamic_cast<DataProcessing_darken<-3, -2, -2, -1, -3>*>(
        CreateDataProcessing_darken(-3, -2, -2, -1, -3).get())));
    EXPECT_TRUE((dynamic_cast<DataProcessing_multiply<-1, -3, -3, -2, -1>*>(
        CreateDataProcessing_multiply(-1, -3, -3, -2, -1).get())));
}

TEST(SeparableBlend, OpacityIsTheParameterLimitedToOne)
{
    // A NaN parameter gives opacity 0: the layer keeps its backdrop instead
    // of turning white (kernels) or black (loops) by the width of a region.
    const struct {
        // p goes in, opacity is what the blend has to use, and always is the expected
        // AlwaysClassify, which is true exactly in the rows whose opacity is 0. 0.9999999f and
        // 1e-30f guard the two ends: neither may be rounded to 1 or to 0.
        float p, opacity;
        bool always;
    } cases[] = {
        {0.25f, 0.25f, false}, {1.5f, 1.0f, false}, {1.0f, 1.0f, false},     {0.9999999f, 0.9999999f, false},
        {-2.0f, 0.0f, true},   {kInf, 1.0f, false}, {-kInf, 0.0f, true},     {-0.0f, 0.0f, true},
        {0.0f, 0.0f, true},    {kNaN, 0.0f, true},  {1e-30f, 1e-30f, false},
    };
    for (Mode m : kModes) {
        // One processor goes through the whole table, so each SetParameter must replace what the
        // row before left behind; the last row, 1e-30 after a NaN, shows that an opacity of 0 does
        // not stick. The codes here must match those given to opacityOf below.
        DataProcessingRef p = factory(m)(-2, -1, -1, -3, -2);
        for (const auto& c : cases) {
            p->SetParameter(c.p);
            // parameter keeps the number as it was passed, 1.5, -0.0 and NaN included; the limits
            // apply to the separate opacity field. For a parameter of -0.0 that field must be
            // +0.0, which the comparison of bits tells apart.
            EXPECT_EQ(bits(p->parameter), bits(c.p)) << c.p;
            EXPECT_EQ(bits(opacityOf<-2, -1, -1, -3, -2>(m, *p)), bits(c.opacity)) << modeName(m) << " " << c.p;
            EXPECT_EQ(p->AlwaysClassify(), c.always) << c.p;
            if (c.always) {
                // Null pointers mean that no input tile is uniform, a case that otherwise calls
                // for computing the tile. With opacity 0 the answer is still 1, the backdrop as it
                // is.
                EXPECT_EQ(p->Classify(nullptr, nullptr, nullptr, nullptr), 1) << c.p;
            }
        }
    }
}

TEST(SeparableBlend, ClassificationTable)
{
    const uint8_t u8[] = {0, 7, 255, 1};
    // 256 has a low byte of 0, so a test for zero that read just one byte of a 16-bit alpha would
    // take it for transparent on a little-endian machine; the table expects 0 for it and not 1.
    const uint16_t u16[] = {0, 256};
    // -0.0 has a bit set and yet must count as a transparent alpha, while NaN must not, so the
    // test for zero has to compare floats and not bits.
    const float f32[] = {-0.0f, 0.0f, kNaN, 0.5f};
    const uint8_t x = 9;
    struct Case {
        int ta2;
        float opacity;
        bool others; // x1, a1 and x2 uniform
        const void* a2;
        // 1 gives the backdrop without computing, 0 has the tile computed in full, and -1 says
        // that the four inputs are uniform, so that one element stands for the tile. A source
        // alpha of 0 comes before -1: with others set and such an alpha the result is still 1.
        int result;
    } cases[] = {
        {-1, 1.0f, false, &u8[2], 0},  {-1, 0.5f, false, &u8[0], 1},  {-1, 0.5f, false, &u8[1], 0},
        {-2, 0.5f, false, &u16[0], 1}, {-2, 0.5f, false, &u16[1], 0}, {-3, 0.5f, false, &f32[0], 1},
        {-3, 0.5f, false, &f32[1], 1}, {-3, 0.5f, false, &f32[2], 0}, {-3, 0.5f, true, &f32[2], -1},
        {-1, 0.5f, true, &u8[0], 1},   {-1, 0.5f, true, &u8[3], -1},  {-2, 0.5f, true, &u16[0], 1},
        {-3, 0.5f, true, &f32[3], -1}, {-1, 0.5f, true, nullptr, 0},  {-1, 0.5f, false, nullptr, 0},
        {-1, 0.0f, false, nullptr, 1}, {-1, 0.0f, true, &u8[2], 1},   {-2, kNaN, true, &u16[1], 1},
    };
    for (Mode m : kModes)
        for (const Case& c : cases) {
            // The output, x1, a1 and x2 stay 8-bit, since x is a byte that serves the three
            // inputs. The code of a2 alone changes, and the pointer in each row has to refer to a
            // value of that type.
            DataProcessingRef p = factory(m)(-1, -1, -1, -1, c.ta2);
            p->SetParameter(c.opacity);
            const void* o = c.others ? &x : nullptr;
            EXPECT_EQ(p->Classify(o, o, o, c.a2), c.result) << modeName(m) << " case " << &c - cases;
            // One input short of four uniform tiles: compute the piece.
            if (c.result == -1) {
                // Takes the uniform backdrop alpha away and leaves the other three. With one input
                // that varies, a single element can no longer stand for the tile, so -1 has to
                // become 0.
                EXPECT_EQ(p->Classify(o, nullptr, o, c.a2), 0);
            }
        }
}

// ---- The documented vectors --------------------------------------------------------

namespace {

// nextafter k times.
float ulps(float x, int k)
{
    // Steps through neighbouring floats, upwards for a positive k and downwards for a negative
    // one; k = 0 returns x. The table needs it where complementing twice loses bits: 1 - 0.1f is
    // rounded to the coarser spacing of the floats just below 1, and the way back ends 3 floats
    // above 0.1f, whereas 0.2f ends 1 float below itself.
    for (; k > 0; --k)
        x = std::nextafter(x, kInf);
    for (; k < 0; ++k)
        x = std::nextafter(x, -kInf);
    return x;
}

// The float whose single-precision product with max is exactly v.
float scaledTo(float v, float max)
{
    // The rounded quotient may not multiply back to v, so the loop moves to the neighbouring float
    // until the product is exact, upwards while it is too small and downwards while it is too
    // large. 2 and -1 merely give the direction, which suits results between them, and 64 steps
    // bound the search.
    float x = v / max;
    for (int i = 0; i < 64 && x * max != v; ++i)
        x = std::nextafter(x, x * max < v ? 2.0f : -1.0f);
    // Some values have no float that multiplies to them exactly. The test then fails here, where
    // the cause is visible, and not just in a vector that relies on the product.
    EXPECT_EQ(x * max, v);
    return x;
}

} // namespace

// The composite behind the table, with s = a2 x opacity and r = a1 + s - a1 x s, is (a1 (1 - s) x1
// + s (1 - a1) x2 + a1 s B) / r, where B is the mode's own result for x1 and x2; with both alphas
// 0 the output is x1. Lighten of 100 and 200 at alphas 255 and 128 gives 0.498 x 100 + 0.502 x 200
// = 150.2, stored as 150.
TEST(SeparableBlend, DocumentedVectors)
{
    const double nan = kNaN, inf = kInf;
    // The float expected when the 8-bit sample 1 is stored plainly, given by its bits. Under
    // inverted the same sample comes back as 0.0039215087890625, because 1 - x is rounded near 1,
    // where floats lie further apart, before it is subtracted from 1 again.
    const float k8 = std::bit_cast<float>(0x3B808081u);
    // The four codes are those of out, x1, x2 and a2, and a1 shares x1's. They fix the units of a
    // row: an opaque alpha is written 255 for code -1, 65535 for -2 and 1 for -3.
    const Codes U8{-1, -1, -1, -1}, U16{-2, -2, -2, -2}, F{-3, -3, -3, -3};
    // u8From16 is the one set here whose inputs differ in type: x1 and a1 run to 65535, x2 and a2
    // to 255. The row {32896, 65535, 128, 255} therefore blends one grey with itself, as 32896 =
    // 128 x 257, and screen turns it into 192.
    const Codes u8From16{-1, -2, -1, -1}, u8FromF{-1, -3, -3, -3}, u16From8{-2, -1, -1, -1}, u16FromF{-2, -3, -3, -3},
        fFrom8{-3, -1, -1, -1}, fFrom16{-3, -2, -2, -2};
    // An exact tie between two integers shows how the paths round. Plain, the loop takes 2.5 up to
    // 3 and the kernel goes to the even 2. Inverted, the complement 252.5 becomes 253 or 252, and
    // complementing again gives 2 for the loop and 3 for the kernel, the reverse of the plain row.
    const double half = scaledTo(2.5f, 255.0f); // x1 x 255 = 2.5 exactly
    // A row holds the mode, the codes, x1, a1, x2 and a2, the opacity, inverted and the expected
    // value; a second value is what the kernel gives where it differs from the loop. Such a pair
    // can come from a tie: lighten of 133 at alpha 210 with 33 at alpha 170 is exactly 120.5,
    // which is 121 for the loop and 120 for the kernel. Darken of 255 with 0 at half opacity is
    // 127.5 and needs no pair, since both rules end at 128.
    const Vec vecs[] = {
        // Nothing covers (a1 = a2 = 0): the backdrop in the output type.
        {Lighten, U8, {77, 0, 200, 0}, 1, false, 77},
        {Lighten, U8, {77, 0, 200, 0}, 1, true, 77},
        {Lighten, u8From16, {32896, 0, 5, 0}, 1, false, 128},
        {Lighten, u8From16, {32896, 0, 5, 0}, 1, true, 128},
        {Lighten, u8From16, {128, 0, 5, 0}, 1, false, 0},
        {Lighten, u8From16, {128, 0, 5, 0}, 1, true, 1},
        {Lighten, u8From16, {129, 0, 5, 0}, 1, false, 0},
        {Lighten, u8From16, {129, 0, 5, 0}, 1, true, 1},
        {Lighten, u8From16, {130, 0, 5, 0}, 1, false, 1},
        {Lighten, u8From16, {386, 0, 5, 0}, 1, false, 1},
        {Lighten, u8From16, {386, 0, 5, 0}, 1, true, 2},
        {Lighten, u8From16, {65535, 0, 5, 0}, 1, false, 255},
        {Lighten, u8FromF, {0.5, 0, 0.3, 0}, 1, false, 128},
        {Lighten, u8FromF, {0.5, 0, 0.3, 0}, 1, true, 127},
        {Lighten, u8FromF, {0.25, 0, 0.3, 0}, 1, false, 64},
        {Lighten, u8FromF, {0.25, 0, 0.3, 0}, 1, true, 64},
        {Screen, u8FromF, {half, 1, 0.7, 0}, 1, false, 3, 2},
        {Screen, u8FromF, {half, 1, 0.7, 0}, 1, true, 2, 3},
        {Lighten, U16, {12345, 0, 9, 0}, 1, false, 12345},
        {Lighten, U16, {12345, 0, 9, 0}, 1, true, 12345},
        {Lighten, u16From8, {1, 0, 9, 0}, 1, true, 257},
        {Lighten, u16From8, {128, 0, 9, 0}, 1, false, 32896},
        {Lighten, u16From8, {128, 0, 9, 0}, 1, true, 32896},
        {Lighten, u16From8, {255, 0, 9, 0}, 1, true, 65535},
        {Lighten, u16FromF, {0.25, 0, 0, 0}, 1, true, 16384},
        {Lighten, u16FromF, {0.75, 0, 0, 0}, 1, false, 49151},
        {Lighten, u16FromF, {0.75, 0, 0, 0}, 1, true, 49151},
        {Lighten, u16FromF, {1, 0, 0, 0}, 1, true, 65535},
        {Lighten, u16FromF, {0.5, 0, 0, 0}, 1, false, 32768},
        {Lighten, u16FromF, {0.5, 0, 0, 0}, 1, true, 32767},
        {Lighten, u16FromF, {0.5, 1, 0.9, 0}, 1, false, 32768},
        {Lighten, u16FromF, {0.5, 1, 0.9, 0}, 1, true, 32767},
        {Lighten, fFrom8, {255, 0, 9, 0}, 1, true, 1.0},
        {Lighten, fFrom8, {0, 0, 9, 0}, 1, true, 0.0},
        {Lighten, fFrom8, {1, 0, 9, 0}, 1, false, k8},
        {Lighten, fFrom8, {1, 0, 9, 0}, 1, true, 0.0039215087890625},
        {Lighten, fFrom8, {128, 0, 9, 0}, 1, false, 0.501960813999176},
        {Lighten, fFrom8, {128, 0, 9, 0}, 1, true, 0.5019607543945312},
        {Lighten, fFrom16, {65535, 0, 9, 0}, 1, false, 1.0},
        {Lighten, fFrom16, {1, 0, 9, 0}, 1, true, 1.52587890625e-05},
        {Lighten, F, {0.1, 0, 0, 0}, 1, true, ulps(0.1f, 3)},
        {Lighten, F, {0.2, 0, 0, 0}, 1, true, ulps(0.2f, -1)},
        {Lighten, F, {1e-10, 0, 0, 0}, 1, true, 0.0},
        {Lighten, F, {-0.0, 0, 0, 0}, 1, true, 0.0},
        {Lighten, F, {-0.0, 0, 0, 0}, 1, false, -0.0},
        {Lighten, F, {1.5, 0, 0, 0}, 1, true, 1.5},
        {Lighten, F, {0.75, 0, 0, 0}, 1, true, 0.75},
        {Lighten, F, {-0.25, 0, 0, 0}, 1, true, -0.25},
        {Lighten, F, {nan, 0, 0, 0}, 1, false, nan},
        // Float backdrops outside 0..1 and NaN saturate in integer outputs
        // (never wrap) on both paths.
        {Lighten, u8FromF, {1.5, 0, 0, 0}, 1, false, 255},
        {Lighten, u8FromF, {1.5, 0, 0, 0}, 1, true, 255},
        {Lighten, u8FromF, {-0.25, 0, 0, 0}, 1, false, 0},
        {Lighten, u8FromF, {-0.1, 0, 0, 0}, 1, true, 0},
        {Lighten, u8FromF, {200, 0, 0, 0}, 1, false, 255},
        {Lighten, u8FromF, {200, 0, 0, 0}, 1, true, 255},
        {Lighten, u8FromF, {1e30, 0, 0, 0}, 1, false, 255},
        {Lighten, u8FromF, {nan, 0, 0, 0}, 1, false, 0},
        {Lighten, u8FromF, {nan, 0, 0, 0}, 1, true, 255},
        {Lighten, u16FromF, {1.5, 0, 0, 0}, 1, false, 65535},
        {Lighten, u16FromF, {1.5, 0, 0, 0}, 1, true, 65535},
        {Lighten, u16FromF, {-0.25, 0, 0, 0}, 1, false, 0},
        {Lighten, u16FromF, {1e30, 0, 0, 0}, 1, false, 65535},
        {Lighten, u16FromF, {nan, 0, 0, 0}, 1, false, 0},
        // Lighten.
        {Lighten, U8, {0, 0, 128, 255}, 1, false, 128},
        {Lighten, U8, {100, 255, 200, 128}, 1, false, 150},
        {Lighten, U8, {200, 255, 100, 128}, 1, false, 200},
        {Lighten, U8, {100, 255, 200, 128}, 1, true, 100},
        {Lighten, U8, {100, 255, 200, 255}, 0.5f, false, 150},
        {Lighten, U8, {255, 255, 255, 255}, 1, false, 255},
        {Lighten, U8, {0, 255, 0, 255}, 1, true, 0},
        {Lighten, U8, {100, 255, 200, 255}, 1, false, 200},
        {Lighten, U8, {100, 255, 200, 255}, 1, true, 100},
        {Lighten, U8, {200, 255, 100, 255}, 1, false, 200},
        {Lighten, U8, {10, 255, 250, 255}, 1, false, 250},
        {Lighten, U8, {133, 210, 33, 170}, 1, false, 121, 120},
        {Lighten, u8FromF, {0.25, 1, 0.75, 0.5}, 1, false, 128},
        {Lighten, u8FromF, {0.25, 1, 0.75, 0.5}, 1, true, 64},
        {Lighten, u8FromF, {0.25, 1, 0.75, 1}, 0.5f, false, 128},
        {Lighten, u8FromF, {0.25, 1, 0.75, 1}, 0.5f, true, 64},
        {Lighten, u16FromF, {0.25, 1, 0.75, 1}, 0.5f, false, 32768},
        {Lighten, u16FromF, {0.25, 1, 0.75, 1}, 0.5f, true, 16384},
        {Lighten, F, {0.25, 1, 0.75, 1}, 0.5f, false, 0.5},
        {Lighten, F, {0.25, 1, 0.75, 1}, 0.5f, true, 0.25},
        {Lighten, U8, {64, 255, 192, 255}, 0.5f, false, 128},
        {Lighten, U8, {64, 255, 192, 255}, 0.5f, true, 64},
        {Lighten, u16From8, {64, 255, 192, 255}, 0.5f, false, 32896},
        {Lighten, u16From8, {64, 255, 192, 255}, 0.5f, true, 16448},
        {Lighten, fFrom8, {64, 255, 192, 255}, 0.5f, false, 0.501960814},
        {Lighten, fFrom8, {64, 255, 192, 255}, 0.5f, true, 0.250980377},
        {Lighten, U16, {1000, 65535, 65535, 65535}, 1, false, 65535},
        {Lighten, U16, {1000, 65535, 65535, 65535}, 1, true, 1000},
        {Lighten, U16, {1000, 65535, 50000, 65535}, 0.5f, false, 25500},
        {Lighten, U16, {0, 65535, 0, 65535}, 1, true, 0},
        {Lighten, u16From8, {7, 0, 128, 255}, 1, false, 32896},
        {Lighten, u16From8, {7, 0, 1, 255}, 1, true, 257},
        {Lighten, u16From8, {240, 134, 232, 9}, 1, false, 61617, 61616},
        {Lighten, F, {0.25, 1, 0.75, 1}, 1, false, 0.75},
        {Lighten, F, {0.25, 1, 0.75, 1}, 1, true, 0.25},
        {Lighten, F, {1, 1, 1, 1}, 1, false, 1.0},
        {Lighten, F, {0, 1, 0, 1}, 1, true, 0.0},
        {Lighten, F, {2, 1, 0.5, 0}, 1, false, 1.0},
        {Lighten, F, {1.5, 1, 0.5, 0}, 1, true, 1.5},
        {Lighten, F, {-1, 0.5, 0.3, 0}, 1, false, -1.0},
        {Lighten, F, {-0.25, 1, 0, 0.5}, 1, false, -0.125},
        // Ties and NaN in the larger-of test: the loop takes the backdrop
        // term, the kernel the source term.
        {Lighten, F, {-inf, 0.5, 0.5, 0}, 1, false, nan, -inf},
        {Lighten, u16FromF, {-inf, 0.5, 0.5, 0}, 1, false, 0},
        // A NaN alpha: the kernel saturates, the loop keeps NaN (0 in an
        // integer output).
        {Lighten, F, {0.5, nan, 0.5, 1}, 1, false, nan, 1.0},
        {Lighten, F, {0.5, nan, 0.5, 1}, 1, true, nan, 0.0},
        {Lighten, u8FromF, {0.5, nan, 0.5, 1}, 1, false, 0, 255},
        {Lighten, u8FromF, {0.5, nan, 0.5, 1}, 1, true, 255, 0},
        // Screen.
        {Screen, U8, {100, 255, 200, 255}, 1, false, 222},
        {Screen, U8, {100, 255, 200, 255}, 1, true, 78},
        {Screen, U8, {77, 255, 0, 128}, 1, false, 77},
        {Screen, U8, {100, 255, 200, 128}, 1, false, 161},
        {Screen, U8, {100, 255, 200, 128}, 1, true, 89},
        {Screen, U8, {100, 128, 200, 128}, 1, false, 174},
        {Screen, U8, {100, 255, 200, 255}, 0.5f, false, 161},
        {Screen, U8, {0, 0, 128, 255}, 1, false, 128},
        {Screen, U8, {77, 255, 50, 0}, 1, false, 77},
        {Screen, u8FromF, {0.25, 1, 0.75, 0.5}, 1, false, 135},
        {Screen, u8FromF, {0.25, 1, 0.75, 0.5}, 1, true, 56},
        {Screen, {-1, -2, -2, -2}, {25700, 65535, 51400, 65535}, 1, false, 222},
        {Screen, U8, {161, 11, 205, 128}, 1, false, 205, 204},
        {Screen, U8, {94, 11, 50, 128}, 1, true, 50, 51},
        {Screen, U8, {64, 255, 192, 255}, 0.5f, false, 136},
        {Screen, U8, {64, 255, 192, 255}, 0.5f, true, 56},
        {Screen, U8, {100, 128, 200, 64}, 1, false, 144},
        {Screen, U8, {100, 128, 200, 64}, 1, true, 116},
        {Screen, u8From16, {32896, 65535, 128, 255}, 1, false, 192},
        {Screen, u8From16, {32896, 65535, 128, 255}, 1, true, 64},
        {Screen, u8FromF, {0.25, 1, 0.75, 1}, 0.5f, false, 135},
        {Screen, u8FromF, {0.25, 1, 0.75, 1}, 0.5f, true, 56},
        {Screen, u16From8, {64, 255, 192, 255}, 0.5f, false, 34928},
        {Screen, u16From8, {64, 255, 192, 255}, 0.5f, true, 14416},
        {Screen, u16FromF, {0.25, 1, 0.75, 1}, 0.5f, false, 34815},
        {Screen, u16FromF, {0.25, 1, 0.75, 1}, 0.5f, true, 14336},
        {Screen, fFrom8, {64, 255, 192, 255}, 0.5f, false, 0.532964289},
        {Screen, fFrom8, {64, 255, 192, 255}, 0.5f, true, 0.219976902},
        {Screen, F, {0.25, 1, 0.75, 1}, 0.5f, false, 0.53125},
        {Screen, F, {0.25, 1, 0.75, 1}, 0.5f, true, 0.21875},
        {Screen, F, {0.25, 1, 0.75, 1}, 1, false, 0.8125},
        {Screen, F, {0.25, 1, 0.75, 1}, 1, true, 0.1875},
        {Screen, F, {1, 1, 0.1, 0.4}, 1, false, 0.99999994},
        {Screen, u16FromF, {1, 1, 0.1, 0.4}, 1, false, 65535},
        {Screen, u8FromF, {1, 1, 0.1, 0.4}, 1, false, 255},
        {Screen, F, {-0.25, 1, 0, 0.5}, 1, false, -0.25},
        {Screen, U16, {1000, 65535, 50000, 65535}, 0.5f, false, 25619},
        {Screen, U16, {500, 0, 12345, 65535}, 1, false, 12345},
        {Screen, U16, {500, 0, 12345, 65535}, 1, true, 12345},
        {Screen, U16, {500, 0, 65534, 65535}, 1, true, 65534},
        {Screen, U16, {500, 0, 1, 65535}, 1, false, 1},
        // Darken.
        {Darken, U8, {255, 255, 0, 255}, 0.5f, false, 128},
        {Darken, U8, {200, 255, 100, 255}, 0.5f, false, 150},
        {Darken, U8, {0, 255, 255, 255}, 0.5f, false, 0},
        {Darken, U8, {128, 255, 128, 255}, 0.5f, false, 128},
        {Darken, U8, {100, 255, 200, 255}, 0.5f, false, 100},
        {Darken, U8, {43, 34, 183, 90}, 1, false, 141, 140},
        {Darken, U8, {206, 224, 63, 224}, 1, false, 79, 78},
        {Darken, U8, {218, 30, 137, 170}, 1, false, 142},
        {Darken, U8, {49, 102, 142, 202}, 1, false, 100},
        {Darken, U8, {100, 255, 200, 255}, 1, true, 200},
        {Darken, u8FromF, {0.5, 1, nan, 1}, 1, false, 0, 255},
        {Darken, u8FromF, {0.5, 1, nan, 1}, 1, true, 255, 0},
        {Darken, fFrom8, {89, 95, 181, 46}, 1, false, 0.433090299},
        {Darken, fFrom8, {189, 228, 206, 127}, 1, false, 0.744889438},
        {Darken, fFrom8, {100, 6, 100, 11}, 1, false, 0.392156869},
        {Darken, fFrom8, {3, 27, 99, 0}, 1, false, 0.0117647061},
        {Darken, fFrom8, {3, 255, 99, 0}, 1, false, 0.011764707},
        // Multiply.
        {Multiply, U8, {255, 255, 0, 255}, 0.5f, false, 128},
        {Multiply, U8, {200, 255, 100, 255}, 0.5f, false, 139},
        {Multiply, U8, {0, 255, 255, 255}, 0.5f, false, 0},
        {Multiply, U8, {128, 255, 128, 255}, 0.5f, false, 96},
        {Multiply, U8, {128, 255, 128, 255}, 1, false, 64},
        {Multiply, U8, {200, 255, 100, 255}, 1, false, 78},
        {Multiply, U8, {200, 128, 100, 64}, 1, false, 156},
        {Multiply, U8, {200, 255, 100, 255}, 1, true, 222},
        {Multiply, U16, {51400, 65535, 25700, 65535}, 1, false, 20157},
        {Multiply, {-1, -2, -2, -2}, {51400, 65535, 25700, 65535}, 1, false, 78},
        {Multiply, fFrom8, {128, 255, 128, 255}, 1, false, 0.25196466},
        {Multiply, fFrom8, {255, 255, 255, 255}, 1, false, 1.0},
        {Multiply, fFrom8, {255, 100, 255, 200}, 1, false, 0.99999988},
        {Multiply, fFrom8, {255, 128, 255, 128}, 1, false, 1.0},
        {Multiply, fFrom8, {15, 100, 99, 0}, 1, false, 0.058823530},
        {Multiply, fFrom8, {15, 255, 99, 0}, 1, false, 0.058823533},
        {Multiply, fFrom8, {255, 255, 0, 255}, 1, true, 1.0},
        {Multiply, fFrom8, {0, 255, 0, 255}, 1, true, 0.0},
        {Multiply, F, {0.75, 1, 2, 1}, 1, false, 1.0},
        {Multiply, F, {0.5, 1, -1, 1}, 1, false, -0.5},
        {Multiply, F, {0.5, 1, 0.5, 1}, 0.5f, false, 0.375},
        {Multiply, F, {0.5, 1, nan, 1}, 1, false, nan, 1.0},
        {Multiply, F, {0.5, 1, nan, 1}, 1, true, nan, 0.0},
    };
    // Under inverted the colours are complemented before the mode and the result after it, which
    // turns a mode into its counterpart: lighten of 100 and 200, both opaque, then gives 100.
    // Multiply of 200 and 100 works on 55 and 155, whose product over 255 is 33.4, and stores 255
    // - 33 = 222.
    expectVectors(vecs);
}

// The dodge, burn and contrast modes. Pairs of a loop and a kernel value
// differ at rounding ties (the kernel keeps the even integer) or at branch
// ties of float colours (the formulas meet there, up to rounding).
TEST(SeparableBlend, DocumentedVectorsOfDodgeBurnAndLight)
{
    const double nan = kNaN;
    // Under inverted the rounding happens on the complement, which can move a tie by 1 even on a
    // single path. Linear light of 100 with 200 is 245, and half opacity gives 172.5, stored as
    // 173. Inverted, 155 with 55 is 10, half opacity gives 82.5, stored as 83, and its complement
    // is 172.
    const Codes U8{-1, -1, -1, -1}, U16{-2, -2, -2, -2}, F{-3, -3, -3, -3};
    // The inputs of each of these sets share one type, so u8From16 has a 16-bit source here,
    // unlike the set of that name in the test above. A row copied from one table to the other
    // needs its x2 and a2 rescaled.
    const Codes u8From16{-1, -2, -2, -2}, u16From8{-2, -1, -1, -1}, u16FromF{-2, -3, -3, -3}, fFrom8{-3, -1, -1, -1},
        fFrom16{-3, -2, -2, -2}, u8FromF{-1, -3, -3, -3};
    // Kept as floats because an expected value may have to be the very float that went in: hard
    // light of f04 with a source of exactly 0.5 returns f04 from the loop, while the kernel ends
    // one float lower at 0.3999999761581421.
    const float f04 = 0.4f, f02 = 0.2f, f06 = 0.6f;
    // Opaque rows show the formulas bare. Colour dodge is x1 / (1 - x2): 64 and 128 give 64 x 255
    // / 127 = 128.504, so 129. Colour burn is 1 - (1 - x1) / x2: 128 and 192 give 255 - 127 x 255
    // / 192 = 86.3, so 86. Where the divisor is zero, x1 decides: dodge with x2 at 255 keeps 0 at
    // 0 and sends 1 to 255, burn with x2 at 0 keeps 255 and sends 200 to 0.
    const Vec vecs[] = {
        // Colour dodge, all 8-bit: the table of the family, inverted rows (colour burn) included.
        {ColorDodge, U8, {100, 200, 50, 128}, 1, false, 105},
        {ColorDodge, U8, {64, 255, 128, 255}, 1, false, 129},
        {ColorDodge, U8, {128, 128, 128, 128}, 1, false, 171},
        {ColorDodge, U8, {0, 255, 255, 255}, 1, false, 0},
        {ColorDodge, U8, {1, 255, 255, 255}, 1, false, 255},
        {ColorDodge, U8, {0, 128, 255, 128}, 1, false, 85},
        {ColorDodge, U8, {200, 255, 100, 0}, 1, false, 200},
        {ColorDodge, U8, {77, 0, 200, 0}, 1, false, 77},
        {ColorDodge, U8, {77, 255, 255, 255}, 0.5f, false, 166},
        {ColorDodge, U8, {1, 255, 255, 255}, 0.5f, false, 128},
        {ColorDodge, U8, {100, 200, 50, 128}, 0.5f, false, 102},
        {ColorDodge, U8, {100, 200, 50, 128}, 1, true, 50},
        {ColorDodge, U8, {77, 255, 255, 255}, 1, true, 77},
        {ColorDodge, U8, {128, 255, 128, 255}, 1, true, 2},
        {ColorDodge, U8, {100, 255, 100, 255}, 1, false, 165},
        {ColorDodge, U8, {200, 255, 128, 255}, 1, false, 255},
        {ColorDodge, U8, {1, 255, 254, 255}, 1, false, 255},
        {ColorDodge, U8, {64, 128, 128, 128}, 1, false, 107},
        {ColorDodge, U8, {64, 255, 128, 255}, 0.5f, false, 96},
        {ColorDodge, U8, {64, 255, 128, 255}, 1, true, 0},
        {ColorDodge, U8, {191, 255, 127, 255}, 1, true, 126},
        {ColorDodge, U8, {255, 255, 0, 255}, 1, true, 255},
        {ColorDodge, U8, {43, 255, 85, 255}, 1, false, 65, 64},
        {ColorDodge, U8, {212, 255, 170, 255}, 1, true, 190, 191},
        {ColorDodge, u16From8, {128, 255, 128, 255}, 1, false, 65535},
        {ColorDodge, u16From8, {64, 255, 128, 255}, 1, false, 33026},
        {ColorDodge, u16From8, {64, 128, 128, 128}, 1, false, 27471},
        {ColorDodge, u16From8, {64, 255, 128, 255}, 0.5f, false, 24737},
        {ColorDodge, u16From8, {191, 255, 127, 255}, 1, true, 32509},
        {ColorDodge, u16From8, {88, 128, 89, 255}, 1, false, 28831, 28830},
        {ColorDodge, U16, {20000, 65535, 30000, 65535}, 0.5f, false, 28442},
        {ColorDodge, U16, {32768, 65535, 32768, 65535}, 1, true, 2},
        {ColorDodge, U16, {0, 65535, 65535, 65535}, 1, false, 0},
        {ColorDodge, U16, {10000, 65535, 65535, 65535}, 1, false, 65535},
        {ColorDodge, U16, {16384, 65535, 32768, 65535}, 1, false, 32769, 32768},
        {ColorDodge, U16, {1, 65535, 65534, 65535}, 1, false, 65535},
        {ColorDodge, U16, {10000, 32768, 50000, 32768}, 1, false, 34062},
        {ColorDodge, u8From16, {16384, 65535, 32768, 65535}, 1, false, 128},
        {ColorDodge, u8From16, {10000, 32768, 50000, 32768}, 1, false, 133},
        {ColorDodge, fFrom16, {16384, 65535, 32768, 65535}, 1, false, 0.500015259},
        {ColorDodge, fFrom16, {10000, 32768, 50000, 32768}, 1, false, 0.519750953},
        {ColorDodge, fFrom8, {64, 255, 128, 255}, 1, false, 0.50393707},
        {ColorDodge, fFrom8, {64, 128, 128, 128}, 1, false, 0.419181854},
        {ColorDodge, fFrom8, {64, 255, 128, 255}, 0.5f, false, 0.377458751},
        {ColorDodge, fFrom8, {191, 255, 127, 255}, 1, true, 0.496062934},
        {ColorDodge, F, {0.25, 1, 0.5, 1}, 1, false, 0.5},
        {ColorDodge, F, {0.25, 1, 0.5, 1}, 0.5f, false, 0.375},
        {ColorDodge, F, {0.5, 0.5, 0.5, 0.5}, 1, false, 0.6666667},
        {ColorDodge, F, {0.3, 0, 0.6, 0.5}, 1, false, 0.6},
        {ColorDodge, F, {0.3, 0, 0.9, 0}, 1, false, 0.3},
        {ColorDodge, F, {0.75, 1, 0.5, 1}, 1, true, 0.5},
        {ColorDodge, F, {0.3, 0.5, 1.5, 0.5}, 1, false, 0.93333334},
        {ColorDodge, F, {0.3, 0.5, 1, 0.5}, 1, false, 0.76666665},
        {ColorDodge, F, {0.3, 1, 0.5, -0.5}, 1, false, -0.049999982},
        {ColorDodge, F, {0.2, 1, 1.5, 1}, 1, false, 1.0},
        {ColorDodge, F, {0.5, 1, -1, 1}, 1, false, 0.25},
        {ColorDodge, F, {0.5, 1, 0.99999994, 1}, 1, false, 1.0},
        {ColorDodge, F, {0.25, 0.5, 0.5, -0.5}, 1, false, -0.75},
        {ColorDodge, F, {nan, 1, 0.5, 1}, 1, false, nan, 1.0},
        {ColorDodge, u8FromF, {0.25, 0.5, 0.5, -0.5}, 1, false, 0}, // below 0 saturates, never wraps
        // Linear dodge.
        {LinearDodge, U8, {100, 255, 100, 255}, 1, false, 200},
        {LinearDodge, U8, {10, 255, 20, 255}, 1, false, 30},
        {LinearDodge, U8, {200, 255, 100, 255}, 1, false, 255},
        {LinearDodge, U8, {200, 255, 100, 255}, 1, true, 45},
        {LinearDodge, U8, {100, 255, 100, 255}, 1, true, 0},
        {LinearDodge, U8, {100, 255, 100, 255}, 0.5f, false, 150},
        {LinearDodge, U8, {200, 255, 100, 255}, 0.5f, false, 228},
        {LinearDodge, U8, {50, 128, 60, 128}, 1, false, 73},
        {LinearDodge, U8, {200, 128, 100, 64}, 1, false, 191},
        {LinearDodge, U8, {255, 0, 0, 255}, 1, false, 0},
        {LinearDodge, U8, {0, 0, 255, 255}, 1, false, 255},
        {LinearDodge, U8, {100, 128, 50, 128}, 1, false, 100},
        {LinearDodge, U8, {3, 210, 47, 210}, 1, false, 43, 42},
        {LinearDodge, U8, {58, 78, 23, 186}, 1, false, 43, 42},
        {LinearDodge, u16From8, {100, 255, 100, 255}, 1, false, 51400},
        {LinearDodge, u16From8, {10, 255, 20, 255}, 1, false, 7710},
        {LinearDodge, u16From8, {200, 255, 100, 255}, 1, true, 11565},
        {LinearDodge, u16From8, {100, 255, 100, 255}, 0.5f, false, 38550},
        {LinearDodge, u16From8, {200, 255, 100, 255}, 0.5f, false, 58468},
        {LinearDodge, u16From8, {50, 128, 60, 128}, 1, false, 18871},
        {LinearDodge, U16, {1000, 65535, 2000, 65535}, 1, false, 3000},
        {LinearDodge, U16, {10000, 65535, 20000, 65535}, 1, false, 30000},
        {LinearDodge, U16, {10000, 65535, 20000, 65535}, 1, true, 0},
        {LinearDodge, U16, {40000, 65535, 30000, 65535}, 1, true, 4465},
        {LinearDodge, U16, {40000, 65535, 30000, 65535}, 1, false, 65535},
        {LinearDodge, U16, {1000, 32768, 2000, 32768}, 1, false, 2000},
        {LinearDodge, U16, {10000, 65535, 5, 0}, 1, false, 10000},
        {LinearDodge, U16, {777, 0, 12345, 65535}, 0.3f, false, 12345},
        {LinearDodge, U16, {777, 0, 12345, 65535}, 0.5f, true, 12345},
        {LinearDodge, u8From16, {40000, 65535, 30000, 65535}, 1, false, 255},
        {LinearDodge, u8From16, {40000, 65535, 30000, 65535}, 1, true, 17},
        {LinearDodge, F, {0.25, 1, 0.5, 1}, 1, false, 0.75},
        {LinearDodge, F, {0.25, 1, 0.5, 1}, 1, true, 0.0},
        {LinearDodge, u16FromF, {0.25, 1, 0.5, 1}, 1, false, 49151},
        {LinearDodge, F, {0.25, 1, 0.9, 1}, 1, false, 1.0},
        {LinearDodge, F, {0.25, 1, 0.9, 1}, 1, true, 0.14999998},
        {LinearDodge, F, {0.2, 0.5, 0.6, 0.5}, 1, false, 0.53333336},
        {LinearDodge, F, {0.5, 0.5, 0.5, 0.5}, 1, false, 0.6666667},
        {LinearDodge, u16FromF, {0.5, 0.5, 0.5, 0.5}, 1, false, 43690},
        {LinearDodge, u16FromF, {0.5, 0.5, 0.5, 0.5}, 1, true, 21845},
        {LinearDodge, F, {0.25, 1, 0.5, 1}, 0.5f, false, 0.5},
        {LinearDodge, fFrom8, {51, 255, 102, 255}, 0.5f, false, 0.400000036},
        {LinearDodge, fFrom8, {51, 255, 102, 255}, 0.5f, true, 0.0999999642},
        {LinearDodge, fFrom8, {200, 255, 100, 255}, 1, false, 1.0},
        {LinearDodge, fFrom8, {200, 255, 100, 255}, 1, true, 0.176470518},
        {LinearDodge, F, {0.25, 0.5, 0.25, 0.5}, 1, false, 0.333333343},
        {LinearDodge, F, {0.25, 0.5, 0.25, 0.5}, 1, true, 0.166666687},
        // A negative sum: the loop bounds B at 0, the kernel only from above.
        {LinearDodge, F, {-0.5, 1, 0.2, 1}, 1, false, 0.0, -0.300000012},
        {LinearDodge, F, {-0.5, 1, 0.2, 1}, 1, true, 0.0},
        {LinearDodge, F, {-0.7, 1, -0.2, 1}, 1, false, 0.0, -0.899999976},
        {LinearDodge, u8FromF, {-0.5, 1, 0.2, 1}, 1, false, 0},
        {LinearDodge, F, {nan, 1, 0.5, 1}, 1, false, nan, 1.0},
        {LinearDodge, F, {nan, 1, 0.5, 1}, 1, true, nan, 0.0},
        // Colour burn, 8-bit: the six pairs one below the exactly rounded value, specials, alphas.
        {ColorBurn, U8, {128, 255, 192, 255}, 1, false, 86},
        {ColorBurn, U8, {100, 255, 156, 255}, 1, false, 2},
        {ColorBurn, U8, {100, 255, 155, 255}, 1, false, 0},
        {ColorBurn, U8, {100, 255, 154, 255}, 1, false, 0},
        {ColorBurn, U8, {84, 255, 190, 255}, 1, false, 25},
        {ColorBurn, U8, {86, 255, 170, 255}, 1, false, 1},
        {ColorBurn, U8, {88, 255, 170, 255}, 1, false, 4},
        {ColorBurn, U8, {90, 255, 170, 255}, 1, false, 7},
        {ColorBurn, U8, {92, 255, 170, 255}, 1, false, 10},
        {ColorBurn, U8, {94, 255, 170, 255}, 1, false, 13},
        {ColorBurn, U8, {200, 255, 0, 255}, 1, false, 0},
        {ColorBurn, U8, {255, 255, 0, 255}, 1, false, 255},
        {ColorBurn, U8, {255, 255, 77, 100}, 1, false, 255},
        {ColorBurn, U8, {50, 0, 77, 200}, 1, false, 77},
        {ColorBurn, U8, {50, 200, 77, 0}, 1, false, 50},
        {ColorBurn, U8, {128, 128, 64, 255}, 1, false, 32},
        {ColorBurn, U8, {128, 255, 64, 128}, 1, false, 64},
        {ColorBurn, U8, {255, 255, 0, 255}, 0.5f, false, 255},
        {ColorBurn, U8, {200, 255, 100, 255}, 0.5f, false, 157},
        {ColorBurn, U8, {0, 255, 255, 255}, 0.5f, false, 0},
        {ColorBurn, U8, {128, 255, 128, 255}, 0.5f, false, 65},
        {ColorBurn, U8, {128, 255, 64, 255}, 0.5f, false, 64},
        {ColorBurn, U8, {64, 255, 128, 255}, 1, true, 129},
        {ColorBurn, U8, {100, 255, 255, 255}, 1, true, 255},
        {ColorBurn, U8, {0, 255, 255, 255}, 1, true, 0},
        {ColorBurn, U8, {1, 255, 85, 255}, 1, true, 1},
        {ColorBurn, U8, {72, 90, 75, 6}, 1, false, 71, 70},
        {ColorBurn, U8, {100, 255, 200, 255}, 1, false, 57},
        {ColorBurn, U16, {32896, 65535, 49344, 65535}, 1, false, 22186},
        {ColorBurn, u16From8, {128, 255, 192, 255}, 1, false, 22186},
        {ColorBurn, u16From8, {100, 255, 200, 255}, 1, false, 14745},
        {ColorBurn, u16From8, {80, 255, 250, 255}, 1, false, 19661, 19660},
        {ColorBurn, u16From8, {175, 103, 164, 227}, 1, false, 38981, 38980},
        {ColorBurn, U16, {65535, 65535, 0, 65535}, 1, false, 65535},
        {ColorBurn, U16, {65535, 65535, 0, 32768}, 1, false, 65535},
        {ColorBurn, U16, {65535, 32768, 0, 32768}, 1, false, 43690},
        {ColorBurn, U16, {40000, 65535, 0, 65535}, 1, false, 0},
        {ColorBurn, U16, {40000, 65535, 0, 32768}, 1, false, 20000},
        {ColorBurn, U16, {40000, 32768, 0, 65535}, 1, false, 0},
        {ColorBurn, U16, {40000, 32768, 5, 0}, 1, false, 40000},
        {ColorBurn, U16, {77, 0, 30000, 65535}, 1, false, 30000},
        {ColorBurn, U16, {77, 0, 0, 32768}, 1, false, 0},
        {ColorBurn, U16, {65535, 65535, 30000, 65535}, 1, false, 65535},
        {ColorBurn, U16, {0, 65535, 65535, 65535}, 1, false, 0},
        {ColorBurn, U16, {32768, 65535, 32768, 65535}, 1, false, 2},
        {ColorBurn, U16, {49151, 65535, 32768, 65535}, 1, false, 32768},
        {ColorBurn, U16, {40000, 65535, 1, 65535}, 1, false, 0},
        {ColorBurn, U16, {40000, 65535, 0, 65535}, 1, true, 40000},
        {ColorBurn, U16, {32768, 65535, 32768, 65535}, 1, true, 65535},
        {ColorBurn, U16, {40000, 65535, 1, 65535}, 1, true, 40001},
        {ColorBurn, U16, {77, 0, 0, 32768}, 1, true, 0},
        {ColorBurn, U16, {58562, 32768, 18073, 48087}, 1, false, 33677, 33676},
        {ColorBurn, U16, {65535, 257, 65534, 257}, 1, false, 65535, 65534},
        {ColorBurn, F, {0.25, 1, 1, 1}, 1, false, 0.25},
        {ColorBurn, F, {0.5, 1, 0.5, 1}, 1, false, 0.0},
        {ColorBurn, F, {0.5, 0.5, 0.5, 0.5}, 1, false, 0.333333343},
        {ColorBurn, F, {1, 1, 0, 1}, 1, false, 1.0},
        {ColorBurn, F, {0.9, 1, 0, 1}, 1, false, 0.0},
        {ColorBurn, F, {0.3, 0, 0.8, 0}, 1, false, 0.3},
        {ColorBurn, F, {1, 1, 0.7, 0.5}, 1, false, 1.0},
        {ColorBurn, F, {0.2, 0, 0.6, 0.5}, 1, false, 0.600000024},
        {ColorBurn, F, {-0.5, 1, 0.4, 0}, 1, false, -0.5},
        {ColorBurn, F, {1.5, 1, 0.5, 1}, 1, false, 1.0},
        {ColorBurn, F, {0.5, 1, -0.5, 1}, 1, false, 1.0},
        {ColorBurn, F, {0.5, 1, nan, 1}, 1, false, nan, 1.0},
        {ColorBurn, fFrom8, {3, 27, 100, 0}, 1, false, 0.0117647061},
        {ColorBurn, fFrom8, {128, 255, 64, 255}, 1, false, 0.0},
        {ColorBurn, fFrom8, {128, 255, 200, 255}, 1, false, 0.365000069},
        {ColorBurn, fFrom8, {255, 255, 0, 255}, 1, false, 1.0},
        {ColorBurn, fFrom8, {254, 255, 0, 255}, 1, false, 0.0},
        {ColorBurn, fFrom8, {128, 255, 200, 128}, 1, false, 0.433211893},
        {ColorBurn, fFrom8, {128, 255, 200, 255}, 0.5f, false, 0.433480412},
        {ColorBurn, fFrom8, {100, 255, 200, 255}, 1, false, 0.22500014},
        // Linear burn: no kernel, every width loops.
        {LinearBurn, {-2, -1, -2, -1}, {200, 255, 25700, 255}, 1, false, 11565},
        {LinearBurn, {-2, -1, -2, -1}, {200, 255, 25700, 255}, 1, true, 65535},
        {LinearBurn, {-2, -1, -2, -1}, {200, 0, 25700, 0}, 1, false, 51400},
        {LinearBurn, {-2, -1, -2, -1}, {200, 0, 25700, 0}, 1, true, 51400},
        {LinearBurn, {-2, -1, -2, -1}, {200, 0, 19789, 255}, 1, false, 19789},
        {LinearBurn, {-2, -1, -2, -1}, {200, 0, 19789, 255}, 1, true, 19789},
        {LinearBurn, {-2, -1, -2, -1}, {255, 255, 65535, 255}, 1, false, 65535},
        {LinearBurn, {-2, -1, -2, -1}, {255, 255, 65535, 255}, 1, true, 65535},
        {LinearBurn, {-2, -3, -2, -1}, {0.3, 0, 1000, 0}, 1, false, 19661},
        {LinearBurn, {-2, -3, -2, -1}, {0.3, 0, 1000, 0}, 1, true, 19660},
        {LinearBurn, {-3, -1, -3, -1}, {128, 255, 0.75, 255}, 1, false, 0.251960754},
        {LinearBurn, {-3, -1, -3, -1}, {128, 255, 0.75, 255}, 1, true, 1.0},
        {LinearBurn, {-3, -1, -3, -1}, {128, 0, 0.75, 0}, 1, false, 0.501960814},
        {LinearBurn, {-3, -1, -3, -1}, {128, 0, 0.75, 0}, 1, true, 0.501960754},
        {LinearBurn, {-3, -2, -1, -3}, {40000, 65535, 200, 0.5}, 0.8f, false, 0.524086416},
        {LinearBurn, {-3, -2, -1, -3}, {40000, 65535, 200, 0.5}, 0.8f, true, 0.766216516},
        {LinearBurn, {-1, -2, -3, -2}, {1000, 65535, 0.9, 65535}, 0.25f, false, 3},
        {LinearBurn, {-1, -2, -3, -2}, {1000, 65535, 0.9, 65535}, 0.25f, true, 61},
        {LinearBurn, F, {0.4, 1, 0.5, 1}, 1, false, 0.0},
        {LinearBurn, F, {0.4, 1, 0.5, 1}, 1, true, 0.899999976},
        {LinearBurn, F, {0.4, 0.5, 0.5, 0.5}, 1, false, 0.299999982},
        {LinearBurn, F, {0.4, 0.5, 0.5, 0.5}, 1, true, 0.600000024},
        {LinearBurn, F, {1.5, 1, 1, 1}, 1, false, 1.0},
        {LinearBurn, F, {1.5, 1, 1, 1}, 1, true, 1.0},
        {LinearBurn, F, {0.3, 1, nan, 1}, 1, false, nan},
        {LinearBurn, F, {0.3, 1, nan, 1}, 1, true, nan},
        // Overlay: float colours into 16 bits; a backdrop of exactly 0.5 is a branch tie.
        {Overlay, u16FromF, {0.25, 1, 0.5, 1}, 1, false, 16384},
        {Overlay, u16FromF, {0.75, 1, 0.5, 1}, 1, false, 49151},
        {Overlay, u16FromF, {0.5, 1, 0.5, 1}, 1, false, 32768},
        {Overlay, u16FromF, {0.5, 1, 0.5, 1}, 1, true, 32767},
        {Overlay, u16FromF, {0.8, 1, 0, 1}, 1, false, 39321},
        {Overlay, u16FromF, {0.3, 1, 1, 1}, 1, false, 39321},
        {Overlay, u16FromF, {0.7, 1, 1, 1}, 1, false, 65535},
        {Overlay, u16FromF, {0, 1, 0.7, 1}, 1, false, 0},
        {Overlay, u16FromF, {1, 1, 0.3, 1}, 1, false, 65535},
        {Overlay, u16FromF, {0.5, 0.5, 0.25, 0.5}, 1, false, 21845},
        {Overlay, F, {0.5, 1, 0.5, 1}, 1, false, 0.5},
        {Overlay, U16, {123, 0, 40000, 65535}, 1, false, 40000},
        {Overlay, U16, {40000, 65535, 123, 0}, 1, false, 40000},
        // Soft light.
        {SoftLight, U8, {255, 255, 77, 255}, 1, false, 255},
        {SoftLight, U8, {0, 255, 200, 255}, 1, false, 0},
        {SoftLight, U8, {0, 255, 255, 255}, 1, false, 0},
        {SoftLight, U8, {32, 255, 0, 255}, 1, false, 4},
        {SoftLight, U8, {64, 255, 0, 255}, 1, false, 16},
        {SoftLight, U8, {128, 255, 0, 255}, 1, false, 64},
        {SoftLight, U8, {192, 255, 0, 255}, 1, false, 145},
        {SoftLight, U8, {16, 255, 255, 255}, 1, false, 53},
        {SoftLight, U8, {32, 255, 255, 255}, 1, false, 88},
        {SoftLight, U8, {63, 255, 255, 255}, 1, false, 127},
        {SoftLight, U8, {64, 255, 255, 255}, 1, false, 128},
        {SoftLight, U8, {128, 255, 255, 255}, 1, false, 181},
        {SoftLight, U8, {192, 255, 255, 255}, 1, false, 221},
        {SoftLight, U8, {32, 255, 127, 255}, 1, false, 32},
        {SoftLight, U8, {64, 255, 128, 255}, 1, false, 64},
        {SoftLight, U8, {128, 255, 127, 255}, 1, false, 128},
        {SoftLight, U8, {192, 255, 128, 255}, 1, false, 192},
        {SoftLight, U8, {128, 255, 255, 255}, 0.5f, false, 154},
        {SoftLight, U8, {128, 128, 255, 128}, 1, false, 188},
        {SoftLight, U8, {64, 128, 200, 128}, 1, false, 121},
        {SoftLight, U8, {100, 0, 10, 255}, 1, false, 10},
        {SoftLight, U8, {100, 0, 200, 30}, 1, false, 200},
        {SoftLight, U8, {100, 0, 77, 1}, 1, false, 77},
        {SoftLight, U8, {10, 255, 99, 0}, 1, false, 10},
        {SoftLight, U8, {200, 30, 99, 0}, 1, false, 200},
        {SoftLight, U8, {77, 1, 99, 0}, 1, false, 77},
        {SoftLight, U8, {128, 255, 0, 255}, 1, true, 75},
        {SoftLight, U8, {128, 255, 255, 255}, 1, true, 192},
        {SoftLight, U8, {64, 255, 200, 255}, 1, false, 100},
        {SoftLight, U8, {64, 255, 200, 255}, 1, true, 91},
        {SoftLight, U8, {137, 77, 228, 54}, 1, false, 173, 172},
        {SoftLight, U8, {187, 255, 46, 4}, 1, false, 187, 186},
        {SoftLight, U8, {68, 255, 209, 4}, 1, true, 68, 69},
        {SoftLight, u16From8, {211, 40, 63, 238}, 1, false, 21779, 21778},
        {SoftLight, u16From8, {8, 189, 175, 210}, 1, true, 12116, 12117},
        {SoftLight, u8FromF, {0.2, 1, 0.5, 1}, 1, false, 51},
        {SoftLight, u8FromF, {0.25, 1, 0.5, 1}, 1, false, 64},
        {SoftLight, u8FromF, {0.25, 1, 1, 1}, 1, false, 128},
        {SoftLight, U16, {16383, 65535, 65535, 65535}, 1, false, 32767},
        {SoftLight, U16, {16384, 65535, 65535, 65535}, 1, false, 32768},
        {SoftLight, U16, {32768, 65535, 0, 65535}, 1, false, 16384},
        {SoftLight, U16, {32768, 65535, 65535, 65535}, 1, false, 46341},
        {SoftLight, U16, {32768, 65535, 32767, 65535}, 1, false, 32768},
        {SoftLight, U16, {32768, 65535, 32768, 65535}, 1, false, 32768},
        {SoftLight, U16, {32768, 65535, 0, 65535}, 0.5f, false, 24576},
        {SoftLight, U16, {32768, 65535, 65535, 65535}, 0.5f, false, 39554},
        {SoftLight, U16, {0, 65535, 40000, 65535}, 1, false, 0},
        {SoftLight, U16, {65535, 65535, 1234, 65535}, 1, false, 65535},
        {SoftLight, U16, {32768, 65535, 65535, 65535}, 1, true, 49152},
        {SoftLight, U16, {32768, 65535, 0, 65535}, 1, true, 19195},
        {SoftLight, F, {0.5, 1, 0.75, 1}, 1, false, 0.6035534},
        {SoftLight, F, {0.64, 1, 1, 1}, 1, false, 0.8},
        {SoftLight, F, {0.64, 1, 0, 1}, 1, false, 0.40959996},
        {SoftLight, F, {0.5, 1, 0.5, 1}, 1, false, 0.5},
        {SoftLight, F, {0.25, 1, 1, 1}, 1, false, 0.5},
        // A negative backdrop takes the cubic, never the square root of a negative number.
        {SoftLight, F, {-0.25, 1, 0.9, 1}, 1, false, -1.6499998569488525},
        // Hard light: a source of exactly 0.5 is a branch tie.
        {HardLight, F, {0.25, 1, 0.5, 1}, 1, false, 0.25},
        {HardLight, F, {f04, 1, 0.5, 1}, 1, false, f04, 0.3999999761581421},
        {HardLight, U16, {16384, 65535, 32767, 65535}, 1, false, 16384},
        {HardLight, U16, {16384, 65535, 32768, 65535}, 1, false, 16385},
        {HardLight, U8, {64, 255, 127, 255}, 1, false, 64},
        {HardLight, U8, {64, 255, 128, 255}, 1, false, 65},
        {HardLight, U16, {49151, 65535, 16384, 65535}, 1, false, 24576},
        {HardLight, U16, {49151, 65535, 49151, 65535}, 1, false, 57343},
        {HardLight, U8, {191, 255, 64, 255}, 1, false, 96},
        {HardLight, F, {0.75, 1, 0.25, 1}, 1, false, 0.375},
        {HardLight, F, {0.2, 1, 0.8, 1}, 1, false, 0.6800000071525574},
        {HardLight, F, {0.8, 1, 0.2, 1}, 1, false, 0.320000022649765},
        {HardLight, U16, {1234, 65535, 65535, 65535}, 1, false, 65535},
        {HardLight, U16, {1234, 65535, 0, 65535}, 1, false, 0},
        {HardLight, U16, {0, 65535, 32768, 65535}, 1, false, 1},
        {HardLight, U16, {0, 65535, 65534, 65535}, 1, false, 65533},
        {HardLight, U16, {65535, 65535, 1, 65535}, 1, false, 2},
        {HardLight, U16, {65535, 65535, 12345, 65535}, 1, false, 24690},
        {HardLight, U8, {0, 255, 128, 255}, 1, false, 1},
        {HardLight, U8, {0, 255, 254, 255}, 1, false, 253},
        {HardLight, U8, {255, 255, 100, 255}, 1, false, 200},
        {HardLight, U8, {255, 255, 127, 255}, 1, false, 254},
        {HardLight, U16, {0, 65535, 65535, 65535}, 0.5f, false, 32768},
        {HardLight, U16, {65535, 65535, 0, 65535}, 0.5f, false, 32768},
        {HardLight, U16, {49151, 65535, 16384, 65535}, 0.5f, false, 36863},
        {HardLight, U16, {49151, 65535, 49151, 65535}, 0.5f, false, 53247},
        {HardLight, U8, {100, 255, 200, 255}, 0.5f, false, 144},
        {HardLight, U8, {200, 255, 100, 255}, 0.5f, false, 178},
        {HardLight, F, {0.5, 1, 1, 1}, 0.5f, false, 0.75},
        {HardLight, F, {0.5, 1, 0, 1}, 0.5f, false, 0.25},
        {HardLight, U16, {20000, 32768, 50000, 32768}, 1, false, 37982},
        {HardLight, U16, {20000, 32768, 50000, 32768}, 0.5f, false, 30789},
        {HardLight, U8, {100, 128, 200, 128}, 1, false, 163},
        {HardLight, U8, {200, 128, 100, 128}, 1, false, 152},
        {HardLight, F, {0.4, 0.5, 0.6, 0.5}, 1, false, 0.50666666},
        {HardLight, U16, {30000, 65535, 777, 0}, 1, false, 30000},
        {HardLight, U16, {30000, 0, 40000, 65535}, 1, false, 40000},
        {HardLight, U16, {30000, 0, 40000, 65535}, 0.5f, false, 40000},
        {HardLight, {-2, -1, -2, -1}, {128, 255, 32768, 255}, 1, false, 32896},
        {HardLight, {-1, -2, -1, -1}, {32768, 65535, 128, 255}, 1, false, 128},
        {HardLight, {-3, -1, -2, -1}, {128, 255, 32768, 255}, 1, false, 0.5019683837890625},
        {HardLight, U16, {49151, 65535, 16384, 65535}, 1, true, 24576},
        {HardLight, U16, {0, 65535, 65535, 65535}, 0.5f, true, 32767},
        {HardLight, U8, {0, 255, 255, 255}, 0.5f, false, 128},
        {HardLight, U8, {0, 255, 255, 255}, 0.5f, true, 127},
        // Linear light: no kernel, every width loops.
        {LinearLight, U16, {0, 65535, 65535, 65535}, 1, false, 65535},
        {LinearLight, U16, {65535, 65535, 0, 65535}, 1, false, 0},
        {LinearLight, F, {0.5, 1, 0.75, 1}, 1, false, 1.0},
        {LinearLight, U16, {32767, 65535, 16384, 65535}, 1, false, 0},
        {LinearLight, U16, {32768, 65535, 16384, 65535}, 1, false, 1},
        {LinearLight, U8, {127, 255, 64, 255}, 1, false, 0},
        {LinearLight, U8, {128, 255, 64, 255}, 1, false, 1},
        {LinearLight, U16, {40000, 65535, 50000, 65535}, 1, false, 65535},
        {LinearLight, U8, {100, 255, 50, 255}, 1, false, 0},
        {LinearLight, F, {0.5, 1, 0.25, 1}, 1, false, 0.0},
        {LinearLight, U16, {32768, 65535, 32768, 65535}, 1, false, 32769},
        {LinearLight, U16, {13107, 65535, 39321, 65535}, 1, false, 26214},
        {LinearLight, U8, {128, 255, 128, 255}, 1, false, 129},
        {LinearLight, U8, {200, 255, 100, 255}, 1, false, 145},
        {LinearLight, U8, {100, 255, 200, 255}, 1, false, 245},
        {LinearLight, F, {0.25, 1, 0.75, 1}, 1, false, 0.75},
        {LinearLight, F, {f02, 1, f06, 1}, 1, false, 0.40000009536743164},
        {LinearLight, U16, {0, 65535, 65535, 65535}, 0.5f, false, 32768},
        {LinearLight, U16, {65535, 65535, 0, 65535}, 0.5f, false, 32768},
        {LinearLight, U8, {100, 255, 200, 255}, 0.5f, false, 173},
        {LinearLight, U8, {100, 255, 200, 255}, 0.5f, true, 172},
        {LinearLight, F, {0.5, 1, 1, 1}, 0.5f, false, 0.75},
        {LinearLight, U16, {20000, 65535, 30000, 32768}, 1, false, 17232},
        {LinearLight, U8, {100, 128, 200, 128}, 1, false, 182},
        {LinearLight, F, {0.5, 0.5, 1, 0.5}, 1, false, 0.8333333},
        {LinearLight, U16, {777, 0, 12345, 40000}, 1, false, 12345},
        {LinearLight, U16, {12345, 19660, 777, 0}, 1, false, 12345},
        {LinearLight, {-2, -1, -2, -1}, {128, 255, 32768, 255}, 1, false, 32897},
        {LinearLight, {-1, -2, -1, -1}, {32768, 65535, 128, 255}, 1, false, 129},
        {LinearLight, {-3, -1, -2, -1}, {128, 255, 32768, 255}, 1, false, 0.5019760131835938},
        {LinearLight, U16, {32768, 65535, 32768, 65535}, 1, true, 32769},
    };
    // The contrast modes change formula at a limit. Hard light multiplies for a source of 127,
    // where 64 gives 2 x 64 x 127 / 255 = 63.75, so 64, and screens for 128, where it gives 255 -
    // 2 x 191 x 127 / 255 = 64.75, so 65. Soft light with a source of 255 changes at a backdrop of
    // one quarter: 32 takes the cubic and gives 88, while 64 takes the square root, sqrt(64 x 255)
    // = 127.75, so 128.
    expectVectors(vecs);
}

// ---- Through the tile driver -------------------------------------------------------

namespace {

// A member that records the sizes of its Process calls.
template <class Family>
struct Recorded : Family {
    using Family::Process;
    // Notes the size of the call and passes it on unchanged, so the family's own blend still runs
    // and a test can see how many tiles were computed and in what shape. override makes a mismatch
    // with the family's signature a compile error, and the using declaration keeps its other
    // overloads from being hidden.
    void Process(void* out, const void* x1, const void* a1, const void* x2, const void* a2, const ISize& size,
                 int tile) override
    {
        sizes.push_back(size);
        Family::Process(out, x1, a1, x2, a2, size, tile);
    }
    // One entry per Process call, in the order of the calls; an empty list means that
    // classification settled the tiles. Entries add up if the object is run twice.
    std::vector<ISize> sizes;
};

// Runs the processor over the whole output. The backdrop colour and alpha lie at the output's
// origin, while sourceAt moves x2 and a2 together, since a colour sample must stay with its own
// alpha. out may be x1 itself for a run in place.
void run4(BaseDataProcessing& p, DataChannel& out, const DataChannel& x1, const DataChannel& a1,
          const DataChannel& x2, const DataChannel& a2, IPoint sourceAt = {0, 0})
{
    OutputRecord rec{&out, IRegion(out.rect())};
    RunProcessing(p, rec, InputRecord{&x1, {0, 0}}, InputRecord{&a1, {0, 0}}, InputRecord{&x2, sourceAt},
                  InputRecord{&a2, sourceAt});
}

} // namespace

// The driver hands a whole tile as one row of 4096: the same elements as 64
// rows of 64, on either path.
TEST(SeparableBlend, WholeTileAsOneRowEqualsItsRows)
{
    std::mt19937 rng(41);
    for (int level : {0, 1}) {
        // The override holds until l goes out of scope, so both runs that are compared work at the
        // same level.
        Simd::ScopedLevelOverride l(level);
        for (Mode m : kModes)
            for (const Codes& c : allCodes())
                for (bool inverted : {false, true}) {
                    DataProcessingRef p = make(m, c, 0.8f, inverted);
                    Tiles t(c);
                    t.randomise(c, rng, 4096, 0.2);
                    // One long row and 64 short ones hold the same elements at the same places in
                    // the buffers, so the results must not depend on where a row starts or ends,
                    // nor on how a kernel treats the end of a row.
                    t.process(*p, 4096, 1);
                    // Copied before the second run because both write to t.out. 4096 x 4 bytes is
                    // the size for float samples; with 8-bit or 16-bit output the bytes behind the
                    // samples are compared too, so a write beyond the tile by just one of the runs
                    // is noticed.
                    const std::vector<unsigned char> row(t.out.data(), t.out.data() + 4096 * 4);
                    t.out.fill(0);
                    t.process(*p, 64, 64);
                    ASSERT_EQ(0, std::memcmp(row.data(), t.out.data(), row.size()))
                        << modeName(m) << c.str() << " level " << level << " inverted " << inverted;
                }
    }
}

// The layer combiner composites in place: the output is the backdrop colour
// channel itself.
TEST(SeparableBlend, InPlaceOverTheBackdropEqualsASeparateOutput)
{
    std::mt19937 rng(43);
    // Neither side is a multiple of 64, so the last column and the last row of tiles are cut: 200
    // = 3 x 64 + 8 and 150 = 2 x 64 + 22.
    const ISize size{200, 150};
    for (int level : {0, 1}) {
        Simd::ScopedLevelOverride l(level);
        for (Mode m : kModes)
            for (const Codes& c : {Codes{-1, -1, -1, -1}, Codes{-2, -2, -1, -3}, Codes{-3, -3, -2, -1}})
                for (bool inverted : {false, true}) {
                    // The three code sets give out and x1 the same type, which the run in place
                    // needs because one channel plays both parts.
                    DataProcessingRef p = make(m, c, 0.8f, inverted);
                    const DataChannel x1 = randomChannel(size, c.x1, rng), a1 = randomChannel(size, c.x1, rng, 0.3);
                    const DataChannel x2 = randomChannel(size, c.x2, rng), a2 = randomChannel(size, c.a2, rng, 0.3);
                    // inPlace starts as a copy of x1, so that the original remains for the
                    // separate run and for checking the samples that the source does not reach.
                    DataChannel separate(size, c.out), inPlace(x1);
                    // The source is moved 7 to the right and 3 up. Its tiles then no longer line
                    // up with those of the output, and a strip of the backdrop at the left and at
                    // the bottom stays uncovered; a run at the origin would test neither.
                    run4(*p, separate, x1, a1, x2, a2, {7, -3});
                    run4(*p, inPlace, inPlace, a1, x2, a2, {7, -3});
                    // Outside the source the driver leaves the output alone.
                    const auto s = contents(separate), i = contents(inPlace), b = contents(x1);
                    const int es = FrameworkTest::elementSize(c.out);
                    for (int y = 0; y < size.height; ++y)
                        for (int x = 0; x < size.width; ++x) {
                            // The source has the backdrop's size and starts at (7, -3), so it
                            // covers x from 7 on and y from 0 to 146. The first 7 columns and the
                            // last 3 rows receive nothing.
                            const bool covered = x >= 7 && y < size.height - 3;
                            const std::size_t k = (std::size_t(y) * size.width + x) * es;
                            // Under the source the two runs must agree bit for bit; elsewhere the
                            // channel in place has to keep its backdrop. The separate output is
                            // not compared there, as it was never given the backdrop.
                            ASSERT_EQ(0, std::memcmp(&i[k], covered ? &s[k] : &b[k], std::size_t(es)))
                                << modeName(m) << c.str() << " at " << x << "," << y;
                        }
                }
    }
}

// Opacity 0 (also from a NaN parameter) and a source alpha tile of zeros give
// the backdrop colour without Process: shared tiles where the types agree,
// converted samples otherwise. Four uniform tiles cost one element.
TEST(SeparableBlend, ClassifiedTilesSkipProcess)
{
    std::mt19937 rng(47);
    const ISize size{128, 64}; // two tiles
    const DataChannel x1u8 = randomChannel(size, -1, rng), x1f = randomChannel(size, -3, rng);
    const DataChannel a1 = randomChannel(size, -1, rng), x2 = randomChannel(size, -1, rng);
    DataChannel a2 = randomChannel(size, -1, rng, 0.0);
    const uint8_t zero = 0;
    // Setting one value for the tile makes it uniform, which is what lets classification see an
    // alpha of 0. The right tile keeps varied alphas, so at opacity 0.7 exactly one of the two
    // tiles has to be computed.
    a2.setTileValue(0, &zero); // the left tile uniformly transparent
    // 0 and NaN settle both tiles through the opacity; 0.7 leaves the left tile to its zero alpha
    // and sends the right one to Process.
    for (float opacity : {0.0f, kNaN, 0.7f}) {
        // Same types: the output shares the backdrop's tiles.
        Recorded<DataProcessing_screen<-1, -1, -1, -1, -1>> same;
        same.SetParameter(opacity);
        DataChannel out(size, -1);
        run4(same, out, x1u8, a1, x2, a2);
        // Compares the tiles themselves and not their samples: equality shows that the output
        // holds the backdrop's own tile, where a copy with the same samples would fail.
        EXPECT_EQ(out.tileAt(0), x1u8.tileAt(0)) << opacity;
        if (opacity == 0.7f) {
            ASSERT_EQ(same.sizes.size(), 1u);
            EXPECT_EQ(same.sizes[0].width, 4096); // only the right tile, as one row
        } else {
            EXPECT_TRUE(same.sizes.empty()) << opacity;
            EXPECT_EQ(out.tileAt(1), x1u8.tileAt(1));
        }
        // A float backdrop into an 8-bit output: converted by the driver.
        Recorded<DataProcessing_multiply<-1, -3, -3, -1, -1>> other;
        other.SetParameter(opacity);
        DataChannel outF(size, -1), a1f = randomChannel(size, -3, rng);
        run4(other, outF, x1f, a1f, x2, a2);
        std::vector<float> f(std::size_t(size.width) * size.height);
        getData(x1f, x1f.rect(), f.data(), unsigned(size.width * 4));
        std::vector<uint8_t> want(f.size());
        // Converts the whole backdrop from code -3 to code -1 as the reference. No blend takes
        // part, so equality shows that the driver converted the samples and did nothing else to
        // them.
        ConvertSamples(want.data(), f.data(), -1, -3, int(f.size()));
        const auto got = contents(outF);
        // At opacity 0.7 the right tile holds blended samples, so the comparison stops after the
        // 64 columns of the left tile; at the other opacities the whole width is converted
        // backdrop.
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < (opacity == 0.7f ? 64 : size.width); ++x)
                ASSERT_EQ(got[std::size_t(y) * size.width + x], want[std::size_t(y) * size.width + x])
                    << x << "," << y;
        EXPECT_EQ(other.sizes.size(), opacity == 0.7f ? 1u : 0u);
    }
    // Four uniform tiles: one element, and a uniform output tile.
    Recorded<DataProcessing_lighten<-2, -1, -1, -1, -1>> p;
    p.SetParameter(0.5f);
    DataChannel u1(size, -1), u2(size, -1), u3(size, -1), u4(size, -1), out(size, -2);
    const uint8_t v1 = 100, v2 = 255, v3 = 200, v4 = 255;
    u1.fill(u1.rect(), &v1);
    u2.fill(u2.rect(), &v2);
    u3.fill(u3.rect(), &v3);
    u4.fill(u4.rect(), &v4);
    run4(p, out, u1, u2, u3, u4);
    // 128 by 64 elements are two tiles, and each is classified by itself, so there are two calls
    // of one element and not one call for the channel.
    ASSERT_EQ(p.sizes.size(), 2u);
    EXPECT_EQ(p.sizes[0].width * p.sizes[0].height, 1);
    uint16_t value = 0;
    EXPECT_TRUE(out.isTileUniform(0));
    // tileValue writes a sample of the channel's type through the pointer, so the target has to be
    // a 16-bit integer for code -2.
    out.tileValue(0, &value);
    // Lighten picks 200, opacity 0.5 puts the result halfway at 150, and the factor 257 takes an
    // 8-bit number to 16 bits, since 255 x 257 = 65535; so 38550 is expected.
    EXPECT_EQ(value, 150 * 257); // halfway from 100 to the lighter 200
}

// Opaque 8-bit tiles at full opacity take a byte operation (linear dodge's
// saturated sum, subtract's saturated difference, difference's absolute
// difference) or divide's quotient directly: every pair of samples, plain
// and inverted, at every level, gives what the compositing gives for the
// same samples unclassified, also written over x1 in place, and the exact
// integer result where the mode has one. Odd widths reach the tail of the
// rows and the loop's rounding.
TEST(SeparableBlend, OpaqueTilesEqualTheCompositing)
{
    // A case has the factory and, where one exists, the integer formula for plain opaque samples.
    // The lambdas capture nothing, which is what lets them convert to the function pointer type;
    // one with a capture would not compile here.
    struct Case {
        const char* mode;
        DataProcessingRef (*make)(int, int, int, int, int);
        int (*exact)(int x1, int x2); // nullptr: no integer form
    } cases[] = {
        {"linear dodge", CreateDataProcessing_plus, [](int a, int b) { return std::min(a + b, 255); }},
        {"subtract", CreateDataProcessing_subtract, [](int a, int b) { return std::max(a - b, 0); }},
        {"difference", CreateDataProcessing_difference, [](int a, int b) { return std::abs(a - b); }},
        {"divide", CreateDataProcessing_divide, nullptr},
    };
    std::vector<uint8_t> x1(64 * 64), x2(64 * 64), full(64 * 64, 255), fast(64 * 64), general(64 * 64),
        inPlace(64 * 64);
    const uint8_t opaque = 255;
    for (const Case& c : cases)
        for (int level : {0, 1, 2}) {
            // A level above the one in force is skipped, since the processor may lack its
            // instructions. The check comes before the override, while Simd::level() still gives
            // the level from outside this loop.
            if (level > Simd::level())
                continue;
            Simd::ScopedLevelOverride l(level);
            for (bool inverted : {false, true}) {
                DataProcessingRef p = c.make(-1, -1, -1, -1, -1);
                p->inverted = inverted;
                for (int block = 0; block < 16; ++block) {
                    for (int i = 0; i < 4096; ++i) {
                        // The pair number carries x1 in its high byte and x2 in its low byte, and
                        // 16 blocks of 4096 cover the 65536 pairs. Block 3 with i = 5 gives 12293
                        // = 48 x 256 + 5, so x1 is 48 and x2 is 5.
                        const int pair = block * 4096 + i;
                        x1[std::size_t(i)] = uint8_t(pair >> 8);
                        x2[std::size_t(i)] = uint8_t(pair);
                    }
                    // The buffers are laid out in rows of 64. The first size reads them as one
                    // long row; the second takes 61 elements of each row, which leaves a remainder
                    // after full vectors, and the last three of each row are not compared.
                    for (const ISize size : {ISize{4096, 1}, ISize{61, 64}}) {
                        // Both alphas are uniformly 255, and the answer is 0 because the colours
                        // vary. The call also matters for its effect: it tells the processor that
                        // the tile is opaque, so that the Process right after it can take the
                        // direct operation. The two calls must stay in this order.
                        ASSERT_EQ(p->Classify(nullptr, &opaque, nullptr, &opaque), 0);
                        p->Process(fast.data(), x1.data(), full.data(), x2.data(), full.data(), size, 0);
                        // The same inputs with no Classify before the call: what the earlier one
                        // found must no longer apply, and the result comes from the general
                        // compositing. If the finding lasted for later calls, this would compare
                        // the direct operation with itself.
                        p->Process(general.data(), x1.data(), full.data(), x2.data(), full.data(), size, 0);
                        // The run in place overwrites its x1, so it works on a new copy for each
                        // size and leaves x1 for the messages and the exact formula.
                        inPlace = x1;
                        // The Classify before the first run no longer counts here; without a new
                        // one the run in place would go through the compositing and leave the
                        // direct operation untested.
                        ASSERT_EQ(p->Classify(nullptr, &opaque, nullptr, &opaque), 0);
                        p->Process(inPlace.data(), inPlace.data(), full.data(), x2.data(), full.data(), size, 0);
                        for (int y = 0; y < size.height; ++y)
                            for (int x = 0; x < size.width; ++x) {
                                const std::size_t i = std::size_t(y) * 64 + std::size_t(x);
                                ASSERT_EQ(fast[i], general[i])
                                    << c.mode << " level " << level << " inverted " << inverted << " x1 "
                                    << int(x1[i]) << " x2 " << int(x2[i]) << " width " << size.width;
                                ASSERT_EQ(inPlace[i], fast[i]) << c.mode << " in place, level " << level;
                                // divide has no integer formula, so for it the agreement of the
                                // direct, general and in-place results above is the whole check.
                                if (!c.exact)
                                    continue;
                                // Inverted: the complement of the complements' result.
                                const int f = inverted ? 255 : 0;
                                // For a byte, XOR with 255 is 255 minus the sample, and XOR with 0
                                // leaves it as it is. Linear dodge inverted with 200 and 100: 55 +
                                // 155 = 210, and 210 ^ 255 = 45.
                                ASSERT_EQ(fast[i], c.exact(x1[i] ^ f, x2[i] ^ f) ^ f)
                                    << c.mode << " inverted " << inverted << " x1 " << int(x1[i]) << " x2 "
                                    << int(x2[i]);
                            }
                    }
                }
            }
        }
}

// ---- The code path a processor holds ---------------------------------------------

// A processor chooses its code path when it first runs and holds it; what the
// path was chosen for may change afterwards (inverted is set after creation,
// the opacity by SetParameter, the level by a test), and the next run then
// writes what a new processor with those settings writes.
TEST(SeparableBlend, HeldPathFollowsChangesAfterTheFirstRun)
{
    struct Settings {
        float opacity;
        bool inverted;
        int level;
    };
    // Read before this test sets an override, so the last row of the table can return to the
    // starting level after the steps at level 0.
    const int top = Simd::level();
    // A new processor starts at opacity 1 and not inverted. The rows change inverted, then the
    // opacity, then inverted and the level together, then the opacity again and at last the level,
    // which leads back to the settings of the first run. A path wrongly kept from the step before
    // can thus show after a change of each of the three.
    const Settings changes[] = {
        {1.0f, true, top}, {0.6f, true, top}, {0.6f, false, 0}, {1.0f, false, 0}, {1.0f, false, top}};
    std::mt19937 rng(47);
    for (Mode m : kModes)
        for (const Codes& c : {Codes{-1, -1, -1, -1}, Codes{-3, -2, -3, -1}, Codes{-2, -1, -2, -3}}) {
            Tiles t(c);
            t.randomise(c, rng, 4096, 0.2);
            // Clears the output, runs a whole tile and returns a copy of its bytes, so a later run
            // cannot change an earlier result. The inputs in t stay the same between calls; the
            // copied length follows the output type.
            auto run = [&](BaseDataProcessing& p) {
                t.out.fill(0);
                t.process(p, 4096, 1);
                return std::vector<unsigned char>(t.out.data(),
                                                  t.out.data() + 4096 * FrameworkTest::elementSize(c.out));
            };
            DataProcessingRef held = make(m, c);
            // The result is dropped: this run is there to make the processor choose and hold a
            // path under its first settings. Without it the changes below would start before a
            // path had been chosen.
            run(*held);
            for (const Settings& s : changes) {
                // Covers both runs of the step, so that the new and the held processor work at the
                // same level.
                Simd::ScopedLevelOverride l(s.level);
                const std::vector<unsigned char> fresh = run(*make(m, c, s.opacity, s.inverted));
                held->SetParameter(s.opacity);
                // inverted is a plain field with no setter that could tell the processor of the
                // change, so its next run has to notice the new value by itself.
                held->inverted = s.inverted;
                // Bytes are compared and not values within a tolerance, so a path left over from
                // earlier settings shows as soon as it rounds one sample differently.
                ASSERT_EQ(fresh, run(*held)) << modeName(m) << c.str() << " opacity " << s.opacity << " inverted "
                                             << s.inverted << " level " << s.level;
            }
        }
}
