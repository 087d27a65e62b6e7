#pragma once
// Beyond GuiDriving.h, for the window framework: the pointer moved so that a
// widget sees the motion, drags with modifiers and pauses, answering modal
// dialogs, and the framework's screenshot folder.
#include "GuiDriving.h"

#include <QTimer>
#include <functional>

namespace FrameworkDriving {

// A screenshot of the window framework at an interface scale.
inline QString shotPath(const QString& name, double scale)
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/screenshots/window-framework");
    QDir().mkpath(dir);
    return QStringLiteral("%1/%2-%3.png").arg(dir, name).arg(int(scale * 100));
}

// Moves the real pointer over a point of the widget; already there, it steps
// aside first, so that the widget sees the motion.
inline void pointerTo(QWidget* w, QPoint at)
{
    const QPoint target = w->mapToGlobal(at);
    if (QCursor::pos() == target)
        movePointer(target + QPoint(1, 1));
    movePointer(target);
}

// A left-button drag through the given points with modifiers held; pauseMs after each move.
inline void dragPath(QWidget* w, const QList<QPoint>& path, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     int pauseMs = 10)
{
    pointerTo(w, path.first());
    QTest::qWait(10);
    mouse(w, QEvent::MouseButtonPress, path.first(), Qt::LeftButton, Qt::LeftButton, modifiers);
    for (const QPoint& p : path.mid(1)) {
        QTest::qWait(pauseMs);
        mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    QTest::qWait(10);
    mouse(w, QEvent::MouseButtonRelease, path.last(), Qt::LeftButton, Qt::NoButton, modifiers);
    QTest::qWait(10);
}

// Runs act on the next modal dialog once it is shown (for exec() calls).
inline void whenModal(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(50, modal, [modal, act] { act(modal); });
    });
    poll->start(20);
}

} // namespace FrameworkDriving
