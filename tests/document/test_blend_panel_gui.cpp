// The blend panel with real widgets: its form, the mode list, channel boxes
// per colour model, slider values, Blend If handles and labels, the live
// composite through the scene graph, and the command it records.
#include "DocFixture.h"
#include "TextFit.h"
#include "gui/ScaledShots.h"

#include "document/ui/BlendModeCombo.h"
#include "document/ui/CombinerUI.h"
#include "document/workspace/SceneGraphStandIn.h"
#include "document/workspace/WorkSpace.h"
#include "gui/Param.h"
#include "gui/RangeGradientSlider.h"
#include "kernel/SettingsViews.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace DocTest;

namespace {

constexpr ChannelSet kA = channelBit(kChAlpha);

// Creates the application when none exists yet. argc and argv are static because QApplication
// refers to them for as long as it lives.
void ensureApp()
{
    if (!qApp) {
        static int argc = 1;
        static char name[] = "test_blend_panel_gui";
        static char* argv[] = {name, nullptr};
        // Never destroyed: torn down among the other statics at exit, it
        // crashed the process now and then (a double free) after every test
        // had passed.
        new QApplication(argc, argv);
    }
}

// A document of two uniform layers: 1 at the bottom, 2 (or the given top) above it.
DocumentData::ptr_t twoLayers(ChannelSet working, Layer::ptr_t top = {})
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize({64, 64});
    d->SetWorkingChannels(working);
    // Builds an opaque 64 x 64 layer with one colour, so a composite can be checked from any
    // single pixel.
    const auto uniform = [&](uint32_t id, std::array<uint8_t, 3> rgb) {
        Layer::ptr_t l = rasterLayer(id, QStringLiteral("L%1").arg(id), {64, 64}, {0, 0, 64, 64});
        RasterLayer& r = static_cast<RasterLayer&>(*l);
        r.PixelsForChange()->writableChannel(kChRed)->fill({0, 0, 64, 64}, &rgb[0]);
        r.PixelsForChange()->writableChannel(kChGreen)->fill({0, 0, 64, 64}, &rgb[1]);
        r.PixelsForChange()->writableChannel(kChBlue)->fill({0, 0, 64, 64}, &rgb[2]);
        return l;
    };
    d->AddLayer(top ? top : uniform(2, {100, 150, 250}), 0, 0, 0);
    // Added second but placed relative to the layer above, so it needs that layer's id: the given
    // top's, or 2 for the default.
    d->AddLayer(uniform(1, {200, 100, 50}), 0, top ? top->Id() : 2, 2);
    return d;
}

WorkSpace::ptr_t workspace(DocumentData::ptr_t d, bool standIn)
{
    WorkSpace::ptr_t ws(standIn ? new WorkSpace(3, false, std::make_unique<SceneGraphStandIn>(3, false))
                                : new WorkSpace(3, false));
    DocumentList list;
    list.documents.push_back({std::move(d), QString()});
    ws->SetDocuments(list, {}, true);
    return ws;
}

Layer* layerOf(const WorkSpace::ptr_t& ws, uint32_t id)
{
    // The document hands out const layers while the panel and the test setup need a mutable one.
    // Fetch the layer again after a commit, since the workspace may then hold another document.
    return const_cast<Layer*>(ws->Document()->FindLayer(id).get());
}

template <class W>
W* child(QWidget& panel, const char* name)
{
    // A missing widget is reported by name at this point and the null pointer is returned.
    W* w = panel.findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
}

std::vector<int> comboModes(const QComboBox& box)
{
    std::vector<int> out;
    for (int i = 0; i < box.count(); ++i)
        out.push_back(box.itemData(i, Qt::UserRole).toInt()); // separators: 0
    return out;
}

QStringList visibleBoxes(QWidget& panel)
{
    QStringList out;
    for (int i = 1; i <= 4; ++i) {
        auto* c = panel.findChild<QCheckBox*>(QStringLiteral("checkBoxCh%1").arg(i));
        // isHidden tells whether the box itself was hidden, whereas isVisible would also be false
        // while the panel is not on screen.
        if (c && !c->isHidden())
            out << c->text();
    }
    return out;
}

using Record = std::map<QString, QVariant>;

// Turns recording on; the record fills when the panel emits its command.
std::shared_ptr<Record> recordOf(CombinerUI& panel)
{
    // The map is shared between the caller and the connected lambda, so it stays valid for both.
    // The parameters are copied into it because they are read through a pointer that belongs to
    // the signal's sender.
    auto bag = std::make_shared<Record>();
    QObject::connect(&panel, qOverload<const char*, WorkSpace*, SettingsGroupRO*>(&BaseAutomationUI::WriteCommand),
                     &panel, [bag](const char* command, WorkSpace*, SettingsGroupRO* params) {
                         (*bag)[QStringLiteral("command")] = QString::fromLatin1(command);
                         // Keys are stored as the group reports them, relative to the command, for
                         // example "Combiner/Mode".
                         for (const QString& k : params->allKeys())
                             (*bag)[k] = params->value(k);
                     });
    // Without this the panel sends no command and the record stays empty.
    panel.SetRecording(true);
    return bag;
}

QString screensDir()
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/document-screens");
    // Saving an image does not create missing directories, so the path is made first.
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// Checks the vertical order of the form, the full mode list, and that the list can be refilled in
// place without losing or repeating entries.
TEST(BlendPanel, FormAndModeList)
{
    ensureApp();
    WorkSpace::ptr_t ws = workspace(twoLayers(kSetRGB | kA), true);
    CombinerUI panel(layerOf(ws, 2));
    panel.start(ws.get());
    panel.show();
    // Geometry is dependable once the window is exposed and its layout has run, so the position
    // checks come after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.minimumWidth(), 270);
    auto* general = child<QGroupBox>(panel, "groupBox_General");
    auto* fill = child<GUI::Param>(panel, "slFill");
    auto* blendIf = child<QGroupBox>(panel, "groupBoxBlendIf");
    EXPECT_LT(general->geometry().bottom(), fill->geometry().top());
    EXPECT_LT(fill->geometry().bottom(), blendIf->geometry().top());
    EXPECT_EQ(general->title(), QStringLiteral("General"));

    auto* combo = child<QComboBox>(panel, "cbBlendMode");
    // Each 0 is a separator between mode groups; comparing the whole list fixes the order as well
    // as the content.
    const std::vector<int> listed = {2,  3,  0,  10, 11, 12, 13, 14, 0,  20, 21, 22, 23, 24, 0,  30,
                                     31, 32, 34, 33, 35, 36, 0,  40, 41, 42, 43, 0,  51, 52, 53, 54};
    EXPECT_EQ(comboModes(*combo), listed);
    EXPECT_EQ(combo->currentData().toInt(), 2);
    EXPECT_EQ(combo->itemData(combo->findData(11), Qt::UserRole + 1).toString(), LayerCombiner::ModeHint(11));
    panel.accept(false);

    // Adjusted in place: Pass Through in front, Dissolve out, and back.
    FillBlendModeCombo(combo, true, true, 11);
    // Modes 2 and 3 are skipped in the old list and replaced by 1, a separator and 2; the rest
    // must follow unchanged.
    std::vector<int> adjusted = {1, 0, 2};
    adjusted.insert(adjusted.end(), listed.begin() + 2, listed.end());
    EXPECT_EQ(comboModes(*combo), adjusted);
    EXPECT_EQ(combo->currentData().toInt(), 11);
    EXPECT_EQ(combo->property("typeTag").toInt(), 7);
    FillBlendModeCombo(combo, false, false, 99);
    EXPECT_EQ(comboModes(*combo), listed);
    // 99 is not a listed mode, so the selection falls back to the first entry.
    EXPECT_EQ(combo->currentIndex(), 0);

    // A group without a combiner: Pass Through, first and selected.
    WorkSpace::ptr_t gws = workspace(twoLayers(kSetRGB | kA, groupLayer(5)), true);
    // This panel is not started: the constructor alone has to fill the list and choose the entry.
    CombinerUI group(layerOf(gws, 5));
    auto* gcombo = child<QComboBox>(group, "cbBlendMode");
    EXPECT_EQ(comboModes(*gcombo).front(), 1);
    EXPECT_EQ(gcombo->currentData().toInt(), 1);
}

// Runs the panel once per colour model and compares the captions of the visible boxes, in order,
// with the model's channels. Indexed has none, so its row must be empty.
TEST(BlendPanel, ChannelBoxesPerColourModel)
{
    ensureApp();
    const struct {
        const char* name;
        ChannelSet set;
        QStringList boxes;
    } cases[] = {
        {"gray", kSetGray | kA, {"Gray"}},
        {"rgb", kSetRGB | kA, {"R", "G", "B"}},
        {"cmyk", kSetCMYK | kA, {"C", "M", "Y", "K"}},
        {"lab", kSetLab | kA, {"L", "A", "B"}},
        {"indexed", kSetIndexed | kA, {}},
    };
    for (const auto& c : cases) {
        WorkSpace::ptr_t ws = workspace(twoLayers(c.set), true);
        Layer* layer = layerOf(ws, 2);
        // The layer gets the full channel set of the model, which is why every visible box is
        // expected to be checked.
        layer->SetChannels(c.set);
        CombinerUI panel(layer);
        panel.start(ws.get());
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        EXPECT_EQ(visibleBoxes(panel), c.boxes) << c.name;
        // No caption over an empty row.
        EXPECT_EQ(child<QLabel>(panel, "label_3")->isVisible(), !c.boxes.isEmpty()) << c.name;
        for (int i = 1; i <= c.boxes.size(); ++i)
            EXPECT_TRUE(child<QCheckBox>(panel, qPrintable(QStringLiteral("checkBoxCh%1").arg(i)))->isChecked());
        EXPECT_TRUE(panel.grab().save(screensDir() + QStringLiteral("/blend_panel_%1.png").arg(c.name)));
        panel.accept(true); // nothing changed: rolled back
        EXPECT_FALSE(ws->History().InTransaction());
    }
}

// The panel as the product shows it: in a theme, at each interface scale,
// every text whole and the Blend If sliders inside the panel.
TEST(BlendPanel, ThemedAtEveryScale)
{
    ensureApp();
    QStyle* previous = QApplication::style();
    // The name is copied rather than the pointer kept, because QApplication deletes the old style
    // when a new one is set.
    const QString previousName = previous ? previous->objectName() : QString();
    // Gives the styles a fixed screen size, so the outcome does not depend on the machine that
    // runs the test. It is cleared at the end.
    Veltrin::Style::setScreenSizeOverride(QSize(2560, 1440));
    ScaledShots sizes;
    for (const char* theme : {"VeltrinStyle", "ModernDarkShadow"}) {
        for (double scale : {1.0, 1.5, 2.0}) {
            Veltrin::Style::applyStyle(Veltrin::Style::createStyle(QString::fromLatin1(theme)), scale);
            WorkSpace::ptr_t ws = workspace(twoLayers(kSetRGB | kA), true);
            CombinerUI panel(layerOf(ws, 2));
            panel.start(ws.get());
            // Scaled before it is shown, so the first layout already uses the final sizes that the
            // shot and the text checks measure.
            Veltrin::Style::scaleWidgetToStyle(&panel, true);
            panel.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
            const QString name = QStringLiteral("blend_panel_%1_%2").arg(QLatin1String(theme)).arg(int(scale * 100));
            EXPECT_TRUE(sizes.shoot(&panel, QLatin1String(theme), scale,
                                    screensDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
            EXPECT_EQ(clippedTexts(&panel), QStringList()) << name.toStdString();
            // The slider's rectangle is mapped to panel coordinates first, since its own geometry
            // is relative to its direct parent.
            for (auto* slider : panel.findChildren<Veltrin::GUI::RangeGradientSlider*>())
                EXPECT_TRUE(panel.rect().contains(QRect(slider->mapTo(&panel, QPoint(0, 0)), slider->size())))
                    << name.toStdString();
            // A caption never reads into its value ("Underlying Layer 0"): two letters' room between the painted texts.
            for (const auto& [caption, value] :
                 {std::pair{"label_4", "vThisLayerMin"}, {"label_5", "vUnderLayerMin"}}) {
                // Returns where the text is painted, not the label's rectangle: a label can be
                // much wider than its text, and adjacent labels would then seem to touch or to
                // have room wrongly.
                const auto painted = [&panel](const QLabel* l) {
                    const QRect r = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), int(l->alignment()),
                                                             true, l->text());
                    return r.translated(l->mapTo(&panel, QPoint(0, 0)));
                };
                const QLabel* c = child<QLabel>(panel, caption);
                const QLabel* v = child<QLabel>(panel, value);
                EXPECT_GE(painted(v).left() - painted(c).right(),
                          2 * v->fontMetrics().horizontalAdvance(QLatin1Char('x')))
                    << name.toStdString() << ' ' << caption;
            }
            panel.accept(true);
        }
    }
    Veltrin::Style::setScreenSizeOverride(QSize());
    // Puts back the style that later tests in this process started with, or Fusion if it had no
    // name.
    QApplication::setStyle(QStyleFactory::create(previousName.isEmpty() ? QStringLiteral("Fusion") : previousName));
}

TEST(BlendPanel, SlidersShowTheSettingsAndBlendIfKeepsOrder)
{
    ensureApp();
    WorkSpace::ptr_t ws = workspace(twoLayers(kSetRGB | kA), true);
    {
        // Settings are put straight on the layer before the panel exists, so they are its starting
        // state and not part of its edit.
        DocumentData::ptr_t d = ws->Document();
        Layer* l = layerOf(ws, 2);
        LayerCombiner::ptr_t c(new LayerCombiner());
        c->SetOpacity(0.507f);
        c->SetFillOpacity(0.25f);
        l->SetCombiner(c);
        LayerCombinerFilter::ptr_t f(new LayerCombinerFilter());
        f->ThisLayer = {10, 20, 200, 250};
        l->SetCombinerFilter(f);
    }
    CombinerUI panel(layerOf(ws, 2));
    panel.start(ws.get());
    auto* opacity = child<GUI::Param>(panel, "slOpacity");
    EXPECT_EQ(opacity->minimum(), 0);
    EXPECT_EQ(opacity->maximum(), 100);
    // 0.507 is shown as 50.7 percent rounded to 51; truncation would give 50.
    EXPECT_EQ(opacity->value(), 51);
    EXPECT_EQ(child<GUI::Param>(panel, "slFill")->value(), 25);
    auto* mine = child<GUI::RangeGradientSlider>(panel, "slThisLayer");
    EXPECT_TRUE(mine->isPaired());
    // Handles are indexed in the order of the range: 1 is MinEnd and 3 is MaxEnd, each divided by
    // 255.
    EXPECT_FLOAT_EQ(mine->value(1), 20 / 255.0f);
    EXPECT_FLOAT_EQ(mine->value(3), 250 / 255.0f);
    // A split pair shows both numbers; a pair at the same value, as in the next check, shows one.
    EXPECT_EQ(child<QLabel>(panel, "vThisLayerMin")->text(), QStringLiteral("10 / 20"));
    EXPECT_EQ(child<QLabel>(panel, "vUnderLayerMax")->text(), QStringLiteral("255"));

    // A lower handle dragged above the upper ones takes their value.
    auto* under = child<GUI::RangeGradientSlider>(panel, "slUnderLayer");
    under->setValues({0.0f, 0.9f, 0.5f, 1.0f});
    // The signal is raised by hand after the values are set, so the panel is made to read the
    // handles at a known point.
    emit under->defferedValueChanged();
    // 0.5 is 127.5 and rounds to 128. The handle at 0.9 is above it and is lowered to 128, so the
    // range becomes 0, 128, 128, 255.
    EXPECT_EQ(child<QLabel>(panel, "vUnderLayerMin")->text(), QStringLiteral("0 / 128"));
    EXPECT_EQ(child<QLabel>(panel, "vUnderLayerMax")->text(), QStringLiteral("128 / 255"));
    under->setValues({0.6f, 0.9f, 0.5f, 0.5f});
    emit under->defferedValueChanged();
    EXPECT_EQ(child<QLabel>(panel, "vUnderLayerMin")->text(), QStringLiteral("128"));
    // Both lower handles, 0.6 and 0.9, are above 0.5 and drop to 128, so all four thresholds meet
    // there.
    EXPECT_EQ(child<QLabel>(panel, "vUnderLayerMax")->text(), QStringLiteral("128"));
    const BlendIfRange expected{128, 128, 128, 128};
    // The edit is in the workspace's document before the panel is accepted, which is what makes
    // the preview live.
    EXPECT_EQ(ws->Document()->FindLayer(2)->CombinerFilter()->UnderlyingLayer, expected);
    panel.accept(false);
    // Cancelling restores the untouched underlying range. The filter object itself remains because
    // ThisLayer was set before the panel opened.
    EXPECT_FALSE(ws->Document()->FindLayer(2)->CombinerFilter()->UnderlyingLayer.isActive());
}

TEST(BlendPanel, MultiplyAtHalfOpacityChangesTheComposite)
{
    ensureApp();
    // The real scene graph is needed here, since the test reads composited pixels.
    WorkSpace::ptr_t ws = workspace(twoLayers(kSetRGB | kA), false);
    AbstractSceneGraph* graph = ws->SceneGraph();
    const auto composite = [&] {
        // Validation comes before the read so that the composite reflects the latest edit. The one
        // pixel at (32, 32) stands for the uniform area.
        graph->Validate(2);
        std::array<int, 3> px{};
        const PixelPlane base(graph->Composite());
        const ChannelId ids[] = {kChRed, kChGreen, kChBlue};
        for (int i = 0; i < 3; ++i) {
            uint8_t v = 0;
            getData(*base.channel(ids[i]), {32, 32, 33, 33}, &v, 1);
            px[std::size_t(i)] = v;
        }
        return px;
    };
    const std::array<int, 3> before = composite();
    ASSERT_EQ(before, (std::array<int, 3>{100, 150, 250})); // layer 2 on top, Normal

    CombinerUI panel(layerOf(ws, 2));
    panel.start(ws.get());
    auto* combo = child<QComboBox>(panel, "cbBlendMode");
    combo->setCurrentIndex(combo->findData(11));
    auto* opacity = child<GUI::Param>(panel, "slOpacity");
    opacity->setValue(50);
    const std::array<int, 3> after = composite();
    const int cb[] = {200, 100, 50}, cs[] = {100, 150, 250};
    for (int i = 0; i < 3; ++i) {
        const double b = cb[i] / 255.0, s = cs[i] / 255.0;
        // For red, b is 200 and the product is 200 * 100 / 255 = 78.4, so the half mix is 139.2.
        // Green gives 79.4 and blue 49.5. The tolerance of 1 allows for 8-bit rounding.
        const double w3c = 0.5 * b + 0.5 * (b * s); // backdrop opaque: (1 - a) Cb + a B(Cb, Cs)
        EXPECT_NEAR(after[std::size_t(i)], w3c * 255, 1.0) << "channel " << i;
    }
    panel.accept(false);
    // Cancelling must also bring back the earlier pixels, not just the settings.
    EXPECT_EQ(composite(), before);
}

// Makes each combination of edits in a fresh panel and checks which keys the recorded command
// holds, which it lacks, and what the layer looks like afterwards.
TEST(BlendPanel, AcceptRecordsOneCommandPerChange)
{
    ensureApp();
    // The values are separate bits, so one case can ask for several edits at once.
    enum Change { Mode = 1, Channels = 2, Filter = 4, ResetActiveFilter = 8 };
    const struct {
        int changes;
        bool activeFilter;
        std::vector<const char*> keys;
        std::vector<const char*> absent;
    } cases[] = {
        {Mode,
         false,
         {"Combiner/Mode", "Combiner/OpacityCoeff", "Combiner/FillOpacity"},
         {"BlendChannels/Set", "CombinerFilter/remove"}},
        {Channels, false, {"BlendChannels/Set"}, {"Combiner/Mode"}},
        {Filter,
         false,
         {"CombinerFilter/ThisLayer/MinBeg", "CombinerFilter/UnderlyingLayer/MaxEnd"},
         {"CombinerFilter/remove"}},
        {Mode | Channels | Filter,
         false,
         {"Combiner/Mode", "BlendChannels/Set", "CombinerFilter/ThisLayer/MaxBeg"},
         {}},
        // Blend If never edited: the layer keeps its filter and so does a replay.
        {Mode, true, {"Combiner/Mode"}, {"CombinerFilter/remove", "CombinerFilter/ThisLayer/MinBeg"}},
        // Both ranges back to their defaults: the filter goes.
        {ResetActiveFilter, true, {"CombinerFilter/remove"}, {"CombinerFilter/ThisLayer/MinBeg"}},
    };
    for (const auto& c : cases) {
        WorkSpace::ptr_t ws = workspace(twoLayers(kSetRGB | kA), true);
        if (c.activeFilter) {
            LayerCombinerFilter::ptr_t f(new LayerCombinerFilter());
            f->ThisLayer = {0, 0, 100, 200};
            layerOf(ws, 2)->SetCombinerFilter(f);
        }
        // Kept to compare addresses: a committed edit leaves another document in the workspace,
        // while a rollback brings this one back.
        const DocumentData* before = ws->Document().get();
        CombinerUI panel(layerOf(ws, 2));
        // Connected before the first edit, so no command can be missed.
        const std::shared_ptr<Record> record = recordOf(panel);
        panel.start(ws.get());
        if (c.changes & Mode) {
            auto* combo = child<QComboBox>(panel, "cbBlendMode");
            combo->setCurrentIndex(combo->findData(30));
        }
        if (c.changes & Channels)
            child<QCheckBox>(panel, "checkBoxCh2")->click();
        if (c.changes & (Filter | ResetActiveFilter)) {
            auto* mine = child<GUI::RangeGradientSlider>(panel, "slThisLayer");
            // The reset values 0, 0, 1, 1 stand for 0, 0, 255, 255, the default range that filters
            // nothing.
            mine->setValues(c.changes & Filter ? std::vector<float>{0.1f, 0.2f, 0.8f, 0.9f}
                                               : std::vector<float>{0, 0, 1, 1});
            emit mine->defferedValueChanged();
        }
        panel.accept(true);
        EXPECT_FALSE(ws->History().InTransaction());
        EXPECT_NE(ws->Document().get(), before) << c.changes;
        const Record& bag = *record;
        // Fatal when missing, because the lookup with at() below would throw.
        ASSERT_TRUE(bag.count(QStringLiteral("command"))) << c.changes;
        EXPECT_EQ(bag.at(QStringLiteral("command")).toString(), QStringLiteral("SetLayerBlendParams"));
        for (const char* k : c.keys)
            EXPECT_TRUE(bag.count(QLatin1String(k))) << c.changes << " " << k;
        for (const char* k : c.absent)
            EXPECT_FALSE(bag.count(QLatin1String(k))) << c.changes << " " << k;
        const Layer& after = *ws->Document()->FindLayer(2);
        if (c.changes & ResetActiveFilter) {
            ASSERT_TRUE(bag.count(QStringLiteral("CombinerFilter/remove")));
            EXPECT_EQ(bag.at(QStringLiteral("CombinerFilter/remove")).toBool(), true);
            EXPECT_FALSE(after.CombinerFilter());
        }
        // An edit elsewhere in the panel must not drop a Blend If filter the layer already had.
        if (c.activeFilter && !(c.changes & ResetActiveFilter)) {
            EXPECT_TRUE(after.CombinerFilter());
        }
        if (c.changes & Channels) {
            ASSERT_TRUE(bag.count(QStringLiteral("BlendChannels/Set")));
            // The second box is G, so unchecking it leaves red and blue. The set is recorded by
            // channel names, not as a number.
            EXPECT_EQ(bag.at(QStringLiteral("BlendChannels/Set")).toString(), QStringLiteral("Red|Blue"));
        }
    }

    // Closing without a change rolls back, also with ok.
    WorkSpace::ptr_t ws = workspace(twoLayers(kSetRGB | kA), true);
    const DocumentData* before = ws->Document().get();
    CombinerUI panel(layerOf(ws, 2));
    const std::shared_ptr<Record> record = recordOf(panel);
    panel.start(ws.get());
    child<GUI::Param>(panel, "slOpacity")->setValue(100); // the value it had
    panel.accept(true);
    // The same address shows that the rollback returned the original document and not an equal
    // copy.
    EXPECT_EQ(ws->Document().get(), before);
    EXPECT_TRUE(record->empty());
}

// Checks the code and channel mask that each kind of edit sends to the scene graph. The edits
// build on each other, so their order is part of the test.
TEST(BlendPanel, InvalidationCodes)
{
    ensureApp();
    const auto calls = [](const WorkSpace::ptr_t& ws) -> QStringList& {
        return static_cast<SceneGraphStandIn*>(ws->SceneGraph())->Calls();
    };
    const auto updates = [&](const WorkSpace::ptr_t& ws) {
        QStringList out;
        for (const QString& c : calls(ws))
            if (c.startsWith(QStringLiteral("UpdateLayerNode")))
                out << c;
        // Clearing after each read means that an expectation sees the requests of its own edit and
        // none from before.
        calls(ws).clear();
        return out;
    };
    WorkSpace::ptr_t ws = workspace(twoLayers(kSetRGB | kA), true);
    CombinerUI panel(layerOf(ws, 2));
    panel.start(ws.get());
    // Drops whatever starting the panel has logged.
    calls(ws).clear();
    auto* combo = child<QComboBox>(panel, "cbBlendMode");
    auto* opacity = child<GUI::Param>(panel, "slOpacity");
    combo->setCurrentIndex(combo->findData(11));
    EXPECT_EQ(updates(ws), QStringList{"UpdateLayerNode(2,-2,0x201c)"});
    combo->setCurrentIndex(combo->findData(3));
    EXPECT_EQ(updates(ws), QStringList{"UpdateLayerNode(2,-3,0x201c)"});
    opacity->setValue(40);
    // The mode is still 3 from the previous step, and the code stays -3. The mask now lacks the
    // colour bits 0x1c that the mode changes carried.
    EXPECT_EQ(updates(ws), QStringList{"UpdateLayerNode(2,-3,0x2000)"});
    child<GUI::Param>(panel, "slFill")->setValue(30);
    EXPECT_EQ(updates(ws), QStringList{"UpdateLayerNode(2,-4,0x201c)"});
    child<QCheckBox>(panel, "checkBoxCh1")->click();
    // One box touches one channel: 0x4 is the lowest of the three bits in 0x1c.
    EXPECT_EQ(updates(ws), QStringList{"UpdateLayerNode(2,-2,0x4)"});
    panel.accept(false);

    // A group leaves Pass Through: -4, and it gets a Normal combiner.
    WorkSpace::ptr_t gws = workspace(twoLayers(kSetRGB | kA, groupLayer(5)), true);
    CombinerUI group(layerOf(gws, 5));
    group.start(gws.get());
    calls(gws).clear();
    auto* gcombo = child<QComboBox>(group, "cbBlendMode");
    gcombo->setCurrentIndex(gcombo->findData(2));
    EXPECT_EQ(updates(gws), QStringList{"UpdateLayerNode(5,-4,0x201c)"});
    // The group had no combiner while it was Pass Through, so choosing a mode has to create one.
    EXPECT_EQ(gws->Document()->FindLayer(5)->Combiner()->Mode(), 2);
    group.accept(true);
}
