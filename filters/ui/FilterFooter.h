#pragma once
// The strip at the bottom of a filter's panel: "Preview Fixed Box", an
// optional Autorun check box and Run button, "Restore Defaults", OK and
// Cancel. Filters bind its buttons to their own slots.
#include <QWidget>

class QCheckBox;
class QDialogButtonBox;
class QFrame;
class QPushButton;

namespace Veltrin::Document::Filters {

class FilterFooter : public QWidget {
    Q_OBJECT
public:
    explicit FilterFooter(QWidget* parent = nullptr);

    // Each slot a SLOT() signature or null. The preview box shows only with
    // a preview slot; the upper row only when it holds something.
    void Bind(QObject* receiver, const char* acceptedSlot, const char* rejectedSlot, const char* defaultsSlot,
              const char* previewSlot);
    void SetPreviewFixedBoxState(Qt::CheckState state);

    QCheckBox* PreviewFixedBoxCheck() const { return preview_; }
    QCheckBox* AutoRunCheck() const { return autoRun_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* RestoreDefaultsButton() const { return defaults_; }
    QDialogButtonBox* ButtonBox() const { return buttons_; }
    QWidget* UpperBox() const { return upper_; }

signals:
    void PreviewFixedBox(bool on);
    void AutoRunChecked(bool on);
    void DefaultsClicked();
    void RunClicked();
    void Accepted();
    void Rejected();

public slots:
    void Retranslate();

private:
    void SetupUi();
    void RetranslateUi();

    QWidget* upper_ = nullptr;
    QCheckBox* preview_ = nullptr;
    QCheckBox* autoRun_ = nullptr;
    QPushButton* run_ = nullptr;
    QFrame* line_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace Veltrin::Document::Filters
