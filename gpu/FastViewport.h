#pragma once
// What shows images on a GPUWidget: a plain QObject owning a rectangle of its
// widget (one widget can carry several, the halves of a split view). It keeps
// the draw items of the connected pyramids and the decorations over them,
// the view transform (viewport = image x scale - offset) with the requested
// zoom and pivot it is recomputed from, the effect schemes, the monitor
// profile of the widget's screen, a one-line message text, and the repaint
// scheduler that coalesces requests into frames and spreads texture uploads
// over several of them. The workspace shows its pyramids in it and its scene
// graph renders for it (WorkSpaceViewport). GUI thread only.
#include "cmm/Profile.h"
#include "datastorage/Region.h"
#include "document/workspace/WorkSpaceViews.h"
#include "gpu/Decoration.h"
#include "gpu/DrawItem.h"
#include "gpu/DrawItemHost.h"
#include "gpu/Texture.h"
#include "gpu/ViewInterface.h"
#include "kernel/Matrix3x3.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QCursor;

namespace Veltrin::DataStorage {
class DataPyramid;
}

namespace Veltrin::GPU {

class GPUWidget;
namespace OGL {
class Context;
}

// Two colours and a size: the checkerboards and the stripe pattern.
using sSchemeStyle = Document::SchemeStyle;

// Alignment, margins, colour and font of the message text.
struct sTextStyle {
    int alignment = 0;
    int marginX = 0;
    int marginY = 0;
    QColor colour;
    QFont font;
};

// The fresh numbers with which a viewport invalidates its items after a
// monitor profile change; shared with the image shapes, never 0.
int DisplayRefreshCounter();

class FastViewport : public QObject, public DrawItemHost, public Document::WorkSpaceViewport {
    Q_OBJECT
public:
    using ProfilePtr = CMM::cProfile::ptr_t;
    using DataPyramid = DataStorage::DataPyramid;

    FastViewport();
    ~FastViewport() override;

    // ---- binding ----
    void SetWidget(GPUWidget* widget);
    // Asks a widget not shown yet for the surface its viewports draw on
    // best: without a depth buffer. Partial frames are masked by scissor
    // rectangles, and a software rasteriser takes its fast paths (plain
    // spans, copies) only for a framebuffer without depth. Clip shapes
    // (ClipperItem) need depth bits to clip.
    static void PrepareSurface(GPUWidget* widget);
    GPUWidget* Widget() const { return widget_; }
    void SetCursor(const QCursor& cursor);
    OGL::Context* GetCurrentContext() const;

    bool IsShown() const;
    bool IsHidden() const { return !visible_; }

    // ---- sources ----
    void ConnectSource(DataPyramid* source, const DPoint& offset, int drawKind, int placement,
                       const DataPyramid* reference, float opacity) override;
    void DisconnectSource(const DataPyramid* source) override;
    bool IsConnected(const DataPyramid* source) const override;
    void SetSourceVisible(const DataPyramid* source, bool show, bool repaint) override;
    void SetSourceChannels(DataPyramid* source, DataStorage::ChannelSet channels, bool repaint) override;
    void SetSourceOpacity(const DataPyramid* source, bool repaint, float opacity);
    void SetSourceKind(const DataPyramid* source, int drawKind, bool repaint) override;
    // Every source and decoration goes; the own text decoration comes back.
    void DisconnectAll();
    // The items in drawing order (base images first).
    const std::vector<DrawItemWO*>& Items() const { return items_; }

    // ---- decorations ----
    // Placement 1 puts it behind the decorations of its draw order, 0 in front.
    bool ConnectDecoration(Decoration* decoration, int placement, const Decoration* reference) override;
    void DisconnectDecoration(QObject* decoration) override;
    bool IsConnected(const Decoration* decoration) const;
    const std::vector<Decoration*>& Decorations() const { return decorations_; }

    // ---- effect schemes ----
    void SetBackgroundColor(const QColor& colour);
    void SetSchemeStyle1(const sSchemeStyle& style) override;
    void SetSchemeStyle2(const sSchemeStyle& style);
    void SetSchemeColor3(const QColor& colour) override;
    void SetSchemeStyle4(const sSchemeStyle& style);
    const QColor& BackgroundColor() const { return background_; }
    sSchemeStyle GetSchemeStyle1() const override { return scheme1_.style; }
    sSchemeStyle GetSchemeStyle2() const { return scheme2_.style; }
    sSchemeStyle GetSchemeStyle4() const { return scheme4_.style; }
    const QColor& SchemeColor3() const override { return scheme3_; }
    cTexture* SchemeTexture(int scheme) override;

    const ProfilePtr& MonitorProfile() const { return monitorProfile_; }

    // ---- placement ----
    void SetViewportRect(const IRect& rect);
    const IRect& ViewportRect() const { return rect_; }
    QRect GetViewportRect() const;
    ISize GetSize() const { return {rect_.width(), rect_.height()}; }
    QPoint MapFromGlobal(const QPoint& point) const;
    void SetDrawOption(int freeAxis) { freeAxis_ = freeAxis; }
    int DrawOption() const { return freeAxis_; }

    // ---- reading the view ----
    DPoint GetScale() const { return scale_; }
    double GetZoom() const override { return scale_.x; }
    DPoint GetOffset() const { return offset_; }
    ISize GetImageSize() const override;
    DPoint GetScaledImageSize() const;
    bool IsViewAdjusted() const;
    DPoint ShownCentre() const { return shownCentre_; }
    DPoint RequestedPivot() const { return requestedPivot_; }
    DPoint RequestedScale() const { return requestedScale_; }
    int ViewState() const { return viewState_; }

    // ---- mapping (a source's offset counts when it is connected with a kind other than 0) ----
    DPoint ImageToViewport(const DPoint& point, const DataPyramid* source = nullptr) override;
    DPoint ViewportToImage(const DPoint& point, const DataPyramid* source = nullptr);
    // Rounded down to whole image pixels.
    IPoint ViewportToImagePoint(const IPoint& point, const DataPyramid* source = nullptr);
    DPoint ViewportToImageDistance(const DPoint& distance) const;
    DRect MapImageCorners(const DRect& rect, const DataPyramid* source = nullptr);
    DRect ImageRectToViewport(const DRect& rect, const DataPyramid* source = nullptr);
    IRect ImageRectToViewportRounded(const IRect& rect, const DataPyramid* source = nullptr);
    DRect ViewportRectToImage(const DRect& rect, const DataPyramid* source = nullptr);
    DRect VisibleImageRect(const DataPyramid* source, bool clip) override;
    DAffineTransform GetImageTransform(const DataPyramid* source = nullptr) override;
    DRect GetSelectionBounds();

    // ---- changing the view ----
    void SetPivot(const DPoint& pivot, bool onlyIfChanged);
    void SetZoom(const DPoint& pivot, const DPoint& scale, bool snap);
    void FitRect(const IRect& rect, bool snap);
    void FitImage(bool snap);
    void ZoomToActualSize();
    void ApplyRequestedView();
    void SetRequestedView(const DPoint& pivot, const DPoint& scale);
    void SetRequestedPivot(const DPoint& pivot) { requestedPivot_ = pivot; }
    void SetRequestedScale(const DPoint& scale) { requestedScale_ = scale; }
    void UpdateBaseImage();

    // ---- message text ----
    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    sTextStyle GetTextStyle() const { return textStyle_; }
    void SetTextStyle(const sTextStyle& style);
    Decoration& TextDecoration() { return textDecoration_; }

    // ---- scheduler state (read by tests and the window) ----
    int PendingRequests() const { return pendingRequests_; }
    int CurrentDefer() const { return currentDefer_; }
    bool TimerArmed() const { return timerId_ != 0; }
    qint64 Ticks() const { return ticks_; }
    // The monotonic millisecond clock of the scheduler (tests inject one).
    void SetClock(std::function<qint64()> clock);
    qint64 NowMs() const;

    // ---- one frame (state kept for the paint that follows) ----
    struct FrameState {
        IRect localRect;
        IRect imageRect;
        IRegion dirty;
        bool anyDraw = false;
        bool fullFrame = false;
        bool imageVisible = false;
        bool imageNotCovering = false;
    };
    const FrameState& Frame() const { return frame_; }
    bool FullRepaintDue() const { return fullRepaint_; }

    // DrawItemHost.
    DrawDevice* PaintDevice() override;
    cTexture* OutlinePattern() override { return SchemeTexture(4); }
    void GetScale(double* sx, double* sy) override;
    const ProfilePtr* HostMonitorProfile() override { return &monitorProfile_; }
    void RequestRepaint() override { Repaint(1); }
    void NoteAnimation() override { ++animatedRequests_; }
    QColor SchemeOverlayColour() override { return scheme3_; }

    // WorkSpaceViewport.
    QObject* ViewObject() override { return this; }
    // A path decoration attached to this viewport.
    std::unique_ptr<Document::WorkSpacePathOutline> MakePathOutline() override;

signals:
    LUMIDOR_VIEW_SIGNALS(LUMIDOR_VIEW_SIGNAL)

public slots:
    void Repaint(int deferMS);
    void Repaint() { Repaint(0); }
    void setVisible(bool set);
    void show();
    void hide();

    // Called by the widget (public so that tests can drive frames).
public slots:
    void OnScreenChanged();
    void OnVisibleChanged(bool show);
    void OnCleanupGPU(bool onlyVRAM_Objects);
    void OnTestPaintGPU(bool forceRepaint, int* paints, int* present);
    void OnPaintGPU();

private slots:
    void DecorationDestroyed(QObject* object);
    void SourceDestroyed(QObject* object);
    void SourceRecreated(int transaction);
    void SourceUpdated(int transaction);
    void SourceFullRepaint(int transaction);
    void MonitorProfileChanged(Veltrin::CMM::cProfile::ptr_t newProfile, Veltrin::CMM::cProfile::ptr_t oldProfile);
    void DecorationUpdated(bool fullRepaint);

protected:
    void timerEvent(QTimerEvent* event) override;

    // What the viewport asks of its widget; a stand-in overrides these.
    virtual bool SurfaceShown() const;
    virtual bool SurfaceLive() const;
    virtual void RequestSurfaceUpdate();
    virtual bool MakeSurfaceCurrent();
    virtual void DoneSurfaceCurrent();
    virtual bool ApplicationActive() const;
    virtual bool CursorOverViewport() const;
    virtual void IdleSleep();
    // Drops the repaint requests and their timer: nothing is drawn for them.
    void StopRepaints();

public:
    // After each frame and each test that finds nothing to paint.
    void ScheduleNextFrame();
    // How long a settled view of an image waits before that warm-up: past
    // the rest of a Start, whose steps on the GUI thread a compile of tens of
    // milliseconds would hold up (at a quarter of a second it lengthened
    // Start by 4-6 %).
    static constexpr int kWarmUpDelayMs = 2000;
    // Frames that only move the patterns of animated outlines follow at this
    // pace (four steps of the animation clock): a window at rest with an
    // outline on screen then takes a few per cent of a core, not a tenth,
    // under a software rasteriser.
    static constexpr int kAnimationFrameMs = 128;
    bool WarmUpArmed() const { return warmTimerId_ != 0; }
    // A view that never shows its image one texel a pixel (the navigator)
    // has nothing to warm up for.
    void SetWarmsCellCopies(bool on) { warmsCellCopies_ = on; }

private:
    struct Scheme {
        sSchemeStyle style;
        bool valid = false;
        cTexture texture;
    };
    struct sDrawEntry {
        DrawItemGPU* item = nullptr;
        ClipperItem* clipper = nullptr;
        IRect clipRect;
    };

    // Items.
    int FindItem(const DataPyramid* source) const;
    DrawItemWO* ItemOf(const DataPyramid* source) const;
    DrawItemWO* VisibleBase() const;
    DrawItemWO* MakeItem(DataPyramid* source, const DPoint& offset, int drawKind, float opacity);
    void ConnectSourceSignals(DataPyramid* source);
    void DisconnectSourceSignals(DataPyramid* source);
    void ReleaseItemGPU(DrawItemGPU* item);
    DataPyramid* SenderSource(const char* notPyramid, bool* ok);
    DPoint SourceOffset(const DataPyramid* source) const;
    bool TextVisible() const;

    // Schemes.
    template <class T>
    void ChangeScheme(T& stored, const T& value, int number);
    void BuildSchemeTextures();

    // Painting.
    void CollectDrawItem(DrawItemGPU* item, std::vector<sDrawEntry>& list, IRegion* dirty, const IRect* clip);
    void DrawList(const std::vector<sDrawEntry>& list, const IRegion& dirty, ClipperItem** current);
    // Paints the item once per rectangle of scissorMask_, each under its scissor.
    void PaintThroughScissors(DrawItemGPU* item);
    void InstallMonitorProfile(const ProfilePtr& profile);

    // Message text.
    void UpdateTextImage();
    void UpdateTextPosition();

    GPUWidget* widget_ = nullptr;
    IRect rect_;
    bool visible_ = false;
    bool fullRepaint_ = true;
    int viewState_ = 0;
    int pendingRequests_ = 0;
    // Of those, the requests of moving patterns only.
    int animatedRequests_ = 0;
    int currentDefer_ = 32;
    int timerId_ = 0;
    // Armed when a view of an image settles: once it runs out with the view
    // still settled, the widget builds its cell copies' program ahead.
    int warmTimerId_ = 0;
    bool warmsCellCopies_ = true;
    qint64 waitStart_ = 0;
    qint64 ticks_ = 0;
    bool tickPaint_ = false;
    std::function<qint64()> clock_;
    QElapsedTimer monotonic_;

    QColor background_;
    sTextStyle textStyle_;
    QString text_;
    double textScale_ = 1.0; // the interface scale the text image was rendered at
    Decoration textDecoration_;
    Scheme scheme4_;
    Scheme scheme2_;
    Scheme scheme1_;
    QColor scheme3_;
    ProfilePtr monitorProfile_;

    // View state.
    int freeAxis_ = 0;
    DPoint shownCentre_{0, 0};
    DPoint lastEmittedCentre_{-1, -1};
    DPoint requestedPivot_{0, 0};
    DPoint requestedScale_{1, 1};
    ISize lastBaseSize_{-666, -666};
    DPoint scale_{1, 1};
    DPoint offset_{0, 0};

    std::vector<DrawItemWO*> items_;
    std::vector<Decoration*> decorations_;

    FrameState frame_;
    // While painting: the partial-frame rectangles that limit drawing as scissors.
    IRegion scissorMask_;
    bool scissorMasking_ = false;
    std::vector<sDrawEntry> itemList_;
    std::vector<sDrawEntry> decoList_;
};

} // namespace Veltrin::GPU
