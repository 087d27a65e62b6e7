/*
 * Renders a layer group by one of three routes: isolated in its own level, pass-through with
 * masks, or pass-through straight into the target. Build pairs the children with those of an
 * earlier node and decides what is pending. Update then runs bottom to top, handing each child the
 * changes beneath it, and records where drawing may start. Composite relies on that anchor and on
 * the dirty records Update puts into the pyramid, and clears from them what it has redrawn.
 */
#include "document/render/GroupNode.h"

#include "datastorage/DataProcessing_mul.h"
#include "datastorage/RunProcessing.h"
#include "document/render/NodeCompositing.h"
#include "document/render/PixelNodes.h"

namespace Veltrin::Document {

using namespace DataStorage;

cGroupLayerSG::~cGroupLayerSG() { children.clear(); }

cBaseNodeSG* cGroupLayerSG::FindNode(int id)
{
    // A group without a current layer does not match its own id, but its children are still
    // searched.
    if (id == layerId && currentLayer)
        return this;
    for (const ptr_t& c : children)
        if (cBaseNodeSG* n = c->FindNode(id))
            return n;
    return nullptr;
}

// A complete change marks everything pending and notes the channels as a composite change; other
// kinds take the base class route.
void cGroupLayerSG::AddChannels(ChannelSet channels, int changeKind)
{
    if (changeKind == kChangeAll) {
        MarkAllPending();
        changedComposite |= channels;
        return;
    }
    cBaseNodeSG::AddChannels(channels, changeKind);
}

void cGroupLayerSG::CommitLayer()
{
    // An unchanged layer pointer ends the descent here, so the children are not visited.
    if (previousLayer == currentLayer)
        return;
    previousLayer = currentLayer;
    for (const ptr_t& c : children)
        c->CommitLayer();
}

void cGroupLayerSG::Rebind(const DocumentData& document)
{
    cBaseNodeSG::Rebind(document);
    for (const ptr_t& c : children)
        c->Rebind(document);
}

void cGroupLayerSG::ExpandRect(int level, const IRect& requested, IRect& area)
{
    if (!visible || children.empty())
        return;
    cBaseNodeSG::ExpandRect(level, requested, area);
    for (const ptr_t& c : children)
        c->ExpandRect(level, requested, area);
}

void cGroupLayerSG::Build(const PixelFormat& format, const ISize& size, const ProfilePtr& profile,
                          cBaseNodeSG* previous, int)
{
    BuildEffects(format, size, profile, previous);
    if (!previous) {
        for (const ptr_t& c : children)
            c->Build(format, size, profile, nullptr, 0);
        BuildFresh(format, size, profile);
    } else if (previous == this) {
        for (const ptr_t& c : children)
            c->Build(format, size, profile, c.get(), 0);
        // The child list is compared with itself, so its order cannot have changed.
        DiffLayer(*this, false);
    } else {
        auto* prev = dynamic_cast<cGroupLayerSG*>(previous);
        const NodeList none;
        const NodeList& old = prev ? prev->children : none;
        bool orderChanged = old.size() != children.size();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const int j = FindCounterpart(old, *children[i]);
            // Old A, B, C against new A, C, B counts as reordered, since C moved from 2 to 1.
            // Replacing B by an unknown X in a list of equal length does not; X is simply built
            // without a previous node.
            orderChanged = orderChanged || (j >= 0 && j != int(i));
            children[i]->Build(format, size, profile, j >= 0 ? old[std::size_t(j)].get() : nullptr,
                               j >= 0 ? int(i) - j : 0);
        }
        TakeOver(*previous);
        const int r = DiffLayer(*previous, orderChanged);
        if (orderChanged && r != 1)
            MarkAllPending();
    }
    // With nothing changed, the content rectangle found by the last composite stays valid.
    // Otherwise it returns to the full canvas until Composite narrows it again.
    if (previous && pending.flags() == 0 && !changedAll && !changedComposite && !changedContent)
        return;
    const ISize bs = BaseSize();
    contentRect = IRect{0, 0, bs.width, bs.height};
}

int cGroupLayerSG::Update(Dirty& changed, bool parentVisible, bool, bool*)
{
    anchorChild = -1;
    TakeBlendSettings();
    Dirty local;
    UpdateMasks(local);
    // A childless group reports no change and keeps its pending record.
    if (children.empty())
        return 0;
    local.merge(pending);
    pending.clearAll();
    // Children of a pass-through group draw onto the group's backdrop:
    // changes below the group are changes below them too.
    const bool passThrough = IsPassThrough();
    if (passThrough)
        local.merge(changed);
    const Layer* layer = CurrentLayer();
    // Zero opacity hides the children as well; a missing combiner counts as not zero.
    const bool childVisible =
        parentVisible && layer && layer->IsVisible() && (!combiner || combiner->Opacity() != 0.0f);
    // Stricter than IsPassThrough: a missing combiner does not set this flag.
    const bool firstFlag = combiner && combiner->Mode() == LayerCombiner::kModePassThrough;
    for (std::size_t i = 0; i < children.size(); ++i) {
        bool canStart = false;
        // Each child can add its changes to local, so the next one up sees them as changes below
        // it.
        children[i]->Update(local, childVisible, i == 0 ? firstFlag : false, &canStart);
        if (canStart)
            anchorChild = int(i);
    }
    // A pass-through group has already merged everything below it, so only an isolated one needs
    // this step.
    if (!passThrough)
        TakeBlendIfBackdrop(changed, local);
    const int n = UpdateCommon(changed, local, parentVisible);
    // The Normal combiner makes IsPassThrough false from here on, so the mask step below is
    // skipped and Composite takes the isolated route.
    if (n > 0 && IsPassThrough()) {
        combiner = LayerCombiner::ptr_t(new LayerCombiner());
        combiner->SetMode(LayerCombiner::kModeNormal);
    }
    if ((useMask || useVectorMask) && IsPassThrough()) {
        // Holds the changes below the group that lie inside the mask; with both masks in use, only
        // those inside both rectangles.
        Dirty below = changed;
        if (useMask)
            below.intersect(maskRect);
        if (useVectorMask)
            below.intersect(vectorMaskRect);
        local.merge(below);
    }
    // Masks shape the group's alpha, so their changed areas are alpha changes too.
    local.add(channelBit(kChAlpha), local.region(kChMask));
    local.add(channelBit(kChAlpha), local.region(kChVMask));
    pyramid.invalidate(local);
    changed.merge(local);
    return n;
}

// The anchor is used only if CanStartAt confirms it for this level and record; otherwise drawing
// starts at the bottom child.
int cGroupLayerSG::StartIndex(int level, const Dirty& record) const
{
    if (anchorChild >= 0 && anchorChild < int(children.size()) &&
        CanStartAt(children[std::size_t(anchorChild)].get(), level, record))
        return anchorChild;
    return 0;
}

// Returns false when cancelled, with the level partly drawn. With start 2, child 2 is first either
// way; with start 0, child 0 is first only if firstAt0 is set.
bool cGroupLayerSG::CompositeChildren(PlanePyramid::Level& into, const Dirty& record, int s, bool firstAt0,
                                      IRect& painted, int* cancel, PlanePool* pool, DataChannel* coverage)
{
    for (std::size_t i = std::size_t(s); i < children.size(); ++i) {
        // The child compositing starts at is first; a pass-through group
        // only hands that on when it skipped children.
        const bool first = firstAt0 ? int(i) == s : (s > 0 && int(i) == s);
        children[i]->Composite(into, record, first, painted, cancel, pool, coverage);
        if (Cancelled(cancel))
            return false;
    }
    return true;
}

void cGroupLayerSG::Composite(PlanePyramid::Level& target, const Dirty& dirty, bool, IRect& area, int* cancel,
                              PlanePool* pool, DataChannel* coverage)
{
    if (!visible || children.empty())
        return;
    const int L = target.levelIndex;
    if (pyramid.levelCount() <= L)
        return;
    PlanePyramid::Level& own = pyramid.level(L);
    const IRect mr = useMask ? ScaleRectToLevel(maskRect, L) : IRect{};
    const IRect vr = useVectorMask ? ScaleRectToLevel(vectorMaskRect, L) : IRect{};
    Dirty stale = own.dirty;
    IntersectRecord(stale, dirty);
    IRect P;
    const bool effects = !effectsHidden && EffectSummary(nullptr);
    const float opacity = combiner ? combiner->Opacity() : 1.0f;
    const float amount = combiner ? combiner->Opacity() * combiner->FillOpacity() : 1.0f;
    const bool passThrough = IsPassThrough();
    // Even a pass-through group is isolated when it has effects, or when the caller wants coverage
    // at less than full opacity.
    const bool isolated = effects || !passThrough || (coverage && opacity < 1.0f);
    auto cancelled = [&] { return Cancelled(cancel); };
    auto finish = [&](const IRect& painted) {
        if (!painted.isEmpty())
            area = area.isEmpty() ? painted : area.united(painted);
        const ISize bs = BaseSize();
        // Kept in level 0 coordinates so that a later composite at another level can scale it
        // back.
        contentRect = ScaleRectToLevel0(painted, L).intersected(IRect{0, 0, bs.width, bs.height});
    };

    if (isolated) {
        const PixelPlane saved = target.plane;
        DataChannel childCoverage;
        // A pass-through group starts from a copy of the backdrop, so its alpha cannot tell what
        // the children drew; their coverage is gathered separately.
        if (passThrough && own.plane.channel(kChAlpha))
            childCoverage = DataChannel(own.plane.size(), own.plane.channelTypeOf(kChAlpha));
        DataChannel* cc = childCoverage.width() > 0 ? &childCoverage : nullptr;
        const bool hadStale = stale.flags() != 0;
        if (hadStale) {
            if (!passThrough && !blendIf)
                WidenToTiles(stale, own.rect());
            stale.add(NodeChannels(), stale.unitedRegion());
            stale.clear(channelBit(kChExtra));
            // Pass-through children blend against what lies below the group, while others start
            // from a freshly filled level.
            if (passThrough)
                own.plane.copyDirtyFrom(stale, target.plane, {});
            else
                own.plane.fillRegion(stale, nullptr, own.plane.pixelFormat(kNodeMask));
            const int s = StartIndex(L, stale);
            // Leaving here keeps own.dirty as it was, so the unfinished area is drawn again next
            // time.
            if (!CompositeChildren(own, stale, s, true, P, cancel, pool, cc))
                return;
            const IRegion A = stale.region(kChAlpha);
            if (!A.isEmpty() && own.plane.hasChannel(kChAlpha)) {
                // ApplyMasks reads this copy while it writes the channel itself.
                const DataChannel alpha = *own.plane.channel(kChAlpha);
                if (ApplyMasks(L, A, *own.plane.writableChannel(kChAlpha), alpha, &P) && cc) {
                    // The coverage gets the same masks as the alpha, so the two keep matching.
                    const DataChannel before = *cc;
                    ApplyMasks(L, A, *cc, before, nullptr);
                }
            }
            // Reads the target as backdrop, so it has to come before the group is blended into it.
            if (blendIf && own.plane.hasChannel(kChAlpha))
                blendIf->Apply(*own.plane.writableChannel(kChAlpha), stale.unitedRegion(), own.plane, {},
                               target.plane, {});
            if (cancelled())
                return;
        } else {
            // Nothing is stale, so the level is reused and its extent comes from the last
            // composite.
            P = ScaleRectToLevel(contentRect, L);
        }
        if (effects) {
            CompositeCommon(target, dirty, P, cancel, pool, coverage);
            if (cancelled())
                return;
            if (opacity < 1.0f) {
                const IRegion R = dirty.unitedRegion();
                // Opacity is applied by mixing the old target back in: at 0.25, the saved plane
                // returns with weight 0.75.
                MixThroughMask(target.plane, saved, nullptr, R, blendChannels & dirty.flags(), cancel,
                               1.0f - opacity);
                if (coverage && own.plane.channel(kChAlpha))
                    AccumulateCoverage(*coverage, *own.plane.channel(kChAlpha), R, opacity);
            }
        } else {
            BlendOwnLevel(*this, target, dirty, P, cancel, pool, coverage, false, amount, false, amount);
            if (cancelled())
                return;
            Dirty W = own.dirty;
            // Only the part inside the requested record is settled; dirty areas outside it wait
            // for a later call.
            IntersectRecord(W, dirty);
            SubtractRecord(own.dirty, W);
        }
        finish(P);
        return;
    }

    if (useMask || useVectorMask) {
        // Starts from the area painted so far, because the children draw over a copy of that
        // backdrop.
        P = area;
        const bool hadStale = stale.flags() != 0;
        stale.add(NodeChannels(), stale.unitedRegion());
        own.plane.copyDirtyFrom(stale, target.plane, {});
        const int s = StartIndex(L, stale);
        if (!CompositeChildren(own, stale, s, false, P, cancel, pool, coverage))
            return;
        if (!mr.isEmpty())
            P = P.intersected(mr);
        if (!vr.isEmpty())
            P = P.intersected(vr);
        (void)hadStale;
        if (!P.isEmpty()) {
            const DataChannel* mc =
                !mr.isEmpty() && maskPyramid.levelCount() > L
                    ? maskPyramid.level(L).update(dirty.unitedRegion(), channelBit(kChMask)).channel(kChMask)
                    : nullptr;
            const DataChannel* vc =
                !vr.isEmpty() && vectorMaskPyramid.levelCount() > L
                    ? vectorMaskPyramid.level(L).update(dirty.unitedRegion(), channelBit(kChVMask)).channel(kChVMask)
                    : nullptr;
            DataChannel both;
            const DataChannel* k = mc ? mc : vc;
            IRegion R = dirty.unitedRegion();
            R.intersect(P);
            if (mc && vc) {
                // The copy supplies type and size; the product then overwrites it inside R, so two
                // half-strength masks give a quarter.
                both = *mc;
                DataProcessingRef p = MakeDataProcessing_mul(both.type(), mc->type(), vc->type());
                OutputRecord o{&both, R};
                RunProcessing(*p, o, InputRecord{mc, {}}, InputRecord{vc, {}});
                k = &both;
            }
            if (k)
                MixThroughMask(target.plane, own.plane, k, R, blendChannels & dirty.flags(), cancel, amount);
            if (cancelled())
                return;
        }
        SubtractRecord(own.dirty, stale);
        finish(P);
        return;
    }

    // Plain pass-through: the children draw straight into the target.
    const PixelPlane saved = target.plane;
    P = area;
    const int s = StartIndex(L, dirty);
    for (std::size_t i = std::size_t(s); i < children.size(); ++i) {
        children[i]->Composite(target, dirty, s > 0 && int(i) == s, P, cancel, pool, coverage);
        if (cancelled())
            return;
    }
    const IRegion R = dirty.unitedRegion();
    // The children are already in the target, so an amount of 0.8 is reached by mixing 0.2 of the
    // saved plane back.
    if (amount < 1.0f)
        MixThroughMask(target.plane, saved, nullptr, R, blendChannels & dirty.flags(), cancel, 1.0f - amount);
    if (cancelled())
        return;
    // Children drew into all dirty channels; those the group does not blend get their saved
    // content back.
    const ChannelSet restore = dirty.flags() & ~blendChannels & saved.channelSet(kNodeMask);
    if (restore)
        target.plane.copyRegionFrom(saved, restore, IRegion(saved.rect()), {});
    SubtractRecord(own.dirty, dirty);
    finish(P);
}

} // namespace Veltrin::Document
