// The document model's widgets driven as a user would under Xvfb: the job
// progress strip, the preset selector and the preset import and export
// dialogs, with screenshots in build/screenshots/document-ui/.
#include "Sandbox.h"
#include "kernel/VeltrinApplication.h"
#include "FrameworkDriving.h"
#include "PresetFixture.h"

#include "document/workspace/UserCommands.h"
#include "document/render/WorkJobContext.h"
#include "document/workspace/WorkSpace.h"
#include "document/ui/GuideMenuWS.h"
#include "document/ui/GuideToolWS.h"
#include "dataview/GuidelinesUI.h"
#include "dataview/GuidelinesUIForm.h"
#include "dataview/ImageWindow.h"
#include "dataview/Rulers.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include <QDialogButtonBox>
#include "dataview/Guidelines.h"
#include "document/ui/EvalProgressBar.h"
#include "document/ui/PresetsDialog.h"
#include "document/ui/PresetsUI.h"
#include "gui/FileOptionsDialog.h"
#include "kernel/Locations.h"
#include "kernel/SettingsXML.h"
#include "style/ExtendedPalette.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>

using namespace Veltrin;
using namespace Veltrin::Document;
using namespace DocTest;
using namespace FrameworkDriving;

namespace {

// The folder is created on demand because saving an image does not create missing directories.
// Callers pass the bare name and get the full path with its extension.
QString shot(const QString& name)
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/screenshots/document-ui");
    QDir().mkpath(dir);
    return QStringLiteral("%1/%2.png").arg(dir, name);
}

} // namespace

// Counts steps on its own thread until cancelled.
class CountingJob : public WorkJobContext {
public:
    // The thread has to stop in this destructor. By the time the base destructor runs, finished
    // and steps are gone and the overrides no longer apply, while DoWork could still be using
    // them.
    ~CountingJob() override { StopThread(); }
    // Atomic because the worker thread writes these two while the test thread reads them.
    std::atomic<bool> finished{false};
    std::atomic<int> steps{0};

protected:
    // The job's data is reduced to one flag. HasWork reads and clears it in one expression, so a
    // single hand-over leads to a single DoWork.
    void ApplyLocked(void*) override { has_ = true; }
    bool HasWork() override { return std::exchange(has_, false); }
    void DoWork() override
    {
        // 400 steps of 5 ms make at least two seconds of work, which leaves time to watch the bar
        // move and to cancel. The cancel request is looked at before each step.
        progress.setTotal(400);
        for (int i = 0; i < 400 && !progress.isCancelled(); ++i) {
            progress.Step();
            ++steps;
            QThread::msleep(5);
        }
        // Set after the loop whichever way it ended, so it tells that the work is over, not that
        // it was completed.
        finished = true;
    }

private:
    bool has_ = false;
};

// The effect a selector talks to.
class Effect : public QObject {
    Q_OBJECT
public:
    QStringList activated;
    Presets::Preset::ptr_t params;
    // Used for comparing addresses and not dereferenced, so it just has to be the same object the
    // collection holds.
    const Presets::Preset* refused = nullptr;
    int validations = 0;

public slots:
    void Preset_Activated(const QString& key) { activated << key; }
    // The answer goes back through the reference. The type is written with its full namespace
    // because the SLOT() strings used for connecting are matched as text, not by the compiler.
    void Preset_GetParams(Veltrin::Document::Presets::Preset::ptr_t& preset) { preset = params; }
    // applicable is touched only for the refused preset, so otherwise the caller's starting value
    // stands.
    void Preset_Validate(bool, const Veltrin::Document::Presets::Preset* preset, bool& applicable)
    {
        ++validations;
        if (preset == refused)
            applicable = false;
    }
    // A receiver for the job thread's slot. It has nothing to do because the test polls the bar
    // and the atomics.
    void Tick(int, const void*) {}
};

// One application object for the whole program: its translations and
// settings live as long as it does.
class DocumentUi : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest calls this once for each fixture class derived from here as well, so without
        // the check a second application object would be built over the first.
        if (app)
            return;
        // Has to come before the application is created, so that the settings it opens lie in the
        // sandbox.
        VeltrinTest::pointSettingsAtSandbox();
        // Raw static bytes instead of a static object: the memory lasts until the program ends and
        // no destructor is run for it at exit.
        alignas(VeltrinApplication) static unsigned char storage[sizeof(VeltrinApplication)];
        app = VeltrinApplication::create(storage);
    }
    void SetUp() override
    {
        // The translators load on a change of language only.
        app->switchLanguage(QStringLiteral("de"));
        // The round ends in English because the tests compare English texts.
        app->switchLanguage(QStringLiteral("en"));
    }
    // The chooser is static state shared by the tests. One left behind by the Dialogs fixture
    // would still capture a fixture that has been destroyed.
    void TearDown() override { PresetsDialog::SetFileChooser({}); }

    static inline VeltrinApplication* app = nullptr;
};

// ---- the progress strip ----

TEST_F(DocumentUi, ProgressStripValuesButtonsAndTimer)
{
    QWidget host;
    host.resize(420, 80);
    // Declared before the strip, which keeps a pointer to it. Locals are destroyed in reverse
    // order, so the strip goes first and its timer cannot read a dead object.
    DataStorage::ProgressData progress;
    EvalProgressBar strip(nullptr, &host);
    EXPECT_TRUE(strip.isHidden());
    EXPECT_TRUE(strip.CommitButton()->isHidden());
    EXPECT_EQ(strip.CancelButtonWidget()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(strip.size(), QSize(395, 46));
    showActive(&host);

    // Without a progress object no timer runs; one attached later shows its
    // value from the next show.
    strip.show();
    EXPECT_FALSE(strip.TimerRunning());
    // 0.4995 of 1000 is 499.5, so the expected 500 further down also shows that the value is
    // rounded and not cut off.
    progress.fraction = 0.4995;
    strip.SetProgress(&progress);
    EXPECT_EQ(progress.displayBase, 0);
    EXPECT_EQ(progress.displaySpan, 1000);
    // Long enough for a tick if a timer were running. The value stays 0 because the strip was
    // already shown when the object was attached.
    QTest::qWait(120);
    EXPECT_EQ(strip.Bar()->value(), 0);
    strip.hide();
    EXPECT_FALSE(strip.TimerRunning());
    strip.show();
    EXPECT_TRUE(strip.TimerRunning());
    EXPECT_EQ(strip.Bar()->value(), 500);
    progress.fraction = 1.0;
    QTest::qWait(120);
    EXPECT_EQ(strip.Bar()->value(), 1000);
    EXPECT_TRUE(strip.grab().save(shot("strip-cancel")));

    // The filled length of the bar follows the fraction.
    progress.fraction = 0.5;
    QTest::qWait(120);
    const QImage image = strip.Bar()->grab().toImage();
    // The theme's chunk colour (its painter falls back to the highlight).
    const QColor fill = Veltrin::Style::extendedColor(Veltrin::Style::ExtendedRole::ProgressBarItem,
                                                      strip.Bar()->palette().color(QPalette::Highlight));
    // Counts the pixels along the bar's middle row that are close to the fill colour. The margin
    // of 40 per channel allows for shading by the style.
    int filled = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, image.height() / 2);
        if (std::abs(c.red() - fill.red()) < 40 && std::abs(c.green() - fill.green()) < 40 &&
            std::abs(c.blue() - fill.blue()) < 40)
            ++filled;
    }
    // The 0.08 leaves room for the frame and margins, which belong to the image width but are not
    // filled.
    EXPECT_NEAR(double(filled) / image.width(), 0.5, 0.08);

    // The busy indicator follows the flag at the next tick.
    progress.busy = true;
    QTest::qWait(120);
    // A QProgressBar with minimum and maximum both 0 shows the busy animation. Clearing the flag
    // must therefore put the range of 0 to 1000 back, or the bar would stay busy.
    EXPECT_EQ(strip.Bar()->maximum(), 0);
    EXPECT_TRUE(strip.grab().save(shot("strip-busy")));
    progress.busy = false;
    QTest::qWait(120);
    EXPECT_EQ(strip.Bar()->minimum(), 0);
    EXPECT_EQ(strip.Bar()->maximum(), 1000);

    // Buttons by mode; a click in mode 0 does nothing.
    QSignalSpy canceled(&strip, &EvalProgressBar::Canceled), committed(&strip, &EvalProgressBar::Commited);
    // The mode decides which button shows, but the text is set on both, so the hidden cancel
    // button reads Stop as well.
    strip.SetMode(EvalProgressBar::StopButton);
    EXPECT_TRUE(strip.CancelButtonWidget()->isHidden());
    EXPECT_FALSE(strip.CommitButton()->isHidden());
    EXPECT_EQ(strip.CancelButtonWidget()->text(), QStringLiteral("Stop"));
    EXPECT_EQ(strip.CommitButton()->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(strip.grab().save(shot("strip-stop")));
    QTest::mouseClick(strip.CommitButton(), Qt::LeftButton);
    EXPECT_EQ(committed.count(), 1);
    strip.SetMode(EvalProgressBar::NoButton);
    EXPECT_TRUE(strip.CancelButtonWidget()->isHidden());
    EXPECT_TRUE(strip.CommitButton()->isHidden());
    EXPECT_EQ(strip.CancelButtonWidget()->text(), QStringLiteral("???"));
    // With no button visible the handler is called directly. The total of 1 is the earlier click
    // on Stop, so this call added nothing.
    strip.buttonClick();
    EXPECT_EQ(canceled.count() + committed.count(), 1);
    EXPECT_TRUE(strip.grab().save(shot("strip-none")));
    strip.SetMode(EvalProgressBar::CancelButton);
    strip.buttonClick();
    EXPECT_EQ(canceled.count(), 1);

    // Hiding and showing restarts exactly one timer.
    for (int i = 0; i < 3; ++i) {
        strip.hide();
        strip.show();
    }
    EXPECT_TRUE(strip.TimerRunning());
    const int before = strip.Bar()->value();
    // 0.25 differs from the 0.5 shown so far, so the bar's value can change only if a timer still
    // runs after the three rounds.
    progress.fraction = 0.25;
    QTest::qWait(120);
    EXPECT_NE(strip.Bar()->value(), before);
}

TEST_F(DocumentUi, AJobOnItsThreadMovesTheStripAndCancelStopsIt)
{
    QWidget host;
    host.resize(420, 80);
    // The strip below points at job.progress, so the job is declared first and outlives it.
    CountingJob job;
    Effect receiver;
    EvalProgressBar strip(&job.progress, &host);
    // The strip merely reports the click. Without this connection the button would have no effect
    // on the job.
    QObject::connect(&strip, &EvalProgressBar::Canceled, [&job] { job.progress.requestCancel(); });
    showActive(&host);
    strip.show();
    job.StartThread(&receiver, SLOT(Tick(int, const void*)), true, QThread::NormalPriority);
    int dummy = 0;
    // ApplyLocked ignores its argument, so the address of a dummy will do.
    job.RunLocked(&dummy);
    // Waits for a tenth of the bar, which is 40 of the 400 steps, and gives up after about two
    // seconds. The waiting has to go through qWait because the strip's timer needs a running event
    // loop.
    for (int i = 0; i < 200 && strip.Bar()->value() < 100; ++i)
        QTest::qWait(10);
    EXPECT_GE(strip.Bar()->value(), 100);
    QTest::mouseClick(strip.CancelButtonWidget(), Qt::LeftButton);
    EXPECT_TRUE(job.progress.isCancelled());
    // Cancelling is a request that the job looks at between steps, so its end is waited for. Fewer
    // than 400 steps then proves that it stopped early.
    for (int i = 0; i < 300 && !job.finished; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(job.finished);
    EXPECT_LT(job.steps.load(), 400);
}

// ---- the preset selector ----

namespace {

// Separators have no text and show up as empty strings, which is why the expected lists below
// contain them.
QStringList texts(const QComboBox* c)
{
    QStringList t;
    for (int i = 0; i < c->count(); ++i)
        t << c->itemText(i);
    return t;
}

// Picks an entry through the opened list, as a click does.
void pick(QComboBox* combo, int index)
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // A failed ASSERT leaves this helper but not the test that called it, so later checks may fail
    // as a consequence.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = view->model()->index(index, 0);
    // The item must be in view before its rectangle is taken, as the click goes to a position in
    // the viewport.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTest::qWait(20);
    // The click normally closes the list. One left open would get in the way of the next pick.
    if (view->window()->isVisible())
        combo->hidePopup();
}

} // namespace

class Selector : public DocumentUi {
protected:
    void SetUp() override
    {
        // The base comes first because it settles the language, and the selector below is built
        // with translated texts.
        DocumentUi::SetUp();
        presets = std::make_unique<TestPresets>();
        host = std::make_unique<QWidget>();
        host->resize(300, 60);
        // A child of host, which deletes it; ui is just a view of it and dangles once host is
        // reset.
        ui = new PresetsUI(host.get());
        ui->resize(300, 60);
    }
    void TearDown() override
    {
        // The widgets go before the collection they are connected to, so no selector is left
        // pointing at a deleted one.
        host.reset();
        presets.reset();
        DocumentUi::TearDown();
    }
    void connectUi(PresetsUI* selector)
    {
        selector->Connect(presets.get(), &effect, SLOT(Preset_Activated(QString)),
                          SLOT(Preset_GetParams(Veltrin::Document::Presets::Preset::ptr_t&)),
                          SLOT(Preset_Validate(bool, const Veltrin::Document::Presets::Preset*, bool&)));
    }
    void withPresets()
    {
        // A leading dot in the key marks a global preset. It is listed without the dot in a group
        // of its own and can be neither deleted nor exported from the selector; Mine and Yours are
        // the user's.
        presets->Add(".Soft", preset(3));
        presets->Add(".Hard", preset(4));
        presets->Add("Mine", preset(5));
        presets->Add("Yours", preset(6));
    }
    // Starts naming, types the name and presses Return.
    void name(const QString& text)
    {
        // After a refused name the selector is still in the naming state. There the same button
        // cancels, so it is clicked only when naming has yet to begin.
        if (ui->State() != PresetsUI::Naming)
            QTest::mouseClick(ui->ActionButton(), Qt::LeftButton);
        ASSERT_EQ(ui->State(), PresetsUI::Naming);
        QLineEdit* edit = ui->Combo()->lineEdit();
        ASSERT_TRUE(edit);
        // The field opens with a proposed name. Selecting it makes the typed text replace it
        // instead of being added to it.
        edit->selectAll();
        // keyClicks sends nothing for an empty text, so the proposed name has to be deleted with a
        // key of its own.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::qWait(20);
    }

    std::unique_ptr<TestPresets> presets;
    std::unique_ptr<QWidget> host;
    PresetsUI* ui = nullptr;
    Effect effect;
};

TEST_F(Selector, AnEmptyCollectionListsDefaultAndCustom)
{
    connectUi(ui);
    EXPECT_EQ(texts(ui->Combo()), (QStringList{"Default", "", "Custom"}));
    // Export needs at least one user preset, while import works on an empty collection.
    EXPECT_FALSE(ui->ExportButton()->isEnabled());
    EXPECT_TRUE(ui->ImportButton()->isEnabled());
    EXPECT_FALSE(ui->ActionButton()->isEnabled());
    EXPECT_EQ(ui->Label()->text(), QStringLiteral("Presets"));

    // The first user preset goes between "Default" and the separator.
    showActive(host.get());
    ui->ActivatePreset("Custom");
    // These are the parameters the selector fetches through Preset_GetParams when the name is
    // confirmed.
    effect.params = preset(7);
    name("First");
    EXPECT_EQ(texts(ui->Combo()), (QStringList{"Default", "First", "", "Custom"}));
    EXPECT_EQ(ui->State(), PresetsUI::User);
    ASSERT_TRUE(presets->Find("First"));
}

TEST_F(Selector, ListFactsAndPicking)
{
    withPresets();
    // Set before connecting, because the list is built then and asks the effect about its presets
    // to choose their colours.
    effect.refused = presets->Find(".Hard").get();
    connectUi(ui);
    ui->ActivatePreset("Default"); // as the effect does after connecting
    QComboBox* c = ui->Combo();
    // Inside a group the entries follow their keys: Hard comes before Soft although it was added
    // later.
    EXPECT_EQ(texts(c), (QStringList{"Default", "", "Hard", "Soft", "", "Mine", "Yours", "", "Custom"}));
    // The text drops the dot but the role keeps the full key, so code that looks up a preset must
    // use the key and not the visible text.
    EXPECT_EQ(c->itemData(2, PresetsUI::KeyRole).toString(), QStringLiteral(".Hard"));
    // A refused preset is drawn in the disabled colour, yet it can still be picked, as shown
    // further down. An accepted one has no colour entry at all.
    EXPECT_EQ(c->itemData(2, Qt::ForegroundRole).value<QBrush>().color(),
              ui->palette().brush(QPalette::Disabled, QPalette::WindowText).color());
    EXPECT_FALSE(c->itemData(3, Qt::ForegroundRole).isValid());
    EXPECT_EQ(c->maxVisibleItems(), c->count());
    EXPECT_TRUE(ui->ExportButton()->isEnabled());
    showActive(host.get());

    // Counting with the separators: 0 Default, 1 separator, 2 Hard, 3 Soft, 4 separator, 5 Mine.
    pick(c, 5); // Mine
    EXPECT_EQ(effect.activated, QStringList{"Mine"});
    EXPECT_EQ(ui->State(), PresetsUI::User);
    EXPECT_TRUE(ui->ActionButton()->isEnabled());
    EXPECT_EQ(ui->ActionButton()->toolTip(), QStringLiteral("Delete Custom Preset"));
    EXPECT_TRUE(ui->grab().save(shot("selector-user")));

    pick(c, 3); // a global preset: applied, nothing to delete
    EXPECT_EQ(effect.activated.last(), QStringLiteral(".Soft"));
    EXPECT_EQ(ui->State(), PresetsUI::Fixed);
    EXPECT_FALSE(ui->ActionButton()->isEnabled());
    EXPECT_TRUE(ui->grab().save(shot("selector-fixed")));

    pick(c, 2); // refused by the effect: not applied, "Custom" shown
    // Still Mine and .Soft: the refused preset was not passed on to the effect.
    EXPECT_EQ(effect.activated.size(), 2);
    EXPECT_EQ(c->currentIndex(), c->count() - 1);
    EXPECT_EQ(ui->State(), PresetsUI::Fixed);

    pick(c, 0);
    EXPECT_EQ(effect.activated.last(), QStringLiteral("Default"));
    // ActivatePreset changes what the selector shows without calling the effect. That is why the
    // count at the end is 3, for the picks of Mine, .Soft and Default.
    ui->ActivatePreset("Custom");
    EXPECT_EQ(ui->State(), PresetsUI::Unsaved);
    EXPECT_EQ(ui->ActionButton()->toolTip(), QStringLiteral("Save Custom Preset"));
    EXPECT_TRUE(ui->grab().save(shot("selector-custom")));
    // Picking "Custom" depends on where it comes from: in the unsaved state it changes nothing,
    // but from a user preset it leads to the fixed state.
    pick(c, c->count() - 1);
    EXPECT_EQ(ui->State(), PresetsUI::Unsaved);
    ui->ActivatePreset("Yours");
    EXPECT_EQ(ui->State(), PresetsUI::User);
    pick(c, c->count() - 1); // "Custom" from state 1
    EXPECT_EQ(ui->State(), PresetsUI::Fixed);
    // An unknown key is no error; the selector falls back to its last entry, "Custom".
    ui->ActivatePreset("Gone");
    EXPECT_EQ(c->currentIndex(), c->count() - 1);
    EXPECT_EQ(effect.activated.size(), 3);
}

TEST_F(Selector, NamingByKeysAndTheNameRules)
{
    withPresets();
    connectUi(ui);
    showActive(host.get());
    QComboBox* c = ui->Combo();
    ui->ActivatePreset("Custom");

    // Escape and Control+Period end naming; the typed name is gone.
    QTest::mouseClick(ui->ActionButton(), Qt::LeftButton);
    EXPECT_EQ(ui->State(), PresetsUI::Naming);
    EXPECT_TRUE(c->isEditable());
    EXPECT_TRUE(c->lineEdit()->text().startsWith(QStringLiteral("Custom_")));
    // Both file buttons are off for as long as the name is being typed.
    EXPECT_FALSE(ui->ImportButton()->isEnabled());
    EXPECT_FALSE(ui->ExportButton()->isEnabled());
    EXPECT_EQ(ui->ActionButton()->toolTip(), QStringLiteral("Cancel Saving Custom Preset"));
    EXPECT_TRUE(ui->grab().save(shot("selector-naming")));
    QTest::keyClick(c, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(ui->State(), PresetsUI::Unsaved);
    EXPECT_FALSE(c->isEditable());
    QTest::mouseClick(ui->ActionButton(), Qt::LeftButton);
    QTest::keyClick(c, Qt::Key_Period, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_EQ(ui->State(), PresetsUI::Unsaved);

    // Empty, reserved and '.' names keep naming. The boxes answer at once
    // (unattended): OK, and Yes to the override question.
    qputenv("VELTRIN_UNATTENDED", "1");
    effect.params = preset(8);
    name("");
    EXPECT_EQ(ui->State(), PresetsUI::Naming);
    // The first two are entries of the list itself, and a leading dot would make the user's preset
    // look like a global one.
    for (const char* refused : {"Default", "Custom", ".Hidden"}) {
        name(refused);
        EXPECT_EQ(ui->State(), PresetsUI::Naming) << refused;
    }
    EXPECT_FALSE(presets->Find(".Hidden"));

    // An existing name: Yes replaces in place.
    const QStringList before = texts(c);
    // Mine held preset(5). Afterwards it equals preset(8) and the list is unchanged, so no second
    // entry was made.
    name("Mine");
    EXPECT_EQ(ui->State(), PresetsUI::User);
    EXPECT_TRUE(presets->Find("Mine")->Equals(*preset(8)));
    EXPECT_EQ(texts(c), before);
    EXPECT_EQ(c->currentText(), QStringLiteral("Mine"));

    // The translated name of a global preset: stored as a new user preset.
    ui->ActivatePreset("Custom");
    // The global preset's key is .Soft, so the key Soft is free, but the two would look alike in
    // the list. A number is added, which gives Soft1.
    name("Soft");
    EXPECT_TRUE(presets->Find("Soft1"));
    EXPECT_EQ(c->currentText(), QStringLiteral("Soft1"));

    // A new name goes in key order; parameters equal to the defaults store nothing.
    ui->ActivatePreset("Custom");
    name("Apple");
    EXPECT_EQ(texts(c),
              (QStringList{"Default", "", "Hard", "Soft", "", "Apple", "Mine", "Soft1", "Yours", "", "Custom"}));
    ui->ActivatePreset("Custom");
    effect.params = preset(10);
    name("Plain");
    EXPECT_EQ(ui->State(), PresetsUI::Fixed);
    EXPECT_FALSE(presets->Find("Plain"));
    qunsetenv("VELTRIN_UNATTENDED");
}

TEST_F(Selector, DeletingLeavesNoDoubleSeparatorAndOthersFollow)
{
    presets->Add(".Soft", preset(3));
    // The only user preset, so deleting it empties the group and its separator must go as well.
    presets->Add("Mine", preset(5));
    connectUi(ui);
    // A second selector on the same collection and effect. The two know nothing of each other, so
    // what reaches this one comes through the collection.
    auto* other = new PresetsUI(host.get());
    connectUi(other);
    other->move(0, 60);
    host->resize(300, 120);
    showActive(host.get());
    // A selection in the second selector, so a rebuild that loses the current entry would be
    // noticed.
    other->ActivatePreset(".Soft");

    ui->ActivatePreset("Mine");
    QTest::mouseClick(ui->ActionButton(), Qt::LeftButton);
    EXPECT_EQ(ui->State(), PresetsUI::Unsaved);
    EXPECT_FALSE(presets->Find("Mine"));
    EXPECT_EQ(texts(ui->Combo()), (QStringList{"Default", "", "Soft", "", "Custom"}));
    // The second selector lost the entry too, though the button was pressed in the first.
    EXPECT_EQ(texts(other->Combo()), (QStringList{"Default", "", "Soft", "", "Custom"}));
    EXPECT_FALSE(ui->ExportButton()->isEnabled());

    // A preset stored by the first selector: the second rebuilds, keeps its entry.
    effect.params = preset(9);
    name("New");
    EXPECT_EQ(texts(other->Combo()), (QStringList{"Default", "", "Soft", "", "New", "", "Custom"}));
    EXPECT_EQ(other->Combo()->currentText(), QStringLiteral("Soft"));
    EXPECT_TRUE(other->ExportButton()->isEnabled());

    // After an import while "Custom" is shown in state 2, the state stays.
    other->ActivatePreset("Custom");
    emit presets->changed(QString(), Presets::Added); // what an import sends
    EXPECT_EQ(other->State(), PresetsUI::Unsaved);
}

TEST_F(Selector, ALanguageChangeRetranslates)
{
    withPresets();
    connectUi(ui);
    app->switchLanguage(QStringLiteral("de"));
    EXPECT_EQ(ui->Combo()->itemText(0), QCoreApplication::translate("DocumentFilters", "Default"));
    // Without a loaded translation both sides of the previous comparison would read Default and
    // agree. These checks prove that the German texts are really there.
    EXPECT_NE(ui->Combo()->itemText(0), QStringLiteral("Default"));
    EXPECT_NE(ui->Combo()->itemText(ui->Combo()->count() - 1), QStringLiteral("Custom"));
    EXPECT_NE(ui->Label()->text(), QStringLiteral("Presets"));
    app->switchLanguage(QStringLiteral("en"));
    EXPECT_EQ(ui->Combo()->itemText(0), QStringLiteral("Default"));
}

// ---- the dialogs ----

class Dialogs : public Selector {
protected:
    void SetUp() override
    {
        Selector::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Stands in for the file dialog: it records the request and returns whatever answer holds
        // at the time of the call, so tests set answer just before they click.
        PresetsDialog::SetFileChooser([this](const PresetFileRequest& r) {
            requests.push_back(r);
            return answer;
        });
    }
    QTemporaryDir dir;
    QString answer;
    std::vector<PresetFileRequest> requests;
};

TEST_F(Dialogs, ExportFileNamesAndTheRememberedPath)
{
    // With no path remembered yet, the user's preset folder is the starting point.
    const QString start = PresetsDialog::LastPresetsFolder();
    EXPECT_EQ(start, Locations::writable(Locations::UserPresets));
    const QString d = dir.path();
    // Outer blanks are trimmed and trailing dots dropped before the extension is added, so e...
    // becomes e.presets. An extension already there is recognised in either case and left as
    // typed.
    const std::pair<QString, QString> cases[] = {
        {d + "/a.", d + "/a.presets"},
        {d + "/b", d + "/b.presets"},
        {" " + d + "/c.PRESETS ", d + "/c.PRESETS"},
        {d + "/d.presets", d + "/d.presets"},
        {d + "/e...", d + "/e.presets"},
    };
    for (const auto& [typed, written] : cases) {
        answer = typed;
        EXPECT_EQ(
            PresetsDialog::GetExportFileName(nullptr, "TestBlur_exported", PresetsDialog::FileFilter(), ".presets"),
            written);
    }
    EXPECT_EQ(requests.front().startPath, start + "/TestBlur_exported");
    EXPECT_EQ(requests.front().filter, QStringLiteral("Presets (*.presets)"));
    // The setting stores the whole path of the last file, while LastPresetsFolder returns just its
    // folder.
    EXPECT_EQ(app->settings().value("Filters/LastPresetsPath").toString(), dir.path() + "/e.presets");
    EXPECT_EQ(PresetsDialog::LastPresetsFolder(), dir.path());
    // An empty answer means the chooser was cancelled. The request made on the way still shows
    // that import starts in the folder of the last export.
    answer.clear();
    EXPECT_TRUE(PresetsDialog::GetImportFileName(nullptr, PresetsDialog::FileFilter()).isEmpty());
    EXPECT_EQ(requests.back().startPath, dir.path());
}

TEST_F(Dialogs, ExportThenImportRoundTrips)
{
    withPresets();
    connectUi(ui);
    ui->ActivatePreset("Default");
    ASSERT_TRUE(ui->ExportButton()->isEnabled());
    showActive(host.get());

    // Export: "Select all" goes tri-state; clicking it checks all.
    answer = dir.path() + "/out";
    bool checked = false;
    // Has to be set up before the click, because the click opens a modal dialog and does not
    // return until that is closed. An ASSERT inside leaves only the lambda, so checked records
    // that it got to its end.
    whenModal([&](QWidget* modal) {
        auto* d = qobject_cast<ExportPresetsDialog*>(modal);
        ASSERT_TRUE(d);
        // Of the four presets, just the two user ones are offered.
        EXPECT_EQ(d->List()->count(), 2);
        // Deleting and conflict handling are import matters, so the export dialog hides them.
        EXPECT_TRUE(d->DeleteAll()->isHidden());
        EXPECT_TRUE(d->ConflictGroup()->isHidden());
        EXPECT_EQ(d->OkButton()->text(), QStringLiteral("Save"));
        int top = 0;
        d->layout()->getContentsMargins(nullptr, &top, nullptr, nullptr);
        EXPECT_EQ(top, 27);
        d->List()->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(d->SelectAll()->checkState(), Qt::PartiallyChecked);
        d->SelectAll()->click();
        EXPECT_EQ(d->SelectAll()->checkState(), Qt::Checked);
        EXPECT_EQ(d->List()->item(0)->checkState(), Qt::Checked);
        // From fully checked, a click clears the list, and with nothing chosen there is nothing to
        // save.
        d->SelectAll()->click();
        EXPECT_EQ(d->SelectAll()->checkState(), Qt::Unchecked);
        EXPECT_FALSE(d->OkButton()->isEnabled());
        // Item 1 is Yours, so the file will hold this one preset and the import below must list
        // exactly one.
        d->List()->item(1)->setCheckState(Qt::Checked);
        EXPECT_TRUE(d->OkButton()->isEnabled());
        EXPECT_TRUE(d->grab().save(shot("dialog-export")));
        checked = true;
        QTest::mouseClick(d->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(ui->ExportButton(), Qt::LeftButton);
    EXPECT_TRUE(checked);
    ASSERT_TRUE(QFile::exists(dir.path() + "/out.presets"));

    // Import into an emptied collection: the file's one name, added back.
    presets->Remove("Yours");
    presets->Remove("Mine");
    whenModal([&](QWidget* modal) {
        auto* d = qobject_cast<ImportPresetsDialog*>(modal);
        ASSERT_TRUE(d);
        ASSERT_EQ(d->List()->count(), 1);
        EXPECT_EQ(d->List()->item(0)->text(), QStringLiteral("Yours"));
        EXPECT_FALSE(d->ConflictGroup()->isHidden());
        EXPECT_TRUE(d->RenameButton()->isChecked());
        // Deleting the existing presets first rules out name conflicts, so the choices for them
        // are switched off. The second click undoes this before the import is confirmed.
        d->DeleteAll()->click();
        EXPECT_FALSE(d->ConflictGroup()->isEnabled());
        EXPECT_TRUE(d->grab().save(shot("dialog-import")));
        d->DeleteAll()->click();
        EXPECT_TRUE(d->ConflictGroup()->isEnabled());
        QTest::mouseClick(d->OkButton(), Qt::LeftButton);
    });
    answer = dir.path() + "/out.presets";
    QTest::mouseClick(ui->ImportButton(), Qt::LeftButton);
    ASSERT_TRUE(presets->Find("Yours"));
    EXPECT_TRUE(presets->Find("Yours")->Equals(*preset(6)));
    // The selector has followed the import by itself; the entry is looked up by key, not by text.
    EXPECT_NE(ui->Combo()->findData("Yours", PresetsUI::KeyRole), -1);
}

TEST_F(Dialogs, AnotherEffectsFileAndAFailedWriteAreSaid)
{
    {
        class Other : public Presets {
        public:
            // Another effect name goes into the file, and that alone makes it foreign to the
            // collection, as its presets have the same type.
            Other() : Presets("OtherBlur") {}
            Preset::ptr_t CreatePreset() const override { return Preset::ptr_t(new TestPreset()); }
        } other;
        other.Add("Theirs", preset(2));
        SettingsXML store(dir.path() + "/other.presets", false);
        other.Export(store, {"Theirs"});
        // Written out here, before the dialog opens the file by its path.
        store.sync();
    }
    // The box answers at once (unattended); the empty dialog closes itself.
    qputenv("VELTRIN_UNATTENDED", "1");
    answer = dir.path() + "/other.presets";
    ImportPresetsDialog import(presets.get(), nullptr);
    EXPECT_EQ(import.exec(), QDialog::Rejected);
    EXPECT_EQ(import.List()->count(), 0);

    // A write that fails is said and the dialog stays open.
    presets->Add("Mine", preset(5));
    // Linux does not let folders be created in /proc, whatever the user's rights, so the write is
    // bound to fail.
    answer = QStringLiteral("/proc/no-such-folder/out");
    ExportPresetsDialog exportDialog(presets.get(), nullptr);
    bool open = false;
    whenModal([&](QWidget* modal) {
        QTest::mouseClick(static_cast<ExportPresetsDialog*>(modal)->OkButton(), Qt::LeftButton);
        // Taken right after the failed save. The reject that follows is what lets exec return.
        open = modal->isVisible();
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_EQ(exportDialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(open);
    EXPECT_FALSE(QFile::exists(answer + ".presets"));
    qunsetenv("VELTRIN_UNATTENDED");
}

// ---- the guide menu ----

class GuideMenu : public DocumentUi {
protected:
    void SetUp() override
    {
        DocumentUi::SetUp();
        DocumentData::ptr_t d(new DocumentData());
        d->SetSize({64, 48});
        d->SetMetaData(MetaData::ptr_t(new MetaData()));
        ws = WorkSpace::ptr_t(new WorkSpace(3, false));
        DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, {}, true);
        // Guides are changed inside a transaction, so the history already holds this step and the
        // tests count from the value they find.
        ws->BeginTransaction("New Guidelines", {}, 5);
        ws->SetGuidelines({DataView::Guide(10, 0, 90), DataView::Guide(0, 20, 0), DataView::Guide(5, 5, 45)});
        ws->CommitTransaction();
        guides = std::make_unique<DataView::Guidelines>();
        // From here the workspace and the window model each have their guides: stored() reads the
        // first, guides holds the second.
        ws->SetWindowGuides(guides.get());
        menu = std::make_unique<GuideMenuWS>(ws.get());
        view.resize(200, 150);
    }
    void TearDown() override
    {
        // The menu points at the workspace and the workspace at the guides, so they are released
        // in that order.
        menu.reset();
        ws.reset();
        guides.reset();
        DocumentUi::TearDown();
    }
    int steps() const { return ws->History().Root()->active; }
    // active is the index of the current entry, so this is the name of the last step done.
    QString lastStep() const { return ws->History().Root()->entries[std::size_t(steps())].name; }
    std::vector<DataView::Guide> stored() const
    {
        std::vector<DataView::Guide> g;
        ws->ReadGuides(g);
        return g;
    }
    // Presses and reports the menu's entries (empty: no menu opened).
    QStringList press(int hot, Qt::KeyboardModifiers modifiers, bool* handled)
    {
        QStringList seen;
        // Started before the press, because an opened menu runs its own event loop and MousePress
        // returns only after it closes. The timer fires inside that loop, reads the entries and
        // closes the menu.
        QTimer::singleShot(100, [&seen] {
            if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : open->actions())
                    seen << a->text();
                EXPECT_TRUE(open->grab().save(shot("guide-menu")));
                open->close();
            }
        });
        *handled = menu->MousePress(hot, Qt::RightButton, modifiers, Qt::RightButton, &view,
                                    view.mapToGlobal(QPoint(50, 50)));
        // Longer than the 100 ms of the timer. If no menu opened, the lambda runs here, while
        // seen, which it captures by reference, still exists.
        QTest::qWait(150);
        return seen;
    }

    WorkSpace::ptr_t ws;
    std::unique_ptr<DataView::Guidelines> guides;
    std::unique_ptr<GuideMenuWS> menu;
    QWidget view;
};

TEST_F(GuideMenu, ARightPressOverAGuideOpensTheMenuInOrder)
{
    showActive(&view);
    bool handled = false;
    EXPECT_EQ(press(1, Qt::NoModifier, &handled),
              (QStringList{"Guidelines...", "Delete Guideline", "Clear Guidelines", "Lock Guidelines"}));
    EXPECT_TRUE(handled);
    EXPECT_EQ(menu->HotGuide(), 1);
    // Three things keep the menu shut and leave the press unhandled for others: a modifier key, no
    // guide under the pointer (-1) and an open transaction.
    EXPECT_TRUE(press(1, Qt::ShiftModifier, &handled).isEmpty());
    EXPECT_FALSE(handled);
    EXPECT_TRUE(press(-1, Qt::NoModifier, &handled).isEmpty());
    EXPECT_FALSE(handled);
    ws->BeginTransaction("Open", {}, 5);
    EXPECT_FALSE(menu->CanCreateGuide());
    EXPECT_TRUE(press(1, Qt::NoModifier, &handled).isEmpty());
    EXPECT_FALSE(handled);
    ws->RollbackTransaction();
    EXPECT_TRUE(menu->CanCreateGuide());
    EXPECT_EQ(
        menu->DialogAction()->statusTip(),
        QStringLiteral("<FONT COLOR=\"#18115A\"><b>Guidelines</b></font><br><br>Click to open the <b>Guidelines</b> "
                       "dialog box where you can create new guidelines and change their position."));
}

TEST_F(GuideMenu, DeleteClearAndDialogResultsAreHistorySteps)
{
    showActive(&view);
    bool handled = false;
    // The press makes guide 1 the hot one, and the delete action then works on it.
    press(1, Qt::NoModifier, &handled);
    const int start = steps();
    menu->DeleteAction()->trigger();
    EXPECT_EQ(steps(), start + 1);
    EXPECT_EQ(lastStep(), QStringLiteral("Remove Guidelines"));
    ASSERT_EQ(stored().size(), 2u);
    // The horizontal guide at index 1 is gone, so the 45 degree one has moved up from index 2.
    EXPECT_EQ(stored()[1].angle, 45.0f);
    EXPECT_EQ(guides->GetGuides().size(), 2u);

    // The dialog's result: only an accepted change with a name is a step.
    guides->GetGuides()[0].x = 30;
    // The window's guide has already moved, but a result of 0 or a missing name must not bring it
    // into the history.
    menu->HideGuidelinesPopupForm(0, "Changing Guidelines");
    menu->HideGuidelinesPopupForm(1, QString());
    EXPECT_EQ(steps(), start + 1);
    menu->HideGuidelinesPopupForm(1, "Changing Guidelines");
    EXPECT_EQ(steps(), start + 2);
    EXPECT_EQ(stored()[0].x, 30);
    // The step is not recorded under the text passed in; this one is stored as a guide move.
    menu->GuidesChanged(QCoreApplication::translate("UndoRedo", "Refresh Guidelines"));
    EXPECT_EQ(lastStep(), QStringLiteral("Move Guideline"));

    // Locked: delete and clear say so and change nothing.
    menu->LockAction()->trigger();
    EXPECT_TRUE(guides->IsLocked());
    // Read after locking, so a step made by the lock itself would not be mistaken for a deletion.
    const int locked = steps();
    qputenv("VELTRIN_UNATTENDED", "1"); // the "locked" box answers at once
    for (QAction* action : {menu->DeleteAction(), menu->ClearAction()})
        action->trigger();
    qunsetenv("VELTRIN_UNATTENDED");
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(steps(), locked);
    UserCommands::LockGuidelines(ws.get(), false);

    // Clear: nothing while a transaction is open, then one step.
    ws->BeginTransaction("Open", {}, 5);
    menu->ClearAction()->trigger();
    EXPECT_TRUE(ws->HasGuides());
    ws->RollbackTransaction();
    menu->ClearAction()->trigger();
    EXPECT_FALSE(ws->HasGuides());
    EXPECT_TRUE(guides->GetGuides().empty());
    // One step more than when locked: unlocking, the refused clear and the rolled back transaction
    // left no trace.
    EXPECT_EQ(steps(), locked + 1);
}

// ---- the workspace's guide tool ----

class GuideToolOfTheWorkspace : public GuideMenu {
protected:
    void SetUp() override
    {
        GuideMenu::SetUp();
        window = std::make_unique<DataView::ImageWindow>();
        // Replaces the plain guide model of the base fixture by the window's own, which then
        // receives the stored guides.
        ws->SetWindowGuides(window->GetGuidelines());
        model = window->GetGuidelines();
        tool = std::make_unique<GuideToolWS>(ws.get());
        model->SetGuideTool(tool.get());
        model->SetRulersVisible(true);
        model->SetRulerDrag(true);
        DataStorage::PixelPlane plane(DataStorage::kSetRGB, DataStorage::kTypeU8, ISize{640, 480});
        pyramid = std::make_unique<DataStorage::DataPyramid>(plane);
        window->resize(700, 540);
        showActive(window.get());
        window->GetMasterViewport()->ConnectSource(pyramid.get(), {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
        // One pixel wider than before, since a resize to the same size would send no resize event
        // to the window now that it has a source.
        window->resize(701, 540);
        QTest::qWait(30);
        // At zoom 1 an image pixel is a screen pixel, so the rounded mouse position in DragGuide
        // hits the wanted image position exactly.
        window->SetImageZoom(1.0, false);
        QTest::qWait(20);
    }
    void TearDown() override
    {
        // Connections are cut while both ends still exist: the source from the viewport, the tool
        // from the model, the window's guides from the workspace. Then the objects go, and the
        // workspace last, in the base fixture.
        window->GetMasterViewport()->DisconnectSource(pyramid.get());
        model->SetGuideTool(nullptr);
        ws->SetWindowGuides(nullptr);
        window.reset();
        tool.reset();
        pyramid.reset();
        GuideMenu::TearDown();
    }
    // A drag out of the vertical ruler to an image x.
    void DragGuide(double x)
    {
        DataView::Ruler* ruler = model->VerticalRuler();
        GPU::FastViewport* v = window->GetMasterViewport();
        // The way to the target is image to viewport, viewport to screen and, for the event,
        // screen to ruler.
        const DPoint p = v->ImageToViewport({x, 100});
        const QPoint target =
            window->GetGPUWidget()->mapToGlobal(QPoint(int(std::lround(p.x)), int(std::lround(p.y))));
        const QPoint start = ruler->mapToGlobal(QPoint(ruler->width() / 2, 100));
        // The move names no button but lists the left one as held, and the release names the left
        // one with none held, which is how Qt describes a drag.
        for (auto [type, at, button, buttons] :
             {std::tuple{QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
              std::tuple{QEvent::MouseMove, target, Qt::NoButton, Qt::MouseButtons(Qt::LeftButton)},
              std::tuple{QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::MouseButtons()}}) {
            QMouseEvent e(type, QPointF(ruler->mapFromGlobal(at)), QPointF(at), button, buttons, Qt::NoModifier);
            // The move and release go to the ruler too, though the pointer is over the image,
            // because in a real drag the widget that was pressed keeps the mouse.
            QApplication::sendEvent(ruler, &e);
        }
    }
    std::unique_ptr<DataView::ImageWindow> window;
    DataView::Guidelines* model = nullptr;
    std::unique_ptr<GuideToolWS> tool;
    std::unique_ptr<DataStorage::DataPyramid> pyramid;
};

TEST_F(GuideToolOfTheWorkspace, ANewGuideAndTheDialogAreHistorySteps)
{
    ASSERT_EQ(model->GetGuides().size(), 3u); // the stored guides came into the window
    const int start = steps();
    DragGuide(200);
    // Three guides came from the fixture, so the new one is at index 3. Dragged out of the
    // vertical ruler it gets an angle of 90.
    ASSERT_EQ(stored().size(), 4u);
    EXPECT_EQ(stored()[3].x, 200);
    EXPECT_EQ(stored()[3].angle, 90.0f);
    EXPECT_EQ(steps(), start + 1);
    EXPECT_EQ(lastStep(), QCoreApplication::translate("UndoRedo", "New Guidelines"));

    // No new guide while a transaction is open.
    ws->BeginTransaction("Open", {}, 5);
    EXPECT_FALSE(tool->CanStartDrag());
    // Goes through the whole drag anyway, to show that the refusal holds for real mouse events and
    // not just in the query.
    DragGuide(300);
    EXPECT_EQ(model->GetGuides().size(), 4u);
    ws->RollbackTransaction();

    // The dialog from the menu action: removing a guide is one step.
    tool->Menu().DialogAction()->trigger();
    ASSERT_TRUE(tool->Dialog().Popup() && tool->Dialog().Popup()->isVisible());
    EXPECT_TRUE(tool->Dialog().Popup()->grab().save(shot("guides-dialog")));
    // The form is fetched once and used again for the second showing below.
    Ui::GuidelinesUIClass* f = tool->Dialog().Form();
    // A row must be current for the delete button to have something to work on.
    f->tblGuidelines->setCurrentRow(0);
    f->bnDel->click();
    f->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(steps(), start + 2);
    // Four guides less the removed one.
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(lastStep(), QCoreApplication::translate("UndoRedo", "Delete Guideline"));
    // Cancelled, nothing is recorded and the list comes back.
    tool->ShowGuidelinesPopupForm(nullptr);
    f->tblGuidelines->setCurrentRow(0);
    f->bnDel->click();
    f->buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(steps(), start + 2);
    // Deleting in the dialog had worked on the window's list, so Cancel has to bring the third
    // guide back there; the workspace was not involved.
    EXPECT_EQ(model->GetGuides().size(), 3u);
}

#include "test_document_ui_gui.moc"
