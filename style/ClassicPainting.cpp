#include "style/ClassicPainting.h"

#include "style/WidgetScaling.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPaintDevice>
#include <QTransform>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

namespace Veltrin::Style {

FakeEnabledScope::FakeEnabledScope(const QStyleOption* option, const QWidget* widget)
{
    if (!option || !widget || (option->state & QStyle::State_Enabled) || !isFakeDisabled(widget))
        return;
    // The option belongs to the caller, who handed it for this call only;
    // it is put back exactly as it came before the call returns.
    m_option = const_cast<QStyleOption*>(option);
    m_state = m_option->state;
    m_group = m_option->palette.currentColorGroup();
    m_option->state |= QStyle::State_Enabled;
    if (m_group == QPalette::Disabled)
        m_option->palette.setCurrentColorGroup(QPalette::Active);
}

FakeEnabledScope::~FakeEnabledScope()
{
    if (!m_option)
        return;
    m_option->state = m_state;
    m_option->palette.setCurrentColorGroup(m_group);
}

ClassicColors classicColors(const QStyleOption* option, const QWidget* widget)
{
    ClassicColors c;
    if (!option)
        return c;
    const QPalette& pal = option->palette;
    c.frameDark = pal.color(QPalette::Window).darker(178);
    const QColor background = widget ? pal.color(widget->backgroundRole()) : pal.color(QPalette::Window);
    c.lineColor = mixColors(background, c.frameDark, 50);
    c.branchColor = mixColors(pal.color(QPalette::Window), pal.color(QPalette::Text), 50);
    c.buttonLight = pal.color(QPalette::Button).lighter(104);
    c.buttonDark = pal.color(QPalette::Button).darker(105);
    return c;
}

namespace {

// Whether the painter puts an opaque colour on exactly the pixels a shape
// covers: no antialiasing, whole-pixel offsets only, full opacity, source
// over, one device pixel per pixel.
bool plainPixels(const QPainter* painter)
{
    const QTransform& t = painter->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
           painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
           !painter->testRenderHint(QPainter::Antialiasing) && painter->device() &&
           painter->device()->devicePixelRatioF() == 1.0;
}

// The four bands of a ring lineWidth wide just inside the rectangle, which
// is more than twice as wide and high. The raster engine fills a band within
// each rectangle of a widget's clip at once, but strokes an outline pixel
// span by pixel span through a clip of many rectangles, as a widget with
// children has: the same pixels at a fraction of the cost.
void fillRing(QPainter* painter, const QRect& rect, const QColor& colour, int lineWidth)
{
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height(), lw = lineWidth;
    painter->fillRect(QRect(x, y, w, lw), colour);
    painter->fillRect(QRect(x, y + h - lw, w, lw), colour);
    painter->fillRect(QRect(x, y + lw, lw, h - 2 * lw), colour);
    painter->fillRect(QRect(x + w - lw, y + lw, lw, h - 2 * lw), colour);
}

} // namespace

void drawOutline(QPainter* painter, const QRect& rect)
{
    const QPen& pen = painter->pen();
    const QBrush& brush = painter->brush();
    // A solid opaque pen of one pixel paints the ring over whatever the
    // brush filled first: the brush then fills the inside alone.
    if (rect.width() > 2 && rect.height() > 2 && pen.style() == Qt::SolidLine && pen.widthF() <= 1 &&
        pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
        (brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern) && plainPixels(painter)) {
        if (brush.style() == Qt::SolidPattern)
            painter->fillRect(rect.adjusted(1, 1, -1, -1), brush.color());
        fillRing(painter, rect, pen.color(), 1);
        return;
    }
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

void drawPlainFrame(QPainter* painter, const QRect& rect, const QColor& colour, int lineWidth)
{
    if (lineWidth > 0 && 2 * lineWidth < rect.width() && 2 * lineWidth < rect.height() && colour.alpha() == 255 &&
        plainPixels(painter)) {
        fillRing(painter, rect, colour, lineWidth);
        return;
    }
    qDrawPlainRect(painter, rect, colour, lineWidth, nullptr);
}

} // namespace Veltrin::Style
