/*
 * Turns a tilt-shift markup and an image rectangle into a blur strength for each pixel and a level
 * count for the blur. The constructor works out the geometry once, in pixels, and strength() and
 * fftLevelCount() only read it. Index 0 is the side of the band where the signed distance is
 * positive, index 1 the other side.
 */
#include "filters/lens/TiltShiftHelper.h"

#include <cassert>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Veltrin::Filters {

double TiltShiftMarkup::get(int i) const
{
    return fieldValue(*this, recordFields<TiltShiftMarkup>()[std::size_t(i)]);
}

void TiltShiftMarkup::set(int i, double v)
{
    setFieldValue(*this, recordFields<TiltShiftMarkup>()[std::size_t(i)], v);
}

bool TiltShiftMarkup::operator==(const TiltShiftMarkup& o) const { return recordFieldsEqual(*this, o); }

TiltShiftMarkup sanitized(const TiltShiftMarkup& in)
{
    TiltShiftMarkup m = in;
    clampRecordFields(m);
    return m;
}

TiltShiftHelper::TiltShiftHelper(const TiltShiftMarkup& m, const LensImageRect& r)
{
    assert(isSanitized(m));
    const double w = r.x1 - r.x0, h = r.y1 - r.y0;
    midpoint_[0] = m.midpoint1;
    midpoint_[1] = m.midpoint2;
    for (int i = 0; i < 2; ++i) {
        const float mp = midpoint_[i];
        if (std::fabs(mp - 0.5f) >= 1e-6f) {
            // The transition curve is k - c / (t - d): 0 at t = 0, 1 at t = 1 and 0.5 at the
            // midpoint. Midpoint 0.25 gives d = -0.5, c = 0.75, k = 1.5. At 0.5 the divisor
            // vanishes, so strength() uses t itself there.
            d_[i] = mp * 0.5f / (mp - 0.5f);
            c_[i] = d_[i] * d_[i] - d_[i];
            k_[i] = 1.0f - d_[i];
        }
    }
    const float hf = float(h);
    edge_[0] = m.focus1 * hf;
    // Side 1 keeps its edge and width negative, so (s - edge) / width runs from 0 to 1 outwards on
    // both sides.
    edge_[1] = -m.focus2 * hf;
    width_[0] = m.transition1 * hf;
    width_[1] = -m.transition2 * hf;
    cx_ = float(m.centerX * w + r.x0);
    cy_ = float(m.centerY * h + r.y0);
    nx_ = -std::sin(m.angle);
    ny_ = std::cos(m.angle);
    levelScale_ = std::max(m.transition1 * hf, m.transition2 * hf) / 50.0f;
}

float TiltShiftHelper::strength(int x, int y) const
{
    const float s = (float(x) - cx_) * nx_ + (float(y) - cy_) * ny_;
    if (s >= edge_[0] + width_[0] || s <= edge_[1] + width_[1])
        return 1.0f;
    if (s >= edge_[1] && s <= edge_[0])
        return 0.0f;
    const int side = s <= 0.0f ? 1 : 0;
    const float t = (s - edge_[side]) / width_[side];
    if (std::fabs(midpoint_[side] - 0.5f) <= 1e-6f)
        return saneStrength(t);
    return saneStrength(k_[side] - c_[side] / (t - d_[side]));
}

int TiltShiftHelper::fftLevelCount(const LensBlurParams& p, int level) const
{
    assert(isSanitized(p));
    // The clamp keeps the shift defined for any level. Radius 100 at level 1 with levelScale_ 3
    // and Creamy 0 gives 50 * 3 / 100 = 1.5, returned as 2.
    const int r = std::max(p.Radius >> std::clamp(level, 0, 30), 1);
    const float b = float(r) * levelScale_ / 100.0f;
    const float c = float(p.Creamy) * 0.01f;
    float v = b;
    if (c >= 0.0f) {
        const float k = !lensIsPolygon(p) ? 4.0f : (p.Curvature >= 0 ? 5.0f : 8.0f);
        v = k * c + b;
    }
    v = std::clamp(v, -1e6f, 1e6f);
    return v >= 0.0f ? int(v + 0.5f) : int(v - 0.5f);
}

} // namespace Veltrin::Filters
