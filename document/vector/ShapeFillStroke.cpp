/*
 * Compares fill and stroke settings by value and works out how far a stroke reaches beyond its
 * paths. ComposeGradientFill relies on the GradientFillParams comparison to decide whether a
 * cached gradient still fits, so a field that changes the rendered gradient has to take part in
 * it.
 */
#include "document/vector/ShapeFillStroke.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace Veltrin::Document {

namespace {

constexpr double kOffsetEps = double(1e-6f);

DataStorage::ColorExchange black() { return DataStorage::ColorExchange::FromQColor(QColor(Qt::black)); }

} // namespace

bool operator==(const GradientFillParams& a, const GradientFillParams& b)
{
    return std::fabs(a.offsetX - b.offsetX) <= kOffsetEps && std::fabs(a.offsetY - b.offsetY) <= kOffsetEps &&
           a.angle == b.angle && a.scale == b.scale && a.type == b.type && a.opacity == b.opacity &&
           a.reserved == b.reserved && a.reverse == b.reverse && a.dither == b.dither;
}

ShapeFill::ShapeFill() : color(black()) {}

bool operator==(const ShapeFill& a, const ShapeFill& b)
{
    return a.mode == b.mode && a.color.IsEqual(b.color, false) && a.gradient == b.gradient && a.params == b.params &&
           a.alignWithLayer == b.alignWithLayer;
}

ShapeStroke::ShapeStroke() : color(black()) {}

bool operator==(const ShapeStroke& a, const ShapeStroke& b)
{
    // Element by element, so a NaN dash never equals.
    return a.mode == b.mode && a.penStyle == b.penStyle && a.dashPattern == b.dashPattern &&
           a.reserved == b.reserved && a.capStyle == b.capStyle && a.joinStyle == b.joinStyle && a.width == b.width &&
           a.color.IsEqual(b.color, false) && a.opacity == b.opacity;
}

float StrokeMargin(const ShapeStroke& stroke)
{
    if (stroke.mode == 0 || stroke.width <= 0)
        return 0.0f;
    // With 0x00, Qt's miter join, the factor matches the limit of 2 that strokePen sets, so width
    // 5 gives 10; another join gives 2.5, and width 1 gives 0.5, raised to 1.
    const float limit = stroke.joinStyle == 0x00 ? 2.0f : 0.5f;
    return std::max(1.0f, float(stroke.width) * limit);
}

} // namespace Veltrin::Document
