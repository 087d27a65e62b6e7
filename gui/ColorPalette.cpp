/*
 * Paints a hue and lightness field and turns pointer positions in it into colours. Painting goes
 * through ensureImages, which fills an enabled and a greyed image row by row from fieldRow and
 * keeps them until the size, style or screen profile changes. The mouse handlers don't read those
 * images: they compute the colour from the position through colorAt, so what they emit is not
 * screen-converted. Presses and drags store the colour in currentColor before emitting it, and the
 * release reports that stored value.
 */
#include "gui/ColorPalette.h"

#include "datastorage/QImageConversion.h"
#include "gui/ScreenColor.h"
#include "style/StyleServices.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;

namespace {

QPoint roundedPos(const QMouseEvent* event) { return event->localPos().toPoint(); }

} // namespace

ColorPalette::ColorPalette(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and hovering would report
    // nothing.
    setAttribute(Qt::WA_MouseTracking);
    m_eyedropperCursor = DataStorage::loadCursor("EyeDrop_32x32.png", 2, 15);
    m_cellSize = cellSizeForScale();
    setMinimumHeight(m_cellSize);
}

int ColorPalette::cellSizeForScale()
{
    double scale = Style::styleScale();
    if (scale == 0.0)
        scale = Style::autoStyleScale();
    // Rounds to the nearest whole pixel: a scale of 1.5 gives 16.5 and so 17.
    return int(std::lround(11.0 * scale));
}

std::optional<ColorExchange> ColorPalette::colorAt(int x, int y) const
{
    // Two pixels on each side belong to the frame and the ring inside it, so a widget 105 wide has
    // a field of 101 columns.
    const int w = width() - 4, h = height() - 4;
    if (x < 0 || y < 0 || x >= w || y >= h)
        return std::nullopt;
    // A field one pixel wide or high keeps its first column or row.
    const float hue = w > 1 ? float(x) / float(w - 1) : 0.0f;
    // The top row is 1.0 and the bottom row 0.0; in a field 101 high, row 25 gives 0.75.
    const double lightness = h > 1 ? 1.0 - double(float(y) / float(h - 1)) : 1.0;
    QColor c;
    c.setHslF(hue, 1.0, lightness, 1.0);
    return ColorExchange::FromQColor(c);
}

void ColorPalette::fieldRow(QRgb* row, int y, int fieldWidth, int fieldHeight)
{
    const double xStep = fieldWidth > 1 ? 1.0 / double(fieldWidth - 1) : 0.0;
    // x * (1 / (W - 1)) may land a hair above 1 in the last column (and the
    // lightness below 0 in the last row), which QColor refuses as black.
    const double lightness = fieldHeight > 1 ? std::max(0.0, 1.0 - double(y) * (1.0 / double(fieldHeight - 1))) : 1.0;
    QColor c;
    for (int x = 0; x < fieldWidth; ++x) {
        c.setHslF(std::min(double(x) * xStep, 1.0), 1.0, lightness, 1.0);
        row[x] = c.rgba();
    }
}

std::optional<ColorExchange> ColorPalette::colorAtWidgetPoint(const QPoint& p) const
{
    return colorAt(p.x() - 2, p.y() - 2);
}

void ColorPalette::ensureImages()
{
    const QRect wanted(0, 0, width(), height());
    const QString screen = screenProfileName(this);
    // The enabled state is no part of this check because both images are built together.
    if (m_imageRect == wanted && m_imageScreen == screen)
        return;
    m_imageScreen = screen;
    const int w = std::max(width() - 4, 0), h = std::max(height() - 4, 0);
    // Every row is written below; images of the same size are written over.
    if (m_fieldImage.size() != QSize(w, h)) {
        m_fieldImage = QImage(w, h, QImage::Format_ARGB32);
        m_disabledImage = QImage(w, h, QImage::Format_ARGB32);
    }
    const ScreenRowConverter converter(this);
    std::vector<QRgb> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        fieldRow(row.data(), y, w, h);
        auto* field = reinterpret_cast<QRgb*>(m_fieldImage.scanLine(y));
        converter.convert(row.data(), field, w);
        // The grey is derived from the converted pixel, so field[x] has to be written first.
        auto* grey = reinterpret_cast<QRgb*>(m_disabledImage.scanLine(y));
        for (int x = 0; x < w; ++x)
            grey[x] = disabledGrey(field[x]);
    }
    m_imageRect = wanted;
}

bool ColorPalette::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_cellSize = cellSizeForScale();
        setMinimumHeight(m_cellSize);
        m_imageRect = QRect();
        update();
    }
    return QWidget::event(event);
}

void ColorPalette::paintEvent(QPaintEvent*)
{
    ensureImages();
    const int w = width(), h = height();
    QPainter p(this);
    p.setPen(QPen(QBrush(frameColor), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height,
    // so the corner at w - 2 puts the line on column w - 1.
    p.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
    p.setPen(palette().color(QPalette::Window));
    p.drawRect(QRect(QPoint(1, 1), QPoint(w - 3, h - 3)));
    p.drawImage(2, 2, testAttribute(Qt::WA_Disabled) ? m_disabledImage : m_fieldImage);
}

void ColorPalette::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_imageRect = QRect();
}

void ColorPalette::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    if (isEnabled())
        setCursor(m_eyedropperCursor);
}

void ColorPalette::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!isEnabled())
        return;
    unsetCursor();
    emit colorHoverLeave();
}

void ColorPalette::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    const QPoint at = roundedPos(event);
    // The corners are inclusive: columns 2 to width() - 3 are the ones colorAt accepts after the
    // shift by 2.
    if (!QRect(QPoint(2, 2), QPoint(width() - 3, height() - 3)).contains(at))
        return;
    if (const auto c = colorAtWidgetPoint(at)) {
        currentColor = *c;
        emit colorSelected(currentColor);
    }
}

void ColorPalette::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!isEnabled())
        return;
    const auto c = colorAtWidgetPoint(roundedPos(event));
    if (!c)
        return;
    emit colorHoverEnter(*c);
    if (event->buttons() & Qt::LeftButton) {
        currentColor = *c;
        emit colorSelected(currentColor);
    }
}

void ColorPalette::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The release position is not looked at; a drag that ends outside the field finishes with the
    // last colour stored inside it.
    if (isEnabled() && event->button() == Qt::LeftButton)
        emit colorFinished(currentColor);
}

} // namespace Veltrin::GUI
