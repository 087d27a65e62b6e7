// Tables of the value controls: the power row's knee mapping and the step
// rounding of a row, dial picking and wrapping, the range slider's clamping and
// handle picking, the shift pad, the caption cut, the skinned slider's real
// scale, and the dialog shadow (margins, shape, blur against ImageMagick).
#include "StyleTestSupport.h"
#include "gui/LabelText.h"
#include "gui/PowerParam.h"
#include "gui/RecursiveGaussian.h"
#include "gui/ShadowDialogWidget.h"
#include "gui/SkinnedSlider.h"
#include "gui/VeltrinAngle.h"
#include "gui/VeltrinDualSlider.h"
#include "gui/VeltrinParam.h"
#include "gui/VeltrinShift.h"
#include "gui/VeltrinSlider.h"
#include "style/StyleOptions.h"

#include <QStyle>

#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Veltrin::GUI;

namespace {

// The empty subclass gives these tests a suite name of their own, while set-up and tear-down come
// from StyleAppTest. GoogleTest builds a new fixture object for each TEST_F, so no state passes
// from one test to the next through it.
class ValueControlsTest : public StyleAppTest {};

// Delivers one mouse event synchronously, so the caller can check the widget's state on the next
// line. The arguments follow Qt's convention: a move passes NoButton as the button and the held
// ones in buttons, and a release names its button but leaves it out of buttons.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(ValueControlsTest, PowerRowKneeMappingBothWays)
{
    // The knee lies 20 above the minimum and takes half of the slider: ten positions per value up
    // to it, so 20 sits at 200 of 400. The slider maximum is 20 times the knee's distance from the
    // minimum, here 20 * 20 = 400.
    PowerParam row;
    row.setRange(0, 200, 20);
    EXPECT_EQ(row.slider()->maximum(), 400);
    const struct {
        int value, position;
    } table[] = {{0, 0}, {10, 100}, {20, 200}, {21, 205}, {40, 300}, {110, 359}, {200, 400}};
    for (const auto& t : table)
        EXPECT_EQ(row.positionForValue(t.value), t.position) << t.value;
    // The way back is not an exact inverse in the upper part. Values 41 to 200 share the 100
    // positions after 300, so some must fall together: 110 goes to position 359, and position 359
    // reads back as 109.
    const struct {
        int position, value;
    } back[] = {{0, 0}, {200, 20}, {205, 21}, {300, 40}, {359, 109}, {399, 198}, {400, 200}};
    for (const auto& t : back)
        EXPECT_EQ(row.valueForPosition(t.position), t.value) << t.position;
    // Up to twice the knee every value has a position of its own; beyond it
    // the mapping stays monotonic.
    for (int v = 0; v <= 40; ++v)
        EXPECT_EQ(row.valueForPosition(row.positionForValue(v)), v) << v;
    // Equal neighbours are allowed, because above 40 there are more values than positions. A step
    // backwards is not, as the handle would then move against a growing value.
    for (int v = 1; v <= 200; ++v)
        EXPECT_LE(row.positionForValue(v - 1), row.positionForValue(v)) << v;
    for (int p = 1; p <= 400; ++p)
        EXPECT_LE(row.valueForPosition(p - 1), row.valueForPosition(p)) << p;
}

TEST_F(ValueControlsTest, PowerRowKneeBoundariesAndNegativeMinimum)
{
    // The second and third rows differ by one in the maximum and sit on either side of the limit:
    // 32 - 11 = 21 stays linear, 33 - 11 = 22 is mapped and gets 20 * 11 = 220 positions.
    const struct {
        int min, max, knee, sliderMax, reportedKnee;
    } cases[] = {
        {0, 200, 10, 200, 0},   // K = 10 stays linear
        {0, 32, 11, 32, 0},     // 21 < 21 fails
        {0, 33, 11, 220, 11},   // knee-mapped
        {-50, 200, 0, 1000, 0}, // K = 50 from a negative minimum
    };
    for (const auto& c : cases) {
        PowerParam row;
        row.setRange(c.min, c.max, c.knee);
        EXPECT_EQ(row.slider()->maximum(), c.sliderMax) << c.min << ".." << c.max << " knee " << c.knee;
        int mn, mx, kn;
        row.range(mn, mx, kn);
        EXPECT_EQ(mn, c.min);
        EXPECT_EQ(mx, c.max);
        // A linear row has one position per value, so its slider maximum equals max - min. The
        // knee is compared just for rows where the two differ, for example 220 against 33.
        if (c.sliderMax != c.max - c.min)
            EXPECT_EQ(kn, c.knee);
        // Whichever mapping is chosen, the ends of the range must land exactly on the ends of the
        // slider, or the extreme values could not be reached by dragging.
        EXPECT_EQ(row.positionForValue(c.max), c.sliderMax);
        EXPECT_EQ(row.positionForValue(c.min), 0);
    }
    PowerParam row;
    // Distances count from the minimum, not from zero. The knee at 0 is 50 above -50, so it sits
    // at 10 * 50 = 500 of 1000, and the value 50, at twice that distance, sits at three quarters,
    // 750.
    row.setRange(-50, 200, 0);
    EXPECT_EQ(row.positionForValue(0), 500);
    EXPECT_EQ(row.positionForValue(50), 750);
    EXPECT_EQ(row.valueForPosition(750), 50);
    EXPECT_EQ(row.valueForPosition(1000), 200);
}

TEST_F(ValueControlsTest, PowerRowCommitsOncePerValueAndSetValueIsSilent)
{
    // Two signals are kept apart here: sliderChanged follows the value as it moves, valueChanged
    // reports a commit. ParamBoxEndEditing is what commits, and it compares with the last
    // committed value, so calling it again with the same value adds nothing.
    PowerParam row;
    row.setRange(0, 1000, 100);
    QSignalSpy committed(&row, &PowerParam::valueChanged), moving(&row, &PowerParam::sliderChanged);
    row.setValue(300);
    EXPECT_EQ(moving.count(), 1);
    EXPECT_EQ(row.slider()->value(), row.positionForValue(300));
    row.ParamBoxEndEditing();
    EXPECT_EQ(committed.count(), 0); // setValue counts as committed
    // Moving the inner slider stands in for a user's drag. Unlike setValue it leaves the new value
    // uncommitted, so the first of the two calls below announces 400 and the second finds nothing
    // new.
    row.slider()->setValue(row.positionForValue(400));
    EXPECT_EQ(row.value(), 400);
    row.ParamBoxEndEditing();
    row.ParamBoxEndEditing();
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed[0][0].toInt(), 400);
    // A disabled row stays silent, also in setValue, and still counts the value as committed.
    row.setEnabled(false);
    // Just the sliderChanged spy is cleared. The commit spy keeps its one entry, so the count of 1
    // at the end shows that the disabled row added none.
    moving.clear();
    row.setValue(20);
    row.ParamBoxEndEditing();
    EXPECT_EQ(moving.count(), 0);
    EXPECT_EQ(committed.count(), 1);
}

TEST_F(ValueControlsTest, RowStepRoundingStaysInsideTheRange)
{
    // Typed values go to the nearest multiple of 50, and halves go upwards on both sides of zero:
    // 75 becomes 100 and -75 becomes -50, not -100. Bounding comes after rounding: 80 rounds to
    // 100 and is then cut to 99, which is not itself a multiple of 50.
    const struct {
        int min, max, typed, committed;
    } cases[] = {
        {-200, 200, 75, 100},  {-200, 200, 74, 50}, {-200, 200, -75, -50},
        {-200, 200, 125, 150}, {0, 99, 99, 99}, // 100 lies past the range: bounded
        {0, 99, 80, 99},
    };
    for (const auto& c : cases) {
        // A new row for each case, so that no earlier committed value can suppress the one
        // announcement that is expected.
        VeltrinParam row;
        row.setRange(c.min, c.max);
        row.setSteps(50);
        // valueChanged is overloaded for int, double and QString, so the spy has to name the
        // overload it listens to.
        QSignalSpy announced(&row, QOverload<int>::of(&VeltrinParam::valueChanged));
        row.spinBox()->setValue(c.typed);
        row.ParamBoxEndEditing();
        ASSERT_EQ(announced.count(), 1) << c.typed;
        EXPECT_EQ(announced[0][0].toInt(), c.committed) << c.typed;
        // The rounded number is also written back to the spin box. That write must not start a
        // second announcement, which the count of 1 above and the repeated calls below confirm.
        EXPECT_EQ(row.spinBox()->value(), c.committed);
        EXPECT_EQ(row.value(), c.committed);
        // Later triggers (release, timer, wheel timer) announce nothing more.
        row.ParamBoxEndEditing();
        row.ParamBoxEndEditing();
        EXPECT_EQ(announced.count(), 1) << c.typed;
    }
}

TEST_F(ValueControlsTest, RowRealRangeAndRangeChanges)
{
    VeltrinParam row;
    QSignalSpy real(&row, QOverload<double>::of(&VeltrinParam::valueChanged));
    QSignalSpy text(&row, QOverload<const QString&>::of(&VeltrinParam::valueChanged));
    QSignalSpy moving(&row, &VeltrinParam::sliderChanged);
    row.spinBox()->setValue(7);
    row.ParamBoxEndEditing();
    ASSERT_EQ(real.count(), 1);
    EXPECT_EQ(real[0][0].toDouble(), 0.0); // no real range yet
    EXPECT_EQ(text[0][0].toString(), QStringLiteral("7"));

    moving.clear();
    // The whole range 0 to 100 is laid over the real range 0.0 to 1.0. The value stays 7 across
    // the change, so the next commit carries 7 / 100 = 0.07.
    row.setRange(0, 100, 0.0, 1.0);
    EXPECT_EQ(moving.count(), 0); // a range change announces nothing by itself
    row.ParamBoxEndEditing();     // ...but the next commit does, even unchanged
    ASSERT_EQ(real.count(), 2);
    EXPECT_DOUBLE_EQ(real[1][0].toDouble(), 0.07);
    row.setRange(0, 200, 0.0, 0.0); // (0, 0) keeps the real range
    EXPECT_DOUBLE_EQ(row.slider()->doubleMaximum, 1.0);

    // Puts the integer range back to 100 steps after the 200 set above. With 200 steps the real
    // value 0.505 below would land on 101 instead of 51.
    row.setRange(0, 100, 0.0, 1.0);
    moving.clear();
    row.setValue(0.505); // qRound(50.5)
    EXPECT_EQ(row.value(), 51);
    // The integer call names the value that the real call above already reached, so both forms are
    // compared by the resulting step.
    row.setValue(51);
    EXPECT_EQ(moving.count(), 1); // the same value again emits nothing
}

TEST_F(ValueControlsTest, SkinnedSliderRealScale)
{
    SkinnedSlider slider;
    slider.setRange(0, 100);
    QSignalSpy spy(&slider, &SkinnedSlider::valueDoubleChanged);
    // Both real limits are still equal here, so there is no scale to convert with; the call is
    // dropped and the real value reads as 0.0.
    slider.setDoubleValue(0.3);
    EXPECT_EQ(spy.count(), 0); // no real scale: ignored
    EXPECT_EQ(slider.doubleValue(), 0.0);
    slider.doubleMinimum = 0.0;
    slider.doubleMaximum = 1.0;
    slider.setDoubleValue(0.505);
    EXPECT_EQ(slider.value(), 51);
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the real value of the step that was reached, not the number passed in:
    // 0.505 goes to step 51, which stands for 0.51.
    EXPECT_DOUBLE_EQ(spy[0][0].toDouble(), 0.51);
    // 0.5051 rounds to step 51 as well, so the slider does not move and no second signal follows.
    slider.setDoubleValue(0.5051);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ValueControlsTest, CaptionCut)
{
    // The cut falls at a comma, an ideographic comma or an opening bracket. With both a comma and
    // a later bracket it falls at the bracket, so "Blur, soft (px)" keeps its comma. A space
    // before the bracket stays, as in "Strength ".
    const struct {
        const char16_t* in;
        const char16_t* out;
    } table[] = {
        {u"Radius, px", u"Radius"}, {u"Strength (%)", u"Strength "},  {u"Blur, soft (px)", u"Blur, soft "},
        {u"Amount", u"Amount"},     {u"半径\u3001ピクセル", u"半径"}, {u"", u""},
    };
    for (const auto& t : table) {
        EXPECT_EQ(stripLabelSuffix(QString::fromUtf16(t.in)), QString::fromUtf16(t.out));
        // The same table is run through a row, because setText has to apply the cut itself: text()
        // returns the shortened caption and not the string passed in.
        VeltrinParam row;
        row.setText(QString::fromUtf16(t.in));
        EXPECT_EQ(row.text(), QString::fromUtf16(t.out));
    }
}

TEST_F(ValueControlsTest, DialWrapsAndPicks)
{
    // Whole spans are added or taken away until the value lies between start and start + span,
    // both ends included: -1000 + 6 * 180 = 80, and 1000 - 3 * 360 = -80. As both ends are valid,
    // 180 and -180 stay as they are, and 540 stops at 180 while -540 stops at -180.
    const struct {
        int v, start, span, wrapped;
    } wraps[] = {
        {-181, -180, 360, 179}, {181, -180, 360, -179},  {540, -180, 360, 180}, {-540, -180, 360, -180},
        {180, -180, 360, 180},  {-180, -180, 360, -180}, {-90, 0, 180, 90},     {270, 0, 180, 90},
        {-1000, 0, 180, 80},    {1000, -180, 360, -80},
    };
    for (const auto& w : wraps)
        EXPECT_EQ(VeltrinAngle::wrap(w.v, w.start, w.span), w.wrapped) << w.v;

    VeltrinAngle dial;
    // Exact directions from the centre of an odd-sized dial with an integral centre.
    dial.resize(42, 42); // dw = 38: centre (21, 21)
    struct Pick {
        QPoint at;
        bool clockwise;
        bool half;
        Qt::KeyboardModifiers mods;
        int angle;
    };
    // Screen y grows downwards, so the vertical difference is turned round before the angle is
    // taken. For (33, 34) the offset is 12 right and 13 down, about -47.3 degrees, which gives
    // -47. The clockwise setting flips the sign, as the two rows for (21, 3) show.
    const Pick table[] = {
        {{21, 21}, true, false, Qt::NoModifier, 0},  // the centre: atan2(0, 0)
        {{21, 3}, true, false, Qt::NoModifier, -90}, // straight above, clockwise
        {{21, 3}, false, false, Qt::NoModifier, 90}, // straight above, counter-clockwise
        {{3, 21}, false, false, Qt::NoModifier, 180},
        {{21, 39}, false, true, Qt::NoModifier, 90}, // -90 in the half circle
        {{33, 34}, false, false, Qt::NoModifier, -47},
        {{33, 34}, false, false, Qt::ShiftModifier, -45},
        {{33, 8}, false, false, Qt::NoModifier, 47},
        {{33, 8}, false, false, Qt::ControlModifier, 40},
        {{33, 8}, false, false, Qt::ShiftModifier | Qt::ControlModifier, 45}, // Shift wins
    };
    for (const Pick& p : table) {
        dial.clockwise = p.clockwise;
        dial.halfCircle = p.half;
        // The start of the range is set to suit the circle, since the fields are written directly.
        // In the half circle, counted from 0 over 180 degrees, straight down comes out as -90 and
        // is wrapped to 90.
        dial.rangeStart = p.half ? 0 : -180;
        EXPECT_EQ(dial.pick(p.at, p.mods), p.angle) << p.at.x() << "," << p.at.y();
    }
}

TEST_F(ValueControlsTest, DialSignalsAndHalfCircleRow)
{
    VeltrinAngle dial;
    dial.resize(42, 42);
    QSignalSpy shift(&dial, &VeltrinAngle::shiftChanged), settled(&dial, &VeltrinAngle::valueChanged);
    // The value is wrapped before it is compared and stored. -181 becomes 179, so setting 179
    // afterwards is no change and emits nothing.
    dial.setValue(-181);
    EXPECT_EQ(dial.value(), 179);
    EXPECT_EQ(shift.count(), 1);
    dial.setValue(179);
    EXPECT_EQ(shift.count(), 1);
    EXPECT_EQ(settled.count(), 0);
    // A release without a move still settles.
    sendMouse(&dial, QEvent::MouseButtonPress, {39, 21}, Qt::LeftButton, Qt::LeftButton);
    // The point (39, 21) is level with the centre and to its right, which is angle 0. The press
    // moves the dial there, and the release reports the value through valueChanged.
    sendMouse(&dial, QEvent::MouseButtonRelease, {39, 21}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled[0][0].toInt(), 0);

    VeltrinAngleParam row;
    QSignalSpy announced(&row, &VeltrinAngleParam::valueChanged);
    row.setValue(-30);
    // Switching to the half circle narrows the range to 0 to 180 and wraps the stored value into
    // it: -30 + 180 = 150. The spin box must follow both changes, yet nothing is announced, as the
    // user changed nothing.
    row.setHalfCircle(true);
    EXPECT_EQ(row.value(), 150);
    EXPECT_EQ(row.spinBox()->value(), 150);
    EXPECT_EQ(row.spinBox()->minimum(), 0);
    EXPECT_EQ(row.spinBox()->maximum(), 180);
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(row.spinBox()->suffix(), QStringLiteral(" \u00B0"));
}

TEST_F(ValueControlsTest, RangeSliderConversionsAndClamping)
{
    VeltrinDualSlider slider;
    slider.resize(200, slider.height());
    slider.setMinDistance(0);
    slider.setUserRange(0, 255);
    slider.setRealRange(0.0, 1.0);
    EXPECT_EQ(slider.userOfReal(0.5), 128); // 127.5 rounds away from zero
    EXPECT_DOUBLE_EQ(slider.realOfUser(51), 0.2);
    // The least distance is given in real units. With 255 user steps over a real width of 1.0, 5 /
    // 255 is five user steps, so the left handle stops at 255 - 5 = 250.
    slider.setMinDistance(5.0 / 255);
    slider.setUserValues(10, 255);
    QSignalSpy left(&slider, &VeltrinDualSlider::leftUserValueChanged);
    slider.setLeftUserValue(253); // past right - distance
    EXPECT_EQ(slider.leftUserValue(), 250);
    EXPECT_EQ(left.count(), 1);
    // -3 lies below the real range and would also cross the other handle. The right value stops at
    // left plus distance, 250 + 5 = 255, so it does not move at all.
    slider.setRightRealValue(-3);
    EXPECT_EQ(slider.rightUserValue(), 255); // cannot pass left + distance
    // The new user range is what the range signal carries.
    QSignalSpy range(&slider, &VeltrinDualSlider::userRangeChanged);
    slider.setUserRange(10, 90);
    ASSERT_EQ(range.count(), 1);
    EXPECT_EQ(range[0][0].toInt(), 10);
    EXPECT_EQ(range[0][1].toInt(), 90);
    // An empty user range maps everything to the real minimum; an empty real
    // range everything to the user minimum.
    slider.setUserRange(5, 5);
    EXPECT_EQ(slider.realOfUser(77), 0.0);
    slider.setUserRange(0, 255);
    slider.setRealRange(1.0, 1.0);
    EXPECT_EQ(slider.userOfReal(0.7), 0);
}

TEST_F(ValueControlsTest, RangeRowClampsTypedMinimum)
{
    VeltrinDualParam row;
    row.setMinDistance(5);
    row.setRange(0, 255);
    row.setValues(0, 255);
    QSignalSpy moving(&row, &VeltrinDualParam::sliderChanged), settled(&row, &VeltrinDualParam::valueChanged);
    // Calls the row's handler directly with a typed minimum. 253 would leave less than 5 to the
    // maximum of 255, so 250 is stored, and the correction has to reach the spin box and the
    // slider while sliderChanged fires once.
    row.MinValueChanged(253);
    EXPECT_EQ(row.minSpinBox()->value(), 250);
    EXPECT_EQ(row.slider()->leftUserValue(), 250);
    ASSERT_EQ(moving.count(), 1);
    EXPECT_EQ(moving[0][0].toInt(), 250);
    // The first call settles the pair (250, 255). The second finds it already announced and stays
    // silent.
    row.emitValueChanged();
    row.emitValueChanged();
    ASSERT_EQ(settled.count(), 1);
    row.setValues(250, 255);
    EXPECT_EQ(moving.count(), 1); // the current pair: nothing
    row.setValues(20, 40);
    EXPECT_EQ(moving.count(), 2);
    EXPECT_EQ(settled.count(), 1);
    row.setRange(0, 255);
    row.emitValueChanged(); // after a range change the pair is announced again
    EXPECT_EQ(settled.count(), 2);
}

TEST_F(ValueControlsTest, RangeSliderHandlePickingAndNarrowDrags)
{
    VeltrinDualSlider slider;
    // Handles 16 px long in this metric set: tolerance 8 around each centre.
    const int handle = QApplication::style()->pixelMetric(QStyle::PM_SliderLength);
    slider.resize(300, slider.height());
    slider.setMinDistance(0);
    slider.setUserRange(0, 1000);
    slider.setRealRange(0, 1000);
    Veltrin::Style::DualSliderStyleOption o;
    // Equal values are possible because the least distance is zero. The right track starts one
    // handle length after the left one, so the two handles then stand side by side instead of on
    // top of each other.
    slider.setUserValues(400, 400);
    slider.fillOption(o);
    const int L = o.leftPosition, R = o.rightPosition;
    ASSERT_LE(R - L, handle); // close handles
    const int mid = (L + R) / 2;
    // Around the midpoint both handles are within reach, so the nearer centre has to decide: one
    // pixel left of it picks the left handle, one pixel right of it the right handle.
    for (const auto& [x, part] : {std::pair{mid - 1, int(VeltrinDualSlider::LeftHandle)},
                                  std::pair{mid + 1, int(VeltrinDualSlider::RightHandle)}}) {
        // This is a hover, a move with no button held. Qt drops such moves for a widget without
        // mouse tracking, so the check also depends on the slider having it switched on.
        sendMouse(&slider, QEvent::MouseMove, {x, 2}, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(slider.hoveredPart(), part) << x;
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&slider, &leave);
    EXPECT_EQ(slider.hoveredPart(), int(VeltrinDualSlider::None));

    // A slider narrower than its handles ignores drags instead of mapping by a
    // zero or negative span; both handles sit at their track starts.
    slider.resize(handle, slider.height());
    slider.fillOption(o);
    EXPECT_EQ(o.leftPosition, handle / 2);
    EXPECT_EQ(o.rightPosition, handle / 2 + handle);
    QSignalSpy left(&slider, &VeltrinDualSlider::leftRealValueChanged);
    sendMouse(&slider, QEvent::MouseButtonPress, {handle / 2, 2}, Qt::LeftButton, Qt::LeftButton);
    // A move with the left button held, which would count as a drag on a wider slider. Dividing by
    // a zero span would give an infinite or undefined real value, hence the isfinite check below.
    sendMouse(&slider, QEvent::MouseMove, {handle / 2 + 3, 2}, Qt::NoButton, Qt::LeftButton);
    sendMouse(&slider, QEvent::MouseButtonRelease, {handle / 2 + 3, 2}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(left.count(), 0);
    EXPECT_TRUE(std::isfinite(slider.leftRealValue()));
    EXPECT_EQ(slider.leftUserValue(), 400);

    // An empty real range: handles at their track starts, drags ignored.
    slider.resize(300, slider.height());
    slider.setRealRange(5, 5);
    slider.fillOption(o);
    EXPECT_EQ(o.leftPosition, handle / 2);
    EXPECT_EQ(o.rightPosition, handle / 2 + handle);
}

TEST_F(ValueControlsTest, ShiftPadPicksAndStores)
{
    VeltrinShift pad;
    EXPECT_EQ(pad.sizeHint(), QSize(84, 70));
    pad.resize(84, 70); // centre (41, 34); extents 38 left, 39 right, 31 up, 32 down
    QSignalSpy shift(&pad, &VeltrinShift::shiftChanged), settled(&pad, &VeltrinShift::valueChanged);
    // Each direction is divided by its own extent, so every side reaches exactly 1 although the
    // centre is not in the middle. For (60, 50) that is 19 / 39 to the right and 16 / 32 down, and
    // down counts as negative y. Points outside are clamped, as (-50, 200) shows.
    const struct {
        QPoint at;
        double x, y;
    } picks[] = {
        {{41, 34}, 0, 0},
        {{3, 34}, -1, 0},
        {{80, 34}, 1, 0},
        {{41, 3}, 0, 1},
        {{41, 0}, 0, 1},
        {{-50, 200}, -1, -1},
        {{60, 50}, 19.0 / 39, -0.5},
    };
    for (const auto& p : picks) {
        const QPointF v = pad.pick(p.at);
        EXPECT_DOUBLE_EQ(v.x(), p.x) << p.at.x() << "," << p.at.y();
        EXPECT_DOUBLE_EQ(v.y(), p.y) << p.at.x() << "," << p.at.y();
    }
    // Both parts are clamped to -1 to 1 before the comparison with the stored vector, so repeating
    // the same call changes nothing and emits nothing.
    pad.setShift(QPointF(2, -3));
    EXPECT_EQ(pad.shift(), QPointF(1, -1));
    EXPECT_EQ(shift.count(), 1);
    pad.setShift(QPointF(2, -3));
    EXPECT_EQ(shift.count(), 1);
    pad.setShift(QPointF(0.25, 0.5));
    // A difference of 1e-13 is treated as equal. Without such a tolerance, rounding noise in a
    // caller's arithmetic would count as a new shift and emit a signal.
    pad.setShift(QPointF(0.25 + 1e-13, 0.5));
    EXPECT_EQ(shift.count(), 2);
    EXPECT_EQ(settled.count(), 0);
    // Marker: a 6 x 6 square at scale 1; the centre vector sits on the centre.
    EXPECT_EQ(pad.markerPosition(QPointF(0, 0)), QPoint(41, 34));
    EXPECT_EQ(pad.markerPosition(QPointF(-1, 1)), QPoint(3, 3));
    sendMouse(&pad, QEvent::MouseButtonPress, {41, 34}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&pad, QEvent::MouseButtonRelease, {41, 34}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled[0][0].toPointF(), QPointF(0, 0));
}

namespace {

// A dialog shadow window around a dialog of the given size.
struct ShadowFixture {
    // Declared before the shadow on purpose: members are destroyed in reverse order, so the
    // shadow, which was given a pointer to this dialog, goes first.
    QWidget dialog;
    std::unique_ptr<ShadowDialogWidget> shadow;
    explicit ShadowFixture(QSize size)
    {
        dialog.resize(size);
        shadow = std::make_unique<ShadowDialogWidget>(nullptr, &dialog, 4, 3);
        // The margins have to be read before the resize, because the window must hold the dialog
        // plus its margins. A dialog of 120 x 80 with margins 4, 4, 10, 10 gives a window of 134 x
        // 94.
        const QMargins m = shadow->contentsMargins();
        shadow->resize(size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom());
    }
};

// Writes an 8-bit image as a binary PGM file. Rows are written one at a time with just their
// visible width, because QImage may pad its scan lines to four bytes while the PGM format has no
// padding.
bool writePgm(const QImage& alpha, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("P5\n%1 %2\n255\n").arg(alpha.width()).arg(alpha.height()).toLatin1());
    for (int y = 0; y < alpha.height(); ++y)
        f.write(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
    return true;
}

} // namespace

TEST_F(ValueControlsTest, ShadowMarginsAndShape)
{
    ShadowFixture f(QSize(120, 80));
    EXPECT_EQ(f.shadow->contentsMargins(), QMargins(4, 4, 10, 10));
    EXPECT_EQ(f.shadow->objectName(), QStringLiteral("JustShadow"));
    EXPECT_TRUE(f.shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(f.shadow->focusPolicy(), Qt::NoFocus);
    const QImage shape = f.shadow->renderShadow(false);
    EXPECT_EQ(shape.format(), QImage::Format_Alpha8);
    // A QImage pads each row to four bytes, so a one-byte format whose width is a multiple of four
    // has rows exactly as long as its width.
    EXPECT_EQ(shape.width() % 4, 0);
    // The dark shape starts at (7, 7), 3 px right of and below the dialog at (4, 4);
    // its corners are rounded (radius 9).
    QRect bounds;
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x)
            if (shape.constScanLine(y)[x])
                bounds |= QRect(x, y, 1, 1);
    // The shape has the dialog's own size and is offset, not enlarged. It spans x from 7 to 126 in
    // the 134 px wide window, which leaves 7 px on both sides for the blur to fade out.
    EXPECT_EQ(bounds, QRect(7, 7, 120, 80));
    EXPECT_EQ(shape.constScanLine(7 + 40)[7], 96);
    // The same left column is full at mid height but empty in the top row, which tells a rounded
    // corner from a square one; the bounding box alone could not.
    EXPECT_EQ(shape.constScanLine(7)[7], 0);
    EXPECT_EQ(shape.constScanLine(7)[7 + 60], 96);
    // Without a dialog: nothing.
    ShadowDialogWidget lone(nullptr, nullptr, 4, 3);
    EXPECT_TRUE(lone.renderShadow().isNull());
}

TEST_F(ValueControlsTest, ShadowBlurMatchesImageMagick)
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    ShadowFixture f(QSize(150, 100));
    const QImage shape = f.shadow->renderShadow(false);
    const QImage ours = f.shadow->renderShadow(true);
    QTemporaryDir dir;
    ASSERT_TRUE(writePgm(shape, dir.filePath(QStringLiteral("in.pgm"))));
    QProcess p;
    // In 0x4 the radius 0 lets ImageMagick choose the kernel size and 4 is the sigma, which has to
    // match the shadow's blur for the comparison to mean anything.
    p.start(convert, {dir.filePath(QStringLiteral("in.pgm")), QStringLiteral("-gaussian-blur"), QStringLiteral("0x4"),
                      dir.filePath(QStringLiteral("out.pgm"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    QImage peer(dir.filePath(QStringLiteral("out.pgm")));
    // waitForFinished tells only that the process ended, not that it succeeded. A failed
    // conversion shows up here as an unreadable result, together with the tool's own error text.
    ASSERT_FALSE(peer.isNull()) << p.readAllStandardError().toStdString();
    peer = peer.convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(peer.size(), ours.size());
    int worst = 0;
    const int edge = 12; // 3 sigma: the two treat the outside of the image differently
    for (int y = edge; y < ours.height() - edge; ++y)
        for (int x = edge; x < ours.width() - edge; ++x)
            worst = std::max(worst, std::abs(int(ours.constScanLine(y)[x]) - int(peer.constScanLine(y)[x])));
    EXPECT_LE(worst, 3);
    // Inside the shape the level stays 96; the rim fades out.
    EXPECT_NEAR(ours.constScanLine(60)[80], 96, 1);
    // The shape's last column is 7 + 150 - 1 = 156, so x = 163 lies seven pixels past it, at the
    // right end of the 164 px wide window. The level must have fallen from 96 to below 20 there.
    EXPECT_LT(ours.constScanLine(60)[7 + 150 + 6], 20);
}

TEST_F(ValueControlsTest, BlurOfUniformAndSingleLines)
{
    // A uniform image keeps its level away from the edges; lines of one pixel
    // and empty images are handled.
    std::vector<uint8_t> img(64 * 48, 200);
    recursiveGaussianBlur8(img.data(), 64, 48, 64, 4.0f);
    // The middle pixel is 24 rows, or six sigma, from the nearest edge, so the dark outside no
    // longer reaches it. One level of tolerance covers the loss when the result is cut to a whole
    // number.
    EXPECT_NEAR(img[24 * 64 + 32], 200, 1);
    std::vector<uint8_t> one(10, 255);
    recursiveGaussianBlur8(one.data(), 10, 1, 10, 4.0f);
    recursiveGaussianBlur8(one.data(), 1, 10, 1, 4.0f);
    recursiveGaussianBlur8(nullptr, 0, 0, 0, 4.0f);
    const auto k = recursiveGaussianCoefficients(4.0f);
    // The four coefficients sum to one, so a constant input passes through at its own level. Any
    // other sum would brighten or darken flat areas.
    EXPECT_NEAR(k.B + k.b1 + k.b2 + k.b3, 1.0f, 1e-6f);
}

// The blur by its definition: every row, then every column, one line at a
// time, with no line skipped.
void referenceBlur(std::vector<uint8_t>& img, int w, int h, int stride, float sigma, GaussianEdges edges)
{
    const auto k = recursiveGaussianCoefficients(sigma, edges);
    // With Panel edges the first three samples of a line enter the backward pass unscaled, and the
    // rest are multiplied by B. A line of three pixels or fewer therefore has no scaled sample in
    // that pass.
    const int plain = edges == GaussianEdges::Panel ? 3 : 0;
    auto line = [&](auto at, int n) {
        std::vector<float> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            x[i] = at(i);
        // The three previous outputs start at zero, as if the line continued in black on that
        // side, and they are reset before the backward pass. That pass reads the forward results
        // from x and overwrites them in place.
        float y1 = 0, y2 = 0, y3 = 0;
        for (int i = 0; i < n; ++i) {
            const float y = k.B * x[i] + k.b1 * y1 + k.b2 * y2 + k.b3 * y3;
            y3 = y2, y2 = y1, y1 = y, x[i] = y;
        }
        y1 = y2 = y3 = 0;
        for (int i = n - 1; i >= 0; --i) {
            const float z = (i < plain ? x[i] : k.B * x[i]) + k.b1 * y1 + k.b2 * y2 + k.b3 * y3;
            y3 = y2, y2 = y1, y1 = z, x[i] = z;
        }
        // The result is cut down to a byte, not rounded, and this happens after the rows as well
        // as after the columns. The column pass thus starts from whole levels, and a fast version
        // must do the same to give equal bytes.
        for (int i = 0; i < n; ++i)
            at(i) = uint8_t(std::clamp(int(x[i]), 0, 255));
    };
    for (int y = 0; y < h; ++y)
        line([&](int i) -> uint8_t& { return img[std::size_t(y * stride + i)]; }, w);
    for (int x = 0; x < w; ++x)
        line([&](int i) -> uint8_t& { return img[std::size_t(i * stride + x)]; }, h);
}

TEST_F(ValueControlsTest, BlurEqualsLineByLineFilter)
{
    // Lines filtered side by side and the skipped repeated lines give the
    // bytes of the plain line-by-line filter: noise, a shape with repeated
    // rows and columns, sizes around the lane count, a stride past the width.
    struct Case {
        int w, h, stride;
        bool noise;
    };
    const Case cases[] = {{37, 23, 37, true}, {16, 17, 20, true},  {1, 40, 1, true},
                          {45, 1, 45, true},  {60, 44, 64, false}, {150, 100, 150, false}};
    for (const Case& c : cases)
        for (GaussianEdges edges : {GaussianEdges::Dialog, GaussianEdges::Panel}) {
            // The buffer is filled with 7, padding included. Whole buffers are compared at the
            // end, so a blur that writes past the width into the stride, for example into columns
            // 16 to 19 of the second case, is caught.
            std::vector<uint8_t> img(std::size_t(c.stride) * c.h, 7);
            // The fixed seed gives the same noise on every run, so a failure can be repeated.
            std::mt19937 rng(11);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    const bool inside = x > c.w / 4 && x < c.w * 3 / 4 && y > c.h / 5 && y < c.h * 2 / 3;
                    img[std::size_t(y * c.stride + x)] = c.noise ? uint8_t(rng()) : inside ? 200 : 0;
                }
            std::vector<uint8_t> expected = img;
            referenceBlur(expected, c.w, c.h, c.stride, 3.0f, edges);
            recursiveGaussianBlur8(img.data(), c.w, c.h, c.stride, 3.0f, edges);
            EXPECT_EQ(img, expected) << c.w << " x " << c.h << (edges == GaussianEdges::Panel ? " panel" : " dialog");
        }
}

TEST_F(ValueControlsTest, FormTextsInEveryLanguage)
{
    // Some words are shared, such as "Name" in English and German, but no two languages have the
    // same pair of words, so loading the wrong file fails at least one of the two checks.
    const struct {
        const char* code;
        const char* angle;
        const char* name;
    } langs[] = {
        {"en", "Angle", "Name"},  {"de", "Winkel", "Name"}, {"fr", "Angle", "Nom"},     {"es", "Ángulo", "Nombre"},
        {"it", "Angolo", "Nome"}, {"pt", "Ângulo", "Nome"}, {"ru", "Угол", "Название"}, {"jp", "角度", "名前"},
    };
    for (const auto& l : langs) {
        QTranslator translator;
        ASSERT_TRUE(
            translator.load(QStringLiteral(":/translate/Translations/veltrinlib_%1.qm").arg(QLatin1String(l.code))))
            << l.code;
        // The translator is installed before the two rows are built, since their default captions
        // are already expected to be translated when they are constructed. It is removed at the
        // end of each round so that the next language is tested alone.
        QCoreApplication::installTranslator(&translator);
        VeltrinAngleParam angle;
        VeltrinDualParam dual;
        EXPECT_EQ(angle.text(), QString::fromUtf8(l.angle)) << l.code;
        EXPECT_EQ(dual.text(), QString::fromUtf8(l.name)) << l.code;
        QCoreApplication::removeTranslator(&translator);
    }
}
