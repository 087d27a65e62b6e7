// Classic painting of the theme family's own complex controls: the news
// button, dock frames and separators, a title strip, the colour pair, the
// colour slider and the dual (range) slider.
#include "style/ClassicPainting.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QPainter>
#include <QWidget>

namespace Veltrin::Style {

// Paints one custom control per call, chosen by the control id, using colours from the option's
// palette and state carried by a control-specific option struct. Each branch first casts the
// option to its own type and returns true without painting if the cast fails; false comes back
// only for an id with no branch here. The option's palette and rect are read before any cast, so
// the option must not be null. Dock titles, colour-pair defaults and range-slider handles are
// finished by the helpers further down, after the branch has painted what lies beneath them.
bool VeltrinStyle::drawCustomComplex(unsigned control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const QColor midlight = pal.color(QPalette::Active, QPalette::Midlight);
    PainterStateGuard guard(painter);
    switch (control) {
    case CC_NewsButton: {
        const auto* news = styleOptionCast<NewsButtonStyleOption>(option);
        if (!news || news->icon.isNull())
            return true;
        const State state = option->state;
        // The order of the tests sets the priority: disabled beats pressed, and pressed beats
        // hovered. An enabled button that is held down under the mouse therefore gets the Selected
        // pixmap, not the Active one.
        const QIcon::Mode mode = !(state & State_Enabled)    ? QIcon::Disabled
                                 : news->down                ? QIcon::Selected
                                 : (state & State_MouseOver) ? QIcon::Active
                                                             : QIcon::Normal;
        news->icon.paint(painter, r, Qt::AlignCenter, mode, news->checked ? QIcon::On : QIcon::Off);
        return true;
    }
    case CC_MainWindowSeparators: {
        const auto* separators = styleOptionCast<MainWindowSeparatorsStyleOption>(option);
        if (!separators)
            return true;
        painter->setPen(midlight);
        // An item without a widget yields zero margins, so just its two unconditional edges are
        // drawn.
        auto margins = [](const DockSeparatorItem* item) {
            return item->widget() ? item->widget()->contentsMargins() : QMargins();
        };
        // The item's line serves as two opposite corners of a strip. For left and right separators
        // the short top and bottom edges are unconditional, while a long side appears only where
        // the widget has a margin on that side. A line from (0,10) to (4,90) gives edges at y 10
        // and y 90, and a left margin adds x 0 from 10 to 90.
        for (const auto* list : {&separators->left, &separators->right}) {
            for (const DockSeparatorItem* item : *list) {
                if (!item || item->isEmpty())
                    continue;
                const QLine l = item->line();
                painter->drawLine(l.x1(), l.y1(), l.x2(), l.y1());
                painter->drawLine(l.x1(), l.y2(), l.x2(), l.y2());
                const QMargins m = margins(item);
                if (m.left() > 0)
                    painter->drawLine(l.x1(), l.y1(), l.x1(), l.y2());
                if (m.right() > 0)
                    painter->drawLine(l.x2(), l.y1(), l.x2(), l.y2());
            }
        }
        // Same scheme turned by 90 degrees: the vertical end edges are unconditional and the
        // horizontal sides depend on the top and bottom margins.
        for (const auto* list : {&separators->top, &separators->bottom}) {
            for (const DockSeparatorItem* item : *list) {
                if (!item || item->isEmpty())
                    continue;
                const QLine l = item->line();
                painter->drawLine(l.x1(), l.y1(), l.x1(), l.y2());
                painter->drawLine(l.x2(), l.y1(), l.x2(), l.y2());
                const QMargins m = margins(item);
                if (m.top() > 0)
                    painter->drawLine(l.x1(), l.y1(), l.x2(), l.y1());
                if (m.bottom() > 0)
                    painter->drawLine(l.x1(), l.y2(), l.x2(), l.y2());
            }
        }
        return true;
    }
    case CC_LineDockPanel: {
        const auto* dock = styleOptionCast<LineDockStyleOption>(option);
        if (!dock)
            return true;
        painter->setPen(midlight);
        // These are the coordinates of the last column and row, not sizes: a 100 by 50 rect at the
        // origin gives 99 and 49. The lines below start at 0, so they frame the rect when it
        // begins at the origin.
        const int w = r.right(), h = r.bottom();
        switch (dock->dockArea) {
        case Qt::LeftDockWidgetArea:
        case Qt::RightDockWidgetArea:
            painter->drawLine(0, 0, w, 0);
            painter->drawLine(0, h, w, h);
            if (dock->left > 0)
                painter->drawLine(0, 0, 0, h);
            if (dock->right > 0)
                painter->drawLine(w, 0, w, h);
            break;
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            painter->drawLine(0, 0, 0, h);
            painter->drawLine(w, 0, w, h);
            if (dock->top > 0)
                painter->drawLine(0, 0, w, 0);
            if (dock->bottom > 0)
                painter->drawLine(0, h, w, h);
            break;
        // With no recognised dock area just the two vertical sides are drawn, and the option's
        // margins are not consulted.
        default:
            painter->drawLine(0, 0, 0, h);
            painter->drawLine(w, 0, w, h);
            break;
        }
        return true;
    }
    case CC_FloatingDockPanel:
        if (!qstyleoption_cast<const QStyleOptionComplex*>(option))
            return true;
        painter->setPen(midlight);
        painter->setBrush(Qt::NoBrush);
        drawOutline(painter, r.adjusted(1, 1, -2, -2));
        return true;
    case CC_DockTitle: {
        const auto* title = styleOptionCast<DockTitleStyleOption>(option);
        if (!title)
            return true;
        // The strip's height comes from the option and not from the rect, so the rect may reach
        // further down than the title.
        const int w = r.right(), h = title->titleHeight;
        painter->setPen(midlight);
        painter->drawLine(0, 0, w, 0);
        painter->fillRect(cornerRect(0, 1, r.width() - 1, h - 2),
                          title->ownColor ? title->color : pal.color(QPalette::Active, QPalette::Window));
        painter->setPen(extendedPalette()->color(ExtendedRole::TabLineHighlight, pal.color(QPalette::Dark)));
        // This line lies on the last row of the fill, so it has to follow the fill. With a title
        // height of 24 the fill covers rows 1 to 22 and the line is drawn on row 22.
        painter->drawLine(0, h - 2, w, h - 2);
        // The closing line sits on the rect's last row, independent of the title height.
        if (title->bottomLine) {
            painter->setPen(midlight);
            painter->drawLine(0, r.bottom(), w, r.bottom());
        }
        // The test is for exactly 1; any other value leaves the title text out. The text begins 11
        // pixels in and is centred above the highlight line.
        if (title->titleText == 1)
            drawDockTitleText(painter, cornerRect(11, 0, r.width() - 11, h - 2), pal, title->title);
        return true;
    }
    case CC_ColorPair:
    case CC_ColorPairSmall: {
        const auto* pair = styleOptionCast<ColorPairStyleOption>(option);
        if (!pair)
            return true;
        // Both sizes share the painting below. They differ only in the sub-element ids, so all
        // sizes and positions come from subElementRect.
        const bool large = control == CC_ColorPair;
        const QRect back =
            subElementRect(SubElement(large ? SE_ColorPairBackground : SE_SmallColorPairBackground), option, widget);
        const QRect front =
            subElementRect(SubElement(large ? SE_ColorPairForeground : SE_SmallColorPairForeground), option, widget);
        const QRect white = subElementRect(
            SubElement(large ? SE_ColorPairDefaultBackground : SE_SmallColorPairDefaultBackground), option, widget);
        const QRect black = subElementRect(
            SubElement(large ? SE_ColorPairDefaultForeground : SE_SmallColorPairDefaultForeground), option, widget);
        painter->fillRect(back, pair->background);
        painter->setBrush(Qt::NoBrush);
        drawOutline(painter, back);
        painter->setPen(extendedPalette()->color(ExtendedRole::WindowBase, pal.color(QPalette::Window)));
        drawOutline(painter, back.adjusted(1, 1, -1, -1));
        // Pen width 0 is a cosmetic pen, one device pixel wide under any painter transform. The
        // black ring one pixel outside the front swatch and the white ring on its edge keep it
        // distinct from the background swatch, whichever two colours are shown. The swatch is
        // painted after the background so that it stays on top where they overlap.
        painter->setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        drawOutline(painter, front.adjusted(-1, -1, 1, 1));
        painter->fillRect(front, pair->foreground);
        painter->setPen(Qt::white);
        drawOutline(painter, front);
        drawColorPairDefaults(painter, white, black);
        return true;
    }
    case CC_ColorSlider: {
        const auto* slider = styleOptionCast<ColorSliderStyleOption>(option);
        if (!slider)
            return true;
        const int thickness = pixelMetric(PM_SliderControlThickness, option, widget);
        const QRect c = widget ? widget->contentsRect() : r;
        // The groove is inset by half a handle at both ends because the handle position names the
        // diamond's left tip, with its centre half a handle further on.
        const int m = slider->halfHandle;
        // The + 1 makes up for QRect::bottom() being top + height - 1. A height of 30 and a
        // thickness of 10 give (29 - 10 + 1) / 2 = 10.
        const int y = (c.bottom() - c.top() - thickness + 1) / 2;
        const QRect groove = cornerRect(c.left() + m, y, c.right() - m, y + thickness - 1);
        painter->fillRect(groove, slider->trackBrush);
        painter->setPen(Qt::darkGray);
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen makes drawRect reach one pixel past the right and bottom of a QRect.
        // Moving only the left and top out by one therefore puts the frame around the groove on
        // all four sides, without covering the track.
        painter->drawRect(cornerRect(c.left() + m - 1, y - 1, groove.right(), groove.bottom()));
        const int pos = slider->handlePosition, y0 = y - 1 - int(styleScale());
        // Top, left, bottom and right tips, each m away from the centre. With pos 40, m 6, y 10
        // and scale 1, y0 is 8 and the tips are (46,8), (40,14), (46,20) and (52,14).
        const QPointF diamond[] = {{double(pos + m), double(y0)},
                                   {double(pos), double(y0 + m)},
                                   {double(pos + m), double(y0 + 2 * m)},
                                   {double(pos + 2 * m), double(y0 + m)}};
        PainterStateGuard hints(painter, true);
        // Needed for the slanted edges; the straight groove frame has already been drawn by now.
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::white);
        painter->setPen(QPen(extendedColor(ExtendedRole::RGBSliderHandleColor, QColor(Qt::black)), 1.1));
        painter->drawPolygon(diamond, 4);
        return true;
    }
    case CC_DualSlider: {
        const auto* dual = styleOptionCast<DualSliderStyleOption>(option);
        if (!dual)
            return true;
        const int x = r.left(), y = r.top(), right = r.right(), bottom = r.bottom(), n = dual->trackMargin;
        painter->setPen(pal.color(QPalette::Midlight));
        painter->setBrush(pal.button());
        painter->drawRect(cornerRect(x, y + n, right - 1, bottom - n - 1));
        // Equals the rect's height less the margin above and below: 20 rows with a margin of 3
        // give 19 - 6 + 1 = 14.
        const int h = bottom - y - 2 * n + 1;
        QColor middle = extendedPalette()->color(ExtendedRole::DualSliderMiddleArea, pal.color(QPalette::Dark));
        // The pressed shade applies only while hovered is also set.
        if (dual->hovered)
            middle = middle.lighter(dual->pressed ? 130 : 120);
        // Without a pen drawRect fills just the rectangle itself. Horizontally the area runs from
        // the left position up to, but not including, the right position: 20 and 80 cover offsets
        // 20 to 79.
        painter->setPen(Qt::NoPen);
        painter->setBrush(middle);
        painter->drawRect(cornerRect(x + dual->leftPosition, y + n + dual->middleInset + 1,
                                     x + dual->rightPosition - 1, bottom - n + dual->middleInset - 1));
        // The widget's own state wins when there is one; the option's state flag is the fallback.
        const bool enabled = widget ? widget->isEnabled() : bool(option->state & State_Enabled);
        const QRect leftBox(x + dual->leftPosition - dual->leftHandleOffset + (isModernStyle() ? 1 : 0), y + n,
                            dual->handleWidth, h);
        const QRect rightBox(x + dual->rightPosition - dual->rightHandleOffset + 1, y + n, dual->handleWidth, h);
        // The handles come after the middle area so that they cover its ends. If the two boxes
        // overlap, the right one ends up on top.
        drawSliderHandleBox(painter, leftBox, option, dual->leftHovered, dual->leftPressed, enabled);
        drawSliderHandleBox(painter, rightBox, option, dual->rightHovered, dual->rightPressed, enabled);
        return true;
    }
    default: return false;
    }
}

// Draws one handle of the range slider as a framed, filled box with three vertical grip lines,
// spaced by the style scale.
void VeltrinStyle::drawSliderHandleBox(QPainter* painter, const QRect& box, const QStyleOption* option, bool hovered,
                                       bool pressed, bool enabled) const
{
    const QPalette& pal = option->palette;
    QColor fill = pal.color(QPalette::Button).lighter(enabled ? 120 : 105);
    // Hover lightens the already lightened base, so the factors multiply: enabled, hovered and
    // pressed gives 1.2 times 1.2, about 1.44 times the button colour's brightness. A disabled
    // handle ignores both flags.
    if (enabled && hovered)
        fill = fill.lighter(pressed ? 120 : 110);
    PainterStateGuard guard(painter);
    painter->setPen(extendedPalette()->color(ExtendedRole::SliderFrame, pal.color(QPalette::Active, QPalette::Mid)));
    painter->setBrush(fill);
    // Shrinking by one keeps the pen's right and bottom edges on the last pixels inside the box.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    const double s = styleScale();
    // A box from 0 to 10 has its centre line at (0 + 10 - 1) / 2 + 1 = 5, and at scale 1 the
    // others fall on 3 and 7. The inset is 0 at scale 1 and grows to 1 at scale 2, on top of the
    // one pixel that clears the frame.
    const int cx = (box.left() + box.right() - 1) / 2 + 1, step = int(2 * s), inset = int(s / 2);
    painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
    for (int gx : {cx, cx + step, cx - step})
        painter->drawLine(gx, box.top() + inset + 1, gx, box.bottom() - inset - 1);
}

// Changes just the weight of the painter's current font, so family and size follow whatever the
// caller has set. The title is not elided: one wider than the rect is cut off at its edge.
void VeltrinStyle::drawDockTitleText(QPainter* painter, const QRect& rect, const QPalette& palette,
                                     const QString& title)
{
    PainterStateGuard guard(painter, true);
    QFont bold = painter->font();
    bold.setWeight(75);
    painter->setFont(bold);
    painter->setPen(palette.color(QPalette::WindowText));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, title);
}

// Paints the white swatch first, so the black one covers it where they overlap. Each gets an
// outline in the opposite colour, which keeps it visible on a light or a dark surface.
void VeltrinStyle::drawColorPairDefaults(QPainter* painter, const QRect& white, const QRect& black)
{
    PainterStateGuard guard(painter);
    painter->fillRect(white, Qt::white);
    painter->setPen(Qt::black);
    drawOutline(painter, white);
    painter->fillRect(black, Qt::black);
    painter->setPen(Qt::white);
    drawOutline(painter, black);
}

} // namespace Veltrin::Style
