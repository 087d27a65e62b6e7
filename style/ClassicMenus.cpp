// Classic painting of menu items, menu-bar items and the menu bar's empty area.
#include "style/ClassicPainting.h"
#include "style/VeltrinStyle.h"

#include <QMainWindow>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace Veltrin::Style {

// Paints menu entries from back to front, so each step relies on the one before: row background,
// check state, icon, text with shortcut, then the submenu arrow. Separators take a shorter path
// and return early. Menu-bar items get their background or raised box here and leave the label to
// QCommonStyle. True means the element was dealt with, even if the option had the wrong type and
// nothing was painted; any other element returns false.
bool VeltrinStyle::drawMenus(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    const double s = m_scale;

    switch (element) {
    case CE_MenuItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item)
            return true;
        PainterStateGuard guard(painter);
        const QColor window = pal.color(QPalette::Window);
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            // The same shade as an unselected item's background, so separators blend into the
            // menu.
            painter->fillRect(r, window.lighter(103));
            const int m = int(5 * s);
            int w = 0;
            if (!item->text.isEmpty()) {
                PainterStateGuard fontGuard(painter, true);
                painter->setFont(item->font);
                drawItemText(painter, cornerRect(x1 + m, y1, x2 - m, y2), Qt::AlignLeft | Qt::AlignVCenter, pal,
                             enabled, item->text, QPalette::Text);
                // The line must begin after the caption, so its width plus a gap is carried over.
                // In a row from 0 to 199 with a gap of 5 and a caption of 40, w is 45 and the line
                // runs from 50 to 194; right to left it runs from 5 to 149. Without a caption w
                // stays 0.
                w = QFontMetrics(item->font).horizontalAdvance(item->text) + m;
            }
            painter->setPen(mixColors(pal.color(QPalette::Disabled, QPalette::Window),
                                      pal.color(QPalette::Disabled, QPalette::WindowText), 50));
            const int y = (y1 + y2) / 2;
            if (item->direction == Qt::RightToLeft)
                painter->drawLine(x1 + m, y, x2 - (w + m), y);
            else
                painter->drawLine(x1 + w + m, y, x2 - m, y);
            return true;
        }
        const QString shape = widgetShape(widget);
        const bool tool = shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton") ||
                          shape == QLatin1String("IconMenu");
        // A disabled item can be selected but does not get the highlight.
        const bool hot = (state & State_Selected) && enabled;
        painter->fillRect(r,
                          hot ? extendedPalette()->color(ExtendedRole::MenuItemHighlight, pal.color(QPalette::Dark))
                              : window.lighter(103));
        const int small = pixelMetric(PM_SmallIconSize, option, widget);
        // Tool-like menus use a slightly narrower column, but never one below the small icon size:
        // a widest icon of 28 gives 24 at scale 1.
        const int toolColumn = std::max(item->maxIconWidth - int(4 * s), small);
        // With an icon, the checked state is a tinted square that the icon is later painted over;
        // without one, a check mark takes the icon's place.
        if (item->checkType != QStyleOptionMenuItem::NotCheckable) {
            if (!item->icon.isNull()) {
                if (item->checked) {
                    const int q = tool ? toolColumn : item->maxIconWidth;
                    // The square is centred in the row and may be taller than it, so it is cut to
                    // the row's rect.
                    const QRect square =
                        visualRect(item->direction, r, QRect(x1, y1 + (r.height() - q) / 2, q, q)) & r;
                    const QColor h =
                        extendedPalette()->color(ExtendedRole::ToolButtonHighlight, pal.color(QPalette::Dark));
                    QColor fill = mixColors(window, h, 85);
                    // Half transparent on a selected row, which lets the highlight beneath show
                    // through.
                    fill.setAlphaF((state & State_Selected) ? 0.5 : 1.0);
                    painter->setBrush(fill);
                    painter->setPen(mixColors(window, h, 40));
                    const int d = int(s);
                    painter->drawRect(square.adjusted(d, d, -d, -d));
                }
            } else {
                // A copy lets the rect and state change without touching the caller's option. The
                // primitive runs for unchecked items as well and gets the checked flag through the
                // copy.
                QStyleOptionMenuItem check = *item;
                const int side = int(12 * s + 1);
                check.rect =
                    visualRect(item->direction, r, QRect(int(x1 + 2 * s), int((y1 + y2) / 2 - 6 * s), side, side));
                if (hot)
                    check.state |= State_MouseOver;
                drawPrimitive(PE_IndicatorMenuCheckMark, &check, painter, widget);
            }
        }
        // Ordinary menus keep a minimum column even without icons, which leaves room for the check
        // mark and lines up the texts.
        const int iw = tool ? toolColumn : std::max(int(14 * s), item->maxIconWidth);
        const QRect iconArea = visualRect(item->direction, r, cornerRect(x1, y1, x1 + iw - 1, y2));
        if (!item->icon.isNull()) {
            const QIcon::Mode mode = !enabled                   ? QIcon::Disabled
                                     : (state & State_Selected) ? QIcon::Active
                                                                : QIcon::Normal;
            const bool on = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
            const QPixmap pixmap = item->icon.pixmap(topLevelWindowHandle(widget), QSize(small, small), mode,
                                                     on ? QIcon::On : QIcon::Off);
            // The pixmap may hold more device pixels than it covers on screen. Centring needs the
            // logical size: 32 pixels at a ratio of 2 count as 16.
            const QSize logical = pixmap.size() / pixmap.devicePixelRatio();
            painter->drawPixmap(iconArea.center() - QPoint((logical.width() - 1) / 2, (logical.height() - 1) / 2),
                                pixmap);
        }
        painter->setPen(pal.color(hot ? QPalette::HighlightedText : QPalette::ButtonText));
        if (!item->text.isEmpty()) {
            PainterStateGuard textGuard(painter, true);
            // The right side stays free for the shortcut column plus a gap that grows with the
            // scale; the shortcut starts where this rect ends.
            QRect textRect = cornerRect(x1 + int(3 * s + iw), y1 + int(2 * s), x2 - item->tabWidth - int(15 * s) + 1,
                                        y2 - int(2 * s));
            int flags =
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;
            // The flag removes the underline while the ampersand marker still stays out of the
            // text.
            if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
                flags |= Qt::TextHideMnemonic;
            QFont font = item->font;
            if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
                font.setWeight(75);
            painter->setFont(font);
            QString text = item->text;
            // The first tab parts label from shortcut: "Open\tCtrl+O" draws "Ctrl+O" in the right
            // column and "Open" in the text rect. Without a tab the whole string is the label.
            const int tab = text.indexOf(QLatin1Char('\t'));
            if (tab >= 0) {
                const QRect shortcut = cornerRect(textRect.right(), textRect.top(), x2, textRect.bottom());
                painter->drawText(visualRect(item->direction, r, shortcut), flags, text.mid(tab + 1));
                text = text.left(tab);
            }
            painter->drawText(visualRect(item->direction, r, textRect), flags, text);
        }
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
            // The arrow's size follows the row height. A row of 22 gives d 21, a 9 and b 4, so the
            // arrow fills rows 7 to 15, around the middle.
            const int h = r.height(), d = h - 1, a = (d - 3) / 2, b = (d - 3) / 4;
            QStyleOptionMenuItem arrow = *item;
            arrow.rect = visualRect(item->direction, r, QRect(x2 - a - 3, y1 + h / 2 - b, a, a));
            drawPrimitive(item->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight, &arrow,
                          painter, widget);
        }
        return true;
    }
    case CE_MenuBarItem: {
        const ClassicColors c = classicColors(option, widget);
        if ((state & State_Selected) && enabled) {
            PainterStateGuard guard(painter);
            // Sunken covers a press and On an item that is switched on; both get the pressed look.
            const bool down = state & (State_Sunken | State_On);
            const QColor button = pal.color(QPalette::Button);
            painter->setPen(c.frameDark);
            painter->setBrush(pal.window());
            // The rect stops one short because the pen adds a pixel at the right and bottom, which
            // puts the frame on the item's last column and row.
            painter->drawRect(cornerRect(x1, y1, x2 - 1, y2 - 1));
            // The bevel lies one pixel inside the frame. Normally it is light at the top and left
            // and dark at the bottom and right; when down, both pairs are darkened button shades,
            // the upper one slightly more.
            painter->setPen(down ? button.darker(118) : c.buttonLight);
            painter->drawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
            painter->drawLine(x1 + 1, y1 + 2, x1 + 1, y2 - 2);
            painter->setPen(down ? button.darker(114) : c.buttonDark.darker(102));
            painter->drawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
            painter->drawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 2);
        } else {
            painter->fillRect(r, pal.window());
        }
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem copy = *item;
            // Runs last so that the label lands on top of the box or plain background.
            commonPainter(painter, [&] { QCommonStyle::drawControl(element, &copy, painter, widget); });
        }
        return true;
    }
    case CE_MenuBarEmptyArea:
        // Only a menu bar whose direct parent is a main window gets the fill and the dividing line
        // on its last row. In other places nothing is painted, yet the element still counts as
        // handled.
        if (widget && qobject_cast<const QMainWindow*>(widget->parentWidget())) {
            PainterStateGuard guard(painter);
            painter->fillRect(r, pal.window());
            painter->setPen(pal.color(QPalette::Dark));
            painter->drawLine(x1, y2, x2, y2);
        }
        return true;
    default: return false;
    }
}

} // namespace Veltrin::Style
