// Classic metrics, content sizes, sub-element rectangles, hints, layout
// spacing, standard icons, item text and the palettes.
#include "style/ClassicPainting.h"
#include "style/StyleElements.h"
#include "style/StyleIcons.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>
#include <cmath>

namespace Veltrin::Style {

// Answers what Qt's widgets ask a style about sizes, positions and behaviour, largely with pixel
// values written for a scale of 1 and multiplied by m_scale. Queries that no case takes go to
// QCommonStyle, while metric and rectangle numbers above Qt's custom base go to customMetric and
// customRect. The size calculations call back into pixelMetric and subControlRect, so changing one
// metric also moves the content sizes built on it. The name from widgetShape picks variants of the
// same control. Only drawItemText paints, and it hands the painter back with its pen restored.
int VeltrinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const double s = m_scale;
    // Truncates instead of rounding, so sc(3) at a scale of 1.25 gives 3, not 4.
    auto sc = [s](double v) { return int(v * s); };
    // Setting the lowest bit makes an even result one larger, which leaves a middle pixel to
    // centre on: 14 becomes 15 at scale 1, while 21 at scale 1.5 stays 21.
    auto odd = [s](double v) { return int(v * s) | 1; };
    const QString shape = widgetShape(widget);
    // The style's own metrics lie outside Qt's named values, and the custom base has its top bit
    // set, so the number is handled as unsigned here and in the range test under default.
    switch (unsigned(metric)) {
    case PM_ButtonMargin:
    case PM_SliderControlThickness:
    case PM_DockWidgetSeparatorExtent: return sc(6);
    case PM_ButtonDefaultIndicator:
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarHMargin:
    case PM_TabBarTabShiftVertical:
    case PM_ToolBarItemMargin: return 0;
    case PM_MenuButtonIndicator:
    case PM_TabBarIconSize: return sc(12);
    // A menu gets a frame half as wide as other widgets; a null widget fails the cast and counts
    // as one of the others.
    case PM_DefaultFrameWidth: return sc(qobject_cast<const QMenu*>(widget) ? 1 : 2);
    case PM_SpinBoxFrameWidth:
    case PM_SplitterWidth:
    case PM_MenuBarPanelWidth:
    case PM_ToolBarItemSpacing: return sc(1);
    // For the two layout spacings, -1 tells Qt's layouts that there is no uniform gap, so they ask
    // layoutSpacing for each pair of neighbours. A fixed number here would bypass that method.
    case PM_MaximumDragDistance:
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing: return -1;
    // The extent is forced odd after scaling. At scale 1 the three shapes give 7, 11 and 15
    // pixels, the last one also for a widget with any other shape name.
    case PM_ScrollBarExtent:
        return odd(shape == QLatin1String("ScrollMini") ? 6 : shape == QLatin1String("ScrollMidi") ? 10 : 14);
    case PM_ScrollBarSliderMin: return odd(18);
    // The margin is int(s) on each side, so it grows only at whole scales: at 1.5 the result is 9
    // + 2 = 11, and at 2 it is 12 + 4 = 16.
    case PM_SliderThickness: return pixelMetric(PM_SliderControlThickness, option, widget) + 2 * int(s);
    case PM_SliderLength: return sc(26);
    // TicksBothSides is the union of the above and below flags, so the test passes for ticks on
    // either side as well as on both. CT_Slider adds this offset once for each side in use.
    case PM_SliderTickmarkOffset:
        if (isOption(option, QStyleOption::SO_Slider) &&
            (static_cast<const QStyleOptionSlider*>(option)->tickPosition & QSlider::TicksBothSides))
            return sc(12);
        return 0;
    // The distance the handle can travel: the length along the slider's orientation less the
    // handle's own length. A horizontal slider 200 wide at scale 1 leaves 200 - 26 = 174.
    case PM_SliderSpaceAvailable:
        if (isOption(option, QStyleOption::SO_Slider)) {
            const auto* slider = static_cast<const QStyleOptionSlider*>(option);
            const int length = slider->orientation == Qt::Horizontal ? option->rect.width() : option->rect.height();
            return length - pixelMetric(PM_SliderLength, option, widget);
        }
        return 0;
    case PM_DockWidgetHandleExtent:
    // The room of a tree's branches grows with the rows and the text.
    case PM_TreeViewIndentation: return sc(20);
    case PM_DockWidgetFrameWidth: return 1;
    // The overlap depends on the tab's shape, so it needs a tab option: 1 for triangular and 2 for
    // rounded tabs, before scaling. Without one it is 3.
    case PM_TabBarTabOverlap:
        if (isOption(option, QStyleOption::SO_Tab))
            return sc(isTriangularShape(static_cast<const QStyleOptionTab*>(option)->shape) ? 1 : 2);
        return sc(3);
    case PM_MenuBarItemSpacing:
    case PM_HeaderMargin:
    case PM_ToolBarSeparatorExtent: return sc(3);
    // A tab option with empty text, such as a tab that shows just an icon, gets the narrow 6. A
    // missing or different option counts as a tab with text and gets 24.
    case PM_TabBarTabHSpace:
        return sc(isOption(option, QStyleOption::SO_Tab) &&
                          static_cast<const QStyleOptionTab*>(option)->text.isEmpty()
                      ? 6
                      : 24);
    case PM_TabBarTabVSpace:
        if (isOption(option, QStyleOption::SO_Tab))
            return sc(isTriangularShape(static_cast<const QStyleOptionTab*>(option)->shape) ? 7 : 6);
        return sc(2);
    case PM_ProgressBarChunkWidth:
    case PM_MenuPanelWidth:
    case PM_MenuBarVMargin: return sc(2);
    case PM_TabBarBaseOverlap:
    case PM_DockWidgetTitleMargin: return 2;
    // 30 is both the starting value and the lower limit. The widget's font is preferred over the
    // option's, and the larger number is then scaled: a line spacing of 36 at scale 1.5 gives 54.
    case PM_TitleBarHeight: {
        int lineSpacing = 30;
        if (widget)
            lineSpacing = widget->fontMetrics().lineSpacing();
        else if (option)
            lineSpacing = option->fontMetrics.lineSpacing();
        return sc(std::max(30, lineSpacing));
    }
    // The check box is as large as its picture, with no scaling applied here, so replacing the
    // picture changes the layout too. A pixmap that stays null gives 0.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: {
        QPixmap skin;
        loadPixmap("skin/checkbox-normal.svg", &skin);
        return metric == PM_IndicatorWidth ? skin.width() : skin.height();
    }
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: {
        QPixmap skin;
        loadPixmap("skin/radiobutton-normal.svg", &skin);
        return metric == PM_ExclusiveIndicatorWidth ? skin.width() : skin.height();
    }
    case PM_MdiSubWindowFrameWidth: return sc(4);
    case PM_ToolBarFrameWidth: return sc(shape == QLatin1String("TopBar") ? 0 : 2);
    case PM_ToolBarHandleExtent: return sc(9);
    case PM_ToolBarExtensionExtent: return sc(11);
    case PM_ToolBarIconSize: return sc(29);
    // The sources are tried in order: the widget's own size property, then its shape name, then a
    // default. The order matters because a size set on the widget must win over what its shape
    // would give.
    case PM_SmallIconSize: {
        if (!widget)
            return sc(16);
        // A property that is not set converts to an invalid size with negative sides and fails the
        // test below. Both sides must be positive, though the height alone becomes the metric.
        const QSize own = widget->property("veltrinIconSize").toSize();
        if (own.width() > 0 && own.height() > 0)
            return sc(own.height());
        // A widget without a shape name gets the same 16 as no widget at all; a name other than
        // the two tested below gets 21.
        if (shape.isEmpty())
            return sc(16);
        if (shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton"))
            return sc(29);
        return sc(21);
    }
    case PM_TabBarScrollButtonWidth: return sc(16);
    case PM_SizeGripSize: {
        QPixmap grip;
        loadPixmap("skin/statusbar-resizeico.png", &grip);
        return sc(grip.height() - 5);
    }
    case PM_MessageBoxIconSize: return sc(32);
    // A table's columns and rows grow with the interface, as its text does.
    case PM_HeaderDefaultSectionSizeHorizontal:
    case PM_HeaderDefaultSectionSizeVertical: return sc(QCommonStyle::pixelMetric(metric, option, widget));
    // The icons of buttons that set no size of their own grow with the interface.
    case PM_ButtonIconSize: return sc(16);
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    // Windows get the wider margin. When an option is given its state decides alone and the widget
    // is not asked. These values are not scaled.
    case PM_LayoutBottomMargin: {
        const bool window = option ? bool(option->state & State_Window) : (widget && widget->isWindow());
        return window ? 11 : 9;
    }
    default:
        // The base value itself is outside the range; the first metric of the style's own is base
        // + 1, which customMetric sees as case 1.
        if (unsigned(metric) > unsigned(PM_CustomBase) && unsigned(metric) <= unsigned(PM_LastCustomMetric))
            return customMetric(metric, option);
        return QCommonStyle::pixelMetric(metric, option, widget);
    }
}

// Reached from pixelMetric for numbers in the custom range. The switch works on the distance from
// PM_CustomBase, so renumbering the custom metrics would move every value here to another metric.
int VeltrinStyle::customMetric(unsigned metric, const QStyleOption* option) const
{
    auto sc = [this](double v) { return int(v * m_scale); };
    switch (metric - PM_CustomBase) {
    case 1: return sc(20);
    case 2:
    case 3: return 0;
    case 4:
    case 5:
    case 6:
    case 7: {
        if (!isComplexOption(option))
            return QCommonStyle::pixelMetric(PixelMetric(metric), option);
        // Only the line dock's own option says how it runs; any other complex
        // option reads as not horizontal.
        const auto* dock = styleOptionCast<LineDockStyleOption>(option);
        const bool horizontal = dock && dock->orientation == 1;
        const bool sideMargin = metric == PM_LineDockLeftMargin || metric == PM_LineDockRightMargin;
        // One pair of margins gets a scaled 1 and the other pair 0. The left and right margins are
        // set when the dock is horizontal, the remaining two when it is not. For a dock that is
        // not horizontal, the left margin compares true with false and gives 0, while a margin of
        // the other pair compares false with false and gives 1.
        return sc(sideMargin == horizontal ? 1 : 0);
    }
    case 8:
    case 10: return sc(2);
    case 9:
    case 11: return sc(1);
    case 12:
    case 13: return sc(65);
    case 14: return sc(35);
    case 15: return sc(36);
    case 16: return sc(133);
    case 17: return sc(12);
    case 18: return sc(16);
    case 19: return sc(50);
    case 20: return sc(71);
    case 21: return sc(64);
    case 22: return sc(sc(71));
    case 23: return sc(sc(64));
    case 24: return sc(54);
    case 25: return sc(22);
    case 26: return sc(20);
    case 27: return sc(82);
    default: return 0;
    }
}

// Headers, menu items and spin boxes return before the common size is computed. The other types
// start from QCommonStyle's size and replace one or both sides. The option type is checked before
// a cast, and an option that does not fit leaves the common size in place.
QSize VeltrinStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                     const QWidget* widget) const
{
    const double s = m_scale;
    auto sc = [s](double v) { return int(v * s); };
    auto odd = [s](double v) { return int(v * s) | 1; };
    const QString shape = widgetShape(widget);
    if (type == CT_HeaderSection && isOption(option, QStyleOption::SO_Header)) {
        // The option belongs to the caller and is const, so the icon is removed from a copy. The
        // section is then measured as if it had no icon, and an icon does not enlarge the header.
        QStyleOptionHeader header = *static_cast<const QStyleOptionHeader*>(option);
        header.icon = QIcon();
        return QCommonStyle::sizeFromContents(type, &header, contentsSize, widget);
    }
    if (type == CT_MenuItem && isOption(option, QStyleOption::SO_MenuItem))
        return menuItemSize(option, contentsSize, widget);
    if (type == CT_SpinBox && isOption(option, QStyleOption::SO_SpinBox))
        return spinBoxSize(option, contentsSize, widget);
    QSize size = QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
    switch (type) {
    // The common size is dropped altogether. At scale 1 the button is at least 50 wide and 19
    // high, and at 1.5 at least 75 wide and 27 high.
    case CT_PushButton: return QSize(std::max(pushButtonWidth(contentsSize, widget), sc(50)), odd(18));
    case CT_ToolButton: {
        const bool themed = shape == QLatin1String("None") || shape == QLatin1String("ToolType") ||
                            shape == QLatin1String("ToolButton") || shape == QLatin1String("AboutButton");
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        // From here on the button is sized to its picture with no padding. Other shapes, and
        // widgets that are not buttons, keep the common size.
        if (!themed || !button)
            return size;
        QSize result;
        // Without an icon, a button with text needs the common size to fit that text. With
        // neither, the nominal icon size keeps it from collapsing.
        if (button->icon().isNull()) {
            if (!button->text().isEmpty())
                return size;
            result = button->iconSize();
        } else {
            // actualSize does not exceed the size asked for, so the 512 square acts as an upper
            // limit and the icon reports the largest picture it has within it. An invalid answer
            // falls back to the button's icon size.
            result = button->icon().actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off);
            if (result.width() < 0 || result.height() < 0)
                result = button->iconSize();
        }
        // In this popup mode the menu arrow has its own area beside the icon, so its width is
        // added to the picture's.
        if (const auto* tool = qobject_cast<const QToolButton*>(widget);
            tool && tool->popupMode() == QToolButton::MenuButtonPopup)
            result.rwidth() += pixelMetric(PM_MenuButtonIndicator, option, widget);
        return result;
    }
    case CT_ComboBox: return QSize(size.width(), odd(19));
    case CT_Splitter: {
        // A splitter under 4 pixels is given 3, so the metric's 1 at scale 1 becomes 3, and from
        // scale 4 on the metric itself is used. Both sides are equal, so the result suits either
        // orientation.
        const int w = pixelMetric(PM_SplitterWidth, option, widget);
        const int side = w >= 4 ? w : 3;
        return QSize(side, side);
    }
    case CT_ProgressBar:
        if (isOption(option, QStyleOption::SO_ProgressBar)) {
            // The extra 1 is added after scaling and before truncation: 19 at scale 1 and 28 at
            // 1.5. It replaces the side across the bar, and the length stays as QCommonStyle
            // computed it.
            const int thickness = int(18 * s + 1);
            if (static_cast<const QStyleOptionProgressBar*>(option)->orientation == Qt::Vertical)
                return QSize(thickness, size.height());
            return QSize(size.width(), thickness);
        }
        return size;
    case CT_MenuBarItem:
        // An item with an empty common size stays empty, so an item that takes no room does not
        // gain any from the padding. Otherwise scale 1 adds 12 to the width and 6 to the height.
        if (size.width() > 0 && size.height() > 0)
            return QSize(size.width() + int(4 * (3 * s)), size.height() + int(2 * (3 * s)));
        return size;
    case CT_Slider:
        if (isOption(option, QStyleOption::SO_Slider)) {
            const auto* slider = static_cast<const QStyleOptionSlider*>(option);
            // The offset is 0 without ticks and is added per side otherwise. At scale 1 the slider
            // is 6 + 2 = 8 thick, 20 with ticks on one side and 32 with ticks on both.
            const int tick = pixelMetric(PM_SliderTickmarkOffset, option, widget);
            int thickness = pixelMetric(PM_SliderThickness, option, widget);
            if (slider->tickPosition & QSlider::TicksAbove)
                thickness += tick;
            if (slider->tickPosition & QSlider::TicksBelow)
                thickness += tick;
            if (slider->orientation == Qt::Horizontal)
                return QSize(size.width(), thickness);
            return QSize(thickness, size.height());
        }
        return size;
    case CT_ScrollBar:
        if (isOption(option, QStyleOption::SO_Slider)) {
            // The length is the shortest slider plus one extent at each end. At scale 1 the extent
            // is 15 and the slider minimum 19, so a horizontal bar asks for 49 by 15.
            const int e = pixelMetric(PM_ScrollBarExtent, option, widget);
            const int m = pixelMetric(PM_ScrollBarSliderMin, option, widget);
            if (static_cast<const QStyleOptionSlider*>(option)->orientation == Qt::Horizontal)
                return QSize(m + 2 * e, e);
            return QSize(e, m + 2 * e);
        }
        return size;
    case CT_SizeGrip: {
        QPixmap grip;
        loadPixmap("skin/statusbar-resizeico.png", &grip);
        return QSize(grip.width(), grip.height() - 5);
    }
    default: return size;
    }
}

// Builds the width from the contents, extra room for text and one padding per side. At scale 1,
// contents 40 wide with text give 40 + 10 + 10 + 10 = 70, and 61 for the shapes PushLeft or
// PushRight, where one side's padding shrinks to 1.
int VeltrinStyle::pushButtonWidth(const QSize& contentsSize, const QWidget* widget) const
{
    const double s = m_scale;
    const QString shape = widgetShape(widget);
    double w = contentsSize.width();
    const auto* push = qobject_cast<const QPushButton*>(widget);
    if (push && !push->text().isEmpty())
        w += 10 * s;
    // Each part is truncated by itself before adding. At scale 1.25, contents of 40 with text give
    // 52 + 12 + 12 = 76, where truncating the sum once would give 77.
    return int(w) + int((shape == QLatin1String("PushLeft") ? 1 : 10) * s) +
           int((shape == QLatin1String("PushRight") ? 1 : 10) * s);
}

// The caller has already checked that the option is a menu item, which the cast relies on. The
// height is settled first, because the submenu's extra width is derived from it.
QSize VeltrinStyle::menuItemSize(const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const
{
    const auto* item = static_cast<const QStyleOptionMenuItem*>(option);
    const double s = m_scale;
    double w = contentsSize.width();
    int h;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // A plain separator is 2 pixels at any scale; one with text takes a full line and gets
        // none of the padding that other items have.
        h = item->text.isEmpty() ? 2 : item->fontMetrics.lineSpacing();
    } else {
        h = item->fontMetrics.height() + int(6 * s);
        if (!item->icon.isNull()) {
            const int e = pixelMetric(PM_SmallIconSize, option, widget);
            // The icon's real height counts, not the square it was asked to fit, with a truncated
            // margin above and below. A tall icon raises the row, but a small one does not lower
            // it beneath the text's height.
            h = std::max(h, item->icon.actualSize(QSize(e, e), QIcon::Normal, QIcon::Off).height() + 2 * int(2 * s));
        }
    }
    const QString shape = widgetShape(widget);
    const bool iconColumn = shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton") ||
                            shape == QLatin1String("IconMenu");
    // A tab character separates the label from its shortcut, so such an item needs a gap between
    // the two columns.
    if (item->text.contains(QLatin1Char('\t')))
        w = int(w + 12 * s);
    // The default item's width is corrected by the difference between its text in bold and in its
    // own font, so that bold text still fits.
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) {
        QFont bold = item->font;
        bold.setWeight(75);
        w +=
            QFontMetrics(bold).horizontalAdvance(item->text) - QFontMetrics(item->font).horizontalAdvance(item->text);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        w += (h - 4) / 2 + 8;
    // These shapes reserve at least a full small icon on each row, even when no item has an icon.
    // The others reserve 14 scaled pixels or the widest icon, whichever is larger. Using the
    // menu's maximum keeps the texts of all rows aligned.
    if (iconColumn)
        w += std::max(item->maxIconWidth - int(4 * s), pixelMetric(PM_SmallIconSize, option, widget));
    else
        w += std::max(item->maxIconWidth, int(14 * s));
    if (!item->text.isEmpty())
        w = int(w + 6 * s);
    return QSize(int(w), h);
}

// Works backwards from the edit field, because the outer size that leaves enough room for text is
// known only by asking subControlRect. The goal is a field 2 pixels wider than "1000"; contents
// plus a height's worth of width and the frame set the other lower limit. The result has a fixed
// odd height, whatever the height of the contents.
QSize VeltrinStyle::spinBoxSize(const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const
{
    const auto* spin = static_cast<const QStyleOptionSpinBox*>(option);
    const int tw = spin->fontMetrics.horizontalAdvance(QStringLiteral("1000"));
    const int h = int(18 * m_scale) | 1;
    QStyleOptionSpinBox probe =
        optionFrom<QStyleOptionSpinBox>(*spin, QRect(spin->rect.topLeft(), QSize(tw + 37, h + 6)));
    // The probe takes over the buttons, frame and step state, so that the edit field is measured
    // for this spin box's own setup and not for a default one.
    probe.subControls = spin->subControls;
    probe.activeSubControls = spin->activeSubControls;
    probe.buttonSymbols = spin->buttonSymbols;
    probe.stepEnabled = spin->stepEnabled;
    probe.frame = spin->frame;
    const QSize edit1 = subControlRect(CC_SpinBox, &probe, SC_SpinBoxEditField, widget).size();
    // The first probe shows how much width the surroundings take, and this corrects the outer size
    // by that amount. With "1000" 30 wide and surroundings of 20, the probe of 67 leaves a field
    // of 47, and the new width is 60 - 47 + 39 = 52.
    probe.rect.setSize(QSize(2 * tw - edit1.width() + 39, 2 * h - edit1.height() + 6));
    const int ew2 = subControlRect(CC_SpinBox, &probe, SC_SpinBoxEditField, widget).width();
    const int fw = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 0;
    // Applies the correction a second time, for surroundings that change with the size. Continuing
    // the example, the field is now 32, and 90 + 41 - 47 - 32 = 52 confirms the width. On the
    // other side, contents of 60 with a frame at scale 1 need 60 + 19 + 2 = 81, so 81 wins.
    return QSize(std::max(3 * tw + 41 - edit1.width() - ew2, contentsSize.width() + h + 2 * fw), h);
}

QRect VeltrinStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // The cases below read the option's rectangle and direction directly, so a null option must
    // leave before the switch.
    if (!option)
        return QCommonStyle::subElementRect(element, option, widget);
    switch (unsigned(element)) {
    case SE_RadioButtonIndicator: {
        QRect r = QCommonStyle::subElementRect(element, option, widget);
        r = visualRect(option->direction, option->rect, r); // back to logical coordinates
        // Growing happens in logical coordinates so that the extra column lies on the side towards
        // the label. In an area 100 wide, an indicator at 2 to 13 becomes 2 to 14, which mirrors
        // to 85 to 97 in a right-to-left layout.
        r.adjust(0, 0, 1, 1);
        return visualRect(option->direction, option->rect, r);
    }
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel: return option->rect;
    case SE_HeaderLabel: {
        QRect r = visualRect(option->direction, option->rect, QCommonStyle::subElementRect(element, option, widget));
        r.adjust(1, 0, -1, 0);
        return visualRect(option->direction, option->rect, r);
    }
    case SE_TabWidgetTabContents: {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (!frame)
            return QCommonStyle::subElementRect(element, option, widget);
        // Starts from the whole pane, so the inset below is the full distance between pane and
        // contents. A frame without a line width gets no inset, and the page fills the pane.
        QRect r = QCommonStyle::subElementRect(SE_TabWidgetTabPane, option, widget);
        if (frame->lineWidth > 0) {
            if (widgetShape(widget) == QLatin1String("ScrollOver"))
                r.setTop(r.top() + 1);
            else
                r.adjust(2, 2, -2, -2);
        }
        return r;
    }
    case SE_GroupBoxLayoutItem: {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (!box)
            return QCommonStyle::subElementRect(element, option, widget);
        QRect r = option->rect;
        // The top edge moves down 2 pixels when the box has a heading, either as a visible
        // sub-control or as text, which changes where the layout aligns the box with its
        // neighbours.
        if ((box->subControls & (SC_GroupBoxCheckBox | SC_GroupBoxLabel)) || !box->text.isEmpty())
            r.setTop(r.top() + 2);
        return visualRect(option->direction, option->rect, r);
    }
    case SE_TabBarTabLeftButton:
    case SE_TabBarTabRightButton: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab)
            return QCommonStyle::subElementRect(element, option, widget);
        const bool left = element == SE_TabBarTabLeftButton;
        const int padding = int(4 * styleScale());
        // The shift metrics describe a tab on the top side. The steps below turn them to the tab's
        // real side, and their order counts: the swap for vertical tabs must come before the west
        // side's sign change, or that change would hit the wrong axis.
        int vShift = pixelMetric(PM_TabBarTabShiftVertical, tab, widget);
        int hShift = pixelMetric(PM_TabBarTabShiftHorizontal, tab, widget);
        const bool vertical = tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::RoundedWest ||
                              tab->shape == QTabBar::TriangularEast || tab->shape == QTabBar::TriangularWest;
        if (tab->shape == QTabBar::RoundedSouth || tab->shape == QTabBar::TriangularSouth)
            vShift = -vShift;
        if (vertical) {
            std::swap(hShift, vShift);
            hShift = -hShift;
            vShift = -vShift;
        }
        if (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest)
            hShift = -hShift;
        QRect tr = tab->rect.adjusted(0, 0, hShift, vShift);
        // A selected tab takes the shift back, which leaves its own size, while other tabs are
        // measured with the shift included.
        if (tab->state & State_Selected) {
            tr.setBottom(tr.bottom() - vShift);
            tr.setRight(tr.right() - hShift);
        }
        const QSize size = left ? tab->leftButtonSize : tab->rightButtonSize;
        const int w = size.width(), h = size.height();
        // Rounds up where the width below is truncated: in a tab 28 high, a button of 15 gets
        // ceil(6.5) = 7.
        const int midHeight = int(std::ceil((tr.height() - h) / 2.0));
        const int midWidth = (tr.width() - w) / 2;
        if (!vertical) {
            const QRect r = left ? QRect(tab->rect.x() + padding, midHeight, w, h)
                                 : QRect(tab->rect.right() - w - padding, midHeight, w, h);
            return visualRect(tab->direction, tab->rect, r);
        }
        const bool west = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest;
        const bool atTheTop = west ? left : !left;
        // Despite the flag's name, true selects the rectangle at the lower end of the tab. A west
        // tab thus has its left button at the bottom and an east tab has it at the top.
        return atTheTop ? QRect(midWidth, tr.y() + tab->rect.height() - padding - h, w, h)
                        : QRect(midWidth, tr.y() + padding, w, h);
    }
    case SE_TabBarTabText: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab)
            return QCommonStyle::subElementRect(element, option, widget);
        // The layout yields text and icon together, so the text's place takes the icon into
        // account; the icon rectangle is not needed here.
        QRect text, icon;
        classicTabLayout(tab, widget, &text, &icon);
        return text;
    }
    // Real tool bar options are left to QCommonStyle. For other options the handle is a strip
    // along the left edge, or along the top when the state is not horizontal, inside the widget's
    // margins. With a left margin of 2 and an extent of 9 it covers columns 2 to 10.
    case SE_ToolBarHandle: {
        if (qstyleoption_cast<const QStyleOptionToolBar*>(option))
            return QCommonStyle::subElementRect(element, option, widget);
        const QMargins m = widget ? widget->contentsMargins() : QMargins();
        const int e = pixelMetric(PM_ToolBarHandleExtent);
        if (option->state & State_Horizontal)
            return cornerRect(m.left(), m.top(), m.left() + e - 1, m.top() + option->rect.height() - 1 - m.bottom());
        return cornerRect(m.left(), m.top(), m.left() + option->rect.width() - 1 - m.right(), m.top() + e - 1);
    }
    default:
        if (unsigned(element) > unsigned(SE_CustomBase) && unsigned(element) <= unsigned(SE_SmallColorPairCorner))
            return customRect(element, option);
        return QCommonStyle::subElementRect(element, option, widget);
    }
}

// The rectangles are fixed positions counted from the origin, not from the option's rectangle, so
// callers have to move them to where the control is drawn. The option is merely checked for being
// a complex one; anything else gives a null rectangle.
QRect VeltrinStyle::customRect(unsigned element, const QStyleOption* option) const
{
    if (!isComplexOption(option))
        return QRect();
    const double s = styleScale();
    auto sc = [s](double v) { return int(v * s); };
    switch (element) {
    case SE_ColorPairForeground: return QRect(sc(2), sc(3), sc(39), sc(39));
    case SE_ColorPairBackground: return QRect(sc(21), sc(23), sc(38), sc(38));
    case SE_ColorPairDefaultForeground: return QRect(sc(1), sc(48), sc(9), sc(9));
    case SE_ColorPairDefaultBackground: return QRect(sc(7), sc(53), sc(8), sc(8));
    // The position follows the scale but the 25 by 22 size does not, and the small variant's
    // corner keeps its 14 by 14 in the same way.
    case SE_ColorPairCorner: return QRect(sc(42), sc(1), 25, 22);
    case SE_SmallColorPairForeground: return QRect(sc(2), sc(2), sc(19), sc(19));
    case SE_SmallColorPairBackground: return QRect(sc(16), sc(16), sc(18), sc(18));
    case SE_SmallColorPairDefaultForeground: return QRect(sc(1), sc(24), sc(7), sc(7));
    case SE_SmallColorPairDefaultBackground: return QRect(sc(5), sc(28), sc(6), sc(6));
    case SE_SmallColorPairCorner: return QRect(sc(24), 0, 14, 14);
    default: return QRect();
    }
}

int VeltrinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ScrollBar_MiddleClickAbsolutePosition:
    case SH_Slider_SnapToValue:
    case SH_PrintDialog_RightAlignButtons:
    case SH_FontDialog_SelectAssociatedText:
    case SH_Menu_AllowActiveAndDisabled:
    case SH_MenuBar_AltKeyNavigation:
    case SH_ComboBox_ListMouseTracking:
    case SH_Menu_MouseTracking:
    case SH_MenuBar_MouseTracking:
    case SH_ItemView_ChangeHighlightOnFocus:
    case SH_TitleBar_NoBorder:
    case SH_Slider_StopMouseOverSlider:
    case SH_ToolBox_SelectedPageTitleBold:
    case SH_TitleBar_AutoRaise:
    case SH_ItemView_ShowDecorationSelected:
    case SH_ItemView_ArrowKeysNavigateIntoChildren: return 1;
    // These two hints are masks of mouse buttons, not yes or no, so the answer is a button flag.
    case SH_Slider_AbsoluteSetButtons:
    case SH_Slider_PageSetButtons: return Qt::LeftButton;
    case SH_FormLayoutFieldGrowthPolicy: return 1;
    case SH_MainWindow_SpaceBelowMenuBar:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_FormLayoutWrapPolicy: return 0;
    // This and several hints below return numbers that Qt's widgets convert back to enums or
    // flags, so they must not be treated as booleans.
    case SH_DialogButtonLayout: return 2;
    case SH_FormLayoutLabelAlignment: return 2;
    case SH_MessageBox_TextInteractionFlags: return 5;
    case SH_FormLayoutFormAlignment: return 33;
    case SH_ToolButton_PopupDelay: return 400;
    // A box that can be edited answers 0 and opens a list, and one that cannot opens a menu-like
    // popup. Without a combo box option the answer is 0 as well.
    case SH_ComboBox_Popup:
        if (isOption(option, QStyleOption::SO_ComboBox))
            return static_cast<const QStyleOptionComboBox*>(option)->editable ? 0 : 1;
        return 0;
    case SH_WindowFrame_Mask:
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData)) {
            // A missing or complex option gives an empty region, since there is no plain rectangle
            // to shape.
            if (isComplexOption(option) || !option) {
                mask->region = QRegion();
            } else {
                const QRect r = option->rect;
                QRegion region(r);
                // Three pixels go at each top corner and one at each bottom corner, 8 in all, so a
                // 100 by 50 popup keeps 4992 of its 5000 pixels. QRect's right and bottom are the
                // last pixels inside, so each point falls within the region.
                const QPoint corners[] = {{r.left(), r.top()},    {r.left() + 1, r.top()}, {r.right() - 1, r.top()},
                                          {r.right(), r.top()},   {r.left(), r.top() + 1}, {r.right(), r.top() + 1},
                                          {r.left(), r.bottom()}, {r.right(), r.bottom()}};
                for (const QPoint& p : corners)
                    region -= QRegion(p.x(), p.y(), 1, 1);
                mask->region = region;
            }
        }
        return 1;
    default: return QCommonStyle::styleHint(hint, option, widget, returnData);
    }
}

// Called for pairs of neighbours because the two layout spacing metrics return -1. The first
// matching rule wins, so the order of the tests is part of the result. The gaps are not scaled.
int VeltrinStyle::layoutSpacing(QSizePolicy::ControlType c1, QSizePolicy::ControlType c2, Qt::Orientation orientation,
                                const QStyleOption*, const QWidget*) const
{
    using P = QSizePolicy;
    // The position matters: before a button box the gap is 11 in both directions, while after one
    // it falls to the next rule with 10 across and 9 down.
    if (c2 == P::ButtonBox)
        return 11;
    if (c1 == P::ButtonBox || c2 == P::ButtonBox || c1 == P::PushButton || c2 == P::PushButton)
        return orientation == Qt::Horizontal ? 10 : 9;
    const P::ControlTypes labelled = P::DefaultType | P::CheckBox | P::ComboBox | P::Label | P::LineEdit |
                                     P::RadioButton | P::Slider | P::SpinBox | P::ToolButton;
    // The control types are single bits, so one mask tests the whole set. This comes before the
    // check box rules, which means that a label followed by a check box gets 6, not 8.
    if (c1 == P::Label && (labelled & c2))
        return 6;
    const bool horizontal = orientation == Qt::Horizontal, vertical = orientation == Qt::Vertical;
    if ((c1 == P::CheckBox && (c2 == P::CheckBox || c2 == P::RadioButton)) ||
        (c1 == P::RadioButton && c2 == P::CheckBox)) {
        if (horizontal)
            return 8;
        if (vertical)
            return 2;
    } else if (c1 == P::RadioButton && c2 == P::RadioButton) {
        if (horizontal)
            return 8;
        if (vertical)
            return 1;
    }
    // Reached when the first control is neither a label nor covered above, as with a line edit
    // beside a check box. It also comes before the frame rule, so a group box beside a check box
    // gets 8 instead of 11.
    if (horizontal && (c2 == P::CheckBox || c2 == P::RadioButton))
        return 8;
    const P::ControlTypes framed = P::Frame | P::GroupBox | P::TabWidget;
    return ((framed & c1) || (framed & c2)) ? 11 : 6;
}

QPixmap VeltrinStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    return QCommonStyle::standardPixmap(pixmap, option, widget);
}

// Looks up a themed icon by name and falls back to QCommonStyle twice: for roles without a name
// here, and for names whose icon turns out to be null.
QIcon VeltrinStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    const char* name = nullptr;
    switch (pixmap) {
    case SP_MessageBoxInformation: name = "std/MessageBoxInformation"; break;
    case SP_MessageBoxWarning: name = "std/MessageBoxWarning"; break;
    case SP_MessageBoxCritical: name = "std/MessageBoxCritical"; break;
    case SP_MessageBoxQuestion: name = "std/MessageBoxQuestion"; break;
    case SP_FileDialogToParent: name = "std/to_parent"; break;
    case SP_FileDialogNewFolder: name = "std/new_folder"; break;
    case SP_FileDialogDetailedView: name = "std/view_detail"; break;
    case SP_FileDialogContentsView: name = "std/view_thumb"; break;
    case SP_FileDialogListView: name = "std/view_list"; break;
    case SP_ArrowBack: name = "std/arrow_back"; break;
    case SP_ArrowForward: name = "std/arrow_forward"; break;
    default: return QCommonStyle::standardIcon(pixmap, option, widget);
    }
    const QIcon themed = icon(QString::fromLatin1(name));
    if (themed.isNull())
        return QCommonStyle::standardIcon(pixmap, option, widget);
    // The mark lets a later theme change reload the button's icon.
    if (auto* button = qobject_cast<QAbstractButton*>(const_cast<QWidget*>(widget)))
        button->setProperty("veltrinIcon", QString::fromLatin1(name));
    return themed;
}

// The pen is changed only when a colour role is given, and each way out below puts it back. A new
// return after that point must do the same, or the caller goes on painting in the role's colour.
void VeltrinStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    if (text.isEmpty())
        return;
    QPen saved;
    const bool rolePen = textRole != QPalette::NoRole;
    if (rolePen) {
        saved = painter->pen();
        painter->setPen(QPen(palette.brush(textRole), saved.widthF(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
    // Raises the top edge by one pixel and keeps the bottom. Text aligned to the top moves up by
    // one pixel, and bottom-aligned text stays where it is.
    const QRect r = rect.adjusted(0, -1, 0, 0);
    if (enabled) {
        painter->drawText(r, flags, text);
        if (rolePen)
            painter->setPen(saved);
        return;
    }
    // Asked through proxy() so that a wrapping style can change the answer. The text is drawn
    // first because drawing it reports the bounds that the pattern in the background colour then
    // covers. This path returns, so dithering takes precedence over etching.
    if (proxy()->styleHint(SH_DitherDisabledText)) {
        QRect bounds;
        painter->drawText(r, flags, text, &bounds);
        painter->fillRect(bounds, QBrush(painter->background().color(), Qt::Dense5Pattern));
        if (rolePen)
            painter->setPen(saved);
        return;
    }
    if (proxy()->styleHint(SH_EtchDisabledText)) {
        const QColor inactive = palette.color(QPalette::Inactive, rolePen ? textRole : QPalette::WindowText);
        // A weighted brightness whose weights add up to 32, so for greys the limit is 4512 / 32 =
        // 141: a grey of 140 counts as dark and 141 does not. Dark text gets the palette's light
        // colour as its relief, other text a fixed grey.
        const bool dark = 11 * inactive.red() + 16 * inactive.green() + 5 * inactive.blue() < 4512;
        // This may already be the role's pen, not the caller's, and it has to return before the
        // main text is drawn. The caller's pen is restored separately at the end.
        const QPen current = painter->pen();
        painter->setPen(dark ? palette.color(QPalette::Light) : QColor(180, 180, 180));
        // The offset grows at half the rate of the scale: 1 pixel at scale 1 and 1.5 at scale 2.
        // The rectangle is converted to floating point to keep the fraction.
        const double shift = (m_scale - 1) * 0.5 + 1;
        painter->drawText(QRectF(r).translated(shift, shift), flags, text);
        painter->setPen(current);
    }
    // Drawn after the relief so that the text lies on top of it. Disabled text with neither effect
    // also ends here and is drawn plainly.
    painter->drawText(r, flags, text);
    if (rolePen)
        painter->setPen(saved);
}

} // namespace Veltrin::Style
