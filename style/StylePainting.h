#pragma once
// Small painting routines shared by every theme's painters.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <Qt>

class QPainter;
class QPalette;
class QPixmap;
class QStyle;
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

// The contrast ratio of two colours by the WCAG formula: 1 (the same
// luminance) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Of two text colours, `preferred` where it reads on `background` with at
// least `least`:1, else whichever of the two reads better.
QColor readableOn(const QColor& background, const QColor& preferred, const QColor& other, double least = 4.5);

// `colour` where it reads on `background` with at least `least`:1, else the
// same hue and saturation at the nearest lightness that does (the best one
// when none does); its alpha is kept.
QColor readableShade(const QColor& background, const QColor& colour, double least = 4.5);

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

// The keyboard-focus frame: a 2 px line of `colour` on the rectangle, with
// rounded corners (antialiased) when `radius` is positive.
void drawFocusFrame(QPainter* painter, const QRectF& rect, const QColor& colour, double radius, double opacity,
                    Qt::PenJoinStyle join);

// The soft ring behind the text of a hovered text-only tool button. The text
// is drawn into a transparent image of `size` (with the style's item text, role
// ButtonText) and every pixel that is not text (alpha 20 or less) gets
// `colour` with an alpha that is 0 at the text, peaks at 128 half-way out and
// is 0 again from `radius` + 1 pixels on.
struct TextGlow {
    QString text;
    QFont font;
    QSize size;
    QRect textRect;
    int flags = 0;
    QColor colour;
    int radius = 0;
};
// The ring's alpha for the squared distance to the nearest text pixel.
int textGlowAlpha(int squaredDistance, int radius);
// The ring from an image of the text.
QImage textGlowImage(const QImage& text, int radius, const QColor& colour);
// The ring of a text, kept in QPixmapCache (per text, font, size, placement,
// colour, radius and interface scale).
QPixmap textGlowPixmap(const QStyle* style, const QPalette& palette, const TextGlow& glow);

} // namespace Veltrin::Style
