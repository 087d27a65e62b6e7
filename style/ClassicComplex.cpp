// Classic painting of the complex controls: spin boxes, combo boxes, scroll
// bars, sliders, tool buttons and group boxes.
#include "style/ClassicPainting.h"
#include "style/StyleOptions.h"
#include "style/StylePainting.h"
#include "style/VeltrinStyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Veltrin::Style {

namespace {

// Colour of a button part (spin-box buttons, combo-box arrow) and of its arrow.
struct PartColors {
    QColor part, arrow;
};

// Disabled is tested before pressed and pressed before hovered, so a part with several states
// takes one look only. The part colour comes from the palette's current group, the arrow colour
// from the Active or Disabled group by name, so the caller's palette group can't change the arrow.
PartColors partColors(const QPalette& pal, bool enabled, bool pressed, bool hovered)
{
    PartColors c;
    c.part = pal.color(QPalette::Shadow);
    c.arrow = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::BrightText);
    if (!enabled) {
        // A spent part fades toward the window and its arrow reads less than
        // a live one's, never under 3:1: darkening it made it the boldest part.
        const double live = contrastRatio(pal.color(QPalette::Active, QPalette::BrightText), c.part);
        // Fade the part first: the arrow loops below measure contrast against this faded colour,
        // not against the plain shadow colour.
        c.part = mixColors(c.part, pal.color(QPalette::Window), 85);
        const QColor ink = c.arrow;
        // The arrow can gain contrast only by moving away from the part's own lightness, so a dark
        // part pulls it to white and a light one to black.
        const QColor away = c.part.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
        // Each step mixes from the untouched ink rather than from the last result, so the shift
        // grows evenly by 5. An arrow that already reaches 3:1 skips the loop and keeps its
        // palette colour.
        for (int k = 95; k >= 0 && contrastRatio(c.arrow, c.part) < 3.0; k -= 5)
            c.arrow = mixColors(ink, away, k);
        const QColor readable = c.arrow;
        // Now go the other way and dim an arrow that still stands out too much. With a live
        // contrast of 10 the target is 8; with 3.5 it would be 2.8, so the 3:1 floor below ends
        // the loop first. k stops at 50, so the arrow never goes more than half way to the part.
        for (int k = 95; k >= 50 && contrastRatio(c.arrow, c.part) > 0.8 * live; k -= 5) {
            const QColor dimmer = mixColors(readable, c.part, k);
            // Test the candidate before storing it, so that the arrow keeps the last colour that
            // was still readable.
            if (contrastRatio(dimmer, c.part) < 3.0)
                break;
            c.arrow = dimmer;
        }
    } else if (pressed) {
        // Both colours are lightened by the same factor, so the arrow brightens together with its
        // part.
        c.part = c.part.lighter(130);
        c.arrow = c.arrow.lighter(130);
    } else if (hovered) {
        c.part = c.part.lighter(110);
        c.arrow = c.arrow.lighter(110);
    }
    return c;
}

} // namespace

// Sends each control to its own painter and leaves the rest to the common style. The painters cast
// the option without checking it, so the type test in each case must stay in front of the call; an
// option of another type breaks out of the switch and reaches the common painter at the end.
void VeltrinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    // The scope object lives until the function returns, so all the painting below, including the
    // common fallback, happens while it is in force.
    FakeEnabledScope fake(option, widget);
    if (!option || !painter)
        return;
    const int type = option->type;
    switch (control) {
    case CC_SpinBox:
        if (type == QStyleOption::SO_SpinBox)
            return drawSpinBox(option, painter);
        break;
    case CC_ComboBox:
        if (type == QStyleOption::SO_ComboBox)
            return drawComboBox(option, painter);
        break;
    case CC_ScrollBar:
        if (type == QStyleOption::SO_Slider) {
            const auto* bar = static_cast<const QStyleOptionSlider*>(option);
            QStyleOptionSlider copy = *bar;
            // A bar with nothing to scroll is drawn as disabled, even if the widget itself is
            // enabled. The option is const, so the change goes into the copy.
            if (bar->minimum == bar->maximum)
                copy.state &= ~State_Enabled;
            // Saved after the enabled flag may have been cleared, so that each part of an empty
            // bar is restored to the disabled state.
            const State saved = copy.state;
            // The order is the painting order: the slider comes last and so lies on top of the
            // pages and line buttons.
            static const std::pair<SubControl, ControlElement> parts[] = {
                {SC_ScrollBarSubLine, CE_ScrollBarSubLine}, {SC_ScrollBarAddLine, CE_ScrollBarAddLine},
                {SC_ScrollBarSubPage, CE_ScrollBarSubPage}, {SC_ScrollBarAddPage, CE_ScrollBarAddPage},
                {SC_ScrollBarFirst, CE_ScrollBarFirst},     {SC_ScrollBarLast, CE_ScrollBarLast},
                {SC_ScrollBarSlider, CE_ScrollBarSlider}};
            for (const auto& [sub, element] : parts) {
                if (!(bar->subControls & sub))
                    continue;
                // Undo what the previous part did to the state; otherwise one inactive part would
                // strip the pressed and hover flags from the active part after it.
                copy.state = saved;
                // The copy must hold the whole bar's rectangle again before the next query,
                // because subControlRect reads it from the option and would otherwise measure
                // inside the part painted before.
                copy.rect = bar->rect;
                copy.rect = subControlRect(control, &copy, sub, widget);
                if (!copy.rect.isValid())
                    continue;
                // The state flags describe the whole bar, so only the part under the mouse may
                // keep pressed and hover. Without this, pressing one arrow would light up all the
                // parts.
                if (!(bar->activeSubControls & sub))
                    copy.state &= ~(State_Sunken | State_MouseOver);
                // Goes through this style's own drawControl, so the parts get the classic look
                // rather than the common one.
                drawControl(element, &copy, painter, widget);
            }
            return;
        }
        break;
    case CC_Slider:
        if (type == QStyleOption::SO_Slider)
            return drawSlider(option, painter);
        break;
    case CC_ToolButton:
        if (type == QStyleOption::SO_ToolButton)
            return drawToolButtonComplex(option, painter, widget);
        break;
    case CC_GroupBox:
        if (type == QStyleOption::SO_GroupBox)
            return drawGroupBox(option, painter, widget);
        break;
    default:
        // Values above CC_CustomBase belong to the style's own controls. They return here and
        // never reach the common painter.
        if (control > CC_CustomBase) {
            drawCustomComplex(unsigned(control), option, painter, widget);
            return;
        }
        break;
    }
    commonPainter(painter, [&] { QCommonStyle::drawComplexControl(control, option, painter, widget); });
}

// Paints the field first and then the two buttons over it. Each button works out its own state, so
// one can be greyed while the other stays live.
void VeltrinStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter) const
{
    const auto* spin = static_cast<const QStyleOptionSpinBox*>(option);
    const QPalette& pal = option->palette;
    const double s = m_scale;
    const QColor midlight = pal.color(QPalette::Active, QPalette::Midlight);
    PainterStateGuard guard(painter);
    painter->setPen(midlight);
    painter->setBrush(pal.base());
    drawOutline(painter, option->rect);
    for (const SubControl sub : {SC_SpinBoxUp, SC_SpinBoxDown}) {
        if (!(spin->subControls & sub))
            continue;
        const bool up = sub == SC_SpinBoxUp;
        // Asked without a widget, so the geometry rests on the option alone.
        const QRect r = subControlRect(CC_SpinBox, option, sub, nullptr);
        if (r.isEmpty())
            continue;
        // A direction is live only if the box can still step that way. At the maximum of a box
        // that doesn't wrap, StepUpEnabled is missing, so the up button fades while the down
        // button keeps its normal colours.
        const bool stepping =
            spin->stepEnabled & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled);
        const bool enabled = (option->state & State_Enabled) && stepping;
        const bool active = spin->activeSubControls & sub;
        const PartColors c = partColors(pal, enabled, active && (option->state & (State_Sunken | State_On)),
                                        active && (option->state & State_MouseOver));
        // The clip has to replace the previous button's one: intersecting the two would leave
        // nothing to paint for the second button. It also cuts off the outline edge that falls
        // outside r in the call below.
        painter->setClipRect(r, Qt::ReplaceClip);
        painter->setPen(midlight);
        painter->setBrush(c.part);
        // The outline reaches one pixel past the rectangle given. For r with rows 0 to 9, the up
        // button has its edges on rows 0 and 10 and the down button on rows -1 and 9; rows 10 and
        // -1 fall to the clip, so neither button draws a line on the side facing the other.
        painter->drawRect(up ? r.adjusted(0, 0, -1, 0) : r.adjusted(0, -1, -1, -1));
        painter->setPen(c.arrow);
        const int n = int(3 * s), cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
        for (int i = 0; i < n; ++i) {
            const int y = up ? cy + int(s) + i : cy - int(s / 2) - i;
            painter->drawLine(cx - i, y, cx + i, y);
        }
    }
}

// Paints the field and then the arrow part on top. Unlike the spin box it doesn't ask which
// sub-control is active, so hovering or pressing anywhere on the box brightens the arrow part.
void VeltrinStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter) const
{
    const QPalette& pal = option->palette;
    const double s = m_scale;
    const State state = option->state;
    PainterStateGuard guard(painter);
    painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
    painter->setBrush(pal.base());
    drawOutline(painter, option->rect);
    const QRect r = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, nullptr);
    const PartColors c =
        partColors(pal, state & State_Enabled, state & (State_Sunken | State_On), state & State_MouseOver);
    painter->setBrush(c.part);
    // One pixel less each way, because the outline is drawn one pixel beyond the rectangle; there
    // is no clip here to cut it off.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->setPen(c.arrow);
    const int n = int(4 * s), cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
    // Built from the tip upward, so the arrow points down: at scale 1 it has four rows, from cy+2
    // with 1 pixel to cy-1 with 7 pixels.
    for (int i = 0; i < n; ++i) {
        const int y = cy + int(2 * s) - i;
        painter->drawLine(cx - i, y, cx + i, y);
    }
}

// Paints ticks, groove and handle in that order, so the handle ends up above the groove. Each of
// the three is drawn only if its sub-control is requested.
void VeltrinStyle::drawSlider(const QStyleOptionComplex* option, QPainter* painter) const
{
    const auto* slider = static_cast<const QStyleOptionSlider*>(option);
    const QPalette& pal = option->palette;
    const double s = m_scale;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const int tick = pixelMetric(PM_SliderTickmarkOffset, option, nullptr);
    const QRect g = subControlRect(CC_Slider, option, SC_SliderGroove, nullptr);
    const QColor midlight = pal.color(QPalette::Active, QPalette::Midlight);
    PainterStateGuard guard(painter);

    // Held in 64 bits because the loop below goes to maximum + 1 and adds the interval beyond
    // that; with a maximum of 2147483647 an int would overflow.
    const qint64 minimum = slider->minimum, maximum = slider->maximum;
    // An empty range has nothing to mark.
    if (tick > 0 && (slider->subControls & SC_SliderTickmarks) && maximum > minimum) {
        const int len = pixelMetric(PM_SliderLength, option, nullptr);
        const int avail = pixelMetric(PM_SliderSpaceAvailable, option, nullptr);
        qint64 interval = slider->tickInterval;
        // Without a tick interval the single step is used, as long as it moves the handle by more
        // than 2 pixels. For a range of 0 to 100 over 100 pixels, a single step of 1 moves 1
        // pixel, so the page step takes over and the ticks don't run together.
        if (interval <= 0) {
            interval = slider->singleStep;
            const int stepLength =
                sliderPositionFromValue(slider->minimum, slider->maximum,
                                        int(std::min<qint64>(minimum + std::max(1, slider->singleStep), maximum)),
                                        avail) -
                sliderPositionFromValue(slider->minimum, slider->maximum, slider->minimum, avail);
            if (stepLength <= 2)
                interval = slider->pageStep;
        }
        // Steps of zero or less would keep the loop below from ending.
        interval = std::max<qint64>(1, interval);
        const QColor tickColor = extendedPalette()->color(ExtendedRole::NavigatorTicks, QColor(179, 179, 179));
        const QColor window = pal.color(QPalette::Window);
        const double gap = 3 * s;
        // In Qt TicksAbove equals TicksLeft and TicksBelow equals TicksRight, so these two flags
        // also serve the vertical slider.
        const bool before = slider->tickPosition & QSlider::TicksAbove;
        const bool after = slider->tickPosition & QSlider::TicksBelow;
        // Going one past the maximum gives a range such as 0 to 99 its closing tick: with an
        // interval of 10, v reaches 100 and is clamped to 99. For 0 to 100 the last tick is 100
        // itself, as 110 is past the limit.
        for (qint64 v = minimum; v <= maximum + 1; v += interval) {
            // With an interval of 1 the maximum has just been marked, so the extra round would
            // draw the same tick twice.
            if (interval == 1 && v == maximum + 1)
                break;
            const qint64 vv = std::min(v, maximum);
            const int p = sliderPositionFromValue(slider->minimum, slider->maximum, int(vv), avail, false);
            // t is how much shorter this tick is than the longest one, so the ticks grow with the
            // value. With tick 9 and gap 3, t is 6 at the minimum, where the tick is a mere dot, 3
            // half way, and 0 at the maximum, where it has its full length.
            const double t = (tick - gap) * double(maximum - vv) / double(maximum - minimum);
            const int it = int(t);
            // Lines end on whole pixels, so the fraction of t goes into the colour of the last
            // pixel: for t = 2.4 the line is cut by 2 pixels and its end is mixed with a share of
            // 40. This makes the slope along the ticks look smooth.
            const QColor endColor = mixColors(window, tickColor, int((t - it) * 100));
            // b must be the outer end, since the second call repaints just that pixel in the mixed
            // colour over the line.
            auto drawTick = [&](QPoint a, QPoint b) {
                painter->setPen(tickColor);
                painter->drawLine(a, b);
                painter->setPen(endColor);
                painter->drawPoint(b);
            };
            if (horizontal) {
                // p counts from where the handle begins, so half the handle's length puts the tick
                // in line with its middle.
                const int x = g.left() + p + len / 2;
                if (before)
                    drawTick(QPoint(x, int(g.top() - gap)), QPoint(x, g.top() - tick + it));
                if (after)
                    drawTick(QPoint(x, int(g.bottom() + gap)), QPoint(x, g.bottom() + tick - it));
            } else {
                const int y = g.top() + p + len / 2;
                if (before)
                    drawTick(QPoint(int(g.left() - gap), y), QPoint(g.left() - tick + it, y));
                if (after)
                    drawTick(QPoint(int(g.right() + gap), y), QPoint(g.right() + tick - it, y));
            }
        }
    }
    if (slider->subControls & SC_SliderGroove) {
        QBrush groove = pal.button();
        // A gradient slider brings its own groove brush. A solid, fully transparent brush counts
        // as not set and leaves the palette's button brush in place.
        if (const auto* gradient = styleOptionCast<GradientSliderStyleOption>(option)) {
            const QBrush& b = gradient->trackBrush;
            if (!(b.style() == Qt::SolidPattern && b.color().alpha() == 0))
                groove = b;
        }
        painter->setPen(midlight);
        painter->setBrush(groove);
        painter->drawRect(g.adjusted(0, 0, -1, -1));
    }
    if (slider->subControls & SC_SliderHandle) {
        const QRect r = subControlRect(CC_Slider, option, SC_SliderHandle, nullptr);
        const bool enabled = option->state & State_Enabled;
        QColor frame =
            extendedPalette()->color(ExtendedRole::SliderFrame, pal.color(QPalette::Active, QPalette::Mid));
        // Disabled tones the frame down toward the window colour, and the fill below gets a
        // smaller lift (105 against 120), so the handle stands out less.
        if (!enabled)
            frame = mixColors(frame, pal.color(QPalette::Active, QPalette::Window), 75);
        QColor fill = pal.color(QPalette::Button).lighter(enabled ? 120 : 105);
        // Applied on top of the lift by 120, so the factors multiply: a brightness of 100 becomes
        // 120 at rest, 132 under the mouse and 144 when pressed. The handle must be the active
        // part, so hovering over the groove changes nothing.
        if (enabled && (option->state & State_MouseOver) && (slider->activeSubControls & SC_SliderHandle))
            fill = fill.lighter((option->state & (State_Sunken | State_On)) ? 120 : 110);
        // The handle is narrower than the slider across its direction of travel, and half the
        // difference is trimmed from each side: thicknesses of 20 and 14 give d = 3.
        const int d = (pixelMetric(PM_SliderThickness, option, nullptr) -
                       pixelMetric(PM_SliderControlThickness, option, nullptr)) /
                      2;
        const QRect box = horizontal ? cornerRect(r.left(), r.top() + d, r.right() - 1, r.bottom() - d - 1)
                                     : cornerRect(r.left() + d, r.top(), r.right() - d - 1, r.bottom() - 1);
        painter->setPen(frame);
        painter->setBrush(fill);
        painter->drawRect(box);
        painter->setPen(midlight);
        // Three grip lines across the handle, set around the pixel after the centre: at scale 1
        // they lie at cx-1, cx+1 and cx+3.
        const int step = int(2 * s), inset = int(s / 2);
        if (horizontal) {
            const int cx = (box.left() + box.right()) / 2;
            for (int x : {cx + 1 - step, cx + 1, cx + 1 + step})
                painter->drawLine(x, box.top() + inset + 1, x, box.bottom() - inset);
        } else {
            const int cy = (box.top() + box.bottom()) / 2;
            for (int y : {cy + 1 - step, cy + 1, cy + 1 + step})
                painter->drawLine(box.left() + inset + 1, y, box.right() - inset, y);
        }
    }
}

// Picks one of three ways to paint. Tab bar scroll arrows are tested first, whatever the widget's
// shape name, then the shape decides between the theme's own painting and the common one. The
// themed way paints background, glow or icon, text and menu arrow, from bottom to top.
void VeltrinStyle::drawToolButtonComplex(const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const
{
    const auto* tool = static_cast<const QStyleOptionToolButton*>(option);
    const QPalette& pal = option->palette;
    const double s = m_scale;
    const QRect& r = option->rect;
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    const bool hovered = state & State_MouseOver;
    const QString shape = widgetShape(widget);

    // A. The scroll arrows of a tab bar.
    if (widget && drawTabBarScrollButton(option, painter, widget, widget->palette().color(QPalette::Window)))
        return;

    const bool themed = shape == QLatin1String("None") || shape == QLatin1String("ToolType") ||
                        shape == QLatin1String("ToolButton") || shape == QLatin1String("AboutButton");
    if (!themed) {
        // C. Every other tool button: the common painter with a few colours changed.
        QStyleOptionToolButton copy = *tool;
        // Only the copy's palette changes, and only for an enabled button; a disabled one goes to
        // the common painter with its colours as given.
        if (enabled) {
            if (hovered)
                copy.palette.setColor(QPalette::ButtonText, pal.color(QPalette::HighlightedText));
            const QString parentShape = widget ? widgetShape(widget->parentWidget()) : QString();
            // In a ToolBar the menu colour changes on hover only, in a TopBar at all times.
            if ((tool->features & QStyleOptionToolButton::HasMenu) &&
                ((parentShape == QLatin1String("ToolBar") && hovered) || parentShape == QLatin1String("TopBar")))
                copy.palette.setColor(QPalette::Dark, pal.color(QPalette::HighlightedText));
        }
        commonPainter(painter, [&] { QCommonStyle::drawComplexControl(CC_ToolButton, &copy, painter, widget); });
        return;
    }

    // B. The theme's own tool buttons.
    const bool none = shape == QLatin1String("None");
    const bool about = shape == QLatin1String("AboutButton");
    // A button without an icon gives an invalid size here, which the next test uses to tell
    // whether there is anything to show.
    const QSize iconSize = tool->icon.actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off);
    // None and AboutButton shapes with an icon or a text get no panel, just a plain fill if the
    // widget asks for one. If they are empty they fall through to the normal panel.
    if ((none || about) && (iconSize.isValid() || !tool->text.isEmpty())) {
        if (widget && widget->autoFillBackground())
            painter->fillRect(r, widget->palette().window());
    } else {
        drawPrimitive(PE_PanelButtonTool, option, painter, widget);
    }
    const bool textOnly = tool->toolButtonStyle == Qt::ToolButtonTextOnly;
    const bool glowing = textOnly && none && enabled && hovered;
    // The text is raised by this much, 1 pixel at scale 1 and 3 at scale 2. Glow and text both use
    // it, so they must change together.
    const int a = qRound(1.4 * s);
    // These flags go to the glow and to the text drawn over it; different flags would wrap or
    // place the two differently.
    const int glowFlags = widget && widget->sizePolicy().verticalPolicy() == QSizePolicy::Preferred
                              ? int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap)
                              : int(Qt::AlignCenter);
    if (glowing) {
        // The glow needs room around the button, so the pixmap is larger by d on each side: at
        // scale 1 an 80 by 20 button gets one of 90 by 30. Drawing it at the top left minus d
        // brings its text rectangle back onto the button, raised by a, exactly where the text is
        // drawn later.
        const int d = qRound(5 * s);
        TextGlow glow;
        glow.text = tool->text;
        glow.font = tool->font;
        glow.size = QSize(r.width() + 2 * d, r.height() + 2 * d);
        glow.textRect = cornerRect(d, d - a, d + r.width() - 1, d + r.height() - 1 - a);
        glow.flags = glowFlags;
        glow.colour = pal.color(QPalette::BrightText);
        glow.radius = d;
        painter->drawPixmap(r.topLeft() - QPoint(d, d), textGlowPixmap(this, pal, glow));
    } else if (!textOnly && !tool->icon.isNull()) {
        // Disabled comes first, then hover. A button that is held down without the mouse over it
        // therefore shows the normal icon, not the selected one.
        const QIcon::Mode mode = !enabled                 ? QIcon::Disabled
                                 : !hovered               ? QIcon::Normal
                                 : (state & State_Sunken) ? QIcon::Selected
                                                          : QIcon::Active;
        tool->icon.paint(painter, r, Qt::AlignCenter, mode, (state & State_On) ? QIcon::On : QIcon::Off);
    }
    // Comes after the glow pixmap, so that the sharp text lies on top of it.
    drawThemedToolButtonText(tool, painter, about, glowing, r.translated(0, -a), glowFlags);
    drawToolButtonMenuIndicator(tool, painter, widget, none);
}

// Draws the text of a themed button in one of three places: near the bottom in white for the about
// button, in the caller's rectangle and flags when it has to match a glow, or placed by the button
// style otherwise.
void VeltrinStyle::drawThemedToolButtonText(const QStyleOptionToolButton* tool, QPainter* painter, bool about,
                                            bool useNoneRect, const QRect& noneRect, int noneFlags) const
{
    if (tool->text.isEmpty() || tool->toolButtonStyle == Qt::ToolButtonIconOnly)
        return;
    const QPalette& pal = tool->palette;
    const QRect& r = tool->rect;
    const bool enabled = tool->state & State_Enabled;
    PainterStateGuard guard(painter, true);
    painter->setFont(tool->font);
    if (about) {
        QPalette white = pal;
        // Setting the role without a group changes all colour groups, so the text is white in each
        // state.
        white.setColor(QPalette::ButtonText, Qt::white);
        drawItemText(painter, r.adjusted(0, 0, 0, -int(10 * m_scale)), Qt::AlignHCenter | Qt::AlignBottom, white,
                     enabled, tool->text, QPalette::ButtonText);
    } else if (useNoneRect) {
        drawItemText(painter, noneRect, noneFlags, pal, enabled, tool->text, QPalette::ButtonText);
    } else {
        const int flags = tool->toolButtonStyle == Qt::ToolButtonTextUnderIcon
                              ? int(Qt::AlignHCenter | Qt::AlignBottom)
                              : int(Qt::AlignCenter);
        drawItemText(painter, r, flags, pal, enabled, tool->text, QPalette::ButtonText);
    }
}

// Draws the menu arrow in one of two forms: a split button gets a separate part with its own
// panel, any other button with a menu a small arrow in the corner.
void VeltrinStyle::drawToolButtonMenuIndicator(const QStyleOptionToolButton* tool, QPainter* painter,
                                               const QWidget* widget, bool noneShape) const
{
    if (!(tool->features & QStyleOptionToolButton::HasMenu))
        return;
    const State state = tool->state;
    const QRect& r = tool->rect;
    const double s = m_scale;
    if (tool->subControls & SC_ToolButtonMenu) {
        QStyleOption menu =
            optionFrom<QStyleOption>(*tool, subControlRect(CC_ToolButton, tool, SC_ToolButtonMenu, widget));
        // An auto-raise button stays flat until the mouse is over it, so its menu part must not
        // look raised either.
        if ((state & State_AutoRaise) && !(state & State_MouseOver))
            menu.state &= ~State_Raised;
        if (tool->activeSubControls & SC_ToolButtonMenu)
            menu.state |= State_Sunken;
        // A part that is neither raised, sunken nor on gets the arrow without a panel behind it.
        if (menu.state & (State_Raised | State_Sunken | State_On))
            drawPrimitive(PE_PanelButtonTool, &menu, painter, widget);
        menu.rect.adjust(1, 1, 0, -1);
        drawPrimitive(PE_IndicatorArrowDown, &menu, painter, widget);
    } else if (!noneShape) {
        // Reached only for buttons without a split part; the None shape shows no arrow here. The
        // arrow box is a square with sides of mbi - int(6 * s), so at scale 1 a metric of 12 gives
        // 6 by 6 pixels.
        const int mbi = pixelMetric(PM_MenuButtonIndicator, tool, widget);
        const QStyleOption arrow =
            optionFrom<QStyleOption>(*tool, cornerRect(r.right() + int(6 * s) - mbi + 1,
                                                       r.height() + int(6 * s) - mbi, r.right(), r.height() - 1));
        drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
}

// Paints frame, title and check box in turn. The title and check box rectangles are fetched first
// because the frame has to leave a gap for them.
void VeltrinStyle::drawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* box = static_cast<const QStyleOptionGroupBox*>(option);
    const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
    const QRect check = subControlRect(CC_GroupBox, option, SC_GroupBoxCheckBox, widget);
    if (box->subControls & SC_GroupBoxFrame) {
        PainterStateGuard guard(painter);
        QStyleOptionFrame frame =
            optionFrom<QStyleOptionFrame>(*box, subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget));
        frame.features = box->features;
        frame.lineWidth = box->lineWidth;
        frame.midLineWidth = box->midLineWidth;
        if (box->text.isEmpty()) {
            drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        } else {
            // The gap covers the title and, on a checkable box, the check box too, with 4 pixels
            // more on the check box's outer side, which is the right one in a right-to-left
            // layout.
            QRect cut = label;
            if (box->subControls & SC_GroupBoxCheckBox) {
                cut = cut.united(check);
                if (option->direction == Qt::RightToLeft)
                    cut.setRight(cut.right() + 4);
                else
                    cut.setLeft(cut.left() - 4);
            }
            // The frame breaks for the title: drawn once into each rectangle
            // of the box beside it, because the raster engine strokes within
            // one clip rectangle at once but walks a clip of several span by
            // span, which made the frame cost more than the rest of the box.
            for (const QRect& part : QRegion(option->rect).subtracted(cut)) {
                // Every pass draws the same full frame, and only the clip differs. For a 200 by
                // 100 box with a gap at 10,0 of 70 by 15 there are three passes: left of the
                // title, right of it, and the full width below.
                painter->setClipRect(part);
                drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
            }
        }
    }
    if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty()) {
        PainterStateGuard guard(painter, true);
        QFont bold = widget ? widget->font() : painter->font();
        bold.setWeight(75);
        painter->setFont(bold);
        // An own text colour is set as the pen, and NoRole then tells drawItemText to keep that
        // pen; any other role would replace it with a palette colour.
        const bool ownColor = box->textColor.isValid();
        if (ownColor)
            painter->setPen(box->textColor);
        int alignment = int(box->textAlignment) | Qt::TextShowMnemonic | Qt::AlignHCenter;
        // Hiding the mnemonic drops the underline but still removes the ampersand from the shown
        // text, so both flags are needed together.
        if (!styleHint(SH_UnderlineShortcut, option, widget))
            alignment |= Qt::TextHideMnemonic;
        drawItemText(painter, label, alignment, box->palette, box->state & State_Enabled, box->text,
                     ownColor ? QPalette::NoRole : QPalette::WindowText);
        // The focus frame goes round the title, so a box without a title shows none here.
        if (box->state & State_HasFocus) {
            const auto focus = optionFrom<QStyleOptionFocusRect>(*box, label);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
    if (box->subControls & SC_GroupBoxCheckBox) {
        const auto button = optionFrom<QStyleOptionButton>(*box, check);
        drawPrimitive(PE_IndicatorCheckBox, &button, painter, widget);
    }
}

// Returns false without painting if the widget isn't a tool button with an arrow placed directly
// in a QTabBar, and the caller then goes on with its other ways. True means that the button is
// finished.
bool VeltrinStyle::drawTabBarScrollButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                                          const QColor& base) const
{
    const auto* button = qobject_cast<const QToolButton*>(widget);
    if (!button || button->arrowType() == Qt::NoArrow || !qobject_cast<const QTabBar*>(widget->parentWidget()))
        return false;
    const QRect& r = option->rect;
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    PainterStateGuard guard(painter);
    // The outline adds one pixel each way, so taking off two along the longer side leaves one line
    // free there: a 16 by 24 button is painted 16 wide and 23 high.
    const QRect box = r.width() < r.height() ? r.adjusted(0, 0, -1, -2) : r.adjusted(0, 0, -2, -1);
    QColor arrow = extendedPalette()->color(ExtendedRole::SliderArrow, option->palette.color(QPalette::BrightText));
    QColor fill = base;
    if (enabled && (state & State_MouseOver)) {
        // Fill and arrow get the same factor so that they brighten together.
        const int k = (state & (State_Sunken | State_On)) ? 120 : 110;
        fill = base.lighter(k);
        arrow = arrow.lighter(k);
    } else if (!enabled) {
        arrow = mixColors(arrow, base, 50);
    }
    painter->setPen(option->palette.color(QPalette::Active, QPalette::Midlight));
    painter->setBrush(fill);
    painter->drawRect(box);
    painter->setPen(arrow);
    // The code passed on is 0 for left, 1 for up, 2 for right and 3 for down; up is the default
    // and needs no case.
    int direction = 1;
    switch (button->arrowType()) {
    case Qt::DownArrow: direction = 3; break;
    case Qt::LeftArrow: direction = 0; break;
    case Qt::RightArrow: direction = 2; break;
    default: break;
    }
    drawArrowLines(painter, box.center(), int(4 * m_scale), int(2 * m_scale), direction);
    return true;
}

} // namespace Veltrin::Style
