// Tables and signal order of the colour widgets, with events sent straight to
// them: the field's edges and the strip's clamps, the palette's rows against
// QColor's HSL, the disabled grey, the general slider's value mapping and its
// settled signal, the swatch's click modes and right click, the recent-colours
// row with its settings, and the platform colour dialog's result.
#include "GuiDriving.h"
#include "StyleTestSupport.h"
#include "gui/ColorPalette.h"
#include "gui/ColorPickers.h"
#include "gui/ColorSamples.h"
#include "gui/ColorWidget.h"
#include "gui/DefaultColorDialog.h"
#include "gui/GeneralSlider.h"
#include "gui/RecentColors.h"
#include "gui/ScreenColor.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Veltrin;
using namespace Veltrin::GUI;
using Veltrin::DataStorage::ColorExchange;

namespace {

class ColourWidgetsTest : public StyleAppTest {
protected:
    // The metatype registration is needed before a test starts: the signal spies store
    // ColorExchange arguments as QVariant, and the calls by slot name look the type up by its
    // name.
    void SetUp() override
    {
        StyleAppTest::SetUp();
        DataStorage::RegisterColorExchangeMetaType();
    }
};

// The pressed button is passed twice, as the button that caused the event and as the set held
// afterwards, which is how Qt reports a press. release() passes NoButton for the second, since the
// released button is no longer held.
void press(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, at, b, b);
}
void release(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
// A move has no causing button, so only the held set names the left one. That set is what tells a
// drag from a plain hover, and tests that need a hover call mouse() with NoButton in both places.
void moveHeld(QWidget* w, QPoint at) { mouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }

ColorExchange rgb(const QColor& c) { return ColorExchange::FromQColor(c); }
ColorExchange rgb(int r, int g, int b) { return rgb(QColor(r, g, b)); }

// QVariant::value gives a default-built ColorExchange when the argument holds another type, so a
// signal with the wrong argument type shows up here as a wrong colour and not as a conversion
// error.
QColor asColor(const QVariant& v) { return v.value<ColorExchange>().ToQColor({}); }

} // namespace

TEST_F(ColourWidgetsTest, FieldEdgesAndStripClamps)
{
    ColorPicker field;
    field.setFrameStyle(QFrame::NoFrame);
    field.resize(221, 201); // 220 hue steps, 200 saturation steps
    EXPECT_EQ(field.hue(), 150);
    EXPECT_EQ(field.saturation(), 255);
    QSignalSpy picked(&field, &ColorPicker::newCol);
    struct Case {
        QPoint at;
        int hue, saturation;
    };
    // Hue runs over the 220 steps of x, so x = 110 gives 110 * 360 / 220 = 180. Saturation falls
    // from 255 at the top to 0 at y = 200, so y = 100 lies at 127.5 and is expected as 128.
    const Case cases[] = {
        {{0, 100}, 0, 128},     // left edge: hue 0
        {{220, 100}, 359, 128}, // right edge: 360 clamped
        {{110, 0}, 180, 255},   // top: full saturation
        {{110, 200}, 180, 0},   // bottom: grey
        {{-30, 260}, 0, 0},     // outside: clamped
    };
    for (const Case& c : cases) {
        press(&field, c.at);
        EXPECT_EQ(field.hue(), c.hue) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(field.saturation(), c.saturation) << c.at.x() << "," << c.at.y();
        // takeLast on an empty list is not allowed, hence the assertion first. Taking the entry
        // out also empties the spy for the next case, so a press that emits nothing cannot pass on
        // an older entry, and the count after the loop starts from zero.
        ASSERT_FALSE(picked.isEmpty());
        EXPECT_EQ(picked.takeLast(), (QList<QVariant>{c.hue, c.saturation}));
    }
    // The same point again still reports.
    press(&field, {-30, 260});
    EXPECT_EQ(picked.count(), 1);
    // setColor clamps and emits nothing.
    field.setColor(400, -3);
    EXPECT_EQ(field.hue(), 359);
    EXPECT_EQ(field.saturation(), 0);
    EXPECT_EQ(picked.count(), 1);

    ColorLuminancePicker strip;
    strip.resize(20, 228); // D = 219
    QSignalSpy hsv(&strip, &ColorLuminancePicker::newHsv);
    press(&strip, {5, -40});
    EXPECT_EQ(strip.value(), 255);
    press(&strip, {5, 400});
    EXPECT_EQ(strip.value(), 0);
    press(&strip, {5, 4 + 219 / 2});
    // The same integer steps as the strip are needed here: 219 / 2 is 109, 109 * 255 / 219 is 126,
    // and 255 - 126 gives 129. Value 255 is at the top, 4 pixels down, and 0 is 219 pixels below
    // that.
    EXPECT_EQ(strip.value(), 255 - (219 / 2 * 255) / 219);
    const int count = hsv.count();
    press(&strip, {5, 4 + 219 / 2}); // the same value: nothing
    EXPECT_EQ(hsv.count(), count);
    // Only the value was moved by the mouse, so hue and saturation are still the 100 and 100 the
    // strip started with. Taking the entry out is why the next check expects count - 1.
    EXPECT_EQ(hsv.takeLast(), (QList<QVariant>{100, 100, strip.value()}));
    strip.setColor(10, 20, 30);
    // The three-argument setColor is silent, while the two-argument form below keeps the value of
    // 30 and does emit. Swapping the two calls would leave the last check with another value.
    EXPECT_EQ(hsv.count(), count - 1);
    strip.setColor(11, 21);
    EXPECT_EQ(hsv.takeLast(), (QList<QVariant>{11, 21, 30}));
}

TEST_F(ColourWidgetsTest, TooSmallFieldsPaintTheirFrameAndIgnoreTheMouse)
{
    ColorPicker field;
    field.setFrameStyle(int(QFrame::Box) | int(QFrame::Plain));
    field.setLineWidth(1);
    // The frame takes one pixel on each side of the 3 x 3 widget. A single pixel has no distance
    // between its edges to map a position over, so a press must report nothing while painting
    // still has to work.
    field.resize(3, 3); // contents 1 x 1
    QSignalSpy picked(&field, &ColorPicker::newCol);
    press(&field, {1, 1});
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_FALSE(field.grab().isNull());

    ColorLuminancePicker strip;
    // At height 228 the strip has a range of 219, so 9 pixels go to its margins. A height of 9
    // therefore leaves a range of 0, with no position to turn into a value.
    strip.resize(7, 9);
    QSignalSpy hsv(&strip, &ColorLuminancePicker::newHsv);
    press(&strip, {2, 3});
    EXPECT_TRUE(hsv.isEmpty());
    EXPECT_FALSE(strip.grab().isNull());

    ColorPalette palette;
    // QWidget::resize never goes below the minimum size, so with the usual minimum in force the
    // heights 5 and 3 would be enlarged and the small cases would not be reached.
    palette.setMinimumHeight(0); // below its usual cell height
    // The field is 4 pixels smaller than the widget in both directions: 5 x 40 gives 1 x 36, 60 x
    // 5 gives 56 x 1, and 3 x 3 leaves no field at all, so there is neither an image nor a colour.
    for (QSize size : {QSize(5, 40), QSize(60, 5), QSize(3, 3)}) {
        palette.resize(size);
        palette.ensureImages();
        if (size == QSize(3, 3)) {
            EXPECT_TRUE(palette.fieldImage().isNull());
            EXPECT_FALSE(palette.colorAt(0, 0));
            continue;
        }
        // One pixel wide: hue 0; one pixel high: the white first row.
        const QColor first = palette.fieldImage().pixelColor(0, 0);
        EXPECT_EQ(first, QColor(Qt::white)) << size.width();
        const QColor last =
            palette.fieldImage().pixelColor(palette.fieldImage().width() - 1, palette.fieldImage().height() - 1);
        // With one column the last pixel is in the bottom row, where lightness has reached 0. With
        // one row the last pixel is still in the white first row, whatever its hue.
        EXPECT_EQ(last, size.width() == 5 ? QColor(Qt::black) : QColor(Qt::white)) << size.width();
    }
}

TEST_F(ColourWidgetsTest, PaletteRowsFollowHsl)
{
    ColorPalette palette;
    palette.resize(364, 105); // field 360 x 101: row 50 is the middle
    palette.ensureImages();
    const QImage& image = palette.fieldImage();
    ASSERT_EQ(image.size(), QSize(360, 101));
    // Both ends, the middle and their neighbours are sampled, because an error of one in the step
    // count shows first there: dividing by 360 columns or 101 rows would miss the exact last hue
    // or black.
    for (int y : {0, 25, 49, 50, 75, 100}) {
        for (int x : {0, 1, 60, 120, 180, 240, 300, 358, 359}) {
            QColor expected;
            // Hue is x / 359 and lightness 1 - y / 100, so x = 120, y = 50 gives a hue of about
            // 0.334 at lightness 0.5. The min keeps a rounding excess above 1.0 out of setHslF,
            // which accepts only 0 to 1.
            expected.setHslF(std::min(double(x) * (1.0 / 359.0), 1.0), 1.0, 1.0 - double(y) * (1.0 / 100.0), 1.0);
            EXPECT_EQ(image.pixel(x, y), expected.rgba()) << x << "," << y;
            // The painted image and colorAt must agree to the bit, or the colour picked would
            // differ from the one under the pointer.
            EXPECT_EQ(image.pixel(x, y), palette.colorAt(x, y)->ToQColor({}).rgba()) << x << "," << y;
            EXPECT_EQ(palette.disabledImage().pixel(x, y), disabledGrey(expected.rgba()));
        }
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(200, 100), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 50).hue(), 0); // red at both edges
    EXPECT_EQ(image.pixelColor(359, 50).hue(), 0);
    EXPECT_EQ(image.pixelColor(0, 50).red(), 255);
    EXPECT_EQ(image.pixelColor(359, 50).red(), 255);
    EXPECT_EQ(image.pixelColor(120, 50).hsvSaturation(), 255); // saturated middle
    // Column 360 is one past the last, which is 359. Out-of-range positions give an empty result,
    // so a caller has to test it before dereferencing.
    EXPECT_FALSE(palette.colorAt(360, 0));
    EXPECT_FALSE(palette.colorAt(0, -1));
}

TEST_F(ColourWidgetsTest, DisabledGreyWeights)
{
    struct Case {
        QRgb in, out;
    };
    // The weights are 11 for red, 16 for green and 5 for blue. They add up to 32, so the shift by
    // 5 keeps white at 255, and the fraction is dropped: 16 * 255 = 4080 gives 127, not 127.5. In
    // the mixed case 110 + 320 + 150 = 580 gives 18.
    const Case cases[] = {
        {qRgba(255, 0, 0, 255), qRgba(87, 87, 87, 255)},    // 11 * 255 >> 5
        {qRgba(0, 255, 0, 128), qRgba(127, 127, 127, 128)}, // alpha kept
        {qRgba(0, 0, 255, 0), qRgba(39, 39, 39, 0)},
        {qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 255)},
        {qRgba(10, 20, 30, 40), qRgba((110 + 320 + 150) >> 5, (110 + 320 + 150) >> 5, (110 + 320 + 150) >> 5, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(disabledGrey(c.in), c.out) << std::hex << c.in;
}

TEST_F(ColourWidgetsTest, PalettePicksHoversAndFinishes)
{
    ColorPalette palette;
    // The field is inset by 2 pixels, so x = 1 is still border while {2, 22} below is the first
    // field column.
    palette.resize(104, 44); // field 100 x 40
    QSignalSpy selected(&palette, &ColorPalette::colorSelected), hover(&palette, &ColorPalette::colorHoverEnter),
        finished(&palette, &ColorPalette::colorFinished);
    // A press on the border picks nothing; the release finishes with opaque black.
    press(&palette, {1, 10});
    EXPECT_TRUE(selected.isEmpty());
    release(&palette, {1, 10});
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(asColor(finished[0][0]), QColor(Qt::black));

    QStringList order;
    QObject::connect(&palette, &ColorPalette::colorHoverEnter, [&] { order << "hover"; });
    QObject::connect(&palette, &ColorPalette::colorSelected, [&] { order << "selected"; });
    press(&palette, {2, 22});
    moveHeld(&palette, {50, 22});
    mouse(&palette, QEvent::MouseMove, {70, 22}, Qt::NoButton, Qt::NoButton);  // hover only
    mouse(&palette, QEvent::MouseMove, {300, 22}, Qt::NoButton, Qt::NoButton); // outside: nothing
    release(&palette, {300, 22});
    // A held move reports the hover before the selection, and a move with no button only the
    // hover. These connections are made after the border press, so the list holds nothing from it.
    EXPECT_EQ(order, QStringList({"selected", "hover", "selected", "hover"}));
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(asColor(selected[1][0]), asColor(hover[0][0]));
    // The release finishes with the last selected colour, from x = 50. Neither the later hover at
    // x = 70 nor the release point outside the field replaces it.
    EXPECT_EQ(asColor(finished.last()[0]), asColor(selected[1][0]));
    const ColorExchange picked = selected[1][0].value<ColorExchange>();
    EXPECT_EQ(picked.kind, 2);
    EXPECT_FALSE(picked.profile);

    palette.setEnabled(false);
    press(&palette, {20, 20});
    release(&palette, {20, 20});
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(ColourWidgetsTest, GeneralSliderValueMappingAndSettling)
{
    GeneralSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.resize(101, 20);
    slider.setRange(0, 90);
    struct Probe : GeneralSlider {
        using GeneralSlider::m_halfHandle;
    };
    static_cast<Probe&>(static_cast<GeneralSlider&>(slider)).m_halfHandle = 5;
    struct Case {
        int x, value;
    };
    // Of the 101 pixels, 100 steps less two half handles of 5 leave 90 for the range 0 to 90, so
    // each pixel is one unit: x = 50 gives 50 - 5 = 45. Positions inside a half handle clamp, so x
    // = 100 gives 90 and x = 0 gives 0.
    for (const Case c : {Case{50, 45}, Case{95, 90}, Case{100, 90}, Case{0, 0}, Case{5, 0}}) {
        press(&slider, {c.x, 10});
        release(&slider, {c.x, 10});
        EXPECT_EQ(slider.value(), c.value) << c.x;
    }
    slider.setInvertedAppearance(true);
    // Inversion mirrors the position before the half handle is taken off: 100 - 25 = 75, then 75 -
    // 5 = 70.
    EXPECT_EQ(slider.valueAt({25, 10}), 70); // a = 75
    slider.setInvertedAppearance(false);

    QSignalSpy finalized(&slider, &GeneralSlider::finalizedValue);
    slider.setValue(10); // not a drag: settled at once
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized.takeFirst()[0].toInt(), 10);
    press(&slider, {50, 10});
    moveHeld(&slider, {60, 10});
    moveHeld(&slider, {70, 10});
    // While dragging, the value follows the pointer but no settled signal is sent, so a listener
    // doing costly work runs once per drag. The release position itself counts: 80 - 5 = 75, not
    // the 65 of the last move.
    EXPECT_TRUE(finalized.isEmpty());
    EXPECT_TRUE(slider.isPressed());
    release(&slider, {80, 10});
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized[0][0].toInt(), 75);
    EXPECT_FALSE(slider.isPressed());
    // A right press changes nothing; a lost release ends the drag at the next move.
    press(&slider, {20, 10}, Qt::RightButton);
    EXPECT_EQ(slider.value(), 75);
    press(&slider, {30, 10});
    mouse(&slider, QEvent::MouseMove, {40, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(slider.isPressed());
    // The move that reveals the lost release is still applied, 40 - 5 = 35, and ends the drag
    // afterwards.
    EXPECT_EQ(slider.value(), 35);

    // No room for a mapping: the value stays (and no NaN reaches the rounding).
    slider.resize(10, 20);
    // At width 10 the usable length is 9 - 10 = -1 and at width 11 it is exactly 0, where the
    // mapping would divide by zero. Both must fall back to the current value.
    EXPECT_EQ(slider.valueAt({3, 10}), slider.value());
    slider.resize(11, 20);
    EXPECT_EQ(slider.valueAt({3, 10}), slider.value());
}

TEST_F(ColourWidgetsTest, TrackBrushFromColours)
{
    ColorSliderNew slider;
    slider.setOrientation(Qt::Horizontal);
    slider.resize(110, 16);
    EXPECT_EQ(slider.trackBrush().style(), Qt::SolidPattern);
    EXPECT_EQ(slider.trackBrush().color(), QColor(Qt::transparent));
    slider.setTrackColors(std::vector<QColor>{Qt::red});
    const QGradient* g = slider.trackBrush().gradient();
    ASSERT_TRUE(g);
    // One colour is given to both ends, since stops spaced by 1 / (n - 1) need at least two
    // entries. Three colours then fall at 0, 0.5 and 1.
    EXPECT_EQ(g->stops(), (QGradientStops{{0.0, QColor(Qt::red)}, {1.0, QColor(Qt::red)}}));
    slider.setTrackColors(std::vector<QColor>{Qt::black, Qt::green, Qt::white});
    g = slider.trackBrush().gradient();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->stops(),
              (QGradientStops{{0.0, QColor(Qt::black)}, {0.5, QColor(Qt::green)}, {1.0, QColor(Qt::white)}}));
    const auto* linear = static_cast<const QLinearGradient*>(g);
    EXPECT_EQ(linear->start(), QPointF(5, 0)); // halfHandle = 5 at scale 1
    EXPECT_EQ(linear->finalStop(), QPointF(105, 0));
    slider.setRange(0, 100);
    slider.setValue(50);
    EXPECT_EQ(slider.handlePosition(), 50); // usable 109 - 10 = 99: 49.5 rounds up
    slider.setRange(5, 5);
    // An empty range has no span to divide by, so the handle goes to the start.
    EXPECT_EQ(slider.handlePosition(), 0);
}

TEST_F(ColourWidgetsTest, SwatchClickModesRightClickAndHook)
{
    // The list is static so that the lambda can reach it without a capture. It therefore outlives
    // the test body and is cleared first, as a repeated run in one process would find the old
    // requests.
    static QList<QPair<ColorExchange, QObject*>> requests;
    requests.clear();
    const ColorRequestHook saved = colorRequestHook;
    colorRequestHook = [](const ColorExchange& value, QObject* receiver, const QString&) {
        requests.append({value, receiver});
    };
    ColorWidget swatch;
    swatch.resize(20, 20);
    swatch.swatchId = 4;
    QSignalSpy selected(&swatch, &ColorWidget::colorSelected), changed(&swatch, &ColorWidget::changed),
        colourChanged(&swatch, &ColorWidget::colorChanged), dropped(&swatch, &ColorWidget::colorDropped);
    EXPECT_TRUE(swatch.isEmpty());
    swatch.setColor(rgb(Qt::transparent)); // the same value, but empty: fills it
    EXPECT_EQ(colourChanged.count(), 1);
    swatch.setColor(rgb(10, 20, 30));
    swatch.setColor(rgb(10, 20, 30)); // unchanged: silent
    EXPECT_EQ(colourChanged.count(), 2);
    EXPECT_EQ(changed.count(), 2);

    // Mode 1: a press selects, a double click asks for the dialog after the event.
    press(&swatch, {5, 5});
    EXPECT_EQ(selected.count(), 1);
    mouse(&swatch, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(requests.isEmpty());
    // The request is posted, not made inside the mouse handler, so it arrives only when the event
    // loop runs. Checking for none before the wait and one after it pins that order.
    QTest::qWait(1);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].second, &swatch);
    EXPECT_EQ(requests[0].first.ToQColor({}), QColor(10, 20, 30));
    // Mode 0: the click asks, nothing is selected.
    swatch.clickMode = 0;
    press(&swatch, {5, 5});
    release(&swatch, {5, 5});
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(requests.size(), 1);
    QTest::qWait(1);
    EXPECT_EQ(requests.size(), 2);
    // Mode 2: selects, never asks.
    swatch.clickMode = 2;
    press(&swatch, {5, 5});
    release(&swatch, {5, 5});
    mouse(&swatch, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(1);
    // The press adds one selection and the double click none; in this mode no request follows even
    // after the loop has run.
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(requests.size(), 2);

    // The dialog's answer: transparent means none.
    QMetaObject::invokeMethod(&swatch, "onColorSelected",
                              Q_ARG(Veltrin::DataStorage::ColorExchange, rgb(Qt::transparent)));
    EXPECT_EQ(selected.count(), 2);
    QStringList order;
    QObject::connect(&swatch, &ColorWidget::colorSelected, [&] { order << "selected"; });
    QObject::connect(&swatch, &ColorWidget::colorChanged, [&] { order << "colorChanged"; });
    QObject::connect(&swatch, &ColorWidget::changed, [&] { order << "changed"; });
    // The slot is called by name, and Q_ARG matches its parameter by type name, so the type is
    // written out with its namespaces.
    QMetaObject::invokeMethod(&swatch, "onColorSelected", Q_ARG(Veltrin::DataStorage::ColorExchange, rgb(1, 2, 3)));
    EXPECT_EQ(order, QStringList({"selected", "colorChanged", "changed"}));

    // Right click empties once; the context menu is swallowed.
    changed.clear();
    press(&swatch, {5, 5}, Qt::RightButton);
    release(&swatch, {5, 5}, Qt::RightButton);
    EXPECT_TRUE(swatch.isEmpty());
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, {5, 5});
    EXPECT_TRUE(QApplication::sendEvent(&swatch, &menu));
    // The swatch is already empty, so a second right release must not report another drop.
    release(&swatch, {5, 5}, Qt::RightButton);
    EXPECT_EQ(dropped.count(), 1);
    // Emptying keeps the value: setting it again fills the swatch.
    swatch.setColor(rgb(1, 2, 3));
    EXPECT_FALSE(swatch.isEmpty());
    ColorExchange at;
    EXPECT_TRUE(swatch.colorAt({0, 0}, at));
    EXPECT_TRUE(at.IsEqual(rgb(1, 2, 3), false));
    // Going through QObject makes the cast rely on the interface being declared to the meta-object
    // system. Inheriting from it in C++ alone would not be enough.
    EXPECT_TRUE(qobject_cast<IColorExchanger*>(static_cast<QObject*>(&swatch)));
    EXPECT_TRUE(swatch.qt_metacast("IColorExchanger"));

    // A swatch without an id reports no change.
    ColorWidget plain;
    QSignalSpy plainChanged(&plain, &ColorWidget::changed);
    plain.setColor(rgb(5, 5, 5));
    EXPECT_TRUE(plainChanged.isEmpty());
    colorRequestHook = saved;
}

TEST_F(ColourWidgetsTest, SwatchAndCellRefuseForeignDrops)
{
    ColorWidget swatch;
    ColorCell cell;
    // The drag and drop events only point to their mime data and never own it, so these objects
    // can live on the stack as long as they outlast the events.
    QMimeData text;
    text.setText(QStringLiteral("red"));
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    QMimeData impostor; // the format, but not the colour object
    impostor.setData(QLatin1String(DataStorage::DragAndDropColorExchange::kMimeType), QByteArray("x"));
    for (QWidget* target : {static_cast<QWidget*>(&swatch), static_cast<QWidget*>(&cell)}) {
        for (QMimeData* data : {&text, &image}) {
            QDragEnterEvent enter({5, 5}, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            EXPECT_FALSE(enter.isAccepted());
        }
        QDragEnterEvent enter({5, 5}, Qt::CopyAction, &impostor, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted()); // the format alone lets it in ...
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &impostor, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_FALSE(drop.isAccepted()); // ... but the drop is refused
    }
    EXPECT_TRUE(swatch.isEmpty());
    EXPECT_EQ(cell.colorValue.ToQColor({}), QColor(Qt::white));
    // A colour object is taken (a drop goes where the drag entered).
    DataStorage::DragAndDropColorExchange colour(rgb(0, 128, 255));
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &colour, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &colour, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(cell.colorValue.ToQColor({}), QColor(0, 128, 255));
}

TEST_F(ColourWidgetsTest, CellClicksAndRightClickWhitens)
{
    ColorCell cell;
    cell.colorValue = rgb(200, 0, 0);
    QStringList order;
    QObject::connect(&cell, &ColorCell::activeCell, [&] { order << "active"; });
    QObject::connect(&cell, &ColorCell::colorSelected, [&](ColorExchange c) { order << c.ToQColor({}).name(); });
    press(&cell, {5, 5});
    release(&cell, {5, 5});
    EXPECT_EQ(order, QStringList({"active", "#c80000"}));
    press(&cell, {5, 5}, Qt::RightButton);
    release(&cell, {5, 5}, Qt::RightButton);
    // The right click changes the cell without a signal, so code that shows the cell's colour
    // elsewhere has to read colorValue again.
    EXPECT_EQ(order.size(), 2); // silent
    EXPECT_EQ(cell.colorValue.ToQColor({}), QColor(Qt::white));
    EXPECT_EQ(cell.size(), QSize(18, 18));

    ColorLabel label;
    QSignalSpy take(&label, &ColorLabel::takeMyColor);
    label.colorValue = rgb(1, 2, 3);
    mouse(&label, QEvent::MouseButtonDblClick, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(take.count(), 1);
    EXPECT_EQ(asColor(take[0][0]), QColor(1, 2, 3));
}

TEST_F(ColourWidgetsTest, RecentColorsPushTable)
{
    RecentColors row;
    row.createCells(5);
    row.createCells(9); // once only
    ASSERT_EQ(row.cells().size(), 5u);
    // Ids count from 1. The cells use click mode 2, so a press selects the colour again but never
    // asks for the dialog.
    EXPECT_EQ(row.cells()[0]->swatchId, 1);
    EXPECT_EQ(row.cells()[4]->clickMode, 2);
    EXPECT_EQ(row.cells()[0]->size(), QSize(15, 15));
    auto names = [&] {
        QStringList out;
        for (int i = 0; i < row.usedCount(); ++i)
            out << (row.cells()[std::size_t(i)]->isEmpty()
                        ? QStringLiteral("-")
                        : row.cells()[std::size_t(i)]->color().ToQColor({}).name());
        return out.join(' ');
    };
    const QColor c[] = {QColor(1, 0, 0), QColor(2, 0, 0), QColor(3, 0, 0),
                        QColor(4, 0, 0), QColor(5, 0, 0), QColor(6, 0, 0)};
    row.PushColor(rgb(c[0]));
    EXPECT_TRUE(row.modified);
    // The flag is set by a push and is not reset by reading it, so it is cleared by hand to show
    // that the next push leaves it alone.
    row.modified = false;
    row.PushColor(rgb(c[0])); // already first: nothing
    EXPECT_FALSE(row.modified);
    for (int i = 1; i < 5; ++i)
        row.PushColor(rgb(c[i]));
    EXPECT_EQ(names(), "#050000 #040000 #030000 #020000 #010000");
    row.PushColor(rgb(c[5])); // full: the oldest falls off
    EXPECT_EQ(names(), "#060000 #050000 #040000 #030000 #020000");
    EXPECT_EQ(row.usedCount(), 5);
    row.PushColor(rgb(c[2])); // held in cell 3: to the front
    // Only the cells in front of the old place move back by one. The entry behind it, #020000,
    // stays where it was, and the used count does not grow.
    EXPECT_EQ(names(), "#030000 #060000 #050000 #040000 #020000");
    EXPECT_EQ(row.usedCount(), 5);
    // Alpha does not tell colours apart.
    QColor translucent = c[3];
    translucent.setAlpha(20);
    row.PushColor(rgb(translucent));
    // The translucent colour matches the held #040000 and moves it to the front. Were alpha
    // compared, it would be added as new, #040000 would appear twice and #020000 would fall off
    // the end.
    EXPECT_EQ(names(), "#040000 #030000 #060000 #050000 #020000");

    QSignalSpy reselected(&row, &RecentColors::ColorSelected);
    press(row.cells()[2], {3, 3});
    ASSERT_EQ(reselected.count(), 1);
    EXPECT_EQ(asColor(reselected[0][0]), c[5]);
}

TEST_F(ColourWidgetsTest, RecentColorsSaveLoadAndHostileCounts)
{
    SettingsMap store;
    RecentColors row;
    row.createCells(5);
    row.PushColor(rgb(10, 20, 30));
    row.PushColor(rgb(40, 50, 60));
    row.cells()[1]->clearColor();
    row.save(SettingsGroupRW(&store, QString()));
    EXPECT_FALSE(row.modified);
    const SettingsGroupRO saved(&store, QStringLiteral("Gradient/RecentColors"));
    // An emptied cell still counts as used: it is saved as a point with its Empty flag, so the gap
    // keeps its place after loading. Cells past the used count are not written.
    EXPECT_EQ(saved.value("Count").toInt(), 2);
    EXPECT_TRUE(saved.value("Point_1/Empty").toBool());
    EXPECT_EQ(qRound(saved.value("Point_0/Color/R").toDouble() * 255), 40);
    EXPECT_FALSE(saved.contains("Point_2/Empty"));

    RecentColors back;
    back.createCells(3);
    back.load(SettingsGroupRO(&store, QString()));
    EXPECT_EQ(back.usedCount(), 2);
    EXPECT_EQ(back.cells()[0]->color().ToQColor({}), QColor(40, 50, 60));
    EXPECT_TRUE(back.cells()[1]->isEmpty());
    EXPECT_FALSE(back.modified);

    // A group of its own; counts beyond the row, negative or garbled.
    SettingsGroupRW own(&store, QStringLiteral("Shapes/Recent"));
    // A group opened at a path is read as it stands, while the root group above led to
    // Gradient/RecentColors. The points therefore go directly under it, four of them for a row of
    // three cells.
    for (int i = 0; i < 4; ++i) {
        SettingsGroupRW point(own, QStringLiteral("Point_%1").arg(i));
        ColorExchange::Save(point, "Color", rgb(i, i, i));
    }
    struct Case {
        QVariant count;
        int used;
    };
    for (const Case& c :
         {Case{9, 3}, Case{-4, 0}, Case{QStringLiteral("lots"), 0}, Case{QVariant(), 0}, Case{2, 2}}) {
        // The store is shared by all the cases, so the one without a count has to remove the key,
        // or it would read the text left by the case before. Text that is no number converts to 0.
        if (c.count.isValid())
            own.setValue("Count", c.count);
        else
            own.remove("Count");
        // A new row for each case keeps a used count from an earlier load out of the result.
        RecentColors r;
        r.createCells(3);
        r.load(own);
        EXPECT_EQ(r.usedCount(), c.used) << c.count.toString().toStdString();
    }
}

TEST_F(ColourWidgetsTest, DefaultColorDialogEmitsOnceOnAccept)
{
    QWidget parent;
    for (const bool accept : {true, false}) {
        DefaultColorDialog dialog(QColor(12, 34, 56), &parent, QStringLiteral("Select Color"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Color"));
        // The string form names the argument type, which picks the signal carrying a ColorExchange
        // even if the dialog has another colorSelected.
        QSignalSpy chosen(&dialog, SIGNAL(colorSelected(Veltrin::DataStorage::ColorExchange)));
        // exec() blocks until the dialog closes, so the answer is queued first and runs inside the
        // dialog's own event loop.
        QTimer::singleShot(0, &dialog, [&] { accept ? dialog.accept() : dialog.reject(); });
        dialog.exec();
        if (!accept) {
            EXPECT_TRUE(chosen.isEmpty());
            continue;
        }
        ASSERT_EQ(chosen.count(), 1);
        const ColorExchange c = chosen[0][0].value<ColorExchange>();
        EXPECT_EQ(c.kind, 2);
        EXPECT_FALSE(c.profile);
        EXPECT_EQ(c.ToQColor({}), QColor(12, 34, 56));
    }
    // Delivered to a swatch, its parent.
    ColorWidget swatch;
    // No connection is made here from the dialog to the swatch: the colour arrives through the
    // dialog's own link to its parent. The swatch is declared first so that the dialog is
    // destroyed before it; otherwise the parent would delete a child that lives on the stack.
    QSignalSpy selected(&swatch, &ColorWidget::colorSelected);
    DefaultColorDialog dialog(QColor(1, 2, 3), &swatch, QStringLiteral("Select Color"));
    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    dialog.exec();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(asColor(selected[0][0]), QColor(1, 2, 3));
}
