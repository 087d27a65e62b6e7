/*
 * Turns a stroke outcome into at most one message box: its kind picks critical or information, its
 * message is the text, and a kind without a case of its own shows nothing.
 */
#include "product/window/parts/StrokeMessages.h"

#include "gui/VeltrinMessageBox.h"
#include "kernel/ProductIdentity.h"

void showStrokeOutcome(QWidget* parent, const Veltrin::StrokeOutcome& outcome)
{
    const QString title = Veltrin::organizationDisplayName() + QLatin1Char(' ') + Veltrin::productDisplayName();
    switch (outcome.kind) {
    case Veltrin::StrokeOutcome::Critical:
        VeltrinMessageBox::critical(parent, title, outcome.message, QMessageBox::Ok);
        break;
    case Veltrin::StrokeOutcome::Information:
        VeltrinMessageBox::information(parent, title, outcome.message, QString());
        break;
    default: break;
    }
}
