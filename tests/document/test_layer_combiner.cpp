// The layer combiner: its mode table, setters, persistence and the kernel
// contract that Apply and every kernel keep.
#include "BlendFixture.h"

#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_blend.h"
#include "datastorage/DataProcessing_multiply.h"
#include "datastorage/DataProcessing_screen.h"
#include "datastorage/PlanePool.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"
#include "document/blend/LayerCombiner.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace Veltrin;
using namespace Veltrin::Document;
using namespace BlendFixture;

// Checks the mode table from both sides: id to key, name, hint and kernel, and key back to id. Ids
// with no row give empty strings, and keys with no match give mode 2, so a caller never gets an
// invalid id from a lookup by key.
TEST(LayerCombiner, ModeTableKeysNamesAndKernels)
{
    const QList<int>& ids = LayerCombiner::ModeIds();
    ASSERT_EQ(ids.size(), 30);
    EXPECT_EQ(LayerCombiner::ModeKey(12), "ColorBurn");
    EXPECT_EQ(LayerCombiner::ModeFromKey("ColorBurn"), 12);
    EXPECT_EQ(LayerCombiner::ModeName(12), "Color Burn");
    EXPECT_EQ(LayerCombiner::ModeHint(12), "ColorBurn_HINT");
    // Key lookup is exact. The display name with its space, the lower-case spelling and the empty
    // string all miss "ColorBurn" and fall back to 2 instead of 12.
    EXPECT_EQ(LayerCombiner::ModeFromKey("Color Burn"), 2);
    EXPECT_EQ(LayerCombiner::ModeFromKey("colorburn"), 2);
    EXPECT_EQ(LayerCombiner::ModeFromKey(""), 2);
    EXPECT_TRUE(LayerCombiner::ModeName(5).isEmpty());
    EXPECT_TRUE(LayerCombiner::ModeKey(99).isEmpty());
    EXPECT_TRUE(LayerCombiner::ModeHint(-1).isEmpty());
    // The round trip also proves the keys unique: if two ids shared a key, one of them would come
    // back as the other, and an id with an empty key would come back as 2.
    for (int id : ids)
        EXPECT_EQ(LayerCombiner::ModeFromKey(LayerCombiner::ModeKey(id)), id) << id;

    // Mode 1 is the one id checked here that has no kernel, so code that calls a combiner's kernel
    // has to test for null first.
    EXPECT_EQ(LayerCombiner::KernelForMode(1), nullptr);
    EXPECT_EQ(LayerCombiner::KernelForMode(2), NormalKernel);
    EXPECT_EQ(LayerCombiner::KernelForMode(11), MultiplyKernel);
    EXPECT_EQ(LayerCombiner::KernelForMode(54), LuminosityKernel);
    // The fallback covers zero, negative and very large ids as well as gaps between modes. Id 62
    // is in this list although it has a key, so having a row in the table does not imply having a
    // kernel of its own.
    for (int id : {0, -5, 4, 9, 15, 29, 37, 50, 55, 61, 62, 1000})
        EXPECT_EQ(LayerCombiner::KernelForMode(id), NormalKernel) << id;
}

// The kernel is derived from the mode, so every change of mode has to refresh it. The test goes
// through a repeated mode, the mode without a kernel and an id that falls back to Normal, because
// a stale pointer could survive in any of these steps.
TEST(LayerCombiner, SettersClampAndKeepKernelInStep)
{
    LayerCombiner c;
    EXPECT_EQ(c.Kernel(), NormalKernel);
    c.SetOpacity(1.5f);
    EXPECT_EQ(c.Opacity(), 1.0f);
    c.SetOpacity(-0.2f);
    EXPECT_EQ(c.Opacity(), 0.0f);
    // NaN fails every ordered comparison, so a clamp written as two comparisons could let it
    // through. The setter has to turn it into 0.
    c.SetFillOpacity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(c.FillOpacity(), 0.0f);
    c.SetMode(11);
    EXPECT_EQ(c.Kernel(), MultiplyKernel);
    // Setting the same mode a second time must leave the kernel in place, also if the setter
    // returns early when nothing changes.
    c.SetMode(11);
    EXPECT_EQ(c.Kernel(), MultiplyKernel);
    c.SetMode(1);
    EXPECT_EQ(c.Kernel(), nullptr);
    // Coming from mode 1 the kernel is null, so this step shows that the fallback to Normal is
    // applied again on a change and not just at construction.
    c.SetMode(4);
    EXPECT_EQ(c.Kernel(), NormalKernel);

    LayerCombiner a, b;
    a.SetOpacity(0.5f);
    // The next float above 0.5 differs by about 0.00000006. Equality must see that, so it compares
    // opacities exactly and without a tolerance.
    b.SetOpacity(std::nextafter(0.5f, 1.0f));
    EXPECT_FALSE(a == b);
    LayerCombiner copy(a);
    EXPECT_TRUE(copy == a);
    // The kernel is compared separately, since equal settings alone would not show that the copy
    // took the derived pointer along.
    EXPECT_EQ(copy.Kernel(), a.Kernel());
}

// Saves each mode into a fresh store and loads it into a default combiner, then feeds Load
// hand-written values that Save would not normally produce.
TEST(LayerCombiner, SaveAndLoadEveryMode)
{
    for (int id : LayerCombiner::ModeIds()) {
        SettingsMap store;
        SettingsGroupRW root(&store, QString());
        LayerCombiner c;
        c.SetMode(id);
        // The two opacities differ, so swapping their keys would show, and 0.25 and 0.75 are exact
        // in binary, so the exact comparison after loading cannot fail through rounding.
        c.SetOpacity(0.25f);
        c.SetFillOpacity(0.75f);
        c.Save(root);
        // Reading through the root pins the stored layout: Save puts its values in a "Combiner"
        // group, and the mode is stored as its text key, not as its number.
        EXPECT_EQ(root.value("Combiner/Mode").toString(), LayerCombiner::ModeKey(id));
        LayerCombiner back;
        back.Load(root);
        EXPECT_TRUE(back == c) << id;
        EXPECT_EQ(back.Kernel(), LayerCombiner::KernelForMode(id));
    }
    // A mode without a row saves an empty key and loads as Normal; stored
    // opacities load unclamped when finite, as 1 otherwise.
    struct Case {
        // An invalid variant means that the key is not written at all, which differs from a stored
        // empty string.
        QVariant mode, opacity;
        int wantMode;
        float wantOpacity;
    };
    // The text "x" does not convert to a number and gives 0, which is finite and therefore kept,
    // while "nan" and "inf" do convert and are replaced by 1. The last case stores nothing and
    // gets the defaults, mode 2 and opacity 1.
    const Case cases[] = {
        {QString(), 1.5, 2, 1.5f},     {"Height", -0.25, 62, -0.25f}, {"Nope", "x", 2, 0.0f},
        {"Multiply", "nan", 11, 1.0f}, {"Hue", "inf", 51, 1.0f},      {QVariant(), QVariant(), 2, 1.0f},
    };
    for (const Case& k : cases) {
        SettingsMap store;
        SettingsGroupRW root(&store, QString());
        SettingsGroupRW g(root, "Combiner");
        // QString() still makes a valid variant, so the first case writes an empty key here; the
        // default-constructed QVariant is the one that is skipped.
        if (k.mode.isValid())
            g.setValue("Mode", k.mode);
        if (k.opacity.isValid())
            g.setValue("OpacityCoeff", k.opacity);
        LayerCombiner c;
        // Mode 30 is expected by none of the cases, so a Load that left the old mode standing on a
        // bad or absent key would be caught.
        c.SetMode(30);
        c.Load(root);
        EXPECT_EQ(c.Mode(), k.wantMode) << k.mode.toString().toStdString();
        // Load has to refresh the kernel as SetMode does. For "Height" the mode stays 62 while the
        // kernel is the Normal fallback.
        EXPECT_EQ(c.Kernel(), LayerCombiner::KernelForMode(k.wantMode));
        EXPECT_EQ(c.Opacity(), k.wantOpacity) << k.opacity.toString().toStdString();
        // No case stores a fill opacity, so this checks the default for an absent key.
        EXPECT_EQ(c.FillOpacity(), 1.0f);
    }
}

namespace {

// A 70 x 3 RGBA 8-bit plane with distinct values per channel.
PixelPlane stripes(int seed)
{
    // With tiles 64 pixels wide, a width of 70 gives one full tile column and a partial one of 6
    // pixels, so Apply has to cross a tile edge.
    PixelPlane p(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{70, 3});
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha}) {
        std::vector<double> v;
        // The factor 37 is odd and so shares no divisor with 256, which makes the 210 samples of a
        // channel all different: i = 7 adds 259, which wraps to 3. Seeds 1 and 2 differ by 11 at
        // each sample, so backdrop and layer never agree by chance.
        for (int i = 0; i < 210; ++i)
            v.push_back((i * 37 + id * 59 + seed * 11) % 256);
        setSamples(*p.writableChannel(id), v);
    }
    return p;
}

std::vector<std::vector<double>> all(const PixelPlane& p)
{
    std::vector<std::vector<double>> v;
    // Absent channels are left out, so a plane that gained or lost a channel gives a list of
    // another length and compares unequal.
    for (ChannelId id = 0; id < kMaxChannelSlots; ++id)
        if (p.hasChannel(id))
            v.push_back(samples(*p.channel(id)));
    return v;
}

} // namespace

// Checks what Apply may write and in what order it reads, by running the same blend with different
// channel sets, regions and opacity sources and comparing the results.
TEST(LayerCombiner, ApplyKeepsTheKernelContract)
{
    const PixelPlane layer = stripes(2);
    const IRegion region(IRect{0, 0, 70, 3});
    const ChannelSet rgba = kSetRGB | channelBit(kChAlpha);
    PlanePool pool;

    // Pass Through and a zero opacity change nothing.
    for (int mode : {1, 2, 11, 51}) {
        LayerCombiner c;
        c.SetMode(mode);
        // Both tuples make the effective opacity zero: first through the argument with the
        // combiner's own opacity unused, then through the combiner's own opacity, which counts
        // because the last argument is true.
        for (auto [op, own, field] : {std::tuple{0.0f, false, 1.0f}, std::tuple{1.0f, true, 0.0f}}) {
            if (mode != 1 && op != 0.0f && field != 0.0f)
                continue;
            c.SetOpacity(field);
            // A fresh backdrop for each run keeps a change made by one mode from hiding in the
            // next.
            PixelPlane b = stripes(1);
            c.Apply(b, region, rgba, layer, layer.channel(kChAlpha), op, {0, 0}, false, &pool, own);
            EXPECT_EQ(all(b), all(stripes(1))) << mode;
        }
    }

    // Alpha only: colour unchanged, alpha is the union; no Alpha: colour
    // against the old alpha, alpha unchanged.
    LayerCombiner multiply;
    multiply.SetMode(11);
    PixelPlane full = stripes(1);
    // This run writes colour and alpha together and is the reference for the two partial runs
    // below.
    multiply.Apply(full, region, rgba, layer, layer.channel(kChAlpha), 0.6f, {0, 0}, false, &pool, false);
    PixelPlane alphaOnly = stripes(1);
    multiply.Apply(alphaOnly, region, channelBit(kChAlpha), layer, layer.channel(kChAlpha), 0.6f, {0, 0}, false,
                   &pool, false);
    PixelPlane colourOnly = stripes(1);
    multiply.Apply(colourOnly, region, kSetRGB, layer, layer.channel(kChAlpha), 0.6f, {0, 0}, false, &pool, false);
    const PixelPlane before = stripes(1);
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        EXPECT_EQ(samples(*alphaOnly.channel(id)), samples(*before.channel(id)));
        // Equal colours prove the order inside the full run: colour is computed from the
        // backdrop's old alpha. If alpha were written first, the full run would blend against the
        // new alpha and differ from the run that leaves alpha alone.
        EXPECT_EQ(samples(*colourOnly.channel(id)), samples(*full.channel(id)));
    }
    EXPECT_EQ(samples(*alphaOnly.channel(kChAlpha)), samples(*full.channel(kChAlpha)));
    EXPECT_EQ(samples(*colourOnly.channel(kChAlpha)), samples(*before.channel(kChAlpha)));
    // Without this check the alpha comparisons above could pass merely because the blend left
    // alpha as it was.
    EXPECT_NE(samples(*full.channel(kChAlpha)), samples(*before.channel(kChAlpha)));

    // A channel the layer lacks is left alone; only the region is written.
    PixelPlane partialLayer = stripes(2);
    partialLayer.removeChannel(kChGreen);
    PixelPlane b = stripes(1);
    // One row, y = 1, with x from 3 to 66. The region starts and ends inside tiles and crosses the
    // tile edge at 64.
    const IRegion inner(IRect{3, 1, 67, 2});
    multiply.Apply(b, inner, rgba, partialLayer, partialLayer.channel(kChAlpha), 1.0f, {0, 0}, false, &pool, false);
    EXPECT_EQ(samples(*b.channel(kChGreen)), samples(*before.channel(kChGreen)));
    for (ChannelId id : {kChRed, kChAlpha})
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 70; ++x)
                if (!(y == 1 && x >= 3 && x < 67)) {
                    EXPECT_EQ(sampleAt(*b.channel(id), x, y), sampleAt(*before.channel(id), x, y));
                }

    // Own opacity: the argument times the combiner's.
    LayerCombiner half;
    half.SetOpacity(0.5f);
    PixelPlane viaOwn = stripes(1), viaArg = stripes(1);
    half.Apply(viaOwn, region, rgba, layer, layer.channel(kChAlpha), 1.0f, {0, 0}, false, &pool, true);
    // The product 1.0 * 0.5 is exact, so both routes must give identical samples, not just close
    // ones.
    LayerCombiner().Apply(viaArg, region, rgba, layer, layer.channel(kChAlpha), 0.5f, {0, 0}, false, &pool, false);
    EXPECT_EQ(all(viaOwn), all(viaArg));
}

// Neither plane has an alpha and the alpha pointer is null, so each mode has to treat both as
// fully opaque. Mode 1 is skipped because it has no kernel to run.
TEST(LayerCombiner, MissingAlphasReadAsOpaque)
{
    PixelPlane backdrop(kSetRGB, kTypeU8, ISize{4, 4});
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        setSamples(*backdrop.writableChannel(id), std::vector<double>(16, 200));
    PixelPlane layer(kSetRGB, kTypeU8, ISize{4, 4});
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        setSamples(*layer.writableChannel(id), std::vector<double>(16, 100));
    PlanePool pool;
    for (int mode : LayerCombiner::ModeIds()) {
        if (mode == 1)
            continue;
        // Copying the backdrop gives each mode the value 200 to start from.
        PixelPlane b = backdrop;
        LayerCombiner c;
        c.SetMode(mode);
        // Alpha is requested although the backdrop has none. Apply must ignore the request and not
        // add the channel.
        c.Apply(b, IRegion(IRect{0, 0, 4, 4}), kSetRGB | channelBit(kChAlpha), layer, nullptr, 1.0f, {0, 0}, false,
                &pool, false);
        EXPECT_FALSE(b.hasChannel(kChAlpha));
        // An opaque layer at full opacity replaces the backdrop outright, so 200 becomes 100 in
        // both modes.
        if (mode == 2 || mode == 3) {
            EXPECT_EQ(sampleAt(*b.channel(kChRed), 1, 1), 100) << mode;
        }
        if (mode == 11) {
            // The quotient is 78.43, stored as 78.
            EXPECT_EQ(sampleAt(*b.channel(kChRed), 1, 1), 78) << mode; // 200 * 100 / 255
        }
    }
}

// The layer's alpha acts as an on/off pattern here: a pixel takes the whole layer colour or keeps
// the backdrop's, with nothing in between.
TEST(LayerCombiner, DissolveCopiesWherePatternIsSet)
{
    PixelPlane backdrop(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{8, 1});
    PixelPlane layer = backdrop;
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        setSamples(*backdrop.writableChannel(id), std::vector<double>(8, 10));
        setSamples(*layer.writableChannel(id), std::vector<double>(8, 240));
    }
    setSamples(*backdrop.writableChannel(kChAlpha), std::vector<double>(8, 255));
    setSamples(*layer.writableChannel(kChAlpha), {0, 255, 0, 255, 255, 0, 0, 255});
    LayerCombiner c;
    c.SetMode(3);
    // The opacity of 0.3 does not scale the copied colour: blending would give 10 + 0.3 * 230 =
    // 79, but 240 is expected. The pool is null, so this path must work without one.
    c.Apply(backdrop, IRegion(IRect{0, 0, 8, 1}), kSetRGB | channelBit(kChAlpha), layer, layer.channel(kChAlpha),
            0.3f, {0, 0}, false, nullptr, false);
    EXPECT_EQ(samples(*backdrop.channel(kChRed)), (std::vector<double>{10, 240, 10, 240, 240, 10, 10, 240}));
    EXPECT_EQ(samples(*backdrop.channel(kChAlpha)), std::vector<double>(8, 255));
}

namespace {

// A plane whose tiles vary in kind: random samples, uniform alphas of 0 and
// of full scale, and uniform colour tiles, with partial edge tiles.
PixelPlane mixedTiles(ChannelSet colours, ChannelType type, ISize size, unsigned seed)
{
    // A fixed seed gives the same plane on each run, so a failure can be repeated.
    std::mt19937 rng(seed);
    PixelPlane p(colours | channelBit(kChAlpha), type, size);
    randomize(p, rng);
    // One element of each value, in the plane's type.
    auto element = [type](double v) {
        // Four bytes hold the largest of the three sample types. The value goes in at the start in
        // native byte order, as fill reads one element of the plane's type from there.
        std::array<unsigned char, 4> e{};
        if (type == kTypeU8)
            e[0] = uint8_t(v);
        else if (type == kTypeU16)
            *reinterpret_cast<uint16_t*>(e.data()) = uint16_t(v);
        else
            *reinterpret_cast<float*>(e.data()) = float(v);
        return e;
    };
    // The conversion to integer types truncates: with a full scale of 255 the grey is 89.25 and is
    // stored as 89.
    const auto zero = element(0), full = element(maxOf(type)), grey = element(maxOf(type) * 0.35);
    // The lowest set bit is the lowest channel id in the set. The builtin is undefined for 0, so
    // the colour set must not be empty.
    const ChannelId first = ChannelId(__builtin_ctz(colours));
    for (int ty = 0; ty < p.tilesDown(); ++ty)
        for (int tx = 0; tx < p.tilesAcross(); ++tx) {
            // Tiles at the right and bottom are clipped to the plane: at a width of 200 the fourth
            // tile covers x from 192 to 199.
            const IRect t = IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}.intersected(p.rect());
            // The kind steps with the tile position and the seed. For seed 1 the first row runs 1,
            // 2, 3, 4: zero alpha, full alpha, uniform colour, random. Seed 2 starts one kind
            // later, so different kinds of backdrop and layer tiles meet. Kinds 0 and 4 stay
            // random.
            const unsigned kind = (unsigned(tx) + 2u * unsigned(ty) + seed) % 5u;
            if (kind == 1 || kind == 2)
                p.writableChannel(kChAlpha)->fill(t, kind == 1 ? zero.data() : full.data());
            if (kind == 3)
                p.writableChannel(first)->fill(t, grey.data());
        }
    return p;
}

// The combiner's passes one after another through RunProcessing: every colour
// channel over the whole region, then the alpha.
void passesOneByOne(int mode, PixelPlane& b, const IRegion& region, const PixelPlane& layer,
                    const DataChannel* layerAlpha, float opacity, IPoint layerOffset, IPoint alphaOffset)
{
    // Both the backdrop's alpha and layerAlpha are dereferenced without a check, so callers must
    // supply them. The colour loop does not write this alpha, so each colour pass blends against
    // the old one.
    const DataChannel* ab = b.channel(kChAlpha);
    for (ChannelId id = kChGray; id <= kChIndexed; ++id) {
        if (!b.hasChannel(id) || !layer.hasChannel(id))
            continue;
        const int t = b.channel(id)->type(), tl = layer.channel(id)->type();
        // Multiply on a subtractive backdrop and Screen take each other's family.
        const bool subtractive = b.hasChannel(kChCyan);
        // In CMYK a larger sample means more ink and less light, which turns the two formulas
        // around. Mode 11 uses multiply on RGB and screen on CMYK; mode 21 uses screen on RGB and
        // multiply on CMYK.
        const auto family = mode == 2                     ? CreateDataProcessing_blend
                            : (mode == 11) != subtractive ? CreateDataProcessing_multiply
                                                          : CreateDataProcessing_screen;
        DataProcessingRef p = family(t, t, t, tl, layerAlpha->type());
        p->SetParameter(opacity);
        // The output is the same channel as the first input, so the pass works in place, limited
        // to the region.
        OutputRecord o{b.writableChannel(id), region};
        RunProcessing(*p, o, InputRecord{b.channel(id), {0, 0}}, InputRecord{ab, {0, 0}},
                      InputRecord{layer.channel(id), layerOffset}, InputRecord{layerAlpha, alphaOffset});
    }
    // Alpha comes last because the colour passes read it; running this first would change their
    // input.
    DataProcessingRef a = MakeDataProcessing_alpha_blend(ab->type(), ab->type(), layerAlpha->type());
    a->SetParameter(opacity);
    OutputRecord o{b.writableChannel(kChAlpha), region};
    RunProcessing(*a, o, InputRecord{ab, {0, 0}}, InputRecord{layerAlpha, alphaOffset});
}

// Every channel's elements as bytes (a quick whole-plane comparison).
std::vector<std::vector<uint8_t>> bytesOf(const PixelPlane& p)
{
    std::vector<std::vector<uint8_t>> v;
    for (ChannelId id = 0; id < kMaxChannelSlots; ++id)
        if (const DataChannel* c = p.channel(id)) {
            // Rows are packed without padding, so no undefined bytes enter the comparison.
            // Comparing bytes is also stricter than comparing floats: 0 and -0 differ, and equal
            // NaN bits match.
            const unsigned stride = unsigned(c->width() * c->elementSize());
            v.emplace_back(std::size_t(stride) * unsigned(c->height()));
            getData(*c, c->rect(), v.back().data(), stride);
        }
    return v;
}

} // namespace

// The combiner runs its passes tile by tile, and Normal, Multiply and Screen
// on 8-bit, 16-bit and float planes composite whole varied tiles of all channels at once: both
// must give the bits of the passes run one after another, at every processor
// level, with uniform and partial tiles, offsets on and off the tile grid, a
// separate mask, opacities the families round to none or full, and tiles
// shared with other owners (which keep their elements).
TEST(LayerCombiner, PassesTileByTileEqualPassesOneAfterAnother)
{
    const ISize size{200, 150};
    // The first rectangle covers 3 by 2 whole tiles, the second cuts through tiles in the row
    // below. Columns 192 to 199 stay outside, and since whole planes are compared, a write there
    // shows as well.
    const IRegion region = [] {
        IRegion r(IRect{0, 0, 192, 128});
        r.add(IRect{10, 128, 150, 150});
        return r;
    }();
    struct Model {
        ChannelSet colours;
        ChannelType type;
    };
    const Model models[] = {
        {kSetRGB, kTypeU8}, {kSetGray, kTypeU8}, {kSetCMYK, kTypeU8}, {kSetRGB, kTypeU16}, {kSetRGB, kTypeFloat}};
    struct Placement {
        IPoint layer;
        // alphaAtLayer says whether the alpha moves with the layer or stays at the origin; mask
        // selects a separate plane's alpha instead of the layer's own.
        bool alphaAtLayer, mask;
    };
    const Placement placements[] = {
        {{0, 0}, false, false}, {{64, -64}, true, false}, {{13, 5}, false, true}, {{-64, 0}, true, true}};
    // On a scale of 0 to 255 the last two are 254.8 and 0.3, which round to 255 and 0, so a
    // shortcut for full or zero opacity must decide just as the single passes do.
    const float opacities[] = {1.0f, 0.8f, 254.8f / 255.0f, 0.3f / 255.0f};
    for (const Model& m : models) {
        const PixelPlane start = mixedTiles(m.colours, m.type, size, 1);
        PixelPlane layer = mixedTiles(m.colours, m.type, size, 2);
        // The layer's first colour shares its tiles with the backdrop's.
        const ChannelId first = ChannelId(__builtin_ctz(m.colours));
        layer.setChannel(first, *start.channel(first));
        // At 170 by 140 the mask is smaller than the region, so both routes must also agree where
        // the mask has no samples.
        const PixelPlane mask = mixedTiles(kSetGray, m.type, ISize{170, 140}, 3);
        for (int level : {0, 1, Simd::detectLevel()}) {
            // The override lasts as long as this object, so it needs a name: a temporary would end
            // at once and the passes would run at the default level.
            const Simd::ScopedLevelOverride forced(level);
            for (int mode : {2, 11, 21}) {
                for (const Placement& at : placements)
                    for (float opacity : opacities) {
                        const DataChannel* alpha = at.mask ? mask.channel(kChAlpha) : layer.channel(kChAlpha);
                        PixelPlane expected = start;
                        passesOneByOne(mode, expected, region, layer, alpha, opacity, at.layer,
                                       at.alphaAtLayer ? at.layer : IPoint{0, 0});
                        PixelPlane got = start;
                        const PixelPlane keep = got; // shares every channel and tile
                        PlanePool pool;
                        LayerCombiner c;
                        c.SetMode(mode);
                        c.Apply(got, region, m.colours | channelBit(kChAlpha), layer, alpha, opacity, at.layer,
                                at.alphaAtLayer, &pool, false);
                        const std::string what = "level " + std::to_string(level) + " mode " + std::to_string(mode) +
                                                 " colours " + std::to_string(m.colours) + " type " +
                                                 std::to_string(m.type) + " layer at " + std::to_string(at.layer.x) +
                                                 "," + std::to_string(at.layer.y) + " opacity " +
                                                 std::to_string(opacity);
                        EXPECT_EQ(bytesOf(got), bytesOf(expected)) << what;
                        // The copy made before Apply must still hold the starting bytes, which
                        // fails if Apply writes into a shared tile without detaching it first.
                        EXPECT_EQ(bytesOf(keep), bytesOf(start)) << what;
                    }
                // The backdrop as its own layer: on the tile grid, shifted by a
                // tile (later passes read what earlier ones wrote elsewhere)
                // and off it.
                for (IPoint at : {IPoint{0, 0}, IPoint{64, 0}, IPoint{3, -2}}) {
                    PixelPlane expected = start, got = start;
                    for (ChannelId id = 0; id < kMaxChannelSlots; ++id)
                        if (start.hasChannel(id)) {
                            // Channels of their own: the alpha read is the one written.
                            expected.writableChannel(id);
                            got.writableChannel(id);
                        }
                    passesOneByOne(mode, expected, region, expected, expected.channel(kChAlpha), 0.8f, at, at);
                    LayerCombiner c;
                    c.SetMode(mode);
                    PlanePool pool;
                    // The backdrop, the layer and the alpha are one plane here, so the result
                    // depends on the order of reads and writes, and the tiled run must reproduce
                    // the order of the single passes.
                    c.Apply(got, region, m.colours | channelBit(kChAlpha), got, got.channel(kChAlpha), 0.8f, at, true,
                            &pool, false);
                    EXPECT_EQ(bytesOf(got), bytesOf(expected)) << "own layer at " << at.x << "," << at.y;
                }
            }
        }
    }
}
