#pragma once
// Import and export of preset files: both dialogs list names with check
// boxes; export writes the checked user presets into a file the user names,
// import reads a file the user picks and adds the checked ones with the
// chosen handling of name conflicts.
#include "document/workspace/Presets.h"
#include "gui/FileOptionsDialog.h"
#include "gui/FileQuestion.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QFrame;

namespace Veltrin::Document {

// The preset file questions go through the program's one file question.
using PresetFileRequest = GUI::FileQuestionRequest;
using PresetFileChooser = GUI::FileQuestionAnswer;

class PresetsDialog : public GUI::FileOptionsDialog {
    Q_OBJECT
public:
    PresetsDialog(Presets* presets, bool import, QWidget* parent);
    ~PresetsDialog() override;

    // Installs the answer of every file question (GUI::setFileQuestionAnswer); null restores Qt's dialogs.
    static void SetFileChooser(PresetFileChooser chooser);
    // The folder the file dialogs start in: the remembered file's, else the
    // user presets folder.
    static QString LastPresetsFolder();
    static QString GetImportFileName(QWidget* parent, const QString& filter);
    static QString GetExportFileName(QWidget* parent, const QString& suggestedName, const QString& filter,
                                     const QString& extension);
    static QString FileFilter();

    QListWidget* List() const { return lsPresets_; }
    QCheckBox* SelectAll() const { return ckGlobal_; }
    QCheckBox* DeleteAll() const { return chkDeleteAll_; }
    QGroupBox* ConflictGroup() const { return grpAction_; }
    QRadioButton* RenameButton() const { return btnRename_; }
    QRadioButton* ReplaceButton() const { return btnReplace_; }
    QPushButton* OkButton() const { return btnOk_; }
    QPushButton* CancelButton() const { return btnCancel_; }

protected:
    virtual QStringList Names() = 0;
    // False when it failed (and said so): the dialog stays open.
    virtual bool Apply(const QStringList& checked, bool replace, bool deleteAll) = 0;
    void showEvent(QShowEvent* event) override;

    Presets* presets_ = nullptr;

private slots:
    void on_btnOk_clicked();
    void on_ckGlobal_clicked();
    void on_lsPresets_itemChanged(QListWidgetItem* item);

private:
    void updateSelectAll();

    QListWidget* lsPresets_ = nullptr;
    QCheckBox* ckGlobal_ = nullptr;
    QFrame* line2_ = nullptr;
    QCheckBox* chkDeleteAll_ = nullptr;
    QGroupBox* grpAction_ = nullptr;
    QRadioButton* btnRename_ = nullptr;
    QRadioButton* btnReplace_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

class ImportPresetsDialog : public PresetsDialog {
    Q_OBJECT
public:
    ImportPresetsDialog(Presets* presets, QWidget* parent) : PresetsDialog(presets, true, parent) {}
    const QString& Path() const { return path_; }

protected:
    QStringList Names() override;
    bool Apply(const QStringList& checked, bool replace, bool deleteAll) override;

private:
    QString path_;
};

class ExportPresetsDialog : public PresetsDialog {
    Q_OBJECT
public:
    ExportPresetsDialog(Presets* presets, QWidget* parent) : PresetsDialog(presets, false, parent) {}

protected:
    QStringList Names() override;
    bool Apply(const QStringList& checked, bool replace, bool deleteAll) override;
};

} // namespace Veltrin::Document
