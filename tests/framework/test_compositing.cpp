// Interpolation, normal compositing and alpha blend families: classification
// and mode tables, the documented vectors of every member kind, properties
// against exact arithmetic for all members, in-place use, and ImageMagick's
// source-over as an outside oracle. Run with the processor level 0 and 1.

#include "ProcessBlock.h"

#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_blend.h"
#include "datastorage/DataProcessing_ipol3.h"
#include "datastorage/DataProcessing_ipol5.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using FrameworkTest::fullScale;
using FrameworkTest::processBlock;

namespace {

// The level is both the gtest parameter and the constructor argument of the fixture's first
// member, so it is in force before a test body starts. It is dropped again when gtest destroys the
// fixture, before the next test. Plain TEST cases do not use this class and run at whatever level
// the process has.
class Compositing : public ::testing::TestWithParam<int> {
protected:
    Simd::ScopedLevelOverride level{GetParam()};
    bool simd() const { return Simd::level() > 0; }
};

// Mode selection of an ipol3 instance through its own classification.
enum class Mode { ByMask, ByScaledMask, ByConstant };

// Drives a member into a mode through Classify instead of writing its field. ByMask and
// ByScaledMask make the same call with all-null arguments; what separates them is the parameter
// the caller has set before: full weight takes the mask as it is, any lower nonzero weight scales
// it. ByConstant hands over a uniform mask sample, which uniformMask must point to in the member's
// mask type.
void selectMode(BaseDataProcessing& p, Mode mode, const void* uniformMask)
{
    const int r =
        mode == Mode::ByConstant ? p.Classify(nullptr, nullptr, uniformMask) : p.Classify(nullptr, nullptr, nullptr);
    // Result 0 means the tile has to be processed. Any other value would be a shortcut, and the
    // vector that follows would not exercise the mode. The assertion leaves this helper only, not
    // the calling test.
    ASSERT_EQ(r, 0);
}

} // namespace

// Each TEST_P of the fixture runs twice, and the name generator labels the runs level0 and level1,
// so a failure names its path.
INSTANTIATE_TEST_SUITE_P(Level, Compositing, ::testing::Values(0, 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// ---- DataProcessing_ipol3 --------------------------------------------------

TEST(Ipol3, FactoryWeightAndClassification)
{
    // Type codes come in the order output, x1, x2, mask. The weight's scale follows the inputs and
    // not the output: one 8-bit input among floats gives 255 here, all-float inputs with an 8-bit
    // output give 1.0, and a 16-bit mask among floats gives 65535.
    auto p = MakeDataProcessing_ipol3(-3, -1, -3, -3);
    auto& i = dynamic_cast<DataProcessing_ipol3<-3, -1, -3, -3>&>(*p);
    EXPECT_EQ(p->parameter, 1.0f);
    EXPECT_EQ(i.weight, 255);
    EXPECT_EQ(i.tileMode, 0);
    EXPECT_TRUE(p->AlwaysClassify());
    using FloatW = DataProcessing_ipol3<-1, -3, -3, -3>;
    using Word = DataProcessing_ipol3<-3, -3, -3, -2>;
    EXPECT_EQ(dynamic_cast<FloatW&>(*MakeDataProcessing_ipol3(-1, -3, -3, -3)).weight, 1.0f);
    EXPECT_EQ(dynamic_cast<Word&>(*MakeDataProcessing_ipol3(-3, -3, -3, -2)).weight, 65535);
    // An unknown type code in any position yields an empty reference, not an exception.
    EXPECT_FALSE(MakeDataProcessing_ipol3(-1, -1, -1, -4));
    EXPECT_FALSE(MakeDataProcessing_ipol3(-4, -1, -1, -1));
    EXPECT_EQ(p->ArgumentType(3), -3);
    // An index past the last argument returns 0, which is no type code. The huge unsigned value
    // checks that a wrapped -1 takes the same way out.
    EXPECT_EQ(p->ArgumentType(4), 0);
    EXPECT_EQ(p->ArgumentType(unsigned(-1)), 0);

    auto q = MakeDataProcessing_ipol3(-1, -1, -1, -1);
    auto q16 = MakeDataProcessing_ipol3(-1, -1, -1, -2);
    // These references stay bound to the instances, so they show the weight after every
    // SetParameter below.
    auto& w8 = dynamic_cast<DataProcessing_ipol3<-1, -1, -1, -1>&>(*q).weight;
    auto& w16 = dynamic_cast<DataProcessing_ipol3<-1, -1, -1, -2>&>(*q16).weight;
    // Opacity is clamped, then rounded to the weight's scale: 0.5 x 255 = 127.5 becomes 128, and
    // 0.001 gives 0.255, hence 0 in 8 bits, but 65.535, hence 66, in 16 bits. 0.999 x 255 =
    // 254.745 already rounds to the full 255, while 16 bits keep it apart at 65469.
    const struct {
        float p;
        int w8, w16;
    } weights[] = {
        {-0.5f, 0, 0}, {0.0f, 0, 0}, {1.5f, 255, 65535}, {0.5f, 128, 32768}, {0.001f, 0, 66}, {0.999f, 255, 65469},
    };
    for (const auto& c : weights) {
        q->SetParameter(c.p);
        q16->SetParameter(c.p);
        EXPECT_EQ(w8, c.w8) << c.p;
        EXPECT_EQ(w16, c.w16) << c.p;
        // The parameter keeps the value as given, also outside 0..1; the clamping shows in the
        // weight alone.
        EXPECT_EQ(q->parameter, c.p);
    }

    // The classification table, weight by weight.
    auto& mode = dynamic_cast<DataProcessing_ipol3<-1, -1, -1, -1>&>(*q).tileMode;
    const uint8_t z = 0, full = 255, mid = 100, v = 7;
    // A null pointer stands for an argument that varies over the tile, a non-null one for its
    // uniform value. Results: a positive number is the position of the input that equals the
    // output (1 is x1, 2 is x2), 0 asks for Process in the stored mode, and -1 appears where all
    // inputs are uniform, so that one computed sample fills the tile.
    struct Case {
        float p;
        // Two orders of checks matter in the rows. Zero weight gives 1 even when all inputs are
        // uniform, so it is decided before the -1 case. A weight of 254 with a full mask is no
        // shortcut to x2, since 254/255 of the way still needs the interpolation.
        const void *x1, *x2, *m;
        int result, mode;
    } cases[] = {
        {0.0f, &v, &v, &mid, 1, 0},
        {1.0f, nullptr, nullptr, nullptr, 0, 1},
        {1.0f, &v, &v, nullptr, 0, 1},
        {0.5f, nullptr, nullptr, nullptr, 0, 0},
        {0.5f, nullptr, nullptr, &z, 1, 0},
        {1.0f, nullptr, nullptr, &full, 2, 0},
        {254.0f / 255, nullptr, nullptr, &full, 0, 2},
        {254.0f / 255, &v, &v, &full, -1, 2},
        {1.0f, &v, nullptr, &mid, 0, 2},
    };
    for (const Case& c : cases) {
        q->SetParameter(c.p);
        // Cleared before each row, so that the expected mode shows what this call stored and not
        // what the row before left behind.
        mode = 0;
        EXPECT_EQ(q->AlwaysClassify(), c.p == 0.0f || c.p == 1.0f);
        // The pointer difference prints the index of the failing row.
        EXPECT_EQ(q->Classify(c.x1, c.x2, c.m), c.result) << &c - cases;
        EXPECT_EQ(mode, c.mode) << &c - cases;
    }
    auto f = MakeDataProcessing_ipol3(-3, -3, -3, -3);
    // The largest float below 1 must not pass for a full mask, although the weight is full,
    // whereas -0.0 must count as an empty one. An exact comparison with 0 and 1 gives both; one on
    // the bits would miss the second.
    const float almost = 0.99999994f, negZero = -0.0f;
    EXPECT_EQ(f->Classify(nullptr, nullptr, &almost), 0);
    EXPECT_EQ(f->Classify(nullptr, nullptr, &negZero), 1);
}

TEST_P(Compositing, Ipol3Vectors)
{
    // One step below full in 16 bits. It selects the scaled-mask mode while hardly changing the
    // mask, so the rows that use it can be set beside their ByMask neighbours to see the working
    // type.
    const float w65534 = 65534.0f / 65535.0f;
    // With 8-bit images and a 16-bit mask, ByMask works in the images' type: 32768 / 257 comes out
    // as 127, and a 16-bit output shows 127 x 257 = 32639. The scaled mode also counts the mask's
    // type and keeps 32767. In the same way an 8-bit mask pulls float images down: 0.2 and 0.8
    // become 51 and 204, 51 + 153 x 128/255 rounds to 128, and the output is 128 x 257 = 32896.
    struct Vec {
        int tout, tx1, tx2, tm;
        Mode mode;
        float param;
        // A float mask is not clamped: m = 1.5 between 0.25 and 0.75 extrapolates to -0.125 +
        // 1.125 = 1.0, where a clamped mask would stop at 0.75.
        double x1, x2, m, expected;
    } vecs[] = {
        {-1, -1, -1, -1, Mode::ByMask, 1.0f, 0, 255, 128, 128},
        {-1, -1, -1, -1, Mode::ByMask, 1.0f, 17, 99, 0, 17},
        {-1, -1, -1, -1, Mode::ByMask, 1.0f, 17, 99, 255, 99},
        {-1, -1, -1, -1, Mode::ByScaledMask, 0.5f, 0, 255, 255, 128},
        {-1, -1, -1, -1, Mode::ByConstant, 0.5f, 0, 255, 255, 128},
        {-1, -1, -1, -2, Mode::ByMask, 1.0f, 0, 255, 32768, 127},
        {-1, -1, -1, -2, Mode::ByScaledMask, w65534, 0, 255, 32768, 127},
        {-1, -1, -2, -1, Mode::ByMask, 1.0f, 255, 0, 128, 127},
        {-1, -3, -3, -3, Mode::ByMask, 1.0f, 0.0, 1.0, 0.5, 128},
        {-1, -3, -3, -3, Mode::ByConstant, 0.5f, 1.0, 0.0, 0.5, 191},
        {-1, -3, -3, -1, Mode::ByMask, 1.0f, 0.0, 1.0, 128, 128},
        {-2, -2, -2, -2, Mode::ByScaledMask, 0.5f, 0, 65535, 65535, 32768},
        {-2, -1, -1, -1, Mode::ByMask, 1.0f, 0, 255, 128, 32896},
        {-2, -1, -1, -2, Mode::ByMask, 1.0f, 0, 255, 32768, 32639},
        {-2, -1, -1, -2, Mode::ByScaledMask, w65534, 0, 255, 32768, 32767},
        {-2, -3, -3, -3, Mode::ByMask, 1.0f, 0.0, 1.0, 0.5, 32768},
        {-2, -3, -3, -1, Mode::ByScaledMask, 0.5f, 0.2, 0.8, 255, 32896},
        {-3, -3, -3, -3, Mode::ByMask, 1.0f, 0.25, 0.75, 0.5, 0.5},
        {-3, -3, -3, -3, Mode::ByMask, 1.0f, 0.25, 0.75, 1.5, 1.0},
        {-3, -1, -1, -1, Mode::ByMask, 1.0f, 0, 255, 255, 1.0},
        {-3, -2, -2, -2, Mode::ByConstant, 0.5f, 0, 65535, 65535, 32768 * (1.0f / 65535)},
    };
    for (const Vec& v : vecs) {
        auto p = MakeDataProcessing_ipol3(v.tout, v.tx1, v.tx2, v.tm);
        p->SetParameter(v.param);
        // Holds the mask sample in the member's own mask type, because Classify reads it through
        // an untyped pointer.
        FrameworkTest::Block mask(v.tm);
        mask.set(0, v.m);
        // The result must not depend on the width: a lone sample, a run of 16 and one of 192 share
        // one expected value.
        for (int width : {1, 16, 64 * 3}) {
            // Mode selection goes in as a callback and is repeated for each width, since Process
            // sets the mode back to 0 once it has used it.
            const double got =
                processBlock(*p, {v.x1, v.x2, v.m}, width, [&] { selectMode(*p, v.mode, mask.data()); });
            EXPECT_FLOAT_EQ(got, v.expected)
                << v.tout << v.tx1 << v.tx2 << v.tm << " mode " << int(v.mode) << " w" << width;
        }
    }
    // Floats outside 0..1 saturate on their way into an integer type.
    auto s = MakeDataProcessing_ipol3(-2, -2, -3, -2);
    for (int width : {1, 16}) {
        EXPECT_EQ(processBlock(*s, {0, 2.0, 65535}, width, [&] { selectMode(*s, Mode::ByMask, nullptr); }), 65535);
        EXPECT_EQ(processBlock(*s, {0, -0.5, 65535}, width, [&] { selectMode(*s, Mode::ByMask, nullptr); }), 0);
        // NaN fails every ordered comparison, so what a clamp makes of it depends on its operand
        // order, and a plain C++ conversion of NaN to an integer is undefined. The expected 0
        // fixes one answer for both widths and levels.
        EXPECT_EQ(processBlock(*s, {0, std::nan(""), 65535}, width, [&] { selectMode(*s, Mode::ByMask, nullptr); }),
                  0);
    }
    // Negative zeros come out as +0.0 from the loop.
    auto f = MakeDataProcessing_ipol3(-3, -3, -3, -3);
    // In IEEE arithmetic the sum of two negative zeros is -0.0, so the positive sign is a property
    // of the loop worth pinning. It takes signbit to see it, as -0.0 == 0.0 holds.
    const double r = processBlock(*f, {-0.0, -0.0, 0.5}, 1, [&] { selectMode(*f, Mode::ByMask, nullptr); });
    EXPECT_FALSE(std::signbit(r));
}

TEST_P(Compositing, Ipol3ModeResetsAndFirstMaskSampleRules)
{
    auto p = MakeDataProcessing_ipol3(-1, -1, -1, -1);
    auto& mode = dynamic_cast<DataProcessing_ipol3<-1, -1, -1, -1>&>(*p).tileMode;
    p->SetParameter(1.0f);
    FrameworkTest::Block out(-1), a(-1), b(-1), m(-1);
    a.fill(0);
    b.fill(255);
    m.fill(0);
    // The first mask sample differs from all others, so output sample 40 tells which one was used:
    // 51 if the first sample serves the whole tile, 0 if each sample has its own.
    m.set(0, 51);
    mode = 2; // lerp by the first mask sample only
    // Process is called directly, without Classify, so the mode written by hand is the one it
    // sees.
    p->Process(out.data(), a.data(), b.data(), m.data(), ISize{64, 1}, 0);
    EXPECT_EQ(out.get(40), 51);
    // Process consumes the mode. A following tile that is not classified therefore runs in the
    // general mode 0 instead of inheriting a special case that does not hold for it.
    EXPECT_EQ(mode, 0);
    mode = 5; // unknown: lerp by scaled mask (weight full: the mask itself)
    p->Process(out.data(), a.data(), b.data(), m.data(), ISize{64, 1}, 0);
    EXPECT_EQ(out.get(0), 51);
    EXPECT_EQ(out.get(40), 0);
    EXPECT_EQ(mode, 0);
}

// Every ipol3 member in modes 1 and 0 on samples that every type holds
// exactly (k / 255): the result lies within one unit of the exact rational
// interpolation, the unit being the coarser of output and working type.
TEST_P(Compositing, Ipol3AllMembersAgainstExactArithmetic)
{
    const int codes[] = {-1, -2, -3};
    std::mt19937 rng(7);
    // Gives the same fraction k/255 in each type: k itself, k x 257 (as 255 x 257 = 65535), or k
    // times the float 1/255. Conversions between types then add no error of their own to the
    // comparison.
    auto sample = [](int code, int k) { return code == -1 ? k : code == -2 ? k * 257.0 : k * (1.0f / 255.0f); };
    for (int tout : codes)
        for (int tx1 : codes)
            for (int tx2 : codes)
                for (int tm : codes) {
                    auto p = MakeDataProcessing_ipol3(tout, tx1, tx2, tm);
                    // L is the working type of the images alone, used when the mask is taken as it
                    // is; W includes the mask and is used when the mask is scaled.
                    const int L = Simd::workingType({tx1, tx2}), W = Simd::workingType({tx1, tx2, tm});
                    for (int trial = 0; trial < 12; ++trial) {
                        const int ka = int(rng() % 256), kb = int(rng() % 256), km = int(rng() % 256);
                        const double a = ka / 255.0, b = kb / 255.0, t = km / 255.0;
                        for (Mode mode : {Mode::ByMask, Mode::ByScaledMask}) {
                            const bool scaled = mode == Mode::ByScaledMask;
                            p->SetParameter(scaled ? 0.5f : 1.0f);
                            const int work = scaled ? W : L;
                            // The reference has to use the weight the member really holds. An
                            // opacity of 0.5 is 128/255 in 8 bits and 32768/65535 in 16 bits, and
                            // only the float type keeps exactly 0.5. With a plain 0.5 the rounding
                            // of the weight would be counted as an interpolation error.
                            const double wf =
                                scaled ? (W == -3 ? 0.5 : (W == -1 ? 128.0 / 255 : 32768.0 / 65535)) : 1.0;
                            const double exact = (1 - t * wf) * a + t * wf * b;
                            const double unit =
                                std::max(1.0 / fullScale(work), tout == -3 ? 1e-6 : 1.0 / fullScale(tout));
                            const double got = processBlock(*p, {sample(tx1, ka), sample(tx2, kb), sample(tm, km)},
                                                            16, [&] { selectMode(*p, mode, nullptr); });
                            // Scaling rounds the product of mask and weight before the
                            // interpolation rounds again, so that mode is granted a second unit.
                            ASSERT_NEAR(got / fullScale(tout), exact, (scaled ? 2 : 1) * unit + 1e-6)
                                << tout << tx1 << tx2 << tm << " mode " << int(mode) << " " << ka << " " << kb << " "
                                << km;
                        }
                    }
                }
}

// ---- DataProcessing_ipol5 --------------------------------------------------

TEST_P(Compositing, Ipol5VectorsAndClassification)
{
    // Each image brings its own alpha. With t = m x opacity the colour is (x1 a1 (1-t) + x2 a2 t)
    // / (a1 (1-t) + a2 t). Second row: t = 128/255, the weights are 128 x 127/255 = 63.75 and 128,
    // and 255 x 63.75 / 191.75 = 84.8 gives 85.
    struct Vec {
        // Integer members round the premultiplied colour, which shows at tiny alphas: 1000 x 3 /
        // 65535 rounds to 0, so even opacity 0 yields 0 and not x1, while alpha 65535 returns 1000
        // unchanged.
        int tout, t1, t2, tm;
        float param;
        // An image whose alpha is 0 adds nothing: with a2 = 0 and opacity 0.5 the result is x1 =
        // 10. At full mask and full opacity, however, x2 is written even though its alpha is 0, as
        // x1 has no share left.
        double x1, a1, x2, a2, m, expected;
    } vecs[] = {
        {-1, -1, -1, -1, 1.0f, 200, 255, 100, 255, 128, 150},
        {-1, -1, -1, -1, 1.0f, 255, 128, 0, 255, 128, 85},
        {-1, -1, -1, -1, 0.5f, 255, 255, 0, 51, 255, 212},
        {-1, -1, -1, -1, 1.0f, 10, 1, 250, 1, 128, 128},
        {-1, -1, -1, -1, 0.999f, 10, 200, 250, 100, 255, 250},
        {-1, -1, -1, -1, 1.0f, 10, 200, 250, 100, 0, 10},
        {-1, -1, -1, -1, 1.0f, 10, 200, 250, 0, 255, 250},
        {-1, -1, -1, -1, 0.5f, 10, 200, 250, 0, 255, 10},
        {-1, -1, -1, -1, 0.5f, 10, 0, 250, 9, 255, 250},
        {-1, -3, -3, -3, 1.0f, 0.8, 0.5, 0.2, 0.25, 0.5, 153},
        {-2, -2, -2, -2, 0.0f, 1000, 3, 7, 9, 5, 0},
        {-2, -2, -2, -2, 0.0f, 1000, 65535, 7, 9, 5, 1000},
        {-2, -2, -2, -2, 0.5f, 60000, 65535, 0, 32768, 65535, 40000},
        {-2, -1, -1, -1, 0.5f, 200, 255, 100, 128, 255,
         (32125.0 * 65535) / 49344 - std::fmod(32125.0 * 65535, 49344) / 49344},
        {-3, -1, -1, -1, 0.5f, 200, 255, 100, 128, 255, 0.65104145},
        {-3, -3, -3, -3, 0.5f, 0.8, 1.0, 0.2, 0.5, 1.0, 0.6000000238},
        {-2, -1, -1, -1, 1.0f, 255, 1, 255, 128, 1, 65535},
        {-3, -1, -1, -1, 1.0f, 255, 1, 255, 128, 1, 1.0},
    };
    for (const Vec& v : vecs) {
        auto p = MakeDataProcessing_ipol5(v.tout, v.t1, v.t2, v.tm);
        ASSERT_TRUE(p);
        p->SetParameter(v.param);
        for (int width : {1, 64})
            EXPECT_FLOAT_EQ(processBlock(*p, {v.x1, v.a1, v.x2, v.a2, v.m}, width), v.expected)
                << v.tout << v.t1 << v.t2 << v.tm << " " << v.x1 << "," << v.a1 << "," << v.x2 << "," << v.a2 << ","
                << v.m;
    }

    // One type code covers an image and its alpha, so the four codes spread over six arguments:
    // output, x1, a1, x2, a2, mask. Index 6 and the wrapped -1 lie outside and give 0.
    auto p = MakeDataProcessing_ipol5(-1, -2, -3, -1);
    const int args[] = {-1, -2, -2, -3, -3, -1, 0};
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(p->ArgumentType(i), args[i]);
    EXPECT_EQ(p->ArgumentType(unsigned(-1)), 0);
    EXPECT_FALSE(MakeDataProcessing_ipol5(-1, -1, -1, 5));

    auto q = MakeDataProcessing_ipol5(-1, -1, -2, -1);
    const uint8_t z8 = 0, f8 = 255, x8 = 200;
    const uint16_t z16 = 0, x16 = 200 * 257;
    // An opacity just below 1 must not be taken for full, or a full mask would wrongly copy x2.
    q->SetParameter(0.999f);
    EXPECT_NE(q->Classify(nullptr, nullptr, nullptr, nullptr, &f8), 3);
    q->SetParameter(1.0f);
    // Results count the arguments x1, a1, x2, a2, mask, so x2 is 3. A full mask at full opacity
    // picks x2 before the zero alpha is looked at. Without that, two zero alphas or an empty mask
    // pick x1, and a zero a1 alone picks x2.
    EXPECT_EQ(q->Classify(nullptr, nullptr, nullptr, &z16, &f8), 3);
    EXPECT_EQ(q->Classify(nullptr, &z8, nullptr, &z16, nullptr), 1);
    EXPECT_EQ(q->Classify(nullptr, &z8, nullptr, nullptr, nullptr), 3);
    EXPECT_EQ(q->Classify(nullptr, nullptr, nullptr, nullptr, &z8), 1);
    // 200 in 8 bits and 200 x 257 in 16 bits are the same colour, so the interpolation cannot
    // change it and x1 is returned without knowing alphas or mask. The comparison has to be made
    // across types, not on raw values.
    EXPECT_EQ(q->Classify(&x8, nullptr, &x16, nullptr, nullptr), 1);
    const uint8_t m8 = 9, a8 = 9;
    const uint16_t y16 = 7, a16 = 5;
    // With all five arguments uniform one sample is enough (-1); a single varying one, here a2,
    // brings back the full run.
    EXPECT_EQ(q->Classify(&x8, &a8, &y16, &a16, &m8), -1);
    EXPECT_EQ(q->Classify(&x8, &a8, &y16, nullptr, &m8), 0);
}

TEST_P(Compositing, Ipol5FloatAlphasTooSmallForADivisor)
{
    // Both float alphas near 1e-6: the interpolated alpha has no 16-bit form,
    // so no division happens and x1 is written.
    auto p = MakeDataProcessing_ipol5(-1, -3, -3, -3);
    // The expected value is x1 merely converted: 0.3 x 255 = 76.5 rounds to 77, and below 0.3 x
    // 65535 = 19660.5 rounds to 19661. The colour 0.7 of x2 must leave no trace.
    EXPECT_EQ(processBlock(*p, {0.3, 1e-6, 0.7, 1e-6, 0.5}, 1), 77);
    auto p16 = MakeDataProcessing_ipol5(-2, -3, -3, -1);
    EXPECT_EQ(processBlock(*p16, {0.3, 2e-6, 0.7, 1e-6, 128}, 32), 19661);
    // An 8-bit alpha working type: the float alpha's 8-bit form is 0.
    auto q = MakeDataProcessing_ipol5(-3, -3, -1, -1);
    // The other term vanishes too: a2 = 100 at mask 1 is 100/255, which rounds to 0. The divisor
    // is thus 0 and x1 comes back as it was.
    EXPECT_FLOAT_EQ(processBlock(*q, {0.25, 1e-6, 0, 100, 1}, 1), 0.25f);
}

// ---- DataProcessing_blend --------------------------------------------------

// A NaN opacity or weight counts as 0 in all three families: the backdrop
// (first image) stays whatever the tile width, and no kernel sees NaN.
TEST(Compositing, NaNOpacityKeepsTheBackdrop)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto b = CreateDataProcessing_blend(-1, -1, -1, -1, -1);
    auto a = MakeDataProcessing_alpha_blend(-1, -1, -1);
    auto i = MakeDataProcessing_ipol3(-2, -2, -2, -2);
    // The loop borrows plain pointers; the three references keep ownership and are used again
    // below.
    for (auto* p : {b.get(), a.get(), i.get()}) {
        p->SetParameter(nan);
        // NaN is replaced when it is set, so the stored parameter equals 0. Left in place it would
        // fail the comparisons with 0 and 1 and slip past the shortcuts.
        EXPECT_EQ(p->parameter, 0.0f);
        EXPECT_TRUE(p->AlwaysClassify());
    }
    const uint8_t half = 128;
    // All arguments are uniform here, yet the answer is 1 and not -1: zero opacity is decided
    // first and the backdrop is copied, not computed.
    EXPECT_EQ(b->Classify(&half, &half, &half, &half), 1);
    EXPECT_EQ(a->Classify(&half, &half), 1);
    using Ipol16 = DataProcessing_ipol3<-2, -2, -2, -2>;
    EXPECT_EQ(dynamic_cast<Ipol16&>(*i).weight, 0);
}

TEST(Blend, FactoryAndClassification)
{
    // Type codes come in the order output, x1, a1, x2, a2. As in ipol3 the inputs alone set the
    // weight's scale: a single 16-bit alpha makes it 65535, and only float inputs leave it at 1.0.
    auto p = CreateDataProcessing_blend(-3, -1, -1, -3, -3);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->parameter, 1.0f);
    EXPECT_EQ((dynamic_cast<DataProcessing_blend<-3, -1, -1, -3, -3>&>(*p).weight), 255);
    EXPECT_EQ(
        (dynamic_cast<DataProcessing_blend<-1, -1, -1, -1, -2>&>(*CreateDataProcessing_blend(-1, -1, -1, -1, -2))
             .weight),
        65535);
    EXPECT_EQ(
        (dynamic_cast<DataProcessing_blend<-1, -3, -3, -3, -3>&>(*CreateDataProcessing_blend(-1, -3, -3, -3, -3))
             .weight),
        1.0f);
    EXPECT_EQ(p->ArgumentType(2), -1);
    EXPECT_EQ(p->ArgumentType(5), 0);
    EXPECT_FALSE(CreateDataProcessing_blend(-1, -1, -1, -1, -4));
    EXPECT_FALSE(CreateDataProcessing_blend(-1, 0, 0, -1, -1));
#ifdef NDEBUG
    // x1 and a1 must share a type. Breaking that is a programming error, unlike an unknown code,
    // which just gives an empty reference. The second call has both faults and still throws, so
    // the pairing is checked before the codes are looked up.
    EXPECT_THROW(CreateDataProcessing_blend(-1, -2, -1, -3, -1), std::logic_error);
    EXPECT_THROW(CreateDataProcessing_blend(-4, -2, -1, -1, -1), std::logic_error);
#else
    // Without NDEBUG the same call ends the process. EXPECT_DEATH runs it in a child process, and
    // the empty pattern accepts any message.
    EXPECT_DEATH(CreateDataProcessing_blend(-1, -2, -1, -3, -1), "");
#endif

    auto b = CreateDataProcessing_blend(-1, -1, -1, -1, -1);
    auto& type = dynamic_cast<DataProcessing_blend<-1, -1, -1, -1, -1>&>(*b).tileType;
    const uint8_t z = 0, f = 255, h = 128, v = 200;
    // Result 3 stands for x2, the third argument. It is right for a transparent backdrop at full
    // opacity and for an opaque source at full opacity; at 0.5 the opaque source still has to be
    // mixed. A zero source alpha or zero opacity gives 1, and -1 needs all four arguments uniform.
    struct Case {
        float p;
        const void *x1, *a1, *x2, *a2;
        // The types follow from what is known of the alphas: 2 for varying alphas at full opacity,
        // 3 and 5 for an opaque backdrop at full and reduced opacity, 4 for an opaque backdrop
        // with a uniform source alpha, 1 for a uniform source alpha over another backdrop, and 0
        // for the rest or for a shortcut.
        int result, type;
    } cases[] = {
        {0.0f, &v, &v, &v, &v, 1, 0},
        {1.0f, nullptr, &z, nullptr, nullptr, 3, 0},
        {1.0f, nullptr, &f, nullptr, nullptr, 0, 3},
        {0.5f, nullptr, &f, nullptr, nullptr, 0, 5},
        {0.5f, nullptr, &f, nullptr, &z, 1, 0},
        {1.0f, nullptr, &f, nullptr, &f, 3, 0},
        {0.5f, nullptr, &f, nullptr, &f, 0, 4},
        {0.5f, &v, &f, &v, &f, -1, 4},
        {1.0f, nullptr, nullptr, nullptr, nullptr, 0, 2},
        {0.5f, nullptr, nullptr, nullptr, nullptr, 0, 0},
        {0.5f, nullptr, &h, nullptr, &v, 0, 1},
        {0.5f, &v, &h, &v, &v, -1, 1},
        {0.5f, &v, nullptr, &v, &v, 0, 1},
        {1.0f, nullptr, &h, nullptr, &z, 1, 0},
    };
    for (const Case& c : cases) {
        b->SetParameter(c.p);
        type = 0;
        EXPECT_EQ(b->Classify(c.x1, c.a1, c.x2, c.a2), c.result) << &c - cases;
        EXPECT_EQ(type, c.type) << &c - cases;
    }
    auto w = CreateDataProcessing_blend(-1, -1, -1, -2, -1);
    w->SetParameter(0.001f);
    EXPECT_EQ((dynamic_cast<DataProcessing_blend<-1, -1, -1, -2, -1>&>(*w).weight), 66);
}

TEST_P(Compositing, BlendVectors)
{
    auto b = CreateDataProcessing_blend(-1, -1, -1, -1, -1);
    auto& type = dynamic_cast<DataProcessing_blend<-1, -1, -1, -1, -1>&>(*b).tileType;
    // Writes the tile type directly, bypassing Classify, which could answer such uniform samples
    // with a shortcut. The type is captured by reference and the number by value, so the callback
    // stays valid after this lambda returns.
    auto with = [&](int t) { return [&type, t] { type = t; }; };
    b->SetParameter(1.0f);
    for (int x1 : {0, 77, 255})
        EXPECT_EQ(processBlock(*b, {double(x1), 90, 33, 255}, 16, with(2)), 33); // opaque source
    EXPECT_EQ(processBlock(*b, {44, 0, 33, 120}, 16, with(2)), 33);              // transparent backdrop
    EXPECT_EQ(processBlock(*b, {0, 255, 255, 128}, 1, with(3)), 128);
    EXPECT_EQ(processBlock(*b, {0, 255, 255, 128}, 32, with(3)), 128);
    b->SetParameter(0.5f);
    // Opacity 0.5 is the weight 128, and 200 x 128/255 = 100.4 gives a source alpha of 100. White
    // over opaque black then shows that alpha as the colour.
    EXPECT_EQ(processBlock(*b, {0, 255, 255, 200}, 1, with(4)), 100);
    // Type 7 is not a known one and runs as the general case. There the resulting alpha is 0, no
    // division is possible, and the backdrop colour 10 is kept.
    EXPECT_EQ(processBlock(*b, {10, 0, 20, 0}, 1, with(7)), 10); // both alphas 0
    EXPECT_EQ(type, 0);
    auto b16 = CreateDataProcessing_blend(-1, -2, -2, -2, -2);
    // With both alphas 0 the backdrop is only converted, which pins where the step from 16 to 8
    // bits lies: 129 still becomes 0, 130 is the first to become 1.
    EXPECT_EQ(processBlock(*b16, {129, 0, 5, 0}, 1), 0);
    EXPECT_EQ(processBlock(*b16, {130, 0, 5, 0}, 1), 1);
}

// Source-over of random in-range samples for every member, tile types
// General (opacity 0.7) and MaskSourceAlpha: within one output unit of the
// double-precision formula.
TEST_P(Compositing, SourceOverAllMembersAgainstDouble)
{
    const int codes[] = {-1, -2, -3};
    std::mt19937 rng(11);
    auto draw = [&](int code) {
        // Float samples are cast to float and back, so the reference formula starts from exactly
        // the value the member reads.
        return code == -3 ? double(float(std::uniform_real_distribution<double>(0, 1)(rng)))
                          : double(rng() % (code == -1 ? 256u : 65536u));
    };
    for (int tout : codes)
        for (int tx1 : codes)
            for (int tx2 : codes)
                for (int ta2 : codes) {
                    // tx1 is passed twice because backdrop colour and alpha have to share one
                    // type.
                    auto b = CreateDataProcessing_blend(tout, tx1, tx1, tx2, ta2);
                    for (int trial = 0; trial < 20; ++trial) {
                        const double x1 = draw(tx1), a1 = draw(tx1), x2 = draw(tx2), a2 = draw(ta2);
                        for (float opacity : {0.7f, 1.0f}) {
                            b->SetParameter(opacity);
                            const double cb = x1 / fullScale(tx1), ab = a1 / fullScale(tx1), cs = x2 / fullScale(tx2);
                            const double as = a2 / fullScale(ta2) * opacity;
                            // Union of the two coverages. Its zero case has to be caught before
                            // the division below, and it then stands for the unchanged backdrop,
                            // as in the members.
                            const double ar = ab + as - ab * as;
                            const double exact = ar == 0 ? cb : (as * cs + cb * ab * (1 - as)) / ar;
                            // Widths 16 and 5 alternate, so full runs and short remainders are
                            // both covered. The all-null Classify picks the general type at 0.7
                            // and the full-opacity type at 1.0.
                            const double got = processBlock(*b, {x1, a1, x2, a2}, trial % 2 ? 16 : 5,
                                                            [&] { b->Classify(nullptr, nullptr, nullptr, nullptr); });
                            const double tol = tout == -3 ? 2e-6 : 1.0;
                            ASSERT_NEAR(got, exact * fullScale(tout), tol)
                                << tout << tx1 << tx2 << ta2 << " " << x1 << "," << a1 << "," << x2 << "," << a2;
                        }
                    }
                }
}

// ---- DataProcessing_alpha_blend ---------------------------------------------

TEST(AlphaBlend, Classification)
{
    // Combines two alphas as u1 + u2 w - u1 u2 w, without colours.
    auto p = MakeDataProcessing_alpha_blend(-1, -1, -1);
    auto& mode = dynamic_cast<DataProcessing_alpha_blend<-1, -1, -1>&>(*p).tileMode;
    EXPECT_EQ(p->parameter, 1.0f);
    EXPECT_TRUE(p->AlwaysClassify());
    const uint8_t z = 0, f = 255, u50 = 50, u100 = 100, u200 = 200;
    // Result 1 is the backdrop alpha, right when it is opaque or when the source adds nothing; 2
    // is the source alpha, right over an empty backdrop at full opacity or for an opaque source at
    // full opacity. Opacities outside 0..1 act like the nearer end: -1 as 0 and 2 as 1.
    struct Case {
        float p;
        const void *u1, *u2;
        // Over an empty backdrop only the scaled source is left, in mode 3 if it is uniform and in
        // mode 4 if it varies. Two empty alphas give 2, which is as good as 1 since both are 0.
        int result, mode;
    } cases[] = {
        {0.0f, &u50, &u200, 1, 0},  {-1.0f, nullptr, nullptr, 1, 0}, {0.5f, &f, nullptr, 1, 0},
        {1.0f, &z, &u200, 2, 0},    {0.5f, &z, &u200, -1, 3},        {0.5f, &z, &z, 2, 0},
        {0.5f, &z, nullptr, 0, 4},  {1.0f, nullptr, nullptr, 0, 2},  {0.5f, nullptr, nullptr, 0, 0},
        {0.5f, nullptr, &z, 1, 0},  {1.0f, &u50, &f, 2, 0},          {0.5f, &u50, &f, -1, 1},
        {0.5f, &u50, &u100, -1, 1}, {0.5f, nullptr, &u100, 0, 1},    {2.0f, nullptr, nullptr, 0, 2},
    };
    for (const Case& c : cases) {
        p->SetParameter(c.p);
        mode = 0;
        EXPECT_EQ(p->Classify(c.u1, c.u2), c.result) << &c - cases;
        EXPECT_EQ(mode, c.mode) << &c - cases;
    }
    EXPECT_FALSE(MakeDataProcessing_alpha_blend(-1, -5, -1));
}

TEST_P(Compositing, AlphaBlendVectors)
{
    auto p = MakeDataProcessing_alpha_blend(-1, -1, -1);
    auto& mode = dynamic_cast<DataProcessing_alpha_blend<-1, -1, -1>&>(*p).tileMode;
    auto with = [&](int m) { return [&mode, m] { mode = m; }; };
    p->SetParameter(0.5f);
    EXPECT_EQ(processBlock(*p, {0, 200}, 1, with(3)), 100);
    // 100 at weight 128 is 50, and 50 + 50 - 50 x 50/255 = 90.2 gives 90.
    EXPECT_EQ(processBlock(*p, {50, 100}, 1, with(1)), 90);
    EXPECT_EQ(mode, 0);
    p->SetParameter(0.3f);
    // A uniform a2 of 58 (ConstantSourceAlpha): scaled once in integers on
    // both paths, unlike the same samples in a varied tile.
    const uint8_t a58 = 58;
    auto constant = [&] {
        ASSERT_EQ(p->Classify(nullptr, &a58), 0);
        ASSERT_EQ(mode, 1);
    };
    // The weight of 0.3 is 76.5 rounded to 77, and 58 x 77/255 = 17.5 rounds up to 18. In the
    // varied tile the opacity is not rounded first, so 58 x 0.3 = 17.4 gives 17. Hence two right
    // answers for the same samples.
    EXPECT_EQ(processBlock(*p, {0, 58}, 7, constant), 18);
    EXPECT_EQ(processBlock(*p, {0, 58}, 16, constant), 18);
    EXPECT_EQ(processBlock(*p, {0, 58}, 16), 17);
    auto f = MakeDataProcessing_alpha_blend(-3, -3, -3);
    auto& fmode = dynamic_cast<DataProcessing_alpha_blend<-3, -3, -3>&>(*f).tileMode;
    f->SetParameter(0.5f);
    EXPECT_FLOAT_EQ(processBlock(*f, {0, 0.8}, 1, [&] { fmode = 3; }), 0.4f);
    EXPECT_FLOAT_EQ(processBlock(*f, {0.5, 0.5}, 32), 0.625f);
    auto m = MakeDataProcessing_alpha_blend(-2, -1, -3);
    m->SetParameter(1.0f);
    // Either alpha being opaque makes the result opaque, and it must reach the exact maximum: 255
    // has to widen to 65535 whatever the second alpha is, and a float 1.0 has to do the same over
    // an empty backdrop.
    EXPECT_EQ(processBlock(*m, {255, 0.3}, 16, [&] { m->Classify(nullptr, nullptr); }), 65535);
    EXPECT_EQ(processBlock(*m, {0, 1.0}, 64, [&] { m->Classify(nullptr, nullptr); }), 65535);
}

// ---- Through the driver ---------------------------------------------------

namespace {
// Samples are k/999 with k from 0 to 999, so both ends of the range can occur. Integer types get
// them scaled and rounded, and the same seed gives the same plane each time.
DataChannel randomChannel(int type, int w, int h, unsigned seed, bool opaqueish = false)
{
    DataChannel c(ISize{w, h}, type);
    std::mt19937 rng(seed);
    // Four bytes per sample fit the largest type, the float; smaller ones are packed tightly at
    // the front, which is the row stride passed to setData.
    std::vector<unsigned char> bytes(std::size_t(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        const double u = opaqueish ? 0.5 + 0.5 * ((rng() % 1000) / 999.0) : (rng() % 1000) / 999.0;
        FrameworkTest::storeSample(type, bytes.data() + i * FrameworkTest::elementSize(type),
                                   type == -3 ? u : std::round(u * fullScale(type)));
    }
    setData(c, c.rect(), bytes.data(), unsigned(w * FrameworkTest::elementSize(type)));
    return c;
}

// Rows are copied out without padding, so two results of the same type and size can be compared
// byte by byte.
std::vector<unsigned char> contents(const DataChannel& c)
{
    std::vector<unsigned char> v(std::size_t(c.width()) * c.height() * c.elementSize());
    getData(c, c.rect(), v.data(), unsigned(c.width() * c.elementSize()));
    return v;
}
} // namespace

TEST_P(Compositing, InPlaceEqualsOutOfPlace)
{
    const IRect target{3, 5, 180, 140};
    for (int type : {-1, -2, -3}) {
        DataChannel x1 = randomChannel(type, 200, 150, 1), x2 = randomChannel(type, 200, 150, 2);
        DataChannel m = randomChannel(-1, 200, 150, 3), a1 = randomChannel(type, 200, 150, 4);
        DataChannel a2 = randomChannel(type, 200, 150, 5);
        const uint8_t zero = 0;
        m.fill(IRect{64, 0, 128, 64}, &zero); // a uniform mask tile too

        auto ipol = MakeDataProcessing_ipol3(type, type, type, -1);
        ipol->SetParameter(0.6f);
        // The copy serves as both input and output of the second run, and x2 itself must stay as
        // it was, since it supplies the samples outside the target below.
        DataChannel separate(ISize{200, 150}, type), inPlace(x2);
        OutputRecord r1{&separate, IRegion(target)}, r2{&inPlace, IRegion(target)};
        RunProcessing(*ipol, r1, InputRecord{&x1, {0, 0}}, InputRecord{&x2, {0, 0}}, InputRecord{&m, {0, 0}});
        RunProcessing(*ipol, r2, InputRecord{&x1, {0, 0}}, InputRecord{&inPlace, {0, 0}}, InputRecord{&m, {0, 0}});
        DataChannel::copyRect(separate, x2, IRect{0, 0, 200, 150}.intersected(IRect{0, 0, 200, 5}), {0, 0});
        // Outside the target the in-place plane still holds x2. Copying the same samples into the
        // separate plane lets the whole planes be compared, which also catches a write beyond the
        // target.
        IRegion rest(IRect{0, 0, 200, 150});
        rest.subtract(IRegion(target));
        DataChannel::copyRegion(separate, x2, rest, {0, 0});
        EXPECT_EQ(contents(separate), contents(inPlace)) << "ipol3 " << type;

        auto blend = CreateDataProcessing_blend(type, type, type, type, type);
        blend->SetParameter(0.8f);
        DataChannel sep2(ISize{200, 150}, type), inPlace2(x1);
        OutputRecord r3{&sep2, IRegion(target)}, r4{&inPlace2, IRegion(target)};
        // The source is shifted by (7, -3) and no longer covers the whole target, so its edges do
        // not line up with the backdrop's.
        RunProcessing(*blend, r3, InputRecord{&x1, {0, 0}}, InputRecord{&a1, {0, 0}}, InputRecord{&x2, {7, -3}},
                      InputRecord{&a2, {7, -3}});
        RunProcessing(*blend, r4, InputRecord{&inPlace2, {0, 0}}, InputRecord{&a1, {0, 0}}, InputRecord{&x2, {7, -3}},
                      InputRecord{&a2, {7, -3}});
        const auto s = contents(sep2), p = contents(inPlace2), orig = contents(x1);
        const int es = FrameworkTest::elementSize(type);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                // The shifted source reaches from x = 7 to 206 and y = -3 to 146. Target columns 3
                // to 6 therefore have no source sample, are not processed, and must keep the
                // original backdrop just like the samples outside the target.
                const bool inside = target.contains(x, y) && x >= 7 && y < 147;
                const std::size_t i = (std::size_t(y) * 200 + x) * es;
                // Compared bit by bit, floats included: reading and writing the same memory must
                // not change even the last digit.
                ASSERT_EQ(0, std::memcmp(&p[i], inside ? &s[i] : &orig[i], std::size_t(es)))
                    << type << " " << x << "," << y;
            }
    }
}

// ImageMagick's source-over of an 8-bit RGBA layer onto an 8-bit RGBA
// backdrop, against the blend family (colours) and the alpha blend family
// (alpha), within one unit.
TEST_P(Compositing, SourceOverAgreesWithImageMagick)
{
    // The external tool is optional, so its absence skips the test and does not fail it.
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick convert is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int w = 96, h = 80;
    QImage back(w, h, QImage::Format_ARGB32), layer(w, h, QImage::Format_ARGB32);
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Some opaque, some transparent regions, the rest random.
            const int ab = x < 20 ? 255 : x < 30 ? 0 : int(rng() % 256);
            // The layer's bands run across the backdrop's, so every pairing of opaque, transparent
            // and random alpha occurs somewhere.
            const int al = y < 10 ? 255 : y < 20 ? 0 : int(rng() % 256);
            back.setPixel(x, y, qRgba(rng() % 256, rng() % 256, rng() % 256, ab));
            layer.setPixel(x, y, qRgba(rng() % 256, rng() % 256, rng() % 256, al));
        }
    // PNG stores the samples without loss, so a difference stems from the compositing and not from
    // the file.
    const QString b = dir.filePath("back.png"), l = dir.filePath("layer.png"), o = dir.filePath("out.png");
    ASSERT_TRUE(back.save(b) && layer.save(l));
    QProcess proc;
    // The backdrop comes first and the layer second. The PNG32 prefix forces an 8-bit RGBA result.
    proc.start(convert, {b, l, "-compose", "over", "-composite", "PNG32:" + o});
    ASSERT_TRUE(proc.waitForFinished(30000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    QImage ref(o);
    ASSERT_FALSE(ref.isNull());
    // ARGB32 is not premultiplied and fixes the places of the channels, which the shifts below
    // count on: alpha 24, red 16, green 8, blue 0.
    ref = ref.convertToFormat(QImage::Format_ARGB32);

    auto plane = [&](const QImage& img, int shift) {
        DataChannel c(ISize{w, h}, -1);
        std::vector<uint8_t> v(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                v[std::size_t(y) * w + x] = uint8_t(img.pixel(x, y) >> shift);
        setData(c, c.rect(), v.data(), unsigned(w));
        return c;
    };
    DataChannel backA = plane(back, 24), layerA = plane(layer, 24);
    auto blend = CreateDataProcessing_blend(-1, -1, -1, -1, -1);
    auto alpha = MakeDataProcessing_alpha_blend(-1, -1, -1);
    int worst = 0;
    for (int shift : {16, 8, 0, 24}) {
        // The output starts as the backdrop's own channel and is also the first input, so this
        // comparison covers in-place use as well.
        DataChannel out = plane(back, shift), lc = plane(layer, shift);
        OutputRecord rec{&out, IRegion(out.rect())};
        // The blend family yields colours only. The resulting alpha has to come from the alpha
        // family, fed with the same two alpha planes.
        if (shift == 24)
            RunProcessing(*alpha, rec, InputRecord{&backA, {0, 0}}, InputRecord{&layerA, {0, 0}});
        else
            RunProcessing(*blend, rec, InputRecord{&out, {0, 0}}, InputRecord{&backA, {0, 0}},
                          InputRecord{&lc, {0, 0}}, InputRecord{&layerA, {0, 0}});
        std::vector<uint8_t> v(std::size_t(w) * h);
        getData(out, out.rect(), v.data(), unsigned(w));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb r = ref.pixel(x, y);
                if (qAlpha(r) == 0 && shift != 24)
                    continue; // colour of a transparent result is undefined
                const int d = std::abs(int(v[std::size_t(y) * w + x]) - int((r >> shift) & 0xff));
                worst = std::max(worst, d);
                ASSERT_LE(d, 1) << "channel shift " << shift << " at " << x << "," << y;
            }
    }
    RecordProperty("largest difference", worst);
}

// ---- Whole planes at both levels ------------------------------------------

namespace {

// A random plane of one type with whole tiles of 0 at `zero` and of the
// maximum at `full` (rectangles in tile units), so that every tile type of
// the families turns up; the edge tiles are narrower than a kernel group.
DataChannel planeWithTiles(int type, unsigned seed, IRect zero, IRect full)
{
    DataChannel c = randomChannel(type, 200, 150, seed);
    // Turns tile units into samples at 64 per tile. In a plane of 200 x 150 this leaves a last
    // column 8 wide and a last row 22 high. An empty rectangle fills nothing and leaves the plane
    // random.
    auto tiles = [](IRect r) { return IRect{r.left * 64, r.top * 64, r.right * 64, r.bottom * 64}; };
    // Four zero bytes are the value 0 in each of the three types. Further down storeSample puts
    // the maximum into the same buffer in the plane's type.
    uint32_t v = 0;
    c.fill(tiles(zero), &v);
    FrameworkTest::storeSample(type, &v, fullScale(type));
    c.fill(tiles(full), &v);
    return c;
}

using Inputs = std::vector<const DataChannel*>;

// The input count picks the driver's overload: two for alpha_blend, three for ipol3, otherwise
// four. The list must hold two to four planes, which stay owned by the caller.
std::vector<unsigned char> runWhole(BaseDataProcessing& p, int tout, const Inputs& in)
{
    DataChannel out(ISize{200, 150}, tout);
    OutputRecord rec{&out, IRegion(out.rect())};
    auto r = [&](int k) { return InputRecord{in[std::size_t(k)], {0, 0}}; };
    if (in.size() == 2)
        RunProcessing(p, rec, r(0), r(1));
    else if (in.size() == 3)
        RunProcessing(p, rec, r(0), r(1), r(2));
    else
        RunProcessing(p, rec, r(0), r(1), r(2), r(3));
    return contents(out);
}

} // namespace

// The three families on whole planes through RunProcessing at levels 0 and
// 1: every sample that differs is a rounding tie of the unit result r (the
// float member's result at level 0) - v = r x max an exact half, which the
// kernels round to even, or the float just below one half, whose v + 0.5
// the loops round up - or a float output that the loop's quotient took past
// 1 and the kernel stores at its cap of 1.0.
TEST(CompositingPaths, WholePlanesDifferOnlyAtTiesAndTheCap)
{
    if (Simd::level() < 1)
        GTEST_SKIP() << "no SSSE3";
    struct Types {
        int out, x1, x2, a2;
    };
    const Types table[] = {{-1, -1, -1, -1}, {-2, -2, -2, -2}, {-3, -3, -3, -3}, {-1, -2, -3, -1},
                           {-2, -1, -1, -3}, {-1, -3, -3, -3}, {-3, -1, -1, -1}, {-1, -1, -1, -3}};
    int ties = 0, caps = 0;
    for (const Types& t : table) {
        // a1 and a2 (or the mask) empty and opaque on different tiles.
        DataChannel x1 = planeWithTiles(t.x1, 1, {}, {}), x2 = planeWithTiles(t.x2, 2, {}, {});
        // Tile (0,0) is empty in both alphas and (1,0) opaque in both; (0,1) is empty in a1 alone
        // and (2,0) opaque in a2 alone. The remaining tiles are random and take the general case.
        DataChannel a1 = planeWithTiles(t.x1, 3, IRect{0, 0, 1, 2}, IRect{1, 0, 2, 1});
        DataChannel a2 = planeWithTiles(t.a2, 4, IRect{0, 0, 1, 1}, IRect{1, 0, 3, 1});
        // Has the type of a2, since the alpha members are built here with one type for both
        // inputs. Its uniform tiles lie where a2 is random, so each alpha is also met alone.
        DataChannel a1b = planeWithTiles(t.a2, 5, IRect{2, 1, 3, 2}, IRect{1, 1, 2, 2});
        struct Member {
            const char* name;
            // Takes the output type as an argument, so that the same member can be built a second
            // time with a float output.
            std::function<DataProcessingRef(int tout)> make;
            Inputs in;
        };
        const Member members[] = {
            {"blend",
             [&](int o) { return CreateDataProcessing_blend(o, t.x1, t.x1, t.x2, t.a2); },
             {&x1, &a1, &x2, &a2}},
            {"alpha_blend", [&](int o) { return MakeDataProcessing_alpha_blend(o, t.a2, t.a2); }, {&a1b, &a2}},
            {"ipol3", [&](int o) { return MakeDataProcessing_ipol3(o, t.x1, t.x2, t.a2); }, {&x1, &x2, &a2}},
        };
        for (const Member& m : members) {
            // 0.6 x 255 and 0.6 x 65535 are no ties: the alpha-scale mode
            // rounds its weight as each path rounds.
            for (float parameter : {1.0f, 0.6f}) {
                const std::string what = std::string(m.name) + " " + std::to_string(t.out) + "," +
                                         std::to_string(t.x1) + "," + std::to_string(t.x2) + "," +
                                         std::to_string(t.a2) + " at " + std::to_string(parameter);
                DataProcessingRef p = m.make(t.out), f = m.make(-3);
                p->SetParameter(parameter);
                f->SetParameter(parameter);
                const auto kernel = runWhole(*p, t.out, m.in);
                std::vector<unsigned char> loop, unit;
                {
                    // The override must end with this block. Otherwise the kernel run of the next
                    // parameter would also happen at level 0 and the comparison would hold
                    // trivially.
                    Simd::ScopedLevelOverride level0(0);
                    loop = runWhole(*p, t.out, m.in);
                    // The float member's result is the value before it is scaled to the output
                    // type, which is what the decision about a tie needs.
                    unit = runWhole(*f, -3, m.in);
                }
                const int es = FrameworkTest::elementSize(t.out);
                const double max = fullScale(t.out);
                for (int i = 0; i < 200 * 150; ++i) {
                    const double a = FrameworkTest::loadSample(t.out, &loop[std::size_t(i) * es]);
                    const double b = FrameworkTest::loadSample(t.out, &kernel[std::size_t(i) * es]);
                    if (a == b)
                        continue;
                    if (t.out == -3) {
                        // For a float output just one difference is accepted, the loop above 1 and
                        // the kernel at exactly 1.0. Any other deviation, even in the last bit,
                        // fails.
                        ASSERT_TRUE(b == 1.0 && a > 1.0)
                            << what << " sample " << i << ": loop " << a << ", kernel " << b;
                        ++caps;
                        continue;
                    }
                    // Multiplied in single precision on purpose: whether a value lands on an exact
                    // half depends on float rounding, and a double product could miss the tie.
                    const float v = float(FrameworkTest::loadSample(-3, &unit[std::size_t(i) * 4])) * float(max);
                    // At v = 126.5 the loop gives 127 and the kernel the even 126; at 127.5 both
                    // give 128 and no difference is seen. The odd constant is the float just below
                    // 0.5: adding 0.5f rounds to 1.0, so the loop stores 1 and the kernel 0.
                    const bool tie = v - std::floor(v) == 0.5f || v == 0.49999997f;
                    // Being a tie is not enough: each path must also have rounded in its own way.
                    // nearbyint rounds halves to even under the default floating-point rounding
                    // mode, which this check relies on.
                    ASSERT_TRUE(tie && a == std::trunc(v + 0.5f) && b == std::nearbyint(v))
                        << what << " sample " << i << ": loop " << a << ", kernel " << b << ", v " << v;
                    ++ties;
                }
            }
        }
    }
    // The counts go into the test report for information and are not checked against a limit.
    RecordProperty("ties", ties);
    RecordProperty("caps", caps);
}
