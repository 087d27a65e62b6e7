// The value controls driven as a user would, under Xvfb: typing into spin
// boxes, dragging sliders, dials and range handles, wheel steps, the keyboard
// walk through a panel of rows, the tab-button pair, the dialog shadow window,
// the tool-button style, and the panel laid out at 100 % and 200 % in the
// default theme and a classic one (screenshots in build/screenshots/controls/).
#include "GuiDriving.h"
#include "StyleTestSupport.h"
#include "TextFit.h"
#include "gui/PowerParam.h"
#include "gui/ShadowDialogWidget.h"
#include "gui/VeltrinAngle.h"
#include "gui/VeltrinComboBox.h"
#include "gui/VeltrinDualSlider.h"
#include "gui/VeltrinParam.h"
#include "gui/VeltrinShift.h"
#include "gui/VeltrinSlider.h"
#include "gui/VeltrinSpinBox.h"
#include "gui/VeltrinStyledPushBTab.h"
#include "gui/VeltrinToolButtonStyle.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QAccessible>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

using namespace Veltrin::GUI;
using namespace Veltrin::Style;

namespace {

// Each test builds its own widgets and spies, so no widget state passes from one test to the next.
// Within a test the spies keep counting until they are cleared, so an expected count includes the
// announcements of earlier steps, and a step put in between shifts the counts below it.
class ValueControlsGuiTest : public StyleAppTest {};

// Gives the centre of the handle in the slider's own coordinates by asking the style where it
// would draw it. The answer holds for the current value and size only, so callers ask again once
// the handle has moved.
QPoint handleCentre(QSlider* slider)
{
    // QSlider keeps its own way of filling this option protected, so the fields are copied by
    // hand. The fixed upsideDown = false fits a horizontal, left-to-right slider without inverted
    // appearance; for other sliders the computed handle could lie at the wrong end.
    QStyleOptionSlider o;
    o.initFrom(slider);
    o.subControls = QStyle::SC_None;
    o.activeSubControls = QStyle::SC_None;
    o.orientation = slider->orientation();
    o.maximum = slider->maximum();
    o.minimum = slider->minimum();
    o.tickPosition = slider->tickPosition();
    o.tickInterval = slider->tickInterval();
    o.upsideDown = false;
    o.direction = slider->layoutDirection();
    o.sliderPosition = slider->sliderPosition();
    o.sliderValue = slider->value();
    o.singleStep = slider->singleStep();
    o.pageStep = slider->pageStep();
    return slider->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, slider).center();
}

// The spin box's line edit is not publicly accessible, so it is looked up as a child. The result
// is used without a null check: the box must have its line edit.
QString selectedText(QAbstractSpinBox* box) { return box->findChild<QLineEdit*>()->selectedText(); }

QString accessibleName(QWidget* w)
{
    // Qt returns null for an object it has no interface for. The empty string then makes the
    // caller's comparison fail with a message instead of crashing the test.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

TEST_F(ValueControlsGuiTest, TypingIntoASpinBoxAnnouncesOnce)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new VeltrinSpinBox(&window);
    box->setRange(0, 500);
    layout->addWidget(box);
    showActive(&window);
    QSignalSpy changed(box, &VeltrinSpinBox::valueChanged), finalized(box, &VeltrinSpinBox::finalizedValue);
    // Two different values, so that silence cannot come from the second one being equal to the
    // first.
    box->setValue(3);
    box->setValue(7);
    EXPECT_EQ(changed.count() + finalized.count(), 0); // programmatic: silent

    box->setFocus(Qt::TabFocusReason);
    // Select the whole text first, so that 125 replaces the 7 instead of being added to it. The
    // keys go to the inner spin box, which holds the text, and not to the wrapper around it.
    QTest::keyClick(box->spinBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->spinBox(), QStringLiteral("125"));
    EXPECT_EQ(changed.count(), 0); // still typing
    QTest::keyClick(box->spinBox(), Qt::Key_Return);
    // Longer than the typing pause, so a second announcement from a timer still running after
    // Return would be counted here.
    QTest::qWait(400);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 125);
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized[0][0].toInt(), 125);

    // A pause while typing announces the typed value once, about a quarter second later.
    QTest::keyClick(box->spinBox(), Qt::Key_End);
    // End has dropped the selection, so Backspace removes just the last digit: 125 becomes 12.
    // With the text still selected it would empty the field.
    QTest::keyClick(box->spinBox(), Qt::Key_Backspace);
    QTest::qWait(450);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][0].toInt(), 12);
    // Only the pause has passed: there was no Return and no loss of focus, so the value is
    // announced but not finalized a second time.
    EXPECT_EQ(finalized.count(), 1);
}

TEST_F(ValueControlsGuiTest, SpinBoxMouseFocusBlockingAndComboPopup)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // This box is there to take the focus away from the one under test, which ends the editing
    // there.
    auto* first = new VeltrinSpinBox(&window);
    auto* box = new VeltrinSpinBox(&window);
    auto* combo = new VeltrinComboBox(&window);
    combo->addItems({QStringLiteral("Spin"), QStringLiteral("Zoom")});
    layout->addWidget(first);
    layout->addWidget(box);
    layout->addWidget(combo);
    showActive(&window);
    QSignalSpy changed(box, &VeltrinSpinBox::valueChanged), finalized(box, &VeltrinSpinBox::finalizedValue);
    // The first end of editing announces the initial 0 (the last value starts unset).
    first->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized[0][0].toInt(), 0);
    // Focused by the mouse, the box selects its text.
    box->setValue(42);
    // The click goes to the line edit because that child covers the text area and would get a real
    // click. The focus still lands on the spin box, as the line edit passes it on to its owner.
    QTest::mouseClick(box->spinBox()->findChild<QLineEdit*>(), Qt::LeftButton);
    // Let the event loop run before the selection is read, since the selecting may happen after
    // the click has been handled.
    QTest::qWait(20);
    EXPECT_TRUE(box->spinBox()->hasFocus());
    EXPECT_EQ(selectedText(box->spinBox()), QStringLiteral("42"));
    // Unfocused changes (arrow clicks from elsewhere) report at once; blocked ones update nothing.
    first->setFocus(Qt::TabFocusReason);
    // Drop what the steps above announced, so that the count below belongs to the single step from
    // 42 to 43.
    changed.clear();
    box->spinBox()->stepBy(1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 43);
    // The value goes 43, 50 (blocked), 43. Had the blocked change been remembered as announced,
    // the return to 43 would count as a change and the total would be 2.
    box->blockSignals(true);
    box->spinBox()->setValue(50);
    box->blockSignals(false);
    box->spinBox()->setValue(43); // equal to the last announced value: no change
    EXPECT_EQ(changed.count(), 1);

    QSignalSpy hidden(combo, &VeltrinComboBox::popupHided);
    combo->showPopup();
    // Gives the popup time to open, so that hiding it closes a popup that was really shown.
    QTest::qWait(50);
    combo->hidePopup();
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(ValueControlsGuiTest, SliderGestureEndsOnceAlsoWhenTheReleaseIsLost)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* slider = new VeltrinSlider(Qt::Horizontal, &window);
    slider->setRange(0, 100);
    layout->addWidget(slider);
    window.resize(300, 60);
    showActive(&window);
    QSignalSpy now(slider, &VeltrinSlider::calculateNowSignal);
    // Taken once, before the press: the moves below are offsets from where the handle stood at the
    // start, not from where it is by then.
    const QPoint h = handleCentre(slider);
    // The last two arguments are the button that caused the event and the buttons held during it.
    // A move has no causing button, so a drag shows only in the held ones.
    mouse(slider, QEvent::MouseButtonPress, h, Qt::LeftButton, Qt::LeftButton);
    mouse(slider, QEvent::MouseMove, h + QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
    // The window is 60 px high, so 300 px further down lies well outside it, though the button is
    // still held.
    mouse(slider, QEvent::MouseMove, h + QPoint(60, 300), Qt::NoButton, Qt::LeftButton); // out of the window
    // Released out there; the slider only sees the pointer come back without a button.
    mouse(slider, QEvent::MouseMove, h + QPoint(40, 0), Qt::NoButton, Qt::NoButton);
    // A second move without a button: the gesture ended with the first one and must not end again,
    // so the count stays at 1.
    mouse(slider, QEvent::MouseMove, h + QPoint(30, 0), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(now.count(), 1);
    EXPECT_GT(slider->value(), 0);

    // Five wheel steps 100 ms apart: one signal, 500 ms after the last.
    now.clear();
    QElapsedTimer clock;
    for (int i = 0; i < 5; ++i) {
        wheel(slider, 120);
        // Restarted at each step, so the clock measures from the last step and not from the first.
        clock.start();
        if (i < 4)
            QTest::qWait(100);
    }
    // The steps span about 400 ms, less than the 500 ms delay, so nothing may have been sent yet.
    EXPECT_EQ(now.count(), 0);
    ASSERT_TRUE(now.wait(2000));
    // This tells a restarted timer from one left running: a timer started only at the first step
    // would fire about 100 ms after the last one. The 50 ms below the nominal delay leave room for
    // timer inaccuracy.
    EXPECT_GE(clock.elapsed(), 450);
    QTest::qWait(300);
    EXPECT_EQ(now.count(), 1);
}

TEST_F(ValueControlsGuiTest, RowAnnouncesOncePerGestureAndHandsTheKeyboardToItsSpinBox)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* row = new VeltrinParam(&window);
    row->setRange(0, 100);
    row->setText(QStringLiteral("Radius, px"));
    layout->addWidget(row);
    window.resize(320, 90);
    showActive(&window);
    // valueChanged is overloaded in this class, so the int version has to be picked explicitly;
    // its bare address would not compile.
    QSignalSpy committed(row, QOverload<int>::of(&VeltrinParam::valueChanged)),
        moving(row, &VeltrinParam::sliderChanged);
    VeltrinSlider* slider = row->slider();
    const QPoint h = handleCentre(slider);
    // The list is the path of the pointer: pressed at the first point, moved through the others
    // and released at the last.
    drag(slider, {h, h + QPoint(20, 0), h + QPoint(50, 0)});
    ASSERT_EQ(committed.count(), 1); // at the release
    // The value reached depends on the groove width and thus on the style, so it is read from the
    // signal and compared later instead of being fixed here.
    const int released = committed[0][0].toInt();
    EXPECT_GT(released, 0);
    EXPECT_GE(moving.count(), 2);
    QTest::qWait(400); // the rest timer: nothing new
    EXPECT_EQ(committed.count(), 1);
    // The keyboard went to the spin box, its text selected: typing replaces it.
    EXPECT_TRUE(row->spinBox()->hasFocus());
    EXPECT_EQ(selectedText(row->spinBox()), QString::number(released));
    QTest::keyClicks(row->spinBox(), QStringLiteral("64"));
    QTest::keyClick(row->spinBox(), Qt::Key_Return);
    ASSERT_EQ(committed.count(), 2);
    EXPECT_EQ(committed[1][0].toInt(), 64);
    EXPECT_EQ(row->value(), 64);

    // Resting without release: one announcement after the calculate interval.
    mouse(slider, QEvent::MouseButtonPress, handleCentre(slider), Qt::LeftButton, Qt::LeftButton);
    // The handle stands at 64 after the typing, so the move goes left, where there is room. The
    // button stays down, and only the passing of time can commit the value.
    mouse(slider, QEvent::MouseMove, handleCentre(slider) + QPoint(-30, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(committed.count(), 2);
    QTest::qWait(400);
    EXPECT_EQ(committed.count(), 3);
    // The resting value has been announced already, and the release brings no new one, so the
    // count stays at 3.
    mouse(slider, QEvent::MouseButtonRelease, handleCentre(slider), Qt::LeftButton, Qt::NoButton);
    QTest::qWait(300);
    EXPECT_EQ(committed.count(), 3);

    // A blocked row stays silent through a whole gesture; so does a disabled one.
    moving.clear();
    row->blockSignals(true);
    drag(slider, {handleCentre(slider), handleCentre(slider) + QPoint(30, 0)});
    // Wait while the row is still blocked, so that a timer started by the drag runs out before the
    // signals are let through again.
    QTest::qWait(300);
    row->blockSignals(false);
    EXPECT_EQ(committed.count(), 3);
    EXPECT_EQ(moving.count(), 0);
    // Disabling the window disables the row and its slider with it. The two calls below reach the
    // code paths directly, since a disabled widget gets no mouse or key input.
    window.setEnabled(false);
    slider->setValue(5);
    QTest::qWait(300);
    row->ParamBoxEndEditing();
    EXPECT_EQ(committed.count(), 3);
    EXPECT_EQ(moving.count(), 0);
}

TEST_F(ValueControlsGuiTest, PowerRowDragAndTyping)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* row = new PowerParam(&window);
    row->setRange(0, 1000, 100);
    layout->addWidget(row);
    window.resize(320, 90);
    showActive(&window);
    QSignalSpy committed(row, &PowerParam::valueChanged);
    const QPoint h = handleCentre(row->slider());
    drag(row->slider(), {h, h + QPoint(100, 0), h + QPoint(200, 0)});
    ASSERT_EQ(committed.count(), 1);
    // The pixel offsets give no fixed number, so the announced value is checked against the row's
    // own.
    EXPECT_EQ(committed[0][0].toInt(), row->value());
    EXPECT_TRUE(row->spinBox()->hasFocus());
    QTest::keyClicks(row->spinBox(), QStringLiteral("750"));
    QTest::keyClick(row->spinBox(), Qt::Key_Return);
    ASSERT_EQ(committed.count(), 2);
    EXPECT_EQ(committed[1][0].toInt(), 750);
    // The slider holds a position and not the value itself, so the expected number comes from the
    // row's own mapping. Comparing it with 750 directly would mix the two scales.
    EXPECT_EQ(row->slider()->value(), row->positionForValue(750));
}

TEST_F(ValueControlsGuiTest, AngleRowDragTypingAndWheel)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* row = new VeltrinAngleParam(&window);
    // Angles now grow counterclockwise from the right. As y grows downwards on the screen, the
    // path below from (15, 0) over (10, -10) to (0, -15) runs from 0 over 45 to 90 degrees.
    row->setClockwise(false);
    layout->addWidget(row);
    showActive(&window);
    QSignalSpy announced(row, &VeltrinAngleParam::valueChanged);
    VeltrinAngle* dial = row->dial();
    const QPoint c = dial->rect().center();
    // A drag round the dial keeps the spin box in step and settles once, at the release.
    drag(dial, {c + QPoint(15, 0), c + QPoint(10, -10), c + QPoint(0, -15)});
    // The centre and the pointer are whole pixels on a small dial, hence the tolerance of 3
    // degrees.
    EXPECT_NEAR(dial->value(), 90, 3);
    EXPECT_EQ(row->spinBox()->value(), dial->value());
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced[0][0].toInt(), dial->value());
    // Longer than the 500 ms the wheel needs to settle, so a timer left over from the drag would
    // show up as a second announcement.
    QTest::qWait(600);
    EXPECT_EQ(announced.count(), 1);
    // The drag ended only near 90; the table below needs exactly 90 to start from.
    row->setValue(90);

    // Wheel over the spin box: 120 per step, Ctrl ten, Shift five, a fine 60 nothing.
    QSpinBox* box = row->spinBox();
    // The rows build on each other: each expected value is the previous one plus its own step, so
    // a row cannot be moved or removed alone. From 101, Shift adds five to 106, -120 gives 105,
    // 240 counts as two steps to 107, and with both modifiers Ctrl wins: 107 - 10 = 97.
    const struct {
        int delta;
        Qt::KeyboardModifiers mods;
        int expect;
    } steps[] = {
        {60, Qt::NoModifier, 90},
        {120, Qt::NoModifier, 91},
        {120, Qt::ControlModifier, 101},
        {120, Qt::ShiftModifier, 106},
        {-120, Qt::NoModifier, 105},
        {240, Qt::NoModifier, 107},
        {-120, Qt::ControlModifier | Qt::ShiftModifier, 97},
    };
    for (const auto& s : steps) {
        wheel(box, s.delta, s.mods);
        EXPECT_EQ(box->value(), s.expect) << s.delta << " " << int(s.mods);
        // The dial must follow at each step, although the announcement waits until the wheel
        // rests.
        EXPECT_EQ(dial->value(), s.expect);
    }
    ASSERT_TRUE(announced.wait(1000)); // settled 500 ms after the last step
    // Looks at the last announcement and not at the count, so earlier ones from setValue or a slow
    // run of the table do not matter.
    EXPECT_EQ(announced.last()[0].toInt(), 97);

    // Typing: the needle follows, Return announces at once and no timer follows.
    announced.clear();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("-45"));
    // Checked before Return: the dial follows the text while it is being typed.
    EXPECT_EQ(dial->value(), -45);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced[0][0].toInt(), -45);
    QTest::qWait(650);
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(ValueControlsGuiTest, RangeRowFocusFollowsTheDraggedHandle)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* row = new VeltrinDualParam(&window);
    row->setText(QStringLiteral("Light range"));
    row->setMinDistance(5);
    row->setRange(0, 255);
    row->setValues(50, 200);
    layout->addWidget(row);
    window.resize(320, 100);
    showActive(&window);
    QSignalSpy settled(row, &VeltrinDualParam::valueChanged);
    VeltrinDualSlider* slider = row->slider();
    DualSliderStyleOption o;
    // The handle positions are in pixels and belong to the moment of the call. The option is
    // therefore filled again before each later drag, or the press would miss a handle that has
    // moved.
    slider->fillOption(o);
    const int y = slider->height() / 2;
    drag(slider, {{o.leftPosition, y}, {o.leftPosition + 10, y}, {o.leftPosition + 20, y}});
    EXPECT_TRUE(row->minSpinBox()->hasFocus());
    EXPECT_GT(row->minSpinBox()->value(), 50);
    // The spin box must show the slider's value in user units, whatever whole value the 20 px came
    // to.
    EXPECT_EQ(row->minSpinBox()->value(), slider->leftUserValue());
    ASSERT_EQ(settled.count(), 1);
    slider->fillOption(o);
    drag(slider, {{o.rightPosition, y}, {o.rightPosition - 20, y}});
    EXPECT_TRUE(row->maxSpinBox()->hasFocus());
    EXPECT_LT(row->maxSpinBox()->value(), 200);
    EXPECT_EQ(settled.count(), 2);
    // Dragging the left handle across the right one stops at right - distance.
    slider->fillOption(o);
    // The path runs past the right handle to the last pixel column, so the left handle is asked to
    // go further than it may. The right one stays, and the distance of 5 set above remains between
    // them.
    drag(slider, {{o.leftPosition, y}, {o.rightPosition + 40, y}, {slider->width() - 1, y}});
    EXPECT_EQ(slider->leftUserValue(), slider->rightUserValue() - 5);
    // A press and release that moves nothing announces nothing.
    slider->fillOption(o);
    drag(slider, {{o.rightPosition, y}, {o.rightPosition, y}});
    // The third announcement is that of the crossing drag above; the press without a move adds
    // none, neither at once nor after the wait.
    EXPECT_EQ(settled.count(), 3);
    QTest::qWait(350);
    EXPECT_EQ(settled.count(), 3);
    // Both spin boxes carry the caption of the row, since there is one label for the two.
    EXPECT_EQ(accessibleName(row->minSpinBox()), QStringLiteral("Light range"));
    EXPECT_EQ(accessibleName(row->maxSpinBox()), QStringLiteral("Light range"));
}

namespace {

// A filter panel of every control, in layout order.
struct Panel {
    // Owns the whole panel. The pointers below are children of this widget and die with it, so
    // they must not be deleted or used after the Panel is gone.
    std::unique_ptr<QWidget> root;
    VeltrinParam* param;
    PowerParam* power;
    VeltrinAngleParam* angle;
    VeltrinDualParam* dual;
    VeltrinShift* shift;
    VeltrinStyledPushBTab* before;
    VeltrinStyledPushBTab* after;
    VeltrinComboBox* combo;
    VeltrinSpinBoxDbl* dbl;

    // The order of construction matters beyond the layout: Qt's default Tab order follows it, and
    // the keyboard walk expects it. The combo box, for example, has to be created before the
    // decimal box to come first.
    Panel() : root(new QWidget)
    {
        root->setObjectName(QStringLiteral("panel"));
        auto* v = new QVBoxLayout(root.get());
        auto* tabs = new QHBoxLayout;
        tabs->setSpacing(0);
        before = new VeltrinStyledPushBTab(root.get());
        before->setText(QStringLiteral("Before"));
        before->setProperty("Before", true);
        after = new VeltrinStyledPushBTab(root.get());
        after->setText(QStringLiteral("After"));
        after->setProperty("After", true);
        after->setChecked(true);
        // The font is changed in a copy and set again, because a widget's font cannot be altered
        // in place.
        QFont bold = after->font();
        bold.setBold(true);
        after->setFont(bold);
        tabs->addWidget(before);
        tabs->addWidget(after);
        v->addLayout(tabs);
        param = new VeltrinParam(root.get());
        // Range before value, here and in the rows below: a value set first could be cut to the
        // range the row starts with.
        param->setRange(0, 100);
        param->setText(QStringLiteral("Strength, %"));
        param->setValue(35);
        v->addWidget(param);
        power = new PowerParam(root.get());
        power->setRange(0, 1000, 100);
        power->setText(QStringLiteral("Radius (px)"));
        power->setValue(250);
        v->addWidget(power);
        angle = new VeltrinAngleParam(root.get());
        angle->setClockwise(false);
        angle->setHalfCircle(true);
        angle->setText(QStringLiteral("Direction"));
        angle->setValue(30);
        v->addWidget(angle);
        dual = new VeltrinDualParam(root.get());
        dual->setText(QStringLiteral("Light range"));
        dual->setMinDistance(5);
        dual->setRange(0, 255);
        dual->setValues(180, 255);
        v->addWidget(dual);
        auto* shiftRow = new QHBoxLayout;
        auto* shiftLabel = new QLabel(QStringLiteral("Centre"), root.get());
        shift = new VeltrinShift(root.get());
        shift->setShift(QPointF(0.4, 0.25));
        shiftRow->addWidget(shiftLabel);
        shiftRow->addStretch();
        shiftRow->addWidget(shift);
        v->addLayout(shiftRow);
        combo = new VeltrinComboBox(root.get());
        combo->addItems({QStringLiteral("Spin"), QStringLiteral("Zoom")});
        dbl = new VeltrinSpinBoxDbl(root.get());
        dbl->setDecimals(2);
        dbl->setValue(1.25);
        auto* last = new QHBoxLayout;
        last->addWidget(combo);
        last->addWidget(dbl);
        v->addLayout(last);
        // Takes up spare height at the bottom, so the rows keep their own heights when the panel
        // is larger than its hint.
        v->addStretch();
    }
};

// Every child inside its parent; every caption and spin box at least as large
// as it asks to be.
void expectNothingClipped(QWidget* root, const std::string& where)
{
    const QStringList clipped = clippedTexts(root);
    EXPECT_TRUE(clipped.isEmpty()) << where << ":\n" << clipped.join(QLatin1Char('\n')).toStdString();
    // The search is recursive, so it also reaches the parts inside the rows, such as their labels,
    // sliders and line edits.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Hidden children need not have a valid layout. A child that is a window of its own, such
        // as a popup, has its geometry in screen coordinates, which cannot be compared with the
        // parent's rectangle.
        if (!w->isVisibleTo(root) || w->isWindow())
            continue;
        const QWidget* parent = w->parentWidget();
        // A child's geometry is in its parent's coordinates, so the two compare directly. A child
        // 20 px wide at x = 290 in a parent 300 px wide ends at 309 and fails.
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << where << ": " << w->metaObject()->className() << " " << w->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
            EXPECT_GE(label->width(), label->minimumSizeHint().width())
                << where << ": " << label->text().toStdString();
        if (qobject_cast<QAbstractSpinBox*>(w)) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << where << ": " << w->objectName().toStdString();
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << where << ": " << w->objectName().toStdString();
        }
    }
}

} // namespace

TEST_F(ValueControlsGuiTest, KeyboardWalkThroughAPanel)
{
    Panel panel;
    showActive(panel.root.get());
    // The expected Tab order: the sliders, the dial, the shift field and the tab buttons are left
    // out because Tab has to pass over them.
    const QList<QWidget*> order{panel.param->spinBox(),   panel.power->spinBox(),   panel.angle->spinBox(),
                                panel.dual->minSpinBox(), panel.dual->maxSpinBox(), panel.combo,
                                panel.dbl->spinBox()};
    order.first()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < order.size(); ++i) {
        // The key goes to whatever has the focus and not to the expected widget, so one wrong stop
        // carries on and shows in the later steps too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i])
            << i << " got "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    // Typed values and arrow keys.
    QSignalSpy committed(panel.param, QOverload<int>::of(&VeltrinParam::valueChanged));
    QSpinBox* box = panel.param->spinBox();
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("42"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(panel.param->value(), 44);
    QTest::qWait(350); // the rest timer commits the arrow steps
    // Two commits for three changes: Return announces 42 at once, while the two arrow steps, 43
    // and 44, come close together and share one announcement of 44.
    ASSERT_EQ(committed.count(), 2);
    EXPECT_EQ(committed[0][0].toInt(), 42);
    EXPECT_EQ(committed[1][0].toInt(), 44);
    // Captions name their spin boxes for assistive tools.
    EXPECT_EQ(accessibleName(panel.param->spinBox()), QStringLiteral("Strength"));
    // The unit is left out of the name. "Strength, %" is cut at the comma, "Radius (px)" at the
    // bracket, so the space before the bracket stays in the expected name.
    EXPECT_EQ(accessibleName(panel.power->spinBox()), QStringLiteral("Radius "));
    EXPECT_EQ(accessibleName(panel.angle->spinBox()), QStringLiteral("Direction"));
    EXPECT_EQ(accessibleName(panel.dual->minSpinBox()), QStringLiteral("Light range"));

    // The tab buttons: a radio pair 20 px high that never takes the focus.
    QWidget* focused = QApplication::focusWidget();
    QTest::mouseClick(panel.before, Qt::LeftButton);
    EXPECT_TRUE(panel.before->isChecked());
    EXPECT_FALSE(panel.after->isChecked());
    QTest::mouseClick(panel.after, Qt::LeftButton);
    // A second click on the checked button must leave it checked; a plain toggle button would
    // switch off here and leave neither chosen.
    QTest::mouseClick(panel.after, Qt::LeftButton);
    EXPECT_TRUE(panel.after->isChecked());
    EXPECT_FALSE(panel.before->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_EQ(panel.before->height(), 20);
    EXPECT_EQ(panel.after->height(), 20);
    EXPECT_EQ(panel.before->focusPolicy(), Qt::NoFocus);
}

TEST_F(ValueControlsGuiTest, PanelLaysOutAtBothScalesInTwoThemes)
{
    for (const char* theme : {"ModernDarkShadow", "VeltrinStyle"}) {
        for (double scale : {1.0, 2.0}) {
            // Starts before the style is applied, so that warnings from loading the theme,
            // building the panel and painting it are all collected for the check at the end.
            MessageCapture capture;
            applyStyle(createStyle(QString::fromLatin1(theme)), scale);
            Panel panel;
            scaleWidgetToStyle(panel.root.get(), true);
            showActive(panel.root.get());
            // The hint of the polished panel (fonts and metrics of the theme).
            panel.root->resize(panel.root->sizeHint().expandedTo(QSize(int(300 * scale), 0)));
            QTest::qWait(50);
            const std::string where = std::string(theme) + " at " + std::to_string(int(scale * 100));
            expectNothingClipped(panel.root.get(), where);
            // The sizes do not simply double. The dial goes from 41 to 81 px (40 and 80 plus one),
            // the shift field from 84 x 70 to 156 x 130, so both scales need their own numbers.
            EXPECT_EQ(panel.angle->dial()->sizeHint(), scale == 2.0 ? QSize(81, 81) : QSize(41, 41)) << where;
            // The row's fixed-height spin box caps the line at the dial's minimum height.
            EXPECT_GE(panel.angle->dial()->height(), panel.angle->dial()->minimumHeight()) << where;
            EXPECT_EQ(panel.angle->dial()->width(), panel.angle->dial()->sizeHint().width()) << where;
            EXPECT_EQ(panel.shift->sizeHint(), scale == 2.0 ? QSize(156, 130) : QSize(84, 70)) << where;
            EXPECT_EQ(panel.shift->size(), panel.shift->sizeHint()) << where;
            EXPECT_GE(panel.dual->slider()->width(), panel.dual->slider()->minimumSizeHint().width()) << where;
            const QImage shot = panel.root->grab().toImage();
            // One picture for each theme and scale, for example ModernDarkShadow-200.png. A failed
            // save fails the test, but the checks go on.
            EXPECT_TRUE(shot.save(
                QStringLiteral("%1/%2-%3.png").arg(screenshotDir(), QLatin1String(theme)).arg(int(scale * 100))));
            EXPECT_TRUE(capture.warnings().isEmpty())
                << where << ": " << capture.warnings().join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(ValueControlsGuiTest, ShadowWindowCachesItsRendering)
{
    applyStyle(createStyle(QStringLiteral("ModernDarkShadow")), 1.0);
    QWidget dialog;
    dialog.resize(240, 160);
    ShadowDialogWidget shadow(nullptr, &dialog, 4, 3);
    shadow.resize(240 + 14, 160 + 14);
    shadow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shadow));
    // repaint paints at once, where update would only ask for it, so the pixmap exists when the
    // next line reads it.
    shadow.repaint();
    ASSERT_FALSE(shadow.shadowPixmap().isNull());
    // The key changes when a pixmap is replaced or its content altered, so an equal key after the
    // second paint shows that the first rendering was used again.
    const qint64 first = shadow.shadowPixmap().cacheKey();
    shadow.repaint();
    EXPECT_EQ(shadow.shadowPixmap().cacheKey(), first); // reused
    shadow.resize(300, 200);
    QTest::qWait(50);
    shadow.repaint();
    ASSERT_FALSE(shadow.shadowPixmap().isNull());
    EXPECT_NE(shadow.shadowPixmap().cacheKey(), first); // rebuilt for the new size

    // What a person sees: the dialog over its shadow on a light desktop.
    QImage scene(shadow.size(), QImage::Format_ARGB32_Premultiplied);
    scene.fill(QColor(225, 225, 225));
    QPainter p(&scene);
    p.drawPixmap(0, 0, shadow.shadowPixmap());
    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(250, 250, 250));
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the 1 px outline on pixel centres, so it stays sharp: the rectangle runs
    // from 4.5 to 243.5 across and covers columns 4 to 243, which is 240 px.
    p.drawRoundedRect(QRectF(4.5, 4.5, 240 - 1, 160 - 1), 9, 9);
    p.end();
    EXPECT_TRUE(scene.save(screenshotDir() + QStringLiteral("/dialog-shadow.png")));
    // Darker below and right of the dialog than above and left of it.
    EXPECT_LT(qGray(scene.pixel(4 + 120, 4 + 160 + 4)), qGray(scene.pixel(4 + 120, 1)) - 10);
}

TEST_F(ValueControlsGuiTest, ToolButtonStylePaintsNoPanelAndTheActivePixmapOnHover)
{
    QPixmap normal(16, 16), active(16, 16);
    // Two plain colours, so that a single pixel in the middle tells which pixmap was drawn.
    normal.fill(Qt::red);
    active.fill(Qt::green);
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    icon.addPixmap(active, QIcon::Active, QIcon::Off);
    VeltrinToolButtonStyle style;
    for (bool hover : {false, true}) {
        QStyleOptionToolButton o;
        o.rect = QRect(0, 0, 32, 32);
        o.icon = icon;
        o.iconSize = QSize(16, 16);
        o.subControls = QStyle::SC_ToolButton;
        o.state = QStyle::State_Enabled | QStyle::State_AutoRaise | QStyle::State_Raised;
        if (hover)
            o.state |= QStyle::State_MouseOver;
        QImage image = blankImage(32, 32);
        QPainter p(&image);
        style.drawComplexControl(QStyle::CC_ToolButton, &o, &p);
        p.end();
        EXPECT_EQ(QColor(image.pixel(16, 16)), hover ? QColor(Qt::green) : QColor(Qt::red));
        // A 16 px icon centred in 32 px leaves (32 - 16) / 2 = 8 px on each side. A frame or
        // background would make the painted area larger than that.
        EXPECT_EQ(paintedBounds(image), QRect(8, 8, 16, 16)) << hover; // nothing but the icon
    }
}
