#pragma once
// Driving widgets as a person would under Xvfb: windows shown and active,
// mouse events with explicit buttons, drags that start where the pointer
// really is, wheel steps, and the folder of the screenshots.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

inline QString screenshotDir()
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/screenshots/controls");
    QDir().mkpath(dir);
    return dir;
}

inline void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

inline void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(w, &e);
}

inline void wheel(QWidget* w, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = w->rect().center();
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Sees the pointer's own motion arrive, so that it never lands inside a drag.
class PointerArrival : public QObject {
public:
    explicit PointerArrival(QPoint target) : m_target(target) { qApp->installEventFilter(this); }
    ~PointerArrival() override { qApp->removeEventFilter(this); }
    bool arrived = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(e)->globalPos() == m_target)
            arrived = true;
        return false;
    }

private:
    QPoint m_target;
};

// Moves the real pointer and waits until its motion has arrived.
inline void movePointer(QPoint global)
{
    if (QCursor::pos() == global)
        return;
    PointerArrival arrival(global);
    QCursor::setPos(global);
    for (int i = 0; i < 100 && !arrival.arrived; ++i)
        QTest::qWait(10);
}

// A left-button drag through the given points, the pointer placed over the
// first one as a person's would be.
inline void drag(QWidget* w, const QList<QPoint>& path)
{
    movePointer(w->mapToGlobal(path.first()));
    QTest::qWait(10);
    mouse(w, QEvent::MouseButtonPress, path.first(), Qt::LeftButton, Qt::LeftButton);
    for (const QPoint& p : path.mid(1)) {
        QTest::qWait(10);
        mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    }
    QTest::qWait(10);
    mouse(w, QEvent::MouseButtonRelease, path.last(), Qt::LeftButton, Qt::NoButton);
    QTest::qWait(10);
}
