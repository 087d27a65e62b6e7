#pragma once
// Regions: lists of non-empty, pairwise disjoint rectangles with cached bounds.
#include "datastorage/Geometry.h"

#include <type_traits>
#include <vector>

namespace Veltrin {
namespace Detail {

template <class T>
class tRegion {
public:
    using Rect = RectT<T>;

    tRegion() = default;
    tRegion(const Rect& r) { add(r); }
    tRegion(const tRegion&) = default;
    tRegion(tRegion&&) noexcept = default;
    tRegion& operator=(const tRegion&) = default;
    tRegion& operator=(tRegion&&) noexcept = default;
    tRegion& operator=(const Rect& r)
    {
        tRegion n(r);
        swap(n);
        return *this;
    }

    void swap(tRegion& o) noexcept
    {
        rects_.swap(o.rects_);
        std::swap(bounds_, o.bounds_);
        std::swap(boundsDirty_, o.boundsDirty_);
    }

    bool isEmpty() const { return rects_.empty(); }
    const std::vector<Rect>& rects() const { return rects_; }
    std::size_t size() const { return rects_.size(); }
    void clear()
    {
        rects_.clear();
        bounds_ = Rect();
        boundsDirty_ = false;
    }

    // Each returns whether the region changed.
    bool add(const Rect& r);
    bool unite(const tRegion& other);
    bool subtract(const Rect& k);
    void subtract(const tRegion& other);

    void intersect(const Rect& k);
    tRegion intersected(const Rect& k) const
    {
        tRegion c(*this);
        c.intersect(k);
        return c;
    }
    tRegion subtracted(const tRegion& other) const
    {
        tRegion c(*this);
        c.subtract(other);
        return c;
    }

    // Moves the edges outward (negative left/top, positive right/bottom) or
    // inward; inward movement clips at the outer bounding box.
    void adjust(T dLeft, T dTop, T dRight, T dBottom);
    tRegion expanded(T dx, T dy) const
    {
        tRegion c(*this);
        c.adjust(-dx, -dy, dx, dy);
        return c;
    }
    void alignToGrid(T step, bool clipToBounds) requires std::is_integral_v<T>;

    bool intersects(const Rect& k) const;
    Rect bounds() const;
    // Total number of elements covered.
    long long area() const;

private:
    std::vector<Rect> rects_;
    mutable Rect bounds_;
    mutable bool boundsDirty_ = false;
};

extern template class tRegion<int>;
extern template class tRegion<double>;

} // namespace Detail

using IRegion = Detail::tRegion<int>;
using DRegion = Detail::tRegion<double>;

// Writes the pieces of a minus b into out (room for 4); returns their number.
// 0 when a or b is empty or a equals b; a itself when they do not overlap.
int subtractRect(const IRect& a, const IRect& b, IRect* out);

// Cuts r at the tile grid of a channel displaced by offset, clipped to the
// limit q and to the clip k. Appends one entry per tile touched (possibly
// empty; callers skip those) to out and adds their number to count. The
// non-empty entries cover r ∩ q ∩ k exactly, each inside one displaced tile.
void splitRectAtTiles(const IRect& r, IRect* out, int& count, const IRect& clip, const IRect& limit, IPoint offset);
void splitRectAtTiles(const IRect& r, std::vector<IRect>& out, const IRect& clip, const IRect& limit, IPoint offset);

} // namespace Veltrin
