#pragma once
// The rulers above and left of the image view and the corner where they
// meet. They show image coordinates in the ruler units from the guides
// model's origin with a mark following the cursor. They never drag by
// themselves: a press makes the guide tool (rulers) or the origin tool
// (corner) the window's temporary tool and every event of the drag goes on
// to the GPU widget as a synthetic event, through the window's dispatcher.
#include "dataview/OriginTool.h"
#include "dataview/RulerScale.h"

#include <QCursor>
#include <QEvent>
#include <QPixmap>
#include <QWidget>

class QAction;

namespace Veltrin::DataView {

class Guidelines;
class ImageWindow;

// What a ruler and the corner share: the window, the model and the drag
// that forwards its events to the GPU widget.
class RulerWidgetBase : public QWidget {
    Q_OBJECT
public:
    RulerWidgetBase(Guidelines* model, QWidget* parent);
    void SetWindow(ImageWindow* window) { window_ = window; }
    ImageWindow* Window() const { return window_; }
    bool IsDragging() const { return dragging_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Hands the window's input to the tool and forwards the press.
    void StartDrag(AbstractTool* tool, QMouseEvent* press);
    void Forward(QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons buttons,
                 Qt::KeyboardModifiers modifiers);

    Guidelines* model_;
    ImageWindow* window_ = nullptr;
    bool dragging_ = false;
};

class Ruler : public RulerWidgetBase {
    Q_OBJECT
public:
    // orientation: Qt::Horizontal (1) above the image, Qt::Vertical (2) on its left.
    Ruler(Qt::Orientation orientation, Guidelines* model, QWidget* parent);

    Qt::Orientation Orientation() const { return orientation_; }
    void SetMousePosition(const QPoint& global) { mouse_ = global; }
    QPoint MousePosition() const { return mouse_; }
    // Repaints; stale: the scale is drawn again.
    void Repaint(bool stale);
    bool IsStale() const { return stale_; }
    void Retranslate();
    QAction* UnitAction(int units) const { return units >= 0 && units < 7 ? actions_[units] : nullptr; }
    // The parts of the ruler in the window's current state (one, or two in
    // split modes 2 and 3 along the split).
    std::vector<RulerPart> Parts() const;

public slots:
    void Rescale();
    void showContextMenu(const QPoint& pos);
    void OnActionUnits_triggered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    RulerPart PartOf(int viewportIndex, int offset) const;

    Qt::Orientation orientation_;
    QPoint mouse_;
    QPixmap picture_;
    bool stale_ = true;
    QAction* actions_[7];
    QCursor horizontalSplit_, verticalSplit_;
};

class CornerWidget : public RulerWidgetBase {
    Q_OBJECT
public:
    CornerWidget(Guidelines* model, QWidget* parent);
    SetOriginTool& OriginTool() { return tool_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SetOriginTool tool_;
};

} // namespace Veltrin::DataView
