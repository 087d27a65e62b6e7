#pragma once
// The process-wide application services that the platform's application
// class gave: here a Qt event filter that can hand the next left-button
// release to a callback (used while floating panels are dragged).

class QObject;
class QEvent;

namespace Veltrin {

using MouseReleaseCallback = void (*)(void* userData, QObject* application, QEvent* event);

// Installs the process's application services; called once by the process
// entry, right after the command-line options. Later calls do nothing.
void installCocoaApplication();

// The next left-button release goes to the callback instead of the widgets.
void catchMouseRelease(MouseReleaseCallback callback, void* userData);

} // namespace Veltrin
