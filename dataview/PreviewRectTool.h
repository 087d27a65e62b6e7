#pragma once
// The filter's preview box over the image: a rectangle in image pixels with
// a moving dashed outline and corner brackets, holding the preview result.
// The user drags it, double-clicks elsewhere to centre it there, and holds a
// press inside it to see the unfiltered image. A moved box drops its preview
// and is announced with effectRectChanged. The box is also marked on the
// navigator.
#include "dataview/AbstractTool.h"
#include "gpu/Decoration.h"

#include <QCursor>
#include <QObject>
#include <QRect>

namespace Veltrin::DataStorage {
class PixelPlane;
}

namespace Veltrin::DataView {

class PreviewRectTool : public QObject, public AbstractTool {
    Q_OBJECT
public:
    explicit PreviewRectTool(int viewportIndex, QObject* parent = nullptr);
    ~PreviewRectTool() override;

    // Sets the box (exclusive ends) without announcing it.
    void SetRect(const IRect& rect, bool showImage);
    // The preview result for the current box; an empty plane removes it.
    void SetPlane(const DataStorage::PixelPlane& plane);
    void SetShown(bool shown, bool forgetRect);
    IRect Rect() const { return rect_; }
    bool IsShown() const { return shown_; }
    bool HasPreview() const { return previewPresent_; }
    int DragState() const { return dragState_; }
    GPU::Decoration& Box() { return box_; }
    GPU::Decoration& NavigatorMark() { return navMark_; }

    void Attach(ImageWindow* window) override;
    void Detach() override;
    void OnShow(Navigator* navigator) override;
    void OnHide() override;
    int ActiveTabs() override { return index_ + 1; }
    void UpdateCursor(int state) override;
    void OnSplitModeChanged(int mode) override;
    void OnSplitTabChanged(int tab) override;
    void OnImageZoomed(double imageZoom) override;
    void OnViewportMoved(const DPoint& imagePivot) override;
    void OnViewportSized(const ISize& viewportSize) override;
    void OnNavigatorSized(const ISize& viewportSize) override;
    void OnPress(const ToolEvent& e) override;
    void OnRelease(const ToolEvent& e) override;
    void OnDoubleClick(const ToolEvent& e) override;
    void OnMove(const ToolEvent& e) override;

signals:
    void effectRectChanged(QRect rect);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    GPU::FastViewport* View() const;
    bool HasImage() const;
    bool Ready() const;
    void Place(GPU::Decoration& deco, GPU::FastViewport* viewport, DPoint sizeFactor);
    void RefreshBox();
    void RefreshNavigator();
    void DragTo(const QPoint& point);
    void Announce();
    GPU::FastViewport* NavigatorView() const;

    int index_;
    bool shown_ = true;
    bool previewPresent_ = false;
    QCursor dragCursor_;
    IRect rect_;
    IRect announced_;
    bool pressed_ = false;
    int dragState_ = 0;
    QPoint pressView_;
    IPoint pressImage_;
    IRect rectAtPress_;
    bool keepInside_ = true;
    GPU::Decoration box_;
    GPU::Decoration navMark_;
};

} // namespace Veltrin::DataView
