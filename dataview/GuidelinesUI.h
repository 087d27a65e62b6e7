#pragma once
// The guides dialog: the guide list of an image window's guides model with
// X, Y and angle fields and Add, Change and Remove. It edits the model's list
// in place, so every change shows at once, restores the opening list on
// Cancel, and on close tells its receiver whether the list changed and under
// which name the change goes into the history.
#include "document/workspace/Guide.h"
#include "gui/PopupDialog.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QListWidgetItem;

namespace Ui {
struct GuidelinesUIClass;
}


namespace Veltrin::DataView {

using Document::Guide;

class Guidelines;

class GuidelinesUI : public QObject {
    Q_OBJECT
public:
    GuidelinesUI();
    ~GuidelinesUI() override;

    // Opens the dialog at a global position (parent null: the model's
    // window); hide(int) goes to the receiver's slot.
    void Show(QWidget* parent, const QPoint& globalPos, QObject* receiver, const char* slot, Guidelines* model);
    // The name of the change so far: "New Guidelines", "Delete Guideline" or
    // "Changing Guidelines"; empty when nothing changed.
    QString UndoText() const { return undoText_; }
    Ui::GuidelinesUIClass* Form() const { return form_.get(); }
    GUI::PopupDialog* Popup() const { return popup_; }
    Guidelines* Model() const { return model_; }
    // The list text of a guide.
    static QString ItemText(const Guide& guide);

signals:
    // 1: accepted with a changed list; 0 otherwise.
    void hide(int result);

public slots:
    void on_hide(int result);
    void on_currentRowChanged(int row);
    void on_finalized_X(double value);
    void on_finalized_Y(double value);
    void on_finalized_A(double value);
    void on_change();
    void on_add();
    void on_del();
    void on_accepted();
    void on_rejected();

private:
    void UpdateButtons();
    void SelectMatching();
    QListWidgetItem* MakeItem(const Guide& guide) const;
    void Retranslate();

    std::unique_ptr<Ui::GuidelinesUIClass> form_;
    QPointer<QWidget> container_;
    QPointer<GUI::PopupDialog> popup_;
    Guidelines* model_ = nullptr;
    std::vector<Guide> opening_;
    int editedRow_ = -2;
    Guide edited_;
    QString undoText_;
    QIcon iconX_, iconY_, iconA_;
};

} // namespace Veltrin::DataView
