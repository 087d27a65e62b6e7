/*
 * Emits clicked on each mouse release, whichever the button, after QLabel has handled the event.
 */
#include "gui/ClickableLabel.h"

namespace Veltrin::GUI {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) { setAttribute(Qt::WA_Hover); }

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    emit clicked();
}

} // namespace Veltrin::GUI
