// The message text of a fast viewport: one line rendered once into an image
// with a black halo (the letters' blurred shape) under it, shown by the
// viewport's own decoration in viewport pixels, aligned with margins.
#include "datastorage/FastBlur.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/QImageConversion.h"
#include "gpu/FastViewport.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QFontMetrics>
#include <algorithm>
#include <QImage>
#include <QPainter>
#include <vector>

namespace Veltrin::GPU {

namespace {

bool sameStyle(const sTextStyle& a, const sTextStyle& b, bool withAlignment)
{
    return (!withAlignment || a.alignment == b.alignment) && a.marginX == b.marginX && a.marginY == b.marginY &&
           a.colour == b.colour && a.font == b.font;
}

} // namespace

// The text drawn in the ink colour over its blurred coverage in black.
QImage RenderMessageText(const QString& text, const QFont& font, const QColor& colour)
{
    const QFontMetrics m(font);
    const QSize ts = m.size(0, text);
    if (ts.isEmpty())
        return {};
    const int w = ts.width() + 4, h = ts.height() + 4;
    QColor ink = colour;
    ink.setAlphaF(1.0);
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(0);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::TextAntialiasing | QPainter::HighQualityAntialiasing);
        p.setPen(ink);
        p.setFont(font);
        p.drawText(QPointF(2.0, m.ascent() + 2), text);
    }
    std::vector<uint8_t> A(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            A[std::size_t(y) * w + x] = uint8_t(qAlpha(row[x]));
    }
    const uint8_t mask[1] = {1};
    const float sigma[2] = {1.5f, 1.5f};
    std::vector<float> weights(std::size_t(w) * h);
    DataStorage::fastBlurInterleaved8(A.data(), w, A.data(), w, 1, mask, sigma, weights.data(), IRect{0, 0, w, h},
                                      ISize{w, h}, nullptr, -1);
    const double ir = ink.redF(), ig = ink.greenF(), ib = ink.blueF();
    // The halo is the text's backing: under a light ink it is made dense
    // next to the letters, so that the text reads on a mid-grey or busy
    // image too; under a dark ink, which it cannot set off, it stays soft.
    const double haloGain = Style::contrastRatio(ink, Qt::black) >= 4.5 ? 4.0 : 1.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double ah = std::min(1.0, haloGain * A[std::size_t(y) * w + x] / 255.0);
            if (ah == 0)
                continue;
            const double at = qAlpha(row[x]) / 255.0;
            const double a = ah + at - ah * at;
            // The painter's pixels are premultiplied-free ARGB32: the ink itself where covered.
            const auto channel = [&](double inkc) { return (0.0 * ah * (1 - at) + inkc * at) / a; };
            const auto byte = [](double v) { return int(v * 255 + 0.5) & 0xFF; };
            row[x] = qRgba(byte(channel(ir)), byte(channel(ig)), byte(channel(ib)), byte(a));
        }
    }
    return image;
}

void FastViewport::SetText(const QString& text)
{
    if (text == text_ && text.isNull() == text_.isNull())
        return;
    text_ = text;
    UpdateTextImage();
    UpdateTextPosition();
}

void FastViewport::SetTextStyle(const sTextStyle& style)
{
    if (sameStyle(style, textStyle_, true))
        return;
    const bool render = !sameStyle(style, textStyle_, false);
    textStyle_ = style;
    if (text_.isNull())
        return;
    if (render)
        UpdateTextImage();
    UpdateTextPosition();
}

bool FastViewport::TextVisible() const { return textDecoration_.Flags() & Decoration::kVisible; }

void FastViewport::UpdateTextImage()
{
    if (text_.isNull()) {
        textDecoration_.SetVisible(false);
        return;
    }
    // The style's sizes are design pixels: the text grows with the
    // interface scale, as the window's own texts do.
    textScale_ = Style::styleScale();
    QFont font = textStyle_.font;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * textScale_)));
    const QImage image = RenderMessageText(text_, font, textStyle_.colour);
    if (image.isNull()) {
        textDecoration_.SetVisible(false);
        return;
    }
    DataStorage::PixelPlane plane;
    DataStorage::setPlaneFromQImage(plane, image, false, true);
    textDecoration_.Invalidate();
    textDecoration_.SetShapeOpacity(1, float(textStyle_.colour.alphaF()));
    textDecoration_.SetImage(1, plane, plane.rect(), DPoint{0, 0});
    textDecoration_.Update();
    if (std::find(decorations_.begin(), decorations_.end(), &textDecoration_) == decorations_.end())
        ConnectDecoration(&textDecoration_, 1, nullptr);
    textDecoration_.SetVisible(true);
}

void FastViewport::UpdateTextPosition()
{
    if (!TextVisible())
        return;
    if (textScale_ != Style::styleScale())
        UpdateTextImage();
    const int W = rect_.width(), H = rect_.height();
    const double marginX = textStyle_.marginX * textScale_, marginY = textStyle_.marginY * textScale_;
    const DRect b = textDecoration_.Bounds();
    const double bw = b.width(), bh = b.height();
    const int a = textStyle_.alignment;
    double x, y;
    if (a & Qt::AlignLeft)
        x = marginX;
    else if (a & Qt::AlignRight)
        x = W - marginX - bw;
    else
        x = (W / 2) - bw / 2;
    if (a & Qt::AlignTop)
        y = marginY;
    else if (a & Qt::AlignBottom)
        y = H - marginY - bh;
    else
        y = (H / 2) - bh / 2;
    textDecoration_.SetTransform(DAffineTransform::Translation(x, y));
}

} // namespace Veltrin::GPU
