/*
 * Hands one left-button release to a plain function through an event filter on the application
 * object. A single catcher serves the whole process: catchMouseRelease arms it, and the filter
 * disarms it at the first match, so each release wanted needs a new call.
 */
#include "kernel/ProcessApplication.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace Veltrin {

namespace {

class MouseReleaseCatcher : public QObject {
public:
    void arm(MouseReleaseCallback callback, void* userData)
    {
        m_callback = callback;
        m_userData = userData;
        // A null callback disarms the catcher.
        m_armed = callback != nullptr;
        QCoreApplication* app = QCoreApplication::instance();
        // The guarded pointer turns null when the application object is destroyed, so a later one
        // gets the filter too, while repeated arming installs it once.
        if (app && app != m_installedOn) {
            app->installEventFilter(this);
            m_installedOn = app;
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_armed || event->type() != QEvent::MouseButtonRelease)
            return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // Disarmed before the call, so that the callback may arm the next release itself.
        m_armed = false;
        MouseReleaseCallback callback = m_callback;
        m_callback = nullptr;
        callback(m_userData, QCoreApplication::instance(), event);
        return true;
    }

private:
    bool m_armed = false;
    MouseReleaseCallback m_callback = nullptr;
    void* m_userData = nullptr;
    QPointer<QCoreApplication> m_installedOn;
};

MouseReleaseCatcher*& catcher()
{
    static MouseReleaseCatcher* instance = nullptr;
    return instance;
}

} // namespace

void installCocoaApplication()
{
    if (!catcher())
        catcher() = new MouseReleaseCatcher; // lives until the process ends
}

void catchMouseRelease(MouseReleaseCallback callback, void* userData)
{
    installCocoaApplication();
    catcher()->arm(callback, userData);
}

} // namespace Veltrin
