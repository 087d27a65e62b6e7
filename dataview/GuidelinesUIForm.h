#pragma once
// The widgets of the guides dialog's form, for the dialog and its tests.
#include "gui/VeltrinSpinBox.h"

class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The dialog's form, named as the designer form it stands for.
struct GuidelinesUIClass {
    QVBoxLayout* verticalLayout;
    QGroupBox* groupBox_1;
    QGridLayout* gridLayout_2;
    QHBoxLayout *horizontalLayout_4, *horizontalLayout_2, *horizontalLayout_3;
    QLabel *imgA, *sA, *imgX, *sX, *imgY, *sY;
    VeltrinSpinBoxDbl *eA, *eX, *eY;
    QPushButton *bnAdd, *bnChange, *bnDel;
    QListWidget* tblGuidelines;
    QFrame* line;
    QDialogButtonBox* buttonBox;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

} // namespace Ui
