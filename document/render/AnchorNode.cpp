/*
 * Caches the composite of everything below this node, so that compositing can begin here when
 * nothing beneath has changed. Update must run before Composite: it sets the flag that chooses
 * between pasting the cache and refreshing it.
 */
#include "document/render/AnchorNode.h"

namespace Veltrin::Document {

using namespace DataStorage;

void cAnchorBgrSG::Build(const PixelFormat& format, const ISize& size, const ProfilePtr& profile,
                         cBaseNodeSG* previous, int orderShift)
{
    if (!previous)
        BuildFresh(format, size, profile);
    else if (previous != this)
        TakeOver(*previous);
    if (orderShift != 0)
        MarkAllPending();
}

void cAnchorBgrSG::TakeOver(cBaseNodeSG& other)
{
    auto* o = dynamic_cast<cAnchorBgrSG*>(&other);
    if (!o)
        return;
    pyramid.swap(o->pyramid);
    pending.swap(o->pending);
    std::swap(visible, o->visible);
    std::swap(contentRect, o->contentRect);
    std::swap(valid, o->valid);
}

int cAnchorBgrSG::Update(Dirty& changed, bool parentVisible, bool, bool* canStart)
{
    valid = false;
    if (parentVisible != visible) {
        visible = parentVisible;
        // The early return for a hidden node skips the invalidation at the end, so changes
        // arriving with the switch to hidden are recorded here.
        if (!visible && changed.flags())
            pyramid.invalidate(changed);
    }
    if (!visible)
        return 0;
    // Own pending changes are passed on to the nodes above and leave the cache invalid for this
    // round.
    if (pending.flags()) {
        changed.merge(pending);
        pending.clearAll();
    } else {
        valid = changed.flags() == 0;
        if (canStart)
            *canStart = valid;
    }
    pyramid.invalidate(changed);
    return 0;
}

void cAnchorBgrSG::Composite(PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area, int*,
                             PlanePool*, DataChannel*)
{
    const int L = target.levelIndex;
    if (!visible || pyramid.levelCount() <= L)
        return;
    PlanePyramid::Level& cache = pyramid.level(L);
    if (first && valid) {
        area = ScaleRectToLevel(contentRect, L);
        target.plane.copyDirtyFrom(dirty, cache.plane, {});
        return;
    }
    const ISize bs = BaseSize();
    // The covered area is kept in level 0 coordinates, clipped to the document, so a later paste
    // can scale it to whichever level is drawn.
    contentRect = ScaleRectToLevel0(area, L).intersected(IRect{0, 0, bs.width, bs.height});
    // The target now holds the layers below; just the parts both stale and composited this time
    // are copied and marked up to date.
    Dirty work = cache.dirty;
    IntersectRecord(work, dirty);
    const IRegion u = work.unitedRegion();
    if (!u.isEmpty())
        cache.plane.copyRegionFrom(u, target.plane, cache.plane.channelSet(), {});
    SubtractRecord(cache.dirty, work);
}

} // namespace Veltrin::Document
