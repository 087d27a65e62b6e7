#include "filters/lens/LensMarkupText.h"

#include <QStringList>
#include <cmath>

namespace Veltrin::Filters {

namespace {

QString numberText(double v) { return QString::number(v, 'g', 6); }

// Reads a finite number; anything else leaves ok false.
double readNumber(const QString& s, bool& ok)
{
    const double v = s.trimmed().toDouble(&ok);
    if (ok && !std::isfinite(v))
        ok = false;
    return v;
}

} // namespace

QString lensMarkupToText(const LensBlurParams& params, const QString& tag, int fieldCount,
                         const std::function<double(int)>& field)
{
    QString s = lensParamsToText(params) + QLatin1Char('<') + tag + QLatin1Char('>');
    for (int i = 0; i < fieldCount; ++i)
        s += numberText(field(i)) + QLatin1Char(';');
    s += QLatin1Char('<') + tag + QStringLiteral("/>");
    return s;
}

void lensMarkupFromText(const QString& text, const QString& tag, int fieldCount, LensBlurParams& params,
                        const std::function<void(int, double)>& setField)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QLatin1Char('<') + tag + QStringLiteral("/>");
    const int a = text.indexOf(open), b = text.indexOf(close);
    if (a >= 0 && b >= 0) {
        params = lensParamsFromText(text);
        const int from = a + open.size();
        if (b > from) {
            const QStringList parts = text.mid(from, b - from).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (int i = 0; i < parts.size() && i < fieldCount; ++i) {
                bool ok = false;
                const double v = readNumber(parts[i], ok);
                if (ok) // a value that is no finite number keeps the default
                    setField(i, v);
            }
        }
        return;
    }
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() == 7 + fieldCount) {
        bool ok = true;
        for (int i = 0; i < 7 && ok; ++i) {
            const int v = parts[i].trimmed().toInt(&ok);
            params.field(i) = ok ? v : 0;
        }
        for (int i = 0; i < fieldCount && ok; ++i) {
            const double v = readNumber(parts[7 + i], ok);
            if (ok)
                setField(i, v);
        }
    }
    params = sanitized(params);
}

} // namespace Veltrin::Filters
