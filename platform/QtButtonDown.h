#pragma once
// The widget that Qt treats as holding the pressed mouse button: moves and the
// release of the current press go to it.
class QWidget;

namespace Veltrin::Platform {

// The toolkit's own pointer when the linked Qt exports it (Debian's Qt 5.15
// does), else null: callers then hand the press over with a mouse grab.
QWidget** veltrin_qt_button_down();

} // namespace Veltrin::Platform
