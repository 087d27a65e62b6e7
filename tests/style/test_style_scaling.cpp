// Widget scaling without drift, relayout, the application font and
// fake-disabled widgets.
#include "StyleTestSupport.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>

using namespace Veltrin::Style;

// The first scaling stores a widget's own sizes in dynamic properties, and later calls multiply
// those stored values instead of the current size. The factor can therefore go up, down or repeat
// without the result wandering.
TEST_F(StyleAppTest, WidgetSizesScaleFromTheirDesignValues)
{
    QWidget w;
    w.setMinimumSize(100, 20);
    // This maximum stays below Qt's largest widget size, 16777215, at 1.5 but passes it at 2.0:
    // 15000000 is applied as it is, 20000000 is cut to the limit.
    w.setMaximumSize(10000000, 30);
    scaleWidget(&w, false, 1.5);
    EXPECT_EQ(w.minimumSize(), QSize(150, 30));
    EXPECT_EQ(w.property("MinSizeScaled").toSize(), QSize(100, 20));
    EXPECT_EQ(w.maximumSize(), QSize(15000000, 45));
    scaleWidget(&w, false, 2.0);
    EXPECT_EQ(w.minimumSize(), QSize(200, 40));
    EXPECT_EQ(w.maximumSize(), QSize(16777215, 60));
    // Back at 1.0 the maximum is 10000000 again, so the cut at 2.0 touched the applied size and
    // not the stored one.
    scaleWidget(&w, false, 1.0);
    EXPECT_EQ(w.minimumSize(), QSize(100, 20));
    EXPECT_EQ(w.maximumSize(), QSize(10000000, 30));
    for (int i = 0; i < 5; ++i)
        scaleWidget(&w, false, 1.25); // no drift
    // Five calls that each worked from the current size would end near 305 x 61; from the stored
    // 100 x 20 the answer stays 125 x 25.
    EXPECT_EQ(w.minimumSize(), QSize(125, 25));

    // A widget whose limits were never set gets no stored sizes, even at 2.0, so Qt's default
    // limits are not mistaken for design values.
    QWidget plain;
    scaleWidget(&plain, true, 2.0);
    EXPECT_FALSE(plain.property("MinSizeScaled").isValid());
    EXPECT_FALSE(plain.property("MaxSizeScaled").isValid());
    // Here a size is set but the factor is 1.0 and nothing was scaled before, so nothing needs to
    // be recorded.
    QWidget untouched;
    untouched.setMinimumSize(10, 10);
    scaleWidget(&untouched, false, 1.0);
    EXPECT_FALSE(untouched.property("MinSizeScaled").isValid());
}

// The mark on a widget covers that widget's own sizes. Its layout and its children carry marks of
// their own and keep scaling until they are marked too.
TEST_F(StyleAppTest, IgnoreScaleRecursionAndLayouts)
{
    QWidget top;
    top.setMinimumSize(10, 10);
    setIgnoreScale(&top, true, false);
    auto* layout = new QHBoxLayout(&top);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(4);
    auto* child = new QLabel(&top);
    child->setMinimumSize(20, 20);
    layout->addWidget(child);
    scaleWidget(&top, false, 2.0);
    EXPECT_EQ(top.minimumSize(), QSize(10, 10));                    // marked: kept
    EXPECT_EQ(child->minimumSize(), QSize(20, 20));                 // not recursive: child kept
    EXPECT_EQ(layout->contentsMargins(), QMargins(18, 18, 18, 18)); // its layout scaled anyway
    EXPECT_EQ(layout->spacing(), 8);
    // The recursive call passes through the marked parent to the unmarked child: 20 * 1.25 = 25.
    // The margins start from the stored 9 and not from the current 18, giving 11.25, which loses
    // its fraction.
    scaleWidget(&top, true, 1.25);
    EXPECT_EQ(child->minimumSize(), QSize(25, 25));
    EXPECT_EQ(layout->contentsMargins(), QMargins(11, 11, 11, 11));
    // The QRect is only a holder for four margin numbers, not an area. It still has the design
    // values after two scalings.
    EXPECT_EQ(layout->property("MarginsScaled").toRect(), QRect(9, 9, 9, 9));
    // A marked layout is frozen at what it currently has: the margins stay 11 at 2.0 instead of
    // becoming 18 or falling back to 9.
    setIgnoreScale(layout, true, false);
    scaleWidget(&top, true, 2.0);
    EXPECT_EQ(layout->contentsMargins(), QMargins(11, 11, 11, 11));
    // Unmarking recursively from the widget also reaches the layout. The property is removed, not
    // set to false, so a check for its validity is enough.
    setIgnoreScale(&top, false, true);
    EXPECT_FALSE(top.property("IgnoreScale").isValid());
    EXPECT_FALSE(layout->property("IgnoreScale").isValid());
}

TEST_F(StyleAppTest, GridAndFormLayouts)
{
    QWidget w;
    auto* grid = new QGridLayout(&w);
    // In Qt a negative spacing leaves the choice to the style. It is stored as -1, so the design
    // record still tells "not set" from a real distance.
    grid->setVerticalSpacing(-1);
    grid->setHorizontalSpacing(5);
    for (int r = 0; r < 3; ++r)
        grid->addWidget(new QLabel(&w), r, 0);
    grid->setRowMinimumHeight(1, 24);
    scaleLayout(grid, 2.0);
    // Minimum row heights are stored as one comma-separated text with an entry for each row; only
    // row 1 has a height, 24, which becomes 48.
    EXPECT_EQ(grid->property("MinRowScaled").toString(), "0,24,0");
    EXPECT_EQ(grid->rowMinimumHeight(1), 48);
    EXPECT_EQ(grid->property("HSpacingScaled").toInt(), 5);
    EXPECT_EQ(grid->horizontalSpacing(), 10);
    EXPECT_EQ(grid->property("VSpacingScaled").toInt(), -1);
    EXPECT_EQ(grid->property("MinColumnScaled").toString(), "0");
    grid->addWidget(new QLabel(&w), 3, 0); // the grid grew: stored rows no longer match
    scaleLayout(grid, 1.0);
    // Four rows against three stored entries: the heights are left as they are, while the spacing,
    // stored separately, still returns to its design value of 5.
    EXPECT_EQ(grid->rowMinimumHeight(1), 48);
    EXPECT_EQ(grid->horizontalSpacing(), 5);

    QWidget f;
    auto* form = new QFormLayout(&f);
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(3);
    scaleLayout(form, 1.5);
    EXPECT_EQ(form->horizontalSpacing(), 9);
    // 3 * 1.5 = 4.5 becomes 4: fractions are dropped, not rounded up.
    EXPECT_EQ(form->verticalSpacing(), 4);
    scaleLayout(nullptr, 2.0);
}

TEST_F(StyleAppTest, SeparatorLinesAndRelayout)
{
    QFrame line;
    line.setFrameStyle(int(QFrame::HLine) | int(QFrame::Sunken));
    // The flag decides whether the line's thickness is exempt from scaling. With true it stays one
    // pixel at 2.0; with false, as for the vertical line below, it grows to two. A horizontal line
    // is limited in height, a vertical one in width.
    makeSeparatorLine(&line, true);
    EXPECT_EQ(line.frameShadow(), QFrame::Plain);
    EXPECT_EQ(line.minimumHeight(), 1);
    EXPECT_EQ(line.maximumHeight(), 1);
    scaleWidget(&line, true, 2.0);
    EXPECT_EQ(line.maximumHeight(), 1);
    QFrame vline;
    vline.setFrameShape(QFrame::VLine);
    makeSeparatorLine(&vline, false);
    EXPECT_EQ(vline.maximumWidth(), 1);
    scaleWidget(&vline, true, 2.0);
    EXPECT_EQ(vline.maximumWidth(), 2);

    QWidget top;
    auto* outer = new QHBoxLayout(&top);
    // An inner layout gives the relayout a level to descend into; a null layout must also be
    // accepted.
    auto* inner = new QHBoxLayout;
    outer->addLayout(inner);
    auto* label = new QLabel(QStringLiteral("text"), &top);
    inner->addWidget(label);
    relayoutWidget(&top);
    relayoutLayout(nullptr);
    EXPECT_TRUE(outer->geometry().isValid() || !top.isVisible());
}

// A window built after the theme was set takes the scale as a whole when it
// is first shown: its size, its widgets' design sizes and its layout's
// margins, in the classic and the Modern themes alike, and only once.
TEST_F(StyleAppTest, WindowsBuiltAfterTheThemeTakeTheScale)
{
    for (const char* theme : {"VeltrinStyle", "DarkStyle", "ModernStyle", "ModernDarkShadow"}) {
        // The theme goes in before the window exists, so applyStyle cannot have scaled it; the
        // sizes expected below come from showing it.
        applyStyle(createStyle(QString::fromLatin1(theme)), 1.5);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(4, 4, 4, 4);
        auto* child = new QFrame(&window);
        child->setMinimumSize(40, 20);
        layout->addWidget(child);
        window.resize(200, 100);
        window.show();
        EXPECT_EQ(window.size(), QSize(300, 150)) << theme;
        EXPECT_EQ(child->minimumSize(), QSize(60, 30)) << theme;
        EXPECT_EQ(layout->contentsMargins(), QMargins(6, 6, 6, 6)) << theme;
        window.hide();
        window.show(); // shown again: nothing grows further
        EXPECT_EQ(window.size(), QSize(300, 150)) << theme;
        // A window that sizes itself for the scale says so, and one whose
        // geometry was restored (placed as well as sized) keeps it.
        QWidget own, restored;
        // Without the mark this window would grow to 450 x 225.
        setIgnoreScale(&own, true, false);
        own.resize(300, 150);
        own.show();
        EXPECT_EQ(own.size(), QSize(300, 150)) << theme;
        // Unlike resize, setGeometry also gives the window a position, and that sets it apart from
        // the first window.
        restored.setGeometry(40, 40, 300, 150);
        restored.show();
        EXPECT_EQ(restored.size(), QSize(300, 150)) << theme;
    }
}

TEST_F(StyleAppTest, ApplicationFontFollowsTheScale)
{
    // With no stored size the base is 12 pixels, which the call then records: 12 * 2.0 = 24. A
    // size already stored, such as 13 below, is used instead: 13 * 1.5 = 19.5, applied as 19.
    app->setProperty("FontSizeScaled", QVariant());
    applyStyle(createStyle(QStringLiteral("DarkStyle")), 2.0);
    EXPECT_EQ(app->property("FontSizeScaled").toInt(), 12);
    EXPECT_EQ(QApplication::font().pixelSize(), 24);
    app->setProperty("FontSizeScaled", 13);
    applyStyle(createStyle(QStringLiteral("DarkStyle")), 1.5);
    EXPECT_EQ(QApplication::font().pixelSize(), 19);
    app->setProperty("FontSizeScaled", QVariant());
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 1.0);
    EXPECT_EQ(QApplication::font().pixelSize(), 12);
}

TEST_F(StyleAppTest, FakeDisabledWidgets)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* box = new QCheckBox(panel);
    auto* own = new QWidget(panel);
    auto* ownChild = new QWidget(own);
    // Setting a palette explicitly makes Qt flag the widget with WA_SetPalette, so it no longer
    // simply follows its parent.
    own->setPalette(QPalette(Qt::yellow));
    EXPECT_FALSE(isFakeDisabled(box));
    // The mark sits two levels above the check box, so the question has to be answered by looking
    // up through the parents.
    window.setProperty("FakeDisabled", 1);
    EXPECT_TRUE(isFakeDisabled(box));
    box->setEnabled(false); // explicitly disabled without the mark
    EXPECT_FALSE(isFakeDisabled(box));
    box->setEnabled(true);
    // Setting an invalid QVariant removes a dynamic property in Qt.
    window.setProperty("FakeDisabled", QVariant());
    EXPECT_FALSE(isFakeDisabled(nullptr));

    setFakeDisabled(panel, 1, true);
    EXPECT_EQ(panel->property("FakeDisabled").toInt(), 1);
    EXPECT_EQ(panel->property("FakePalette").toInt(), 1);
    const QPalette fake = panel->palette();
    // The fake palette copies the active colours into the disabled group, so a widget that Qt
    // paints as disabled looks live.
    EXPECT_EQ(fake.color(QPalette::Disabled, QPalette::WindowText),
              fake.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(fake.color(QPalette::Disabled, QPalette::ToolTipText),
              fake.color(QPalette::Active, QPalette::ToolTipText));
    EXPECT_FALSE(own->property("FakePalette").isValid()); // own palette: left alone with its subtree
    EXPECT_FALSE(ownChild->property("FakePalette").isValid());
    EXPECT_EQ(own->palette().color(QPalette::Window), QColor(Qt::yellow));
    // Taking the mark off also gives up the palette. With WA_SetPalette cleared, the panel
    // inherits from its parent again.
    setFakeDisabled(panel, -1, true);
    EXPECT_FALSE(panel->property("FakeDisabled").isValid());
    EXPECT_FALSE(panel->property("FakePalette").isValid());
    EXPECT_FALSE(panel->testAttribute(Qt::WA_SetPalette));
    setFakeDisabled(panel, 0, true);
    EXPECT_FALSE(panel->property("FakeDisabled").isValid());
    setFakeDisabled(nullptr, 1, true);

    auto* off = new QCheckBox(panel);
    off->setEnabled(false);
    // A child that is disabled in its own right gets the style's standard palette, so it still
    // looks disabled. It carries FakePalette all the same, which lets the restore find it.
    applyFakePalette(panel, fake, true);
    EXPECT_EQ(off->property("FakePalette").toInt(), 1);
    EXPECT_EQ(off->palette(), QApplication::style()->standardPalette());
    restoreFakePalette(panel, true);
    EXPECT_FALSE(off->property("FakePalette").isValid());
}

// The painters draw a fake-disabled control as enabled and hand the option back unchanged.
TEST_F(StyleAppTest, FakeDisabledControlsPaintEnabled)
{
    QWidget window;
    auto* box = new QCheckBox(&window);
    window.setProperty("FakeDisabled", 1);
    QStyleOptionButton option;
    option.initFrom(box);
    // The box itself is enabled, so initFrom sets the enabled state; the disabled look is put into
    // the option by hand.
    option.state &= ~QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.rect = QRect(0, 0, 13, 13);
    QImage drawn(13, 13, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must have finished before the image is
        // read.
        QPainter p(&drawn);
        // The box is passed along because the FakeDisabled mark can only be found through the
        // widget, not through the option.
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, box);
    }
    EXPECT_FALSE(option.state & QStyle::State_Enabled);
    EXPECT_EQ(option.palette.currentColorGroup(), QPalette::Disabled);
    QPixmap enabled;
    ASSERT_TRUE(qobject_cast<VeltrinStyle*>(QApplication::style())->loadPixmap("skin/checkbox-normal.svg", &enabled));
    // Images compare equal only with the same size and pixels, so both sides use one format and
    // the 13 x 13 area has to match the pixmap.
    EXPECT_EQ(drawn, enabled.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
