/*
 * Shows a context menu for one guide and records changes to the window's guide list as workspace
 * history steps. MousePress stores the guide's index in hotGuide_ before the menu runs, and the
 * delete handler reads it from there. Deleting edits the window's list first and then has
 * storeStep hand that list to the workspace in a transaction of its own, whereas clearing and
 * locking go through UserCommands.
 */
#include "document/ui/GuideMenuWS.h"

#include "dataview/Guidelines.h"
#include "document/workspace/UserCommands.h"
#include "document/workspace/WorkSpace.h"
#include "document/ui/Retranslation.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace Veltrin::Document {

GuideMenuWS::GuideMenuWS(WorkSpace* workspace, QObject* parent) : QObject(parent), workspace_(workspace)
{
    // This action gets no handler here: GuideToolWS, which owns the dialog, connects to it through
    // DialogAction.
    dialog_ = new QAction(this);
    delete_ = new QAction(this);
    clear_ = new QAction(this);
    lock_ = new QAction(this);
    lock_->setCheckable(true);
    connect(delete_, &QAction::triggered, this, &GuideMenuWS::on_actionDelete_triggered);
    connect(clear_, &QAction::triggered, this, &GuideMenuWS::on_actionClears_triggered);
    connect(lock_, &QAction::triggered, this, &GuideMenuWS::on_actionLocks_triggered);
    Retranslate();
    ConnectLanguageChanged(this, SLOT(Retranslate()));
}

GuideMenuWS::~GuideMenuWS() = default;

void GuideMenuWS::Retranslate()
{
    // translate receives variables here, so the literals below are wrapped in QT_TRANSLATE_NOOP
    // for the translation tools to find them.
    const auto set = [](QAction* a, const char* text, const char* hint) {
        a->setText(QCoreApplication::translate("WorkSpace", text));
        a->setStatusTip(QCoreApplication::translate("WorkSpace", hint));
    };
    set(dialog_, QT_TRANSLATE_NOOP("WorkSpace", "Guidelines Dialog..."),
        QT_TRANSLATE_NOOP("WorkSpace", "GuidelinesDlg_HINT"));
    set(delete_, QT_TRANSLATE_NOOP("WorkSpace", "Guideline Delete"),
        QT_TRANSLATE_NOOP("WorkSpace", "GuidelineDelete_HINT"));
    set(lock_, QT_TRANSLATE_NOOP("WorkSpace", "Lock Guidelines"),
        QT_TRANSLATE_NOOP("WorkSpace", "LockGuidelines_HINT"));
    set(clear_, QT_TRANSLATE_NOOP("WorkSpace", "Clear Guidelines"),
        QT_TRANSLATE_NOOP("WorkSpace", "ClearGuidelines_HINT"));
}

DataView::Guidelines* GuideMenuWS::WindowGuidelines() const
{
    return workspace_ ? dynamic_cast<DataView::Guidelines*>(workspace_->WindowGuides()) : nullptr;
}

bool GuideMenuWS::CanCreateGuide() const { return workspace_ && !workspace_->History().InTransaction(); }

bool GuideMenuWS::MousePress(int hotGuide, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers,
                             Qt::MouseButton button, QWidget* menuParent, const QPoint& global)
{
    if (!CanCreateGuide())
        return false;
    const bool alone = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // held must equal the right button exactly, so a press made while another button is down is
    // left to the guide tool.
    if (button != Qt::RightButton || held != Qt::RightButton || !alone || hotGuide < 0)
        return false;
    DataView::Guidelines* guides = WindowGuidelines();
    if (!guides)
        return false;
    hotGuide_ = hotGuide;
    // setChecked does not emit triggered, so bringing the check mark up to date does not run the
    // lock command.
    lock_->setChecked(guides->IsLocked());
    QMenu menu(menuParent);
    menu.addAction(dialog_);
    menu.addAction(delete_);
    menu.addAction(clear_);
    menu.addAction(lock_);
    // exec returns once the menu is closed, so the index had to be stored before it. A menu
    // dismissed without a choice still counts as handled.
    menu.exec(global);
    return true;
}

void GuideMenuWS::storeStep(const QString& name)
{
    DataView::Guidelines* guides = WindowGuidelines();
    if (!guides || !workspace_->BeginTransaction(name, QString(), 5))
        return;
    workspace_->SetGuidelines(guides->GetGuides());
    workspace_->CommitTransaction();
}

void GuideMenuWS::GuidesChanged(const QString& historyName) { storeStep(historyName); }

void GuideMenuWS::on_actionDelete_triggered()
{
    DataView::Guidelines* guides = WindowGuidelines();
    if (!guides || !guides->CheckEditable(nullptr))
        return;
    std::vector<DataView::Guide>& list = guides->GetGuides();
    if (hotGuide_ < 0 || hotGuide_ >= int(list.size()))
        return;
    list.erase(list.begin() + hotGuide_);
    // The following guide has moved into this index. Without the reset, triggering the action
    // again would delete that neighbour.
    hotGuide_ = -1;
    guides->GuidesChanged(true);
    storeStep(QCoreApplication::translate("UndoRedo", "Delete Guideline"));
}

void GuideMenuWS::on_actionClears_triggered()
{
    if (!CanCreateGuide())
        return;
    DataView::Guidelines* guides = WindowGuidelines();
    // Unlike deleting, clearing goes on without a window list; the editable check applies only
    // when there is one.
    if (guides && !guides->CheckEditable(nullptr))
        return;
    UserCommands::ClearGuidelines(workspace_);
}

void GuideMenuWS::on_actionLocks_triggered()
{
    // QAction switches its check mark before it emits triggered, so isChecked is already the state
    // the user asked for.
    if (workspace_)
        UserCommands::LockGuidelines(workspace_, lock_->isChecked());
}

void GuideMenuWS::HideGuidelinesPopupForm(int result, const QString& changeName)
{
    if (result == 1 && !changeName.isEmpty())
        storeStep(changeName);
}

} // namespace Veltrin::Document
