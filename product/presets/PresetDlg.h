#pragma once
// The import and export dialog of presets: lists the presets of one mode with
// check boxes; export writes the checked ones to a ".lumidor" file, import
// reads a file and merges the checked ones into the mode's preset list.
#include "gui/FileOptionsDialog.h"
#include "kernel/PresetParams.h"

#include <QList>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace Ui {

struct PresetDlgClass {
    QVBoxLayout* MainLayout = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* boxAlgorithm = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* labelStr2 = nullptr;
    QLabel* labelAlgorithm = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QListWidget* presetList = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QCheckBox* ckGlobal = nullptr;
    QFrame* line_2 = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QCheckBox* chkDeleteAll = nullptr;
    QGroupBox* grpAction = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QRadioButton* btnRename = nullptr;
    QRadioButton* btnReplace = nullptr;
    QFrame* line = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui

namespace Veltrin {

class PresetsProxy;

class PresetDlg : public GUI::FileOptionsDialog, public Ui::PresetDlgClass {
    Q_OBJECT
public:
    PresetDlg(bool import, QWidget* parent);
    ~PresetDlg() override;

    bool isImport() const { return import_; }
    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    QList<PresetParams>& presets() { return presets_; }
    // The presets of the checked rows, in row order.
    QList<PresetParams> checkedPresets() const;
    QList<bool> checkedRows() const;

    bool loadFile(const QString& path);
    bool writeFile(const QString& path);
    // The last error box's text (empty when none was shown).
    const QString& lastError() const { return lastError_; }

    QString askImportPath(QWidget* window);
    QString askExportPath();
    static QString presetsFolder();
    // Trimmed, trailing dots dropped, ".lumidor" appended unless present
    // (case-sensitive), backslashes made slashes.
    static QString normalizeExportPath(const QString& path);
    static QString modeDisplayName(int mode);

    // Overridable file questions (tests answer them without a file dialog).
    std::function<QString(QWidget*parent, const QString&caption, const QString&start, const QString&filter)>
        openQuestion, saveQuestion;

public slots:
    void fillPresetList();
    void syncCheckBox();
    void on_btnOk_clicked();
    void on_presetList_itemChanged(QListWidgetItem* item);
    void on_ckGlobal_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showError(const QString& text);

    bool import_ = false;
    bool shown_ = false;
    int mode_ = 0;
    QList<PresetParams> presets_;
    QString lastError_;
};

// Merges imported presets into a mode's list (built-ins and separator in
// the first `fixed` entries): with deleteAll the user presets go first; a
// clash with a built-in, or any clash when renaming, gets a unique name;
// replacing removes the old entry. Appended presets go at the end. Returns
// how many were appended.
int mergeImportedPresets(QList<PresetParams>& list, int fixed, const QList<PresetParams>& imported, bool rename,
                         bool deleteAll);

// The window's export and import commands. `proxyFor` gives the preset list
// of a mode; `switchMode` makes a mode current (import of another mode's file).
void exportPresets(QWidget* window, int mode, PresetsProxy* proxy,
                   const std::function<void(PresetDlg&)>& prepare = nullptr);
bool importPresets(QWidget* window, int currentMode, const std::function<bool(int mode)>& switchMode,
                   const std::function<PresetsProxy*(int mode)>& proxyFor,
                   const std::function<void(PresetDlg&)>& prepare = nullptr);

} // namespace Veltrin
