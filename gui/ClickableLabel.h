#pragma once
#include <QLabel>

namespace Veltrin::GUI {

// A label that reports clicks (mouse release) and tracks hovering.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace Veltrin::GUI
