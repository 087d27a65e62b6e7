#pragma once
// The origin tool: dragged out of the rulers' corner, it shows a crosshair
// through the pointer and the point's coordinates in the ruler units, and on
// release inside the viewport makes that point the origin of rulers and
// grid. Control snaps to tens of image pixels, Alt switches snapping off.
#include "dataview/AbstractTool.h"
#include "gpu/Decoration.h"

namespace Veltrin::DataView {

class Guidelines;

class SetOriginTool : public AbstractTool {
public:
    explicit SetOriginTool(Guidelines* model);
    ~SetOriginTool() override;

    int SnapMask() override { return 143; }
    void Attach(ImageWindow* window) override;
    void Detach() override;
    int ActiveTabs() override { return 3; }
    void MousePress(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                    Qt::MouseButton button, bool* handled, qint64 time, const TabletState* tablet) override;
    void MouseRelease(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                      Qt::MouseButton button, bool* handled, qint64 time, const TabletState* tablet) override;
    void MouseMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, bool* handled,
                   qint64 time, const TabletState* tablet) override;
    void Wheel(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int delta,
               int orientation, bool* handled, qint64 time) override;
    void KeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool* handled, qint64 time) override;
    void KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool* handled, qint64 time) override;

    bool IsDragging() const { return dragging_; }
    GPU::Decoration& Overlay() { return overlay_; }
    int ConnectedIndex() const { return connected_; }

private:
    void MoveOverlay();
    // The image point of a viewport point after Control and snapping.
    DPoint Target(QPoint& point, Qt::KeyboardModifiers modifiers);

    GPU::Decoration overlay_;
    int connected_ = 2;  // none
    Guidelines* model_;
    QPoint last_;
    bool dragging_ = false;
};

}  // namespace Veltrin::DataView
