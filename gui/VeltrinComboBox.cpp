/*
 * Signals popupHided once the base class has closed the popup, and wraps setComboBoxEditableEx.
 */
#include "gui/VeltrinComboBox.h"

#include "style/StyleServices.h"

void VeltrinComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit popupHided();
}

void setComboBoxEditable(QComboBox* box, bool editable)
{
    Veltrin::Style::setComboBoxEditableEx(box, editable, true);
}
