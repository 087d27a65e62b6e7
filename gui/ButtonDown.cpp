/*
 * Writes the widget into the pointer the platform layer supplies; without one, a non-null widget
 * grabs the mouse instead.
 */
#include "gui/ButtonDown.h"

#include "platform/QtButtonDown.h"

#include <QWidget>

namespace Veltrin::GUI {

void setButtonDownWidget(QWidget* widget)
{
    if (QWidget** down = Platform::veltrin_qt_button_down()) {
        *down = widget;
    } else if (widget) {
        widget->grabMouse();
    }
}

// Nothing switches the handles off.
bool toolPaletteHandlesEnabled() { return true; }

} // namespace Veltrin::GUI
