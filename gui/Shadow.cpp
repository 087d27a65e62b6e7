/*
 * Leaves the painter untouched and ignores every argument it is given.
 */
#include "gui/Shadow.h"

namespace Veltrin::GUI {

bool drawShadow(QPainter&, const QRect&, int, int, double) { return false; }

} // namespace Veltrin::GUI
