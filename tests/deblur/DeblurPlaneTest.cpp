// The classic deblur and the darken / lighten blend over pixel planes.
#include "ColourEngine.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DarkLightBlend.h"
#include "filters/deblur/DeblurClassic.h"
#include "filters/deblur/DeblurClassicCore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

// Fills every channel of the set with a pattern (values 0..1 scaled to the type).
PixelPlane patternPlane(ChannelSet set, ChannelType type, ISize size, int seed)
{
    PixelPlane p(set, type, size, nullptr);
    std::vector<float> v(std::size_t(size.width) * size.height);
    for (ChannelId id = 1; id < 31; ++id) {
        if (!(set & channelBit(id)))
            continue;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const float s = ((x / 7 + y / 11 + id) % 2 ? 0.7f : 0.3f) +
                                0.2f * std::sin(0.07f * float(x + 2 * y + 5 * id + seed));
                v[std::size_t(y) * size.width + x] = std::min(1.0f, std::max(0.0f, s));
            }
        const ChannelId ids[1] = {id};
        tSetData(p, IRect(0, 0, size.width, size.height), v.data(), unsigned(size.width) * 4u,
                 PixelFormat(ids, 1, kTypeFloat));
    }
    return p;
}

std::vector<float> readFloat(const PixelPlane& p, ChannelId id)
{
    std::vector<float> v(std::size_t(p.width()) * p.height());
    const ChannelId ids[1] = {id};
    tGetData(p, IRect(0, 0, p.width(), p.height()), v.data(), unsigned(p.width()) * 4u,
             PixelFormat(ids, 1, kTypeFloat));
    return v;
}

struct CountingProgress : ProgressData {
    std::atomic<int> steps{0};
    void Step() override
    {
        ProgressData::Step();
        ++steps;
    }
};

} // namespace

TEST(DarkLightBlend, TableOverTypesAndModels)
{
    struct Case {
        ChannelSet set;
        ChannelType type;
        int darken, lighten;
    };
    const Case cases[] = {
        {kSetRGB | channelBit(kChAlpha), kTypeU8, 80, 21},
        {kSetRGB, kTypeU16, 30, 70},
        {kSetRGB | channelBit(kChAlpha), kTypeFloat, 50, 0},
        {kSetLab | channelBit(kChAlpha), kTypeU8, 80, 21},
        {kSetGray, kTypeU8, 100, 100},
        {kSetRGB | channelBit(kChAlpha), kTypeU8, 0, 0},
        {kSetRGB, kTypeU8, 250, -3}, // clamped to 100 / 0, no wrap
    };
    const ISize size{100, 70};
    const IRect rect(5, 3, 90, 66);
    for (const auto& c : cases) {
        const PixelPlane src = patternPlane(c.set, c.type, size, 1);
        PixelPlane out = patternPlane(c.set, c.type, size, 9); // sharpened, blended in place
        const PixelPlane sharp = out;                          // the unblended sharpened image
        const int amounts[2] = {c.darken, c.lighten};
        ProgressData progress;
        ASSERT_TRUE(blendDarkLight(rect, src, amounts, out, out, &progress));
        const float d = float(std::clamp(c.darken, 0, 100)) / 100.0f,
                    l = float(std::clamp(c.lighten, 0, 100)) / 100.0f;
        const float tol = c.type == kTypeU8 ? 0.5f / 255 + 1e-6f : c.type == kTypeU16 ? 0.5f / 65535 + 1e-7f : 1e-6f;
        for (ChannelId id = 1; id < 14; ++id) {
            if (!(c.set & channelBit(id)))
                continue;
            const auto o = readFloat(src, id), r = readFloat(sharp, id), got = readFloat(out, id);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    const std::size_t i = std::size_t(y) * size.width + x;
                    float want = r[i];
                    if (rect.contains(x, y)) {
                        const bool copied = id == kChAlpha || id == kChA || id == kChB;
                        want = copied
                                   ? o[i]
                                   : (c.darken == 0 && c.lighten == 0 ? o[i]
                                                                      : (r[i] - o[i]) * (r[i] < o[i] ? d : l) + o[i]);
                    }
                    ASSERT_NEAR(got[i], want, tol)
                        << "set " << c.set << " type " << c.type << " id " << id << " at " << x << "," << y;
                }
        }
    }
}

TEST(DarkLightBlend, CancelledReportsFalse)
{
    const PixelPlane src = patternPlane(kSetRGB, kTypeU8, {200, 200}, 1);
    PixelPlane out = patternPlane(kSetRGB, kTypeU8, {200, 200}, 2);
    ProgressData progress;
    progress.requestCancel();
    const int amounts[2] = {50, 50};
    EXPECT_FALSE(blendDarkLight(IRect(0, 0, 200, 200), src, amounts, out, out, &progress));
}

TEST(DeblurClassic, PlaneSplitRunMatchesCoreAcrossSeams)
{
    // 1300 x 1240 is split into four parts (seams at x = 704, y = 640) that
    // run on the pool and share one progress total.
    const ISize size{1300, 1240};
    const PixelPlane src = patternPlane(kSetRGB, kTypeFloat, size, 3);
    // Source and destination are one plane whose channels are also shared
    // with src: the parts detach and write them concurrently.
    PixelPlane dst = src;
    LumidorParams p;
    p.Radius = 3;
    p.DeNoise = false;
    CountingProgress progress;
    ASSERT_TRUE(deblurClassicPart(IRect(0, 0, size.width, size.height), dst, p, dst, &progress, nullptr));
    EXPECT_EQ(progress.steps.load(), deblurStepsPerPart(p) * 4);
    EXPECT_NEAR(progress.fraction.load(), 1.0, 1e-9);
    // Around the point where the four parts meet, the core run in one piece
    // over a window with a margin of its reach gives the unsplit result.
    const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
    const PixelFormat f(ids, 3, kTypeFloat);
    const int m = deblurReach(p);
    const IRect inner(704 - 80, 640 - 80, 704 + 80, 640 + 80);
    const IRect outer(inner.left - m, inner.top - m, inner.right + m, inner.bottom + m);
    std::vector<float> rgb(std::size_t(outer.width()) * outer.height() * 3);
    tGetData(src, outer, rgb.data(), unsigned(outer.width()) * 12u, f);
    DeblurProgress none;
    ASSERT_TRUE(deblurClassicBuffer(rgb, outer.width(), outer.height(), p, none));
    std::vector<float> got(std::size_t(inner.width()) * inner.height() * 3);
    tGetData(dst, inner, got.data(), unsigned(inner.width()) * 12u, f);
    float worst = 0;
    for (int y = 0; y < inner.height(); ++y)
        for (int x = 0; x < inner.width() * 3; ++x)
            worst = std::max(worst, std::abs(got[std::size_t(y) * inner.width() * 3 + x] -
                                             rgb[std::size_t(y + m) * outer.width() * 3 + std::size_t(m) * 3 + x]));
    EXPECT_LT(worst, 1e-4f);
    // Every part landed in the destination (a lost write leaves the input).
    for (const IRect corner :
         {IRect(0, 0, 50, 50), IRect(1250, 0, 1300, 50), IRect(0, 1190, 50, 1240), IRect(1250, 1190, 1300, 1240)}) {
        std::vector<float> a(50 * 50 * 3), b(50 * 50 * 3);
        tGetData(src, corner, a.data(), 50u * 12u, f);
        tGetData(dst, corner, b.data(), 50u * 12u, f);
        EXPECT_NE(a, b);
    }
}

TEST(DeblurClassic, SamePlaneBlendsAgainstUnsharpenedInput)
{
    const ISize size{120, 90};
    PixelPlane plane = patternPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, size, 4);
    const PixelPlane original = plane;
    LumidorParams p;
    p.Darken = 0;
    p.Lighten = 0; // keep the source: the result must equal the input exactly
    ASSERT_TRUE(deblurClassic(IRect(0, 0, size.width, size.height), plane, plane, p, nullptr));
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        EXPECT_EQ(readFloat(plane, id), readFloat(original, id));
    p.Darken = p.Lighten = 100;
    ASSERT_TRUE(deblurClassic(IRect(0, 0, size.width, size.height), plane, plane, p, nullptr));
    EXPECT_NE(readFloat(plane, kChRed), readFloat(original, kChRed));
    EXPECT_EQ(readFloat(original, kChRed), readFloat(patternPlane(kSetRGB, kTypeU8, size, 4), kChRed));
}

TEST(DeblurClassic, CancelledBeforeCallWritesNothing)
{
    const ISize size{80, 60};
    const PixelPlane src = patternPlane(kSetRGB, kTypeU8, size, 5);
    PixelPlane dst = patternPlane(kSetRGB, kTypeU8, size, 6);
    const PixelPlane before = dst;
    ProgressData progress;
    progress.requestCancel();
    EXPECT_FALSE(deblurClassic(IRect(0, 0, size.width, size.height), src, dst, LumidorParams{}, &progress));
    EXPECT_EQ(readFloat(dst, kChGreen), readFloat(before, kChGreen));
}

TEST(DeblurClassic, GrayAndUnsupportedModels)
{
    const ISize size{64, 48};
    const PixelPlane gray = patternPlane(kSetGray, kTypeU8, size, 7);
    PixelPlane out(kSetGray, kTypeU8, size, nullptr);
    EXPECT_TRUE(deblurClassic(IRect(0, 0, size.width, size.height), gray, out, LumidorParams{}, nullptr));
    // CMYK goes through float RGB and back.
    const PixelPlane cmyk = patternPlane(kSetCMYK, kTypeU8, size, 7);
    PixelPlane outC(kSetCMYK, kTypeU8, size, nullptr);
    EXPECT_TRUE(
        deblurClassicPart(IRect(0, 0, size.width, size.height), cmyk, LumidorParams{}, outC, nullptr, nullptr));
    // Indexed colours cannot be sharpened: a clear error, not a crash.
    const PixelPlane indexed = patternPlane(channelBit(kChIndexed), kTypeU8, size, 7);
    PixelPlane outI(channelBit(kChIndexed), kTypeU8, size, nullptr);
    EXPECT_THROW(
        deblurClassicPart(IRect(0, 0, size.width, size.height), indexed, LumidorParams{}, outI, nullptr, nullptr),
        std::runtime_error);
    // Run as a parallel part, the failure comes back as a result.
    DeblurPartItem item;
    LumidorParams params;
    item = {0, 0, size.width, size.height, &indexed, &params, &outI, nullptr, nullptr, true};
    DeblurPartItemFn()(item);
    EXPECT_FALSE(item.ok);
}

TEST(DeblurClassic, InvalidRectangleIsNormalised)
{
    const ISize size{70, 50};
    const PixelPlane src = patternPlane(kSetRGB, kTypeFloat, size, 8);
    PixelPlane a(kSetRGB, kTypeFloat, size, nullptr), b(kSetRGB, kTypeFloat, size, nullptr);
    ASSERT_TRUE(deblurClassicPart(IRect(60, 40, 10, 5), src, LumidorParams{}, a, nullptr, nullptr));
    ASSERT_TRUE(deblurClassicPart(IRect(10, 5, 60, 40), src, LumidorParams{}, b, nullptr, nullptr));
    EXPECT_EQ(readFloat(a, kChRed), readFloat(b, kChRed));
}
