// Building a node and bringing its layer caches (content, layer mask,
// vector mask) up to date from the layer.
#include "document/render/RenderNode.h"

#include <algorithm>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

// Shared by the pyramids built in this file. Compositing uses a single level index for both a
// node's pyramid and its effect caches, so keep one value for all of them.
constexpr int kMinLevelSide = 512;

// Compares identity, not content: two equal profiles held in separate objects count as different,
// and two null pointers count as the same.
bool sameProfile(const PixelPlane::ProfilePtr& a, const PixelPlane::ProfilePtr& b) { return a.get() == b.get(); }

// One mask of a layer as the caches see it: its channel, the content bounds
// in its own pixels and where its pixel (0, 0) lies on the canvas.
struct MaskSource {
    // Null means there is no usable mask, and the other fields then keep their defaults. The
    // pointer is borrowed from the layer, so a MaskSource must not outlive it.
    const DataChannel* channel = nullptr;
    IRect bounds;
    IPoint position;
};

MaskSource layerMask(const Layer* layer)
{
    MaskSource m;
    if (layer && layer->Mask() && layer->Mask()->width() > 0 && layer->Mask()->height() > 0) {
        m.channel = layer->Mask().get();
        m.bounds = layer->MaskBounds();
        m.position = FlooredPosition(layer->MaskPosition());
    }
    return m;
}

// Stricter than hasVectorMask: a vector mask without data, or with an empty raster, gives a null
// channel here although hasVectorMask is true. UpdateMasks then treats it as having no pixels and
// drops the cache.
MaskSource vectorMask(const Layer* layer)
{
    MaskSource m;
    if (layer && layer->VectorMask() && layer->VectorMask()->Data()) {
        const DocPath::sDataHolder& d = *layer->VectorMask()->Data();
        if (d.raster.width() > 0 && d.raster.height() > 0) {
            m.channel = &d.raster;
            m.bounds = d.RasterBounds();
            m.position = FlooredPosition(d.position);
        }
    }
    return m;
}

bool hasLayerMask(const Layer* layer) { return layer && layer->Mask() && layer->Mask()->width() > 0; }
bool hasVectorMask(const Layer* layer) { return layer && layer->VectorMask(); }

// An empty rectangle comes back as the default one, so an offset never turns "nothing" into a
// position that later unions or comparisons could pick up.
IRect movedBy(const IRect& r, IPoint p) { return r.isEmpty() ? IRect{} : r.translated(p.x, p.y); }

} // namespace

// Replaces the node's pyramid with a new one and marks the whole canvas pending. No pixels are
// copied here; UpdateMasks and UpdateContent do that when they work off the pending record.
void cBaseNodeSG::BuildFresh(const PixelFormat& format, const ISize& size, const ProfilePtr& profile)
{
    CommitLayer();
    PlanePyramid fresh(size, format, profile, kMinLevelSide);
    pyramid.swap(fresh);
    ChannelSet C = NodeChannels();
    const Layer* layer = CurrentLayer();
    // A mask channel is made pending only if the layer has that mask, because UpdateMasks skips a
    // mask whose bit is not set.
    if (hasLayerMask(layer))
        C |= channelBit(kChMask);
    if (hasVectorMask(layer))
        C |= channelBit(kChVMask);
    pending.set(C, IRect{0, 0, size.width, size.height});
    // With everything already pending, the finer change sets have nothing to add, so they start
    // empty.
    changedAll = changedComposite = changedContent = 0;
}

// Makes one new record for each render effect of the given stage. effectIndex refers to the
// layer's full effect list, not to this list, so it stays usable after the sort. The caches are
// left for BuildEffects to create.
void cBaseNodeSG::CollectEffects(const Layer* layer, int stage, EffectList& list)
{
    const int n = layer ? layer->CountEffects(stage) : 0;
    if (n == 0) {
        list.clear();
        return;
    }
    list.resize(std::size_t(n));
    std::size_t k = 0;
    const auto& entries = layer->Effects();
    // The list was sized from CountEffects, so k is checked before writing, and the resize after
    // the loop trims unused slots. With a count of 3 and only 2 matching entries, the list ends
    // with 2 records and no null pointers at its end.
    for (std::size_t j = 0; j < entries.size() && k < list.size(); ++j) {
        const RenderLayerEffect* e = AsRenderEffect(entries[j]);
        if (!e || e->Stage() != stage)
            continue;
        cEffectNodeSG::ptr_t r(new cEffectNodeSG);
        r->effectType = e->Type();
        r->effectIndex = int(j);
        r->hidden = e->Hidden();
        list[k++] = r;
    }
    list.resize(k);
    // The sort has to be stable: effects with equal EffectOrder keep the order they have in the
    // layer.
    std::stable_sort(list.begin(), list.end(), [](const cEffectNodeSG::ptr_t& a, const cEffectNodeSG::ptr_t& b) {
        return EffectOrder(a->effectType) < EffectOrder(b->effectType);
    });
}

namespace {

// A cache of the right size and format: true when it had to be made anew.
bool ensureEffectCache(PlanePyramid& cache, const PixelFormat& format, const ISize& size,
                       const PixelPlane::ProfilePtr& profile)
{
    // A profile difference alone is handled by setProfile and still returns false, so callers do
    // not count it as a new cache.
    if (cache.levelCount() && cache.level(0).plane.size() == size &&
        cache.level(0).plane.pixelFormat(0x7FFFFFFE) == format) {
        if (!sameProfile(cache.level(0).plane.profile(), profile))
            cache.setProfile(profile);
        return false;
    }
    PlanePyramid fresh(size, format, profile, kMinLevelSide);
    cache.swap(fresh);
    return true;
}

} // namespace

// Takes over as many effect caches from the previous node as possible. Without a previous node the
// records are all new; with the same layer the lists are swapped whole; otherwise each stage is
// matched on its own. Caches move by swapping, so previous loses what is reused here. It may also
// be this node itself, in which case the work is done in place.
void cBaseNodeSG::BuildEffects(const PixelFormat& format, const ISize& size, const ProfilePtr& profile,
                               cBaseNodeSG* previous)
{
    const Layer* L = CurrentLayer();
    bool changed = false;
    if (!previous) {
        for (int s = 0; s < 3; ++s) {
            EffectList fresh;
            CollectEffects(L, s, fresh);
            // ensureEffectCache stands to the left of the || so that it runs for each record. The
            // other way round, the first change would short-circuit the call and leave later
            // records without a cache.
            for (cEffectNodeSG::ptr_t& r : fresh)
                changed = ensureEffectCache(r->cache, format, size, profile) || changed;
            // Dropping a list that had records is a change too, even when the new list is empty.
            changed = changed || !effects[std::size_t(s)].empty();
            effects[std::size_t(s)].swap(fresh);
        }
        if (changed)
            changedAll = format.channelSet();
        return;
    }
    const Layer* O = OldLayerFor(*previous);
    if (L == O) {
        if (previous != this)
            effects.swap(previous->effects);
        return;
    }
    for (int s = 0; s < 3; ++s) {
        EffectList& prevList = previous->effects[std::size_t(s)];
        bool matched = false;
        if (O && L) {
            // li and oi hold the positions of this stage's effects in the new and the old layer.
            // With effects of stages 0, 1, 0 and s = 0, the result is {0, 2}.
            std::vector<std::size_t> li, oi;
            for (std::size_t j = 0; j < L->Effects().size(); ++j)
                if (AsRenderEffect(L->Effects()[j]) && AsRenderEffect(L->Effects()[j])->Stage() == s)
                    li.push_back(j);
            for (std::size_t j = 0; j < O->Effects().size(); ++j)
                if (AsRenderEffect(O->Effects()[j]) && AsRenderEffect(O->Effects()[j])->Stage() == s)
                    oi.push_back(j);
            bool hiddenDiffer = false;
            matched = li.size() == oi.size();
            for (std::size_t k = 0; matched && k < li.size(); ++k) {
                const RenderLayerEffect& a = *AsRenderEffect(L->Effects()[li[k]]);
                const RenderLayerEffect& b = *AsRenderEffect(O->Effects()[oi[k]]);
                // The hidden flag is compared apart from the rest: effects that differ only there
                // still match, so their caches are kept, but the node is marked as changed.
                if (a.Type() != b.Type() || (&a != &b && !a.Equals(b)))
                    matched = false;
                else if (&a != &b && a.Hidden() != b.Hidden())
                    hiddenDiffer = true;
            }
            if (matched) {
                if (previous != this)
                    effects[std::size_t(s)].swap(prevList);
                // The records still carry positions in the old layer's list and are mapped to the
                // new one. With oi = {1, 3} and li = {0, 2}, a record with index 3 is found at
                // place 1 and gets index 2.
                for (cEffectNodeSG::ptr_t& r : effects[std::size_t(s)]) {
                    const auto it = std::find(oi.begin(), oi.end(), std::size_t(r->effectIndex));
                    if (it != oi.end())
                        r->effectIndex = int(li[std::size_t(it - oi.begin())]);
                }
                changed = changed || hiddenDiffer;
            }
        }
        if (matched)
            continue;
        EffectList fresh;
        CollectEffects(L, s, fresh);
        changed = changed || fresh.size() != prevList.size();
        for (std::size_t k = 0; k < fresh.size(); ++k) {
            cEffectNodeSG& n = *fresh[k];
            const RenderLayerEffect* mine = AsRenderEffect(L->Effects()[std::size_t(n.effectIndex)]);
            bool hit = false;
            // The stage as a whole did not match, so each new effect looks for an equal old record
            // of its type. The old effect is read from the old layer if there is one, otherwise
            // from the record itself; if that holds none either, equal indices decide.
            for (std::size_t q = 0; q < prevList.size(); ++q) {
                cEffectNodeSG& old = *prevList[q];
                if (old.effectType != n.effectType)
                    continue;
                bool same = false;
                const RenderLayerEffect* was = O && old.effectIndex >= 0 && old.effectIndex < int(O->Effects().size())
                                                   ? AsRenderEffect(O->Effects()[std::size_t(old.effectIndex)])
                                                   : nullptr;
                if (was)
                    same = mine->Equals(*was);
                else if (!O)
                    same = old.effect ? mine->Equals(*old.effect) : old.effectIndex == n.effectIndex;
                if (!same)
                    continue;
                // Swap exchanges the records as a whole, so the index into this layer's list is
                // saved first and put back afterwards.
                const int own = n.effectIndex;
                n.Swap(old);
                n.effectIndex = own;
                // Changing the type marks the old record as used up. Without this, two equal
                // effects in the new layer would both match it, and the second would get the cache
                // already swapped out.
                old.effectType = 12;
                // A record found at another place means the drawing order changed. The cache is
                // still good, but the composite is not.
                changed = changed || q != k;
                hit = true;
                break;
            }
            if (!hit) {
                ensureEffectCache(n.cache, format, size, profile);
                changed = true;
            } else if (ensureEffectCache(n.cache, format, size, profile)) {
                changed = true;
            }
        }
        // When previous is this node, prevList is the very list replaced here, so the swap has to
        // wait until matching is done.
        effects[std::size_t(s)].swap(fresh);
    }
    if (changed)
        changedAll = format.channelSet();
}

// Returns 0 if the pyramid fits as it is, -1 if only the profile was replaced and 1 if it was made
// anew and the old pixels are gone. Callers test for 1 and then forget the rectangle they had
// filled.
int cBaseNodeSG::EnsureBasicPyramid(BasicPlanePyramid& p, const PixelFormat& format, const ISize& size,
                                    const ProfilePtr& profile)
{
    if (p.levelCount() && p.level(0).plane.size() == size && p.level(0).plane.pixelFormat(kNodeMask) == format) {
        if (sameProfile(p.level(0).plane.profile(), profile))
            return 0;
        p.setProfile(profile);
        return -1;
    }
    BasicPlanePyramid fresh(size, format, profile, kMinLevelSide);
    p.swap(fresh);
    return 1;
}

// Compares the current layer with the previous node's and records what has to be redone. With
// moved set only the masks are compared, giving 1 if one changed and -1 if not. A full comparison
// returns 0, whatever it found; missing or identical layers give -1.
int cBaseNodeSG::DiffLayer(cBaseNodeSG& previous, bool moved)
{
    const Layer* L = CurrentLayer();
    const ISize bs = BaseSize();
    const IRect whole{0, 0, bs.width, bs.height};
    // Without both layers in the previous node there is nothing to compare with, so the whole
    // canvas becomes pending. The exception is a moved layer without masks, which needs nothing
    // from here.
    if (!previous.currentLayer || !previous.previousLayer) {
        if (moved && L && !hasLayerMask(L) && !hasVectorMask(L))
            return -1;
        ChannelSet C = NodeChannels();
        if (hasLayerMask(L))
            C |= channelBit(kChMask);
        if (hasVectorMask(L))
            C |= channelBit(kChVMask);
        pending.set(C, whole);
        return 1;
    }
    const Layer* O = OldLayerFor(previous);
    if (!O || !L || L == O)
        return -1;
    int r = -1;
    // The tiles in which two masks at one position differ, on the canvas.
    auto addChangedTiles = [&](const MaskSource& a, const MaskSource& b, ChannelId id) {
        IRegion t;
        // Needs two existing channels of equal size at the same position; both callers check this
        // first, because the result is shifted by the position of a alone.
        DataChannel::addChangedTiles(*a.channel, *b.channel, t);
        // The tiles come in mask pixels and must be shifted before clipping to the canvas. With
        // the mask at (100, 50), its pixel (0, 0) becomes canvas pixel (100, 50).
        TranslateRegion(t, a.position.x, a.position.y);
        t.intersect(whole);
        AddChannelRegion(pending, id, t);
        return !t.isEmpty();
    };
    // Layer mask.
    {
        const MaskSource a = layerMask(L), b = layerMask(O);
        if (L->Mask().get() == O->Mask().get()) {
            if (a.position != b.position) {
                // The same mask was moved, so both the place it left and the place it reached are
                // stale. Bounds from x 0 to 10 moved right by 5 give a union from 0 to 15.
                const IRect u = movedBy(a.bounds, a.position).united(movedBy(b.bounds, b.position));
                if (!u.isEmpty())
                    AddChannelRect(pending, kChMask, u.intersected(whole));
                r = 1;
            }
        } else if (a.channel && b.channel && a.channel->size() == b.channel->size() && a.position == b.position) {
            if (addChangedTiles(a, b, kChMask))
                r = 1;
        } else {
            // The mask was added, removed or resized, or was replaced by one at another position,
            // so no tile comparison is possible and the whole canvas is redone.
            if (!whole.isEmpty())
                AddChannelRect(pending, kChMask, whole);
            r = 1;
        }
    }
    // Vector mask.
    if (L->VectorMask().get() != O->VectorMask().get()) {
        const MaskSource a = vectorMask(L), b = vectorMask(O);
        if (!L->VectorMask() || !O->VectorMask()) {
            if (!whole.isEmpty())
                AddChannelRect(pending, kChVMask, whole);
            r = 1;
        } else if (a.position == b.position) {
            if (a.channel && b.channel && a.channel->size() == b.channel->size()) {
                if (addChangedTiles(a, b, kChVMask))
                    r = 1;
            } else {
                AddChannelRect(pending, kChVMask, whole);
                r = 1;
            }
        } else {
            const IRect u = movedBy(a.bounds, a.position).united(movedBy(b.bounds, b.position));
            if (!u.isEmpty())
                AddChannelRect(pending, kChVMask, u.intersected(whole));
            r = 1;
        }
    }
    if (moved)
        return r;
    // Positions are compared as whole pixels: moving from 10.2 to 10.7 changes nothing here. After
    // a real move all is pending, so the combiner and effects need no comparison.
    if (FlooredPosition(L->Position()) != FlooredPosition(O->Position())) {
        MarkAllPending();
        return 0;
    }
    // Combiner.
    const LayerCombiner* lc = L->Combiner().get();
    const LayerCombiner* oc = O->Combiner().get();
    if (lc != oc && !(lc && oc && *lc == *oc)) {
        int kindOfChange = kChangeComposite;
        if (lc && oc) {
            const bool p1 = lc->Mode() == LayerCombiner::kModePassThrough;
            const bool p2 = oc->Mode() == LayerCombiner::kModePassThrough;
            const bool d1 = lc->Mode() == LayerCombiner::kModeDissolve;
            const bool d2 = oc->Mode() == LayerCombiner::kModeDissolve;
            // Entering or leaving pass-through changes everything, entering or leaving dissolve
            // changes the content, and any other difference only the compositing.
            kindOfChange = p1 != p2 ? kChangeAll : (d1 != d2 ? kChangeContent : kChangeComposite);
        }
        AddChannels(NodeChannels(), kindOfChange);
    } else {
        const LayerCombinerFilter* lf = L->CombinerFilter().get();
        const LayerCombinerFilter* of = O->CombinerFilter().get();
        // An inactive filter counts as no filter, so adding or removing one, or editing it while
        // it stays inactive, causes no work.
        if (lf && !lf->isActive())
            lf = nullptr;
        if (of && !of->isActive())
            of = nullptr;
        if (lf != of && !(lf && of && *lf == *of)) {
            AddChannels(NodeChannels(), kChangeContent);
        } else if (L->Channels() != O->Channels()) {
            // The exclusive or leaves only the channels that were switched: 0110 against 0011
            // gives 0101.
            const ChannelSet x = L->Channels() ^ O->Channels();
            if (x & 0x24000)
                changedContent |= x;
            else
                changedComposite |= x;
        }
    }
    // Effects.
    const auto& le = L->Effects();
    const auto& oe = O->Effects();
    bool same = le.size() == oe.size() && (L->Flags() & kLayerEffectsHidden) == (O->Flags() & kLayerEffectsHidden);
    for (std::size_t i = 0; same && i < le.size(); ++i)
        if (le[i].get() != oe[i].get())
            same = AsRenderEffect(le[i]) && AsRenderEffect(oe[i]) &&
                   AsRenderEffect(le[i])->Hidden() == AsRenderEffect(oe[i])->Hidden() &&
                   AsRenderEffect(le[i])->Equals(*AsRenderEffect(oe[i]));
    if (!same)
        changedAll = NodeChannels();
    return 0;
}

// Works off the pending mask channels. Changes are reported under kChAlpha rather than the mask's
// own channel.
void cBaseNodeSG::UpdateMasks(Dirty& changes)
{
    const Layer* layer = CurrentLayer();
    const ISize bs = BaseSize();
    const IRect whole{0, 0, bs.width, bs.height};
    // Holds references to the node's members, so that one loop body can update either mask in
    // place.
    struct Pass {
        ChannelId id;
        BasicPlanePyramid& cache;
        IRect& rect;
        MaskSource source;
    };
    Pass passes[2] = {{kChMask, maskPyramid, maskRect, layerMask(layer)},
                      {kChVMask, vectorMaskPyramid, vectorMaskRect, vectorMask(layer)}};
    for (Pass& p : passes) {
        if (!(pending.flags() & channelBit(p.id)))
            continue;
        // The mask is gone. The canvas is reported as changed only if a cache existed, since
        // without one the mask had no effect before.
        if (!p.source.channel) {
            pending.clear(channelBit(p.id));
            if (p.cache.levelCount()) {
                if (!whole.isEmpty())
                    changes.add(channelBit(kChAlpha), whole);
                p.cache.clear();
            }
            p.rect = IRect{};
            continue;
        }
        if (EnsureBasicPyramid(p.cache, PixelFormat(channelBit(p.id), p.source.channel->type()), bs, {}) == 1)
            p.rect = IRect{};
        const IRect Old = p.rect;
        const IRect New = movedBy(p.source.bounds, p.source.position);
        if (!New.isEmpty())
            p.rect = New.intersected(whole);
        // A mask lying wholly off the canvas gets a one-pixel rectangle, so that an empty one is
        // left to mean that there is no mask.
        if (p.rect.isEmpty())
            p.rect = IRect{0, 0, 1, 1};
        // W collects what to report and is kept apart from pending, which shrinks below to the
        // part that can be copied from the mask.
        IRegion W = pending.region(p.id);
        if (!Old.isEmpty()) {
            IRegion U(Old);
            // Pixels the mask covered before but no longer does must be emptied, as the copy below
            // will not reach them. Old x 0 to 100 and new x 20 to 120 leave the strip from 0 to
            // 20.
            U.subtract(New);
            if (!U.isEmpty()) {
                W.unite(U);
                p.cache.level(0).plane.fill(U, nullptr, PixelFormat(channelBit(p.id), p.source.channel->type()));
                pending.subtract(p.id, U);
            }
        }
        if (!W.isEmpty())
            changes.add(channelBit(kChAlpha), W);
        if (pending.flags()) {
            IRegion clipped = pending.region(p.id);
            clipped.intersect(p.rect);
            SetChannelRegion(pending, p.id, clipped);
        }
        if (!New.isEmpty() && !pending.region(p.id).isEmpty())
            p.cache.level(0).plane.copyRegionFrom(pending.region(p.id), *p.source.channel, p.id, p.source.position);
        pending.clear(channelBit(p.id));
        // Uses W, not the clipped pending region, so that coarser levels also lose the strips
        // emptied above.
        p.cache.invalidate(W, channelBit(p.id), true);
    }
}

// Brings the content cache up to date from the layer's pixels within the pending area, then passes
// the changed area on through changes. The node's pyramid must exist, because it supplies format,
// size and profile.
void cBaseNodeSG::UpdateContent(const PixelPlane& pixels, Dirty& changes)
{
    if (pending.flags() == 0)
        return;
    // A layer without pixels drops its cache, but the area it used to fill is reported first so
    // that it gets redrawn.
    if (pixels.width() <= 0 || pixels.height() <= 0) {
        if (contentPyramid.levelCount()) {
            changes.add(contentPyramid.level(0).plane.channelSet(kNodeMask), contentRect);
            contentPyramid.clear();
        }
        pending.clearAll();
        contentRect = IRect{};
        return;
    }
    // Returns with pending untouched, so the work is still recorded for a call made after the
    // pyramid has been built.
    if (!pyramid.levelCount())
        return;
    PixelFormat F = pyramid.level(0).plane.pixelFormat(kNodeMask);
    F.remove(kChExtra);
    const ISize bs = BaseSize();
    if (EnsureBasicPyramid(contentPyramid, F, bs, pyramid.level(0).plane.profile()) == 1)
        contentRect = IRect{};
    const IRect Old = contentRect;
    const Layer* layer = CurrentLayer();
    const IRect B = layer ? layer->Bounds() : IRect{};
    const IPoint P = layer ? FlooredPosition(layer->Position()) : IPoint{};
    contentRect = B.isEmpty() ? IRect{} : movedBy(B, P).intersected(IRect{0, 0, bs.width, bs.height});
    // Copied before pending is reduced: D is what gets invalidated and reported, pending only what
    // still has to be copied.
    Dirty D = pending;
    PixelPlane& base = contentPyramid.level(0).plane;
    if (!Old.isEmpty()) {
        IRegion U(Old);
        U.subtract(contentRect);
        if (!U.isEmpty()) {
            D.add(channelBit(kChAlpha), U);
            // All channels: coarser levels are reduced channel by channel,
            // so colour left under zero alpha would show there.
            base.fill(U, nullptr, F);
            pending.subtract(kChAlpha, U);
        }
    }
    if (pending.flags()) {
        // Pending areas beyond the layer's pixels become empty.
        Dirty outside = pending;
        // With pixels 100 wide at x = 50 and x 0 to 200 pending, the parts from 0 to 50 and from
        // 150 to 200 are outside and get emptied.
        SubtractRegion(outside, outside.flags(),
                       IRegion(IRect{P.x, P.y, P.x + pixels.width(), P.y + pixels.height()}));
        if (outside.flags())
            base.fillRegion(outside, nullptr, F);
        const PixelFormat source = pixels.pixelFormat(kNodeMask);
        PixelFormat target = base.pixelFormat(kNodeMask);
        // If either side has no profile there is nothing to convert between, so profiles then do
        // not prevent a plain copy.
        const bool direct = sameProfile(pixels.profile(), base.profile()) || (!pixels.profile() || !base.profile());
        if (direct && (pixels.channelSet(kSetColor) == base.channelSet(kSetColor)) &&
            pixels.channelType() == base.channelType()) {
            base.copyDirtyFrom(pending, pixels, P);
        } else {
            // Another model, type or profile: converted, the rest copied.
            IRegion all = pending.unitedRegion();
            // pending is in canvas pixels, while the conversion takes a region of the source. With
            // P = (30, 10), canvas x 40 is source x 10.
            TranslateRegion(all, -P.x, -P.y);
            base.convertRegionFrom(pixels, all, P);
        }
        (void)source;
        (void)target;
    }
    pending.clearAll();
    contentPyramid.invalidate(D, true);
    // Where alpha changed, the blended colour changes too, so the colour channels are reported for
    // the same area.
    if (!D.region(kChAlpha).isEmpty())
        D.add(base.channelSet(kSetColor), D.region(kChAlpha));
    changes.merge(D);
}

} // namespace Veltrin::Document
