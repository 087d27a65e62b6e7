#pragma once
// The product's action set: the Run menu, Run shown only while idle, and the
// About box shown without the window's application-wide event filter.
#include "gui/ActionSet.h"

namespace Veltrin {

class LumidorActionSet : public ActionSet {
    Q_OBJECT
public:
    explicit LumidorActionSet(QWidget* ownerWindow) : ActionSet(ownerWindow, 1) {}

    void createActions() override;
    void createProductMenus() override;
    void lockActions(bool busy, bool keepCancelOff) override;
    void retranslateUi() override;

    QMenu* runMenu() const { return runMenu_; }

public slots:
    void showAbout() override;
    void OnMenuAboutToShow() {}

private:
    QMenu* runMenu_ = nullptr;
};

} // namespace Veltrin
