#pragma once
#include <QRect>

class QPainter;

namespace Veltrin::GUI {

// The shadow of frameless windows. Intentionally draws nothing and returns
// false: the compositor gives windows their shadow.
bool drawShadow(QPainter& painter, const QRect& rect, int width, int radius, double opacity);

} // namespace Veltrin::GUI
