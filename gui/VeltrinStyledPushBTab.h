#pragma once
// A checkable, flat push button that looks like a tab (the image window's
// "Before" / "After" pair). It never takes the focus and the theme paints it.
#include <QPushButton>

class VeltrinStyledPushBTab : public QPushButton {
    Q_OBJECT
public:
    explicit VeltrinStyledPushBTab(QWidget* parent = nullptr);
    bool lineFlag() const { return m_lineFlag; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lineFlag = false;
};
