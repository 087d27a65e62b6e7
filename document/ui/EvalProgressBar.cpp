/*
 * Shows a job's progress by reading a shared progress object every 50 ms, from the moment the
 * widget is shown until it is hidden. Attaching writes the bar's range into that object, and each
 * tick reads back a display value and the busy flag. The mode picks which of two buttons is
 * visible; their clicks leave as signals, and stopping the job is up to the receiver.
 */
#include "document/ui/EvalProgressBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>

namespace Veltrin::Document {

EvalProgressBar::EvalProgressBar(DataStorage::ProgressData* progress, QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("EvalProgressBar"));
    resize(395, 46);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    layout_ = new QHBoxLayout(this);
    layout_->setObjectName(QStringLiteral("horizontalLayout"));
    layout_->setSpacing(2);
    layout_->setContentsMargins(1, 1, 1, 1);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progressBar"));
    bar_->setMaximum(1000);
    bar_->setTextVisible(false);
    layout_->addWidget(bar_);
    buttonCommit_ = new QPushButton(QStringLiteral("Commit"), this);
    buttonCommit_->setObjectName(QStringLiteral("buttonCommit"));
    layout_->addWidget(buttonCommit_);
    buttonCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttonCancel_->setObjectName(QStringLiteral("buttonCancel"));
    layout_->addWidget(buttonCancel_);
    QMetaObject::connectSlotsByName(this);

    buttonCommit_->hide();
    retranslateUi();
    hide();
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    bar_->setValue(0);
    // Remembered because the busy display sets the bar's range to 0, 0 and these bring it back.
    // attach reads them too, so they must be set before it runs.
    minimum_ = bar_->minimum();
    maximum_ = bar_->maximum();
    if (progress)
        attach(progress);
    connect(buttonCancel_, &QPushButton::clicked, this, &EvalProgressBar::Canceled);
    connect(buttonCommit_, &QPushButton::clicked, this, &EvalProgressBar::Commited);
}

EvalProgressBar::~EvalProgressBar() = default;

// Requires a non-null object and does not take ownership: the destructor leaves it alone, so it
// must outlive its use here. With the constructor's range it receives base 0 and span 1000.
void EvalProgressBar::attach(DataStorage::ProgressData* progress)
{
    progress_ = progress;
    progress_->displayBase = minimum_;
    progress_->displaySpan = maximum_ - minimum_;
}

void EvalProgressBar::SetProgress(DataStorage::ProgressData* progress)
{
    // Null is ignored, so the strip keeps the object it has.
    if (!progress || progress == progress_)
        return;
    attach(progress);
    // Reset along with the range: if the flag stayed true and the new job were busy as well, the
    // next tick would see no change and leave the normal range up.
    busyShown_ = false;
    bar_->setRange(minimum_, maximum_);
    bar_->setValue(0);
}

void EvalProgressBar::SetMode(int mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    // At most one button shows; NoButton hides both.
    buttonCancel_->setVisible(mode == CancelButton);
    buttonCommit_->setVisible(mode == StopButton);
    retranslateUi();
}

void EvalProgressBar::retranslateUi()
{
    const char* cancel = mode_ == StopButton     ? QT_TRANSLATE_NOOP("EvalProgressBar", "Stop")
                         : mode_ == CancelButton ? QT_TRANSLATE_NOOP("EvalProgressBar", "Cancel")
                                                 : "???";
    buttonCancel_->setText(QCoreApplication::translate("EvalProgressBar", cancel));
    buttonCommit_->setText(QCoreApplication::translate("EvalProgressBar", "Stop"));
}

void EvalProgressBar::buttonClick()
{
    if (mode_ == CancelButton)
        emit Canceled();
    else if (mode_ == StopButton)
        emit Commited();
}

// Needs progress_ set; both callers check it first.
void EvalProgressBar::showValue() { bar_->setValue(progress_->displayValue()); }

void EvalProgressBar::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_ || !progress_) {
        QWidget::timerEvent(event);
        return;
    }
    // Loaded once, so that the test and the branch see the same value while the job may be
    // changing it. The range is touched only when the state flips; 0, 0 is Qt's moving busy
    // indicator.
    const bool busy = progress_->busy.load();
    if (busy != busyShown_) {
        busyShown_ = busy;
        if (busy)
            bar_->setRange(0, 0);
        else
            bar_->setRange(minimum_, maximum_);
    }
    showValue();
}

void EvalProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // -1 means no timer, so a repeated show event cannot start a second one. The value is shown at
    // once, as the first tick is 50 ms away.
    if (timerId_ == -1 && progress_) {
        showValue();
        timerId_ = startTimer(50, Qt::CoarseTimer);
    }
}

void EvalProgressBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (timerId_ != -1)
        killTimer(timerId_);
    // Back to -1, so that the next show starts a fresh timer.
    timerId_ = -1;
}

} // namespace Veltrin::Document
