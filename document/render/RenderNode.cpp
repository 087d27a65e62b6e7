/*
 * Keeps a node's caches in step with its layer: edits arrive as rectangles or channel masks and
 * become dirty records for the node's pyramid, its effect caches and the report to other nodes.
 * TakeBlendSettings has to run before TakeBlendIfBackdrop and UpdateCommon, which read the
 * settings it stores; UpdateCommon then spreads the collected changes. For compositing, ExpandRect
 * enlarges an area to what the effects need and ApplyMasks produces the masked alpha. Changed
 * channel masks stay set while a node is invisible and are consumed by the first UpdateCommon that
 * finds it visible.
 */
#include "document/render/RenderNode.h"

#include "datastorage/DataProcessing_mul.h"
#include "datastorage/DataProcessing_mul3.h"
#include "datastorage/PyramidLevels.h"
#include "datastorage/RunProcessing.h"
#include "document/model/DocumentData.h"

#include <cmath>

namespace Veltrin::Document {

using namespace DataStorage;

IRect ScaleRectToLevel(const IRect& r, int level)
{
    if (r.isEmpty())
        return {};
    return scaleRectToLevel(r, level);
}

// Not an exact inverse of ScaleRectToLevel: a right edge of 5 becomes 3 at level 1 and comes back
// as 6.
IRect ScaleRectToLevel0(const IRect& r, int level)
{
    if (r.isEmpty() || level <= 0)
        return r;
    return {r.left << level, r.top << level, r.right << level, r.bottom << level};
}

void WidenToTiles(ChannelDirtyRegions& record, const IRect& levelRect)
{
    if (!record.flags())
        return;
    record.alignToGrid(64, false);
    // Aligning can push an edge past the level, for example from 130 to 192 in a level 150 wide,
    // so the cut comes second.
    record.intersect(levelRect);
}

int EffectOrder(int type) { return channelIdByOrder(unsigned(type)); }

const LayerCombiner& CombinerOrNormal(const LayerCombiner* combiner)
{
    // The shared default lives until the program ends; a passed combiner is returned by reference
    // and must be kept alive by the caller.
    static const LayerCombiner normal;
    return combiner ? *combiner : normal;
}

// Plain int conversion would cut towards zero: -0.5 must give -1, not 0, or a layer left of the
// origin would sit one pixel off.
IPoint FlooredPosition(DPoint p) { return {int(std::floor(p.x)), int(std::floor(p.y))}; }

void cEffectNodeSG::Swap(cEffectNodeSG& o) noexcept
{
    std::swap(effectIndex, o.effectIndex);
    cache.swap(o.cache);
    std::swap(hidden, o.hidden);
    effect.swap(o.effect);
    aux1.swap(o.aux1);
    aux2.swap(o.aux2);
}

int FindCounterpart(const NodeList& previous, const cBaseNodeSG& node)
{
    // The search ends at the first node with the id: if raster layer 7 has become a text layer,
    // the kinds 2 and 3 differ and the result is -1.
    for (std::size_t j = 0; j < previous.size(); ++j)
        if (previous[j]->layerId == node.layerId)
            return previous[j]->kind == node.kind ? int(j) : -1;
    return -1;
}

cBaseNodeSG::cBaseNodeSG(int kind, int parentId, int layerId, const Layer* layer)
    : kind(kind), parentId(parentId), layerId(layerId), previousLayer(layer), currentLayer(layer)
{}

cBaseNodeSG::~cBaseNodeSG() = default;

ISize cBaseNodeSG::BaseSize() const { return pyramid.levelCount() ? pyramid.level(0).plane.size() : ISize{}; }

// currentLayer is a QPointer and turns null when the layer is destroyed, so a matching id alone
// does not find the node.
cBaseNodeSG* cBaseNodeSG::FindNode(int id) { return id == layerId && currentLayer ? this : nullptr; }

void cBaseNodeSG::CommitLayer()
{
    if (previousLayer != currentLayer)
        previousLayer = currentLayer;
}

void cBaseNodeSG::Rebind(const DocumentData& document)
{
    // previousLayer takes the outgoing layer before the lookup replaces it, so that a refresh can
    // compare the two versions through OldLayerFor. CommitLayer ends that difference.
    previousLayer = currentLayer;
    currentLayer = document.FindLayer(uint32_t(layerId)).get();
}

bool cBaseNodeSG::InvalidateRect(ChannelSet channels, const IRect& rect) { return pending.add(channels, rect); }

bool cBaseNodeSG::InvalidateRects(ChannelSet channels, const IRegion& region)
{
    bool added = false;
    // add is called before added is tested, so short-circuiting never skips a rectangle.
    for (const IRect& r : region.rects())
        added = pending.add(channels, r) || added;
    return added;
}

void cBaseNodeSG::AddChannels(ChannelSet channels, int changeKind)
{
    // UpdateCommon treats the three masks differently: composite changes are reported over
    // contentRect and leave the node's pixels valid unless effects are visible or changed, content
    // changes make contentRect stale, and the rest make the whole base area stale. An unknown kind
    // counts as a full change.
    if (changeKind == kChangeComposite)
        changedComposite |= channels;
    else if (changeKind == kChangeContent)
        changedContent |= channels;
    else
        changedAll |= channels;
}

void cBaseNodeSG::TakeOver(cBaseNodeSG& o)
{
    // Swapping hands over the rendered pixels without copying them and leaves this node's former
    // state in o. Layer pointers, effect lists and blend settings are not exchanged.
    pyramid.swap(o.pyramid);
    extraArea.swap(o.extraArea);
    pending.swap(o.pending);
    std::swap(changedAll, o.changedAll);
    std::swap(changedComposite, o.changedComposite);
    std::swap(changedContent, o.changedContent);
    std::swap(visible, o.visible);
    std::swap(effectsHidden, o.effectsHidden);
    maskPyramid.swap(o.maskPyramid);
    std::swap(maskRect, o.maskRect);
    vectorMaskPyramid.swap(o.vectorMaskPyramid);
    std::swap(vectorMaskRect, o.vectorMaskRect);
    contentPyramid.swap(o.contentPyramid);
    std::swap(contentRect, o.contentRect);
}

ChannelSet cBaseNodeSG::NodeChannels() const
{
    if (!pyramid.levelCount())
        return 0;
    return pyramid.level(0).plane.channelSet(kNodeMask) & ~channelBit(kChExtra);
}

void cBaseNodeSG::MarkAllPending()
{
    const ISize s = BaseSize();
    const IRect R{0, 0, s.width, s.height};
    if (pending.flags() & 0x34000)
        pending.add(NodeChannels(), R);
    else
        pending.set(NodeChannels(), R);
}

void cBaseNodeSG::TakeBlendSettings()
{
    const Layer* layer = CurrentLayer();
    combiner = layer ? layer->Combiner() : LayerCombiner::ptr_t();
    const LayerCombinerFilter::ptr_t& f = layer ? layer->CombinerFilter() : LayerCombinerFilter::ptr_t();
    // An inactive filter is stored as null, so elsewhere a set blendIf means an active one.
    blendIf = f && f->isActive() ? f : LayerCombinerFilter::ptr_t();
    const ChannelSet b = layer ? layer->Channels() : 0;
    blendChannels = b & ~(channelBit(kChMask) | channelBit(kChVMask));
    useMask = b & channelBit(kChMask);
    useVectorMask = b & channelBit(kChVMask);
}

const Layer* cBaseNodeSG::OldLayerFor(cBaseNodeSG& previous) const
{
    // On a refresh one node holds both versions; against a replaced graph, the old version is the
    // layer the other node is bound to.
    return &previous == this ? PreviousLayer() : previous.CurrentLayer();
}

void cBaseNodeSG::TakeBlendIfBackdrop(const Dirty& below, Dirty& changes) const
{
    if (!blendIf || contentRect.isEmpty() || below.flags() == 0)
        return;
    IRegion r = below.unitedRegion();
    r.intersect(contentRect);
    changes.add(NodeChannels(), r);
}

bool cBaseNodeSG::ApplyMasks(int L, const IRegion& A, DataChannel& out, const DataChannel& alpha, IRect* painted)
{
    const IRect mr = useMask ? ScaleRectToLevel(maskRect, L) : IRect{};
    const IRect vr = useVectorMask ? ScaleRectToLevel(vectorMaskRect, L) : IRect{};
    // An empty rectangle or a missing level means that the mask is not applied, not that it hides
    // the layer. When neither mask applies, out stays untouched and the caller must copy alpha
    // itself.
    const bool m = !mr.isEmpty() && maskPyramid.levelCount() > L;
    const bool v = !vr.isEmpty() && vectorMaskPyramid.levelCount() > L;
    if (A.isEmpty() || (!m && !v))
        return false;
    if (painted) {
        if (m)
            *painted = painted->intersected(mr);
        if (v)
            *painted = painted->intersected(vr);
    }
    const DataChannel* mc = m ? maskPyramid.level(L).update(A, channelBit(kChMask)).channel(kChMask) : nullptr;
    const DataChannel* vc =
        v ? vectorMaskPyramid.level(L).update(A, channelBit(kChVMask)).channel(kChVMask) : nullptr;
    // The product works in the coarsest input type: 8-bit masks are widened
    // to the alpha's type so that 16-bit and float alpha keep its precision.
    DataChannel mw, vw;
    if (mc && mc->type() != out.type()) {
        mw = DataChannel(*mc, out.type());
        mc = &mw;
    }
    if (vc && vc->type() != out.type()) {
        vw = DataChannel(*vc, out.type());
        vc = &vw;
    }
    // Alpha 0.5 under masks of 0.5 gives 0.125 with both masks and 0.25 with one.
    OutputRecord o{&out, A};
    if (mc && vc) {
        DataProcessingRef p = MakeDataProcessing_mul3(out.type(), alpha.type(), mc->type(), vc->type());
        RunProcessing(*p, o, InputRecord{&alpha, {}}, InputRecord{mc, {}}, InputRecord{vc, {}});
    } else {
        const DataChannel* k = mc ? mc : vc;
        DataProcessingRef p = MakeDataProcessing_mul(out.type(), alpha.type(), k->type());
        RunProcessing(*p, o, InputRecord{&alpha, {}}, InputRecord{k, {}});
    }
    return true;
}

int cBaseNodeSG::UpdateCommon(Dirty& changed, Dirty& changes, bool parentVisible)
{
    extraArea.clear();
    const Layer* layer = CurrentLayer();
    const ISize base = BaseSize();
    const IRect whole{0, 0, base.width, base.height};
    const bool V =
        parentVisible && layer && layer->IsVisible() && (!layer->Combiner() || layer->Combiner()->Opacity() != 0.0f);
    // A switch in either direction reports the content area plus what the effects reach, since
    // that part of the picture must be redrawn. hadFlags is taken before the area is added, so
    // hiding an otherwise unchanged node leaves its pyramid valid. With other changes the pyramid
    // is invalidated here, because the return below would skip it.
    if (V != visible) {
        const bool wasVisible = visible;
        visible = V;
        const bool hadFlags = changes.flags() != 0;
        if (!contentRect.isEmpty())
            changes.add(channelBit(kChAlpha), contentRect);
        Dirty T = changes;
        if (!effectsHidden)
            for (const EffectList& list : effects)
                for (const cEffectNodeSG::ptr_t& e : list)
                    if (e && !e->hidden && e->effect) {
                        Dirty T2 = T;
                        e->effect->Reach(whole, T.flags(), T2);
                        changed.merge(T2);
                    }
        changed.merge(T);
        if (wasVisible && hadFlags) {
            changes.add(channelBit(kChAlpha), changes.region(kChMask));
            changes.add(channelBit(kChAlpha), changes.region(kChVMask));
            pyramid.invalidate(changes);
        }
    }
    if (!visible)
        return 0;
    if (changedContent) {
        changes.add(changedContent, contentRect);
        changedContent = 0;
    }
    bool effectsChanged = false, effectsRefreshed = false;
    const bool layerHidesEffects = layer && (layer->Flags() & kLayerEffectsHidden);
    if (effectsHidden != layerHidesEffects) {
        effectsHidden = layerHidesEffects;
        effectsChanged = true;
    }
    if (!effectsHidden && layer) {
        const auto& entries = layer->Effects();
        for (EffectList& list : effects)
            for (cEffectNodeSG::ptr_t& e : list) {
                if (!e || e->effectIndex < 0 || e->effectIndex >= int(entries.size()))
                    continue;
                const RenderLayerEffect* entry = AsRenderEffect(entries[std::size_t(e->effectIndex)]);
                if (!entry)
                    continue;
                if (e->hidden != entry->Hidden()) {
                    e->hidden = entry->Hidden();
                    effectsChanged = true;
                }
                if (!e->hidden) {
                    e->effect = RenderLayerEffect::ptr_t(entry);
                    e->aux1 = entry->Combiner1();
                    e->aux2 = entry->Combiner2();
                    effectsRefreshed = true;
                } else if (e->effect) {
                    // Clearing the cache's dirty records loses nothing: showing the effect again
                    // sets effectsChanged, which marks the whole base area stale.
                    for (int i = 0; i < e->cache.levelCount(); ++i)
                        e->cache.level(i).dirty.clearAll();
                    e->effect.reset();
                    e->aux1.reset();
                    e->aux2.reset();
                }
            }
    }
    if (changedComposite) {
        changed.add(changedComposite, contentRect);
        changedComposite = 0;
        if (effectsChanged || effectsRefreshed)
            changedAll = NodeChannels();
    } else if (effectsChanged) {
        changedAll = NodeChannels();
    }
    bool allAlpha = false;
    if (changedAll) {
        changes.add(changedAll, whole);
        allAlpha = changedAll & channelBit(kChAlpha);
        changedAll = 0;
    }
    int count = 0;
    if (!effectsHidden)
        for (EffectList& list : effects)
            for (cEffectNodeSG::ptr_t& e : list) {
                if (!e || e->hidden)
                    continue;
                ++count;
                if (changes.flags() == 0)
                    continue;
                Dirty T = changes;
                // This must come before the invalidate call: R leaves out what is already dirty,
                // and after that call nothing would remain to fill.
                if (allAlpha)
                    for (int i = 0; i < e->cache.levelCount(); ++i) {
                        PlanePyramid::Level& lv = e->cache.level(i);
                        IRegion R;
                        for (const IRect& q : T.region(kChAlpha).rects())
                            R.add(ScaleRectToLevel(q, i));
                        R.subtract(lv.dirty.region(kChAlpha));
                        if (!R.isEmpty() && lv.plane.hasChannel(kChAlpha))
                            lv.plane.fill(R, nullptr,
                                          PixelFormat(channelBit(kChAlpha), lv.plane.channelTypeOf(kChAlpha)));
                    }
                // The cache is marked with the layer's change itself; the area grown by Reach goes
                // only into the reported changes.
                e->cache.invalidate(T);
                if (e->effect)
                    e->effect->Reach(whole, blendChannels, T);
                changed.merge(T);
            }
    // Masks are multiplied into alpha, so a mask change makes the same area of alpha stale.
    changes.add(channelBit(kChAlpha), changes.region(kChMask));
    changes.add(channelBit(kChAlpha), changes.region(kChVMask));
    pyramid.invalidate(changes);
    changed.merge(changes);
    return count;
}

void cBaseNodeSG::ExpandRect(int level, const IRect& requested, IRect& area)
{
    if (!visible || effectsHidden || pyramid.levelCount() <= level || pyramid.level(level).dirty.flags() == 0)
        return;
    const float s = level == 0 ? 1.0f : 1.0f / float(1 << level);
    IRect E = area;
    for (const EffectList& list : effects)
        for (const cEffectNodeSG::ptr_t& e : list) {
            if (!e || e->hidden || !e->effect)
                continue;
            const IRect Q = e->effect->NeededRect(requested, s);
            if (!Q.isEmpty())
                E = E.isEmpty() ? Q : E.united(Q);
        }
    if (!E.isEmpty())
        E = E.intersected(pyramid.level(level).rect());
    IRegion extra(E);
    // extraArea holds what is needed for the effects alone: if area spans 0 to 100 and an effect
    // needs 0 to 120 at the same height, 100 to 120 is left.
    extra.subtract(area);
    extraArea = extra;
    area = E;
}

} // namespace Veltrin::Document
