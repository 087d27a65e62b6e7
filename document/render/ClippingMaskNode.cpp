/*
 * Draws a base node and the nodes clipped to it as one unit. Build matches them with their
 * counterparts in an earlier tree, Update collects what changed into this node's pyramid, and
 * Composite redraws the stale part of its own level and blends that into the target. Update has to
 * run before Composite, which relies on the visible flag, the anchorClipped index and the dirty
 * records it leaves. While compositing, the base and this node trade combiners, and effects where
 * the base shows any.
 */
#include "document/render/ClippingMaskNode.h"

#include "document/render/NodeCompositing.h"
#include "document/render/PixelNodes.h"

namespace Veltrin::Document {

using namespace DataStorage;

cClippingMaskSG::cClippingMaskSG(int parentId, int layerId, const Layer* baseLayer)
    : cBaseNodeSG(kClippingMask, parentId, layerId, baseLayer)
{
    combiner = LayerCombiner::ptr_t(new LayerCombiner());
}

cClippingMaskSG::~cClippingMaskSG()
{
    clipped.clear();
    base.reset();
}

// Never returns this node itself: an id resolves to the base or a clipped layer, with the base
// searched first.
cBaseNodeSG* cClippingMaskSG::FindNode(int id)
{
    if (base)
        if (cBaseNodeSG* n = base->FindNode(id))
            return n;
    for (const ptr_t& c : clipped)
        if (cBaseNodeSG* n = c->FindNode(id))
            return n;
    return nullptr;
}

void cClippingMaskSG::CommitLayer()
{
    if (base) {
        base->CommitLayer();
        // Read after the base has committed, so both hold the same pointer.
        previousLayer = base->previousLayer;
    }
    for (const ptr_t& c : clipped)
        c->CommitLayer();
}

void cClippingMaskSG::Rebind(const DocumentData& document)
{
    if (base) {
        base->Rebind(document);
        previousLayer = base->previousLayer;
        currentLayer = base->currentLayer;
    }
    for (const ptr_t& c : clipped)
        c->Rebind(document);
}

void cClippingMaskSG::ExpandRect(int level, const IRect& requested, IRect& area)
{
    if (!visible)
        return;
    if (base)
        base->ExpandRect(level, requested, area);
    for (const ptr_t& c : clipped)
        c->ExpandRect(level, requested, area);
}

void cClippingMaskSG::Build(const PixelFormat& format, const ISize& size, const ProfilePtr& profile,
                            cBaseNodeSG* previous, int)
{
    if (!previous) {
        if (base)
            base->Build(format, size, profile, nullptr, 0);
        for (const ptr_t& c : clipped)
            c->Build(format, size, profile, nullptr, 0);
        BuildFresh(format, size, profile);
        return;
    }
    if (previous == this) {
        if (base)
            base->Build(format, size, profile, base.get(), 0);
        for (const ptr_t& c : clipped)
            c->Build(format, size, profile, c.get(), 0);
        return;
    }
    auto* prev = dynamic_cast<cClippingMaskSG*>(previous);
    if (base) {
        // A base with another id or kind is not comparable, so it is built with no previous node.
        cBaseNodeSG* pb = prev && prev->base && prev->base->layerId == base->layerId && prev->base->kind == base->kind
                              ? prev->base.get()
                              : nullptr;
        base->Build(format, size, profile, pb, 0);
    }
    const NodeList none;
    const NodeList& old = prev ? prev->clipped : none;
    for (std::size_t i = 0; i < clipped.size(); ++i) {
        const int j = FindCounterpart(old, *clipped[i]);
        // The last argument is how far the layer moved up the run: index 3 now and 1 before gives
        // 2. A layer without a counterpart gets null and 0.
        clipped[i]->Build(format, size, profile, j >= 0 ? old[std::size_t(j)].get() : nullptr,
                          j >= 0 ? int(i) - j : 0);
    }
    // The pyramid already rendered moves over from the old node, whatever its type. Only when it
    // has no levels is a new one built.
    pyramid.swap(previous->pyramid);
    std::swap(visible, previous->visible);
    if (!pyramid.levelCount())
        BuildFresh(format, size, profile);
}

int cClippingMaskSG::Update(Dirty& changed, bool parentVisible, bool isFirst, bool*)
{
    anchorClipped = -1;
    if (!base)
        return 0;
    // What the base changed in this update is a change below the clipped
    // layers. (The base's level record would also keep areas a hidden base
    // never renders, and report them at every update.)
    bool ignored = false;
    Dirty local;
    base->Update(local, parentVisible, isFirst, &ignored);
    // Passed up before pending is merged into local, which reaches the caller through the last
    // merge instead.
    changed.merge(local);
    visible = base->visible;
    local.merge(pending);
    pending.clearAll();
    // Hiding the base hides the whole run, whatever the clipped layers' own settings.
    const bool clippedVisible = parentVisible ? visible : false;
    for (std::size_t i = 0; i < clipped.size(); ++i) {
        bool canStart = false;
        clipped[i]->Update(local, clippedVisible, i == 0, &canStart);
        // Later layers overwrite earlier ones, so the topmost layer that allows a start wins.
        if (canStart)
            anchorClipped = int(i);
    }
    // A mask change alters the resulting alpha, so both mask regions also count as alpha changes.
    local.add(channelBit(kChAlpha), local.region(kChMask));
    local.add(channelBit(kChAlpha), local.region(kChVMask));
    pyramid.invalidate(local);
    changed.merge(local);
    return 0;
}

void cClippingMaskSG::Composite(PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area, int* cancel,
                                PlanePool* pool, DataChannel* coverage)
{
    if (!visible || !base)
        return;
    const int L = target.levelIndex;
    // The base needs this level too, because its alpha is copied from there further down.
    if (pyramid.levelCount() <= L || base->pyramid.levelCount() <= L)
        return;
    PlanePyramid::Level& own = pyramid.level(L);
    Dirty stale = own.dirty;
    IntersectRecord(stale, dirty);
    WidenToTiles(stale, own.rect());
    stale.add(NodeChannels(), stale.unitedRegion());
    own.plane.fillRegion(stale, nullptr, own.plane.pixelFormat(kNodeMask));
    IRect P;
    blendChannels = base->blendChannels;
    // Has to be evaluated before the exchange, which moves the effects away from the base.
    const bool baseEffects = !base->effectsHidden && base->EffectSummary(nullptr);

    // The base draws with this node's Normal combiner; the base layer's
    // combiner (and effects) act on the whole clipping group.
    struct Exchange {
        cClippingMaskSG& node;
        bool effects;
        Exchange(cClippingMaskSG& n, bool e) : node(n), effects(e)
        {
            node.combiner.swap(node.base->combiner);
            if (effects)
                node.effects.swap(node.base->effects);
        }
        // Swapping back in the destructor restores both nodes on each return below, cancelled ones
        // included.
        ~Exchange()
        {
            node.combiner.swap(node.base->combiner);
            if (effects)
                node.effects.swap(node.base->effects);
        }
    } exchange(*this, baseEffects);

    base->Composite(own, stale, first, P, cancel, pool, nullptr);
    if (Cancelled(cancel))
        return;
    const IRect basePainted = P;
    int s = 0;
    // The base is drawn in any case; only clipped layers beneath the anchor are skipped.
    if (anchorClipped >= 0 && anchorClipped < int(clipped.size()) &&
        CanStartAt(clipped[std::size_t(anchorClipped)].get(), L, stale))
        s = anchorClipped;
    for (std::size_t i = std::size_t(s); i < clipped.size(); ++i) {
        clipped[i]->Composite(own, stale, s > 0 && int(i) == s, P, cancel, pool, nullptr);
        if (Cancelled(cancel))
            return;
    }
    // Clipped layers may have altered the alpha, so the base's own alpha replaces it and nothing
    // shows outside the base's shape.
    if (!stale.region(kChAlpha).isEmpty() && base->pyramid.level(L).plane.channel(kChAlpha))
        own.plane.copyRegionFrom(stale.region(kChAlpha), *base->pyramid.level(L).plane.channel(kChAlpha), kChAlpha,
                                 {});
    // If the base painted x 0 to 100 and a clipped layer widened P to 150, P goes back to 100.
    P = P.intersected(basePainted);
    if (baseEffects) {
        BlendOwnLevel(*this, target, dirty, P, cancel, pool, coverage, true, 1.0f, true, 1.0f);
        if (Cancelled(cancel))
            return;
    } else {
        // The redrawn part leaves the record only here, so a cancel during drawing keeps it stale
        // for the next call.
        SubtractRecord(own.dirty, stale);
        const LayerCombiner& c = CombinerOrNormal(combiner.get());
        // The combiner is the base's at this point; opacity 0.5 with fill 0.5 gives 0.25.
        const float cover = c.Opacity() * c.FillOpacity();
        BlendOwnLevel(*this, target, dirty, P, cancel, pool, coverage, false, 1.0f, true, cover);
        if (Cancelled(cancel))
            return;
    }
    if (!P.isEmpty())
        area = area.isEmpty() ? P : area.united(P);
}

} // namespace Veltrin::Document
