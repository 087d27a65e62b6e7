// Modern and shadow themes: metrics, content sizes, sub-control and
// sub-element rectangles at the scales 1, 1.25, 1.5 and 2; the window mask,
// the tab layout, polish and unpolish, and the small painting helpers
// (rounded shade panel, lightened images) checked against Qt's own.
#include "StyleTestSupport.h"
#include "gui/RobotoFont.h"
#include "style/ModernStyles.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QComboBox>
#include <QFontInfo>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <qdrawutil.h>

using namespace Veltrin::Style;

namespace {

// The expected columns in the pixel metric table follow this order. A scale added or moved here
// needs the same change there. At 1.25 many products have a fraction, which shows whether a value
// is cut down or rounded.
const double kScales[] = {1.0, 1.25, 1.5, 2.0};
const char* const kModern[] = {"ModernStyle", "ModernGray"};
const char* const kShadow[] = {"ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"};

class ModernMetricsTest : public StyleAppTest {
protected:
    // Returns null if the installed style is not a ModernStyle, so use the result only after
    // asking for one of the modern or shadow themes. The classic theme can be installed through
    // here too, as the polish test does, as long as the result is ignored.
    ModernStyle* install(const char* theme, double scale)
    {
        applyStyle(createStyle(QString::fromLatin1(theme)), scale);
        return qobject_cast<ModernStyle*>(QApplication::style());
    }
};

// The minimum stays at Qt's default of 0, so the range equals maximum. State_Horizontal is not set
// for either direction, which means that the geometry checked with this option has to go by the
// orientation field.
QStyleOptionSlider bar(Qt::Orientation o, QRect rect, int maximum, int value, int page)
{
    QStyleOptionSlider opt;
    opt.rect = rect;
    opt.orientation = o;
    opt.maximum = maximum;
    opt.sliderPosition = opt.sliderValue = value;
    opt.pageStep = page;
    opt.state = QStyle::State_Enabled;
    opt.subControls = QStyle::SC_All;
    return opt;
}

} // namespace

// The Modern table at four scales: fixed values stay, the few scaled ones grow.
TEST_F(ModernMetricsTest, ModernPixelMetrics)
{
    struct Row {
        // Unsigned because QStyle::PM_CustomBase is 0xf0000000, which does not fit a signed int.
        // Standard and custom metrics can then share one table and are cast back when used.
        unsigned metric;
        int at1, at125, at15, at2;
    };
    // Scaled values are cut down, not rounded: a thickness of 15 gives 18.75 at 1.25 and is
    // expected as 18. The scroll bar extent scales 8 and then adds a fixed 4, giving 12, 14, 16
    // and 20. The smallest slider is 25 scaled and made odd, so 50 becomes 51 at scale 2.
    const Row rows[] = {
        {QStyle::PM_SpinBoxFrameWidth, 2, 2, 2, 2},
        {QStyle::PM_TabBarBaseOverlap, 2, 2, 2, 2},
        {QStyle::PM_ScrollBarExtent, 12, 14, 16, 20},
        {QStyle::PM_ScrollBarSliderMin, 25, 31, 37, 51},
        {QStyle::PM_SliderThickness, 15, 18, 22, 30},
        {QStyle::PM_SliderControlThickness, 13, 16, 19, 26},
        {QStyle::PM_SliderLength, 13, 16, 19, 26},
        {QStyle::PM_SliderTickmarkOffset, 0, 0, 0, 0},
        {QStyle::PM_TabBarTabShiftVertical, 0, 0, 0, 0},
        {QStyle::PM_ToolBarItemMargin, 0, 0, 0, 0},
        {QStyle::PM_DockWidgetSeparatorExtent, 6, 6, 6, 6},
        {QStyle::PM_ToolBarHandleExtent, 6, 6, 6, 6},
        {QStyle::PM_DockWidgetHandleExtent, 20, 20, 20, 20},
        {QStyle::PM_TabBarTabOverlap, 3, 3, 3, 3},
        {QStyle::PM_HeaderMargin, 3, 3, 3, 3},
        {QStyle::PM_ToolBarSeparatorExtent, 3, 3, 3, 3},
        {QStyle::PM_TabBarTabHSpace, 24, 24, 24, 24},
        {QStyle::PM_TabBarTabVSpace, -1, -1, -1, -1},
        {QStyle::PM_TitleBarHeight, 30, 30, 30, 30},
        {QStyle::PM_TabBarTabShiftHorizontal, 12, 12, 12, 12},
        {QStyle::PM_TabBarIconSize, 12, 12, 12, 12},
        {QStyle::PM_ToolBarFrameWidth, 1, 1, 1, 1},
        {QStyle::PM_DockWidgetFrameWidth, 1, 1, 1, 1},
        {QStyle::PM_SplitterWidth, 1, 1, 1, 1},
        {QStyle::PM_ToolBarItemSpacing, 1, 1, 1, 1},
        {QStyle::PM_ToolBarExtensionExtent, 11, 11, 11, 11},
        {QStyle::PM_ToolBarIconSize, 29, 29, 29, 29},
        {QStyle::PM_CheckBoxLabelSpacing, 8, 8, 8, 8},
        // The classic ones below the Modern table.
        {QStyle::PM_ButtonMargin, 6, 7, 9, 12},
        {QStyle::PM_DefaultFrameWidth, 2, 2, 3, 4},
        // Custom metrics.
        {QStyle::PM_CustomBase + 1, 20, 20, 20, 20},
        {QStyle::PM_CustomBase + 2, 2, 2, 2, 2},
        {QStyle::PM_CustomBase + 3, 2, 2, 2, 2},
        {PM_LineDockLeftMargin, 0, 0, 0, 0},
        {PM_LineDockBottomMargin, 0, 0, 0, 0},
        {PM_FloatingDockLeftMargin, 1, 1, 1, 1},
        {PM_FloatingDockBottomMargin, 1, 1, 1, 1},
        {QStyle::PM_CustomBase + 12, 65, 65, 65, 65},
        {QStyle::PM_CustomBase + 14, 35, 35, 35, 35},
        {QStyle::PM_CustomBase + 15, 36, 36, 36, 36},
        {PM_NavigatorControlsWidth, 233, 233, 233, 233},
        {QStyle::PM_CustomBase + 17, 14, 14, 14, 14},
        {QStyle::PM_CustomBase + 18, 22, 22, 22, 22},
        {QStyle::PM_CustomBase + 19, 40, 50, 60, 80},
        {QStyle::PM_CustomBase + 21, 64, 64, 64, 64},
        {QStyle::PM_CustomBase + 23, 70, 70, 70, 70},
        {PM_ParamSpinBoxWidth, 62, 62, 62, 62},
        {QStyle::PM_CustomBase + 25, 23, 23, 23, 23},
        {QStyle::PM_CustomBase + 26, 20, 20, 20, 20},
        {PM_BusyChunkLength, 82, 82, 82, 82},
        {PM_ModernDualSliderGroove, 5, 5, 5, 5},
    };
    for (const char* theme : kModern) {
        for (int i = 0; i < 4; ++i) {
            QStyle* s = install(theme, kScales[i]);
            for (const Row& row : rows) {
                const int want = (&row.at1)[i];
                EXPECT_EQ(s->pixelMetric(QStyle::PixelMetric(row.metric)), want)
                    << theme << " metric " << row.metric << " at " << kScales[i];
            }
            QScrollBar big;
            big.setProperty("veltrinShape", QStringLiteral("ScrollBig"));
            // The shape changes only the scaled part, and the fixed 4 stays. A big bar is 14, 16,
            // 19 and 24 thick; at 1.25 the 12.5 is cut to 12 before 4 is added.
            EXPECT_EQ(s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &big), int(10 * kScales[i]) + 4);
            big.setProperty("veltrinShape", QStringLiteral("ScrollMini"));
            EXPECT_EQ(s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &big), int(6 * kScales[i]) + 4);
            QStyleOptionTab tab;
            tab.shape = QTabBar::RoundedNorth;
            // The same metrics give other answers once a tab option is passed. The vertical space
            // is then 12 scaled instead of -1, and the overlap 2 instead of 3. Triangular tabs
            // halve the space, with 7.5 cut to 7 at 1.25, and overlap by 1.
            EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabVSpace, &tab), int(12 * kScales[i]));
            EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabOverlap, &tab), 2);
            tab.shape = QTabBar::TriangularSouth;
            EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabVSpace, &tab), int(6 * kScales[i]));
            EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabOverlap, &tab), 1);
            QWidget topBar;
            topBar.setProperty("veltrinShape", QStringLiteral("TopBar"));
            // The top bar shape removes the frame of 1 that the table expects without a widget.
            EXPECT_EQ(s->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &topBar), 0);
        }
    }
}

TEST_F(ModernMetricsTest, ShadowPixelMetrics)
{
    struct Row {
        unsigned metric;
        int value; // at every scale, unless scaled below
    };
    const Row rows[] = {
        {QStyle::PM_SplitterWidth, 0},
        {QStyle::PM_MenuBarItemSpacing, 8},
        {QStyle::PM_TabBarTabShiftHorizontal, 11},
        {QStyle::PM_TabBarTabShiftVertical, 0},
        {QStyle::PM_ToolBarItemSpacing, 1},
        {QStyle::PM_ToolBarSeparatorExtent, 0},
        {QStyle::PM_CheckBoxLabelSpacing, 7},
        {QStyle::PM_CustomBase + 1, 22},
        {QStyle::PM_CustomBase + 2, 0},
        {QStyle::PM_CustomBase + 3, 0},
        {PM_LineDockBottomMargin, 0},
        {PM_FloatingDockLeftMargin, 1},
        {PM_FloatingDockTopMargin, 1},
        {PM_FloatingDockRightMargin, 1},
        {PM_FloatingDockBottomMargin, 0},
        {PM_ParamSpinBoxWidth, 80},
        {QStyle::PM_CustomBase + 26, 20},
        {QStyle::PM_TabBarTabHSpace, 24},
        {PM_NavigatorControlsWidth, 233},
    };
    // The shadow themes share one set of numbers. Some differ from the Modern table, such as a
    // splitter of 0 instead of 1 and a parameter spin box of 80 instead of 62, so a change to a
    // shared value has to be checked against both tables.
    for (const char* theme : kShadow) {
        for (double scale : kScales) {
            QStyle* s = install(theme, scale);
            for (const Row& row : rows)
                EXPECT_EQ(s->pixelMetric(QStyle::PixelMetric(row.metric)), row.value)
                    << theme << " metric " << row.metric << " at " << scale;
            // These two do grow with the scale: the thickness is 15, 18, 22 and 30, and the extent
            // 12, 14, 16 and 20, the same as in the Modern themes.
            EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderThickness), int(15 * scale));
            EXPECT_EQ(s->pixelMetric(QStyle::PM_ScrollBarExtent), int(8 * scale) + 4);
        }
    }
    // At 2: the extents 20 and 24; the slider grows, the tab spacing does not.
    QStyle* s = install("ModernDarkShadow", 2.0);
    QScrollBar big;
    big.setProperty("veltrinShape", QStringLiteral("ScrollBig"));
    EXPECT_EQ(s->pixelMetric(QStyle::PM_ScrollBarExtent), 20);
    // Only the scaled part differs between the two bars: 16 + 4 for the default and 20 + 4 for the
    // big one.
    EXPECT_EQ(s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &big), 24);
    EXPECT_EQ(s->pixelMetric(QStyle::PM_SliderLength), 26);
    EXPECT_EQ(s->pixelMetric(QStyle::PM_TabBarTabHSpace), 24);
}

// A quarter of the bar, rounded half up; 0 for bars under 2 px (the busy
// painter then has nothing to slide), 82 without a progress-bar option.
TEST_F(ModernMetricsTest, BusyChunkIsAQuarterOfTheBar)
{
    // The scale of 1.5 is deliberate for the check: neither the quarter nor the 82 may be
    // multiplied by it.
    QStyle* s = install("ModernDarkShadow", 1.5);
    QStyleOptionProgressBar bar;
    // Widths around the rounding limit: 102 / 4 is 25.5 and goes up to 26, while 101 / 4 is 25.25
    // and stays at 25. A width of 2 gives 0.5 and still counts as 1, but a width of 1 gives 0.25
    // and ends at 0.
    const std::pair<int, int> cases[] = {{100, 25}, {102, 26}, {101, 25}, {6, 2}, {2, 1}, {1, 0}, {0, 0}};
    for (auto [width, chunk] : cases) {
        bar.rect = QRect(0, 0, width, 19);
        EXPECT_EQ(s->pixelMetric(QStyle::PixelMetric(PM_BusyChunkLength), &bar), chunk) << width;
    }
    // Qt's option cast looks at the version as well as the type. With the version lowered the
    // option no longer counts as a progress bar option, so the width of 0 left from the loop is
    // ignored and the default comes back.
    bar.version = 1;
    EXPECT_EQ(s->pixelMetric(QStyle::PixelMetric(PM_BusyChunkLength), &bar), 82);
    EXPECT_EQ(s->pixelMetric(QStyle::PixelMetric(PM_BusyChunkLength)), 82);
}

TEST_F(ModernMetricsTest, ContentSizes)
{
    for (double scale : kScales) {
        // Cuts down as an int conversion does. Expected values that need rounding use qRound
        // instead, so do not swap one for the other.
        auto sc = [scale](double v) { return int(v * scale); };
        // Modern push button: at least 76 wide (scaled), height odd-scaled 24.
        QStyle* s = install("ModernStyle", scale);
        QPushButton empty;
        QStyleOptionButton button;
        // Empty contents show the minimum alone, as padding by itself would give only 30 at scale
        // 1. The height is made odd after scaling: 25, 31, 37 and 49.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_PushButton, &button, QSize(0, 0), &empty),
                  QSize(sc(76), sc(24) | 1));
        QPushButton named(QStringLiteral("Long label"));
        // The text is wide enough to pass the minimum at each scale. At 1.25 the sum is 112 + 2 *
        // 12 = 136 against a minimum of 95; at 2 it is closest, 160 against 152.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_PushButton, &button, QSize(100, 14), &named).width(),
                  int(100 + 10 * scale) + 2 * sc(10));
        QComboBox combo;
        QStyleOptionComboBox comboOption;
        const QSize plain = s->sizeFromContents(QStyle::CT_ComboBox, &comboOption, QSize(60, 14), &combo);
        EXPECT_EQ(plain.height(), sc(23) | 1);
        // The property is set on the widget between two calls with the same option, so the
        // difference in width comes from the property alone.
        combo.setProperty("fixedWidthTwinCombo", true);
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_ComboBox, &comboOption, QSize(60, 14), &combo).width(),
                  int(plain.width() + 20 * scale));
        QStyleOptionSpinBox spin;
        const QSize spinSize = s->sizeFromContents(QStyle::CT_SpinBox, &spin, QSize(10, 14), nullptr);
        // The contents have no influence on the width. It is rounded rather than cut: 62 * 1.25 is
        // 77.5, so 78 is expected. The height is cut and made odd, 28.75 giving 28 and then 29.
        EXPECT_EQ(spinSize, QSize(qRound(62 * scale), sc(23) | 1));
        QStyleOptionMenuItem separator;
        separator.menuItemType = QStyleOptionMenuItem::Separator;
        // A separator without text is 3 high at each scale. With text it becomes a section
        // heading, and its height follows the font's line spacing instead.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(50, 2), nullptr).height(), 3);
        separator.text = QStringLiteral("Section");
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(50, 2), nullptr).height(),
                  separator.fontMetrics.lineSpacing() + 1);
        QStyleOptionHeader header;
        // As low as the text lets it be.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_HeaderSection, &header, QSize(40, 30), nullptr).height(),
                  std::max(sc(16), header.fontMetrics.height() + 4));
        QScrollBar scrollBar(Qt::Horizontal);
        QStyleOptionSlider sliderOption = bar(Qt::Horizontal, QRect(0, 0, 100, 12), 10, 0, 1);
        // There are no arrow buttons to make room for, so the shortest bar is just the smallest
        // slider. At 1.25 that is 31 long and 14 thick.
        const int ext = sc(8) + 4, minimum = sc(25) | 1;
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_ScrollBar, &sliderOption, QSize(), &scrollBar), QSize(minimum, ext));
        scrollBar.setProperty("noDownBorder", true);
        // A missing border makes the bar one pixel thinner, and only a border that runs along the
        // bar counts. The bottom one shortens the height of a horizontal bar.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_ScrollBar, &sliderOption, QSize(), &scrollBar),
                  QSize(minimum, ext - 1));
        sliderOption.orientation = Qt::Vertical;
        scrollBar.setProperty("noScrollLeftBorder", true);
        scrollBar.setProperty("noScrollRightBorder", true);
        // Now both side borders are missing, which takes 2 from the width. The bottom property is
        // still set from before and must not take a third pixel from a vertical bar.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_ScrollBar, &sliderOption, QSize(), &scrollBar),
                  QSize(ext - 2, minimum));

        // Shadow push buttons: even height; spin boxes fixed from the parameter width; tabs capped.
        s = install("ModernDarkShadow", scale);
        // Clearing the lowest bit makes the height even where the Modern theme sets it to make it
        // odd: 22, 26, 32 and 44. At 1.25 the 27.5 is cut to 27 and then to 26.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_PushButton, &button, QSize(0, 0), &empty),
                  QSize(sc(76), sc(22) & ~1));
        QPushButton ok(QStringLiteral("OK"));
        ok.setProperty("NoMargins", true);
        // The minimum width holds for a button with the NoMargins property too.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_PushButton, &button, QSize(20, 14), &ok).width(), sc(76));
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_PushButton, &button, QSize(100, 14), &named).width(),
                  int(100 + 10 * scale) + 2 * sc(12));
        named.setProperty("veltrinShape", QStringLiteral("PushLeft"));
        // The minimum applies to this shape as well. At scale 1 the text decides, 110 + 1 + 12 =
        // 123 against 76, but at 2 the minimum does, 152 against 146. Leaving out the max would
        // therefore fail only at the largest scale.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_PushButton, &button, QSize(100, 14), &named).width(),
                  std::max(sc(76), int(100 + 10 * scale) + sc(1) + sc(12)));
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_PushButton, &button, QSize(0, 0), &empty).height() % 2, 0);
        // Contents of 300 are far wider than the box, which shows that the width is fixed in this
        // theme as well. Its base is 80 here instead of 62.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_SpinBox, &spin, QSize(300, 14), nullptr),
                  QSize(qRound(80 * scale), sc(22) | 1));
        QStyleOptionTab tab;
        tab.shape = QTabBar::RoundedNorth;
        tab.text = QString(80, QLatin1Char('W'));
        // The cap scales along with the rest, so it is 250 at 1.25. The narrow tab on the next
        // line checks that the cap is an upper limit and not a fixed width.
        EXPECT_EQ(s->sizeFromContents(QStyle::CT_TabBarTab, &tab, QSize(900, 20), nullptr).width(), sc(200));
        EXPECT_LT(s->sizeFromContents(QStyle::CT_TabBarTab, &tab, QSize(60, 20), nullptr).width(), sc(200));
    }
    // The values the Parts give.
    QStyle* s = install("ModernDarkShadow", 1.0);
    QStyleOptionSpinBox spin;
    // Plain numbers instead of the formula from the loop, so that a mistake shared by formula and
    // style would still show. At 1.25 the height of 27.5 is cut to 27, which is already odd.
    EXPECT_EQ(s->sizeFromContents(QStyle::CT_SpinBox, &spin, QSize(10, 14), nullptr), QSize(80, 23));
    s = install("ModernDarkShadow", 1.25);
    EXPECT_EQ(s->sizeFromContents(QStyle::CT_SpinBox, &spin, QSize(10, 14), nullptr), QSize(100, 27));
}

TEST_F(ModernMetricsTest, SubControlRectangles)
{
    QStyle* s = install("ModernGray", 1.0);
    // Spin box: buttons cover the field (none are painted); the drop-arrow form has a down box only.
    QSpinBox box;
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 80, 23);
    spin.frame = true;
    spin.subControls = QStyle::SC_All;
    // The field gives up the frame of 2 at the left and the right, 80 - 4 = 76. In height it loses
    // 2 pixels, all of them at the bottom.
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField, &box), QRect(2, 0, 76, 21));
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp, &box), spin.rect);
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown, &box), spin.rect);
    // The property switches to the other form on the same widget, so the checks above must come
    // first. The down box is then a square of the field's height, starting just past the edit
    // field, and the up box is empty.
    box.setProperty("SpinBoxDownArrow", true);
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField, &box),
              QRect(QPoint(8, 0), QPoint(61, 20)));
    EXPECT_TRUE(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp, &box).isEmpty());
    EXPECT_EQ(s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown, &box), QRect(63, 0, 23, 23));

    // Combo box: field and arrow.
    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 100, 23);
    EXPECT_EQ(s->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxFrame), combo.rect);
    // The field ends where the arrow begins: both contain column 83. The arrow keeps one pixel
    // away from the edges of the box.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField),
              QRect(QPoint(2, 2), QPoint(83, 20)));
    EXPECT_EQ(s->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow),
              QRect(QPoint(83, 1), QPoint(98, 21)));
    combo.direction = Qt::RightToLeft;
    // Mirrored within the 100 pixels: 99 - 98 = 1 becomes the left edge and 99 - 83 = 16 the right
    // one.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow),
              QRect(QPoint(1, 1), QPoint(16, 21)));

    // Scroll bar: no arrow buttons; the slider inset by a pixel across; none when disabled.
    QStyleOptionSlider sb = bar(Qt::Horizontal, QRect(0, 0, 200, 12), 100, 0, 20);
    EXPECT_TRUE(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarSubLine).isEmpty());
    EXPECT_TRUE(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarAddLine).isEmpty());
    // Without arrows the whole 200 pixels are track, and the slider gets 200 * 20 / 120 = 33.
    // Across the bar it is 12 - 2 = 10 high. The page areas keep the full height, as the add page
    // two lines down shows.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarSlider), QRect(0, 1, 33, 10));
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarGroove), sb.rect);
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarAddPage), QRect(33, 0, 167, 12));
    sb.sliderPosition = 100;
    // At the maximum the slider starts at 200 - 33 = 167 and ends at the edge. The page area
    // before it has to end exactly there.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarSlider), QRect(167, 1, 33, 10));
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarSubPage), QRect(0, 0, 167, 12));
    EXPECT_EQ(s->hitTestComplexControl(QStyle::CC_ScrollBar, &sb, QPoint(180, 5)), QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(s->hitTestComplexControl(QStyle::CC_ScrollBar, &sb, QPoint(2, 5)), QStyle::SC_ScrollBarSubPage);
    sb.pageStep = 1; // a short slider keeps the minimum length
    // The proportional length would be 200 / 101, a single pixel, so the minimum of 25 applies.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarSlider).width(), 25);
    sb.state = QStyle::State_None;
    EXPECT_TRUE(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarSlider).isEmpty());
    // The groove does not depend on the enabled flag; only the slider goes.
    EXPECT_EQ(s->subControlRect(QStyle::CC_ScrollBar, &sb, QStyle::SC_ScrollBarGroove), sb.rect);

    // Slider: groove from the top, square handle across at (thickness - handle) / 2.
    QStyleOptionSlider slider = bar(Qt::Horizontal, QRect(0, 0, 200, 15), 100, 50, 10);
    // The travel is the length less the handle, 187 pixels, and the middle value lands at 93.5,
    // which Qt rounds to 94. Using Qt's own function keeps the expectation in step with its
    // rounding.
    const int pos = QStyle::sliderPositionFromValue(0, 100, 50, 200 - 13);
    EXPECT_EQ(s->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove), QRect(0, 0, 200, 15));
    EXPECT_EQ(s->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle), QRect(pos, 1, 13, 13));
    slider.orientation = Qt::Vertical;
    slider.rect = QRect(0, 0, 15, 200);
    // The vertical slider swaps the two axes: the offset of (15 - 13) / 2 = 1 is now horizontal
    // and the position runs down.
    EXPECT_EQ(s->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle), QRect(1, pos, 13, 13));
    slider.direction = Qt::RightToLeft; // not mirrored
    EXPECT_EQ(s->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle), QRect(1, pos, 13, 13));

    // Shadow group box: measured with a bold copy of the widget's font.
    s = install("ModernDarkShadow", 1.0);
    QStyleOptionGroupBox group;
    group.rect = QRect(0, 0, 200, 100);
    group.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxContents;
    // Without a title the frame starts at the top of the box. Once a text is set it has to move
    // down to make room for the label.
    EXPECT_EQ(s->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxFrame).top(), 0);
    group.text = QStringLiteral("Group");
    group.textAlignment = Qt::AlignLeft;
    EXPECT_GT(s->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxFrame).top(), 0);
    QWidget fontHolder;
    QFont bold = fontHolder.font();
    // The copy must carry the same weight the style uses, or the measured width and height would
    // differ from the label's.
    bold.setWeight(75);
    const QRect label = s->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxLabel, &fontHolder);
    EXPECT_EQ(label.left(), 7);
    EXPECT_EQ(label.height(), QFontMetrics(bold).height());
    // The label is measured with a trailing space after the title. Qt::TextShowMnemonic keeps an
    // ampersand that marks a shortcut key out of the width.
    EXPECT_EQ(label.width(), QFontMetrics(bold).size(Qt::TextShowMnemonic, QStringLiteral("Group ")).width());
}

TEST_F(ModernMetricsTest, SubElementRectangles)
{
    for (double scale : {1.0, 1.5, 2.0}) {
        QStyle* s = install("ModernMidShadow", scale);
        QStyleOption plain;
        plain.rect = QRect(0, 0, 100, 30);
        plain.state = QStyle::State_Horizontal;
        // The handle is 5 thick, at each scale, and starts one pixel in from the corner. The
        // horizontal state makes it upright at the left end; without that flag it lies along the
        // top.
        EXPECT_EQ(s->subElementRect(QStyle::SE_ToolBarHandle, &plain), QRect(1, 1, 5, 29));
        plain.state = QStyle::State_None;
        EXPECT_EQ(s->subElementRect(QStyle::SE_ToolBarHandle, &plain), QRect(QPoint(1, 1), QPoint(99, 5)));
        QStyleOptionComplex pair;
        // These rectangles do scale, each coordinate cut down by itself: 23 * 1.5 = 34.5 gives 34.
        EXPECT_EQ(s->subElementRect(QStyle::SubElement(SE_SmallColorPairCorner), &pair).x(), int(23 * scale));
        EXPECT_EQ(s->subElementRect(QStyle::SubElement(SE_ColorPairBackground), &pair),
                  QRect(int(21 * scale), int(23 * scale), int(38 * scale), int(38 * scale)));
    }
    QStyle* s = install("ModernStyle", 1.0);
    // Tab contents: moved in by 2 by default, by the property rules otherwise.
    QTabWidget tabs;
    QStyleOptionTabWidgetFrame frame;
    frame.rect = QRect(0, 0, 200, 100);
    frame.tabBarSize = QSize(120, 24);
    frame.lineWidth = 1;
    // The pane as the common style gives it, from the default answer.
    const QRect pane = s->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, nullptr).adjusted(-2, -2, 2, 2);
    EXPECT_EQ(s->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, &tabs), pane.adjusted(2, 2, -2, -2));
    tabs.setProperty("rawDialogTabs", true);
    EXPECT_EQ(s->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, &tabs), pane.adjusted(0, 2, 0, -2));
    // Switched off before the next property is tried: a property that is present but false has to
    // count as not set. Otherwise the insets of the raw dialog tabs would hide the others.
    tabs.setProperty("rawDialogTabs", false);
    tabs.setProperty("PrefTab", true);
    EXPECT_EQ(s->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, &tabs), pane.adjusted(1, 0, 0, 0));
    // PrefTab is still true at this point, so the changed result also shows that the shape takes
    // precedence over it. The pane then moves in by one pixel at the top only.
    tabs.setProperty("veltrinShape", QStringLiteral("ScrollOver"));
    EXPECT_EQ(s->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, &tabs), pane.adjusted(0, 1, 0, 0));
    frame.lineWidth = 0; // no frame: the pane as it is
    EXPECT_EQ(s->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, &tabs).left(), 0);
    // A header label rises by 4 under a parent without a bottom border.
    QWidget parent;
    auto* view = new QWidget(&parent);
    QStyleOptionHeader header;
    header.rect = QRect(0, 0, 80, 20);
    const QRect labelRect = s->subElementRect(QStyle::SE_HeaderLabel, &header, view);
    // The property goes on the parent, not on the view that is passed in, so the style has to look
    // one level up. Only the top edge moves, which makes the label 4 pixels higher.
    parent.setProperty("noDownBorder", true);
    EXPECT_EQ(s->subElementRect(QStyle::SE_HeaderLabel, &header, view), labelRect.adjusted(0, -4, 0, 0));
}

// The rounded mask: corners out, the rest in; nothing for an invalid rectangle.
TEST_F(ModernMetricsTest, RoundedWindowMask)
{
    install("ModernDarkShadow", 1.0);
    // A default QRect is invalid, and so is one with a negative width. Both must give an empty
    // region before any rounding is done.
    EXPECT_TRUE(ModernStyle::roundedWindowMask(QRect()).isEmpty());
    EXPECT_TRUE(ModernStyle::roundedWindowMask(QRect(0, 0, -5, 10)).isEmpty());
    const QRegion mask = ModernStyle::roundedWindowMask(QRect(0, 0, 100, 40));
    // The bounding rectangle is unchanged because the straight parts of each side still reach the
    // edge; only the corners are cut.
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 100, 40));
    for (const QPoint& out : {QPoint(0, 0), QPoint(1, 1), QPoint(99, 0), QPoint(0, 39), QPoint(98, 38)})
        EXPECT_FALSE(mask.contains(out)) << out.x() << "," << out.y();
    for (const QPoint& in :
         {QPoint(50, 20), QPoint(20, 0), QPoint(0, 20), QPoint(99, 20), QPoint(50, 39), QPoint(4, 4)})
        EXPECT_TRUE(mask.contains(in)) << in.x() << "," << in.y();
    // Twice the radius at scale 2; the hint hands the mask to title bars only.
    QStyle* s = install("ModernDarkShadow", 2.0);
    QStyleOptionTitleBar title;
    title.rect = QRect(0, 0, 100, 40);
    QStyleHintReturnMask hint;
    EXPECT_EQ(s->styleHint(QStyle::SH_WindowFrame_Mask, &title, nullptr, &hint), 1);
    // The same point 4, 4 is inside the mask at scale 1 and outside it here, so the radius has to
    // follow the current scale.
    EXPECT_FALSE(hint.region.contains(QPoint(4, 4)));
    EXPECT_TRUE(hint.region.contains(QPoint(8, 8)));
    QStyleOption plain;
    plain.rect = title.rect;
    // A recognisable region is put in first, so that leaving it alone can be told apart from
    // writing an empty one. The hint still answers 1 for the plain option.
    hint.region = QRegion(1, 2, 3, 4);
    EXPECT_EQ(s->styleHint(QStyle::SH_WindowFrame_Mask, &plain, nullptr, &hint), 1);
    EXPECT_EQ(hint.region, QRegion(1, 2, 3, 4));
    EXPECT_EQ(s->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition), 1);
}

TEST_F(ModernMetricsTest, TabLayout)
{
    ModernStyle* s = install("ModernStyle", 1.0);
    // An icon made in memory keeps the layout independent of resource files.
    QPixmap square(16, 16);
    square.fill(Qt::red);
    QWidget parent;
    auto* tabBar = new QTabBar(&parent);
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 120, 30);
    tab.shape = QTabBar::RoundedNorth;
    tab.state = QStyle::State_Enabled;
    tab.icon = QIcon(square);
    tab.iconSize = QSize(16, 16);
    QRect text, icon;
    // VSpace 12: the layout box runs from -6 to 35, the icon centred in it.
    s->tabLayout(&tab, tabBar, &text, &icon);
    // The box is 42 high, so the icon of 16 starts at -6 + 13 = 7.
    EXPECT_EQ(icon, QRect(51, 7, 16, 16));
    // The text area keeps the icon's place free at the left, 4 + 16 + 4 = 24, and a padding of 4
    // at the right, 119 - 4 = 115. The next check makes sure that the public style call gives the
    // same rectangle.
    EXPECT_EQ(text, QRect(QPoint(24, -6), QPoint(115, 35)));
    EXPECT_EQ(s->subElementRect(QStyle::SE_TabBarTabText, &tab, tabBar), text);
    // Set on the tab bar's parent. The icon leaves the middle and goes to the left padding of 4,
    // and this property stays on for the rest of the test.
    parent.setProperty("leftTabHeaderIcon", true);
    s->tabLayout(&tab, tabBar, &text, &icon);
    EXPECT_EQ(icon, QRect(4, 7, 16, 16));
    // A close button on the right takes its width and two paddings.
    tab.rightButtonSize = QSize(14, 14);
    s->tabLayout(&tab, tabBar, &text, &icon);
    // The button of 14 and its two paddings of 4 take 22 pixels, so the text ends at 97.
    EXPECT_EQ(text.right(), 119 - (14 + 8));
    // Right to left mirrors the icon.
    tab.direction = Qt::RightToLeft;
    s->tabLayout(&tab, tabBar, &text, &icon);
    // The left position of 4 becomes 120 - 4 - 16 = 100.
    EXPECT_EQ(icon, QRect(100, 7, 16, 16));
}

// A dialog's raw tabs lay their icons out at 32 x 24, scaled.
TEST_F(ModernMetricsTest, RawDialogTabIcons)
{
    // The second case checks that the size is scaled: 32 x 24 times 1.5 is 48 x 36.
    for (auto [scale, size] : {std::pair{1.0, QSize(32, 24)}, std::pair{1.5, QSize(48, 36)}}) {
        QStyle* s = install("ModernDarkShadow", scale);
        // The picture is larger than either target and has the same 4:3 shape, so it can fill the
        // icon area completely. A smaller or square one would leave part of the area unpainted and
        // spoil the measurement.
        QPixmap big(128, 96);
        big.fill(Qt::red);
        QWidget dialog;
        dialog.setProperty("rawDialogTabs", true);
        auto* tabBar = new QTabBar(&dialog);
        QStyleOptionTab tab;
        tab.initFrom(tabBar);
        tab.rect = QRect(0, 0, 160, 70);
        tab.shape = QTabBar::RoundedNorth;
        tab.icon = QIcon(big);
        // The usual icon size is set on purpose to something else; for these tabs it must not be
        // used.
        tab.iconSize = QSize(16, 16);
        QImage image = blankImage(160, 70);
        {
            // The inner block ends the painter before the image is examined. The tab has no text,
            // so the painted area is the icon alone.
            QPainter p(&image);
            s->drawControl(QStyle::CE_TabBarTabLabel, &tab, &p, tabBar);
        }
        EXPECT_EQ(paintedBounds(image).size(), size) << scale;
    }
}

TEST_F(ModernMetricsTest, PolishRoundTrips)
{
    getRobotoFont();
    install("ModernDarkShadow", 1.0);
    QTextEdit edit, framed;
    // Properties that polishing reads have to be set before ensurePolished, because a change made
    // later does not polish the widget again. The same goes for unBoldFont below.
    framed.setProperty("FrameNEED", true);
    QSpinBox spin;
    QTreeView tree;
    QListView list;
    QPushButton push(QStringLiteral("Push")), light(QStringLiteral("Light"));
    light.setProperty("unBoldFont", true);
    QToolBox toolBox;
    QTabWidget tabs;
    for (QWidget* w :
         std::initializer_list<QWidget*>{&edit, &framed, &spin, &tree, &list, &push, &light, &toolBox, &tabs})
        w->ensurePolished();
    EXPECT_EQ(edit.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(framed.frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(spin.font().family(), QStringLiteral("Roboto Medium"));
    // QFont gives back the name that was asked for, while QFontInfo tells which font was really
    // found. Both are checked, since a missing font would pass the first test. Platforms may
    // report Medium in the family or in the style name, so either is accepted.
    const QFontInfo medium(spin.font());
    EXPECT_TRUE(medium.family() == QLatin1String("Roboto Medium") ||
                medium.styleName().contains(QLatin1String("Medium")))
        << medium.family().toStdString() << " " << medium.styleName().toStdString();
    EXPECT_EQ(spin.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(tree.font().weight(), QFont::Bold);
    EXPECT_EQ(push.font().weight(), QFont::Bold);
    EXPECT_EQ(light.font().weight(), QFont::Normal);
    EXPECT_TRUE(tree.testAttribute(Qt::WA_Hover));
    EXPECT_EQ(tabs.palette().color(QPalette::Window), tabs.palette().color(QPalette::Base));

    // Another theme: the edit gets a Panel frame, the spin box the application font.
    install("VeltrinStyle", 1.0);
    EXPECT_EQ(edit.frameShape(), QFrame::Panel);
    EXPECT_EQ(framed.frameShape(), QFrame::Panel);
    EXPECT_EQ(spin.font().family(), QApplication::font().family());
    EXPECT_EQ(spin.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(tree.font().weight(), QFont::Bold); // views stay bold
    EXPECT_EQ(push.font().weight(), QFont::Normal);
    EXPECT_TRUE(tree.testAttribute(Qt::WA_Hover));
    EXPECT_EQ(toolBox.backgroundRole(), QPalette::Button);
}

TEST_F(ModernMetricsTest, PolishButtonIconsAndTopBar)
{
    ModernStyle* s = install("ModernStyle", 1.0);
    QToolButton shaped, plain;
    for (QToolButton* b : {&shaped, &plain})
        b->setProperty("veltrinIcon", QStringLiteral("std/MessageBoxQuestion"));
    shaped.setProperty("veltrinShape", QStringLiteral("ToolButton"));
    const QSize before = plain.iconSize();
    // Polish is called directly, so the buttons need not be shown. It loads the icon named in the
    // property, and only a button that also has a shape gets its icon size changed.
    s->polish(&shaped);
    s->polish(&plain);
    EXPECT_FALSE(shaped.icon().isNull());
    EXPECT_EQ(shaped.iconSize(), QSize(32, 32));
    EXPECT_FALSE(plain.icon().isNull());
    EXPECT_EQ(plain.iconSize(), before); // no shape: the icon size stays
    QWidget top;
    top.setProperty("veltrinShape", QStringLiteral("TopBar"));
    // Margins other than zero are set first, so that the check can tell that polishing cleared
    // them.
    top.setContentsMargins(4, 4, 4, 4);
    s->polish(&top);
    EXPECT_EQ(top.contentsMargins(), QMargins());
    EXPECT_EQ(top.palette().color(QPalette::Disabled, QPalette::Window), QColor(215, 215, 215));
    EXPECT_TRUE(top.autoFillBackground());
}

// With radius 0 the panel is exactly Qt's plain rectangle or shade panel.
TEST_F(ModernMetricsTest, StylePanelMatchesQtsPanels)
{
    install("ModernStyle", 1.0);
    QPalette pal = QApplication::palette();
    const QBrush fill(QColor(30, 160, 90));
    // Runs a paint function on a fresh blank image of fixed size. Two ways of drawing can then be
    // compared pixel by pixel, with nothing left over from an earlier call.
    auto draw = [](auto&& paint) {
        QImage image = blankImage(40, 30);
        QPainter p(&image);
        paint(p);
        return image;
    };
    const QRect r(3, 4, 30, 20);
    // The frame is drawn at several widths, and both with and without a fill: the sunken case
    // passes no brush, the other two do. Equality covers the whole image, so painting outside the
    // rectangle would fail as well.
    for (int lw : {1, 2, 3}) {
        EXPECT_EQ(draw([&](QPainter& p) { ModernStyle::qDrawStylePanel(&p, r, pal, QFrame::Plain, lw, &fill, 0); }),
                  draw([&](QPainter& p) { qDrawPlainRect(&p, r, pal.color(QPalette::Midlight), lw, &fill); }));
        EXPECT_EQ(
            draw([&](QPainter& p) { ModernStyle::qDrawStylePanel(&p, r, pal, QFrame::Sunken, lw, nullptr, 0); }),
            draw([&](QPainter& p) { qDrawShadePanel(&p, r, pal, true, lw, nullptr); }));
        EXPECT_EQ(draw([&](QPainter& p) { ModernStyle::qDrawStylePanel(&p, r, pal, QFrame::Raised, lw, &fill, 0); }),
                  draw([&](QPainter& p) { qDrawShadePanel(&p, r, pal, false, lw, &fill); }));
    }
    // Rounded and sunken: dark on the top edge, light on the bottom edge.
    pal.setColor(QPalette::Dark, QColor(10, 20, 30));
    pal.setColor(QPalette::Light, QColor(200, 210, 220));
    const QImage rounded =
        draw([&](QPainter& p) { ModernStyle::qDrawStylePanel(&p, r, pal, QFrame::Sunken, 1, nullptr, 4); });
    // The rectangle covers the rows 4 to 23 and the columns 3 to 32. Column 18 is well away from
    // the corners, so only the straight edges are read.
    EXPECT_EQ(rounded.pixelColor(18, 4), QColor(10, 20, 30));
    EXPECT_EQ(rounded.pixelColor(18, 23), QColor(200, 210, 220));
    EXPECT_EQ(qAlpha(rounded.pixel(3, 4)), 0); // the corner is round
    // Has to exist before the calls it watches. An empty rectangle paints nothing and stays
    // silent, while a negative line width is reported as a warning. The order matters, because the
    // check for no warnings comes before the call that causes one.
    MessageCapture capture;
    EXPECT_TRUE(paintedBounds(draw([&](QPainter& p) {
                    ModernStyle::qDrawStylePanel(&p, QRect(3, 4, 0, 20), pal, QFrame::Sunken, 1, nullptr, 4);
                })).isEmpty());
    EXPECT_TRUE(capture.warnings().isEmpty());
    draw([&](QPainter& p) { ModernStyle::qDrawStylePanel(&p, r, pal, QFrame::Plain, -1, nullptr, 4); });
    EXPECT_TRUE(capture.contains(QStringLiteral("qDrawStylePanel: Invalid parameters")));
}

// Each pixel as QColor::lighter gives it; the image centred with halves rounded up.
TEST_F(ModernMetricsTest, LightenedPixmap)
{
    install("ModernGray", 1.0);
    // Removes entries from earlier tests, so that the lightened copy found further down must come
    // from this one.
    QPixmapCache::clear();
    const QString path = QStringLiteral(":/Styles/test/lighten-me.png");
    QImage source(15, 9, QImage::Format_ARGB32);
    source.fill(QColor(100, 50, 20));
    source.setPixelColor(0, 0, QColor(30, 60, 90, 128));
    // The picture is put into the cache under its path, and the drawing function finds it there
    // instead of loading a file.
    QPixmapCache::insert(path, QPixmap::fromImage(source));
    QImage image = blankImage(40, 40);
    {
        QPainter p(&image);
        ModernStyle::drawLightenedPixmap(&p, path, 150, 10, 10);
    }
    // The picture is centred on 10, 10. Half of 15 is 7.5 and half of 9 is 4.5, so the corner
    // would be at 2.5, 5.5 and moves to 3, 6.
    EXPECT_EQ(paintedBounds(image), QRect(3, 6, 15, 9));
    EXPECT_EQ(image.pixelColor(8, 10), QColor(100, 50, 20).lighter(150));
    QColor half = QColor(30, 60, 90).lighter(150);
    // Lightening changes the colour but not the transparency. The blue value is compared with a
    // tolerance of 2, since storing a half-transparent colour premultiplied loses some precision.
    EXPECT_EQ(qAlpha(image.pixel(3, 6)), 128);
    EXPECT_NEAR(image.convertToFormat(QImage::Format_ARGB32).pixelColor(3, 6).blue(), half.blue(), 2);
    QPixmap cached;
    // The lightened copy is kept under its own key, path plus factor. The original entry stays as
    // it was, which the next drawing with factor 100 relies on.
    EXPECT_TRUE(QPixmapCache::find(path + QStringLiteral("@lighter150"), &cached));
    image = blankImage(40, 40);
    {
        QPainter p(&image);
        ModernStyle::drawLightenedPixmap(&p, path, 100, 10, 10);
        // Drawn at the same place right after the first picture. A missing file must leave the
        // image untouched, so the pixel checked below still has the original colour.
        ModernStyle::drawLightenedPixmap(&p, QStringLiteral(":/Styles/test/missing.svg"), 150, 10, 10);
    }
    EXPECT_EQ(image.pixelColor(8, 10), QColor(100, 50, 20));
    // The arrows of every Modern folder load under their path.
    for (const char* theme :
         {"ModernStyle", "ModernGray", "ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"}) {
        for (const char* state : {"normal", "checked", "disabled"}) {
            const QString name = QStringLiteral("arrow_down-%1.svg").arg(QLatin1String(state));
            const QString folder = QStringLiteral(":/Styles/%1/").arg(QLatin1String(theme));
            EXPECT_TRUE(ModernStyle::cachePixmap(folder + QStringLiteral("components/") + name))
                << theme << " " << state;
            // The shadow themes have a second set of arrows for the top bar. The plain modern ones
            // do not, and the last check confirms that a missing file gives false.
            if (QByteArray(theme).endsWith("Shadow")) {
                EXPECT_TRUE(ModernStyle::cachePixmap(folder + QStringLiteral("topbar/") + name))
                    << theme << " " << state;
            }
        }
    }
    EXPECT_FALSE(ModernStyle::cachePixmap(QStringLiteral(":/Styles/ModernStyle/topbar/arrow_down-normal.svg")));
}
