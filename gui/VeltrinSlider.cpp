#include "gui/VeltrinSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

VeltrinSlider::VeltrinSlider(QWidget* parent) : SkinnedSlider(parent) { init(); }

VeltrinSlider::VeltrinSlider(Qt::Orientation orientation, QWidget* parent) : SkinnedSlider(orientation, parent)
{
    init();
}

void VeltrinSlider::init()
{
    QApplication::style()->polish(this);
    m_calculateTimer.setInterval(500);
    m_calculateTimer.setSingleShot(true);
    connect(&m_calculateTimer, &QTimer::timeout, this, &VeltrinSlider::calculateNowSignal);
}

void VeltrinSlider::mousePressEvent(QMouseEvent* event)
{
    SkinnedSlider::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !m_pressed) {
        m_pressed = true;
        // Moves without a button reach only tracking widgets: track while
        // pressed, so the pointer coming back after a lost release is seen.
        m_trackingBeforePress = hasMouseTracking();
        setMouseTracking(true);
    }
}

void VeltrinSlider::mouseMoveEvent(QMouseEvent* event)
{
    SkinnedSlider::mouseMoveEvent(event);
    if (m_pressed && !(event->buttons() & Qt::LeftButton)) {
        // The release went elsewhere (outside the window): end the gesture here.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(event->pos()), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        mouseReleaseEvent(&release);
    }
}

void VeltrinSlider::mouseReleaseEvent(QMouseEvent* event)
{
    SkinnedSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        setMouseTracking(m_trackingBeforePress);
        emit calculateNowSignal();
    }
}

void VeltrinSlider::wheelEvent(QWheelEvent* event)
{
    QAbstractSlider::wheelEvent(event);
    m_calculateTimer.start();
}
