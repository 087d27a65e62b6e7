/*
 * Shows a status text and a bar in a dialog of fixed height, and keeps its own copy of the limits
 * beside the bar's. The copy matters because start() overwrites the bar's range to get the busy
 * look, and stop() puts the kept limits back. Progress arrives through setValue or by polling a
 * counter with updateProgress, which passes on a reading only when it differs from the last value
 * set.
 */
#include "gui/ProgressWindow.h"

#include "style/StyleIcons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>

// Holds bare pointers to widgets that belong to the dialog through Qt parenting, so deleting this
// struct frees no widget.
struct VeltrinProgressWindow::Ui {
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* appIcon = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QLabel* statusText = nullptr;
    QProgressBar* progressBar = nullptr;

    void setup(QDialog* w)
    {
        if (w->objectName().isEmpty())
            w->setObjectName(QStringLiteral("VeltrinProgressWindowClass"));
        w->resize(350, 56);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(w->sizePolicy().hasHeightForWidth());
        w->setSizePolicy(policy);
        // Minimum and maximum share the height 56, so the window can be stretched sideways only.
        w->setMinimumSize(350, 56);
        w->setMaximumSize(16777215, 56);
        w->setWindowTitle(QStringLiteral("VELTRIN Plugin"));
        w->setModal(true);
        hboxLayout = new QHBoxLayout(w);
        hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
        hboxLayout->setSpacing(12);
        hboxLayout->setContentsMargins(7, 7, 7, 7);
        appIcon = new QLabel(w);
        appIcon->setObjectName(QStringLiteral("appIcon"));
        appIcon->setFixedSize(32, 32);
        hboxLayout->addWidget(appIcon);
        vboxLayout = new QVBoxLayout();
        vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
        vboxLayout->setSpacing(0);
        vboxLayout->setContentsMargins(0, 0, 0, 0);
        statusText = new QLabel(w);
        statusText->setObjectName(QStringLiteral("statusText"));
        statusText->setText(QStringLiteral("TextLabel"));
        statusText->setAlignment(Qt::AlignCenter);
        vboxLayout->addWidget(statusText);
        vboxLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        progressBar = new QProgressBar(w);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressBar->setTextVisible(false);
        progressBar->setOrientation(Qt::Horizontal);
        vboxLayout->addWidget(progressBar);
        hboxLayout->addLayout(vboxLayout);
        QMetaObject::connectSlotsByName(w);
    }
};

VeltrinProgressWindow::VeltrinProgressWindow(const QString& text, const QString& title, int minimum, int maximum,
                                             QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(new Ui), m_minimum(minimum), m_maximum(maximum)
{
    // Must run first: the lines below dereference the pointers it fills in.
    m_ui->setup(this);
    m_ui->appIcon->setPixmap(Veltrin::Style::appIconPixmap(32, true));
    setWindowTitle(title);
    m_ui->statusText->setText(text);
    m_ui->progressBar->setRange(minimum, maximum);
    m_ui->progressBar->setValue(0);
    adjustSize();
}

VeltrinProgressWindow::~VeltrinProgressWindow() { delete m_ui; }

int VeltrinProgressWindow::value() const { return m_ui->progressBar->value(); }
// Read from the bar, not from the kept copy: after start() both limits are 0 until a range is set
// again.
int VeltrinProgressWindow::minimum() const { return m_ui->progressBar->minimum(); }
int VeltrinProgressWindow::maximum() const { return m_ui->progressBar->maximum(); }
QString VeltrinProgressWindow::text() const { return m_ui->statusText->text(); }

// QProgressBar shows a busy indicator when both limits are 0; m_minimum and m_maximum stay
// untouched for stop().
void VeltrinProgressWindow::start() { m_ui->progressBar->setRange(0, 0); }
void VeltrinProgressWindow::stop() { m_ui->progressBar->setRange(m_minimum, m_maximum); }

void VeltrinProgressWindow::setMinimum(int v)
{
    m_minimum = v;
    // Drags the other limit along so that the kept pair does not invert: a minimum of 120 on
    // 0..100 gives 120..120.
    if (m_maximum < v)
        m_maximum = v;
    m_ui->progressBar->setMinimum(v);
}

void VeltrinProgressWindow::setMaximum(int v)
{
    m_maximum = v;
    if (m_minimum > v)
        m_minimum = v;
    m_ui->progressBar->setMaximum(v);
}

void VeltrinProgressWindow::setValue(int v)
{
    m_ui->progressBar->setValue(v);
    m_last = v;
}

void VeltrinProgressWindow::setText(const QString& text)
{
    m_ui->statusText->setText(text);
    // Lets the new text paint even while the caller keeps the GUI thread busy. Clicks and keys
    // stay queued, but timers and queued slots can run inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void VeltrinProgressWindow::SetStatus(const QString& text) { setText(text); }

void VeltrinProgressWindow::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_ui->progressBar->setRange(minimum, maximum);
}

void VeltrinProgressWindow::updateProgress()
{
    if (!m_source)
        return;
    // The counter is not owned, so it must outlive the polling.
    const int v = int(*m_source);
    if (v != m_last)
        setValue(v);
}
