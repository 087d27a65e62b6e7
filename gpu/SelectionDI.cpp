/*
 * Shows a selection in two steps per frame that share outline_ and notReady_. PrepareFrame has the
 * contours built and placed in the viewport and collects the dirty region; NeedsPaint then allows
 * PaintOn only if that succeeded. TestPaint and Paint are the same two steps with the host looked
 * up from the viewport. source_ is a plain pointer that this class does not delete, so it must
 * stay valid while the item uses it.
 */
#include "gpu/SelectionDI.h"

#include "datastorage/DataPyramid.h"
#include "gpu/DrawItemHost.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

using DataStorage::DataPyramid;

SelectionDI::SelectionDI(DrawItemHost*, DataPyramid* source, const DPoint& offset) : source_(source), offset_(offset)
{
    if (source_ && source_->levelCount() > 0)
        channels_ = int(source_->level(0).channelSet(DataPyramid::kIdMask));
}

SelectionDI::~SelectionDI() = default;

void SelectionDI::SetOffset(const DPoint& offset) { offset_ = offset; }

void SelectionDI::Invalidate(int) { outline_.Invalidate(); }

void SelectionDI::SourceChanged(int) { outline_.Invalidate(); }

bool SelectionDI::PrepareFrame(DrawItemHost& host, IRegion& dirty, const IRect& clip, int& pending)
{
    // With nothing to show, the outline's FlushOld alone decides the dirty region and the result.
    if (!visible_ || !source_ || source_->levelCount() == 0)
        return outline_.FlushOld(dirty, clip);
    // Stays set on the early returns below, so NeedsPaint refuses an outline that was not placed
    // in this frame.
    notReady_ = true;
    const DRect visible = host.VisibleImageRect(source_, true);
    if (visible.isEmpty() || !isFinite(visible) || !outline_.BuildFromPyramid(*source_))
        return outline_.FlushOld(dirty, clip);
    const ISize size = source_->level(0).size();
    // Limited before the cast, since a double beyond int's range has no defined conversion.
    const auto round = [](double v) { return int(std::round(std::clamp(v, -1e9, 1e9))); };
    const IRect r =
        IRect{round(visible.left), round(visible.top), round(visible.right), round(visible.bottom)}.intersected(
            {0, 0, size.width, size.height});
    if (r.isEmpty())
        return outline_.FlushOld(dirty, clip);
    double sx = 1, sy = 1;
    host.GetScale(&sx, &sy);
    const DPoint origin = host.ImageToViewport({0, 0}, source_);
    // Maps image to viewport pixels: at scale 2 with the origin at 10, image x 5 lands on 20.
    DAffineTransform T = DAffineTransform::Scaling(sx, sy);
    T.m31 = origin.x;
    T.m32 = origin.y;
    outline_.BuildScreen(r, clip, T);
    if (outline_.CollectDirty(dirty, clip)) {
        notReady_ = false;
        ++pending; // the pattern moves: keep the animation running
        host.NoteAnimation();
    }
    return true;
}

bool SelectionDI::NeedsPaint(const IRegion&)
{
    return visible_ && !notReady_ && source_ && source_->levelCount() > 0;
}

void SelectionDI::PaintOn(DrawItemHost& host, const IRegion& dirty) { outline_.Draw(host, dirty); }

bool SelectionDI::TestPaint(FastViewport* viewport, IRegion* dirty, const IRect* clip, bool, int* pending)
{
    DrawItemHost* host = HostOf(viewport);
    if (!host || !dirty || !clip)
        return false;
    // pending may be null; the count then goes to a local.
    int ignored = 0;
    return PrepareFrame(*host, *dirty, *clip, pending ? *pending : ignored);
}

void SelectionDI::Paint(FastViewport* viewport, const IRegion& region)
{
    if (DrawItemHost* host = HostOf(viewport))
        PaintOn(*host, region);
}

DRect SelectionDI::SelectionBounds() const
{
    const IRect b = outline_.Bounds();
    if (b.isEmpty())
        return {};
    return {b.left + offset_.x, b.top + offset_.y, b.right + offset_.x, b.bottom + offset_.y};
}

} // namespace Veltrin::GPU
