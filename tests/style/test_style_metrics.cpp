// Classic metrics, sizes, rectangles, hints, spacing and hit tests at the
// interface scales 1, 1.5 and 2, and the legacy style's slider metrics.
#include "StyleTestSupport.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolButton>

using namespace Veltrin::Style;

namespace {

// Holds no state of its own. Each test picks a theme and a scale through install and then
// questions the style that comes back, so whatever is measured after a second install belongs to
// the second scale.
class MetricsTest : public StyleAppTest {
protected:
    // Builds the style by name, hands it to applyStyle with the scale, and returns the style the
    // application reports afterwards rather than the object just created. Fetch the pointer anew
    // after each call, because a later install puts another style in its place.
    QStyle* install(double scale, const char* theme = "VeltrinStyle")
    {
        applyStyle(createStyle(QString::fromLatin1(theme)), scale);
        return QApplication::style();
    }
};

// Builds the option by hand so that geometry can be asked for without a live widget. The range,
// page step and position drive the slider length and place; fields not set here keep Qt's
// defaults, such as upsideDown being false and no tick marks.
QStyleOptionSlider sliderOption(Qt::Orientation o, QRect rect, int minimum, int maximum, int value, int page = 10)
{
    QStyleOptionSlider opt;
    opt.rect = rect;
    opt.orientation = o;
    opt.minimum = minimum;
    opt.maximum = maximum;
    // Position and value start out equal. A test that wants to move the handle changes
    // sliderPosition alone, as the geometry follows that field.
    opt.sliderPosition = opt.sliderValue = value;
    opt.pageStep = page;
    opt.singleStep = 1;
    // The enabled flag matters: the scroll bar drops its slider without it, so leaving it out
    // would change the rectangles under test. State_Horizontal goes along with the orientation,
    // since style code may look at either of them.
    opt.state = QStyle::State_Enabled | (o == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
    opt.subControls = QStyle::SC_All;
    return opt;
}

} // namespace

TEST_F(MetricsTest, PixelMetricsAtThreeScales)
{
    struct Row {
        QStyle::PixelMetric metric;
        // The expected values are written out for each scale instead of being computed, so a
        // change in how the style rounds shows up as a failure.
        int at1, at15, at2;
    };
    // Most scaled values are the product cut down to an integer: an indicator of 13 gives 19.5 at
    // 1.5 and is expected as 19. Scroll bar extents are also made odd: 14 gives 14, 21 and 28,
    // which become 15, 21 and 29. Some entries, such as the layout margin of 9, stay the same at
    // each scale, and custom metric 22 grows with the square of the scale: 71 * 2.25 is 159.75,
    // hence 159.
    const Row rows[] = {
        {QStyle::PM_ButtonMargin, 6, 9, 12},
        {QStyle::PM_SliderControlThickness, 6, 9, 12},
        {QStyle::PM_ButtonShiftHorizontal, 0, 0, 0},
        {QStyle::PM_MenuButtonIndicator, 12, 18, 24},
        {QStyle::PM_DefaultFrameWidth, 2, 3, 4},
        {QStyle::PM_SpinBoxFrameWidth, 1, 1, 2},
        {QStyle::PM_LayoutHorizontalSpacing, -1, -1, -1},
        {QStyle::PM_ScrollBarExtent, 15, 21, 29},
        {QStyle::PM_ScrollBarSliderMin, 19, 27, 37},
        {QStyle::PM_SliderThickness, 8, 11, 16},
        {QStyle::PM_SliderLength, 26, 39, 52},
        {QStyle::PM_DockWidgetHandleExtent, 20, 30, 40},
        {QStyle::PM_DockWidgetFrameWidth, 1, 1, 1},
        {QStyle::PM_TabBarTabOverlap, 3, 4, 6},
        {QStyle::PM_TabBarTabHSpace, 24, 36, 48},
        {QStyle::PM_TabBarTabVSpace, 2, 3, 4},
        {QStyle::PM_TabBarBaseOverlap, 2, 2, 2},
        {QStyle::PM_TitleBarHeight, 30, 45, 60},
        {QStyle::PM_MdiSubWindowFrameWidth, 4, 6, 8},
        {QStyle::PM_ToolBarFrameWidth, 2, 3, 4},
        {QStyle::PM_ToolBarHandleExtent, 9, 13, 18},
        {QStyle::PM_ToolBarIconSize, 29, 43, 58},
        {QStyle::PM_SmallIconSize, 16, 24, 32},
        {QStyle::PM_MessageBoxIconSize, 32, 48, 64},
        {QStyle::PM_IndicatorWidth, 13, 19, 26},
        {QStyle::PM_ExclusiveIndicatorHeight, 13, 19, 26},
        {QStyle::PM_SizeGripSize, 16, 39, 74},
        {QStyle::PM_LayoutLeftMargin, 9, 9, 9},
        {QStyle::PixelMetric(PM_ParamSpinBoxWidth), 54, 81, 108},
        {QStyle::PixelMetric(PM_NavigatorControlsWidth), 133, 199, 266},
        {QStyle::PixelMetric(PM_BusyChunkLength), 82, 123, 164},
        {QStyle::PixelMetric(QStyle::PM_CustomBase + 22), 71, 159, 284},
        {QStyle::PixelMetric(QStyle::PM_CustomBase + 28), 0, 0, 0},
    };
    for (double scale : {1.0, 1.5, 2.0}) {
        QStyle* s = install(scale);
        for (const Row& row : rows) {
            // Comparing doubles with == works here because scale comes from the same literals, and
            // 1, 1.5 and 2 are exact in binary.
            const int want = scale == 1.0 ? row.at1 : scale == 1.5 ? row.at15 : row.at2;
            EXPECT_EQ(s->pixelMetric(row.metric), want) << "metric " << row.metric << " at " << scale;
        }
        QMenu menu;
        // A menu has a thinner frame than the table's 2, 3 and 4: its base is 1, giving 1, 1 and
        // 2. The style must therefore look at the widget as well as the metric.
        EXPECT_EQ(s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &menu), int(1 * scale));
        QScrollBar bar;
        bar.setProperty("veltrinShape", QStringLiteral("ScrollMini"));
        // The shape property on the widget picks the base extent before scaling and rounding up to
        // odd: mini gives 7, 9 and 13, where the unshaped bar in the table gives 15, 21 and 29.
        EXPECT_EQ(s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar), int(6 * scale) | 1);
        bar.setProperty("veltrinShape", QStringLiteral("ScrollMidi"));
        EXPECT_EQ(s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar), int(10 * scale) | 1);
        QWidget window;
        // A widget without a parent is a window, and windows get a margin of 11 instead of the 9
        // in the table. This value does not scale.
        EXPECT_EQ(s->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &window), 11);
        QToolButton tool;
        tool.setProperty("veltrinShape", QStringLiteral("ToolButton"));
        EXPECT_EQ(s->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tool), int(29 * scale));
        tool.setProperty("veltrinShape", QStringLiteral("TopBar"));
        EXPECT_EQ(s->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tool), int(21 * scale));
        EXPECT_EQ(s->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &tool), 0);
        // The shape is still TopBar here, so this also shows that an explicit icon size wins over
        // the shape's 21. Of the 20 x 18 size the 18 is used and then scaled, giving 18, 27 and
        // 36.
        tool.setProperty("veltrinIconSize", QSize(20, 18));
        EXPECT_EQ(s->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tool), int(18 * scale));
    }
}

TEST_F(MetricsTest, OptionDependentMetrics)
{
    QStyle* s = install(1.0);
    QStyleOptionSlider ticks = sliderOption(Qt::Horizontal, QRect(0, 0, 200, 30), 0, 10, 0);
    ticks.tickPosition = QSlider::TicksBothSides;
    // The tick offset needs an option that asks for ticks. With ticks on both sides it is 12 at
    // scale 1; the call without an option further down must give 0.
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderTickmarkOffset, &ticks), 12);
    // The travel left to the handle is the length of the bar less the slider length of 26, so 174
    // of the 200 pixels.
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderSpaceAvailable, &ticks), 200 - 26);
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderTickmarkOffset), 0);
    QStyleOptionTab tab;
    // Triangular tabs have their own values: overlap 1 instead of 3 and vertical space 7 instead
    // of 2. Their horizontal space also depends on the text, 6 for an empty label and 24 as soon
    // as there is one.
    tab.shape = QTabBar::TriangularNorth;
    EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabOverlap, &tab), 1);
    EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabVSpace, &tab), 7);
    EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabHSpace, &tab), 6); // no text
    tab.text = QStringLiteral("x");
    EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabHSpace, &tab), 24);
    QStyleOption window;
    window.state = QStyle::State_Window;
    // The window flag in the option is enough for the larger margin of 11; no widget is passed.
    EXPECT_EQ(s->pixelMetric(QStyle::PM_LayoutTopMargin, &window), 11);

    // Line dock margins: only the line dock's own option tells its orientation.
    install(2.0);
    // The install call above replaced the style, so the pointer from the start of the test must be
    // fetched again before use.
    s = QApplication::style();
    LineDockStyleOption dock;
    // The orientation is a plain number in this option: 2 puts the margin at top and bottom, 1
    // puts it at left and right. The margins are collected in the order left, top, right, bottom,
    // so the lists below read in that order.
    dock.orientation = 2;
    const unsigned margins[] = {PM_LineDockLeftMargin, PM_LineDockTopMargin, PM_LineDockRightMargin,
                                PM_LineDockBottomMargin};
    QList<int> vertical, horizontal, other;
    for (unsigned m : margins)
        vertical << s->pixelMetric(QStyle::PixelMetric(m), &dock);
    dock.orientation = 1;
    for (unsigned m : margins)
        horizontal << s->pixelMetric(QStyle::PixelMetric(m), &dock);
    QStyleOptionSlider notADock;
    // A slider option is no dock option, so none of its fields may be taken for the dock's
    // orientation. With upsideDown set the answer must still be the default one, which equals the
    // vertical list: 0, 2, 0, 2.
    notADock.upsideDown = true;
    for (unsigned m : margins)
        other << s->pixelMetric(QStyle::PixelMetric(m), &notADock);
    EXPECT_EQ(vertical, QList<int>({0, 2, 0, 2}));
    EXPECT_EQ(horizontal, QList<int>({2, 0, 2, 0}));
    EXPECT_EQ(other, QList<int>({0, 2, 0, 2}));
    EXPECT_EQ(s->pixelMetric(QStyle::PixelMetric(PM_LineDockLeftMargin)), 0);
    EXPECT_EQ(s->pixelMetric(QStyle::PixelMetric(PM_FloatingDockLeftMargin)), 4);
    EXPECT_EQ(s->pixelMetric(QStyle::PixelMetric(PM_FloatingDockTopMargin)), 2);
}

TEST_F(MetricsTest, ContentSizes)
{
    for (double scale : {1.0, 1.5, 2.0}) {
        QStyle* s = install(scale);
        QPushButton push(QStringLiteral("OK"));
        QStyleOptionButton button;
        // Copies the widget's font, state and rectangle into the option but not its label, so the
        // text size passed to sizeFromContents is what counts for the width.
        button.initFrom(&push);
        const QSize text(30, 14);
        QSize size = s->sizeFromContents(QStyle::CT_PushButton, &button, text, &push);
        EXPECT_EQ(size.height(), int(18 * scale) | 1) << scale;
        // The width is the text plus padding, but at least 50 scaled. At scale 1 the padding
        // decides, 40 + 20 = 60 against 50. At 1.5 both give 75. At 2 the minimum wins, 100
        // against 90.
        EXPECT_EQ(size.width(), std::max(int(30 + 10 * scale) + 2 * int(10 * scale), int(50 * scale))) << scale;
        push.setProperty("veltrinShape", QStringLiteral("PushLeft"));
        // This shape has a narrow padding of 1 on one side and 10 on the other. At scale 1 the
        // width is 210 + 1 + 10 = 221; at 1.5 the narrow side is still 1, as 1.5 is cut down, and
        // the sum is 215 + 1 + 15 = 231.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_PushButton, &button, QSize(200, 14), &push).width(),
                  int(200 + 10 * scale) + int(1 * scale) + int(10 * scale));

        QStyleOptionComboBox combo;
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_ComboBox, &combo, QSize(50, 10)).height(), int(19 * scale) | 1);
        QStyleOptionProgressBar bar;
        bar.orientation = Qt::Horizontal;
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_ProgressBar, &bar, QSize(100, 10)).height(), int(18 * scale + 1));
        QStyleOptionSlider scroll = sliderOption(Qt::Vertical, QRect(), 0, 10, 0);
        // The smallest scroll bar holds two arrow buttons of length e and a slider of length m. At
        // scale 1 that is 15 wide and 19 + 2 * 15 = 49 long; at 1.5 it is 21 wide and 27 + 42 = 69
        // long.
        const int e = int(14 * scale) | 1, m = int(18 * scale) | 1;
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_ScrollBar, &scroll, QSize()), QSize(e, m + 2 * e));
        QStyleOptionSlider slider = sliderOption(Qt::Horizontal, QRect(), 0, 10, 0);
        slider.tickPosition = QSlider::TicksBothSides;
        // The height passed in, 5, has no influence. The groove, a border on both sides and room
        // for two rows of ticks add up to 6 + 2 + 24 = 32 at scale 1 and 9 + 2 + 36 = 47 at 1.5.
        // The factors are cut down one by one, before the sum.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_Slider, &slider, QSize(100, 5)).height(),
                  int(6 * scale) + 2 * int(scale) + 2 * int(12 * scale));
        QStyleOptionSpinBox spin;
        spin.frame = true;
        spin.subControls = QStyle::SC_All;
        spin.buttonSymbols = QAbstractSpinBox::UpDownArrows;
        const QSize spinSize = s->sizeFromContents(QStyle::CT_SpinBox, &spin, QSize(10, 10));
        EXPECT_EQ(spinSize.height(), int(18 * scale) | 1);
        // Wide enough that the edit field shows "1000" with a pixel to spare on each side.
        spin.rect = QRect(QPoint(0, 0), spinSize);
        EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField).width(),
                  spin.fontMetrics.horizontalAdvance(QStringLiteral("1000")) + 2);
    }
    QStyle* s = install(1.0);
    QToolButton tool;
    Veltrin::Style::setButtonIcon(&tool, QStringLiteral("std/MessageBoxWarning"), QStringLiteral("ToolButton"));
    QStyleOptionToolButton toolOption;
    toolOption.initFrom(&tool);
    EXPECT_EQ(s->sizeFromContents(QStyle::CT_ToolButton, &toolOption, QSize(5, 5), &tool), QSize(32, 32));
    // The popup mode is set on the widget after the option was filled, so the style has to read it
    // from the widget. The menu part adds the indicator width of 12, turning 32 into 44.
    tool.setPopupMode(QToolButton::MenuButtonPopup);
    EXPECT_EQ(s->sizeFromContents(QStyle::CT_ToolButton, &toolOption, QSize(5, 5), &tool), QSize(44, 32));
    QStyleOption grip;
    EXPECT_EQ(s->sizeFromContents(QStyle::CT_SizeGrip, &grip, QSize()), QSize(16, 16));

    QStyleOptionMenuItem item;
    item.menuItemType = QStyleOptionMenuItem::Normal;
    // The tab character separates the label from the shortcut, as Qt menus do.
    item.text = QStringLiteral("Open\tCtrl+O");
    item.maxIconWidth = 0;
    const QSize itemSize = s->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(100, 12));
    EXPECT_EQ(itemSize, QSize(100 + 12 + 14 + 6, item.fontMetrics.height() + 6));
    item.menuItemType = QStyleOptionMenuItem::SubMenu;
    // A submenu row keeps the other terms and adds a part that depends on the row height. With a
    // row 20 high that part is 16 / 2 + 8 = 16. The height comes from the normal item, so both
    // kinds of row must be equally high.
    EXPECT_EQ(s->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(100, 12)).width(),
              100 + 12 + (itemSize.height() - 4) / 2 + 8 + 14 + 6);
    item.menuItemType = QStyleOptionMenuItem::Separator;
    // The text has to be empty here; the separator is then 2 high even though the contents ask for
    // 12.
    item.text.clear();
    EXPECT_EQ(s->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(100, 12)).height(), 2);
}

TEST_F(MetricsTest, ScrollBarGeometryAndHits)
{
    QStyle* s = install(1.0);
    QStyleOptionSlider bar = sliderOption(Qt::Horizontal, QRect(0, 0, 215, 15), 0, 100, 0, 20);
    const QRect sub = s->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSubLine);
    const QRect add = s->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine);
    const QRect slider = s->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(sub, QRect(0, 0, 15, 15));
    EXPECT_EQ(add, QRect(200, 0, 15, 15));
    // The arrows take 30 of the 215 pixels, leaving a track of 185. The slider gets the share page
    // / (range + page), so 185 * 20 / 120 = 30 whole pixels, starting right after the first arrow.
    EXPECT_EQ(slider, QRect(15, 0, 185 * 20 / 120, 15));
    EXPECT_EQ(s->hitTestComplexControl(QStyle::CC_ScrollBar, &bar, slider.center()), QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(s->hitTestComplexControl(QStyle::CC_ScrollBar, &bar, QPoint(5, 5)), QStyle::SC_ScrollBarSubLine);
    // At value 0 the slider ends at pixel 44, so pixel 150 lies on the page area between it and
    // the second arrow.
    EXPECT_EQ(s->hitTestComplexControl(QStyle::CC_ScrollBar, &bar, QPoint(150, 5)), QStyle::SC_ScrollBarAddPage);

    // A page step of a million on a 5000-pixel bar: the slider keeps a sane length.
    QStyleOptionSlider big = sliderOption(Qt::Vertical, QRect(0, 0, 15, 5000), 0, 100, 50, 1000000);
    // The track is 4970 long, and 4970 * 1000000 no longer fits a 32-bit int. The product needs a
    // wider type; the exact share is then 4969 pixels.
    const QRect bigSlider = s->subControlRect(QStyle::CC_ScrollBar, &big, QStyle::SC_ScrollBarSlider);
    EXPECT_GE(bigSlider.height(), 4900);
    EXPECT_LE(bigSlider.bottom(), 5000 - 15);
    // Short bars do not go negative.
    QStyleOptionSlider tiny = sliderOption(Qt::Horizontal, QRect(0, 0, 20, 15), 0, 100, 50, 10);
    // The two arrows want 30 pixels and the bar has only 20, which would leave a track of -10.
    EXPECT_GE(s->subControlRect(QStyle::CC_ScrollBar, &tiny, QStyle::SC_ScrollBarSlider).width(), 0);
    QStyleOptionSlider huge = sliderOption(Qt::Horizontal, QRect(0, 0, 300, 15), 0, 0x7fffffff, 0, 0x7fffffff);
    // A range this large falls back to the minimum length of 19 instead of the proportional half
    // of the 270-pixel track. Range plus page step would not fit a signed 32-bit int.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &huge, QStyle::SC_ScrollBarSlider).width(), 19);

    // A disabled bar has no slider and its pages meet in the middle.
    bar.state &= ~QStyle::State_Enabled;
    EXPECT_TRUE(s->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider).isEmpty());
    // The split is at 215 / 2 = 107: one page ends at 106 and the other starts at 107, with no gap
    // and no overlap on an odd length.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSubPage).right(), 215 / 2 - 1);
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddPage).left(), 215 / 2);

    QScrollBar over;
    over.setProperty("veltrinShape", QStringLiteral("ScrollOver"));
    bar.state |= QStyle::State_Enabled;
    // With this shape on the widget the arrow grows by one pixel towards the track, starting at
    // 199 instead of 200. The option is the one used above.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine, &over),
              QRect(199, 0, 16, 15));
}

TEST_F(MetricsTest, SliderSpinComboAndGroupGeometry)
{
    QStyle* s = install(1.0);
    QStyleOptionSlider slider = sliderOption(Qt::Horizontal, QRect(0, 0, 200, 40), 0, 100, 0);
    const QRect groove = s->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove);
    const QRect handle = s->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle);
    EXPECT_EQ(groove, QRect(0, 16 + 1, 200, 6)); // centred in 40 px: hint 8, so 16 down, then t = 1
    EXPECT_EQ(handle, QRect(0, 16, 26, 8));
    // The point lies inside both the groove and the handle, so the order of the hit test matters:
    // the handle must be tried first, or it could not be grabbed.
    EXPECT_EQ(s->hitTestComplexControl(QStyle::CC_Slider, &slider, QPoint(5, 20)), QStyle::SC_SliderHandle);
    EXPECT_EQ(s->hitTestComplexControl(QStyle::CC_Slider, &slider, QPoint(100, 20)), QStyle::SC_SliderGroove);
    slider.sliderPosition = 100;
    // The handle starts at 200 - 26 = 174 and ends on the last pixel of the bar.
    EXPECT_EQ(s->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle).right(), 199);

    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 80, 19);
    spin.frame = true;
    spin.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp), QRect(61, 0, 19, 9));
    // An odd height of 19 splits into 9 and 10, and the lower button takes the spare pixel so that
    // the two meet without a gap.
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown), QRect(61, 9, 19, 10));
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField), QRect(1, 1, 60, 17));
    spin.buttonSymbols = QAbstractSpinBox::NoButtons;
    EXPECT_TRUE(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp).isEmpty());
    // Without buttons the field grows to the full width less the frame pixel on each side, 80 - 2
    // = 78.
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField), QRect(1, 1, 78, 17));

    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 100, 19);
    EXPECT_EQ(s->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow), QRect(81, 0, 19, 19));
    // The arrow is a square as high as the box, so 19 wide. The field takes what is left inside a
    // frame of 2: 100 - 19 - 4 = 77 by 19 - 4 = 15.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField), QRect(2, 2, 77, 15));
    combo.direction = Qt::RightToLeft;
    EXPECT_EQ(s->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow), QRect(0, 0, 19, 19));

    QStyleOptionGroupBox group;
    group.rect = QRect(0, 0, 200, 100);
    group.text = QStringLiteral("Title");
    group.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    group.textAlignment = Qt::AlignLeft;
    const QRect label = s->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxLabel);
    EXPECT_EQ(label.left(), 8);
    EXPECT_EQ(label.top(), 0);
    const QRect contents = s->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxContents);
    EXPECT_EQ(contents.left(), 2);
    EXPECT_EQ(contents.top(), group.fontMetrics.height() + 2);
    // With a check box the indicator takes over the label's place at 8, and the label moves to its
    // right.
    group.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect check = s->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxCheckBox);
    EXPECT_EQ(check.size(), QSize(13, 13));
    EXPECT_EQ(check.left(), 8);
    EXPECT_GT(s->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxLabel).left(), check.right());
}

TEST_F(MetricsTest, CustomRectanglesHintsAndSpacing)
{
    QStyle* s = install(2.0);
    QStyleOptionComplex complex;
    EXPECT_EQ(s->subElementRect(QStyle::SubElement(SE_ColorPairForeground), &complex), QRect(4, 6, 78, 78));
    EXPECT_EQ(s->subElementRect(QStyle::SubElement(SE_ColorPairCorner), &complex), QRect(84, 2, 25, 22));
    EXPECT_EQ(s->subElementRect(QStyle::SubElement(SE_SmallColorPairCorner), &complex), QRect(48, 0, 14, 14));
    QStyleOption plain;
    // The option's type decides: a plain option gets a null rectangle, while the complex option
    // above gets the scaled one.
    EXPECT_TRUE(s->subElementRect(QStyle::SubElement(SE_ColorPairForeground), &plain).isNull());
    QStyleOptionProgressBar bar;
    bar.rect = QRect(3, 4, 50, 10);
    EXPECT_EQ(s->subElementRect(QStyle::SE_ProgressBarContents, &bar), bar.rect);

    QWidget palette;
    palette.setContentsMargins(2, 3, 4, 5);
    ToolPaletteStyleOption handle;
    handle.rect = QRect(0, 0, 100, 40);
    handle.state = QStyle::State_Horizontal;
    // The handle lies inside the widget's contents margins. It starts at 2, 3 and is 18 wide, the
    // handle extent at scale 2. Its bottom edge is the top margin plus the option's height, less
    // one and less the bottom margin: 37.
    EXPECT_EQ(s->subElementRect(QStyle::SE_ToolBarHandle, &handle, &palette),
              QRect(QPoint(2, 3), QPoint(2 + 18 - 1, 3 + 40 - 1 - 5)));

    EXPECT_EQ(s->styleHint(QStyle::SH_Slider_AbsoluteSetButtons), int(Qt::LeftButton));
    EXPECT_EQ(s->styleHint(QStyle::SH_DialogButtonLayout), 2);
    EXPECT_EQ(s->styleHint(QStyle::SH_FormLayoutFormAlignment), 33);
    EXPECT_EQ(s->styleHint(QStyle::SH_ToolButton_PopupDelay), 400);
    QStyleOptionComboBox combo;
    combo.editable = true;
    EXPECT_EQ(s->styleHint(QStyle::SH_ComboBox_Popup, &combo), 0);
    combo.editable = false;
    EXPECT_EQ(s->styleHint(QStyle::SH_ComboBox_Popup, &combo), 1);

    QStyleHintReturnMask mask;
    QStyleOption frame;
    frame.rect = QRect(0, 0, 100, 50);
    EXPECT_EQ(s->styleHint(QStyle::SH_WindowFrame_Mask, &frame, nullptr, &mask), 1);
    int pixels = 0;
    for (const QRect& r : mask.region)
        pixels += r.width() * r.height();
    // Summing the areas works because the rectangles of a QRegion do not overlap. The mask leaves
    // out 8 pixels in total.
    EXPECT_EQ(pixels, 100 * 50 - 8);
    EXPECT_FALSE(mask.region.contains(QPoint(99, 0)));
    EXPECT_TRUE(mask.region.contains(QPoint(2, 0)));

    using P = QSizePolicy;
    struct Spacing {
        P::ControlType a, b;
        Qt::Orientation o;
        int value;
    };
    // The layout spacing metric is -1, which makes Qt's layouts ask layoutSpacing for each pair of
    // controls. The direction counts as well as the pair: two radio buttons are 1 apart vertically
    // and 8 apart horizontally.
    const Spacing spacings[] = {
        {P::Label, P::ButtonBox, Qt::Vertical, 11},          {P::PushButton, P::PushButton, Qt::Horizontal, 10},
        {P::PushButton, P::Label, Qt::Vertical, 9},          {P::Label, P::LineEdit, Qt::Horizontal, 6},
        {P::CheckBox, P::RadioButton, Qt::Vertical, 2},      {P::RadioButton, P::RadioButton, Qt::Vertical, 1},
        {P::RadioButton, P::RadioButton, Qt::Horizontal, 8}, {P::LineEdit, P::CheckBox, Qt::Horizontal, 8},
        {P::GroupBox, P::LineEdit, Qt::Vertical, 11},        {P::LineEdit, P::ComboBox, Qt::Vertical, 6}};
    for (const Spacing& sp : spacings)
        EXPECT_EQ(s->layoutSpacing(sp.a, sp.b, sp.o), sp.value) << sp.a << " " << sp.b;

    QPushButton button;
    const QIcon warning = s->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &button);
    EXPECT_FALSE(warning.isNull());
    // Asking for a standard icon also leaves its name on the button. Polishing reads the same
    // property to load a button's icon.
    EXPECT_EQ(button.property("veltrinIcon").toString(), "std/MessageBoxWarning");
    EXPECT_FALSE(s->standardIcon(QStyle::SP_TitleBarCloseButton).isNull());
}

// The tab text rectangle makes room for side buttons and the icon.
TEST_F(MetricsTest, ClassicTabLayout)
{
    QStyle* s = install(1.0);
    // The tab layout function is not part of QStyle, so the test needs the concrete class.
    auto* ours = qobject_cast<VeltrinStyle*>(s);
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 120, 24);
    tab.shape = QTabBar::RoundedNorth;
    tab.text = QStringLiteral("Tab");
    QRect text, icon;
    ours->classicTabLayout(&tab, nullptr, &text, &icon);
    EXPECT_EQ(text.left(), 12); // half the horizontal space
    EXPECT_TRUE(icon.isNull());
    tab.leftButtonSize = QSize(10, 10);
    tab.icon = Veltrin::Style::icon(QStringLiteral("std/arrow_back"));
    tab.iconSize = QSize(16, 16);
    ours->classicTabLayout(&tab, nullptr, &text, &icon);
    // The side button takes its own width and a padding of 4 on both sides, so the icon starts at
    // 18. The text follows after the icon's 16 pixels and another 4, at 38.
    EXPECT_EQ(icon.left(), 10 + 2 * 4);
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(text.left(), 10 + 2 * 4 + 4 + 16);
}

TEST_F(MetricsTest, LegacyStyleSliderMetrics)
{
    QStyle* s = install(1.0, "VeltrinOldStyle");
    QPixmap handle(QStringLiteral(":/OldStyle/skin/slider_brush.png"));
    // Stops the test at once: a null pixmap has a size of 0, and the comparisons below would then
    // mean nothing.
    ASSERT_FALSE(handle.isNull());
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderLength), handle.width());
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderThickness), handle.height());
    EXPECT_EQ(s->styleHint(QStyle::SH_Slider_AbsoluteSetButtons), 1);
    QStyleOptionSlider slider = sliderOption(Qt::Horizontal, QRect(0, 0, 200, 30), 0, 10, 0);
    const int plain = s->sizeFromContents(QStyle::CT_Slider, &slider, QSize(100, 5)).height();
    slider.tickPosition = QSlider::TicksBothSides;
    const int offset = s->pixelMetric(QStyle::PM_SliderTickmarkOffset, &slider);
    // Ticks on both sides add the offset twice to the plain height. The offset is taken from the
    // style, so this checks that the two answers agree rather than a fixed number.
    EXPECT_EQ(s->sizeFromContents(QStyle::CT_Slider, &slider, QSize(100, 5)).height(), plain + 2 * offset);
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderSpaceAvailable, &slider), 200 - handle.width());
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderTickmarkOffset), 0);
    // The handle grows with the interface, as the legacy style's text does.
    s = install(2.0, "VeltrinOldStyle");
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderLength), 2 * handle.width());
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderThickness), 2 * handle.height());
    // The option's rectangle stays 200 wide in real pixels, so only the handle's share doubles and
    // the travel shrinks.
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderSpaceAvailable, &slider), 200 - 2 * handle.width());
}
