/*
 * Renders one layer's pixels into a level plane of its own and draws that plane into the parent's
 * target. Build records in pending where old and new pixels differ, Update turns changes into
 * dirty records, and Composite later redoes the stale part of one level. There, content is copied,
 * masks are multiplied into alpha, Dissolve and Blend If rewrite that alpha, and BlendOwnLevel
 * draws the result. Blend If reads the target as its backdrop, so it has to run before the node
 * itself is drawn there.
 */
#include "document/render/PixelNodes.h"

#include "datastorage/DataProcessing_alpha_dissolve.h"
#include "datastorage/RunProcessing.h"
#include "document/render/NodeCompositing.h"

namespace Veltrin::Document {

using namespace DataStorage;

void cBaseRasterLayerSG::Build(const PixelFormat& format, const ISize& size, const ProfilePtr& profile,
                               cBaseNodeSG* previous, int)
{
    BuildEffects(format, size, profile, previous);
    if (!previous) {
        BuildFresh(format, size, profile);
        return;
    }
    if (previous != this)
        TakeOver(*previous);
    // A non-zero result means that DiffLayer recorded nothing or stopped after mask areas; the
    // pixels are then not compared.
    if (DiffLayer(*previous, false) != 0)
        return;
    const Layer* L = CurrentLayer();
    const Layer* O = OldLayerFor(*previous);
    if (!L || !O)
        return;
    const PixelPlane& now = L->Pixels();
    const PixelPlane& old = O->Pixels();
    if (&now == &old)
        return;
    if (now.size() != old.size()) {
        MarkAllPending();
        return;
    }
    const IPoint P = FlooredPosition(L->Position());
    const ISize bs = BaseSize();
    for (ChannelId id = 1; id <= 30; ++id) {
        const DataChannel* a = now.channel(id);
        const DataChannel* b = old.channel(id);
        if (!a || id > 17)
            continue;
        IRegion t;
        // A channel that the old plane lacks counts as changed over its full rectangle.
        if (b)
            DataChannel::addChangedTiles(*a, *b, t);
        else
            t = a->rect();
        if (t.isEmpty())
            continue;
        // The tiles are in layer coordinates but pending is in canvas coordinates: with the layer
        // at (-0.5, 10.2) the region shifts by (-1, 10), and what falls outside the canvas is
        // dropped.
        TranslateRegion(t, P.x, P.y);
        t.intersect(IRect{0, 0, bs.width, bs.height});
        AddChannelRegion(pending, id, t);
    }
}

int cBaseRasterLayerSG::Update(Dirty& changed, bool parentVisible, bool, bool*)
{
    // The settings come first because TakeBlendIfBackdrop tests blendIf. That call in turn
    // precedes UpdateCommon, which merges this node's own changes into changed.
    TakeBlendSettings();
    Dirty local;
    UpdateMasks(local);
    const Layer* layer = CurrentLayer();
    static const PixelPlane none;
    UpdateContent(layer ? layer->Pixels() : none, local);
    // Blend If reads the backdrop: what changed below is a change here.
    TakeBlendIfBackdrop(changed, local);
    return UpdateCommon(changed, local, parentVisible);
}

bool ApplyDissolveAndBlendIf(cBaseNodeSG& node, PixelPlane& own, const PixelPlane& target, const IRegion& A,
                             const IRegion& colourArea, int* cancel, PlanePool* pool)
{
    (void)pool;
    // Dissolve runs first, so Blend If works on the dissolved alpha. Both rewrite alpha in place:
    // the caller must have put fresh alpha there, as a second run over the same area would act on
    // its own output.
    if (node.combiner && node.combiner->Mode() == LayerCombiner::kModeDissolve && !A.isEmpty() &&
        own.hasChannel(kChAlpha)) {
        const ChannelType t = own.channelTypeOf(kChAlpha);
        DataProcessingRef p = MakeDataProcessing_alpha_dissolve(t, t, 0);
        p->SetParameter(node.combiner->Opacity());
        const DataChannel before = *own.channel(kChAlpha);
        OutputRecord o{own.writableChannel(kChAlpha), A};
        RunProcessing(*p, o, InputRecord{&before, {}});
        if (Cancelled(cancel))
            return false;
    }
    if (node.blendIf && !colourArea.isEmpty() && own.hasChannel(kChAlpha)) {
        node.blendIf->Apply(*own.writableChannel(kChAlpha), colourArea, own, {}, target, {});
        if (Cancelled(cancel))
            return false;
    }
    return true;
}

void BlendOwnLevel(cBaseNodeSG& node, PlanePyramid::Level& target, const ChannelDirtyRegions& dirty, const IRect& P,
                   int* cancel, PlanePool* pool, DataChannel* coverage, bool effects, float amount, bool ownOpacity,
                   float coverageAmount)
{
    const int L = target.levelIndex;
    PlanePyramid::Level& own = node.pyramid.level(L);
    if (effects) {
        const float opacity = node.combiner ? node.combiner->Opacity() : 1.0f;
        if (opacity != 1.0f) {
            // The target is kept before drawing and mixed back over the result at 1 - opacity: at
            // opacity 0.75 the old pixels return at 0.25. Coverage is gathered in fresh and added
            // at opacity, so c = 0.5, a = 1, o = 0.5 gives 0.5 + 0.5 - 0.25 = 0.75. A cancel in
            // between returns before the mixing and leaves the target unfinished.
            const PixelPlane saved = target.plane;
            DataChannel fresh;
            if (coverage)
                fresh = DataChannel(coverage->size(), coverage->type());
            node.CompositeCommon(target, dirty, P, cancel, pool, coverage ? &fresh : nullptr);
            if (Cancelled(cancel))
                return;
            IRegion R = dirty.unitedRegion();
            R.intersect(P);
            const ChannelSet h = node.blendChannels & dirty.flags();
            if (!R.isEmpty() && h) {
                MixThroughMask(target.plane, saved, nullptr, R, h, cancel, 1.0f - opacity);
                if (coverage)
                    AccumulateCoverage(*coverage, fresh, R, opacity);
            }
        } else {
            node.CompositeCommon(target, dirty, P, cancel, pool, coverage);
        }
        return;
    }
    // The level is transparent outside P: blending whole tiles of it
    // changes nothing there and keeps the blocks the same in every pass.
    IRegion R = dirty.unitedRegion();
    // A span of P from 70 to 130 becomes 64 to 192 and is then cut to the target.
    IRegion painted(P);
    painted.alignToGrid(64, false);
    painted.intersect(target.rect());
    IntersectRegion(R, painted);
    const ChannelSet h = node.blendChannels & dirty.flags();
    if (R.isEmpty() || !h || !(amount > 0.0f))
        return;
    CombinerOrNormal(node.combiner.get())
        .Apply(target.plane, R, h, own.plane, own.plane.channel(kChAlpha), amount, {}, false, pool, ownOpacity);
    if (coverage && own.plane.channel(kChAlpha))
        AccumulateCoverage(*coverage, *own.plane.channel(kChAlpha), R, coverageAmount);
}

void cBaseRasterLayerSG::Composite(PlanePyramid::Level& target, const Dirty& dirty, bool, IRect& area, int* cancel,
                                   PlanePool* pool, DataChannel* coverage)
{
    if (!visible || !contentPyramid.levelCount())
        return;
    const int L = target.levelIndex;
    if (pyramid.levelCount() <= L || contentPyramid.levelCount() <= L)
        return;
    PlanePyramid::Level& own = pyramid.level(L);
    // stale is a working copy that may be widened below. This function changes own.dirty only
    // after drawing, so an area cancelled during the steps before that is rendered again.
    Dirty stale = own.dirty;
    IntersectRecord(stale, dirty);
    IRect P = ScaleRectToLevel(contentRect, L);
    // Used masks bound what the node paints (nothing shows outside them).
    if (useMask && maskPyramid.levelCount() > L && !ScaleRectToLevel(maskRect, L).isEmpty())
        P = P.intersected(ScaleRectToLevel(maskRect, L));
    if (useVectorMask && vectorMaskPyramid.levelCount() > L && !ScaleRectToLevel(vectorMaskRect, L).isEmpty())
        P = P.intersected(ScaleRectToLevel(vectorMaskRect, L));
    if (stale.flags()) {
        stale.clear(channelBit(kChExtra));
        // Dissolve and Blend If rewrite alpha from colour and backdrop: both
        // are redone together wherever either is stale.
        const bool dissolve = combiner && combiner->Mode() == LayerCombiner::kModeDissolve;
        // Blend If reads the backdrop, which is current only inside the
        // pass: such a level is redone exactly where it is stale.
        if (!blendIf)
            WidenToTiles(stale, own.rect());
        // Alpha may already have been rewritten by an earlier render, so it is taken from content
        // again, together with colour, over the united area.
        if (blendIf || dissolve)
            stale.add(NodeChannels() & ~channelBit(kChExtra), stale.unitedRegion());
        PixelPlane& content = contentPyramid.level(L).update(stale);
        const IRegion A = stale.region(kChAlpha);
        if (!A.isEmpty() && content.channel(kChAlpha) && own.plane.hasChannel(kChAlpha)) {
            DataChannel* out = own.plane.writableChannel(kChAlpha);
            // The masked alpha is now in own.plane, so the alpha bit is dropped to keep the copy
            // below from replacing it with unmasked alpha. A is a separate copy and still names
            // the area for Dissolve.
            if (ApplyMasks(L, A, *out, *content.channel(kChAlpha), nullptr))
                stale.clear(channelBit(kChAlpha) | channelBit(kChExtra));
        }
        own.plane.copyDirtyFrom(stale, content, {});
        if (Cancelled(cancel))
            return;
        if (!ApplyDissolveAndBlendIf(*this, own.plane, target.plane, A, stale.region(1), cancel, pool))
            return;
    }
    const bool effects = !effectsHidden && EffectSummary(nullptr);
    const LayerCombiner& c = CombinerOrNormal(combiner.get());
    const float amount = c.Opacity() * c.FillOpacity();
    BlendOwnLevel(*this, target, dirty, P, cancel, pool, coverage, effects, amount, false, amount);
    if (Cancelled(cancel))
        return;
    // Without effects the stale part is rendered now; CompositeCommon marks
    // it itself on the effect path.
    if (!effects) {
        // W is cut from own.dirty, not from stale, so tiles rendered only because of the widening
        // stay recorded as dirty.
        Dirty W = own.dirty;
        IntersectRecord(W, dirty);
        SubtractRecord(own.dirty, W);
    }
    if (!P.isEmpty())
        area = area.isEmpty() ? P : area.united(P);
}

} // namespace Veltrin::Document
