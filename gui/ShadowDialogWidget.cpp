/*
 * Paints a blurred silhouette of a dialog into a window that takes no input. The first paint
 * renders the shadow through renderShadow and keeps it in m_pixmap; a resize or a style change
 * only drops that pixmap, so the next paint renders it again. Once the dialog is destroyed the
 * QPointer reads null, and both rendering and painting do nothing.
 */
#include "gui/ShadowDialogWidget.h"

#include "gui/RecursiveGaussian.h"
#include "style/StyleServices.h"

#include <QBitmap>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace Veltrin::GUI {

ShadowDialogWidget::ShadowDialogWidget(QWidget* parent, QWidget* dialog, int shadowSize, int shadowOffset)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint),
      m_dialog(dialog), m_size(shadowSize), m_offset(shadowOffset)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("JustShadow"));
    // The shape is later drawn at margin plus offset. With size 10 and offset 4 the margins are 9
    // and 17, so the shape starts at 9 + 4 = 13 and, in a window of dialog plus margins, has 13
    // pixels on each side for the blur.
    const int near = shadowSize - shadowOffset + 3, far = shadowSize + shadowOffset + 3;
    setContentsMargins(near, near, far, far);
}

QImage ShadowDialogWidget::renderShadow(bool blurred) const
{
    if (!m_dialog)
        return QImage();
    const double s = Style::styleScale();
    const QSize dialogSize = m_dialog->size();
    QRegion shape;
    if (!dialogSize.isEmpty()) {
        QBitmap mask(dialogSize);
        mask.fill(Qt::color0);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::color1);
        QPainterPath path;
        path.addRoundedRect(QRectF(-0.5, -0.5, dialogSize.width() + 1, dialogSize.height() + 1), 9 * s, 9 * s);
        p.drawPath(path);
        p.end();
        shape = QRegion(mask);
    }
    if (shape.isEmpty())
        shape = m_dialog->visibleRegion() + m_dialog->childrenRegion();

    // A width that is a multiple of 4 (101 becomes 104) fills the 32-bit aligned scan lines of an
    // 8-bit image without padding.
    QImage image((width() + 3) & ~3, height(), QImage::Format_Alpha8);
    if (image.isNull())
        return image;
    image.fill(0);
    const QMargins m = contentsMargins();
    shape.translate(m.left() + m_offset, m.top() + m_offset);
    {
        QPainter p(&image);
        // The rectangles of a QRegion do not overlap, so the translucent fill gives one even alpha
        // of 96.
        for (const QRect& r : shape)
            p.fillRect(r, QColor(0, 0, 0, 96));
    }
    if (blurred)
        recursiveGaussianBlur8(image.bits(), image.width(), image.height(), image.bytesPerLine(), float(m_size));
    return image;
}

void ShadowDialogWidget::resizeEvent(QResizeEvent* event)
{
    m_pixmap = QPixmap();
    QWidget::resizeEvent(event);
}

void ShadowDialogWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_pixmap = QPixmap();
    QWidget::changeEvent(event);
}

void ShadowDialogWidget::paintEvent(QPaintEvent*)
{
    if (!m_dialog)
        return;
    if (m_pixmap.isNull())
        m_pixmap = QPixmap::fromImage(renderShadow());
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

} // namespace Veltrin::GUI
