// Classic painting of progress bars, scroll-bar parts, the size grip,
// splitters, tool bars, shaped frames, the combo-box label and view items.
#include "style/ClassicPainting.h"
#include "style/StyleElements.h"
#include "style/VeltrinStyle.h"

#include <QMainWindow>
#include <algorithm>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

namespace Veltrin::Style {

namespace {

// Rotates the painter so that a vertical (or mirrored) bar paints like a
// left-to-right horizontal one; returns the rectangle in the new coordinates.
QRect orientBar(QPainter* painter, const QRect& r, bool vertical, bool flip)
{
    QRect out = r;
    if (vertical) {
        // With flip the new x axis climbs from the bottom edge: a point (x, y) lands at (y, height
        // - x). On a 20 x 100 bar at the origin, x = 0 is the bottom and x = 100 the top.
        if (flip) {
            painter->translate(0, r.height());
            painter->rotate(-90);
        } else {
            // Without flip the x axis runs down from the top edge, as (x, y) lands at (width - y,
            // x).
            painter->translate(r.width(), 0);
            painter->rotate(90);
        }
        // Width and height change places, so a 20 x 100 bar is handled as 100 x 20 and width() is
        // the bar's length whatever its orientation.
        out.setSize(QSize(r.height(), r.width()));
    } else if (flip) {
        // The half turn mirrors y as well as x. The evenly inset progress blocks do not show that,
        // but text would stand on its head, so the label code leaves horizontal bars unrotated.
        painter->translate(r.width(), r.height());
        painter->rotate(180);
    }
    return out;
}

} // namespace

// Paints one element and returns true; false comes back only for elements outside the switch. An
// option of the wrong type also gives true with nothing painted, so true means that the element
// belongs here, not that something was drawn.
bool VeltrinStyle::drawBarsAndFrames(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget, bool fakeEnabled) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    // These are the last pixels inside the rectangle. QPainter::drawRect with a one-pixel pen
    // reaches one pixel beyond the width and height, so a box ending at x2 - 1 has its outline on
    // x2. A box that ends at x2, or starts at x1 - 1, has that side outside the rectangle, where a
    // clip to r removes it.
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    // Taken from the active group, so these borders keep their colour when the window loses focus
    // or the widget is disabled.
    const QColor midlightActive = pal.color(QPalette::Active, QPalette::Midlight);
    const QString shape = widgetShape(widget);

    switch (element) {
    case CE_ProgressBarGroove: {
        if (!qstyleoption_cast<const QStyleOptionProgressBar*>(option))
            return true;
        PainterStateGuard guard(painter);
        painter->setPen(mixColors(midlightActive, pal.color(QPalette::Active, QPalette::Window), 75));
        painter->setBrush(
            extendedColor(ExtendedRole::ProgressBarBackground, pal.color(QPalette::Active, QPalette::Button)));
        painter->drawRect(cornerRect(x1, y1, x2 - 1, y2 - 1));
        return true;
    }
    case CE_ProgressBarContents: {
        const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
        if (!bar)
            return true;
        // A range of 0 to 0 is Qt's sign for a busy bar without known progress. Another empty
        // range, such as 5 to 5, is not busy and ends with length 0, so it draws nothing.
        const bool busy = bar->minimum == 0 && bar->maximum == 0;
        if (!busy && bar->progress == -1)
            return true;
        const bool vertical = bar->orientation == Qt::Vertical;
        // True when the fill starts at the right or at the bottom. A vertical bar fills upwards by
        // default, a right-to-left one leftwards, and invertedAppearance turns either round.
        const bool inverted = ((bar->direction == Qt::RightToLeft) || vertical) != bar->invertedAppearance;
        PainterStateGuard guard(painter, true);
        const QRect b = orientBar(painter, r, vertical, inverted);
        const int d = int(m_scale);
        // The margin on each side is d plus one pixel for the groove's border. At scale 1 a bar
        // 104 pixels long leaves 100 for the blocks, beginning 2 pixels in.
        const int avail = std::max(0, b.width() - 2 * d - 2);
        const int interior = b.left() + d + 1;
        int start = interior;
        qint64 length = 0;
        if (!busy) {
            // The 64-bit arithmetic keeps wide ranges and the product with avail from overflowing
            // int. Progress 50 in 0 to 100 over 100 pixels gives length 50; a value below the
            // minimum is clamped to 0 and paints nothing.
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            // Values outside the range never fill more than the groove.
            if (range != 0)
                length = std::clamp((qint64(bar->progress) - bar->minimum) * avail / range, qint64(0), qint64(avail));
        } else {
            const int chunk = pixelMetric(PixelMetric(PM_BusyChunkLength), option, widget);
            // The cycle includes the chunk's own length so that it slides fully in and out. With
            // avail 100 and chunk 30 it is 130: step 0 puts the chunk just before the interior,
            // step 129 leaves its first pixel on the last interior one. The check that follows
            // also prevents a remainder by zero.
            const int cycle = avail + chunk;
            if (cycle <= 0)
                return true; // nothing to slide along
            length = chunk;
            start = interior - chunk + (m_animationStep % cycle);
        }
        if (length <= 0)
            return true;
        painter->setPen(Qt::NoPen);
        painter->setBrush(extendedColor(ExtendedRole::ProgressBarItem, QColor(Qt::gray)));
        const int top = b.top() + d + 1, bottom = b.bottom() - d - 1;
        // The sliding chunk stays inside the groove's interior.
        const QRect band = cornerRect(start, top, int(start + length - 1), bottom) &
                           cornerRect(interior, top, interior + avail - 1, bottom);
        // Happens for a busy bar at step 0 of its cycle, when the whole chunk still lies before
        // the interior.
        if (band.isEmpty())
            return true;
        // The clip is set after the rotation and so is in bar coordinates. It trims the blocks at
        // both ends of the band, which lets the loop draw whole squares.
        painter->setClipRect(band, Qt::ReplaceClip);
        const int k = b.height() - 2 * d - 2;
        if (k <= 0)
            return true;
        // Blocks are squares of side k with a gap of d. At k = 10 and d = 1 a length of 50 puts
        // them at 0, 11, 22, 33 and 44, the last one cut to 6 pixels. The lower bound of 1 keeps
        // the division and the loop going forward.
        const int step = std::max(1, k + d);
        // Only blocks that meet the band are drawn.
        int offset = std::max(0, (band.left() - start) / step * step);
        // The first pass needs no test: the band is not empty, so the starting offset is already
        // below length and the block there reaches the band.
        do {
            painter->drawRect(QRect(start + offset, top, k, k));
            offset += step;
        } while (offset < length && start + offset <= band.right());
        return true;
    }
    case CE_ProgressBarLabel: {
        const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
        if (!bar || (bar->minimum == 0 && bar->maximum == 0))
            return true;
        PainterStateGuard guard(painter, true);
        QFont font;
        font.setWeight(75);
        painter->setFont(font);
        const bool vertical = bar->orientation == Qt::Vertical;
        // Vertical text is turned by bottomToTop, whereas the contents are turned by
        // invertedAppearance. The two axes can therefore run against each other, which reversed
        // accounts for.
        const QRect b = vertical ? orientBar(painter, r, true, bar->bottomToTop) : r;
        const int width = b.width();
        // Pixels of the label's axis that count as filled: 30 in 0 to 100 on a width of 200 gives
        // 60. The lower bound of 1 avoids a division by zero for an empty range.
        const int p = int(double(bar->progress - bar->minimum) / std::max(1, bar->maximum - bar->minimum) * width);
        const bool ltr = bar->direction == Qt::LeftToRight;
        // True when the fill begins at the far end of the text's axis. For a vertical bar that is
        // so when the text climbs while the fill descends, or the other way round; for a
        // horizontal one when the fill starts at the right.
        const bool reversed = vertical ? bar->invertedAppearance == bar->bottomToTop
                                       : (ltr && bar->invertedAppearance) || (!ltr && !bar->invertedAppearance);
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignAbsolute;
        const QRectF textRect(b);
        // The documented pens, unless one of them would vanish on what lies
        // behind it (light chunks of the light themes, dim disabled text).
        const double least = enabled ? 4.5 : 2.5;
        const QColor documentedText = pal.color(QPalette::Text), documentedBright = pal.color(QPalette::BrightText);
        const QColor text = readableOn(
            extendedColor(ExtendedRole::ProgressBarBackground, pal.color(QPalette::Active, QPalette::Button)),
            documentedText, documentedBright, least);
        // The same two candidates in opposite order, and measured against the block colour,
        // because this pen writes over the filled part.
        const QColor bright = readableOn(extendedColor(ExtendedRole::ProgressBarItem, QColor(Qt::gray)),
                                         documentedBright, documentedText, least);
        // Progress outside the range has no split point, so the text gets a single pen: the
        // groove's below the minimum, the blocks' above the maximum.
        if (p < 0 || p > width) {
            painter->setPen(p < 0 ? text : bright);
            painter->drawText(textRect, flags, bar->text);
            return true;
        }
        // The text is drawn twice at the same place, the second time clipped to the part left of
        // the split, so a letter can change colour midway. With width 200 and p = 60 the split
        // lies at 60, or at 140 when reversed, where the filled part is on the right. Both passes
        // must share rectangle and flags to coincide.
        painter->setPen(reversed ? bright : text);
        painter->drawText(textRect, flags, bar->text);
        painter->setClipRect(cornerRect(b.left(), b.top(), b.left() + (reversed ? width - p : p) - 1, b.bottom()),
                             Qt::IntersectClip);
        painter->setPen(reversed ? text : bright);
        painter->drawText(textRect, flags, bar->text);
        return true;
    }
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return true;
        const bool horizontal = bar->orientation == Qt::Horizontal;
        // Right-to-left swaps the ends of horizontal bars only.
        const bool swapped = horizontal && bar->direction == Qt::RightToLeft;
        // True for the button at the left or top end. In a right-to-left horizontal bar that is
        // the add button, not the subtract button.
        const bool first = (element == CE_ScrollBarSubLine) != swapped;
        const bool over = shape == QLatin1String("ScrollOver");
        // The "ScrollOver" shape gives up one more pixel at the far end, which is then filled with
        // a line in the window colour.
        const int k = over ? 2 : 1;
        QRect box;
        if (horizontal)
            box = first ? cornerRect(x1, y1, x2, y2 - 1) : cornerRect(x1 - 1, y1, x2 - k, y2 - 1);
        else
            box = first ? cornerRect(x1, y1, x2 - 1, y2) : cornerRect(x1, y1 - 1, x2 - 1, y2 - k);
        PainterStateGuard guard(painter);
        if (over && !first) {
            painter->setPen(QPen(pal.color(QPalette::Window), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            if (horizontal)
                painter->drawLine(x2, y1, x2, y2);
            else
                painter->drawLine(x1, y2, x2, y2);
        }
        painter->setPen(midlightActive);
        painter->setBrush(pal.window());
        // The box sticks out of r on the side facing the groove, and this clip removes that
        // border, so the button joins the groove without a dividing line.
        painter->setClipRect(r, Qt::ReplaceClip);
        painter->drawRect(box);
        QColor arrow = extendedPalette()->color(ExtendedRole::SliderArrow, pal.color(QPalette::BrightText));
        // The arrow brightens only under the mouse, by 10 percent, or 20 while pressed or on; a
        // press without hover changes nothing.
        if (enabled && (state & State_MouseOver))
            arrow = arrow.lighter((state & (State_Sunken | State_On)) ? 120 : 110);
        const bool mini = shape == QLatin1String("ScrollMini");
        const int offset = int((mini ? 1 : 2) * m_scale);
        // Both sizes are cut to whole pixels after scaling. At scale 1.5 the count is 3 for
        // "ScrollMini", 4 for "ScrollMidi" and 6 otherwise; at a very small scale it can reach 0,
        // and no arrow is drawn.
        const int count = int((mini ? 2 : shape == QLatin1String("ScrollMidi") ? 3 : 4) * m_scale);
        if (count > 0) {
            painter->setPen(arrow);
            // The codes used here are 0 for the left end, 1 for the top, 2 for the right and 3 for
            // the bottom.
            const int direction = horizontal ? (first ? 0 : 2) : (first ? 1 : 3);
            drawArrowLines(painter, QPoint((x1 + x2) / 2, (y1 + y2) / 2), count, offset, direction);
        }
        return true;
    }
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return true;
        PainterStateGuard guard(painter);
        painter->setPen(midlightActive);
        painter->setBrush(pal.window());
        painter->setClipRect(r, Qt::ReplaceClip);
        // Both short sides of this box fall outside the clip, so only the two long borders show
        // and the page areas run on into the buttons and the slider.
        painter->drawRect(bar->orientation == Qt::Horizontal ? cornerRect(x1 - 1, y1, x2, y2 - 1)
                                                             : cornerRect(x1, y1 - 1, x2 - 1, y2));
        return true;
    }
    case CE_ScrollBarSlider: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar || !r.isValid())
            return true;
        QColor fill = pal.color(QPalette::Button);
        if (state & State_MouseOver)
            fill = fill.lighter((state & (State_Sunken | State_On)) ? 120 : 110);
        const bool horizontal = bar->orientation == Qt::Horizontal;
        // Leaves one pixel of groove visible along each long side, while the ends of the slider
        // use the full length of r.
        const QRect s = horizontal ? cornerRect(x1, y1 + 1, x2 - 1, y2 - 2) : cornerRect(x1 + 1, y1, x2 - 2, y2 - 1);
        PainterStateGuard guard(painter);
        painter->setPen(
            extendedPalette()->color(ExtendedRole::SliderFrame, pal.color(QPalette::Active, QPalette::Mid)));
        painter->setBrush(fill);
        painter->drawRect(s);
        painter->setPen(midlightActive);
        // Insets the grip lines from the long sides by 0, 1 or 2 scaled pixels, so the narrower
        // shapes keep lines of usable length.
        const int f = shape == QLatin1String("ScrollMini") ? 0 : shape == QLatin1String("ScrollMidi") ? 1 : 2;
        const int g = int(f * m_scale), sp = int(2 * m_scale);
        if (horizontal) {
            // Three grip lines stand around the middle, sp apart. At scale 1 a slider from x = 0
            // to 40 has c = 19 and lines at 18, 20 and 22.
            const int c = (s.left() + s.right()) / 2;
            for (int x : {c + 1, c + 1 + sp, c + 1 - sp})
                painter->drawLine(x, s.top() + g + 1, x, s.bottom() - g);
        } else {
            const int c = (s.top() + s.bottom()) / 2;
            for (int y : {c + 1, c + 1 + sp, c + 1 - sp})
                painter->drawLine(s.left() + g + 1, y, s.right() - g, y);
        }
        return true;
    }
    case CE_SizeGrip: {
        // The order of the tests sets the priority: disabled wins over pressed, and pressed over
        // hover.
        const char* name = !enabled                    ? "skin/statusbar-resizeico-disabled.png"
                           : (state & State_Sunken)    ? "skin/statusbar-resizeico-clicked.png"
                           : (state & State_MouseOver) ? "skin/statusbar-resizeico-hover.png"
                                                       : "skin/statusbar-resizeico.png";
        QPixmap grip;
        if (loadPixmap(name, &grip))
            painter->drawPixmap(x1, y1 - 5, grip);
        return true;
    }
    case CE_Splitter: {
        if (enabled && (state & State_MouseOver))
            painter->fillRect(r, extendedPalette()->color(ExtendedRole::Splitter1, QColor(255, 255, 255, 128)));
        const int w = r.width(), h = r.height();
        // State_Horizontal describes the splitter, not its handle: a horizontal splitter has an
        // upright handle and so gets an upright grip. The grip is 3 pixels thick, a third of the
        // handle long and centred, for example 100 pixels starting 50 before the middle of a
        // 300-pixel handle.
        if (!(state & State_Horizontal))
            drawSimpleToolBarHandle(painter, option, QRect((x1 + x2) / 2 - w / 6, y1 + (y2 - y1 - 1) / 2, w / 3, 3),
                                    Qt::Vertical, widget);
        else
            drawSimpleToolBarHandle(painter, option, QRect(x1 + (x2 - x1 - 1) / 2, (y1 + y2) / 2 - h / 6, 3, h / 3),
                                    Qt::Horizontal, widget);
        return true;
    }
    case CE_ToolBar: {
        const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
        if (!bar)
            return true;
        if (shape == QLatin1String("TopBar") || bar->lineWidth == 0)
            return true;
        if (shape == QLatin1String("ToolBar")) {
            PainterStateGuard guard(painter, true);
            painter->setClipRect(r);
            QRect t = r;
            // Each area pushes a different side of the dark outline out of the clip: left and
            // right bars lose top and bottom, top bars lose the top, and bottom bars lose the
            // bottom. The light outline lies one pixel further in.
            switch (bar->toolBarArea) {
            case Qt::LeftToolBarArea:
            case Qt::RightToolBarArea: t = cornerRect(x1, y1 - 1, x2 - 1, y2); break;
            case Qt::TopToolBarArea: t = cornerRect(x1, y1 - 1, x2 - 1, y2 - 1); break;
            case Qt::BottomToolBarArea: t = cornerRect(x1, y1, x2 - 1, y2); break;
            default: break;
            }
            painter->setBrush(Qt::NoBrush);
            painter->setPen(pal.color(QPalette::Dark));
            painter->drawRect(t);
            painter->setPen(pal.color(QPalette::Light));
            painter->drawRect(t.adjusted(1, 1, -1, -1));
            return true;
        }
        const QColor lineColor = classicColors(option, widget).lineColor;
        const QColor light = pal.color(QPalette::Window).lighter(104);
        // Tells where this row or column of tool bars stands among those of its area. The cases
        // below use it to choose between a single dark edge line and a dark and light pair.
        const QStyleOptionToolBar::ToolBarPosition pos = bar->positionOfLine;
        const bool middle = pos == QStyleOptionToolBar::Middle, end = pos == QStyleOptionToolBar::End;
        const bool beginning = pos == QStyleOptionToolBar::Beginning, only = pos == QStyleOptionToolBar::OnlyOne;
        PainterStateGuard guard(painter);
        auto line = [&](const QColor& color, int ax, int ay, int bx, int by) {
            painter->setPen(color);
            painter->drawLine(ax, ay, bx, by);
        };
        switch (bar->toolBarArea) {
        case Qt::BottomToolBarArea:
            if (middle || end)
                line(lineColor, x1, y2, x2, y2);
            if (only || beginning) {
                line(lineColor, x1, y2 - 1, x2, y2 - 1);
                line(light, x1, y2, x2, y2);
            }
            // The last row of the bottom area has the pair at its top edge; the other rows have
            // just a light line there.
            if (end) {
                line(lineColor, x1, y1, x2, y1);
                line(light, x1, y1 + 1, x2, y1 + 1);
            } else {
                line(light, x1, y1, x2, y1);
            }
            break;
        case Qt::TopToolBarArea:
            if (beginning || middle)
                line(lineColor, x1, y2, x2, y2);
            // In the top area the pair moves to the bottom edge of the last or only row, and
            // earlier rows end in a single dark line.
            if (end || only) {
                line(light, x1, y2, x2, y2);
                line(lineColor, x1, y2 - 1, x2, y2 - 1);
            }
            line(light, x1, y1, x2, y1);
            break;
        case Qt::RightToolBarArea:
            if (middle || end)
                line(lineColor, x2, y1, x2, y2);
            if (end || only) {
                line(lineColor, x1, y1, x1, y2);
                line(light, x1 + 1, y1, x1 + 1, y2);
            } else {
                line(light, x1, y1, x1, y2);
            }
            break;
        case Qt::LeftToolBarArea:
            if (middle || end) {
                line(light, x1, y1, x1, y2);
                if (end) {
                    line(lineColor, x2 - 1, y1, x2 - 1, y2);
                    line(light, x2, y1, x2, y2);
                    // Leaves the tool bar switch, not just the if, so the single dark line below
                    // does not paint over the light half of the pair at x2.
                    break;
                }
            }
            line(lineColor, x2, y1, x2, y2);
            break;
        default: break;
        }
        return true;
    }
    case CE_ShapedFrame: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame)
            return true;
        int lw = frame->lineWidth, mlw = frame->midLineWidth;
        // A widget can keep its unscaled line widths through the "IgnoreScale" property; without a
        // widget they are scaled. Rounding turns a width of 1 at scale 1.5 into 2.
        if (!(widget && widget->property("IgnoreScale").toBool())) {
            lw = qRound(lw * m_scale);
            mlw = qRound(mlw * m_scale);
        }
        const bool sunken = state & State_Sunken;
        // A frame that is neither sunken nor raised is plain and gets a flat midlight line instead
        // of the two-tone shading.
        const bool shaded = state & (State_Sunken | State_Raised);
        switch (frame->frameShape) {
        case QFrame::Box:
            if (shaded)
                qDrawShadeRect(painter, r, pal, sunken, lw, mlw);
            else
                drawPlainFrame(painter, r, midlightActive, lw);
            break;
        case QFrame::Panel:
            if (shaded)
                qDrawShadePanel(painter, r, pal, sunken, lw);
            else
                drawPlainFrame(painter, r, midlightActive, lw);
            break;
        case QFrame::WinPanel:
            if (shaded)
                qDrawWinPanel(painter, r, pal, sunken);
            else
                drawPlainFrame(painter, r, midlightActive, lw);
            break;
        case QFrame::HLine:
        case QFrame::VLine: {
            // The two points must agree in y for HLine and in x for VLine, since qDrawShadeLine
            // draws nothing for a slanted line.
            QPoint p1, p2;
            if (frame->frameShape == QFrame::HLine) {
                p1 = QPoint(x1, y1 + (y2 - y1 + 1) / 2);
                p2 = QPoint(x2 + 1, p1.y());
            } else {
                p1 = QPoint(x1 + (x2 - x1 + 1) / 2, y1);
                p2 = QPoint(p1.x(), y2 + 1);
            }
            if (shaded) {
                qDrawShadeLine(painter, p1, p2, pal, sunken, lw, mlw);
            } else {
                PainterStateGuard guard(painter);
                painter->setPen(QPen(midlightActive, lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                painter->drawLine(p1, p2);
            }
            break;
        }
        case QFrame::StyledPanel:
            (widget ? widget->style() : proxy())->drawPrimitive(PE_Frame, option, painter, widget);
            break;
        default: break;
        }
        return true;
    }
    case CE_ComboBoxLabel: {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!combo)
            return true;
        // Asked through the proxy, so a wrapping style that moves the edit field moves the label
        // with it.
        QRect edit = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
        PainterStateGuard guard(painter);
        painter->setClipRect(edit);
        if (!combo->currentIcon.isNull()) {
            const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
            const QPixmap pixmap = combo->currentIcon.pixmap(topLevelWindowHandle(widget), combo->iconSize, mode);
            QRect iconRect(edit);
            iconRect.setWidth(combo->iconSize.width() + 4);
            iconRect = alignedRect(combo->direction, Qt::AlignLeft | Qt::AlignVCenter, iconRect.size(), edit);
            if (combo->editable)
                painter->fillRect(iconRect, pal.brush(QPalette::Base));
            proxy()->drawItemPixmap(painter, iconRect, Qt::AlignCenter, pixmap);
            // The text area is shifted, not narrowed: with a 16-pixel icon it moves 20 pixels away
            // from the icon's side. The clip stays on the original edit field and cuts off what
            // would run past it.
            if (combo->direction == Qt::RightToLeft)
                edit.translate(-4 - combo->iconSize.width(), 0);
            else
                edit.translate(combo->iconSize.width() + 4, 0);
        }
        // An editable combo box shows its text in its own line edit, so drawing it here would
        // double it.
        if (!combo->currentText.isEmpty() && !combo->editable)
            proxy()->drawItemText(painter, edit.adjusted(1, 0, -1, 0),
                                  visualAlignment(combo->direction, Qt::AlignLeft | Qt::AlignVCenter), pal, enabled,
                                  combo->currentText);
        return true;
    }
    case CE_ItemViewItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (!item)
            return true;
        const QWidget* target = fakeEnabled ? nullptr : widget;
        if (item->icon.isNull()) {
            // The qualified call runs the base class's painting directly instead of being
            // dispatched to the overriding style again.
            commonPainter(painter, [&] { QCommonStyle::drawControl(element, option, painter, target); });
            return true;
        }
        // The option is const and the icon is shared, so the extra pixmaps go into a copy; QIcon
        // detaches on change and the item's own icon stays as it was. Each available size is
        // added, so that QIcon need not derive a selected version from the normal one.
        QStyleOptionViewItem copy = *item;
        // Selected items show the untinted icon.
        for (const QSize& size : item->icon.availableSizes(QIcon::Normal, QIcon::Off))
            copy.icon.addPixmap(item->icon.pixmap(size, QIcon::Normal, QIcon::Off), QIcon::Selected, QIcon::Off);
        commonPainter(painter, [&] { QCommonStyle::drawControl(element, &copy, painter, target); });
        return true;
    }
    default: return false;
    }
}

} // namespace Veltrin::Style
