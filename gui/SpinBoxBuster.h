#pragma once
// Lets the user scrub a spin box: with Control held over its text field the
// pointer becomes the slider cursor, and a left-button drag emits stepBy with
// the horizontal movement in pixels.
#include <QObject>
#include <QPoint>
#include <functional>

class QAbstractSpinBox;

class SpinBoxBuster : public QObject {
    Q_OBJECT
public:
    explicit SpinBoxBuster(QObject* parent) : QObject(parent) {}

    // Filters the spin box and its text field; stepBy goes to the function for
    // as long as the buster lives.
    void attach(QAbstractSpinBox* spinBox, std::function<void(int)> step);

    bool isScrubbing() const { return m_scrubbing; }
    bool isCtrlDown() const { return m_ctrlDown; }

signals:
    void stepBy(int v);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_ctrlDown = false;
    bool m_pressed = false;
    bool m_scrubbing = false;
    QPoint m_lastPos;
};
