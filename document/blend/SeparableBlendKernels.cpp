// Normal, Dissolve and the separable modes of the blend-mode table: each
// colour channel is composited on its own by the mode's processing family;
// subtractive backdrops take the counterpart family or the inverted one, and
// in the darken and lighten groups Lab a and b add around their neutral
// value (the table's OnCMYK and LabAb columns).
#include "document/blend/BlendKernelFrame.h"
#include "document/blend/BlendKernels.h"
#include "document/blend/NormalPixelTiles.h"

#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_blend.h"
#include "datastorage/DataProcessing_copy_not_zero.h"
#include "datastorage/DataProcessing_separable.h"

#include <optional>

namespace Veltrin::Document {

using namespace DataStorage;
using Detail::AlphaInput;
using Detail::ChannelPass;
using Detail::ProcessorCache;
using Detail::typeOf;

namespace {

using Factory = DataProcessingRef (*)(int, int, int, int, int);
using Simd::BlendModeId;

// A family, and the whole-pixel walk that gives the bits of its passes on
// whole tiles, if any.
struct Family {
    Factory make;
    std::optional<BlendModeId> whole;
};

// Which family serves which channel.
struct SeparableRule {
    Family own;
    Family onCMYK;     // counterpart on a subtractive backdrop; no make: own
    bool invertOnCMYK; // own on the complemented colours (no whole-pixel walk)
    bool labPlusAb;    // a and b through the plus_ab family
};

// The table's columns as values.
namespace Whole {
constexpr std::optional<BlendModeId> PerChannel{};
constexpr std::optional<BlendModeId> Multiply{BlendModeId::Multiply};
constexpr std::optional<BlendModeId> Screen{BlendModeId::Screen};
} // namespace Whole

namespace Lab {
constexpr bool AbSum = true, AbOwn = false;
} // namespace Lab

// Each separable mode's own family, by its key.
namespace Families {
#define LUMIDOR_FAMILY_OF(id, Key, family, Func, Kernels, OnCMYK, LabAb, Whole_, ...)                                \
    constexpr Family Key{CreateDataProcessing_##family, Whole::Whole_};
LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_FAMILY_OF, LUMIDOR_BLEND_ROW_NONE)
#undef LUMIDOR_FAMILY_OF
} // namespace Families

// The OnCMYK column: Same, Invert, or the key of the counterpart mode.
struct CMYKRule {
    Family counterpart;
    bool invert;
};
namespace CMYK {
constexpr CMYKRule Same{{}, false};
constexpr CMYKRule Invert{{}, true};
#define LUMIDOR_COUNTERPART(id, Key, ...) constexpr CMYKRule Key{Families::Key, false};
LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_COUNTERPART, LUMIDOR_BLEND_ROW_NONE)
#undef LUMIDOR_COUNTERPART
} // namespace CMYK

constexpr SeparableRule ruleOf(const Family& own, const CMYKRule& cmyk, bool lab)
{
    return {own, cmyk.counterpart, cmyk.invert, lab};
}

void separable(const SeparableRule& rule, PixelPlane& out, const IRegion& region, const ChannelSet& channels,
               const PixelPlane& backdrop, const DataChannel* backdropAlpha, const PixelPlane& layer, float opacity,
               const DataChannel* layerAlpha, const IPoint& layerOffset, const IPoint& alphaOffset)
{
    const bool cmyk = (rule.onCMYK.make || rule.invertOnCMYK) && BackdropIsCMYK(backdrop);
    const bool inverted = cmyk && rule.invertOnCMYK;
    const Family& main = cmyk && rule.onCMYK.make ? rule.onCMYK : rule.own;
    ProcessorCache mainSet(opacity, inverted);
    ProcessorCache labSet(opacity, false);
    AlphaInput ab(backdropAlpha, backdrop), as(layerAlpha, layer);

    std::vector<ChannelPass> passes;
    std::vector<const DataChannel*> alphas;
    bool oneFamily = true; // every channel through main, none through plus_ab
    for (ChannelId id : Detail::colourIds(channels, out, backdrop, layer)) {
        const bool lab = rule.labPlusAb && (id == kChA || id == kChB);
        oneFamily = oneFamily && !lab;
        const Factory f = lab ? CreateDataProcessing_plus_ab : main.make;
        const int tx1 = typeOf(backdrop, id);
        const DataChannel* a1 = ab.ofType(tx1);
        const std::array<int, 6> t{typeOf(out, id), tx1, tx1, typeOf(layer, id), as.get()->type(), 0};
        BaseDataProcessing* p = (lab ? labSet : mainSet).get(t, [&] { return f(t[0], t[1], t[2], t[3], t[4]); });
        if (!p || !a1)
            return; // no instance for these types: the call changes nothing
        passes.push_back({id, p});
        alphas.push_back(a1);
    }
    Detail::CallPasses call;
    Detail::NormalPixelTiles::Channels whole;
    whole.colours = int(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const ChannelId id = passes[i].id;
        DataChannel* o = out.writableChannel(id); // before the backdrop's channel is read: out may be the backdrop
        call.add(*passes[i].processor, o, region,
                 {InputRecord{backdrop.channel(id), {0, 0}}, InputRecord{alphas[i], {0, 0}},
                  InputRecord{layer.channel(id), layerOffset}, InputRecord{as.get(), alphaOffset}});
        if (i < 4 && alphas[i] == ab.get()) {
            whole.out[i] = o;
            whole.x1[i] = backdrop.channel(id);
            whole.x2[i] = layer.channel(id);
        } else {
            whole.colours = 0;
        }
    }
    whole.outAlpha = call.addAlpha(out, region, channels, ab.get(), as.get(), alphaOffset, opacity);
    // Normal, Multiply and Screen: where their passes would each composite
    // a whole varied tile, one walk does all channels of the tile with
    // the same bits.
    std::unique_ptr<Detail::NormalPixelTiles> tiles;
    if (main.whole && !inverted && oneFamily && !passes.empty()) {
        whole.mode = *main.whole;
        whole.a1 = ab.get();
        whole.a2 = as.get();
        const bool sameOpacity = opacity == 1.0f || !passes[0].processor->AlwaysClassify();
        tiles = Detail::NormalPixelTiles::make(whole, layerOffset, alphaOffset, opacity, sameOpacity);
    }
    if (tiles)
        call.run([&](int tx, int ty, const IRect& r) { return (*tiles)(tx, ty, r); });
    else
        call.run();
}

} // namespace

#define SEPARABLE_KERNEL(name, ...)                                                                                  \
    LUMIDOR_BLEND_KERNEL(name)                                                                                       \
    {                                                                                                                \
        (void)pool;                                                                                                  \
        static constexpr SeparableRule rule = __VA_ARGS__;                                                           \
        separable(rule, out, region, channels, backdrop, backdropAlpha, layer, opacity, layerAlpha, layerOffset,     \
                  alphaOffset);                                                                                      \
    }

SEPARABLE_KERNEL(NormalKernel, {{CreateDataProcessing_blend, BlendModeId::Normal}, {}, false, false})
#define LUMIDOR_SEPARABLE_KERNEL(id, Key, family, Func, Kernels, OnCMYK, LabAb, ...)                                 \
    SEPARABLE_KERNEL(Key##Kernel, ruleOf(Families::Key, CMYK::OnCMYK, Lab::LabAb))
LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_SEPARABLE_KERNEL, LUMIDOR_BLEND_ROW_NONE)
#undef LUMIDOR_SEPARABLE_KERNEL

bool BackdropIsCMYK(const PixelPlane& backdrop)
{
    const ChannelSet s = backdrop.channelSet(0x7FFFFFFE);
    return !(s & 0x1E1E) && (s & kSetCMYK);
}

LUMIDOR_BLEND_KERNEL(DissolveKernel)
{
    (void)pool;
    AlphaInput ab(backdropAlpha, backdrop), as(layerAlpha, layer);
    ProcessorCache set(opacity, false);
    std::vector<ChannelPass> passes;
    for (ChannelId id : Detail::colourIds(channels, out, backdrop, layer)) {
        const std::array<int, 6> t{typeOf(out, id), typeOf(layer, id), as.get()->type(), 0, 0, 0};
        BaseDataProcessing* p = set.get(t, [&] { return MakeDataProcessing_copy_not_zero(t[0], t[1], t[2]); });
        if (!p)
            return;
        passes.push_back({id, p});
    }
    Detail::CallPasses call;
    for (const ChannelPass& pass : passes) {
        DataChannel* o = out.writableChannel(pass.id);
        call.add(*pass.processor, o, region,
                 {InputRecord{layer.channel(pass.id), layerOffset}, InputRecord{as.get(), alphaOffset}});
    }
    call.addAlpha(out, region, channels, ab.get(), as.get(), alphaOffset, opacity);
    call.run();
}

void CombineAlpha(PixelPlane& out, const IRegion& region, const ChannelSet& channels,
                  const DataChannel* backdropAlpha, const DataChannel* layerAlpha, const IPoint& alphaOffset,
                  float opacity)
{
    Detail::CallPasses call;
    call.addAlpha(out, region, channels, backdropAlpha, layerAlpha, alphaOffset, opacity);
    call.run();
}

} // namespace Veltrin::Document
