#pragma once
// A slider that announces the end of a user gesture once, with
// calculateNowSignal(): at the release of a left-button drag (also a release
// lost outside the window) and 500 ms after the last wheel step.
#include "gui/SkinnedSlider.h"

#include <QTimer>

class VeltrinSlider : public Veltrin::GUI::SkinnedSlider {
    Q_OBJECT
public:
    explicit VeltrinSlider(QWidget* parent = nullptr);
    VeltrinSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    void calculateNowSignal();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void init();
    QTimer m_calculateTimer;
    bool m_pressed = false;
    bool m_trackingBeforePress = false;
};
