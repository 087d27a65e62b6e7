#include "style/ClassicPainting.h"

#include "style/WidgetScaling.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace Veltrin::Style {

FakeEnabledScope::FakeEnabledScope(const QStyleOption* option, const QWidget* widget) {
    if (!option || !widget || (option->state & QStyle::State_Enabled) || !isFakeDisabled(widget)) return;
    // The option belongs to the caller, who handed it for this call only;
    // it is put back exactly as it came before the call returns.
    m_option = const_cast<QStyleOption*>(option);
    m_state = m_option->state;
    m_group = m_option->palette.currentColorGroup();
    m_option->state |= QStyle::State_Enabled;
    if (m_group == QPalette::Disabled) m_option->palette.setCurrentColorGroup(QPalette::Active);
}

FakeEnabledScope::~FakeEnabledScope() {
    if (!m_option) return;
    m_option->state = m_state;
    m_option->palette.setCurrentColorGroup(m_group);
}

ClassicColors classicColors(const QStyleOption* option, const QWidget* widget) {
    ClassicColors c;
    if (!option) return c;
    const QPalette& pal = option->palette;
    c.frameDark = pal.color(QPalette::Window).darker(178);
    const QColor background = widget ? pal.color(widget->backgroundRole()) : pal.color(QPalette::Window);
    c.lineColor = mixColors(background, c.frameDark, 50);
    c.branchColor = mixColors(pal.color(QPalette::Window), pal.color(QPalette::Text), 50);
    c.buttonLight = pal.color(QPalette::Button).lighter(104);
    c.buttonDark = pal.color(QPalette::Button).darker(105);
    return c;
}

void drawOutline(QPainter* painter, const QRect& rect) { painter->drawRect(rect.adjusted(0, 0, -1, -1)); }

}  // namespace Veltrin::Style
