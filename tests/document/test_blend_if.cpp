// Blend If: the ranges, their persistence, the kernels' test values and
// weights on every sample type, and how the filter thins a layer's alpha.
#include "BlendFixture.h"

#include "document/blend/BlendIfKernels.h"
#include "document/blend/LayerCombiner.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <random>

using namespace Veltrin;
using namespace Veltrin::Document;
using namespace Veltrin::Document::Detail;
using namespace BlendFixture;

namespace {

template <int T>
void set(DP_BlendIf<T>& k, double a, double b, double c, double d)
{
    // The casts bring the thresholds to the kernel's sample type, so callers pass them already
    // scaled: 0 to 255 for 8 bits, 0 to 65535 for 16 bits, 0 to 1 for floats.
    k.MinBeg = Simd::Sample<T>(a);
    k.MinEnd = Simd::Sample<T>(b);
    k.MaxBeg = Simd::Sample<T>(c);
    k.MaxEnd = Simd::Sample<T>(d);
}

// The weight rule as the documentation of the ranges states it, in 8 bits.
int rule8(int v, int a, int mb, int me, int xb, int xe)
{
    if (v < mb || v > xe)
        return 0;
    // Rising ramp. With thresholds 50 and 100, a value of 75 gives 25 * 255 / 50 = 127, and an
    // alpha of 255 becomes (127 * 255 + 127) / 255 = 127. The inequality test keeps the divisor
    // from being zero. This ramp comes first, so it wins where the two overlap.
    if (mb != me && mb <= v && v <= me)
        return ((v - mb) * 255 / (me - mb) * a + 127) / 255;
    // Falling ramp: the full alpha at xb and 0 at xe. The quotient is truncated before it is
    // subtracted from 255, and the kernels must round in the same order to match.
    if (xb != xe && xb <= v && v <= xe)
        return ((255 - (v - xb) * 255 / (xe - xb)) * a + 127) / 255;
    return a;
}

} // namespace

// Fixed values for the three sample types, chosen by the template argument: -1 for 8 bits, -2 for
// 16 bits, -3 for float. They pin down the rounding and the behaviour at the ends of the ranges.
TEST(BlendIf, KernelExamples)
{
    DP_BlendIf<-1> k8;
    set(k8, 50, 100, 255, 255);
    EXPECT_EQ(k8.weigh(75, 255), 127);

    EXPECT_EQ(DP_BlendIf_RGB<-1>::luma(255, 0, 0), 76);
    EXPECT_EQ(DP_BlendIf_RGB<-1>::luma(255, 255, 255), 255);
    EXPECT_EQ(DP_BlendIf_RGB<-1>::luma(0, 0, 0), 0);
    EXPECT_EQ(DP_BlendIf_RGB<-2>::luma(65535, 65535, 65535), 65535);
    EXPECT_EQ(DP_BlendIf_CMYK<-1>::value(0, 0, 0, 0), 255);
    // Full black yields 0 whatever the other inks hold.
    EXPECT_EQ(DP_BlendIf_CMYK<-1>::value(10, 90, 0, 255), 0);

    DP_BlendIf<-2> k16;
    set(k16, 0, 0, 200 * 257, 65535);
    EXPECT_EQ(k16.weigh(65535, 65535), 0);
    // The ramp runs from 51400 to 65535. 8600 * 65535 / 14135 truncates to 39872, and 65535 -
    // 39872 = 25663; truncating the rising quotient 25662.27 instead would give 25662.
    EXPECT_EQ(k16.weigh(60000, 65535), 25663);

    DP_BlendIf<-3> kf;
    set(kf, 0.0, 1.0, 1.0, 1.0);
    EXPECT_FLOAT_EQ(kf.weigh(0.25f, 0.5f), 0.125f);
    EXPECT_EQ(kf.weigh(1.5f, 0.5f), 0.0f);
    // Each comparison with NaN is false, so a NaN test value is neither cut off nor put on a ramp,
    // and the alpha passes unchanged.
    EXPECT_EQ(kf.weigh(std::numeric_limits<float>::quiet_NaN(), 0.5f), 0.5f);

    // Equal thresholds: one test value keeps the alpha; unordered ones need
    // no special case.
    set(k8, 100, 100, 100, 100);
    EXPECT_EQ(k8.weigh(100, 200), 200);
    EXPECT_EQ(k8.weigh(99, 200), 0);
    EXPECT_EQ(k8.weigh(101, 200), 0);
    set(k8, 120, 80, 255, 255);
    // With 120 before 80 no value can lie on the lower ramp, so MinBeg acts as a hard edge: 119 is
    // cut and 120 keeps its alpha.
    EXPECT_EQ(k8.weigh(119, 200), 0);
    EXPECT_EQ(k8.weigh(120, 200), 200);
    set(k8, 200, 220, 10, 100);
    EXPECT_EQ(k8.weigh(150, 200), 0);

    // A uniform zero alpha tile is handed back without reading the colour.
    uint8_t zero = 0, some = 9;
    EXPECT_EQ(k8.Classify(&zero, nullptr), 1);
    EXPECT_EQ(k8.Classify(&some, &some), -1);
    EXPECT_EQ(k8.Classify(&some, nullptr), 0);
    DP_BlendIf_CMYK<-3> kc;
    const float fz = 0.0f;
    EXPECT_EQ(kc.Classify(&fz, nullptr, nullptr, nullptr, nullptr), 1);
}

// Compares the kernel with rule8 for all 65536 pairs of value and alpha at each of 48 threshold
// sets. The seed is fixed, so a failure can be repeated.
TEST(BlendIf, ExhaustiveEightBitSweep)
{
    std::mt19937 rng(1);
    DP_BlendIf<-1> k;
    for (int n = 0; n < 48; ++n) {
        int t[4];
        for (int& v : t)
            v = int(rng() % 256);
        // Even rounds use ordered thresholds; odd rounds keep the random order, which may leave a
        // ramp empty.
        if (n % 2 == 0)
            std::sort(t, t + 4);
        set(k, t[0], t[1], t[2], t[3]);
        for (int v = 0; v < 256; ++v)
            for (int a = 0; a < 256; ++a)
                ASSERT_EQ(k.weigh(uint8_t(v), uint8_t(a)), rule8(v, a, t[0], t[1], t[2], t[3]))
                    << v << " " << a << " " << t[0] << " " << t[1] << " " << t[2] << " " << t[3];
    }
}

TEST(BlendIf, FilterThinsTheLayerAlpha)
{
    LayerCombinerFilter f;
    EXPECT_FALSE(f.isActive());
    LayerCombinerFilter g(f);
    EXPECT_TRUE(f == g);
    g.ThisLayer = {0, 0, 128, 128};
    EXPECT_FALSE(f == g);
    LayerCombinerFilter swapped;
    // The same range in the other field must not compare equal, so equality has to look at which
    // layer a range belongs to.
    swapped.UnderlyingLayer = g.ThisLayer;
    EXPECT_FALSE(swapped == g);

    // RGB, ThisLayer 0, 0, 128, 128: a luma above 128 loses the alpha.
    PixelPlane layer(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{4, 1});
    setSamples(*layer.writableChannel(kChRed), {255, 128, 0, 200});
    setSamples(*layer.writableChannel(kChGreen), {255, 128, 0, 110});
    setSamples(*layer.writableChannel(kChBlue), {255, 128, 0, 0});
    setSamples(*layer.writableChannel(kChAlpha), {200, 200, 200, 200});
    // The backdrop starts as a copy and then gets its own red samples. The layer's red must stay
    // as it was, since the first result is computed from it.
    PixelPlane backdrop = layer;
    setSamples(*backdrop.writableChannel(kChRed), {0, 0, 255, 255});
    DataChannel alpha(*layer.channel(kChAlpha));
    g.Apply(alpha, IRegion(IRect{0, 0, 4, 1}), layer, {0, 0}, backdrop, {0, 0});
    // The layer's lumas are 255, 128, 0 and 124. With both upper thresholds at 128 there is no
    // ramp: 128 itself still passes and just the first pixel is cut.
    EXPECT_EQ(samples(alpha), (std::vector<double>{0, 200, 200, 200}));

    // Only UnderlyingLayer: the backdrop's values decide (lumas 178, 89, 76, 140).
    LayerCombinerFilter under;
    under.UnderlyingLayer = {0, 0, 80, 120};
    DataChannel alpha2(*layer.channel(kChAlpha));
    under.Apply(alpha2, IRegion(IRect{0, 0, 4, 1}), layer, {0, 0}, backdrop, {0, 0});
    // Luma 89 is on the ramp from 80 to 120: 9 * 255 / 40 = 57, 255 - 57 = 198, and (198 * 200 +
    // 127) / 255 = 155. Luma 76 is below the ramp, while 178 and 140 are above its end.
    EXPECT_EQ(samples(alpha2), (std::vector<double>{0, 155, 200, 0}));

    // Inactive filter, Indexed planes, and a uniform zero alpha tile: no
    // change, and the zero tile is not replaced.
    DataChannel alpha3(*layer.channel(kChAlpha));
    f.Apply(alpha3, IRegion(IRect{0, 0, 4, 1}), layer, {0, 0}, backdrop, {0, 0});
    EXPECT_EQ(samples(alpha3), samples(*layer.channel(kChAlpha)));
    PixelPlane indexed(kSetIndexed | channelBit(kChAlpha), kTypeU8, ISize{4, 1});
    DataChannel alpha4(*layer.channel(kChAlpha));
    g.Apply(alpha4, IRegion(IRect{0, 0, 4, 1}), indexed, {0, 0}, indexed, {0, 0});
    EXPECT_EQ(samples(alpha4), samples(*layer.channel(kChAlpha)));
    DataChannel zero(ISize{64, 64}, kTypeU8);
    // The tile's address is compared, not its samples: a rewritten tile of zeros would look the
    // same but cost a new allocation.
    const auto* before = zero.tileAt(0);
    g.Apply(zero, IRegion(IRect{0, 0, 64, 64}), layer, {0, 0}, backdrop, {0, 0});
    EXPECT_EQ(zero.tileAt(0), before);
}

TEST(BlendIf, ThresholdsScaleWithTheSampleType)
{
    // 16-bit, ThisLayer 0, 0, 255, 254: white gives 0.
    LayerCombinerFilter f;
    // MaxBeg above MaxEnd leaves no upper ramp, just a cut above 254 * 257 = 65278. The second
    // sample equals that limit and keeps its alpha.
    f.ThisLayer = {0, 0, 255, 254};
    PixelPlane layer(kSetGray | channelBit(kChAlpha), kTypeU16, ISize{3, 1});
    setSamples(*layer.writableChannel(kChGray), {65535, 254 * 257, 60000});
    setSamples(*layer.writableChannel(kChAlpha), {65535, 65535, 65535});
    DataChannel alpha(*layer.channel(kChAlpha));
    f.Apply(alpha, IRegion(IRect{0, 0, 3, 1}), layer, {0, 0}, layer, {0, 0});
    EXPECT_EQ(samples(alpha), (std::vector<double>{0, 65535, 65535}));

    // Float Lab: thresholds 0, 255, 255, 255 are 0, 1, 1, 1.
    LayerCombinerFilter r;
    r.ThisLayer = {0, 255, 255, 255};
    PixelPlane lab(kSetLab | channelBit(kChAlpha), kTypeFloat, ISize{2, 1});
    setSamples(*lab.writableChannel(kChL), {0.25, 1.5});
    setSamples(*lab.writableChannel(kChAlpha), {0.5, 0.5});
    DataChannel la(*lab.channel(kChAlpha));
    r.Apply(la, IRegion(IRect{0, 0, 2, 1}), lab, {0, 0}, lab, {0, 0});
    // 0.25 on a ramp from 0 to 1 takes a quarter of the alpha 0.5, which is 0.125; 1.5 lies above
    // MaxEnd and gives 0.
    EXPECT_EQ(samples(la), (std::vector<double>{0.125, 0}));

    // Float thresholds are the 8-bit value times the float nearest to 1/255:
    // 192 is 0.752941251, so 0.752941191 (192 / 255 rounded) lies below it.
    LayerCombinerFilter q;
    q.ThisLayer = {192, 192, 255, 255};
    PixelPlane gray(kSetGray | channelBit(kChAlpha), kTypeFloat, ISize{2, 1});
    // The samples are written as float literals widened to double, so converting them back to
    // float restores the same bits. Plain double literals would blur a test about neighbouring
    // floats.
    setSamples(*gray.writableChannel(kChGray), {double(0.752941251f), double(0.752941191f)});
    setSamples(*gray.writableChannel(kChAlpha), {1, 1});
    DataChannel ga(*gray.channel(kChAlpha));
    q.Apply(ga, IRegion(IRect{0, 0, 2, 1}), gray, {0, 0}, gray, {0, 0});
    EXPECT_EQ(samples(ga), (std::vector<double>{1, 0}));

    // CMYK: full black gives a test value of 0.
    LayerCombinerFilter c;
    // A minimum of 1 with no ramp cuts the test value 0 alone, so the pixel of full black loses
    // its alpha and the one without ink keeps it.
    c.ThisLayer = {1, 1, 255, 255};
    PixelPlane cmyk(kSetCMYK | channelBit(kChAlpha), kTypeU8, ISize{2, 1});
    setSamples(*cmyk.writableChannel(kChBlack), {255, 0});
    setSamples(*cmyk.writableChannel(kChAlpha), {255, 255});
    DataChannel ca(*cmyk.channel(kChAlpha));
    c.Apply(ca, IRegion(IRect{0, 0, 2, 1}), cmyk, {0, 0}, cmyk, {0, 0});
    EXPECT_EQ(samples(ca), (std::vector<double>{0, 255}));
}

TEST(BlendIf, SaveWritesBothRanges)
{
    SettingsMap store;
    SettingsGroupRW root(&store, QString());
    LayerCombinerFilter f;
    // A default filter is inactive, yet Save still writes all eight thresholds.
    f.Save(root);
    for (const char* g : {"ThisLayer", "UnderlyingLayer"}) {
        const QString p = QStringLiteral("CombinerFilter/") + g + "/";
        EXPECT_EQ(store.value(p + "MinBeg").toInt(), 0);
        EXPECT_EQ(store.value(p + "MinEnd").toInt(), 0);
        EXPECT_EQ(store.value(p + "MaxBeg").toInt(), 255);
        EXPECT_EQ(store.value(p + "MaxEnd").toInt(), 255);
    }
}

namespace {

// The 16-bit and float kernels (vector rows with a scalar tail) against the
// per-pixel rule: random samples with values at the thresholds (and NaN for
// floats), sorted, unordered and equal thresholds, whole tiles as one row,
// narrow and odd blocks, in place and into a separate output.
template <int T>
void checkVectorRows()
{
    using S = Simd::Sample<T>;
    std::mt19937 rng(T == -2 ? 7 : 8);
    // Scales an 8-bit threshold to the sample type. For 16 bits the factor 257 maps 255 exactly to
    // 65535, and 192 becomes 49344. The float factor is given by its bits so that no decimal
    // rounding enters.
    const auto threshold = [&](int v) {
        if constexpr (T == -2)
            return S(v * 257);
        else
            return float(v) * std::bit_cast<float>(0x3B808081u);
    };
    for (int n = 0; n < 24; ++n) {
        int t[4];
        for (int& v : t)
            v = int(rng() % 256);
        if (n % 3 != 2)
            std::sort(t, t + 4);
        // Equal pairs switch off one ramp at a time: the lower one here, the upper one below.
        // Copying from the lower neighbour keeps sorted thresholds sorted.
        if (n % 4 == 1)
            t[1] = t[0];
        if (n % 5 == 3)
            t[3] = t[2];
        DP_BlendIf<T> single;
        DP_BlendIf_RGB<T> rgb;
        DP_BlendIf_CMYK<T> cmyk;
        // All three kernels get the same thresholds through their common base, which lets the
        // single-channel kernel supply the expected value for each kind.
        for (DP_BlendIf<T>* k : {&single, static_cast<DP_BlendIf<T>*>(&rgb), static_cast<DP_BlendIf<T>*>(&cmyk)})
            set(*k, threshold(t[0]), threshold(t[1]), threshold(t[2]), threshold(t[3]));
        std::vector<S> in[5];
        for (auto& v : in) {
            v.resize(4096);
            for (S& s : v) {
                const uint32_t r = rng();
                if constexpr (T == -2) {
                    // One sample in eight lands on a threshold or one step beside it, where an
                    // off-by-one comparison would show. Different parts of r pick the threshold
                    // and the step; a step below 0 or above 65535 wraps.
                    s = r % 8 == 0 ? threshold(t[r / 8 % 4]) + S(r / 32 % 3) - S(1) : S(r);
                } else {
                    // Spans about -0.1 to 1.1, so samples outside the nominal range are covered
                    // too.
                    const float u = float(r % 1000000) / 1000000.0f * 1.2f - 0.1f;
                    s = r % 97 == 0  ? std::numeric_limits<float>::quiet_NaN()
                        : r % 8 == 0 ? threshold(t[r / 8 % 4])
                                     : u;
                }
            }
        }
        // 4096 x 1 treats a tile as one long row, 61 and 3 are odd widths that reach the scalar
        // tail, and 64 x 64 walks the tile row by row.
        for (const ISize size : {ISize{4096, 1}, ISize{61, 5}, ISize{3, 2}, ISize{64, 64}}) {
            for (bool inPlace : {false, true}) {
                for (int kind = 0; kind < 3; ++kind) {
                    // alpha is a fresh copy in each pass because the in-place run overwrites it;
                    // the expected value is taken from the untouched in[0].
                    std::vector<S> alpha = in[0], out(4096, S(1));
                    S* o = inPlace ? alpha.data() : out.data();
                    if (kind == 0)
                        single.Process(o, alpha.data(), in[1].data(), size, 0);
                    else if (kind == 1)
                        rgb.Process(o, alpha.data(), in[1].data(), in[2].data(), in[3].data(), size, 0);
                    else
                        cmyk.Process(o, alpha.data(), in[1].data(), in[2].data(), in[3].data(), in[4].data(), size,
                                     0);
                    for (int y = 0; y < size.height; ++y)
                        for (int x = 0; x < size.width; ++x) {
                            // Rows are 64 samples apart whatever the block width. The row of 4096
                            // has just y = 0, so its x covers the whole tile.
                            const std::size_t i = std::size_t(y) * 64 + std::size_t(x);
                            const S v = kind == 0 ? in[1][i]
                                        : kind == 1
                                            ? DP_BlendIf_RGB<T>::luma(in[1][i], in[2][i], in[3][i])
                                            : DP_BlendIf_CMYK<T>::value(in[1][i], in[2][i], in[3][i], in[4][i]);
                            const S want = single.weigh(v, in[0][i]);
                            // Compared as bytes because an alpha of NaN would differ from itself
                            // under ==. This also tells -0 from +0.
                            ASSERT_EQ(std::memcmp(&o[i], &want, sizeof(S)), 0)
                                << "kind " << kind << " size " << size.width << "x" << size.height << " at " << i
                                << ": " << double(o[i]) << " vs " << double(want) << " thresholds " << t[0] << " "
                                << t[1] << " " << t[2] << " " << t[3];
                        }
                }
            }
        }
    }
}

} // namespace

TEST(BlendIf, VectorRowsEqualThePerPixelRule)
{
    checkVectorRows<-2>();
    checkVectorRows<-3>();
}
