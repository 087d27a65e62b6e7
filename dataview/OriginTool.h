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
    void OnPress(const ToolEvent& e) override;
    void OnRelease(const ToolEvent& e) override;
    void OnMove(const ToolEvent& e) override;
    void OnWheel(const ToolEvent& e) override;
    void OnKeyPress(const ToolEvent& e) override;
    void OnKeyRelease(const ToolEvent& e) override;

    bool IsDragging() const { return dragging_; }
    GPU::Decoration& Overlay() { return overlay_; }
    int ConnectedIndex() const { return connected_; }

private:
    void MoveOverlay();
    // The image point of a viewport point after Control and snapping.
    DPoint Target(QPoint& point, Qt::KeyboardModifiers modifiers);

    GPU::Decoration overlay_;
    int connected_ = 2; // none
    Guidelines* model_;
    QPoint last_;
    bool dragging_ = false;
};

} // namespace Veltrin::DataView
