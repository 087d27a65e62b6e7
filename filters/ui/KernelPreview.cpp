/*
 * Turns a kernel of floats into a grey image and paints it as a clickable tile or, when framed, as
 * a button with a down arrow. setKernel fills bytes_ and wraps them in image_, which paintEvent
 * scales into imageRect. The mouse, enter and leave handlers keep hovered_ and pressed_, which
 * decide the shading, the one-pixel shift of the framed image and whether a release emits clicked.
 */
#include "filters/ui/KernelPreview.h"

#include "style/StyleServices.h"

#include <QMouseEvent>
#include <QPainter>

namespace Veltrin::Document::Filters {

namespace {

// Sizes of the framed button at interface scale 1.
constexpr double kMargin = 6, kImageSide = 71, kArrowRows = 5;

} // namespace

KernelPreview::KernelPreview(QWidget* parent) : QWidget(parent) { setMouseTracking(false); }

void KernelPreview::setKernel(const MatrixDynamic<float>& kernel)
{
    const int w = kernel.width(), h = kernel.height();
    bytes_.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    float top = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (kernel.at(x, y) > top)
                top = kernel.at(x, y);
    // Without a positive element every pixel stays black: nothing to scale by.
    const float scale = top > 0 ? 255.0f / top : 0.0f;
    for (int y = 0; y < h; ++y) {
        uchar* out = bytes_.data() + std::size_t(y) * std::size_t(w) * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            // With a largest element of 0.5 the scale is 510, so an element of 0.25 gives 127.5
            // and is stored as 127.
            const float v = scale * kernel.at(x, y);
            // NaN fails both tests and shows black.
            const int g = v >= 255.0f ? 255 : (v > 0.0f ? int(v) : 0);
            out[0] = out[1] = out[2] = uchar(g);
            out[3] = 255;
        }
    }
    // QImage does not copy the buffer: image_ reads bytes_ directly, so the two must be refreshed
    // together and bytes_ must not be resized on its own. An empty kernel gives a null image,
    // which paintEvent skips.
    image_ = w > 0 && h > 0 ? QImage(bytes_.data(), w, h, w * 4, QImage::Format_RGB32) : QImage();
    update();
}

KernelPreview::Frame KernelPreview::frameAt(double s)
{
    return {int(kMargin * s), int(kImageSide * s), int(kArrowRows * s)};
}

QRect KernelPreview::imageRect() const
{
    if (!framed)
        return rect();
    const Frame f = frameAt(Style::styleScale());
    QRect r(f.margin, f.margin, f.side, f.side);
    if (hovered_ && pressed_)
        r.translate(1, 1);
    return r;
}

void KernelPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect target = imageRect();
    if (framed) {
        const Frame f = frameAt(Style::styleScale());
        const int W = width(), H = height();
        const int m = f.margin, q = f.side;
        QColor back = palette().color(QPalette::Shadow);
        QColor arrow = palette().color(QPalette::Active, QPalette::BrightText);
        if (hovered_) {
            back = back.lighter(pressed_ ? 120 : 110);
            arrow = arrow.lighter(pressed_ ? 130 : 110);
        }
        painter.setPen(palette().color(QPalette::Active, QPalette::Midlight));
        painter.setBrush(back);
        painter.drawRect(0, 0, W - 2, H - 2);
        painter.setPen(arrow);
        const int rows = f.arrowRows;
        // The arrow is centred between the image and the frame. Row i is 2i + 1 pixels wide and
        // lies i above the tip; at scale 1 and 98 by 85 pixels the tip is at (86, 42).
        const int x0 = (m + q + W - 2) / 2, y0 = (H - 1) / 2;
        for (int i = 0; i < rows; ++i)
            painter.drawLine(x0 - i, y0 - i, x0 + i, y0 - i);
    }
    if (!image_.isNull())
        painter.drawImage(target, image_.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const int wash = !selected ? (hovered_ ? 80 : 96) : (hovered_ ? 16 : 0);
    if (wash)
        painter.fillRect(target, QColor(255, 255, 255, wash));
}

void KernelPreview::mousePressEvent(QMouseEvent*)
{
    pressed_ = true;
    update();
}

void KernelPreview::mouseReleaseEvent(QMouseEvent*)
{
    pressed_ = false;
    if (hovered_)
        emit clicked(id);
    update();
}

void KernelPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    // Qt sends no enter or leave events while a button is held, so dragging out and back in is
    // followed here.
    const bool inside = rect().contains(event->pos());
    if (inside == hovered_)
        return;
    hovered_ = inside;
    update();
}

void KernelPreview::enterEvent(QEvent*)
{
    hovered_ = true;
    update();
}

void KernelPreview::leaveEvent(QEvent*)
{
    hovered_ = false;
    update();
}

} // namespace Veltrin::Document::Filters
