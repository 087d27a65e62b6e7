// Normal, Dissolve and the twenty separable modes: each colour channel is
// composited on its own by the mode's processing family; subtractive
// backdrops take the counterpart family or the inverted one, and in the
// darken and lighten groups Lab a and b add around their neutral value.
#include "document/BlendKernelFrame.h"
#include "document/BlendKernels.h"
#include "document/NormalPixelTiles.h"

#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_blend.h"
#include "datastorage/DataProcessing_color_burn.h"
#include "datastorage/DataProcessing_color_dodge.h"
#include "datastorage/DataProcessing_copy_not_zero.h"
#include "datastorage/DataProcessing_darken.h"
#include "datastorage/DataProcessing_difference.h"
#include "datastorage/DataProcessing_divide.h"
#include "datastorage/DataProcessing_exclusion.h"
#include "datastorage/DataProcessing_hard_light.h"
#include "datastorage/DataProcessing_hard_mix.h"
#include "datastorage/DataProcessing_lighten.h"
#include "datastorage/DataProcessing_linear_burn.h"
#include "datastorage/DataProcessing_linear_light.h"
#include "datastorage/DataProcessing_multiply.h"
#include "datastorage/DataProcessing_overlay.h"
#include "datastorage/DataProcessing_pin_light.h"
#include "datastorage/DataProcessing_plus.h"
#include "datastorage/DataProcessing_plus_ab.h"
#include "datastorage/DataProcessing_screen.h"
#include "datastorage/DataProcessing_soft_light.h"
#include "datastorage/DataProcessing_subtract.h"
#include "datastorage/DataProcessing_vivid_light.h"

#include <optional>

namespace Veltrin::Document {

using namespace DataStorage;
using Detail::AlphaInput;
using Detail::ChannelPass;
using Detail::ProcessorCache;
using Detail::typeOf;

namespace {

using Factory = DataProcessingRef (*)(int, int, int, int, int);

// Which family serves which channel.
struct SeparableRule {
    Factory own;
    Factory onCMYK;  // counterpart on a subtractive backdrop; null: own
    // Keeps the own family but sets the inversion flag of its cache. Each row of the table below
    // uses this or onCMYK, not both; separable would apply the two together.
    bool invertOnCMYK;
    // These channels use labSet, which is never inverted, and one of them is enough to rule out
    // the whole-pixel walk.
    bool labPlusAb;  // a and b through the plus_ab family
};

// The whole-pixel walk that gives the bits of the family's passes, if any.
std::optional<Simd::Avx2::PixelMode> wholePixelMode(Factory family, bool inverted)
{
    using Simd::Avx2::PixelMode;
    // Inverted passes give other results than the plain family, so none of the three modes can
    // stand in for them.
    if (inverted)
        return std::nullopt;
    if (family == CreateDataProcessing_blend)
        return PixelMode::Normal;
    if (family == CreateDataProcessing_multiply)
        return PixelMode::Multiply;
    if (family == CreateDataProcessing_screen)
        return PixelMode::Screen;
    return std::nullopt;
}

// Picks a processor for each colour channel, queues one pass per channel, then adds the alpha pass
// and runs them together. The inputs are backdrop colour, backdrop alpha, layer colour and layer
// alpha; the types handed to the factory follow the same order after the output type.
void separable(const SeparableRule& rule, PixelPlane& out, const IRegion& region, const ChannelSet& channels,
               const PixelPlane& backdrop, const DataChannel* backdropAlpha, const PixelPlane& layer, float opacity,
               const DataChannel* layerAlpha, const IPoint& layerOffset, const IPoint& alphaOffset)
{
    // The backdrop is examined only when the rule has a CMYK case. On such a backdrop Multiply
    // turns main into screen, while Linear Burn keeps its own family and inverts mainSet.
    const bool cmyk = (rule.onCMYK || rule.invertOnCMYK) && BackdropIsCMYK(backdrop);
    const Factory main = cmyk && rule.onCMYK ? rule.onCMYK : rule.own;
    // Opacity and inversion are fixed per cache, which leaves the sample types as the key. Lab a
    // and b need a cache of their own, or equal types could fetch them main's processor.
    ProcessorCache mainSet(opacity, cmyk && rule.invertOnCMYK);
    ProcessorCache labSet(opacity, false);
    AlphaInput ab(backdropAlpha, backdrop), as(layerAlpha, layer);

    // Filled completely before out is touched, so the early return below leaves the picture as it
    // was. The two lists run in step: alphas[i] belongs to passes[i].
    std::vector<ChannelPass> passes;
    std::vector<const DataChannel*> alphas;
    bool oneFamily = true; // every channel through main, none through plus_ab
    for (ChannelId id : Detail::colourIds(channels, out, backdrop, layer)) {
        const bool lab = rule.labPlusAb && (id == kChA || id == kChB);
        oneFamily = oneFamily && !lab;
        const Factory f = lab ? CreateDataProcessing_plus_ab : main;
        const int tx1 = typeOf(backdrop, id);
        // The backdrop's alpha is asked for in the type of this colour channel, because the
        // factory is told tx1 for both.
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
        // The whole-pixel record has one backdrop alpha for all its channels and takes at most
        // four colours. A fifth channel, or one whose alpha is not ab.get(), sets the count to 0,
        // and no later turn of the loop raises it again.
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
    // The test is on main, not rule.own: Multiply on a CMYK backdrop asks for the Screen walk, and
    // Screen for the Multiply one.
    const std::optional<Simd::Avx2::PixelMode> mode = wholePixelMode(main, cmyk && rule.invertOnCMYK);
    if (mode && oneFamily && !passes.empty()) {
        whole.mode = *mode;
        whole.a1 = ab.get();
        whole.a2 = as.get();
        // At opacity 1 this holds without asking; otherwise the first processor answers for all
        // channels, which relies on them sharing one family.
        const bool sameOpacity = opacity == 1.0f || !passes[0].processor->AlwaysClassify();
        tiles = Detail::NormalPixelTiles::make(whole, layerOffset, alphaOffset, opacity, sameOpacity);
    }
    if (tiles)
        call.run([&](int tx, int ty, const IRect& r) { return (*tiles)(tx, ty, r); });
    else
        call.run();
}

} // namespace

// The arguments after the name fill SeparableRule in field order: own, onCMYK, invertOnCMYK,
// labPlusAb. Reordering the fields would silently change the meaning of the table.
#define SEPARABLE_KERNEL(name, ...)                                                                                    \
    LUMIDOR_BLEND_KERNEL(name)                                                                                         \
    {                                                                                                                  \
        (void)pool;                                                                                                    \
        static constexpr SeparableRule rule{__VA_ARGS__};                                                              \
        separable(rule, out, region, channels, backdrop, backdropAlpha, layer, opacity, layerAlpha, layerOffset,       \
                  alphaOffset);                                                                                        \
    }

// Darken, for example, reads: darken normally, lighten on CMYK, no inversion, a and b through
// plus_ab. Rows with nullptr and false in the middle ignore the kind of backdrop.
SEPARABLE_KERNEL(NormalKernel, CreateDataProcessing_blend, nullptr, false, false)
SEPARABLE_KERNEL(DarkenKernel, CreateDataProcessing_darken, CreateDataProcessing_lighten, false, true)
SEPARABLE_KERNEL(MultiplyKernel, CreateDataProcessing_multiply, CreateDataProcessing_screen, false, true)
SEPARABLE_KERNEL(ColorBurnKernel, CreateDataProcessing_color_burn, CreateDataProcessing_color_dodge, false, true)
SEPARABLE_KERNEL(LinearBurnKernel, CreateDataProcessing_linear_burn, nullptr, true, true)
SEPARABLE_KERNEL(LightenKernel, CreateDataProcessing_lighten, CreateDataProcessing_darken, false, true)
SEPARABLE_KERNEL(ScreenKernel, CreateDataProcessing_screen, CreateDataProcessing_multiply, false, true)
SEPARABLE_KERNEL(ColorDodgeKernel, CreateDataProcessing_color_dodge, CreateDataProcessing_color_burn, false, true)
SEPARABLE_KERNEL(LinearDodgeKernel, CreateDataProcessing_plus, nullptr, true, true)
SEPARABLE_KERNEL(OverlayKernel, CreateDataProcessing_overlay, nullptr, false, false)
SEPARABLE_KERNEL(SoftLightKernel, CreateDataProcessing_soft_light, nullptr, false, false)
SEPARABLE_KERNEL(HardLightKernel, CreateDataProcessing_hard_light, nullptr, false, false)
SEPARABLE_KERNEL(LinearLightKernel, CreateDataProcessing_linear_light, nullptr, false, false)
SEPARABLE_KERNEL(VividLightKernel, CreateDataProcessing_vivid_light, nullptr, false, false)
SEPARABLE_KERNEL(PinLightKernel, CreateDataProcessing_pin_light, nullptr, false, false)
SEPARABLE_KERNEL(HardMixKernel, CreateDataProcessing_hard_mix, nullptr, false, false)
SEPARABLE_KERNEL(DifferenceKernel, CreateDataProcessing_difference, nullptr, true, false)
SEPARABLE_KERNEL(ExclusionKernel, CreateDataProcessing_exclusion, nullptr, true, false)
SEPARABLE_KERNEL(SubtractKernel, CreateDataProcessing_subtract, nullptr, true, false)
SEPARABLE_KERNEL(DivideKernel, CreateDataProcessing_divide, nullptr, true, false)

bool BackdropIsCMYK(const PixelPlane& backdrop)
{
    // A channel in 0x1E1E (bits 1 to 4 and 9 to 12) rules CMYK out even beside CMYK channels;
    // without those, one channel of kSetCMYK is enough. A backdrop with neither gives false.
    const ChannelSet s = backdrop.channelSet(0x7FFFFFFE);
    return !(s & 0x1E1E) && (s & kSetCMYK);
}

// The colour passes read the layer's colour and alpha but no backdrop colour; ab serves just the
// alpha pass. As in separable, all processors are found before the first write, so a missing one
// leaves out unchanged.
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

// Runs the kernels' alpha pass without any colour pass. The alphas go in as given, not through
// AlphaInput.
void CombineAlpha(PixelPlane& out, const IRegion& region, const ChannelSet& channels, const DataChannel* backdropAlpha,
                  const DataChannel* layerAlpha, const IPoint& alphaOffset, float opacity)
{
    Detail::CallPasses call;
    call.addAlpha(out, region, channels, backdropAlpha, layerAlpha, alphaOffset, opacity);
    call.run();
}

} // namespace Veltrin::Document
