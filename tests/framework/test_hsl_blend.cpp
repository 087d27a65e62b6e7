// The HSL family: the precomputed mode result x3 composited by the alphas
// and the opacity through the five-input driver. Its factory, argument
// types and classification; the documented vectors; x3 taken as stored under
// inverted; opacity 0 and transparent tiles leaving the backdrop as it is.

#include "BlendTesting.h"

#include "datastorage/ConvertSamples.h"
#include "datastorage/DataProcessingHSL.h"
#include "datastorage/RunProcessing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace BlendTest;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

DataProcessingRef makeHSL(const Codes& c, float opacity = 1.0f, bool inverted = false)
{
    // The codes go in as out, x1, a1, x2, a2, x3. Codes has no entry for a1, so x1's code is given
    // twice: the factory refuses a backdrop alpha whose type differs from the backdrop's, and x3
    // has to be float (-3).
    DataProcessingRef p = CreateDataProcessingHSL(c.out, c.x1, c.x1, c.x2, c.a2, -3);
    p->SetParameter(opacity);
    p->inverted = inverted;
    return p;
}

// One element of every input repeated over the given width, through the
// five-input Process; the value stored (all equal, nothing past the width).
double runHSL(const Codes& c, const double (&in)[5], float opacity, bool inverted, int width = 17)
{
    DataProcessingRef p = makeHSL(c, opacity, inverted);
    Tiles t(c);
    FrameworkTest::Block x3(-3);
    t.x1.fill(in[0]);
    t.a1.fill(in[1]);
    t.x2.fill(in[2]);
    t.a2.fill(in[3]);
    x3.fill(in[4]);
    // 12 marks the output as untouched. After the run the element at index width must still hold
    // it, which would fail if Process rounded the row up to a full vector. width must therefore
    // stay below the number of elements in the block.
    t.out.fill(12.0);
    p->Process(t.out.data(), t.x1.data(), t.a1.data(), t.x2.data(), t.a2.data(), x3.data(), ISize{width, 1}, 0);
    for (int i = 1; i < width; ++i)
        EXPECT_TRUE(sameSample(c.out, t.out.get(i), t.out.get(0))) << "element " << i;
    EXPECT_EQ(t.out.get(width), 12.0) << "beyond the width";
    return t.out.get(0);
}

// Counts the Process calls and forwards them unchanged, so a test can tell a tile settled by
// classification from one that was computed. The using declaration keeps Base's other overloads
// visible, which the override would otherwise hide by name.
template <class Base>
struct Recorded : Base {
    using Base::Process;
    void Process(void* out, const void* x1, const void* a1, const void* x2, const void* a2, const void* x3,
                 const ISize& size, int tile) override
    {
        ++calls;
        Base::Process(out, x1, a1, x2, a2, x3, size, tile);
    }
    int calls = 0;
};

void run5(BaseDataProcessing& p, DataChannel& out, const DataChannel& x1, const DataChannel& a1,
          const DataChannel& x2, const DataChannel& a2, const DataChannel& x3)
{
    OutputRecord rec{&out, IRegion(out.rect())};
    RunProcessing(p, rec, InputRecord{&x1, {0, 0}}, InputRecord{&a1, {0, 0}}, InputRecord{&x2, {0, 0}},
                  InputRecord{&a2, {0, 0}}, InputRecord{&x3, {0, 0}});
}

} // namespace

TEST(HSLBlend, FactoryMakesEveryMemberAndRefusesOthers)
{
    for (const Codes& c : allCodes()) {
        DataProcessingRef p = CreateDataProcessingHSL(c.out, c.x1, c.x1, c.x2, c.a2, -3);
        ASSERT_TRUE(p) << c.str();
        const int args[] = {c.out, c.x1, c.x1, c.x2, c.a2, -3};
        for (unsigned i = 0; i < 6; ++i)
            EXPECT_EQ(p->ArgumentType(i), args[i]);
        EXPECT_EQ(p->ArgumentType(6), 0);
        // As an unsigned index -1 is the largest value there is, which a bound check done on a
        // signed number would let through.
        EXPECT_EQ(p->ArgumentType(unsigned(-1)), 0);
        EXPECT_EQ(p->parameter, 1.0f);
        EXPECT_FALSE(p->inverted);
    }
    // x2 and a2 have different codes, so a factory that swapped them would build another
    // instantiation and the cast would give null.
    EXPECT_TRUE((dynamic_cast<DataProcessingHSL<-2, -1, -1, -3, -2, -3>*>(
        CreateDataProcessingHSL(-2, -1, -1, -3, -2, -3).get())));
    EXPECT_FALSE(CreateDataProcessingHSL(-4, -1, -1, -1, -1, -3));
    EXPECT_FALSE(CreateDataProcessingHSL(-1, -1, -1, -1, 2, -3));
#ifdef NDEBUG
    // Codes that are valid types but break a rule of the family, an x3 that is not float or an a1
    // unlike x1, throw with NDEBUG and end the process without it. Unknown codes such as -4 or 2
    // give an empty reference instead.
    EXPECT_THROW(CreateDataProcessingHSL(-1, -1, -1, -1, -1, -1), std::logic_error);
    EXPECT_THROW(CreateDataProcessingHSL(-1, -1, -1, -1, -1, -2), std::logic_error);
    EXPECT_THROW(CreateDataProcessingHSL(-1, -2, -1, -1, -1, -3), std::logic_error);
#else
    EXPECT_DEATH(CreateDataProcessingHSL(-1, -1, -1, -1, -1, -1), "");
    EXPECT_DEATH(CreateDataProcessingHSL(-1, -2, -1, -1, -1, -3), "");
#endif
}

TEST(HSLBlend, ClassificationTable)
{
    const uint8_t u8[] = {0, 9};
    const float f32[] = {-0.0f, kNaN, 0.0f};
    const uint8_t x = 7;
    const float b = 0.5f;
    struct Case {
        float opacity;
        int ta1, ta2;
        const void* a1;
        const void* a2;
        bool others; // x1, x2 and x3 uniform
        // 1 means that the output is x1 as it stands, 0 that the tile needs Process, and -1 that
        // the inputs are uniform and one element is enough.
        int result;
    } cases[] = {
        {0.0f, -1, -1, nullptr, nullptr, false, 1}, // opacity 0: the backdrop, whatever the tiles
        {kNaN, -1, -1, nullptr, nullptr, false, 1}, // a NaN opacity counts as 0
        {0.5f, -1, -1, &u8[0], &u8[0], false, 1},   // nothing covers: every element keeps x1
        {0.5f, -1, -1, &u8[0], &u8[0], true, 1},
        {0.5f, -3, -1, &f32[0], &u8[0], false, 1}, // -0.0 is zero
        {0.5f, -3, -3, &f32[2], &f32[0], false, 1},
        {0.5f, -3, -1, &f32[1], &u8[0], false, 0}, // NaN is not
        {0.5f, -1, -1, &u8[0], nullptr, false, 0},
        {0.5f, -1, -1, nullptr, &u8[0], false, 0}, // a transparent source alone: the loop
        {0.5f, -1, -1, &u8[1], &u8[0], true, -1},
        {0.5f, -1, -1, &u8[1], &u8[1], true, -1},
        {0.5f, -1, -1, &u8[1], &u8[1], false, 0},
    };
    for (const Case& c : cases) {
        DataProcessingRef p = CreateDataProcessingHSL(-1, c.ta1, c.ta1, -1, c.ta2, -3);
        p->SetParameter(c.opacity);
        // A null pointer stands for a tile that is not uniform. The rows that set others use 8-bit
        // x1 and x2, so one byte can serve both; x3 is float and needs a value of its own.
        const void* o = c.others ? &x : nullptr;
        const void* o3 = c.others ? &b : nullptr;
        EXPECT_EQ(p->Classify(o, c.a1, o, c.a2, o3), c.result) << "case " << &c - cases;
        // Written as a negated comparison because NaN fails opacity > 0 just as it fails opacity
        // <= 0; this form puts NaN with 0.
        EXPECT_EQ(p->AlwaysClassify(), !(c.opacity > 0.0f));
    }
}

TEST(HSLBlend, DocumentedVectors)
{
    const Codes U8{-1, -1, -1, -1}, fFrom8{-3, -1, -1, -1}, u16FromF{-2, -3, -3, -3};
    // Over an opaque backdrop the output is (1 - a) x1 + a x3, with a = a2 x opacity: 100 at a2 =
    // 128 and x3 = 0.5 gives 49.8 + 64 = 113.8, stored as 114. An opaque source with x3 = 0.25
    // gives 63.75, so 64, and under inverted the complement 191. With a1 = 0, x3 has no weight and
    // x2 = 200 comes out. Integer outputs saturate an x3 outside 0..1, while the float output
    // keeps -0.5.
    const struct {
        Codes codes;
        double in[5]; // x1, a1, x2, a2, x3
        float opacity;
        bool inverted;
        double want;
    } vecs[] = {
        {U8, {100, 255, 200, 128, 0.5}, 1, false, 114},
        {U8, {100, 255, 200, 128, 0.5}, 1, true, 114},
        {U8, {100, 255, 200, 255, 0.25}, 1, false, 64},
        {U8, {100, 255, 200, 255, 0.25}, 1, true, 191},
        {U8, {100, 255, 200, 255, 1.0}, 1, false, 255},
        {U8, {100, 255, 200, 255, 1.0}, 1, true, 0},
        {U8, {100, 255, 200, 255, 1.5}, 1, false, 255},
        {U8, {100, 255, 200, 255, -0.5}, 1, false, 0},
        {fFrom8, {100, 255, 200, 255, -0.5}, 1, false, -0.5},
        {U8, {100, 0, 200, 255, 0.9}, 1, false, 200},
        {U8, {100, 0, 200, 255, 0.9}, 1, true, 200},
        {U8, {100, 0, 200, 0, 0.9}, 1, false, 100},
        {U8, {100, 0, 200, 0, 0.9}, 1, true, 100},
        {U8, {64, 255, 200, 255, 0.75}, 0.5f, false, 128},
        {U8, {77, 200, 200, 0, 0.75}, 0.3f, false, 77},
        {U8, {77, 200, 200, 255, 0.75}, 0, false, 77},
        {U8, {77, 13, 200, 255, 0.75}, 0, true, 77},
        {U8, {77, 200, 200, 255, kNaN}, 1, false, 0},
        {u16FromF, {0.5, 0, 0.1, 0, 0.9}, 1, false, 32768},
        {u16FromF, {0.5, 0, 0.1, 0, 0.9}, 1, true, 32767},
        {u16FromF, {0.3, 1, 0.1, 1, 2.0}, 1, false, 65535},
        {u16FromF, {0.3, 1, 0.1, 1, 0.5}, 1, true, 32767},
    };
    for (const auto& v : vecs)
        for (int width : {1, 16, 64}) {
            const double got = runHSL(v.codes, v.in, v.opacity, v.inverted, width);
            EXPECT_TRUE(sameSample(v.codes.out, got, v.want))
                << v.codes.str() << " vector " << &v - vecs << (v.inverted ? " inverted" : "") << ": " << got;
        }
}

// The five-input driver over whole channels: under inverted the colours are
// complemented and x3 is not; both paths of the output agree with the
// element formula; opacity 0 and transparent tiles leave the backdrop.
TEST(HSLBlend, ThroughTheFiveInputDriver)
{
    std::mt19937 rng(71);
    // Neither side is a multiple of the 64-element tile, so the last column of tiles is 22 wide
    // and the last row 36 high.
    const ISize size{150, 100};
    for (const Codes& c : {Codes{-1, -1, -1, -1}, Codes{-2, -1, -2, -3}, Codes{-3, -3, -1, -2}}) {
        const DataChannel x1 = randomChannel(size, c.x1, rng), a1 = randomChannel(size, c.x1, rng, 0.2);
        const DataChannel x2 = randomChannel(size, c.x2, rng), a2 = randomChannel(size, c.a2, rng, 0.2);
        const DataChannel x3 = randomChannel(size, -3, rng);
        // Inverted is the complement of plain on the complemented colours
        // with the same x3, bit for bit: x3 is never complemented.
        DataChannel inv(size, c.out), plain(size, c.out);
        run5(*makeHSL(c, 0.8f, true), inv, x1, a1, x2, a2, x3);
        DataChannel cx1(size, c.x1), cx2(size, c.x2);
        auto complementOf = [](const DataChannel& in, DataChannel& out) {
            std::vector<unsigned char> v = contents(in);
            const int es = in.elementSize();
            for (std::size_t i = 0; i < v.size() / es; ++i)
                FrameworkTest::storeSample(
                    int(in.type()), &v[i * es],
                    complementSample(int(in.type()), FrameworkTest::loadSample(int(in.type()), &v[i * es])));
            setData(out, out.rect(), v.data(), unsigned(in.width() * es));
        };
        complementOf(x1, cx1);
        complementOf(x2, cx2);
        // Only the colours go in complemented; a1, a2 and x3 are the channels of the inverted run.
        // Complementing this output must then give that run's result, and an x3 complemented under
        // inverted would break the equality.
        run5(*makeHSL(c, 0.8f, false), plain, cx1, a1, cx2, a2, x3);
        const auto vi = contents(inv), vp = contents(plain);
        const int es = FrameworkTest::elementSize(c.out);
        for (std::size_t i = 0; i < vi.size() / es; ++i) {
            const double got = FrameworkTest::loadSample(c.out, &vi[i * es]);
            const double want = complementSample(c.out, FrameworkTest::loadSample(c.out, &vp[i * es]));
            ASSERT_TRUE(sameSample(c.out, got, want))
                << c.str() << " element " << i << ": " << got << " for " << want;
        }
        // Opacity 0: the backdrop colour (converted), and Process never runs.
        Recorded<DataProcessingHSL<-1, -1, -1, -1, -1, -3>> zero;
        // Set before the run because the driver asks AlwaysClassify: the input tiles vary, and it
        // is the opacity of 0 that still lets classification settle them. The channels below are
        // 8-bit to match the fixed codes of this processor.
        zero.SetParameter(0.0f);
        const DataChannel y1 = randomChannel(size, -1, rng), b1 = randomChannel(size, -1, rng);
        const DataChannel y2 = randomChannel(size, -1, rng), b2 = randomChannel(size, -1, rng);
        DataChannel out(size, -1);
        run5(zero, out, y1, b1, y2, b2, x3);
        EXPECT_EQ(zero.calls, 0);
        EXPECT_EQ(contents(out), contents(y1));
    }
}

// A varied backdrop under tiles where both alphas are uniformly transparent
// comes out unchanged, element by element: in place without a write, into
// another type converted as the driver converts.
TEST(HSLBlend, TransparentTilesKeepAVariedBackdrop)
{
    std::mt19937 rng(73);
    const ISize size{128, 128};
    for (int tx1 : {-1, -2, -3}) {
        const DataChannel x1 = randomChannel(size, tx1, rng), x2 = randomChannel(size, -1, rng);
        const DataChannel x3 = randomChannel(size, -3, rng);
        DataChannel a1(size, tx1), a2(size, -1);
        // Four zero bytes hold a zero sample of each of the three types, so one variable can fill
        // both alphas.
        const uint32_t zero = 0;
        a1.fill(a1.rect(), &zero);
        a2.fill(a2.rect(), &zero);
        // Its codes are fixed to an 8-bit backdrop and output, so it is run only in the round
        // where tx1 is -1; the other rounds check the samples alone.
        Recorded<DataProcessingHSL<-1, -1, -1, -1, -1, -3>> probe;
        for (int tout : {-1, -2, -3}) {
            DataProcessingRef p = CreateDataProcessingHSL(tout, tx1, tx1, -1, -1, -3);
            p->SetParameter(0.6f);
            DataChannel out(size, tout);
            run5(*p, out, x1, a1, x2, a2, x3);
            std::vector<unsigned char> want(std::size_t(size.width) * size.height * FrameworkTest::elementSize(tout));
            const auto src = contents(x1);
            ConvertSamples(want.data(), src.data(), tout, tx1, size.width * size.height);
            EXPECT_EQ(contents(out), want) << "x1 " << tx1 << " out " << tout;
            // In place the output channel is also x1, which needs equal types. The run works on a
            // copy, since x1 is used again for the next output type.
            if (tout == tx1) {
                DataChannel inPlace(x1);
                run5(*p, inPlace, inPlace, a1, x2, a2, x3);
                EXPECT_EQ(contents(inPlace), src);
            }
        }
        if (tx1 == -1) {
            probe.SetParameter(0.6f);
            DataChannel out(size, -1);
            run5(probe, out, x1, a1, x2, a2, x3);
            EXPECT_EQ(probe.calls, 0);
        }
    }
}
