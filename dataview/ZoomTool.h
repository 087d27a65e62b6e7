#pragma once
// The zoom tool: a click zooms in one ladder step about the clicked point
// (out with Alt), a hold of half a second zooms continuously, a drag draws a
// rectangle that is then fitted into the view. Held Control pans. The
// rectangle's corners snap when snapping is on; the wheel fine-tunes the
// snapped edge while dragging.
#include "dataview/AbstractTool.h"
#include "dataview/MoveTool.h"
#include "gpu/Decoration.h"

#include <QObject>
#include <QTimer>

namespace Veltrin::DataView {

class ZoomTool : public QObject, public AbstractTool {
    Q_OBJECT
public:
    explicit ZoomTool(QObject* parent = nullptr);
    ~ZoomTool() override;

    void Attach(ImageWindow* window) override;
    void Detach() override;
    int ActiveTabs() override { return 3; }
    void UpdateCursor(int state) override;
    void OnImageZoomed(double imageZoom) override;
    void OnPress(const ToolEvent& e) override;
    void OnDoubleClick(const ToolEvent& e) override { OnPress(e); }
    void OnRelease(const ToolEvent& e) override;
    void OnMove(const ToolEvent& e) override;
    void OnWheel(const ToolEvent& e) override;
    void OnKeyPress(const ToolEvent& e) override;
    void OnKeyRelease(const ToolEvent& e) override;

    bool IsPressed() const { return pressed_; }
    bool IsPanning() const { return panning_; }
    bool RectangleShown() const { return (rectangle_.Flags() & GPU::Decoration::kVisible) != 0; }
    bool ContinuousZoomRunning() const { return zoomTimer_.isActive(); }
    GPU::Decoration& Rectangle() { return rectangle_; }
    GPU::FastViewport* RectangleViewport() const { return connected_; }

private:
    DPoint SnappedPoint(const QPoint& point);
    void ZoomTick();
    IRect VisibleRectNow() const;

    bool pressed_ = false;
    bool zoomOut_ = false;
    bool panRequested_ = false;
    bool panning_ = false;
    QPoint anchor_;
    IRect visibleAtPress_;
    DPoint start_;
    double zoomAtPress_ = 1;
    DPoint pivotAtPress_;
    DPoint pointAtPress_;
    GPU::Decoration rectangle_;
    GPU::FastViewport* connected_ = nullptr;
    QTimer zoomTimer_;
    ViewToolCursors cursors_;
};

} // namespace Veltrin::DataView
