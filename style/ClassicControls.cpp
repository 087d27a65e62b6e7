// Classic painting of control elements: the common entry, push buttons, tabs,
// tool-box tabs and header sections. The other groups live in their own files.
#include "style/ClassicPainting.h"
#include "style/VeltrinStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace Veltrin::Style {

// Offers the element to each group of painters in turn. The first one that returns true ends the
// search, and if all decline, the common style paints it. A null option or painter skips the
// groups, which use both without checking, and goes straight to the common painter.
void VeltrinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    FakeEnabledScope fake(option, widget);
    if (option && painter) {
        if (drawButtonsTabsHeaders(element, option, painter, widget))
            return;
        if (drawBarsAndFrames(element, option, painter, widget, fake.active()))
            return;
        if (drawMenus(element, option, painter, widget))
            return;
        if (drawOwnControl(unsigned(element), option, painter, widget))
            return;
    }
    commonPainter(painter, [&] { QCommonStyle::drawControl(element, option, painter, widget); });
}

// Returns true when the element is dealt with, and false to let drawControl try the next group. An
// option of the wrong type also returns true: the element is then left unpainted and isn't handed
// on.
bool VeltrinStyle::drawButtonsTabsHeaders(ControlElement element, const QStyleOption* option, QPainter* painter,
                                          const QWidget* widget) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const State state = option->state;
    const bool enabled = state & State_Enabled;

    switch (element) {
    case CE_PushButtonBevel: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!button)
            return true;
        // A flat button under the mouse gets a light tint of the button colour at 40 percent. It
        // has to be painted before the common bevel, which then goes on top.
        if ((button->features & QStyleOptionButton::Flat) && enabled && (state & State_MouseOver) &&
            !(state & (State_Sunken | State_On))) {
            QColor fill = pal.color(QPalette::Button);
            fill.setAlphaF(0.4);
            painter->fillRect(cornerRect(x1, y1, x2 - 1, y2 - 1), fill);
        }
        commonPainter(painter, [&] { QCommonStyle::drawControl(element, option, painter, widget); });
        return true;
    }
    case CE_PushButtonLabel: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!button)
            return true;
        // Only the wrapping shape is drawn here; other push-button labels are left to the later
        // groups and the common style.
        if (widgetShape(widget) != QLatin1String("PushWrapText"))
            return false;
        int flags =
            mnemonicFlags(proxy(), option, widget) | Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignVCenter;
        // With an icon, the pair is centred as a whole by the arithmetic below, so the text itself
        // must start at the left of its rectangle.
        flags |= button->icon.isNull() ? Qt::AlignHCenter : Qt::AlignLeft;
        QRect textRect = r;
        const int shiftX = pixelMetric(PM_ButtonShiftHorizontal, option, widget);
        const int shiftY = pixelMetric(PM_ButtonShiftVertical, option, widget);
        const bool pressed = state & (State_On | State_Sunken);
        if (!button->icon.isNull()) {
            const QIcon::Mode mode = !enabled                   ? QIcon::Disabled
                                     : (state & State_HasFocus) ? QIcon::Active
                                                                : QIcon::Normal;
            const QIcon::State iconState = (state & State_On) ? QIcon::On : QIcon::Off;
            const QPixmap pixmap =
                button->icon.pixmap(topLevelWindowHandle(widget), button->iconSize, mode, iconState);
            // The pixmap counts device pixels, the layout logical ones: 32 pixels at a ratio of 2
            // take up 16.
            const int pw = int(pixmap.width() / pixmap.devicePixelRatio());
            const int ph = int(pixmap.height() / pixmap.devicePixelRatio());
            const int tw =
                button->text.isEmpty() ? 0 : button->fontMetrics.boundingRect(r, flags, button->text).width() + 4;
            // Centres icon, 4 pixel gap and text as one group. In a button 100 wide with a 16
            // pixel icon and 40 pixels of text, tw is 44, so the icon starts at 20 and the text at
            // 40.
            QRect iconRect(x1 + (r.width() - pw - tw) / 2, y1 + (r.height() - ph) / 2, pw, ph);
            // Computed for left to right and then mirrored; the text rectangle below depends on
            // the mirrored position.
            iconRect = visualRect(button->direction, r, iconRect);
            if (button->direction == Qt::RightToLeft)
                textRect.setRight(iconRect.left() - 4);
            else
                textRect.setLeft(iconRect.left() + pw + 4);
            // Shift the icon only after the text rectangle was derived from it. The text gets its
            // own shift further down and would otherwise move twice.
            if (pressed)
                iconRect.translate(shiftX, shiftY);
            drawPixmapInRect(painter, iconRect, pixmap);
        }
        if (pressed)
            textRect.translate(shiftX, shiftY);
        // Keep the text clear of the menu arrow at the trailing end, which is on the left in a
        // right-to-left layout.
        if (button->features & QStyleOptionButton::HasMenu) {
            const int indicator = pixelMetric(PM_MenuButtonIndicator, option, widget);
            if (button->direction == Qt::RightToLeft)
                textRect.setLeft(textRect.left() + indicator);
            else
                textRect.setRight(textRect.right() - indicator);
        }
        proxy()->drawItemText(painter, textRect, flags, pal, enabled, button->text, QPalette::ButtonText);
        return true;
    }
    case CE_TabBarTab: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab)
            return true;
        // Only a selected tab with a triangular shape gets the bold title. The shape tested is the
        // one given, before the outline case below turns rounded shapes into triangular ones.
        if (!isTriangularShape(tab->shape) || !(state & State_Selected)) {
            drawControl(CE_TabBarTabShape, option, painter, widget);
            drawControl(CE_TabBarTabLabel, option, painter, widget);
            return true;
        }
        drawBoldTab(tab, painter, widget);
        return true;
    }
    case CE_TabBarTabShape: {
        const auto* given = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!given)
            return true;
        // A rounded tab takes the triangular one's outline, so that the selected tab shows.
        QStyleOptionTab own = *given;
        own.shape = triangularShape(given->shape);
        const QStyleOptionTab* tab = &own;
        const QColor highlight = extendedPalette()->color(ExtendedRole::TabLineHighlight, pal.color(QPalette::Dark));
        const QColor shadow = extendedPalette()->color(ExtendedRole::TabLineShadow, pal.color(QPalette::Light));
        const QColor inactiveFill = extendedPalette()->color(ExtendedRole::TabShadow, pal.color(QPalette::Mid));
        // A colour set on the widget as a property wins over the palette's window colour, for the
        // selected tab only.
        const QColor ownActive = widget ? variantToColor(widget->property("ActiveTabColor")) : QColor();
        const QColor activeFill = ownActive.isValid() ? ownActive : pal.color(QPalette::Window);
        const bool first =
            tab->position == QStyleOptionTab::Beginning || tab->position == QStyleOptionTab::OnlyOneTab;
        const QString shape = widgetShape(widget);
        const bool border = shape == QLatin1String("BorderOver") || shape == QLatin1String("BorderNone");

        QRect t = r;
        const QTabWidget* tabWidget = qobject_cast<const QTabWidget*>(widget);
        // The widget may be the tab widget itself or the tab bar inside it, so try the parent as
        // well.
        if (!tabWidget && widget)
            tabWidget = qobject_cast<const QTabWidget*>(widget->parentWidget());
        if (tabWidget) {
            const QMargins m = tabWidget->contentsMargins();
            t.setTop(t.top() + m.top());
            // The left margin is taken off the first tab alone; doing so for each tab would open
            // gaps between them.
            if (first)
                t.setLeft(t.left() + m.left());
        }
        if (tab->shape == QTabBar::TriangularNorth)
            t.setBottom(t.bottom() - 1);
        PainterStateGuard guard(painter);
        // The clip does part of the drawing: the rectangles chosen below push the edge next to the
        // page just outside t, so it is cut off and the selected tab opens into its page.
        painter->setClipRect(t, Qt::ReplaceClip);
        QRect o;
        switch (tab->shape) {
        case QTabBar::TriangularNorth:
            // The outline reaches one pixel beyond o at the right and bottom, so for north the
            // bottom edge falls under t and vanishes. Starting one pixel further left also hides
            // the left edge of a first tab with a border shape.
            o = first && border ? cornerRect(t.left() - 1, t.top(), t.right() - 1, t.bottom())
                                : cornerRect(t.left(), t.top(), t.right() - 1, t.bottom());
            break;
        case QTabBar::TriangularSouth: o = cornerRect(t.left(), t.top() - 1, t.right() - 1, t.bottom() - 1); break;
        case QTabBar::TriangularWest: o = cornerRect(t.left(), t.top(), t.right(), t.bottom() - 1); break;
        default: o = cornerRect(t.left() - 1, t.top(), t.right() - 1, t.bottom() - 1); break;
        }
        if (state & State_Selected) {
            painter->setPen(highlight);
            painter->setBrush(activeFill);
            painter->drawRect(o);
        } else {
            painter->setPen(shadow);
            painter->setBrush(inactiveFill);
            painter->drawRect(o);
            // An unselected tab is closed off by a line along the page side. The selected tab has
            // none, so the line breaks just there.
            painter->setPen(highlight);
            switch (tab->shape) {
            case QTabBar::TriangularNorth: painter->drawLine(t.left(), t.bottom(), t.right(), t.bottom()); break;
            case QTabBar::TriangularSouth: painter->drawLine(t.left(), t.top(), t.right(), t.top()); break;
            case QTabBar::TriangularWest: painter->drawLine(t.right(), t.top(), t.right(), t.bottom()); break;
            default: painter->drawLine(t.left(), t.top(), t.left(), t.bottom()); break;
            }
        }
        return true;
    }
    case CE_TabBarTabLabel: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab)
            return true;
        const bool east = tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast;
        const bool west = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest;
        PainterStateGuard guard(painter, true);
        // Side tabs are drawn as if they lay flat. The origin must move to the corner before the
        // turn, or the offset would be turned too: east text then runs downward from the top
        // right, west text upward from the bottom left.
        if (east) {
            painter->translate(x2 + 1, y1);
            painter->rotate(90);
        } else if (west) {
            painter->translate(x1, y2 + 1);
            painter->rotate(-90);
        }
        QRect textRect, iconRect;
        // Called after the turn because both rectangles are used in the turned coordinates.
        classicTabLayout(tab, widget, &textRect, &iconRect);
        if (!tab->icon.isNull()) {
            const QPixmap pixmap = tab->icon.pixmap(topLevelWindowHandle(widget), tab->iconSize,
                                                    enabled ? QIcon::Normal : QIcon::Disabled,
                                                    (state & State_Selected) ? QIcon::On : QIcon::Off);
            painter->drawPixmap(iconRect.topLeft(), pixmap);
        }
        const int flags =
            Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic | mnemonicFlags(proxy(), option, widget);
        proxy()->drawItemText(painter, textRect, flags, pal, enabled, tab->text, QPalette::WindowText);
        return true;
    }
    case CE_ToolBoxTabShape: {
        if (!qstyleoption_cast<const QStyleOptionToolBox*>(option))
            return true;
        const ClassicColors c = classicColors(option, widget);
        // d is the flat run before the slant, a tenth of the width. For a tab from 0,0 to 99,21 in
        // left-to-right layout, d is 10 and h is 20, so the line runs along the bottom from 99 to
        // 89, slants up to 69 and follows the top to 0.
        const int d = r.width() / 10, h = y2 - y1 - 1;
        const bool rtl = option->direction == Qt::RightToLeft;
        const int nearX = rtl ? x1 : x2, corner = rtl ? x1 + d : x2 - d;
        // s moves each following line one pixel on, so that it starts beside the end of the last
        // one and not on it.
        const int slantEnd = rtl ? x1 + d + h : x2 - (h + d), farX = rtl ? x2 : x1, s = rtl ? 1 : -1;
        PainterStateGuard guard(painter);
        // The second pass repeats the outline one pixel lower in the base colour, which gives the
        // dark line a light edge beneath it.
        for (int pass = 0; pass < 2; ++pass) {
            painter->setPen(pass == 0 ? c.frameDark : pal.color(QPalette::Base));
            painter->drawLine(nearX, y2 - 2 + pass, corner, y2 - 2 + pass);
            painter->drawLine(corner + s, y2 - 2 + pass, slantEnd, y1 + pass);
            painter->drawLine(slantEnd + s, y1 + pass, farX, y1 + pass);
        }
        return true;
    }
    case CE_HeaderSection: {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (!header)
            return true;
        const ClassicColors c = classicColors(option, widget);
        // A disabled section never looks pressed, even if the sunken flag is set.
        const bool sunken = enabled && (state & State_Sunken);
        const QColor fill = sunken ? pal.color(QPalette::Window).darker(110) : c.buttonLight;
        const QColor inner = sunken ? pal.color(QPalette::Window).darker(114) : c.buttonLight;
        // Move the near edge one pixel back onto the last line of the section before, so that two
        // neighbours share one line instead of showing two. A lone horizontal section has no
        // neighbour and keeps its own left edge.
        const int dx =
            header->orientation == Qt::Horizontal && header->position != QStyleOptionHeader::OnlyOneSection ? 1 : 0;
        const int dy = header->orientation == Qt::Vertical ? 1 : 0;
        PainterStateGuard guard(painter);
        painter->setPen(c.frameDark);
        painter->drawRect(cornerRect(x1 - dx, y1 - dy, x2 - 1, y2 - 1));
        painter->setPen(inner);
        painter->setBrush(fill);
        // Lies one pixel inside the frame on each side and is shifted by the same dx and dy, so
        // that the frame stays visible around it.
        painter->drawRect(cornerRect(x1 + 1 - dx, y1 + 1 - dy, x2 - 2, y2 - 2));
        return true;
    }
    default: return false;
    }
}

// Draws a selected tab with a bold title. The font is set on the painter, and the label drawing
// picks it up from there, so it has to stay set until both calls below are done.
void VeltrinStyle::drawBoldTab(const QStyleOptionTab* tab, QPainter* painter, const QWidget* widget) const
{
    PainterStateGuard guard(painter, true);
    QFont bold = painter->font();
    bold.setWeight(75);
    painter->setFont(bold);
    QStyleOptionTab copy = *tab;
    if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
        // Bold text is wider, so a title already shortened for the normal font might not fit. Take
        // the full text from the bar and shorten it again with the bold metrics. The current index
        // is the right one because drawControl's tab case comes here for the selected tab only.
        const int width = subElementRect(SE_TabBarTabText, tab, widget).width();
        copy.text = QFontMetrics(bold).elidedText(bar->tabText(bar->currentIndex()), bar->elideMode(), width,
                                                  Qt::TextShowMnemonic);
    }
    drawControl(CE_TabBarTabShape, &copy, painter, widget);
    drawControl(CE_TabBarTabLabel, &copy, painter, widget);
}

} // namespace Veltrin::Style
