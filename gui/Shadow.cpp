#include "gui/Shadow.h"

namespace Veltrin::GUI {

void drawShadow(QPainter&, const QRect&, int, int, double) {}

}  // namespace Veltrin::GUI
