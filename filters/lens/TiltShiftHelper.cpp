#include "filters/lens/TiltShiftHelper.h"
#include "filters/lens/LensMarkupText.h"

#include <cassert>
#include <QStringList>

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

int TiltShiftHelper::fftLevelCount(const LensBlurParams& p, int level) const
{
    assert(isSanitized(p));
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
    return lensMarkupToText(params, QStringLiteral("TiltShift"), TiltShiftMarkup::kFieldCount,
                            [&](int i) { return markup.get(i); });
}

void tiltShiftParamsFromText(const QString& text, LensBlurParams& params, TiltShiftMarkup& markup)
{
    params = LensBlurParams();
    markup = TiltShiftMarkup();
    lensMarkupFromText(text, QStringLiteral("TiltShift"), TiltShiftMarkup::kFieldCount, params,
                       [&](int i, double v) { markup.set(i, v); });
    markup = sanitized(markup);
}

} // namespace Veltrin::Filters
