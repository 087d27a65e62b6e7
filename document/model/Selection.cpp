/*
 * Places a mask channel in the document and answers where it has content. Setters raise dirty
 * bits, and the next Bounds call scans the mask and caches the result under a mutex, since even
 * const calls write that cache. Bounds are in mask coordinates; ClipRect moves between those and
 * the document by the floored position.
 */
#include "document/model/Selection.h"

#include <cmath>

namespace Veltrin::Document {

Selection::Selection() { setObjectName(QStringLiteral("Selection")); }

Selection::Selection(const Selection& other)
    : Scriptable(other), id_(other.id_), name_(other.name_), position_(other.position_), mask_(other.mask_),
      thumbnails_(other.thumbnails_)
{
    // The lock keeps flags and bounds a matching pair while another thread may be settling them in
    // the source.
    std::lock_guard<std::mutex> lock(other.boundsMutex_);
    flags_.store(other.Flags(), std::memory_order_relaxed);
    bounds_ = other.bounds_;
}

void Selection::SetStateBit(bool on)
{
    if (on)
        addFlags(StateBit);
    else
        clearFlags(StateBit);
}

void Selection::SetPosition(double x, double y)
{
    if (x == position_.x && y == position_.y)
        return;
    position_ = {x, y};
    addFlags(Changed);
}

void Selection::SetOrigin(IPoint p)
{
    // Only whole pixels are compared: at position 10.7 an origin of 10 changes nothing and keeps
    // the fraction, while 11 sets exactly 11.0.
    if (p.x == int(std::floor(position_.x)) && p.y == int(std::floor(position_.y)))
        return;
    position_ = {double(p.x), double(p.y)};
    addFlags(Changed);
}

Selection::ChannelPtr& Selection::MaskForChange()
{
    // The bits are raised before the caller writes. After a Bounds call in between, further writes
    // through a kept reference need a new Invalidate.
    addFlags(Changed);
    return mask_;
}

void Selection::SetMask(ChannelPtr mask)
{
    addFlags(Changed);
    if (mask && (mask->width() < 1 || mask->height() < 1))
        mask.reset();
    mask_ = std::move(mask);
}

IRect Selection::Bounds() const
{
    std::lock_guard<std::mutex> lock(boundsMutex_);
    const uint32_t f = Flags();
    if (f & (NoMask | BoundsDirty)) {
        if (mask_ && mask_->width() > 0 && mask_->height() > 0) {
            IRect b = mask_->contentBounds(mask_->rect());
            bounds_ = b.isEmpty() ? IRect() : b;
            flags_.fetch_and(~uint32_t(NoMask | BoundsDirty), std::memory_order_acq_rel);
        } else if (!(f & NoMask)) {
            // With no mask and NoMask already set, neither branch runs and the stored bounds are
            // returned as they are.
            bounds_ = IRect();
            flags_.fetch_or(NoMask, std::memory_order_acq_rel);
            flags_.fetch_and(~uint32_t(BoundsDirty), std::memory_order_acq_rel);
        }
    }
    return bounds_;
}

void Selection::SetBounds(const IRect& r, bool settle)
{
    std::lock_guard<std::mutex> lock(boundsMutex_);
    bounds_ = r.isEmpty() ? IRect() : r;
    // Without settle the dirty bits stay as they were, so a pending scan of an existing mask will
    // overwrite these bounds.
    if (settle)
        clearFlags(NoMask | BoundsDirty);
}

LayerTransform Selection::Transform() const
{
    LayerTransform t;
    if (mask_ && mask_->width() > 0 && mask_->height() > 0)
        t.SetPlacement(position_, DPoint{double(mask_->width()), double(mask_->height())});
    return t;
}

int Selection::ClipRect(IRect& r) const
{
    const IRect b = Bounds();
    if (b.isEmpty() || r.isEmpty()) {
        r = IRect();
        return 1;
    }
    const int ox = int(std::floor(position_.x)), oy = int(std::floor(position_.y));
    const IRect m = r.translated(-ox, -oy);
    if (!m.overlaps(b)) {
        r = IRect();
        return 1;
    }
    if (b.contains(m))
        return 0;
    // With position 10.5 and mask bounds 0 to 50, a document span of 40 to 100 becomes 30 to 90,
    // is cut to 30 to 50 and returns as 40 to 60.
    r = m.intersected(b).translated(ox, oy);
    return 2;
}

} // namespace Veltrin::Document
