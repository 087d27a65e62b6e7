#pragma once
// A combo box that tells when its popup list closes.
#include <QComboBox>

class VeltrinComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void hidePopup() override;

signals:
    void popupHided();
};

// How the preset and filter panels make their combo boxes editable.
void setComboBoxEditable(QComboBox* box, bool editable);
