// The colour dialog, the colour-space sliders and the gradient stop panel
// over the product's application object and its settings: what a new dialog
// shows in each mode, the web text, the hue colours, the history and custom
// colours that persist, getColor when cancelled, the sliders' rows, ranges
// and values per colour space with the stored popup colour space, and the
// stop panel's locks, colour switch and field picking.
#include "AppFixture.h"
#include "gui/ColorDialog.h"
#include "gui/ColorPalette.h"
#include "gui/ColorPickers.h"
#include "gui/ColorSamples.h"
#include "gui/ColorSpaceSliders.h"
#include "gui/ColorWidget.h"
#include "gui/GradientContextUI.h"
#include "gui/PopupDialog.h"
#include "gui/PressSlider.h"
#include "gui/RecentColors.h"
#include "gui/SliderAndSpinBox.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

using namespace Veltrin;
using namespace Veltrin::GUI;
using Veltrin::DataStorage::ColorExchange;

namespace {

// Gives each test a running application over emptied user settings, so that dialogs start from
// their defaults and what a test reads back was stored by that test.
class ColourDialogTest : public VeltrinTest::AppTest {
protected:
    void SetUp() override
    {
        // Cleared before the application starts, so that no history, custom colour or popup colour
        // space of an earlier test is read. The temporary QSettings writes the change out when it
        // is destroyed, at the end of this statement.
        QSettings(VeltrinTest::userSettingsFile(), QSettings::NativeFormat).clear();
        startApp();
        // QSignalSpy can only record ColorExchange arguments once the type is known to the
        // meta-type system.
        DataStorage::RegisterColorExchangeMetaType();
    }
    SettingsGroupRW dialogGroup() { return app->settings(QStringLiteral("ColorDialog")); }
};

ColorExchange rgb(const QColor& c) { return ColorExchange::FromQColor(c); }

// Values of the visible rows only, in row order: grey mode shows just its third row, so the result
// has a single entry.
std::vector<int> shownValues(const ColorDialog& d)
{
    std::vector<int> out;
    for (int i = 0; i < 4; ++i)
        if (!d.componentRow(i)->isHidden())
            out.push_back(d.componentRow(i)->value());
    return out;
}

// Unlike shownValues(), keeps all four places and marks a hidden row with "-", so that a test also
// sees which row is used.
QStringList shownLabels(const ColorDialog& d)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << (d.componentRow(i)->isHidden() ? QStringLiteral("-") : d.componentRow(i)->label()->text());
    return out;
}

// QColor::rgb() always gives an opaque alpha, so the result compares with qRgb() values. Checks of
// a cancelled dialog's transparency therefore read alpha() from ToQColor() instead.
QRgb qrgb(const ColorExchange& c) { return c.ToQColor({}).rgb(); }

// Sets a row as a user typing into its spin box would.
void typeInto(SliderAndSpinBox* row, int value) { row->spinBox()->spinBox()->setValue(value); }

} // namespace

TEST_F(ColourDialogTest, ModesShowTheCurrentColour)
{
    ColorDialog d;
    EXPECT_EQ(d.colorMode(), ColorDialog::ModeRGB);
    EXPECT_EQ(shownValues(d), std::vector<int>({255, 255, 255}));
    EXPECT_EQ(shownLabels(d), QStringList({"R", "G", "B", "-"}));
    EXPECT_EQ(d.objectName(), "ColorDialog");
    EXPECT_EQ(d.modeMenu()->actions().size(), 5);
    EXPECT_TRUE(d.modeAction(ColorDialog::ModeRGB)->isChecked());
    EXPECT_FALSE(d.eyedropperButton()->isHidden());

    // Ranges are listed for the visible rows only. An empty list of values or ranges means that
    // the loop below does not check them.
    struct Case {
        int mode;
        QColor color;
        QStringList labels;
        std::vector<int> values;
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {ColorDialog::ModeLAB, Qt::white, {"L", "A", "B", "-"}, {100, 0, 0}, {{0, 100}, {-128, 127}, {-128, 127}}},
        {ColorDialog::ModeLAB, QColor(128, 128, 128), {"L", "A", "B", "-"}, {}, {}},
        {ColorDialog::ModeGRAY, Qt::white, {"-", "-", "L", "-"}, {100}, {{0, 100}}},
        {ColorDialog::ModeCMYK,
         Qt::white,
         {"C", "M", "Y", "K"},
         {0, 0, 0, 0},
         {{0, 100}, {0, 100}, {0, 100}, {0, 100}}},
        {ColorDialog::ModeHSL, Qt::red, {"H", "S", "L", "-"}, {0, 100, 50}, {{0, 359}, {0, 100}, {0, 100}}},
        {ColorDialog::ModeRGB,
         QColor(10, 20, 30),
         {"R", "G", "B", "-"},
         {10, 20, 30},
         {{0, 255}, {0, 255}, {0, 255}}},
    };
    for (const Case& c : cases) {
        // The colour is set while the previous case's mode is still active, so that switching the
        // mode has to convert it for the new rows.
        d.setCurrentColor(rgb(c.color));
        d.modeAction(c.mode)->trigger();
        EXPECT_EQ(d.colorMode(), c.mode);
        EXPECT_TRUE(d.modeAction(c.mode)->isChecked());
        EXPECT_EQ(shownLabels(d), c.labels) << c.mode;
        // Mid grey in Lab gives no exact values here; it is checked with a tolerance after the
        // loop.
        if (!c.values.empty()) {
            EXPECT_EQ(shownValues(d), c.values) << c.mode << " " << qPrintable(c.color.name());
        }
        // Counts visible rows, which index the ranges: in grey mode rows 0 and 1 are skipped and
        // row 2 takes ranges[0].
        int shown = 0;
        for (int i = 0; i < 4 && shown < int(c.ranges.size()); ++i) {
            if (d.componentRow(i)->isHidden())
                continue;
            const auto [low, high] = c.ranges[std::size_t(shown++)];
            EXPECT_EQ(d.componentRow(i)->spinBox()->minimum(), low);
            EXPECT_EQ(d.componentRow(i)->spinBox()->maximum(), high);
        }
    }
    // A neutral grey keeps a and b at 0 in Lab.
    d.setCurrentColor(rgb(QColor(128, 128, 128)));
    d.modeAction(ColorDialog::ModeLAB)->trigger();
    const std::vector<int> lab = shownValues(d);
    ASSERT_EQ(lab.size(), 3u);
    // An sRGB grey of 128 has a Lab lightness of about 53.6. The tolerance is for the lightness
    // only; a and b must be exactly 0.
    EXPECT_NEAR(lab[0], 54, 1);
    EXPECT_EQ(lab[1], 0);
    EXPECT_EQ(lab[2], 0);

    // Rows edit the colour in their space; the web text and the sample follow.
    d.modeAction(ColorDialog::ModeRGB)->trigger();
    // Each edit changes one component and must keep the other two: from grey (128, 128, 128) the
    // colour ends at (200, 0, 1), which is C8, 00 and 01 in the web text.
    typeInto(d.componentRow(0), 200);
    typeInto(d.componentRow(1), 0);
    typeInto(d.componentRow(2), 1); // every value counts, also one that moves the track by less than a pixel
    EXPECT_EQ(qrgb(d.currentColor()), qRgb(200, 0, 1));
    EXPECT_EQ(d.webText()->text(), "C80001");
    EXPECT_EQ(qrgb(d.currentSample()->colorValue), qRgb(200, 0, 1));
    d.modeAction(ColorDialog::ModeCMYK)->trigger();
    // No cyan, magenta or yellow, and full black.
    for (int i = 0; i < 4; ++i)
        typeInto(d.componentRow(i), i == 3 ? 100 : 0);
    // The colour stays in the space of the rows that edited it, CMYK here and grey (kind 1) below,
    // and is converted only for the web text and the samples.
    EXPECT_EQ(d.currentColor().kind, 3);
    // An upper bound, not 0, since full black ink need not convert to pure RGB black.
    EXPECT_LE(qGray(qrgb(d.currentColor())), 60); // full black ink is dark
    d.modeAction(ColorDialog::ModeGRAY)->trigger();
    typeInto(d.componentRow(2), 100);
    EXPECT_EQ(d.currentColor().kind, 1);
    EXPECT_EQ(d.webText()->text(), "FFFFFF");
    d.modeAction(ColorDialog::ModeHSL)->trigger();
    typeInto(d.componentRow(0), 120);
    typeInto(d.componentRow(1), 100);
    typeInto(d.componentRow(2), 50);
    // 50 % of 255 is 127.5 and becomes 127; 100 % becomes 255.
    EXPECT_EQ(qrgb(d.currentColor()), QColor::fromHsl(120, 255, 127).rgb()); // percentages in whole steps of 255
    // The saturation track ends at full saturation of the chosen hue, which for 120 is pure green.
    EXPECT_EQ(d.componentRow(1)->slider()->trackColors().last(), QColor(0, 255, 0));
}

TEST_F(ColourDialogTest, WebTextFieldAndStrip)
{
    ColorDialog d;
    d.setCurrentColor(rgb(Qt::white));
    EXPECT_EQ(d.webText()->text(), "FFFFFF");
    // QColor reports hue -1 for colours without a hue, such as white, and the field has no place
    // for it.
    EXPECT_EQ(d.field()->hue(), 0); // a grey's hue -1 is clamped
    EXPECT_EQ(d.field()->saturation(), 0);
    EXPECT_EQ(d.valueStrip()->value(), 255);
    // Setting the text is enough to change the colour; no Return key or change of focus is
    // involved.
    d.webText()->setText("FF0000");
    EXPECT_EQ(qrgb(d.currentColor()), qRgb(255, 0, 0));
    EXPECT_EQ(shownValues(d), std::vector<int>({255, 0, 0}));
    EXPECT_EQ(d.field()->saturation(), 255);
    d.setCurrentColor(rgb(Qt::red));
    EXPECT_EQ(d.webText()->text(), "FF0000");
    // The text is read as one hexadecimal number, so two digits fill the lowest byte: FF is
    // 0000FF, blue.
    d.webText()->setText("FF");
    EXPECT_EQ(qrgb(d.currentColor()), qRgb(0, 0, 255));
    d.webText()->setText(""); // not a number: the colour stays
    EXPECT_EQ(qrgb(d.currentColor()), qRgb(0, 0, 255));
    // The field drives the strip, the strip the dialog.
    emit d.field()->newCol(120, 255);
    // The field gives hue and saturation, and the strip adds its own value. At a value of 255 the
    // colour is (0, 255, 0).
    EXPECT_EQ(d.valueStrip()->hue(), 120);
    EXPECT_EQ(qrgb(d.currentColor()), QColor::fromHsv(120, 255, d.valueStrip()->value()).rgb());
    // The mask drops the alpha byte, and the padding keeps leading zeros: 0x00FF00 would otherwise
    // read FF00.
    EXPECT_EQ(d.webText()->text(),
              QStringLiteral("%1").arg(qrgb(d.currentColor()) & 0xFFFFFF, 6, 16, QChar('0')).toUpper());
}

TEST_F(ColourDialogTest, HueColours)
{
    // Hues from 360 on wrap: 400 is 40, where green has risen to 40 / 60 * 255 = 170. At 210 green
    // is halfway down from 180 to 240, and 127.5 becomes 127.
    struct Case {
        int hue;
        QColor color;
    } cases[] = {{0, QColor(255, 0, 0)},     {60, QColor(255, 255, 0)},  {120, QColor(0, 255, 0)},
                 {300, QColor(255, 0, 255)}, {400, QColor(255, 170, 0)}, {360, QColor(255, 0, 0)},
                 {210, QColor(0, 127, 255)}};
    for (const Case& c : cases)
        EXPECT_EQ(ColorDialog::hueColor(c.hue), c.color) << c.hue;
    // Hue -1 stands for no hue. Only the equality of the channels matters here, not how light the
    // grey is.
    const QColor grey = ColorDialog::hueColor(-1);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
}

TEST_F(ColourDialogTest, HistoryAndCustomColoursPersist)
{
    {
        // Each block makes a new dialog after the previous one is destroyed, so what it shows has
        // come through the settings. With empty settings all samples are white.
        ColorDialog d;
        EXPECT_EQ(qrgb(d.lastSample()->colorValue), qRgb(255, 255, 255));
        for (int i = 0; i < ColorDialog::kCustomCount; ++i)
            EXPECT_EQ(qrgb(d.customCell(i)->colorValue), qRgb(255, 255, 255));
        d.setCurrentColor(rgb(Qt::red));
        d.accept();
    }
    // Colours are stored as unsigned 0xAARRGGBB numbers. Accepting moves the old last colour, the
    // default white, to PrelastColor and puts red in its place.
    EXPECT_EQ(dialogGroup().value("LastColor").toUInt(), 0xFFFF0000u);
    EXPECT_EQ(dialogGroup().value("PrelastColor").toUInt(), 0xFFFFFFFFu);
    {
        ColorDialog d;
        EXPECT_EQ(qrgb(d.lastSample()->colorValue), qRgb(255, 0, 0));
        d.setCurrentColor(rgb(Qt::green));
        d.accept();
    }
    {
        ColorDialog d;
        // The second accept has moved red back by one and made green the last colour.
        EXPECT_EQ(qrgb(d.lastSample()->colorValue), qRgb(0, 255, 0));
        EXPECT_EQ(qrgb(d.prelastSample()->colorValue), qRgb(255, 0, 0));
        // A double click on a history sample takes its colour.
        QTest::mouseDClick(d.prelastSample(), Qt::LeftButton);
        EXPECT_EQ(qrgb(d.currentColor()), qRgb(255, 0, 0));
        // Cancelling keeps the history but still saves the custom colours.
        d.setCurrentColor(rgb(Qt::blue));
        // The first add of a new dialog goes to cell 0.
        d.addToCustomButton()->click();
        d.reject();
        // A rejected dialog returns a fully transparent colour, which tells a cancel apart from a
        // choice.
        EXPECT_EQ(d.selectedColor().ToQColor({}).alpha(), 0);
    }
    // Still green and red as after the second accept: neither the double click nor the rejected
    // blue entered the history.
    EXPECT_EQ(dialogGroup().value("LastColor").toUInt(), 0xFF00FF00u);
    EXPECT_EQ(dialogGroup().value("PrelastColor").toUInt(), 0xFFFF0000u);
    EXPECT_EQ(dialogGroup().value("CustomColors/0").toUInt(), 0xFF0000FFu);

    // Seventeen adds wrap to cell 0; a pressed cell is written next.
    {
        ColorDialog d;
        EXPECT_EQ(qrgb(d.customCell(0)->colorValue), qRgb(0, 0, 255));
        // The place of the next add is not stored: a new dialog begins at cell 0 again, although
        // that cell holds blue. Adds 0 to 15 fill cells 0 to 15, and add 16 overwrites cell 0,
        // which leaves cell 1 as the next.
        for (int i = 0; i < 17; ++i) {
            d.setCurrentColor(rgb(QColor(i, 100, 200)));
            d.addToCustomButton()->click();
        }
        EXPECT_EQ(qrgb(d.customCell(0)->colorValue), qRgb(16, 100, 200));
        for (int i = 1; i < 16; ++i)
            EXPECT_EQ(qrgb(d.customCell(i)->colorValue), qRgb(i, 100, 200)) << i;
        EXPECT_EQ(d.activeCustomIndex(), 1);
        // A press and release on a cell does two things: it makes the cell the target of the next
        // add and takes its colour as the current one.
        QTest::mousePress(d.customCell(5), Qt::LeftButton);
        QTest::mouseRelease(d.customCell(5), Qt::LeftButton);
        EXPECT_EQ(d.activeCustomIndex(), 5);
        EXPECT_EQ(qrgb(d.currentColor()), qRgb(5, 100, 200)); // a clicked cell's colour is taken
        d.setCurrentColor(rgb(Qt::yellow));
        d.addToCustomButton()->click();
        // The add writes the chosen cell and then moves on by one, so yellow lands in cell 5 and
        // cell 6 is next.
        EXPECT_EQ(qrgb(d.customCell(5)->colorValue), qRgb(255, 255, 0));
        EXPECT_EQ(d.activeCustomIndex(), 6);
    }
    // The last dialog was neither accepted nor rejected, yet its custom colours are in the
    // settings once it is gone.
    EXPECT_EQ(dialogGroup().value("CustomColors/5").toUInt(), 0xFFFFFF00u);
    EXPECT_EQ(dialogGroup().value("CustomColors/15").toUInt(), QColor(15, 100, 200).rgba());
}

TEST_F(ColourDialogTest, GetColorAndTheColourRequestHook)
{
    // getColor() blocks until its dialog closes, so the steps are queued beforehand and run in the
    // dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Pick");
        d->reject();
    });
    const ColorExchange cancelled = ColorDialog::getColor(rgb(Qt::red), nullptr, QStringLiteral("Pick"));
    // A cancelled call returns a transparent RGB colour (kind 2), not the red it was given.
    EXPECT_EQ(cancelled.kind, 2);
    EXPECT_EQ(cancelled.ToQColor({}).alpha(), 0);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The dialog opens with the colour passed to getColor().
        EXPECT_EQ(qrgb(d->currentColor()), qRgb(255, 0, 0));
        d->webText()->setText("123456");
        d->accept();
    });
    EXPECT_EQ(qrgb(ColorDialog::getColor(rgb(Qt::red), nullptr, QString())), qRgb(0x12, 0x34, 0x56));

    // A swatch asks through the hook; the result reaches it.
    const ColorRequestHook previous = colorRequestHook;
    // Changes the global hook for the whole process, which is why the previous one is kept and put
    // back at the end.
    ColorDialog::installColorRequestHandler();
    EXPECT_EQ(colorRequestHook, &ColorDialog::openColorDialog);
    ColorWidget swatch;
    swatch.setColor(rgb(Qt::green));
    QSignalSpy selected(&swatch, &ColorWidget::colorSelected);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qrgb(d->currentColor()), qRgb(0, 255, 0));
        d->setCurrentColor(rgb(QColor(1, 2, 3)));
        d->accept();
    });
    // Stands in for the swatch's own request. The call returns only after the dialog has closed,
    // so the signal can be counted right away.
    colorRequestHook(swatch.color(), &swatch, QStringLiteral("Select Color"));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(qrgb(swatch.color()), qRgb(1, 2, 3));
    // Later tests in this process must find the hook as it was.
    colorRequestHook = previous;
}

TEST_F(ColourDialogTest, ColourSpaceSliderRows)
{
    ColorSpaceSliders sliders;
    // The sliders put grey's single row at index 1, unlike the dialog, whose grey mode uses row 2.
    // Kind 5 has no rows at all.
    struct Case {
        int kind;
        QStringList labels;
        int rows;
    } cases[] = {{1, {"-", "L", "-", "-"}, 1},
                 {2, {"R", "G", "B", "-"}, 3},
                 {3, {"C", "M", "Y", "K"}, 4},
                 {4, {"L", "a", "b", "-"}, 3},
                 {5, {"-", "-", "-", "-"}, 0}};
    for (const Case& c : cases) {
        sliders.setColorSpace(c.kind);
        QStringList labels;
        for (int i = 0; i < 4; ++i)
            labels << (sliders.row(i)->isHidden() ? QStringLiteral("-") : sliders.row(i)->label()->text());
        EXPECT_EQ(labels, c.labels) << c.kind;
        EXPECT_EQ(sliders.rowCount(), c.rows) << c.kind;
    }
    // RGB: R at 255 with G and B at 0 gives (1, 0, 0), once.
    sliders.setColorSpace(2);
    sliders.setColor(rgb(Qt::black));
    // The spy starts after the colour is set, so that it counts only what the edits below cause.
    QSignalSpy changed(&sliders, &ColorSpaceSliders::colorChanged);
    typeInto(sliders.row(0), 255);
    // The slider and the spin box of a row follow each other; one edit must still give one report.
    ASSERT_EQ(changed.count(), 1);
    const ColorExchange red = changed[0][0].value<ColorExchange>();
    EXPECT_EQ(red.kind, 2);
    // Components are stored from 0 to 1, so 255 of 255 is 1.0.
    EXPECT_FLOAT_EQ(red.values[0], 1.0f);
    EXPECT_FLOAT_EQ(red.values[1], 0.0f);
    // Calling the slot again with the value already shown reports nothing new.
    sliders.onSliderAndSpinBoxChanged(255);
    EXPECT_EQ(changed.count(), 1);

    // Lab: a at -128 stores 0, at 127 stores 1; a stored 0.5 shows 0.
    sliders.setColorSpace(4);
    EXPECT_EQ(sliders.row(1)->spinBox()->minimum(), -128);
    EXPECT_EQ(sliders.row(1)->spinBox()->maximum(), 127);
    changed.clear();
    typeInto(sliders.row(1), -128);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<ColorExchange>().kind, 4);
    EXPECT_FLOAT_EQ(changed[0][0].value<ColorExchange>().values[1], 0.0f);
    typeInto(sliders.row(1), 127);
    EXPECT_FLOAT_EQ(changed.last()[0].value<ColorExchange>().values[1], 1.0f);
    // The argument is the kind, Lab here; the values are then filled in as fractions.
    ColorExchange lab(4);
    lab.values[0] = 0.5f;
    lab.values[1] = 0.5f;
    lab.values[2] = 0.5f;
    sliders.setColor(lab);
    // Lightness runs from 0 to 100, so 0.5 is 50. For a and b, 0.5 * 255 - 128 is -0.5, and the
    // rows must show the neutral 0.
    EXPECT_EQ(sliders.row(0)->value(), 50);
    EXPECT_EQ(sliders.row(1)->value(), 0);
    EXPECT_EQ(sliders.row(2)->value(), 0);
    // A colour of another kind is shown converted.
    sliders.setColorSpace(2);
    sliders.setColor(rgb(QColor(0, 128, 255)));
    sliders.setColorSpace(3);
    EXPECT_EQ(sliders.row(0)->label()->text(), "C");
    // Only a lower bound: the exact ink values depend on the conversion, but a colour without red
    // needs much cyan.
    EXPECT_GT(sliders.row(0)->value(), 50);
    // The expected text goes through the same translation, so the check holds in whatever language
    // the application runs.
    EXPECT_EQ(sliders.row(0)->statusTip(),
              QCoreApplication::translate("ColorComponentClass", "ColorComponent_Sliders_HINT"));
}

TEST_F(ColourDialogTest, StoredPopupColourSpace)
{
    // Kinds 1 to 4 are taken as stored. Numbers outside that range and text that is no number fall
    // back to RGB, kind 2. That includes 5, which setColorSpace() accepts but a popup would show
    // without rows.
    struct Case {
        QVariant stored;
        int kind;
        QString first;
        int height;
    } cases[] = {{3, 3, "C", 265},  {4, 4, "L", 228}, {1, 1, "L", 158}, {2, 2, "R", 228},
                 {-1, 2, "R", 228}, {5, 2, "R", 228}, {9, 2, "R", 228}, {"text", 2, "R", 228}};
    for (const Case& c : cases) {
        // Stored before the panel is made, so that the new panel finds the value of this case.
        app->settings(QString()).setValue(QStringLiteral("colorSpaceForPopup"), c.stored);
        EXPECT_EQ(ColorSpaceSliders::configuredColorSpace(), c.kind) << qPrintable(c.stored.toString());
        PopupDialog popup(nullptr, 1);
        // The layout belongs to the popup, and adding the panel makes the popup its parent, so
        // both are deleted with it at the end of each round.
        auto* layout = new QVBoxLayout(&popup);
        auto* panel = new GradientContextUI;
        layout->addWidget(panel);
        panel->updateControls();
        popup.show();
        EXPECT_EQ(panel->sliders()->colorSpace(), c.kind);
        // Grey's only visible row is the second one.
        const int firstRow = c.kind == 1 ? 1 : 0;
        EXPECT_EQ(panel->sliders()->row(firstRow)->label()->text(), c.first);
        if (c.kind == 1) {
            // One row under the colour field and the switches: never below what they need.
            EXPECT_GE(popup.height(), qRound(c.height * Style::styleScale()));
            EXPECT_GE(popup.height(), popup.minimumSizeHint().height());
        } else {
            // With three or four rows the height is exact: at a style scale of 1.5, 228 becomes
            // 342.
            EXPECT_EQ(popup.height(), qRound(c.height * Style::styleScale())) << qPrintable(c.stored.toString());
        }
        // The single grey row offers no context menu; the other kinds do.
        EXPECT_EQ(panel->sliders()->contextMenuPolicy(), c.kind == 1 ? Qt::NoContextMenu : Qt::CustomContextMenu);
        popup.hide();
    }
}

TEST_F(ColourDialogTest, StopPanel)
{
    GradientContextUI panel;
    panel.resize(220, 240);
    QSignalSpy changed(&panel, &GradientContextUI::ParamsChanged);
    // An end stop locks the position controls (and the switches and sliders).
    panel.position = 1.0f;
    // The panel's public fields are its input: the test sets them, and updateControls() carries
    // them over to the widgets.
    panel.positionLocked = true;
    panel.stopColor = rgb(Qt::white);
    panel.updateControls();
    EXPECT_FALSE(panel.positionBox()->isEnabled());
    EXPECT_FALSE(panel.positionLabel()->isEnabled());
    EXPECT_FALSE(panel.colorCheck()->isEnabled());
    EXPECT_FALSE(panel.sliders()->isEnabled());
    // The lock concerns where an end stop sits; its colour can still be chosen in the swatch and
    // the field.
    EXPECT_TRUE(panel.swatch()->isEnabled());
    EXPECT_TRUE(panel.palette()->isEnabled());
    // The position is a fraction in the field and a percentage in the box.
    EXPECT_EQ(panel.positionBox()->value(), 100);
    // Filling the controls from the fields is not a user's change and must not be reported.
    EXPECT_TRUE(changed.isEmpty());

    // An inner stop: unchecking "Color" disables swatch, field and sliders and reports.
    panel.position = 0.4f;
    panel.positionLocked = false;
    panel.stopColor = rgb(QColor(200, 10, 10));
    panel.updateControls();
    EXPECT_TRUE(panel.positionBox()->isEnabled());
    EXPECT_EQ(panel.positionBox()->value(), 40);
    panel.colorCheck()->setChecked(false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(panel.colorEnabled);
    EXPECT_FALSE(panel.swatch()->isEnabled());
    EXPECT_FALSE(panel.palette()->isEnabled());
    EXPECT_FALSE(panel.sliders()->isEnabled());
    // Switching the colour off leaves the stop's colour itself untouched.
    EXPECT_EQ(qrgb(panel.stopColor), qRgb(200, 10, 10));
    // Switched on again, because the drag below needs an enabled field.
    panel.colorCheck()->setChecked(true);
    panel.positionBox()->spinBox()->setValue(55);
    EXPECT_FLOAT_EQ(panel.position, 0.55f);
    // Drops the reports of the two edits above, so that the release below can be counted alone.
    changed.clear();

    // Dragging in the field updates swatch and sliders and reports only at the release.
    panel.show();
    ColorPalette* field = panel.palette();
    // Both points lie well inside the field, so that colorAt() has a colour to give for the second
    // one.
    const QPoint a(10, field->height() / 2), b(field->width() - 20, field->height() / 3);
    QTest::mousePress(field, Qt::LeftButton, {}, a);
    // Built by hand to state that the left button is held during the motion, which makes it a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(b), field->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    EXPECT_TRUE(changed.isEmpty());
    // colorAt() counts from a point 2 px inside the widget's corner, hence the shift from the
    // event's position.
    const QRgb picked = qrgb(*field->colorAt(b.x() - 2, b.y() - 2));
    EXPECT_EQ(qrgb(panel.swatch()->color()), picked);
    EXPECT_EQ(qrgb(panel.sliders()->sliderColor()), picked);
    QTest::mouseRelease(field, Qt::LeftButton, {}, b);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(qrgb(panel.stopColor), picked);
    // The whole drag leaves one recent colour, not one for each colour it passed over.
    EXPECT_EQ(panel.recent()->usedCount(), 1);
}

TEST_F(ColourDialogTest, TextsInEveryLanguage)
{
    const struct {
        const char* code;
        const char* addToCustom;
        const char* opacity;
    } langs[] = {
        {"en", "Add to Custom Colors", "Opacity"},         {"de", "Zu eigenen Farben hinzufügen", "Deckkraft"},
        {"fr", "Ajouter aux couleurs perso", "Opacité"},   {"es", "Añadir a colores propios", "Opacidad"},
        {"it", "Aggiungi ai colori personali", "Opacità"}, {"pt", "Adicionar às cores próprias", "Opacidade"},
        {"ru", "Добавить в свои цвета", "Непрозрачность"}, {"jp", "カスタムカラーに追加", "不透明度"}};
    for (const auto& l : langs) {
        QTranslator translator;
        // A missing catalogue ends the test here instead of comparing untranslated texts.
        ASSERT_TRUE(
            translator.load(QStringLiteral(":/translate/Translations/veltrinlib_%1.qm").arg(QLatin1String(l.code))));
        // Installed before the widgets are made, since they take their texts when they are built.
        // Qt asks the translator installed last first, so this one wins over any that the
        // application has installed.
        QCoreApplication::installTranslator(&translator);
        {
            ColorDialog d;
            EXPECT_EQ(d.addToCustomButton()->text(), QString::fromUtf8(l.addToCustom)) << l.code;
            // The title and the status tip below are only checked to differ from their source
            // texts, which Qt shows when a translation is absent.
            EXPECT_NE(d.windowTitle(), "ColorDialog") << l.code;
            for (int m = 0; m < 5; ++m)
                EXPECT_FALSE(d.modeAction(m)->text().isEmpty());
            GradientContextUI panel;
            EXPECT_EQ(panel.opacityCheck()->text(), QString::fromUtf8(l.opacity)) << l.code;
            EXPECT_NE(panel.sliders()->row(0)->statusTip(), "ColorComponent_Sliders_HINT") << l.code;
        }
        // The widgets are gone by now, and the next language starts without this catalogue.
        QCoreApplication::removeTranslator(&translator);
    }
}
