#pragma once
// The blend-mode combo box of the panels: every listed mode with its name,
// its id (Qt::UserRole) and its hint (Qt::UserRole + 1), in groups.
class QComboBox;

namespace Veltrin::Document {

// Fills the box, or adjusts one filled before with other options in place,
// and selects the item of the mode current (the first item when absent).
void FillBlendModeCombo(QComboBox* box, bool withPassThrough, bool withoutDissolve, int current);

} // namespace Veltrin::Document
