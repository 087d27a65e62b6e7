/*
 * Draws a tool button's icon, menu arrow and text itself and passes other complex controls to the
 * application's style. The option's subControls decide which parts are drawn, and its state picks
 * the icon's look.
 */
#include "gui/VeltrinToolButtonStyle.h"

#include <QApplication>
#include <QStyleOptionToolButton>
#include <algorithm>

void VeltrinToolButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                QPainter* painter, const QWidget* widget) const
{
    // The cast gives null for an option of another type, and such a call is forwarded too.
    const auto* o = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (control != CC_ToolButton || !o) {
        QApplication::style()->drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect button = subControlRect(CC_ToolButton, o, SC_ToolButton, widget);
    const QRect menu = subControlRect(CC_ToolButton, o, SC_ToolButtonMenu, widget);
    const bool enabled = o->state & State_Enabled;
    if (o->subControls & SC_ToolButton) {
        // Never asks for an icon larger than the button: a 32x32 icon in a 40x20 button requests
        // 32x20, and a square picture then comes out at most 20x20.
        const QSize size(std::min(o->rect.width(), o->iconSize.width()),
                         std::min(o->rect.height(), o->iconSize.height()));
        QIcon::Mode mode = QIcon::Disabled;
        if (enabled)
            mode = (o->state & State_MouseOver) && (o->state & State_AutoRaise) ? QIcon::Active : QIcon::Normal;
        // A pressed button shows the On picture just as a checked one does.
        const QIcon::State state = o->state & (State_Sunken | State_On) ? QIcon::On : QIcon::Off;
        drawItemPixmap(painter, button, Qt::AlignCenter, o->icon.pixmap(size, mode, state));
    }
    if (o->subControls & SC_ToolButtonMenu) {
        QStyleOption arrow(0);
        arrow.palette = o->palette;
        arrow.rect = menu;
        arrow.state = o->state;
        const State hover = o->state & (State_AutoRaise | State_MouseOver | State_Enabled);
        if (hover == State_AutoRaise)
            arrow.state &= ~State_Raised;
        if (o->activeSubControls & SC_ToolButtonMenu)
            arrow.state |= State_Sunken;
        // With none of these states set, the arrow is drawn with nothing behind it.
        if (arrow.state & (State_Raised | State_Sunken | State_On))
            drawPrimitive(PE_IndicatorButtonDropDown, &arrow, painter, widget);
        drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    if (!o->text.isEmpty())
        drawItemText(painter, button, Qt::AlignCenter, o->palette, enabled, o->text, QPalette::ButtonText);
}
