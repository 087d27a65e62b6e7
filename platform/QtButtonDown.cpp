#include "platform/QtButtonDown.h"

// Defined by QtWidgets (not in its public headers). Weak, so that a Qt build
// without it still links and the callers fall back to a grab.
extern QWidget* qt_button_down __attribute__((weak));

namespace Veltrin::Platform {

QWidget** veltrin_qt_button_down() { return &qt_button_down ? &qt_button_down : nullptr; }

} // namespace Veltrin::Platform
