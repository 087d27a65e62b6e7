/*
 * Computes in doubles what a layer document should look like and measures how far a rendered plane
 * is from it. Generator builds random layer trees from one random engine, Reference flattens a
 * document into a canvas-sized Img, and compareLevel0 reports the worst difference. Inside
 * Reference, flattenList walks siblings from the bottom up and hands each one to drawLayer or
 * drawClipping, and groups lead back into flattenList. The Reference and the Generator have to
 * agree on canvas size and sample type. randomEdit applies a random change to an existing document
 * and names it in its result.
 */
#pragma once
// The reference flattener of the render-node tests: random documents and
// their composite computed in doubles from the compositing rules (never
// calling the combiner), with the comparison of a rendered level 0.
#include "RenderFixture.h"

#include "datastorage/DataProcessing_alpha_dissolve.h"
#include "datastorage/simd/SampleMath.h"

#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace RenderTest {

using BlendFixture::blendOf;
using BlendFixture::clamp01;
namespace {

// ---- reference: one RGBA pixel in doubles, colours not premultiplied ----
struct Px {
    double c[3] = {0, 0, 0};
    double a = 0;
};
using Img = std::vector<Px>;

// Source-over with the mode's B (W3C), the layer's alpha already scaled.
Px compositeOver(int mode, const Px& b, const Px& s)
{
    Px r;
    r.a = b.a + s.a - b.a * s.a;
    for (int k = 0; k < 3; ++k) {
        if (mode == 3) { // Dissolve: the colour is taken where the dissolved alpha is set
            r.c[k] = s.a > 0 ? s.c[k] : b.c[k];
            continue;
        }
        // Both sides are fully transparent here, so the division below would be 0 / 0. The
        // backdrop's colour is kept.
        if (r.a == 0) {
            r.c[k] = b.c[k];
            continue;
        }
        // The terms are the source where it lies alone, the backdrop where it lies alone, and the
        // blended colour where they overlap. Multiply (11) of 0.5 at alpha 0.5 over an opaque 0.8
        // gives 0 + 0.4 + 0.5 * 0.4 = 0.6.
        const double num =
            s.c[k] * s.a * (1 - b.a) + b.c[k] * b.a * (1 - s.a) + b.a * s.a * blendOf(mode, b.c[k], s.c[k]);
        // The sum is premultiplied, so dividing by the result alpha restores the plain colour. The
        // comparison caps it at 1.
        r.c[k] = num >= r.a ? 1.0 : num / r.a;
    }
    return r;
}

// Alpha-aware mix of y over x by k: premultiplied colours, then alpha.
Px mix(const Px& x, const Px& y, double k)
{
    Px r;
    r.a = x.a + (y.a - x.a) * k;
    for (int i = 0; i < 3; ++i) {
        // Weighting by alpha keeps the colour of a transparent side from bleeding in. Mixing an
        // opaque 1.0 halfway with a transparent 0.0 gives p = 0.5 and alpha 0.5, so the colour
        // stays 1.0.
        const double p = x.c[i] * x.a * (1 - k) + y.c[i] * y.a * k;
        r.c[i] = r.a > 0 ? p / r.a : x.c[i];
    }
    return r;
}

struct Reference {
    ISize size;
    ChannelType type;
    double scale() const { return maxOf(type); }

    Img blank() const { return Img(std::size_t(size.width) * size.height); }

    static bool visible(const Layer& l)
    {
        // Opacity 0 counts as hidden, and a layer without a combiner counts as shown. Fill opacity
        // is not looked at here.
        return l.IsVisible() && (!l.Combiner() || l.Combiner()->Opacity() != 0.0f);
    }

    // Mask factor of a layer at a canvas pixel (0 outside a used mask).
    static double maskAt(const Layer& l, int x, int y)
    {
        // A mask counts only if its channel bit is set and it has pixels; one that is present but
        // switched off leaves the factor at 1. The raster and vector masks multiply, so 0.5 and
        // 0.5 let a quarter through.
        double m = 1.0;
        if ((l.Channels() & channelBit(kChMask)) && l.Mask() && l.Mask()->width() > 0) {
            // Mask positions can be fractional, so they are turned into whole canvas pixels before
            // the offset is taken.
            const IPoint p = FlooredPosition(l.MaskPosition());
            m *= sampleAt(*l.Mask(), x - p.x, y - p.y) / 255.0;
        }
        if ((l.Channels() & channelBit(kChVMask)) && l.VectorMask() && l.VectorMask()->Data() &&
            l.VectorMask()->Data()->raster.width() > 0) {
            const IPoint p = FlooredPosition(l.VectorMask()->Data()->position);
            m *= sampleAt(l.VectorMask()->Data()->raster, x - p.x, y - p.y) / 255.0;
        }
        return m;
    }

    // The dissolve pattern's decision for an alpha value at a pixel.
    bool dissolveKeeps(double alphaSample, float opacity, int x, int y) const
    {
        // Tiles are numbered row by row with a partial last column counted: a canvas 150 wide has
        // 3 tiles across, so pixel (70, 65) is in tile 1 * 3 + 1 = 4.
        const int tilesAcross = (size.width + 63) / 64;
        const int tile = (y / 64) * tilesAcross + x / 64;
        // The pattern runs per tile: a full-width tile is one row of
        // 64 x h elements, a narrower one a block of rows.
        const int blockHeight = std::min(64, size.height - (y / 64) * 64);
        const bool fullWidth = std::min(64, size.width - (x / 64) * 64) == 64;
        // On a 150 x 100 canvas, pixel (70, 65) is in a full-width tile and gives c = 64 + 6 = 70,
        // n = 1. Pixel (130, 70) is in the narrow last column, where the block is 36 rows high,
        // and gives c = 2, n = 36 - 6 = 30.
        const int c = fullWidth ? (y % 64) * 64 + x % 64 : x % 64;
        const int n = fullWidth ? 1 : blockHeight - y % 64;
        uint32_t cov;
        if (type == kTypeU8) {
            const uint32_t w = Simd::ScalarRounding::toInt<255>(std::min(opacity, 1.0f));
            // Eight-bit alpha is scaled with integer rounding and then widened to 16 bits by 257,
            // so 255 becomes 65535 and 200 at full opacity becomes 51400.
            cov = ((w * uint32_t(alphaSample) + 127u) / 255u) * 257u;
        } else {
            cov = Simd::ScalarRounding::toInt<65535>(float(alphaSample) * std::min(opacity, 1.0f));
        }
        // Without the first test, a coverage of 0 would pass a threshold of 0 and a transparent
        // pixel would show.
        return cov != 0 && cov >= dissolveThreshold(c, n, 1, tile);
    }

    // Blend If weight of alpha for a test colour (in samples).
    double weigh(const BlendIfRange& r, const double* c, double a) const
    {
        double v;
        float lo[4];
        const uint8_t t[4] = {r.MinBeg, r.MinEnd, r.MaxBeg, r.MaxEnd};
        // The 8-bit path divides in integers and drops the fraction, so the test value is a whole
        // number on the same scale as the thresholds. The other path works in float and scales the
        // thresholds instead.
        if (type == kTypeU8) {
            v = double((299u * uint32_t(c[0]) + 587u * uint32_t(c[1]) + 114u * uint32_t(c[2])) / 1000u);
            for (int i = 0; i < 4; ++i)
                lo[i] = t[i];
        } else {
            v = ((299.0f * float(c[0]) + 587.0f * float(c[1])) + 114.0f * float(c[2])) / 1000.0f;
            for (int i = 0; i < 4; ++i)
                lo[i] = float(t[i]) * std::bit_cast<float>(0x3B808081u);
        }
        if (v < lo[0] || v > lo[3])
            return 0;
        // The ramp is used only when its ends differ, which also avoids dividing by zero; equal
        // ends make a hard step. With ends 20 and 120, a value of 70 keeps half of the alpha.
        if (lo[0] != lo[1] && lo[0] <= v && v <= lo[1])
            return a * (v - lo[0]) / (lo[1] - lo[0]);
        // The upper ramp falls instead of rising: with ends 200 and 240, a value of 210 keeps 1 -
        // 10 / 40 = 0.75 of the alpha.
        if (lo[2] != lo[3] && lo[2] <= v && v <= lo[3])
            return a * (1 - (v - lo[2]) / (lo[3] - lo[2]));
        return a;
    }

    // The layer's own level: pixels with masks, Dissolve and Blend If.
    Img ownLevel(const Layer& l, const Img& backdrop, bool asBase) const
    {
        Img out = blank();
        const PixelPlane& pix = l.Pixels();
        const IPoint p = FlooredPosition(l.Position());
        const LayerCombiner* c = l.Combiner().get();
        const LayerCombinerFilter* f = l.CombinerFilter().get();
        // As the base of a clipping group the layer is drawn plainly, so its Dissolve is left out.
        const bool dissolve = !asBase && c && c->Mode() == LayerCombiner::kModeDissolve;
        const bool blendIf = f && f->isActive();
        const DataChannel* colour[3] = {pix.channel(kChRed), pix.channel(kChGreen), pix.channel(kChBlue)};
        const DataChannel* alpha = pix.channel(kChAlpha);
        // Outside the layer's pixels alpha is 0 whatever else applies: those
        // pixels stay blank.
        const int x0 = std::max(0, p.x), y0 = std::max(0, p.y);
        const int x1 = std::min(size.width, p.x + pix.width()), y1 = std::min(size.height, p.y + pix.height());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Px& o = out[std::size_t(y) * size.width + x];
                const int lx = x - p.x, ly = y - p.y;
                double s[3];
                for (int k = 0; k < 3; ++k)
                    s[k] = colour[k] ? sampleAt(*colour[k], lx, ly) : 0.0;
                double a = alpha ? sampleAt(*alpha, lx, ly) : 0.0;
                a *= maskAt(l, x, y);
                // Masked 8-bit alpha is rounded to a whole sample before Dissolve and Blend If use
                // it: 200 under a mask of 128 is 100.39 and becomes 100.
                if (type == kTypeU8)
                    a = std::floor(a + 0.5);
                // This has to follow the masks, because the pattern decides from the masked alpha.
                // The result is all or nothing, so soft mask edges turn into scattered pixels.
                if (dissolve)
                    a = dissolveKeeps(a, c->Opacity(), x, y) ? scale() : 0.0;
                if (blendIf) {
                    if (f->ThisLayer.isActive())
                        a = weigh(f->ThisLayer, s, a);
                    if (f->UnderlyingLayer.isActive()) {
                        const Px& b = backdrop[std::size_t(y) * size.width + x];
                        // The backdrop is kept in 0..1, while weigh expects samples, so the
                        // colours are scaled back up first.
                        const double bs[3] = {b.c[0] * scale(), b.c[1] * scale(), b.c[2] * scale()};
                        a = weigh(f->UnderlyingLayer, bs, a);
                    }
                }
                for (int k = 0; k < 3; ++k)
                    o.c[k] = s[k] / scale();
                o.a = a / scale();
            }
        return out;
    }

    static void over(Img& backdrop, const Img& own, int mode, double amount)
    {
        // Both images must have the canvas size, since they are walked with one index.
        for (std::size_t i = 0; i < backdrop.size(); ++i) {
            Px s = own[i];
            s.a *= amount;
            backdrop[i] = compositeOver(mode, backdrop[i], s);
        }
    }

    // The result of a group's children over a backdrop (bottom first).
    void flattenList(const std::vector<const Layer*>& bottomFirst, Img& target) const
    {
        std::size_t i = 0;
        while (i < bottomFirst.size()) {
            std::size_t j = i + 1;
            // A clipped layer with nothing unclipped below it has no base and is drawn like any
            // other layer. For A, B clipped, C clipped, D, the first round takes A to C as one
            // clipping group and the next starts at D.
            const bool base = !(bottomFirst[i]->Flags() & Layer::Clipped);
            while (base && j < bottomFirst.size() && (bottomFirst[j]->Flags() & Layer::Clipped))
                ++j;
            if (base && j > i + 1)
                drawClipping(bottomFirst, i, j, target);
            else
                drawLayer(*bottomFirst[i], target, false);
            i = base ? j : i + 1;
        }
    }

    static std::vector<const Layer*> childrenOf(const LayerGroup& g)
    {
        std::vector<const Layer*> v;
        // Children are stored top first, while compositing needs the bottom first. The pointers
        // are borrowed and hold only while the group keeps its children.
        for (auto it = g.Children().rbegin(); it != g.Children().rend(); ++it)
            v.push_back(it->get());
        return v;
    }

    // The isolated result of a layer on transparency (for clipping bases).
    Img isolated(const Layer& l) const
    {
        // The group's children and masks are applied here, but not its mode or opacity;
        // drawClipping applies those once at the end.
        if (const auto* g = dynamic_cast<const LayerGroup*>(&l)) {
            Img own = blank();
            flattenList(childrenOf(*g), own);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    own[std::size_t(y) * size.width + x].a *= maskAt(l, x, y);
            return own;
        }
        return ownLevel(l, blank(), true);
    }

    void drawClipping(const std::vector<const Layer*>& list, std::size_t b, std::size_t end, Img& target) const
    {
        const Layer& base = *list[b];
        // A hidden base hides the layers clipped to it as well.
        if (!visible(base))
            return;
        Img own = blank();
        const Img baseOwn = isolated(base);
        over(own, baseOwn, 2, 1.0);
        for (std::size_t k = b + 1; k < end; ++k)
            drawLayer(*list[k], own, false);
        // Clipped layers may change the colour but not the shape. Their drawing raised the alpha,
        // so the base's own alpha is put back, which is why baseOwn is kept separately.
        for (std::size_t i = 0; i < own.size(); ++i)
            own[i].a = baseOwn[i].a;
        const LayerCombiner* c = base.Combiner().get();
        // The mode and opacity of the base act on the finished stack, so the clipped layers fade
        // and blend together with it.
        over(target, own, c ? c->Mode() : 2, c ? c->Opacity() : 1.0);
    }

    void drawLayer(const Layer& l, Img& target, bool) const
    {
        if (!visible(l))
            return;
        const LayerCombiner* c = l.Combiner().get();
        const int mode = c ? c->Mode() : 2;
        // Opacity and fill opacity simply multiply: 0.5 and 0.6 give 0.3.
        const double amount = c ? double(c->Opacity()) * c->FillOpacity() : 1.0;
        if (const auto* g = dynamic_cast<const LayerGroup*>(&l)) {
            if (g->Children().empty())
                return;
            if (mode == LayerCombiner::kModePassThrough) {
                // The children of a Pass Through group blend directly with what lies below the
                // group, so they draw onto a copy of the target. The untouched target is still
                // needed afterwards for the mix by opacity and mask.
                Img r = target;
                flattenList(childrenOf(*g), r);
                const bool masked = l.Channels() & (channelBit(kChMask) | channelBit(kChVMask));
                for (int y = 0; y < size.height; ++y)
                    for (int x = 0; x < size.width; ++x) {
                        const std::size_t i = std::size_t(y) * size.width + x;
                        const double k = amount * (masked ? maskAt(l, x, y) : 1.0);
                        target[i] = mix(target[i], r[i], k);
                    }
                return;
            }
            // Any other group is isolated: its children start on transparency and cannot see the
            // layers below. The result is masked and then blended like a single layer.
            Img own = blank();
            flattenList(childrenOf(*g), own);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    own[std::size_t(y) * size.width + x].a *= maskAt(l, x, y);
            over(target, own, mode, amount);
            return;
        }
        // ownLevel returns a separate image before the target changes, so Blend If reads the
        // backdrop as it was without this layer.
        over(target, ownLevel(l, target, false), mode, amount);
    }

    Img flatten(const DocumentData& d) const
    {
        Img out = blank();
        // Only the root's children are drawn; a mode, opacity or mask on the root itself has no
        // effect here.
        flattenList(childrenOf(d.RootGroup()), out);
        return out;
    }
};

// ---- random documents ----
struct Generator {
    std::mt19937 rng;
    ISize canvas{};
    ChannelType type = kTypeU8;
    // Ids start at 1 because layerIds leaves out layers whose id is 0.
    uint32_t nextId = 1;
    // Counts layers over all nested lists, so the limit in list() holds for the whole document and
    // not for each group.
    int layers = 0;

    // Both ends are included, and lo must not exceed hi.
    int pick(int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); }
    bool chance(int percent) { return int(rng() % 100u) < percent; }
    double value(bool alpha)
    {
        if (type == kTypeU8)
            return double(rng() % 256u);
        const double v = double(rng() % 1001u) / 1000.0;
        // A full alpha would otherwise turn up about once in a thousand draws, so a fifth of the
        // float alphas are made opaque.
        return alpha && chance(20) ? 1.0 : v;
    }
    DPoint position(int w, int h)
    {
        const double fx = chance(50) ? double(rng() % 100u) / 100.0 : 0.0;
        const double fy = chance(50) ? double(rng() % 100u) / 100.0 : 0.0;
        // Layers may hang over the edges or miss the canvas entirely. On a canvas 100 wide, a
        // layer 40 wide starts between -30 and 110, so at -30 ten columns still show.
        return {pick(-w / 2 - 10, canvas.width + 10) + fx, pick(-h / 2 - 10, canvas.height + 10) + fy};
    }

    RasterLayer::PlanePtr pixels(int w, int h, bool dissolve)
    {
        RasterLayer::PlanePtr p(new PixelPlane(kSetRGB | channelBit(kChAlpha), type, ISize{w, h}));
        const bool flat = chance(30);
        // A braced list is evaluated from left to right, so the random numbers are drawn in a
        // fixed order and a seed gives the same document again.
        double fill[4] = {value(false), value(false), value(false), value(true)};
        for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha}) {
            DataChannel& c = *p->writableChannel(id);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    double v = flat ? fill[id == kChAlpha ? 3 : id - kChRed] : value(id == kChAlpha);
                    if (id == kChAlpha && dissolve)
                        v = maxOf(type) * 0.25 * double(rng() % 5u);
                    setSample(c, x, y, v);
                }
        }
        return p;
    }

    SharedPtr<DataChannel> mask(int w, int h)
    {
        // Masks are 8-bit whatever the document's type, which is why maskAt divides by 255.
        SharedPtr<DataChannel> m(new DataChannel(ISize{w, h}, kTypeU8));
        const bool flat = chance(30);
        const double v = double(rng() % 256u);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                setSample(*m, x, y, flat ? v : double(rng() % 256u));
        return m;
    }

    void blendSettings(Layer& l, bool allowPass, bool allowDissolve, bool allowBlendIf)
    {
        // Mode 2 is listed three times, so it comes up in 3 of 19 draws before Pass Through or
        // Dissolve may replace it.
        static const int modes[] = {2, 2, 2, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 40, 41, 42, 43};
        LayerCombiner::ptr_t c(new LayerCombiner());
        int mode = modes[rng() % (sizeof modes / sizeof *modes)];
        if (allowPass && chance(50))
            mode = LayerCombiner::kModePassThrough;
        if (allowDissolve && chance(12))
            mode = LayerCombiner::kModeDissolve;
        c->SetMode(mode);
        static const float opacities[] = {1.0f, 1.0f, 0.5f, 0.75f, 0.0f};
        c->SetOpacity(opacities[rng() % 5u]);
        if (mode != LayerCombiner::kModeDissolve && chance(30))
            c->SetFillOpacity(0.6f);
        l.SetCombiner(c);
        if (allowBlendIf && type == kTypeFloat && mode != LayerCombiner::kModeDissolve && chance(15)) {
            LayerCombinerFilter::ptr_t f(new LayerCombinerFilter());
            BlendIfRange& r = chance(50) ? f->ThisLayer : f->UnderlyingLayer;
            // The ranges keep the four thresholds in order: MinEnd is at most 120, MaxBeg at least
            // 150, and MaxEnd is capped because 220 + 40 would not fit in a byte.
            r.MinBeg = uint8_t(pick(0, 60));
            r.MinEnd = uint8_t(r.MinBeg + pick(0, 60));
            r.MaxBeg = uint8_t(pick(150, 220));
            r.MaxEnd = uint8_t(std::min(255, r.MaxBeg + pick(0, 40)));
            l.SetCombinerFilter(f);
        }
        if (chance(10))
            l.SetVisible(false);
    }

    void masks(Layer& l, bool allowed)
    {
        ChannelSet ch = kSetRGB | channelBit(kChAlpha);
        if (allowed && chance(30)) {
            const int w = pick(10, 90), h = pick(10, 90);
            l.MaskForChange() = mask(w, h);
            const DPoint p = position(w, h);
            l.SetMaskPosition(p.x, p.y);
            // Some masks stay attached with their channel bit off, to check that such a mask is
            // ignored.
            if (chance(85))
                ch |= channelBit(kChMask);
        }
        if (allowed && chance(15)) {
            const int w = pick(10, 90), h = pick(10, 90);
            DocPath::ptr_t path(new DocPath());
            path->DataForChange()->raster = *mask(w, h);
            path->DataForChange()->position = position(w, h);
            l.VectorMaskForChange() = path;
            ch |= channelBit(kChVMask);
        }
        l.SetChannels(ch);
    }

    Layer::ptr_t raster(bool clipBase)
    {
        auto* l = new RasterLayer();
        l->SetId(nextId++);
        const int w = pick(8, 110), h = pick(8, 100);
        blendSettings(*l, false, !clipBase, !clipBase);
        // The mode has to be chosen first, since it decides both the alpha levels of the pixels
        // and whether the layer may have masks.
        const bool dissolve = l->Combiner()->Mode() == LayerCombiner::kModeDissolve;
        l->SetPixels(pixels(w, h, dissolve));
        const DPoint p = position(w, h);
        l->SetPosition(p.x, p.y);
        masks(*l, !dissolve);
        return Layer::ptr_t(l);
    }

    Layer::ptr_t group(int depth)
    {
        auto* g = new LayerGroup();
        g->SetId(nextId++);
        blendSettings(*g, true, false, false);
        masks(*g, true);
        std::vector<Layer::ptr_t> kids = list(depth + 1, pick(1, 3));
        // The list comes back empty once the document has reached its layer limit. A raster layer
        // then takes the group's place with a new id, so ids can have gaps.
        if (kids.empty()) {
            delete g;
            return raster(false);
        }
        // Each child is inserted at the front, so going from back to front keeps the order of
        // kids.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            g->InsertChild(*it, 0, 0);
        return Layer::ptr_t(g);
    }

    // Top first; clipped layers get the flag, bases are never dissolved.
    std::vector<Layer::ptr_t> list(int depth, int count)
    {
        std::vector<Layer::ptr_t> bottomFirst;
        // The limit is tested before each layer, so nested groups can use it up and leave this
        // list shorter than count.
        for (int i = 0; i < count && layers < 12; ++i) {
            ++layers;
            const bool clip = i > 0 && chance(25);
            // Groups are made at depths 0 and 1 only, so they nest at most two deep.
            Layer::ptr_t l = depth < 2 && chance(20) ? group(depth) : raster(false);
            if (clip) {
                l->AddFlags(Layer::Clipped);
                // The layer below may become a base: bases are drawn plainly
                // into their clipping group, so they carry no Dissolve,
                // Pass Through or Blend If here.
                Layer::ptr_t& below = bottomFirst.back();
                const int m = below->Combiner()->Mode();
                if (m == LayerCombiner::kModePassThrough || m == LayerCombiner::kModeDissolve)
                    below->Combiner().get()->SetMode(2);
                below->SetCombinerFilter({});
            }
            bottomFirst.push_back(l);
        }
        return {bottomFirst.rbegin(), bottomFirst.rend()};
    }
};

struct Compare {
    double worst = 0;
    std::string where;
};

Compare compareLevel0(const PixelPlane& plane, const Img& ref, double tolerance, double scale)
{
    Compare r;
    const int w = plane.width(), h = plane.height();
    const DataChannel& alpha = *plane.channel(kChAlpha);
    const DataChannel* colour[3] = {plane.channel(kChRed), plane.channel(kChGreen), plane.channel(kChBlue)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Px& p = ref[std::size_t(y) * w + x];
            const double a = sampleAt(alpha, x, y) / scale;
            double d = std::abs(a - p.a);
            for (int k = 0; k < 3; ++k) {
                const double c = sampleAt(*colour[k], x, y) / scale;
                // Colours are compared after multiplying by alpha, so a difference in colour
                // counts only as far as it shows: 0.2 against 0.9 at alpha 0.01 is an error of
                // 0.007, and at alpha 0 it is none.
                d = std::max(d, std::abs(c * a - p.c[k] * p.a));
            }
            if (d > r.worst) {
                r.worst = d;
                r.where = std::to_string(x) + "," + std::to_string(y) + " ref " + std::to_string(p.c[0]) + " " +
                          std::to_string(p.c[1]) + " " + std::to_string(p.c[2]) + " a " + std::to_string(p.a) +
                          " got " + std::to_string(sampleAt(*plane.channel(kChRed), x, y) / scale) + " " +
                          std::to_string(sampleAt(*plane.channel(kChGreen), x, y) / scale) + " " +
                          std::to_string(sampleAt(*plane.channel(kChBlue), x, y) / scale) + " a " + std::to_string(a);
            }
        }
    (void)tolerance;
    return r;
}

std::string describe(const std::vector<Layer::ptr_t>& topFirst, int indent = 0)
{
    std::string s;
    for (const auto& l : topFirst) {
        const LayerCombiner* c = l->Combiner().get();
        // In the text, -1 stands for a missing combiner, and "+" appears when the mask channel is
        // switched on, so "mask" without it is a mask that is not in use.
        s += std::string(std::size_t(indent), ' ') + std::to_string(l->Id()) +
             (dynamic_cast<const LayerGroup*>(l.get()) ? " group" : "") + " mode " +
             std::to_string(c ? c->Mode() : -1) + " op " + std::to_string(c ? c->Opacity() : -1) + " fill " +
             std::to_string(c ? c->FillOpacity() : -1) + " pos " + std::to_string(l->Position().x) + "," +
             std::to_string(l->Position().y) + (l->IsVisible() ? "" : " hidden") +
             ((l->Flags() & Layer::Clipped) ? " clipped" : "") + (l->Mask() ? " mask" : "") +
             ((l->Channels() & channelBit(kChMask)) ? "+" : "") + (l->VectorMask() ? " vmask" : "") +
             (l->CombinerFilter() ? " blendif" : "") + "\n";
        if (const auto* g = dynamic_cast<const LayerGroup*>(l.get()))
            s += describe(g->Children(), indent + 2);
    }
    return s;
}

// Counts the Pass Through groups at every level, hidden and empty ones included.
int mixesOf(const std::vector<Layer::ptr_t>& topFirst)
{
    int n = 0;
    for (const auto& l : topFirst)
        if (const auto* g = dynamic_cast<const LayerGroup*>(l.get())) {
            const LayerCombiner* c = g->Combiner().get();
            if (c && c->Mode() == LayerCombiner::kModePassThrough)
                ++n;
            n += mixesOf(g->Children());
        }
    return n;
}

// The result is a total over the tree, not a nesting level: every layer adds 1 and every group 1
// more, so a group with two raster layers gives 1 + 2 + 1 = 4.
int depthOf(const std::vector<Layer::ptr_t>& topFirst)
{
    int n = 0;
    for (const auto& l : topFirst) {
        ++n;
        if (const auto* g = dynamic_cast<const LayerGroup*>(l.get()))
            n += depthOf(g->Children()) + 1;
    }
    return n;
}

} // namespace

namespace {

// The ids of every layer of a document, depth first.
std::vector<uint32_t> layerIds(const DocumentData& doc)
{
    std::vector<uint32_t> ids;
    // The lambda calls itself for the children, so it needs a named std::function that it can
    // capture by reference.
    std::function<void(const Layer&)> walk = [&](const Layer& l) {
        if (l.Id())
            ids.push_back(l.Id());
        if (const auto* grp = dynamic_cast<const LayerGroup*>(&l))
            for (const auto& c : grp->Children())
                walk(*c);
    };
    walk(doc.RootGroup());
    return ids;
}

// Random edits of a document; returns what it did.
std::string randomEdit(Generator& g, DocumentData::ptr_t& doc)
{
    const std::vector<uint32_t> ids = layerIds(*doc);
    if (ids.empty())
        return "none";
    const uint32_t id = ids[g.rng() % ids.size()];
    const int what = g.pick(0, 10);
    // The layer is opened for editing before the kind of edit is known to apply, so this also runs
    // when the result is "none".
    Layer* l = editLayer(doc, id);
    const std::string on = " of " + std::to_string(id);
    auto* raster = dynamic_cast<RasterLayer*>(l);
    switch (what) {
    case 0:
        if (raster && raster->PixelsPtr()) {
            // Changed tiles: one pixel rewritten.
            RasterLayer::PlanePtr& p = raster->PixelsForChange();
            p.Detach();
            // The two writes hit opposite corners, which lie in different tiles once the layer is
            // more than 64 pixels wide or high.
            setSample(*p->writableChannel(kChRed), 0, 0, g.value(false));
            setSample(*p->writableChannel(kChAlpha), p->width() - 1, p->height() - 1, g.value(true));
            return "pixels" + on;
        }
        return "none";
    case 1: {
        const DPoint q = l->Position();
        // The half pixel changes the fraction as well as the whole position, so two such moves
        // together add one more pixel.
        l->SetPosition(q.x + g.pick(-30, 30) + 0.5, q.y + g.pick(-20, 20));
        return "move" + on;
    }
    case 2:
        if (l->Mask()) {
            const DPoint q = l->MaskPosition();
            l->SetMaskPosition(q.x + g.pick(-20, 20), q.y + 1.25);
            return "mask move" + on;
        }
        return "none";
    case 3:
        if (l->Mask()) {
            Layer::ChannelPtr& m = l->MaskForChange();
            m.Detach();
            setSample(*m, 0, 0, 17);
            return "mask edit" + on;
        }
        return "none";
    case 4: {
        // The change is made on a copy that then replaces the old combiner, so anything else still
        // holding the old one sees no change.
        LayerCombiner::ptr_t c(new LayerCombiner(l->Combiner() ? *l->Combiner() : LayerCombiner()));
        // Dissolve and Pass Through keep their mode; any other mode becomes 11, and 11 becomes 21.
        // The edit is reported either way.
        if (c->Mode() != LayerCombiner::kModeDissolve && c->Mode() != LayerCombiner::kModePassThrough)
            c->SetMode(c->Mode() == 11 ? 21 : 11);
        l->SetCombiner(c);
        return "mode" + on;
    }
    case 5: {
        LayerCombiner::ptr_t c(new LayerCombiner(l->Combiner() ? *l->Combiner() : LayerCombiner()));
        // Any opacity other than 1 goes back to 1, so a layer at opacity 0 is drawn again.
        c->SetOpacity(c->Opacity() == 1.0f ? 0.5f : 1.0f);
        l->SetCombiner(c);
        return "opacity" + on;
    }
    case 6: {
        LayerCombiner::ptr_t c(new LayerCombiner(l->Combiner() ? *l->Combiner() : LayerCombiner()));
        if (c->Mode() != LayerCombiner::kModeDissolve)
            c->SetFillOpacity(c->FillOpacity() == 1.0f ? 0.4f : 1.0f);
        l->SetCombiner(c);
        return "fill" + on;
    }
    case 7:
        if (raster && !(l->Flags() & Layer::Clipped) &&
            !(l->Combiner() && l->Combiner()->Mode() == LayerCombiner::kModeDissolve)) {
            LayerCombinerFilter::ptr_t f(new LayerCombinerFilter());
            f->UnderlyingLayer.MinBeg = 20;
            // MinEnd never falls below MinBeg, and when it draws 20 the ramp becomes a hard step.
            f->UnderlyingLayer.MinEnd = uint8_t(g.pick(20, 120));
            l->SetCombinerFilter(f);
            return "blend if" + on;
        }
        return "none";
    case 8: l->SetVisible(!l->IsVisible()); return "visibility" + on;
    case 9: {
        // Reorder the root's first two children.
        DocumentData::ptr_t next(new DocumentData(*doc));
        auto& kids = next->RootForChange().ChildrenForChange();
        // With neither of the top two layers clipped, neither is the base of a clipping group, so
        // the swap cannot give clipped layers a different base.
        if (kids.size() >= 2 && !(kids[0]->Flags() & Layer::Clipped) && !(kids[1]->Flags() & Layer::Clipped))
            std::swap(kids[0], kids[1]);
        doc = next;
        return "reorder";
    }
    default:
        if (auto* grp = dynamic_cast<LayerGroup*>(l)) {
            // The new child goes in at index 0, the top of the group. It takes the next free id
            // but does not count towards the generator's layer limit.
            grp->InsertChild(g.raster(false), 0, 0);
            return "group child" + on;
        }
        return "none";
    }
}

} // namespace

} // namespace RenderTest
