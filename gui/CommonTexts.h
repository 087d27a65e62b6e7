#pragma once
// Texts of the standard command buttons (icon-only buttons: tool tip and
// status tip) in the current language.
class QAbstractButton;

namespace Veltrin::GUI {

// Kinds 1 to 14 (load, save, print, help, about, apply, preferences, run,
// cancel, undo, redo, home page, batch, share); 0 and others clear the texts.
void retranslateCommonTexts(QAbstractButton* button, int kind);

} // namespace Veltrin::GUI
