/*
 * Keeps helpers for painting and colour choice that hold no state of their own between calls; only
 * the glow pixmaps live on, in Qt's global QPixmapCache. readableOn and readableShade choose
 * colours by what contrastRatio measures. The text glow takes three steps: textGlowPixmap draws
 * the text into an image, textGlowImage finds how far each pixel is from the text, and
 * textGlowAlpha turns that distance into an alpha. drawFocusFrame puts the painter back through
 * PainterStateGuard and, for what its light form does not hold, through its own copies.
 */
#include "style/StylePainting.h"

#include "style/StyleIcons.h"
#include "style/StyleServices.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>

namespace Veltrin::Style {

// The painter must outlive the guard; with a null painter both ends do nothing. In the light form
// the transform has to be the same at both ends, because clipRegion() is given in logical
// coordinates and set again in them.
PainterStateGuard::PainterStateGuard(QPainter* painter, bool fullSave) : m_painter(painter), m_full(fullSave)
{
    if (!m_painter)
        return;
    if (m_full) {
        m_painter->save();
        return;
    }
    m_pen = m_painter->pen();
    m_brush = m_painter->brush();
    m_clipping = m_painter->hasClipping();
    if (m_clipping)
        m_clip = m_painter->clipRegion();
}

PainterStateGuard::~PainterStateGuard()
{
    if (!m_painter)
        return;
    // Painter saves nest, so a save() made inside the scope needs its own restore() before the
    // guard ends.
    if (m_full) {
        m_painter->restore();
        return;
    }
    m_painter->setPen(m_pen);
    m_painter->setBrush(m_brush);
    // Replacing the clip, not intersecting it, lets a clip narrowed inside the scope widen again.
    if (m_clipping)
        m_painter->setClipRegion(m_clip, Qt::ReplaceClip);
    else
        m_painter->setClipping(false);
}

// Integer division drops the fraction: 50 % of 255 and 0 gives 12750 / 100 = 127. percentOfA has
// to lie within 0 to 100, or a channel can leave 0 to 255 and QColor refuses the colour.
QColor mixColors(const QColor& a, const QColor& b, int percentOfA)
{
    const int p = percentOfA, q = 100 - percentOfA;
    QColor result((p * a.red() + q * b.red()) / 100, (p * a.green() + q * b.green()) / 100,
                  (p * a.blue() + q * b.blue()) / 100);
    result.setAlpha(a.alpha());
    return result;
}

namespace {

// Each sRGB channel is made linear before weighting, since equal steps of the stored value are not
// equal steps of light. Alpha plays no part, so a translucent colour is measured as if it were
// opaque.
double relativeLuminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred, const QColor& other, double least)
{
    const double mine = contrastRatio(preferred, background);
    if (mine >= least)
        return preferred;
    // On a tie the preferred colour stays. The result may still be below `least` when neither
    // colour reaches it.
    return contrastRatio(other, background) > mine ? other : preferred;
}

QColor readableShade(const QColor& background, const QColor& colour, double least)
{
    if (contrastRatio(colour, background) >= least)
        return colour;
    // A grey has no hue and reports -1, which setHslF takes back, so greys stay grey.
    qreal h = 0, s = 0, l = 0, a = 0;
    colour.getHslF(&h, &s, &l, &a);
    // Lightness in steps of 1/255 both ways; the nearer reaching shade wins.
    const auto shade = [&](int step) {
        QColor c;
        c.setHslF(h, s, qBound(0.0, l + step / 255.0, 1.0), a);
        return c;
    };
    // Starting from the colour itself means the fallback never reads worse than what was passed
    // in.
    QColor best = colour;
    double bestRatio = contrastRatio(colour, background);
    // At equal distance the lighter shade is tried first. From lightness 0.5, step 51 tries 0.7
    // and then 0.3. 255 steps reach both black and white from any start; past an end qBound just
    // repeats that end.
    for (int step = 1; step <= 255; ++step)
        for (const int signedStep : {step, -step}) {
            const QColor c = shade(signedStep);
            const double ratio = contrastRatio(c, background);
            if (ratio >= least)
                return c;
            if (ratio > bestRatio) {
                best = c;
                bestRatio = ratio;
            }
        }
    return best;
}

void drawArrowLines(QPainter* painter, const QPoint& centre, int count, int offset, int direction)
{
    if (count <= 0 || !painter)
        return;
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

QColor variantToColor(const QVariant& value)
{
    if (value.type() == QVariant::Color)
        return value.value<QColor>();
    // canConvert looks only at the type, so a string that names no colour gets this far and is
    // caught by the isValid test.
    if (value.canConvert<QColor>()) {
        const QColor c = value.value<QColor>();
        if (c.isValid())
            return c;
    }
    return QColor();
}

// Also null while the top-level widget has no native window yet, so callers have to test the
// result.
QWindow* topLevelWindowHandle(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return widget->window()->windowHandle();
}

void drawPixmapInRect(QPainter* painter, const QRect& rect, const QPixmap& pixmap)
{
    painter->drawPixmap(QRectF(rect.left(), rect.top(), rect.width(), rect.height()), pixmap, QRectF(pixmap.rect()));
}

void drawSimpleToolBarHandle(QPainter* painter, const QStyleOption* option, const QRect& rect,
                             Qt::Orientation orientation, const QWidget* widget)
{
    if (!option)
        return;
    const QPalette& pal = option->palette;
    const QColor background = widget ? pal.color(widget->backgroundRole()) : pal.color(QPalette::Window);
    QColor line = mixColors(background, pal.color(QPalette::Window).darker(178), 50);
    line.setAlpha(170);

    QImage image(resourcePath(QStringLiteral("skin/toolbar-handle-simple.png")));
    if (image.isNull())
        image = QImage(QStringLiteral(":/Styles/VeltrinStyle/skin/toolbar-handle-simple.png"));
    // The colours are changed through the image's colour table, which needs entries 1 to 3. An
    // image without a table reports 0 colours and is left undrawn too.
    if (image.isNull() || image.colorCount() < 4)
        return;
    image.setColor(1, line.rgba());
    // mixColors keeps the alpha of its first colour, so this entry has alpha 170 like the line
    // itself.
    image.setColor(2, mixColors(line, pal.color(QPalette::Light), 50).rgba());
    image.setColor(3, pal.color(QPalette::Light).rgba());

    const QPixmap tile = QPixmap::fromImage(image);
    // Tiles run along the width for Qt::Vertical and along the height otherwise, with a gap of 2
    // pixels. Only whole steps count: a tile 4 wide in a rectangle 20 wide gives 20 / 6 = 3 tiles,
    // and a rectangle shorter than one step stays empty.
    if (orientation == Qt::Vertical) {
        const int step = tile.width() + 2;
        const int count = rect.width() / step;
        for (int i = 0; i < count; ++i)
            painter->drawPixmap(rect.left() + i * step, rect.top(), tile);
    } else {
        const int step = tile.height() + 2;
        const int count = rect.height() / step;
        for (int i = 0; i < count; ++i)
            painter->drawPixmap(rect.left(), rect.top() + i * step, tile);
    }
}

QString widgetShape(const QWidget* widget)
{
    return widget ? widget->property("veltrinShape").toString() : QString();
}

void drawFocusFrame(QPainter* painter, const QRectF& rect, const QColor& colour, double radius, double opacity,
                    Qt::PenJoinStyle join)
{
    if (!painter)
        return;
    PainterStateGuard guard(painter);
    // The light guard does not cover opacity and render hints, so they are kept and put back by
    // hand.
    const double savedOpacity = painter->opacity();
    const bool savedAntialiasing = painter->testRenderHint(QPainter::Antialiasing);
    painter->setOpacity(opacity);
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::SquareCap, join));
    painter->setBrush(Qt::NoBrush);
    if (radius > 0)
        painter->drawRoundedRect(rect, radius, radius);
    else
        painter->drawRect(rect);
    painter->setOpacity(savedOpacity);
    painter->setRenderHint(QPainter::Antialiasing, savedAntialiasing);
}

// Distances are compared as squares to spare a root per pixel. With radius 3 the ring is 16:
// squared distance 4 is half-way (t = 0, alpha 128), while 1 and 9 both give t = 0.5 and alpha 32.
int textGlowAlpha(int squaredDistance, int radius)
{
    const double ring = double(radius + 1) * (radius + 1);
    if (squaredDistance < 1 || squaredDistance >= ring)
        return 0;
    const double t = 2 * std::abs(0.5 - std::sqrt(squaredDistance / ring));
    return qRound(128 * (1 - t) * (1 - t));
}

QImage textGlowImage(const QImage& text, int radius, const QColor& colour)
{
    const QImage source = text.convertToFormat(QImage::Format_ARGB32);
    const int w = source.width(), h = source.height();
    QImage glow(source.size(), QImage::Format_ARGB32);
    const auto isText = [](QRgb p) { return qAlpha(p) > 20; };
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(glow.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // INT_MAX stands for no text within reach. The search is a square of `radius` pixels
            // each way, cut off at the image edges; its corners may lie beyond the ring, where
            // textGlowAlpha returns 0. The cost per pixel grows with the square of the radius.
            int best = INT_MAX;
            if (!isText(in[x])) {
                for (int yy = std::max(0, y - radius); yy <= std::min(h - 1, y + radius); ++yy) {
                    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(yy));
                    for (int xx = std::max(0, x - radius); xx <= std::min(w - 1, x + radius); ++xx)
                        if (isText(line[xx]))
                            best = std::min(best, (xx - x) * (xx - x) + (yy - y) * (yy - y));
                }
            }
            const int alpha = best == INT_MAX ? 0 : textGlowAlpha(best, radius);
            out[x] = qRgba(colour.red(), colour.green(), colour.blue(), isText(in[x]) ? 0 : alpha);
        }
    }
    return glow;
}

QPixmap textGlowPixmap(const QStyle* style, const QPalette& palette, const TextGlow& glow)
{
    if (!style || glow.size.isEmpty())
        return QPixmap();
    const QRect& r = glow.textRect;
    // Built by concatenation: the text may hold "%1" and the like.
    const QString numbers = QStringLiteral(":%1x%2:%3,%4,%5,%6:%7:%8:%9:%10:")
                                .arg(glow.size.width())
                                .arg(glow.size.height())
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())
                                .arg(glow.flags)
                                .arg(glow.colour.rgba())
                                .arg(glow.radius)
                                .arg(palette.color(QPalette::ButtonText).rgba());
    // Whatever changes the picture has to be part of this key, or a stale glow would be returned.
    // The style itself is not in it; applyStyle clears the cache when the style changes.
    const QString key = QLatin1String("veltrin-glow:") + numbers + QString::number(styleScale()) + QLatin1Char(':') +
                        glow.font.key() + QLatin1Char(':') + glow.text;
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QImage text(glow.size, QImage::Format_ARGB32);
    text.fill(Qt::transparent);
    {
        QPainter p(&text);
        p.setFont(glow.font);
        style->drawItemText(&p, glow.textRect, glow.flags, palette, true, glow.text, QPalette::ButtonText);
    }
    cached = QPixmap::fromImage(textGlowImage(text, glow.radius, glow.colour));
    QPixmapCache::insert(key, cached);
    return cached;
}

} // namespace Veltrin::Style
