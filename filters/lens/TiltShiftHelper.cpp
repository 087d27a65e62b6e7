#include "filters/lens/TiltShiftHelper.h"
#include "filters/lens/LensMarkupText.h"

#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Veltrin::Document::Filters {

double TiltShiftMarkup::get(int i) const
{
    switch (i) {
    case 0: return centerX;
    case 1: return centerY;
    case 2: return angle;
    case 3: return transition1;
    case 4: return midpoint1;
    case 5: return focus1;
    case 6: return transition2;
    case 7: return midpoint2;
    default: return focus2;
    }
}

void TiltShiftMarkup::set(int i, double v)
{
    // A double beyond float range becomes an infinite float (a plain
    // conversion of it is undefined); the sanitizer then puts the default.
    const float f = std::fabs(v) > double(FLT_MAX) ? float(std::copysign(HUGE_VAL, v)) : float(v);
    switch (i) {
    case 0: centerX = v; break;
    case 1: centerY = v; break;
    case 2: angle = f; break;
    case 3: transition1 = f; break;
    case 4: midpoint1 = f; break;
    case 5: focus1 = f; break;
    case 6: transition2 = f; break;
    case 7: midpoint2 = f; break;
    default: focus2 = f; break;
    }
}

bool TiltShiftMarkup::operator==(const TiltShiftMarkup& o) const
{
    for (int i = 0; i < kFieldCount; ++i)
        if (std::fabs(get(i) - o.get(i)) > 1e-6)
            return false;
    return true;
}

TiltShiftMarkup sanitizeTiltShiftMarkup(const TiltShiftMarkup& in)
{
    const TiltShiftMarkup d;
    TiltShiftMarkup m;
    for (int i = 0; i < TiltShiftMarkup::kFieldCount; ++i) {
        // Values beyond float range turn infinite in the float fields.
        const double v = in.get(i);
        m.set(i, std::isfinite(v) && (i < 2 || std::fabs(v) < 1e30) ? v : d.get(i));
    }
    m.centerX = std::clamp(m.centerX, kMarkupMinCentre, kMarkupMaxCentre);
    m.centerY = std::clamp(m.centerY, kMarkupMinCentre, kMarkupMaxCentre);
    const float turns = float(4.0 * M_PI);
    m.angle = std::clamp(m.angle, -turns, turns);
    for (float* t : {&m.transition1, &m.transition2})
        *t = std::clamp(*t, float(kMarkupMinRadius), float(kMarkupMaxExtent));
    for (float* f : {&m.focus1, &m.focus2})
        *f = std::clamp(*f, 0.0f, float(kMarkupMaxExtent));
    m.midpoint1 = std::clamp(m.midpoint1, float(kMarkupMinMidpoint), float(kMarkupMaxMidpoint));
    m.midpoint2 = std::clamp(m.midpoint2, float(kMarkupMinMidpoint), float(kMarkupMaxMidpoint));
    return m;
}

TiltShiftHelper::TiltShiftHelper(const TiltShiftMarkup& raw, const LensImageRect& r)
{
    const TiltShiftMarkup m = sanitizeTiltShiftMarkup(raw);
    const double w = r.x1 - r.x0, h = r.y1 - r.y0;
    m_midpoint[0] = m.midpoint1;
    m_midpoint[1] = m.midpoint2;
    for (int i = 0; i < 2; ++i) {
        const float mp = m_midpoint[i];
        if (std::fabs(mp - 0.5f) >= 1e-6f) {
            m_d[i] = mp * 0.5f / (mp - 0.5f);
            m_c[i] = m_d[i] * m_d[i] - m_d[i];
            m_k[i] = 1.0f - m_d[i];
        }
    }
    const float hf = float(h);
    m_edge[0] = m.focus1 * hf;
    m_edge[1] = -m.focus2 * hf;
    m_width[0] = m.transition1 * hf;
    m_width[1] = -m.transition2 * hf;
    m_cx = float(m.centerX * w + r.x0);
    m_cy = float(m.centerY * h + r.y0);
    m_nx = -std::sin(m.angle);
    m_ny = std::cos(m.angle);
    m_levelScale = std::max(m.transition1 * hf, m.transition2 * hf) / 50.0f;
}

float TiltShiftHelper::strength(int x, int y) const
{
    const float s = (float(x) - m_cx) * m_nx + (float(y) - m_cy) * m_ny;
    if (s >= m_edge[0] + m_width[0] || s <= m_edge[1] + m_width[1])
        return 1.0f;
    if (s >= m_edge[1] && s <= m_edge[0])
        return 0.0f;
    const int side = s <= 0.0f ? 1 : 0;
    const float t = (s - m_edge[side]) / m_width[side];
    if (std::fabs(m_midpoint[side] - 0.5f) <= 1e-6f)
        return saneStrength(t);
    return saneStrength(m_k[side] - m_c[side] / (t - m_d[side]));
}

int TiltShiftHelper::fftLevelCount(const LensBlurParams& in, int level) const
{
    const LensBlurParams p = clampLensParams(in);
    const int r = std::max(p.Radius >> std::clamp(level, 0, 30), 1);
    const float b = float(r) * m_levelScale / 100.0f;
    const float c = float(p.Creamy) * 0.01f;
    float v = b;
    if (c >= 0.0f) {
        const float k = !lensIsPolygon(p) ? 4.0f : (p.Curvature >= 0 ? 5.0f : 8.0f);
        v = k * c + b;
    }
    v = std::clamp(v, -1e6f, 1e6f);
    return v >= 0.0f ? int(v + 0.5f) : int(v - 0.5f);
}

QString tiltShiftTextFromParams(const LensBlurParams& params, const TiltShiftMarkup& markup)
{
    return lensMarkupToText(params, QStringLiteral("TiltShift"), TiltShiftMarkup::kFieldCount, [&](int i) { return markup.get(i); });
}

void tiltShiftParamsFromText(const QString& text, LensBlurParams& params, TiltShiftMarkup& markup)
{
    params = LensBlurParams();
    markup = TiltShiftMarkup();
    lensMarkupFromText(text, QStringLiteral("TiltShift"), TiltShiftMarkup::kFieldCount, params,
                       [&](int i, double v) { markup.set(i, v); });
    markup = sanitizeTiltShiftMarkup(markup);
}

} // namespace Veltrin::Document::Filters
