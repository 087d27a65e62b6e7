/*
 * Renders an adjustment layer by copying the backdrop into the node's own pyramid level, running
 * the layer's filter there and blending the result back over the target. Build allocates or
 * inherits the pyramid and decides whether everything must be rendered again. Update fetches the
 * filter and widens the dirty channels, and Composite then renders what is both dirty and
 * requested. For filters that don't use alpha, the level's alpha channel carries the adjustment's
 * strength, with a constant Extra channel as its unmasked source.
 */
#include "document/render/AdjustNode.h"

#include "document/model/AdjustLayer.h"
#include "document/render/NodeCompositing.h"
#include "document/render/PixelNodes.h"

namespace Veltrin::Document {

using namespace DataStorage;

// Null comes back for a null layer, a layer of another type, and an adjustment that is no
// AdjustmentFilter.
const AdjustmentFilter* FilterOf(const Layer* layer)
{
    const auto* a = dynamic_cast<const AdjustLayer*>(layer);
    return a ? dynamic_cast<const AdjustmentFilter*>(a->Adjustment().get()) : nullptr;
}

void cAdjustLayerSG::Build(const PixelFormat& format, const ISize& size, const ProfilePtr& profile,
                           cBaseNodeSG* previous, int orderShift)
{
    if (!previous) {
        PixelFormat f = format;
        const AdjustmentFilter* af = FilterOf(CurrentLayer());
        // Filters that ignore alpha need a fully opaque channel to derive their strength from.
        // Extra is added with alpha's data type, unless the format has no alpha or already has an
        // Extra channel.
        if (!(af && af->UsesAlpha()) && format.contains(kChAlpha) && !format.contains(kChExtra))
            f.append(kChExtra, format.pair(format.indexOf(kChAlpha)).type);
        BuildFresh(f, size, profile);
        if (f.contains(kChExtra))
            for (int i = 0; i < pyramid.levelCount(); ++i) {
                PlanePyramid::Level& l = pyramid.level(i);
                // Extra is constant at its maximum, so it is filled once per level and its dirty
                // bit cleared; Composite likewise leaves it out of the stale record.
                l.plane.writableChannel(kChExtra)->fillRectMax(l.rect());
                l.dirty.clear(channelBit(kChExtra));
            }
        return;
    }
    if (previous != this)
        TakeOver(*previous);
    const int r = DiffLayer(*previous, orderShift != 0);
    if (orderShift != 0 && r == -1) {
        MarkAllPending();
        return;
    }
    if (r != 0)
        return;
    const AdjustmentFilter* now = FilterOf(CurrentLayer());
    const AdjustmentFilter* old = FilterOf(OldLayerFor(*previous));
    // The same filter object needs no comparison. With two different ones, Equals decides, and
    // gaining or losing a filter counts as a change that renders the whole node again.
    if (now == old || (now && old && now->Equals(*old, CurrentLayer())))
        return;
    MarkAllPending();
}

// The work pyramid and the filter's pool move along with the base state, so a rebuilt node can go
// on using these buffers.
void cAdjustLayerSG::TakeOver(cBaseNodeSG& other)
{
    cBaseNodeSG::TakeOver(other);
    if (auto* o = dynamic_cast<cAdjustLayerSG*>(&other)) {
        workPyramid.swap(o->workPyramid);
        std::swap(filterPool, o->filterPool);
    }
}

int cAdjustLayerSG::Update(Dirty& changed, bool parentVisible, bool, bool*)
{
    filter = FilterOf(CurrentLayer());
    TakeBlendSettings();
    // The backdrop's changes and the node's own pending ones are gathered in a separate record,
    // which leaves the caller's record untouched until UpdateCommon gets both.
    Dirty local = changed;
    UpdateMasks(pending);
    const ISize bs = BaseSize();
    // An adjustment has no content of its own, so the whole document area stands in for it during
    // UpdateCommon and is reset afterwards.
    contentRect = IRect{0, 0, bs.width, bs.height};
    local.merge(pending);
    pending.clearAll();
    if (local.flags() && filter && pyramid.levelCount()) {
        ChannelSet C = NodeChannels();
        const ChannelSet proposed = C;
        ChannelType T = pyramid.level(0).plane.channelType();
        ProfilePtr profile = pyramid.level(0).plane.profile();
        filter->WorkFormat(C, T, profile);
        // The output of one colour channel may depend on others: with a mixing filter, an edit to
        // the first channel can alter the second. All colour channels therefore become dirty over
        // the united region, also when the filter works in other channels or alpha changed.
        if (filter->MixesChannels() || C != proposed || (local.flags() & channelBit(kChAlpha))) {
            ChannelSet set = pyramid.level(0).plane.channelSet(kSetColor);
            if (filter->UsesAlpha())
                set |= channelBit(kChAlpha);
            local.add(set, local.unitedRegion());
        }
    }
    const int n = UpdateCommon(changed, local, parentVisible);
    contentRect = IRect{};
    return n;
}

void cAdjustLayerSG::Composite(PlanePyramid::Level& target, const Dirty& dirty, bool, IRect& area, int* cancel,
                               PlanePool* pool, DataChannel* coverage)
{
    if (!visible || !filter)
        return;
    const int L = target.levelIndex;
    if (pyramid.levelCount() <= L)
        return;
    PlanePyramid::Level& own = pyramid.level(L);
    const IRect mr = useMask ? ScaleRectToLevel(maskRect, L) : IRect{};
    const IRect vr = useVectorMask ? ScaleRectToLevel(vectorMaskRect, L) : IRect{};
    // Outside an active mask the adjustment has no effect, so the request is cut to the mask
    // rectangles. What is cut off stays dirty in the level.
    Dirty request = dirty;
    if (useMask)
        request.intersect(mr);
    if (useVectorMask)
        request.intersect(vr);
    // Rendering covers the overlap of dirty and requested areas. Parts already rendered are
    // reused, but the blend at the end still runs over the whole request.
    Dirty stale = own.dirty;
    IntersectRecord(stale, request);
    stale.clear(channelBit(kChExtra));
    const bool usesAlpha = filter->UsesAlpha();
    if (stale.flags()) {
        // The alpha region is saved now because the alpha bit may be cleared from the record
        // below, while masking, Blend If and the final bookkeeping still need it.
        const IRegion A = stale.region(kChAlpha);
        if (usesAlpha) {
            // When ApplyMasks has written the masked alpha, the bit is dropped so that the
            // following copy doesn't overwrite it with the plain backdrop alpha.
            if (!A.isEmpty() && target.plane.channel(kChAlpha) && own.plane.hasChannel(kChAlpha) &&
                ApplyMasks(L, A, *own.plane.writableChannel(kChAlpha), *target.plane.channel(kChAlpha), nullptr))
                stale.clear(channelBit(kChAlpha) | channelBit(kChExtra));
            own.plane.copyDirtyFrom(stale, target.plane, {});
        } else {
            // The alpha of the level is the strength of the adjustment: the
            // full Extra channel times the masks; the backdrop's alpha stays
            // out of it.
            stale.clear(channelBit(kChAlpha));
            own.plane.copyDirtyFrom(stale, target.plane, {});
            if (!A.isEmpty() && own.plane.channel(kChExtra) && own.plane.hasChannel(kChAlpha)) {
                const DataChannel full = *own.plane.channel(kChExtra);
                DataChannel* alpha = own.plane.writableChannel(kChAlpha);
                if (!ApplyMasks(L, A, *alpha, full, nullptr))
                    DataChannel::copyRegion(*alpha, full, A, {});
            }
        }
        // Leaving here or at the later cancel check skips SubtractRecord, so the region stays
        // dirty and is rendered again next time.
        if (!ApplyDissolveAndBlendIf(*this, own.plane, target.plane, A, stale.region(1), cancel, pool))
            return;
        // Alpha was written separately, so it goes back into the record; otherwise it would never
        // be subtracted from the level's dirty state.
        if (!(stale.flags() & channelBit(kChAlpha)) && !A.isEmpty())
            SetChannelRegion(stale, kChAlpha, A);
        ChannelSet C = NodeChannels();
        ChannelType T = own.plane.channelType();
        ProfilePtr profile = own.plane.profile();
        const ChannelSet C0 = C;
        const ChannelType T0 = T;
        const ProfilePtr P0 = profile;
        // WorkFormat changes its arguments to what the filter wants. If nothing differs from the
        // node's format, the filter runs in place and the work pyramid is released.
        filter->WorkFormat(C, T, profile);
        if (C == C0 && T == T0 && profile.get() == P0.get()) {
            if (workPyramid.levelCount())
                workPyramid.clear();
            filter->Render(own.plane, own.plane, stale, L, 0, filterPool);
        } else {
            const ISize bs = BaseSize();
            // A different size, data type or channel set needs a new work pyramid; a different
            // profile alone is just set on the existing one.
            if (!(workPyramid.levelCount() && workPyramid.level(0).plane.size() == bs &&
                  workPyramid.level(0).plane.channelType() == T && workPyramid.level(0).plane.channelSet() == C)) {
                PlanePyramid fresh(C, T, bs, profile, 512);
                workPyramid.swap(fresh);
            } else if (workPyramid.level(0).plane.profile().get() != profile.get()) {
                workPyramid.setProfile(profile);
            }
            PixelPlane& W = workPyramid.level(L).plane;
            if (C == NodeChannels()) {
                W.copyDirtyFrom(stale, own.plane, {});
                filter->Render(W, W, stale, L, 0, filterPool);
                own.plane.copyDirtyFrom(stale, W, {});
            } else {
                // Between different channel sets no channel maps directly to another, so the union
                // of all dirty regions is converted both ways. The conversion back rewrites the
                // node's channels there, hence the wider record.
                const IRegion U = stale.unitedRegion();
                W.convertRegionFrom(own.plane, U, {});
                filter->Render(W, W, Dirty(W.channelSet(), U), L, 0, filterPool);
                stale.add(NodeChannels(), U);
                own.plane.convertRegionFrom(W, U, {});
            }
        }
        if (Cancelled(cancel))
            return;
        SubtractRecord(own.dirty, stale);
    }
    IRegion R = request.unitedRegion();
    R.intersect(area);
    ChannelSet h = blendChannels & dirty.flags();
    if (!usesAlpha)
        h &= ~channelBit(kChAlpha);
    const LayerCombiner& blend = CombinerOrNormal(combiner.get());
    if (R.isEmpty() || !(blend.Opacity() > 0.0f) || !h)
        return;
    // Without UsesAlpha the level's alpha holds the strength (Extra times
    // the masks, thinned by Blend If).
    const DataChannel* sourceAlpha = own.plane.channel(kChAlpha);
    const bool swapAlpha = !usesAlpha && own.plane.hasChannel(kChExtra) && target.plane.hasChannel(kChAlpha);
    DataChannel strength;
    if (swapAlpha) {
        // The blend's alpha pass must not change the backdrop's alpha.
        strength = *sourceAlpha;
        sourceAlpha = &strength;
        // During the blend the target carries the opaque Extra channel as its alpha while its real
        // alpha waits in the node's Extra slot. The second swap has to follow on the same path, or
        // both planes would keep the wrong channel.
        target.plane.swapChannels(kChAlpha, own.plane, kChExtra);
    }
    blend.Apply(target.plane, R, h, own.plane, sourceAlpha, 1.0f, {}, false, pool, true);
    if (swapAlpha)
        target.plane.swapChannels(kChAlpha, own.plane, kChExtra);
    if (coverage && sourceAlpha)
        AccumulateCoverage(*coverage, *sourceAlpha, R, blend.Opacity());
}

} // namespace Veltrin::Document
