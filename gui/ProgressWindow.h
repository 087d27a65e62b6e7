#pragma once
// The small modal tool window that shows the progress of a filter run
// without the product window. Closing it (title-bar button, Escape) ends it
// with finished(int); the caller connects that to its worker's cancel.
#include "gui/ProgressBarStyle.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class VeltrinProgressWindow : public QDialog {
    Q_OBJECT
public:
    VeltrinProgressWindow(const QString& text, const QString& title, int minimum, int maximum,
                          QWidget* parent = nullptr);
    ~VeltrinProgressWindow() override;

    // A counter polled by updateProgress(); null stops the polling.
    void setProgressSource(const unsigned* counter) { m_source = counter; }
    int value() const;
    int minimum() const;
    int maximum() const;
    QString text() const;

public slots:
    void start();
    void stop();
    void setMinimum(int v);
    void setMaximum(int v);
    void setValue(int v);
    void setText(const QString& text);
    void SetStatus(const QString& text);
    void setRange(int minimum, int maximum);
    void updateProgress();

private:
    struct Ui;
    Ui* m_ui;
    VNProgressBarStyle m_barStyle;
    int m_minimum, m_maximum;
    const unsigned* m_source = nullptr;
    int m_last = -1;
};
