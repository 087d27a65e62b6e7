#pragma once
// The workspace's side of the guide tool: the context menu over a guide
// (dialog, delete, clear, lock) and every edit of the window's guide list
// recorded as a history step. The guide tool of the image view forwards its
// right-button presses, its guides-changed calls and its guide-creation
// query here.
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QWidget;

namespace Veltrin::DataView {
class Guidelines;
}

namespace Veltrin::Document {

class WorkSpace;

class GuideMenuWS : public QObject {
    Q_OBJECT
public:
    explicit GuideMenuWS(WorkSpace* workspace, QObject* parent = nullptr);
    ~GuideMenuWS() override;

    WorkSpace* Workspace() const { return workspace_; }
    QAction* DialogAction() const { return dialog_; }
    QAction* DeleteAction() const { return delete_; }
    QAction* ClearAction() const { return clear_; }
    QAction* LockAction() const { return lock_; }
    int HotGuide() const { return hotGuide_; }
    // The guide list of the workspace's image window, or null.
    DataView::Guidelines* WindowGuidelines() const;

    // False while a transaction is open or without a workspace: no new
    // guide is dragged out of a ruler then.
    bool CanCreateGuide() const;
    // A right press alone over guide hotGuide (>= 0) opens the menu at the
    // global position; true when handled here. Everything else belongs to
    // the guide tool.
    bool MousePress(int hotGuide, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers, Qt::MouseButton button,
                    QWidget* menuParent, const QPoint& global);
    // Records the window's guide list as a history step of that name.
    void GuidesChanged(const QString& historyName);

public slots:
    void Retranslate();
    void on_actionDelete_triggered();
    void on_actionClears_triggered();
    void on_actionLocks_triggered();
    // The guides dialog closed: 1 accepted with a changed list.
    void HideGuidelinesPopupForm(int result, const QString& changeName);

private:
    void storeStep(const QString& name);

    WorkSpace* workspace_ = nullptr;
    int hotGuide_ = -1;
    QAction* dialog_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* clear_ = nullptr;
    QAction* lock_ = nullptr;
};

} // namespace Veltrin::Document
