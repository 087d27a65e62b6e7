/*
 * Keeps a clip area with its transform and shapes, and recomputes what depends on them only when
 * asked. Setters raise stale flags and emit Invalidate; GetScreenRect and GetScreenBounds clear
 * the flags by doing the work. Drawing paints the shapes as they stand, so after a change
 * GetScreenBounds has to run before DrawClip.
 */
#include "gpu/ClipperItem.h"

#include "gpu/ScreenGeometry.h"

namespace Veltrin::GPU {

ClipperItem::ClipperItem(QObject* parent) : QObject(parent) {}

ClipperItem::~ClipperItem() = default;

void ClipperItem::SetInside(bool inside)
{
    flags_ = inside ? flags_ | kInside : flags_ & ~uint32_t(kInside);
    emit Invalidate();
}

void ClipperItem::SetKeepMask(bool keep) { flags_ = keep ? flags_ | kKeepMask : flags_ & ~uint32_t(kKeepMask); }

void ClipperItem::SetRect(const DRect& rect)
{
    // An empty or non-finite rectangle is stored as the default one, so later code has a single
    // empty case.
    rect_ = rect.isEmpty() || !isFinite(rect) ? DRect() : rect;
    flags_ |= kScreenStale | kShapesStale;
    emit Invalidate();
}

void ClipperItem::SetTransform(const DAffineTransform& transform)
{
    transform_ = transform;
    flags_ |= kScreenStale | kShapesStale;
    emit Invalidate();
}

void ClipperItem::AddShape(std::unique_ptr<ClipShape> shape)
{
    shapes_.push_back(std::move(shape));
    flags_ |= kShapesStale;
    emit Invalidate();
}

DRect ClipperItem::GetScreenRect()
{
    if (flags_ & kScreenStale) {
        flags_ &= ~uint32_t(kScreenStale);
        screenRect_ = {};
        if (!rect_.isEmpty())
            MapRectBounds(transform_, rect_, screenRect_);
    }
    return screenRect_;
}

void ClipperItem::GetScreenBounds(IRect* out, const IRect* area)
{
    const DRect screen = GetScreenRect();
    // With no visible area, out is left alone and the shapes stay marked stale until a later call
    // finds one.
    if (rect_.isEmpty() || screen.isEmpty())
        return;
    if (flags_ & kShapesStale) {
        for (auto& s : shapes_)
            s->Update(transform_);
        flags_ &= ~uint32_t(kShapesStale);
    }
    const IRect add = IsInside() ? PaintBoxOf(screen) : (area ? *area : IRect());
    if (add.isEmpty())
        return;
    *out = out->isEmpty() ? add : out->boundingBox(add);
}

void ClipperItem::DrawClip(FastViewport* viewport, const IRegion& region)
{
    if (DrawItemHost* host = HostOf(viewport))
        DrawClipOn(*host, region);
}

void ClipperItem::DrawClipOn(DrawItemHost& host, const IRegion& region)
{
    for (auto& s : shapes_)
        s->Paint(host, region);
}

} // namespace Veltrin::GPU
