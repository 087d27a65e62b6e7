// The preset box and the import/export dialog as a user drives them: real
// widgets, questions answered by clicking their buttons, settings in a sandbox.
#include "kernel/AppFixture.h"
#include "product/presets/PresetBoxUI.h"
#include "product/presets/PresetDlg.h"
#include "product/presets/PresetFile.h"
#include "product/presets/PresetsProxy.h"

#include "gui/VeltrinComboBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace Veltrin;
using VeltrinTest::AppTest;

namespace {

// Drives the preset box through a fake one-parameter filter and the import/export dialog through a
// fake preset list, then checks the widgets as well as what reached the settings or the disk. In
// the box tests the callbacks given to Init close the loop: the box fetches the built-ins, has
// screen values written into a preset, or has a preset applied, and the fake records the result.
// The dialog tests supply file paths through hooks and act from timers while the dialog is open.
// List positions matter throughout: built-ins, then a separator entry, then user presets.
const std::uint64_t radius = presetCodeValue(QStringLiteral("sKRd"));

QString screenshotDir()
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/screenshots/presets");
    QDir().mkpath(dir);
    return dir;
}

// Answers the next modal question: Yes, No, or closing it without a button.
enum class Answer { Yes, No, Close };
// Must be called before the click that raises the question: that click does not return until the
// question is answered, and the zero timer fires inside the question's own event loop. If no modal
// widget is up by then, nothing is clicked and asked keeps its value.
void answerNextQuestion(Answer answer, bool* asked = nullptr)
{
    QTimer::singleShot(0, [answer, asked] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (asked)
            *asked = true;
        auto* box = modal->findChild<QDialogButtonBox*>();
        // A dialog without a button box is rejected whatever the answer, so it cannot leave the
        // test waiting.
        if (answer == Answer::Close || !box) {
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        box->button(answer == Answer::Yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)->click();
    });
}

// Check boxes and radio buttons take a click on their indicator only.
void clickIndicator(QAbstractButton* button)
{
    // QTest clicks the centre by default, which on a widget stretched wider than its text can
    // miss. Six pixels from the left edge at half height hits the indicator in a left-to-right
    // layout.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Questions wait for a click in these tests (unattended runs would answer No).
struct Attended {
    // Scoped, so the variable is set back to 1 even when a failed ASSERT leaves the test early.
    // The destructor writes that fixed value, not the one found before.
    Attended() { qputenv("VELTRIN_UNATTENDED", "0"); }
    ~Attended() { qputenv("VELTRIN_UNATTENDED", "1"); }
};

// A filter with one parameter and the built-in presets "Default" (1) and "Strong" (9).
struct FakeFilter {
    PresetBoxUI* box = nullptr;
    int value = 0;
    int applied = 0;
    void init(PresetBoxUI* b, const QString& path = QStringLiteral("TiltShift"))
    {
        // Set before Init because the callbacks reach the box through this pointer, and Init
        // already runs them: value is 1 as soon as it returns.
        box = b;
        box->Init(
            path,
            [this] {
                PresetParams d(QStringLiteral("Default"));
                d.setInt(radius, 1);
                PresetParams s(QStringLiteral("Strong"));
                s.setInt(radius, 9);
                box->presets() << d << s;
            },
            [this](int i) { (i < 0 ? box->screenPreset() : box->presets()[i]).setInt(radius, value); },
            [this](int i) {
                // A negative index means the on-screen preset, any other a position in the list.
                // The fallback -1 differs from the built-ins' 1 and 9, so a preset without the
                // parameter shows up.
                value = (i < 0 ? box->screenPreset() : box->presets()[i]).intValue(radius, -1);
                // Counted so that a test can tell "nothing was applied" from "the same value was
                // applied again".
                ++applied;
            });
    }
    // An edit on screen that leaves the selected preset.
    void edit(int v)
    {
        // The value goes in before the box is told, so anything that reads the screen in response
        // sees the new one.
        value = v;
        box->markChanged();
    }
};

// Tests fill this by position. An edited preset is {true, true, false, true}: name editable, save
// and reset on, delete off. An unchanged user preset is {false, false, true, false}, and an
// unchanged built-in has all four off.
struct BoxState {
    bool editable, save, del, reset;
};
void expectState(const PresetBoxUI& box, BoxState s)
{
    EXPECT_EQ(box.comboPresets->isEditable(), s.editable);
    EXPECT_EQ(box.savePreset->isEnabled(), s.save);
    EXPECT_EQ(box.deletePreset->isEnabled(), s.del);
    EXPECT_EQ(box.resetParam->isEnabled(), s.reset);
}

// The separator counts as an entry here too, so callers either list its empty name or skip the
// three fixed entries with mid(3).
QStringList names(const QList<PresetParams>& list)
{
    QStringList out;
    for (const auto& p : list)
        out << p.name;
    return out;
}

class PresetBoxTest : public AppTest {
protected:
    void SetUp() override
    {
        // The app has to exist before its settings are touched. Presets left over from another
        // test would shift fixed positions such as presets()[3] and break the UserPresetCount
        // checks.
        startApp();
        app->settings().remove(QString());
    }
};

} // namespace

TEST_F(PresetBoxTest, StatesSavingAndDefaults)
{
    PresetBoxUI box;
    box.resize(300, 150);
    box.show();
    FakeFilter filter;
    filter.init(&box);
    // Two built-ins plus the separator make three fixed entries, so the first user preset gets
    // index 3.
    EXPECT_EQ(box.fixedCount(), 3);
    EXPECT_EQ(box.comboPresets->count(), 3);
    EXPECT_EQ(filter.value, 1);
    expectState(box, {false, false, false, false});

    // Default (1), then Default (2), each saved at the end and stored at once.
    for (int n = 1; n <= 2; ++n) {
        filter.edit(10 + n);
        expectState(box, {true, true, false, true});
        // The suggested name takes the next free number: with "Default (1)" already saved, the
        // second round offers "Default (2)".
        EXPECT_EQ(box.comboPresets->currentText(), QStringLiteral("Default (%1)").arg(n));
        QTest::mouseClick(box.savePreset, Qt::LeftButton);
        EXPECT_EQ(box.presets().last().name, QStringLiteral("Default (%1)").arg(n));
        EXPECT_EQ(box.presets().last().intValue(radius, -1), 10 + n);
        EXPECT_EQ(box.currentPreset(), box.presets().size() - 1);
        expectState(box, {false, false, true, false});
        EXPECT_EQ(app->settings("TiltShift/Presets").value("UserPresetCount").toInt(), n);
        // Back to the built-in, so the second edit starts from Default again and not from the
        // preset just saved.
        box.my_comboPresets_changed(0);
    }
    QTest::qWait(20);
    box.grab().save(screenshotDir() + "/preset_box.png");

    // Typing a built-in's name saves a new preset with a free suffix.
    filter.edit(5);
    // The edit has to come first: the combo box becomes editable only through it, and setEditText
    // does nothing on a combo box that is not editable.
    box.comboPresets->setEditText(QStringLiteral("Strong"));
    QTest::mouseClick(box.savePreset, Qt::LeftButton);
    EXPECT_EQ(box.presets().last().name, "Strong (1)");
    EXPECT_EQ(box.presets()[1].intValue(radius, -1), 9) << "the built-in is untouched";

    // Defaults: nothing while preset 0 is selected and unchanged; else it selects 0.
    box.my_comboPresets_changed(0);
    // The count is compared, not just the value, because applying Default again would leave value
    // at 1 and go unnoticed.
    const int applied = filter.applied;
    QTest::mouseClick(box.btnDefaults, Qt::LeftButton);
    EXPECT_EQ(filter.applied, applied);
    filter.edit(7);
    QTest::mouseClick(box.btnDefaults, Qt::LeftButton);
    EXPECT_EQ(filter.applied, applied + 1);
    EXPECT_EQ(filter.value, 1);
    EXPECT_FALSE(box.isChanged());

    // Reset goes back to the selected preset.
    box.my_comboPresets_changed(1);
    filter.edit(3);
    QTest::mouseClick(box.resetParam, Qt::LeftButton);
    // 9 is the value of Strong, the selected preset; a reset that went to the defaults would give
    // 1.
    EXPECT_EQ(filter.value, 9);
    expectState(box, {false, false, false, false});
    box.Done();
}

TEST_F(PresetBoxTest, OverwriteAndDeleteAsk)
{
    Attended attended;
    PresetBoxUI box;
    box.show();
    FakeFilter filter;
    filter.init(&box);
    filter.edit(4);
    box.comboPresets->setEditText(QStringLiteral("Mine"));
    QTest::mouseClick(box.savePreset, Qt::LeftButton);
    // ASSERT, because the checks below index presets()[3] directly.
    ASSERT_EQ(names(box.presets()).mid(3), QStringList{"Mine"});

    // No keeps the preset and the edit text, selected for correction.
    box.my_comboPresets_changed(0);
    filter.edit(8);
    box.comboPresets->setEditText(QStringLiteral("Mine"));
    bool asked = false;
    answerNextQuestion(Answer::No, &asked);
    QTest::mouseClick(box.savePreset, Qt::LeftButton);
    // Without this check, a save that silently did nothing would pass as well, since the stored
    // value would still be 4.
    EXPECT_TRUE(asked);
    EXPECT_EQ(box.presets()[3].intValue(radius, -1), 4);
    EXPECT_TRUE(box.isChanged());
    EXPECT_EQ(box.comboPresets->lineEdit()->selectedText(), "Mine");

    // Yes overwrites and selects it.
    answerNextQuestion(Answer::Yes);
    // The refused save left the edit and the typed name in place, so a second click on Save asks
    // the same question again.
    QTest::mouseClick(box.savePreset, Qt::LeftButton);
    EXPECT_EQ(box.presets()[3].intValue(radius, -1), 8);
    // Still four entries: the preset was overwritten, not saved a second time under the same name.
    EXPECT_EQ(box.presets().size(), 4);
    EXPECT_EQ(box.currentPreset(), 3);
    expectState(box, {false, false, true, false});

    // A closed delete question keeps the preset; only Yes deletes.
    answerNextQuestion(Answer::Close);
    QTest::mouseClick(box.deletePreset, Qt::LeftButton);
    EXPECT_EQ(box.presets().size(), 4);
    answerNextQuestion(Answer::No);
    QTest::mouseClick(box.deletePreset, Qt::LeftButton);
    EXPECT_EQ(box.presets().size(), 4);
    answerNextQuestion(Answer::Yes);
    QTest::mouseClick(box.deletePreset, Qt::LeftButton);
    EXPECT_EQ(box.presets().size(), 3);
    // The selection lands on the last built-in, not on the separator, and applies it.
    EXPECT_EQ(box.currentPreset(), 1);
    EXPECT_EQ(box.comboPresets->currentIndex(), 1);
    // The deleted preset had put 8 on screen, so 9 shows that Strong was really applied and not
    // merely selected.
    EXPECT_EQ(filter.value, 9);
    box.Done();
}

TEST_F(PresetBoxTest, StoredStateIsRestored)
{
    // An unparsable entry between two good ones is skipped; both good ones stay.
    {
        auto view = app->settings("BlurIris/Presets");
        PresetParams one(QStringLiteral("One")), three(QStringLiteral("Three"));
        one.setInt(radius, 2);
        // The count includes the bad entry, so loading has to step over number 2 and still reach
        // number 3.
        view.setValue("UserPresetCount", 3);
        view.setValue("UserPreset1", one.toString());
        view.setValue("UserPreset2", "name{=}x");
        view.setValue("UserPreset3", three.toString());
        // With three fixed entries and two good presets the valid indexes are 0 to 4, so 17 is out
        // of range.
        view.setValue("UserCurrentPreset", 17);
    }
    {
        PresetBoxUI box;
        FakeFilter filter;
        filter.init(&box, "BlurIris");
        EXPECT_EQ(names(box.presets()).mid(3), (QStringList{"One", "Three"}));
        EXPECT_EQ(box.currentPreset(), 0) << "an index outside the list selects entry 0";
        // Leave with edited values under an edit text of our own.
        box.my_comboPresets_changed(3);
        // Entry 3 is One, stored with 2. The 42 is never saved as a preset, so the next box can
        // get it only from the screen values kept by Done.
        filter.edit(42);
        box.comboPresets->setEditText(QStringLiteral("Work in progress"));
        box.Done();
        const auto saved = app->settings("BlurIris/Presets");
        EXPECT_EQ(saved.value("UserPresetCount").toInt(), 2);
        EXPECT_FALSE(saved.contains("UserPreset3")) << "saved presets are numbered from 1 again";
        PresetParams second;
        ASSERT_TRUE(second.fromString(saved.value("UserPreset2").toString()));
        EXPECT_EQ(second.name, "Three");
    }
    PresetBoxUI box;
    FakeFilter filter;
    filter.init(&box, "BlurIris");
    EXPECT_TRUE(box.isChanged());
    EXPECT_EQ(filter.value, 42) << "the on-screen values come back, not the selected preset's";
    EXPECT_EQ(box.comboPresets->currentText(), "Work in progress");
    expectState(box, {true, true, false, true});
    EXPECT_EQ(box.currentPreset(), 3);
    box.Done();
}

// ---- import and export ------------------------------------------------------

namespace {

PresetParams preset(const char* name, int v)
{
    // With parentheses this line would declare a function taking a QLatin1String called name; the
    // braces make it a variable.
    PresetParams p{QLatin1String(name)};
    p.setInt(radius, v);
    return p;
}

} // namespace

TEST(PresetMerge, Table)
{
    const QList<PresetParams> base{preset("Default", 0), preset("", 0), preset("A", 1), preset("B", 2)};
    const struct {
        const char* what;
        QList<PresetParams> imported;
        // With rename a clashing import gets a free suffix. Without it the old preset goes and the
        // import is appended, so A into A, B gives B, A. A built-in's name gets a suffix either
        // way. With deleteAll the user presets go first, so C alone is left behind the fixed
        // entries.
        bool rename, deleteAll;
        // Imports are matched against the presets that were there before, not against each other:
        // two imported A replace the one old A and both stay.
        QStringList expected;
    } cases[] = {
        {"rename", {preset("A", 5)}, true, false, {"Default", "", "A", "B", "A (1)"}},
        {"replace", {preset("A", 5)}, false, false, {"Default", "", "B", "A"}},
        {"built-in name", {preset("Default", 5)}, false, false, {"Default", "", "A", "B", "Default (1)"}},
        {"delete all", {preset("C", 5)}, false, true, {"Default", "", "C"}},
        {"delete all, then a built-in name", {preset("Default", 5)}, true, true, {"Default", "", "Default (1)"}},
        {"duplicates clashing with nothing",
         {preset("D", 5), preset("D", 6)},
         true,
         false,
         {"Default", "", "A", "B", "D", "D"}},
        {"duplicates replacing one", {preset("A", 5), preset("A", 6)}, false, false, {"Default", "", "B", "A", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<PresetParams> list = base;
        // The 2 protects Default and the separator. The result is the number of imported presets,
        // also when some of them replaced others.
        EXPECT_EQ(mergeImportedPresets(list, 2, c.imported, c.rename, c.deleteAll), c.imported.size());
        EXPECT_EQ(names(list), c.expected);
    }
}

TEST(PresetDlgPaths, ExportPathNormalisation)
{
    // Outer spaces go first, then trailing dots, then the suffix is added; in the other order the
    // dot in "mine.  " would survive.
    EXPECT_EQ(PresetDlg::normalizeExportPath("  /tmp/mine.  "), "/tmp/mine.lumidor");
    EXPECT_EQ(PresetDlg::normalizeExportPath("/tmp/mine"), "/tmp/mine.lumidor");
    EXPECT_EQ(PresetDlg::normalizeExportPath("/tmp/mine.lumidor"), "/tmp/mine.lumidor");
    // The suffix is compared case-sensitively, so an upper-case one counts as part of the name.
    EXPECT_EQ(PresetDlg::normalizeExportPath("/tmp/mine.LUMIDOR"), "/tmp/mine.LUMIDOR.lumidor");
    EXPECT_EQ(PresetDlg::normalizeExportPath("C:\\presets\\mine..."), "C:/presets/mine.lumidor");
}

namespace {

// A mode's preset list as the filters keep it: built-ins, separator, user presets.
struct FakeProxy : PresetsProxy {
    QList<PresetParams> list{preset("Default", 0), preset("", 0)};
    // The -1 marks "nothing selected yet", and the two counters show how often an import refills
    // the combo box and saves.
    int selected = -1, refills = 0, saves = 0;
    QList<PresetParams>& presetList() override { return list; }
    // The separator is included, so this is also the index of the first user preset.
    int builtinPresetCount() const override { return 2; }
    int currentPresetIndex() const override { return selected; }
    void savePresets() override { ++saves; }
    void refillPresetCombo() override { ++refills; }
    void selectPreset(int index) override { selected = index; }
};

class PresetDlgTest : public AppTest {
protected:
    void SetUp() override { startApp(); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PresetDlgTest, SelectAllIsTriState)
{
    PresetDlg dlg(false, nullptr);
    dlg.setMode(4);
    dlg.show();
    QTest::qWait(10); // the list fills after the first show
    EXPECT_EQ(dlg.labelAlgorithm->text(), "Motion Blur");
    EXPECT_FALSE(dlg.chkDeleteAll->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.ckGlobal->checkState(), Qt::Unchecked);
    EXPECT_FALSE(dlg.btnOk->isEnabled()) << "no presets: nothing to export";

    dlg.presets() << preset("A", 1) << preset("B", 2) << preset("C", 3);
    // The rows are built from presets() here and start checked, which is why the select-all box
    // goes straight to Checked.
    dlg.fillPresetList();
    EXPECT_EQ(dlg.ckGlobal->checkState(), Qt::Checked);
    EXPECT_TRUE(dlg.btnOk->isEnabled());
    dlg.presetList->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dlg.ckGlobal->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(dlg.btnOk->isEnabled());
    dlg.grab().save(screenshotDir() + "/preset_dialog_export.png");
    // A click on the partial box checks every row.
    clickIndicator(dlg.ckGlobal);
    EXPECT_EQ(dlg.ckGlobal->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.checkedRows(), (QList<bool>{true, true, true}));
    clickIndicator(dlg.ckGlobal);
    EXPECT_EQ(dlg.ckGlobal->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.checkedRows(), (QList<bool>{false, false, false}));
    EXPECT_FALSE(dlg.btnOk->isEnabled());
}

TEST_F(PresetDlgTest, ExportWritesCheckedPresetsAndKeepsOldFileOnFailure)
{
    FakeProxy proxy;
    proxy.list << preset("A", 1) << preset("B", 2);
    // The trailing dot is deliberate: the answer has to pass through the path normalisation and
    // end up as mine.lumidor, both on disk and in the remembered setting.
    const QString base = dir.filePath("mine.");
    bool exported = false;
    exportPresets(nullptr, 2, &proxy, [&](PresetDlg& dlg) {
        dlg.saveQuestion = [&](QWidget*, const QString&, const QString&, const QString&) { return base; };
        // exportPresets returns only after the dialog has closed, so the clicks run from a timer
        // inside it. The delay leaves time for the list to fill after the first show.
        QTimer::singleShot(20, &dlg, [&dlg, &exported] {
            EXPECT_EQ(dlg.presetList->count(), 2) << "user presets only";
            dlg.presetList->item(0)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
            exported = !dlg.isVisible();
        });
    });
    EXPECT_TRUE(exported);
    const QString path = dir.filePath("mine.lumidor");
    EXPECT_EQ(app->settings().value("presetsFilePath").toString(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<PresetParams> read;
    int mode = 0;
    PresetFileReader reader;
    ASSERT_TRUE(reader.read(&f, read, mode));
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(names(read), QStringList{"B"});
    // The same QFile is opened again at the end, and open fails on a file that is still open.
    f.close();

    // A file that cannot be written: the error is shown, the old one stays.
    PresetDlg dlg(false, nullptr);
    dlg.setMode(2);
    dlg.presets() << preset("C", 3);
    dlg.fillPresetList();
    EXPECT_FALSE(dlg.writeFile(dir.filePath("missing/folder/x.lumidor")));
    EXPECT_TRUE(dlg.lastError().startsWith("Error opening ")) << dlg.lastError().toStdString();
    // A disk that fills up while writing (a file size limit on this process):
    // "Error writing", and the old file is still whole.
    for (int i = 0; i < 200; ++i)
        dlg.presets() << preset("filler", i);
    // The name "filler" 200 times is 1200 characters on its own, so the output is sure to pass the
    // 1024-byte limit set below.
    dlg.fillPresetList();
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that the dialog can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; with the hard limit kept, the process may raise it again
    // afterwards.
    rlimit limit{1024, oldLimit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = dlg.writeFile(path);
    // Restored before any check, since the limit covers every file this process writes, and before
    // the signal handler, so that the default action never meets the small limit.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(dlg.lastError(), "Error writing " + path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("name=\"B\"")) << "the old file stays";
}

TEST_F(PresetDlgTest, ImportSwitchesModeAndMerges)
{
    const QString path = dir.filePath("in.lumidor");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        PresetFileWriter writer;
        ASSERT_TRUE(writer.write(&f, {preset("A", 5), preset("Default", 6), preset("N", 7)}, 0, 4));
    }
    FakeProxy motion;
    motion.list << preset("A", 1);
    int switchedTo = 0;
    // Starts in mode 2 with a file of mode 4. The lookup below has a list for mode 4 only, so the
    // import can succeed only after following the file's mode.
    const bool imported = importPresets(
        nullptr, 2,
        [&](int mode) {
            switchedTo = mode;
            return true;
        },
        [&](int mode) { return mode == 4 ? &motion : nullptr; },
        [&](PresetDlg& dlg) {
            dlg.openQuestion = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
            QTimer::singleShot(20, &dlg, [&dlg] {
                EXPECT_TRUE(dlg.chkDeleteAll->isVisible());
                EXPECT_EQ(dlg.labelAlgorithm->text(), "Motion Blur");
                dlg.grab().save(screenshotDir() + "/preset_dialog_import.png");
                clickIndicator(dlg.btnReplace);
                clickIndicator(dlg.chkDeleteAll);
                // Deleting everything leaves no clash to decide, so the rename/replace group is
                // disabled. The second click turns delete-all off again and the Replace choice
                // made before still holds.
                EXPECT_FALSE(dlg.grpAction->isEnabled());
                clickIndicator(dlg.chkDeleteAll);
                dlg.presetList->item(2)->setCheckState(Qt::Unchecked);
                QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
            });
        });
    EXPECT_TRUE(imported);
    EXPECT_EQ(switchedTo, 4);
    // The list was Default, separator, A. The file's A replaces the old one at index 2, Default
    // becomes "Default (1)" at index 3, and the unchecked N is left out.
    EXPECT_EQ(names(motion.list), (QStringList{"Default", "", "A", "Default (1)"}));
    EXPECT_EQ(motion.list[2].intValue(radius, -1), -1) << "replaced by the file's A (a motion file holds no radius)";
    EXPECT_EQ(motion.selected, 3);
    // One refill and one save for two imported presets: both happen once per import, not once per
    // preset.
    EXPECT_EQ(motion.refills, 1);
    EXPECT_EQ(motion.saves, 1);

    // Files that are not preset lists: an error and no dialog.
    for (const QByteArray& text : {QByteArray("<preset_list version=\"2.0\"/>"), QByteArray("<a><b></a>")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // Closed first so that the buffered text is on disk before loadFile opens the path itself.
        f.close();
        PresetDlg dlg(true, nullptr);
        EXPECT_FALSE(dlg.loadFile(path));
        EXPECT_TRUE(dlg.lastError().startsWith("Parse error in file " + path + " at line 1, column "))
            << dlg.lastError().toStdString();
    }
    PresetDlg dlg(true, nullptr);
    EXPECT_FALSE(dlg.loadFile(dir.filePath("none.lumidor")));
    EXPECT_TRUE(dlg.lastError().startsWith("Cannot read file ")) << dlg.lastError().toStdString();
    EXPECT_FALSE(dlg.loadFile(QString()));
}
