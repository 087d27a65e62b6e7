// Darker Color, Lighter Color, Hue, Saturation, Color and Luminosity: worked
// examples, the Gray fallback, the luma and chroma clip, the four-lane way
// against the one-pixel way, and the faults of mismatched planes.
#include "BlendFixture.h"

#include "datastorage/PlanePool.h"
#include "datastorage/simd/SimdLevel.h"
#include "document/blend/LayerCombiner.h"
#include "document/blend/NonSeparableBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace Veltrin;
using namespace Veltrin::Document;
using namespace BlendFixture;

namespace {

// Checks the blend modes 14, 24 and 51 to 54, which work on a whole pixel instead of one channel
// at a time. Most tests go through LayerCombiner, which writes its result into the backdrop plane,
// so a backdrop needed for comparison is copied first; others call a kernel or the chroma clip
// directly. This helper blends a single pixel and reads it back, and it serves the table of
// examples and the test of out-of-range floats. Where a mode needs scratch memory it takes it from
// a PlanePool, and forced SIMD levels run the same input through both ways of computing.
std::vector<double> blendPixel(int mode, ChannelSet model, ChannelType type, const std::vector<double>& b,
                               const std::vector<double>& l, float opacity = 1.0f, PlanePool* pool = nullptr)
{
    const double full = maxOf(type);
    PixelPlane backdrop = pixelPlane(model, type, b, full);
    const PixelPlane layer = pixelPlane(model, type, l, full);
    LayerCombiner c;
    c.SetMode(mode);
    c.Apply(backdrop, IRegion(IRect{0, 0, 1, 1}), model | channelBit(kChAlpha), layer, layer.channel(kChAlpha),
            opacity, {0, 0}, false, pool, false);
    return pixelOf(backdrop, model);
}

// One blend of a single pixel. Values stand in the channel order of the model and in the units of
// the type, 0 to 255 for U8 and 0 to 1 for float; alpha is not listed.
struct Example {
    int mode;
    ChannelSet model;
    ChannelType type;
    std::vector<double> backdrop, layer, want;
};

const ChannelSet RGB = kSetRGB, CMYK = kSetCMYK, LAB = kSetLab;
const ChannelType U8 = kTypeU8, F = kTypeFloat;

// Luma weighs red, green and blue by 0.299, 0.587 and 0.114. In the first row the backdrop has
// 66.81 and the layer 79.35, so Darker Color keeps the whole backdrop pixel, not the minimum of
// each channel. {0, 9, 28} and {15, 0, 35} both have 8.475, and on such a tie both modes take the
// layer. In the first Color row the lumas are 0.363 and 0.3392, so 0.0238 is added to each layer
// channel. For CMYK, modes 51 to 54 take black from the layer.
const Example kExamples[] = {
    // Darker Color
    {14, RGB, U8, {200, 10, 10}, {50, 100, 50}, {200, 10, 10}},
    {14, RGB, U8, {10, 250, 0}, {250, 10, 120}, {250, 10, 120}},
    {14, RGB, U8, {0, 9, 28}, {15, 0, 35}, {15, 0, 35}},
    {14, RGB, U8, {15, 0, 35}, {0, 9, 28}, {0, 9, 28}},
    {14, CMYK, U8, {0, 0, 0, 153}, {77, 77, 77, 0}, {0, 0, 0, 153}},
    {14, CMYK, U8, {0, 0, 0, 51}, {0, 255, 0, 0}, {0, 255, 0, 0}},
    {14, LAB, U8, {100, 200, 60}, {180, 20, 240}, {100, 200, 60}},
    {14, LAB, U8, {180, 200, 60}, {180, 20, 240}, {180, 20, 240}},
    {14, RGB, F, {1.4, 0.1, 0.1}, {0.6, 0.6, 0.6}, {1, 0.1, 0.1}},
    // Lighter Color
    {24, RGB, U8, {200, 10, 10}, {50, 100, 50}, {50, 100, 50}},
    {24, RGB, U8, {10, 250, 0}, {250, 10, 120}, {10, 250, 0}},
    {24, RGB, U8, {0, 9, 28}, {15, 0, 35}, {15, 0, 35}},
    {24, RGB, U8, {15, 0, 35}, {0, 9, 28}, {0, 9, 28}},
    {24, CMYK, U8, {0, 0, 0, 153}, {77, 77, 77, 0}, {77, 77, 77, 0}},
    {24, CMYK, U8, {0, 0, 0, 51}, {0, 255, 0, 0}, {0, 0, 0, 51}},
    {24, LAB, U8, {100, 200, 60}, {180, 20, 240}, {180, 20, 240}},
    {24, LAB, U8, {180, 200, 60}, {180, 20, 240}, {180, 20, 240}},
    {24, RGB, F, {-0.2, 0.8, 0.5}, {0.3, 0.3, 0.3}, {0, 0.8, 0.5}},
    // Hue
    {51, RGB, U8, {255, 0, 0}, {0, 0, 255}, {53, 53, 255}},
    {51, RGB, U8, {0, 255, 0}, {255, 0, 0}, {255, 105, 105}},
    {51, RGB, U8, {200, 100, 50}, {0, 0, 255}, {109, 109, 244}},
    {51, RGB, U8, {200, 100, 50}, {0, 255, 0}, {49, 177, 49}},
    {51, RGB, U8, {255, 255, 0}, {40, 40, 200}, {222, 222, 255}},
    {51, RGB, U8, {200, 100, 50}, {128, 128, 128}, {124, 124, 124}},
    {51, RGB, U8, {128, 128, 128}, {255, 0, 0}, {128, 128, 128}},
    {51, CMYK, U8, {0, 255, 255, 0}, {255, 255, 0, 0}, {202, 202, 0, 0}},
    {51, CMYK, U8, {20, 80, 180, 30}, {200, 10, 10, 100}, {168, 33, 33, 100}},
    {51, LAB, U8, {128, 188, 128}, {50, 128, 188}, {128, 128, 188}},
    {51, LAB, U8, {200, 160, 100}, {90, 128, 128}, {200, 128, 128}},
    {51, LAB, U8, {128, 128, 128}, {50, 250, 10}, {128, 128, 127}},
    {51, LAB, U8, {128, 250, 250}, {50, 200, 128}, {128, 255, 129}},
    {51, RGB, F, {1, 0, 0}, {0, 0, 1}, {0.2088, 0.2088, 1.0}},
    {51, RGB, F, {0.2, 0.4, 0.6}, {0.9, 0.1, 0.1}, {0.5984, 0.2626, 0.2626}},
    // Saturation
    {52, RGB, U8, {200, 100, 50}, {128, 128, 128}, {124, 124, 124}},
    {52, RGB, U8, {200, 100, 50}, {0, 255, 0}, {251, 84, 0}},
    {52, RGB, U8, {30, 60, 200}, {255, 0, 0}, {15, 57, 255}},
    {52, RGB, U8, {255, 255, 0}, {40, 40, 200}, {244, 244, 84}},
    {52, RGB, U8, {128, 128, 128}, {255, 0, 0}, {128, 128, 128}},
    {52, LAB, U8, {128, 128, 128}, {50, 250, 10}, {128, 128, 128}},
    {52, LAB, U8, {128, 160, 100}, {50, 200, 60}, {128, 203, 64}},
    {52, LAB, U8, {128, 129, 128}, {50, 250, 10}, {128, 255, 181}},
    {52, LAB, U8, {200, 140, 120}, {90, 128, 128}, {200, 128, 127}},
    {52, CMYK, U8, {20, 80, 180, 30}, {200, 10, 10, 100}, {0, 82, 220, 100}},
    // Color
    {53, RGB, F, {0.2, 0.4, 0.6}, {0.9, 0.1, 0.1}, {0.9238, 0.1238, 0.1238}},
    {53, RGB, F, {1, 0, 0}, {0, 0, 1}, {0.2088, 0.2088, 1.0}},
    {53, RGB, F, {0, 1, 0}, {1, 0, 0}, {1.0, 0.4108, 0.4108}},
    {53, RGB, F, {0.5, 0.5, 0.5}, {0, 1, 0}, {0.0, 0.8518, 0.0}},
    {53, RGB, F, {1, 0, 0}, {0.3, 0.3, 0.3}, {0.299, 0.299, 0.299}},
    {53, RGB, U8, {200, 10, 10}, {50, 50, 50}, {67, 67, 67}},
    {53, RGB, U8, {128, 128, 128}, {255, 0, 0}, {255, 74, 74}},
    {53, CMYK, F, {0.5, 0.5, 0.5, 0}, {1, 0, 0, 0.3}, {1.0, 0.2867, 0.2867, 0.3}},
    {53, CMYK, F, {0, 0, 0, 1}, {1, 0.2, 0.4, 0.6}, {0, 0, 0, 0.6}},
    {53, LAB, U8, {100, 200, 60}, {180, 20, 240}, {100, 20, 240}},
    // Luminosity
    {54, RGB, F, {0.2, 0.4, 0.6}, {0.9, 0.1, 0.1}, {0.1762, 0.3762, 0.5762}},
    {54, RGB, F, {1, 0, 0}, {0.5, 0.5, 0.5}, {1.0, 0.2867, 0.2867}},
    {54, RGB, F, {0, 0, 1}, {1, 0, 0}, {0.2088, 0.2088, 1.0}},
    {54, RGB, F, {1, 0, 0}, {0, 0, 1}, {0.3813, 0.0, 0.0}},
    {54, RGB, F, {0.5, 0.5, 0.5}, {1, 0, 0}, {0.299, 0.299, 0.299}},
    {54, RGB, F, {0, 1, 0}, {1, 1, 1}, {1, 1, 1}},
    {54, RGB, F, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},
    {54, RGB, U8, {255, 0, 0}, {128, 128, 128}, {255, 74, 74}},
    {54, CMYK, F, {0, 1, 1, 0.7}, {0.5, 0.5, 0.5, 0.3}, {0.0, 0.7133, 0.7133, 0.3}},
    {54, LAB, U8, {100, 200, 60}, {180, 20, 240}, {180, 200, 60}},
    {54, LAB, kTypeU16, {100, 20000, 60}, {50000, 20, 240}, {50000, 20000, 60}},
};

} // namespace

TEST(NonSeparableModes, WorkedExamples)
{
    // The table has to hold at both levels. The override is scoped to the loop body, so it ends
    // with each pass.
    for (int level : {0, 1}) {
        Simd::ScopedLevelOverride forced(level);
        // One pool serves the whole table, so a plane left by an example of one model or type must
        // not disturb the next.
        PlanePool pool;
        for (const Example& e : kExamples) {
            const std::vector<double> got = blendPixel(e.mode, e.model, e.type, e.backdrop, e.layer, 1.0f, &pool);
            ASSERT_EQ(got.size(), e.want.size());
            for (std::size_t c = 0; c < got.size(); ++c) {
                // The expected floats are rounded to four decimals, which can put them off by
                // 0.00005; the tolerance is just above that. Integer types must match exactly.
                if (e.type == kTypeFloat)
                    EXPECT_NEAR(got[c], e.want[c], 6e-5) << "mode " << e.mode << " example " << (&e - kExamples);
                else
                    EXPECT_EQ(got[c], e.want[c]) << "mode " << e.mode << " example " << (&e - kExamples);
            }
        }
    }
}

TEST(NonSeparableModes, GrayBackdropIsItsGrayKernelWithoutScratch)
{
    std::mt19937 rng(3);
    PixelPlane backdrop(kSetGray | channelBit(kChAlpha), kTypeU8, ISize{20, 3});
    PixelPlane layer = backdrop;
    randomize(backdrop, rng);
    randomize(layer, rng);
    // Each mode is paired with the kernel it must equal on Gray. With one channel there is no
    // chroma, so picking the darker or lighter pixel is Darken or Lighten, and the other four
    // reduce to Normal.
    const std::pair<BlendKernel, BlendKernel> pairs[] = {
        {DarkerColorKernel, DarkenKernel}, {LighterColorKernel, LightenKernel}, {HueKernel, NormalKernel},
        {SaturationKernel, NormalKernel},  {ColorKernel, NormalKernel},         {LuminosityKernel, NormalKernel}};
    const IRegion region(IRect{0, 0, 20, 3});
    const ChannelSet set = kSetGray | channelBit(kChAlpha);
    for (auto [mode, gray] : pairs) {
        PlanePool pool;
        // Each kernel gets its own copy as both source and target, while the backdrop's alpha is
        // read from the original, which neither call writes.
        PixelPlane a = backdrop, b = backdrop;
        mode(a, region, set, a, backdrop.channel(kChAlpha), layer, 0.7f, layer.channel(kChAlpha), {0, 0}, {0, 0},
             &pool);
        gray(b, region, set, b, backdrop.channel(kChAlpha), layer, 0.7f, layer.channel(kChAlpha), {0, 0}, {0, 0},
             nullptr);
        for (ChannelId id : {kChGray, kChAlpha})
            EXPECT_EQ(samples(*a.channel(id)), samples(*b.channel(id)));
        // The mode was offered a pool and must not have taken a plane from it.
        EXPECT_EQ(pool.size(), 0u);
    }
}

TEST(NonSeparableModes, ClipKeepsLumaAndLandsInTheCube)
{
    std::mt19937 rng(11);
    // Chroma up to 1 either way lies far outside what most lumas allow, so many of the samples
    // need clipping.
    std::uniform_real_distribution<float> y(0.0f, 1.0f), c(-1.0f, 1.0f);
    for (int i = 0; i < 20000; ++i) {
        const LumaChroma in{y(rng), c(rng), c(rng)};
        // The clip pulls chroma towards zero and leaves luma alone. For example, {0.185, 0.185,
        // 1.185} has luma 0.299; scaling its distance from that luma by 0.701 / 0.886 gives
        // {0.2088, 0.2088, 1}, the first float row of Hue in the table.
        const LumaChroma out = clipChromaToGamut(in);
        // Exact equality, since luma has to pass through without any arithmetic that could round
        // it. The bounds below allow for rounding in the conversion back to RGB.
        EXPECT_EQ(out.Y, in.Y);
        float rgb[3];
        fromLumaChroma(out, rgb);
        for (float v : rgb) {
            EXPECT_GE(v, -1e-5f) << in.Y << " " << in.Cb << " " << in.Cr;
            EXPECT_LE(v, 1.0f + 1e-5f) << in.Y << " " << in.Cb << " " << in.Cr;
        }
    }
    // Inside the cube nothing changes.
    const LumaChroma inside = toLumaChroma(0.2f, 0.4f, 0.6f);
    const LumaChroma same = clipChromaToGamut(inside);
    // Also exact: a colour already inside must not be scaled by a factor that merely comes close
    // to one.
    EXPECT_EQ(same.Cb, inside.Cb);
    EXPECT_EQ(same.Cr, inside.Cr);
}

TEST(NonSeparableModes, FourLanesEqualOneLaneAndOnlyTheRegionIsWritten)
{
    std::mt19937 rng(5);
    for (ChannelSet model : {kSetRGB, kSetCMYK, kSetLab})
        for (ChannelType type : {kTypeU8, kTypeU16, kTypeFloat}) {
            const int w = 131, h = 5;
            PixelPlane backdrop(model | channelBit(kChAlpha), type, ISize{w, h});
            PixelPlane layer = backdrop;
            randomize(backdrop, rng);
            randomize(layer, rng);
            // Odd runs: rectangles that start and end inside tiles.
            IRegion region;
            // The rectangles are 67 and 65 pixels wide, neither a multiple of four, so single
            // pixels are left over beside the groups of four. Row 2 and columns 0 to 2 and 130 lie
            // outside both and show whether anything else is written.
            region.add(IRect{3, 0, 70, 2});
            region.add(IRect{65, 3, 130, 5});
            for (int mode : {14, 24, 51, 52, 53, 54}) {
                std::vector<std::vector<double>> results;
                for (int level : {0, 1}) {
                    Simd::ScopedLevelOverride forced(level);
                    // Each level starts from the same backdrop and an empty pool, so the second
                    // run can't profit from the first.
                    PixelPlane out = backdrop;
                    PlanePool pool;
                    LayerCombiner c;
                    c.SetMode(mode);
                    c.Apply(out, region, model | channelBit(kChAlpha), layer, layer.channel(kChAlpha), 0.8f, {0, 0},
                            false, &pool, false);
                    // The scratch plane must have the size of the whole backdrop, although the
                    // region covers only part of it, and the colour channels of the model.
                    const PixelPlane* scratch = pool.getPlane("CmbFn_HSL", kTypeFloat, backdrop.size(), model, true);
                    EXPECT_EQ(scratch->size(), backdrop.size());
                    EXPECT_EQ(scratch->channelSet(kSetColor), model);
                    std::vector<double> all;
                    for (ChannelId id = kChGray; id <= kChAlpha; ++id) {
                        if (!out.hasChannel(id))
                            continue;
                        for (int y = 0; y < h; ++y)
                            for (int x = 0; x < w; ++x) {
                                const double v = sampleAt(*out.channel(id), x, y);
                                // Outside the region a sample must still equal the backdrop. It is
                                // collected all the same, so that both result lists have the same
                                // length and order.
                                if (!region.intersects(IRect{x, y, x + 1, y + 1})) {
                                    EXPECT_EQ(v, sampleAt(*backdrop.channel(id), x, y));
                                }
                                all.push_back(v);
                            }
                    }
                    results.push_back(all);
                }
                // Compared without a tolerance, for float too: both ways must round alike at each
                // step. A NaN would fail here as well, since it does not equal itself.
                EXPECT_EQ(results[0], results[1]) << "mode " << mode << " model " << model << " type " << type;
            }
        }
}

TEST(NonSeparableModes, ChannelSubsetAndMismatchedPlanes)
{
    // Red alone: Green and Blue keep the backdrop's values.
    {
        PixelPlane backdrop = pixelPlane(kSetRGB, kTypeU8, {200, 10, 10}, 255);
        const PixelPlane layer = pixelPlane(kSetRGB, kTypeU8, {50, 100, 50}, 255);
        LayerCombiner c;
        // Lighter Color must weigh whole pixels even when only Red is written. The layer's luma of
        // 79.35 beats 66.81, so Red becomes 50; judged by Red alone, the backdrop's 200 would have
        // won.
        c.SetMode(24);
        c.Apply(backdrop, IRegion(IRect{0, 0, 1, 1}), channelBit(kChRed), layer, layer.channel(kChAlpha), 1.0f,
                {0, 0}, false, nullptr, false);
        EXPECT_EQ(pixelOf(backdrop, kSetRGB), (std::vector<double>{50, 10, 10}));
    }
    // A layer lacking a channel of the model, a partial backdrop set, or an
    // Indexed backdrop composite as Normal; a layer of another type and
    // size, read at an offset, stays in bounds.
    for (int mode : {14, 24, 51, 52, 53, 54}) {
        PixelPlane backdrop = pixelPlane(kSetRGB, kTypeU8, {200, 100, 50}, 255);
        PixelPlane layer = pixelPlane(kSetRGB, kTypeU8, {10, 20, 30}, 255);
        layer.removeChannel(kChBlue);
        // Copied before Apply changes the backdrop, so the mode and the Normal kernel start from
        // the same pixel.
        PixelPlane normal = backdrop;
        LayerCombiner c;
        c.SetMode(mode);
        c.Apply(backdrop, IRegion(IRect{0, 0, 1, 1}), kSetRGB, layer, layer.channel(kChAlpha), 1.0f, {0, 0}, false,
                nullptr, false);
        NormalKernel(normal, IRegion(IRect{0, 0, 1, 1}), kSetRGB, normal, normal.channel(kChAlpha), layer, 1.0f,
                     layer.channel(kChAlpha), {0, 0}, {0, 0}, nullptr);
        EXPECT_EQ(pixelOf(backdrop, kSetRGB), pixelOf(normal, kSetRGB)) << mode;

        // This backdrop has Red and Green but no Blue, while the call below asks for all colour
        // channels.
        PixelPlane partial(channelBit(kChRed) | channelBit(kChGreen) | channelBit(kChAlpha), kTypeU8, ISize{2, 2});
        PixelPlane pl = partial;
        setSamples(*pl.writableChannel(kChRed), {100, 100, 100, 100});
        setSamples(*pl.writableChannel(kChAlpha), {255, 255, 255, 255});
        setSamples(*partial.writableChannel(kChAlpha), {255, 255, 255, 255});
        PlanePool pool;
        c.Apply(partial, IRegion(IRect{0, 0, 2, 2}), kSetColor | channelBit(kChAlpha), pl, pl.channel(kChAlpha), 1.0f,
                {0, 0}, false, &pool, false);
        // With full alpha and opacity, Normal replaces the backdrop, so each of the four pixels
        // takes the layer's 100.
        EXPECT_EQ(samples(*partial.channel(kChRed)), std::vector<double>(4, 100)) << mode;

        PixelPlane big(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{100, 90});
        PixelPlane small(kSetRGB | channelBit(kChAlpha), kTypeFloat, ISize{10, 70});
        for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
            small.writableChannel(id)->fill(small.rect(), nullptr);
        // The region starts before the origin and ends beyond the 100 by 90 backdrop, and the
        // small layer cannot cover it at this offset. No result is compared; the call only has to
        // get through.
        c.Apply(big, IRegion(IRect{-20, -20, 200, 200}), kSetRGB | channelBit(kChAlpha), small,
                small.channel(kChAlpha), 1.0f, {95, 60}, true, &pool, false);
    }
}

TEST(NonSeparableModes, OutOfRangeFloatsStoreNoNaN)
{
    // A luma outside 0..1 with no chroma makes the clip divide by zero.
    for (int mode : {51, 52, 53, 54}) {
        // Modes 51 to 53 keep the backdrop's luma and mode 54 takes the layer's, so one pair puts
        // the bad luma in the backdrop and the other in the layer. All the pixels are grey, so
        // chroma is zero, and an infinite scale times zero would be NaN.
        for (auto [b, l] : {std::pair<std::vector<double>, std::vector<double>>{{2, 2, 2}, {0.5, 0.5, 0.5}},
                            {{0.5, 0.5, 0.5}, {-3, -3, -3}}}) {
            for (double v : blendPixel(mode, kSetRGB, kTypeFloat, b, l)) {
                EXPECT_FALSE(std::isnan(v)) << mode;
                // The luma of 2 or -3 must not come through either: stored floats end up within 0
                // to 1, as in the table row where 1.4 becomes 1.
                EXPECT_GE(v, 0.0);
                EXPECT_LE(v, 1.0);
            }
        }
    }
}
