// The tool table, the tool choice (asking the window's controller) and the
// context panel on real widgets:
// texts per mode, which option controls each tool shows, the brush
// settings they write, the history brush's refusal, and the panel's
// Escape, Return, Default and placement at the screen's edge.
#include "filters_ui/FilterFixture.h"
#include "gui/EnglishTexts.h"
#include "gui/ScaledShots.h"
#include "product/window/parts/ContextPanel.h"
#include "product/ControllerRig.h"
#include "product/window/parts/ToolChooser.h"
#include "product/window/parts/ToolTable.h"

#include "gui/PowerParam.h"
#include "gui/ToolPalette.h"
#include "gui/VeltrinParam.h"
#include "gui/VeltrinSlider.h"
#include "kernel/Settings.h"
#include "product/strokes/DataUtils.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

using namespace Veltrin;

namespace {

struct StubTool : DataView::AbstractTool {};

class ToolButtonsTest : public FilterTest::FilterFixture {
protected:
    void SetUp() override
    {
        Style::applyStyle(Style::createStyle(QStringLiteral("DarkStyle")), 1.0);
        auto* layout = new QVBoxLayout(&window);
        controls.penSize = new PowerParam(&window);
        controls.penHard = new VeltrinParam(&window);
        controls.strength = new VeltrinParam(&window);
        controls.eraseModeRow = new QWidget(&window);
        auto* row = new QHBoxLayout(controls.eraseModeRow);
        auto* label = new QLabel(QStringLiteral("Erase mode"), controls.eraseModeRow);
        controls.eraseMode = new QComboBox(controls.eraseModeRow);
        row->addWidget(label);
        row->addWidget(controls.eraseMode);
        fillEraseModeCombo(controls.eraseMode, label->text());
        controls.protectRed = new QCheckBox(&window);
        controls.protectBlue = new QCheckBox(&window);
        controls.penSize->setText(QStringLiteral("Size"));
        controls.penHard->setText(QStringLiteral("Hardness"));
        controls.strength->setText(QStringLiteral("Strength"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{controls.penSize, controls.penHard, controls.strength,
                                             controls.eraseModeRow, controls.protectRed, controls.protectBlue})
            layout->addWidget(w);
        toolFrame = new QFrame(&window);
        // At its own size, as the product's tool column holds it.
        layout->addWidget(toolFrame, 0, Qt::AlignLeft | Qt::AlignTop);
        tools = makeToolTable(toolFrame, controls, strokes, {&pen, &history, &hand, &zoom},
                              [this](bool checked) { choose(checked, qobject_cast<QAction*>(sender())); });
        rig.controller.setMode(ModeNumber::Deblur);
        rig.load();
        chooser = std::make_unique<ToolChooser>(tools, controls, strokes, rig.controller, nullptr);
        QObject::connect(chooser.get(), &ToolChooser::viewToolChosen,
                         [this](DataView::AbstractTool* t) { viewTool = t; });
        QObject::connect(chooser.get(), &ToolChooser::afterTabWanted, [this] { ++afterTabs; });
        QObject::connect(chooser.get(), &ToolChooser::cursorChanged, [this] { ++cursorRefreshes; });
        window.resize(300, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The window's toolBtnClick: the action that sent the signal.
    QObject* sender() const { return currentSender; }
    void choose(bool checked, QAction* action) { last = chooser->choose(checked, action, nullptr); }
    void applyToolValues() { chooser->applyValues(); }
    // The mode's filter has its full result.
    void setFullResult(bool on) { rig.filter(ModeNumber::Deblur).full = on; }
    // A click on the tool's action, as its button or a palette gives it.
    ToolChooser::Outcome click(int id)
    {
        currentSender = tools.at(id).action;
        tools.at(id).action->trigger();
        currentSender = nullptr;
        return last;
    }

    QWidget window;
    ToolControls controls;
    QFrame* toolFrame = nullptr;
    ControllerTest::ControllerRig rig;
    DataUtils& strokes = rig.strokes;
    StubTool pen, history, hand, zoom;
    ToolTable tools;
    std::unique_ptr<ToolChooser> chooser;
    QObject* currentSender = nullptr;
    ToolChooser::Outcome last = ToolChooser::Outcome::Ignored;
    DataView::AbstractTool* viewTool = &zoom;
    int cursorRefreshes = 0, afterTabs = 0;
};

} // namespace

TEST_F(ToolButtonsTest, TextsIconsAndPalettes)
{
    struct Text {
        int mode, id;
        const char* name;
    } const texts[] = {
        {1, kToolBluePen, "Effect Area"},
        {1, kToolRedPen, "No Effect Area"},
        {1, kToolEraser, "Eraser"},
        {4, kToolBluePen, "Blue Pen"},
        {4, kToolRedPen, "Red Pen"},
        {5, kToolBluePen, "Blue Pen"},
        {5, kToolRedPen, "Red Pen"},
        {4, kToolHistoryBrush, "History Brush"},
        {1, kToolHistoryBrush, "History Brush"},
        {2, kToolHand, "Hand Tool"},
        {1, kToolZoom, "Zoom Tool"},
    };
    for (const Text& t : texts) {
        retranslateTools(tools, t.mode);
        EXPECT_EQ(tools.at(t.id).action->text(), QLatin1String(t.name)) << t.mode << " " << t.id;
        EXPECT_FALSE(tools.at(t.id).action->statusTip().isEmpty());
    }
    EXPECT_EQ(toolHint(tools.at(kToolRedPen), 1),
              QCoreApplication::translate("LumidorTools", "btnNoEffectArea_HINT"));
    EXPECT_EQ(toolHint(tools.at(kToolRedPen), 4), QCoreApplication::translate("BlurTools", "btnRedPen_HINT"));

    // The erase-mode combo's data by item.
    ASSERT_EQ(controls.eraseMode->count(), 3);
    for (const auto& [item, data] : {std::pair{0, 0}, {1, 3}, {2, 1}})
        EXPECT_EQ(controls.eraseMode->itemData(item).toInt(), data);
    EXPECT_EQ(controls.eraseMode->windowTitle(), QStringLiteral("Erase mode"));

    // The tool frame's buttons in order, each bound to its action; icons drawn in both themes.
    const QStringList names{"btnPenBlur", "btnPenRed", "btnPenErase", "btnHistTool", "btnHandTool", "btnZoomTool"};
    const auto buttons = toolFrame->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(buttons[i]->objectName(), names[i]);
        EXPECT_EQ(buttons[i]->minimumSize(), QSize(29, 29));
        EXPECT_EQ(buttons[i]->focusPolicy(), Qt::NoFocus);
    }
    for (const char* theme : {"DarkStyle", "VeltrinStyle"}) {
        Style::applyStyle(Style::createStyle(QString::fromLatin1(theme)), 1.0);
        for (const char* icon : {"tools/pencil_red", "tools/pencil_blue", "tools/erase", "tools/history_brush"}) {
            const QImage image = Style::icon(QString::fromLatin1(icon)).pixmap(20, 20).toImage();
            ASSERT_FALSE(image.isNull()) << theme << " " << icon;
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 128;
            EXPECT_GT(opaque, 20) << theme << " " << icon;
        }
    }

    // The deblur palette gets the pens at 1 to 3 and the history brush at 4;
    // the lens palettes only the history brush, at 1.
    for (const bool withPens : {true, false}) {
        GUI::ToolPalette palette("test");
        palette.addAction(new QAction(QStringLiteral("first"), &palette));
        palette.addAction(new QAction(QStringLiteral("last"), &palette));
        EXPECT_EQ(addToolsToPalette(tools, &palette, 1, withPens), withPens ? 5 : 2);
        const QList<QAction*> a = palette.actions();
        if (withPens) {
            EXPECT_EQ(a.indexOf(tools.at(kToolBluePen).action), 1);
            EXPECT_EQ(a.indexOf(tools.at(kToolRedPen).action), 2);
            EXPECT_EQ(a.indexOf(tools.at(kToolEraser).action), 3);
            EXPECT_EQ(a.indexOf(tools.at(kToolHistoryBrush).action), 4);
        } else {
            EXPECT_EQ(a.indexOf(tools.at(kToolRedPen).action), -1);
            EXPECT_EQ(a.indexOf(tools.at(kToolHistoryBrush).action), 1);
        }
        EXPECT_EQ(a.last()->text(), QStringLiteral("last"));
        EXPECT_FALSE(palette.isMovable());
    }
}

TEST_F(ToolButtonsTest, ChoosingToolsShowsTheirControlsAndWritesTheirBrushes)
{
    // The size row follows each tool's own range; the erase row shows for the eraser only.
    struct Case {
        int id, maximum;
        bool eraseRow, hardRows;
    } const cases[] = {
        {kToolRedPen, 300, false, false}, {kToolEraser, 1000, true, false}, {kToolBluePen, 300, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(click(c.id), ToolChooser::Outcome::Chosen);
        int lo = 0, hi = 0, knee = 0;
        controls.penSize->range(lo, hi, knee);
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, c.maximum) << c.id;
        EXPECT_EQ(controls.eraseModeRow->isVisible(), c.eraseRow) << c.id;
        EXPECT_EQ(controls.penHard->isVisible(), c.hardRows);
        EXPECT_EQ(viewTool, &pen);
        // Exactly one tool checked.
        int checked = 0;
        for (auto& [id, e] : tools)
            checked += e.action->isChecked();
        EXPECT_EQ(checked, 1);
        EXPECT_EQ(checkedTool(tools)->id, c.id);
    }

    // An eraser protecting both colours shows "erase only red strokes" (data 3).
    strokes.erasePen.redProtect = strokes.erasePen.blueProtect = true;
    click(kToolEraser);
    EXPECT_EQ(controls.eraseMode->currentData().toInt(), 3);
    // The controls go into the eraser's brush: size and erase mode.
    int refreshes = cursorRefreshes;
    controls.penSize->setValue(240);
    controls.eraseMode->setCurrentIndex(2);
    applyToolValues();
    EXPECT_EQ(strokes.erasePen.size.value, 240);
    EXPECT_TRUE(strokes.erasePen.redProtect);
    EXPECT_FALSE(strokes.erasePen.blueProtect);
    EXPECT_EQ(cursorRefreshes, refreshes + 1);

    // The history brush before a full result: refused, the view keeps its tool.
    refreshes = cursorRefreshes;
    EXPECT_EQ(click(kToolHistoryBrush), ToolChooser::Outcome::Refused);
    EXPECT_FALSE(tools.at(kToolHistoryBrush).action->isChecked());
    EXPECT_EQ(viewTool, &pen);
    EXPECT_EQ(checkedTool(tools)->id, kToolEraser);
    // With a result: its three rows, the After tab, its brush written.
    setFullResult(true);
    EXPECT_EQ(click(kToolHistoryBrush), ToolChooser::Outcome::Chosen);
    EXPECT_EQ(viewTool, &history);
    EXPECT_EQ(afterTabs, 1);
    EXPECT_TRUE(controls.penHard->isVisible());
    EXPECT_TRUE(controls.strength->isVisible());
    EXPECT_FALSE(controls.eraseModeRow->isVisible());
    refreshes = cursorRefreshes;
    controls.penHard->setValue(80);
    controls.strength->setValue(30);
    applyToolValues();
    EXPECT_EQ(strokes.historyBrush.hardness.value, 80);
    EXPECT_EQ(strokes.historyBrush.opacity.value, 30);
    EXPECT_EQ(cursorRefreshes, refreshes + 1);

    // Unchecking leaves the view without a tool; without a document a
    // chosen tool is checked but given to no view.
    currentSender = tools.at(kToolHistoryBrush).action;
    tools.at(kToolHistoryBrush).action->trigger();
    EXPECT_EQ(last, ToolChooser::Outcome::Cleared);
    EXPECT_EQ(viewTool, nullptr);
    ControllerTest::ControllerRig noImage;
    chooser = std::make_unique<ToolChooser>(tools, controls, noImage.strokes, noImage.controller, nullptr);
    QObject::connect(chooser.get(), &ToolChooser::viewToolChosen,
                     [this](DataView::AbstractTool* t) { viewTool = t; });
    viewTool = &zoom;
    EXPECT_EQ(click(kToolHand), ToolChooser::Outcome::Chosen);
    EXPECT_EQ(viewTool, nullptr);
    EXPECT_TRUE(tools.at(kToolHand).action->isChecked());
    EXPECT_EQ(chooser->choose(true, nullptr, nullptr), ToolChooser::Outcome::Ignored);
}

TEST_F(ToolButtonsTest, ContextPanelEscapeReturnDefaultAndPlacement)
{
    ContextPanel panel(&window, tools, [this] { applyToolValues(); });
    EXPECT_EQ(panel.make(), nullptr); // no tool checked
    click(kToolHand);
    EXPECT_EQ(panel.make(), nullptr); // no option controls
    click(kToolRedPen);
    controls.penSize->setValue(20);
    applyToolValues();

    // The panel's size row drives the window's at once; Escape puts it back.
    const auto openAndDrag = [&](int value) -> QWidget* {
        panel.exec(window.mapToGlobal(QPoint(40, 40)));
        QWidget* p = panel.panel();
        EXPECT_TRUE(p && QTest::qWaitForWindowExposed(p));
        auto* row = qobject_cast<PowerParam*>(panel.controls().value(0));
        EXPECT_TRUE(row);
        if (!row)
            return p;
        row->slider()->setValue(row->positionForValue(value));
        EXPECT_EQ(controls.penSize->value(), value);
        return p;
    };
    QPointer<QWidget> shown = openAndDrag(120);
    applyToolValues();
    EXPECT_EQ(strokes.redPen.size.value, 120);
    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_EQ(controls.penSize->value(), 20);
    EXPECT_EQ(strokes.redPen.size.value, 20);
    EXPECT_EQ(panel.panel(), nullptr);
    QTest::qWait(20);
    EXPECT_TRUE(shown.isNull()); // deleted; the next opening builds a fresh one

    shown = openAndDrag(150);
    QTest::keyClick(shown, Qt::Key_Return);
    EXPECT_EQ(controls.penSize->value(), 150);
    EXPECT_EQ(strokes.redPen.size.value, 150);
    EXPECT_EQ(panel.panel(), nullptr);

    // Default in the history brush's panel: its three default values.
    setFullResult(true);
    click(kToolHistoryBrush);
    controls.penSize->setValue(700);
    controls.penHard->setValue(10);
    controls.strength->setValue(15);
    applyToolValues();
    panel.exec(window.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(panel.panel() && panel.defaultButton());
    EXPECT_EQ(panel.controls().size(), 3);
    QTest::mouseClick(panel.defaultButton(), Qt::LeftButton);
    const BrushSettings defaults = BrushSettings::pen(100, 1000);
    EXPECT_EQ(controls.penSize->value(), defaults.size.defaultValue);
    EXPECT_EQ(controls.penHard->value(), defaults.hardness.defaultValue);
    EXPECT_EQ(controls.strength->value(), defaults.opacity.defaultValue);
    EXPECT_EQ(strokes.historyBrush.hardness.value, defaults.hardness.defaultValue);
    EXPECT_EQ(strokes.historyBrush.opacity.value, defaults.opacity.defaultValue);
    panel.accept(true);

    // Placement: moved left or up to end inside the area, never right or down.
    const QRect area(0, 0, 1000, 800);
    struct Place {
        QPoint cursor;
        QPoint expected;
    } const places[] = {{{100, 100}, {98, 98}},
                        {{990, 100}, {1000 - 1 - 250 - 1, 98}},
                        {{100, 790}, {98, 800 - 1 - 120 - 1}},
                        {{1, 1}, {-1, -1}}};
    for (const Place& p : places)
        EXPECT_EQ(ContextPanel::placement(p.cursor, {250, 120}, area), p.expected);
    // A real opening at the screen's bottom-right corner stays inside.
    click(kToolRedPen);
    const QRect available = window.screen()->availableGeometry();
    panel.exec(available.bottomRight() - QPoint(3, 3));
    ASSERT_TRUE(panel.panel());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.panel()));
    EXPECT_TRUE(available.contains(panel.panel()->frameGeometry())) << panel.panel()->frameGeometry().x();
    panel.accept(true);
}

TEST_F(ToolButtonsTest, ContextPanelAndToolFrameScreenshots)
{
    // The texts the product shows, not the source texts.
    const EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    setFullResult(true);
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/screenshots/window-parts");
    QDir().mkpath(dir);
    ScaledShots sizes;
    for (const double scale : {1.0, 1.5, 2.0}) {
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), scale);
        if (!tools.at(kToolHistoryBrush).action->isChecked())
            click(kToolHistoryBrush);
        ContextPanel panel(&window, tools, [this] { applyToolValues(); });
        panel.exec(window.mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(panel.panel());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.panel()));
        QTest::qWait(30);
        // Every row fits: the Default button lies inside the panel, below the rows.
        const QRect button = panel.defaultButton()->geometry();
        EXPECT_TRUE(panel.panel()->rect().contains(button));
        EXPECT_GT(button.top(), panel.controls().last()->geometry().bottom());
        EXPECT_TRUE(sizes.shoot(panel.panel(), QStringLiteral("context-panel"), scale,
                                QStringLiteral("%1/context-panel-%2.png").arg(dir).arg(int(scale * 100))));
        panel.accept(true);
        toolFrame->show();
        QTest::qWait(20);
        EXPECT_TRUE(sizes.shoot(toolFrame, QStringLiteral("tool-frame"), scale,
                                QStringLiteral("%1/tool-frame-%2.png").arg(dir).arg(int(scale * 100))));
    }
}
