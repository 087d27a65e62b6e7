#pragma once
// The local position of a mouse event rounded half up in both coordinates.
#include <QMouseEvent>
#include <QPoint>
#include <cmath>

inline QPoint RoundEventPos(const QMouseEvent* event)
{
    const QPointF p = event->localPos();
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}
