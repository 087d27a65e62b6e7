#pragma once
// The overview panel of the image window: a small OpenGL view that always
// shows the whole image, a frame over the part the window shows, shading
// outside it, and zoom controls (a zoom box with a list of values, a slider,
// zoom-out and zoom-in buttons). It reads and drives the view only through
// the MultiViewport it follows. A workspace shows its composite in it
// (WorkSpaceNavigator, dataview/WorkSpaceViews.cpp).
#include "kernel/Matrix3x3.h"
#include "document/workspace/WorkSpaceViews.h"
#include "gpu/Decoration.h"

#include <QColor>
#include <QFrame>
#include <QPointer>

class QComboBox;
class QLabel;
class QToolButton;
class VeltrinSlider;

namespace Veltrin::GPU {
class FastViewport;
class GPUWidget;
}

namespace Veltrin::DataView {

class MultiViewport;

class Navigator : public QFrame, public Document::WorkSpaceNavigator {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    void SetMultiViewport(MultiViewport* views);
    MultiViewport* GetMultiViewport() const { return views_; }
    GPU::FastViewport* GetViewport() const { return viewport_; }
    GPU::GPUWidget* GetGPUWidget() const { return gpu_; }
    void SetCaptionVisible(bool visible);
    QComboBox* ZoomBox() const { return zoomBox_; }
    VeltrinSlider* ZoomSlider() const { return slider_; }
    GPU::Decoration& Frame() { return frame_; }
    GPU::Decoration& Shading() { return shading_; }
    DPoint Ratio() const { return ratio_; }
    bool IsDragging() const { return dragging_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- as a workspace's navigator ----
    QObject* ViewObject() override { return this; }
    Document::WorkSpaceViewport* NavigatorViewport() const override;

protected:
    bool event(QEvent* event) override;

private slots:
    void Retranslate();
    void OnResizeGPU(int width, int height);
    void OnDestroyedGPU();
    void OnSetBaseImage();
    void OnSyncVRect();
    void OnFitImage();
    void OnSyncImageZoomed(double imageZoom);
    void OnDefferedEndDrag();
    void OnSyncViewportEffectSchemeChanged(int effect);
    void OnZoomEdit();
    void OnZoomSlider(int value);
    void OnZoomButtonOut();
    void OnZoomButtonIn();

private:
    void SyncVRect(bool fromSignal);
    void DrawFrame();
    void HideDecorations();
    void UpdateRatio();
    bool FollowedHasImage() const;
    void EndDrag();
    void RestartDeferred(bool click);

    GPU::GPUWidget* gpu_ = nullptr;
    GPU::FastViewport* viewport_ = nullptr;
    MultiViewport* views_ = nullptr;
    GPU::Decoration frame_;
    GPU::Decoration shading_;
    DPoint ratio_{1, 1};
    bool fitDone_ = false;
    bool dragging_ = false;
    DPoint dragOffset_;
    QColor frameColour_{190, 60, 60, 255};
    QColor dragColour_{0, 255, 0, 255};
    QColor shadingColour_{128, 128, 128, 90};
    QString fitText_;
    QLabel* caption_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    VeltrinSlider* slider_ = nullptr;
    QToolButton* zoomOut_ = nullptr;
    QToolButton* zoomIn_ = nullptr;
};

} // namespace Veltrin::DataView
