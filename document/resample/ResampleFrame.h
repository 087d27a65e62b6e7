#pragma once
// Small steps both resampler frames take: clipping, the footprint tests and
// progress counts.
#include "datastorage/Geometry.h"
#include "datastorage/InterleavedRead.h"
#include "datastorage/ProgressData.h"

#include <climits>
#include <cstdint>

namespace Veltrin::Document::Detail {

// The rectangle clipped to a size; an empty rectangle stays empty.
inline IRect ClipTo(const IRect& r, ISize size)
{
    if (r.isEmpty())
        return {};
    const IRect c = r.intersected(IRect(0, 0, size.width, size.height));
    return c.isEmpty() ? IRect() : c;
}

// The footprint reaches the source.
inline bool Meets(const IRect& f, ISize source)
{
    return !f.isEmpty() && f.overlaps(IRect(0, 0, source.width, source.height));
}

// The footprint lies within the source.
inline bool Within(const IRect& f, ISize source)
{
    return !f.isEmpty() && f.left >= 0 && f.top >= 0 && f.right <= source.width && f.bottom <= source.height;
}

// A rectangle's area as a step count (saturated).
inline int AreaSteps(const IRect& r)
{
    const int64_t a = int64_t(r.width()) * r.height();
    return a > INT_MAX ? INT_MAX : int(a);
}

inline void AddSteps(DataStorage::BaseProgressData* p, const IRect& r)
{
    if (p)
        p->Step(AreaSteps(r));
}

// Walks the destination tiles over D, rows first from the top, each row left
// to right. visit(tile number, tile rectangle) returns true when it sampled
// the rectangle: then a set cancel flag stops the walk (false), else the
// rectangle's area is stepped. A visit that returns false skipped or filled
// the rectangle and stepped it itself; no cancel test follows.
template <class Visit>
bool WalkTiles(const IRect& D, int tilesAcross, DataStorage::BaseProgressData* progress, Visit visit)
{
    bool cancelled = false;
    DataStorage::forEachTilePiece(D, tilesAcross, [&](int tile, const IRect& tr) {
        if (cancelled || !visit(tile, tr) || !progress)
            return;
        if (progress->isCancelled())
            cancelled = true;
        else
            AddSteps(progress, tr);
    });
    return !cancelled;
}

} // namespace Veltrin::Document::Detail
