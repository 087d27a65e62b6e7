// The motion and radial blur filters over their compute entries on a real
// workspace and window, their panels, their records in the document, the
// footer, the hand and zoom tool set and the set-centre tool.
#include "FilterFixture.h"
#include "gui/EnglishTexts.h"
#include "gui/ScaledShots.h"

#include "document/model/MetaData.h"
#include "filters/motion/MotionBlurCompute.h"
#include "filters/radial/RadialBlurCompute.h"
#include "filters/ui/BlurMotion.h"
#include "filters/ui/BlurParamsHolder.h"
#include "filters/ui/BlurIris.h"
#include "filters/ui/BlurRadial.h"
#include "filters/ui/FilterFooter.h"
#include "filters/ui/FilterToolSet.h"
#include "filters/ui/Lumidor.h"
#include "filters/ui/TiltShift.h"
#include "gui/Param.h"
#include "gui/ToolPalette.h"
#include "gui/VeltrinAngle.h"
#include "gui/VeltrinShift.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QMetaProperty>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

using namespace FilterTest;
using namespace Veltrin::Filters;
using namespace Veltrin::Document::Filters;

namespace {

// The whole area of the 160 x 120 layers opened below. Right and bottom are exclusive, so the last
// pixel is (159, 119).
constexpr IRect kAll{0, 0, 160, 120};

// Runs the filter to OK on the fixture's layer.
template <class F>
void RunToOk(FilterFixture& fx, F* f, WorkSpace& ws)
{
    // The raw pointer f is used right to the end, so ref has to hold the filter for the whole run.
    // The ASSERTs return from this helper only: after a failure the calling test goes on to its
    // pixel comparison.
    WorkSpaceFilter::ptr_t ref(f);
    ASSERT_EQ(f->CanApply(&ws), QString());
    ws.SetFilter(ref);
    // Lets the evaluation started by binding finish first, so that the run started by OK is the
    // one being waited for.
    ASSERT_TRUE(
        QTest::qWaitFor([f] { return !f->EvalScheduled() && !(f->Flags() & SimpleFilter::JobRunning); }, 5000));
    f->CalcResultAndExit();
    // OK does not finish within the call. The group id falling back to 0 is taken as the end of
    // the run, and only then may the layer's pixels be compared.
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->GroupId() == 0; }, 10000));
    (void)fx;
    // Unbinds the filter while ref still holds it, so the workspace is free for another filter or
    // for TearDown.
    ws.SetFilter({});
}

bool samePixels(const PixelPlane& a, const PixelPlane& b, const IRect& r)
{
    // The presence test comes first so that no absent channel is read: alpha in a but not in b
    // returns false at once, and a channel absent from both counts as equal.
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        if (a.hasChannel(id) != b.hasChannel(id) ||
            (a.hasChannel(id) && samplesOf(*a.channel(id), r) != samplesOf(*b.channel(id), r)))
            return false;
    return true;
}

} // namespace

TEST_F(FilterFixture, MotionAndRadialResultsEqualTheirComputeEntries)
{
    Open({160, 120}, {160, 120});
    const MotionParams motion{30, 12};
    // Open took original before any filter ran, so the expected result starts from the untouched
    // pixels. The same format and size give both planes the same channels, as samePixels demands.
    PixelPlane expected(original.pixelFormat(), original.size());
    DataStorage::PlanePool pool;
    // Level 0 over the whole layer, called directly: the filter must arrive at these same samples
    // by way of its jobs and the workspace.
    ASSERT_TRUE(MotionBlurCompute(original, expected, IRegion(kAll), 0, motion, pool, nullptr));
    auto* m = new BlurMotion();
    m->SetParams(motion);
    RunToOk(*this, m, *ws);
    EXPECT_TRUE(samePixels(Pixels(), expected, kAll));

    // Called by hand to drop the first filter, workspace and window, so that Open can build a
    // second set and take a fresh original. The test framework calls it again after the body, for
    // that second set.
    TearDown();
    Open({160, 120}, {160, 120});
    const RadialParams radial{20, 40, false, 10.0, -20.0};
    PixelPlane expectedRadial(original.pixelFormat(), original.size());
    // The sizes repeat the document passed to Open, and {0, 0} is the layer's default position
    // there.
    ASSERT_TRUE(
        RadialBlurCompute(original, expectedRadial, IRegion(kAll), 0, radial, {160, 120}, {0, 0}, pool, nullptr));
    auto* r = new BlurRadial();
    r->SetParams(radial);
    RunToOk(*this, r, *ws);
    EXPECT_TRUE(samePixels(Pixels(), expectedRadial, kAll));
}

TEST_F(FilterFixture, RecordsFromOutsideAreClampedAndSharedHoldersCopied)
{
    DocumentData::ptr_t doc(new DocumentData());
    doc->SetMetaData(MetaData::ptr_t(new MetaData()));
    // Both values lie outside what the filter accepts; storing them directly stands for a record
    // written elsewhere.
    ASSERT_TRUE(storeParams(*doc, BlurMotion::kDocumentKey, MotionParams{200, 100000}));
    BlurMotion m;
    DocumentData::ptr_t bare(new DocumentData());
    // A document without a record reports false, the answer that tells a caller nothing was
    // loaded.
    EXPECT_FALSE(m.LoadFromDocument(bare));
    ASSERT_TRUE(m.LoadFromDocument(doc));
    // The two fields are treated differently: the angle is folded by half a turn, 200 - 180 = 20,
    // while the distance is cut to the maximum.
    EXPECT_EQ(m.Params(), (MotionParams{20, MotionParams::kMaxDistance}));
    IRect r{10, 10, 20, 20};
    m.ExpandRect(r);
    // Each side grows by the full distance, whatever the angle: 10 - 500 = -490 and 20 + 500 =
    // 520.
    EXPECT_EQ(r, (IRect{-490, -490, 520, 520}));
    m.SetParams({45, 150});
    r = {10, 10, 20, 20};
    m.ExpandRect(r);
    // At distance 150 the same rectangle gives 10 - 150 = -140 and 20 + 150 = 170; the 45 degree
    // angle does not shorten it.
    EXPECT_EQ(r, (IRect{-140, -140, 170, 170}));

    // An earlier state shares the holder: the write goes to a private copy.
    DocumentData::ptr_t earlier(new DocumentData(*doc));
    // Both copies start from the same stored record, so a write through one would show in the
    // other if the holder were changed in place.
    DocumentData::ptr_t later(new DocumentData(*doc));
    ASSERT_TRUE(m.SaveToDocument(later));
    // Still the raw values: loading corrected the filter's own parameters and left the record as
    // it was.
    EXPECT_EQ(storedParams<MotionParams>(*earlier, BlurMotion::kDocumentKey)->params, (MotionParams{200, 100000}));
    EXPECT_EQ(storedParams<MotionParams>(*later, BlurMotion::kDocumentKey)->params, (MotionParams{45, 150}));

    // A NaN centre is cut back before it reaches the reach or the compute.
    BlurRadial radial;
    // A NaN compares false with every number, so plain range comparisons can let it through; hence
    // the checks for finite values.
    radial.SetParams({100, 100, true, std::nan(""), 1e300});
    EXPECT_TRUE(std::isfinite(radial.Params().x));
    EXPECT_TRUE(std::isfinite(radial.Params().y));
}

TEST_F(FilterFixture, RadialReachAndTheCentreOfAClick)
{
    // A 2000 x 2000 document, centre in the middle: the rectangle's farthest
    // corner lies 1000 pixels away, the reach is floor(100 * 1001 * pi / 1440).
    Open({2000, 2000}, {2000, 2000});
    auto* r = new BlurRadial();
    WorkSpaceFilter::ptr_t ref(r);
    ws->SetFilter(ref);
    r->SetParams({100, 100, true, 0, 0});
    // Seen from the centre (1000, 1000) the far corner (1600, 1800) is 600 across and 800 down,
    // which makes the distance exactly 1000. The formula then gives 218.38, rounded down to 218.
    IRect rect{1000, 1000, 1600, 1800};
    r->ExpandRect(rect);
    EXPECT_EQ(rect, (IRect{1000 - 218, 1000 - 218, 1600 + 218, 1800 + 218}));

    // A click on the middle pixel of an even width: 100 / W, not 0.
    r->OnSetCenter(IPoint{1000, 999});
    // Pixel 1000 has its middle at 1000.5, half a pixel right of the centre; as a percentage of
    // the half width 1000 that is 0.05. Row 999 lies half a pixel above the centre and also gives
    // +0.05, so y counts upwards.
    EXPECT_NEAR(r->Params().x, 100.0 / 2000, 1e-9);
    EXPECT_NEAR(r->Params().y, 100.0 / 2000, 1e-9);
    ws->SetFilter({});
}

TEST_F(FilterFixture, PanelsHaveTheirNamesAndRangesAndTheSameValueSchedulesNothing)
{
    Open({160, 120}, {160, 120});
    auto* m = new BlurMotion();
    WorkSpaceFilter::ptr_t ref(m);
    ws->SetFilter(ref);
    // The binding itself asks for an evaluation. It must be over, or EvalScheduled() below would
    // not tell whether the panel's signal caused it.
    ASSERT_TRUE(
        QTest::qWaitFor([m] { return !m->EvalScheduled() && !(m->Flags() & SimpleFilter::JobRunning); }, 5000));
    QWidget* panel = m->MakePropertyUI();
    // The panel is built once; a second call hands back the same widget.
    EXPECT_EQ(m->MakePropertyUI(), panel);
    EXPECT_EQ(panel->objectName(), "BlurMotion");
    auto* distance = panel->findChild<GUI::Param*>("vDistance");
    auto* angle = panel->findChild<VeltrinAngleParam*>("vAngle");
    ASSERT_TRUE(distance && angle);
    EXPECT_EQ(distance->minimum(), 1);
    EXPECT_EQ(distance->maximum(), 500);
    EXPECT_EQ(distance->value(), 5);
    EXPECT_EQ(angle->value(), 45);
    EXPECT_TRUE(panel->findChild<QWidget*>("Presets")->isHidden());
    EXPECT_TRUE(panel->findChild<QWidget*>("FilterFooter")->isHidden());
    // The signal is emitted by hand, so the control itself keeps its 5. The filter compares the
    // number with its parameter: 5 is already held and asks for nothing, 6 differs and schedules
    // an evaluation.
    emit distance->valueChanged(5);
    EXPECT_FALSE(m->EvalScheduled());
    emit distance->valueChanged(6);
    EXPECT_TRUE(m->EvalScheduled());
    ws->SetFilter({});

    BlurRadial r;
    QWidget* rp = r.MakePropertyUI();
    // The children are looked up by object name, so renaming one breaks this list; the name is
    // printed to show which one is gone.
    for (const char* name : {"groupBox", "btnSetCenter", "label_X", "vXcoord", "label_Y", "vYcoord", "vCenterPt",
                             "frameZoomSpin", "vZoom", "vSpin", "vAmountLight", "vAmountDark"})
        EXPECT_NE(rp->findChild<QWidget*>(name), nullptr) << name;
    auto* x = rp->findChild<VeltrinSpinBoxDbl*>("vXcoord");
    EXPECT_EQ(x->minimum(), -100.0);
    EXPECT_EQ(x->maximum(), 100.0);
    EXPECT_EQ(x->decimals(), 1);
    EXPECT_EQ(rp->findChild<GUI::Param*>("vAmountDark")->maximum(), 100);
    EXPECT_TRUE(rp->findChild<QRadioButton*>("vZoom")->isChecked());
    // Without a window the centre tool does not start.
    auto* button = rp->findChild<QToolButton*>("btnSetCenter");
    button->setChecked(true);
    EXPECT_FALSE(button->isChecked());
    // Within 0.001 the centre counts as typed again.
    emit x->valueChanged(0.0005);
    EXPECT_EQ(r.Params().x, 0.0);
    // The panel goes while r is still alive; r itself is destroyed at the end of the test.
    delete rp;
}

TEST_F(FilterFixture, FooterRowsAndButtons)
{
    QObject receiver;
    FilterFooter footer;
    footer.Bind(&receiver, nullptr, nullptr, nullptr, nullptr);
    // isHidden() reads the widget's own hidden flag. isVisible() would be no use here, as the
    // footer is never shown and all its children would report false.
    EXPECT_TRUE(footer.UpperBox()->isHidden());
    EXPECT_TRUE(footer.PreviewFixedBoxCheck()->isHidden());

    auto* m = new BlurMotion();
    WorkSpaceFilter::ptr_t ref(m);
    FilterFooter bound;
    // Unlike the first footer, this one has a filter as receiver and slots for OK, cancel and run,
    // and both rows appear.
    bound.Bind(m, SLOT(CalcResultAndExit()), SLOT(OnExitCanceled()), nullptr, SLOT(CalcResult()));
    EXPECT_FALSE(bound.UpperBox()->isHidden());
    EXPECT_FALSE(bound.PreviewFixedBoxCheck()->isHidden());
    // With automatic runs on there is nothing to start by hand, so the run button follows the
    // check box in reverse.
    bound.AutoRunCheck()->setChecked(true);
    EXPECT_FALSE(bound.RunButton()->isEnabled());
    bound.AutoRunCheck()->setChecked(false);
    EXPECT_TRUE(bound.RunButton()->isEnabled());
    QSignalSpy accepted(&bound, &FilterFooter::Accepted);
    bound.ButtonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(accepted.count(), 1);
    bound.SetPreviewFixedBoxState(Qt::Checked);
    EXPECT_TRUE(bound.PreviewFixedBoxCheck()->isChecked());
}

TEST_F(FilterFixture, ToolSetOrdersItsEntriesAndDoubleClicksActOnTheView)
{
    Open({800, 600}, {800, 600});
    // Parent of the actions, declared first and so destroyed last, after the tool sets and the
    // palette that use them.
    QObject parent;
    FilterToolSet empty;
    empty.AddHandZoomTools(2, 3, "TiltShiftTools", &parent);
    // Two entries only: with no tool before them, hand and zoom get no separator.
    ASSERT_EQ(empty.Entries().size(), 2u);
    EXPECT_EQ(empty.Entries()[0].action->property("veltrinIcon").toString(), "tools/hand");

    FilterToolSet set;
    DataView::MoveTool own;
    set.AddTool(&own, new QAction(&parent), "Markup", nullptr, 1);
    set.AddHandZoomTools(2, 3, "TiltShiftTools", &parent);
    // The tool's own entry, a separator, the hand and the zoom. The separator takes an index too,
    // which puts the zoom tool at 3.
    ASSERT_EQ(set.Entries().size(), 4u);
    EXPECT_TRUE(set.Entries()[1].action->isSeparator());
    EXPECT_EQ(set.FindTool(set.Entries()[3].action), &set.ZoomToolRef());
    set.SetCheckedTool(2);
    EXPECT_TRUE(set.Entries()[2].action->isChecked());
    // A number that belongs to no entry clears the check, including the one just set on the hand.
    set.SetCheckedTool(99);
    for (const FilterToolEntry& e : set.Entries())
        EXPECT_FALSE(e.action->isChecked());

    set.SetWindow(window.get());
    std::unique_ptr<GUI::ToolPalette> palette(set.MakePalette("FilterTools"));
    palette->show();
    ASSERT_TRUE(set.Handler().zoomButton && set.Handler().handButton);
    // Zoom 3 is a start that neither double click leads to, so a click without effect would fail
    // the check.
    View(3, {100, 100});
    QTest::mouseDClick(set.Handler().zoomButton.data(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 1.0);
    View(3, {100, 100});
    QTest::mouseDClick(set.Handler().handButton.data(), Qt::LeftButton);
    // The hand's double click fits the image to the view: 800 x 600 in a window of 700 x 500 has
    // to shrink, so the zoom ends below 1. The exact value depends on the viewport's size.
    EXPECT_LT(window->GetZoom(), 1.0);
}

TEST_F(FilterFixture, SetCentreToolAnnouncesLeftClicksOnly)
{
    Open({400, 300}, {400, 300});
    SetCenterFilterTool tool;
    window->SetTool(&tool);
    QSignalSpy spy(&tool, &SetCenterFilterTool::centerSelected);
    bool handled = false;
    // A right click must leave handled untouched. The flag is not reset afterwards, so the left
    // click below has to set it itself.
    tool.MouseRelease({10, 10}, Qt::NoButton, Qt::NoModifier, Qt::RightButton, &handled, 0, nullptr);
    EXPECT_FALSE(handled);
    EXPECT_EQ(spy.count(), 0);
    // Aims at the middle of pixel (200, 150), which leaves some room for the fraction lost when
    // the viewport position is cut to whole numbers.
    const DPoint at = Master()->ImageToViewport({200.5, 150.5});
    tool.MouseRelease(QPoint(int(at.x), int(at.y)), Qt::NoButton, Qt::NoModifier, Qt::LeftButton, &handled, 0,
                      nullptr);
    EXPECT_TRUE(handled);
    // An ASSERT, because the next line reads the first recorded signal and must not run on an
    // empty list.
    ASSERT_EQ(spy.count(), 1);
    const IPoint p = spy[0][0].value<IPoint>();
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, 150);
    // The tool lives on the stack while the window belongs to the fixture and outlives this body,
    // so it is detached before it is destroyed.
    window->SetTool(nullptr);
}

TEST_F(FilterFixture, FixedBoxSizeSettingBelowOneFallsBackTo300)
{
    InvertFilter f;
    f.SetFixedBoxSize(0);
    EXPECT_EQ(f.FixedBoxSize(), 300);
    f.SetFixedBoxSize(-5);
    EXPECT_EQ(f.FixedBoxSize(), 300);
    // The setting read outside the filter gives 300 as well, not the rejected -5 set last.
    EXPECT_EQ(fixedBoxSizeSetting(), 300);
}

// The panels and the filter tool palette in a light and a dark theme at the
// interface scales, saved under <build>/filters-screens.
// Every text a panel shows, in the order of its widgets: their string
// properties, the items of their lists and the texts of their actions.
QStringList panelTexts(QWidget* panel)
{
    QStringList out;
    QList<QWidget*> widgets = panel->findChildren<QWidget*>();
    // findChildren() descends through all levels but leaves out the panel itself.
    widgets.prepend(panel);
    for (QWidget* w : widgets) {
        const QMetaObject* meta = w->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            // qstrcmp() is non-zero for different strings, so this keeps every string property,
            // inherited ones included, except the object name and the style sheet, which are not
            // texts to translate.
            if (p.type() == QVariant::String && qstrcmp(p.name(), "objectName") && qstrcmp(p.name(), "styleSheet"))
                out << QStringLiteral("%1.%2: %3").arg(w->objectName(), p.name(), p.read(w).toString());
        }
        // A combo box exposes only its current text as a property, so its other items are gathered
        // here.
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                out << combo->itemText(i);
        for (QAction* a : w->actions())
            out << a->text() << a->toolTip() << a->statusTip();
    }
    return out;
}

// The entries where two lists of panel texts differ, readable.
std::string textDifferences(const QStringList& got, const QStringList& want)
{
    QStringList lines;
    if (got.size() != want.size())
        lines << QStringLiteral("%1 texts, %2 wanted").arg(got.size()).arg(want.size());
    // Entries are compared by position over the shorter list, so one extra text makes the
    // following ones differ as well. Passing both strings to a single arg() keeps a %1 inside a
    // panel text from being replaced.
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        if (got[i] != want[i])
            lines << QStringLiteral("%1 / wanted %2").arg(got[i], want[i]);
    // Equal lists give an empty string, so comparing the result with "" prints the differing texts
    // when a check fails.
    return lines.join('\n').toStdString();
}

TEST_F(FilterFixture, EveryPanelTakesTheNewLanguage)
{
    struct Case {
        const char* name;
        std::function<ThreadFilterUI*()> make;
    };
    // Factories rather than objects, because every language needs a newly built filter to compare
    // with.
    const Case cases[] = {
        {"motion", [] { return new BlurMotion(); }}, {"radial", [] { return new BlurRadial(); }},
        {"iris", [] { return new BlurIris(); }},     {"tilt shift", [] { return new TiltShift(); }},
        {"deblur", [] { return new Lumidor(); }},
    };
    const auto translator = [](const char* code) {
        auto t = std::make_unique<QTranslator>();
        // EXPECT, not ASSERT: a fatal check returns without a value, which a lambda that returns
        // the translator cannot do.
        EXPECT_TRUE(t->load(QStringLiteral(":/translate/Translations/veltrinlib_%1.qm").arg(QLatin1String(code))));
        return t;
    };
    // Null if an application object of another type existed before the suite's set-up, which
    // creates a TestApplication only when there is none.
    auto* app = qobject_cast<TestApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkSpaceFilter::ptr_t shown(c.make());
        auto* filter = static_cast<ThreadFilterUI*>(shown.get());
        QWidget* panel = filter->MakePropertyUI();
        ASSERT_NE(panel, nullptr);
        const QStringList english = panelTexts(panel);
        // One language after another, then back: once the change is
        // announced, the panel built before reads as one built in the
        // language of the moment.
        for (const char* code : {"de", "jp"}) {
            SCOPED_TRACE(code);
            std::unique_ptr<QTranslator> t = translator(code);
            // Installed before the announcement, since a panel that renews its texts on the signal
            // looks them up at that moment.
            QCoreApplication::installTranslator(t.get());
            emit app->languageChanged(QLatin1String(code));
            WorkSpaceFilter::ptr_t fresh(c.make());
            const QStringList expected = panelTexts(static_cast<ThreadFilterUI*>(fresh.get())->MakePropertyUI());
            // Guards the next check: if the translation had no effect, the old and the fresh panel
            // would agree in English and prove nothing.
            EXPECT_NE(expected, english);
            EXPECT_EQ(textDifferences(panelTexts(panel), expected), "");
            // Removed on every turn, so the next language does not fall back on this one and none
            // is left when English is announced after the loop.
            QCoreApplication::removeTranslator(t.get());
        }
        emit app->languageChanged(QStringLiteral("en"));
        EXPECT_EQ(textDifferences(panelTexts(panel), english), "");
    }
}

// Only the fixture's application set-up is used: the test never calls Open, so ws stays null and
// TearDown has no filter to unbind.
class FilterScreens : public FilterFixture, public ::testing::WithParamInterface<double> {};

TEST_P(FilterScreens, PanelsAndToolPalette)
{
    // The texts the product shows, not the source texts.
    const EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const double scale = GetParam();
    static ScaledShots sizes; // over the instances, 100 % first
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/filters-screens");
    QDir().mkpath(dir);
    for (const char* theme : {"VeltrinStyle", "DarkStyle"}) {
        // Applied before the panels are built, so that they take their sizes and icons from this
        // theme and scale.
        Style::applyStyle(Style::createStyle(QString::fromLatin1(theme)), scale);
        BlurMotion motion;
        BlurRadial radial;
        FilterToolSet tools;
        QObject actions;
        tools.AddTool(&radial.CenterTool(), new QAction(&actions), "Markup", nullptr, 1);
        // The action was created without an icon; the palette's button gets it through this
        // property, so it is set before MakePalette.
        tools.Entries()[0].action->setProperty("veltrinIcon", QStringLiteral("DocumentFilters/set_center"));
        tools.AddHandZoomTools(2, 3, "TiltShiftTools", &actions);
        tools.SetCheckedTool(2);

        QWidget window;
        auto* row = new QHBoxLayout(&window);
        QWidget* m = motion.MakePropertyUI();
        QWidget* r = radial.MakePropertyUI();
        FilterFooter* footer = new FilterFooter();
        footer->Bind(&radial, SLOT(CalcResultAndExit()), SLOT(OnExitCanceled()), nullptr, SLOT(CalcResult()));
        auto* column = new QVBoxLayout();
        column->addWidget(m);
        column->addWidget(footer);
        row->addLayout(column);
        row->addWidget(r);
        std::unique_ptr<GUI::ToolPalette> palette(tools.MakePalette("FilterTools"));
        palette->show();
        window.show();
        // Sizes are settled by the layout only once the window is shown, so heights and pictures
        // are taken after this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        EXPECT_GT(m->height(), 0);
        EXPECT_FALSE(r->findChild<QToolButton*>("btnSetCenter")->icon().isNull());
        const auto shot = [&](const char* what) {
            // The scale goes in as a percentage, 1.5 giving 150, so pictures of different themes
            // and scales do not overwrite each other.
            return QStringLiteral("%1/%2-%3-%4.png").arg(dir, what, theme).arg(int(scale * 100));
        };
        // The name leaves the scale out, unlike the file path, so the shots of one theme share a
        // name over all scales in the static ScaledShots.
        EXPECT_TRUE(sizes.shoot(&window, QStringLiteral("blur-panels-%1").arg(QLatin1String(theme)), scale,
                                shot("blur-panels")));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(palette.get()));
        EXPECT_TRUE(sizes.shoot(palette.get(), QStringLiteral("tool-palette-%1").arg(QLatin1String(theme)), scale,
                                shot("tool-palette")));
        // Every button gets at least the room it asks for, inside the palette;
        // its icon is drawn once at the scaled tool icon size (29 at 100 %).
        const QSize icon(int(29 * scale), int(29 * scale));
        for (QToolButton* button : palette->findChildren<QToolButton*>()) {
            EXPECT_TRUE(palette->rect().contains(button->geometry())) << theme << " " << scale;
            EXPECT_GE(button->width(), button->sizeHint().width()) << theme << " " << scale;
            EXPECT_EQ(button->iconSize(), icon) << theme << " " << scale;
            // actualSize() never returns more than the icon can supply. Asking for 512 therefore
            // reveals the size really drawn: 29, 43 (43.5 cut down) and 58 at the three scales.
            EXPECT_EQ(button->icon().actualSize(QSize(512, 512)), icon) << theme << " " << scale;
        }
        row->removeWidget(m);
        row->removeWidget(r);
        // The window is declared after the filters and destroyed before them, and a widget deletes
        // its children. Detaching both panels keeps them from being deleted under their filters;
        // the footer stays and goes with the window.
        m->setParent(nullptr);
        r->setParent(nullptr);
    }
}

// 1.0 has to stay first, because the ScaledShots shared by the instances starts from the 100 %
// pictures.
INSTANTIATE_TEST_SUITE_P(Scales, FilterScreens, ::testing::Values(1.0, 1.5, 2.0));
