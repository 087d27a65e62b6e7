#include "filters/lens/LensBlurParams.h"

#include "filters/lens/BokehKernels.h"

#include <QStringList>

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

QString lensParamsToText(const LensBlurParams& p)
{
    QString s = QStringLiteral("<LensBlur>");
    for (int i = 0; i < LensBlurParams::kFieldCount; ++i)
        s += QString::number(p.field(i)) + QLatin1Char(';');
    s += QStringLiteral("<LensBlur/>");
    return s;
}

LensBlurParams lensParamsFromText(const QString& text)
{
    LensBlurParams p;
    const QString open = QStringLiteral("<LensBlur>"), close = QStringLiteral("<LensBlur/>");
    const int a = text.indexOf(open), b = text.indexOf(close);
    if (a >= 0 && b >= 0) {
        const int from = a + open.size();
        const QString inner = b > from ? text.mid(from, b - from) : QString();
        const QStringList parts = inner.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size() && i < LensBlurParams::kFieldCount; ++i) {
            bool ok = false;
            const int v = parts[i].trimmed().toInt(&ok);
            p.field(i) = ok ? v : 0;
        }
    } else {
        const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (parts.size() == 7) {
            for (int i = 0; i < 7; ++i) {
                bool ok = false;
                const int v = parts[i].trimmed().toInt(&ok);
                p.field(i) = ok ? v : 0;
                if (!ok)
                    break;
            }
        }
    }
    return sanitized(p);
}

int lensBlurReach(const LensBlurParams& p)
{
    assert(isSanitized(p));
    const int d = int(std::floor((float(p.Creamy) * 0.01f + 1.0f) * float(p.Radius)));
    return d < 2 ? 1 : d;
}

} // namespace Veltrin::Filters

namespace Veltrin::Filters {

int lensKernelReach(const LensBlurParams& p)
{
    assert(isSanitized(p));
    const float k = std::max(float(p.Creamy) * 0.01f, 0.0f);
    return int(std::ceil(float(p.Radius) * (1.0f + 1.5f * k))) + 1;
}

} // namespace Veltrin::Filters
