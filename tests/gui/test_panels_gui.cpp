// The rows, popups, rollups, tool palette and sliders of the window framework
// driven as a user would, under Xvfb at interface scales 1 and 1.5
// (screenshots in build/screenshots/window-framework/).
#include "FrameworkShots.h"
#include "StyleTestSupport.h"
#include "gui/LabelText.h"
#include "gui/Param.h"
#include "gui/PopupDialog.h"
#include "gui/PressSlider.h"
#include "gui/RangeGradientSlider.h"
#include "gui/RollupBar.h"
#include "gui/RollupBox.h"
#include "gui/SliderAndSpinBox.h"
#include "gui/SpinBoxBuster.h"
#include "gui/ToolPalette.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

using namespace Veltrin::GUI;
using namespace Veltrin::Style;
using namespace FrameworkDriving;

namespace {

// Fixture for the tests whose expected numbers do not depend on the interface scale; they run
// once, with whatever style the base fixture sets up.
class PanelsGuiTest : public StyleAppTest {};

// Each TEST_P on this fixture runs once for every scale listed in the instantiation at the end of
// the file. Pixel sizes expected in these tests therefore have to be multiplied by GetParam().
class PanelScaleTest : public StyleAppTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called by hand, and it comes first
        // so that the scaled style goes on top of what the base sets up.
        StyleAppTest::SetUp();
        applyStyle(createStyle(QStringLiteral("VeltrinStyle")), GetParam());
    }
};

// The x of a slider position along a PressSlider's track.
QPoint sliderPoint(PressSlider* slider, int value)
{
    // Scans from the left at mid-height and returns the first x whose value reaches the wanted
    // one. This relies on valueAt not falling as x grows. If a pixel is worth more than one value,
    // the point found can lie slightly above the request, which is why callers compare with a
    // tolerance.
    for (int x = 0; x < slider->width(); ++x)
        if (slider->valueAt(QPoint(x, slider->height() / 2)) >= value)
            return QPoint(x, slider->height() / 2);
    // No pixel reached the value, so the rightmost one is the closest there is.
    return QPoint(slider->width() - 1, slider->height() / 2);
}

// Sends a lone key press straight to the widget, without a release and without going through the
// window system's focus. It can therefore reach a hidden widget, which some tests below depend on.
// sendEvent returns after the event was handled and does not take ownership, so the event can live
// on the stack.
void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(w, &press);
}

} // namespace

// ---- parameter row ---------------------------------------------------------

TEST_P(PanelScaleTest, ParamHeldDragReportsOnceAfterAPause)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* row = new Param(&window);
    row->setText(QStringLiteral("Radius, px"));
    row->setSuffix(QStringLiteral("px"));
    row->setRange(1, 100);
    layout->addWidget(row);
    window.resize(320, 80);
    QSignalSpy changed(row, &Param::valueChanged), finalized(row, &Param::finalizedValue);
    row->setValue(20);
    ASSERT_EQ(changed.count(), 1); // the first value is always reported
    // Setting the same value again is silent: the count stays at the one report from the first
    // call.
    row->setValue(20);
    EXPECT_EQ(changed.count(), 1);
    showActive(&window);
    // The caption is cut at the comma, so the unit in the text does not show in the label.
    EXPECT_EQ(row->form()->label->text(), QStringLiteral("Radius"));
    // The range 1 to 100 has 100 values, which take the slider positions 0 to 99. Position 49 is
    // thus value 50, and the two scale calls below must undo each other.
    EXPECT_EQ(row->form()->slider->maximum(), 99);
    EXPECT_EQ(row->scale().toValue(49), 50);
    EXPECT_EQ(row->scale().toPosition(50), 49);
    saveShot(&window, QStringLiteral("param"), GetParam());

    PressSlider* slider = row->form()->slider;
    changed.clear();
    // The points depend on the laid-out width of the slider, so they can be worked out only after
    // the window is shown. The numbers 30 and 60 are slider positions, not values of the row.
    const QPoint a = sliderPoint(slider, 30), b = sliderPoint(slider, 60);
    pointerTo(slider, a);
    // The steps are sent one by one instead of through dragPath, because the button has to stay
    // down while the test waits for the report.
    mouse(slider, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    mouse(slider, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_EQ(changed.count(), 0);                       // the hand has not rested yet
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 3000); // one report after 8 idle ticks
    const int rested = changed[0][0].toInt();
    EXPECT_EQ(rested, row->value());
    // Position 60 stands for value 61 in a range that starts at 1; the tolerance of 2 covers the
    // rounding to whole pixels.
    EXPECT_NEAR(rested, 61, 2);
    // The button is still down and the pointer still rests. A further wait must not bring a second
    // report of the same value.
    QTest::qWait(300);
    EXPECT_EQ(changed.count(), 1);
    // The value was reported during the rest, so the release adds no valueChanged and only sends
    // finalizedValue, with the same number.
    mouse(slider, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized[0][0].toInt(), rested);

    // A press and release at the handle without a move: only finalizedValue.
    changed.clear();
    finalized.clear();
    const QPoint at = sliderPoint(slider, slider->value());
    mouse(slider, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(slider, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(finalized.count(), 1);

    // A fast drag reports at the release.
    changed.clear();
    dragPath(slider, {sliderPoint(slider, 10), sliderPoint(slider, 40), sliderPoint(slider, 80)});
    // The whole path runs without a rest, so the stops at 10 and 40 are never reported and the
    // single report carries the end value.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), row->value());
}

TEST_F(PanelsGuiTest, ParamMappingsAndDegenerateRange)
{
    Param row;
    row.setRange(1, 100);
    // With a lower bound of 1 a value is its position plus 1. Both ends and one inner pair are
    // checked in both directions, so an off-by-one in either mapping would show.
    for (auto [position, value] : {std::pair{0, 1}, {49, 50}, {99, 100}}) {
        EXPECT_EQ(row.scale().toValue(position), value);
        EXPECT_EQ(row.scale().toPosition(value), position);
    }
    // Equal bounds: one position, one value; nothing divides by zero.
    row.setRange(5, 5);
    EXPECT_EQ(row.scale().toPosition(5), 0);
    EXPECT_EQ(row.scale().toValue(0), 5);
    row.setValue(5);
    // Calls the slot directly with the only position there is; the value must come back as 5 and
    // not drift off the range.
    row.OnSliderChanged(0);
    EXPECT_EQ(row.value(), 5);
    // The identity of a fresh row; negative values round away from zero.
    const Param::DrawingScaleBase identity(0, 0, 0), half(201, 101, -50);
    // In the second scale one position is worth half a value, counted from -50. Position 3 is 1.5
    // values up and rounds to 2, giving -48, while value -49 is one value up and so lies at
    // position 2.
    EXPECT_EQ(identity.toValue(7), 7);
    EXPECT_EQ(half.toValue(-1), -51); // -50 + round(-0.5)
    EXPECT_EQ(half.toPosition(-49), 2);
    EXPECT_EQ(half.toValue(3), -48); // -50 + round(1.5)
    // Captions lose their unit; the suffix goes into the spin box.
    struct Caption {
        const char* in;
        const char* out;
    } captions[] = {
        {"Opacity, %", "Opacity"}, {"Angle (deg)", "Angle "}, {"Amount, x (fine)", "Amount, x "}, {"Plain", "Plain"}};
    // A bracket wins over a comma: "Amount, x (fine)" is cut at the bracket and keeps its comma,
    // while "Opacity, %" has no bracket and is cut at the comma. The space before a bracket stays,
    // hence "Angle " with a trailing blank.
    for (const Caption& c : captions) {
        row.setText(QString::fromUtf8(c.in));
        EXPECT_EQ(row.form()->label->text(), QString::fromUtf8(c.out));
    }
    // The spin box puts a space between number and unit, so "%" arrives there as " %".
    row.setSuffix(QStringLiteral("%"));
    EXPECT_EQ(row.form()->spinBox->suffix(), QStringLiteral(" %"));
    EXPECT_EQ(row.suffix(), QString());
}

// ---- popups ----------------------------------------------------------------

TEST_F(PanelsGuiTest, PopupDeactivationRules)
{
    // The window that takes the activation away. It stands at x 900, well clear of the popups,
    // which open at 100, 100 and are 200 pixels wide.
    QWidget other;
    other.setGeometry(900, 100, 200, 150);
    showActive(&other);
    // Waits until the popup is really active, since it can only lose an activation it has had. A
    // failed ASSERT_TRUE returns from this lambda alone, not from the test that calls it.
    auto openPopup = [](PopupDialog& popup) {
        popup.resize(200, 120);
        PopupDialog::showAt(&popup, QPoint(100, 100));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    };
    // Plain: losing the activation accepts.
    {
        // Each rule gets a popup in a block of its own, so its property settings and signal counts
        // end with the block and cannot affect the next rule.
        PopupDialog popup;
        QSignalSpy finished(&popup, &PopupDialog::finished), accepted(&popup, &PopupDialog::accepted);
        openPopup(popup);
        other.activateWindow();
        QTest::qWait(100);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished[0][0].toInt(), 1);
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_FALSE(popup.isVisible());
    }
    // IgnoreWidget: the popup takes the activation back.
    {
        PopupDialog popup;
        // The property is stored as a QWidget*, which is why the template argument is spelled out:
        // a plain conversion of &other would not say which pointer type the variant holds.
        popup.setProperty("IgnoreWidget", QVariant::fromValue<QWidget*>(&other));
        QSignalSpy finished(&popup, &PopupDialog::finished);
        openPopup(popup);
        other.activateWindow();
        // The activation has to travel to the other window and back again, so the wait is longer
        // than in the plain case.
        QTest::qWait(150);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_TRUE(popup.isVisible());
        EXPECT_TRUE(popup.isActiveWindow());
    }
    // IgnoreAll: nothing closes it.
    {
        PopupDialog popup;
        popup.setProperty("IgnoreAll", true);
        QSignalSpy finished(&popup, &PopupDialog::finished);
        openPopup(popup);
        other.activateWindow();
        QTest::qWait(100);
        EXPECT_EQ(finished.count(), 0);
    }
    // A window opened from the popup keeps it open.
    {
        PopupDialog popup;
        QSignalSpy finished(&popup, &PopupDialog::finished);
        openPopup(popup);
        // The popup is its parent, but Qt::Window makes it a top-level window with an activation
        // of its own. Declared after the popup, it is destroyed first and is never deleted a
        // second time by its parent.
        QWidget child(&popup, Qt::Window);
        child.setGeometry(400, 400, 150, 100);
        showActive(&child);
        QTest::qWait(50);
        EXPECT_EQ(finished.count(), 0);
        child.close();
    }
    // Deferred: the close comes 16 ms after the deactivation.
    {
        PopupDialog popup;
        popup.SetDeferredDeactivation();
        QSignalSpy finished(&popup, &PopupDialog::finished);
        openPopup(popup);
        EXPECT_TRUE(popup.NoDeactivationPending());
        other.activateWindow();
        // The pending state lasts only about 16 ms and can be over before the test looks. Either
        // sight of it counts: still pending, or already finished.
        QTRY_VERIFY_WITH_TIMEOUT(!popup.NoDeactivationPending() || finished.count() == 1, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 1000);
        // Closing also ends the pending state, so the popup is back where it was before the
        // deactivation.
        EXPECT_TRUE(popup.NoDeactivationPending());
    }
}

TEST_F(PanelsGuiTest, PopupKeysAndFitToScreen)
{
    // One popup is shown again and again here, so the counts add up: Escape gives the first
    // finished, Return the second, and the two loop rounds add two more accepted.
    PopupDialog popup;
    popup.resize(200, 100);
    QSignalSpy finished(&popup, &PopupDialog::finished), rejected(&popup, &PopupDialog::rejected),
        accepted(&popup, &PopupDialog::accepted);
    PopupDialog::showAt(&popup, QPoint(200, 200));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(rejected.count(), 1);
    PopupDialog::showAt(&popup, QPoint(200, 200));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    QTest::keyClick(&popup, Qt::Key_Return);
    // Sent directly because the popup is already hidden and would get no key from the window
    // system. The counts below must not move for it.
    key(&popup, Qt::Key_Return); // ignored until shown again
    EXPECT_EQ(finished.count(), 2);
    EXPECT_EQ(finished[1][0].toInt(), 1);
    EXPECT_EQ(accepted.count(), 1);
    // Keypad Enter and Control with the period both accept. The keys are cast to int so that the
    // pairs in the list share one type.
    for (auto [k, mods] : {std::pair{int(Qt::Key_Enter), Qt::KeyboardModifiers(Qt::KeypadModifier)},
                           {int(Qt::Key_Period), Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        PopupDialog::showAt(&popup, QPoint(200, 200));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
        // The same key is sent twice: while the keyboard is ignored the popup stays open, and once
        // it is enabled again the key closes it.
        popup.SetIgnoreKeyboard();
        key(&popup, k, mods);
        EXPECT_TRUE(popup.isVisible());
        popup.SetEnabledKeyboard();
        key(&popup, k, mods);
        EXPECT_FALSE(popup.isVisible());
    }
    // One from Return and one from each of the two loop rounds.
    EXPECT_EQ(accepted.count(), 3);
    // Movable popups follow the pointer's global motion; mode 1 drags by the body.
    for (int mode : {0, 1}) {
        PopupDialog dragged(nullptr, mode);
        // Mode 0 is dragged because it is made movable. Mode 1 has that switched off and must move
        // all the same.
        dragged.SetMovable(mode == 0);
        dragged.resize(150, 80);
        PopupDialog::showAt(&dragged, QPoint(300, 300));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dragged));
        const QPoint start = dragged.pos();
        mouse(&dragged, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
        mouse(&dragged, QEvent::MouseMove, QPoint(50, 40), Qt::NoButton, Qt::LeftButton);
        mouse(&dragged, QEvent::MouseButtonRelease, QPoint(50, 40), Qt::LeftButton, Qt::NoButton);
        // The pointer went from 20, 20 to 50, 40, so the window has to move by 30, 20, and the
        // release must add nothing to it.
        EXPECT_EQ(dragged.pos(), start + QPoint(30, 20)) << mode;
    }

    // Without a panel there is nothing to place, and the result is a rectangle with negative width
    // and height, which QRect counts as invalid.
    EXPECT_EQ(PopupDialog::fitToScreen(QPoint(), nullptr), QRect(0, 0, -1, -1));
    QWidget panel;
    panel.setMinimumSize(180, 90);
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = PopupDialog::fitToScreen(a.center(), &panel).size();
    EXPECT_EQ(PopupDialog::fitToScreen(a.center(), &panel).topLeft(), a.center());
    // The rectangle is pushed left until two pixel columns stay free. On a screen 1920 wide that
    // starts at 0, right() is 1919, so left plus width must be 1918: a panel 180 wide covers 1738
    // to 1917.
    const QRect right = PopupDialog::fitToScreen(QPoint(a.right() - 1, a.top() + 50), &panel);
    EXPECT_EQ(right.left() + right.width(), a.right() - 1);
    // The same margin applies at the bottom. With a height of 1080 bottom() is 1079, and a panel
    // 90 high ends up with its top at 988.
    const QRect low = PopupDialog::fitToScreen(QPoint(a.left() + 50, a.bottom()), &panel);
    EXPECT_EQ(low.top() + low.height(), a.bottom() - 1);
    EXPECT_EQ(PopupDialog::fitToScreen(QPoint(a.left(), a.top()), &panel).topLeft(), a.topLeft() + QPoint(2, 2));
    // A panel wider than the screen cannot keep both margins. The left one wins, so its start
    // stays visible and the overhang is on the right.
    panel.setMinimumSize(a.width() + 100, 50);
    EXPECT_EQ(PopupDialog::fitToScreen(QPoint(a.left() + 40, a.top() + 40), &panel).left(), a.left() + 2);
    EXPECT_EQ(size, QSize(180, 90));
}

TEST_F(PanelsGuiTest, ContextUiEventKeys)
{
    QWidget owner;
    QWidget panel(&owner, Qt::Tool | Qt::FramelessWindowHint);
    panel.resize(150, 80);
    // The filter belongs to the owner but lives on the stack. Declared last, it is destroyed first
    // and leaves its parent's list of children; in the reverse order the owner would delete a
    // stack object.
    ContextUiEvent filter(&owner);
    panel.installEventFilter(&filter);
    QSignalSpy accept(&filter, &ContextUiEvent::accept);
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        // The argument expected with accept. Control with the period gives false here, whereas it
        // accepts a PopupDialog.
        bool keep;
    } cases[] = {{Qt::Key_Escape, Qt::NoModifier, false},
                 {Qt::Key_Return, Qt::NoModifier, true},
                 {Qt::Key_Enter, Qt::NoModifier, true},
                 {Qt::Key_Enter, Qt::KeypadModifier, true},
                 {Qt::Key_Period, Qt::ControlModifier, false}};
    for (const Case& c : cases) {
        // The round before left decided at true, and a decided filter stays silent on hiding, so
        // the flag is cleared before the panel is shown again.
        filter.decided = false;
        panel.show();
        // Cleared after show(), so that only what the key and the hide cause is counted.
        accept.clear();
        key(&panel, c.key, c.mods);
        ASSERT_EQ(accept.count(), 1) << c.key;
        EXPECT_EQ(accept[0][0].toBool(), c.keep);
        EXPECT_TRUE(filter.decided);
        panel.hide();
        EXPECT_EQ(accept.count(), 1); // decided: the hide says nothing more
    }
    // Other keys pass; hiding undecided keeps the values.
    filter.decided = false;
    panel.show();
    accept.clear();
    key(&panel, Qt::Key_A);
    EXPECT_EQ(accept.count(), 0);
    panel.hide();
    ASSERT_EQ(accept.count(), 1);
    EXPECT_TRUE(accept[0][0].toBool());
}

// ---- slider with spin box, scrubbing ---------------------------------------

TEST_P(PanelScaleTest, SliderAndSpinBoxMapsARangeOntoTheSlider)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* row = new SliderAndSpinBox(&window);
    row->setText(QStringLiteral("R"));
    row->setRange(0, 255);
    row->setGradient(Qt::black, Qt::red);
    layout->addWidget(row);
    window.resize(260, 40);
    showActive(&window);
    QSignalSpy changed(row, &SliderAndSpinBox::valueChanged);
    // The slider has 100 positions for 256 values, so one position is worth about 2.58 values.
    // Several values share a position, and a small change in the spin box need not move the
    // handle.
    EXPECT_EQ(row->slider()->maximum(), 99);
    // Value 1 lies at 1 * 99 / 255, about 0.39, which rounds to position 0, where the handle
    // already is.
    row->spinBox()->spinBox()->setValue(1); // position 0: nothing moves, nothing said
    EXPECT_EQ(row->slider()->value(), 0);
    EXPECT_EQ(changed.count(), 0);
    // Value 2 lies at about 0.78 and rounds to position 1, so the handle moves. The report carries
    // the 2 that was typed, not the 3 that position 1 would map back to.
    row->spinBox()->spinBox()->setValue(2);
    EXPECT_EQ(row->slider()->value(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 2);
    changed.clear();
    dragPath(row->slider(), {sliderPoint(row->slider(), 10), sliderPoint(row->slider(), 50)});
    EXPECT_EQ(row->slider()->value(), 50);
    // Position 50 is 50 * 255 / 99, about 128.8, and rounds to 129. Reports along the way are
    // allowed, so only the last one is compared.
    EXPECT_EQ(row->value(), 129);
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toInt(), 129);
    saveShot(&window, QStringLiteral("slider-and-spinbox"), GetParam());
    // A one-value range or a one-position slider maps to the minimum and the lower bound.
    row->setRange(7, 7);
    EXPECT_EQ(row->positionOf(7), 0);
    EXPECT_EQ(row->valueOf(40), 7);
    row->setRange(0, 255);
    // Now the range is wide but the slider has a single position, so there are no steps to divide
    // the range by and the result is its lower bound.
    row->slider()->setRange(0, 0);
    EXPECT_EQ(row->valueOf(0), 0);
}

TEST_F(PanelsGuiTest, ScrubbingASpinBox)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QSpinBox(&window);
    box->setRange(-100, 100);
    layout->addWidget(box);
    showActive(&window);
    SpinBoxBuster buster(&window);
    // The callback gets the number of steps and applies it to the box. The spy below sees the same
    // steps through the signal, so count and effect can be checked apart.
    buster.attach(box, [box](int v) { box->stepBy(v); });
    QSignalSpy steps(&buster, &SpinBoxBuster::stepBy);
    // The text field inside the spin box receives the mouse and carries the cursor, while the keys
    // go to the box itself.
    QLineEdit* edit = box->findChild<QLineEdit*>();
    const QPoint at = edit->rect().center();
    // Control comes before the press: it arms the scrub and changes the cursor, and the press then
    // starts the scrub.
    key(box, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(buster.isCtrlDown());
    EXPECT_NE(edit->cursor().shape(), Qt::IBeamCursor); // the slider cursor
    mouse(edit, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(buster.isScrubbing());
    const QCursor during = edit->cursor();
    key(box, Qt::Key_Control, Qt::ControlModifier); // pressing Control again mid-scrub changes nothing
    EXPECT_EQ(edit->cursor().shape(), during.shape());
    // Each move counts from the one before it, and only sideways. The first gives 3, the second
    // changes y alone and gives nothing, and the third goes back and gives -3: three moves, two
    // steps, and a box that ends at 0.
    mouse(edit, QEvent::MouseMove, at + QPoint(3, 0), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    mouse(edit, QEvent::MouseMove, at + QPoint(3, 5), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    mouse(edit, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(steps.count(), 2);
    EXPECT_EQ(steps[0][0].toInt(), 3);
    EXPECT_EQ(steps[1][0].toInt(), -3);
    EXPECT_EQ(box->value(), 0);
    // The button ends the scrub although Control has not been released yet. The text cursor
    // returns only with the key release that follows.
    mouse(edit, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(buster.isScrubbing());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
    // Without Control a drag selects text as usual.
    mouse(edit, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(edit, QEvent::MouseMove, at + QPoint(5, 0), Qt::NoButton, Qt::LeftButton);
    mouse(edit, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(steps.count(), 2);
}

// ---- range gradient slider -------------------------------------------------

class RangeSliderTest : public PanelScaleTest {
protected:
    void SetUp() override
    {
        // Applies the scaled style first, so that the slider and its fixed size below are polished
        // under it.
        PanelScaleTest::SetUp();
        slider = new RangeGradientSlider(&window);
        // Pairing makes handles 0 and 1 the left pair and 2 and 3 the right one. The values given
        // next put each pair together at its own end of the track.
        slider->setPaired(true);
        slider->setValues({0.f, 0.f, 1.f, 1.f});
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(slider);
        slider->setFixedSize(261, 24); // design size: the theme's polish scales it
        showActive(&window);
    }
    // The pointer x of a position, with an offset inside the pointer.
    QPoint at(float v, int dx = 0) const { return QPoint(slider->tipX(v) + dx, slider->height() - 3); }
    // Built together with the fixture, before SetUp runs, so a QApplication must already exist by
    // then. It owns the slider, which is a child of it and must not be deleted separately.
    QWidget window;
    RangeGradientSlider* slider = nullptr;
};

TEST_P(RangeSliderTest, PairedDragsWithAndWithoutControl)
{
    // The drags build on each other, so their order matters. The left pair goes from 0 and 0 to
    // 0.4 and 0.4, then 0.4 and 0.6, 0.2 and 0.6, 0.7 and 0.7, and at last stops at 0.8. An offset
    // of 1 grabs the right half of a pointer, -2 the left half.
    QSignalSpy commit(slider, &RangeGradientSlider::valueCommit);
    // A drag that ends where it started commits nothing.
    dragPath(slider, {at(0.f, 1), at(0.1f, 1), at(0.f, 1)});
    EXPECT_EQ(commit.count(), 0);
    EXPECT_EQ(slider->value(0), 0.f);
    // The joined left pair moves together.
    dragPath(slider, {at(0.f, 1), at(0.2f, 1), at(0.4f, 1)});
    EXPECT_NEAR(slider->value(0), 0.4f, 0.01f);
    EXPECT_EQ(slider->value(0), slider->value(1));
    EXPECT_EQ(commit.count(), 1);
    // With Control only the grabbed half moves: dragging right takes the right half.
    dragPath(slider, {at(0.4f, 1), at(0.5f, 1), at(0.6f, 1)}, Qt::ControlModifier);
    EXPECT_NEAR(slider->value(0), 0.4f, 0.01f);
    EXPECT_NEAR(slider->value(1), 0.6f, 0.01f);
    // The open pair: the left half alone, pushed by nothing.
    dragPath(slider, {at(0.4f, -2), at(0.3f, -2), at(0.2f, -2)});
    EXPECT_NEAR(slider->value(0), 0.2f, 0.01f);
    EXPECT_NEAR(slider->value(1), 0.6f, 0.01f);
    // The left half pushes its partner when moved onto it.
    dragPath(slider, {at(0.2f, -2), at(0.5f, -2), at(0.7f, -2)});
    EXPECT_NEAR(slider->value(0), 0.7f, 0.01f);
    EXPECT_EQ(slider->value(1), slider->value(0));
    // The pair stops at the right pair's left member.
    slider->setHandle(2, 0.8f, true);
    // The drag aims at 1.0 but handle 2 stands at 0.8, and that is where the pair has to stay.
    dragPath(slider, {at(0.7f, 1), at(0.9f, 1), at(1.f, 1)});
    EXPECT_FLOAT_EQ(slider->value(0), slider->value(2));
    EXPECT_LE(slider->value(1), slider->value(2));
    saveShot(&window, QStringLiteral("range-gradient-slider"), GetParam());
    // Slider and pointers are their 100 % sizes (261 and 9 pixels wide) times
    // the scale; the pointer measured on its black bottom edge.
    const double scale = GetParam();
    // The width is read back and compared with a tolerance of 10 %, as 261 * 1.5 is 391.5 and has
    // to become a whole number.
    EXPECT_NEAR(slider->width(), 261 * scale, 26.1 * scale);
    const QImage shot = slider->grab().toImage();
    const int tip = slider->tipX(slider->value(0)), y = slider->height() - 1;
    int left = tip, right = tip;
    // Walks outwards from the tip as long as the pixels are nearly black. The bounds are tested
    // before the pixel is read, so a pointer at the edge cannot lead outside the image.
    while (left > 0 && qGray(shot.pixel(left - 1, y)) < 40)
        --left;
    while (right + 1 < shot.width() && qGray(shot.pixel(right + 1, y)) < 40)
        ++right;
    // The tolerance is a tenth of the width but at least one pixel: 8 to 10 pixels pass at scale
    // 1, and 13 or 14 at scale 1.5, where the exact width would be 13.5.
    EXPECT_NEAR(right - left + 1, 9 * scale, std::max(0.9 * scale, 1.0)) << "pointer at " << tip;
}

TEST_P(RangeSliderTest, DeferredReportDuringADragAndAtRelease)
{
    QSignalSpy changed(slider, &RangeGradientSlider::valueChanged),
        deferred(slider, &RangeGradientSlider::defferedValueChanged);
    // Fast: reported only at the release.
    dragPath(slider, {at(0.f, 1), at(0.1f, 1), at(0.2f, 1), at(0.3f, 1)});
    ASSERT_GE(deferred.count(), 1);
    EXPECT_EQ(deferred.count(), 1);
    // The second argument of valueChanged is the new value; the last signal must carry the end of
    // the drag.
    EXPECT_NEAR(changed.last()[1].toFloat(), 0.3f, 0.01f);
    // With a rest over 256 ms: reported during the drag.
    changed.clear();
    deferred.clear();
    const QPoint start = at(0.3f, 1), mid = at(0.5f, 1);
    pointerTo(slider, start);
    mouse(slider, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    mouse(slider, QEvent::MouseMove, mid, Qt::NoButton, Qt::LeftButton);
    // Well below the 256 ms of rest, so a report at this point would mean that the delay is not
    // kept.
    QTest::qWait(100);
    EXPECT_EQ(deferred.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(deferred.count(), 1, 3000);
    mouse(slider, QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(deferred.count(), 1); // nothing new at the release
    // Limits and bad input.
    slider->setHandle(0, -3.f, false);
    // A value below the range is clamped to the lower end instead of being stored.
    EXPECT_EQ(slider->value(0), 0.f);
    slider->setGradientColors(7, Qt::red, Qt::blue);
    QSignalSpy commit(slider, &RangeGradientSlider::valueCommit);
    slider->setFixedWidth(2 * slider->pad() + 1); // no span: presses are ignored
    // Gives the new width time to take effect before the span is read.
    QTest::qWait(20);
    EXPECT_EQ(slider->span(), 0);
    dragPath(slider, {QPoint(1, slider->height() - 2), QPoint(2, slider->height() - 2)});
    EXPECT_EQ(commit.count(), 0);
    EXPECT_EQ(slider->value(0), 0.f);
}

// GoogleTest treats the derived fixture as a suite of its own. The instantiation of PanelScaleTest
// does not cover it, and without this line its tests would not run.
INSTANTIATE_TEST_SUITE_P(Scales, RangeSliderTest, ::testing::Values(1.0, 1.5));

// ---- rollups ---------------------------------------------------------------

TEST_F(PanelsGuiTest, RollupBarPopupPlacementAndFirstReentry)
{
    QWidget window;
    window.setGeometry(200, 200, 500, 300);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QLabel(QStringLiteral("Top bar content"));
    content->setMinimumSize(300, 40);
    auto* bar = new RollupBar(&window, RollupBar::Top, content);
    layout->addWidget(bar);
    layout->addStretch();
    showActive(&window);
    QSignalSpy expandChanged(bar, &RollupBar::expandChanged);
    EXPECT_TRUE(content->isVisible());
    // Collapse with the bar's own button, the pointer resting on it.
    pointerTo(bar->rollupButton(), bar->rollupButton()->rect().center());
    QTest::mouseClick(bar->rollupButton(), Qt::LeftButton);
    ASSERT_EQ(expandChanged.count(), 1);
    EXPECT_FALSE(expandChanged[0][0].toBool());
    EXPECT_FALSE(content->isVisible());
    QTest::qWait(50);
    // Out and back in: the first re-entry shows nothing.
    pointerTo(&window, QPoint(250, 250));
    QTest::qWait(50);
    pointerTo(bar, bar->rect().center());
    // Longer than the 250 ms delay, so a popup that is still missing was really suppressed and not
    // merely late.
    QTest::qWait(400);
    EXPECT_FALSE(bar->popup()->isVisible());
    // The next entry shows the content after 250 ms, below the bar.
    pointerTo(&window, QPoint(250, 250));
    QTest::qWait(50);
    pointerTo(bar, bar->rect().center());
    QTest::qWait(100);
    EXPECT_FALSE(bar->popup()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(bar->popup()->isVisible(), 1000);
    // The one content widget is moved between bar and popup rather than copied, so its parent
    // tells where it is at the moment.
    EXPECT_EQ(content->parentWidget(), bar->popup());
    // The popup starts on the last pixel row of the bar and so overlaps it by one row, leaving no
    // gap between the two.
    EXPECT_EQ(bar->popup()->pos(), bar->mapToGlobal(QPoint(0, bar->height() - 1)));
    EXPECT_EQ(bar->popup()->width(), bar->width());
    // Re-expanding brings the content back and hides the popup.
    bar->setExpanded(true);
    EXPECT_FALSE(bar->popup()->isVisible());
    EXPECT_EQ(content->parentWidget(), bar);
    EXPECT_TRUE(content->isVisible());
    // Without content only the state changes.
    RollupBar empty(&window, RollupBar::Left, nullptr);
    QSignalSpy emptyChanged(&empty, &RollupBar::expandChanged);
    // There is nothing to hide or move here, yet the state changes and is reported just as with
    // content.
    empty.setExpanded(false);
    EXPECT_FALSE(empty.isExpanded());
    EXPECT_EQ(emptyChanged.count(), 1);
}

TEST_P(PanelScaleTest, RollupBoxHeightsAnimationAndNavigator)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new RollupBox(&window);
    box->setText(QStringLiteral("Details"));
    layout->addWidget(box);
    layout->addStretch();
    auto* content = new QLabel(QStringLiteral("Body text"), box);
    content->setMinimumHeight(0);
    box->setContentWidget(content);
    window.resize(260, 300);
    showActive(&window);
    const int header = box->header()->minimumHeight();
    // 18 pixels at scale 1 and 27 at scale 1.5. A new box is collapsed, so its whole height is
    // that of the header.
    EXPECT_EQ(header, qRound(18 * GetParam()));
    EXPECT_EQ(box->height(), header);
    EXPECT_EQ(box->expandedHeight(), header + content->sizeHint().height() + 8);
    QSignalSpy changed(box, &RollupBox::expandChanged), clicked(box, &RollupBox::expandClicked);
    // A click on the header expands, animated.
    QTest::mouseClick(box->header(), Qt::LeftButton, {}, QPoint(40, header / 2));
    ASSERT_EQ(changed.count(), 1);
    // The second argument of expandChanged tells whether the change is animated.
    EXPECT_TRUE(changed[0][1].toBool());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(box->animation()->state(), QAbstractAnimation::Running);
    QTRY_COMPARE_WITH_TIMEOUT(box->height(), box->expandedHeight(), 1000);
    // The last height step still has to pass through the layout before the geometry of the content
    // is final.
    QTest::qWait(30);
    EXPECT_EQ(content->geometry(), box->body()->contentsRect());
    saveShot(&window, QStringLiteral("rollup-box"), GetParam());
    // The current state again: no animation.
    box->doExpand(true);
    EXPECT_FALSE(changed.last()[1].toBool());
    // With false as the second argument the box collapses at once, so the height can be compared
    // without waiting.
    box->doRollup(true, false);
    EXPECT_EQ(box->height(), header);
    EXPECT_FALSE(box->isExpanded());

    // A navigator never animates; collapsing hides it first.
    auto* navigator = new QLabel(QStringLiteral("Navigator"));
    // Apart from its height, only this object name sets the label apart from the earlier content,
    // which did animate. It is set before the label is handed to the box.
    navigator->setObjectName(QStringLiteral("mainNavigator"));
    navigator->setMinimumHeight(60);
    box->setContentWidget(navigator);
    changed.clear();
    box->doExpand(true);
    EXPECT_FALSE(changed.last()[1].toBool());
    // Its design height takes the interface scale when it is polished.
    EXPECT_EQ(box->height(), header + int(60 * GetParam()) + 8);
    EXPECT_TRUE(navigator->isVisible());
    // Checked without a wait: label and height have to be in their final state as soon as the call
    // returns.
    box->doExpand(false);
    EXPECT_FALSE(navigator->isVisible());
    EXPECT_EQ(box->height(), header);
}

TEST_F(PanelsGuiTest, RollupBoxAdoptsAChildAsContent)
{
    RollupBox box;
    auto* child = new QLabel(QStringLiteral("Adopted"), &box);
    // The child is adopted only once the event loop runs, not in its constructor, so the test has
    // to let events through first.
    QTest::qWait(10);
    EXPECT_EQ(box.content(), child);
    EXPECT_EQ(child->parentWidget(), box.body());
    auto* second = new QLabel(QStringLiteral("Second"), &box);
    // The QPointer turns null when the label is deleted. The plain pointer would be left dangling
    // and could not be tested.
    QPointer<QLabel> first = child;
    QTest::qWait(10);
    // Carries out deletions still queued by deleteLater, so the replaced content is certain to be
    // gone before the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(box.content(), second);
    EXPECT_FALSE(first);
}

// ---- tool palette ----------------------------------------------------------

TEST_P(PanelScaleTest, ToolPaletteLayout)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* palette = new ToolPalette("TestPalette", &window);
    palette->setOrientation(Qt::Horizontal);
    palette->setMovable(false);
    layout->addWidget(palette);
    QAction a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C")), d(QStringLiteral("D")),
        e(QStringLiteral("E"));
    for (QAction* x : {&a, &b, &c})
        palette->addAction(x);
    b.setVisible(false);
    window.resize(400, 60);
    showActive(&window);
    QTest::qWait(20);
    auto* pl = palette->paletteLayout();
    // The returned size is dropped. The call is there to make the layout bring its records up to
    // date before they are read.
    pl->sizeHint();
    EXPECT_EQ(pl->records().size(), 2); // the hidden action takes no place
    EXPECT_FALSE(palette->widgetForAction(&b)->isVisible());
    b.setVisible(true);
    QTest::qWait(20);
    pl->sizeHint();
    EXPECT_EQ(pl->records().size(), 3);
    EXPECT_TRUE(palette->widgetForAction(&b)->isVisible());
    EXPECT_LT(palette->widgetForAction(&a)->x(), palette->widgetForAction(&b)->x());
    // -1 and 1000 both append.
    palette->insertAction(-1, &d);
    palette->insertAction(1000, &e);
    ASSERT_EQ(pl->count(), 5);
    EXPECT_EQ(static_cast<ToolPaletteItem*>(pl->itemAt(3))->action, &d);
    EXPECT_EQ(static_cast<ToolPaletteItem*>(pl->itemAt(4))->action, &e);
    // The action is already in the palette, at the end; inserting it again must put it in front.
    palette->insertAction(0, &e); // before the first
    EXPECT_EQ(static_cast<ToolPaletteItem*>(pl->itemAt(0))->action, &e);
    QTest::qWait(30);
    saveShot(&window, QStringLiteral("tool-palette"), GetParam());
    {
        // The capture lives only in this block, so the warning it looks for can come only from the
        // addItem call. The casts above rely on the layout holding items of its own type, which a
        // plain spacer is not.
        MessageCapture capture;
        pl->addItem(new QSpacerItem(1, 1));
        EXPECT_TRUE(capture.contains(QStringLiteral("ToolPaletteLayout::addItem(): please use addAction() instead")));
    }
    // Icon sizes: a negative side changes nothing; the same size twice emits once.
    QSignalSpy icons(palette, &ToolPalette::iconSizeChanged);
    // The invalid size and the repeated one are both silent, so three calls give a single signal.
    palette->setIconSize(QSize(-1, 20));
    palette->setIconSize(QSize(20, 20));
    palette->setIconSize(QSize(20, 20));
    EXPECT_EQ(icons.count(), 1);
}

TEST_F(PanelsGuiTest, ToolPaletteSharesExtraSpaceAndReportsMenuChoices)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* palette = new ToolPalette("TestPalette", &window);
    palette->setOrientation(Qt::Horizontal);
    palette->setMovable(false);
    layout->addWidget(palette);
    QAction tool(QStringLiteral("Tool"));
    QWidgetAction left(&window), right(&window);
    // Both fields may grow sideways, and their maximum is large enough not to limit it, so a
    // difference in width could come only from how the palette shares the space. Each action takes
    // ownership of its field.
    for (QWidgetAction* wa : {&left, &right}) {
        auto* edit = new QLineEdit;
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        edit->setMinimumWidth(40);
        edit->setMaximumWidth(1000);
        wa->setDefaultWidget(edit);
    }
    palette->addAction(&left);
    palette->addAction(&tool);
    palette->addAction(&right);
    // Leaves 200 pixels beyond what the palette asks for, to be shared out between the two fields.
    window.resize(palette->sizeHint().width() + 200, 50);
    showActive(&window);
    QTest::qWait(20);
    QWidget* l = palette->widgetForAction(&left);
    QWidget* r = palette->widgetForAction(&right);
    const QSize hint = l->sizeHint();
    // Compares the growth over each field's own size hint and not the widths. One pixel of
    // difference is allowed because an odd remainder cannot be halved.
    EXPECT_NEAR(l->width() - hint.width(), r->width() - r->sizeHint().width(), 1);
    EXPECT_GT(l->width(), hint.width() + 50);
    EXPECT_EQ(palette->widgetForAction(&tool)->width(), palette->widgetForAction(&tool)->sizeHint().width());

    // A button whose action has a menu reports the chosen alternative.
    QAction group(QStringLiteral("Group"));
    QMenu menu;
    QAction* first = menu.addAction(QStringLiteral("First"));
    QAction* second = menu.addAction(QStringLiteral("Second"));
    group.setMenu(&menu);
    palette->addAction(&group);
    QTest::qWait(20);
    // The spy stores the arguments in variants, so the pointer type has to be known to the
    // meta-type system before the signal is recorded.
    qRegisterMetaType<QAction*>();
    QSignalSpy triggered(palette, &ToolPalette::actionTriggered);
    auto* button = qobject_cast<QToolButton*>(palette->widgetForAction(&group));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    // Set up before the click, so that the choice is made even if the click does not return until
    // the menu closes. The callback then runs from the event loop while the menu is open.
    QTimer::singleShot(150, &menu, [&] {
        EXPECT_TRUE(menu.isVisible());
        menu.setActiveAction(second);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_EQ(triggered.count(), 1);
    // The report names the chosen entry, while the button keeps its own action and is not switched
    // to the entry.
    EXPECT_EQ(triggered[0][0].value<QAction*>(), second);
    EXPECT_EQ(button->defaultAction(), &group);
    Q_UNUSED(first);
    // A plain button's click reports its own action.
    triggered.clear();
    QTest::mouseClick(palette->widgetForAction(&tool), Qt::LeftButton);
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered[0][0].value<QAction*>(), &tool);
}

TEST_F(PanelsGuiTest, ToolPaletteHandleAndFloatingRect)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* palette = new ToolPalette("Handle", &window);
    QAction a(QStringLiteral("A"));
    palette->addAction(&a);
    layout->addWidget(palette);
    showActive(&window);
    Veltrin::Style::ToolPaletteStyleOption option;
    palette->initStyleOption(&option);
    EXPECT_TRUE(option.movable);
    EXPECT_EQ(option.spacing, 3);
    // The point is given in global coordinates. The handle lies along the upper edge, just inside
    // the top margin, while the lower end of the palette belongs to the buttons.
    EXPECT_TRUE(palette->isHandleAt(
        palette->mapToGlobal(QPoint(palette->width() / 2, palette->contentsMargins().top() + 1))));
    EXPECT_FALSE(palette->isHandleAt(palette->mapToGlobal(QPoint(palette->width() / 2, palette->height() - 2))));
    // A horizontal palette turns a quarter turn about the cursor.
    const QRect r =
        ToolPalette::floatingRect(QRect(100, 200, 300, 40), Qt::Horizontal, QPoint(150, 220), QPoint(150, 220));
    // The cursor is 50 pixels from the left end and 19 above the bottom row, 239. After the turn
    // it is 50 below the top and 19 from the left, which gives a rectangle 40 by 300 at 131, 170
    // with the cursor still on the same spot.
    EXPECT_EQ(r, QRect(150 - (239 - 220), 220 + (100 - 150), 40, 300));
    // A vertical palette keeps its shape and only moves by the difference of the two points: 130,
    // 260 minus 120, 250 is 10, 10.
    EXPECT_EQ(ToolPalette::floatingRect(QRect(100, 200, 40, 300), Qt::Vertical, QPoint(130, 260), QPoint(120, 250)),
              QRect(110, 210, 40, 300));
}

// Runs each test of this fixture at 100 % and at 150 %. The second scale turns odd sizes into
// fractions, which brings rounding into play.
INSTANTIATE_TEST_SUITE_P(Scales, PanelScaleTest, ::testing::Values(1.0, 1.5));
