/*
 * Extends Qt's colour dialog with a signal that carries the accepted colour as a ColorExchange,
 * connected by slot name to a parent that has onColorSelected.
 */
#include "gui/DefaultColorDialog.h"

namespace Veltrin::GUI {

DefaultColorDialog::DefaultColorDialog(const QColor& initial, QWidget* parent, const QString& title)
    : QColorDialog(initial, parent)
{
    DataStorage::RegisterColorExchangeMetaType();
    setWindowTitle(title);
    if (parent && parent->metaObject()->indexOfSlot("onColorSelected(Veltrin::DataStorage::ColorExchange)") >= 0)
        connect(this, SIGNAL(colorSelected(Veltrin::DataStorage::ColorExchange)), parent,
                SLOT(onColorSelected(Veltrin::DataStorage::ColorExchange)));
}

void DefaultColorDialog::done(int result)
{
    // Sent before the base class finishes the dialog, so a directly connected receiver has the
    // colour before exec() returns.
    if (result == QDialog::Accepted) {
        const QColor current = currentColor();
        emit colorSelected(
            DataStorage::ColorExchange::FromQColor(current.isValid() ? current : QColor(Qt::transparent)));
    }
    QColorDialog::done(result);
}

} // namespace Veltrin::GUI
