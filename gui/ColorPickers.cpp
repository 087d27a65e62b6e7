/*
 * Draws a hue and saturation field with a cross and a separate value strip with an arrow, and
 * turns mouse positions on them into HSV numbers. Both cache a pixmap made by convertedPixmap and
 * check it at paint time against size, screen profile and enabled state; the strip must also be
 * dropped when hue or saturation changes, as that check doesn't cover them. Mouse events go
 * through pick, which stores and repaints a changed value before it emits. The geometry is integer
 * arithmetic, and the usable checks keep its divisors above zero.
 */
#include "gui/ColorPickers.h"

#include "gui/ScreenColor.h"
#include "style/StyleServices.h"

#include <qdrawutil.h>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <vector>

namespace Veltrin::GUI {

namespace {

QPoint roundedPos(const QMouseEvent* event) { return event->localPos().toPoint(); }

// One image row at a time through the screen's profile; grey while the widget is disabled.
QPixmap convertedPixmap(const QWidget* widget, int width, int height, const std::function<QRgb(int, int)>& colourAt)
{
    const bool grey = !widget->isEnabled();
    QImage image(width, height, QImage::Format_RGB32);
    const ScreenRowConverter converter(widget);
    std::vector<QRgb> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[std::size_t(x)] = colourAt(x, y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        converter.convert(row.data(), line, width);
        if (grey)
            std::transform(line, line + width, line, [](QRgb pixel) { return disabledGrey(pixel); });
    }
    return QPixmap::fromImage(image);
}

} // namespace

// ---- ColorPicker --------------------------------------------------------

ColorPicker::ColorPicker(QWidget* parent) : QFrame(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ColorPicker::sizeHint() const { return {220 + 2 * frameWidth(), 200 + 2 * frameWidth()}; }

bool ColorPicker::usable() const
{
    const QRect r = contentsRect();
    return r.width() >= 2 && r.height() >= 2;
}

void ColorPicker::buildField()
{
    const QRect r = contentsRect();
    if (!usable()) {
        m_fieldPixmap = QPixmap();
        return;
    }
    const int cw = r.width(), ch = r.height();
    m_fieldScreen = screenProfileName(this);
    m_fieldGrey = !isEnabled();
    // Across 220 columns, x = 110 gives 110 * 360 / 219 = 180; down 200 rows, y = 100 gives 255 -
    // 128 = 127. The HSV value is fixed at 200, so the field looks the same whatever value is
    // chosen elsewhere.
    m_fieldPixmap = convertedPixmap(this, cw, ch, [cw, ch](int x, int y) {
        QColor c;
        c.setHsv(x * 360 / (cw - 1), 255 - y * 255 / (ch - 1), 200, 255); // 360 wraps to red
        return c.rgb();
    });
}

int ColorPicker::crossArm() const { return Style::scaledPixels(9); }

int ColorPicker::crossLength() const { return Style::scaledPixels(20); }

int ColorPicker::crossThickness() const { return Style::scaledPixels(2); }

// Square that holds both bars of the cross, in contents coordinates and with its corner on the
// colour point itself; setColor shifts it to its place. The point formula has to match the one in
// paintEvent, or parts of an old cross would stay on screen.
QRect ColorPicker::markerRect(int h, int s) const
{
    const QRect r = contentsRect();
    const int n = crossLength();
    return {QPoint((r.width() - 1) * h / 360, (r.height() - 1) * (255 - s) / 255), QSize(n, n)};
}

void ColorPicker::setColor(int h, int s)
{
    h = std::clamp(h, 0, 359);
    s = std::clamp(s, 0, 255);
    if (h == m_hue && s == m_saturation)
        return;
    const QRect before = markerRect(m_hue, m_saturation);
    m_hue = h;
    m_saturation = s;
    const QRect changed = before.united(markerRect(m_hue, m_saturation));
    const QRect r = contentsRect();
    // One repaint covers the old and the new cross. With contents starting at 0 and 220 wide, an
    // arm of 9 and hue 180, the point is at column 109 and the square starts at 100.
    repaint(changed.translated(r.x() - crossArm(), r.y() - crossArm()));
}

void ColorPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    if (!usable())
        return;
    const QRect r = contentsRect();
    // m_fieldGrey == isEnabled() is true when the cached look is the wrong one: grey while
    // enabled, or coloured while disabled.
    if (m_fieldPixmap.isNull() || m_fieldPixmap.size() != r.size() || m_fieldScreen != screenProfileName(this) ||
        m_fieldGrey == isEnabled())
        buildField();
    p.drawPixmap(r.topLeft(), m_fieldPixmap);
    const int x = (r.width() - 1) * m_hue / 360 + r.x();
    const int y = (255 - m_saturation) * (r.height() - 1) / 255 + r.y();
    const int arm = crossArm(), length = crossLength(), thickness = crossThickness();
    p.fillRect(QRect(x - arm, y, length, thickness), Qt::black);
    p.fillRect(QRect(x, y - arm, thickness, length), Qt::black);
}

void ColorPicker::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    buildField();
}

void ColorPicker::changeEvent(QEvent* event)
{
    // The frame width, the screen and the enabled state decide the image.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::EnabledChange)
        m_fieldPixmap = QPixmap();
    QFrame::changeEvent(event);
}

void ColorPicker::pick(const QPoint& position)
{
    if (!usable())
        return;
    const QRect r = contentsRect();
    // The right edge gives 360, which setColor clamps to 359; positions dragged outside the
    // contents are clamped the same way. That is why the stored members are emitted below and not
    // h and s.
    const int h = (position.x() - r.x()) * 360 / (r.width() - 1);
    const int s = 255 - (position.y() - r.y()) * 255 / (r.height() - 1);
    setColor(h, s);
    emit newCol(m_hue, m_saturation);
}

void ColorPicker::mousePressEvent(QMouseEvent* event) { pick(roundedPos(event)); }

// Tracking isn't switched on, so moves arrive only during a drag. The button isn't checked; any of
// them picks.
void ColorPicker::mouseMoveEvent(QMouseEvent* event) { pick(roundedPos(event)); }

// ---- ColorLuminancePicker -------------------------------------------------

namespace {
constexpr int kFrameOffset = 3;
// One more than the frame offset, so the strip starts inside the panel's one-pixel border.
constexpr int kContentsOffset = 4;
} // namespace

ColorLuminancePicker::ColorLuminancePicker(QWidget* parent) : QWidget(parent) {}

ColorLuminancePicker::~ColorLuminancePicker() = default;

// Leaves a strip at least one column wide and keeps the divisor height() - 9 at 1 or more.
bool ColorLuminancePicker::usable() const { return width() >= arrowWidth() + 3 && height() >= 10; }

int ColorLuminancePicker::arrowWidth() const { return Style::scaledPixels(5); }

void ColorLuminancePicker::dropStrip() { m_stripPixmap.reset(); }

void ColorLuminancePicker::setColor(int h, int s, int v)
{
    m_hue = h;
    m_saturation = s;
    m_value = v;
    dropStrip();
    repaint();
}

void ColorLuminancePicker::setColor(int h, int s)
{
    m_hue = h;
    m_saturation = s;
    dropStrip();
    repaint();
    emit newHsv(m_hue, m_saturation, m_value);
}

void ColorLuminancePicker::paintEvent(QPaintEvent*)
{
    const int w = width(), h = height();
    const int arrow = arrowWidth();
    QPainter p(this);
    const QRect panel(0, kFrameOffset, w - arrow, h - 2 * kFrameOffset);
    if (!usable()) {
        if (panel.isValid())
            qDrawShadePanel(&p, panel, palette(), true, 1, nullptr);
        return;
    }
    // Index of the strip's last row, since the strip is h - 8 high: row 0 shows value 255 and row
    // d value 0.
    const int d = h - 9;
    const QSize stripSize(w - arrow - 2, h - 2 * kContentsOffset);
    if (!m_stripPixmap || m_stripPixmap->size() != stripSize || m_stripScreen != screenProfileName(this) ||
        m_stripGrey == isEnabled()) {
        const int hue = m_hue, sat = m_saturation;
        m_stripScreen = screenProfileName(this);
        m_stripGrey = !isEnabled();
        m_stripPixmap = std::make_unique<QPixmap>(
            convertedPixmap(this, stripSize.width(), stripSize.height(), [hue, sat, d](int, int y) {
                QColor c;
                c.setHsv(hue, sat, std::clamp(255 - y * 255 / d, 0, 255), 255);
                return c.rgb();
            }));
    }
    p.drawPixmap(1, kContentsOffset, *m_stripPixmap);
    qDrawShadePanel(&p, panel, palette(), true, 1, nullptr);
    const QBrush foreground = palette().brush(QPalette::WindowText);
    p.setPen(foreground.color());
    p.setBrush(foreground);
    const int l = (255 - m_value) * d / 255;
    if (!Style::isModernDesignProduct())
        p.eraseRect(w - arrow, 0, arrow, h);
    const int tip = l + kContentsOffset;
    // The tip points left at the strip and the base lies on the widget's right edge.
    const QPoint pointer[3] = {{w - arrow, tip}, {w, tip + arrow}, {w, tip - arrow}};
    p.drawPolygon(pointer, 3);
}

void ColorLuminancePicker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::EnabledChange)
        dropStrip();
    QWidget::changeEvent(event);
}

void ColorLuminancePicker::pick(int y)
{
    if (!usable())
        return;
    const int d = height() - 9;
    // Inverse of the arrow position, counted from the strip's top at 4: with height 109, y = 54
    // gives 255 - 127 = 128. Truncation then makes the arrow land at 53, one pixel higher.
    const int v = 255 - (y * 255 - 4 * 255) / d;
    // Past an end, v lies outside 0 to 255 and differs from the stored limit, so each such move
    // emits newHsv again.
    if (v == m_value)
        return; // before clamping, as the dialog expects
    m_value = std::clamp(v, 0, 255);
    dropStrip();
    repaint();
    emit newHsv(m_hue, m_saturation, m_value);
}

void ColorLuminancePicker::mousePressEvent(QMouseEvent* event) { pick(roundedPos(event).y()); }

void ColorLuminancePicker::mouseMoveEvent(QMouseEvent* event) { pick(roundedPos(event).y()); }

} // namespace Veltrin::GUI
