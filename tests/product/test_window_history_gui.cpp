// The history brush in the product window, driven through the stand-in host
// as a user drives it: in each stroke mode its stroke paints the unprocessed
// image back into the full result, Undo and Redo (the buttons, Ctrl+Z and
// Ctrl+Y) step through its strokes bit for bit, and a mode switch or another
// image starts its history over; the Before pane beside it keeps showing the
// source. Also: a theme chosen in Options recolours the rulers at once, and
// the failures Start catches end it cancelled, each with its log line.
#include "ViewCheck.h"
#include "WindowDrive.h"

#include "datastorage/DataChannel.h"
#include "dataview/Guidelines.h"
#include "dataview/RulerScale.h"
#include "dataview/Rulers.h"
#include "document/model/RasterLayer.h"
#include "filters/ui/Lumidor.h"
#include "gui/PowerParam.h"
#include "gui/VeltrinParam.h"
#include "glue/ProductWindow.h"
#include "kernel/VeltrinExceptions.h"
#include "product/strokes/HistBrushEffect.h"
#include "product/window/WindowStart.h"
#include "product/window/parts/OptionsUI.h"
#include "ui_OptionsUI.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLoggingCategory>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

using Veltrin::DataStorage::DataChannel;
using Veltrin::DataStorage::PixelPlane;

// Every channel's elements, by channel id: two planes hold the same pixels
// exactly when these are equal.
std::map<int, std::vector<std::uint8_t>> planeBytes(const PixelPlane& p)
{
    std::map<int, std::vector<std::uint8_t>> out;
    for (int id = 1; id <= 25; ++id) {
        const DataChannel* c = p.channel(id);
        if (!c)
            continue;
        std::vector<std::uint8_t>& v = out[id];
        v.resize(std::size_t(c->width()) * c->height() * c->elementSize());
        getData(*c, c->rect(), v.data(), unsigned(c->width() * c->elementSize()));
    }
    return out;
}

// The single active layer's pixels, shared with the layer (a later change
// of the layer copies its tiles first, so the copy keeps what it holds).
PixelPlane resultPixels(PluginUI& w)
{
    const auto& ids = w.workSpaceRef().Active().ids;
    if (ids.size() != 1)
        return {};
    const auto& pixels = w.workSpaceRef().RasterPixels(int(ids[0]));
    return pixels ? *pixels : PixelPlane();
}

// A 16-bit red sample of a plane.
int redAt(const PixelPlane& p, QPoint at)
{
    const DataChannel* c = p.channel(DataStorage::kChRed);
    if (!c || c->elementSize() != 2)
        return -1;
    std::uint16_t v = 0;
    getData(*c, IRect(at.x(), at.y(), at.x() + 1, at.y() + 1), &v, 2);
    return v;
}

// The view's pixel of an image pixel, in viewport pixels.
QPoint viewPoint(GPU::FastViewport* v, QPoint image)
{
    const DPoint p = v->ImageToViewport({image.x() + 0.5, image.y() + 0.5});
    return QPoint(int(std::floor(p.x)), int(std::floor(p.y)));
}

bool viewShown(GPU::FastViewport* v) { return v && v->IsShown() && !v->ViewportRect().isEmpty(); }

// The window at 1100 x 760 with its top bar (an earlier test may leave it
// rolled up).
void openWide(PluginUI& w)
{
    w.resize(1100, 760);
    w.topRollup->setExpanded(true);
}

// The Before pane beside the After pane (the split into two copies), the
// strokes hidden: it shows the host's image, none of it black or ground.
// With a name, the window is saved under it too.
void expectBeforeShowsTheSource(PluginUI& w, const HostImage& input, const QString& name = {})
{
    const int split = w.mainView->GetSplitMode(), direction = w.mainView->GetSplitDirection();
    const bool strokes = w.btnShowStroke->isChecked();
    if (strokes)
        w.showStroke(false);
    w.mainView->SetSplitMode(3, 0);
    GPU::FastViewport* before = w.mainView->GetSlaveViewport();
    GPU::FastViewport* after = w.mainView->GetMasterViewport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewShown(before) && viewShown(after); }, 5000));
    QTest::qWait(200);
    const QImage shot = ViewShot(w.mainView->GetMultiViewport()->Widget(),
                                 {after, before, w.mainView->GetMultiViewport()->DividerViewport()});
    ASSERT_FALSE(shot.isNull());
    const ViewCheck c = checkViewport(shot, before, input);
    EXPECT_GT(c.samples, 200);
    EXPECT_LT(c.foreign, c.samples / 50) << "the Before pane shows black or the ground";
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(c.meanShot[ch], c.meanImage[ch], 6) << ch;
    EXPECT_GT(c.correlation, 0.9);
    if (!name.isEmpty()) {
        EXPECT_TRUE(windowShot(w).save(shotFolder() + QLatin1Char('/') + name));
    }
    w.mainView->SetSplitMode(split, direction);
    if (strokes)
        w.showStroke(true);
}

} // namespace

class WindowHistory : public WindowRun {};

// One window through the three stroke modes; in each: a red and a blue
// stroke, Run, a history-brush stroke, Undo, Redo, a switch to another mode
// and back; then a second Start with another image. The Undo and Redo
// buttons are checked at every step.
TEST_F(WindowHistory, TheHistoryBrushUndoesAndRedoesItsStrokesInEachStrokeMode)
{
    const HostImage input = rgba16(320, 240, false);
    const HostImage other = rgba16(200, 150, false);
    struct Case {
        int mode;
        int other; // the mode switched to and back from
        bool keys; // Undo and Redo by Ctrl+Z and Ctrl+Y, else by the buttons
    };
    const Case cases[] = {{4, 2, false}, {5, 1, true}, {1, 3, true}};
    int casesDone = 0;
    bool secondChecked = false;
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        openWide(w);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        DataUtils& u = w.strokes();
        ToolTable& tools = w.toolTable();
        QAction* history = tools.at(kToolHistoryBrush).action;
        const auto buttons = [&](bool undo, bool redo, const char* step, int mode) {
            EXPECT_EQ(w.btnUndo->isEnabled(), undo) << "mode " << mode << ": " << step;
            EXPECT_EQ(w.btnRedo->isEnabled(), redo) << "mode " << mode << ": " << step;
        };
        const auto settle = [&] { waitSettled(w, 100); };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mode);
            pickMode(w, c.mode);
            settle();
            if (c.mode == 1) {
                // The classic path: the test build has no network.
                auto* ai = w.findChild<QGroupBox*>(QStringLiteral("groupAI"));
                ASSERT_NE(ai, nullptr);
                if (ai->isChecked()) {
                    ai->setFocus();
                    QTest::keyClick(ai, Qt::Key_Space);
                }
                settle();
            }
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

            // Two strokes of the pens on the Before view, each case's own
            // (a stroke over one of the same colour would change nothing).
            const int row = 30 * casesDone;
            for (int id : {kToolRedPen, kToolBluePen}) {
                (id == kToolRedPen ? u.redPen : u.bluePen).size.value = 24;
                tools.at(id).action->trigger();
                ASSERT_EQ(w.mainView->GetTool(), w.strokeToolsRef().penTool());
                GPU::FastViewport* before = w.mainView->GetSlaveViewport();
                ASSERT_TRUE(QTest::qWaitFor([&] { return viewShown(before); }, 5000));
                QTest::qWait(100);
                const QPoint a = viewPoint(before, QPoint(100, (id == kToolRedPen ? 150 : 40) + row));
                const int count = u.strokeHistory.count();
                drag(w, before, {a, a + QPoint(40, 4), a + QPoint(80, 8), a + QPoint(120, 12)});
                ASSERT_TRUE(QTest::qWaitFor([&] { return u.strokeHistory.count() == count + 1; }, 10000)) << id;
                buttons(true, false, "after a pen stroke", c.mode);
            }
            settle();

            // Run: the full result, from which the history brush goes back.
            QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.hasFullResult(); }, 60000));
            settle();
            ASSERT_TRUE(QTest::qWaitFor([&] { return u.resultHistory.count() == 1; }, 5000));
            buttons(true, false, "after Run, a pen chosen", c.mode);

            history->trigger();
            ASSERT_TRUE(history->isChecked());
            ASSERT_EQ(w.mainView->GetTool(), w.strokeToolsRef().historyTool());
            buttons(false, false, "the history brush chosen", c.mode);
            const PixelPlane result = resultPixels(w);
            const PixelPlane source = u.histEffect->source();
            ASSERT_EQ(result.size(), ISize(input.width, input.height));
            ASSERT_EQ(source.size(), result.size());
            const auto resultBytes = planeBytes(result);

            // A stroke of the history brush down the image, across both
            // pens' strokes, on the After view.
            // Its size, hardness and strength typed into the Tool Options rows.
            for (const auto& [box, value] : {std::pair{w.toolsPenSize->spinBox(), 40},
                                             {w.toolsPenHard->spinBox(), 80},
                                             {w.toolsStrength->spinBox(), 100}}) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QString::number(value));
                QTest::keyClick(box, Qt::Key_Return);
            }
            ASSERT_EQ(u.historyBrush.size.value, 40);
            ASSERT_EQ(u.historyBrush.hardness.value, 80);
            ASSERT_EQ(u.historyBrush.opacity.value, 100);
            GPU::FastViewport* after = w.mainView->GetMasterViewport();
            ASSERT_TRUE(QTest::qWaitFor([&] { return viewShown(after); }, 5000));
            QTest::qWait(100);
            std::vector<QPoint> path;
            for (int y = 40; y <= 200; y += 20)
                path.push_back(viewPoint(after, QPoint(160, y)));
            drag(w, after, path);
            ASSERT_TRUE(QTest::qWaitFor([&] { return u.resultHistory.count() == 2; }, 10000));
            QTest::qWait(50);
            const PixelPlane stroked = resultPixels(w);
            int moved = 0;
            for (int y = 40; y <= 200; y += 10) {
                const QPoint p(160, y);
                const int r = redAt(result, p), s = redAt(stroked, p), h = redAt(source, p);
                ASSERT_GE(r, 0);
                // Inside the brush's hard core the history is back whole.
                EXPECT_LE(std::abs(s - h), 1) << y;
                moved += std::abs(r - h) > 1;
            }
            EXPECT_GT(moved, 3) << "the result under the stroke was the history already";
            // Away from the stroke nothing changed.
            EXPECT_EQ(redAt(stroked, QPoint(20, 120)), redAt(result, QPoint(20, 120)));
            const auto strokedBytes = planeBytes(stroked);
            buttons(true, false, "after a history-brush stroke", c.mode);
            const int strokeSteps = u.strokeHistory.count();

            // Undo, then Redo: by Ctrl+Z and Ctrl+Y or by the buttons.
            using Bytes = std::map<int, std::vector<std::uint8_t>>;
            struct Step {
                bool undo;
                int position; // in the brush's history
                const Bytes& pixels;
                const char* what;
            };
            for (const Step& step : {Step{true, 0, resultBytes, "after Undo: the result, bit for bit"},
                                     Step{false, 1, strokedBytes, "after Redo: the stroke, bit for bit"}}) {
                if (c.keys)
                    QTest::keyClick(&w, step.undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
                else
                    QTest::mouseClick(step.undo ? w.btnUndo : w.btnRedo, Qt::LeftButton);
                ASSERT_TRUE(QTest::qWaitFor([&] { return u.resultHistory.current() == step.position; }, 5000));
                EXPECT_TRUE(planeBytes(resultPixels(w)) == step.pixels) << step.what;
                buttons(!step.undo, step.undo, step.what, c.mode);
                EXPECT_EQ(u.strokeHistory.count(), strokeSteps) << "the strokes stay as they were";
                EXPECT_EQ(u.strokeHistory.current(), strokeSteps - 1);
            }
            expectBeforeShowsTheSource(w, input);
            if (c.mode == 4) {
                atEachScale(w, [&](const QString& percent) {
                    expectBeforeShowsTheSource(w, input,
                                               QStringLiteral("history-brush-before-after-%1.png").arg(percent));
                });
                w.resize(1100, 760);
            }

            // Another mode's filter: the history starts over without a
            // plane, which takes the history brush off. Back again, the
            // brush's strokes are gone: its history holds at most what the
            // mode's filter shows once its computation ended.
            pickMode(w, c.other);
            settle();
            EXPECT_EQ(u.resultHistory.count(), w.hasFullResult() ? 1 : 0);
            EXPECT_FALSE(history->isChecked());
            EXPECT_NE(w.mainView->GetTool(), w.strokeToolsRef().historyTool());
            buttons(PluginUI::isStrokeMode(c.other), false, "in the other mode: the strokes' undo", c.mode);
            pickMode(w, c.mode);
            settle();
            EXPECT_LE(u.resultHistory.count(), 1);
            if (u.resultHistory.count() == 1) {
                EXPECT_TRUE(w.hasFullResult());
                EXPECT_TRUE(planeBytes(u.resultHistory.currentEntry().data) == planeBytes(resultPixels(w)));
            }
            EXPECT_FALSE(history->isChecked());
            buttons(true, false, "back in the mode: the strokes' undo", c.mode);
            ++casesDone;
        }
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) {
        startWithWindow(h, shapeOf(input));
        // A second image, in a second Start of the same process: nothing
        // for the history brush, no undo.
        h.setImage(other);
        driver.driven = false;
        driver.drive = [&](PluginUI& w) {
            EXPECT_EQ(w.workSpaceRef().Document()->Size(), ISize(other.width, other.height));
            EXPECT_EQ(w.strokes().resultHistory.count(), 0);
            EXPECT_FALSE(w.btnUndo->isEnabled());
            EXPECT_FALSE(w.btnRedo->isEnabled());
            secondChecked = true;
            QCoreApplication::exit(0);
        };
        startWithWindow(h, shapeOf(other));
    });
    EXPECT_EQ(casesDone, int(std::size(cases)));
    EXPECT_TRUE(secondChecked);
}

// Options with another theme: the rulers take its colours at once, their
// units stay; the guide lines keep their own colour, which is no theme's.
TEST_F(WindowHistory, AThemeChosenInOptionsRecoloursTheRulersAtOnce)
{
    const HostImage input = rgba16(160, 120, false);
    // The ruler roles of each theme's palette file.
    struct Theme {
        QColor background, marks;
    };
    const std::map<QString, Theme> themes = {
        {QStringLiteral("DarkStyle"), {QColor(38, 38, 38), QColor(192, 192, 192)}},
        {QStringLiteral("MidStyle"), {QColor(62, 62, 62), QColor(200, 200, 200)}},
        {QStringLiteral("ModernDarkShadow"), {QColor(39, 39, 39), QColor(192, 192, 192)}},
        {QStringLiteral("ModernGray"), {QColor(62, 62, 62), QColor(176, 176, 176)}},
        {QStringLiteral("ModernLightShadow"), {QColor(183, 183, 183), QColor(59, 59, 59)}},
        {QStringLiteral("ModernMidShadow"), {QColor(55, 55, 55), QColor(198, 198, 198)}},
        {QStringLiteral("ModernStyle"), {QColor(197, 197, 197), QColor(100, 100, 100)}},
        {QStringLiteral("VeltrinStyle"), {QColor(211, 211, 211), QColor(76, 76, 76)}},
    };
    int checked = 0;
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        openWide(w);
        DataView::Guidelines* guides = w.mainView->GetGuidelines();
        ASSERT_NE(guides, nullptr);
        guides->SetRulersVisible(true);
        DataView::RulerStyle units = guides->GetRulerStyle();
        units.units = 3;
        guides->SetRulerStyle(units);
        // The layout places the rulers when the window changes its size.
        w.resize(1101, 760);
        w.resize(1100, 760);
        DataView::Ruler* ruler = guides->HorizontalRuler();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ruler->isVisible() && ruler->width() > 100; }, 5000));
        // The colour most of the ruler's pixels have: its background.
        const auto painted = [&] {
            const QImage g = ruler->grab().toImage();
            std::map<QRgb, int> count;
            for (int y = 0; y < g.height(); ++y)
                for (int x = 0; x < g.width(); ++x)
                    ++count[g.pixel(x, y) | 0xFF000000u];
            return QColor(std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first);
        };
        const QColor guideColour = guides->GetGuideStyle().color;
        for (int round = 0; round < 2; ++round) {
            const QColor before = painted();
            const DataView::RulerStyle was = guides->GetRulerStyle();
            // The first theme the dialog offers whose rulers look otherwise.
            QString chosen;
            QTimer::singleShot(0, [&] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    auto* dialog = qobject_cast<OptionsUI*>(top);
                    if (!dialog || !dialog->isVisible())
                        continue;
                    QComboBox* combo = dialog->form().styleCombo;
                    for (int i = 0; i < combo->count() && chosen.isEmpty(); ++i) {
                        const auto t = themes.find(combo->itemData(i).toString());
                        if (t != themes.end() && t->second.background != was.background) {
                            chosen = t->first;
                            combo->setCurrentIndex(i);
                        }
                    }
                    QTest::mouseClick(dialog->form().btnOk, Qt::LeftButton);
                }
            });
            QTest::mouseClick(w.btnOption, Qt::LeftButton);
            ASSERT_FALSE(chosen.isEmpty()) << "no theme to change to";
            ASSERT_EQ(QApplication::style()->objectName(), chosen);
            const Theme& next = themes.at(chosen);
            const DataView::RulerStyle style = guides->GetRulerStyle();
            EXPECT_EQ(style.background, next.background) << qPrintable(chosen);
            EXPECT_EQ(style.marks, next.marks) << qPrintable(chosen);
            EXPECT_EQ(style.mouseMark, QColor(220, 40, 40)) << qPrintable(chosen);
            EXPECT_EQ(style.units, 3);
            QTest::qWait(50);
            const QColor after = painted();
            EXPECT_EQ(after, next.background) << qPrintable(chosen) << ": was " << qPrintable(before.name());
            EXPECT_NE(after, before);
            EXPECT_EQ(guides->GetGuideStyle().color, guideColour);
            ++checked;
        }
        Style::applyStyle(Style::createStyle(Style::defaultStyleName()), 1.0);
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_EQ(checked, 2);
}

namespace {

// What the test's window factory throws, and the log lines of the run.
std::function<void()> g_raise;
std::mutex g_logMutex;
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// The product's rules, and the default category's warnings (the entry's
// markers) besides.
void warningsToo(QLoggingCategory* category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtWarningMsg, true);
}

void keepLine(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_log << text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

// What Start catches around the window (or the run without it) ends it
// cancelled, and the log says which failure it was.
TEST_F(WindowHistory, StartEndsCancelledWithTheLogLineOfWhatItCaught)
{
    const HostImage input = rgba16(32, 24, false);
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"cancelled", [] { throw VeltrinOperationCanceled(); }, {"UI10-a, VeltrinOperationCanceled"}},
        {"with a code", [] { throw VeltrinException(7); }, {"UI11", "VeltrinException: 7"}},
        {"a C string", [] { throw "getFromHost"; }, {"Exception: getFromHost"}},
        {"a standard exception", [] { throw std::runtime_error("no room"); }, {"UI12", "Exception: no room"}},
        {"anything else", [] { throw 5; }, {"UI12", "Exception: Unknown"}},
    };
    Host host(options());
    host.setImage(input);
    // Each Start's application object is made before its window: the
    // window's factory is replaced there, on the thread that uses it; and
    // the product's logger, started with the first one, passes the
    // warnings on to the test.
    bool listening = false;
    setOnApplication([&listening] {
        Glue::setProductWindowFactory([](std::int16_t*) -> std::unique_ptr<Glue::ProductWindow> {
            g_raise();
            return nullptr;
        });
        if (listening)
            return;
        listening = true;
        g_previousHandler = qInstallMessageHandler(keepLine);
        g_previousFilter = QLoggingCategory::installFilter(warningsToo);
    });
    runInProcess(host, [&](Host& h) {
        for (const Case& c : cases) {
            g_raise = c.raise;
            {
                std::lock_guard<std::mutex> lock(g_logMutex);
                g_log.clear();
            }
            EXPECT_EQ(startWithWindow(h, shapeOf(input)), -128) << c.what;
            std::lock_guard<std::mutex> lock(g_logMutex);
            for (const char* line : c.lines)
                EXPECT_TRUE(std::any_of(g_log.begin(), g_log.end(),
                                        [&](const QString& l) { return l.trimmed() == QLatin1String(line); }))
                    << c.what << ": " << line << "\n"
                    << qPrintable(g_log.join(QString()));
        }
    });
    if (listening) {
        qInstallMessageHandler(g_previousHandler);
        QLoggingCategory::installFilter(g_previousFilter);
    }
    setOnApplication(nullptr);
    installProductWindow();
}
