#pragma once
// The yes/no question on the frameless dialog base, and the question whether
// to apply (or save) changes before leaving.
#include "gui/FileOptionsDialog.h"

#include <memory>

class QAbstractButton;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace Ui {

struct WarningDlgClass {
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* msgLabel = nullptr;
    QFrame* line = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui

class WarningDlg : public Veltrin::GUI::FileOptionsDialog {
    Q_OBJECT
public:
    explicit WarningDlg(QWidget* parent = nullptr);
    ~WarningDlg() override;

    Ui::WarningDlgClass* form() const { return m_ui.get(); }
    // Its size hint, at least 300 px wide.
    void fitToText();

    // Yes (0x4000), No (0x10000), or 0 when closed otherwise. Unattended runs
    // answer No at once: the questions ask before overwriting or deleting.
    static int askYesNo(QWidget* parent, const QString& text, const QString& title);

public slots:
    void clickedButton(QAbstractButton* button);

private:
    std::unique_ptr<Ui::WarningDlgClass> m_ui;
};

namespace Veltrin::GUI {

// Save (0x800), Discard (0x800000) or Cancel (0x400000, also when closed
// without a button). Unattended runs answer with the default, apply.
int askSaveChanges(QWidget* parent, const QString& documentName);

} // namespace Veltrin::GUI
