#pragma once
// The image view of the product window: the frame into which the document's
// image is drawn and the one object through which tools, filters, rulers,
// the navigator and the product drive the view. It owns the GPU widget, the
// split-view model with its viewports, the layout with scroll bars and zoom
// box, the guides model and the space-bar hand tool; it holds the active
// tool, the document's filter and a navigator link. View changes end in one
// coalesced DefferedUpdate signal; all input of the view passes through its
// application-wide event filter to the temporary or active tool, and keys
// left unhandled to the filter. A workspace shows its document in it
// (WorkSpaceWindow, dataview/WorkSpaceViews.cpp).
#include "dataview/MoveTool.h"
#include "dataview/TabletState.h"
#include "dataview/ViewSteps.h"
#include "datastorage/Geometry.h"
#include "document/workspace/WorkSpaceViews.h"
#include "gpu/ViewInterface.h"
#include "kernel/Matrix3x3.h"

#include <QFrame>
#include <QEvent>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QButtonGroup;
class SpinBoxBuster;

namespace Veltrin::GPU {
class FastViewport;
class GPUWidget;
}

namespace Veltrin::DataView {

class AbstractFilter;
class AbstractTool;
class Guidelines;
class ImageWindowLayout;
class MultiViewport;
class Navigator;

class ImageWindow : public QFrame, public Document::WorkSpaceWindow {
    Q_OBJECT
public:
    explicit ImageWindow(QWidget* parent = nullptr);
    ~ImageWindow() override;

    GPU::GPUWidget* GetGPUWidget() const { return gpu_; }
    GPU::FastViewport* GetMasterViewport() const;
    GPU::FastViewport* GetSlaveViewport() const;
    GPU::FastViewport* GetViewport(int index) const;
    GPU::FastViewport* GetCurrentViewport() const;
    int GetCurrentViewportIndex() const;
    GPU::FastViewport* GetReferenceViewport() const;
    GPU::FastViewport* ViewportAt(const QPoint& global) const;
    MultiViewport* GetMultiViewport() const { return views_; }
    ImageWindowLayout* GetLayout() const { return layout_; }
    Guidelines* GetGuidelines() const { return guides_; }
    AbstractTool* GetTool() const { return tool_; }
    AbstractFilter* GetFilter() const { return filter_; }
    Navigator* GetNavigator() const { return navigator_; }
    QWidget* GetProgressWidget() const;
    MoveTool* GetHandTool() { return &hand_; }
    AbstractTool* GetTemporaryTool() const { return temporaryActive_ ? temporary_ : nullptr; }
    bool IsTemporaryToolActive() const { return temporaryActive_; }
    bool IsViewportReady() const;

    double GetZoom() const;
    DPoint GetImagePivot() const;
    DPoint GetImageScale() const;
    ISize GetImageSize() const;
    IRect GetImageRect() const;
    DRect VisibleImageRect(bool clip) const;
    DPoint ViewportToImage(const DPoint& point) const;
    DPoint ImageToViewport(const DPoint& point) const;
    IRect ImageRectToViewport(const IRect& rect) const;
    IRect ViewportRectToImage(const IRect& rect) const;
    bool IsImageLargerThanView() const;
    bool CanFitToViewport() const { return IsImageLargerThanView(); }
    bool IsScaledImageLargerThanView() const;
    bool HasPendingViewChange() const;
    // The master viewport's view differs from the one last reported.
    bool IsViewChanging() const;

    int GetSplitMode() const;
    int GetSplitDirection() const;
    bool IsSplitSwapped() const;
    void SetSplitMode(int mode, int dir);
    void SetSplitSwapped(bool swapped);
    int GetSplitTabbedIndex() const;
    void SetSplitTabbedIndex(int tab, bool emitSignal);
    void SetBackgroundColor(const QColor& colour);

    void SetTool(AbstractTool* tool);
    void SetFilter(AbstractFilter* filter);
    void SetTemporaryTool(AbstractTool* tool);
    bool IsToolActive(const AbstractTool* tool) const;
    void SetPressToCompare(bool on) { pressToCompare_ = on; }
    bool GetPressToCompare() const { return pressToCompare_; }
    int PressToCompareState() const { return compareState_; }
    QPoint GetMousePos() const;
    void SetNavigator(Navigator* navigator);
    void SetProgressWidget(QWidget* widget, int delayMs);
    void EmitDefferedUpdate(bool clickOperation);
    void EmitInternalAssistantChanged() { emit InternalAssistantChanged(); }
    // A byte the window keeps for its host.
    void SetHostFlag(bool flag) { hostFlag_ = flag ? 1 : 0; }
    bool GetHostFlag() const { return hostFlag_ != 0; }

    GPU::FastViewport* HoveredViewport() const { return hovered_; }
    bool EnterViewport(GPU::FastViewport* viewport, const QPoint& global);
    void LeaveViewport();
    void EndTemporaryTool();
    const TemporaryToolMasks& Masks() const { return masks_; }
    const TabletState& CurrentTabletState() const { return tablet_; }
    TabletClickTracker& Tracker() { return *tracker_; }
    int PopupCount() const { return popupCount_; }
    bool DeferredTimerRunning() const { return timerId_ != 0; }
    // The time stamp of the view's input: a monotonic clock in ms (only
    // differences are used).
    static qint64 NowMs();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- as a workspace's window ----
    QObject* ViewObject() override { return this; }
    Document::WorkSpaceViewport* MasterViewport() const override;
    Document::WorkSpaceViewport* CurrentViewport() const override;
    Document::WorkSpaceGuides* WindowGuides() const override;
    Document::WorkSpaceNavigator* FollowingNavigator() const override;
    void SetFollowingNavigator(Document::WorkSpaceNavigator* navigator) override;
    Document::ViewFilter* CurrentFilter() const override;
    void SetWorkSpaceFilter(Document::WorkSpaceFilter* filter) override;
    Document::WorkSpaceViewTool* CurrentViewTool() const override;
    void SetViewTool(Document::WorkSpaceViewTool* tool) override;

signals:
    void DefferedUpdate();
    void InternalAssistantChanged();
    void SplitModeChanged(int mode);
    void SplitDirectionChanged(int dir);
    void SplitTabbedIndexChanged(int tabIndex);
    void NavigatorSized(Veltrin::ISize viewportSize);
    // The view's, relayed after the tools and the filter have heard them.
    LUMIDOR_VIEW_SIGNALS(LUMIDOR_VIEW_SIGNAL)

public slots:
    // The view operations: each goes to the split-view model, then restarts
    // the deferred update (30 ms).
    LUMIDOR_VIEW_OPERATIONS(LUMIDOR_VIEW_OPERATION)

private slots:
    void Retranslate();
    void UpdateViewportX();
    void UpdateViewportY();
    void UpdateScrolls();
    void BeginDragScrolls();
    void EndDragScrolls();
    void NavigatorDestoryed(QObject* object);
    void ShowProgressWidget();
    void onTabClicked(int tab, bool emitSignal = true);
    void OnResizeGPU();
    void OnStyleChange();
    void OnSetBaseImage();
    void OnImageZoomed(double imageZoom);
    void OnViewportMoved(Veltrin::DPoint imagePivot);
    void OnViewportSized(Veltrin::ISize viewportSize);
    void OnNavigatorSized(Veltrin::ISize viewportSize);
    void OnMenuSplitDivider(QAction* action);
    void OnZoomBoxChanged();

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void RestartTimer(int ms);
    AbstractTool* InputTool() const { return temporaryActive_ ? temporary_ : tool_; }
    bool InputToolActiveInTab() const;
    bool ToolWorksIn(AbstractTool* tool, int index) const;
    void StartTemporaryTool(AbstractTool* tool);
    void EndTemporaryToolFrom(bool spaceRelease);
    void GiveUpCursor(int state);
    void RemoveTool();
    const TabletState* TabletStateFor(int kind, Qt::MouseButton button, Qt::MouseButtons buttons, qint64 time,
                                      bool updatePointer);
    void RefreshGuideViews();
    bool NavigatorShown(AbstractTool* tool) const;
    bool FilterShown() const;

    // ---- dispatch (ImageWindowInput.cpp) ----
    static constexpr unsigned kInterestTypes = 256;
    void SetInterest(QEvent::Type type, bool on);
    void UpdateInterest();
    bool FilterViewEvent(QObject* watched, QEvent* event);
    bool FilterGPUEvent(QEvent* event, qint64 time);
    bool FilterOtherEvent(QObject* watched, QEvent* event);
    bool MousePressEvent(QEvent* event, qint64 time);
    bool MouseReleaseEvent(QEvent* event, qint64 time);
    bool MouseDoubleClickEvent(QEvent* event, qint64 time);
    bool MouseMoveEvent(QEvent* event, qint64 time);
    bool KeyEvent(QEvent* event, qint64 time, bool press);
    bool WheelEvent(QEvent* event, qint64 time);
    void TakeFocus(const QPoint& position);
    void ShowDividerMenu(const QPoint& global);
    void SelectOtherTab();
    bool HandleProgressEvent(QObject* watched, QEvent* event);
    void HandleNavigatorEvent(QEvent* event);

    MultiViewport* views_ = nullptr;
    ImageWindowLayout* layout_ = nullptr;
    Navigator* navigator_ = nullptr;
    AbstractTool* tool_ = nullptr;
    AbstractFilter* filter_ = nullptr;
    int popupCount_ = 0;
    GPU::FastViewport* hovered_ = nullptr;
    bool temporaryActive_ = false;
    AbstractTool* temporary_ = nullptr;
    MoveTool hand_;
    Guidelines* guides_ = nullptr;
    TemporaryToolMasks masks_;
    QPoint temporaryStart_;
    int enterBalance_ = 0;
    std::unique_ptr<TabletClickTracker> tracker_;
    TabletState tablet_;
    int timerId_ = 0;
    bool scrollDragging_ = false;
    DPoint lastScale_;
    DRect lastVisible_;
    GPU::FastViewport* lastViewport_ = nullptr;
    bool pressToCompare_ = false;
    int compareState_ = 0;
    quint8 hostFlag_ = 0;
    GPU::GPUWidget* gpu_ = nullptr;
    QButtonGroup* tabGroup_ = nullptr;
    SpinBoxBuster* zoomBuster_ = nullptr;
    WheelAccumulator wheel_;
    // Event types of other objects that the application filter looks at now.
    std::array<quint64, kInterestTypes / 64> interest_{};
};

} // namespace Veltrin::DataView
