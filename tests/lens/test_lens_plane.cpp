// The lens blur over pixel planes: alpha handling, luminance cache, sample
// types, cancel, and the iris and tilt-shift entries.
#include "filters/lens/IrisApply.h"
#include "filters/lens/TiltShiftApply.h"

#include "ColourEngine.h"
#include "datastorage/ChannelTypes.h"
#include "datastorage/DataChannel.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

// Gives every pixel the same strength, so the tests that call calcLensBlur directly check its
// handling of planes, alpha and cache without any iris or tilt-shift geometry in the result.
class ConstStrength : public MarkupValHelper {
public:
    explicit ConstStrength(float s) : m_s(s) {}
    float strength(int, int) const override { return m_s; }
    int fftLevelCount(const LensBlurParams&, int) const override { return 0; }

private:
    float m_s;
};

const ChannelSet kRGB = channelBit(kChRed) | channelBit(kChGreen) | channelBit(kChBlue);
const ChannelSet kRGBA = kRGB | channelBit(kChAlpha);

// Copies the whole channel into a vector without row padding, so pixel (x, y) is at y * width + x,
// the index form used throughout these tests. T has to be the channel's own sample type: the row
// pitch is computed from sizeof(T) and nothing here checks it.
template <class T>
std::vector<T> readChannel(const PixelPlane& p, ChannelId id)
{
    std::vector<T> v(std::size_t(p.width()) * p.height());
    getData(*p.channel(id), p.rect(), v.data(), unsigned(p.width() * sizeof(T)));
    return v;
}

// The counterpart of readChannel, with the same layout and the same demand on T. The vector must
// hold at least width * height values, as only its bare pointer is handed on.
template <class T>
void writeChannel(PixelPlane& p, ChannelId id, const std::vector<T>& v)
{
    setData(*p.writableChannel(id), p.rect(), v.data(), unsigned(p.width() * sizeof(T)));
}

// The same set, size and seed give the same pixels, which lets a test build two equal sources. One
// generator fills the channels in ascending id order, so adding a channel to the set also changes
// the noise of those with higher ids.
PixelPlane randomPlane(ChannelSet set, int w, int h, unsigned seed)
{
    PixelPlane p(set, kTypeU8, ISize{w, h});
    std::mt19937 rng(seed);
    // The distribution draws int and the value is narrowed afterwards, since the standard does not
    // allow unsigned char as its result type.
    std::uniform_int_distribution<int> d(0, 255);
    for (int id = 0; id < 31; ++id)
        if (set & channelBit(id)) {
            std::vector<unsigned char> v(std::size_t(w) * h);
            for (auto& x : v)
                x = (unsigned char)d(rng);
            writeChannel(p, id, v);
        }
    return p;
}

TEST(LensBlurPlane, UniformAlphaIsCopiedAndOnlyColoursAreBlurred)
{
    const int w = 130, h = 90;
    PixelPlane src = randomPlane(kRGB, w, h, 1);
    // Alpha is added after the random fill, so the colours stay identical to those of the plane
    // built below from the same seed without alpha.
    src.addChannel(kChAlpha, kTypeU8);
    const unsigned char opaque = 255;
    src.writableChannel(kChAlpha)->fill(src.rect(), &opaque);
    PixelPlane rgb = randomPlane(kRGB, w, h, 1);
    PixelPlane dst(kRGBA, kTypeU8, ISize{w, h}), ref(kRGB, kTypeU8, ISize{w, h});
    LuminanceCache cache;
    PlanePool pool;
    LensBlurParams p;
    p.Radius = 7;
    const auto full = std::make_shared<ConstStrength>(1.0f);
    ASSERT_TRUE(calcLensBlur(cache, IRegion(src.rect()), src, p, dst, full, 0, pool, nullptr));
    ASSERT_TRUE(calcLensBlur(cache, IRegion(rgb.rect()), rgb, p, ref, full, 0, pool, nullptr));
    // The colours must match the run without alpha byte for byte: an alpha of 255 everywhere may
    // not cause even a rounding difference through premultiplying.
    EXPECT_EQ(readChannel<unsigned char>(dst, kChRed), readChannel<unsigned char>(ref, kChRed));
    EXPECT_EQ(readChannel<unsigned char>(dst, kChBlue), readChannel<unsigned char>(ref, kChBlue));
    for (unsigned char a : readChannel<unsigned char>(dst, kChAlpha))
        ASSERT_EQ(a, 255);
    EXPECT_EQ(cache.level, -1); // no light spots: no luminance copy
}

TEST(LensBlurPlane, VaryingAlphaBlursPremultiplied)
{
    const int w = 100, h = 60;
    PixelPlane src = randomPlane(kRGB, w, h, 2);
    src.addChannel(kChAlpha, kTypeU8);
    // Opaque white square on a transparent ground whose colour is red noise.
    std::vector<unsigned char> alpha(std::size_t(w) * h, 0), white(std::size_t(w) * h);
    for (int y = 20; y < 40; ++y)
        for (int x = 40; x < 60; ++x)
            alpha[std::size_t(y) * w + x] = 255;
    writeChannel(src, kChAlpha, alpha);
    std::vector<unsigned char> g = readChannel<unsigned char>(src, kChGreen);
    // Green is the channel checked below. It is 255 wherever alpha is opaque and noise elsewhere,
    // so any transparent pixel leaking into the blur would pull the fringe below 255.
    for (std::size_t i = 0; i < g.size(); ++i)
        if (alpha[i])
            g[i] = 255;
    writeChannel(src, kChGreen, g);
    PixelPlane dst(kRGBA, kTypeU8, ISize{w, h});
    LuminanceCache cache;
    PlanePool pool;
    LensBlurParams p;
    p.Radius = 5;
    // Creamy 0 on the default disk takes the direct path, while a negative value goes through the
    // transforms; both have to weight colour by alpha.
    for (int creamy : {0, -40}) {
        p.Creamy = creamy;
        ASSERT_TRUE(calcLensBlur(cache, IRegion(IRect(0, 0, w, h)), src, p, dst,
                                 std::make_shared<ConstStrength>(1.0f), 0, pool, nullptr));
        const auto a = readChannel<unsigned char>(dst, kChAlpha);
        const auto gr = readChannel<unsigned char>(dst, kChGreen);
        EXPECT_EQ(a[5], 0);                                // far from the square: still transparent
        EXPECT_EQ(gr[5], 0);                               // and its colour 0, whatever the noise was
        // Column 38 is two pixels left of the first opaque column, 40, and row 30 crosses the
        // square. A radius of 5 therefore mixes opaque and transparent pixels here, and alpha must
        // end strictly between 0 and 255.
        const std::size_t edge = std::size_t(30) * w + 38; // just outside the square
        EXPECT_GT(a[edge], 0);
        EXPECT_LT(a[edge], 255);
        // Premultiplied: the transparent noise does not darken the fringe.
        EXPECT_GE(gr[edge], 250) << creamy;
    }
}

TEST(LensBlurPlane, LuminanceCacheIsBuiltOncePerLevel)
{
    PixelPlane src = randomPlane(kRGB, 64, 64, 3);
    PixelPlane dst(kRGB, kTypeU8, ISize{64, 64});
    LuminanceCache cache;
    PlanePool pool;
    LensBlurParams p;
    // A non-zero LightBokeh is what makes the blur need a luminance plane; with the default 0 the
    // cache stays at level -1.
    p.LightBokeh = 50;
    const auto s = std::make_shared<ConstStrength>(1.0f);
    ASSERT_TRUE(calcLensBlur(cache, IRegion(src.rect()), src, p, dst, s, 1, pool, nullptr));
    EXPECT_EQ(cache.level, 1);
    ASSERT_TRUE(cache.plane.hasChannel(kChGray));
    // The pointer belongs to the cache's plane and serves only as an identity: after a second call
    // with the same source and level, the channel must still be the same object.
    const DataChannel* first = cache.plane.channel(kChGray);
    ASSERT_TRUE(calcLensBlur(cache, IRegion(src.rect()), src, p, dst, s, 1, pool, nullptr));
    EXPECT_EQ(cache.plane.channel(kChGray), first);
    // The luminance is the source's colour in the Gray working profile.
    const auto lum = readChannel<float>(cache.plane, kChGray);
    const auto r = readChannel<unsigned char>(src, kChRed);
    const auto g = readChannel<unsigned char>(src, kChGreen);
    const auto b = readChannel<unsigned char>(src, kChBlue);
    const PixelFormat rgb8(ChannelSet(kSetRGB), kTypeU8), grayF(ChannelSet(kSetGray), kTypeFloat);
    const auto processing = CreateCMMProcessing(rgb8, {}, grayF, {}, sXFormOptions{});
    ASSERT_TRUE(processing);
    // Index 77 is row 1, column 13 of a 64 pixel wide plane, and it addresses the same pixel in
    // the source and the luminance. The comparison is exact, so the cached value has to come from
    // the same conversion as this one.
    const unsigned char pixel[3] = {r[77], g[77], b[77]};
    float expected = -1;
    processing->Process(pixel, &expected, 1);
    EXPECT_EQ(lum[77], expected);
}

TEST(LensBlurPlane, TypesCancelAndSizes)
{
    const auto s = std::make_shared<ConstStrength>(1.0f);
    LuminanceCache cache;
    PlanePool pool;
    PixelPlane d1(kRGB, kTypeDouble, ISize{32, 32}), d2(kRGB, kTypeDouble, ISize{32, 32});
    // An unsupported sample type is reported by returning false, whereas the mismatched
    // destination further down throws.
    EXPECT_FALSE(calcLensBlur(cache, IRegion(d1.rect()), d1, LensBlurParams(), d2, s, 0, pool, nullptr));

    PixelPlane f1(kRGB, kTypeFloat, ISize{300, 200}), f2(kRGB, kTypeFloat, ISize{300, 200});
    ProgressData progress;
    // Cancel is requested before the call, so the blur has to notice it during its run and return
    // false.
    progress.requestCancel();
    EXPECT_FALSE(calcLensBlur(cache, IRegion(f1.rect()), f1, LensBlurParams(), f2, s, 0, pool, &progress));

    PixelPlane small(kRGB, kTypeU8, ISize{10, 10});
    EXPECT_THROW(calcLensBlur(cache, IRegion(f1.rect()), f1, LensBlurParams(), small, s, 0, pool, nullptr),
                 std::invalid_argument);

    // A region reaching outside the planes is clipped to them.
    PixelPlane u1 = randomPlane(kRGB, 40, 30, 4), u2(kRGB, kTypeU16, ISize{40, 30});
    PixelPlane w1(kRGB, kTypeU16, ISize{40, 30});
    EXPECT_TRUE(
        calcLensBlur(cache, IRegion(IRect(-50, -50, 500, 500)), w1, LensBlurParams(), u2, s, 0, pool, nullptr));
}

TEST(LensBlurPlane, IrisAndTiltShiftKeepTheirSharpZone)
{
    const int w = 240, h = 160;
    PixelPlane src = randomPlane(kRGB, w, h, 5);
    LensBlurParams p;
    p.Radius = 10;
    // Markup centres are fractions of this rectangle: the default 0.5;0.5 lands on column 120, row
    // 80, the pixel checked for the iris.
    const LensImageRect image{0, 0, double(w), double(h)};
    LuminanceCache cache;
    PlanePool pool;
    ProgressData progress;
    {
        PixelPlane dst(kRGB, kTypeU8, ISize{w, h});
        ASSERT_TRUE(irisApply(cache, IRegion(src.rect()), src, p, IrisMarkup(), dst, 0, image, pool, &progress));
        const auto a = readChannel<unsigned char>(src, kChRed), b = readChannel<unsigned char>(dst, kChRed);
        EXPECT_EQ(b[std::size_t(80) * w + 120], a[std::size_t(80) * w + 120]);
        // Index 5 lies in the top row, far outside the iris. This check depends on the noise: with
        // another seed a blurred value could happen to equal the original, and another pixel would
        // be needed.
        EXPECT_NE(b[5], a[5]);
    }
    {
        PixelPlane dst(kRGB, kTypeU8, ISize{w, h});
        p.Creamy = 30; // through the transforms
        ASSERT_TRUE(
            tiltShiftApply(cache, IRegion(src.rect()), src, p, TiltShiftMarkup(), dst, 0, image, pool, nullptr));
        const auto a = readChannel<unsigned char>(src, kChGreen), b = readChannel<unsigned char>(dst, kChGreen);
        // At the default angle 0 the sharp band runs horizontally, so the whole centre row must
        // stay exact, even though the transforms work in floating point.
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(b[std::size_t(80) * w + x], a[std::size_t(80) * w + x]);
        EXPECT_NE(b[std::size_t(2) * w + 7], a[std::size_t(2) * w + 7]);
    }
}

// A filter's repeated evaluations hand their own workspaces in: the runs on
// kept buffers give the fresh result, and the buffers stay for the next run.
TEST(LensBlurPlane, IrisAndTiltShiftReuseTheCallersWorkspaces)
{
    // For tile sizes from 576 to 960 a width of 1000 needs two columns, while 200 rows fit in one.
    const int w = 1000, h = 200; // two transform tiles: shared spectra too
    PixelPlane src = randomPlane(kRGB, w, h, 6);
    LensBlurParams p;
    p.Radius = 10;
    p.Creamy = 50;
    const LensImageRect image{0, 0, double(w), double(h)};
    LuminanceCache cache;
    PlanePool pool;
    // Everything except the workspaces is the same for each run of a mode, so a difference in the
    // output can only come from the reused buffers.
    const auto apply = [&](bool iris, PixelPlane& dst, LensWorkspaceCache* workspaces) {
        const IRegion all(src.rect());
        return iris ? irisApply(cache, all, src, p, IrisMarkup(), dst, 0, image, pool, nullptr, workspaces)
                    : tiltShiftApply(cache, all, src, p, TiltShiftMarkup(), dst, 0, image, pool, nullptr, workspaces);
    };
    for (const bool iris : {true, false}) {
        PixelPlane fresh(kRGB, kTypeU8, ISize{w, h});
        ASSERT_TRUE(apply(iris, fresh, nullptr));
        // Each mode starts with an empty cache: round 0 fills it and round 1 runs on used buffers,
        // where values left over from the first run would show as differing pixels.
        LensWorkspaceCache workspaces;
        for (int round = 0; round < 2; ++round) {
            // A new destination for each round keeps round 1 from passing on pixels that round 0
            // wrote.
            PixelPlane dst(kRGB, kTypeU8, ISize{w, h});
            ASSERT_TRUE(apply(iris, dst, &workspaces));
            for (ChannelId id : {kChRed, kChGreen, kChBlue})
                ASSERT_EQ(readChannel<unsigned char>(dst, id), readChannel<unsigned char>(fresh, id))
                    << (iris ? "iris" : "tilt shift") << " round " << round;
            EXPECT_GT(workspaces.keptBytes(), 0u);
        }
    }
}

} // namespace
