#pragma once
// Hooks of the panel framework around the pressed mouse button.
class QWidget;

namespace Veltrin::GUI {

// Makes the widget the one that receives the moves and the release of the
// current press (a tool palette pulled out into a new floating panel).
void setButtonDownWidget(QWidget* widget);
// Whether tool palettes show and use their drag handle (always on).
bool toolPaletteHandlesEnabled();

} // namespace Veltrin::GUI
