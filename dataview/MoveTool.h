#pragma once
// The hand: a left-button drag pans the view. Held Control or Alt make it a
// zoom-in or zoom-out tool while held: a click zooms one ladder step about
// the clicked point, a hold of half a second zooms continuously about the
// press point. Every image window embeds one as the space-bar hand.
#include "dataview/AbstractTool.h"

#include <QCursor>
#include <QObject>
#include <QTimer>

namespace Veltrin::DataView {

// One ladder step in or out about viewport point p, keeping the image point
// under it; false when the zoom is at the ladder's end.
bool ZoomOneStep(ImageWindow* window, const QPoint& p, bool zoomIn);
// One tick of the continuous zoom (direction +1 or -1) about the image point
// that lay under the press.
void ContinuousZoomTick(ImageWindow* window, int direction, double zoomAtPress, const DPoint& pivotAtPress,
                        const DPoint& pointAtPress);
// The five cursors of the hand and zoom tools.
struct ViewToolCursors {
    ViewToolCursors();
    QCursor handOpen, handClose, zoomNone, zoomIn, zoomOut;
};

class MoveTool : public QObject, public AbstractTool {
    Q_OBJECT
public:
    explicit MoveTool(QObject* parent = nullptr);
    ~MoveTool() override;

    void Attach(ImageWindow* window) override;
    void Detach() override;
    int ActiveTabs() override { return 3; }
    void UpdateCursor(int state) override;
    void OnImageZoomed(double imageZoom) override;
    void OnPress(const ToolEvent& e) override;
    void OnRelease(const ToolEvent& e) override;
    void OnDoubleClick(const ToolEvent& e) override { OnPress(e); }
    void OnMove(const ToolEvent& e) override;
    void OnWheel(const ToolEvent& e) override;
    void OnKeyPress(const ToolEvent& e) override;
    void OnKeyRelease(const ToolEvent& e) override;

    int ZoomMode() const { return zoomMode_; }
    bool IsPressed() const { return pressed_; }
    bool ContinuousZoomRunning() const { return zoomTimer_.isActive(); }

private:
    void ZoomTick();
    IRect VisibleRectNow() const;

    int zoomMode_ = 0;
    bool pressed_ = false;
    QPoint last_;
    QPoint anchor_;
    DPoint pivotAtPress_;
    IRect visibleAtPress_;
    double zoomAtPress_ = 1;
    DPoint zoomPivotAtPress_;
    DPoint pointAtPress_;
    QTimer zoomTimer_;
    ViewToolCursors cursors_;
};

} // namespace Veltrin::DataView
