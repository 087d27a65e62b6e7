// Shadow themes: complex-control painting. Framed input fields (spin boxes
// with an inner shadow, combo boxes), flat scroll bars, sliders with round
// handles and the family's dock frames, title strip, colour slider and range
// slider. Tool buttons and the rest are the Modern painting.
#include "style/ApplicationStyle.h"
#include "style/ClassicPainting.h"
#include "style/ModernStyles.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyleOption>
#include <QWidget>

namespace Veltrin::Style {

// Control types handled here return at once. Everything else, including a call with a null option
// or painter, falls through to the Modern painting at the end.
void ModernDarkShadow::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    FakeEnabledScope fake(option, widget);
    if (option && painter) {
        switch (control) {
        case CC_SpinBox: drawShadowSpinBox(option, painter, widget); return;
        case CC_ComboBox: drawShadowComboBox(option, painter, widget); return;
        case CC_ScrollBar: drawFlatScrollBar(option, painter, widget, true); return;
        case CC_Slider: drawRoundHandleSlider(option, painter, widget, true); return;
        default:
            // The custom painter answers false for numbers it does not know, and those then reach
            // the Modern painting.
            if (control > CC_CustomBase && drawShadowCustomComplex(unsigned(control), option, painter, widget))
                return;
            break;
        }
    }
    ModernStyle::drawComplexControl(control, option, painter, widget);
}

// Paints in layers whose order matters: the frame with its fill, then a translucent shade over it,
// then a smaller background-coloured rectangle that hides the shade except along the top and
// right. The down arrow comes last.
void ModernDarkShadow::drawShadowSpinBox(const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const
{
    if (!qstyleoption_cast<const QStyleOptionSpinBox*>(option))
        return;
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    const bool active = enabled && (state & (State_MouseOver | State_Sunken | State_On));
    const bool focus = state & State_HasFocus;
    const bool box = boolProperty(widget, "boxBorder");
    const QString theme = applicationStyleName();
    // Strength of the inner shadow as an alpha value. 0 switches the shadow off while the box is
    // hovered, pressed or on; otherwise the light theme gets 0.05, the mid theme 0.1 and any other
    // theme 0.2.
    const double a = active                                        ? 0
                     : theme == QLatin1String("ModernLightShadow") ? 0.05
                     : theme == QLatin1String("ModernMidShadow")   ? 0.1
                                                                   : 0.2;
    // Focus wins with a width of 2. Without it a "boxBorder" field keeps exactly 1 at any scale,
    // while the rounded field takes the scaled width rounded to whole pixels.
    const double pw = focus || box ? (focus ? 2.0 : 1.0) : qRound(scaled(1));
    const QRect& r = option->rect;
    // Half the pen width in on each side, because the pen is centred on the outline. With a width
    // of 2, a 100 by 24 rectangle at the origin gives 1, 1, 98 by 22, and the stroke ends exactly
    // at the rectangle's edge.
    const QRectF f(r.x() + pw / 2, r.y() + pw / 2, r.width() - pw, r.height() - pw);
    PainterStateGuard guard(painter, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(
        QPen(focus || active ? ext(ExtendedRole::OnKeyBoardFocusColor) : ext(ExtendedRole::ComboBoxFrameColor), pw,
             Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(active ? ext(ExtendedRole::ComboboxHoveredColor) : ext(ExtendedRole::ComboboxNormalColor));
    const double radius = scaled(4);
    if (box) {
        painter->drawRect(f);
    } else {
        painter->drawRoundedRect(f, radius, radius);
        // Besides skipping an invisible shade, the test keeps the division by the width below from
        // meeting zero.
        if (a != 0 && f.width() > 0) {
            // An inner shadow, darkest near the top-right corner, showing as a
            // band along the top and the right inside the frame.
            const double p = std::max(0.0, std::min(f.width(), f.height())) * 0.5 / f.width();
            QRadialGradient shade(QPointF(f.x() + f.width() + 1, f.y() + 1), f.width());
            auto black = [](double alpha) { return QColor::fromRgbF(0, 0, 0, std::clamp(alpha, 0.0, 1.0)); };
            shade.setColorAt(0, black(a));
            shade.setColorAt(p, black(a));
            shade.setColorAt(p + 0.2 * (1 - p), black(0.9 * a));
            shade.setColorAt(p + 0.8 * (1 - p), black(0.1 * a));
            shade.setColorAt(1, black(0));
            painter->setPen(Qt::NoPen);
            painter->setBrush(shade);
            painter->drawRoundedRect(f, radius, radius);
            // Covers the shade apart from the visible band. With a pen width of 1 the margins
            // inside the frame rectangle are 2.5 at the top and right but 0.5 at the left and
            // bottom. The pen is still off here, so no second outline appears.
            painter->setBrush(ext(ExtendedRole::SpinBoxBackgroundColor));
            painter->drawRoundedRect(
                QRectF(f.x() + pw / 2, f.y() + pw / 2 + 2, f.width() - pw - 2, f.height() - pw - 2), radius, radius);
        }
    }
    // The arrow is opt-in through a widget property. It is placed by fixed scaled offsets from the
    // centre of the down button's rectangle, so a change to that sub-control's geometry moves it
    // too.
    if (boolProperty(widget, "SpinBoxDownArrow")) {
        const QRect d = subControlRect(CC_SpinBox, option, SC_SpinBoxDown, widget);
        const QString path = applicationImage(enabled ? QStringLiteral("components/arrow_down-normal.svg")
                                                      : QStringLiteral("components/arrow_down-disabled.svg"));
        drawLightenedPixmap(painter, path, theme == QLatin1String("ModernGray") ? 150 : 100,
                            d.center().x() - scaled(6), d.center().y() + scaled(1));
    }
}

// Frame and arrow are both placed through subControlRect, not from the option's rectangle
// directly, so the painting follows the style's combo box layout. The text is not painted here.
void ModernDarkShadow::drawShadowComboBox(const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return;
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    const bool active = enabled && (state & (State_MouseOver | State_Sunken | State_On));
    const bool focus = state & State_HasFocus;
    // Matches the spin box: 2 with keyboard focus, otherwise one scaled pixel rounded to a whole
    // number. The rectangle below is inset by half of it to keep the stroke inside the frame.
    const double pw = focus ? 2.0 : qRound(scaled(1));
    PainterStateGuard guard(painter, true);
    painter->setBrush(active                   ? ext(ExtendedRole::ComboboxHoveredColor)
                      : (state & State_Sunken) ? ext(ExtendedRole::ComboboxClickedColor)
                                               : ext(ExtendedRole::ComboboxNormalColor));
    // The frame turns blue while hovered and while it has the keyboard focus.
    painter->setPen(
        QPen(active || focus ? ext(ExtendedRole::OnKeyBoardFocusColor) : ext(ExtendedRole::ComboBoxFrameColor), pw,
             Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect f = subControlRect(CC_ComboBox, option, SC_ComboBoxFrame, widget);
    painter->drawRoundedRect(QRectF(f.x() + pw / 2, f.y() + pw / 2, f.width() - pw, f.height() - pw), scaled(4),
                             scaled(4));
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect a = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    // Disabled takes precedence. The "checked" image is for an active box that cannot be edited;
    // an editable one keeps the normal arrow even while hovered.
    const char* arrow = !enabled ? "disabled" : active && !combo->editable ? "checked" : "normal";
    drawLightenedPixmap(painter,
                        applicationImage(QStringLiteral("topbar/arrow_down-%1.svg").arg(QLatin1String(arrow))),
                        applicationStyleName() == QLatin1String("ModernDarkShadow") ? 150 : 100,
                        a.center().x() - scaled(4), a.center().y() + scaled(1));
}

// Returns true for each control number it knows, even if the option turns out to be of the wrong
// type and nothing is drawn, so the Modern painting does not step in for it. False is reserved for
// unknown numbers.
bool ModernDarkShadow::drawShadowCustomComplex(unsigned control, const QStyleOptionComplex* option, QPainter* painter,
                                               const QWidget* widget) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    // QRect's right and bottom name the last pixel inside, not the edge after it: a 100 by 20
    // rectangle at the origin gives 99 and 19. Lines drawn to these values therefore stay inside.
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    const double s = styleScale();
    switch (control) {
    case CC_MainWindowSeparators: drawDockSeparators(option, painter, true); return true;
    case CC_LineDockPanel: {
        const auto* dock = styleOptionCast<LineDockStyleOption>(option);
        if (!dock)
            return true;
        PainterStateGuard guard(painter);
        const QRect area = widget ? widget->rect() : r;
        // The fill goes down before the edge lines so that it cannot cover them, and its corners
        // start one pixel in at the left and right.
        painter->fillRect(cornerRect(area.left() + 1, area.top(), area.right() - 1, area.bottom()), pal.base());
        painter->setPen(pal.color(QPalette::Midlight));
        const QLine bottom(l, b, rr, b), top(l, t, rr, t), left(l, t, l, b), right(rr, t, rr, b);
        // The dock area decides which edges get a line. The option's left, right, top and bottom
        // values act as switches for those lines, not as coordinates.
        switch (dock->dockArea) {
        case Qt::LeftDockWidgetArea:
            painter->drawLine(bottom);
            if (dock->left > 0)
                painter->drawLine(left);
            if (dock->right > 0)
                painter->drawLine(right);
            if (dock->separatorRect.isValid())
                painter->drawLine(dock->separatorRect.left(), dock->separatorRect.bottom(),
                                  dock->separatorRect.right(), dock->separatorRect.bottom());
            break;
        case Qt::RightDockWidgetArea:
            painter->drawLine(bottom);
            // On this side a value of 0 asks for the left line, whereas the left dock area tests
            // for a value above 0.
            if (dock->left == 0)
                painter->drawLine(left);
            if (dock->right > 0)
                painter->drawLine(right);
            break;
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            painter->drawLine(-1, -4, -1, b);
            painter->drawLine(rr, -4, rr, b);
            if (dock->top > 0)
                painter->drawLine(top);
            if (dock->bottom > 0)
                painter->drawLine(bottom);
            break;
        // A panel in none of the four areas gets both side lines and no top or bottom line.
        default:
            painter->drawLine(left);
            painter->drawLine(right);
            break;
        }
        return true;
    }
    case CC_FloatingDockPanel: {
        if (!isComplexOption(option))
            return true;
        PainterStateGuard guard(painter, true);
        // Corner radius, rounded to whole pixels: 9 at scale 1 and 13 at scale 1.5.
        const double k = qRound(8 * s + 1);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(pal.color(QPalette::Midlight));
        painter->setBrush(pal.base());
        painter->drawRoundedRect(QRectF(l + 0.5, t + 0.5, r.width() - 1, r.height() - 1), k, k);
        // A panel with the "LUT" property gets a header strip in the window colour. At scale 1 it
        // ends at y = 25: the rounded rectangle spans 2 to 25, and the plain one from 14 to 25
        // squares off its lower corners, so that just the upper ones look round.
        if (widget && widget->property("LUT").toBool()) {
            const int hh = int(27 * s - 2), u = int(27 * s * 0.5);
            const int w = r.width();
            painter->setPen(Qt::NoPen);
            painter->setBrush(pal.window());
            painter->drawRoundedRect(QRectF(1, 2, w - 2, hh - 2), k, k);
            painter->drawRect(QRectF(1, u + 1, w - 3, hh - u - 1));
            painter->setPen(pal.color(QPalette::Midlight));
            painter->drawLine(QPointF(1, hh), QPointF(w - 2, hh));
        }
        return true;
    }
    case CC_DockTitle: {
        const auto* title = styleOptionCast<DockTitleStyleOption>(option);
        if (!title)
            return true;
        const int th = title->titleHeight, w = r.width();
        const QColor background = ext(ExtendedRole::TabBackgroundColor);
        PainterStateGuard guard(painter, true);
        if (title->rounded) {
            const int k = qRound(8 * s);
            // Extra height below the title. At scale 1 with a title height of 27 and wholeRect
            // off, the rectangle ends at 33.5 and its lower corners begin to curve at 24.5, about
            // where the clip ends, so the sides run straight down. With wholeRect on it ends at
            // 25.5 and the lower curves show.
            const double e = title->wholeRect ? 0.5 : k + 0.5;
            painter->setClipRect(cornerRect(-1, -1, w + 1, th - 3), Qt::IntersectClip);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(ext(ExtendedRole::FloatingDockFrameColor));
            painter->setBrush(background);
            painter->drawRoundedRect(QRectF(-0.5, -0.5, w + 2, th - 2 + 0.5 + e), k + 1, k + 1);
            // The separator line at th - 2 lies below the clip and would vanish if clipping stayed
            // on.
            painter->setClipping(false);
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter->fillRect(cornerRect(0, 0, w - 1, th - 3), background);
        }
        // A title that takes the whole rectangle has nothing beneath it to be separated from, so
        // both lines are left out.
        if (!title->wholeRect) {
            painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
            painter->drawLine(0, th - 2, rr, th - 2);
            if (title->bottomLine)
                painter->drawLine(l, b, rr, b);
        }
        if (title->titleText == 1)
            drawDockTitleText(painter, cornerRect(11, 0, w - 10, th - 5), pal, title->title);
        return true;
    }
    case CC_ColorSlider: {
        const auto* slider = styleOptionCast<ColorSliderStyleOption>(option);
        if (!slider)
            return true;
        const QRect c = widget ? widget->contentsRect() : r;
        const int T = pixelMetric(PM_SliderControlThickness, option, widget);
        const int hh = slider->halfHandle, pos = slider->handlePosition;
        const double radius = qRound(3 * s);
        PainterStateGuard guard(painter, true);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(slider->trackBrush);
        // The track is inset by half a handle at both ends so that the pointer's tip can reach its
        // first and last positions. T / 2 is an integer division: a thickness of 21 gives a track
        // 10 high.
        painter->drawRoundedRect(QRectF(c.left() + hh, 1, c.width() - 2 * hh, T / 2), radius, radius);
        painter->setPen(Qt::darkGray);
        painter->setBrush(Qt::NoBrush);
        // The outline is drawn one pixel further out than the track, so it surrounds the brush
        // instead of covering its border colours.
        painter->drawRoundedRect(QRectF(c.left() + hh - 1, 0, c.width() - 2 * hh + 1, T / 2 + 1), radius, radius);
        const int lift = int(s);
        // A triangle pointing up at the track. With a half handle of 5, position 0 and scale 1 the
        // tip is at (5, 9) and the base runs from (0, 17) to (10, 17). The tip's x is the position
        // plus half the handle.
        const QPointF pointer[] = {QPointF(pos + hh, 2 * hh - lift), QPointF(pos, 3 * hh - lift + 3),
                                   QPointF(pos + 2 * hh, 3 * hh - lift + 3)};
        painter->setBrush(ext(ExtendedRole::SliderHandleColor));
        painter->setPen(QPen(extendedColor(ExtendedRole::SliderHandleColor, QColor()), 1.1));
        painter->drawPolygon(pointer, 3);
        return true;
    }
    case CC_DualSlider: {
        const auto* dual = styleOptionCast<DualSliderStyleOption>(option);
        if (!dual)
            return true;
        const int g = int(scaled(pixelMetric(PixelMetric(PM_ModernDualSliderGroove), option, widget)));
        const double radius = qRound(3 * s);
        const QColor midlight = pal.color(QPalette::Active, QPalette::Midlight);
        PainterStateGuard guard(painter, true);
        painter->setRenderHint(QPainter::Antialiasing, false);
        // Centred in the slider thickness, then raised by one and made one taller. A thickness of
        // 20 and a groove of 6 give an offset of 6 and a height of 7.
        const QRectF groove(l, t + (pixelMetric(PM_SliderThickness, option, widget) - g) / 2 - 1, r.width(), g + 1);
        QPainterPath track;
        track.addRoundedRect(groove, radius, radius);
        painter->fillPath(track, isClearBrush(dual->grooveBrush) ? QBrush(ext(ExtendedRole::SliderRightColor))
                                                                 : dual->grooveBrush);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->strokePath(track, QPen(midlight));
        painter->setRenderHint(QPainter::Antialiasing, false);
        QBrush middle = dual->middleBrush;
        // Hover and press lighten just the theme's colour; a brush supplied by the option is used
        // unchanged. Pressed counts only while hovered too: 30 percent lighter instead of 20.
        if (isClearBrush(middle)) {
            QColor area = extendedColor(ExtendedRole::DualSliderMiddleArea, QColor());
            if (dual->hovered)
                area = area.lighter(dual->pressed ? 130 : 120);
            middle = area;
        }
        const int top = t + (r.height() - g) / 2;
        painter->setPen(midlight);
        painter->setBrush(middle);
        painter->drawRect(cornerRect(l + dual->leftPosition, top, l + dual->rightPosition, top + g - 1));
        // Handles are painted after the middle area so that they lie on top of its ends. A left
        // position of 40 with a handle offset of 8 puts the handle's left edge at l + 33.
        drawHalfDiscHandle(
            painter, QRectF(l + dual->leftPosition - dual->leftHandleOffset + 1, t, dual->handleWidth, r.height()),
            true);
        drawHalfDiscHandle(
            painter, QRectF(l + dual->rightPosition - dual->rightHandleOffset + 1, t, dual->handleWidth, r.height()),
            false);
        return true;
    }
    default: return false;
    }
}

} // namespace Veltrin::Style
