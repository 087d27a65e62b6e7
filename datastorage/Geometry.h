/*
 * Plain value types for integer element coordinates; the rectangle combines with others by taking
 * minima and maxima of edges. Disjoint rectangles intersect to one with crossed edges, not to a
 * normalised empty one, so isEmpty() has to be asked before width() or height() is used as a
 * length. The overlap test and the union rest on that same emptiness test.
 */
#pragma once
// Points, sizes and rectangles in integer element coordinates.
// Rectangles have exclusive right and bottom edges.
#include <QMetaType>
#include <algorithm>

namespace Veltrin {

struct IPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const IPoint&, const IPoint&) = default;
};

struct ISize {
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const ISize&, const ISize&) = default;
};

namespace Detail {

template <class T>
struct RectT {
    T left = 0;
    T top = 0;
    T right = 0;
    T bottom = 0;

    constexpr RectT() = default;
    constexpr RectT(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}

    constexpr bool isEmpty() const { return left >= right || top >= bottom; }
    constexpr T width() const { return right - left; }
    constexpr T height() const { return bottom - top; }

    // Intersecting columns 0 to 10 with 20 to 30 gives left 20 and right 10: isEmpty() holds and
    // width() is -10.
    constexpr RectT intersected(const RectT& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    constexpr bool overlaps(const RectT& o) const { return !intersected(o).isEmpty(); }
    // Bounding box of both, regardless of emptiness.
    constexpr RectT boundingBox(const RectT& o) const
    {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    // Bounding box of both where an empty rectangle adds nothing.
    constexpr RectT united(const RectT& o) const
    {
        // If both are empty the result is o, with whatever edges it has.
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        return boundingBox(o);
    }
    // An empty o gets no special case: its edges are compared too, so one lying outside is not
    // contained.
    constexpr bool contains(const RectT& o) const
    {
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }
    constexpr bool contains(T x, T y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr RectT translated(T dx, T dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    friend constexpr bool operator==(const RectT&, const RectT&) = default;
};

} // namespace Detail

using IRect = Detail::RectT<int>;

} // namespace Veltrin

// This stands outside the namespace because the macro specialises a Qt template; it lets a
// QVariant hold an IPoint.
Q_DECLARE_METATYPE(Veltrin::IPoint)
