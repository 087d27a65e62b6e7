/*
 * Keeps a region as a list of non-empty rectangles that never overlap, and cuts rectangles along
 * the 64-element tile grid. add() splits or merges a newcomer until it is disjoint from the list;
 * clipping and aligning rebuild the list through it, while subtraction splits stored rectangles in
 * place. Changes mark the cached bounding box dirty, and bounds() recomputes it on demand. Region
 * arithmetic and the tile cutter share splitAround().
 */
#include "datastorage/Region.h"

namespace Veltrin {
namespace Detail {

namespace {

// Pieces of c around I (inside c): top band, left piece, right piece, bottom band.
template <class T>
int splitAround(const RectT<T>& c, const RectT<T>& I, RectT<T>* out)
{
    // The bands take c's full width and the side pieces only I's height, so no two overlap. For c
    // {0,0,10,10} and I {2,3,5,7} the pieces are {0,0,10,3}, {0,3,2,7}, {5,3,10,7} and
    // {0,7,10,10}.
    int n = 0;
    if (I.top != c.top)
        out[n++] = {c.left, c.top, c.right, I.top};
    if (I.left != c.left)
        out[n++] = {c.left, I.top, I.left, I.bottom};
    if (I.right != c.right)
        out[n++] = {I.right, I.top, c.right, I.bottom};
    if (I.bottom != c.bottom)
        out[n++] = {c.left, I.bottom, c.right, c.bottom};
    return n;
}

template <class T>
bool touches(const RectT<T>& R, const RectT<T>& c)
{
    // A full edge must be shared, so that the bounding box of both is exactly their union.
    if (R.top == c.top && R.bottom == c.bottom && (R.right == c.left || R.left == c.right))
        return true;
    return R.left == c.left && R.right == c.right && (R.bottom == c.top || R.top == c.bottom);
}

} // namespace

template <class T>
bool tRegion<T>::add(const Rect& r)
{
    if (r.isEmpty())
        return false;
    if (rects_.empty()) {
        rects_.push_back(r);
        bounds_ = r;
        boundsDirty_ = false;
        return true;
    }
    boundsDirty_ = true;
    Rect c = r;
    std::size_t i = 0;
    while (i < rects_.size()) {
        const Rect R = rects_[i];
        if (c.overlaps(R)) {
            if (R.contains(c))
                return false;
            if (c.contains(R)) {
                rects_.erase(rects_.begin() + std::ptrdiff_t(i));
                continue;
            }
            // Only the parts of c outside R are added, each scanning afresh because it may still
            // meet later rectangles.
            Rect pieces[4];
            const int n = splitAround(c, c.intersected(R), pieces);
            bool changed = false;
            for (int p = 0; p < n; ++p)
                changed = add(pieces[p]) || changed;
            return changed;
        }
        if (touches(R, c)) {
            c = c.boundingBox(R);
            rects_.erase(rects_.begin() + std::ptrdiff_t(i));
            // The grown c may touch rectangles already passed: {10,0,20,10} joins {0,0,10,10} to
            // form {0,0,20,10}, which can then join {0,10,20,20}.
            i = 0;
            continue;
        }
        ++i;
    }
    rects_.push_back(c);
    return true;
}

template <class T>
bool tRegion<T>::unite(const tRegion& other)
{
    // Uniting a region with itself would modify the list being walked.
    if (&other == this || other.isEmpty())
        return false;
    if (isEmpty()) {
        *this = other;
        return true;
    }
    bool changed = false;
    for (const Rect& r : other.rects_)
        changed = add(r) || changed;
    return changed;
}

template <class T>
void tRegion<T>::intersect(const Rect& k)
{
    if (isEmpty())
        return;
    if (k.isEmpty()) {
        clear();
        return;
    }
    // Clipping can give neighbours equal heights or widths, which add() then merges.
    tRegion n;
    for (const Rect& r : rects_) {
        const Rect c = r.intersected(k);
        if (!c.isEmpty())
            n.add(c);
    }
    swap(n);
}

template <class T>
bool tRegion<T>::subtract(const Rect& k)
{
    if (isEmpty() || k.isEmpty())
        return false;
    bool changed = false;
    // Walking backwards keeps the indices still to visit valid through erasing and appending.
    // Appended pieces lie outside k and need no visit.
    for (std::size_t i = rects_.size(); i-- > 0;) {
        const Rect R = rects_[i];
        if (!R.overlaps(k))
            continue;
        changed = true;
        if (k.contains(R)) {
            rects_.erase(rects_.begin() + std::ptrdiff_t(i));
            continue;
        }
        Rect pieces[4];
        const int n = splitAround(R, R.intersected(k), pieces);
        rects_[i] = pieces[0];
        for (int p = 1; p < n; ++p)
            rects_.push_back(pieces[p]);
    }
    if (changed)
        boundsDirty_ = true;
    return changed;
}

template <class T>
void tRegion<T>::subtract(const tRegion& other)
{
    if (isEmpty() || other.isEmpty())
        return;
    if (&other == this) {
        clear();
        return;
    }
    for (const Rect& r : other.rects_)
        subtract(r);
}

template <class T>
void tRegion<T>::adjust(T dLeft, T dTop, T dRight, T dBottom)
{
    if (isEmpty())
        return;
    if (rects_.size() == 1) {
        const Rect& o = rects_[0];
        const Rect r{o.left + dLeft, o.top + dTop, o.right + dRight, o.bottom + dBottom};
        // A rectangle moved to nothing leaves an empty region, keeping the invariant.
        if (r.isEmpty()) {
            clear();
            return;
        }
        rects_[0] = r;
        bounds_ = r;
        boundsDirty_ = false;
        return;
    }
    // Inward shifts trim only the outer box, not the edges between rectangles: with bounds 0 to
    // 100 across, dLeft 10 cuts at 10. They are then zeroed, so only outward shifts reach each
    // rectangle below.
    if (dLeft > 0 || dTop > 0 || dRight < 0 || dBottom < 0) {
        const Rect b = bounds();
        intersect(Rect{b.left + dLeft, b.top + dTop, b.right + dRight, b.bottom + dBottom});
        dLeft = std::min<T>(dLeft, 0);
        dTop = std::min<T>(dTop, 0);
        dRight = std::max<T>(dRight, 0);
        dBottom = std::max<T>(dBottom, 0);
    }
    if (dLeft == 0 && dTop == 0 && dRight == 0 && dBottom == 0)
        return;
    // Grown rectangles can overlap one another; add() makes them disjoint again.
    tRegion n;
    for (const Rect& r : rects_)
        n.add(Rect{r.left + dLeft, r.top + dTop, r.right + dRight, r.bottom + dBottom});
    rects_.swap(n.rects_);
    boundsDirty_ = true;
}

template <class T>
void tRegion<T>::alignToGrid(T step, bool clipToBounds) requires std::is_integral_v<T>
{
    // Clang 14 instantiates this member with the class even where the
    // constraint fails; the discarded branch keeps that instantiation valid.
    if constexpr (std::is_integral_v<T>) {
        if (isEmpty())
            return;
        const Rect b = bounds();
        std::vector<Rect> old;
        old.swap(rects_);
        clear();
        for (const Rect& o : old) {
            // The masks need a power-of-two step: with step 8, left -5 becomes -8 and right 13
            // becomes 16. Rounded neighbours may overlap, which add() resolves.
            Rect r{T(o.left & -step), T(o.top & -step), T((o.right + step - 1) & -step),
                   T((o.bottom + step - 1) & -step)};
            if (clipToBounds && !r.isEmpty())
                r = r.intersected(b);
            add(r);
        }
    }
}

template <class T>
bool tRegion<T>::intersects(const Rect& k) const
{
    if (isEmpty() || k.isEmpty())
        return false;
    if (!bounds().overlaps(k))
        return false;
    for (const Rect& r : rects_)
        if (r.overlaps(k))
            return true;
    return false;
}

template <class T>
typename tRegion<T>::Rect tRegion<T>::bounds() const
{
    // Recomputed from the whole list, since a removal can shrink the box.
    if (boundsDirty_) {
        boundsDirty_ = false;
        if (rects_.empty()) {
            bounds_ = Rect();
        } else {
            bounds_ = rects_[0];
            for (std::size_t i = 1; i < rects_.size(); ++i)
                if (!rects_[i].isEmpty())
                    bounds_ = bounds_.boundingBox(rects_[i]);
        }
    }
    return bounds_;
}

template <class T>
long long tRegion<T>::area() const
{
    // The rectangles are disjoint, so a plain sum counts no element twice.
    long long a = 0;
    for (const Rect& r : rects_)
        a += (long long)r.width() * r.height();
    return a;
}

// The members are defined in this source file, so each element type in use needs an instantiation
// here.
template class tRegion<int>;
template class tRegion<double>;

} // namespace Detail

int subtractRect(const IRect& a, const IRect& b, IRect* out)
{
    if (a.isEmpty() || b.isEmpty() || a == b)
        return 0;
    if (!a.overlaps(b)) {
        out[0] = a;
        return 1;
    }
    return Detail::splitAround(a, a.intersected(b), out);
}

void splitRectAtTiles(const IRect& r, IRect* out, int& count, const IRect& clip, const IRect& limit, IPoint o)
{
    if (r.isEmpty())
        return;
    // Tiles are aligned after adding o: with o.x 10 and r.left 60, gx is 70 & ~63 = 64, so the
    // tile spans 54 to 118 in r's coordinates.
    const int gx = (o.x + r.left) & ~63;
    const int gy = (o.y + r.top) & ~63;
    // The part of r in the displaced tile holding r's top-left element.
    const IRect tile = r.intersected(IRect{gx - o.x, gy - o.y, gx + 64 - o.x, gy + 64 - o.y});
    // limit is in displaced coordinates and must be shifted back by o; clip already shares r's.
    IRect p = tile.intersected(limit.translated(-o.x, -o.y));
    if (!p.isEmpty())
        p = p.intersected(clip);
    out[count++] = p;
    // Continue with the rest of r whether or not this piece survived clipping,
    // so that no covered element is lost.
    IRect rest[4];
    // tile holds r's top-left corner, so at most a right piece and a bottom band remain, and the
    // recursion ends once tile equals r.
    const int n = subtractRect(r, tile, rest);
    for (int i = 0; i < n; ++i)
        splitRectAtTiles(rest[i], out, count, clip, limit, o);
}

void splitRectAtTiles(const IRect& r, std::vector<IRect>& out, const IRect& clip, const IRect& limit, IPoint offset)
{
    if (r.isEmpty())
        return;
    // One entry per displaced tile that r touches (arithmetic shifts floor).
    const int tiles = (((r.right - 1 + offset.x) >> 6) - ((r.left + offset.x) >> 6) + 1) *
                      (((r.bottom - 1 + offset.y) >> 6) - ((r.top + offset.y) >> 6) + 1);
    const std::size_t base = out.size();
    // The pointer version writes without growing the vector, so room is made first. With offset
    // 10, columns 60 to 200 touch tile columns 1, 2 and 3.
    out.resize(base + std::size_t(std::max(tiles, 1)));
    int count = 0;
    splitRectAtTiles(r, out.data() + base, count, clip, limit, offset);
    out.resize(base + std::size_t(count));
}

} // namespace Veltrin
