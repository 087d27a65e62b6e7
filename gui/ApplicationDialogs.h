#pragma once
// The dialogs the application foundation shows, in the widget library: the
// kernel has no widget of its own, so the application object opens its
// message box through the hook that installApplicationDialogs fills in
// (VeltrinApplication::setMessageBoxRunner).
namespace Veltrin {

// show_dialog opens a message box from now on: the themed one in the modern
// design, Qt's own otherwise.
void installApplicationDialogs();

// Tells a user who started the program by hand where it belongs; returns when
// the message is closed (at once in unattended runs).
void showDirectLaunchMessage(int argc, char** argv);

} // namespace Veltrin
