#pragma once
// A thin bar with a roll-up button that shows or hides one content widget
// beside it. While collapsed, hovering the bar shows the content in a
// frameless popup beside the bar, hidden again when the pointer leaves both.
#include <QBrush>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QToolButton;

namespace Veltrin::GUI {

class RollupBar : public QWidget {
    Q_OBJECT
public:
    // The side the bar is anchored at and collapses toward.
    enum Direction { Left = 1, Right = 2, Top = 4, Bottom = 8 };

    RollupBar(QWidget* parent, int expandDirection, QWidget* widget);
    ~RollupBar() override;

    void setExpandDirection(int direction);
    int expandDirection() const { return m_expandDirection; }
    void setWidget(QWidget* widget);
    QWidget* widget() const { return m_widget; }
    void setExpanded(bool expand);
    bool isExpanded() const { return m_expanded; }
    void setBrushes(const QBrush& expanded, const QBrush& collapsed);
    void setButtonVisible(bool visible);
    void setButtons(QAbstractButton* first, QAbstractButton* second);

    QToolButton* rollupButton() const { return m_rollupBtn; }
    QWidget* popup() const { return m_popup; }
    bool isShowPending() const { return m_showTimer.isActive(); }
    bool isHidePending() const { return m_hideTimer.isActive(); }

signals:
    void expandChanged(bool expanded);

public slots:
    void showPopup();
    void hidePopup();
    void my_rollupBtn_clicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDirection();
    void updateButtonIcon(QAbstractButton* button, bool expandedState);
    void updateButtonPalette();
    void leaveTest();

    int m_expandDirection = 0;
    QPointer<QWidget> m_widget;
    QWidget* m_popup;
    QBoxLayout* m_popupLayout;
    QToolButton* m_rollupBtn;
    QBoxLayout* m_layout;
    bool m_expanded = true;
    bool m_buttonVisible = true;
    QBrush m_expandedBrush, m_collapsedBrush;
    bool m_customButtons = false;
    QPointer<QAbstractButton> m_collapseButton, m_expandButton;
    QTimer m_showTimer, m_hideTimer;
};

} // namespace Veltrin::GUI
