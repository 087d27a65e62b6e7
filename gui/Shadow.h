#pragma once
#include <QRect>

class QPainter;

namespace Veltrin::GUI {

// The shadow of frameless windows. Intentionally draws nothing: the
// compositor gives windows their shadow.
void drawShadow(QPainter& painter, const QRect& rect, int width, int radius, double opacity);

}  // namespace Veltrin::GUI
