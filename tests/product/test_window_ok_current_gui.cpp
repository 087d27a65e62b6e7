// What OK writes, and what Apply from the close question writes, is what the
// settings, the strokes and their undo say at that moment, whichever tab of
// the split view shows: a change made with the Before tab showing (where no
// preview runs) after a result was computed is computed before the write.
// The written pixels equal the windowless run of the tree the window
// returned, in every mode.
#include "WindowDrive.h"

#include "filters/ui/Lumidor.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Types a value into a panel's number field and confirms it with Enter.
void typeValue(PluginUI& w, const char* name, int value)
{
    QWidget* panel = w.filterOf(w.currentMode())->PropertyUI();
    ASSERT_NE(panel, nullptr);
    auto* row = panel->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(row, nullptr) << name;
    QLineEdit* edit = row->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << name;
    ASSERT_TRUE(edit->isVisible()) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
    QTest::keyClick(edit, Qt::Key_Return);
}

// The split view's tab button ("After" or "Before").
QAbstractButton* tabButton(PluginUI& w, const char* which)
{
    for (auto* b : w.mainView->findChildren<QAbstractButton*>())
        if (b->property(which).toBool())
            return b;
    return nullptr;
}

// No job of the mode's filter asked for or running.
bool quiet(PluginUI& w)
{
    if (auto* deblur = qobject_cast<F::Lumidor*>(w.filterOf(w.currentMode()).get()))
        return !deblur->IsBusy() && !deblur->EvalScheduled();
    return idle(w);
}

// Strokes of the red and the blue pen across the image's middle.
void drawStrokes(PluginUI& w)
{
    ToolTable& tools = w.toolTable();
    DataUtils& u = w.strokes();
    for (int id : {kToolRedPen, kToolBluePen}) {
        (id == kToolRedPen ? u.redPen : u.bluePen).size.value = 16;
        tools.at(id).action->trigger();
        ASSERT_EQ(w.mainView->GetTool(), w.strokeToolsRef().penTool());
        QTest::qWait(100);
        // The tab the pen draws on, once the choice has shown it.
        GPU::FastViewport* v = w.mainView->GetCurrentViewport();
        ASSERT_NE(v, nullptr);
        const double y = id == kToolRedPen ? 0.3 : 0.7;
        std::vector<QPoint> points;
        for (double x : {0.15, 0.4, 0.6, 0.85}) {
            const DPoint p = v->ImageToViewport({x * u.strokeMap.size().width, y * u.strokeMap.size().height});
            points.emplace_back(int(p.x), int(p.y));
        }
        const int before = u.strokeHistory.count();
        drag(w, v, points);
        ASSERT_TRUE(QTest::qWaitFor([&] { return u.strokeHistory.count() == before + 1; }, 10000)) << id;
    }
    ASSERT_FALSE(u.isStrokeMapUniform());
}

// Answers the close question with Apply, as a user clicks it, and counts it.
struct ApplyAnswer : QObject {
    int asked = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* dialog = qobject_cast<QDialog*>(o);
        if (e->type() != QEvent::Show || !dialog)
            return false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text() == QLatin1String("Do you want to apply the changes?")) {
                dialog->setProperty("drivenByTest", true);
                ++asked;
                QTimer::singleShot(50, dialog, [dialog] {
                    for (QPushButton* b : dialog->findChildren<QPushButton*>())
                        if (b->text() == QLatin1String("&Apply"))
                            QTest::mouseClick(b, Qt::LeftButton);
                });
            }
        return false;
    }
};

struct Case {
    const char* what;
    int mode;
    // Before the Run: the setting the result is computed with (the filters
    // keep the last window's settings).
    std::function<void(PluginUI&)> first;
    bool run;
    // Strokes drawn before the Run and all undone with the Before tab showing.
    bool strokes;
    // With the Before tab showing: the last change of a setting, if any.
    std::function<void(PluginUI&)> change;
    // A piece of the returned tree that holds the change.
    std::string inTree;
};

class WindowOkCurrent : public WindowRun {
protected:
    // Opens the window on the image, drives the case and accepts through
    // OK (apply false) or through Apply of the close question.
    void accept(const Case& c, bool apply)
    {
        SCOPED_TRACE(std::string(c.what) + (apply ? ", Apply on closing" : ", OK"));
        const HostImage input = rgba16(128, 96, false);
        std::int16_t result = 1;
        std::string tree;
        HostImage out;
        ApplyAnswer answer;
        {
            Host host(options());
            host.setImage(input);
            Driver driver;
            driver.drive = [&](PluginUI& w) {
                w.resize(1100, 760);
                pickMode(w, c.mode);
                ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
                ASSERT_EQ(w.currentMode(), c.mode);
                // The classic deblur: the test build has no network.
                if (auto* ai = w.findChild<QGroupBox*>(QStringLiteral("groupAI")); ai && ai->isChecked())
                    ai->setChecked(false);
                ASSERT_TRUE(QTest::qWaitFor([&] { return quiet(w) && !QApplication::activeModalWidget(); }, 20000));
                w.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                if (c.first)
                    c.first(w);
                if (c.strokes)
                    drawStrokes(w);
                ASSERT_TRUE(QTest::qWaitFor([&] { return quiet(w); }, 20000));
                if (c.run) {
                    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return w.hasFullResult() && quiet(w); }, 30000));
                }
                ASSERT_EQ(w.mainView->GetSplitMode(), 1);
                QAbstractButton* before = tabButton(w, "Before");
                ASSERT_NE(before, nullptr);
                ASSERT_TRUE(before->isVisible());
                QTest::mouseClick(before, Qt::LeftButton);
                ASSERT_TRUE(QTest::qWaitFor([&] { return w.mainView->GetSplitTabbedIndex() == 1; }, 3000));
                if (c.change)
                    c.change(w);
                if (c.strokes) {
                    DataUtils& u = w.strokes();
                    w.activateWindow();
                    for (int i = 0; i < 2; ++i)
                        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return u.isStrokeMapUniform(); }, 5000));
                }
                // The change's own evaluation is asked for and let pass.
                QTest::qWait(400);
                ASSERT_TRUE(QTest::qWaitFor([&] { return quiet(w); }, 20000));
                if (!apply) {
                    QTest::mouseClick(w.btnOK, Qt::LeftButton);
                    return;
                }
                // The question is asked and answered inside the close.
                qApp->installEventFilter(&answer);
                w.close();
                qApp->removeEventFilter(&answer);
            };
            driver.install();
            runInProcess(host, [&](Host& h) { result = startWithWindow(h, shapeOf(input)); });
            ASSERT_TRUE(driver.driven);
            EXPECT_EQ(driver.boxes, 0);
            tree = host.parametersText();
            out = host.output();
        }
        if (apply) {
            EXPECT_EQ(answer.asked, 1) << "the close question";
        }
        ASSERT_EQ(result, 0);
        EXPECT_NE(tree.find(c.inTree), std::string::npos) << tree;

        std::int16_t replayed = 1;
        const HostImage replayOut = replayWithoutWindow(input, tree, replayed);
        ASSERT_EQ(replayed, 0);
        EXPECT_LE(maxDifference(out, replayOut), 1);
        EXPECT_GT(maxDifference(out, input), 100) << "the filter changed nothing";
    }
    // The deblur drops its result at every change, so closing after one
    // asks nothing: OK alone.
    void acceptBoth(const Case& c)
    {
        for (bool apply : {false, true}) {
            if (apply && c.mode == 1)
                continue;
            accept(c, apply);
            if (HasFatalFailure())
                return;
        }
    }
};

} // namespace

TEST_F(WindowOkCurrent, TiltShiftRadiusChangedAfterRun)
{
    acceptBoth({"tilt shift", 2, [](PluginUI& w) { typeValue(w, "vRadius", 15); }, true, false,
                [](PluginUI& w) { typeValue(w, "vRadius", 60); }, "<LensBlur>60;"});
}

TEST_F(WindowOkCurrent, IrisBlurRadiusChangedWithAndWithoutRun)
{
    for (bool run : {true, false})
        acceptBoth({run ? "iris after Run" : "iris without Run", 3, [](PluginUI& w) { typeValue(w, "vRadius", 15); },
                    run, false, [](PluginUI& w) { typeValue(w, "vRadius", 60); }, "<LensBlur>60;"});
}

TEST_F(WindowOkCurrent, MotionBlurDistanceChangedAndStrokesUndoneAfterRun)
{
    acceptBoth({"motion", 4, [](PluginUI& w) { typeValue(w, "vDistance", 30); }, true, true,
                [](PluginUI& w) { typeValue(w, "vDistance", 80); }, "v 80\n    n sMDi"});
}

// The strokes undone alone, then with a setting changed too.
TEST_F(WindowOkCurrent, RadialBlurStrokesUndoneAndAmountChangedAfterRun)
{
    acceptBoth({"radial, strokes undone", 5, [](PluginUI& w) { typeValue(w, "vAmountLight", 5); }, true, true,
                nullptr, "v 5\n    n sRAl"});
    acceptBoth({"radial, strokes undone and amount changed", 5, [](PluginUI& w) { typeValue(w, "vAmountLight", 5); },
                true, true, [](PluginUI& w) { typeValue(w, "vAmountLight", 40); }, "v 40\n    n sRAl"});
}

TEST_F(WindowOkCurrent, DeblurRadiusChangedAfterRun)
{
    acceptBoth({"deblur", 1, [](PluginUI& w) { typeValue(w, "apRadius", 5); }, true, false,
                [](PluginUI& w) { typeValue(w, "apRadius", 7); }, "v 7\n    n sKRa"});
}
