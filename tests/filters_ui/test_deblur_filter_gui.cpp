// The deblur filter on a real workspace and image window: its settings and
// presets in an in-memory store, its panel as a user drives it, and the job
// protocol of preview box and full result. The neural stage runs through a
// stand-in network: these tests check the protocol, never the restoration.
#include "FilterFixture.h"
#include "gui/EnglishTexts.h"
#include "gui/ScaledShots.h"

#include "document/workspace/UndoRedo.h"
#include "filters/deblur/LumidorPresets.h"
#include "filters/ui/Lumidor.h"
#include "filters/wholeimage/CalcThread.h"
#include "filters/wholeimage/WholeImageRuns.h"
#include "document/ui/EvalProgressBar.h"
#include "gpu/GPUWidget.h"
#include "gui/VeltrinComboBox.h"
#include "gui/VeltrinParam.h"
#include "kernel/Settings.h"
#include "style/StyleServices.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using namespace FilterTest;
using namespace Veltrin::Filters;
using namespace Veltrin::Document::Filters;

// Named: the fixtures below hold its types.
namespace DeblurFilterTesting {

const DeblurTileNetwork standIn = [](const DeblurTile& t, float* out) -> std::optional<std::string> {
    for (int i = 0; i < t.width * t.height * 3; ++i)
        out[i] = t.fine[i] * 0.9f + 0.03f;
    return std::nullopt;
};

// The filter with its evaluations counted, and a result run that can be
// made to wait for a cancel or to throw.
class CountingLumidor : public Lumidor {
public:
    CountingLumidor() { Evaluation().setNetwork(standIn); }
    bool EvaluatePreviewBox(const IRect& rect, PixelPlane& out, BaseProgressData* progress) override
    {
        ++previews;
        return Lumidor::EvaluatePreviewBox(rect, out, progress);
    }
    bool EvaluateResult(const IRect& rect, BaseProgressData* progress) override
    {
        ++results;
        if (throwOnResult)
            throw std::runtime_error("boom");
        if (waitForCancel) {
            running = true;
            while (!progress->isCancelled())
                QThread::msleep(5);
            return false;
        }
        return Lumidor::EvaluateResult(rect, progress);
    }
    bool Settled() const { return !IsBusy() && CurrentRequest() == NoRequest; }

    std::atomic<int> previews{0};
    std::atomic<int> results{0};
    std::atomic<bool> running{false};
    bool waitForCancel = false;
    bool throwOnResult = false;
};

// Answers the next modal question with Yes.
void answerYes()
{
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* box = modal->findChild<QDialogButtonBox*>())
                box->button(QDialogButtonBox::Yes)->click();
    });
}

// Types a value into a row's spin box and confirms it, as a user does.
void type(VeltrinParam* row, int value)
{
    row->spinBox()->setValue(value);
    QTest::keyClick(row->spinBox(), Qt::Key_Return);
}

QStringList captured;
void capture(QtMsgType, const QMessageLogContext&, const QString& text) { captured << text; }

} // namespace DeblurFilterTesting

using namespace DeblurFilterTesting;

class DeblurFilterTest : public FilterFixture {
protected:
    // A new filter with the store's settings, its panel built.
    CountingLumidor& Make()
    {
        lumidor = new CountingLumidor();
        ref = WorkSpaceFilter::ptr_t(lumidor);
        lumidor->LoadSettings(Group(), false);
        lumidor->MakePropertyUI();
        return *lumidor;
    }
    // Saves the filter's settings and drops it, as the end of a run does.
    void Restart()
    {
        SettingsGroupRW group = Group();
        lumidor->SaveSettings(group, false);
        if (ws)
            ws->SetFilter({});
        ref = {};
        Make();
    }
    SettingsGroupRW Group()
    {
        return SettingsGroupRW(&store, lumidor ? lumidor->SettingsPath() : "Filters/Parameters/Lumidor");
    }
    // Binds the filter to the fixture's window and waits for its first preview.
    void Bind()
    {
        ASSERT_EQ(lumidor->CanApply(ws.get()), QString());
        ws->SetFilter(ref);
        ASSERT_TRUE(QTest::qWaitFor([this] { return lumidor->previews > 0 && lumidor->Settled(); }, 10000));
    }
    bool Settle()
    {
        return QTest::qWaitFor([this] { return lumidor->Settled(); }, 20000);
    }
    const LumidorPanelForm& Form() const { return lumidor->Form(); }
    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        FilterFixture::TearDown();
    }

    SettingsMap store;
    CountingLumidor* lumidor = nullptr;
};

namespace {

void clickGroup(QGroupBox* box)
{
    // The check box of a flat group box sits at its top left.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
}

} // namespace

TEST_F(DeblurFilterTest, WithoutSettingsThePanelSelectsDefaultAiWithBothPaths)
{
    Make();
    EXPECT_EQ(lumidor->CurrentPreset(), 0);
    EXPECT_EQ(Form().comboPresets->currentText(), "Default AI");
    EXPECT_TRUE(lumidor->UiParams().Use_AI);
    EXPECT_TRUE(lumidor->UiParams().Use_TA);
    EXPECT_FALSE(Form().savePreset->isEnabled());
    EXPECT_FALSE(Form().deletePreset->isEnabled());
    EXPECT_EQ(lumidor->PresetList().size(), kLumidorBuiltinCount);
    EXPECT_EQ(lumidor->PreviewSize(), 300);
}

TEST_F(DeblurFilterTest, PresetsSaveUnderNewNamesDeleteAndComeBack)
{
    qputenv("VELTRIN_UNATTENDED", "0");
    Make();
    // A change on a built-in preset proposes a copy.
    type(Form().radius, 8);
    EXPECT_TRUE(lumidor->PresetChanged());
    EXPECT_EQ(Form().comboPresets->currentText(), "Default AI (1)");
    QTest::mouseClick(Form().savePreset, Qt::LeftButton);
    ASSERT_EQ(lumidor->PresetList().size(), kLumidorBuiltinCount + 1);
    EXPECT_EQ(lumidor->PresetList().last().name, "Default AI (1)");
    EXPECT_EQ(lumidor->CurrentPreset(), kLumidorBuiltinCount);
    EXPECT_TRUE(Form().deletePreset->isEnabled());

    // Deleting the last user preset lands on the last built-in, not on the separator.
    answerYes();
    QTest::mouseClick(Form().deletePreset, Qt::LeftButton);
    EXPECT_EQ(lumidor->PresetList().size(), kLumidorBuiltinCount);
    EXPECT_EQ(Form().comboPresets->currentText(), "Total Sharpen");
    EXPECT_EQ(lumidor->UiParams().DetFine, 35);
    qputenv("VELTRIN_UNATTENDED", "1");

    // An edited state returns under the name the user typed.
    type(Form().levelOfDetail, 44);
    Form().comboPresets->setEditText("Work in progress");
    Restart();
    EXPECT_TRUE(lumidor->PresetChanged());
    EXPECT_EQ(Form().comboPresets->currentText(), "Work in progress");
    EXPECT_EQ(Form().levelOfDetail->value(), 44);
    EXPECT_EQ(lumidor->UiParams().DetFine, 44);
    EXPECT_TRUE(Form().savePreset->isEnabled());
}

TEST_F(DeblurFilterTest, AnUnparsableUserPresetCostsNoOther)
{
    {
        SettingsGroupRW presets(Group(), "Presets");
        PresetParams one("One"), three("Three");
        one.setInt(fourCharCode("sKRa"), 2);
        three.setInt(fourCharCode("sKRa"), 9);
        presets.setValue("UserNewPresetCount", 3);
        presets.setValue("UserNewPreset1", one.toString());
        presets.setValue("UserNewPreset2", "no preset at all");
        presets.setValue("UserNewPreset3", three.toString());
        presets.setValue("UserNewCurrentPreset", kLumidorBuiltinCount + 1);
    }
    Make();
    ASSERT_EQ(lumidor->PresetList().size(), kLumidorBuiltinCount + 2);
    EXPECT_EQ(lumidor->PresetList()[kLumidorBuiltinCount].name, "One");
    EXPECT_EQ(lumidor->PresetList()[kLumidorBuiltinCount + 1].name, "Three");
    EXPECT_EQ(Form().radius->value(), 9) << "the stored current preset is applied";
    Restart();
    const SettingsGroupRO saved(Group(), "Presets");
    EXPECT_EQ(saved.value("UserNewPresetCount").toInt(), 2);
    EXPECT_FALSE(saved.contains("UserNewPreset3")) << "keys are numbered from 1 on every save";
    PresetParams second;
    ASSERT_TRUE(second.fromString(saved.value("UserNewPreset2").toString()));
    EXPECT_EQ(second.name, "Three");
}

TEST_F(DeblurFilterTest, PreviewSizeKeepsTheRowsRange)
{
    Make();
    struct Case {
        int stored;
        int read;
    } cases[] = {{350, 350}, {800, 800}, {200, 200}, {1000, 1000}, {199, 300}, {1001, 300}, {-64, 300}, {512, 512}};
    for (const Case& c : cases) {
        SettingsGroupRW group = Group();
        LumidorPreviewSize::save(group, c.stored);
        Make();
        EXPECT_EQ(lumidor->PreviewSize(), c.read) << c.stored;
    }
    // A size the user sets survives a restart.
    type(Form().previewSize, 350);
    EXPECT_EQ(lumidor->PreviewSize(), 350);
    Restart();
    EXPECT_EQ(lumidor->PreviewSize(), 350);
    EXPECT_EQ(Form().previewSize->value(), 350);
}

TEST_F(DeblurFilterTest, HostRecordBlock)
{
    Make();
    // Before any result the coded fields are those of the zero record,
    // sanitized; the block keeps its fields without a code.
    LumidorParams block = LumidorParams::recordDefaults();
    block.ar = 7;
    block.Darken = 55;
    lumidor->GetRecord(block);
    EXPECT_EQ(block.Radius, LumidorParams::RadiusRange.min);
    EXPECT_EQ(block.Levels_deblur, LumidorParams::LevelsRange.min);
    EXPECT_FALSE(block.Use_AI);
    EXPECT_TRUE(block.Use_TA);
    EXPECT_FALSE(block.DeNoise);
    EXPECT_EQ(block.ar, 7);
    EXPECT_EQ(block.Darken, 55);
    EXPECT_FALSE(lumidor->ResultShown());
    EXPECT_FALSE(lumidor->ResultSaved());

    // A record in is sanitized and shown on the panel, whatever the panel held.
    LumidorParams in = LumidorParams::recordDefaults();
    in.Radius = 7;
    in.DetFine = 999;
    lumidor->SetRecord(in);
    LumidorParams shown;
    lumidor->PanelToParams(shown);
    EXPECT_EQ(shown.Radius, 7);
    EXPECT_EQ(shown.DetFine, 50) << "sanitized";
    EXPECT_FALSE(shown.Use_AI);
    EXPECT_TRUE(shown.Use_TA);
    EXPECT_EQ(shown.Levels_deblur, 5);

    EXPECT_EQ(lumidor->PreviewSize(), 300);
    lumidor->SetPreviewSize(450);
    EXPECT_EQ(lumidor->PreviewSize(), 450);
    EXPECT_EQ(Form().previewSize->value(), 450);
    lumidor->SetPreviewSize(5000);
    EXPECT_EQ(lumidor->PreviewSize(), LumidorPreviewSize::kDefault);
    lumidor->MarkResultSaved();
    EXPECT_TRUE(lumidor->ResultSaved());
}

TEST_F(DeblurFilterTest, PanelKeepsOnePathAndItsBlendingRowsChangeNothing)
{
    Make();
    // Classic only: unticking its group ticks the neural one.
    lumidor->ParamsToPanel(LumidorParams::recordDefaults());
    ASSERT_FALSE(Form().aiGroup->isChecked());
    Form().taGroup->show();
    QWidget* panel = lumidor->PropertyUI();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    clickGroup(Form().taGroup);
    EXPECT_FALSE(Form().taGroup->isChecked());
    EXPECT_TRUE(Form().aiGroup->isChecked());
    EXPECT_TRUE(lumidor->UiParams().Use_AI);
    EXPECT_FALSE(Form().radius->isEnabled());
    EXPECT_TRUE(Form().apSigma->isEnabled());
    clickGroup(Form().aiGroup);
    EXPECT_TRUE(Form().taGroup->isChecked());
    EXPECT_FALSE(Form().aiGroup->isChecked());
    EXPECT_TRUE(Form().radius->isEnabled());
    EXPECT_FALSE(Form().apSigma->isEnabled());

    // The blending rows, when shown, mark the preset changed but never reach the record.
    lumidor->my_comboPresets_changed(0);
    Form().grpBlending->show();
    type(Form().mixDarken, 5);
    type(Form().mixLighten, 95);
    EXPECT_TRUE(lumidor->PresetChanged());
    EXPECT_EQ(lumidor->UiParams().Darken, 80);
    EXPECT_EQ(lumidor->UiParams().Lighten, 21);
}

TEST_F(DeblurFilterTest, PanelModeTwoHidesAndDisconnectsRunAndOkCancel)
{
    Open({200, 150}, {200, 150});
    Make();
    lumidor->SetPanelMode(2);
    EXPECT_TRUE(Form().widgetInnerCtrl->isHidden());
    Bind();
    const int results = lumidor->results;
    Form().btnRun->click();
    Form().buttonBox->button(QDialogButtonBox::Ok)->click();
    QTest::qWait(100);
    EXPECT_EQ(lumidor->results, results);
    EXPECT_GT(lumidor->IsolationGroupId(), 0) << "OK of the panel is not connected";
    lumidor->SetPanelMode(1);
    EXPECT_FALSE(Form().widgetInnerCtrl->isHidden());
    Form().btnRun->click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return lumidor->results > 0 && lumidor->Settled(); }, 20000));
}

TEST_F(DeblurFilterTest, PreviewAndResultJobs)
{
    Open({360, 280}, {360, 280});
    Make();
    lumidor->ParamsToPanel(LumidorParams::recordDefaults()); // classic only: the whole-image run agrees
    lumidor->OnFilterValueChanged(true);
    Bind();
    EXPECT_EQ(window->GetSplitMode(), 1);
    EXPECT_EQ(window->GetSplitTabbedIndex(), 1);
    EXPECT_EQ(window->GetTool(), &lumidor->PreviewTool());
    EXPECT_EQ(lumidor->PreviewTool().Rect(), (IRect{30, 0, 330, 280})) << "centred, 300 wide, the image's height";
    EXPECT_EQ(lumidor->PreviewPlane().size(), (ISize{300, 280}));

    // An unchanged preview shows again without a job; a moved box runs one.
    const int previews = lumidor->previews;
    lumidor->RequestPreview();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(lumidor->previews, previews);
    // A double click left of the box centres it there, kept inside the image.
    GPU::FastViewport* shown = window->GetCurrentViewport();
    ASSERT_EQ(shown, window->GetSlaveViewport());
    const DPoint at = window->ImageToViewport({20.5, 140.5});
    const IRect& area = shown->ViewportRect();
    GPU::GPUWidget* gpu = window->GetGPUWidget();
    const QPoint local(int(at.x) + area.left, int(at.y) + area.top);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(local), QPointF(gpu->mapToGlobal(local)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(gpu, &click);
    EXPECT_EQ(lumidor->PreviewTool().Rect(), (IRect{0, 0, 300, 280}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lumidor->previews == previews + 1 && lumidor->Settled(); }, 10000));

    // Tab 0 computes the full result once and writes it into the layer.
    EXPECT_EQ(Colour(Pixels(), Pixels().rect()), Colour(original, Pixels().rect()));
    window->SetSplitTabbedIndex(0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lumidor->results == 1 && lumidor->Settled(); }, 20000));
    EXPECT_TRUE(lumidor->ResultShown());
    EXPECT_NE(Colour(Pixels(), Pixels().rect()), Colour(original, Pixels().rect()));
    window->SetSplitTabbedIndex(1, true);
    window->SetSplitTabbedIndex(0, true);
    QTest::qWait(100);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(lumidor->results, 1) << "no parameter changed";
    LumidorParams result = LumidorParams::zeroed();
    lumidor->GetRecord(result);
    EXPECT_EQ(result.Radius, 5);
    EXPECT_TRUE(lumidor->ResultShown());

    // The layer holds what the whole-image run gives for the same record.
    Veltrin::CalcThread whole;
    PixelPlane expected(original);
    wholeImageDeblur(whole, &original, &expected, LumidorParams::recordDefaults());
    whole.start();
    ASSERT_TRUE(whole.wait(60000));
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(Colour(Pixels(), Pixels().rect()), Colour(expected, Pixels().rect()));

    // The classic preview box matches the result away from the box's edge.
    lumidor->switchToPreview();
    ASSERT_TRUE(Settle());
    const int reach = 4 * (5 + 2) + 4; // twice each guided filter's radius, at both levels
    const IRect inner{reach, reach, 300 - reach, 280 - reach};
    EXPECT_EQ(Colour(lumidor->PreviewPlane(), inner), Colour(Pixels(), inner));
}

TEST_F(DeblurFilterTest, CancellingTheResultKeepsTheLayerAndGivesTheToolBack)
{
    Open({240, 180}, {240, 180});
    Make();
    Bind();
    lumidor->waitForCancel = true;
    ASSERT_EQ(window->GetTool(), &lumidor->PreviewTool());
    Form().btnRun->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lumidor->running.load(); }, 10000));
    EXPECT_EQ(window->GetTool(), nullptr) << "the result runs without a tool";
    ASSERT_NE(lumidor->ProgressBar(), nullptr);
    QPushButton* cancel = lumidor->ProgressBar()->CancelButtonWidget();
    ASSERT_TRUE(QTest::qWaitFor([cancel] { return cancel->isVisible(); }, 5000)) << "the result's bar shows at once";
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(lumidor->ResultShown());
    EXPECT_EQ(Colour(Pixels(), Pixels().rect()), Colour(original, Pixels().rect()));
    EXPECT_EQ(window->GetTool(), &lumidor->PreviewTool());
    EXPECT_EQ(window->GetSplitTabbedIndex(), 1);
}

TEST_F(DeblurFilterTest, SplitModeTwoComputesTheFullResult)
{
    Open({200, 150}, {200, 150});
    Make();
    Bind();
    window->SetSplitMode(2, window->GetSplitDirection());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lumidor->results == 1 && lumidor->Settled(); }, 20000));
    EXPECT_TRUE(lumidor->ResultShown());
    // A parameter change there computes nothing until asked.
    type(Form().sharpness, 3);
    QTest::qWait(100);
    EXPECT_EQ(lumidor->results, 1);
}

TEST_F(DeblurFilterTest, AThrowingEvaluationEndsTheJobWithItsMessage)
{
    Open({200, 150}, {200, 150});
    Make();
    Bind();
    lumidor->throwOnResult = true;
    captured.clear();
    qInstallMessageHandler(capture);
    lumidor->OnCalcResult();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lumidor->results == 1 && lumidor->Settled(); }, 10000));
    qInstallMessageHandler(nullptr);
    EXPECT_TRUE(captured.filter("Evaluation error boom").size() == 1) << qPrintable(captured.join('\n'));
    EXPECT_FALSE(lumidor->ResultShown());
    EXPECT_EQ(Colour(Pixels(), Pixels().rect()), Colour(original, Pixels().rect()));
    // The job goes on serving requests.
    lumidor->throwOnResult = false;
    lumidor->OnCalcResult();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lumidor->results == 2 && lumidor->Settled(); }, 20000));
    EXPECT_TRUE(lumidor->ResultShown());
}

TEST_F(DeblurFilterTest, CancelDropsTheGroupAndOkKeepsIt)
{
    Open({200, 150}, {200, 150});
    Make();
    Bind();
    window->SetSplitTabbedIndex(0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lumidor->results == 1 && lumidor->Settled(); }, 20000));
    Form().buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(lumidor->IsolationGroupId(), 0);
    ws->SetFilter({});
    EXPECT_EQ(Colour(Pixels(), Pixels().rect()), Colour(original, Pixels().rect()));

    Make();
    Bind();
    window->SetSplitTabbedIndex(0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lumidor->results == 1 && lumidor->Settled(); }, 20000));
    const std::vector<uint8_t> result = Colour(Pixels(), Pixels().rect());
    Form().buttonBox->button(QDialogButtonBox::Ok)->click();
    ws->SetFilter({});
    EXPECT_EQ(Colour(Pixels(), Pixels().rect()), result);
    EXPECT_NE(result, Colour(original, Pixels().rect()));
}

// The panel and the palette in a light and a dark theme at the interface
// scales, saved under <build>/filters-screens.
class DeblurScreens : public FilterFixture, public ::testing::WithParamInterface<double> {};

TEST_P(DeblurScreens, PanelAndToolPalette)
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
        Lumidor filter;
        QWidget* panel = filter.MakePropertyUI();
        std::unique_ptr<QWidget> palette(filter.MakeToolPalette());
        panel->show();
        palette->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(palette.get()));
        QTest::qWait(50);
        EXPECT_FALSE(filter.Form().btnRun->icon().isNull());
        for (QToolButton* button : palette->findChildren<QToolButton*>())
            EXPECT_FALSE(button->icon().isNull()) << qPrintable(button->property("veltrinIcon").toString());
        const auto shot = [&](const char* what) {
            return QStringLiteral("%1/%2-%3-%4.png").arg(dir, what, theme).arg(int(scale * 100));
        };
        EXPECT_TRUE(sizes.shoot(panel, QStringLiteral("deblur-panel-%1").arg(QLatin1String(theme)), scale,
                                shot("deblur-panel")));
        EXPECT_TRUE(sizes.shoot(palette.get(), QStringLiteral("deblur-tools-%1").arg(QLatin1String(theme)), scale,
                                shot("deblur-tools")));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DeblurScreens, ::testing::Values(1.0, 1.5, 2.0));

TEST_F(DeblurFilterTest, RefusesMasksAndOtherChannelSets)
{
    Open({120, 90}, {120, 90});
    Make();
    struct Case {
        ChannelSet working;
        const char* reason;
    } cases[] = {
        {kSetRGB | channelBit(kChAlpha), ""},
        {kSetRGB | channelBit(kChMask), "Not applicable to the mask"},
        {channelBit(kChRed) | channelBit(kChGreen), "Not applicable to current channel set"},
    };
    for (const Case& c : cases) {
        graph->working = c.working;
        EXPECT_EQ(lumidor->CanApply(ws.get()), QString::fromLatin1(c.reason)) << c.working;
    }
}
