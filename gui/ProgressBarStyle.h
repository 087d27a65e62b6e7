#pragma once
// Progress bars painted from skin images, with a moving block for busy bars.
// A complete style for any bar given it through QWidget::setStyle; the
// progress window owns one but leaves its bar to the application theme.
#include <QCommonStyle>
#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QPointer>

class QProgressBar;

class VNProgressBarStyle : public QCommonStyle {
public:
    VNProgressBarStyle();
    ~VNProgressBarStyle() override;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void paintGroove(QPainter* painter, const QRect& r) const;
    void paintBar(QPainter* painter, const QRect& r, int minimum, int maximum, int value) const;

    QPixmap m_right, m_left, m_groove, m_bar, m_busy;
    QList<QPointer<QProgressBar>> m_animated;
    int m_fps = 25;
    int m_timerId = 0;
    QElapsedTimer m_clock;
    int m_step = 0;
    int m_leftMargin = 2, m_rightMargin = 2;
    int m_leftWidth = 5, m_rightWidth = 5;
    int m_grooveHeight = 20;
};
