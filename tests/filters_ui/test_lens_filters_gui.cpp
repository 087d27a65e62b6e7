// The lens blur filters (Tilt Shift, Iris Blur) on a real workspace and
// window: the kernel preview button, the panel and its shape picker, the
// presets read from a sandboxed user folder, settings, the document record,
// the tool palette, the split view's unfiltered second viewport, the full
// result against the compute entries, and the screens of the panels and the
// picker.
#include "FilterFixture.h"
#include "gui/EnglishTexts.h"
#include "gui/ScaledShots.h"

#include "../dataview/ViewShot.h"

#include "document/model/MetaData.h"
#include "filters/ui/BlurIris.h"
#include "filters/ui/BlurParamsHolder.h"
#include "filters/ui/FilterFooter.h"
#include "filters/ui/KernelPreview.h"
#include "filters/ui/LensPresets.h"
#include "filters/ui/TiltShift.h"
#include "document/ui/PresetsUI.h"
#include "gui/Param.h"
#include "gui/ToolPalette.h"
#include "gui/VeltrinDualSlider.h"
#include "kernel/Locations.h"
#include "kernel/SettingsXML.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <limits>

using namespace FilterTest;
using namespace Veltrin::Filters;
using namespace Veltrin::Document::Filters;

namespace {

// The whole test image as a rectangle whose right and bottom edges are exclusive. It has to match
// the 160 by 120 size given to Open in the tests that compare complete planes.
constexpr IRect kAll{0, 0, 160, 120};

// Two good user presets around one whose Radius is no integer.
const char* kUserTiltShiftPresets = R"(<?xml version="1.0" encoding="UTF-8"?>
<Veltrin>
 <group name="TiltShiftPreset">
  <group name="presets">
   <group name="1"><item Name="Wide"/><group name="PresetData"><item Radius="60"/><item Creamy="20"/></group></group>
   <group name="2"><item Name="Broken"/><group name="PresetData"><item Radius="big"/></group></group>
   <group name="3"><item Name="Star"/><group name="PresetData"><item Radius="30"/><item Flags="1"/>
    <item Vertices="5"/><item Curvature="-40"/></group></group>
   <item size="3"/>
  </group>
 </group>
</Veltrin>
)";

// Adds to the common filter fixture a private user folder with tilt shift presets, and the helpers
// that bind a filter and wait for it. The screen tests derive from it too, so the suite setup
// below runs for both suites in one process.
class LensFixture : public FilterFixture {
protected:
    // This hides the base class function of the same name, and the test framework calls just the
    // one it finds here. The base setup therefore has to be called by hand, between the
    // environment changes and the writing of the preset file.
    static void SetUpTestSuite()
    {
        // The collections read the user folder on first use: it is filled first.
        static QTemporaryDir dir;
        // The three variables must be set before anything asks Locations for a path. Set later,
        // the base setup or the filePath call below could already have resolved a folder outside
        // the temporary one.
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", (dir.path() + "/share").toUtf8());
        qputenv("LUMIDOR_RESOURCES_DIR", (dir.path() + "/resources").toUtf8());
        FilterFixture::SetUpTestSuite();
        const QString path = Locations::filePath(Locations::UserPresets, QStringLiteral("TiltShift.presets"));
        // QFile does not create missing folders, so the parent folder is made first. Without it
        // the open below would fail on a fresh temporary folder.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kUserTiltShiftPresets);
    }

    // Binds the filter to the fixture's window and waits for its preview.
    template <class F>
    F* Bind(F* f)
    {
        // The smart pointer takes over the object, so a caller passes a newly made filter and must
        // not delete it. The raw pointer is returned to give access to the members of the concrete
        // class.
        ref = WorkSpaceFilter::ptr_t(f);
        // An empty string means that there is no objection to applying the filter to this
        // workspace.
        EXPECT_EQ(f->CanApply(ws.get()), QString());
        ws->SetFilter(ref);
        Settle(f);
        return f;
    }
    // Runs the event loop until the filter is idle, and returns false if that takes longer than 10
    // seconds. Tests call it before they look at EvalScheduled, so that a true result can come
    // only from the step just made.
    static bool Settle(SimpleFilter* f)
    {
        return QTest::qWaitFor(
            [f] {
                // Both halves are needed. An evaluation can be scheduled with no job started yet,
                // and a job can be running or waiting to be collected with nothing further
                // scheduled.
                return !f->EvalScheduled() && !(f->Flags() & (SimpleFilter::JobReady | SimpleFilter::JobRunning));
            },
            10000);
    }
    // A hexagon in which each field set here differs from its default, for example Radius 9
    // against 15 and LightMin 120 against 210. A field lost in a round trip through settings or
    // document therefore shows up. LightBokeh is above 0 so that LightMin has a meaning.
    static LensBlurParams Shaped()
    {
        LensBlurParams p;
        p.Radius = 9;
        p.Flags = 1;
        p.Vertices = 6;
        p.Creamy = 30;
        p.Curvature = 20;
        p.Angle = 15;
        p.LightBokeh = 40;
        p.BokehColor = 30;
        p.LightMin = 120;
        return p;
    }
};

// Tells the widget that the pointer has come in, without moving the real one. The event is
// delivered before the function returns, so a press can follow directly.
void enter(QWidget* w)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(w->mapToGlobal(QPoint(2, 2))));
    QApplication::sendEvent(w, &e);
}

// A move during a drag: no button causes the event, but the left one is reported as held. The
// point may lie outside the widget, as it can while a pressed widget has the mouse grabbed.
void moveHeld(QWidget* w, QPoint at)
{
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The enter event comes first because the button takes a click only with the pointer inside it.
void clickTile(KernelPreview* tile)
{
    enter(tile);
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

} // namespace

// ---- the kernel preview button ----

TEST_F(LensFixture, KernelImageScalesToTheLargestElementAndShowsBlackWithoutOne)
{
    KernelPreview preview;
    // Three columns and one row. The largest element, 0.5, becomes 255; 0.25 becomes 127.5, cut to
    // 127; the negative one is held at 0 instead of wrapping round.
    MatrixDynamic<float> k(3, 1);
    k.at(0, 0) = 0.5f;
    k.at(1, 0) = 0.25f;
    k.at(2, 0) = -1.0f;
    preview.setKernel(k);
    ASSERT_EQ(preview.image().size(), QSize(3, 1));
    EXPECT_EQ(preview.image().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(preview.image().pixel(1, 0), qRgb(127, 127, 127));
    EXPECT_EQ(preview.image().pixel(2, 0), qRgb(0, 0, 0));

    // All zero, or nothing but NaN and negatives: black, no division by 0.
    for (float v : {0.0f, std::numeric_limits<float>::quiet_NaN(), -3.0f}) {
        MatrixDynamic<float> z(2, 2);
        for (int i = 0; i < 4; ++i)
            z.data()[i] = v;
        preview.setKernel(z);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(preview.image().pixel(x, y), qRgb(0, 0, 0)) << v;
    }
}

TEST_F(LensFixture, KernelButtonClicksOnlyWithThePointerInsideAtTheRelease)
{
    KernelPreview tile;
    // The number is handed on by the clicked signal, which is how a receiver tells several tiles
    // apart.
    tile.id = 7;
    tile.resize(71, 71);
    tile.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    QSignalSpy clicked(&tile, &KernelPreview::clicked);
    enter(&tile);
    QTest::mousePress(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The tile is 71 wide, so x = 200 is well outside and the release there must not count as a
    // click.
    moveHeld(&tile, QPoint(200, 5));
    QTest::mouseRelease(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
    EXPECT_EQ(clicked.count(), 0);

    // The second drag leaves the tile and comes back before the release. What decides is where the
    // pointer is at the end, not whether it was outside in between. The total of 1 also shows that
    // the first drag added nothing later.
    QTest::mousePress(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    moveHeld(&tile, QPoint(200, 5));
    moveHeld(&tile, QPoint(10, 10));
    QTest::mouseRelease(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 7);
}

TEST_F(LensFixture, KernelWashAndTheFramedButtonAtScaleTwo)
{
    MatrixDynamic<float> flat(4, 4);
    flat.zero();
    for (int i = 0; i < 16; ++i)
        flat.data()[i] = 1.0f; // white everywhere
    KernelPreview tile;
    tile.resize(40, 40);
    tile.setKernel(flat);
    // A selected tile draws its kernel without the wash, so the white kernel stays pure white in
    // the middle of the tile.
    tile.selected = true;
    EXPECT_EQ(tile.grab().toImage().pixel(20, 20), qRgb(255, 255, 255));
    MatrixDynamic<float> black(4, 4);
    black.zero();
    // Neither selected nor entered, so the wash lies over the image. A black kernel makes it
    // measurable, because whatever brightness is left comes from the wash alone: 255 * 96 / 255 =
    // 96.
    tile.setKernel(black);
    tile.selected = false;
    // Black under white at alpha 96.
    EXPECT_NEAR(qRed(tile.grab().toImage().pixel(20, 20)), 96, 1);

    // The frame is computed from the scale alone, so scale 2 can be checked even where the screen
    // does not allow it. The side of 142 is twice the 71 of a tile at 100 %.
    const KernelPreview::Frame two = KernelPreview::frameAt(2.0);
    EXPECT_EQ(two.margin, 12);
    EXPECT_EQ(two.side, 142);
    EXPECT_EQ(two.arrowRows, 10);
    // Drawn at the largest scale the test screen allows.
    Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), 2.0);
    // The scale is read back because the style may have settled on less than the 2.0 asked for.
    // Everything below is computed from the value in force.
    const double scale = Style::styleScale();
    const KernelPreview::Frame f = KernelPreview::frameAt(scale);
    KernelPreview button;
    button.framed = true;
    button.resize(int(98 * scale), int(85 * scale));
    EXPECT_EQ(button.imageRect(), QRect(f.margin, f.margin, f.side, f.side));
    const QImage shot = button.grab().toImage();
    const QRgb arrow = button.palette().color(QPalette::Active, QPalette::BrightText).rgb();
    // The middle column of the strip between the image and the right edge, where the arrow is at
    // its tallest. At scale 2 the button is 196 wide, which gives (12 + 142 + 196 - 2) / 2 = 174.
    const int x0 = (f.margin + f.side + button.width() - 2) / 2;
    int rows = 0;
    // Counts the pixels of exactly the arrow colour down that column, which is the height of the
    // arrow in rows.
    for (int y = 0; y < shot.height(); ++y)
        rows += shot.pixel(x0, y) == arrow;
    EXPECT_EQ(rows, f.arrowRows);
    // The style belongs to the application, not to this test, so it is set back to 100 % for the
    // tests that follow.
    Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), 1.0);
}

// ---- the panel and the shape picker ----

TEST_F(LensFixture, PanelNamesRangesAndTheRowsOfTheDisk)
{
    TiltShift filter;
    QWidget* panel = filter.MakePropertyUI();
    // The panel is made once and handed out again on later calls. It has no parent here, so the
    // test deletes it, once, while the filter still exists.
    EXPECT_EQ(filter.MakePropertyUI(), panel);
    EXPECT_EQ(panel->objectName(), "LensBlur");
    struct Row {
        const char* name;
        int low, high, value;
    } const rows[] = {
        {"vRadius", 1, 100, 15}, {"vCreamy", -100, 100, 0},  {"vCurvature", -100, 100, 0},
        {"vAngle", 0, 360, 0},   {"vLightBokeh", 0, 100, 0}, {"vBokehColor", 0, 100, 0},
    };
    // The names are looked up as object names, so renaming a row in the panel breaks this table as
    // well. The last column holds the values of a filter that has just been made.
    for (const Row& r : rows) {
        auto* row = panel->findChild<GUI::Param*>(r.name);
        ASSERT_TRUE(row) << r.name;
        EXPECT_EQ(row->minimum(), r.low) << r.name;
        EXPECT_EQ(row->maximum(), r.high) << r.name;
        EXPECT_EQ(row->value(), r.value) << r.name;
    }
    auto* range = panel->findChild<VeltrinDualParam*>("vLightRange");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->minSpinBox()->value(), 210);
    EXPECT_EQ(range->maxSpinBox()->value(), 255);
    for (const char* name : {"Presets", "groupBoxPreview", "radioFastPreview", "radioFullCalc", "groupBoxBokeh",
                             "kernelPreviewWidget", "grpLightSpots", "FilterFooter"})
        EXPECT_NE(panel->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_TRUE(panel->findChild<QRadioButton*>("radioFastPreview")->isChecked());
    // The panel is not shown in this test, so isVisible would be false for all its children.
    // isHidden tells whether a child was hidden on purpose.
    EXPECT_FALSE(panel->findChild<QWidget*>("Presets")->isHidden());
    EXPECT_TRUE(filter.Footer()->PreviewFixedBoxCheck()->isHidden());
    // The disk has no blades.
    EXPECT_FALSE(panel->findChild<QWidget*>("vCurvature")->isEnabled());
    EXPECT_FALSE(panel->findChild<QWidget*>("vAngle")->isEnabled());

    // Without its own preset box the panel hides it and the footer.
    BlurIris embedded(false, true);
    QWidget* other = embedded.MakePropertyUI();
    EXPECT_TRUE(other->findChild<QWidget*>("Presets")->isHidden());
    EXPECT_TRUE(other->findChild<QWidget*>("FilterFooter")->isHidden());
    EXPECT_TRUE(embedded.ShowsPreviewPyramid());
    delete other;
    delete panel;
}

TEST_F(LensFixture, ShapePickerTilesAndChoices)
{
    Open({160, 120}, {160, 120});
    auto* f = Bind(new TiltShift());
    QWidget* panel = f->MakePropertyUI();
    panel->show();
    f->OnKernelClicked(0);
    ASSERT_TRUE(f->ShapePopup() && f->ShapePopup()->isVisible());
    const auto& tiles = f->ShapeTiles();
    ASSERT_EQ(tiles.size(), 10u);
    // The ids are shapes: 0 is the disk and 3 to 11 are corner counts, as there is no polygon with
    // 1 or 2 corners. From the second tile on the id is the index plus 2, so tiles[4] is the shape
    // with 6 corners.
    const int ids[] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->id, ids[i]);
        EXPECT_EQ(tiles[i]->selected, i == 0);
        EXPECT_FALSE(tiles[i]->image().isNull());
    }
    // The selected tile again: nothing changes, nothing is scheduled, the picker stays.
    const LensBlurParams before = f->Params();
    clickTile(tiles[0]);
    EXPECT_FALSE(f->EvalScheduled());
    EXPECT_TRUE(f->ShapePopup()->isVisible());
    EXPECT_TRUE(lensParamsEqual(f->Params(), before));

    clickTile(tiles[4]); // the hexagon
    EXPECT_EQ(f->Params().Vertices, 6);
    // Bit 0 of Flags chooses the polygon, while Vertices only says how many corners it would have.
    // The two are checked apart because the disk clears the bit and leaves the count alone.
    EXPECT_EQ(f->Params().Flags & 1, 1);
    // Checked before the event loop runs again. The click only schedules the evaluation, and
    // Settle further down lets it finish.
    EXPECT_TRUE(f->EvalScheduled());
    EXPECT_FALSE(f->ShapePopup()->isVisible());
    EXPECT_TRUE(panel->findChild<QWidget*>("vCurvature")->isEnabled());
    EXPECT_TRUE(panel->findChild<QWidget*>("vAngle")->isEnabled());
    // The expected text goes through the translator, so the check holds in whatever language the
    // tests run.
    EXPECT_EQ(f->PresetBox()->Combo()->currentText(), QCoreApplication::translate("DocumentFilters", "Custom"));
    ASSERT_TRUE(Settle(f));

    // Opening the picker again moves the selection mark to the current shape. The reference to the
    // tiles taken above is still used, so the picker has to keep its tiles between two openings.
    f->OnKernelClicked(0);
    EXPECT_TRUE(tiles[4]->selected);
    EXPECT_FALSE(tiles[0]->selected);
    clickTile(tiles[0]); // back to the disk: the corner count stays for a return
    EXPECT_EQ(f->Params().Vertices, 6);
    EXPECT_EQ(f->Params().Flags & 1, 0);
    EXPECT_FALSE(panel->findChild<QWidget*>("vCurvature")->isEnabled());
    EXPECT_FALSE(panel->findChild<QWidget*>("vAngle")->isEnabled());
    ASSERT_TRUE(Settle(f));

    // "Full size" while full size is on changes nothing; switching evaluates.
    auto* full = panel->findChild<QRadioButton*>("radioFullCalc");
    full->click();
    EXPECT_FALSE(f->FastPreview());
    EXPECT_TRUE(f->EvalScheduled());
    ASSERT_TRUE(Settle(f));
    // Calls the handler directly. The choice is already in force here, so no evaluation may be
    // scheduled.
    f->OnPreviewClicked(0);
    EXPECT_FALSE(f->EvalScheduled());
    // The panel belongs to the test and goes while the filter it is connected to is still alive.
    delete panel;
    ws->SetFilter({});
}

// ---- presets and settings ----

TEST_F(LensFixture, UserPresetsSkipAnUnreadableEntryAndKeepTheOthers)
{
    TiltShift filter;
    QWidget* panel = filter.MakePropertyUI();
    Presets* presets = filter.PresetBox()->Collection();
    ASSERT_TRUE(presets);
    QStringList keys;
    for (const auto& [key, p] : presets->Items())
        keys << key;
    // The keys come in sorted order, so Star stands before Wide although the file lists Wide
    // first. Broken is missing because its Radius is the text "big", and the loose item beside the
    // numbered groups does not become a preset.
    EXPECT_EQ(keys, (QStringList{"Star", "Wide"}));
    // Dropping an entry while loading does not count as a change made by the user.
    EXPECT_FALSE(presets->IsModified());

    // Star sets the polygon bit and 5 vertices, so its shape reads as 5.
    filter.Preset_Activated("Star");
    EXPECT_EQ(filter.Params().Radius, 30);
    EXPECT_EQ(LensBlurBase::ShapeOf(filter.Params()), 5);
    EXPECT_EQ(filter.Params().Curvature, -40);
    Presets::Preset::ptr_t got;
    // The way back: the current parameters are packed as a preset, and the collection finds the
    // name by comparing contents.
    filter.Preset_GetParams(got);
    EXPECT_EQ(presets->MatchName(*got), "Star");
    filter.Preset_Activated("Default");
    EXPECT_TRUE(lensParamsDefault(filter.Params()));
    // A name that is not in the collection must not fail, and the defaults set just before are
    // still there afterwards.
    filter.Preset_Activated("Nowhere");
    EXPECT_TRUE(lensParamsDefault(filter.Params()));
    delete panel;

    // The settings reader's seed of an iris collection: the unreadable
    // entry goes, a radius beyond the range is cut back.
    QFile seed(QStringLiteral(LUMIDOR_SOURCE_DIR "/tests/kernel/fuzz/settings_xml_corpus/lens_presets.xml"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    // The store works on this array through a pointer, so the array has to outlive it.
    QByteArray text = seed.readAll();
    SettingsXML store(&text, true);
    LensPresets iris("BlurIris");
    iris.LoadFrom(store, false);
    keys.clear();
    for (const auto& [key, p] : iris.Items())
        keys << key;
    EXPECT_EQ(keys, (QStringList{"Rim", "Soft hexagon"}));
    // The collection hands out the base type, and the cast gives access to the lens parameters.
    // The result is null both for a missing name and for a preset of another type, and the
    // assertion below catches either.
    const auto* rim = dynamic_cast<const LensBlurBase::sPreset*>(iris.Find("Rim").get());
    ASSERT_TRUE(rim);
    EXPECT_EQ(rim->params.Radius, 100);
    EXPECT_EQ(rim->params.Creamy, -100);
    const auto* hexagon = dynamic_cast<const LensBlurBase::sPreset*>(iris.Find("Soft hexagon").get());
    ASSERT_TRUE(hexagon);
    EXPECT_EQ(LensBlurBase::ShapeOf(hexagon->params), 6);
    EXPECT_EQ(hexagon->params.LightMin, 180);
}

TEST_F(LensFixture, RestoreDefaultsLooksOnlyAtWhatCounts)
{
    Open({160, 120}, {160, 120});
    auto* f = Bind(new BlurIris());
    QWidget* panel = f->MakePropertyUI();
    LensBlurParams p;
    p.LightMin = 100; // means nothing while LightBokeh is 0
    f->SetParams(p);
    ASSERT_TRUE(Settle(f));
    // Puts the preset box in the unsaved state, so that the check below can tell whether the
    // restore touched it.
    f->PresetBox()->ActivatePreset("Custom");
    f->OnRestoreDefaults();
    // The parameters differ from the defaults only in a field without effect. The restore
    // therefore does nothing at all: no evaluation, LightMin still 100 and the preset box still
    // unsaved.
    EXPECT_FALSE(f->EvalScheduled());
    EXPECT_EQ(f->Params().LightMin, 100);
    EXPECT_EQ(f->PresetBox()->State(), PresetsUI::Unsaved);

    IrisMarkup m;
    // A moved centre does count. The next restore then resets everything, including the LightMin
    // of 100 that the first one left alone.
    m.centerX = 0.3;
    f->SetMarkup(m);
    ASSERT_TRUE(Settle(f));
    f->OnRestoreDefaults();
    EXPECT_TRUE(f->EvalScheduled());
    EXPECT_EQ(f->Params().LightMin, 210);
    EXPECT_TRUE(f->CurrentMarkup() == IrisMarkup());
    // The filter and its canvas tool both report a markup, and the restore has to reach both, or
    // the handles would stay where the blur no longer is.
    EXPECT_TRUE(f->MarkupToolRef().markup() == IrisMarkup());
    EXPECT_EQ(f->PresetBox()->State(), PresetsUI::Fixed);
    ASSERT_TRUE(Settle(f));
    delete panel;
    ws->SetFilter({});
}

TEST_F(LensFixture, SettingsKeepTheParametersClampedAndNeverTheMarkup)
{
    QByteArray bytes;
    SettingsXML store(&bytes, false);
    TiltShift writer;
    writer.SetParams(Shaped());
    {
        // The inner block ends the group before the reader opens the same path in the store.
        SettingsGroupRW group(&store, "Filters/Parameters/TiltShift");
        writer.SaveSettings(group, false);
    }
    TiltShift reader;
    TiltShiftMarkup band;
    // The reader starts with a turned band, so the default markup found after loading shows that
    // LoadSettings resets it and does not merely leave it alone.
    band.angle = 0.5f;
    reader.SetMarkup(band);
    reader.LoadSettings(SettingsGroupRO(&store, "Filters/Parameters/TiltShift"), false);
    EXPECT_TRUE(lensParamsEqual(reader.Params(), Shaped()));
    EXPECT_EQ(reader.Params().LightMin, 120);
    EXPECT_TRUE(reader.CurrentMarkup() == TiltShiftMarkup());
    EXPECT_TRUE(reader.MarkupToolRef().markup() == TiltShiftMarkup());

    // A radius far beyond the panel's range is cut back before it grows a
    // rectangle; a value that is no integer keeps its default.
    {
        SettingsGroupRW group(&store, "Filters/Parameters/TiltShift");
        // The number still fits a 32-bit int, so it is read as an integer and then has to be cut
        // back to the range.
        group.setValue("Radius", 2000000000);
        group.setValue("Creamy", 100);
        group.setValue("Angle", "wide");
    }
    reader.LoadSettings(SettingsGroupRO(&store, "Filters/Parameters/TiltShift"), false);
    EXPECT_EQ(reader.Params().Radius, 100);
    // The reader held an angle of 15 from the first load. The 0 shows that an unreadable value
    // gives the default, not the value from before.
    EXPECT_EQ(reader.Params().Angle, 0);
    IRect r{0, 0, 10, 10};
    reader.ExpandRect(r);
    // The radius of 100 at the softest edge, Creamy 100, reaches 200 pixels, twice the radius: 0 -
    // 200 = -200 and 10 + 200 = 210.
    EXPECT_EQ(r, (IRect{-200, -200, 210, 210}));
    LensBlurParams rim;
    // At the other end of Creamy the same radius of 100 grows the rectangle by a single pixel on
    // each side.
    rim.Creamy = -100;
    rim.Radius = 100;
    reader.SetParams(rim);
    r = {0, 0, 10, 10};
    reader.ExpandRect(r);
    EXPECT_EQ(r, (IRect{-1, -1, 11, 11}));
}

// ---- the document ----

TEST_F(LensFixture, DocumentRecordsRoundTripSanitizedAndCopiedOnWrite)
{
    DocumentData::ptr_t doc(new DocumentData());
    doc->SetMetaData(MetaData::ptr_t(new MetaData()));
    IrisMarkup iris;
    iris.centerX = 0.25;
    iris.roundness = 0.7;
    iris.transition = 1.5;
    {
        // The writing filter is gone at the end of the block, so what is read back below can come
        // only from the document.
        BlurIris f;
        // A document without a record for this filter is reported as false.
        EXPECT_FALSE(f.LoadFromDocument(doc));
        f.SetParams(Shaped());
        f.SetMarkup(iris);
        ASSERT_TRUE(f.SaveToDocument(doc));
    }
    TiltShiftMarkup band;
    band.centerY = 0.7;
    band.focus2 = 0.05f;
    {
        // The second filter saves into the same document. The records must stay apart: the band's
        // parameters read back as defaults although the iris saved a hexagon.
        TiltShift f;
        f.SetMarkup(band);
        ASSERT_TRUE(f.SaveToDocument(doc));
    }
    BlurIris irisBack;
    ASSERT_TRUE(irisBack.LoadFromDocument(doc));
    EXPECT_TRUE(lensParamsEqual(irisBack.Params(), Shaped()));
    EXPECT_TRUE(irisBack.CurrentMarkup() == iris);
    EXPECT_TRUE(irisBack.MarkupToolRef().markup() == iris);
    TiltShift bandBack;
    ASSERT_TRUE(bandBack.LoadFromDocument(doc));
    EXPECT_TRUE(bandBack.CurrentMarkup() == band);
    EXPECT_TRUE(lensParamsDefault(bandBack.Params()));

    // A record from elsewhere: out of range and not finite.
    LensRecord<IrisMarkup> wild;
    // Written past the filter's own setters, so loading is the only place left that can cut the
    // values back: the radius to 100 and the corners to 11, the highest shape id.
    wild.params.Radius = 1 << 30;
    wild.params.Vertices = 99;
    wild.markup.radiusX = std::numeric_limits<double>::quiet_NaN();
    wild.markup.transition = 1e12;
    // Copied before the wild record is stored. Both documents may share data up to then, so
    // storing has to put a new holder into the changed one and not write into the shared one.
    DocumentData::ptr_t earlier(new DocumentData(*doc));
    ASSERT_TRUE(storeParams(*doc.ForChange(), "BlurIris", wild));
    BlurIris wildBack;
    ASSERT_TRUE(wildBack.LoadFromDocument(doc));
    EXPECT_EQ(wildBack.Params().Radius, 100);
    EXPECT_EQ(wildBack.Params().Vertices, 11);
    // A NaN is not equal even to itself, so this comparison would fail if one survived in a
    // compared field. The next line names the field that was given one.
    EXPECT_TRUE(wildBack.CurrentMarkup() == sanitized(wild.markup));
    EXPECT_TRUE(std::isfinite(wildBack.CurrentMarkup().radiusX));
    // The earlier state kept its own holder.
    BlurIris earlierBack;
    ASSERT_TRUE(earlierBack.LoadFromDocument(earlier));
    EXPECT_TRUE(earlierBack.CurrentMarkup() == iris);
}

// ---- the canvas and the palette ----

TEST_F(LensFixture, ActivationHandsTheCanvasToTheMarkupToolAndThePaletteSwitchesIt)
{
    Open({400, 300}, {400, 300});
    // Remembered because taking the filter off has to give the canvas back to exactly this tool.
    DataView::AbstractTool* before = window->GetTool();
    auto* f = Bind(new TiltShift());
    EXPECT_EQ(window->GetTool(), &f->MarkupToolRef());
    const auto& entries = f->Tools().Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].action->property("veltrinIcon").toString(), "tools/tilt_blur");
    EXPECT_EQ(entries[0].action->data().toInt(), 1);
    EXPECT_TRUE(entries[0].action->isChecked());
    EXPECT_EQ(entries[0].action->text(), QCoreApplication::translate("TiltShiftTools", "Markup"));
    EXPECT_TRUE(entries[1].action->isSeparator());
    // The palette has no parent, so the test owns it. The second call must return the same widget
    // and not a new one that nobody would delete.
    std::unique_ptr<QWidget> palette(f->MakeToolPalette());
    EXPECT_EQ(f->MakeToolPalette(), palette.get());
    EXPECT_EQ(palette->objectName(), "ToolPalette");

    // setChecked does not emit triggered, so the handler is called by hand, as a click on the
    // palette would do it. Checking this entry also has to uncheck the markup entry.
    entries[2].action->setChecked(true);
    f->OnToolPaletteTriggered(entries[2].action);
    EXPECT_EQ(window->GetTool(), &f->Tools().HandTool());
    EXPECT_FALSE(entries[0].action->isChecked());
    entries[0].action->setChecked(true);
    f->OnToolPaletteTriggered(entries[0].action);
    EXPECT_EQ(window->GetTool(), &f->MarkupToolRef());

    // An edit on the canvas evaluates again; the same band does not.
    TiltShiftMarkup band;
    band.angle = 0.3f;
    // The edit is made on the tool, and the filter takes it over from there. Setting the identical
    // band again must not cost another evaluation.
    f->MarkupToolRef().setMarkup(band);
    EXPECT_TRUE(f->CurrentMarkup() == band);
    EXPECT_TRUE(f->EvalScheduled());
    ASSERT_TRUE(Settle(f));
    f->MarkupToolRef().setMarkup(band);
    EXPECT_FALSE(f->EvalScheduled());
    // The radius pop-up reaches the panel's record.
    emit f->MarkupToolRef().AmountChanged(33);
    EXPECT_EQ(f->Params().Radius, 33);
    ASSERT_TRUE(Settle(f));
    // The pop-up's value is cut to the panel's range and then written back to the tool, so the two
    // do not show different radii.
    emit f->MarkupToolRef().AmountChanged(1 << 30);
    EXPECT_EQ(f->Params().Radius, 100);
    EXPECT_EQ(f->MarkupToolRef().amount(), 100);
    ASSERT_TRUE(Settle(f));

    ws->SetFilter({});
    EXPECT_EQ(window->GetTool(), before);
}

// Split-view lens filters show the unfiltered image in the second viewport
// while the markup tool keeps the canvas; the others connect nothing there.
TEST_F(LensFixture, ASplitViewShowsTheUnfilteredImageBesideThePreviewUntilDeactivation)
{
    // A canvas edit of the markup, as the tool makes it.
    const auto editBand = [](SimpleFilter* f) {
        TiltShiftMarkup band;
        band.angle = 0.3f;
        // The cast is right only because the table below pairs this edit with a tilt shift. A new
        // case has to bring the edit that belongs to its filter.
        static_cast<TiltShift*>(f)->MarkupToolRef().setMarkup(band);
    };
    const auto editIris = [](SimpleFilter* f) {
        IrisMarkup iris;
        iris.centerX = 0.4;
        static_cast<BlurIris*>(f)->MarkupToolRef().setMarkup(iris);
    };
    // One row of the test: how to make the filter, how to edit its markup, and whether it is
    // expected to fill the second viewport.
    struct Case {
        const char* what;
        std::function<SimpleFilter*()> make;
        std::function<void(SimpleFilter*)> edit;
        bool splitView;
    };
    // The third constructor argument asks for the split view. The last case leaves it out and
    // shows that such a filter keeps away from the second viewport.
    const Case cases[] = {
        {"tilt shift", [] { return new TiltShift(false, true, true); }, editBand, true},
        {"iris blur", [] { return new BlurIris(false, true, true); }, editIris, true},
        {"tilt shift without the split view", [] { return new TiltShift(); }, editBand, false},
    };
    const IPoint probes[] = {{10, 10}, {80, 60}, {150, 20}, {40, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({160, 120}, {160, 120});
        SimpleFilter* f = Bind(c.make());
        DataView::AbstractTool* markup = window->GetTool();
        ASSERT_NE(markup, nullptr);
        window->SetSplitMode(1, 0);
        // Lets the event loop run so that the split can take effect before the filter is asked
        // whether it has settled.
        QTest::qWait(250);
        ASSERT_TRUE(Settle(f));
        GPU::FastViewport* slave = window->GetSlaveViewport();
        ASSERT_NE(slave, nullptr);
        EXPECT_EQ(f->BeforeViewConnected(), c.splitView);
        // Splitting the window must not take the canvas away from the markup tool.
        EXPECT_EQ(window->GetTool(), markup);
        if (c.splitView) {
            EXPECT_EQ(f->BeforeViewState(), SimpleFilter::BeforeSource);
            ASSERT_EQ(f->BeforePyramid().size(), (ISize{160, 120}));
            EXPECT_EQ(Colour(PixelPlane(f->BeforePyramid()), kAll), Colour(original, kAll));
            // The Before tab shows the source pixel for pixel.
            window->SetSplitTabbedIndex(1, true);
            QTest::qWait(30);
            const QImage shot = ViewShot(window->GetGPUWidget(), {slave});
            ASSERT_FALSE(shot.isNull());
            for (IPoint p : probes) {
                // The half pixel aims at the centre of the image pixel, so that rounding cannot
                // slip to a neighbour. The result is relative to the viewport, and the viewport's
                // own left and top are added to reach the position in the grabbed image.
                const DPoint at = slave->ImageToViewport({p.x + 0.5, p.y + 0.5});
                const QPoint q(int(at.x) + slave->ViewportRect().left, int(at.y) + slave->ViewportRect().top);
                ASSERT_TRUE(shot.valid(q)) << p.x << "," << p.y;
                const QColor got = shot.pixelColor(q);
                const std::vector<uint8_t> want = Colour(original, IRect{p.x, p.y, p.x + 1, p.y + 1});
                // The limit is for the sum over the three channels: differences of 4, 4 and 3
                // pass, three of 4 do not.
                EXPECT_LT(std::abs(got.red() - want[0]) + std::abs(got.green() - want[1]) +
                              std::abs(got.blue() - want[2]),
                          12)
                    << p.x << "," << p.y;
            }
        }
        // Back on the preview tab a canvas edit evaluates again and leaves
        // the second viewport's image as it was.
        window->SetSplitTabbedIndex(0, true);
        ASSERT_TRUE(Settle(f));
        c.edit(f);
        EXPECT_TRUE(f->EvalScheduled());
        ASSERT_TRUE(Settle(f));
        if (c.splitView) {
            EXPECT_EQ(Colour(PixelPlane(f->BeforePyramid()), kAll), Colour(original, kAll));
        }
        // Leaving the window from the Before tab lets go of the second
        // viewport and shows the first tab again.
        const DataStorage::DataPyramid* pyramid = &f->BeforePyramid();
        window->SetSplitTabbedIndex(1, true);
        ws->SetFilter({});
        EXPECT_FALSE(slave->IsConnected(pyramid));
        if (c.splitView) {
            EXPECT_EQ(window->GetSplitTabbedIndex(), 0);
        }
        // Called by hand so that the next case opens on a clean fixture. The framework calls it
        // once more after the test, so TearDown has to stand being called twice in a row.
        TearDown();
    }
}

// ---- the result ----

TEST_F(LensFixture, TheResultAfterOkEqualsTheComputeEntries)
{
    IrisMarkup iris;
    iris.centerX = 0.4;
    iris.angle = 20;
    iris.radiusX = 0.2;
    TiltShiftMarkup band;
    band.angle = 0.4f;
    band.focus1 = 0.05f;
    // The mode only picks the filter here: 3 is the iris blur and 2 the tilt shift.
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        Open({160, 120}, {160, 120});
        PixelPlane expected(original.pixelFormat(), original.size());
        // The expected plane starts as a copy of the source, so a channel or pixel that the
        // compute entry does not write is compared with its original value.
        expected.copyFrom(original, original.channelSet(), original.rect(), {0, 0});
        LuminanceCache cache;
        DataStorage::PlanePool pool;
        const LensImageRect image{0, 0, 160, 120};
        SimpleFilter* f = nullptr;
        if (mode == 3) {
            // Called with the same parameters and markup as the filter gets below, over the whole
            // image, so that the filter's own handling of the job is all that can make a
            // difference.
            ASSERT_TRUE(irisApply(cache, IRegion(kAll), original, Shaped(), iris, expected, 0, image, pool, nullptr));
            auto* b = new BlurIris();
            b->SetParams(Shaped());
            b->SetMarkup(iris);
            f = b;
        } else {
            ASSERT_TRUE(
                tiltShiftApply(cache, IRegion(kAll), original, Shaped(), band, expected, 0, image, pool, nullptr));
            auto* t = new TiltShift();
            t->SetParams(Shaped());
            t->SetMarkup(band);
            f = t;
        }
        Bind(f);
        f->CalcResultAndExit();
        // The final computation goes on after the call returns. The group id falling back to 0
        // marks its end, and reading the pixels earlier could find them half done.
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->GroupId() == 0; }, 20000));
        // Compared without any tolerance and including alpha, since both ways must give the same
        // samples.
        for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
            EXPECT_EQ(samplesOf(*Pixels().channel(id), kAll), samplesOf(*expected.channel(id), kAll)) << int(id);
        TearDown();
    }
}

// ---- screens ----

// The two lens panels and the shape picker in a light and a dark theme at
// the interface scales, saved under <build>/filters-screens.
class LensScreens : public LensFixture, public ::testing::WithParamInterface<double> {};

TEST_P(LensScreens, PanelsAndShapePicker)
{
    // The texts the product shows, not the source texts.
    const EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const double scale = GetParam();
    static ScaledShots sizes; // over the instances, 100 % first
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/filters-screens");
    QDir().mkpath(dir);
    for (const char* theme : {"VeltrinStyle", "DarkStyle"}) {
        Style::applyStyle(Style::createStyle(QString::fromLatin1(theme)), scale);
        // Declared before the window, so they are destroyed after it and the panels inside it do
        // not outlive their filters.
        TiltShift tilt;
        BlurIris iris;
        LensBlurParams p = Shaped();
        p.Radius = 25;
        iris.SetParams(p);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        QWidget* a = tilt.MakePropertyUI();
        QWidget* b = iris.MakePropertyUI();
        row->addWidget(a);
        row->addWidget(b);
        std::unique_ptr<QWidget> palette(iris.MakeToolPalette());
        palette->show();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        // The file name carries the theme and the percentage, for example
        // lens-panels-DarkStyle-150.png for a scale of 1.5, so the instances do not overwrite one
        // another.
        const auto shot = [&](const char* what) {
            return QStringLiteral("%1/%2-%3-%4.png").arg(dir, what, theme).arg(int(scale * 100));
        };
        EXPECT_TRUE(sizes.shoot(&window, QStringLiteral("lens-panels-%1").arg(QLatin1String(theme)), scale,
                                shot("lens-panels")));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(palette.get()));
        EXPECT_TRUE(sizes.shoot(palette.get(), QStringLiteral("lens-tool-palette-%1").arg(QLatin1String(theme)),
                                scale, shot("lens-tool-palette")));
        for (QToolButton* button : palette->findChildren<QToolButton*>())
            if (button->defaultAction() == iris.Tools().Entries()[0].action)
                EXPECT_FALSE(button->icon().isNull());
        iris.OnKernelClicked(0);
        ASSERT_TRUE(iris.ShapePopup());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(iris.ShapePopup()));
        // Measured against the scale in force, which may be less than the one asked for. The
        // product is cut, not rounded: at 1.5 the width is 106.
        EXPECT_EQ(iris.ShapeTiles()[4]->width(), int(71 * Style::styleScale()));
        EXPECT_TRUE(sizes.shoot(iris.ShapePopup(), QStringLiteral("lens-shape-picker-%1").arg(QLatin1String(theme)),
                                scale, shot("lens-shape-picker")));
        // The picker is closed before the panel it was opened from is deleted.
        iris.ShapePopup()->close();
        // The panels are taken out of the layout and the window and then deleted by the test, so
        // the window's destructor finds nothing left to delete a second time.
        row->removeWidget(a);
        row->removeWidget(b);
        a->setParent(nullptr);
        b->setParent(nullptr);
        delete a;
        delete b;
    }
    Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), 1.0);
}

// The order matters: the size record in the test is shared by the instances and counts on 100 %
// coming first.
INSTANTIATE_TEST_SUITE_P(Scales, LensScreens, ::testing::Values(1.0, 1.5, 2.0));
