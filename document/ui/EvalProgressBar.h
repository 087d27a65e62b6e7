#pragma once
// The strip that shows a running job's progress with one button to stop it.
// It polls the job's progress object on a timer while it is visible, so the
// job never talks to the widget.
#include "datastorage/ProgressData.h"

#include <QWidget>

class QHBoxLayout;
class QProgressBar;
class QPushButton;

namespace Veltrin::Document {

class EvalProgressBar : public QWidget {
    Q_OBJECT
public:
    // Modes: which button the strip offers.
    enum Mode { NoButton = 0, CancelButton = 1, StopButton = 2 };

    explicit EvalProgressBar(DataStorage::ProgressData* progress, QWidget* parent = nullptr);
    ~EvalProgressBar() override;

    void SetProgress(DataStorage::ProgressData* progress);
    DataStorage::ProgressData* Progress() const { return progress_; }
    void SetMode(int mode);
    int Mode() const { return mode_; }
    bool TimerRunning() const { return timerId_ != -1; }

    QProgressBar* Bar() const { return bar_; }
    QPushButton* CommitButton() const { return buttonCommit_; }
    QPushButton* CancelButtonWidget() const { return buttonCancel_; }

signals:
    void Canceled();
    void Commited();

public slots:
    void retranslateUi();
    void buttonClick();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void attach(DataStorage::ProgressData* progress);
    void showValue();

    int timerId_ = -1;
    DataStorage::ProgressData* progress_ = nullptr;
    bool busyShown_ = false;
    int minimum_ = 0;
    int maximum_ = 1000;
    QHBoxLayout* layout_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* buttonCommit_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
    int mode_ = CancelButton;
};

} // namespace Veltrin::Document
