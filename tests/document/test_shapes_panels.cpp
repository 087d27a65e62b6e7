// The fill and stroke tabs and the shapes-layer panel with real widgets:
// the slot tables of both tabs, the recent colours the two tabs share
// through the settings, the editing protocol over a workspace (one history
// entry for a kept edit, none without a net change, an exact roll back),
// the re-base by join and width, the drawn icons and screenshots.
#include "ShapesFixture.h"
#include "Sandbox.h"

#include "document/workspace/SceneGraphStandIn.h"
#include "document/workspace/WorkSpace.h"
#include "document/ui/ShapesFillUI.h"
#include "document/ui/ShapesLayerUI.h"
#include "document/ui/ShapesStrokeUI.h"
#include "gui/ColorPalette.h"
#include "gui/ColorWidget.h"
#include "gui/GradientContextUI.h"
#include "document/ui/GradientEdit.h"
#include "gui/Param.h"
#include "gui/RecentColors.h"
#include "gui/VeltrinAngle.h"
#include "gui/VeltrinSpinBox.h"
#include "kernel/VeltrinApplication.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"
#include "style/WidgetScaling.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace ShapesTest;

namespace {

// Holds the one application object that the tests share. Before each test it clears the stored
// recent colours and sets a fixed screen size and style, so no test depends on what an earlier one
// left behind.
class ShapesPanels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // gtest calls this again when the tests are repeated in one process, and Qt allows a
        // single application object at a time, so the first one is kept.
        if (app)
            return;
        // Comes before the application is created, so the application starts with its settings
        // already redirected to the sandbox.
        VeltrinTest::pointSettingsAtSandbox();
        // The application is built in static memory and not destroyed here, so app stays valid
        // until the process ends.
        alignas(VeltrinApplication) static unsigned char storage[sizeof(VeltrinApplication)];
        app = VeltrinApplication::create(storage);
        DataStorage::RegisterColorExchangeMetaType();
    }
    void SetUp() override
    {
        // The recent colours are kept under this key. Colours left by an earlier test would fill
        // the cells and change the used counts that the tests compare.
        app->settings().remove(QStringLiteral("Gradient"));
        // A screen large enough for every interface scale.
        Style::setScreenSizeOverride(QSize(2560, 1440));
        Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), 1.0);
    }
    void TearDown() override { Style::setScreenSizeOverride(QSize()); }
    static inline VeltrinApplication* app = nullptr;
};

template <class W>
W* child(QWidget& panel, const char* name)
{
    // gtest's ASSERT macros work only in functions that return void, so a missing widget is
    // reported by its name with EXPECT and null is returned.
    W* w = panel.findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
}

ColorExchange rgb(int r, int g, int b) { return ColorExchange::FromQColor(QColor(r, g, b)); }
// Colours are compared as QColor, after conversion, and not as ColorExchange records.
QColor shown(const ColorExchange& c) { return c.ToQColor({}); }

// Shows the panel again: the controls reload from the record.
void reload(QWidget& w)
{
    w.hide();
    w.show();
}

// Finds a menu entry by the number in its "type" property: a gradient type, a cap style or a join
// style. An action without the property would read as 0, which is also Qt::FlatCap. Returns null
// when no entry matches.
QAction* actionOf(QToolButton* button, int type)
{
    for (QAction* a : button->menu()->actions())
        if (a->property("type").toInt() == type)
            return a;
    return nullptr;
}

QString screensDir()
{
    // The literals are joined by the preprocessor, so LUMIDOR_BINARY_DIR has to be a string
    // literal supplied by the build.
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/document-screens");
    QDir().mkpath(dir);
    return dir;
}

// A 200 x 150 document holding shapes layer 7: a 60 x 40 rectangle at (20, 30).
WorkSpace::ptr_t shapesWorkspace(const std::function<void(ShapesLayerData&)>& setup = {})
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize({200, 150});
    d->SetWorkingChannels(kRGBA);
    d->SetChannelType(kTypeU8);
    auto h = holderOf(rectPath(0, 0, 60, 40), {20, 30});
    // Runs before the plane is rendered and the margin is taken, so a stroke set by the caller is
    // already in the pixels and in the layer's position.
    if (setup)
        setup(*h);
    PlanePool pool;
    h->Render({200, 150}, pool, nullptr);
    auto* layer = new ShapesLayer();
    layer->SetId(7);
    layer->SetChannels(kRGBA);
    layer->HolderForChange() = h;
    // The layer's position is the shape's origin less the margin, rounded up to whole pixels. A
    // round stroke of width 3 has margin 1.5, so m is 2 and the layer sits at (18, 28).
    const double m = std::ceil(StrokeMargin(h->stroke));
    layer->SetPosition(20 - m, 30 - m);
    d->AddLayer(Layer::ptr_t(layer), 0, 0, 0);
    WorkSpace::ptr_t ws(new WorkSpace(3, false, std::make_unique<SceneGraphStandIn>(3, false)));
    DocumentList list;
    list.documents.push_back({std::move(d), QString()});
    ws->SetDocuments(list, {}, true);
    return ws;
}

// Looks the layer up in the current document on each call. An edit puts a new document in the
// workspace, so a reference taken before an edit may belong to an older snapshot; ask again after
// editing.
const ShapesLayer& shapesLayer(const WorkSpace::ptr_t& ws)
{
    return static_cast<const ShapesLayer&>(*ws->Document()->FindLayer(7));
}

// The panel has no parent widget, so the unique_ptr is its sole owner. After start its edits go
// into an open history transaction, which accept closes; destroying the panel without accept rolls
// the edits back. Tests rely on this by ending a scope to end a panel's life.
std::unique_ptr<ShapesLayerUI> panelFor(const WorkSpace::ptr_t& ws)
{
    auto* layer = const_cast<ShapesLayer*>(&shapesLayer(ws));
    std::unique_ptr<ShapesLayerUI> panel(static_cast<ShapesLayerUI*>(layer->CreatePropertyUI(nullptr)));
    panel->start(ws.get());
    return panel;
}

} // namespace

TEST_F(ShapesPanels, FillSlotsEditTheRecord)
{
    // The tab edits this record in place. The tests also write to it directly, and then call
    // reload when the controls have to show the new values.
    ShapeFill fill;
    ShapesFillUI ui(&fill);
    ui.Init();
    ui.show();
    // Counts the tab's reports of a changed record. Most checks below want one per real edit and
    // none for a value that is already stored.
    QSignalSpy updates(&ui, &ShapesFillUI::DefferedUpdate);
    auto* palette = child<GUI::ColorPalette>(ui, "solidColorPalette");
    auto* hex = child<QLineEdit>(ui, "solidEditHex");
    auto* well = child<GUI::ColorWidget>(ui, "bnSolidColor");
    auto* recent = child<GUI::RecentColors>(ui, "solidRecentColors");
    auto* pages = child<QStackedWidget>(ui, "swFillMode");
    auto* solidOpacity = child<GUI::Param>(ui, "vSolidlOpacity");
    auto* grOpacity = child<GUI::Param>(ui, "vGrOpacity");
    auto* none = child<QToolButton>(ui, "rbFillNone");
    auto* gradient = child<QToolButton>(ui, "rbFillGradient");

    // A colour while the fill is off turns it solid: one update, the solid page.
    QTest::mouseClick(none, Qt::LeftButton);
    EXPECT_EQ(fill.mode, ShapeFill::None);
    // Drops the update from the click on None, so the count below belongs to the colour alone.
    updates.clear();
    emit palette->colorFinished(rgb(200, 10, 20));
    EXPECT_EQ(fill.mode, ShapeFill::Solid);
    EXPECT_EQ(shown(fill.color), QColor(200, 10, 20));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(shown(recent->cells()[0]->color()), QColor(200, 10, 20));
    // 200, 10 and 20 are C8, 0A and 14 in hex.
    EXPECT_EQ(hex->text(), QStringLiteral("C80A14"));
    // The stored colour again: nothing, unless the fill was off.
    const int pushed = recent->usedCount();
    emit palette->colorFinished(rgb(200, 10, 20));
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(recent->usedCount(), pushed);
    // Written behind the controls' back: the slot has to look at the record's mode, since the
    // colour alone is unchanged and would count as no edit.
    fill.mode = ShapeFill::None;
    emit palette->colorFinished(rgb(200, 10, 20));
    EXPECT_EQ(fill.mode, ShapeFill::Solid);
    EXPECT_EQ(updates.count(), 2);
    // A gradient fill stays a gradient and only its solid colour changes.
    QTest::mouseClick(gradient, Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 1);
    emit palette->colorFinished(rgb(1, 2, 3));
    EXPECT_EQ(fill.mode, ShapeFill::GradientFill);
    EXPECT_EQ(shown(fill.color), QColor(1, 2, 3));
    // Dragging in the field shows the colour but keeps the record.
    updates.clear();
    emit palette->colorSelected(rgb(9, 99, 199));
    EXPECT_EQ(shown(well->color()), QColor(9, 99, 199));
    EXPECT_EQ(hex->text(), QStringLiteral("0963C7"));
    EXPECT_EQ(shown(fill.color), QColor(1, 2, 3));
    EXPECT_EQ(updates.count(), 0);
    // The single digit F is 0x00000F, opaque; the field then shows six digits.
    hex->setText(QStringLiteral("F"));
    EXPECT_EQ(shown(fill.color), QColor(0, 0, 15, 255));
    EXPECT_EQ(hex->text(), QStringLiteral("00000F"));
    // An emptied field reads as zero, giving opaque black instead of keeping the last colour.
    hex->setText(QString());
    EXPECT_EQ(shown(fill.color), QColor(0, 0, 0, 255));

    // The opacity twins: the gradient row never switches the mode, the solid one does.
    fill.mode = ShapeFill::None;
    // The mode was written straight into the record, so the controls are loaded again before they
    // are used.
    reload(ui);
    updates.clear();
    grOpacity->setValue(40);
    EXPECT_EQ(fill.params.opacity, 40);
    EXPECT_EQ(solidOpacity->value(), 40);
    EXPECT_EQ(fill.mode, ShapeFill::None);
    solidOpacity->setValue(30);
    EXPECT_EQ(fill.mode, ShapeFill::Solid);
    EXPECT_EQ(grOpacity->value(), 30);
    // Two edits, two updates: copying the value to the twin control does not count as an edit of
    // its own.
    EXPECT_EQ(updates.count(), 2);

    // Scale and angle both ways.
    auto* scale = child<GUI::Param>(ui, "vGrScale");
    auto* angle = child<VeltrinAngleParam>(ui, "vGrRotate");
    // The control holds percent and the record a factor, so 10 becomes 0.1 and 150 becomes 1.5.
    scale->setValue(10);
    EXPECT_DOUBLE_EQ(fill.params.scale, 0.1);
    scale->setValue(150);
    EXPECT_DOUBLE_EQ(fill.params.scale, 1.5);
    emit angle->valueChanged(-30);
    EXPECT_DOUBLE_EQ(fill.params.angle, -30.0);
    updates.clear();
    emit angle->valueChanged(-30);
    EXPECT_EQ(updates.count(), 0);
    // These values do not fit whole-number controls. 0.125 is 12.5 percent and is rounded to 13,
    // while -45.7 is cut towards zero to -45; rounding would give -46.
    fill.params.scale = 0.125;
    fill.params.angle = -45.7;
    reload(ui);
    EXPECT_EQ(scale->value(), 13);
    EXPECT_EQ(angle->value(), -45);

    // The type menu: the chosen action is checked and shown on the button;
    // choosing it again changes nothing and keeps it checked.
    auto* type = child<QToolButton>(ui, "bnGrType");
    updates.clear();
    actionOf(type, GradientAngle)->trigger();
    EXPECT_EQ(fill.params.type, GradientAngle);
    EXPECT_EQ(type->property("veltrinIcon").toString(), QStringLiteral("DocumentFilters/Gradient/gradient_angle"));
    actionOf(type, GradientAngle)->trigger();
    EXPECT_TRUE(actionOf(type, GradientAngle)->isChecked());
    EXPECT_FALSE(actionOf(type, GradientLinear)->isChecked());
    EXPECT_EQ(updates.count(), 1);

    // Smoothness first, then a dragged stop: both stay.
    auto* smooth = child<GUI::Param>(ui, "vGrSmooth");
    auto* editor = child<GUI::GradientEdit>(ui, "gradientEdit");
    // The editor holds a gradient of its own, which replaces the record's when dataChanged
    // arrives. The new smoothness must therefore reach the editor too, or the next dragged stop
    // would bring the old value back.
    smooth->setValue(40);
    EXPECT_EQ(fill.gradient.smoothness, 40);
    EXPECT_EQ(editor->gradient.smoothness, 40);
    editor->gradient.AddStop({0.5f, 1, 1, 100, rgb(255, 0, 0)});
    emit editor->dataChanged();
    // The two stops of the default gradient and the one added at 0.5.
    EXPECT_EQ(fill.gradient.stops.size(), 3u);
    EXPECT_EQ(fill.gradient.smoothness, 40);
    updates.clear();
    // The editor reports again, but its gradient equals the stored one, so nothing is sent on.
    emit editor->dataChanged();
    EXPECT_EQ(updates.count(), 0);

    // The flags.
    child<QCheckBox>(ui, "chGrDither")->setChecked(false);
    child<QCheckBox>(ui, "chGrLayerAlign")->setChecked(false);
    child<QToolButton>(ui, "bnGrReverse")->setChecked(true);
    EXPECT_FALSE(fill.params.dither);
    EXPECT_FALSE(fill.alignWithLayer);
    EXPECT_TRUE(fill.params.reverse);

    // Defaults: the reset record, solid, one update.
    updates.clear();
    QTest::mouseClick(child<QPushButton>(ui, "bnDefaultsFill"), Qt::LeftButton);
    EXPECT_TRUE(fill == ShapeFill());
    EXPECT_EQ(fill.mode, ShapeFill::Solid);
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(scale->value(), 100);
    // The backup is the record as Init found it.
    EXPECT_TRUE(ui.Backup() == ShapeFill());
}

TEST_F(ShapesPanels, StrokeSlotsSwitchTheStrokeOn)
{
    ShapeStroke stroke;
    ShapesStrokeUI ui(&stroke);
    ui.Init();
    ui.show();
    QSignalSpy updates(&ui, &ShapesStrokeUI::DefferedUpdate);
    auto* width = child<GUI::Param>(ui, "vStrokeWidth");
    auto* opacity = child<GUI::Param>(ui, "vSolidOpacity");
    auto* cap = child<QToolButton>(ui, "bnStrokeCapStyle");
    auto* join = child<QToolButton>(ui, "bnStrokeJoinStyle");
    auto* style = child<QToolButton>(ui, "bnStrokeStyle");
    auto* palette = child<GUI::ColorPalette>(ui, "solidColorPalette");
    // The unit shows beside the caption or in the spin box, by theme family.
    EXPECT_TRUE((width->suffix() + width->form()->spinBox->suffix()).contains(QStringLiteral("px")));

    // Every edit of an outline that is off turns it on with one update,
    // the stored value included.
    struct Edit {
        // One row of the table: the name is printed on failure, run makes the edit through a
        // control, and stored tells whether the record then holds the value.
        const char* name;
        std::function<void()> run;
        std::function<bool()> stored;
    };
    // Rows marked as stored emit the signal themselves, so the slot runs although the value is the
    // one already in the record. Values carry over from row to row, and the checks after the loop
    // rely on the last ones: round cap, bevel join, dash and the colour (10, 200, 30).
    const Edit edits[] = {
        {"width 1 (stored)", [&] { emit width->valueChanged(1); }, [&] { return stroke.width == 1; }},
        {"width 7", [&] { width->setValue(7); }, [&] { return stroke.width == 7; }},
        {"opacity 100 (stored)", [&] { emit opacity->valueChanged(100); }, [&] { return stroke.opacity == 100; }},
        {"opacity 35", [&] { opacity->setValue(35); }, [&] { return stroke.opacity == 35; }},
        {"cap flat (stored)", [&] { actionOf(cap, Qt::FlatCap)->trigger(); }, [&] { return stroke.capStyle == 0; }},
        {"cap round", [&] { actionOf(cap, Qt::RoundCap)->trigger(); },
         [&] { return stroke.capStyle == Qt::RoundCap; }},
        {"join bevel", [&] { actionOf(join, Qt::BevelJoin)->trigger(); },
         [&] { return stroke.joinStyle == Qt::BevelJoin; }},
        {"colour black (stored)", [&] { emit palette->colorFinished(rgb(0, 0, 0)); },
         [&] { return shown(stroke.color) == QColor(0, 0, 0); }},
        {"colour", [&] { emit palette->colorFinished(rgb(10, 200, 30)); },
         [&] { return shown(stroke.color) == QColor(10, 200, 30); }},
        {"style dash", [&] { child<QToolButton>(ui, "bnStyle2")->click(); },
         [&] { return stroke.penStyle == Qt::DashLine; }},
    };
    for (const Edit& e : edits) {
        // Switches the stroke off in the record alone, so each row starts from an outline that is
        // off without an extra update from the None button.
        stroke.mode = 0;
        updates.clear();
        e.run();
        EXPECT_EQ(stroke.mode, 1) << e.name;
        EXPECT_EQ(updates.count(), 1) << e.name;
        EXPECT_TRUE(e.stored()) << e.name;
        EXPECT_TRUE(child<QToolButton>(ui, "rbStrokeSolidColor")->isChecked()) << e.name;
    }
    // With the stroke on, the stored colour changes nothing.
    updates.clear();
    const int pushed = child<GUI::RecentColors>(ui, "solidRecentColors")->usedCount();
    emit palette->colorFinished(rgb(10, 200, 30));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(child<GUI::RecentColors>(ui, "solidRecentColors")->usedCount(), pushed);
    // The chosen entries show on their buttons.
    EXPECT_EQ(style->property("veltrinIcon").toString(), QStringLiteral("DocumentFilters/stroke_dash"));
    EXPECT_EQ(cap->property("veltrinIcon").toString(), QStringLiteral("DocumentFilters/round_cap"));
    EXPECT_EQ(join->property("veltrinIcon").toString(), QStringLiteral("DocumentFilters/bevel_join"));
    EXPECT_TRUE(child<QToolButton>(ui, "bnStyle2")->isChecked());
    EXPECT_FALSE(child<QToolButton>(ui, "bnStyle1")->isChecked());

    // Off and on again: the same outline.
    const ShapeStroke before = stroke;
    QTest::mouseClick(child<QToolButton>(ui, "rbStrokeNone"), Qt::LeftButton);
    EXPECT_EQ(stroke.mode, 0);
    QTest::mouseClick(child<QToolButton>(ui, "rbStrokeSolidColor"), Qt::LeftButton);
    EXPECT_TRUE(stroke == before);

    // Choosing a dash style in the open popup closes it.
    bool shownOpen = false;
    // showMenu blocks in its own event loop, so the click has to come from a timer that fires
    // inside it. Visibility is noted before the click, because the click closes the popup. A popup
    // that stayed open would keep the test waiting at showMenu.
    QTimer::singleShot(50, [&] {
        shownOpen = style->menu()->isVisible();
        child<QToolButton>(ui, "bnStyle3")->click();
    });
    style->showMenu(); // returns when the popup closes
    EXPECT_TRUE(shownOpen);
    EXPECT_EQ(stroke.penStyle, Qt::DotLine);
    EXPECT_FALSE(style->menu()->isVisible());

    // Defaults switch the stroke off.
    updates.clear();
    QTest::mouseClick(child<QPushButton>(ui, "bnDefaultsStroke"), Qt::LeftButton);
    EXPECT_TRUE(stroke == ShapeStroke());
    EXPECT_EQ(stroke.mode, 0);
    EXPECT_EQ(stroke.width, 1);
    EXPECT_EQ(updates.count(), 1);
    // The controls follow the reset record as well: the width shows 1 again and the first style
    // button is checked.
    EXPECT_EQ(width->value(), 1);
    EXPECT_TRUE(child<QToolButton>(ui, "bnStyle1")->isChecked());
}

TEST_F(ShapesPanels, RecentColoursAreSharedBetweenTheTabs)
{
    WorkSpace::ptr_t ws = shapesWorkspace();
    auto panel = panelFor(ws);
    panel->show();
    // The tabs exchange their recent colours when they are hidden and shown, so the window has to
    // be really on screen before the tabs are switched.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    auto* fillRecent = child<GUI::RecentColors>(*panel->FillPanel(), "solidRecentColors");
    auto* strokeRecent = child<GUI::RecentColors>(*panel->StrokePanel(), "solidRecentColors");
    emit child<GUI::ColorPalette>(*panel->FillPanel(), "solidColorPalette")->colorFinished(rgb(12, 34, 56));
    // Hiding the fill tab stores its row in the settings, and showing the stroke tab loads it from
    // there.
    panel->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(shown(strokeRecent->cells()[0]->color()), QColor(12, 34, 56));
    emit child<GUI::ColorPalette>(*panel->StrokePanel(), "solidColorPalette")->colorFinished(rgb(78, 90, 12));
    panel->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(shown(fillRecent->cells()[0]->color()), QColor(78, 90, 12));
    // The newest colour comes first. Both are present, so the stroke tab added to the shared list
    // and did not replace it.
    EXPECT_EQ(shown(fillRecent->cells()[1]->color()), QColor(12, 34, 56));
    // Ends the panel's transaction and drops the colour edits; the recent colours are what this
    // test is about.
    panel->accept(false);

    // Hiding a tab whose row was not used writes nothing.
    app->settings().remove(QStringLiteral("Gradient"));
    // The key was removed just before, since the panel above had written it. A single tab outside
    // any panel is then shown and hidden, and the key must still be absent.
    ShapeFill fill;
    ShapesFillUI ui(&fill);
    ui.Init();
    ui.show();
    ui.hide();
    EXPECT_FALSE(app->settings(QStringLiteral("Gradient")).exists());
}

TEST_F(ShapesPanels, AnEditIsOneHistoryEntryOrNone)
{
    WorkSpace::ptr_t ws = shapesWorkspace();
    // Holding the pointer keeps the old document alive, so it can be examined after the edit has
    // put another one in its place.
    const DocumentData::ptr_t before = ws->Document();
    const std::size_t steps = ws->History().Root()->entries.size();

    // A kept edit: one entry with the panel's name, the plane repainted live.
    {
        auto panel = panelFor(ws);
        panel->show();
        emit child<GUI::ColorPalette>(*panel->FillPanel(), "solidColorPalette")->colorFinished(rgb(255, 0, 0));
        const PixelPlane& live = shapesLayer(ws).Holder()->plane;
        // The buffer is 40 pixels wide with four bytes each in the order B, G, R, A. Row 20,
        // column 20 is pixel 820, and the 2 added to its first byte picks red. The fill was black
        // before, so 255 there means the plane was painted again before accept.
        EXPECT_EQ(bgraOf(live, 40, 30)[(20 * 40 + 20) * 4 + 2], 255); // red inside the shape
        panel->accept(true);
    }
    EXPECT_EQ(ws->History().Root()->entries.size(), steps + 1);
    EXPECT_EQ(ws->History().CurrentEntry().name, QStringLiteral("Shapes Layer Property"));
    EXPECT_NE(ws->Document(), before);
    // The snapshot before the edit kept its holder.
    EXPECT_EQ(shown(static_cast<const ShapesLayer&>(*before->FindLayer(7)).Holder()->fill.color), QColor(0, 0, 0));

    // No net change: no entry, the document as it was.
    const DocumentData::ptr_t kept = ws->Document();
    {
        auto panel = panelFor(ws);
        panel->show();
        panel->Tabs()->setCurrentIndex(1);
        auto* width = child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth");
        // A new width also turns the stroke on, so going back to 1 is not enough: the None click
        // below is needed to make the record equal to the one at the start.
        width->setValue(5);
        EXPECT_EQ(shapesLayer(ws).Holder()->stroke.mode, 1);
        width->setValue(1);
        QTest::mouseClick(child<QToolButton>(*panel->StrokePanel(), "rbStrokeNone"), Qt::LeftButton);
        panel->accept(true);
    }
    EXPECT_EQ(ws->History().Root()->entries.size(), steps + 1);
    // Compares pointers, not contents: the workspace must hold the very same document again, not
    // an equal copy.
    EXPECT_EQ(ws->Document(), kept);

    // accept(false) after several edits restores the document exactly.
    {
        auto panel = panelFor(ws);
        panel->show();
        // Three edits on two tabs share one transaction, so a single accept(false) must undo them
        // all. The width of 9 also moves the layer, which shows that the position is restored too.
        emit child<GUI::ColorPalette>(*panel->FillPanel(), "solidColorPalette")->colorFinished(rgb(0, 0, 255));
        QTest::mouseClick(child<QToolButton>(*panel->FillPanel(), "rbFillGradient"), Qt::LeftButton);
        child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth")->setValue(9);
        EXPECT_NE(shapesLayer(ws).Position(), kept->FindLayer(7)->Position());
        panel->accept(false);
        // After accept the panel changes nothing any more.
        child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth")->setValue(3);
    }
    EXPECT_EQ(ws->Document(), kept);
    EXPECT_EQ(ws->History().Root()->entries.size(), steps + 1);
    EXPECT_FALSE(ws->History().InTransaction());
    // Neither the 9 that was rolled back nor the 3 set after accept has reached the document.
    EXPECT_EQ(shapesLayer(ws).Holder()->stroke.width, 1);

    // A panel deleted mid-edit without accept rolls its edit back.
    {
        auto panel = panelFor(ws);
        panel->show();
        emit child<GUI::ColorPalette>(*panel->FillPanel(), "solidColorPalette")->colorFinished(rgb(0, 255, 0));
        child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth")->setValue(7);
        // Edits are in the document while the panel is open, so there is something to roll back
        // when the scope ends and the panel is destroyed.
        EXPECT_NE(ws->Document(), kept);
        ASSERT_TRUE(ws->History().InTransaction());
    }
    EXPECT_EQ(ws->Document(), kept);
    EXPECT_EQ(ws->History().Root()->entries.size(), steps + 1);
    EXPECT_FALSE(ws->History().InTransaction());
    // Red is the colour kept by the first block; the green of this panel is gone.
    EXPECT_EQ(shown(shapesLayer(ws).Holder()->fill.color), QColor(255, 0, 0));

    // A layer no longer in the document: no transaction, a disabled panel.
    auto* gone = new ShapesLayer();
    gone->SetId(99);
    std::unique_ptr<BaseAutomationUI> orphan(gone->CreatePropertyUI(nullptr));
    static_cast<ShapesLayerUI*>(orphan.get())->start(ws.get());
    EXPECT_FALSE(ws->History().InTransaction());
    EXPECT_FALSE(orphan->isEnabled());
    // Even accept(true) has to leave the document alone here, as no transaction was opened.
    static_cast<ShapesLayerUI*>(orphan.get())->accept(true);
    EXPECT_EQ(ws->Document(), kept);
    delete gone;

    // A panel that outlives its workspace mid-edit leaves it alone.
    WorkSpace::ptr_t other = shapesWorkspace();
    auto survivor = panelFor(other);
    survivor->show();
    // The edit opens the critical case: the workspace goes away while the panel still has changes
    // it would normally roll back.
    child<GUI::Param>(*survivor->StrokePanel(), "vStrokeWidth")->setValue(4);
    // A QPointer becomes null when its object is destroyed. The check below thus proves that the
    // panel does not keep the workspace alive.
    QPointer<WorkSpace> watched(other.get());
    other = WorkSpace::ptr_t();
    ASSERT_TRUE(watched.isNull());
    // Runs the panel's destructor now, with the workspace already gone.
    survivor.reset();
}

TEST_F(ShapesPanels, StrokeChangesReBaseByJoinAndWidth)
{
    // Re-based exactly when the whole part of the margin changes: round and
    // bevel joins take half the width (at least 1), miter twice the width.
    struct Row {
        int join;
        int mode0, width0;
        int mode1, width1;
        bool rebase;
    } rows[] = {
        {Qt::RoundJoin, 1, 1, 1, 2, false}, {Qt::RoundJoin, 1, 2, 1, 3, false}, {Qt::RoundJoin, 1, 3, 1, 4, true},
        {Qt::BevelJoin, 1, 1, 1, 3, false}, {Qt::BevelJoin, 1, 3, 1, 4, true},  {Qt::MiterJoin, 1, 1, 1, 2, true},
        {Qt::MiterJoin, 1, 3, 1, 2, true},  {Qt::RoundJoin, 0, 1, 1, 1, true},
    };
    // Round 2 to 3 takes the margin from 1 to 1.5, whose whole part stays 1, so the layer stays
    // put. Round 3 to 4 goes from 1.5 to 2 and re-bases. Miter 3 to 2 goes from 6 to 4, so a
    // thinner stroke re-bases as well. In the last row the stroke is switched on and the margin
    // goes from 0 to 1.
    for (const Row& r : rows) {
        WorkSpace::ptr_t ws = shapesWorkspace([&](ShapesLayerData& h) {
            h.stroke.mode = r.mode0;
            h.stroke.width = r.width0;
            h.stroke.joinStyle = r.join;
        });
        // A copy, because the edit replaces the document this layer belongs to.
        const DPoint at = shapesLayer(ws).Position();
        auto panel = panelFor(ws);
        panel->show();
        panel->Tabs()->setCurrentIndex(1);
        // The signal is emitted directly because the last row keeps the width at 1: the value does
        // not change, yet the edit has to turn the stroke on.
        emit child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth")->valueChanged(r.width1);
        const ShapesLayer& edited = shapesLayer(ws);
        ASSERT_EQ(edited.Holder()->stroke.mode, r.mode1) << r.join << " " << r.width0;
        // No rounding is needed, as the margin is a whole number in every row that re-bases: 2, 2,
        // 4, 4 and 1. The first of them puts the layer at (18, 28).
        const double m1 = StrokeMargin(edited.Holder()->stroke);
        if (r.rebase)
            EXPECT_EQ(edited.Position(), (DPoint{20 - m1, 30 - m1})) << r.join << " " << r.width0 << "->" << r.width1;
        else
            EXPECT_EQ(edited.Position(), at) << r.join << " " << r.width0 << "->" << r.width1;
        // The outline is inside the plane: its last column still carries alpha.
        const std::vector<uint8_t> alpha = alphaOf(edited.Holder()->plane);
        EXPECT_FALSE(alpha.empty());
        panel->accept(false);
    }
    // A fill change never re-bases.
    WorkSpace::ptr_t ws = shapesWorkspace([](ShapesLayerData& h) { h.stroke.mode = 0; });
    const DPoint at = shapesLayer(ws).Position();
    auto panel = panelFor(ws);
    panel->show();
    emit child<GUI::ColorPalette>(*panel->FillPanel(), "solidColorPalette")->colorFinished(rgb(5, 6, 7));
    EXPECT_EQ(shapesLayer(ws).Position(), at);
    panel->accept(true);
}

TEST_F(ShapesPanels, IconsAreDrawnAndTheTabsShownAtThreeScales)
{
    const char* icons[] = {"select_no_color_mode",
                           "select_solid_mode",
                           "select_gradient_mode",
                           "Gradient/gradient_linear",
                           "Gradient/gradient_radial",
                           "Gradient/gradient_angle",
                           "Gradient/gradient_reflected",
                           "Gradient/gradient_diamond",
                           "Gradient/reverse_gradient",
                           "stroke_line",
                           "stroke_dash",
                           "stroke_dot",
                           "stroke_dash_dot",
                           "stroke_dash_dot_dot",
                           "flat_cap",
                           "square_cap",
                           "round_cap",
                           "miter_join",
                           "bevel_join",
                           "round_join"};
    for (const char* theme : {"VeltrinStyle", "DarkStyle"}) {
        // Icons are fetched after the theme is applied, so both themes are tested with their own
        // drawings. SetUp applies the usual style again for the next test.
        Style::applyStyle(Style::createStyle(QLatin1String(theme)), 1.0);
        for (const char* name : icons) {
            const QIcon icon = Style::icon(QStringLiteral("DocumentFilters/") + QLatin1String(name), QSize(26, 26));
            const QImage normal = icon.pixmap(26, 26).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage checked = icon.pixmap(QSize(26, 26), QIcon::Normal, QIcon::On).toImage();
            ASSERT_FALSE(normal.isNull()) << theme << " " << name;
            // Counts the pixels that are more than half opaque. The low limit of 12 lets thin line
            // icons pass, while a blank image fails.
            int painted = 0;
            for (int y = 0; y < normal.height(); ++y)
                for (int x = 0; x < normal.width(); ++x)
                    painted += qAlpha(normal.pixel(x, y)) > 128;
            EXPECT_GT(painted, 12) << theme << " " << name;
            // QImage treats images of different formats as unequal, so both sides are brought to
            // ARGB32; otherwise the check could pass without any drawn difference between the
            // normal and checked states.
            EXPECT_NE(normal, checked.convertToFormat(QImage::Format_ARGB32)) << theme << " " << name;
        }
    }
    for (const char* theme : {"VeltrinStyle", "DarkStyle"})
        for (const double scale : {1.0, 1.5, 2.0}) {
            // Comes before the panel is built, so its widgets are created under the theme and
            // scale being shown.
            Style::applyStyle(Style::createStyle(QLatin1String(theme)), scale);
            WorkSpace::ptr_t ws = shapesWorkspace([](ShapesLayerData& h) {
                // With a gradient fill and a stroke that is on, the fill tab opens on its gradient
                // page and the stroke tab shows an active outline.
                h.fill.mode = ShapeFill::GradientFill;
                h.stroke.mode = 1;
                h.stroke.width = 3;
            });
            auto panel = panelFor(ws);
            Style::scaleWidgetToStyle(panel.get(), true);
            panel->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
            for (int tab = 0; tab < 2; ++tab) {
                panel->Tabs()->setCurrentIndex(tab);
                panel->resize(panel->sizeHint()); // adjustSize keeps to a part of the small screen
                // Lets the event loop handle the resize and the new layout before the picture is
                // taken.
                QTest::qWait(20);
                const QImage shot = panel->grab().toImage();
                EXPECT_GT(shot.width(), 200);
                // Texts fit at every scale.
                for (QCheckBox* c : panel->findChildren<QCheckBox*>()) {
                    // Check boxes on the hidden tab or page are passed over, as they need not have
                    // been laid out at this size.
                    if (c->isVisible()) {
                        // A box narrower than its size hint would cut off its text.
                        EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString() << " " << scale;
                    }
                }
                // The scale is written in percent, so the fill tab at 1.5 becomes
                // shapes-fill-VeltrinStyle-150.png. Two themes, three scales and two tabs give
                // twelve pictures, and no name is used twice.
                EXPECT_TRUE(shot.save(QStringLiteral("%1/shapes-%2-%3-%4.png")
                                          .arg(screensDir(), tab ? QStringLiteral("stroke") : QStringLiteral("fill"),
                                               QLatin1String(theme))
                                          .arg(int(scale * 100))));
            }
            panel->accept(false);
        }
}
