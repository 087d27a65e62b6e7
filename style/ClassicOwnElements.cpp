// Classic painting of the theme family's own control elements.
#include "style/ClassicPainting.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace Veltrin::Style {

namespace {

// The widget's palette, or the option's when no widget is given.
const QPalette& paletteOf(const QStyleOption* option, const QWidget* widget)
{
    return widget ? widget->palette() : option->palette;
}

// The widget's own rectangle (from 0, 0), or the option's when no widget is given.
QRect areaOf(const QStyleOption* option, const QWidget* widget) { return widget ? widget->rect() : option->rect; }

} // namespace

// Returns true for an element handled here, even when the option is of the wrong kind and nothing
// gets painted. False is kept for an unknown element, so the result says whose element it is, not
// whether pixels changed. The option is read before the kind checks below, so it must not be null.
bool VeltrinStyle::drawOwnControl(unsigned element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const QRect& r = option->rect;
    switch (element) {
    case CE_ToolPalettePanel: {
        // The cast result serves only as a check of the option's kind; the panel itself needs just
        // the rectangle and palette that every option has.
        const auto* palette = styleOptionCast<ToolPaletteStyleOption>(option);
        if (!palette)
            return true;
        // The Active group is named outright, so the panel keeps its colour when the option's
        // current group is Inactive or Disabled.
        painter->fillRect(r, option->palette.brush(QPalette::Active, QPalette::Window));
        // Must follow the fill, which would otherwise cover the grip. A palette that cannot be
        // moved is sorted out in there.
        drawToolPaletteGrip(option, painter, widget);
        return true;
    }
    case CE_PopupPanel: {
        // The frame goes through the application's style rather than this object, so whichever
        // style is installed draws it. The panel below is then painted over it.
        if (qstyleoption_cast<const QStyleOptionFrame*>(option))
            QApplication::style()->drawPrimitive(PE_FrameMenu, option, painter, widget);
        const QRect area = areaOf(option, widget);
        QPainterPath path;
        // One less in width and height, because a one-pixel pen strokes the right and bottom edge
        // one past the path's size: an area 100 wide gives a path from 0 to 99, and column 99 is
        // the last one inside.
        path.addRect(QRectF(area.left(), area.top(), area.width() - 1, area.height() - 1));
        PainterStateGuard guard(painter);
        painter->setPen(extendedColor(ExtendedRole::ComboBoxFrameColor, QColor()));
        painter->setBrush(extendedColor(ExtendedRole::WindowBase, QColor()));
        painter->drawPath(path);
        return true;
    }
    case CE_ColorToolButton: {
        const auto* button = styleOptionCast<ColorToolButtonStyleOption>(option);
        if (!button)
            return true;
        const QPalette& pal = paletteOf(option, widget);
        // With a widget, its own enabled state decides and the option's State_Enabled is not
        // looked at.
        const bool disabled = widget ? !widget->isEnabled() : !(option->state & State_Enabled);
        const double S = styleScale();
        // The pen needs a whole number of pixels while some offsets use the exact scale: at scale
        // 1.5, S stays 1.5 and lw becomes 2.
        const int lw = qRound(S);
        const QRect& well = button->well;
        const double x = well.x(), y = well.y(), w = well.width(), h = well.height();
        PainterStateGuard guard(painter, true);
        if (button->framed) {
            // Disabled comes first, so a disabled button never shows its colour. The pattern
            // stands for "no colour set", which is not the same as a colour that happens to be
            // transparent.
            if (disabled)
                painter->setBrush(pal.window());
            else if (button->hasColour)
                painter->setBrush(button->color);
            else
                painter->setBrush(QBrush(patternPixmap(0)));
            painter->setPen(QPen(pal.color(QPalette::Active, QPalette::Mid), lw));
            // This rectangle carries the fill. The second one, slightly larger, goes around it
            // with no brush, as a brush there would paint over the colour.
            painter->drawRect(QRectF(x + 1.5 * lw, y + 1.5 * lw, w - 3 * lw, h - 3 * lw));
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(pal.color(QPalette::Active, QPalette::Midlight), lw));
            painter->drawRect(QRectF(x + S, y + S, w - 2 * S, h - 2 * S));
        } else {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(disabled ? QColor(Qt::gray) : QColor(Qt::black), lw));
            painter->setBrush(Qt::NoBrush);
            // Half a pen width in on each side keeps the whole stroke inside the well: with lw 2
            // and a well 20 wide, the rectangle is 18 wide from x + 1, and the stroke covers x to
            // x + 20.
            const QRectF rr(x + lw / 2.0, y + lw / 2.0, w - lw, h - lw);
            painter->drawRoundedRect(rr, 4 * S, 4 * S);
            if (disabled)
                painter->setBrush(pal.window());
            else if (button->hasColour)
                painter->setBrush(button->color);
            else
                painter->setBrush(QBrush(Qt::gray, Qt::DiagCrossPattern));
            // The pen of the outer outline is still set, so the inner field gets the same outline.
            // Its inset of 2 does not grow with the scale.
            painter->drawRoundedRect(rr.adjusted(2, 2, -2, -2), 4 * S, 4 * S);
            // Switched off again so that the dashed frame below is drawn with hard pixel edges.
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
        if (button->dashed) {
            const int t = qRound(2.0 * lw);
            // The extra 1 at the right and bottom makes up for drawRect stroking one pixel past a
            // QRect. For a well from 0 to 19 and t = 2 the frame runs from 2 to 16, the strokes
            // fall on 2 and 17, and two pixels stay free on either side.
            const QRect frame =
                cornerRect(well.left() + t, well.top() + t, well.right() - t - 1, well.bottom() - t - 1);
            painter->setBrush(Qt::NoBrush);
            // A solid white frame goes first and the dashes are drawn on the same pixels, so the
            // gaps between them show white whatever colour the well has.
            painter->setPen(Qt::white);
            painter->drawRect(frame);
            // A copy, since the option is const. A new offset from the caller moves the dashes
            // along the frame without any change to the pen in the option.
            QPen dash = button->dashPen;
            dash.setDashOffset(button->dashOffset);
            painter->setPen(dash);
            painter->drawRect(frame);
        }
        return true;
    }
    case CE_StyledTabButton: {
        const auto* tab = styleOptionCast<StyledTabButtonStyleOption>(option);
        if (!tab)
            return true;
        const QPalette& pal = paletteOf(option, widget);
        const QRect area = areaOf(option, widget);
        // These are the last column and row, not the size: an area 100 wide gives w = 99. The line
        // coordinates below count on that.
        const int w = area.right() - area.left(), h = area.bottom() - area.top();
        PainterStateGuard guard(painter, true);
        // From here on everything is placed from (0, 0), so the text and the lines need no offset
        // of their own.
        painter->translate(area.topLeft());
        painter->fillRect(QRect(0, 0, area.width(), area.height()), pal.window());
        const QColor line = extendedPalette()->color(ExtendedRole::TabLineHighlight, pal.color(QPalette::Dark));
        if (tab->checked) {
            painter->setPen(line);
            // The polyline has no bottom edge, which leaves the checked tab open towards the page
            // below it. The two short lines that follow carry the base line from the sides out to
            // the edges of the area.
            const QPoint outline[] = {{1, h}, {1, 0}, {w - 1, 0}, {w - 1, h}};
            painter->drawPolyline(outline, 4);
            painter->drawLine(0, h, 1, h);
            painter->drawLine(w - 1, h, w, h);
        } else {
            if (tab->lineFlag) {
                painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
                // Starts at row 1 where the checked outline starts at row 0, so an unchecked tab
                // stands one pixel lower. The base line is drawn afterwards and covers the lower
                // ends of the dashes.
                const QPoint outline[] = {{1, h}, {1, 1}, {w - 1, 1}, {w - 1, h}};
                painter->drawPolyline(outline, 4);
            }
            painter->setPen(line);
            painter->drawLine(0, h, w + 1, h);
        }
        QFont font = tab->font;
        // Set on a copy of the font, so the option keeps its own. The checked tab gets the heavier
        // weight.
        font.setWeight(tab->checked ? 75 : 50);
        painter->setFont(font);
        // Whether the text looks enabled follows the option's own enabled field, not
        // State_Enabled.
        QApplication::style()->drawItemText(painter, QRect(0, 0, area.width(), area.height()), Qt::AlignCenter, pal,
                                            tab->enabled, tab->text, QPalette::ButtonText);
        return true;
    }
    case CE_ColorSwatch: {
        const auto* swatch = styleOptionCast<ColorSwatchStyleOption>(option);
        if (!swatch)
            return true;
        QColor f = swatch->color;
        if (!swatch->enabled) {
            // The weights 11, 16 and 5 add up to 32, so greys keep their value and the result
            // stays within 0 to 255. White gives 255 again, pure red gives 255 * 11 / 32 = 87.
            const int grey = (f.red() * 11 + f.green() * 16 + f.blue() * 5) / 32;
            f = QColor(grey, grey, grey, swatch->color.alpha());
        }
        // A fully transparent colour would leave nothing to see, so the pattern takes its place.
        // Greying keeps the alpha, so a disabled swatch makes the same choice.
        const QBrush fill = swatch->color.alpha() == 0 ? QBrush(patternPixmap(0)) : QBrush(f);
        const int fw = swatch->frameWidth, rad = swatch->frameRadius;
        // Shrinks as each frame is painted, and what is left takes the fill; r keeps the full
        // rectangle.
        QRect area = r;
        const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
        PainterStateGuard guard(painter, true);
        if (fw == 0) {
            painter->fillRect(area, fill);
            return true;
        }
        if (rad == 0) {
            // Pens are centred on their line, so the lines lie half a frame width inside the edge.
            const int k = fw / 2;
            if (swatch->frameRaised) {
                const QColor dark = extendedColor(ExtendedRole::ColorPalette1, QColor(0, 0, 0, 100));
                const QColor light = extendedColor(ExtendedRole::ColorPalette2, QColor(255, 255, 255, 155));
                painter->setPen(QPen(dark, fw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                // Dark lines at the top and left, light ones at the right and bottom, give the
                // raised look. At width 1 the four lines share no pixel, which matters because the
                // fallback colours are translucent and would show darker or lighter spots where
                // they overlap.
                painter->drawLine(x1 + k, y1 + k, x2 - k - 1, y1 + k);
                painter->drawLine(x1 + k, y1 + k + 1, x1 + k, y2 - k - 1);
                painter->setPen(QPen(light, fw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter->drawLine(x2 - k, y1 + k, x2 - k, y2 - k);
                painter->drawLine(x1 + k, y2 - k, x2 - k - 1, y2 - k);
            } else {
                painter->setPen(QPen(swatch->frameColor, fw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter->setBrush(Qt::NoBrush);
                // One less at the right and bottom, as drawRect strokes one pixel beyond.
                painter->drawRect(cornerRect(x1 + k, y1 + k, x2 - k - 1, y2 - k - 1));
            }
            area.adjust(fw, fw, -fw, -fw);
            if (swatch->frameInner) {
                painter->setPen(option->palette.color(QPalette::Window));
                painter->setBrush(Qt::NoBrush);
                // A one-pixel ring in the window colour parts the frame from the fill, and the
                // area then gives up that pixel.
                painter->drawRect(area.adjusted(0, 0, -1, -1));
                area.adjust(1, 1, -1, -1);
            }
            painter->fillRect(area, fill);
            return true;
        }
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double W = r.width(), H = r.height();
        QBrush frameBrush(swatch->frameColor);
        if (swatch->frameRaised) {
            painter->setPen(extendedColor(ExtendedRole::ColorPaletteInnerFrame, QColor(217, 217, 217)));
            // The fill is painted exactly once in the rounded case, as a second coat would make a
            // translucent colour denser. With frameInner it waits for the last rectangle, a raised
            // frame without it fills here, and a flat one fills together with its frame.
            painter->setBrush(swatch->frameInner ? QBrush(Qt::NoBrush) : fill);
            // Half a pixel out at the sides and half a pixel in at the top and bottom: the side
            // lines end up under the frame stroke drawn later, while the top and bottom ones stay
            // visible just inside it.
            painter->drawRoundedRect(QRectF(x1 + fw - 0.5, y1 + fw + 0.5, W - 2 * fw + 1, H - 2 * fw - 1), rad, rad);
            QLinearGradient gradient(QPointF(x1, y1), QPointF(x1, y2));
            // The share of the height taken by a corner: radius 4 in a height of 20 gives 0.2, so
            // the stops are 0, 0.2, 0.8 and 1. The limit of 0.5 keeps the two middle stops from
            // crossing, and the test avoids a division by zero.
            const double edge = H > 0 ? std::clamp(rad / H, 0.0, 0.5) : 0.0;
            gradient.setColorAt(0, extendedColor(ExtendedRole::ColorPaletteGradient0, QColor(119, 119, 119)));
            gradient.setColorAt(edge, extendedColor(ExtendedRole::ColorPaletteGradient1, QColor(185, 185, 185)));
            gradient.setColorAt(1 - edge, extendedColor(ExtendedRole::ColorPaletteGradient1, QColor(185, 185, 185)));
            gradient.setColorAt(1, extendedColor(ExtendedRole::ColorPaletteGradient2, QColor(Qt::white)));
            frameBrush = QBrush(gradient);
        }
        painter->setPen(QPen(frameBrush, fw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(!swatch->frameInner && !swatch->frameRaised ? fill : QBrush(Qt::NoBrush));
        painter->drawRoundedRect(QRectF(x1 + fw / 2.0, y1 + fw / 2.0, W - fw, H - fw), rad, rad);
        area.adjust(fw, fw, -fw, -fw);
        // Leaves out the row at the top and the bottom that the raised frame's inner line
        // occupies.
        if (swatch->frameRaised)
            area.adjust(0, 1, 0, -1);
        if (swatch->frameInner) {
            painter->setBrush(fill);
            painter->setPen(extendedColor(ExtendedRole::ColorPaletteDelimiter, QColor(Qt::white)));
            // The half-pixel shift puts the centre of a one-pixel pen on the centre of a pixel, so
            // the antialiased straight edges stay sharp.
            painter->drawRoundedRect(QRectF(area.left() + 0.5, area.top() + 0.5, area.width() - 1, area.height() - 1),
                                     rad, rad);
        }
        return true;
    }
    case CE_ColorSelectionFrame: {
        const auto* frame = styleOptionCast<SelectionFrameStyleOption>(option);
        if (!frame)
            return true;
        const int fw = frame->frameWidth;
        PainterStateGuard guard(painter);
        painter->setPen(extendedColor(ExtendedRole::ColorWidget2Pen, QColor(200, 0, 0)));
        // The same rectangle formula as the inner line of a raised rounded swatch, so with equal
        // width and radius the selection lies exactly on that line.
        painter->drawRoundedRect(
            QRectF(r.left() + fw - 0.5, r.top() + fw + 0.5, r.width() - 2 * fw + 1, r.height() - 2 * fw - 1),
            frame->frameRadius, frame->frameRadius);
        return true;
    }
    default: return false;
    }
}

// Checks the option itself and paints nothing for another kind or a fixed palette, so the panel
// can call it without asking first.
void VeltrinStyle::drawToolPaletteGrip(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* palette = styleOptionCast<ToolPaletteStyleOption>(option);
    if (!palette || !palette->movable)
        return;
    const QRect handle = subElementRect(SE_ToolBarHandle, option, widget);
    // Without a valid handle rectangle there is no place for a grip.
    if (!handle.isValid())
        return;
    // The copy differs from the option only in its rectangle. State and palette go along, and the
    // handle painter needs them to choose its direction and colours.
    ToolPaletteStyleOption grip = *palette;
    grip.rect = handle;
    drawPrimitive(PE_IndicatorToolBarHandle, &grip, painter, widget);
}

} // namespace Veltrin::Style
