#include "style/StylePainting.h"

#include "style/StyleIcons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <QWindow>

namespace Veltrin::Style {

PainterStateGuard::PainterStateGuard(QPainter* painter, bool fullSave) : m_painter(painter), m_full(fullSave) {
    if (!m_painter) return;
    if (m_full) {
        m_painter->save();
        return;
    }
    m_pen = m_painter->pen();
    m_brush = m_painter->brush();
    m_clipping = m_painter->hasClipping();
    if (m_clipping) m_clip = m_painter->clipRegion();
}

PainterStateGuard::~PainterStateGuard() {
    if (!m_painter) return;
    if (m_full) {
        m_painter->restore();
        return;
    }
    m_painter->setPen(m_pen);
    m_painter->setBrush(m_brush);
    if (m_clipping) m_painter->setClipRegion(m_clip, Qt::ReplaceClip);
    else m_painter->setClipping(false);
}

QColor mixColors(const QColor& a, const QColor& b, int percentOfA) {
    const int p = percentOfA, q = 100 - percentOfA;
    QColor result((p * a.red() + q * b.red()) / 100, (p * a.green() + q * b.green()) / 100,
                  (p * a.blue() + q * b.blue()) / 100);
    result.setAlpha(a.alpha());
    return result;
}

void drawArrowLines(QPainter* painter, const QPoint& centre, int count, int offset, int direction) {
    if (count <= 0 || !painter) return;
    QVector<QLine> lines;
    lines.reserve(count);
    const int x = centre.x(), y = centre.y();
    for (int i = 0; i < count; ++i) {
        switch (direction) {
        case 0: lines.append(QLine(x - offset + i, y - i, x - offset + i, y + i)); break;
        case 1: lines.append(QLine(x - i, y - offset + i, x + i, y - offset + i)); break;
        case 2: lines.append(QLine(x + offset - i, y - i, x + offset - i, y + i)); break;
        default: lines.append(QLine(x - i, y + offset - i, x + i, y + offset - i)); break;
        }
    }
    painter->drawLines(lines);
}

QColor variantToColor(const QVariant& value) {
    if (value.type() == QVariant::Color) return value.value<QColor>();
    if (value.canConvert<QColor>()) {
        const QColor c = value.value<QColor>();
        if (c.isValid()) return c;
    }
    return QColor();
}

QWindow* topLevelWindowHandle(const QWidget* widget) {
    if (!widget) return nullptr;
    return widget->window()->windowHandle();
}

void drawPixmapInRect(QPainter* painter, const QRect& rect, const QPixmap& pixmap) {
    painter->drawPixmap(QRectF(rect.left(), rect.top(), rect.width(), rect.height()), pixmap, QRectF(pixmap.rect()));
}

void drawSimpleToolBarHandle(QPainter* painter, const QStyleOption* option, const QRect& rect,
                             Qt::Orientation orientation, const QWidget* widget) {
    if (!option) return;
    const QPalette& pal = option->palette;
    const QColor background = widget ? pal.color(widget->backgroundRole()) : pal.color(QPalette::Window);
    QColor line = mixColors(background, pal.color(QPalette::Window).darker(178), 50);
    line.setAlpha(170);

    QImage image(resourcePath(QStringLiteral("skin/toolbar-handle-simple.png")));
    if (image.isNull()) image = QImage(QStringLiteral(":/Styles/VeltrinStyle/skin/toolbar-handle-simple.png"));
    if (image.isNull() || image.colorCount() < 4) return;
    image.setColor(1, line.rgba());
    image.setColor(2, mixColors(line, pal.color(QPalette::Light), 50).rgba());
    image.setColor(3, pal.color(QPalette::Light).rgba());

    const QPixmap tile = QPixmap::fromImage(image);
    if (orientation == Qt::Vertical) {
        const int step = tile.width() + 2;
        const int count = rect.width() / step;
        for (int i = 0; i < count; ++i) painter->drawPixmap(rect.left() + i * step, rect.top(), tile);
    } else {
        const int step = tile.height() + 2;
        const int count = rect.height() / step;
        for (int i = 0; i < count; ++i) painter->drawPixmap(rect.left(), rect.top() + i * step, tile);
    }
}

QString widgetShape(const QWidget* widget) {
    return widget ? widget->property("veltrinShape").toString() : QString();
}

}  // namespace Veltrin::Style
