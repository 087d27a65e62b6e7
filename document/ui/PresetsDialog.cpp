/*
 * Shows preset names as a check list and hands the ticked ones to a subclass that imports them
 * from a file or exports them to one. Each show event refills the list from Names(), which for
 * import first asks for the file, and an empty list closes the dialog again. OK passes the ticks
 * and the conflict choices to Apply(), and the dialog closes when that returns true. Both
 * directions share one remembered path in the settings, so an export starts in the folder of the
 * last import and the other way round.
 */
#include "document/ui/PresetsDialog.h"

#include "gui/FileQuestion.h"
#include "gui/VeltrinMessageBox.h"
#include "kernel/Locations.h"
#include "kernel/ProductIdentity.h"
#include "kernel/SettingsXML.h"
#include "kernel/SignalBlocker.h"
#include "kernel/VeltrinApplication.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace Veltrin::Document {

namespace {

constexpr char kLastPathKey[] = "Filters/LastPresetsPath";

QString choose(const PresetFileRequest& r) { return GUI::askFileQuestion(r); }

// Yields an empty string without an application object or a stored value; LastPresetsFolder()
// takes that as nothing remembered.
QString lastPath()
{
    auto* app = VeltrinApplication::instance();
    return app ? app->settings(QString()).value(QLatin1String(kLastPathKey)).toString() : QString();
}

void rememberPath(const QString& path)
{
    if (auto* app = VeltrinApplication::instance())
        app->settings(QString()).setValue(QLatin1String(kLastPathKey), path);
}

// The parent owns the frame. The height limit of 1 keeps the layout from giving the rule any spare
// space.
QFrame* line(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setMaximumHeight(1);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    return f;
}

} // namespace

void PresetsDialog::SetFileChooser(PresetFileChooser c) { GUI::setFileQuestionAnswer(std::move(c)); }

// Builds the same widgets for both directions and hides the import options on export, so
// on_btnOk_clicked() can read them in either case. The names are not fetched here: Names() is pure
// virtual, and a call during base construction can't reach the subclass.
PresetsDialog::PresetsDialog(Presets* presets, bool import, QWidget* parent)
    : GUI::FileOptionsDialog(parent, 0x1D), presets_(presets)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PresetsDialog"));
    resize(320, 240);
    setMinimumSize(320, 240);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout();
    body->setObjectName(QStringLiteral("verticalLayout"));
    body->setSpacing(0);
    body->setContentsMargins(0, 6, 0, 6);
    auto* listBox = new QVBoxLayout();
    listBox->setObjectName(QStringLiteral("verticalLayout_3"));
    listBox->setSpacing(6);
    listBox->setContentsMargins(7, 0, 7, 3);
    lsPresets_ = new QListWidget(this);
    // connectSlotsByName() finds the slot on_lsPresets_itemChanged by this object name, so name
    // and slot have to change together. The same holds for ckGlobal and btnOk.
    lsPresets_->setObjectName(QStringLiteral("lsPresets"));
    listBox->addWidget(lsPresets_);
    ckGlobal_ = new QCheckBox(QCoreApplication::translate("PresetsDialog", "Select all"), this);
    ckGlobal_->setObjectName(QStringLiteral("ckGlobal"));
    listBox->addWidget(ckGlobal_);
    body->addLayout(listBox);
    line2_ = line(this, "line_2");
    body->addWidget(line2_);
    auto* options = new QVBoxLayout();
    options->setObjectName(QStringLiteral("verticalLayout_4"));
    options->setSpacing(6);
    options->setContentsMargins(7, 3, 7, 3);
    chkDeleteAll_ = new QCheckBox(QCoreApplication::translate("PresetsDialog", "Delete all before import"), this);
    chkDeleteAll_->setObjectName(QStringLiteral("chkDeleteAll"));
    chkDeleteAll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    options->addWidget(chkDeleteAll_);
    grpAction_ =
        new QGroupBox(QCoreApplication::translate("PresetsDialog", "If preset name already used, then"), this);
    grpAction_->setObjectName(QStringLiteral("grpAction"));
    auto* radios = new QHBoxLayout(grpAction_);
    radios->setObjectName(QStringLiteral("horizontalLayout_2"));
    radios->setSpacing(6);
    radios->setContentsMargins(7, 6, 7, 0);
    btnRename_ = new QRadioButton(QCoreApplication::translate("PresetsDialog", "Rename And Add"), grpAction_);
    btnRename_->setObjectName(QStringLiteral("btnRename"));
    // Preselected, so Apply() gets replace as false until the user picks the other button.
    btnRename_->setChecked(true);
    radios->addWidget(btnRename_);
    btnReplace_ = new QRadioButton(QCoreApplication::translate("PresetsDialog", "Replace"), grpAction_);
    btnReplace_->setObjectName(QStringLiteral("btnReplace"));
    btnReplace_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    radios->addWidget(btnReplace_);
    options->addWidget(grpAction_);
    body->addLayout(options);
    body->addWidget(line(this, "line"));
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("hboxLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(7, 6, 7, 6);
    buttons->addStretch(1);
    btnOk_ = new QPushButton(this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    buttons->addWidget(btnOk_);
    btnCancel_ = new QPushButton(QCoreApplication::translate("PresetsDialog", "Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    btnCancel_->setDefault(true);
    buttons->addWidget(btnCancel_);
    body->addLayout(buttons);
    outer->addLayout(body);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // With everything deleted first, no existing name is left to clash, so the question is greyed
    // out. The radio choice is kept and still passed to Apply().
    connect(chkDeleteAll_, &QCheckBox::toggled, grpAction_, &QWidget::setDisabled);
    // Has to come after the children exist and have their names, because it looks them up once, at
    // this call.
    QMetaObject::connectSlotsByName(this);

    addTitleBarMargin(outer, 0x20);
    chkDeleteAll_->setVisible(import);
    grpAction_->setVisible(import);
    line2_->setVisible(import);
    setWindowTitle(QCoreApplication::translate("PresetsDialogUIClass", "User presets"));
    btnOk_->setText(import ? QCoreApplication::translate("PresetsDialogUIClass", "Import")
                           : QCoreApplication::translate("PresetsDialogUIClass", "Export"));
    // Stays off until updateSelectAll() finds a ticked row.
    btnOk_->setEnabled(false);
}

PresetsDialog::~PresetsDialog() = default;

void PresetsDialog::showEvent(QShowEvent* event)
{
    {
        // Setting flags and check states would emit itemChanged for each row and recount the list
        // every time. One updateSelectAll() after the loop does the job.
        SignalBlocker blocker(lsPresets_);
        lsPresets_->clear();
        for (const QString& name : Names()) {
            auto* item = new QListWidgetItem(name, lsPresets_);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Checked);
        }
    }
    updateSelectAll();
    GUI::FileOptionsDialog::showEvent(event);
    // The close is queued because exec() shows the dialog before it enters its event loop. A
    // reject() right here would come too early to end that loop.
    if (lsPresets_->count() == 0)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Derives the box and the OK button from the rows: 0 of 5 ticked gives unchecked and no OK, 3 of 5
// gives partial, 5 of 5 gives checked. Setting the box from code doesn't emit clicked, so
// on_ckGlobal_clicked() is not run by this.
void PresetsDialog::updateSelectAll()
{
    int checked = 0;
    for (int i = 0; i < lsPresets_->count(); ++i)
        if (lsPresets_->item(i)->checkState() == Qt::Checked)
            ++checked;
    // Tested first so that an empty list, where 0 also equals the row count, ends up unchecked
    // with OK off.
    if (checked == 0) {
        ckGlobal_->setTristate(false);
        ckGlobal_->setCheckState(Qt::Unchecked);
        btnOk_->setEnabled(false);
    } else if (checked == lsPresets_->count()) {
        ckGlobal_->setTristate(false);
        ckGlobal_->setCheckState(Qt::Checked);
        btnOk_->setEnabled(true);
    } else {
        ckGlobal_->setTristate(true);
        ckGlobal_->setCheckState(Qt::PartiallyChecked);
        btnOk_->setEnabled(true);
    }
}

void PresetsDialog::on_lsPresets_itemChanged(QListWidgetItem*) { updateSelectAll(); }

// The box has already moved to its next state when this runs, and that state is copied to the
// rows. OK is set here directly, since blocking the list keeps updateSelectAll() from running.
void PresetsDialog::on_ckGlobal_clicked()
{
    Qt::CheckState state = ckGlobal_->checkState();
    btnOk_->setEnabled(state != Qt::Unchecked);
    // A click can't mean "partly", so this state is turned into checked. It comes up because the
    // box keeps three states after a mixed list: from partial, the first click gives checked, the
    // second unchecked, and the third would give partial again.
    if (state == Qt::PartiallyChecked) {
        state = Qt::Checked;
        ckGlobal_->setTristate(false);
        ckGlobal_->setCheckState(state);
    }
    SignalBlocker blocker(lsPresets_);
    for (int i = 0; i < lsPresets_->count(); ++i)
        lsPresets_->item(i)->setCheckState(state);
}

// The row text is the preset key itself, so the texts can go straight to Apply(). When that
// returns false the dialog stays open with its ticks as they were.
void PresetsDialog::on_btnOk_clicked()
{
    QStringList checked;
    for (int i = 0; i < lsPresets_->count(); ++i)
        if (lsPresets_->item(i)->checkState() == Qt::Checked)
            checked << lsPresets_->item(i)->text();
    if (Apply(checked, btnReplace_->isChecked(), chkDeleteAll_->isChecked()))
        accept();
}

// A remembered "/home/a/x.presets" gives "/home/a". Otherwise the user presets folder is created
// on demand, and the home folder stands in when looking it up throws.
QString PresetsDialog::LastPresetsFolder()
{
    const QString last = lastPath();
    if (!last.isEmpty())
        return QFileInfo(last).absolutePath();
    try {
        const QString folder = Locations::writable(Locations::UserPresets);
        QDir().mkpath(folder);
        return folder;
    } catch (const std::exception&) {
        return QDir::homePath();
    }
}

QString PresetsDialog::FileFilter()
{
    return QCoreApplication::translate("Presets", "presets") + QStringLiteral(" (*.presets)");
}

QString PresetsDialog::GetImportFileName(QWidget* parent, const QString& filter)
{
    QString path = choose({false, parent, QCoreApplication::translate("PresetsDialogUIClass", "Import presets"),
                           LastPresetsFolder(), filter});
    // A cancelled question returns here, before rememberPath(), so the remembered path stays as it
    // was.
    if (path.isEmpty())
        return {};
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    rememberPath(path);
    return path;
}

// Proposes the name inside the last folder, then tidies the answer: "my. " is trimmed to "my.",
// loses its dot and becomes "my.presets", while "My.PRESETS" stays as typed because the extension
// is compared without regard to case.
QString PresetsDialog::GetExportFileName(QWidget* parent, const QString& suggestedName, const QString& filter,
                                         const QString& extension)
{
    QString start = LastPresetsFolder();
    if (!start.endsWith(QLatin1Char('/')) && !start.endsWith(QLatin1Char('\\')))
        start += QLatin1Char('/');
    start += suggestedName;
    QString path =
        choose({true, parent, QCoreApplication::translate("PresetsDialogUIClass", "Export presets"), start, filter});
    if (path.isEmpty())
        return {};
    path = path.trimmed();
    // Without this, "my." would end up as "my..presets".
    while (path.endsWith(QLatin1Char('.')))
        path.chop(1);
    if (!path.toLower().endsWith(extension.toLower()))
        path += extension;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    rememberPath(path);
    return path;
}

// The file question is part of fetching the names, so it appears while the dialog is being shown.
// The path is kept for Apply(), and each empty return makes showEvent() close the dialog.
QStringList ImportPresetsDialog::Names()
{
    path_ = GetImportFileName(this, FileFilter());
    if (path_.isEmpty())
        return {};
    QStringList names;
    SettingsXML store(path_, true);
    if (!presets_->ReadNames(store, names)) {
        ::VeltrinMessageBox::critical(
            this, productDisplayName(),
            QCoreApplication::translate("DocumentFilters", "The presets file is designed for another effect"),
            QMessageBox::Ok);
        return {};
    }
    return names;
}

// Opens the file again by the path that Names() stored, so Names() has to have run first.
bool ImportPresetsDialog::Apply(const QStringList& checked, bool replace, bool deleteAll)
{
    SettingsXML store(path_, true);
    presets_->Import(store, checked, replace, deleteAll);
    return true;
}

QStringList ExportPresetsDialog::Names()
{
    QStringList names;
    // Keys with a leading '.' are left out, so just the user's own presets can be exported.
    for (const auto& [key, preset] : presets_->Items())
        if (!key.startsWith(QLatin1Char('.')))
            names << key;
    return names;
}

// Asks for the target after the presets are ticked, proposing for example "Blur_exported" for an
// effect named "Blur". The conflict options mean nothing for export and are left unnamed.
bool ExportPresetsDialog::Apply(const QStringList& checked, bool, bool)
{
    const QString path = GetExportFileName(this, QStringLiteral("%1_exported").arg(presets_->EffectName()),
                                           FileFilter(), QStringLiteral(".presets"));
    // Cancelling the file question counts as done: nothing is written and the dialog closes.
    if (path.isEmpty())
        return true;
    SettingsXML store(path, false);
    presets_->Export(store, checked);
    // The status is read after this call so that it covers the writing itself.
    store.sync();
    // A failed write is said, not passed over as done.
    if (store.status() == 0)
        return true;
    ::VeltrinMessageBox::critical(
        this, productDisplayName(),
        QCoreApplication::translate("DocumentFilters", "The presets file \"%1\" could not be written: %2")
            .arg(QDir::toNativeSeparators(path), settingsLastError()),
        QMessageBox::Ok);
    return false;
}

} // namespace Veltrin::Document
