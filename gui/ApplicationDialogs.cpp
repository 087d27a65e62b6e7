/*
 * Fills the kernel's message box hook with a function that opens real widgets, and shows the
 * message for a program started by hand. Icons and buttons reach Qt by plain casts, which the
 * compile-time checks ahead of the runner make valid.
 */
#include "gui/ApplicationDialogs.h"

#include "gui/VeltrinMessageBox.h"
#include "kernel/VeltrinApplication.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace Veltrin {

namespace {

// The kernel's dialog values are Qt's own, so the pressed button passes back unchanged.
static_assert(int(DialogIcon::None) == QMessageBox::NoIcon &&
              int(DialogIcon::Information) == QMessageBox::Information &&
              int(DialogIcon::Warning) == QMessageBox::Warning &&
              int(DialogIcon::Critical) == QMessageBox::Critical &&
              int(DialogIcon::Question) == QMessageBox::Question);
// A button without a row here goes unchecked, so a new DialogButton needs its own entry.
constexpr std::pair<DialogButton, QMessageBox::StandardButton> kButtons[] = {
    {DialogButton::None, QMessageBox::NoButton},
    {DialogButton::Ok, QMessageBox::Ok},
    {DialogButton::Save, QMessageBox::Save},
    {DialogButton::SaveAll, QMessageBox::SaveAll},
    {DialogButton::Open, QMessageBox::Open},
    {DialogButton::Yes, QMessageBox::Yes},
    {DialogButton::YesToAll, QMessageBox::YesToAll},
    {DialogButton::No, QMessageBox::No},
    {DialogButton::NoToAll, QMessageBox::NoToAll},
    {DialogButton::Abort, QMessageBox::Abort},
    {DialogButton::Retry, QMessageBox::Retry},
    {DialogButton::Ignore, QMessageBox::Ignore},
    {DialogButton::Close, QMessageBox::Close},
    {DialogButton::Cancel, QMessageBox::Cancel},
    {DialogButton::Discard, QMessageBox::Discard},
    {DialogButton::Help, QMessageBox::Help},
    {DialogButton::Apply, QMessageBox::Apply},
    {DialogButton::Reset, QMessageBox::Reset},
    {DialogButton::RestoreDefaults, QMessageBox::RestoreDefaults},
};
// Evaluated by the compiler: one unequal pair gives false, and the assertion after it stops the
// build. Ok, for example, must be 0x400 on both sides.
constexpr bool sameButtons()
{
    for (const auto& [ours, qt] : kButtons)
        if (unsigned(ours) != unsigned(qt))
            return false;
    return true;
}
static_assert(sameButtons());

// The themed box in the modern design, Qt's own otherwise.
int runMessageBox(DialogIcon icon, const QString& title, const QString& text, DialogButtons buttons, QWidget* parent)
{
    const auto qtIcon = QMessageBox::Icon(int(icon));
    // The value may combine several buttons; since the single flags agree with Qt's, the combined
    // bits do too.
    const auto qtButtons = QMessageBox::StandardButtons(int(buttons));
    if (Style::isModernDesignProduct()) {
        VeltrinMessageBox box(qtIcon, title, text, qtButtons, parent);
        return box.exec();
    }
    QMessageBox box(qtIcon, title, text, qtButtons, parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    return box.exec();
}

} // namespace

void installApplicationDialogs() { VeltrinApplication::setMessageBoxRunner(&runMessageBox); }

void showDirectLaunchMessage(int argc, char** argv)
{
    // Widgets need an application object and Qt allows one at a time, so this must not be called
    // while another exists. It is destroyed again on return.
    QApplication app(argc, argv);
    const QString title = QCoreApplication::translate("PluginErrorMessage", "Installation");
    const QString text = QCoreApplication::translate(
        "PluginErrorMessage", "Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.");
    VeltrinMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}

} // namespace Veltrin
