#pragma once
// The workspace's guide tool: the view's guide tool whose new guides, menu
// actions and guides dialog all end as history steps of the workspace. The
// owner registers it with the window's guides model (SetGuideTool) so that
// the rulers drag new guides with it.
#include "dataview/GuideTool.h"
#include "dataview/GuidelinesUI.h"
#include "document/ui/GuideMenuWS.h"

class QWidget;

namespace Veltrin::Document {

class WorkSpace;

class GuideToolWS : public DataView::GuideTool {
    Q_OBJECT
public:
    explicit GuideToolWS(WorkSpace* workspace, QObject* parent = nullptr);
    ~GuideToolWS() override;

    // No new guide while the workspace has a transaction open.
    bool CanStartDrag() override;
    // A right press alone over a guide opens the menu; the rest is the view tool's.
    void MousePress(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                    Qt::MouseButton button, bool* handled, qint64 time, const DataView::TabletState* tablet) override;
    void CommitGuides(const QString& name) override;

    GuideMenuWS& Menu() { return menu_; }
    DataView::GuidelinesUI& Dialog() { return dialog_; }
    // The guide under the cursor (set by the editing mode; -1 in ruler mode).
    int HotGuide() const { return hotGuide_; }
    void SetHotGuide(int index) { hotGuide_ = index; }

public slots:
    void Retranslate() { menu_.Retranslate(); }
    void on_actionDialog_triggered();
    void ShowGuidelinesPopupForm(QWidget* anchor);
    void HideGuidelinesPopupForm(int result);

private:
    void OpenDialog(const QPoint& global);

    WorkSpace* workspace_;
    GuideMenuWS menu_;
    DataView::GuidelinesUI dialog_;
    int hotGuide_ = -1;
};

} // namespace Veltrin::Document
