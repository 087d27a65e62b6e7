#pragma once
// Typed values beyond a spin box's range: a number that more digits can only
// take further out becomes the range's end (100 typed into a box of 0 to 50
// reads 50) instead of the keystroke being dropped (it would read 10).
class QAbstractSpinBox;

namespace Veltrin::GUI {

// For a QSpinBox or QDoubleSpinBox; call it once the box has its line edit.
void clampTypedValues(QAbstractSpinBox* box);

} // namespace Veltrin::GUI
