#pragma once
// The application's message box in widget-free terms: its icon, its buttons
// and the hook through which the widget library opens it. The values are
// those of Qt's message box, so a pressed button reads the same on either
// side (gui/ApplicationDialogs.cpp holds them to it).
#include <QFlags>
#include <QString>

class QWidget;

namespace Veltrin {

enum class DialogIcon { None = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

enum class DialogButton : unsigned {
    None = 0,
    Ok = 0x00000400,
    Save = 0x00000800,
    SaveAll = 0x00001000,
    Open = 0x00002000,
    Yes = 0x00004000,
    YesToAll = 0x00008000,
    No = 0x00010000,
    NoToAll = 0x00020000,
    Abort = 0x00040000,
    Retry = 0x00080000,
    Ignore = 0x00100000,
    Close = 0x00200000,
    Cancel = 0x00400000,
    Discard = 0x00800000,
    Help = 0x01000000,
    Apply = 0x02000000,
    Reset = 0x04000000,
    RestoreDefaults = 0x08000000,
};
Q_DECLARE_FLAGS(DialogButtons, DialogButton)

// Opens a modal message box over parent (may be null) and returns the
// pressed button (a DialogButton value, 0 when closed without one).
using MessageBoxRunner = int (*)(DialogIcon icon, const QString& title, const QString& text, DialogButtons buttons,
                                 QWidget* parent);

} // namespace Veltrin

Q_DECLARE_OPERATORS_FOR_FLAGS(Veltrin::DialogButtons)
