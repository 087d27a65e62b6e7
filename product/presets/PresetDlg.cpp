/*
 * Shows one checkable list of presets for both import and export, and moves the checked ones
 * between a preset file and a mode's list. For export, exportPresets hands over the mode and the
 * user presets before the dialog opens, and the OK button asks for a path and writes the file. For
 * import, importPresets loads the file first, so the dialog opens already filled, and merges the
 * checked rows after it is accepted. Rows and presets_ are paired by index, and importing and
 * exporting share one remembered file path.
 */
#include "product/presets/PresetDlg.h"

#include "filters/common/ProductModes.h"
#include "gui/FileQuestion.h"
#include "gui/VeltrinMessageBox.h"
#include "kernel/Locations.h"
#include "kernel/VeltrinApplication.h"
#include "product/presets/PresetFile.h"
#include "product/presets/PresetsProxy.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace Ui {

namespace {

QFrame* plainLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMaximumHeight(1);
    return line;
}

} // namespace

// The object names set here matter beyond styling: the constructor's connectSlotsByName finds the
// on_<name>_<signal> slots through them, so a renamed widget loses its slot without a compile
// error.
void PresetDlgClass::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("PresetDlgClass"));
    dialog->resize(330, 300);
    dialog->setMinimumSize(330, 300);
    MainLayout = new QVBoxLayout(dialog);
    MainLayout->setObjectName(QStringLiteral("MainLayout"));
    MainLayout->setSpacing(1);
    MainLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(0, 9, 0, 4);

    boxAlgorithm = new QWidget(dialog);
    boxAlgorithm->setObjectName(QStringLiteral("boxAlgorithm"));
    horizontalLayout_4 = new QHBoxLayout(boxAlgorithm);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(4);
    horizontalLayout_4->setContentsMargins(7, 0, 7, 0);
    QFont bold = dialog->font();
    bold.setWeight(75);
    labelStr2 = new QLabel(boxAlgorithm);
    labelStr2->setObjectName(QStringLiteral("labelStr2"));
    labelStr2->setFont(bold);
    labelStr2->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    horizontalLayout_4->addWidget(labelStr2);
    labelAlgorithm = new QLabel(boxAlgorithm);
    labelAlgorithm->setObjectName(QStringLiteral("labelAlgorithm"));
    labelAlgorithm->setFont(bold);
    horizontalLayout_4->addWidget(labelAlgorithm);
    verticalLayout->addWidget(boxAlgorithm);

    verticalLayout_5 = new QVBoxLayout();
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(6);
    verticalLayout_5->setContentsMargins(7, 0, 7, -1);
    presetList = new QListWidget(dialog);
    presetList->setObjectName(QStringLiteral("presetList"));
    verticalLayout_5->addWidget(presetList);
    verticalLayout->addLayout(verticalLayout_5);

    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(7, 0, 7, -1);
    ckGlobal = new QCheckBox(dialog);
    ckGlobal->setObjectName(QStringLiteral("ckGlobal"));
    verticalLayout_3->addWidget(ckGlobal);
    verticalLayout->addLayout(verticalLayout_3);

    line_2 = plainLine(dialog, "line_2");
    line_2->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    verticalLayout->addWidget(line_2);

    verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(6);
    verticalLayout_4->setContentsMargins(7, 6, 7, -1);
    chkDeleteAll = new QCheckBox(dialog);
    chkDeleteAll->setObjectName(QStringLiteral("chkDeleteAll"));
    verticalLayout_4->addWidget(chkDeleteAll);
    grpAction = new QGroupBox(dialog);
    grpAction->setObjectName(QStringLiteral("grpAction"));
    // The second rule stops the bold title font from passing down to the radio buttons inside the
    // group.
    grpAction->setStyleSheet(QStringLiteral("QGroupBox{ font-weight: bold; }\nQGroupBox * { font-weight: normal; }"));
    horizontalLayout_2 = new QHBoxLayout(grpAction);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    horizontalLayout_2->setContentsMargins(7, 0, 7, 0);
    btnRename = new QRadioButton(grpAction);
    btnRename->setObjectName(QStringLiteral("btnRename"));
    // Renaming is the preselected choice; with it, a name clash removes no existing preset.
    btnRename->setChecked(true);
    horizontalLayout_2->addWidget(btnRename);
    btnReplace = new QRadioButton(grpAction);
    btnReplace->setObjectName(QStringLiteral("btnReplace"));
    btnReplace->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout_2->addWidget(btnReplace);
    verticalLayout_4->addWidget(grpAction);
    verticalLayout->addLayout(verticalLayout_4);
    MainLayout->addLayout(verticalLayout);

    line = plainLine(dialog, "line");
    MainLayout->addWidget(line);
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(7, 6, 7, 6);
    hboxLayout->addItem(new QSpacerItem(0, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    hboxLayout->addWidget(btnOk);
    btnCancel = new QPushButton(dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Enter triggers Cancel unless another auto-default button has the focus.
    btnCancel->setDefault(true);
    hboxLayout->addWidget(btnCancel);
    MainLayout->addLayout(hboxLayout);
    retranslateUi(dialog);
}

// btnOk and labelAlgorithm get no text here, because theirs depends on the direction and the mode.
// The constructor also replaces the window title set here.
void PresetDlgClass::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("PresetDlgClass", text); };
    dialog->setWindowTitle(tr("Import/Export"));
    labelStr2->setText(tr("Style:"));
    ckGlobal->setText(tr("Select all"));
    chkDeleteAll->setText(tr("Delete all before import"));
    grpAction->setTitle(tr("If preset name already used, then"));
    btnRename->setText(tr("Rename And Add"));
    btnReplace->setText(tr("Replace"));
    btnCancel->setText(tr("Cancel"));
}

} // namespace Ui

namespace Veltrin {

namespace {

QString fileFilter()
{
    return QCoreApplication::translate("PresetDlgClass", "Lumidor preset") + QStringLiteral(" (*.lumidor)");
}

// Keeps the full path of the chosen file; presetsFolder hands it back as the starting point of the
// next file question.
void storePresetsPath(const QString& path)
{
    if (auto* app = VeltrinApplication::instance())
        app->settings().setValue(QStringLiteral("presetsFilePath"), path);
}

} // namespace

PresetDlg::PresetDlg(bool import, QWidget* parent)
    : FileOptionsDialog(parent, Movable | ShowIcon | ShowTitle | CloseButton), import_(import)
{
    setupUi(this);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // After deleting all, just the built-ins can clash, and mergeImportedPresets renames for those
    // whichever radio button is set, so the choice is switched off.
    connect(chkDeleteAll, &QCheckBox::toggled, grpAction, &QWidget::setDisabled);
    // Connects the on_... slots by object name, so it must follow setupUi, which creates and names
    // the children.
    QMetaObject::connectSlotsByName(this);
    if (parent) {
        const QRect p = parent->frameGeometry();
        const QRect own = frameGeometry();
        // Centres the dialog on its parent. For a parent from 100 to 499 and a dialog 330 wide, x
        // is 599 / 2 - 329 / 2 = 299 - 164 = 135.
        move((p.left() + p.right()) / 2 - (own.right() - own.left()) / 2,
             (p.top() + p.bottom()) / 2 - (own.bottom() - own.top()) / 2);
    }
    addTitleBarMargin(MainLayout, TitleBar);
    chkDeleteAll->setVisible(import);
    grpAction->setVisible(import);
    line_2->setVisible(import);
    setWindowTitle(import ? QCoreApplication::translate("PluginUIClass", "Import presets", "TOOLTIP")
                          : QCoreApplication::translate("PluginUIClass", "Export presets", "TOOLTIP"));
    // The two texts are marked for translation one by one, because the call itself sees a chosen
    // pointer rather than a literal that the translation tools could collect.
    btnOk->setText(
        QCoreApplication::translate("PresetDlgClass", import ? QT_TRANSLATE_NOOP("PresetDlgClass", "Import")
                                                             : QT_TRANSLATE_NOOP("PresetDlgClass", "Export")));
    // Stays disabled until fillPresetList has added rows and syncCheckBox finds one checked.
    btnOk->setEnabled(false);
}

PresetDlg::~PresetDlg() = default;

// An unknown mode gives the plain text "Unknown", so callers need not check the mode first.
QString PresetDlg::modeDisplayName(int mode)
{
    const ProductMode* row = productMode(mode);
    if (!row)
        return QStringLiteral("Unknown");
    return QCoreApplication::translate("PluginUIClass", row->name);
}

void PresetDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; filling the list again would tick every row and lose
    // the user's choices.
    if (shown_)
        return;
    shown_ = true;
    // An import has been filled by loadFile before the dialog opens. An export is filled here,
    // from the mode and presets set before exec.
    if (!import_) {
        labelAlgorithm->setText(modeDisplayName(mode_));
        // The zero timer puts the filling off until control is back in the event loop, after this
        // show event has been handled.
        QTimer::singleShot(0, this, &PresetDlg::fillPresetList);
    }
}

void PresetDlg::fillPresetList()
{
    {
        // Each new item and check state would otherwise emit itemChanged and run syncCheckBox on a
        // half-built list; one call after the block does the work once.
        const QSignalBlocker block(presetList);
        presetList->clear();
        for (const PresetParams& p : presets_) {
            auto* item = new QListWidgetItem(p.name, presetList);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Checked);
        }
    }
    syncCheckBox();
}

// One entry per row in list order, which is what lets checkedPresets use the row number as an
// index into presets_.
QList<bool> PresetDlg::checkedRows() const
{
    QList<bool> rows;
    for (int i = 0; i < presetList->count(); ++i)
        rows.append(presetList->item(i)->checkState() == Qt::Checked);
    return rows;
}

QList<PresetParams> PresetDlg::checkedPresets() const
{
    QList<PresetParams> out;
    const QList<bool> rows = checkedRows();
    // Row i stands for presets_[i], so the list widget must not be sorted or reordered. The double
    // bound keeps the lookup in range if the two lengths differ.
    for (int i = 0; i < rows.size() && i < presets_.size(); ++i)
        if (rows[i])
            out.append(presets_[i]);
    return out;
}

// Derives the state of ckGlobal and btnOk from the rows. With three rows, 0 checked gives
// unchecked and disabled, 1 or 2 give partial and enabled, 3 give checked and enabled.
void PresetDlg::syncCheckBox()
{
    const int rows = presetList->count();
    const int checked = int(checkedRows().count(true));
    if (rows == 0) {
        ckGlobal->setTristate(false);
        ckGlobal->setCheckState(Qt::Unchecked);
        btnOk->setEnabled(false);
    } else if (checked > 0 && checked < rows) {
        // Setting the partial state also turns tristate on in Qt, which is why the other branches
        // switch it off again.
        ckGlobal->setCheckState(Qt::PartiallyChecked);
        btnOk->setEnabled(true);
    } else {
        ckGlobal->setTristate(false);
        ckGlobal->setCheckState(checked == rows ? Qt::Checked : Qt::Unchecked);
        btnOk->setEnabled(checked > 0);
    }
}

void PresetDlg::on_presetList_itemChanged(QListWidgetItem*) { syncCheckBox(); }

// A click on a partly checked box moves it to checked with tristate still on. The next click
// unchecks it, and the one after that would land on partial; that state is turned into checked
// here, so a click ends in all rows or none.
void PresetDlg::on_ckGlobal_clicked()
{
    Qt::CheckState state = ckGlobal->checkState();
    const int rows = presetList->count();
    btnOk->setEnabled(state != Qt::Unchecked && rows > 0);
    if (state == Qt::PartiallyChecked) {
        state = Qt::Checked;
        ckGlobal->setTristate(false);
        ckGlobal->setCheckState(state);
    }
    // Without the blocker each row would call syncCheckBox, which would set ckGlobal to partial
    // midway through the loop. The button state has been set above for the same reason.
    const QSignalBlocker block(presetList);
    for (int i = 0; i < rows; ++i)
        presetList->item(i)->setCheckState(state);
}

// An import just closes with Accepted, and importPresets does the merging. An export closes only
// after the file is written: a cancelled file question or a write error leaves the dialog open
// with its ticks.
void PresetDlg::on_btnOk_clicked()
{
    if (import_) {
        accept();
        return;
    }
    if (writeFile(askExportPath()))
        accept();
}

// Despite the name, this is the full path of the last chosen file once one has been stored; before
// that it is the user data folder.
QString PresetDlg::presetsFolder()
{
    QString path;
    if (auto* app = VeltrinApplication::instance())
        path = app->settings().value(QStringLiteral("presetsFilePath")).toString();
    if (path.isEmpty())
        path = Locations::writable(Locations::UserData);
    return path;
}

// Trailing dots go before the suffix check, so "blur.." becomes "blur.lumidor" and "blur.lumidor."
// does not get a second suffix. Backslashes are turned into slashes at the end.
QString PresetDlg::normalizeExportPath(const QString& answer)
{
    QString path = answer.trimmed();
    while (path.endsWith(QLatin1Char('.')))
        path.chop(1);
    if (!path.endsWith(QLatin1String(".lumidor")))
        path += QLatin1String(".lumidor");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString PresetDlg::askImportPath(QWidget* window)
{
    QString path = openQuestion ? openQuestion(window, windowTitle(), presetsFolder(), fileFilter())
                                : GUI::askFileQuestion({false, window, windowTitle(), presetsFolder(), fileFilter()});
    // An empty answer means no file was chosen; returning here keeps the remembered path as it
    // was.
    if (path.isEmpty())
        return path;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    storePresetsPath(path);
    return path;
}

QString PresetDlg::askExportPath()
{
    QString path = saveQuestion ? saveQuestion(this, windowTitle(), presetsFolder(), fileFilter())
                                : GUI::askFileQuestion({true, this, windowTitle(), presetsFolder(), fileFilter()});
    // The check has to come before normalizing, which would turn an empty answer into ".lumidor"
    // and so into a file to write.
    if (path.isEmpty())
        return path;
    path = normalizeExportPath(path);
    storePresetsPath(path);
    return path;
}

void PresetDlg::showError(const QString& text)
{
    // The text is recorded before the message box is raised, so lastError_ is already set when the
    // box appears.
    lastError_ = text;
    VeltrinMessageBox::critical(this, windowTitle(), text, QMessageBox::Ok);
}

// Returns true once the mode is known and the rows are filled. An empty path gives false without a
// message, which is how a cancelled file question ends an import.
bool PresetDlg::loadFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showError(QStringLiteral("Cannot read file %1:\n%2.").arg(path, file.errorString()));
        return false;
    }
    PresetFileReader reader;
    QList<PresetParams> list;
    int mode = -1;
    if (!reader.read(&file, list, mode)) {
        showError(QStringLiteral("Parse error in file %1 at line %2, column %3:\n%4")
                      .arg(path)
                      .arg(reader.lineNumber())
                      .arg(reader.columnNumber())
                      .arg(reader.errorString()));
        return false;
    }
    // The file is read into locals first, so a parse error leaves mode_ and presets_ unchanged.
    mode_ = mode;
    presets_ = list;
    if (!isProductMode(mode))
        return false;
    labelAlgorithm->setText(modeDisplayName(mode));
    fillPresetList();
    return true;
}

bool PresetDlg::writeFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Written beside the old file and swapped in only when complete: a
    // failing disk leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        showError(QStringLiteral("Error opening %1:\n%2").arg(path, file.errorString()));
        return false;
    }
    PresetFileWriter writer;
    // commit runs only if the writer succeeded, and it is the step that replaces the target. Only
    // the checked presets are written.
    if (!writer.write(&file, checkedPresets(), 0, mode_) || !file.commit()) {
        file.cancelWriting();
        showError(QStringLiteral("Error writing %1").arg(path));
        return false;
    }
    return true;
}

// Expects the first fixed entries of list to be the built-ins, which are never removed. Each
// imported preset is appended, so the result equals the number imported. With two built-ins and
// users X, Y, importing X with rename off removes index 2 and gives A, B, Y, X: a replaced preset
// moves to the end.
int mergeImportedPresets(QList<PresetParams>& list, int fixed, const QList<PresetParams>& imported, bool rename,
                         bool deleteAll)
{
    if (deleteAll && list.size() > fixed)
        list.erase(list.begin() + fixed, list.end());
    int n = list.size(); // later appends are not compared against
    int added = 0;
    // Taken by value because the name may change below while the caller's list stays constant.
    for (PresetParams p : imported) {
        for (int j = 0; j < n; ++j) {
            if (list[j].name != p.name)
                continue;
            // A clash with a built-in leads to a new name even when replacing was asked for.
            if (rename || j < fixed) {
                p.name = uniquePresetName(list, p.name);
            } else {
                list.removeAt(j);
                // Keeps n at the end of the earlier entries after the removal; otherwise the next
                // preset would be compared with one appended by this loop.
                --n;
            }
            break;
        }
        list.append(p);
        ++added;
    }
    return added;
}

void exportPresets(QWidget* window, int mode, PresetsProxy* proxy, const std::function<void(PresetDlg&)>& prepare)
{
    if (!isProductMode(mode) || !proxy)
        return;
    PresetDlg dlg(false, window);
    dlg.setMode(mode);
    const QList<PresetParams>& list = proxy->presetList();
    // Starting at the built-in count leaves the fixed entries out of the export.
    for (int i = proxy->builtinPresetCount(); i < list.size(); ++i)
        dlg.presets().append(list[i]);
    if (prepare)
        prepare(dlg);
    dlg.exec();
}

// Returns true only if presets were added. Each step can end the import before the list is
// touched: no file, a cancelled dialog, an unknown mode, a refused mode switch or no proxy.
bool importPresets(QWidget* window, int currentMode, const std::function<bool(int)>& switchMode,
                   const std::function<PresetsProxy*(int)>& proxyFor, const std::function<void(PresetDlg&)>& prepare)
{
    PresetDlg dlg(true, window);
    // Runs before the path is asked for, so the caller can still set the dialog up, for instance
    // its openQuestion.
    if (prepare)
        prepare(dlg);
    if (!dlg.loadFile(dlg.askImportPath(window)))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const int mode = dlg.mode();
    if (!isProductMode(mode))
        return false;
    // The switch comes before proxyFor, so the proxy is requested once the file's mode is the
    // current one. Without a switchMode callback, a file of another mode is not imported.
    if (mode != currentMode && (!switchMode || !switchMode(mode)))
        return false;
    PresetsProxy* proxy = proxyFor ? proxyFor(mode) : nullptr;
    if (!proxy)
        return false;
    // A reference to the proxy's own list, so the merge changes it in place; the combo has to be
    // refilled before an index into the new list is selected.
    QList<PresetParams>& list = proxy->presetList();
    const int added = mergeImportedPresets(list, proxy->builtinPresetCount(), dlg.checkedPresets(),
                                           dlg.btnRename->isChecked(), dlg.chkDeleteAll->isChecked());
    if (added > 0) {
        proxy->refillPresetCombo();
        // The merge appends, so the last index is the last imported preset. Saving follows the
        // selection.
        proxy->selectPreset(list.size() - 1);
        proxy->savePresets();
    }
    return added > 0;
}

} // namespace Veltrin
