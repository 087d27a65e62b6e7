// Compositing steps shared by the node kinds: the layer with its effects in
// their passes, and the small pixel operations they use.
#include "document/render/NodeCompositing.h"

#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_ipol3.h"
#include "datastorage/DataProcessing_ipol5.h"
#include "datastorage/RunProcessing.h"
#include "document/render/AnchorNode.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::Document {

using namespace DataStorage;

// Gives an empty reference without a pool, and possibly when create is false, so callers have to
// test the result.
RefPtr<sAuxCommon> AuxCommon(PlanePool* pool, const QString& name, bool create)
{
    if (!pool)
        return {};
    return RefPtr<sAuxCommon>(pool->GetObject<sAuxCommon>(name, create));
}

DataChannel MakeChannel(ISize size, ChannelType type) { return DataChannel(size, type); }

// Blends src into dst inside the region, weighted by mask and opacity. Colours come first and
// alpha last, because the colour mix reads the alpha dst had before.
void MixThroughMask(PixelPlane& dst, const PixelPlane& src, const DataChannel* mask, const IRegion& region,
                    const ChannelSet& channels, int* cancel, float opacity)
{
    // Written as a negated comparison so that a NaN opacity also ends here, along with zero and
    // negative values.
    if (!(opacity > 0.0f) || region.isEmpty() || channels == 0)
        return;
    // The mix families work in the coarsest type of their inputs: the mask
    // takes the planes' type so that 16-bit and float planes keep their
    // precision (8-bit planes are unchanged by this).
    const ChannelType planeType = dst.channelTypeOf(kChAlpha) ? dst.channelTypeOf(kChAlpha) : dst.channelType();
    // Declared outside the branches because mask may point to it until the end of the method. No
    // mask means full weight, so a channel filled with the maximum takes its place.
    DataChannel full;
    if (!mask) {
        full = DataChannel(src.size(), planeType ? planeType : kTypeU8);
        full.fillRectMax(full.rect());
        mask = &full;
    } else if (planeType && mask->type() != planeType) {
        full = DataChannel(*mask, planeType);
        mask = &full;
    }
    const float w = std::min(opacity, 1.0f);
    const DataChannel* da = dst.channel(kChAlpha);
    const DataChannel* sa = src.channel(kChAlpha);
    for (ChannelId c = 1; c <= 12; ++c) {
        if (!(channels & channelBit(c)) || !dst.hasChannel(c) || !src.hasChannel(c))
            continue;
        const ChannelType t = dst.channelTypeOf(c);
        if (da && sa) {
            DataProcessingRef p = MakeDataProcessing_ipol5(t, t, src.channelTypeOf(c), mask->type());
            p->SetParameter(w);
            // The old values are kept in a separate channel because the same channel is both an
            // input and the output.
            DataChannel before = *dst.channel(c);
            OutputRecord o{dst.writableChannel(c), region};
            RunProcessing(*p, o, InputRecord{&before, {}}, InputRecord{da, {}}, InputRecord{src.channel(c), {}},
                          InputRecord{sa, {}}, InputRecord{mask, {}});
        } else {
            DataProcessingRef p = MakeDataProcessing_ipol3(t, t, src.channelTypeOf(c), mask->type());
            p->SetParameter(w);
            DataChannel before = *dst.channel(c);
            OutputRecord o{dst.writableChannel(c), region};
            RunProcessing(*p, o, InputRecord{&before, {}}, InputRecord{src.channel(c), {}}, InputRecord{mask, {}});
        }
        // Stopping here leaves some colours mixed and alpha untouched, so after a cancel dst must
        // not be taken as a finished result.
        if (Cancelled(cancel))
            return;
    }
    if ((channels & channelBit(kChAlpha)) && da && sa) {
        const ChannelType t = da->type();
        DataProcessingRef p = MakeDataProcessing_ipol3(t, t, sa->type(), mask->type());
        p->SetParameter(w);
        DataChannel before = *da;
        OutputRecord o{dst.writableChannel(kChAlpha), region};
        RunProcessing(*p, o, InputRecord{&before, {}}, InputRecord{sa, {}}, InputRecord{mask, {}});
    }
}

void AccumulateCoverage(DataChannel& coverage, const DataChannel& alpha, const IRegion& region, float opacity)
{
    if (region.isEmpty())
        return;
    DataProcessingRef p = MakeDataProcessing_alpha_blend(coverage.type(), coverage.type(), alpha.type());
    p->SetParameter(opacity);
    const DataChannel before = coverage;
    OutputRecord o{&coverage, region};
    RunProcessing(*p, o, InputRecord{&before, {}}, InputRecord{&alpha, {}});
}

// Supplies a channel of full coverage in the size and type of the record's cache. With a pool the
// object is shared under one name, without one it is kept per thread. A call for another size or
// type refills the same object, so use the reference before calling again.
DataChannel& ConstCoverageChannel(const cEffectNodeSG& record, PlanePool* pool)
{
    static thread_local DataChannel fallback;
    RefPtr<sAuxCommon> aux = AuxCommon(pool, QStringLiteral("Const"), true);
    DataChannel& c = aux ? aux->channel : fallback;
    const ISize size = record.cache.levelCount() ? record.cache.level(0).plane.size() : ISize{};
    const ChannelType type = record.cache.levelCount() ? record.cache.level(0).plane.channelType() : kTypeU8;
    if (c.size() == size && c.type() == type)
        return c;
    c = DataChannel(size, type);
    c.fillRectMax(c.rect());
    return c;
}

// Tells whether compositing can begin from an anchor's stored pixels. A null node or another node
// kind fails the cast and gives false, as does an anchor that is not valid or lacks the level.
bool CanStartAt(cBaseNodeSG* node, int level, const ChannelDirtyRegions& dirty)
{
    auto* anchor = dynamic_cast<cAnchorBgrSG*>(node);
    if (!anchor || !anchor->valid || anchor->pyramid.levelCount() <= level)
        return false;
    // The subtraction is done only for its return value, on a copy, so that asking the question
    // leaves the anchor's dirty record as it was.
    ChannelDirtyRegions copy = anchor->pyramid.level(level).dirty;
    return !SubtractRecord(copy, dirty);
}

namespace {

// A missing combiner counts as opacity 0, so an effect with only one combiner is judged by that
// one.
float opacityOf(const LayerCombiner* c) { return c ? c->Opacity() : 0.0f; }

bool isPassThrough(const LayerCombiner* c) { return !c || c->Mode() == LayerCombiner::kModePassThrough; }

// Whether a record counts for the summary and the passes.
bool recordVisible(const cEffectNodeSG& r, int type)
{
    if (r.hidden || !r.effect || !r.effect->Combiner1())
        return false;
    // One visible combiner is enough: opacities 0 and 0.4 give 0.4. Type 7 counts even at 0,
    // matching the exception CompositeEffects makes for it.
    const float op = std::max(opacityOf(r.effect->Combiner1().get()), opacityOf(r.effect->Combiner2().get()));
    return op != 0.0f || type == 7;
}

// Splits a stage into passes for CompositeCommon. Selectors 1 and 2 part the effects by flag, 3
// takes all but type 7, and 4 and 5 divide type 7 by variant. Variant 1 passes both 4 and 5 and is
// therefore drawn in two passes.
bool selectorAdmits(int selector, const RenderLayerEffect& e)
{
    switch (selector) {
    case 1: return !e.Flag();
    case 2: return e.Flag();
    case 3: return e.Type() != 7;
    case 4: return e.Type() == 7 && (e.Variant() == 1 || e.Variant() == 2);
    case 5: return e.Type() == 7 && (e.Variant() == 0 || e.Variant() == 1);
    default: return true;
    }
}

} // namespace

// Without s this is a quick test that stops at the first visible effect. With s it goes through
// all lists to fill the flags from which CompositeCommon chooses its passes.
bool cBaseNodeSG::EffectSummary(EffectSummaryFlags* s) const
{
    if (s)
        *s = EffectSummaryFlags{};
    for (const EffectList& list : effects)
        for (const cEffectNodeSG::ptr_t& r : list) {
            if (!r || r->hidden || !r->effect)
                continue;
            const int t = r->effect->Type();
            if (!recordVisible(*r, t))
                continue;
            if (!s)
                return true;
            // Set by a visible effect of any stage, so on its own it does not prove that stage 0
            // has one; the selector in CompositeEffects sorts that out.
            if (!r->effect->Flag())
                s->unflagged = true;
            switch (r->effect->Stage()) {
            case 0: s->stage0 = true; break;
            case 1: s->stage1 = true; break;
            case 2: s->stage2 = true; break;
            default: break;
            }
            if (t == 7) {
                const int v = r->effect->Variant();
                if (v == 0 || v == 1)
                    s->type7Low = true;
                if (v == 1 || v == 2)
                    s->type7High = true;
            }
        }
    if (!s)
        return false;
    return s->stage0 || s->stage1 || s->stage2;
}

// Draws one stage's admitted effects onto target in list order. Each effect first renders the
// stale part of its own cache, then its one or two combiners blend the cached plane in. An empty
// coverage pointer means the effects do not add to the coverage.
void cBaseNodeSG::CompositeEffects(int stage, int selector, int level, PixelPlane& target, const Dirty& dirty,
                                   const IRect& area, int* cancel, PlanePool* pool, const PixelPlane& backdrop,
                                   const DataChannel* mask, DataChannel* coverage)
{
    EffectList& list = effects[std::size_t(stage)];
    if (effectsHidden || list.empty())
        return;
    // Each level halves the size, so level 2 is rendered at a scale of 0.25.
    const float s = level == 0 ? 1.0f : 1.0f / float(1 << level);
    const IRegion R = dirty.unitedRegion();
    for (cEffectNodeSG::ptr_t& rec : list) {
        if (!rec || rec->hidden || !rec->effect)
            continue;
        const RenderLayerEffect& e = *rec->effect;
        const int t = e.Type();
        if (t != 7 && std::max(opacityOf(rec->aux1.get()), opacityOf(rec->aux2.get())) == 0.0f)
            continue;
        if (selector != 0 && !selectorAdmits(selector, e))
            continue;
        if (Cancelled(cancel))
            return;
        if (rec->cache.levelCount() <= level)
            continue;
        PlanePyramid::Level& cl = rec->cache.level(level);
        // Only what is both stale in the cache and wanted now is rendered; the rest of the cache's
        // dirty area waits for a later call.
        Dirty V = cl.dirty;
        if (V.flags())
            IntersectRecord(V, dirty);
        e.Render(V, const_cast<DataChannel*>(mask), cl.plane, area, cancel, s, pool);
        if (Cancelled(cancel))
            return;
        // Reached only if rendering was not cancelled, so an interrupted area stays dirty.
        // extraArea is taken out of V and thus stays dirty as well, although it was just rendered.
        if (V.flags()) {
            if (!extraArea.isEmpty())
                SubtractRegion(V, V.flags(), extraArea);
            SubtractRecord(cl.dirty, V);
        }
        auto channelsFor = [&](bool& unite) {
            ChannelSet h = blendChannels & dirty.flags();
            unite = true;
            // These effects only recolour what is already there: target alpha is left alone and
            // they add nothing to the coverage.
            if ((stage == 2 && e.Variant() == 0) || (stage == 1 && t != 7)) {
                h &= ~channelBit(kChAlpha);
                unite = false;
            }
            return h;
        };
        if (rec->aux1 && (t == 7 || rec->aux1->Opacity() > 0.0f)) {
            bool unite = true;
            const ChannelSet h = channelsFor(unite);
            if (!area.isEmpty() && h) {
                const DataChannel* E = cl.plane.channel(kChAlpha);
                if (t == 7) {
                    // Type 7 is blended over a copy of the backdrop at full coverage, then mixed
                    // into target through its own alpha. So it sees the backdrop and not what
                    // other effects have already drawn on target.
                    PixelPlane P = backdrop;
                    rec->aux1->Apply(P, R, h, cl.plane, &ConstCoverageChannel(*rec, pool), 1.0f, {}, false, pool,
                                     true);
                    if (!(Cancelled(cancel)))
                        MixThroughMask(target, P, E, R, h, cancel, 1.0f);
                } else {
                    rec->aux1->Apply(target, R, h, cl.plane, E, 1.0f, {}, false, pool, true);
                }
                if (unite && coverage && E)
                    AccumulateCoverage(*coverage, *E, R, rec->aux1->Opacity());
            }
            if (Cancelled(cancel))
                return;
        }
        if (rec->aux2 && rec->aux2->Opacity() > 0.0f) {
            bool unite = true;
            const ChannelSet h = channelsFor(unite);
            if (!area.isEmpty() && h) {
                // The second combiner's colours lie in channels from 18 on, and its alpha in
                // kChExtra. They are swapped into the usual places in a copy, so that the cache
                // keeps its layout.
                PixelPlane P = cl.plane;
                int k = 0;
                const ChannelSet colours = colourSetOfModel(colourModelOf(P));
                for (ChannelId id = 1; id <= 12; ++id) {
                    if (!(colours & channelBit(id)))
                        continue;
                    // k advances for each colour of the model, wanted or not, to keep the pairs
                    // aligned. Colours 1, 2, 3 belong to 18, 19, 20, and 3 still pairs with 20
                    // when 2 is not requested.
                    const ChannelId user = 18 + k++;
                    if ((h & channelBit(id)) && P.hasChannel(user))
                        P.swapChannels(id, P, user);
                }
                if (P.hasChannel(kChExtra))
                    P.swapChannels(kChAlpha, P, kChExtra);
                const DataChannel* A2 = P.channel(kChAlpha);
                rec->aux2->Apply(target, R, h, P, A2, 1.0f, {}, false, pool, true);
                if (!(Cancelled(cancel)) && unite && coverage && A2)
                    AccumulateCoverage(*coverage, *A2, R, rec->aux2->Opacity());
            }
        }
        if (Cancelled(cancel))
            return;
    }
}

// Draws the node onto target: stage 0 effects first, then the node's pixels, then stage 2. With
// stage 0 or 1 effects present, the pixels and the effects on them are built in a working plane
// and cut out through the mask at the end; otherwise the combiner writes to target directly.
void cBaseNodeSG::CompositeCommon(PlanePyramid::Level& target, const Dirty& dirty, const IRect& area, int* cancel,
                                  PlanePool* pool, DataChannel* coverage)
{
    const int L = target.levelIndex;
    PlanePyramid::Level& own = pyramid.level(L);
    const bool passThrough = isPassThrough(combiner.get());
    EffectSummaryFlags S;
    EffectSummary(&S);
    // The part of the node's dirty area handled by this call. It is subtracted only near the end,
    // so a cancelled call leaves it dirty.
    Dirty W = own.dirty;
    IntersectRecord(W, dirty);
    DataChannel M;
    if (passThrough) {
        // Copied, because coverage grows during the passes below while the mask must stay as it
        // was at the start.
        if (coverage)
            M = *coverage;
        else if (own.plane.channel(kChAlpha))
            M = *own.plane.channel(kChAlpha); // no coverage: the node's own alpha
    } else if (own.plane.channel(kChAlpha)) {
        M = *own.plane.channel(kChAlpha);
    }
    const DataChannel* Mp = M.width() > 0 ? &M : nullptr;
    auto cancelled = [&] { return Cancelled(cancel); };
    if (S.stage0 && S.unflagged) {
        CompositeEffects(0, 1, L, target.plane, dirty, area, cancel, pool, PixelPlane(), Mp, coverage);
        if (cancelled())
            return;
    }
    // Taken between the two stage 0 passes: effects without the flag become part of the backdrop,
    // while flagged ones are drawn afterwards and do not show in it.
    const PixelPlane B = target.plane;
    if (S.stage0) {
        CompositeEffects(0, 2, L, target.plane, dirty, area, cancel, pool, B, Mp, coverage);
        if (cancelled())
            return;
    }
    if (S.type7High) {
        CompositeEffects(1, 4, L, target.plane, dirty, area, cancel, pool, B, Mp, nullptr);
        if (cancelled())
            return;
    }
    // Stage 0 alone also needs the working plane, since target may already hold its effects while
    // the node's pixels must blend against B.
    const bool work = S.stage0 || S.stage1;
    PixelPlane P;
    if (work)
        P = own.plane;
    IRegion R = dirty.unitedRegion();
    R.intersect(area);
    const ChannelSet h = blendChannels & dirty.flags();
    if (combiner && !R.isEmpty() && h) {
        const float x = combiner->FillOpacity();
        if (!work) {
            combiner->Apply(target.plane, R, h, own.plane, Mp, x, {}, false, pool, false);
        } else if (x != 0.0f || std::isnan(x)) {
            // The node's shape is applied once, by the final mix through Mp. If its alpha also
            // weighted this step, an edge pixel of 0.5 would end up at 0.5 × 0.5 = 0.25.
            if (DataChannel* pa = P.writableChannel(kChAlpha))
                pa->fillRectMax(R.bounds());
            const BlendKernel k =
                LayerCombiner::KernelForMode(passThrough ? LayerCombiner::kModeNormal : combiner->Mode());
            if (k)
                k(P, R, h, B, B.channel(kChAlpha), P, x, P.channel(kChAlpha), {}, {}, pool);
        } else {
            // At fill opacity 0 the node's own pixels vanish and the working plane shows the
            // backdrop, but the stage 1 effects below are still drawn on it.
            P.copyRegionFrom(B, h, R, {});
        }
        if (cancelled())
            return;
        // Pass-through is left out because its mask was taken from this very coverage and would be
        // counted twice.
        if (coverage && !passThrough && Mp)
            AccumulateCoverage(*coverage, *Mp, R, x);
    }
    if (work) {
        if (S.stage1) {
            CompositeEffects(1, 3, L, P, dirty, area, cancel, pool, B, Mp, nullptr);
            if (cancelled())
                return;
        }
        if (S.type7Low) {
            CompositeEffects(1, 5, L, P, dirty, area, cancel, pool, B, Mp, nullptr);
            if (cancelled())
                return;
        }
        if (!R.isEmpty() && h)
            MixThroughMask(target.plane, P, Mp, R, h, cancel, 1.0f);
        if (cancelled())
            return;
    }
    if (!extraArea.isEmpty()) {
        // Takes extraArea out of W so that it stays dirty in the node, then clears it. This has to
        // follow the stage 0 and 1 passes, which read it for their own caches.
        SubtractRegion(W, W.flags(), extraArea);
        extraArea.clear();
    }
    SubtractRecord(own.dirty, W);
    // Drawn last and straight onto target, so these effects lie above the finished node; B is
    // still the backdrop from before it.
    if (S.stage2)
        CompositeEffects(2, 3, L, target.plane, dirty, area, cancel, pool, B, Mp, coverage);
}

} // namespace Veltrin::Document
