// The rulers, the corner's origin tool, the guide tool, the info popup and
// the guides dialog switched on in an image window on the test display,
// driven with synthetic events as the rulers themselves forward them, with
// screenshots at 100 % and 200 % interface scale.
#include "../gpu/GpuTestApp.h"
#include "ViewShot.h"
#include "dataview/GuideTool.h"
#include "dataview/Guidelines.h"
#include "dataview/GuidelinesUI.h"
#include "dataview/GuidelinesUIForm.h"
#include "dataview/ImageWindow.h"
#include "dataview/MeasureUnits.h"
#include "dataview/MouseInfoPanel.h"
#include "dataview/Rulers.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/QImageConversion.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleServices.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Veltrin;
using namespace Veltrin::DataView;
using GPU::FastViewport;

namespace {

// The document side of the guide tool, recording its commits.
class RecordingGuideTool : public GuideTool {
public:
    void CommitGuides(const QString& name) override { commits.push_back(name); }
    bool CanStartDrag() override { return allow; }
    std::vector<QString> commits;
    bool allow = true;
};

// Messages of the unattended message boxes.
QStringList* capturedMessages = nullptr;
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (capturedMessages)
        capturedMessages->push_back(text);
}

class RulersGUI : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gpuTestApp();
        qRegisterMetaType<DPoint>("Veltrin::DPoint");
        qRegisterMetaType<ISize>("Veltrin::ISize");
        QImage source(1000, 700, QImage::Format_ARGB32);
        QPainter p(&source);
        QLinearGradient g(0, 0, 1000, 700);
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(1, QColor(220, 180, 60));
        p.fillRect(source.rect(), g);
        p.end();
        DataStorage::PixelPlane plane;
        ASSERT_TRUE(DataStorage::setPlaneFromQImage(plane, source, false, true));
        image = new DataStorage::DataPyramid(plane);
    }
    static void TearDownTestSuite()
    {
        delete image;
        image = nullptr;
    }
    void Open(double scale = 1.0)
    {
        // A large screen allows the interface scale 2.
        Style::setScreenSizeOverride(QSize(2560, 1440));
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), scale);
        window = std::make_unique<ImageWindow>();
        model = window->GetGuidelines();
        model->SetRulersVisible(true);
        model->SetRulerDrag(true);
        model->SetGuideTool(&tool);
        window->resize(900, 640);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        gpu = window->GetGPUWidget();
        master = window->GetMasterViewport();
        master->ConnectSource(image, {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
        window->resize(901, 640);
        QTest::qWait(30);
        ASSERT_TRUE(window->IsViewportReady());
        ASSERT_TRUE(model->HorizontalRuler()->isVisible());
    }
    void SetUp() override { Open(); }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i)
            if (FastViewport* v = window->GetViewport(i); v && v->IsConnected(image))
                v->DisconnectSource(image);
        window.reset();
        Style::setScreenSizeOverride(QSize());
    }
    // Zoom and the image point shown at the viewport's top left.
    void View(double zoom, DPoint topLeft)
    {
        window->SetImageZoom(zoom, false);
        const ISize s = master->GetSize();
        window->SetImagePivot({topLeft.x + s.width / 2.0 / zoom, topLeft.y + s.height / 2.0 / zoom}, false);
        QTest::qWait(20);
    }
    QPoint GlobalOfImage(DPoint p) const
    {
        const DPoint v = master->ImageToViewport(p);
        const IRect& r = master->ViewportRect();
        return gpu->mapToGlobal(QPoint(int(std::lround(v.x)) + r.left, int(std::lround(v.y)) + r.top));
    }
    static void Send(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers mods = {})
    {
        QCursor::setPos(global);
        QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, mods);
        QApplication::sendEvent(w, &e);
    }
    // A drag that starts on a widget (ruler or corner) and ends at a global point.
    void Drag(QWidget* from, QPoint startLocal, const std::vector<QPoint>& path, Qt::KeyboardModifiers mods = {})
    {
        Send(from, QEvent::MouseButtonPress, from->mapToGlobal(startLocal), Qt::LeftButton, Qt::LeftButton, mods);
        for (const QPoint& g : path)
            Send(from, QEvent::MouseMove, g, Qt::NoButton, Qt::LeftButton, mods);
        Send(from, QEvent::MouseButtonRelease, path.back(), Qt::LeftButton, Qt::NoButton, mods);
        QTest::qWait(5);
    }
    // The window with what OpenGL drew in its view.
    QImage WindowShot()
    {
        QImage shot = window->grab().toImage();
        const QImage view = ViewShot(gpu, {master, window->GetSlaveViewport()});
        QPainter p(&shot);
        p.drawImage(gpu->mapTo(window.get(), QPoint(0, 0)), view);
        return shot;
    }
    static void Save(const QImage& image, const QString& name)
    {
        const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/dataview-screens");
        QDir().mkpath(dir);
        EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    static DataStorage::DataPyramid* image;
    RecordingGuideTool tool;
    std::unique_ptr<ImageWindow> window;
    Guidelines* model = nullptr;
    GPU::GPUWidget* gpu = nullptr;
    FastViewport* master = nullptr;
};

DataStorage::DataPyramid* RulersGUI::image = nullptr;

// ---- scale table ----

TEST(RulerScaleTable, StepsDivisionsAndFaultyK)
{
    struct Case {
        int units;
        double K;
        double labelStep, spacing;
        int divisions, subdivisions;
        bool minor;
    };
    const Case cases[] = {
        {kUnitPixels, 1, 50, 50, 5, 2, true},    // labels every 50, ticks every 10 and 5
        {kUnitPixels, 0.1, 500, 50, 5, 2, true}, // g 700 once divided: multiplier 10
        {kUnitInches, 72, 1, 72, 4, 4, true},    // quarter and sixteenth inches, 4.5 px apart
        {kUnitPercent, 10, 5, 50, 5, 1, false},  // 1000 px on screen: every 5 %, ticks per percent
        {kUnitPoints, 1, 50, 50, 3, 4, true},    // points: (36, 3, 4) is the largest step <= 70... see below
        {kUnitPicas, 30, 1, 30, 4, 3, false},    // step 1 of picas: (4, 3)
    };
    for (const Case& c : cases) {
        RulerScale s;
        ASSERT_TRUE(ComputeRulerScale(c.units, c.K, 1.0, &s)) << c.units << " " << c.K;
        if (c.units == kUnitPoints) {
            // g = 70 lies between 36 and 72: the entry (36, 3, 4).
            EXPECT_EQ(s.labelStep, 36);
            EXPECT_EQ(s.divisions, 3);
            EXPECT_EQ(s.subdivisions, 4);
            continue;
        }
        EXPECT_DOUBLE_EQ(s.labelStep, c.labelStep) << c.units << " " << c.K;
        EXPECT_DOUBLE_EQ(s.labelSpacing, c.spacing);
        EXPECT_EQ(s.divisions, c.divisions);
        EXPECT_EQ(s.subdivisions, c.subdivisions);
        EXPECT_EQ(s.minorTicks, c.minor);
    }
    // A K that is zero, tiny enough to overflow, negative or not a number
    // draws no scale instead of converting an undefined integer.
    for (double K : {0.0, -1.0, 1e-320, std::numeric_limits<double>::infinity(), std::nan("")}) {
        RulerScale s;
        EXPECT_FALSE(ComputeRulerScale(kUnitPixels, K, 1.0, &s)) << K;
    }
    RulerScale tiny;
    ASSERT_TRUE(ComputeRulerScale(kUnitPixels, 1e-290, 1.0, &tiny));
    EXPECT_GT(tiny.labelSpacing, 1);
}

TEST(RulerScaleTable, UnsignedLabelsAroundTheOrigin)
{
    RulerScale s;
    ASSERT_TRUE(ComputeRulerScale(kUnitPixels, 1, 1.0, &s));
    const auto labels = RulerLabels({1, 120, 400, 0}, s);
    ASSERT_GE(labels.size(), 5u);
    // One label before the view: -150 at -29, then -100, -50, 0 at the
    // origin (121, one ruler pixel right of viewport 120) and 50.
    EXPECT_DOUBLE_EQ(labels[0].position, -29);
    EXPECT_DOUBLE_EQ(labels[0].value, -150);
    EXPECT_DOUBLE_EQ(labels[3].position, 121);
    EXPECT_DOUBLE_EQ(labels[3].value, 0);
    EXPECT_DOUBLE_EQ(labels[4].value, 50);
    EXPECT_LT(labels.back().position, 401);
}

// ---- the rendered ruler ----

TEST_F(RulersGUI, RenderedTicksFollowTheTable)
{
    struct Case {
        const char* name;
        int units;
        double zoom;
        int divisions;
    };
    for (const Case c : {Case{"pixels-zoom1", kUnitPixels, 1.0, 5}, Case{"pixels-zoom01", kUnitPixels, 0.1, 5},
                         Case{"inches-72dpi", kUnitInches, 1.0, 4}}) {
        RulerStyle style = model->GetRulerStyle();
        style.units = c.units;
        model->SetRulerStyle(style);
        model->SetResolution(72, 72);
        View(c.zoom, {0, 0});
        Ruler* ruler = model->HorizontalRuler();
        const auto parts = ruler->Parts();
        ASSERT_EQ(parts.size(), 1u);
        RulerScale s;
        ASSERT_TRUE(ComputeRulerScale(c.units, parts[0].K, 1.0, &s));
        ASSERT_EQ(s.divisions, c.divisions);
        const QImage shot = ruler->grab().toImage();
        Save(shot, QStringLiteral("ruler-%1").arg(QString::fromLatin1(c.name)));
        const QRgb marks = style.marks.rgb(), background = style.background.rgb();
        const int h = shot.height();
        int checked = 0;
        for (const RulerLabel& label : RulerLabels(parts[0], s)) {
            const int X = int(std::trunc(label.position));
            if (X < 2 || X + s.labelSpacing >= shot.width() - 2)
                continue;
            // The label line runs the full height.
            EXPECT_EQ(shot.pixel(X, 1), marks) << c.name << " label at " << X;
            const double major = s.labelSpacing / s.divisions;
            for (int j = 1; j < s.divisions; ++j) {
                const int t = int(std::lround(j * major + X));
                EXPECT_EQ(shot.pixel(t, h - 2), marks) << c.name << " major tick " << t;
                EXPECT_EQ(shot.pixel(t, h - int(4 * 1.0)), marks);
            }
            if (s.minorTicks) {
                const int t = int(std::lround(X + major / s.subdivisions));
                EXPECT_EQ(shot.pixel(t, h - 2), marks) << c.name << " minor tick " << t;
                EXPECT_EQ(shot.pixel(t, h - 4), background);
            }
            ++checked;
        }
        EXPECT_GE(checked, 2) << c.name;
        if (c.units == kUnitPixels && c.zoom == 1.0) {
            // Labels every 50 viewport pixels with the value 0 at the image's left edge.
            EXPECT_DOUBLE_EQ(s.labelSpacing, 50);
        }
    }
}

TEST_F(RulersGUI, PercentAndSplitRuler)
{
    RulerStyle style = model->GetRulerStyle();
    style.units = kUnitPercent;
    model->SetRulerStyle(style);
    View(1.0, {-20, -20});
    const auto parts = model->HorizontalRuler()->Parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_NEAR(parts[0].K, 10, 1e-9); // the image is 1000 pixels wide on screen
    RulerScale s;
    ASSERT_TRUE(ComputeRulerScale(kUnitPercent, parts[0].K, 1.0, &s));
    EXPECT_EQ(s.labelStep, 5);

    style.units = kUnitPixels;
    model->SetRulerStyle(style);
    window->SetSplitMode(3, 0);
    QTest::qWait(30);
    const auto split = model->HorizontalRuler()->Parts();
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[1].offset, split[0].extent + 3);
    EXPECT_EQ(model->VerticalRuler()->Parts().size(), 1u);
    const QImage shot = model->HorizontalRuler()->grab().toImage();
    Save(shot, QStringLiteral("ruler-split"));
    // The three pixels before the second part carry no tick.
    for (int x = split[1].offset - 3; x < split[1].offset; ++x)
        EXPECT_EQ(shot.pixel(x, shot.height() - 2), style.background.rgb()) << x;
}

// ---- origin tool ----

TEST_F(RulersGUI, OriginToolSnapsReadsOutAndResets)
{
    View(1.0, {0, 0});
    CornerWidget* corner = model->Corner();
    const QPoint c(corner->width() / 2, corner->height() / 2);
    // Control: tens of image pixels.
    Drag(corner, c, {GlobalOfImage({100, 100}), GlobalOfImage({137, 64})}, Qt::ControlModifier);
    EXPECT_EQ(model->Origin(), (IPoint{130, 60}));
    EXPECT_FALSE(window->IsTemporaryToolActive());

    // The readout while dragging, in inches at 72 dpi.
    RulerStyle style = model->GetRulerStyle();
    style.units = kUnitInches;
    model->SetRulerStyle(style);
    model->SetResolution(72, 72);
    Send(corner, QEvent::MouseButtonPress, corner->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton);
    Send(corner, QEvent::MouseMove, GlobalOfImage({144, 36}), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    MouseInfoPanel* panel = model->GetInfoPanel(false);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    auto* label = qobject_cast<QLabel*>(panel->Content());
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->text().contains(QStringLiteral(">2in<"))) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QStringLiteral(">0.5in<"))) << label->text().toStdString();
    Save(panel->grab().toImage(), QStringLiteral("origin-readout"));
    // Released outside the viewport: the origin stays.
    const QPoint outside = gpu->mapToGlobal(QPoint(-30, 40));
    Send(corner, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    Send(corner, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(model->Origin(), (IPoint{130, 60}));
    EXPECT_FALSE(panel->isVisible());

    // Near the image's left edge snapping pulls to 0; Alt switches it off.
    Drag(corner, c, {GlobalOfImage({3, 50})});
    EXPECT_EQ(model->Origin().x, 0);
    Drag(corner, c, {GlobalOfImage({3, 50})}, Qt::AltModifier);
    EXPECT_EQ(model->Origin(), (IPoint{3, 50}));

    // A double click resets the origin.
    QTest::mouseDClick(corner, Qt::LeftButton, {}, c);
    EXPECT_EQ(model->Origin(), (IPoint{0, 0}));
}

// ---- guide tool ----

TEST_F(RulersGUI, GuideDraggedOutOfTheVerticalRuler)
{
    View(1.0, {0, 0});
    QSignalSpy assistant(window.get(), &ImageWindow::InternalAssistantChanged);
    ASSERT_FALSE(model->GuidesVisible());
    Ruler* ruler = model->VerticalRuler();
    const QPoint start(ruler->width() / 2, 200);
    Drag(ruler, start, {GlobalOfImage({50, 200}), GlobalOfImage({120, 210}), GlobalOfImage({240.4, 220})});
    ASSERT_EQ(model->GetGuides().size(), 1u);
    const Guide& g = model->GetGuides()[0];
    EXPECT_DOUBLE_EQ(g.x, 240);
    EXPECT_DOUBLE_EQ(g.y, 350); // half the image height
    EXPECT_FLOAT_EQ(g.angle, 90);
    EXPECT_EQ(tool.commits, std::vector<QString>{QStringLiteral("New Guidelines")});
    EXPECT_TRUE(model->GuidesVisible());
    EXPECT_GE(assistant.count(), 1);
    EXPECT_FALSE(window->IsTemporaryToolActive());
    EXPECT_FALSE(model->GetInfoPanel(false)->isVisible());

    // The same place again: a duplicate adds nothing and commits nothing.
    Drag(ruler, start, {GlobalOfImage({120, 210}), GlobalOfImage({240, 220})});
    EXPECT_EQ(model->GetGuides().size(), 1u);
    EXPECT_EQ(tool.commits.size(), 1u);

    // Released over the ruler: the guide lies outside the view.
    Drag(ruler, start, {GlobalOfImage({120, 210}), ruler->mapToGlobal(QPoint(3, 250))});
    EXPECT_EQ(model->GetGuides().size(), 1u);

    // Escape in the middle of the drag.
    Send(ruler, QEvent::MouseButtonPress, ruler->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton);
    Send(ruler, QEvent::MouseMove, GlobalOfImage({300, 210}), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(tool.IsDragging());
    EXPECT_TRUE(model->GetInfoPanel(false)->isVisible());
    Save(WindowShot(), QStringLiteral("guide-drag"));
    QTest::keyClick(ruler, Qt::Key_Escape);
    EXPECT_FALSE(tool.IsDragging());
    EXPECT_FALSE(window->IsTemporaryToolActive());
    Send(ruler, QEvent::MouseButtonRelease, GlobalOfImage({300, 210}), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(model->GetGuides().size(), 1u);
    EXPECT_EQ(tool.commits.size(), 1u);

    // A workspace that is busy refuses the drag.
    tool.allow = false;
    Drag(ruler, start, {GlobalOfImage({400, 210})});
    EXPECT_EQ(model->GetGuides().size(), 1u);
}

TEST_F(RulersGUI, ControlRoundsAHorizontalGuideToTens)
{
    View(5.0, {0, 100});
    Ruler* ruler = model->HorizontalRuler();
    const QPoint target = GlobalOfImage({60, 137.6});
    const IRect& r = master->ViewportRect();
    const DPoint back = master->ViewportToImage(
        {double(gpu->mapFromGlobal(target).x() - r.left), double(gpu->mapFromGlobal(target).y() - r.top)});
    ASSERT_NEAR(back.y, 137.6, 0.1);
    Drag(ruler, QPoint(300, ruler->height() / 2), {GlobalOfImage({60, 120}), target}, Qt::ControlModifier);
    ASSERT_EQ(model->GetGuides().size(), 1u);
    EXPECT_DOUBLE_EQ(model->GetGuides()[0].y, 130);
    EXPECT_DOUBLE_EQ(model->GetGuides()[0].x, 500);
    EXPECT_FLOAT_EQ(model->GetGuides()[0].angle, 0);
}

TEST_F(RulersGUI, LockedGuidesRefuseTheDrag)
{
    View(1.0, {0, 0});
    QStringList messages;
    capturedMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    model->SetLocked(true);
    Ruler* ruler = model->VerticalRuler();
    Drag(ruler, QPoint(ruler->width() / 2, 200), {GlobalOfImage({200, 200})});
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;
    EXPECT_TRUE(model->GetGuides().empty());
    EXPECT_TRUE(tool.commits.empty());
    EXPECT_TRUE(messages.join(QLatin1Char('\n')).contains(QStringLiteral("Guidelines is locked")));
    EXPECT_FALSE(tool.DraggedLine().Flags() & GPU::Decoration::kVisible);
}

TEST_F(RulersGUI, EdgeScrollingOnlyAfterEnteringTheImage)
{
    View(4.0, {100, 100});
    Ruler* ruler = model->VerticalRuler();
    const DPoint pivot = window->GetImagePivot();
    Send(ruler, QEvent::MouseButtonPress, ruler->mapToGlobal(QPoint(ruler->width() / 2, 200)), Qt::LeftButton,
         Qt::LeftButton);
    // Still over the ruler: nothing scrolls.
    Send(ruler, QEvent::MouseMove, ruler->mapToGlobal(QPoint(2, 210)), Qt::NoButton, Qt::LeftButton);
    QTest::qWait(120);
    EXPECT_FALSE(tool.EdgeScrollArmed());
    EXPECT_EQ(window->GetImagePivot().x, pivot.x);
    // Into the image, then back out past the left edge: the view scrolls.
    Send(ruler, QEvent::MouseMove, gpu->mapToGlobal(QPoint(80, 210)), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(tool.EdgeScrollArmed());
    Send(ruler, QEvent::MouseMove, gpu->mapToGlobal(QPoint(-4, 210)), Qt::NoButton, Qt::LeftButton);
    // The scroll timer's first tick can come late on a loaded machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->GetImagePivot().x < pivot.x; }, 5000));
    QTest::keyClick(ruler, Qt::Key_Escape);
    Send(ruler, QEvent::MouseButtonRelease, gpu->mapToGlobal(QPoint(-4, 210)), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(model->GetGuides().empty());
}

// ---- info popup ----

TEST(MouseInfoPanelPlacement, ScreenEdges)
{
    const QRect screen(0, 0, 1600, 1200);
    const QSize panel(120, 40);
    // 50 pixels from the right edge: pushed left to the edge - 1 and, with room, below the cursor.
    const QPoint right = MouseInfoPanel::Place({1550, 600}, screen, panel, -10);
    EXPECT_EQ(right.x() + panel.width(), screen.right() - 1);
    EXPECT_EQ(right.y(), 600 + 5 - 40 + 40);
    // At the very top: raised to the top + 2.
    EXPECT_EQ(MouseInfoPanel::Place({400, 0}, screen, panel, -10), QPoint(410, 2));
    // Plain placement: 10 right, bottom 5 below the cursor.
    EXPECT_EQ(MouseInfoPanel::Place({400, 600}, screen, panel, -10), QPoint(410, 565));
    // No room below at the bottom-right corner: it stays above.
    const QPoint corner = MouseInfoPanel::Place({1590, 1190}, screen, panel, -10);
    EXPECT_EQ(corner, QPoint(1599 - 1 - 120, 1155));
    // A positive offset goes below and right.
    EXPECT_EQ(MouseInfoPanel::Place({400, 600}, screen, panel, 8), QPoint(408, 608));
}

// ---- guides dialog ----

class GuidesDialogGUI : public RulersGUI {
protected:
    void OpenDialog()
    {
        dialog = std::make_unique<GuidelinesUI>();
        spy = std::make_unique<QSignalSpy>(dialog.get(), &GuidelinesUI::hide);
        dialog->Show(nullptr, window->mapToGlobal(QPoint(100, 100)), nullptr, nullptr, model);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->Popup()));
        f = dialog->Form();
    }
    void Press(QDialogButtonBox::StandardButton b) { f->buttonBox->button(b)->click(); }
    // A value entered into a field (the field reports it at once when it
    // does not hold the focus).
    static void Enter(VeltrinSpinBoxDbl* field, double value)
    {
        field->spinBox()->clearFocus();
        field->spinBox()->setValue(value);
    }
    std::unique_ptr<GuidelinesUI> dialog;
    std::unique_ptr<QSignalSpy> spy;
    Ui::GuidelinesUIClass* f = nullptr;
};


TEST_F(GuidesDialogGUI, OkCancelAndUndoTexts)
{
    model->SetGuides({Guide(100, 350, 90), Guide(500, 50, 0)});
    OpenDialog();
    EXPECT_EQ(f->tblGuidelines->count(), 2);
    EXPECT_EQ(f->tblGuidelines->item(0)->text(), QStringLiteral("100.0"));
    EXPECT_EQ(f->tblGuidelines->item(1)->text(), QStringLiteral("50.0"));
    Save(dialog->Popup()->grab().toImage(), QStringLiteral("guides-dialog"));
    Press(QDialogButtonBox::Ok);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(0).toInt(), 0); // nothing changed

    // Add, then Cancel: the list comes back.
    OpenDialog();
    Enter(f->eA, 0);
    Enter(f->eY, 77);
    ASSERT_TRUE(f->bnAdd->isEnabled());
    f->bnAdd->click();
    EXPECT_EQ(model->GetGuides().size(), 3u);
    EXPECT_EQ(dialog->UndoText(), QStringLiteral("New Guidelines"));
    // A horizontal guide gets the image centre's x.
    EXPECT_DOUBLE_EQ(model->GetGuides()[2].x, 500);
    EXPECT_DOUBLE_EQ(model->GetGuides()[2].y, 77);
    Press(QDialogButtonBox::Cancel);
    EXPECT_EQ(spy->last().at(0).toInt(), 0);
    EXPECT_EQ(model->GetGuides().size(), 2u);

    // Delete alone, then add and delete.
    OpenDialog();
    f->tblGuidelines->setCurrentRow(1);
    f->bnDel->click();
    EXPECT_EQ(dialog->UndoText(), QStringLiteral("Delete Guideline"));
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(spy->last().at(0).toInt(), 1);
    EXPECT_EQ(model->GetGuides().size(), 1u);
    OpenDialog();
    Enter(f->eA, 90);
    Enter(f->eX, 321);
    f->bnAdd->click();
    f->tblGuidelines->setCurrentRow(1);
    f->bnDel->click();
    EXPECT_EQ(dialog->UndoText(), QStringLiteral("Changing Guidelines"));
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(spy->last().at(0).toInt(), 0); // back to the same list
}

TEST_F(GuidesDialogGUI, AngleFieldAndButtonStates)
{
    model->SetGuides({Guide(100, 350, 90), Guide(500, 50, 0)});
    OpenDialog();
    // 90 degrees with x 100: Y is disabled and the vertical guide is selected.
    Enter(f->eX, 100);
    Enter(f->eA, 90);
    EXPECT_FALSE(f->eY->isEnabled());
    EXPECT_TRUE(f->eX->isEnabled());
    EXPECT_EQ(f->tblGuidelines->currentRow(), 0);
    EXPECT_FALSE(f->bnAdd->isEnabled());
    EXPECT_TRUE(f->bnDel->isEnabled());

    // Select the horizontal guide, then move away from it: Add and Change.
    f->tblGuidelines->setCurrentRow(1);
    EXPECT_FALSE(f->eX->isEnabled());
    EXPECT_DOUBLE_EQ(f->eY->value(), 50);
    Enter(f->eY, 60);
    EXPECT_EQ(f->tblGuidelines->currentRow(), -1);
    EXPECT_TRUE(f->bnAdd->isEnabled());
    EXPECT_TRUE(f->bnChange->isEnabled());
    EXPECT_FALSE(f->bnDel->isEnabled());
    f->bnChange->click();
    EXPECT_DOUBLE_EQ(model->GetGuides()[1].y, 60);
    EXPECT_EQ(f->tblGuidelines->item(1)->text(), QStringLiteral("60.0"));
    EXPECT_EQ(dialog->UndoText(), QStringLiteral("Changing Guidelines"));

    // An angle from a caller beyond the range is brought into it in one step.
    dialog->on_finalized_A(270);
    Enter(f->eX, 5), Enter(f->eY, 6);
    dialog->on_finalized_A(1e300);
    dialog->on_finalized_A(std::numeric_limits<double>::infinity());
    f->tblGuidelines->setCurrentRow(-1);
    dialog->on_finalized_A(270);
    f->bnAdd->click();
    EXPECT_FLOAT_EQ(model->GetGuides().back().angle, -90);

    // Locked: OK turns into Cancel and the list comes back.
    model->SetLocked(true);
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(spy->last().at(0).toInt(), 0);
    EXPECT_EQ(model->GetGuides().size(), 2u);
    EXPECT_DOUBLE_EQ(model->GetGuides()[1].y, 50);
}

// ---- screenshots at both scales ----

class RulersAtScale : public RulersGUI, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {}
};

TEST_P(RulersAtScale, Screenshot)
{
    Open(GetParam());
    View(1.0, {-30, -20});
    model->SetGuides({Guide(200, 350, 90), Guide(500, 300, 0)});
    model->SetGuidesVisible(true);
    model->SetOrigin({100, 100});
    model->RepaintRulers(true);
    QTest::qWait(50);
    EXPECT_EQ(model->HorizontalRuler()->height(), int(13 * GetParam()));
    EXPECT_EQ(model->VerticalRuler()->width(), int(13 * GetParam()));
    EXPECT_EQ(model->HorizontalRuler()->x(), model->Corner()->x() + model->Corner()->width());
    const int percent = int(GetParam() * 100);
    Save(WindowShot(), QStringLiteral("rulers-window-%1").arg(percent));
    Save(model->HorizontalRuler()->grab().toImage(), QStringLiteral("rulers-horizontal-%1").arg(percent));
    Save(model->VerticalRuler()->grab().toImage(), QStringLiteral("rulers-vertical-%1").arg(percent));
}

INSTANTIATE_TEST_SUITE_P(Scales, RulersAtScale, ::testing::Values(1.0, 2.0));

} // namespace
