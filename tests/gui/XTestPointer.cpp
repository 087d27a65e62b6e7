/*
 * Sends left-button, motion and wheel events to the X server over a connection of its own, so that
 * they come back to Qt through Qt's connection. Each sender ends in settle(), which has the server
 * process the requests and then runs Qt's event loop. The senders use the display unchecked, so
 * isOpen() must hold before they are called.
 */
#include "XTestPointer.h"

#include <QCursor>
#include <QTest>

#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
Display* display(void* d) { return static_cast<Display*>(d); }
} // namespace

XTestPointer::XTestPointer()
{
    Display* d = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // A server without XTEST counts as no server: isOpen() is then false.
    if (d && !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        XCloseDisplay(d);
        d = nullptr;
    }
    m_display = d;
}

XTestPointer::~XTestPointer()
{
    if (m_display)
        XCloseDisplay(display(m_display));
}

void XTestPointer::settle()
{
    // XSync returns once the server has processed the requests; the wait lets Qt read the
    // resulting events.
    XSync(display(m_display), False);
    QTest::qWait(40);
}

void XTestPointer::moveTo(QPoint global)
{
    XTestFakeMotionEvent(display(m_display), -1, global.x(), global.y(), CurrentTime);
    settle();
    // The server's pointer is where Qt will report it.
    (void)QTest::qWaitFor([&] { return QCursor::pos() == global; }, 500);
}

void XTestPointer::press()
{
    XTestFakeButtonEvent(display(m_display), 1, True, CurrentTime);
    settle();
}

void XTestPointer::release()
{
    XTestFakeButtonEvent(display(m_display), 1, False, CurrentTime);
    settle();
}

void XTestPointer::wheel(int clicks)
{
    // X reports a wheel click as a press and release of button 4 (up) or 5 (down).
    const unsigned button = clicks > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(clicks); ++i) {
        XTestFakeButtonEvent(display(m_display), button, True, CurrentTime);
        XTestFakeButtonEvent(display(m_display), button, False, CurrentTime);
        settle();
    }
}
