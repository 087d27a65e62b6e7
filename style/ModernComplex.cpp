// Modern complex-control painting: spin boxes, combo boxes, scroll bars,
// sliders and tool buttons, and the family's own complex controls (dock
// frames and separators, title strip, colour pair, colour and range sliders).
// Title bars, dials, group boxes and MDI controls are the classic painting.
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

namespace Veltrin::Style {

namespace {

// The lightness of the component arrows: the grey themes brighten them.
int arrowLightness(const char* brightTheme)
{
    // The name is read from the application's style, not from the style that is painting, so a
    // widget with a style of its own still follows the application theme. With no application
    // style, or another name, the result is 100.
    const QStyle* app = QApplication::style();
    return app && app->objectName() == QLatin1String(brightTheme) ? 150 : 100;
}

} // namespace

// Spin boxes and combo boxes are painted here; scroll bars, sliders and tool buttons go to their
// own methods. Whatever leaves the switch by break reaches the base class call at the end, so a
// handled case has to return or the base painting would land on top of it.
void ModernStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    // A named local, so it lasts until the method returns and spans the nested drawing calls too.
    // It has to be set up before the state is copied from the option below.
    FakeEnabledScope fake(option, widget);
    // A null option or painter is left to the base class, because the lines below dereference
    // both.
    if (!option || !painter)
        return VeltrinStyle::drawComplexControl(control, option, painter, widget);
    const QPalette& pal = option->palette;
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    switch (control) {
    case CC_SpinBox: {
        if (!qstyleoption_cast<const QStyleOptionSpinBox*>(option))
            return;
        const bool focus = state & State_HasFocus;
        const bool box = boolProperty(widget, "boxBorder");
        // Focus takes precedence over the box border, and both give fixed widths; otherwise the
        // width follows the scale but is rounded to whole pixels. If scaled(1) is 1.5, the pen is
        // 2 wide.
        const double w = focus ? 2 : box ? 1 : qRound(scaled(1));
        const QRect& r = option->rect;
        PainterStateGuard guard(painter, true);
        painter->setBrush(ext(ExtendedRole::SpinBoxBackgroundColor));
        painter->setPen(QPen(focus ? ext(ExtendedRole::OnKeyBoardFocusColor) : ext(ExtendedRole::SpinBoxFrameColor),
                             w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The stroke runs along the middle of the path, so the path is moved in by half the pen
        // width. With w = 2 and a rectangle of 100 by 20 at the origin, the frame is (1, 1, 98,
        // 18) and its stroke reaches exactly to the rectangle's edges.
        const QRectF frame(r.x() + w / 2, r.y() + w / 2, r.width() - w, r.height() - w);
        if (box)
            painter->drawRect(frame);
        else
            painter->drawRoundedRect(frame, scaled(4), scaled(4));
        // The arrow depends on a widget property; without it the spin box is just a filled frame.
        // The pixmap is placed by its top left corner, so the horizontal centre of the down button
        // is shifted back by scaled(3): a button from 80 to 95 has its centre at 87 and, with
        // scaled(3) = 3, the arrow starts at 84.
        if (boolProperty(widget, "SpinBoxDownArrow")) {
            const QRect d = subControlRect(CC_SpinBox, option, SC_SpinBoxDown, widget);
            drawLightenedPixmap(painter,
                                applicationImage(enabled ? QStringLiteral("components/arrow_down-normal.svg")
                                                         : QStringLiteral("components/arrow_down-disabled.svg")),
                                arrowLightness("ModernGray"), (d.left() + d.right()) / 2 - scaled(3),
                                (d.top() + d.bottom()) / 2 + scaled(1));
        }
        return;
    }
    case CC_ComboBox: {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!combo)
            return;
        const bool active = enabled && (state & (State_MouseOver | State_On | State_Sunken));
        // Both flags need an enabled control. A disabled editable combo box therefore counts as
        // neither editable nor active, and gets the plain window fill below.
        const bool editable = enabled && combo->editable;
        const bool focus = state & State_HasFocus;
        const double w = focus ? 2 : qRound(scaled(1));
        PainterStateGuard guard(painter, true);
        // Editable is tested before active, so hovering over an editable combo box leaves its
        // background alone. The choice of arrow below follows the same order and keeps "normal"
        // there.
        painter->setBrush(editable ? ext(ExtendedRole::SpinBoxBackgroundColor)
                          : active ? ext(ExtendedRole::ActiveTabHeaderColor)
                                   : pal.color(QPalette::Window));
        painter->setPen(QPen(focus ? ext(ExtendedRole::OnKeyBoardFocusColor) : ext(ExtendedRole::ComboBoxFrameColor),
                             w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The frame is laid out in the sub-control rectangle, not in option->rect, so a layout
        // that reserves room around the frame is respected.
        const QRect f = subControlRect(CC_ComboBox, option, SC_ComboBoxFrame, widget);
        painter->drawRoundedRect(QRectF(f.x() + w / 2, f.y() + w / 2, f.width() - w, f.height() - w), scaled(4),
                                 scaled(4));
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QRect a = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        // The word becomes part of the image name: a hovered combo box that is enabled and not
        // editable loads "components/arrow_down-checked.svg". An image with that suffix has to
        // exist for each of the three states.
        const char* arrow = !enabled ? "disabled" : active && !editable ? "checked" : "normal";
        drawLightenedPixmap(
            painter, applicationImage(QStringLiteral("components/arrow_down-%1.svg").arg(QLatin1String(arrow))),
            arrowLightness("ModernGray"), a.x() + a.width() / 2 - scaled(3), a.y() + a.height() / 2 + scaled(1));
        return;
    }
    // The last argument turns the shadow-theme rules off. The same method serves both looks, so a
    // change in it has to be checked with the flag on and off.
    case CC_ScrollBar: drawFlatScrollBar(option, painter, widget, false); return;
    case CC_Slider: drawRoundHandleSlider(option, painter, widget, false); return;
    case CC_ToolButton: drawModernToolButton(option, painter, widget); return;
    default:
        // Just the values above CC_CustomBase are offered to the family's own painting. If it
        // returns false, the control falls through to the break and the base class paints it.
        if (control > CC_CustomBase && drawModernCustomComplex(unsigned(control), option, painter, widget))
            return;
        break;
    }
    VeltrinStyle::drawComplexControl(control, option, painter, widget);
}

// Fills the trough, draws the border lines that the widget's properties leave in place, and then
// hands the slider to CE_ScrollBarSlider. With shadowRules the trough uses the Base role, and two
// more properties for extra lines come into play.
void ModernStyle::drawFlatScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                                    bool shadowRules) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return;
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    // QRect::right() and bottom() name the last pixel inside, so a bar 12 wide at 0 has x2 = 11
    // and a line at x2 is still within the bar.
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    {
        // The guard sits in its own block so that it ends before the slider is drawn. The pen set
        // for the border lines then does not carry over into that drawing.
        PainterStateGuard guard(painter);
        painter->fillRect(r, pal.brush(shadowRules ? QPalette::Base : QPalette::Window));
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        // This property closes the two short ends of the bar: left and right for a horizontal bar,
        // top and bottom for a vertical one.
        const bool ends = boolProperty(widget, "drawScrollEndLines");
        if (bar->orientation == Qt::Horizontal) {
            painter->drawLine(x1, y1, x2, y1);
            // The long sides can be left out by property, except the top line of a horizontal bar.
            // CE_ScrollBarSlider reads the same properties and widens its pill where a line is
            // missing, so both places must agree on the names.
            if (!boolProperty(widget, "noDownBorder"))
                painter->drawLine(x1, y2, x2, y2);
            if (ends) {
                painter->drawLine(x1, y1, x1, y2);
                painter->drawLine(x2, y1, x2, y2);
            }
        } else {
            if (!boolProperty(widget, "noScrollLeftBorder"))
                painter->drawLine(x1, y1, x1, y2);
            if (!boolProperty(widget, "noScrollRightBorder"))
                painter->drawLine(x2, y1, x2, y2);
            if (ends) {
                painter->drawLine(x1, y1, x2, y1);
                painter->drawLine(x1, y2, x2, y2);
            }
            if (shadowRules && boolProperty(widget, "OnlyEndBorder"))
                painter->drawLine(x1, y2, x2, y2);
        }
        // This line lies one pixel above the bottom row and is drawn for either orientation, in
        // addition to the borders above.
        if (shadowRules && boolProperty(widget, "LineDockScrollBar"))
            painter->drawLine(x1, y2 - 1, x2, y2 - 1);
    }
    if (!(bar->subControls & SC_ScrollBarSlider))
        return;
    // A bar with nothing to scroll shows its whole-length slider as disabled.
    QStyleOptionSlider copy = *bar;
    // The element drawn below fills its whole rectangle, so the copy gets just the slider's part
    // of the bar. The caller's option stays unchanged.
    copy.rect = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (bar->minimum == bar->maximum)
        copy.state &= ~State_Enabled;
    if (!copy.rect.isValid())
        return;
    // The state flags describe the bar as a whole. Unless the slider itself is the active part,
    // hover and press are removed, so that pointing at the trough does not brighten the slider.
    if (!(bar->activeSubControls & SC_ScrollBarSlider))
        copy.state &= ~(State_MouseOver | State_Sunken);
    // This is a virtual call, so a derived style that paints CE_ScrollBarSlider differently keeps
    // its own slider on this trough.
    drawControl(CE_ScrollBarSlider, &copy, painter, widget);
}

// Splits the groove at the middle of the handle, fills the two parts, and draws the handle over
// the joint as an ellipse. With shadowRules the parts are outlined rounded bars; without it they
// are plain fills.
void ModernStyle::drawRoundHandleSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                                        bool shadowRules) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider)
        return;
    const QRect groove = subControlRect(CC_Slider, option, SC_SliderGroove, widget);
    const QRect handle = subControlRect(CC_Slider, option, SC_SliderHandle, widget);
    QBrush before(ext(ExtendedRole::SliderLeftColor));
    QBrush after(shadowRules ? ext(ExtendedRole::SliderRightColor) : ext(ExtendedRole::WindowBase).darker(120));
    // A gradient track uses the same brush on both sides of the handle, so the position no longer
    // shows as a change of colour. A clear track brush is ignored and the two theme colours stay.
    if (const auto* gradient = styleOptionCast<GradientSliderStyleOption>(option);
        gradient && !isClearBrush(gradient->trackBrush))
        before = after = gradient->trackBrush;
    const int t = int(scaled(pixelMetric(PixelMetric(PM_ModernDualSliderGroove), option, widget)));
    // n is the margin that centres the groove across the slider: with a thickness of 20 and t = 4
    // it is 8, so the groove takes up rows 8 to 11 from the top of its rectangle.
    const int n = (pixelMetric(PM_SliderThickness, option, widget) - t) / 2;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    PainterStateGuard guard(painter, true);
    QRect first, second;
    if (horizontal) {
        // The first part ends one pixel before the centre and the second starts on it, so they
        // neither overlap nor leave a gap. A handle at 40 with a width of 15 gives centre 47: the
        // first part ends at 46.
        const int centre = handle.left() + handle.width() / 2;
        const int top = groove.top() + n;
        first = cornerRect(groove.left(), top, centre - 1, top + t - 1);
        second = cornerRect(centre, top, groove.right(), top + t - 1);
    } else {
        const int centre = handle.top() + handle.height() / 2;
        const int left = groove.left() + n;
        first = cornerRect(left, groove.top(), left + t - 1, centre - 1);
        second = cornerRect(left, centre, left + t - 1, groove.bottom());
    }
    if (shadowRules) {
        const double radius = qRound(3 * styleScale());
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(option->palette.color(QPalette::Active, QPalette::Midlight));
        for (auto [part, brush] : {std::pair{first, before}, std::pair{second, after}}) {
            // With the handle centred on the start of the groove, the first part has no width.
            // Skipping it avoids a stray outline, since a rounded rectangle is stroked even when
            // it has nothing to fill.
            if (part.isEmpty())
                continue;
            painter->setBrush(brush);
            painter->drawRoundedRect(QRectF(part).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
    } else {
        if (!first.isEmpty())
            painter->fillRect(first, before);
        if (!second.isEmpty())
            painter->fillRect(second, after);
    }
    // The option may ask for the groove alone; then nothing is drawn for the handle.
    if (!(slider->subControls & SC_SliderHandle))
        return;
    const bool enabled = option->state & State_Enabled;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(ext(enabled ? ExtendedRole::SliderHandleColor : ExtendedRole::SliderDisableHandleColor));
    painter->setPen(
        ext(enabled ? ExtendedRole::SliderHandleFrameColor : ExtendedRole::SliderDisableHandleFrameColor));
    // The half-pixel offset and the size reduced by one put a one-pixel outline inside the
    // handle's rectangle: a handle 15 wide gets an ellipse 14 wide, and its stroke adds half a
    // pixel on either side.
    painter->drawEllipse(QRectF(handle.x() + 0.5, handle.y() + 0.5, handle.width() - 1, handle.height() - 1));
}

// Scroll buttons of a tab bar are tried first, then shapes outside the themed set go to the common
// painting with adjusted colours. The themed shapes are built up from back to front: panel, text
// glow, icon, text, menu indicator and focus ring. Moving a step changes what covers what.
void ModernStyle::drawModernToolButton(const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!tool)
        return;
    if (widget && drawTabBarScrollButton(option, painter, widget, ext(ExtendedRole::ButtonNormalColor)))
        return;
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const State state = option->state;
    const bool enabled = state & State_Enabled;
    const bool hovered = state & State_MouseOver;
    const QString shape = widgetShape(widget);
    const bool none = shape == QLatin1String("None"), about = shape == QLatin1String("AboutButton");
    const bool themed = none || about || shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton");
    const QColor focusColour = ext(ExtendedRole::OnKeyBoardFocusColor);

    if (!themed) {
        // The option is const, so the hover colours go into a copy that just the common painting
        // below sees.
        QStyleOptionToolButton copy = *tool;
        if (enabled) {
            const QColor lit = pal.color(QPalette::HighlightedText);
            if (hovered)
                copy.palette.setColor(QPalette::ButtonText, lit);
            const QString parentShape = widget ? widgetShape(widget->parentWidget()) : QString();
            // For a button with a menu the Dark role is lit as well: in a TopBar whenever the
            // button is enabled, in a ToolBar just while it is hovered.
            if ((tool->features & QStyleOptionToolButton::HasMenu) &&
                (parentShape == QLatin1String("TopBar") || (parentShape == QLatin1String("ToolBar") && hovered)))
                copy.palette.setColor(QPalette::Dark, lit);
        }
        // The qualified call skips both this class and VeltrinStyle. A virtual call would come
        // straight back into this method and recurse.
        commonPainter(painter, [&] { QCommonStyle::drawComplexControl(CC_ToolButton, &copy, painter, widget); });
        if (state & State_HasFocus)
            drawFocusFrame(painter, QRectF(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2), focusColour, 0, 1.0,
                           Qt::MiterJoin);
        return;
    }

    // A null icon answers actualSize() with an invalid size, so this tells whether there is an
    // icon to show.
    const bool iconValid = tool->icon.actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off).isValid();
    // "None" and "AboutButton" go without a panel unless they have neither icon nor text, since
    // nothing would then be visible. Without the panel, the background is filled just for a widget
    // that asks for it through autoFillBackground().
    if (!(none || about) || (!iconValid && tool->text.isEmpty()))
        drawPrimitive(PE_PanelButtonTool, option, painter, widget);
    else if (widget && widget->autoFillBackground())
        painter->fillRect(r, widget->palette().window());

    const bool textOnly = tool->toolButtonStyle == Qt::ToolButtonTextOnly;
    const int g = qRound(scaled(5));
    // A Preferred vertical size policy is taken as the sign of a button with wrapping text. Such
    // text is left aligned with a margin of g instead of being centred.
    const bool wraps = widget && widget->sizePolicy().verticalPolicy() == QSizePolicy::Preferred;
    // This rectangle is relative to the button's corner because the glow is rendered into a pixmap
    // of its own. The text call further down moves it by r.topLeft() and reuses the same flags, so
    // glow and text line up.
    QRect glowText(0, 0, r.width(), r.height() - glowBottomInset(g));
    int glowFlags = Qt::AlignCenter;
    if (wraps) {
        glowText.setLeft(g);
        glowFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    }
    if (textOnly && none && enabled && hovered) {
        TextGlow glow;
        glow.text = tool->text;
        glow.font = tool->font;
        glow.size = r.size();
        glow.textRect = glowText;
        glow.flags = glowFlags;
        glow.colour = ext(ExtendedRole::ProductModeHoveredColor);
        glow.radius = g;
        painter->drawPixmap(r.topLeft(), textGlowPixmap(this, pal, glow));
    }
    if (!textOnly && !tool->icon.isNull()) {
        // Pressed counts just together with hover: a button held down while the pointer is outside
        // shows the Normal icon, and the Selected icon appears when the pointer is back over it.
        const QIcon::Mode mode = !enabled                 ? QIcon::Disabled
                                 : !hovered               ? QIcon::Normal
                                 : (state & State_Sunken) ? QIcon::Selected
                                                          : QIcon::Active;
        PainterStateGuard guard(painter, true);
        if (boolProperty(widget, "LearnPanelScrollButtons")) {
            painter->fillRect(r, QColor(155, 155, 155));
            painter->setPen(QColor(130, 130, 130));
            painter->setBrush(Qt::NoBrush);
            drawOutline(painter, r);
        } else if (boolProperty(widget, "LayoutScrollButtons")) {
            const double lw = qRound(scaled(1)), rr = qRound(scaled(4));
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(ext(ExtendedRole::ComboBoxFrameColor), lw));
            painter->setBrush(pal.window());
            const QRectF outline(r.x() + lw / 2, r.y() + lw / 2, r.width() - 1 - lw, r.height() - 1 - lw);
            QPainterPath shapePath;
            shapePath.addRoundedRect(outline, rr, rr);
            QPainterPath square;
            // The outline is rounded on one side only. A rectangle over the other half is united
            // with the rounded one, which squares that half's corners: with the "left" property it
            // covers the right half and the left corners stay round. simplified() then removes the
            // edges inside the shape.
            const double halfWidth = (r.right() - r.left()) / 2.0;
            if (boolProperty(widget, "left"))
                square.addRect(
                    QRectF(outline.x() + halfWidth, outline.y(), outline.width() - halfWidth, outline.height()));
            else
                square.addRect(QRectF(outline.x(), outline.y(), halfWidth - lw, outline.height()));
            painter->drawPath(shapePath.united(square).simplified());
        }
        tool->icon.paint(painter, r, Qt::AlignCenter, mode, (state & State_On) ? QIcon::On : QIcon::Off);
    }
    drawThemedToolButtonText(tool, painter, about, textOnly && none, glowText.translated(r.topLeft()), glowFlags);
    drawToolButtonMenuIndicator(tool, painter, widget, none);
    drawFocusRing(this, option, painter);
}

// A separator line is drawn on those sides where the item's widget has a contents margin above
// zero. An item without a widget has zero margins and gets no line, except in the right-hand list
// under shadowRules, where margins are not consulted.
void ModernStyle::drawDockSeparators(const QStyleOptionComplex* option, QPainter* painter, bool shadowRules) const
{
    const auto* separators = styleOptionCast<MainWindowSeparatorsStyleOption>(option);
    if (!separators)
        return;
    PainterStateGuard guard(painter);
    const QPalette& pal = option->palette;
    // Naming the Active group keeps the line colour the same in an inactive window. The shadow
    // themes use the palette's current group and may change with it.
    painter->setPen(shadowRules ? pal.color(QPalette::Midlight) : pal.color(QPalette::Active, QPalette::Midlight));
    // Each list is walked over its own length: the four need not be equally long.
    auto each = [&](const QList<const DockSeparatorItem*>& list, auto&& draw) {
        for (const DockSeparatorItem* item : list) {
            if (!item || item->isEmpty())
                continue;
            const QMargins m = item->widget() ? item->widget()->contentsMargins() : QMargins();
            draw(item->line(), m);
        }
    };
    each(separators->left, [&](const QLine& l, const QMargins& m) {
        if (m.left() > 0)
            painter->drawLine(l.x1(), l.y1() - 1, l.x1(), l.y2());
        if (m.right() > 0)
            painter->drawLine(l.x2(), l.y1() - 1, l.x2(), l.y2());
    });
    each(separators->right, [&](const QLine& l, const QMargins& m) {
        // The shadow themes draw a single line along the first edge here, whatever the margins,
        // and return before the margin tests.
        if (shadowRules) {
            painter->drawLine(l.x1(), l.y1() - 1, l.x1(), l.y2() + 1);
            return;
        }
        if (m.left() > 0)
            painter->drawLine(l.x1(), l.y1() - 1, l.x1(), l.y2() - 1);
        if (m.right() > 0)
            painter->drawLine(l.x2(), l.y1() - 1, l.x2(), l.y2() + 1);
    });
    // The loop runs over pointers so that the lists themselves are not copied. Top and bottom
    // share one rule: the upper edge for a top margin, the lower edge for a bottom margin.
    for (const auto* list : {&separators->top, &separators->bottom})
        each(*list, [&](const QLine& l, const QMargins& m) {
            if (m.top() > 0)
                painter->drawLine(l.x1(), l.y1(), l.x2(), l.y1());
            if (m.bottom() > 0)
                painter->drawLine(l.x1(), l.y2(), l.x2(), l.y2());
        });
}

// True means that the control is dealt with, not that something was painted: an option of the
// wrong type also returns true and leaves the area untouched. False sends the caller on to the
// base class.
bool ModernStyle::drawModernCustomComplex(unsigned control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const double s = styleScale();
    const QColor midlight = pal.color(QPalette::Active, QPalette::Midlight);
    switch (control) {
    case CC_NewsButton:
        // The base class paints the button and the focus ring goes on top. The call must stay
        // qualified, since the virtual one would lead back to this case without end.
        VeltrinStyle::drawComplexControl(ComplexControl(control), option, painter, widget);
        drawFocusRing(this, option, painter);
        return true;
    case CC_MainWindowSeparators: drawDockSeparators(option, painter, false); return true;
    case CC_LineDockPanel: {
        const auto* dock = styleOptionCast<LineDockStyleOption>(option);
        if (!dock)
            return true;
        PainterStateGuard guard(painter);
        painter->setPen(midlight);
        // b and a are the last column and the last row. The lines start at 0, so this painting
        // relies on a rectangle that begins at the painter's origin.
        const int b = r.right(), a = r.bottom();
        switch (dock->dockArea) {
        case Qt::LeftDockWidgetArea:
        case Qt::RightDockWidgetArea:
            painter->drawLine(0, a, b, a);
            if (dock->left > 0)
                painter->drawLine(0, 0, 0, a);
            if (dock->right > 0)
                painter->drawLine(b, 0, b, a);
            if (dock->separatorRect.isValid())
                painter->drawLine(dock->separatorRect.left(), dock->separatorRect.bottom(),
                                  dock->separatorRect.right(), dock->separatorRect.bottom());
            break;
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            painter->drawLine(0, -4, 0, a);
            painter->drawLine(b, -4, b, a);
            if (dock->top > 0)
                painter->drawLine(0, 0, b, 0);
            if (dock->bottom > 0)
                painter->drawLine(0, a, b, a);
            break;
        // For a value outside the four dock areas just the two side lines are drawn.
        default:
            painter->drawLine(0, 0, 0, a);
            painter->drawLine(b, 0, b, a);
            break;
        }
        return true;
    }
    case CC_FloatingDockPanel: {
        if (!isComplexOption(option))
            return true;
        const QColor f = extendedColor(ExtendedRole::FloatingDockFrameColor, QColor());
        const int d = qRound(8 * s);
        PainterStateGuard guard(painter, true);
        // The corner squares are filled first, because the rounded panel leaves the pixels outside
        // its curves unpainted. They are d + 1 wide to end on the last pixel: with a width of 100
        // and d = 8 the right-hand square covers 91 to 99.
        for (const QPoint& corner : {r.topLeft(), QPoint(r.right() - d, r.top()), QPoint(r.left(), r.bottom() - d),
                                     QPoint(r.right() - d, r.bottom() - d)})
            painter->fillRect(QRect(corner, QSize(d + 1, d + 1)), f);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(f);
        painter->setBrush(pal.window());
        painter->drawRoundedRect(QRectF(r.x() + 0.5, r.y() + 0.5, r.width() - 1, r.height() - 1), d, d);
        return true;
    }
    case CC_DockTitle: {
        const auto* title = styleOptionCast<DockTitleStyleOption>(option);
        if (!title)
            return true;
        const int th = title->titleHeight;
        const QRect t = cornerRect(0, 0, r.width() - 1, th - 1);
        const QColor colour = title->ownColor ? title->color : pal.color(QPalette::Active, QPalette::Window);
        PainterStateGuard guard(painter, true);
        if (title->rounded) {
            const int radius = qRound(8 * s);
            // The clip ends with the title strip, while the rounded shape goes on below it by the
            // radius, so the lower corners are cut off and the strip ends square. With th = 20 and
            // radius 8 the shape reaches 28.5 and the clip stops after row 19.
            painter->setClipRect(t.adjusted(-1, -1, 1, 0), Qt::IntersectClip);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(ext(ExtendedRole::FloatingDockFrameColor));
            painter->setBrush(colour);
            const QRectF shape = title->wholeRect ? QRectF(r.x() - 0.5, r.y() - 0.5, r.width() + 1, r.height() + 1)
                                                  : QRectF(-0.5, -0.5, t.width() + 1, th + radius + 1);
            painter->drawRoundedRect(shape, radius, radius);
            // The clip has to go before the bottom line is drawn, as that line lies at r.bottom(),
            // which may be well below the title strip.
            painter->setClipping(false);
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter->fillRect(t, colour);
        }
        painter->setPen(ext(ExtendedRole::TabLineHighlight, pal.color(QPalette::Dark)));
        // The line takes the last row but one of the title; the text rectangle below ends at th -
        // 3, just above it.
        painter->drawLine(0, th - 2, r.right(), th - 2);
        if (title->bottomLine && !title->wholeRect) {
            painter->setPen(midlight);
            painter->drawLine(0, r.bottom(), r.right(), r.bottom());
        }
        if (title->titleText == 1)
            drawDockTitleText(painter, cornerRect(11, 0, t.right() - 10, th - 3), pal, title->title);
        return true;
    }
    case CC_ColorPair:
    case CC_ColorPairSmall: {
        const auto* pair = styleOptionCast<ColorPairStyleOption>(option);
        if (!pair)
            return true;
        const bool large = control == CC_ColorPair;
        // One drawing routine serves both sizes; the lambda picks the large or the small
        // sub-element for each of the four rectangles.
        auto rect = [&](unsigned big, unsigned small) {
            return subElementRect(SubElement(large ? big : small), option, widget);
        };
        const QRect back = rect(SE_ColorPairBackground, SE_SmallColorPairBackground);
        const QRect front = rect(SE_ColorPairForeground, SE_SmallColorPairForeground);
        const QRect white = rect(SE_ColorPairDefaultBackground, SE_SmallColorPairDefaultBackground);
        const QRect black = rect(SE_ColorPairDefaultForeground, SE_SmallColorPairDefaultForeground);
        const double radius = qRound(scaled(2));
        const bool focus = option->state & State_HasFocus;
        const QPen focusPen(ext(ExtendedRole::OnKeyBoardFocusColor), 2);
        PainterStateGuard guard(painter, true);
        painter->setRenderHint(QPainter::Antialiasing, true);
        QPainterPath backPath;
        backPath.addRoundedRect(QRectF(back), radius, radius);
        painter->fillPath(backPath, pair->background);
        painter->strokePath(backPath, painter->pen());
        painter->setBrush(Qt::NoBrush);
        painter->setPen(ext(ExtendedRole::WindowBase));
        painter->drawRoundedRect(QRectF(back.x() + 1, back.y() + 1, back.width() - 2, back.height() - 2), radius,
                                 radius);
        // The background swatch gets its focus outline before the foreground is painted, so the
        // foreground covers the part that runs beneath it.
        if (focus)
            painter->strokePath(backPath, focusPen);
        const QRectF grown = QRectF(front).adjusted(-1, -1, 1, 1);
        // Width 0 is Qt's cosmetic pen: it stays one pixel wide under a scaled painter.
        painter->setPen(QPen(Qt::black, 0));
        painter->drawRect(grown);
        QPainterPath frontPath;
        frontPath.addRoundedRect(QRectF(front), radius, radius);
        painter->fillPath(frontPath, pair->foreground);
        painter->strokePath(frontPath, QPen(Qt::white));
        if (focus) {
            painter->setPen(focusPen);
            painter->drawRect(grown);
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        drawColorPairDefaults(painter, white, black);
        if (focus) {
            // Uniting the two small squares before stroking gives one outline around both. Stroked
            // separately, overlapping squares would show focus lines across each other.
            QPainterPath squares;
            squares.addRect(QRectF(white));
            squares.addRect(QRectF(black));
            painter->strokePath(squares.simplified(),
                                QPen(focusPen.color(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        return true;
    }
    case CC_ColorSlider: {
        const auto* slider = styleOptionCast<ColorSliderStyleOption>(option);
        if (!slider)
            return true;
        const int n = pixelMetric(PM_SliderControlThickness, option, widget);
        const QRect c = widget ? widget->contentsRect() : r;
        const int hh = slider->halfHandle, hp = slider->handlePosition;
        PainterStateGuard guard(painter, true);
        // The track is shortened by half a handle at either end, so that the pointer's tip can
        // reach both ends of the colours. The frame drawn next lies one pixel outside: with n = 20
        // the colours take rows 1 to 10 and the frame rows 0 and 11.
        painter->fillRect(cornerRect(c.left() + hh, 1, c.right() - hh, n / 2), slider->trackBrush);
        painter->setPen(Qt::darkGray);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cornerRect(c.left() + hh - 1, 0, c.right() - hh, n / 2));
        const int y0 = 1 - int(s);
        // An upward triangle with its tip first. With hh = 5, hp = 30 and s = 1, y0 is 0 and the
        // points are (35, 9), (30, 17) and (40, 17). The position thus names the pointer's left
        // corner, and the tip is hh further right.
        const QPointF pointer[] = {QPointF(hp + hh, y0 + 2 * hh - 1), QPointF(hp, y0 + 3 * hh + 2),
                                   QPointF(hp + 2 * hh, y0 + 3 * hh + 2)};
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::white);
        painter->setPen(QPen(extendedColor(ExtendedRole::RGBSliderHandleColor, QColor()), 1.1));
        painter->drawPolygon(pointer, 3);
        return true;
    }
    case CC_DualSlider: {
        const auto* dual = styleOptionCast<DualSliderStyleOption>(option);
        if (!dual)
            return true;
        const int t = int(scaled(pixelMetric(PixelMetric(PM_ModernDualSliderGroove), option, widget)));
        const int top = r.top() + (r.height() - t) / 2;
        PainterStateGuard guard(painter, true);
        painter->fillRect(QRect(r.left(), top, r.width(), t), isClearBrush(dual->grooveBrush)
                                                                  ? QBrush(ext(ExtendedRole::WindowBase).darker(120))
                                                                  : dual->grooveBrush);
        QBrush middle = dual->middleBrush;
        if (isClearBrush(middle)) {
            QColor area = ext(ExtendedRole::DualSliderMiddleArea);
            // The pressed shade depends on hover too: hovering gives 120, hovering while pressed
            // 130, and a press without hover leaves the colour as it is.
            if (dual->hovered)
                area = area.lighter(dual->pressed ? 130 : 120);
            middle = area;
        }
        // Positions are offsets from the left edge, and the span uses the same rows as the groove.
        // It is filled after the groove and before the handles, which cover its ends.
        painter->fillRect(cornerRect(r.left() + dual->leftPosition, top, r.left() + dual->rightPosition, top + t - 1),
                          middle);
        const int lift = isModernStyle() ? 1 : 0;
        // The offset moves the handle back from its position: at r.left() = 0, with position 40,
        // offset 8 and lift 1, the left handle starts at 33.
        drawHalfDiscHandle(painter,
                           QRectF(r.left() + dual->leftPosition - dual->leftHandleOffset + lift, r.top(),
                                  dual->handleWidth, r.height()),
                           true);
        drawHalfDiscHandle(painter,
                           QRectF(r.left() + dual->rightPosition - dual->rightHandleOffset + 1, r.top(),
                                  dual->handleWidth, r.height()),
                           false);
        return true;
    }
    default: return false;
    }
}

} // namespace Veltrin::Style
