/*
 * Animates between two integers and re-emits each new value as a plain int.
 */
#include "gui/IntAnimation.h"

namespace Veltrin::GUI {

IntAnimation::IntAnimation(QObject* parent) : QVariantAnimation(parent)
{
    connect(this, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { emit valueChanged(v.toInt()); });
}

QVariant IntAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const
{
    // From 0 to 10 at progress 0.59 gives 5.9, returned as 5.
    const int a = from.toInt(), b = to.toInt();
    return int(float(b - a) * float(progress) + float(a)); // float arithmetic, truncated
}

} // namespace Veltrin::GUI
