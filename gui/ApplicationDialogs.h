#pragma once
// The dialogs the application foundation shows, in the widget library: the
// kernel stands below the widgets, so the application object opens the
// themed message box through the hook that installApplicationDialogs fills
// in (VeltrinApplication::setThemedMessageBox).
namespace Veltrin {

// show_dialog opens the themed message box in the modern design from now on.
void installApplicationDialogs();

// Tells a user who started the program by hand where it belongs; returns when
// the message is closed (at once in unattended runs).
void showDirectLaunchMessage(int argc, char** argv);

} // namespace Veltrin
