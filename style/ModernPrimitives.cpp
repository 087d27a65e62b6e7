// Modern primitive painting: frames, button panels, check and radio
// indicators, tool-bar grips and separators, and the family's own elements.
// Everything else is the classic painting.
#include "style/ClassicPainting.h"
#include "style/ModernStyles.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

namespace Veltrin::Style {

namespace {

// The widget's shape, or its parent's when the widget has none.
QString ownOrParentShape(const QWidget* widget)
{
    // Only the direct parent is asked, not the whole chain. The test of widget guards the
    // parentWidget() call.
    QString shape = widgetShape(widget);
    if (shape.isEmpty() && widget)
        shape = widgetShape(widget->parentWidget());
    return shape;
}

QPen framePen(const QColor& colour, double width, Qt::PenJoinStyle join = Qt::BevelJoin)
{
    // The square line edit frame asks for mitred joins instead, since a bevel would cut the
    // corners of its 2-pixel focus frame.
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, join);
}

// Picks the skin by precedence: the partial state comes before checked, and within each of them
// disabled beats pressed and pressed beats hovered. An enabled, checked box that is pressed under
// the mouse gets skin/checkbox-checked-clicked.svg. The result is a string literal, so there is
// nothing to free.
const char* checkBoxSkin(QStyle::State state)
{
    const bool enabled = state & QStyle::State_Enabled;
    const bool sunken = state & QStyle::State_Sunken, hovered = state & QStyle::State_MouseOver;
    if (state & QStyle::State_NoChange) {
        if (!enabled)
            return "skin/checkbox-partial-disabled.svg";
        return sunken    ? "skin/checkbox-partial-clicked.svg"
               : hovered ? "skin/checkbox-partial-hovered.svg"
                         : "skin/checkbox-partial.svg";
    }
    const bool on = state & QStyle::State_On;
    if (!enabled)
        return on ? "skin/checkbox-checked-disabled.svg" : "skin/checkbox-normal-disabled.svg";
    if (sunken)
        return on ? "skin/checkbox-checked-clicked.svg" : "skin/checkbox-normal-clicked.svg";
    if (on)
        return hovered ? "skin/checkbox-checked-hovered.svg" : "skin/checkbox-checked.svg";
    return hovered ? "skin/checkbox-normal-hovered.svg" : "skin/checkbox-normal.svg";
}

} // namespace

// Tests disabled, pressed and hovered in the same order as checkBoxSkin, but knows no partial
// state. It stands outside the unnamed namespace, so other sources can link to it.
const char* radioButtonSkin(QStyle::State state)
{
    const bool on = state & QStyle::State_On;
    if (!(state & QStyle::State_Enabled))
        return on ? "skin/radiobutton-checked-disabled.svg" : "skin/radiobutton-normal-disabled.svg";
    if (state & QStyle::State_Sunken)
        return on ? "skin/radiobutton-checked-clicked.svg" : "skin/radiobutton-normal-clicked.svg";
    if (state & QStyle::State_MouseOver)
        return on ? "skin/radiobutton-checked-hovered.svg" : "skin/radiobutton-normal-hovered.svg";
    return on ? "skin/radiobutton-checked.svg" : "skin/radiobutton-normal.svg";
}

void ModernStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    // A named local, so that it lasts through both the Modern painting and the fallback to
    // VeltrinStyle. Without an option or a painter the Modern part is passed over, because
    // drawModernPrimitive uses both unchecked.
    FakeEnabledScope fake(option, widget);
    if (option && painter && drawModernPrimitive(element, option, painter, widget))
        return;
    VeltrinStyle::drawPrimitive(element, option, painter, widget);
}

// Returns true when the element is dealt with, even if nothing was painted because the option has
// another type; the classic painting then stays away. Only elements that the switch does not list
// return false and reach VeltrinStyle. The switch runs on unsigned because the family's own
// elements are no QStyle enumerators.
bool ModernStyle::drawModernPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const State state = option->state;
    // Taken from the active group whatever the state, so lines in this colour look the same in
    // disabled widgets and inactive windows.
    const QColor midlightActive = pal.color(QPalette::Active, QPalette::Midlight);
    const QColor focusColour = ext(ExtendedRole::OnKeyBoardFocusColor);

    switch (unsigned(element)) {
    case PE_Frame: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->lineWidth <= 0)
            return true;
        const int lw = qRound(scaled(frame->lineWidth));
        const QString shape = widgetShape(widget);
        // Three shapes get rounded corners: RoundedFill with the midlight brush, RoundedFillBack
        // with the window brush, and RoundedBox with no fill. Any other shape, or none, gets the
        // plain frame.
        const bool fillMidlight = shape == QLatin1String("RoundedFill");
        const bool fillWindow = shape == QLatin1String("RoundedFillBack");
        if (!fillMidlight && !fillWindow && shape != QLatin1String("RoundedBox")) {
            drawPlainFrame(painter, r, pal.color(QPalette::Midlight), lw);
            return true;
        }
        const QFrame::Shadow shadow = (state & State_Sunken)   ? QFrame::Sunken
                                      : (state & State_Raised) ? QFrame::Raised
                                                               : QFrame::Plain;
        const QBrush fill = fillMidlight ? pal.brush(QPalette::Midlight) : pal.brush(QPalette::Window);
        qDrawStylePanel(painter, r, pal, shadow, lw, fillMidlight || fillWindow ? &fill : nullptr, qRound(scaled(6)));
        return true;
    }
    case PE_FrameLineEdit: {
        if (!qstyleoption_cast<const QStyleOptionFrame*>(option))
            return true;
        const bool focus = state & State_HasFocus;
        PainterStateGuard guard(painter, true);
        painter->setBrush(pal.base());
        if (boolProperty(widget, "qlineEditModernStyle")) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(framePen(focus ? focusColour : ext(ExtendedRole::ComboBoxFrameColor), focus ? 2 : 1));
            const double d = focus ? 1.5 : 0.5;
            painter->drawRoundedRect(QRectF(r).adjusted(d, d, -d, -d), 4, 4);
            return true;
        }
        const double w = focus ? 2 : 1;
        painter->setPen(framePen(focus ? focusColour : midlightActive, w, Qt::MiterJoin));
        // A pen lies half on either side of its line, so the rectangle moves in by w / 2 and
        // shrinks by w. With focus w is 2 and the frame covers the outer two pixels, without focus
        // the outer one; neither leaves the option's rectangle.
        painter->drawRect(QRectF(r.x() + w / 2, r.y() + w / 2, r.width() - w, r.height() - w));
        return true;
    }
    case PE_FrameMenu: {
        PainterStateGuard guard(painter);
        painter->setPen(pal.color(QPalette::Midlight));
        painter->setBrush(Qt::NoBrush);
        drawOutline(painter, r);
        return true;
    }
    case PE_FrameTabWidget: {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (!frame)
            return true;
        PainterStateGuard guard(painter, true);
        // The pane is filled before the lines are drawn, because they lie on its outermost pixels
        // and would be covered.
        const QRect pane = widget ? r.marginsRemoved(widget->contentsMargins()) : r;
        painter->fillRect(pane, pal.window());
        painter->setPen(pal.color(QPalette::Midlight));
        painter->setBrush(Qt::NoBrush);
        painter->setBackground(pal.window());
        const QString shape = widgetShape(widget);
        const int l = pane.left(), t = pane.top(), rr = pane.right(), b = pane.bottom();
        // These shapes get a line on the side of the tabs: the top one, unless the tab shape says
        // south, west or east. BorderOver adds the line opposite. Other widgets are told apart by
        // property, the first match wins, and with no match they get a full outline.
        if (shape == QLatin1String("BorderNone") || shape == QLatin1String("BorderOver") ||
            shape == QLatin1String("ScrollOver")) {
            const QLine top(l, t, rr, t), bottom(l, b, rr, b), left(l, t, l, b), right(rr, t, rr, b);
            QLine first = top, second = bottom;
            switch (frame->shape) {
            case QTabBar::RoundedSouth:
            case QTabBar::TriangularSouth: first = bottom, second = top; break;
            case QTabBar::RoundedWest:
            case QTabBar::TriangularWest: first = left, second = right; break;
            case QTabBar::RoundedEast:
            case QTabBar::TriangularEast: first = right, second = left; break;
            default: break;
            }
            painter->drawLine(first);
            if (shape == QLatin1String("BorderOver"))
                painter->drawLine(second);
        } else if (boolProperty(widget, "rawDialogTabs")) {
            painter->drawLine(l, t, rr, t);
            painter->drawLine(l, b, rr, b);
        } else if (boolProperty(widget, "rawDialogTabsIns")) {
            painter->drawLine(l, t, rr, t);
        } else if (boolProperty(widget, "offsetLeftTabBorder")) {
            // drawRect with a one-pixel pen reaches one pixel past the right and bottom of its
            // rectangle, hence rr - 1 and b - 1: the outline ends on the pane's last column and
            // row. Starting at l - 1 moves the left side alone.
            painter->drawRect(cornerRect(l - 1, t, rr - 1, b - 1));
        } else {
            painter->drawRect(cornerRect(l, t, rr - 1, b - 1));
        }
        return true;
    }
    case PE_FrameTabBarBase: {
        const auto* base = qstyleoption_cast<const QStyleOptionTabBarBase*>(option);
        if (!base)
            return true;
        PainterStateGuard guard(painter);
        painter->setPen(midlightActive);
        const QRect& t = base->tabBarRect;
        painter->drawLine(t.left(), t.bottom() - 1, t.right(), t.bottom() - 1);
        return true;
    }
    case PE_PanelButtonCommand: drawCommandPanel(option, painter, widget, false); return true;
    case PE_PanelButtonTool: drawModernToolPanel(option, painter, widget, false); return true;
    // If the skin cannot be loaded, only the focus outline is drawn. The skin is placed at the top
    // left in its own size, not stretched to the rectangle.
    case PE_IndicatorCheckBox: {
        QPixmap skin;
        if (loadPixmap(checkBoxSkin(state), &skin))
            painter->drawPixmap(r.topLeft(), skin);
        if (state & State_HasFocus) {
            PainterStateGuard guard(painter);
            painter->setPen(QPen(focusColour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            // With the rectangle set in by 1, the pen of 2 covers the outer two pixels on each
            // side and stays inside r.
            painter->drawRect(cornerRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1));
        }
        return true;
    }
    case PE_IndicatorRadioButton: {
        QPixmap skin;
        // With focus the skin moves one pixel to the right, to match the focus ellipse, which also
        // begins at x + 1.
        const bool focus = state & State_HasFocus;
        if (loadPixmap(radioButtonSkin(state), &skin))
            painter->drawPixmap(r.topLeft() + QPoint(focus ? 1 : 0, 0), skin);
        if (focus) {
            PainterStateGuard guard(painter, true);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setBrush(Qt::NoBrush);
            // A wide ring in the window colour first clears the skin's edge, then the narrower
            // focus ring goes on top. In the other order the focus ring would be painted over.
            painter->setPen(framePen(pal.color(QPalette::Window), 3.0));
            painter->drawEllipse(QRectF(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2));
            painter->setPen(framePen(focusColour, 1.75));
            painter->drawEllipse(QRectF(r.x() + 1, r.y(), r.width() - 1, r.height() - 1));
        }
        return true;
    }
    case PE_IndicatorToolBarHandle: {
        if (option->version < 1)
            return true;
        PainterStateGuard guard(painter);
        painter->setPen(ext(ExtendedRole::ActiveTabHeaderColor));
        if (state & State_Horizontal)
            painter->drawLine(x2, y1, x2, y2);
        else
            painter->drawLine(x1, y2, x2, y2);
        return true;
    }
    case PE_IndicatorToolBarSeparator: {
        PainterStateGuard guard(painter);
        // The two lines stand at opposite edges of the rectangle. With ModernStyle's separator
        // extent of 3 they take columns 0 and 2 and leave one free between them.
        const QColor first = ext(ExtendedRole::MenuAndComboboxSplittersColor), second = pal.color(QPalette::Base);
        painter->setPen(first);
        if (state & State_Horizontal) {
            painter->drawLine(x1, y1 + 1, x1, y2 - 2);
            painter->setPen(second);
            painter->drawLine(x2, y1 + 1, x2, y2 - 2);
        } else {
            painter->drawLine(x1 + 1, y1, x2 - 2, y1);
            painter->setPen(second);
            painter->drawLine(x1 + 1, y2, x2 - 2, y2);
        }
        return true;
    }
    case PE_PanelStatusBar: {
        PainterStateGuard guard(painter);
        // The background is the application's window brush, so a palette set on the status bar
        // itself does not change it, while the line at the top does take its colour from the
        // option.
        painter->fillRect(r, QGuiApplication::palette().brush(QPalette::Window));
        painter->setPen(midlightActive);
        painter->drawLine(x1, y1, x2, y1);
        return true;
    }
    case PE_PanelPresetItem:
        if (qstyleoption_cast<const QStyleOptionViewItem*>(option))
            painter->fillRect(r, ext(ExtendedRole::BrushPresetUncheckedColor));
        return true;
    case PE_PanelNewsItem: {
        if (!qstyleoption_cast<const QStyleOptionFrame*>(option))
            return true;
        PainterStateGuard guard(painter, true);
        const QColor c = ext(ExtendedRole::NotificationsNewsItemBackgroundColor);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(c);
        painter->setBrush(c);
        painter->drawRoundedRect(QRectF(r), 12, 12);
        return true;
    }
    case PE_FrameToolButtonOutline: {
        if (!qstyleoption_cast<const QStyleOptionToolButton*>(option))
            return true;
        PainterStateGuard guard(painter, true);
        // At scale 1 the outline is set in by half a pixel, which lays the antialiased pen of 1
        // exactly on the outermost pixels instead of blurring it over two.
        const double w = qRound(scaled(1));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(framePen(ext(ExtendedRole::ComboBoxFrameColor), 1));
        painter->drawRoundedRect(QRectF(r.x() + w / 2, r.y() + w / 2, r.width() - w, r.height() - w), scaled(4),
                                 scaled(4));
        return true;
    }
    case PE_PanelToolButtonHighlight: {
        if (!qstyleoption_cast<const QStyleOptionToolButton*>(option))
            return true;
        PainterStateGuard guard(painter, true);
        QColor c = ext(ExtendedRole::MenuItemHighlight);
        // Half transparent, so that what was painted before shows through.
        c.setAlpha(128);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(c);
        painter->drawRoundedRect(QRectF(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2), scaled(4), scaled(4));
        return true;
    }
    case PE_IndicatorToolButtonArrow: {
        const auto* arrow = styleOptionCast<ToolButtonArrowStyleOption>(option);
        if (!arrow)
            return true;
        const QString path =
            applicationImage((state & State_Enabled) ? QStringLiteral("components/arrow_down-normal.svg")
                                                     : QStringLiteral("components/arrow_down-disabled.svg"));
        const QStyle* app = QApplication::style();
        // Depends on the style of the application, not on this object: 150 under ModernGray, 100
        // under any other name.
        const int lightness = app && app->objectName() == QLatin1String("ModernGray") ? 150 : 100;
        const QRectF box = QRectF(arrow->arrow.boundingRect());
        const double s = styleScale();
        PainterStateGuard guard(painter, true);
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The image's top left lies 5 units left of the centre and 3 above it, which centres a
        // picture of 10 by 6 units. For a centre of (20, 12) at scale 1 it is (15, 9).
        drawLightenedPixmap(painter, path, lightness, box.center().x() - 5 * s, box.center().y() - 3 * s);
        return true;
    }
    // Reports the element as done without painting, which keeps VeltrinStyle from drawing it.
    case PE_PanelDockShadow: return true;
    default: return false;
    }
}

// Settles the colours in three steps, each able to override the one before: the state picks fill
// and border, an idle default button changes the border, and focus changes the border again and
// widens it to 2. shadowRules affects only hovered and pressed buttons, whose border otherwise
// equals the fill.
void ModernStyle::drawCommandPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                                   bool shadowRules) const
{
    if (!qstyleoption_cast<const QStyleOptionButton*>(option))
        return;
    const State state = option->state;
    QColor border = ext(ExtendedRole::ComboBoxFrameColor), fill = ext(ExtendedRole::ButtonNormalColor);
    // The empty branch keeps the normal colours for a disabled button, whatever other states are
    // set. After it the first match counts: hovered, then checked, then pressed.
    if (!(state & State_Enabled)) {
    } else if (state & State_MouseOver) {
        fill = ext(ExtendedRole::ButtonHoveredColor);
        border = shadowRules ? ext(ExtendedRole::ButtonHoveredFrame) : fill;
    } else if (state & State_On) {
        border = fill = ext(ExtendedRole::ButtonCheckedColor);
    } else if (state & State_Sunken) {
        fill = ext(ExtendedRole::ButtonClickedColor);
        border = shadowRules ? ext(ExtendedRole::ButtonClickedFrame) : fill;
    }
    double w = qRound(scaled(1));
    // The default button wears the focus colour in its thin outline.
    if ((state & State_Enabled) && !(state & (State_MouseOver | State_On | State_Sunken)) &&
        (static_cast<const QStyleOptionButton*>(option)->features & QStyleOptionButton::DefaultButton))
        border = ext(ExtendedRole::OnKeyBoardFocusColor);
    if (state & State_HasFocus) {
        border = ext(ExtendedRole::OnKeyBoardFocusColor);
        w = 2;
    }
    const QRect& r = option->rect;
    PainterStateGuard guard(painter, true);
    painter->setPen(framePen(border, w));
    painter->setBrush(fill);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Moving in by half the pen makes the wider focus outline grow inward, so the button keeps its
    // outer size.
    const QRectF rect(r.x() + w / 2, r.y() + w / 2, r.width() - w, r.height() - w);
    if (boolProperty(widget, "RectangularPushButton"))
        painter->drawRect(rect);
    else
        painter->drawRoundedRect(rect, scaled(4), scaled(4));
}

// The shape selects one of two ways. ToolButton and None get a mixed fill with a border and return
// early; the others get a highlight or a plain background and, if nothing rules it out, a frame at
// the end.
void ModernStyle::drawModernToolPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                                      bool shadowRules) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const State state = option->state;
    const QString shape = ownOrParentShape(widget);
    const int s = int(scaled(1));
    PainterStateGuard guard(painter, true);
    if (shape == QLatin1String("ToolButton") || shape == QLatin1String("None")) {
        // The weight for mixColors starts at 100, or 80 when checked; hovering takes off 10 and
        // pressing 15. A checked button pressed under the mouse gets 80 - 10 - 15 = 55.
        int p = (state & State_On) ? 80 : 100;
        if (state & State_MouseOver)
            p -= 10;
        if (state & State_Sunken)
            p -= 15;
        painter->setBrush(mixColors(ext(ExtendedRole::ButtonNormalColor),
                                    ext(ExtendedRole::ToolButtonHighlight, pal.color(QPalette::Dark)), p));
        if (shadowRules) {
            painter->setPen(extendedColor(ExtendedRole::TooLButtonBorder, QColor()));
            painter->drawRect(cornerRect(x1, y1, x2 - s, y2 - s));
        } else {
            painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
            painter->drawRect(cornerRect(x1 + s, y1 + s, x2 - s - 1, y2 - s - 1));
        }
        return;
    }
    const bool rectangular = widget && widget->property("RectangularPushButton").toBool();
    if (((state & State_Enabled) && (state & State_MouseOver)) || (state & State_On)) {
        const QColor h = ext(ExtendedRole::ToolButtonHighlight);
        const QColor b = ext(ExtendedRole::TooLButtonBorder, pal.color(QPalette::Dark));
        // A checked button is built in layers: the whole area in the border colour, then the
        // highlight set in by s, which leaves a ring of the border colour showing. A button that
        // is only hovered skips this and gets the highlight below without a ring.
        if (state & State_On) {
            painter->setPen(b);
            painter->setBrush(h);
            painter->setRenderHint(QPainter::Antialiasing, true);
            if (rectangular) {
                painter->fillRect(r, b);
                painter->drawRect(r);
                painter->drawRect(cornerRect(x1 + s, y1 + s, x2 - s, y2 - s));
            } else {
                QPainterPath outer;
                outer.addRoundedRect(QRectF(r), 4, 4);
                painter->fillPath(outer, b);
                painter->drawPath(outer);
                painter->drawRoundedRect(cornerRect(x1 + s, y1 + s, x2 - s - 1, y2 - s - 1), 4, 4);
            }
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(h);
        if (rectangular) {
            const QRect inner = cornerRect(x1 + s, y1 + s, x2 - s, y2 - s);
            painter->fillRect(inner, h);
            painter->drawRect(inner);
        } else {
            QPainterPath path;
            path.addRoundedRect(QRectF(x1 + s, y1 + s, x2 - x1 - 2 * s, y2 - y1 - 2 * s), 4, 4);
            painter->fillPath(path, h);
            painter->drawPath(path);
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
    } else if (!shadowRules) {
        // Without the shadow rules an idle button gets the normal button colour. With them it gets
        // the tool button background, or no fill at all if NoBG is set, so that what lies beneath
        // remains.
        painter->fillRect(r, ext(ExtendedRole::ButtonNormalColor));
    } else if (!(widget && widget->property("NoBG").toBool())) {
        painter->fillRect(r, ext(ExtendedRole::ToolButtonBG));
    }
    // shape may be the parent's, so one ToolBar shape on a bar takes the frame from all buttons in
    // it that have no shape of their own. Checked and auto-raise buttons have no frame either.
    if (shape == QLatin1String("ToolType") || shape == QLatin1String("ToolBar") ||
        (state & (State_On | State_AutoRaise)))
        return;
    const int fw = pixelMetric(PM_DefaultFrameWidth, option, widget);
    QPen pen(pal.color((state & State_Enabled) ? QPalette::Active : QPalette::Disabled, QPalette::Midlight));
    if (fw > 1) {
        pen.setWidth(fw / 2);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The pen is half the frame width, and the insets keep it inside the option's rectangle. For
    // fw 4 the pen is 2, the rectangle starts 1 pixel in and q is (2 + 1) / 2 = 1. For fw 2 the
    // pen is 1, the start is not moved and q is 1, because drawRect reaches one pixel further
    // right and down.
    const int q = (fw / 2 + 1) / 2;
    painter->drawRect(cornerRect(x1 + fw / 4, y1 + fw / 4, x2 - q, y2 - q));
}

} // namespace Veltrin::Style
