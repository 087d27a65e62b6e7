#pragma once
// The platform colour dialog handing the accepted colour over as a colour
// value (RGB, no profile), once; a cancelled dialog hands over nothing.
#include "cmm/ColorExchange.h"

#include <QColorDialog>

namespace Veltrin::GUI {

class DefaultColorDialog : public QColorDialog {
    Q_OBJECT
public:
    // Delivers to the parent's slot onColorSelected(Veltrin::DataStorage::ColorExchange)
    // when the parent has one.
    DefaultColorDialog(const QColor& initial, QWidget* parent, const QString& title);

    void done(int result) override;

signals:
    void colorSelected(Veltrin::DataStorage::ColorExchange color);
};

} // namespace Veltrin::GUI
