/*
 * Brings lens-blur records into a consistent state and answers questions about them: shape,
 * equality and how far the blur spreads. A record goes through sanitized() first, because both
 * reach functions assert that it has.
 */
#include "filters/lens/LensBlurParams.h"

#include "filters/lens/BokehKernels.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Veltrin::Filters {

int& LensBlurParams::field(int i)
{
    return fieldRef<std::int32_t>(*this, recordFields<LensBlurParams>()[std::size_t(i)]);
}

int LensBlurParams::field(int i) const { return const_cast<LensBlurParams*>(this)->field(i); }

LensBlurParams sanitized(const LensBlurParams& in)
{
    static_assert(kLensMaxVertices == kMaxPolygonVertices);
    LensBlurParams p = in;
    clampRecordFields(p);
    if (p.LightMin > p.LightMax)
        std::swap(p.LightMin, p.LightMax);
    // Raising LightMax is preferred; LightMin gives way only at the top of the range. For example
    // 210/212 becomes 210/215, while 253/254 becomes 249/254, since 258 would pass 255.
    if (p.LightMax - p.LightMin < kLensLightGap) {
        if (p.LightMin + kLensLightGap <= 255)
            p.LightMax = p.LightMin + kLensLightGap;
        else
            p.LightMin = p.LightMax - kLensLightGap;
    }
    return p;
}

bool lensIsPolygon(const LensBlurParams& p)
{
    return (p.Flags & 1) && p.Vertices >= kMinPolygonVertices && p.Vertices <= kMaxPolygonVertices;
}

bool lensParamsEqual(const LensBlurParams& a, const LensBlurParams& b)
{
    if (a.LightBokeh != 0)
        return recordFieldsEqual(a, b);
    // Without light spots their colour and range take no part.
    LensBlurParams x = a;
    x.BokehColor = b.BokehColor;
    x.LightMin = b.LightMin;
    x.LightMax = b.LightMax;
    return recordFieldsEqual(x, b);
}

bool lensParamsDefault(const LensBlurParams& p) { return lensParamsEqual(p, LensBlurParams()); }

int lensBlurReach(const LensBlurParams& p)
{
    assert(isSanitized(p));
    const int d = int(std::floor((float(p.Creamy) * 0.01f + 1.0f) * float(p.Radius)));
    // Creamy -100 gives 0, which is lifted to 1; Radius 15 with Creamy 50 gives floor(22.5) = 22.
    return d < 2 ? 1 : d;
}

} // namespace Veltrin::Filters

namespace Veltrin::Filters {

int lensKernelReach(const LensBlurParams& p)
{
    assert(isSanitized(p));
    // Negative Creamy counts as 0 here, so the reach never falls below Radius + 1. Radius 15 with
    // Creamy 50 gives ceil(26.25) + 1 = 28.
    const float k = std::max(float(p.Creamy) * 0.01f, 0.0f);
    return int(std::ceil(float(p.Radius) * (1.0f + 1.5f * k))) + 1;
}

} // namespace Veltrin::Filters
