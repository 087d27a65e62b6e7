// The product window's tables, driven through the stand-in host in this
// process: the title, the alpha lock, the busy lock, the zoom ladder, the
// tool options group per tool, and the screenshots of each mode and of the
// news popup at each interface scale.
#include "WindowDrive.h"
#include "gui/ScaledShots.h"

#include "RPC/RpcMessages.h"

#include "document/model/DocumentData.h"
#include "document/model/Layer.h"
#include "document/model/LayerGroup.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gui/NewsFeed.h"
#include "gui/NewsWidgets.h"
#include "gui/PopupDialog.h"
#include "gui/PowerParam.h"
#include "gui/ToolPalette.h"
#include "gui/VeltrinParam.h"
#include "product/window/parts/ToolTable.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Parameters, then Start with the window, with a record the test may change.
std::int16_t startWith(Host& h, const RPC::FilterRecordMsg& record)
{
    // The same record goes with all three selectors, so a field the caller changed beforehand
    // holds through Start. The results of Parameters and Prepare are dropped; the caller gets
    // Start's result alone.
    h.selector(RPC::M2S_Parameters, record);
    h.selector(RPC::M2S_Prepare, record);
    return startResult(h.selector(RPC::M2S_Start, record));
}

// A zero-filled image. The buffer holds w * h * planes * bytes, so 40 x 30 with 3 planes of 2
// bytes takes 7200 bytes; the cast on w makes the whole product run in size_t.
HostImage flatImage(int w, int h, int planes, int bytes)
{
    HostImage img;
    img.width = w;
    img.height = h;
    img.planes = planes;
    img.bytesPerSample = bytes;
    img.pixels.assign(std::size_t(w) * h * planes * bytes, 0);
    return img;
}

// The window at 1100 x 760, active, in Motion Blur with its filter bound.
void openMotionBlur(PluginUI& w)
{
    // The assertions here return from this helper alone, not from the test, so a caller must look
    // at HasFatalFailure() before it goes on with the window.
    w.resize(1100, 760);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    pickMode(w, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
}

} // namespace

// Each case gets its own host and driver, because the title is formed from the image that the host
// is given before Start.
TEST_F(WindowRun, TitleNamesTheImagesModelDepthAndSize)
{
    struct Case {
        std::int16_t imageMode;
        int planes, bytes;
        const char* part;
    };
    // The host has no 32-bit CMYK or Lab mode.
    const Case cases[] = {
        {1, 1, 1, "(Gray/8, 40x30)"},  {10, 1, 2, "(Gray/16, 40x30)"}, {17, 1, 4, "(Gray/32, 40x30)"},
        {3, 3, 1, "(RGB/8, 40x30)"},   {11, 3, 2, "(RGB/16, 40x30)"},  {16, 3, 4, "(RGB/32, 40x30)"},
        {4, 4, 1, "(CMYK/8, 40x30)"},  {13, 4, 2, "(CMYK/16, 40x30)"}, {9, 3, 1, "(Lab/8, 40x30)"},
        {12, 3, 2, "(Lab/16, 40x30)"},
    };
    for (const Case& c : cases) {
        const HostImage input = flatImage(40, 30, c.planes, c.bytes);
        ImageShape shape;
        shape.width = 40;
        shape.height = 30;
        shape.planes = std::int16_t(c.planes);
        shape.imageMode = c.imageMode;
        // Bytes per sample become bits: 2 bytes give 16, the number after the slash in the
        // expected title.
        shape.depth = c.bytes * 8;
        Host host(options());
        host.setImage(input);
        host.setTitle("flat.tif");
        QString title;
        Driver driver;
        driver.drive = [&](PluginUI& w) {
            // The title is copied out because the checks run after runInProcess has returned.
            title = w.windowTitle();
            // This asks the event loop to end once control is back in it; it does not cut off the
            // lambda at this point.
            QCoreApplication::exit(0);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { startWith(h, makeFilterRecord(shape)); });
        // A drive that never ran would leave the title empty, and the checks below would then
        // blame the text instead of the missing window.
        ASSERT_TRUE(driver.driven) << c.part;
        const std::string t = title.toStdString();
        EXPECT_NE(t.find(std::string(" - flat.tif ") + c.part), std::string::npos) << t;
        EXPECT_NE(t.find(" v."), std::string::npos) << t;
        // Either ending passes, so the result does not hang on which of the two a machine gives.
        EXPECT_TRUE(title.endsWith(QLatin1String("(No AI)")) || title.endsWith(QLatin1String("(CPU)"))) << t;
    }
}

TEST_F(WindowRun, TheLayersAlphaIsLockedUnlessTransparencyGoesBothWays)
{
    struct Case {
        bool in, out, locked;
    };
    // The expected lock is !(in && out): one missing direction is enough to lock, and only the
    // first of the four rows leaves alpha free.
    const Case cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        const HostImage input = rgba16(40, 30, false);
        ImageShape shape = shapeOf(input);
        RPC::FilterRecordMsg record = makeFilterRecord(shape);
        // The input and output transparency plane counts.
        record.set<std::int16_t>(256 + 2 * 1, c.in ? 1 : 0);
        // Each slot is a 16-bit value, so the index counts in steps of two bytes: index 1 is
        // offset 258 and index 6 is offset 268. Both must be set before startWith, which sends the
        // record with every selector.
        record.set<std::int16_t>(256 + 2 * 6, c.out ? 1 : 0);
        Host host(options());
        host.setImage(input);
        // A value below zero marks that no layer was read, which keeps an empty layer list apart
        // from a layer with no locks, whose value is 0.
        int locks = -1;
        Driver driver;
        // The drive below follows Document() without a null check, so it relies on this condition
        // holding first.
        driver.when = [](PluginUI& w) { return w.workSpaceRef().Document() != nullptr; };
        driver.drive = [&](PluginUI& w) {
            const auto& layers = w.workSpaceRef().Document()->RootGroup().Children();
            if (!layers.empty())
                locks = int(layers.front()->Locks());
            QCoreApplication::exit(0);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { startWith(h, record); });
        ASSERT_TRUE(driver.driven);
        ASSERT_GE(locks, 0) << "no layer";
        // Only the alpha bit is masked out, so other locks on the layer do not affect the result.
        // The streamed pair shows the failing case, such as 10 for transparency in but not out.
        EXPECT_EQ((locks & Document::Layer::LockAlpha) != 0, c.locked) << c.in << c.out;
    }
}

// States are recorded while the window works and judged afterwards, in two lists: one for the
// previews and one for the full run. A lock lasts only part of a run, so a single look at the end
// would miss it.
TEST_F(WindowRun, PreviewsNeverLockTheWindowAndARunLocksAllButTheViewAndCancel)
{
    const HostImage input = rgba16(2000, 1500, false);
    Host host(options());
    host.setImage(input);
    struct Sample {
        bool locked;
        Qt::CursorShape window, view;
        bool cancel;
    };
    std::vector<Sample> previews, runs;
    Sample after{};
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        // The sampler writes through this pointer, which it captures by reference. Pointing it at
        // the other list later redirects both the signal handler and the polling without a new
        // connection.
        std::vector<Sample>* into = &previews;
        auto sample = [&] {
            // Locked is read from the right column: a disabled frameRight counts as a locked
            // window.
            into->push_back({!w.frameRight->isEnabled(), w.cursor().shape(), w.mainView->cursor().shape(),
                             w.actionSet().cancelAction()->isEnabled()});
        };
        // After the window's own handler: the state it left.
        const auto recorder =
            QObject::connect(&w.workSpaceRef(), &Document::WorkSpace::WorkSpaceBusyChanged, &w, sample);
        // The connected sampler refers to locals of this lambda, while the connection itself would
        // last as long as the window. The destructor cuts it on every way out, including the early
        // return of a failed ASSERT, so no later signal can reach dead locals.
        struct Disconnect {
            QMetaObject::Connection c;
            ~Disconnect() { QObject::disconnect(c); }
        } disconnect{recorder};
        pickMode(w, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
        // At 100 % the previews cover only the part in view.
        w.resize(1100, 760);
        w.zoomScaleToOne();
        setDistance(w, 40);
        // The condition samples each time it is polled, so states that fall between two busy
        // signals are recorded as well.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                sample();
                return idle(w);
            },
            20000));
        // The switch comes before the shortcut, so the first state of the run lands in the second
        // list and cannot spoil the check that previews never lock.
        into = &runs;
        // If a full result were already there, the wait after the shortcut could end at once and
        // the run's lock might go unseen.
        EXPECT_FALSE(w.hasFullResult());
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                sample();
                return w.hasFullResult();
            },
            30000));
        // Having the full result and being idle are separate conditions, so the state after the
        // run is taken only once both have been met.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                sample();
                return idle(w);
            },
            30000));
        QTest::qWait(50);
        // The last field is a fixed true and not a reading; the checks below use only the lock and
        // the window's cursor from this sample.
        after = {!w.frameRight->isEnabled(), w.cursor().shape(), w.mainView->cursor().shape(), true};
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    ASSERT_TRUE(driver.driven);
    for (const Sample& s : previews) {
        EXPECT_FALSE(s.locked);
        EXPECT_NE(s.window, Qt::WaitCursor);
    }
    // The first locked sample stands for the run. Samples before and after the lock are expected
    // too, so an unlocked one in this list is no failure.
    const auto locked = std::find_if(runs.begin(), runs.end(), [](const Sample& s) { return s.locked; });
    ASSERT_NE(locked, runs.end()) << "the run never locked the window; samples: " << runs.size();
    EXPECT_EQ(locked->window, Qt::WaitCursor);
    // In Qt a widget with no cursor of its own takes its parent's, so an arrow here while the
    // window shows the wait cursor means the view keeps its own.
    EXPECT_EQ(locked->view, Qt::ArrowCursor);
    EXPECT_TRUE(locked->cancel);
    EXPECT_FALSE(after.locked);
    EXPECT_NE(after.window, Qt::WaitCursor);
}

TEST_F(WindowRun, ZoomInAndOutStepAlongTheLadder)
{
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    struct Case {
        double from, in, out;
    };
    // Between two steps the zoom goes to the nearest one on the asked side: 1.3 goes in to 1.5 and
    // out to 1.25. At the top, 64 stays at 64 going in. A value a hair off a step counts as that
    // step: 1.0005 goes out to 0.66, not to 1.
    const Case cases[] = {{1, 1.25, 0.66}, {0.66, 1, 0.5}, {1.3, 1.5, 1.25}, {0.33, 0.5, 0.25},
                          {2, 3, 1.75},    {32, 64, 16},   {64, 64, 32},     {1.0005, 1.25, 0.66}};
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        w.resize(1100, 760);
        for (const Case& c : cases) {
            w.mainView->SetImageZoom(c.from, false);
            w.zoomIn();
            EXPECT_NEAR(w.mainView->GetZoom(), c.in, 1e-9) << c.from;
            // The start value is set again because zoomIn has just moved the view; both directions
            // must be measured from the same point.
            w.mainView->SetImageZoom(c.from, false);
            w.zoomOut();
            EXPECT_NEAR(w.mainView->GetZoom(), c.out, 1e-9) << c.from;
        }
        // Scale to one shows the image at 100 %.
        w.mainView->SetImageZoom(4, false);
        // Starting from 4 makes the call do visible work, since the last case could otherwise
        // leave the view near the wanted value.
        w.zoomScaleToOne();
        EXPECT_NEAR(w.mainView->GetZoom(), 1, 1e-9);
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

TEST_F(WindowRun, ScreenshotsOfEachModeAndTheNewsAtEachScale)
{
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    const QString folder = shotFolder();
    // The controls the fresh state disables: the unchanged built-in preset
    // has nothing to save, delete or reset, and a circle has no blades.
    const QStringList preset{QStringLiteral("deletePreset"), QStringLiteral("resetParam"),
                             QStringLiteral("savePreset")};
    // The two lens controls are appended in name order because the list found in the window is
    // sorted before it is compared; a name out of order here would fail the check.
    const QStringList lens = preset + QStringList{QStringLiteral("vAngle"), QStringLiteral("vCurvature")};
    // The index is the mode number, which runs from 1 to 5, so entry 0 is an unused filler. Modes
    // 2 and 3 expect the lens list.
    const QStringList disabledByDefault[6] = {{}, preset, lens, lens, preset, preset};
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        // Two headlines, as a feed brings them: the list shows them newest first.
        auto* feed = w.findChild<GUI::Notifications*>();
        ASSERT_NE(feed, nullptr);
        auto& items = feed->container()->items();
        // A fixed day, not the current time, keeps the popup's content the same from run to run.
        const QDateTime day(QDate(2026, 11, 2), QTime(9, 0));
        for (int i = 0; i < 2; ++i) {
            auto item = std::make_shared<GUI::Notification>();
            item->time = day.addDays(i * 14);
            item->title = i ? QStringLiteral("Lumidor 11.9: sharper faces") : QStringLiteral("Tilt Shift tips");
            item->description = QStringLiteral("What is new, and how to use it on your photos.");
            // The map is keyed by the item's time in milliseconds. Two items with equal times
            // would share a key and the second would replace the first, so they are set 14 days
            // apart.
            items[quint64(item->time.toMSecsSinceEpoch())] = item;
        }
        // The items were put straight into the map, so the change has to be announced by hand.
        emit feed->container()->newsChanged();
        ScaledShots sizes;
        // A mode's shot once no run holds its panel, with no control disabled
        // that the fresh state does not disable.
        const auto shootMode = [&](int mode, const QString& name, const QString& suffix) {
            // The assertions in this lambda end the current shot only; the loops that call it go
            // on to the next mode.
            pickMode(w, mode);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000)) << mode;
            QTest::qWait(200);
            ASSERT_TRUE(settles(w)) << mode;
            QStringList disabled = disabledControls(w.frameRight);
            // Sorting makes the comparison independent of the order in which the controls are
            // found.
            disabled.sort();
            EXPECT_EQ(disabled, disabledByDefault[mode]) << name.toStdString() << " at " << suffix.toStdString();
            EXPECT_EQ(disabledControls(w.toolsPanel), QStringList())
                << name.toStdString() << " at " << suffix.toStdString();
            // The value fields' texts follow the interface scale, in every theme.
            for (auto* spin : w.frameRight->findChildren<QAbstractSpinBox*>())
                if (spin->isVisibleTo(w.frameRight))
                    EXPECT_EQ(spin->font().pixelSize(), QApplication::font().pixelSize())
                        << name.toStdString() << " at " << suffix.toStdString() << ": "
                        << spin->objectName().toStdString();
            // The window follows the theme it is shown in: its own colour is
            // the theme's base, and the hint box's text reads on its background.
            EXPECT_EQ(w.palette().color(QPalette::Window), w.palette().color(QPalette::Base))
                << name.toStdString() << " at " << suffix.toStdString();
            QTest::qWait(50);
            // The background is read anew for each shot, so the contrast is measured against the
            // theme now shown.
            const QColor base = w.PLtextInfo->palette().color(QPalette::Base);
            // A block is a paragraph and a fragment a stretch of text with one format, so each
            // differently coloured stretch is measured on its own. Fragments of blanks alone are
            // skipped, as they show no ink.
            for (QTextBlock b = w.PLtextInfo->document()->begin(); b.isValid(); b = b.next())
                for (auto f = b.begin(); !f.atEnd(); ++f)
                    if (!f.fragment().text().trimmed().isEmpty()) {
                        // A fragment that sets no foreground is painted in the palette's text
                        // colour. Reading its brush regardless would give a default colour that is
                        // not the one on screen.
                        const QTextCharFormat format = f.fragment().charFormat();
                        const QColor ink = format.hasProperty(QTextFormat::ForegroundBrush)
                                               ? format.foreground().color()
                                               : w.PLtextInfo->palette().color(QPalette::Text);
                        // The bound of 4.5 to 1 is the WCAG AA minimum for text of normal size;
                        // black on white reaches 21.
                        EXPECT_GE(Style::contrastRatio(ink, base), 4.5)
                            << name.toStdString() << " at " << suffix.toStdString() << ": "
                            << f.fragment().text().left(30).toStdString();
                    }
            const QImage shot = windowShot(w);
            // The suffix is the scale in percent as text, so "150" is passed on as 1.5. One
            // ScaledShots object takes the shots of all scales and of both themes.
            sizes.check(name, suffix.toDouble() / 100, shot);
            shot.save(folder + QStringLiteral("/%1-%2.png").arg(name, suffix));
        };
        atEachScale(w, [&](const QString& suffix) {
            for (int mode = 1; mode <= 5; ++mode)
                shootMode(mode, QStringLiteral("mode%1").arg(mode), suffix);
            w.onNotificationsPressed();
            // The dialog must be on screen before the headlines are counted, because isVisible()
            // is false for a child whose parent is not shown.
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.newsPopupDialog()->isVisible(); }, 5000));
            QTest::qWait(100);
            int headlines = 0;
            for (auto* item : w.newsPopupDialog()->findChildren<GUI::NewsItem*>())
                headlines += item->isVisible();
            EXPECT_EQ(headlines, 2) << suffix.toStdString();
            sizes.shoot(w.newsPopupDialog(), QStringLiteral("news"), suffix.toDouble() / 100,
                        folder + QStringLiteral("/news-%1.png").arg(suffix));
            // Left open, the popup would satisfy the visibility wait at the next scale before the
            // button had done anything.
            w.newsPopupDialog()->hide();
        });
        // A light theme beside the default dark one: the lens and radial panels.
        atEachScale(
            w,
            [&](const QString& suffix) {
                // The style's name is part of the shot's name, so these files do not overwrite the
                // ones taken in the default theme. The expected disabled controls stay the same
                // per mode.
                for (int mode : {3, 5})
                    shootMode(mode, QStringLiteral("mode%1-VeltrinStyle").arg(mode), suffix);
            },
            QStringLiteral("VeltrinStyle"));
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

TEST_F(WindowRun, AWriteTheHostRefusesKeepsTheWindowOpenAtCancelled)
{
    const HostImage input = rgba16(64, 48, false);
    Host host(options());
    host.setImage(input);
    // The refusal is set before the run starts, so it is already in force at the first write.
    host.setRefuseWrites(true);
    // The start value differs from the expected -128, so a result that was never assigned cannot
    // pass.
    std::int16_t result = 1;
    bool openAfterOk = false;
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        runAndOk(w, false);
        // The one box about the failed write comes and goes; the window stays.
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.boxes > 0; }, 10000));
        QTest::qWait(100);
        // Visibility is read inside the drive, while the event loop still runs; after the exit it
        // would say nothing about the refused write.
        openAfterOk = w.isVisible();
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { result = startWithWindow(h, shapeOf(input)); });
    ASSERT_TRUE(driver.driven);
    EXPECT_TRUE(openAfterOk);
    // The count is read after the extra wait, so a second box that came up during it would fail
    // here.
    EXPECT_EQ(driver.boxes, 1);
    EXPECT_EQ(result, -128);
    // At least one write must have been tried; otherwise the other checks could pass without the
    // refusal ever taking place.
    EXPECT_GT(countOf(host.callbacks(), RPC::S2M_SetRectData), 0);
    // Two outcomes count as untouched: no output pixels at all, or pixels identical to the input.
    EXPECT_TRUE(host.output().pixels.empty() || host.output().pixels == input.pixels);
}

// The right column's tool options group follows the chosen tool: hidden with
// no brush tool (the hand, the zoom, nothing, or a filter's own tool), with
// a brush its own size, hardness, strength and erase mode; the history
// brush's refusal before Run leaves the previous brush showing, and a mode
// switch keeps the pen where the tool frame shows and drops it where a
// filter palette takes the view.
TEST_F(WindowRun, TheToolOptionsGroupShowsTheChosenBrushOnly)
{
    // Large enough that at 100 % the previews leave part of it: no full
    // result before Run.
    const HostImage input = rgba16(2000, 1500, false);
    Host host(options());
    host.setImage(input);
    const QString folder = shotFolder();
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        openMotionBlur(w);
        // A failed ASSERT in openMotionBlur returns only from that helper, so the drive has to
        // stop itself here.
        if (::testing::Test::HasFatalFailure())
            return;
        w.zoomScaleToOne();
        ASSERT_TRUE(QTest::qWaitFor([&] { return idle(w); }, 20000));
        // The refusal step below needs a window without a full result, so this is checked before
        // any tool is clicked.
        ASSERT_FALSE(w.hasFullResult());
        DataUtils& u = w.strokes();
        // Each brush gets a size of its own, so the number in the panel tells which brush it was
        // read from.
        u.redPen.size.value = 14;
        u.bluePen.size.value = 37;
        u.erasePen.size.value = 120;
        // This flag is what the eraser steps expect to see as erase mode 1.
        u.erasePen.redProtect = true; // "erase only blue strokes"
        u.historyBrush.size.value = 55;
        u.historyBrush.hardness.value = 70;
        u.historyBrush.opacity.value = 40;
        ToolTable& tools = w.toolTable();
        const auto click = [&](const char* name) {
            auto* b = w.toolsFrame()->findChild<QToolButton*>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            QTest::mouseClick(b, Qt::LeftButton);
        };
        const auto run = [&] {
            // Ctrl+R is a window shortcut: after a refusal box the window
            // may not be active again yet on a slow machine.
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.hasFullResult() && idle(w); }, 30000));
        };
        // A tool of the deblur filter's own palette.
        const auto deblurTool = [&] {
            auto* palette = qobject_cast<GUI::ToolPalette*>(w.filterOf(1)->MakeToolPalette());
            ASSERT_NE(palette, nullptr);
            // The button must be one that a click can newly choose: checkable, enabled, not yet
            // checked and visible. Clicking a checked one might turn it off instead.
            for (QToolButton* b : palette->findChildren<QToolButton*>()) {
                QAction* a = b->defaultAction();
                if (!a || !a->isCheckable() || !a->isEnabled() || a->isChecked() || !b->isVisible())
                    continue;
                // The palette also holds buttons for the shared tools, as the pen steps show. An
                // action found in the tool table is therefore passed over, which leaves the
                // filter's own.
                if (std::any_of(tools.begin(), tools.end(), [&](const auto& t) { return t.second.action == a; }))
                    continue;
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
            // Reached only when the loop clicked nothing. The failure is not fatal, so the step's
            // own checks still run.
            ADD_FAILURE() << "no tool of the filter's own to choose";
        };
        const auto pen = [&](int id) {
            // The id is captured by copy because the returned function runs later, after the
            // parameter of the outer lambda is gone; the rest are locals that outlive the steps.
            return [&, id] {
                auto* palette = qobject_cast<GUI::ToolPalette*>(w.filterOf(1)->MakeToolPalette());
                for (QToolButton* b : palette->findChildren<QToolButton*>())
                    if (b->defaultAction() == tools.at(id).action)
                        QTest::mouseClick(b, Qt::LeftButton);
            };
        };
        struct Step {
            const char* what;
            std::function<void()> act;
            int chosen;                                                  // the checked tool, 0 for none
            int size = -1, hardness = -1, strength = -1, eraseMode = -1; // -1: the row is hidden
        };
        // The order matters, as each step starts from the state the one before it left. The
        // refused history brush expects the eraser because the eraser was chosen just before, and
        // the second click on the history brush turns it off. A step moved or removed changes what
        // its followers must expect.
        const Step steps[] = {
            {"nothing chosen", [] {}, 0},
            {"hand", [&] { click("btnHandTool"); }, kToolHand},
            {"red pen", [&] { click("btnPenRed"); }, kToolRedPen, 14},
            {"blue pen", [&] { click("btnPenBlur"); }, kToolBluePen, 37},
            {"eraser", [&] { click("btnPenErase"); }, kToolEraser, 120, -1, -1, 1},
            {"history brush before Run", [&] { click("btnHistTool"); }, kToolEraser, 120, -1, -1, 1},
            {"Run, the eraser stays", run, kToolEraser, 120, -1, -1, 1},
            {"history brush", [&] { click("btnHistTool"); }, kToolHistoryBrush, 55, 70, 40},
            {"history brush off", [&] { click("btnHistTool"); }, 0},
            {"zoom", [&] { click("btnZoomTool"); }, kToolZoom},
            {"red pen again", [&] { click("btnPenRed"); }, kToolRedPen, 14},
            {"Radial Blur keeps it", [&] { pickMode(w, 5); }, kToolRedPen, 14},
            {"Iris Blur drops it", [&] { pickMode(w, 3); }, 0},
            {"Deblur from Iris Blur", [&] { pickMode(w, 1); }, 0},
            {"Deblur, its blue pen", pen(kToolBluePen), kToolBluePen, 37},
            {"the deblur filter's own tool", deblurTool, 0},
            {"Deblur, its red pen", pen(kToolRedPen), kToolRedPen, 14},
            // A deblur value changed: the filter takes the view back with its preview box.
            {"Denoise switched",
             [&] {
                 auto* box = w.findChild<QCheckBox*>(QStringLiteral("checkDenoise"));
                 ASSERT_NE(box, nullptr);
                 // On its mark: the box is wider than its text.
                 QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
             },
             0},
            {"Deblur, its red pen again", pen(kToolRedPen), kToolRedPen, 14},
            {"Motion Blur through the lens modes drops it", [&] { pickMode(w, 4); }, 0},
        };
        for (const Step& s : steps) {
            // Comparing with a std::string compares the text; two plain character pointers would
            // compare addresses.
            const bool refusal = s.what == std::string("history brush before Run");
            const int boxesBefore = driver.boxes;
            s.act();
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000)) << s.what;
            QTest::qWait(50);
            if (refusal) {
                // Exactly one box more than before the click: neither a silent refusal nor a
                // repeated one passes.
                EXPECT_EQ(driver.boxes, boxesBefore + 1) << s.what;
            }
            const ToolEntry* checked = checkedTool(tools);
            // No checked tool is mapped to 0, matching the steps that leave nothing chosen.
            EXPECT_EQ(checked ? checked->id : 0, s.chosen) << s.what;
            // The view works with the tool the buttons show.
            if (checked) {
                EXPECT_EQ(w.mainView->GetTool(), checked->tool) << s.what;
            }
            const bool brush = s.size >= 0;
            // isHidden() tells whether the group itself was hidden, whatever its parents do, while
            // isVisible() needs the parents shown too. With a pen chosen in a mode that is not a
            // stroke mode, the group is therefore expected to be neither hidden nor visible.
            EXPECT_EQ(!w.grpToolsOption->isHidden(), brush) << s.what;
            EXPECT_EQ(w.grpToolsOption->isVisible(), brush && PluginUI::isStrokeMode(w.currentMode())) << s.what;
            // With the whole group hidden, the state of its rows has no meaning, so they are not
            // compared.
            if (!brush)
                continue;
            EXPECT_EQ(w.toolsPenSize->value(), s.size) << s.what;
            // A value of -1 stands for a hidden row: the eraser expects no hardness or strength
            // row, while the history brush expects 70 and 40.
            EXPECT_EQ(!w.toolsPenHard->isHidden(), s.hardness >= 0) << s.what;
            EXPECT_EQ(!w.toolsStrength->isHidden(), s.strength >= 0) << s.what;
            if (s.hardness >= 0) {
                EXPECT_EQ(w.toolsPenHard->value(), s.hardness) << s.what;
            }
            if (s.strength >= 0) {
                EXPECT_EQ(w.toolsStrength->value(), s.strength) << s.what;
            }
            EXPECT_EQ(!w.toolsEraseMode->isHidden(), s.eraseMode >= 0) << s.what;
            if (s.eraseMode >= 0) {
                EXPECT_EQ(w.comboEraseMode->currentData().toInt(), s.eraseMode) << s.what;
            }
        }

        // Motion Blur at each scale with no brush tool and with the red pen.
        atEachScale(w, [&](const QString& suffix) {
            // The plain state comes first, so each scale must begin with no brush chosen.
            for (const bool withPen : {false, true}) {
                if (withPen)
                    click("btnPenRed");
                QTest::qWait(200);
                EXPECT_EQ(w.grpToolsOption->isVisible(), withPen) << suffix.toStdString();
                const char* name = withPen ? "red-pen" : "no-brush";
                windowShot(w).save(folder +
                                   QStringLiteral("/tool-options-%1-%2.png").arg(QLatin1String(name), suffix));
            }
            // A second click on the red pen turns it off again. Without it the next scale would
            // begin with the pen chosen and fail its check for the hidden group.
            click("btnPenRed");
        });
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

// A right click on the image opens the chosen brush's context panel with the
// brush's own size; Escape closes it. With the hand or no tool chosen the
// click opens nothing.
TEST_F(WindowRun, ARightClickOnTheImageOpensTheChosenBrushsPanelOnly)
{
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        openMotionBlur(w);
        if (::testing::Test::HasFatalFailure())
            return;
        // The two sizes differ, so a panel opened for the wrong brush shows the wrong number.
        w.strokes().redPen.size.value = 14;
        w.strokes().erasePen.size.value = 120;
        // The panel is a top-level window and not a child of this one, so it is found by its
        // ContextUI property. A widget without that property yields an invalid variant, which
        // reads as false.
        const auto openPanel = [&]() -> QWidget* {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->property("ContextUI").toBool() && top->isVisible())
                    return top;
            return nullptr;
        };
        struct Case {
            const char* button; // null: the tool stays as it is
            int size;           // -1: no panel
        } const cases[] = {{nullptr, -1}, {"btnHandTool", -1}, {"btnPenRed", 14}, {"btnPenErase", 120}};
        for (const Case& c : cases) {
            // The button name may be null, and a null character pointer must not be streamed into
            // a message.
            const char* what = c.button ? c.button : "no tool";
            if (c.button) {
                auto* b = w.toolsFrame()->findChild<QToolButton*>(QLatin1String(c.button));
                ASSERT_NE(b, nullptr) << what;
                QTest::mouseClick(b, Qt::LeftButton);
            }
            QTest::qWait(200); // the pens show the strokes tab
            GPU::FastViewport* v = w.mainView->GetSlaveViewport();
            ASSERT_NE(v, nullptr) << what;
            GPU::GPUWidget* gpu = w.mainView->GetGPUWidget();
            const IRect& r = v->ViewportRect();
            // The viewport is only a part of the GPU widget, so its offset is added to half its
            // size: a left edge at 10 and a width of 800 give x = 410.
            const QPoint local(r.left + v->GetSize().width / 2, r.top + v->GetSize().height / 2);
            // An event made by hand does not move the pointer, so the pointer is put at the same
            // spot for code that asks for the cursor's position.
            QCursor::setPos(gpu->mapToGlobal(local));
            QContextMenuEvent click(QContextMenuEvent::Mouse, local, gpu->mapToGlobal(local));
            // sendEvent delivers the event before it returns and does not take ownership, so the
            // event can live on the stack.
            QApplication::sendEvent(gpu, &click);
            QTest::qWait(100);
            QWidget* panel = openPanel();
            EXPECT_EQ(panel != nullptr, c.size >= 0) << what;
            if (!panel)
                continue;
            // findChild returns a single match, and the test expects that one to be the brush's
            // size.
            auto* size = panel->findChild<PowerParam*>();
            ASSERT_NE(size, nullptr) << what;
            EXPECT_EQ(size->value(), c.size) << what;
            QTest::keyClick(panel, Qt::Key_Escape);
            // The next case searches for any visible panel, so this one has to be gone first or it
            // would be taken for the next brush's.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !openPanel(); }, 2000)) << what;
        }
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}
