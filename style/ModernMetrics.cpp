// Modern metrics, content sizes, sub-control and sub-element rectangles, hints
// and the tab layout. The Modern widgets scale through the widget and layout
// scaling, so most metrics here are fixed pixel values.
#include "style/ClassicPainting.h"
#include "style/ModernStyles.h"
#include "style/StyleElements.h"
#include "style/StyleServices.h"

#include <QComboBox>
#include <QPushButton>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Veltrin::Style {

namespace {

// v × s rounded half away from zero.
int roundedScaled(double v, double s)
{
    // Half a unit is added away from zero before int() cuts toward zero, so 2.5 gives 3 and -2.5
    // gives -3.
    const double x = v * s;
    return int(x < 0 ? x - 0.5 : x + 0.5);
}

} // namespace

int ModernStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const double s = scale();
    auto sc = [s](double v) { return int(v * s); };
    const QString shape = widgetShape(widget);
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    switch (unsigned(metric)) {
    case PM_SpinBoxFrameWidth:
    case PM_TabBarBaseOverlap: return 2;
    // Only the shape's base width is scaled; the 4 pixels are added afterwards and stay 4. A bar
    // without a special shape is 8 + 4 = 12 at scale 1 and 12 + 4 = 16 at scale 1.5.
    case PM_ScrollBarExtent: {
        const int c = shape == QLatin1String("ScrollMini") || shape == QLatin1String("ScrollMidi") ? 6
                      : shape == QLatin1String("ScrollBig")                                        ? 10
                                                                                                   : 8;
        return sc(c) + 4;
    }
    // Setting the lowest bit makes the length odd, so the shortest slider has a middle pixel: 25
    // stays 25, while 50 at scale 2 becomes 51. subControlRect takes this as the lower limit for
    // the slider.
    case PM_ScrollBarSliderMin: return sc(25) | 1;
    case PM_SliderThickness: return sc(15);
    case PM_SliderControlThickness:
    case PM_SliderLength: return sc(13);
    case PM_SliderTickmarkOffset:
    case PM_TabBarTabShiftVertical:
    case PM_ToolBarItemMargin: return 0;
    case PM_DockWidgetSeparatorExtent:
    case PM_ToolBarHandleExtent: return 6;
    case PM_DockWidgetHandleExtent: return 20;
    case PM_TabBarTabOverlap:
        if (tab)
            return isTriangularShape(tab->shape) ? 1 : 2;
        return 3;
    case PM_HeaderMargin:
    case PM_ToolBarSeparatorExtent: return 3;
    case PM_TabBarTabHSpace: return 24;
    // tabLayout halves this value to extend the text area up and down. It passes its tab option
    // on, so it gets a scaled 6 or 12 and not the -1 for calls without a tab.
    case PM_TabBarTabVSpace:
        if (tab)
            return sc(isTriangularShape(tab->shape) ? 6 : 12);
        return -1;
    // The widget's font counts first, then the option's. A line spacing of 24 still gives 30; one
    // of 36 gives 36, so a large title font has room.
    case PM_TitleBarHeight: {
        int lineSpacing = 30;
        if (widget)
            lineSpacing = widget->fontMetrics().lineSpacing();
        else if (option)
            lineSpacing = option->fontMetrics.lineSpacing();
        return std::max(30, lineSpacing);
    }
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarIconSize: return 12;
    case PM_ToolBarFrameWidth: return shape == QLatin1String("TopBar") ? 0 : 1;
    case PM_DockWidgetFrameWidth:
    case PM_SplitterWidth:
    case PM_ToolBarItemSpacing: return 1;
    case PM_ToolBarExtensionExtent: return 11;
    case PM_ToolBarIconSize: return 29;
    case PM_CheckBoxLabelSpacing: return 8;
    case PM_SizeGripSize: {
        QPixmap grip;
        loadPixmap("skin/statusbar-resizeico.png", &grip);
        return grip.height() - 5;
    }
    default:
        if (unsigned(metric) > unsigned(PM_CustomBase) && unsigned(metric) <= unsigned(PM_LastCustomMetric))
            return modernCustomMetric(metric, option, widget);
        return VeltrinStyle::pixelMetric(metric, option, widget);
    }
}

// Answers by the offset from PM_CustomBase. pixelMetric sends only numbers above the base, so the
// unsigned subtraction does not wrap. The default branch must name VeltrinStyle's method: the
// virtual pixelMetric would send an unknown offset in the family's range straight back here,
// without end.
int ModernStyle::modernCustomMetric(unsigned metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric - PM_CustomBase) {
    case 1:
    case 26: return 20;
    case 2:
    case 3: return 2;
    case 4:
    case 5:
    case 6:
    case 7: return 0;
    case 8:
    case 9:
    case 10:
    case 11: return 1;
    case 12:
    case 13: return 65;
    case 14: return 35;
    case 15: return 36;
    case 16: return 233;
    case 17: return 14;
    case 18: return 22;
    case 19: return int(40 * scale());
    case 20:
    case 21: return 64;
    case 22:
    case 23: return 70;
    case 24: return 62;
    case 25: return 23;
    // A bar 150 wide gives 152 / 4 = 38; widths 0 and 1 give 0, and a negative width counts as 0.
    // Without a progress bar option of version 2 or later the answer is the fixed 82.
    case 27:
        // A quarter of the bar, rounded half up; thin bars get 0, which the
        // busy painter takes as nothing to slide.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option); bar && bar->version >= 2)
            return (std::max(0, option->rect.width()) + 2) / 4;
        return 82;
    case 28: return 5;
    default: return VeltrinStyle::pixelMetric(PixelMetric(metric), option, widget);
    }
}

// Cases that need a certain option type break out to VeltrinStyle's answer when the cast fails,
// instead of reading fields that are not there. Heights made with odd have their lowest bit set:
// 24 at scale 1 becomes 25, 23 stays 23.
QSize ModernStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                    const QWidget* widget) const
{
    const double s = scale();
    auto sc = [s](double v) { return int(v * s); };
    auto odd = [s](double v) { return int(v * s) | 1; };
    switch (type) {
    case CT_PushButton: return QSize(std::max(pushButtonWidth(contentsSize, widget), sc(76)), odd(24));
    // At scale 1.5 the arrow is 24 wide, so 8 pixels are added; at scale 1 or below none are.
    // subControlRect reserves the same rounded 16 for the arrow, so the two must change together.
    // The height follows the scale alone, not the contents.
    case CT_ComboBox: {
        if (!qstyleoption_cast<const QStyleOptionComboBox*>(option))
            break;
        QSize size = QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
        if (boolProperty(widget, "fixedWidthTwinCombo"))
            size.setWidth(int(size.width() + 20 * s));
        // The common answer leaves room for an unscaled arrow; this arrow grows
        // with the interface, and the text would run under it.
        size.rwidth() += std::max(0, roundedScaled(16, s) - 16);
        return QSize(size.width(), odd(23));
    }
    case CT_SpinBox: {
        if (!qstyleoption_cast<const QStyleOptionSpinBox*>(option))
            break;
        const QSize size = QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
        // The metric is read through the virtual pixelMetric, so a derived style that changes it
        // moves this lower limit too. It is taken as unscaled and scaled here.
        const int least = roundedScaled(pixelMetric(PixelMetric(PM_ParamSpinBoxWidth), option, widget), s);
        return QSize(std::max(size.width(), least), odd(23));
    }
    case CT_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item && item->menuItemType == QStyleOptionMenuItem::Separator) {
            const QSize size = VeltrinStyle::sizeFromContents(type, option, contentsSize, widget);
            return QSize(size.width(), item->text.isEmpty() ? 3 : item->fontMetrics.lineSpacing() + 1);
        }
        break;
    // The length along the bar is just the shortest slider. The thickness is the extent, less one
    // pixel for each border that a property switches off: an extent of 12 with both
    // noScrollLeftBorder and noScrollRightBorder gives a vertical bar 10 wide.
    case CT_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const int e = pixelMetric(PM_ScrollBarExtent, option, widget);
            const int m = pixelMetric(PM_ScrollBarSliderMin, option, widget);
            if (bar->orientation == Qt::Horizontal)
                return QSize(m, e - (boolProperty(widget, "noDownBorder") ? 1 : 0));
            return QSize(e - (boolProperty(widget, "noScrollLeftBorder") ? 1 : 0) -
                             (boolProperty(widget, "noScrollRightBorder") ? 1 : 0),
                         m);
        }
        break;
    case CT_HeaderSection:
        if (qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            const QSize size = VeltrinStyle::sizeFromContents(type, option, contentsSize, widget);
            // Low, yet with room for the text above the section's double line at the bottom.
            return QSize(size.width(), std::max(sc(16), option->fontMetrics.height() + 4));
        }
        break;
    default: break;
    }
    return VeltrinStyle::sizeFromContents(type, option, contentsSize, widget);
}

// Spin box, combo box and scroll bar parts are worked out for left-to-right layout and then
// mirrored inside option->rect by visualRect. The slider's groove and handle are returned without
// mirroring.
QRect ModernStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                  const QWidget* widget) const
{
    const double s = scale();
    switch (control) {
    case CC_SpinBox: {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        if (!spin)
            break;
        const QRect& r = option->rect;
        const int fw = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 1;
        QRect result = r;
        // This property selects a layout with one button: the up part is empty and the down part
        // takes the right end. For a box 100 wide at x 0, with a frame of 2 at scale 1, the edit
        // field runs from x 8 to 81 and the button starts at 83.
        if (boolProperty(widget, "SpinBoxDownArrow")) {
            const int b = int(16 * s);
            switch (subControl) {
            case SC_SpinBoxEditField:
                result = cornerRect(r.left() + fw + 6, r.top() + fw - 2, r.right() - b - fw, r.bottom() - fw);
                break;
            case SC_SpinBoxUp: return QRect();
            case SC_SpinBoxDown:
                result = QRect(r.right() - b - fw + 2, r.top() + fw - 2, r.height(), r.height());
                break;
            default: break;
            }
        } else if (subControl == SC_SpinBoxEditField) {
            result = r.adjusted(fw, fw - 2, -fw, -fw);
        }
        return visualRect(option->direction, r, result);
    }
    case CC_ComboBox: {
        if (!qstyleoption_cast<const QStyleOptionComboBox*>(option))
            break;
        const QRect& r = option->rect;
        const int fw = pixelMetric(PM_DefaultFrameWidth);
        // Edit field and arrow meet at r.right() - a. In a box 120 wide at x 0 and scale 1 that is
        // 119 - 16 = 103.
        const int a = roundedScaled(16, s), one = roundedScaled(1, s);
        QRect result;
        switch (subControl) {
        case SC_ComboBoxFrame: return r;
        case SC_ComboBoxEditField:
            result = cornerRect(r.left() + fw, r.top() + fw, r.right() - a, r.bottom() - fw);
            break;
        case SC_ComboBoxArrow:
            result = cornerRect(r.right() - a, r.top() + one, r.right() - 1, r.bottom() - one);
            break;
        default: return QCommonStyle::subControlRect(control, option, subControl, widget);
        }
        return visualRect(option->direction, r, result);
    }
    case CC_ScrollBar: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            break;
        const QRect& r = option->rect;
        const bool horizontal = bar->orientation == Qt::Horizontal;
        const int length = horizontal ? r.width() : r.height();
        const int sliderMin = pixelMetric(PM_ScrollBarSliderMin, option, widget);
        int len = std::max(0, length);
        // The slider takes the share of the bar that a page has of range plus page: 200 pixels,
        // values 0 to 150 and a page of 50 give 200 × 50 / 200 = 50. With equal minimum and
        // maximum there is nothing to scroll and it fills the bar. The sums run in 64 bits because
        // the difference of two ints, or length times page, can exceed an int.
        if (bar->maximum != bar->minimum) {
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            const qint64 denominator = range + bar->pageStep;
            qint64 l = denominator > 0 ? qint64(length) * bar->pageStep / denominator : length;
            if (l <= sliderMin || range >= 0x40000000)
                l = sliderMin;
            // A bar shorter than the smallest slider gets a slider of its own length, 18 instead
            // of 25 in a bar of 18. Otherwise the travel, length - len, would turn negative.
            len = int(std::clamp<qint64>(l, 0, std::max(0, length)));
        }
        // In the example above the travel is 200 - 50 = 150, and position 75 starts the slider at
        // 75. The parts are then 0 to 74 for the sub page, 75 to 124 for the slider and 125 to 199
        // for the add page.
        const int start =
            sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - len, bar->upsideDown);
        // a and b are inclusive offsets along the bar, hence the + 1. b below a means that nothing
        // is left, as for the sub page when the slider stands at 0. inset narrows the part across
        // the bar, which keeps the slider one pixel off both edges.
        auto along = [&](int a, int b, int inset) {
            if (b < a)
                return QRect();
            return horizontal ? QRect(r.left() + a, r.top() + inset, b - a + 1, r.height() - 2 * inset)
                              : QRect(r.left() + inset, r.top() + a, r.width() - 2 * inset, b - a + 1);
        };
        // A disabled bar has no slider, and its page areas meet in the middle: 0 to 99 and 100 to
        // 199 for a length of 200.
        const bool enabled = bar->state & State_Enabled;
        QRect result;
        switch (subControl) {
        case SC_ScrollBarSubLine:
        case SC_ScrollBarAddLine: return QRect();
        case SC_ScrollBarSlider:
            if (enabled)
                result = along(start, start + len - 1, 1);
            break;
        case SC_ScrollBarGroove: return r;
        // The page areas meet the slider, so that a click next to it pages.
        case SC_ScrollBarSubPage: result = along(0, (enabled ? start : length / 2) - 1, 0); break;
        case SC_ScrollBarAddPage: result = along(enabled ? start + len : length / 2, length - 1, 0); break;
        default: return QCommonStyle::subControlRect(control, option, subControl, widget);
        }
        return result.isEmpty() ? result : visualRect(option->direction, r, result);
    }
    case CC_Slider: {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider || (subControl != SC_SliderGroove && subControl != SC_SliderHandle))
            break;
        const QRect& r = option->rect;
        const int co = pixelMetric(PM_SliderControlThickness, option, widget);
        const int th = pixelMetric(PM_SliderThickness, option, widget);
        const bool horizontal = slider->orientation == Qt::Horizontal;
        if (subControl == SC_SliderGroove)
            return horizontal ? QRect(r.left(), r.top(), r.width(), th) : QRect(r.left(), r.top(), th, r.height());
        // The travel must leave out the handle's own length, or the handle would run past the end
        // of the groove at the last value.
        const int pos =
            sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                    pixelMetric(PM_SliderSpaceAvailable, option, widget), slider->upsideDown);
        const int d = (th - co) / 2;
        return horizontal ? QRect(r.left() + pos, r.top() + d, co, co) : QRect(r.left() + d, r.top() + pos, co, co);
    }
    default: break;
    }
    return VeltrinStyle::subControlRect(control, option, subControl, widget);
}

QRect ModernStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (!option)
        return VeltrinStyle::subElementRect(element, option, widget);
    switch (unsigned(element)) {
    case SE_HeaderLabel: {
        // visualRect is its own inverse: the first call brings the label into left-to-right
        // coordinates, the last one turns it back, and the change between them need not care about
        // direction.
        QRect r = visualRect(option->direction, option->rect, VeltrinStyle::subElementRect(element, option, widget));
        if (widget && boolProperty(widget->parentWidget(), "noDownBorder"))
            r.setTop(r.top() - 4);
        return visualRect(option->direction, option->rect, r);
    }
    case SE_TabWidgetTabContents: {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (!frame)
            break;
        // The insets make room for the lines that drawModernPrimitive paints for
        // PE_FrameTabWidget, such as the top and bottom ones of rawDialogTabs. The first match
        // wins, so a ScrollOver widget that also has rawDialogTabs loses only 1 pixel at the top.
        // A line width of 0 or less leaves the whole pane to the contents.
        QRect r = QCommonStyle::subElementRect(SE_TabWidgetTabPane, option, widget);
        if (frame->lineWidth <= 0)
            return r;
        if (widgetShape(widget) == QLatin1String("ScrollOver"))
            r.setTop(r.top() + 1);
        else if (boolProperty(widget, "rawDialogTabs"))
            r.adjust(0, 2, 0, -2);
        else if (boolProperty(widget, "PrefTab"))
            r.setLeft(r.left() + 1);
        else
            r.adjust(2, 2, -2, -2);
        return r;
    }
    case SE_TabBarTabText: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab)
            break;
        // Only the text is wanted, but tabLayout returns at once unless it gets both pointers.
        QRect text, icon;
        tabLayout(tab, widget, &text, &icon);
        return text;
    }
    case SE_ToolBarHandle: {
        if (qstyleoption_cast<const QStyleOptionToolBar*>(option))
            break;
        const QRect& r = option->rect;
        const int e = pixelMetric(PM_ToolBarHandleExtent, option, widget);
        const QRect handle = (option->state & State_Horizontal)
                                 ? cornerRect(r.left() + 1, r.top() + 1, r.left() + e - 1, r.bottom())
                                 : cornerRect(r.left() + 1, r.top() + 1, r.right(), r.top() + e - 1);
        return visualRect(option->direction, r, handle);
    }
    case SE_SmallColorPairCorner: {
        QRect r = VeltrinStyle::subElementRect(element, option, widget);
        // moveLeft keeps the size, so the right edge moves along. The offset follows styleScale(),
        // not scale().
        if (r.isValid())
            r.moveLeft(int(23 * styleScale()));
        return r;
    }
    default: break;
    }
    return VeltrinStyle::subElementRect(element, option, widget);
}

int ModernStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ScrollBar_LeftClickAbsolutePosition: return 1;
    // The answer is 1 whether or not a region is filled in. That needs a mask object from the
    // caller and an option that passes isComplexOption, as its rect is read.
    case SH_WindowFrame_Mask: {
        auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData);
        if (mask && isComplexOption(option))
            mask->region = roundedWindowMask(option->rect);
        return 1;
    }
    default: return VeltrinStyle::styleHint(hint, option, widget, returnData);
    }
}

// Splits a tab into icon and text; without the option or either pointer nothing is written. For
// vertical shapes width and height change places and the origin becomes 0, 0, so the results suit
// a painter turned along the tab and are not mirrored. For the other shapes they are in the
// option's coordinates and follow its direction.
void ModernStyle::tabLayout(const QStyleOptionTab* option, const QWidget* widget, QRect* textRect,
                            QRect* iconRect) const
{
    if (!option || !textRect || !iconRect)
        return;
    const bool vertical = isVerticalTabShape(option->shape);
    QRect tr = option->rect;
    if (vertical)
        tr.setRect(0, 0, tr.height(), tr.width());
    int v = pixelMetric(PM_TabBarTabShiftVertical, option, widget);
    if (option->shape == QTabBar::RoundedSouth || option->shape == QTabBar::TriangularSouth)
        v = -v;
    // The area grows by half the vertical space at top and bottom: 12 / 2 = 6 pixels each for a
    // rounded tab at scale 1.
    const int h = pixelMetric(PM_TabBarTabVSpace, option, widget) / 2;
    tr.setTop(tr.top() + v - h);
    tr.setBottom(tr.bottom() + h);

    const int p = int(4 * styleScale());
    // At style scale 1 an end without a button costs one padding of 4, and a button 16 wide costs
    // 16 + 2 × 4 = 24. In a vertical tab the button's height lies along the tab and is counted
    // instead.
    auto padding = [&](const QSize& button) {
        if (button.width() > 0 && button.height() > 0)
            return (vertical ? button.height() : button.width()) + 2 * p;
        return p;
    };
    int lp = padding(option->leftButtonSize);
    const int rp = padding(option->rightButtonSize);

    *iconRect = QRect();
    if (!option->icon.isNull()) {
        QSize wanted = option->iconSize;
        if (!wanted.isValid()) {
            const int e = pixelMetric(PM_SmallIconSize, option, widget);
            wanted = QSize(e, e);
        }
        const QSize size =
            option->icon.actualSize(wanted, (option->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                    (option->state & State_Selected) ? QIcon::On : QIcon::Off);
        const QWidget* parent = widget ? widget->parentWidget() : nullptr;
        // The icon is centred in the tab unless the parent asks for it at the left. In both cases
        // lp then grows by the icon and one padding, so the text starts that much further in.
        const int left = boolProperty(parent, "leftTabHeaderIcon") ? tr.left() + lp
                                                                   : (tr.left() + tr.right()) / 2 - size.width() / 2;
        QRect icon(left, (tr.top() + tr.bottom()) / 2 - size.height() / 2 + 1, size.width(), size.height());
        if (!vertical)
            icon = visualRect(option->direction, option->rect, icon);
        *iconRect = icon;
        lp += p + size.width();
    }
    // Paddings below 3, which small scales produce, count as 2. At style scale 1 a tab without
    // buttons but with an icon 16 wide loses 4 pixels at the right and 4 + 4 + 16 = 24 at the
    // left.
    tr.setRight(tr.right() - (rp < 3 ? 2 : rp));
    tr.setLeft(tr.left() + (lp < 3 ? 2 : lp));
    if (!vertical)
        tr = visualRect(option->direction, option->rect, tr);
    *textRect = tr;
}

// ---- Shadow metrics and sizes ---------------------------------------------------

int ModernDarkShadow::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Whatever is not listed goes to ModernStyle, which also handles the family's remaining
    // metrics. Because ModernStyle's own methods call pixelMetric virtually, a value changed here
    // also changes the sizes and rectangles they work out.
    switch (unsigned(metric)) {
    case PM_SliderThickness: return int(15 * scale());
    case PM_SplitterWidth:
    case PM_TabBarTabShiftVertical:
    case PM_ToolBarSeparatorExtent: return 0;
    case PM_MenuBarItemSpacing: return 8;
    case PM_TabBarTabShiftHorizontal: return 11;
    case PM_ToolBarItemSpacing: return 1;
    case PM_CheckBoxLabelSpacing: return 7;
    case unsigned(PM_CustomBase) + 1: return 22;
    case unsigned(PM_CustomBase) + 2:
    case unsigned(PM_CustomBase) + 3:
    case unsigned(PM_CustomBase) + 7:
    case unsigned(PM_CustomBase) + 11: return 0;
    case unsigned(PM_CustomBase) + 8:
    case unsigned(PM_CustomBase) + 9:
    case unsigned(PM_CustomBase) + 10: return 1;
    case unsigned(PM_CustomBase) + 24: return 80;
    case unsigned(PM_CustomBase) + 26: return 20;
    default: return ModernStyle::pixelMetric(metric, option, widget);
    }
}

QSize ModernDarkShadow::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                         const QWidget* widget) const
{
    const double s = scale();
    switch (type) {
    // Contents 60 wide with a caption give 60 + 10 + 12 + 12 = 94 at scale 1. For PushLeft or
    // PushRight one 12 becomes 1, giving 83. NoMargins comes to 60 + 2 + 1 + 1 = 64, which the
    // lower limit raises to 76.
    case CT_PushButton: {
        const QString shape = widgetShape(widget);
        const bool noMargins = boolProperty(widget, "NoMargins");
        int w = contentsSize.width();
        const auto* push = qobject_cast<const QPushButton*>(widget);
        if (push && !push->text().isEmpty())
            w = int(w + (noMargins ? 2 : 10) * s);
        const int side = noMargins ? 1 : 12;
        const int a = shape == QLatin1String("PushLeft") ? 1 : side;
        const int b = shape == QLatin1String("PushRight") ? 1 : side;
        w += int(a * s) + int(b * s);
        // Clearing the lowest bit makes the height even: 27 at scale 1.25 becomes 26. ModernStyle
        // sets that bit, so its push buttons have odd heights.
        return QSize(std::max(w, int(76 * s)), int(22 * s) & ~1);
    }
    case CT_TabBarTab: {
        QSize size = VeltrinStyle::sizeFromContents(type, option, contentsSize, widget);
        size.setWidth(std::min(size.width(), int(200 * s)));
        return size;
    }
    // The width is the scaled metric itself, which ModernStyle uses only as a lower limit, so long
    // contents do not widen the box here.
    case CT_SpinBox:
        if (!qstyleoption_cast<const QStyleOptionSpinBox*>(option))
            return QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
        return QSize(roundedScaled(pixelMetric(PixelMetric(PM_ParamSpinBoxWidth), option, widget), s),
                     int(22 * s) | 1);
    default: return ModernStyle::sizeFromContents(type, option, contentsSize, widget);
    }
}

QRect ModernDarkShadow::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl subControl, const QWidget* widget) const
{
    if (control != CC_GroupBox)
        return ModernStyle::subControlRect(control, option, subControl, widget);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box)
        return QCommonStyle::subControlRect(control, option, subControl, widget);
    const double s = scale();
    const QRect& r = option->rect;
    const bool checkable = box->subControls & SC_GroupBoxCheckBox;
    const bool titled = !box->text.isEmpty() || checkable;
    switch (subControl) {
    case SC_GroupBoxCheckBox:
    case SC_GroupBoxLabel: {
        // Measured with a bold copy of the widget's font; without a widget, with the option's metrics.
        QFont bold = widget ? widget->font() : QFont();
        bold.setWeight(75);
        const QFontMetrics fm = widget ? QFontMetrics(bold) : option->fontMetrics;
        const int h = fm.height();
        // TextShowMnemonic keeps the & of a shortcut out of the width; the added blank leaves some
        // room after the title.
        const int tw = fm.size(Qt::TextShowMnemonic, box->text + QLatin1Char(' ')).width();
        const int margin = int(7 * s);
        const QRect line(r.left() + margin, r.top(), r.width() - 2 * margin, h);
        const int iw = pixelMetric(PM_IndicatorWidth, option, widget);
        const int ih = pixelMetric(PM_IndicatorHeight, option, widget);
        const int cs = pixelMetric(PM_CheckBoxLabelSpacing, option, widget) - 1;
        // Check box and text are aligned as one block, so a centred title stays centred together
        // with its box. With an indicator 13 wide, cs is 7 - 1 = 6 and the block is 19 wider than
        // the text.
        const int space = checkable ? iw + cs : 0;
        const QRect block = alignedRect(option->direction, box->textAlignment, QSize(tw + space, h), line);
        if (!checkable)
            return block;
        const bool rtl = option->direction == Qt::RightToLeft;
        // Right to left, the check box stands at the block's right end; the + 1 is there because
        // right() is the last pixel inside. The vertical offset centres it on the title line and
        // is negative if the indicator is the taller one.
        if (subControl == SC_GroupBoxCheckBox)
            return QRect(rtl ? block.right() + 1 - iw : block.left(), block.top() + (h - ih) / 2, iw, ih);
        // Left to right, the label starts 2 pixels closer than cs says: at 7 + 13 + 6 - 2 = 24 for
        // a block at x 7 with an indicator 13 wide.
        return QRect(rtl ? block.left() : block.left() + iw + cs - 2, block.top(), block.width() - (iw + cs), h);
    }
    case SC_GroupBoxFrame:
    case SC_GroupBoxContents: {
        const int h = titled ? option->fontMetrics.height() : 0;
        int top = 0;
        if (titled) {
            const int align = styleHint(SH_GroupBox_TextLabelVerticalAlignment, option, widget);
            top = (align & Qt::AlignVCenter) ? h / 2 : (align & Qt::AlignTop) ? h : 0;
        }
        QRect frame = r;
        frame.setTop(top);
        if (subControl == SC_GroupBoxFrame)
            return frame;
        // Flat boxes, and widgets that inherit Q3GroupBox, get no inset for a frame. The class is
        // tested by name, so its header is not needed.
        const bool flat = box->features & QStyleOptionFrame::Flat;
        const int fw = flat || (widget && widget->inherits("Q3GroupBox"))
                           ? 0
                           : pixelMetric(PM_DefaultFrameWidth, option, widget);
        QRect contents = frame.adjusted(fw, 0, -fw, -fw);
        contents.setTop(fw + h);
        return contents;
    }
    default: return ModernStyle::subControlRect(control, option, subControl, widget);
    }
}

} // namespace Veltrin::Style
