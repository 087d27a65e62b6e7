#pragma once
// Small steps both resampler frames take: clipping, the footprint tests and
// progress counts.
#include "datastorage/Geometry.h"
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

} // namespace Veltrin::Document::Detail
