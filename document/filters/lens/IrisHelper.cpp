/*
 * Turns iris markup into a blur strength per pixel: 0 inside a rotated rounded shape, 1 beyond its
 * transition band and a curved ramp between. The constructor brings the markup into range and
 * derives the geometry once, so strength and fftLevelCount only read it. The markup also travels
 * as text together with the lens parameters.
 */
#include "document/filters/lens/IrisHelper.h"
#include "document/filters/lens/LensMarkupText.h"
#include "document/filters/lens/LensPowHalf.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Veltrin::Document::Filters {

double& IrisMarkup::field(int i)
{
    // The text functions address values by this index, so the order here is part of the text form.
    double* f[kFieldCount] = {&centerX, &centerY, &angle, &radiusX, &radiusY, &roundness, &transition, &midpoint};
    return *f[i];
}

double IrisMarkup::field(int i) const
{
    return const_cast<IrisMarkup*>(this)->field(i);
}

bool IrisMarkup::operator==(const IrisMarkup& o) const
{
    for (int i = 0; i < kFieldCount; ++i)
        if (std::fabs(field(i) - o.field(i)) > double(1e-6f))
            return false;
    return true;
}

IrisMarkup sanitizeIrisMarkup(const IrisMarkup& in)
{
    const IrisMarkup d;
    IrisMarkup m;
    // Non-finite values go first, because the clamps below would let a NaN through.
    for (int i = 0; i < IrisMarkup::kFieldCount; ++i)
        m.field(i) = finiteOr(in.field(i), d.field(i));
    m.radiusX = std::max(m.radiusX, kMarkupMinRadius);
    m.radiusY = std::max(m.radiusY, kMarkupMinRadius);
    m.roundness = std::clamp(m.roundness, 0.0, 1.0);
    m.transition = std::max(m.transition, 0.0);
    m.midpoint = std::clamp(m.midpoint, kMarkupMinMidpoint, kMarkupMaxMidpoint);
    return m;
}

IrisHelper::IrisHelper(const IrisMarkup& raw, const LensImageRect& r)
{
    const IrisMarkup m = sanitizeIrisMarkup(raw);
    const double w = r.x1 - r.x0, h = r.y1 - r.y0;
    m_cx = float(r.x0 + w * m.centerX);
    m_cy = float(r.y0 + h * m.centerY);
    // A degenerate image rectangle still gives finite semi-axes.
    m_sx = float(std::max(std::fabs(w) * m.radiusX, kMarkupMinRadius));
    m_sy = float(std::max(std::fabs(h) * m.radiusY, kMarkupMinRadius));
    const float a = float(m.angle) * 0.017453292f;
    m_cos = std::cos(a);
    m_sin = std::sin(a);
    m_p = float(m.roundness);
    m_x = float(m.midpoint);
    // The ramp is 1 - a - (a * a - a) / (s - a), which maps 0 to 0, 1 to 1 and the midpoint to
    // 0.5. Midpoints within 0.01 .. 0.99 keep the pole a outside 0 .. 1. At exactly 0.5 a is
    // infinite, and strength skips the curve.
    m_a = 0.5f * m_x / (m_x - 0.5f);
    m_aa = m_a * m_a - m_a;
    m_oneMinusA = 1.0f - m_a;
    m_limit = 1.0f + float(m.transition);
    m_reach = std::max(m_sx, m_sy) * float(m.transition) / 50.0f;
}

float IrisHelper::strength(int px, int py) const
{
    const float dx = float(px) - m_cx, dy = float(py) - m_cy;
    const float u = (dx * m_cos + dy * m_sin) / m_sx;
    const float v = (-dx * m_sin + dy * m_cos) / m_sy;
    if (std::fabs(u) > m_limit || std::fabs(v) > m_limit)
        return 1.0f;
    const float d2 = u * u + v * v;
    if (d2 <= 1.0f)
        return 0.0f;
    const float d = std::sqrt(d2);
    const float du = u / d, dv = v / d;
    // b is the distance from the centre to the shape's edge in the pixel's direction. The exponent
    // e runs from 2, an ellipse with b = 1, to 8 at full roundness, where the diagonal gives about
    // 1.30.
    float b = 1.0f;
    if (std::fabs(du) >= 1e-5f) {
        const float t = dv / du;
        const float e = 8.0f * m_p + 2.0f * (1.0f - m_p);
        // An ellipse (e = 2) without the power function, to the last bit the
        // same: a float's square is std::pow(x, 2.0f) for every finite x.
        const float at = std::fabs(t);
        const float g = e == 2.0f ? lensPowHalf(1.0f / (at * at + 1.0f)) : std::pow(1.0f / (std::pow(at, e) + 1.0f), 1.0f / e);
        b = std::sqrt(g * g + (g * t) * (g * t));
    }
    if (d < b)
        return 0.0f;
    // Must precede the division below: without a transition m_limit is 1 and the divisor would be
    // 0.
    if (d >= m_limit * b)
        return 1.0f;
    float s = std::clamp((d - b) / (m_limit * b - b), 0.0f, 1.0f);
    // With b = 1, transition 0.5 and midpoint 0.25, d = 1.25 gives s = 0.5. Here a is -0.5, so the
    // result is 1.5 - 0.75 / 1 = 0.75.
    if (std::fabs(m_x - 0.5f) > 1e-6f)
        s = m_oneMinusA - m_aa / (s - m_a);
    return saneStrength(s);
}

int IrisHelper::fftLevelCount(const LensBlurParams& in, int level) const
{
    const LensBlurParams p = clampLensParams(in);
    // Each level halves the radius, never below 1: 100 at level 2 is 25.
    const int r = std::max(p.Radius >> std::clamp(level, 0, 30), 1);
    const float base = float(r) * m_reach / 100.0f;
    const float k = float(p.Creamy) * 0.01f;
    float v = base;
    if (k >= 0.0f) {
        if (!lensIsPolygon(p))
            v = base + 2.0f * k;
        else if (p.Curvature >= 0)
            v = base + 2.5f * k;
        else
            v = base + 4.0f * k;
    }
    // Bounds the value before the conversion to int, which then rounds halves away from zero.
    v = std::clamp(v, -1e6f, 1e6f);
    return v >= 0.0f ? int(v + 0.5f) : int(v - 0.5f);
}

QString irisTextFromParams(const LensBlurParams& params, const IrisMarkup& markup)
{
    return lensMarkupToText(params, QStringLiteral("BlurIris"), IrisMarkup::kFieldCount, [&](int i) { return markup.field(i); });
}

void irisParamsFromText(const QString& text, LensBlurParams& params, IrisMarkup& markup)
{
    // Starting from defaults, whatever the text does not set keeps its default.
    params = LensBlurParams();
    markup = IrisMarkup();
    lensMarkupFromText(text, QStringLiteral("BlurIris"), IrisMarkup::kFieldCount, params,
                       [&](int i, double v) { markup.field(i) = v; });
    markup = sanitizeIrisMarkup(markup);
}

} // namespace Veltrin::Document::Filters
