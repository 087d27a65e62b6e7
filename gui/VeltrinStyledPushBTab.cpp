/*
 * Paints a checkable button through the current style: paintEvent packs the button's state into a
 * custom style option and never calls the base painting, while event() renews the palette.
 */
#include "gui/VeltrinStyledPushBTab.h"

#include "style/StyleElements.h"
#include "style/StyleOptions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionToolButton>

VeltrinStyledPushBTab::VeltrinStyledPushBTab(QWidget* parent) : QPushButton(parent)
{
    setAutoFillBackground(true);
    setPalette(QGuiApplication::palette());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(20);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    // Checking one button unchecks its siblings, which works only among buttons with the same
    // parent.
    setAutoExclusive(true);
    setFlat(true);
}

bool VeltrinStyledPushBTab::event(QEvent* event)
{
    // The palette set in the constructor is a copy, so it is taken afresh when the style changes.
    if (event->type() == QEvent::StyleChange)
        setPalette(QGuiApplication::palette());
    return QPushButton::event(event);
}

void VeltrinStyledPushBTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Veltrin::Style::StyledTabButtonStyleOption option;
    option.initFrom(this);
    option.font = font();
    option.lineFlag = m_lineFlag;
    option.checked = isChecked();
    option.enabled = isEnabled();
    option.text = text();
    style()->drawControl(QStyle::ControlElement(Veltrin::Style::CE_StyledTabButton), &option, &painter, this);
}
