#pragma once
// Small painting routines shared by every theme's painters.
#include <QBrush>
#include <QColor>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <Qt>

class QPainter;
class QPixmap;
class QStyleOption;
class QVariant;
class QWidget;
class QWindow;

namespace Veltrin::Style {

// Saves painter state for a scope. The full form is save()/restore(); the
// light form keeps only pen, brush and clip, which is all most painters change.
class PainterStateGuard {
public:
    PainterStateGuard(QPainter* painter, bool fullSave = false);
    ~PainterStateGuard();
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    QPainter* m_painter;
    bool m_full;
    QPen m_pen;
    QBrush m_brush;
    bool m_clipping = false;
    QRegion m_clip;
};

// Per-channel blend (percentOfA × a + (100 − percentOfA) × b) / 100, alpha of a.
QColor mixColors(const QColor& a, const QColor& b, int percentOfA);

// A solid triangle of `count` lines with its tip `offset` pixels from the
// centre: direction 0 left, 1 up, 2 right, 3 down. Line i is 2i + 1 pixels long.
void drawArrowLines(QPainter* painter, const QPoint& centre, int count, int offset, int direction);

// The variant's colour, its conversion to a colour, else an invalid colour.
QColor variantToColor(const QVariant& value);

// The native window of the widget's top-level window; null without a widget.
QWindow* topLevelWindowHandle(const QWidget* widget);

// The whole pixmap stretched into the rectangle.
void drawPixmapInRect(QPainter* painter, const QRect& rect, const QPixmap& pixmap);

// The tiled grip of a tool bar or splitter from "skin/toolbar-handle-simple.png".
void drawSimpleToolBarHandle(QPainter* painter, const QStyleOption* option, const QRect& rect,
                             Qt::Orientation orientation, const QWidget* widget);

// The widget's "veltrinShape" property; empty without a widget.
QString widgetShape(const QWidget* widget);

}  // namespace Veltrin::Style
