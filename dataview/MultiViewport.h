#pragma once
// The view state of the image window: up to two image viewports drawing on
// one GPU widget, plus the thin divider viewport between them. It keeps zoom
// and pivot consistent between the two for each split mode (0 none, 1
// tabbed, 2 continuous split, 3 two copies), makes the two halves of the
// continuous split one virtual view, computes the fits and reports view
// changes. The layout switches modes and places the viewports; this object
// only stores the split values.
#include "datastorage/Geometry.h"
#include "gpu/Decoration.h"
#include "gpu/ViewInterface.h"
#include "kernel/Matrix3x3.h"

#include <QObject>
#include <QPoint>

namespace Veltrin::GPU {
class FastViewport;
class GPUWidget;
}

namespace Veltrin::DataView {

class MultiViewport : public QObject {
    Q_OBJECT
public:
    explicit MultiViewport(QObject* parent = nullptr);
    ~MultiViewport() override;

    void SetWidget(GPU::GPUWidget* widget);
    GPU::GPUWidget* Widget() const { return widget_; }
    // Installs viewport 0 or 1 (owned); the old one goes with deleteLater.
    void SetViewport(int index, GPU::FastViewport* viewport);
    GPU::FastViewport* GetViewport(int index) const;
    GPU::FastViewport* GetCurrentViewport() const { return GetViewport(current_); }
    GPU::FastViewport* DividerViewport() const { return divider_; }
    GPU::Decoration& DividerDecoration() { return dividerLine_; }
    int IndexOf(const GPU::FastViewport* viewport) const;
    int GetTabIndex() const { return mode_ == 1 ? current_ : 0; }

    int GetSplitMode() const { return mode_; }
    void SetSplitMode(int mode) { mode_ = mode; }
    int GetSplitDirection() const { return direction_; }
    void SetSplitDirection(int direction) { direction_ = direction; }
    bool IsSplitSwapped() const { return swapped_; }
    void SetSplitSwapped(bool swapped) { swapped_ = swapped; }
    int GetCurrentIndex() const { return current_; }
    void SetCurrentIndex(int index) { current_ = index; }
    double GetSplitDivider() const { return divider_values_[direction_ ? 1 : 0]; }
    void SetSplitDivider(double value) { divider_values_[direction_ ? 1 : 0] = value; }
    int DrivingIndex() const { return driving_; }

    // The image viewport under a screen point (the divider too when asked).
    GPU::FastViewport* ViewportAt(const QPoint& global, bool includeSplitter) const;
    void SetMouseTracking(bool on);
    void BeginUpdate() { ++lock_; }
    void EndUpdate() { --lock_; }

    // ---- queries of the addressed viewport (tabbed: the current tab's, else 0) ----
    DPoint GetImageScale() const;
    double GetImageZoom() const;
    ISize GetImageSize() const;
    IRect GetImageRect() const;
    DPoint GetScaledImageSize() const;
    DPoint GetImagePivot() const;
    int GetImageViewportIndex() const;
    bool HasImage() const { return GetImageViewportIndex() != 2; }
    ISize GetViewportSize() const;
    DPoint GetSharedPivot() const { return shared_; }

    // ---- mapping through the combined view ----
    DPoint ImageToViewport(const DPoint& point, bool local) const;
    DRect ImageRectToViewport(const DRect& rect, bool local) const;
    DPoint ViewportToImage(const DPoint& point, bool local) const;
    DRect ViewportRectToImage(const DRect& rect, bool local) const;
    DRect VisibleImageRect(bool clip) const;

    void EmitViewportMoved();

    // ---- used by the layout ----
    // The continuous split's rectangle in the own coordinates of viewport
    // index with size own, for a combined view of size combined.
    IRect CombinedRectFor(int index, const ISize& own, const ISize& combined) const;
    void PlaceViewport(int index, const ISize& size, const IRect& combined);
    void AdoptViewState(int index);
    void LeaveContinuousSplit();
    void ReapplyPending();
    // Copies the view of one viewport to the other (target 2: every other).
    void SyncFrom(int source, int target, bool pending);

signals:
    // Relayed from the viewport that reports (see AcceptNotification).
    LUMIDOR_VIEW_SIGNALS(LUMIDOR_VIEW_SIGNAL)

public slots:
    // The view operations, on the addressed viewport (the continuous split
    // as one view).
    LUMIDOR_VIEW_OPERATIONS(LUMIDOR_VIEW_OPERATION)
    void EmitDefferedUpdate(bool clickOperation);
    void Repaint(int deferMS = 0);
    void OnResizeGPU(int, int) {}
    void OnDestroyedGPU();

protected slots:
    void OnSetBaseImage();
    void OnImageZoomed(double imageZoom);
    void OnViewportMoved(Veltrin::DPoint imagePivot);
    void OnViewportSized(Veltrin::ISize viewportSize);
    void OnEffectSchemeChanged(int effect);

private:
    enum Kind { kBase = 1, kZoom = 2, kMoved = 4, kSized = 8 };
    GPU::FastViewport* Addressed() const;
    int AddressedIndex() const { return mode_ == 1 ? (current_ == 1 ? 1 : 0) : 0; }
    bool Shows(int index) const;
    DPoint ImageRatio(int from, int to) const;
    // The pivot of a viewport of size own in the continuous split that puts the
    // clamped pivot (stored in *clamped) at the combined view's centre.
    DPoint OwnPivot(const DPoint& pivot, double scale, const ISize& own, const IRect& combined,
                    DPoint* clamped) const;
    IRect CombinedRect(int index) const;
    // Origin of the combined view in viewport 0's coordinates.
    DPoint CombinedOrigin() const;
    bool Continuous() const { return mode_ == 2; }
    int SenderIndex() const;
    bool AcceptNotification(int kind);
    void Flush();
    void DetachViewport(GPU::FastViewport* viewport);
    void BindViewport(int index, GPU::FastViewport* viewport);

    int mode_ = 0;
    int direction_ = 0;
    bool swapped_ = false;
    int current_ = 0;
    int driving_ = 2;
    int lock_ = 0;
    double divider_values_[2] = {0.5, 0.5};
    DPoint shared_;
    int deferredFlags_ = 0;
    int deferredIndex_ = 2;
    GPU::GPUWidget* widget_ = nullptr;
    GPU::FastViewport* views_[2] = {nullptr, nullptr};
    GPU::FastViewport* divider_ = nullptr;
    GPU::Decoration dividerLine_;
};

} // namespace Veltrin::DataView
