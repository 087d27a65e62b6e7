#include "gui/PanelWheel.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

namespace Veltrin::GUI {

PanelWheel::PanelWheel(QScrollArea* area) : QObject(area), m_area(area) { qApp->installEventFilter(this); }

PanelWheel::~PanelWheel() { qApp->removeEventFilter(this); }

QWidget* PanelWheel::unfocusedControlAt(QWidget* w) const
{
    QWidget* contents = m_area->widget();
    if (!w || !contents || !contents->isAncestorOf(w))
        return nullptr;
    for (QWidget* c = w; c && c != contents; c = c->parentWidget()) {
        if (!qobject_cast<QAbstractSpinBox*>(c) && !qobject_cast<QAbstractSlider*>(c) && !qobject_cast<QComboBox*>(c))
            continue;
        const QWidget* focus = QApplication::focusWidget();
        const bool focused = focus && (focus == c || c->isAncestorOf(focus));
        return focused ? nullptr : c;
    }
    return nullptr;
}

bool PanelWheel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // The window sees a wheel before Qt hands it to the widget under the
    // pointer and gives that widget the focus (spin boxes take it from the
    // wheel): decide there, so an unfocused box is never focused by it.
    QWidget* target = nullptr;
    if (watched->isWidgetType())
        target = static_cast<QWidget*>(watched);
    else if (qobject_cast<QWindow*>(watched))
        target = QApplication::widgetAt(wheel->globalPosition().toPoint());
    if (!unfocusedControlAt(target))
        return false;
    const bool sideways = qAbs(wheel->angleDelta().x()) > qAbs(wheel->angleDelta().y());
    QScrollBar* bar = sideways ? m_area->horizontalScrollBar() : m_area->verticalScrollBar();
    QWheelEvent scroll(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                       wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
    QCoreApplication::sendEvent(bar, &scroll);
    event->accept();
    return true;
}

} // namespace Veltrin::GUI
