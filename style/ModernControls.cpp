// Modern control painting: push-button labels, tabs, menus, headers,
// scroll-bar sliders, combo-box labels, shaped frames and the family's own
// control elements. Everything else is the classic painting.
#include "style/ClassicPainting.h"
#include "style/ModernStyles.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>
#include <qdrawutil.h>
#include <cmath>

namespace Veltrin::Style {

namespace {

// The colour of a role in the option's group, or the disabled one for a disabled option.
QColor stateColor(const QStyleOption* option, QPalette::ColorRole role)
{
    const QPalette& pal = option->palette;
    // For an enabled option the palette's current group is used, so the colours of an inactive
    // window are kept.
    return pal.color((option->state & QStyle::State_Enabled) ? pal.currentColorGroup() : QPalette::Disabled, role);
}

} // namespace

// An element is offered to the restyled standard controls first, then to the family's own
// elements, and last to the base class. The first two return true to end the search. A null option
// or painter goes directly to the base class, since both helpers dereference them.
void ModernStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // This stays alive for the whole call, and its active() result is passed on because the
    // item-view painting takes it as a separate argument.
    FakeEnabledScope fake(option, widget);
    if (option && painter) {
        if (drawModernControl(element, option, painter, widget, fake.active()))
            return;
        if (drawModernOwnControl(unsigned(element), option, painter, widget))
            return;
    }
    VeltrinStyle::drawControl(element, option, painter, widget);
}

// Returns true once an element is settled, which includes an option of the wrong type: that paints
// nothing and does not fall back to the base class. CE_ItemViewItem is the exception, as it passes
// on the answer of the method it calls.
bool ModernStyle::drawModernControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget, bool fakeEnabled) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const State state = option->state;
    const bool enabled = state & State_Enabled;

    switch (element) {
    case CE_PushButtonLabel: drawModernPushLabel(option, painter, widget); return true;
    case CE_TabBarTab: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab)
            return true;
        // An unselected tab is put together from its shape and label through virtual calls, so
        // derived styles can replace either. The selected tab goes to drawBoldTab as a whole.
        if (!(state & State_Selected)) {
            drawControl(CE_TabBarTabShape, option, painter, widget);
            drawControl(CE_TabBarTabLabel, option, painter, widget);
            return true;
        }
        drawBoldTab(tab, painter, widget);
        return true;
    }
    case CE_TabBarTabShape: drawModernTabShape(option, painter, widget); return true;
    case CE_TabBarTabLabel: drawModernTabLabel(option, painter, widget); return true;
    case CE_MenuItem: drawFlatMenuItem(option, painter, widget, false); return true;
    case CE_MenuBarItem: {
        PainterStateGuard guard(painter, true);
        // The background is painted before the option's type is checked, so it appears even when
        // there is no menu item to read a text from. A disabled item gets the plain window fill
        // even while selected.
        if (enabled && (state & State_Selected)) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(pal.color(QPalette::Highlight));
            painter->setBrush(pal.highlight());
            painter->drawRoundedRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1), scaled(4), scaled(4));
        } else {
            painter->fillRect(r, pal.window());
        }
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item)
            return true;
        const int m = int(scaled(5));
        const bool lit =
            (state & (State_MouseOver | State_On | State_Sunken)) || (enabled && (state & State_Selected));
        painter->setPen(lit ? ext(ExtendedRole::TabSelectedTextColor) : stateColor(option, QPalette::Text));
        // The mnemonic marks are shown as underlines (or hidden), never as "&".
        drawItemText(painter, cornerRect(x1 + m, y1, x2 - m, y2),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | mnemonicFlags(this, option, widget),
                     pal, enabled, item->text);
        return true;
    }
    case CE_HeaderSection: {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (!header)
            return true;
        PainterStateGuard guard(painter);
        const QColor border = ext(ExtendedRole::WindowBorder), base = ext(ExtendedRole::WindowBase);
        const bool horizontal = header->orientation == Qt::Horizontal;
        // The section starts one pixel before its own rectangle, so its first line falls on the
        // last line of its neighbour and the border between them is not doubled. A section at 50
        // draws its left line at 49. The sole section of a horizontal header has no neighbour and
        // stays inside.
        const int skipLeft = horizontal && header->position != QStyleOptionHeader::OnlyOneSection ? 1 : 0;
        const int skipTop = horizontal ? 0 : 1;
        // With a one-pixel pen, drawRect() puts the right and bottom lines one pixel beyond the
        // rectangle. Ending at x2 - 1 and y2 - 1 therefore places them on x2 and y2.
        const QRect outer = cornerRect(x1 - skipLeft, y1 - skipTop, x2 - 1, y2 - 1);
        painter->setBrush(base);
        // The property is looked up on the header's parent, not on the header. Unset, the section
        // gets a border with a second line inside it; set, it gets a base-coloured box with border
        // lines at the bottom and right.
        if (!(widget && boolProperty(widget->parentWidget(), "noDownBorder"))) {
            painter->setPen(border);
            painter->drawRect(outer);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cornerRect(x1 + 1 - skipLeft, y1 + (horizontal ? 1 : 0), x2 - 2, y2 - 2));
        } else {
            painter->setPen(base);
            painter->drawRect(outer);
            painter->setPen(border);
            painter->drawLine(outer.left(), y2, x2 - 1, y2);
            painter->drawLine(x2, y1, x2, y2);
        }
        return true;
    }
    case CE_HeaderLabel: {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (!header)
            return true;
        PainterStateGuard guard(painter);
        const bool left = widget && boolProperty(widget->parentWidget(), "noDownBorder");
        drawItemText(painter, r, left ? Qt::AlignLeft : Qt::AlignCenter, pal, enabled, header->text);
        return true;
    }
    // Reporting the line buttons as handled without painting them keeps the base class from
    // drawing any.
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine: return true;
    case CE_ScrollBarSlider: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return true;
        QRectF slider;
        if (bar->orientation == Qt::Horizontal) {
            // The pill keeps clear of the trough's borders: a horizontal slider of 60 by 12 at the
            // origin becomes (2.5, 1.5, 55, 9). Without the lower border line the pill grows by
            // one pixel.
            slider = QRectF(x1 + 2.5, y1 + 1.5, r.width() - 5, r.height() - 3);
            if (boolProperty(widget, "noDownBorder"))
                slider.setHeight(slider.height() + 1);
        } else {
            // A side without a border line gives its pixel to the pill. For x1 = 0 and x2 = 11 the
            // pill runs from 1.5 to 10.5 with both lines, and from 0.5 to 11.5 with neither.
            const double left = x1 + 0.5 + (boolProperty(widget, "noScrollLeftBorder") ? 0 : 1);
            const double right = x2 + 0.5 - (boolProperty(widget, "noScrollRightBorder") ? 0 : 1);
            slider = QRectF(left, y1 + 2.5, right - left, r.height() - 5);
        }
        // The last argument names the colour that a disabled slider fades towards. It has to match
        // the trough behind it, which drawFlatScrollBar fills with Window when shadowRules is off.
        drawPillSlider(option, painter, slider, QPalette::Window);
        return true;
    }
    case CE_ComboBoxLabel: drawModernComboLabel(option, painter, widget); return true;
    // The result is passed on unchanged, so false here lets the search go on to the own elements
    // and then to the base class.
    case CE_ItemViewItem: return drawBarsAndFrames(element, option, painter, widget, fakeEnabled);
    case CE_ShapedFrame: drawModernShapedFrame(option, painter, widget); return true;
    default: return false;
    }
}

// Draws a fully rounded bar in the given rectangle, inset already done by the caller. Hover and
// press change the fill alone, while a disabled slider has both its fill and its frame mixed with
// the background role.
void ModernStyle::drawPillSlider(const QStyleOption* option, QPainter* painter, const QRectF& pill,
                                 QPalette::ColorRole background) const
{
    // A very short or narrow slider can be used up by the caller's insets; a size of zero or less
    // would give a meaningless radius below.
    if (pill.width() <= 0 || pill.height() <= 0)
        return;
    const QPalette& pal = option->palette;
    const State state = option->state;
    QColor fill = ext(ExtendedRole::ScrollSliderColor);
    QColor frame = ext(ExtendedRole::SliderFrame, pal.color(QPalette::Active, QPalette::Mid));
    // Pressing has no effect without hover. A fill with an HSV value of 150 becomes 165 when
    // hovered, and 180 when hovered and pressed.
    if (state & State_MouseOver)
        fill = fill.lighter((state & (State_On | State_Sunken)) ? 120 : 110);
    if (!(state & State_Enabled)) {
        // Nothing to scroll: the slider recedes into the bar.
        fill = mixColors(fill, pal.color(background), 50);
        frame = mixColors(frame, pal.color(background), 50);
    }
    PainterStateGuard guard(painter, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(frame);
    painter->setBrush(fill);
    // Half the shorter side makes the ends semicircles: a pill of 55 by 9 gets a radius of 4.5.
    const double radius = std::min(pill.width(), pill.height()) / 2;
    painter->drawRoundedRect(pill, radius, radius);
}

// Lays out icon and text as one centred block, with the text rectangle derived from the icon's.
// The press shift and the room for a menu arrow are applied afterwards, and the text is drawn
// last.
void ModernStyle::drawModernPushLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    const QRect& r = option->rect;
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    // The flags are gathered in steps. Word wrapping has to be in place before the text is
    // measured for the icon's position, or the measured width would not match what is drawn.
    int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | mnemonicFlags(this, option, widget);
    if (widgetShape(widget) == QLatin1String("PushWrapText"))
        flags |= Qt::TextWordWrap;
    const int shiftX = pixelMetric(PM_ButtonShiftHorizontal, option, widget);
    const int shiftY = pixelMetric(PM_ButtonShiftVertical, option, widget);
    const bool pressed = state & (State_On | State_Sunken);
    QRect textRect = r;
    PainterStateGuard guard(painter);
    if (!button->icon.isNull()) {
        // Keyboard focus selects the Active icon here; hover plays no part in the choice.
        const QIcon::Mode mode = !enabled                   ? QIcon::Disabled
                                 : (state & State_HasFocus) ? QIcon::Active
                                                            : QIcon::Normal;
        const QPixmap pixmap = button->icon.pixmap(topLevelWindowHandle(widget), button->iconSize, mode,
                                                   (state & State_On) ? QIcon::On : QIcon::Off);
        // Pixmap sizes are in device pixels and the layout is in logical ones: a pixmap 32 wide
        // with a ratio of 2 takes 16.
        const int pw = int(pixmap.width() / pixmap.devicePixelRatio());
        const int ph = int(pixmap.height() / pixmap.devicePixelRatio());
        // The 4 added is the gap between icon and text, so it is left out when there is no text.
        // With a button 100 wide, an icon of 16 and a text of 40, tw is 44, the icon starts at
        // (100 - 16 - 44) / 2 = 20 and the text at 40.
        const int tw =
            button->text.isEmpty() ? 0 : button->fontMetrics.boundingRect(r, flags, button->text).width() + 4;
        QRect iconRect = visualRect(button->direction, r,
                                    QRect(r.x() + (r.width() - pw - tw) / 2, r.y() + (r.height() - ph) / 2, pw, ph));
        // iconRect has already been mirrored here, so from right to left the text ends 4 pixels
        // before the icon instead of starting after it.
        if (button->direction == Qt::RightToLeft) {
            textRect.setRight(iconRect.left() - 4);
            flags |= Qt::AlignRight;
        } else {
            textRect.setLeft(iconRect.left() + pw + 4);
            flags |= Qt::AlignLeft;
        }
        // The icon is moved after the text rectangle has been taken from it. Moving it earlier
        // would shift the text twice, as the text gets its own shift below.
        if (pressed)
            iconRect.translate(shiftX, shiftY);
        drawPixmapInRect(painter, iconRect, pixmap);
    } else {
        flags |= Qt::AlignHCenter;
    }
    if (pressed)
        textRect.translate(shiftX, shiftY);
    // The menu arrow's room is taken from the end of the reading direction: right normally, left
    // for right-to-left text. Centred text moves over accordingly.
    if (button->features & QStyleOptionButton::HasMenu) {
        const int indicator = pixelMetric(PM_MenuButtonIndicator, option, widget);
        if (button->direction == Qt::RightToLeft)
            textRect.setLeft(textRect.left() + indicator);
        else
            textRect.setRight(textRect.right() - indicator);
    }
    const bool lit = enabled && (state & (State_On | State_MouseOver | State_Sunken));
    proxy()->drawItemText(painter, textRect, flags, button->palette, enabled, button->text,
                          lit ? QPalette::HighlightedText : QPalette::ButtonText);
}

// Draws one tab for any of the four sides of a pane. The outline is rounded away from the pane and
// square towards it, and a last line along the pane side either opens the tab to the pane or
// closes it off.
void ModernStyle::drawModernTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab)
        return;
    const QPalette& pal = option->palette;
    const bool selected = option->state & State_Selected;
    const QColor lineLight = ext(ExtendedRole::TabLineHighlight, pal.color(QPalette::Dark));
    const QColor lineDark = ext(ExtendedRole::TabLineShadow, pal.color(QPalette::Light));
    const QColor tabFill = ext(ExtendedRole::TabShadow, pal.color(QPalette::Mid));
    // A colour in the widget's "ActiveTabColor" property wins over the theme. A missing or
    // unreadable one gives an invalid colour, and the theme's is used.
    QColor activeFill = widget ? variantToColor(widget->property("ActiveTabColor")) : QColor();
    if (!activeFill.isValid())
        activeFill = ext(ExtendedRole::ActiveTabHeaderColor, pal.color(QPalette::Dark));

    PainterStateGuard guard(painter, true);
    // The clip belongs together with the adjustment below: it cuts off the trailing outline of a
    // tab that was made one pixel longer than its rectangle.
    painter->setClipRect(option->rect, Qt::IntersectClip);
    QRect t = option->rect;
    // A tab whose position is not End grows by one pixel along the bar, so its trailing outline
    // falls outside the clip and the next tab's leading outline serves as the divider. The pane
    // side meanwhile gives up one pixel in each shape.
    const int e = tab->position == QStyleOptionTab::End ? 0 : 1;
    switch (tab->shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: t.adjust(0, 1, e, 0); break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: t.adjust(0, 0, -1, e); break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: t.adjust(1, 0, 0, e); break;
    default: t.adjust(0, 0, e, -1); break;
    }
    painter->setPen(selected ? lineLight : lineDark);
    painter->setBrush(selected ? activeFill : tabFill);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF f(t.left() + 0.5, t.top() + 0.5, t.width() - 1, t.height() - 1);
    // half is the part next to the pane: the upper half for South, the right for West, the left
    // for East and the lower one for North. Uniting it with the rounded rectangle squares the two
    // corners there.
    QRectF half = f;
    switch (tab->shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: half.setHeight(f.height() / 2); break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: half.setLeft(f.center().x()); break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: half.setWidth(f.width() / 2); break;
    default: half.setTop(f.center().y()); break;
    }
    QPainterPath rounded, square;
    rounded.addRoundedRect(f, scaled(4), scaled(4));
    square.addRect(half);
    QPainterPath shape = rounded.united(square);
    shape.setFillRule(Qt::WindingFill);
    painter->drawPath(shape);
    // Antialiasing goes off before the closing line, which has whole-pixel coordinates and would
    // otherwise be spread over two rows.
    painter->setRenderHint(QPainter::Antialiasing, false);

    // The pane side: open for the selected tab, a line for the others.
    const int l = t.left(), tp = t.top(), rr = t.right(), b = t.bottom();
    QLine edge;
    // For the selected tab the line is shortened by one pixel at both ends, so that painting over
    // the outline in the fill colour leaves the side lines whole. With l = 0 and rr = 50 it runs
    // from 1 to 49, otherwise from 0 to 50.
    const int in = selected ? 1 : 0;
    switch (tab->shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: edge = QLine(l + in, tp, rr - in, tp); break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: edge = QLine(rr, tp + in, rr, b - in); break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: edge = QLine(l, tp + in, l, b - in); break;
    default: edge = QLine(l + in, b, rr - in, b); break;
    }
    painter->setPen(QPen(selected ? activeFill : lineLight, 0));
    painter->drawLine(edge);
}

// Draws icon and text as for a horizontal tab; for vertical shapes the painter is turned first, so
// the drawing calls are the same for all sides.
void ModernStyle::drawModernTabLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab)
        return;
    // The layout reads the icon size from the option, so the special size for "rawDialogTabs" goes
    // into a copy. That property is looked up on the tab bar's parent.
    QStyleOptionTab copy = *tab;
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (boolProperty(parent, "rawDialogTabs"))
        copy.iconSize = QSize(int(scaled(32)), int(scaled(24)));
    const QRect& r = option->rect;
    PainterStateGuard guard(painter, true);
    if (isVerticalTabShape(tab->shape)) {
        const bool east = tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast;
        // The origin must be moved before the turn. East starts at the top right and reads
        // downwards; West starts at the bottom left and reads upwards. The + 1 steps to the outer
        // edge, since right() and bottom() name the last pixel inside.
        painter->translate(east ? QPointF(r.right() + 1, r.top()) : QPointF(r.left(), r.bottom() + 1));
        painter->rotate(east ? 90 : -90);
    }
    QRect textRect, iconRect;
    tabLayout(&copy, widget, &textRect, &iconRect);
    const bool enabled = option->state & State_Enabled;
    const bool selected = option->state & State_Selected;
    if (!copy.icon.isNull() && iconRect.isValid()) {
        const QPixmap pixmap =
            copy.icon.pixmap(topLevelWindowHandle(widget), iconRect.size(), enabled ? QIcon::Normal : QIcon::Disabled,
                             selected ? QIcon::On : QIcon::Off);
        painter->drawPixmap(iconRect.topLeft(), pixmap);
    }
    // Raising the top by 3 makes the rectangle taller, so centred text moves up by half of that,
    // about 1.5 pixels. The icon is drawn before this and keeps its place.
    textRect.setTop(textRect.top() - 3);
    drawItemText(painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic | mnemonicFlags(this, option, widget),
                 option->palette, enabled, tab->text, selected ? QPalette::HighlightedText : QPalette::WindowText);
}

// A separator is finished first and returns. Other items are painted from back to front:
// background, check box or mark, icon, shortcut, text and submenu arrow. Positions are worked out
// for left to right and then mirrored with visualRect(), so a new part has to go through it as
// well.
void ModernStyle::drawFlatMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                                   bool shadowRules) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return;
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    const bool rtl = option->direction == Qt::RightToLeft;
    // The shadow themes round where the Modern theme truncates.
    auto len = [&](double v) { return shadowRules ? qRound(scaled(v)) : int(scaled(v)); };
    PainterStateGuard guard(painter, true);
    const QColor window = pal.color(QPalette::Window).lighter(103);

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->fillRect(r, window);
        const int m = int(scaled(5));
        // tw is the room the caption takes from the line and stays 0 without one. With m = 5 and a
        // caption of 40 it is 45, so the line starts at x1 + 50; from right to left the room is
        // left at the right end.
        int tw = 0;
        if (!item->text.isEmpty()) {
            painter->setFont(item->font);
            drawItemText(painter, cornerRect(x1 + m, y1, x2 - m, y2), Qt::AlignLeft | Qt::AlignVCenter, pal, enabled,
                         item->text, QPalette::Text);
            tw = QFontMetrics(item->font).horizontalAdvance(item->text) + m;
        }
        painter->setPen(ext(ExtendedRole::MenuAndComboboxSplittersColor));
        const int y = (y1 + y2) / 2;
        if (rtl)
            painter->drawLine(x1 + m, y, x2 - m - tw + 2, y);
        else
            painter->drawLine(x1 + m + tw, y, x2 - m + 2, y);
        return;
    }

    const QString shape = widgetShape(widget);
    const bool iconMenu = shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton") ||
                          shape == QLatin1String("IconMenu");
    // Selection counts just for enabled items, so a disabled one keeps the plain background and
    // text while the keyboard passes over it.
    const bool selected = (state & State_Selected) && enabled;
    painter->fillRect(r, selected ? ext(ExtendedRole::MenuItemHighlight, pal.color(QPalette::Dark)) : window);
    const int smallIcon = pixelMetric(PM_SmallIconSize, option, widget);
    // The column never gets narrower than the small icon in an icon menu, or than len(14)
    // elsewhere, which leaves room for a check mark in a menu without icons. In an icon menu with
    // a maximum of 24, len(4) = 4 and small icons of 16 it is 20.
    const int iconColumn =
        iconMenu ? std::max(item->maxIconWidth - len(4), smallIcon) : std::max(len(14), item->maxIconWidth);
    const bool checkable = item->checkType != QStyleOptionMenuItem::NotCheckable;

    // A checked item with an icon shows a box behind the icon. In the shadow themes that holds for
    // icon menus alone; in their other menus such an item gets neither box nor mark, and its state
    // shows through the icon's On variant.
    if (checkable && item->checked && !item->icon.isNull() && (iconMenu || !shadowRules)) {
        const int side = shadowRules ? std::max(smallIcon, item->maxIconWidth - len(4))
                         : iconMenu  ? std::max(item->maxIconWidth - int(scaled(4)), smallIcon)
                                     : item->maxIconWidth;
        const QColor h = ext(ExtendedRole::ToolButtonHighlight, pal.color(QPalette::Dark));
        QColor fill = mixColors(pal.color(QPalette::Window), h, 85);
        // On a selected item the box is half transparent, so the highlight underneath stays
        // visible.
        fill.setAlphaF(selected ? 0.5 : 1.0);
        const QRect box = visualRect(option->direction, r, QRect(x1, y1 + (r.height() - side) / 2, side, side)) & r;
        const int inset = len(1);
        painter->setPen(mixColors(pal.color(QPalette::Window), h, 40));
        painter->setBrush(fill);
        painter->drawRect(box.adjusted(inset, inset, -inset, -inset));
    } else if (checkable && item->icon.isNull()) {
        const int side = int(scaled(12) + 1);
        const int left = shadowRules ? qRound(x1 + scaled(2)) : x1 + int(scaled(2));
        // The two roundings differ by a pixel for odd remainders: with y1 = 0, y2 = 21 and
        // scaled(12) = 12 the value is 4.5, which gives 4 in the Modern theme and 5 in the shadow
        // themes.
        const int top =
            shadowRules ? qRound((y1 + y2) / 2.0 - scaled(12) / 2) : int((y1 + y2) / 2.0 - scaled(12) / 2);
        // The mark is painted from a copy of the option with its own rectangle. It is drawn for
        // unchecked items too, and the primitive tells the two apart by the option.
        QStyleOptionMenuItem check = *item;
        check.rect = visualRect(option->direction, r, QRect(left, top, side, side));
        if (selected && !shadowRules)
            check.state |= State_MouseOver;
        drawPrimitive(PE_IndicatorMenuCheckMark, &check, painter, widget);
    }

    if (!item->icon.isNull()) {
        const QIcon::Mode mode = !enabled      ? QIcon::Disabled
                                 : !selected   ? QIcon::Normal
                                 : shadowRules ? QIcon::Selected
                                               : QIcon::Active;
        const QIcon::State iconState = checkable && item->checked ? QIcon::On : QIcon::Off;
        const QPixmap pixmap =
            item->icon.pixmap(topLevelWindowHandle(widget), QSize(smallIcon, smallIcon), mode, iconState);
        const QRect column = visualRect(option->direction, r, QRect(x1, y1, iconColumn, r.height()));
        // The size is converted to logical pixels before centring, so a high-resolution pixmap
        // does not end up off the middle of the column.
        const QSize size = pixmap.size() / pixmap.devicePixelRatio();
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPixmap(QStyle::alignedRect(option->direction, Qt::AlignCenter, size, column), pixmap);
    }

    const QColor textColour =
        selected ? stateColor(option, QPalette::HighlightedText) : stateColor(option, QPalette::ButtonText);
    const int xm = shadowRules ? qRound(scaled(3) + iconColumn) : int(scaled(3) + iconColumn);
    const int vm = len(2);
    // The right end leaves room for the shortcut column and len(15) more. With x2 = 199, a
    // tabWidth of 40 and len(15) = 15 the text ends at 145 and the shortcut starts at 149.
    const QRect textRect = cornerRect(x1 + xm, y1 + vm, x2 - item->tabWidth - len(15) + 1, y2 - vm);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip |
                      Qt::TextSingleLine | mnemonicFlags(this, option, widget);
    QString text = item->text;
    // Qt menus pass text and shortcut in one string with a tab between them: "Save\tCtrl+S" is
    // drawn as "Ctrl+S" in the shortcut column and "Save" in the text column. Without a tab the
    // whole string is the text.
    const int tabAt = text.indexOf(QLatin1Char('\t'));
    painter->setPen(textColour);
    if (tabAt >= 0) {
        const QRect shortcut = cornerRect(textRect.right() + 4, textRect.top(), x2, textRect.bottom());
        painter->setFont(item->font);
        drawItemText(painter, visualRect(option->direction, r, shortcut), flags, pal, enabled, text.mid(tabAt + 1));
        text = text.left(tabAt);
    }
    QFont font = item->font;
    // The heavier weight of a default item is set after the shortcut has been drawn, so it affects
    // the item's own text alone.
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setWeight(75);
    painter->setFont(font);
    drawItemText(painter, visualRect(option->direction, r, textRect), flags, pal, enabled, text);

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QRect box;
        // Both branches give a square about half as high as the row, near its end. For a row 24
        // high either one yields 10 by 10 pixels, starting 7 below y1 and 13 before x2.
        if (shadowRules) {
            const int dim = r.height() - 4;
            box = cornerRect(x2 - dim / 2 - 3, y1 + r.height() / 2 - dim / 4, x2 - 4,
                             y1 + r.height() / 2 - dim / 4 + dim / 2 - 1);
        } else {
            const int dim = (y2 - y1 - 3) / 2;
            box = QRect(x2 - dim - 3, y1 + (y2 - y1 + 1) / 2 - (y2 - y1 - 3) / 4, dim, dim);
        }
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = visualRect(option->direction, r, box);
        // visualRect() mirrors where the arrow stands but not what it looks like, so the direction
        // of the arrow is chosen separately.
        drawPrimitive(rtl ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight, &arrow, painter, widget);
    }
}

// Paints icon and text of a combo box inside its edit field. The field is narrowed as the icon
// takes its share, and the clip follows, so later steps work with what is left.
void ModernStyle::drawModernComboLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return;
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    // The field is asked for through proxy(), so a wrapping style that moves it also moves the
    // label.
    QRect edit = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
    PainterStateGuard guard(painter, true);
    painter->setClipRect(edit, Qt::IntersectClip);
    if (!combo->currentIcon.isNull()) {
        const QPixmap pixmap = combo->currentIcon.pixmap(topLevelWindowHandle(widget), combo->iconSize,
                                                         enabled ? QIcon::Normal : QIcon::Disabled);
        const QRect iconRect = alignedRect(combo->direction, Qt::AlignLeft | Qt::AlignVCenter,
                                           QSize(combo->iconSize.width() + 4, edit.height()), edit);
        // In an editable combo box the icon's strip is first filled with the window colour, which
        // sets it apart from the field's own background.
        if (combo->editable)
            painter->fillRect(iconRect, option->palette.window());
        drawItemPixmap(painter, iconRect, Qt::AlignCenter, pixmap);
        // The text keeps to the room beside the icon (centring and eliding use what is visible).
        const int shift = combo->iconSize.width() + 4;
        // The icon takes its width plus 4 from the start of the reading direction: an icon 16 wide
        // moves the text's start by 20.
        if (combo->direction == Qt::RightToLeft)
            edit.setRight(edit.right() - shift);
        else
            edit.setLeft(edit.left() + shift);
        // Clips can just shrink with IntersectClip, so this second one holds the text to the
        // reduced field and keeps it off the icon.
        painter->setClipRect(edit, Qt::IntersectClip);
    }
    // The text of an editable combo box is shown by its line edit; drawing it here as well would
    // double it. A field under 9 pixels is too narrow for text, though its icon has been drawn by
    // now.
    if (combo->editable || edit.width() < 9)
        return;
    if (combo->currentText.isEmpty()) {
        // The placeholder comes from a widget property, so without a widget, or with the property
        // empty, an empty combo box stays blank.
        const QString placeholder = widget ? widget->property("PlaceholderText").toString() : QString();
        if (placeholder.isEmpty())
            return;
        painter->setPen(option->palette.color(QPalette::Disabled, QPalette::WindowText));
        drawItemText(painter, edit.translated(1, 0), Qt::AlignCenter, option->palette, enabled, placeholder);
        return;
    }
    if (enabled && (state & (State_MouseOver | State_On | State_Sunken)))
        painter->setPen(ext(ExtendedRole::TabSelectedTextColor));
    const bool left = boolProperty(widget, "leftTextAlign");
    const QRect textRect = edit.translated(left ? 5 : 1, 0);
    // The text is shortened with the widget's own font when there is one. If the painter used a
    // different font, the measured width would not fit the drawn text.
    const QFontMetrics fm = widget ? widget->fontMetrics() : option->fontMetrics;
    drawItemText(painter, textRect, left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, option->palette,
                 enabled, fm.elidedText(combo->currentText, Qt::ElideRight, textRect.width()));
}

// Maps a frame option to Qt's shade and panel functions, and to a single flat colour for plain
// frames. A frame shape without a case of its own draws nothing.
void ModernStyle::drawModernShapedFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (!frame)
        return;
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const State state = option->state;
    // Sunken is tested first and wins if both flags are set; with neither flag the frame is plain.
    const QFrame::Shadow shadow = (state & State_Sunken)   ? QFrame::Sunken
                                  : (state & State_Raised) ? QFrame::Raised
                                                           : QFrame::Plain;
    const bool plain = shadow == QFrame::Plain, sunken = shadow == QFrame::Sunken;
    const QColor c = pal.color(QPalette::Active, QPalette::Midlight);
    const bool ignore = boolProperty(widget, "IgnoreScale");
    // Line widths normally follow the scale, rounded to whole pixels: a width of 1 becomes 2 if
    // scaled(1) is 1.5. "IgnoreScale" takes the widths as they come.
    const int lw = ignore ? frame->lineWidth : qRound(scaled(frame->lineWidth));
    const int mlw = ignore ? frame->midLineWidth : qRound(scaled(frame->midLineWidth));
    const QString shape = widgetShape(widget);
    const bool rounded = shape == QLatin1String("RoundedBox") || shape == QLatin1String("RoundedFill") ||
                         shape == QLatin1String("RoundedFillBack");
    PainterStateGuard guard(painter, true);
    switch (frame->frameShape) {
    case QFrame::Box:
        if (plain)
            drawPlainFrame(painter, r, c, lw);
        else
            qDrawShadeRect(painter, r, pal, sunken, lw, mlw);
        return;
    case QFrame::Panel:
        if (rounded) {
            const QBrush fill =
                shape == QLatin1String("RoundedFill") ? pal.brush(QPalette::Midlight) : pal.brush(QPalette::Window);
            // "RoundedBox" passes no fill, so what lies behind it stays visible. The other two
            // rounded shapes are filled, "RoundedFill" with Midlight and "RoundedFillBack" with
            // Window.
            qDrawStylePanel(painter, r, pal, shadow, lw, shape == QLatin1String("RoundedBox") ? nullptr : &fill,
                            qRound(scaled(6)));
        } else if (plain) {
            drawPlainFrame(painter, r, c, lw);
        } else {
            qDrawShadePanel(painter, r, pal, sunken, lw);
        }
        return;
    case QFrame::WinPanel:
        if (plain)
            drawPlainFrame(painter, r, c, lw);
        else
            qDrawWinPanel(painter, r, pal, sunken);
        return;
    case QFrame::HLine:
    case QFrame::VLine: {
        const bool horizontal = frame->frameShape == QFrame::HLine;
        // This branch comes before the shadow and "needToHide" are looked at, so neither has an
        // effect on it. It uses the unscaled line width and runs one pixel in from the top or left
        // edge.
        if (boolProperty(widget, "Crutch")) {
            painter->setPen(QPen(c, frame->lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            if (horizontal)
                painter->drawLine(r.left(), r.top() + 1, r.right() + 1, r.top() + 1);
            else
                painter->drawLine(r.left() + 1, r.top(), r.left() + 1, r.bottom() + 1);
            return;
        }
        // The line lies across the middle of the rectangle: from top 0 to bottom 9 that is 0 + 10
        // / 2 = 5.
        const QPoint p1 = horizontal ? QPoint(r.left(), r.top() + (r.bottom() - r.top() + 1) / 2)
                                     : QPoint(r.left() + (r.right() - r.left() + 1) / 2, r.top());
        const QPoint p2 = horizontal ? QPoint(r.right() + 1, p1.y()) : QPoint(p1.x(), r.bottom() + 1);
        if (plain) {
            if (boolProperty(widget, "needToHide"))
                return;
            painter->setPen(QPen(c, lw));
            painter->drawLine(p1, p2);
        } else {
            qDrawShadeLine(painter, p1, p2, pal, sunken, lw, mlw);
        }
        return;
    }
    case QFrame::StyledPanel: {
        // The widget's own style is asked for the frame, since it may differ from this object, for
        // example when another style wraps it. Without a widget this style draws it.
        const QStyle* style = widget ? widget->style() : this;
        style->drawPrimitive(PE_Frame, option, painter, widget);
        return;
    }
    default: return;
    }
}

// Paints the family's own elements, and returns false just for an element it does not know. An
// option of the wrong type returns true without painting, as in drawModernControl.
bool ModernStyle::drawModernOwnControl(unsigned element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    const QRect& r = option->rect;
    const double s = styleScale();
    // Without a widget the option's rectangle and palette stand in for it.
    const QPalette& pal = widget ? widget->palette() : option->palette;
    switch (element) {
    case CE_ToolPalettePanel: {
        if (option->version < 1)
            return true;
        const QRect area = widget ? widget->contentsRect() : r;
        PainterStateGuard guard(painter, true);
        // The fill comes from the option's palette, not from the widget's palette that pal refers
        // to when there is a widget.
        const QColor fill = option->palette.color(QPalette::Active, QPalette::Window);
        painter->setPen(fill);
        painter->setBrush(fill);
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The rounded body stops short of the lower edge by the whole part of 5 * s. For an area
        // 100 high and s = 1.5 its height is 100 - 7 - 1 = 92.
        QPainterPath path;
        // Drawn half a pixel in, so that the outline stays inside the area.
        path.addRoundedRect(
            QRectF(area.x() + 0.5, area.y() + 0.5, area.width() - 1, area.height() - std::trunc(5 * s) - 1), 4, 4);
        painter->drawPath(path);
        painter->setRenderHint(QPainter::Antialiasing, false);
        drawToolPaletteGrip(option, painter, widget);
        return true;
    }
    case CE_PopupPanel: {
        const QRect area = widget ? widget->rect() : r;
        // The panel leaves a strip of 4 pixels free at the right and at the bottom. Sizes of 1 or
        // less are turned away next, as the half-pixel inset below takes another pixel and would
        // leave nothing to round.
        const QRect panel(area.x(), area.y(), area.width() - 4, area.height() - 4);
        if (panel.width() <= 1 || panel.height() <= 1)
            return true;
        PainterStateGuard guard(painter, true);
        painter->setPen(extendedColor(ExtendedRole::WindowBorder, QColor()));
        painter->setBrush(extendedColor(ExtendedRole::ViewportBackground, QColor()));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawRoundedRect(QRectF(panel.x() + 0.5, panel.y() + 0.5, panel.width() - 1, panel.height() - 1), 6,
                                 6);
        return true;
    }
    case CE_ColorToolButton: {
        const auto* button = styleOptionCast<ColorToolButtonStyleOption>(option);
        if (!button)
            return true;
        const bool disabled = widget ? !widget->isEnabled() : !(option->state & State_Enabled);
        const int lw = qRound(s);
        const double R = 4 * s;
        const QRectF well(button->well);
        PainterStateGuard guard(painter, true);
        painter->setRenderHint(QPainter::Antialiasing, true);
        // An empty brush stands for "no colour chosen". Both branches below test for it and paint
        // a pattern instead, so it must not reach the painter as it is. A disabled button shows
        // the window colour even if it has a colour.
        const QBrush colour = disabled ? pal.window() : button->hasColour ? QBrush(button->color) : QBrush();
        if (button->framed) {
            painter->setBrush(colour.style() != Qt::NoBrush ? colour : QBrush(patternPixmap(0)));
            painter->setPen(
                QPen(pal.color(QPalette::Active, QPalette::Mid), lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            // The swatch's outline is centred 1.5 * lw inside the well and the frame's lw / 2
            // inside, so at lw = 1 the strokes lie side by side, covering 1 to 2 and 0 to 1. The
            // 2-pixel focus frame is drawn later and covers both.
            painter->drawRoundedRect(well.adjusted(1.5 * lw, 1.5 * lw, -1.5 * lw, -1.5 * lw), R, R);
            const bool focus = option->state & State_HasFocus;
            const double pw = focus ? 2 : lw;
            painter->setBrush(Qt::NoBrush);
            painter->setPen(
                QPen(focus ? ext(ExtendedRole::OnKeyBoardFocusColor) : ext(ExtendedRole::SpinBoxFrameColor), pw,
                     Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter->drawRoundedRect(well.adjusted(pw / 2, pw / 2, -pw / 2, -pw / 2), R + pw, R + pw);
        } else {
            painter->setPen(QPen(disabled ? QColor(Qt::gray) : QColor(Qt::black), lw));
            painter->setBrush(Qt::NoBrush);
            const QRectF outline = well.adjusted(lw / 2.0, lw / 2.0, -lw / 2.0, -lw / 2.0);
            painter->drawRoundedRect(outline, R, R);
            painter->setBrush(colour.style() != Qt::NoBrush ? colour : QBrush(Qt::gray, Qt::DiagCrossPattern));
            painter->drawRoundedRect(outline.adjusted(2, 2, -2, -2), R, R);
        }
        // A solid white outline goes down first, so the gaps between the dashes show white on
        // whatever colour the swatch has. The offset moves the dashes along the outline.
        if (button->dashed) {
            const double d = 2 * lw + 0.5;
            const QRectF frame = well.adjusted(d, d, -d, -d);
            // The inner radius shrinks with the inset so the curves stay parallel, and is held at
            // zero for small scales. With s = 1 and lw = 1 it is 4 - 1 = 3.
            const double radius = std::max(0.0, R - (lw / 2.0 + 0.5));
            painter->setBrush(Qt::NoBrush);
            painter->setPen(Qt::white);
            painter->drawRoundedRect(frame, radius, radius);
            QPen dash = button->dashPen;
            dash.setDashOffset(button->dashOffset);
            painter->setPen(dash);
            painter->drawRoundedRect(frame, radius, radius);
        }
        return true;
    }
    case CE_StyledTabButton: {
        const auto* tab = styleOptionCast<StyledTabButtonStyleOption>(option);
        if (!tab)
            return true;
        PainterStateGuard guard(painter, true);
        // The coordinates below start at 0, so the painter is moved to the button's corner first;
        // the text rectangle relies on that too.
        painter->translate(r.topLeft());
        const QRect local(0, 0, r.width(), r.height());
        painter->fillRect(local, pal.window());
        const int lw = qRound(s);
        QPen pen(ext(ExtendedRole::TabLineHighlight, pal.color(QPalette::Dark)), lw, Qt::SolidLine, Qt::SquareCap,
                 Qt::MiterJoin);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double h = lw / 2.0, b = 1.5 * lw, W = r.width(), H = r.height(), R5 = 5 * s;
        const double bottom = H - h, right = W - b;
        // A checked tab gets a solid outline, an unchecked one with lineFlag a dashed one, and the
        // rest have none.
        if (tab->checked || tab->lineFlag) {
            if (!tab->checked)
                pen.setStyle(Qt::DashLine);
            painter->setPen(pen);
            QPainterPath path(QPointF(h, bottom));
            path.lineTo(b, bottom);
            path.lineTo(b, R5 + h);
            // Qt counts arc angles anticlockwise from three o'clock, so 180 with a sweep of -90
            // goes clockwise from the left side to the top. The second arc goes on from the top to
            // the right side.
            path.arcTo(QRectF(b, h, 2 * R5, 2 * R5), 180, -90);
            path.lineTo(right - R5, h);
            path.arcTo(QRectF(right - 2 * R5, h, 2 * R5, 2 * R5), 90, -90);
            // The path ends with a short foot and is not closed. That leaves the lower side open
            // between the two uprights, so a checked tab runs into the page below it.
            path.lineTo(right, bottom);
            path.lineTo(W - h, bottom);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(path);
        }
        // An unchecked tab is closed by a line across its full width. The pen may still be dashed
        // from the outline, so its style is set back first.
        if (!tab->checked) {
            pen.setStyle(Qt::SolidLine);
            painter->setPen(pen);
            painter->drawLine(QPointF(h, bottom), QPointF(W - h, bottom));
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        QFont font = tab->font;
        font.setWeight(tab->checked ? 75 : 50);
        painter->setFont(font);
        // The text is drawn by the application's style, and whether it looks enabled comes from
        // the option's own field, not from its state flags.
        QApplication::style()->drawItemText(painter, local, Qt::AlignCenter, pal, tab->enabled, tab->text,
                                            QPalette::ButtonText);
        return true;
    }
    default: return false;
    }
}

} // namespace Veltrin::Style
