/*
 * Converts values between the units of a fixed table and prints them. ConvertUnits goes through
 * millimetres, or through pixels when percent is involved, and FormatUnitValue then prints the
 * result without needless decimals. Units are told apart by address, so callers must pass pointers
 * into MeasureUnits, not copies. PixelsPerUnit takes a unit index and uses its own divisors
 * instead of the table.
 */
#include "dataview/MeasureUnits.h"

#include <QCoreApplication>
#include <cmath>

namespace Veltrin::DataView {

// The points and picas factors are the truncated constants the rulers have
// always used, not 25.4/72 and 25.4/6.
const MeasureUnit MeasureUnits[kUnitCount] = {
    {"px", QT_TRANSLATE_NOOP("Measure", "pixels"), 0, 0},
    {"in", QT_TRANSLATE_NOOP("Measure", "inches"), 25.4, 3},
    {"mm", QT_TRANSLATE_NOOP("Measure", "mm"), 1.0, 1},
    {"cm", QT_TRANSLATE_NOOP("Measure", "cm"), 10.0, 2},
    {"pt", QT_TRANSLATE_NOOP("Measure", "points"), 0.35277, 3},
    {"pc", QT_TRANSLATE_NOOP("Measure", "picas"), 4.23333, 3},
    {"pr", QT_TRANSLATE_NOOP("Measure", "percent"), 0, 0},
};

namespace {

// The short names as translatable texts (disambiguation "Short").
struct ShortName {
    const char* source;
    const char* comment;
};
// Marks the strings for the translation tools, since UnitSuffix looks them up by a run-time key.
// Percent has no entry because UnitSuffix answers it directly.
[[maybe_unused]] const ShortName kShortNames[] = {
    QT_TRANSLATE_NOOP3("Measure", "px", "Short"), QT_TRANSLATE_NOOP3("Measure", "in", "Short"),
    QT_TRANSLATE_NOOP3("Measure", "mm", "Short"), QT_TRANSLATE_NOOP3("Measure", "cm", "Short"),
    QT_TRANSLATE_NOOP3("Measure", "pt", "Short"), QT_TRANSLATE_NOOP3("Measure", "pc", "Short"),
};

constexpr double kEps = double(1e-6f);

const MeasureUnit* pixels() { return &MeasureUnits[kUnitPixels]; }
const MeasureUnit* percent() { return &MeasureUnits[kUnitPercent]; }

// Halves go away from zero: 0.25 at one decimal gives 0.3, -0.25 gives -0.3. With 0 decimals the
// value stays unrounded.
double roundTo(double x, int decimals)
{
    if (decimals <= 0)
        return x;
    const double f = std::pow(10.0, decimals);
    const double y = x * f;
    return std::trunc(y + (y < 0 ? -0.5 : 0.5)) / f;
}

} // namespace

QString UnitName(int index)
{
    if (index < 0 || index >= kUnitCount)
        return {};
    return QCoreApplication::translate("Measure", MeasureUnits[index].name);
}

QString UnitSuffix(const QString& shortName)
{
    if (shortName == QLatin1String("pr"))
        return QStringLiteral("%");
    const QByteArray key = shortName.toUtf8();
    return QCoreApplication::translate("Measure", key.constData(), "Short");
}

QString FormatUnitValue(const MeasureUnit* unit, int pixelDecimals, double value)
{
    int m = unit->decimals;
    // Pixels and percent both store 0 decimals; the 'x' of "px" tells them apart.
    if (m == 0 && unit->shortName[0] && unit->shortName[1] == 'x')
        m = pixelDecimals;
    int p = m;
    // Stops at the first decimal count where the scaled value is whole within kEps. With three
    // allowed, 2.5 fails unscaled and passes as 25, so it prints as "2.5".
    if (m > 0) {
        long long scale = 1;
        for (int q = 0; q < m; ++q, scale *= 10) {
            const double v = value * double(scale);
            const double above = v - std::floor(v);
            if (above <= kEps) {
                p = q;
                break;
            }
        }
    }
    return QString("%1").arg(value, 0, 'f', std::max(p, 0), QLatin1Char(' '));
}

double ConvertUnits(const MeasureUnit* from, const MeasureUnit* to, int extent, double value, double resolution)
{
    if (from == to)
        return value;
    const double mmpp = 25.4 / resolution;
    const auto f = [mmpp](const MeasureUnit* u) { return u->mmPerUnit != 0 ? u->mmPerUnit : mmpp; };
    if (from == percent()) {
        if (std::fabs(value) <= kEps || std::fabs(resolution) <= kEps)
            return 0;
        const double px = value / 100.0 * extent;
        if (to == pixels())
            return px;
        return roundTo(px * mmpp / f(to), to->decimals);
    }
    if (to == percent()) {
        if (extent == 0 || std::fabs(resolution) <= kEps)
            return 0;
        const double px = from == pixels() ? value : value * f(from) / mmpp;
        return px * 100.0 / extent;
    }
    if (std::fabs(resolution) <= kEps)
        return 0;
    // 100 pixels at 72 dpi are about 35.28 mm, returned as 35.3 because millimetres keep one
    // decimal.
    const double mm = value * f(from);
    if (to == pixels())
        return mm / mmpp;
    return roundTo(mm / f(to), to->decimals);
}

double PixelsPerUnit(int index, double resolution, double extent)
{
    // Points and picas are exact here, so 72 points at 72 dpi give 72 pixels, where ConvertUnits
    // gives about 71.998.
    switch (index) {
    case kUnitPixels: return 1;
    case kUnitInches: return resolution;
    case kUnitMillimetres: return resolution / 25.4;
    case kUnitCentimetres: return resolution / 2.54;
    case kUnitPoints: return resolution / 72.0;
    case kUnitPicas: return resolution / 6.0;
    case kUnitPercent: return std::fabs(extent) <= kEps ? 1.0 : extent * 0.01;
    default: return 1;
    }
}

} // namespace Veltrin::DataView
