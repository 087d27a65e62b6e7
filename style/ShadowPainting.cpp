// Shadow themes: primitive and control painting. Flat, rounded controls with
// one-pixel frames, a blue keyboard-focus frame and pill scroll-bar sliders,
// painted from the theme's extended colours; what is not here is the Modern
// painting.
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

namespace Veltrin::Style {

namespace {

// The search starts at the parent, so the widget itself never counts, and a null widget gives
// false. Matching goes through the meta-object by name, so subclasses match as well, but renaming
// the class breaks it without a compile error.
bool isInside(const QWidget* widget, const char* className)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->inherits(className))
            return true;
    return false;
}

// Maps a tab drawn as a north tab (along x, away from the pane at y = 0) onto
// its real shape.
QTransform northFrame(QTabBar::Shape shape, const QRectF& t)
{
    // South flips y, so that y = 0 lands on the bottom edge. West and east swap the axes, with y =
    // 0 on the left or right edge respectively. For an east tab 20 wide and 80 high at the origin,
    // the point (10, 0) maps to (20, 10), on the outer right edge. Other shapes are simply moved
    // into place.
    switch (shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: return QTransform(1, 0, 0, -1, t.x(), t.y() + t.height());
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: return QTransform(0, 1, 1, 0, t.x(), t.y());
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: return QTransform(0, 1, -1, 0, t.x() + t.width(), t.y());
    default: return QTransform::fromTranslate(t.x(), t.y());
    }
}

} // namespace

// The Modern painting runs only if the shadow painter declines the element or the option or
// painter is null.
void ModernDarkShadow::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    FakeEnabledScope fake(option, widget);
    if (option && painter && drawShadowPrimitive(element, option, painter, widget))
        return;
    ModernStyle::drawPrimitive(element, option, painter, widget);
}

// True means the element is dealt with, not that something was drawn: several branches return true
// without painting to keep the Modern painting from running. The option and painter must not be
// null; drawPrimitive checks that first.
bool ModernDarkShadow::drawShadowPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                           const QWidget* widget) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const State state = option->state;
    const QColor focusColour = ext(ExtendedRole::OnKeyBoardFocusColor);
    switch (unsigned(element)) {
    case PE_FrameLineEdit: {
        if (!qstyleoption_cast<const QStyleOptionFrame*>(option))
            return true;
        const bool focus = state & State_HasFocus;
        PainterStateGuard guard(painter, true);
        painter->setBrush(boolProperty(widget, "About") ? QColor(85, 85, 85) : ext(ExtendedRole::ButtonNormalColor));
        // Tested before "NoFrame", so a field with both properties still gets its rounded frame.
        if (boolProperty(widget, "qlineEditModernStyle")) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(focus ? focusColour : ext(ExtendedRole::ComboBoxFrameColor), focus ? 2.0 : 1.0,
                                 Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            // The unfocused pen covers the outermost pixel, from 0 to 1. The focused one, 2 wide
            // and inset by 1.5, covers 0.5 to 2.5 and so leaves half a pixel free outside.
            const double d = focus ? 1.5 : 0.5;
            painter->drawRoundedRect(QRectF(r).adjusted(d, d, -d, -d), 4, 4);
            return true;
        }
        // Leaves out the fill as well as the frame, since both would come from the drawRect below.
        if (boolProperty(widget, "NoFrame"))
            return true;
        // The inset of half the pen width keeps the stroke within the rectangle for both widths.
        const double w = focus ? 2 : 1;
        painter->setPen(QPen(focus ? focusColour : pal.color(QPalette::Active, QPalette::Midlight), w, Qt::SolidLine,
                             Qt::SquareCap, Qt::MiterJoin));
        painter->drawRect(QRectF(r.x() + w / 2, r.y() + w / 2, r.width() - w, r.height() - w));
        return true;
    }
    case PE_PanelButtonCommand: drawCommandPanel(option, painter, widget, true); return true;
    case PE_PanelButtonTool: drawModernToolPanel(option, painter, widget, true); return true;
    case PE_IndicatorRadioButton: {
        QPixmap skin;
        // A skin that cannot be loaded leaves the indicator blank, but the focus ring is still
        // drawn.
        if (loadPixmap(radioButtonSkin(state), &skin))
            painter->drawPixmap(r.topLeft(), skin);
        if (state & State_HasFocus) {
            PainterStateGuard guard(painter, true);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setBrush(Qt::NoBrush);
            // Both ellipses use the same rectangle. The 3 wide window-coloured stroke goes first,
            // and the 1.75 wide focus stroke on top leaves (3 - 1.75) / 2 = 0.625 of it showing on
            // either side, which sets the ring off from the skin.
            const QRectF ring(r.x() + 1, r.y() + 1, r.width() - 3, r.height() - 3);
            painter->setPen(QPen(pal.color(QPalette::Window), 3.0));
            painter->drawEllipse(ring);
            painter->setPen(QPen(focusColour, 1.75));
            painter->drawEllipse(ring);
        }
        return true;
    }
    case PE_PanelStatusBar: {
        PainterStateGuard guard(painter);
        // The top pixel row stays unpainted and the separator occupies the row below it, so the
        // fill has to come before the line. The background is taken from the application's
        // palette, while the line uses the option's.
        painter->fillRect(r.adjusted(0, 1, 0, 0), QGuiApplication::palette().brush(QPalette::Window));
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
        return true;
    }
    // A plain base fill whatever the item's state, so selection and hover make no difference to
    // this panel.
    case PE_PanelPresetItem:
        if (qstyleoption_cast<const QStyleOptionViewItem*>(option))
            painter->fillRect(r, pal.base());
        return true;
    case PE_PanelToolButtonHighlight: {
        if (!qstyleoption_cast<const QStyleOptionToolButton*>(option))
            return true;
        PainterStateGuard guard(painter, true);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(pal.base());
        painter->drawRoundedRect(QRectF(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2), scaled(4), scaled(4));
        return true;
    }
    // Claimed without painting, which suppresses whatever the Modern painting would draw for it.
    case PE_PanelDockShadow: return true;
    default: return false;
    }
}

// Works like drawPrimitive: what the shadow painter declines goes on to the Modern painting.
void ModernDarkShadow::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    FakeEnabledScope fake(option, widget);
    if (option && painter && drawShadowControl(element, option, painter, widget))
        return;
    ModernStyle::drawControl(element, option, painter, widget);
}

// As with the primitives, an option of the wrong type ends the call with true and no painting. The
// option must not be null, as its rectangle is read before anything else.
bool ModernDarkShadow::drawShadowControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const
{
    const QRect& r = option->rect;
    const double s = styleScale();
    // Without a widget the option's rectangle and palette stand in for it.
    const QPalette& pal = widget ? widget->palette() : option->palette;
    switch (unsigned(element)) {
    case CE_TabBarTabShape: drawShadowTabShape(option, painter, widget); return true;
    case CE_MenuItem: drawFlatMenuItem(option, painter, widget, true); return true;
    // The arrow buttons of a scroll bar are left blank on purpose of the flat look: returning true
    // keeps the Modern ones from appearing.
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine: return true;
    case CE_ScrollBarSlider: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return true;
        // The edges are trimmed to leave space around the pill, and the border properties shift
        // them by a pixel. A vertical slider 14 wide and 60 high at the origin without those
        // properties has rr = 13 - 2 = 11, giving a pill at x = 1.5 and y = -0.5, 11 wide and 59
        // high.
        int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
        if (bar->orientation == Qt::Horizontal) {
            t += 2;
            if (boolProperty(widget, "noDownBorder"))
                b += 1;
        } else {
            if (boolProperty(widget, "noScrollLeftBorder"))
                l -= 1;
            rr -= boolProperty(widget, "noScrollRightBorder") ? 1 : 2;
        }
        drawPillSlider(option, painter, QRectF(l + 1.5, t - 0.5, rr - l, b - t), QPalette::Base);
        return true;
    }
    case CE_ToolPalettePanel: drawShadowToolPanel(option, painter, widget); return true;
    case CE_PopupPanel: {
        // The panel keeps to the top left and leaves a strip of r4 pixels free at the right and
        // bottom. At scale 1 an area of 200 by 100 gives a panel of 196 by 96. One that shrinks to
        // a single pixel or less is not drawn.
        const int r4 = qRound(4 * scale()), r6 = qRound(6 * scale());
        const QRect area = widget ? widget->rect() : r;
        const QRect panel(area.x(), area.y(), area.width() - r4, area.height() - r4);
        if (panel.width() <= 1 || panel.height() <= 1)
            return true;
        PainterStateGuard guard(painter, true);
        // "NewsWidgetsContainer" wins over "TXTpopup". These colours come from the option's
        // palette even when a widget is given, unlike those read through pal.
        const QColor fill = boolProperty(widget, "NewsWidgetsContainer") ? option->palette.color(QPalette::Window)
                            : boolProperty(widget, "TXTpopup")           ? ext(ExtendedRole::ComboboxNormalColor)
                                                                         : option->palette.color(QPalette::Base);
        painter->setPen(option->palette.color(QPalette::Midlight));
        painter->setBrush(fill);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawRoundedRect(QRectF(panel.x() + 0.5, panel.y() + 0.5, panel.width() - 1, panel.height() - 1), r6,
                                 r6);
        return true;
    }
    case CE_StyledTabButton: {
        const auto* tab = styleOptionCast<StyledTabButtonStyleOption>(option);
        if (!tab)
            return true;
        const bool after = boolProperty(widget, "After"), before = boolProperty(widget, "Before");
        // What counts is whether either property is set at all, not its value. With neither, or
        // without a widget, the button is left to the Modern painting; with one set to false it is
        // still painted here.
        if (!widget || (!widget->property("After").isValid() && !widget->property("Before").isValid()))
            return false;
        PainterStateGuard guard(painter, true);
        painter->fillRect(r, pal.window());
        const double lw = qRound(s);
        QPen pen(pal.color(QPalette::Midlight), lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter->setBrush(pal.base());
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRectF box = QRectF(r).adjusted(lw / 2, lw / 2, -lw / 2, -lw / 2);
        // A button that is neither checked nor flagged gets just a baseline. A checked one gets a
        // solid outline, and one that is flagged but unchecked a dashed one, provided "After" or
        // "Before" is true.
        if (!tab->checked && !tab->lineFlag) {
            painter->setPen(pen);
            painter->drawLine(QPointF(box.left(), box.bottom()), QPointF(box.right(), box.bottom()));
        } else if (after || before) {
            if (!tab->checked)
                pen.setStyle(Qt::DashLine);
            painter->setPen(pen);
            const double radius = 5 * s;
            QPainterPath outline;
            outline.setFillRule(Qt::WindingFill);
            // Extended downwards by the radius so that the bottom edge and its round corners fall
            // outside the clip set below. The visible outline is then open at the bottom.
            outline.addRoundedRect(box.adjusted(0, 0, 0, radius), radius, radius);
            // The side that runs on into the neighbouring button stays square.
            const QRectF side = after ? QRectF(box.left(), box.top(), box.width() / 2, box.height())
                                      : QRectF(box.center().x(), box.top(), box.width() / 2, box.height());
            outline.addRect(side);
            painter->setClipRect(r, Qt::IntersectClip);
            // simplified() merges the two rectangles into one contour; otherwise their inner edges
            // would be stroked too.
            painter->drawPath(outline.simplified());
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        QFont font = tab->font;
        font.setWeight(tab->checked ? 75 : 50);
        painter->setFont(font);
        QApplication::style()->drawItemText(painter, r, Qt::AlignCenter, pal, tab->enabled, tab->text,
                                            QPalette::ButtonText);
        return true;
    }
    default: return false;
    }
}

void ModernDarkShadow::drawShadowToolPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (option->version < 1)
        return;
    const double s = styleScale();
    QRect area = widget ? widget->contentsRect() : option->rect;
    // Leaves a strip free at the bottom. The result is truncated: a bottom of 29 at scale 1.5
    // becomes 27.
    area.setBottom(int(area.bottom() - s));
    const QColor fill = ext(ExtendedRole::ToolBarBackground, option->palette.color(QPalette::Window));
    PainterStateGuard guard(painter, true);
    painter->setPen(fill);
    painter->setBrush(fill);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel in, so that the outline stays inside the area.
    const QRectF panel = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    // Rounded corners are used only when some ancestor is a floating dock; elsewhere the panel is
    // a plain rectangle.
    if (isInside(widget, "Veltrin::GUI::FloatingDock"))
        painter->drawRoundedRect(panel, 8 * s, 8 * s);
    else
        painter->drawRect(panel);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Comes after the panel because the fill would otherwise cover the grip.
    drawToolPaletteGrip(option, painter, widget);
}

// Draws the tab as if it were a north tab, and a transform puts it into its real place. With
// several tabs a header-coloured strip goes down first. An unselected tab then adds an open
// outline and returns, while a selected or lone tab gets a filled shape.
void ModernDarkShadow::drawShadowTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab)
        return;
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const auto* bar = qobject_cast<const QTabBar*>(widget);
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    // These switches are read from the tab bar's parent, so setting them on the bar itself has no
    // effect. Without a parent they have to fall back to a default.
    const bool prefTab = boolProperty(parent, "PrefTab"), allTabs = boolProperty(parent, "AllTabs");
    const bool tabDoc = boolProperty(parent, "TabDoc");
    const bool frameworkBar = widget && widget->inherits("Veltrin::GUI::TabBar");
    const bool inDock = frameworkBar && isInside(widget, "Veltrin::GUI::FloatingDock");
    const QColor frame = pal.color(QPalette::Active, QPalette::Midlight);
    const QColor header = ext(ExtendedRole::ActiveTabHeaderColor);
    // A valid "ActiveTabColor" property on the tab bar overrides the theme's colour for the
    // selected tab.
    QColor selectedColour = widget ? variantToColor(widget->property("ActiveTabColor")) : QColor();
    if (!selectedColour.isValid())
        selectedColour = ext(ExtendedRole::TabRealBackgroundColor);
    const double r6 = scaled(6), r8 = scaled(8);
    const bool first = tab->position == QStyleOptionTab::Beginning || tab->position == QStyleOptionTab::OnlyOneTab;
    // Without a real QTabBar the count is unknown, and 1 or 2 stands for one tab or several. That
    // is enough, since the code below tests just for more than one.
    const int count = bar ? bar->count() : (tab->position == QStyleOptionTab::OnlyOneTab ? 1 : 2);
    const bool selected = option->state & State_Selected;

    // The tab stretched over its neighbours' edge lines.
    double v = 0, u = 0;
    if (frameworkBar || tabDoc) {
        v = tabDoc || !frameworkBar || inDock ? 1.0 : 0.7;
        u = first ? 1 : 0;
    }
    QRectF t(r);
    const bool vertical = isVerticalTabShape(tab->shape);
    // A north tab 24 high at y = 0 with v = 0.7 moves to -0.7 and becomes 23.7 high, so its lower
    // edge stays at 23 for any v. South and east tabs move by one the other way. Vertical tabs get
    // the same treatment with the axes swapped.
    if (!vertical) {
        t.moveTop(tab->shape == QTabBar::RoundedSouth || tab->shape == QTabBar::TriangularSouth ? t.y() + 1
                                                                                                : t.y() - v);
        t = QRectF(t.x() - u, t.y(), t.width() + u, t.height() + v - 1);
    } else {
        t.moveLeft(tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast ? t.x() + 1
                                                                                               : t.x() - v);
        t = QRectF(t.x(), t.y() - u, t.width() + v - 1, t.height() + u);
    }

    PainterStateGuard guard(painter, true);
    // Set before the transform, so the clip is in widget coordinates and cuts the stretched tab
    // back to its own rectangle. After the transform, r would describe a different area.
    painter->setClipRect(r, Qt::IntersectClip);
    painter->setTransform(northFrame(tab->shape, t), true);
    // From here on lengths are in the north frame: along runs with the bar and across points
    // towards the pane, whatever the real shape.
    const double along = vertical ? t.height() : t.width(), across = vertical ? t.width() : t.height();
    // Half a pixel in, so that a one-pixel pen fills whole pixels.
    const QRectF R(0.5, 0.5, along - 1, across - 1);
    painter->setRenderHint(QPainter::Antialiasing, true);

    // The strip lies behind the tab and shows where its corners are rounded. A lone tab has no
    // strip.
    if (count > 1) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(header);
        const bool ends = allTabs || prefTab;
        // The first tab's strip is rounded at its outer top corner. Qt counts angles anticlockwise
        // from three o'clock, so starting at 180 with a sweep of -90 runs from the left side up to
        // the top. The short frame line then closes the top edge at the end facing the next tab.
        if (ends && first) {
            QPainterPath strip(QPointF(0, across));
            strip.lineTo(0, r6);
            strip.arcTo(QRectF(0, 0, 2 * r6, 2 * r6), 180, -90);
            strip.lineTo(along, 0);
            strip.lineTo(along, across);
            strip.closeSubpath();
            painter->drawPath(strip);
            painter->setPen(frame);
            painter->drawLine(QPointF(along - r6, 0.5), QPointF(along, 0.5));
        } else if (ends && tab->position == QStyleOptionTab::End) {
            QPainterPath strip(QPointF(along, across));
            strip.lineTo(along, r6);
            strip.arcTo(QRectF(along - 2 * r6, 0, 2 * r6, 2 * r6), 0, 90);
            strip.lineTo(0, 0);
            strip.lineTo(0, across);
            strip.closeSubpath();
            painter->drawPath(strip);
            painter->setPen(frame);
            painter->drawLine(QPointF(0, 0.5), QPointF(r6, 0.5));
        } else {
            painter->drawRect(QRectF(0, 0, along, across - 1));
        }
    }

    // Unselected tabs are not filled, so the header strip shows through. Their outline stays open
    // towards the pane.
    if (!selected && count > 1) {
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        QPainterPath outline;
        int index = 0;
        // The index comes from the tab bar by asking which tab lies under the rectangle's centre,
        // since the tab option does not carry it here. Without a bar, the neighbour flag can tell
        // only whether the tab directly before is selected.
        if (bar)
            index = first ? 0 : bar->tabAt(r.center());
        const bool rightOfCurrent =
            bar ? bar->currentIndex() < index : tab->selectedPosition == QStyleOptionTab::PreviousIsSelected;
        // In a plain bar the first tab has a square corner, with lines just at the left and the
        // top.
        if (first && !allTabs && !prefTab && !inDock) {
            outline.moveTo(R.bottomLeft());
            outline.lineTo(R.topLeft());
            outline.lineTo(R.topRight());
        } else if (rightOfCurrent) {
            // Tabs after the current one have their right side drawn and rounded, and those before
            // it their left side. With tab 1 current, tab 3 gets its right line and tab 0 its
            // left. Neighbours thus do not double the line between them.
            outline.moveTo(R.topLeft());
            outline.lineTo(R.right() - r6, R.top());
            outline.arcTo(QRectF(R.right() - 2 * r6, R.top(), 2 * r6, 2 * r6), 90, -90);
            outline.lineTo(R.bottomRight());
        } else {
            // The first tab in a floating dock takes the larger radius, like the filled shape
            // below.
            const double k = first && inDock ? r8 : r6;
            outline.moveTo(R.bottomLeft());
            outline.lineTo(R.left(), R.top() + k);
            outline.arcTo(QRectF(R.left(), R.top(), 2 * k, 2 * k), 180, -90);
            outline.lineTo(R.topRight());
        }
        painter->drawPath(outline);
        return;
    }

    // Built from overlapping pieces. Winding fill makes them one area, and simplified() below
    // removes the inner edges so that the pen follows the outer contour only.
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    // The first tab's top left corner differs from its right one. In a dock the ellipse rounds it
    // with radius r8; otherwise a rectangle squares it off and stops r6 short of the right end to
    // leave that corner round. The lower rectangle makes the bottom corners square in both cases.
    if (first && !allTabs && !prefTab) {
        shape.addRoundedRect(QRectF(R.x() + r8 / 2, R.y(), R.width() - r8 / 2, R.height()), r6, r6);
        shape.addRect(QRectF(R.x(), R.y() + r8, R.width(), R.height() - r8));
        if (inDock)
            shape.addEllipse(QRectF(R.x(), R.y(), 2 * r8, 2 * r8));
        else
            shape.addRect(QRectF(R.x(), R.y(), R.width() - r6, R.height()));
    } else {
        // Rounds both top corners; the rectangle from r6 downwards squares the bottom ones.
        shape.addRoundedRect(R, r6, r6);
        shape.addRect(QRectF(R.x(), R.y() + r6, R.width(), R.height() - r6));
    }
    painter->setPen(frame);
    // A lone tab that is not selected also gets here and is filled with the header colour.
    painter->setBrush(selected ? selectedColour : header);
    painter->drawPath(shape.simplified());
    if (selected) {
        // Paints over the frame along the pane side in the tab's own colour, so that the selected
        // tab opens into the pane. The line stops one pixel short at both ends to keep the side
        // frames whole.
        painter->setPen(QPen(selectedColour, 1));
        painter->drawLine(QPointF(R.left() + 1, R.bottom()), QPointF(R.right() - 1, R.bottom()));
    }
}

} // namespace Veltrin::Style
