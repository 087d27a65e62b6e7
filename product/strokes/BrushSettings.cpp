/*
 * Builds the default brush parameters, maps their integer values to real ones and reads stored
 * values back within bounds.
 */
#include "product/strokes/BrushSettings.h"

#include <algorithm>

namespace Veltrin {

double BrushParam::realValue() const
{
    // Needs maximum > minimum, since their difference is the divisor. Hardness 50 of 0 to 100
    // gives 0.5; opacity 1 of 1 to 100 gives 0.01.
    return double(value - minimum) * (realMaximum - realMinimum) / double(maximum - minimum) + realMinimum;
}

BrushSettings BrushSettings::pen(int size, int maximumSize)
{
    BrushSettings b;
    b.size = {size, size, 1, maximumSize, 1.0, double(maximumSize)};
    b.hardness = {50, 50, 0, 100, 0.0, 1.0};
    b.opacity = {100, 100, 1, 100, 0.01, 1.0};
    return b;
}

namespace {

int readBounded(const SettingsGroupRO& group, const QString& key, int current, int lo, int hi)
{
    const QVariant v = group.value(key, current);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        return lo;
    // Clamped in 64 bits before narrowing, so a huge stored number ends at hi instead of wrapping.
    return int(std::clamp<qlonglong>(n, lo, hi));
}

} // namespace

int readBrushSize(const SettingsGroupRO& group, const QString& key, int current)
{
    return readBounded(group, key, current, 1, kBrushSizeLimit);
}

int readBrushParam(const SettingsGroupRO& group, const QString& key, const BrushParam& param)
{
    return readBounded(group, key, param.value, param.minimum, param.maximum);
}

} // namespace Veltrin
