/*
 * Joins the image view's guide tool to the workspace. A press is offered to menu_ first and goes
 * to the base tool only if the menu declines it, while finished guide edits and the dialog's
 * result pass through menu_ to become history steps.
 */
#include "document/ui/GuideToolWS.h"

#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "document/workspace/WorkSpace.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

namespace Veltrin::Document {

GuideToolWS::GuideToolWS(WorkSpace* workspace, QObject* parent)
    : DataView::GuideTool(1, parent), workspace_(workspace), menu_(workspace)
{
    connect(menu_.DialogAction(), &QAction::triggered, this, &GuideToolWS::on_actionDialog_triggered);
}

GuideToolWS::~GuideToolWS() = default;

bool GuideToolWS::CanStartDrag() { return menu_.CanCreateGuide(); }

void GuideToolWS::MousePress(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                             Qt::MouseButton button, bool* handled, qint64 time, const DataView::TabletState* tablet)
{
    // Returns without touching handled, so the caller's value stands while a transaction is open.
    if (!GetViewport() || !menu_.CanCreateGuide())
        return;
    if (menu_.MousePress(hotGuide_, buttons, modifiers, button, Window(), QCursor::pos())) {
        *handled = true;
        return;
    }
    DataView::GuideTool::MousePress(point, buttons, modifiers, button, handled, time, tablet);
}

// The tools name their steps by the untranslated history names.
void GuideToolWS::CommitGuides(const QString& name)
{
    menu_.GuidesChanged(QCoreApplication::translate("UndoRedo", name.toUtf8().constData()));
}

void GuideToolWS::OpenDialog(const QPoint& global)
{
    DataView::Guidelines* guides = menu_.WindowGuidelines();
    if (!guides || !guides->GetWindow())
        return;
    // The slot is connected by its text, so renaming HideGuidelinesPopupForm or changing its
    // parameter is not caught when compiling.
    dialog_.Show(guides->GetWindow(), global, this, SLOT(HideGuidelinesPopupForm(int)), guides);
}

void GuideToolWS::on_actionDialog_triggered() { OpenDialog(QCursor::pos()); }

void GuideToolWS::ShowGuidelinesPopupForm(QWidget* anchor)
{
    DataView::Guidelines* guides = menu_.WindowGuidelines();
    QWidget* window = guides ? guides->GetWindow() : nullptr;
    if (!window)
        return;
    // Opens just below the anchor widget, or at the window's top left corner when there is no
    // anchor.
    OpenDialog(anchor ? anchor->mapToGlobal(anchor->rect().bottomLeft()) : window->mapToGlobal(QPoint(0, 0)));
}

void GuideToolWS::HideGuidelinesPopupForm(int result)
{
    const QString name = dialog_.UndoText();
    // An empty name is passed on untranslated; the menu reads it as no change and records nothing.
    menu_.HideGuidelinesPopupForm(
        result, name.isEmpty() ? name : QCoreApplication::translate("UndoRedo", name.toUtf8().constData()));
}

} // namespace Veltrin::Document
