// The colour widgets on a real X server (Xvfb) as a person meets them: with a
// monitor profile on the root window their pixels are LittleCMS's conversion
// of the working sRGB colours, without one the computed colours; what they
// emit stays unconverted. Then a real drag from a sample onto a cell, the
// swatch's click modes and right click, a slider drag, a palette drag, and
// screenshots of every widget enabled and disabled in the default theme at
// 100 % and 200 % (build/screenshots/controls/).
#include "GuiDriving.h"
#include "RootWindowProperty.h"
#include "StyleTestSupport.h"
#include "cmm/ProfileManager.h"
#include "gui/ColorPalette.h"
#include "gui/ColorPickers.h"
#include "gui/ColorSamples.h"
#include "gui/ColorWidget.h"
#include "gui/GeneralSlider.h"
#include "gui/PressSlider.h"
#include "gui/RecentColors.h"
#include "gui/SliderAndSpinBox.h"
#include "style/StyleServices.h"
#include "style/WidgetScaling.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <lcms2.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace Veltrin;
using namespace Veltrin::GUI;
using Veltrin::DataStorage::ColorExchange;
using Veltrin::DataStorage::cManagerCMM_Profile;

namespace {

// A wide-gamut monitor whose L* curves stay well-conditioned near black, so
// that one level is a fair bound for two engines.
const char* kMonitorProfile = "/usr/share/color/icc/colord/ECI-RGBv2.icc";

// Gives the tests their colours in the exchange type the widgets store and emit, so each expected
// value can be written as a plain QColor.
ColorExchange rgb(const QColor& c) { return ColorExchange::FromQColor(c); }

// LittleCMS's sRGB to the monitor profile, 8-bit BGRA as QRgb words.
class LcmsScreen {
public:
    // Both profile handles are closed as soon as the transform exists, because a LittleCMS
    // transform no longer needs them. Bytes that are not a readable profile leave the screen
    // handle null, so no transform is made and valid() reports false.
    explicit LcmsScreen(const QByteArray& monitor)
    {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE screen = cmsOpenProfileFromMem(monitor.constData(), cmsUInt32Number(monitor.size()));
        // Equal pixel formats at both ends let one QRgb word go in and one come out. The
        // copy-alpha flag matters because LittleCMS otherwise leaves the extra channel of the
        // output untouched, which here would be the zero that operator() starts from.
        if (srgb && screen)
            m_transform = cmsCreateTransform(srgb, TYPE_BGRA_8, screen, TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                             cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_COPY_ALPHA);
        if (srgb)
            cmsCloseProfile(srgb);
        if (screen)
            cmsCloseProfile(screen);
    }
    // This object owns the transform. The check covers a constructor that could not build one.
    ~LcmsScreen()
    {
        if (m_transform)
            cmsDeleteTransform(m_transform);
    }
    bool valid() const { return m_transform != nullptr; }
    // Converts a single pixel. On a little-endian machine the bytes of a QRgb word lie in memory
    // as blue, green, red, alpha, which is the BGRA order of the transform. Call it only after
    // valid() has returned true, since the transform is used without a check.
    QRgb operator()(QRgb in) const
    {
        QRgb out = 0;
        cmsDoTransform(m_transform, &in, &out, 1);
        return out;
    }

private:
    cmsHTRANSFORM m_transform = nullptr;
};

// The largest difference in any one channel, with alpha left out. For (10, 20, 30) against (12,
// 15, 30) the differences are 2, 5 and 0, so the distance is 5.
int levelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Every widget of the issue in one window, with known colours.
struct Panel {
    // The sizes and colours set here are the ones probes() and the tests calculate with: the
    // strip's hue 200 and saturation 150, for instance, return there as literals. Change a value
    // in both places.
    explicit Panel(bool enabled = true) : root(new QWidget)
    {
        auto* grid = new QGridLayout(root.get());
        field = new ColorPicker(root.get());
        field->setFrameStyle(int(QFrame::StyledPanel) | int(QFrame::Sunken));
        field->setFixedSize(222, 222);
        field->setColor(40, 180);
        strip = new ColorLuminancePicker(root.get());
        strip->setFixedSize(20, 228);
        strip->setColor(200, 150, 180);
        label = new ColorLabel(root.get());
        label->setFrameStyle(int(QFrame::StyledPanel) | int(QFrame::Sunken));
        label->setFixedSize(60, 30);
        label->colorValue = rgb(QColor(30, 120, 200));
        cell = new ColorCell(root.get());
        cell->colorValue = rgb(QColor(220, 60, 40));
        // Keeps its initial colour, so it can serve as the target of the drag test.
        blank = new ColorCell(root.get());
        swatch = new ColorWidget(root.get());
        swatch->setFixedSize(40, 24);
        swatch->setColor(rgb(QColor(90, 200, 60)));
        // Is never given a colour, so the panel also shows a swatch in its empty state.
        emptySwatch = new ColorWidget(root.get());
        emptySwatch->setFixedSize(40, 24);
        palette = new ColorPalette(root.get());
        palette->setFixedSize(184, 64);
        slider = new ColorSliderNew(root.get());
        slider->setOrientation(Qt::Horizontal);
        slider->setFixedSize(160, 16);
        slider->setRange(0, 255);
        slider->setValue(170);
        const QColor track[] = {QColor(250, 120, 20)};
        slider->setTrackColors(track, 1);
        gradient = new ColorSliderNew(root.get());
        gradient->setOrientation(Qt::Horizontal);
        gradient->setFixedSize(160, 16);
        gradient->setRange(0, 255);
        gradient->setValue(60);
        gradient->setTrackColors(std::vector<QColor>{Qt::black, QColor(0, 160, 255), Qt::white});
        row = new SliderAndSpinBox(root.get());
        row->setRange(0, 255);
        row->setValue(200);
        row->setGradient(Qt::black, QColor(255, 40, 40));
        recent = new RecentColors(root.get());
        // Five cells for three pushed colours leave two cells without a pushed colour.
        recent->createCells(5);
        for (const QColor& c : {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200)})
            recent->PushColor(rgb(c));
        grid->addWidget(field, 0, 0, 3, 1);
        grid->addWidget(strip, 0, 1, 3, 1);
        auto* samples = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(cell), static_cast<QWidget*>(blank),
                           static_cast<QWidget*>(swatch), static_cast<QWidget*>(emptySwatch)})
            samples->addWidget(w);
        grid->addLayout(samples, 0, 2);
        grid->addWidget(palette, 1, 2);
        auto* sliders = new QVBoxLayout;
        sliders->addWidget(slider);
        sliders->addWidget(gradient);
        sliders->addWidget(row);
        sliders->addWidget(recent);
        grid->addLayout(sliders, 2, 2);
        // Disabling the root disables all its children with it, so no widget needs its own call.
        root->setEnabled(enabled);
    }
    // The root is the Qt parent of the widgets below, so those raw pointers are valid only while
    // it lives. A caller that hands the root to another parent must release it from this pointer.
    std::unique_ptr<QWidget> root;
    ColorPicker* field;
    ColorLuminancePicker* strip;
    ColorLabel* label;
    ColorCell* cell;
    ColorCell* blank;
    ColorWidget* swatch;
    ColorWidget* emptySwatch;
    ColorPalette* palette;
    ColorSliderNew* slider;
    ColorSliderNew* gradient;
    SliderAndSpinBox* row; // the colour dialog's component row
    RecentColors* recent;
};

// Every test starts in the dark theme at 100 % and leaves the X server without a monitor profile.
class ColourWidgetsGuiTest : public StyleAppTest {
protected:
    void SetUp() override
    {
        StyleAppTest::SetUp();
        // The signal spies store emitted colours as QVariant values and the tests read them back
        // with value<ColorExchange>(), which needs the type known to Qt's meta-object system.
        DataStorage::RegisterColorExchangeMetaType();
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), 1.0);
    }
    void TearDown() override
    {
        // A property on the root window belongs to the X server and would outlast this test, so it
        // is emptied before the base class tears down.
        setMonitorProfile({});
        StyleAppTest::TearDown();
    }
    // The property is written first and the manager told afterwards, so that it finds the new
    // bytes when it reacts. Empty bytes stand for a monitor without a profile, and the screen then
    // resolves to the same profile as sRGB.
    static void setMonitorProfile(const QByteArray& bytes)
    {
        SetRootProperty("_ICC_PROFILE", bytes);
        cManagerCMM_Profile::instance()->NotifyDisplayChanged();
    }
};

// A file that cannot be opened gives an empty array, the same as an empty file. The caller has to
// check for that before using the bytes.
QByteArray readFile(const char* path)
{
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The colour each widget computes at its sample points, and where they are.
struct Probe {
    const char* what;
    QWidget* widget;
    // In the widget's own coordinates, which are also the pixel coordinates of its grabbed image.
    QPoint at;
    // The working sRGB colour, before any conversion for the monitor.
    QRgb computed;
};

// Lists 23 points: four on the field, four on the strip, one each on sample, cell and swatch, and
// twelve on the palette. The field and strip colours are recomputed here independently of the
// widgets.
std::vector<Probe> probes(const Panel& p)
{
    std::vector<Probe> out;
    const QRect fc = p.field->contentsRect();
    for (QPoint f : {QPoint(0, 0), QPoint(100, 50), QPoint(fc.width() - 1, fc.height() - 1), QPoint(60, 170)}) {
        QColor c;
        // Hue runs from 0 to 360 across the contents and saturation from 255 down to 0, at a fixed
        // value of 200. The top left pixel is therefore (200, 0, 0). At the bottom right corner
        // setHsv takes hue 360 as 0 and saturation is 0, which gives the grey (200, 200, 200).
        c.setHsv(f.x() * 360 / (fc.width() - 1), 255 - f.y() * 255 / (fc.height() - 1), 200);
        out.push_back({"field", p.field, fc.topLeft() + f, c.rgb()});
    }
    // The strip is 228 high, so d is 219 and the gradient covers rows 4 to 223 of the widget.
    // Integer division matters for the exact comparison: y = 50 gives 255 - 58 = 197, y = 150
    // gives 255 - 174 = 81 and y = 219 gives 0.
    const int d = p.strip->height() - 9;
    for (int y : {0, 50, 150, 219}) {
        QColor c;
        c.setHsv(200, 150, 255 - y * 255 / d);
        out.push_back({"strip", p.strip, QPoint(5, 4 + y), c.rgb()});
    }
    out.push_back({"sample", p.label, p.label->rect().center(), qRgb(30, 120, 200)});
    out.push_back({"cell", p.cell, p.cell->rect().center(), qRgb(220, 60, 40)});
    out.push_back({"swatch", p.swatch, p.swatch->rect().center(), qRgb(90, 200, 60)});
    // Two pixels on each side are not part of the colour field, so a widget of 184 x 64 has a
    // field of 180 x 60. The probe positions add the 2 back.
    const int w = p.palette->width() - 4, h = p.palette->height() - 4;
    std::vector<QRgb> row(static_cast<std::size_t>(w));
    for (int y : {5, 30, 50}) {
        // The expected colours come from the palette's own row function. These probes thus check
        // the painting and the conversion for the monitor, not the colour formula itself.
        ColorPalette::fieldRow(row.data(), y, w, h);
        for (int x : {0, 40, 90, 170})
            out.push_back({"palette", p.palette, QPoint(2 + x, 2 + y), row[std::size_t(x)]});
    }
    return out;
}

// The track's solid band: the pixel of the slider's middle column nearest in colour.
QRgb trackPixel(QWidget* slider, QRgb expected)
{
    // Samples the column a quarter of the way along, 40 of 160 pixels. The panel's slider stands
    // at 170 of 255, about two thirds along, so its pointer stays clear of that column.
    const QImage shot = slider->grab().toImage();
    QRgb best = 0;
    // Larger than any possible distance, which is at most 255, so the first pixel is always taken.
    // If no pixel matches well, the nearest one is returned and the caller's comparison fails.
    int bestDistance = 1000;
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb p = shot.pixel(shot.width() / 4, y);
        if (levelDistance(p, expected) < bestDistance) {
            best = p;
            bestDistance = levelDistance(p, expected);
        }
    }
    return best;
}

// Allows two levels between red and green and between green and blue, so that rounding does not
// turn a grey into a colour. Red and blue may therefore differ by up to 4: (100, 102, 104) still
// counts as grey.
bool isGrey(QRgb p) { return std::abs(qRed(p) - qGreen(p)) <= 2 && std::abs(qGreen(p) - qBlue(p)) <= 2; }

// Pixels of the widget that show a colour (not a grey).
int colouredPixels(QWidget* w)
{
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += !isGrey(image.pixel(x, y));
    return n;
}

// The bounding box and count of the pixels of one colour in a part of an image.
struct Found {
    // Stays a null rectangle, with width and height 0, when nothing matched.
    QRect box;
    int count = 0;
};
Found pixelsOf(const QImage& image, const std::function<bool(QRgb)>& match, QRect area = {})
{
    Found f;
    // Leaving the area out means the whole image, because a default QRect is null. An area that is
    // passed in has to lie inside the image, as each of its pixels is read.
    if (area.isNull())
        area = image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixel(x, y))) {
                // Uniting a null rectangle with another gives the other one, so the first match
                // starts the box and later ones widen it.
                f.box |= QRect(x, y, 1, 1);
                ++f.count;
            }
    return f;
}
// The returned function holds its own copy of the colour, so a temporary may be passed in. Alpha
// is masked off on both sides and only the three colour channels decide.
std::function<bool(QRgb)> exactly(const QColor& c)
{
    return [c](QRgb p) { return (p & 0xFFFFFFu) == (c.rgb() & 0xFFFFFFu); };
}

// What a pointer, cross or arrow measures on screen, in pixels.
struct Marker {
    const char* what;
    double size;
};

// The markers must be added in the same order on every call, because the scale test pairs the
// results of two calls by index.
std::vector<Marker> measureMarkers(const Panel& p)
{
    std::vector<Marker> out;
    // The field's cross: two black bars of length L and thickness t crossing,
    // 2 L t - t * t pixels.
    const QImage field = p.field->grab().toImage();
    // The field is drawn at value 200, so pure black there belongs to the cross. Searching only
    // the contents rectangle keeps the frame's pixels out.
    const Found cross = pixelsOf(field, exactly(Qt::black), p.field->contentsRect());
    const double length = cross.box.width();
    out.push_back({"cross length", length});
    out.push_back({"cross height", double(cross.box.height())});
    // The pixel count 2Lt - t * t equals L * L - (L - t) * (L - t), which solved for t gives this
    // line. With L = 20 and t = 2 the count is 76, the root of 400 - 76 is 18, and 20 - 18 gives 2
    // again. The max() keeps the root defined if the count exceeds the square.
    out.push_back({"cross thickness", length - std::sqrt(std::max(0.0, length * length - cross.count))});
    // The value strip's arrow, in the window-text colour right of the strip.
    const QImage strip = p.strip->grab().toImage();
    // Starts at the middle column. Subtracting the half from the width keeps the last column for
    // odd widths too: 21 pixels split into 10 and 11.
    const QRect right(p.strip->width() / 2, 0, p.strip->width() - p.strip->width() / 2, p.strip->height());
    const Found arrow = pixelsOf(strip, exactly(p.strip->palette().color(QPalette::WindowText)), right);
    out.push_back({"strip arrow width", double(arrow.box.width())});
    out.push_back({"strip arrow height", double(arrow.box.height())});
    // The component row's pointer, outlined in the window-text colour.
    QWidget* track = p.row->slider();
    const Found pointer = pixelsOf(track->grab().toImage(), exactly(track->palette().color(QPalette::WindowText)));
    out.push_back({"row pointer width", double(pointer.box.width())});
    out.push_back({"row pointer height", double(pointer.box.height())});
    // The colour slider's pointer: what differs from the background under the groove.
    const QImage slider = p.slider->grab().toImage();
    const int groove = p.slider->style()->pixelMetric(QStyle::PM_SliderControlThickness, nullptr, p.slider);
    const QRgb background = slider.pixel(0, slider.height() - 1);
    // Begins two rows below half the groove thickness and ends at the last row. With a height of
    // 16 and a thickness of 12 these are rows 8 to 15.
    const QRect under(0, groove / 2 + 2, slider.width(), slider.height() - groove / 2 - 2);
    // Differences of up to 24 levels count as background. Only the width is recorded, because the
    // area cuts off the upper rows and the height found would depend on that cut.
    const Found handle = pixelsOf(
        slider, [background](QRgb c) { return levelDistance(c, background) > 24; }, under);
    out.push_back({"slider pointer width", double(handle.box.width())});
    return out;
}

} // namespace

// Pointers, crosses and arrows are as many times their 100 % size as the
// interface scale (within a tenth, or a pixel for the smallest).
TEST_F(ColourWidgetsGuiTest, MarkersGrowWithTheScale)
{
    // Filled in the first round, so 1.0 has to stay the first scale in the list.
    std::vector<Marker> base;
    for (const double scale : {1.0, 1.5, 2.0}) {
        // The style is set before the panel is built and scaled, so both steps work with this
        // round's scale.
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), scale);
        Panel panel;
        Style::scaleWidgetToStyle(panel.root.get(), true);
        showActive(panel.root.get());
        QTest::qWait(20);
        const std::vector<Marker> found = measureMarkers(panel);
        if (base.empty())
            base = found;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const double expected = scale * base[i].size;
            // Without this check a marker that is not drawn at all would pass, as 0 times any
            // scale is 0.
            EXPECT_GT(base[i].size, 0) << base[i].what;
            // A marker of 7 px at 1.5 should measure 10.5 and may be off by 1.05. One of 4 px at
            // 2.0 should measure 8, where a tenth is only 0.8, so the bound is a whole pixel.
            EXPECT_LE(std::abs(found[i].size - expected), std::max(0.1 * expected, 1.0))
                << found[i].what << " at " << scale << ": " << found[i].size << " px, expected " << expected;
        }
    }
}

TEST_F(ColourWidgetsGuiTest, PixelsFollowTheMonitorProfileAndEmittedColoursDoNot)
{
    const QByteArray monitor = readFile(kMonitorProfile);
    ASSERT_FALSE(monitor.isEmpty()) << kMonitorProfile;
    const LcmsScreen lcms(monitor);
    ASSERT_TRUE(lcms.valid());

    for (const bool withProfile : {true, false}) {
        setMonitorProfile(withProfile ? monitor : QByteArray());
        // Proves that the switch took effect before any pixel is compared: the screen and sRGB
        // must share a profile exactly when none is set.
        ASSERT_EQ(cManagerCMM_Profile::instance()->GetProfile(QStringLiteral("*SCREEN0")) ==
                      cManagerCMM_Profile::instance()->GetProfile(QStringLiteral("*sRGB")),
                  !withProfile);
        Panel panel;
        showActive(panel.root.get());
        QTest::qWait(20);
        int compared = 0;
        for (const Probe& p : probes(panel)) {
            const QRgb shown = p.widget->grab().toImage().pixel(p.at);
            // Full alpha makes the input opaque for LittleCMS. The comparison itself does not look
            // at alpha.
            const QRgb expected = withProfile ? lcms(p.computed | 0xFF000000u) : p.computed;
            EXPECT_LE(levelDistance(shown, expected), withProfile ? 1 : 0)
                << p.what << " at " << p.at.x() << "," << p.at.y() << (withProfile ? " (profile)" : "") << std::hex
                << " shown " << shown << " expected " << expected << " computed " << p.computed;
            ++compared;
        }
        // Guards against a shortened probe list; there are 23 probes now.
        EXPECT_GT(compared, 20);
        // The track colours go through the profile once.
        const QRgb track = withProfile ? lcms(qRgb(250, 120, 20)) : qRgb(250, 120, 20);
        // The slider hands back its track colour already converted. The check below compares the
        // painted pixels with that same value, so a second conversion while painting would show up
        // as a difference.
        EXPECT_LE(levelDistance(panel.slider->trackColors()[0].rgb(), track), withProfile ? 1 : 0);
        EXPECT_LE(levelDistance(trackPixel(panel.slider, track), track), withProfile ? 1 : 0)
            << std::hex << trackPixel(panel.slider, track) << " " << track;
        if (withProfile) {
            EXPECT_GT(levelDistance(track, qRgb(250, 120, 20)), 5); // the profile matters here
        }

        // What the widgets hand on is the working-space colour.
        QSignalSpy paletteColour(panel.palette, &ColorPalette::colorSelected);
        // Field column 90 and row 30, moved by the two-pixel border. The emitted colour is
        // compared with entry 90 of that same unconverted row.
        QTest::mouseClick(panel.palette, Qt::LeftButton, {}, QPoint(2 + 90, 2 + 30));
        ASSERT_EQ(paletteColour.count(), 1);
        std::vector<QRgb> row(std::size_t(panel.palette->width() - 4));
        ColorPalette::fieldRow(row.data(), 30, panel.palette->width() - 4, panel.palette->height() - 4);
        EXPECT_EQ(paletteColour[0][0].value<ColorExchange>().ToQColor({}).rgb(), row[90]);
        // The emitted colour must not carry a monitor profile, or a receiver could take it for
        // already converted.
        EXPECT_FALSE(paletteColour[0][0].value<ColorExchange>().profile);
        QSignalSpy swatchColour(panel.swatch, &ColorWidget::colorSelected);
        QTest::mouseClick(panel.swatch, Qt::LeftButton);
        ASSERT_EQ(swatchColour.count(), 1);
        EXPECT_EQ(swatchColour[0][0].value<ColorExchange>().ToQColor({}), QColor(90, 200, 60));
        QSignalSpy cellColour(panel.cell, &ColorCell::colorSelected);
        QTest::mouseClick(panel.cell, Qt::LeftButton);
        ASSERT_EQ(cellColour.count(), 1);
        EXPECT_EQ(cellColour[0][0].value<ColorExchange>().ToQColor({}), QColor(220, 60, 40));
    }
}

TEST_F(ColourWidgetsGuiTest, DraggingASampleOntoACellCopiesItsColour)
{
    Panel panel;
    showActive(panel.root.get());
    QSignalSpy cellSignals(panel.blank, &ColorCell::colorSelected);
    QWindow* window = panel.root->windowHandle();
    const QPoint from = panel.label->rect().center();
    const QPoint to = panel.blank->mapTo(panel.root.get(), panel.blank->rect().center());
    // Set by the timer below, which has to be queued before the drag starts: the move event that
    // starts the drag does not return until the drag is over.
    bool dropped = false;
    // Inside the drag's own loop: the pointer travels to the cell and lets go there.
    QTimer::singleShot(100, [&] {
        // A stop halfway gives the drag a move between the sample and the cell instead of a single
        // jump.
        const QPoint mid = (panel.label->mapTo(panel.root.get(), from) + to) / 2;
        QTest::mouseMove(window, mid);
        QTest::qWait(30);
        movePointer(panel.root->mapToGlobal(to));
        QTest::mouseMove(window, to);
        QTest::qWait(30);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        dropped = true;
    });
    movePointer(panel.label->mapToGlobal(from));
    mouse(panel.label, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Two pixels beyond Qt's start distance, so the move counts as a drag and not as a shaky
    // click. As in any Qt move event, no button changes and the held one is listed in the buttons.
    mouse(panel.label, QEvent::MouseMove, from + QPoint(QApplication::startDragDistance() + 2, 0), Qt::NoButton,
          Qt::LeftButton); // starts the drag; returns when it ends
    QTest::qWait(50);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(panel.blank->colorValue.ToQColor({}), QColor(30, 120, 200));
    EXPECT_TRUE(cellSignals.isEmpty()); // a drop emits nothing
    EXPECT_EQ(panel.label->colorValue.ToQColor({}), QColor(30, 120, 200));

    // A right click whitens the cell, silently.
    QSignalSpy active(panel.blank, &ColorCell::activeCell);
    QTest::mouseClick(panel.blank, Qt::RightButton);
    EXPECT_EQ(panel.blank->colorValue.ToQColor({}), QColor(Qt::white));
    EXPECT_TRUE(cellSignals.isEmpty());
    EXPECT_TRUE(active.isEmpty());
}

TEST_F(ColourWidgetsGuiTest, SwatchClicksRightClickAndTheColourRequest)
{
    // The hook below captures nothing, so it reaches its counter and flag through static storage.
    // The counter is set again on entry because statics keep their values if the test is repeated
    // in one process.
    static int requests = 0;
    static bool insideEvent = false;
    requests = 0;
    // The hook is global to the program, so the previous one is kept and put back at the end of
    // the test.
    const ColorRequestHook saved = colorRequestHook;
    colorRequestHook = [](const ColorExchange&, QObject*, const QString& title) {
        // A request has to come from the event loop after the click has been handled, not from
        // inside the mouse handler.
        EXPECT_FALSE(insideEvent);
        EXPECT_EQ(title, QStringLiteral("Select Color"));
        ++requests;
    };
    Panel panel;
    showActive(panel.root.get());
    ColorWidget* swatch = panel.swatch;
    QWindow* window = panel.root->windowHandle();
    const QPoint at = swatch->mapTo(panel.root.get(), swatch->rect().center());
    QSignalSpy selected(swatch, &ColorWidget::colorSelected);
    // A double click's second press arrives as the double click itself.
    struct Case {
        int mode;
        bool doubleClick;
        int selections, requests;
    };
    // In mode 0 each press asks for a colour and nothing is selected, so a double click asks
    // twice. In mode 1 a click selects and the double click adds one request. In mode 2 a click
    // selects and the double click adds nothing.
    const Case cases[] = {{0, false, 0, 1}, {0, true, 0, 2},  {1, false, 1, 0},
                          {1, true, 1, 1},  {2, false, 1, 0}, {2, true, 1, 0}};
    for (const Case& c : cases) {
        swatch->clickMode = c.mode;
        selected.clear();
        requests = 0;
        insideEvent = true; // the widget-level clicks return without running the event loop
        const QPoint centre = swatch->rect().center();
        QTest::mouseClick(swatch, Qt::LeftButton, {}, centre);
        if (c.doubleClick) { // what a widget receives of a double click
            mouse(swatch, QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
            mouse(swatch, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        }
        insideEvent = false;
        EXPECT_EQ(requests, 0);
        // Runs the event loop so that requests put off by the clicks arrive. Just before it the
        // count must still be 0.
        QTest::qWait(20);
        EXPECT_EQ(selected.count(), c.selections) << "mode " << c.mode << (c.doubleClick ? " double" : "");
        EXPECT_EQ(requests, c.requests) << "mode " << c.mode << (c.doubleClick ? " double" : "");
    }

    // A right click empties the swatch and no context menu comes up.
    swatch->setContextMenuPolicy(Qt::CustomContextMenu);
    panel.root->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the custom policy an unhandled context menu event turns into a signal, so these spies
    // notice one that reaches the swatch or passes on to its parent.
    QSignalSpy ownMenu(swatch, &QWidget::customContextMenuRequested),
        parentMenu(panel.root.get(), &QWidget::customContextMenuRequested);
    QSignalSpy emptied(swatch, &ColorWidget::colorDropped);
    // Sent to the window and not to the widget, because Qt's window handling is what derives a
    // context menu event from a right click.
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    QTest::qWait(20);
    EXPECT_TRUE(swatch->isEmpty());
    EXPECT_EQ(emptied.count(), 1);
    EXPECT_TRUE(ownMenu.isEmpty());
    EXPECT_TRUE(parentMenu.isEmpty());
    QTest::mouseClick(window, Qt::RightButton, {}, at); // already empty: nothing more
    EXPECT_EQ(emptied.count(), 1);
    colorRequestHook = saved;
}

TEST_F(ColourWidgetsGuiTest, SliderAndPaletteDrags)
{
    Panel panel;
    showActive(panel.root.get());
    QSignalSpy finalized(panel.slider, &GeneralSlider::finalizedValue);
    const int y = panel.slider->height() / 2;
    drag(panel.slider, {QPoint(20, y), QPoint(60, y), QPoint(100, y), QPoint(140, y)});
    // Four points make up one gesture, so the final value is reported once and not per move. It
    // must match the value at the last point.
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized[0][0].toInt(), panel.slider->value());
    EXPECT_EQ(panel.slider->value(), panel.slider->valueAt(QPoint(140, y)));

    QStringList order;
    QObject::connect(panel.palette, &ColorPalette::colorHoverEnter, [&] { order << "hover"; });
    QObject::connect(panel.palette, &ColorPalette::colorSelected, [&] { order << "selected"; });
    QObject::connect(panel.palette, &ColorPalette::colorFinished, [&] { order << "finished"; });
    drag(panel.palette, {QPoint(10, 20), QPoint(40, 25), QPoint(80, 30)});
    // Hovering on the way in; from the press on, each move reports hover then the pick.
    const int pressed = int(order.indexOf("selected"));
    // Hover reports before the press vary, so the comparison starts at the first pick. The press
    // gives "selected", each of the two moves gives "hover" and "selected", and the release gives
    // "finished".
    ASSERT_GE(pressed, 0);
    EXPECT_EQ(order.mid(pressed), QStringList({"selected", "hover", "selected", "hover", "selected", "finished"}));
    EXPECT_EQ(panel.palette->cursor().shape(), Qt::BitmapCursor); // the eyedropper while over it
}

TEST_F(ColourWidgetsGuiTest, ScreenshotsEnabledAndDisabledAtBothScales)
{
    for (const double scale : {1.0, 2.0}) {
        // Declared before the style is applied, so warnings from styling, building, scaling and
        // painting are all collected for the check at the end of the round.
        MessageCapture capture;
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), scale);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        Panel enabled(true), disabled(false);
        for (Panel* p : {&enabled, &disabled}) {
            layout->addWidget(new QLabel(p == &enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled")));
            // A widget disabled explicitly stays so when it gets an enabled parent, which keeps
            // the second panel grey inside this window.
            p->root->setParent(&window);
            layout->addWidget(p->root.get());
        }
        Style::scaleWidgetToStyle(&window, true);
        showActive(&window);
        QTest::qWait(50);
        const QImage shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral("%1/colour-widgets-%2.png").arg(screenshotDir()).arg(int(scale * 100))));
        // Disabled colour controls show grey.
        const QRgb swatch = disabled.swatch->grab().toImage().pixel(disabled.swatch->rect().center());
        EXPECT_EQ(qRed(swatch), qGreen(swatch));
        EXPECT_EQ(qGreen(swatch), qBlue(swatch));
        const QRgb palette = disabled.palette->grab().toImage().pixel(40, 20);
        EXPECT_EQ(qRed(palette), qBlue(palette));
        // Every colour control: coloured while enabled, grey when disabled.
        const auto controls = [](const Panel& p) {
            // The order must match the names below, as one index is used for both lists.
            return std::vector<QWidget*>{p.field, p.strip, p.label, p.cell, p.slider, p.gradient, p.row->slider()};
        };
        const char* const names[] = {"field", "strip", "sample", "cell", "slider", "gradient slider", "row slider"};
        for (std::size_t i = 0; i < controls(enabled).size(); ++i) {
            EXPECT_GT(colouredPixels(controls(enabled)[i]), 0) << names[i] << " enabled at " << scale;
            EXPECT_EQ(colouredPixels(controls(disabled)[i]), 0) << names[i] << " disabled at " << scale;
        }
        for (Panel* p : {&enabled, &disabled})
            p->root.release(); // owned by the window now
        EXPECT_TRUE(capture.warnings().isEmpty()) << capture.warnings().join('\n').toStdString();
    }
}
