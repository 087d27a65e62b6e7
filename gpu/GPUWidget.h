#pragma once
// The widget on which the image view draws with OpenGL. It has no Qt paint
// engine: shown, it paints on screen through a GL context of its own, and once
// a frame is due it makes the context current and asks its listeners, through
// TestPaintGPU and PaintGPU, to draw. It carries the state of the
// fixed-function primitives and image schemes it offers as a DrawDevice, the
// rule that GL work happens only on its own thread, and a cursor stack for
// the view tools. Where the screen's OpenGL is not good enough it creates no
// context and paints the report of why, white on blue.
#include "gpu/CellCopy.h"
#include "gpu/DrawDevice.h"
#include "gpu/GPUFormat.h"

#include <QCursor>
#include <QWidget>
#include <memory>
#include <vector>

namespace Veltrin::GPU {

class GPUCaps;
class GPUWidgetPrivate;
namespace OGL {
class Context;
}

class GPUWidget : public QWidget, public DrawDevice {
    Q_OBJECT
public:
    explicit GPUWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~GPUWidget() override;

    // The format asked for at the next show. Width, height and colour bits
    // left negative are taken from the screen at the first show.
    GPUFormat format;

    // GL work only on the widget's thread: makes the context current (one
    // more level on the context stack); false, changing nothing, elsewhere or
    // without a context.
    bool MakeCurrentGPU();
    // Releases one level of a successful MakeCurrentGPU.
    void DoneCurrentGPU();
    // With the context current: drops the single-colour cache unless only
    // video-memory objects go, and lets the listeners drop theirs.
    void ReleaseGPU(bool onlyVRAM_Objects);
    int ScreenNumber() const;
    GPUCaps* Caps() const;
    bool IsValid() const;
    // Asks for a paint pass when the window is exposed.
    void RequestUpdate();
    // The capability check of the widget's screen (once per screen and process).
    bool CheckCaps();
    // The widget's own context; null when hidden or when creation failed.
    OGL::Context* Context() const;

    OGL::Context* CurrentContext() const { return currentContext_; }
    GPUCaps* CurrentCaps() const { return currentCaps_; }
    void SetAnimationTime(quint64 milliseconds) { animationTime_ = milliseconds; }
    quint64 AnimationTime() const { return animationTime_; }
    float DepthZ() const { return depthZ_; }
    bool RepaintAll() const { return repaintAll_; }

    void SetCursor(const QCursor& cursor);
    void PushCursor();
    void PopCursor();
    void RestoreCursor();
    std::size_t CursorDepth() const { return cursorStack_.size(); }
    // Blank while the view is live (the pen tool draws its own cursor).
    void SetViewCursorVisible();
    void EnablePaintOnScreen();
    void DisablePaintOnScreen();

    // The fixed-function state of a new context.
    void ResetGLState();

    // DrawDevice: primitives and depth mask.
    void DrawPoints(const FPoint* points, std::size_t count, const QColor& colour) override;
    void DrawPointsInverted(const FPoint* points, std::size_t count) override;
    void DrawLines(const FPoint* points, std::size_t count, bool strip, const QColor& colour, int stipple,
                   float width) override;
    void DrawLinesPatterned(const FPoint* points, std::size_t count, bool strip, cTexture* pattern,
                            const QColor& colour) override;
    void DrawLinesInverted(const FPoint* points, std::size_t count, bool strip, int stipple, float width) override;
    void FillQuad(const FPoint corners[4], const QColor& colour) override;
    void FillFan(const FPoint& centre, const FPoint* rim, std::size_t count, const QColor& colour) override;
    void BeginDepthMask(bool clear, float depth) override;
    void EndDepthMask() override;
    void DisableDepthMask() override;
    void FillMaskRects(const QVector<QRect>& rects) override;
    void SetMaskRegion(const IRegion* region, bool add) override;
    // Image cells copied instead of drawn so far (tests and benchmarks read it).
    long long CopiedCells() const { return cellCopier_.Copies(); }
    // Once per context, at a moment no frame waits on (a settled view calls
    // it): builds the cell copies' GL program ahead through a copy that
    // changes no pixel, so that the first frame that copies cells (the first
    // zoom to 100 %) does not pay for it. False when it ran nothing.
    bool WarmCellCopies();
    bool CellCopiesWarm() const { return cellCopier_.Warm(); }

    // DrawDevice: image cells under a draw kind, dispatched to the schemes below.
    bool BeginImageEffect(const ImageEffect& effect) override;
    void QuadImageEffect(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture) override;
    void EndImageEffect() override;

    // The image draw schemes: kind 0.
    bool BeginImageOverPattern(cTexture* pattern);
    void QuadImageOverPattern(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture);
    void EndImageOverPattern();
    // Kind 0 for opaque cells over an opaque pattern (BeginImageEffect chooses it).
    void BeginOpaqueCells(cTexture* pattern);
    void QuadOpaqueCell(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture);
    void EndOpaqueCells();
    // Kind 1.
    bool BeginPatternThroughAlpha(cTexture* pattern, float opacity);
    void QuadPatternThroughAlpha(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture);
    void EndPatternThroughAlpha();
    // Kinds 2 and 7 (quads through QuadCell, placeholders skipped).
    bool BeginImageOpacity(int textureFormat, float opacity);
    void EndImageOpacity();
    // Kind 3 (quads through QuadCell without the state test).
    bool BeginAlphaAsGray();
    void EndAlphaAsGray();
    // Kind 4.
    bool BeginAlphaThreeLevels();
    void QuadAlphaThreeLevels(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture);
    void EndAlphaThreeLevels();
    // Kinds 5 (colour where the image is transparent), 6 and 8 (useAlpha).
    bool BeginColorThroughAlpha(cTexture* pattern, const QColor& colour, bool useAlpha);
    void QuadColorThroughAlpha(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture);
    void EndColorThroughAlpha();
    // Kind 9.
    bool BeginAlphaInverted();
    void QuadAlphaInverted(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture);
    void EndAlphaInverted();
    // One cell on unit 0; cells of negative state are skipped when `testState`.
    void QuadCell(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture, bool testState = true);

    QPaintEngine* paintEngine() const override;
    void setVisible(bool visible) override;

signals:
    void ResizeGPU(int width, int height);
    void VisibleChanged(bool show);
    void ScreenChanged();
    void CleanupGPU(bool onlyVRAM_Objects);
    // Receivers set *paints when a frame must be drawn, *present when it must be shown.
    void TestPaintGPU(bool forceRepaint, int* paints, int* present);
    void PaintGPU();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The GL paint pass.
    virtual void RenderGPU(QPaintEvent* event);

private:
    void DrawFrame();
    // With the context current: a context not ready gets the state of a new
    // one, and its next frame repaints everything.
    void ReadyState();
    void RefreshCurrent();
    void PrepareSurface();
    bool HasBlendSquare() const;

    std::unique_ptr<GPUWidgetPrivate> d_;
    bool repaintAll_ = true;
    OGL::Context* currentContext_ = nullptr;
    GPUCaps* currentCaps_ = nullptr;
    quint64 animationTime_ = 0;
    cTexture* boundTexture_ = nullptr;
    QColor overlayColor_;
    float depthZ_ = 0;
    int effectKind_ = -1;
    // Kind 0 copies the cells it can while `copying_`.
    CellCopier cellCopier_;
    bool copying_ = false;
    struct DeferredCell {
        FPoint quad[4];
        FPoint origin;
        ISize extent;
        cTexture* texture;
    };
    bool opaqueCells_ = false;
    std::vector<DeferredCell> deferredCells_;
    // The depth mask as rectangles, while it is known to be just them.
    IRegion maskRegion_;
    bool maskRegionKnown_ = false;

    struct CursorEntry {
        bool hadCursor;
        QCursor cursor;
    };
    std::vector<CursorEntry> cursorStack_;
};

// Owner of a widget's context.
class GPUWidgetPrivate {
public:
    GPUWidgetPrivate();
    ~GPUWidgetPrivate();
    // Creates the platform context; on failure the widget has none.
    void SetContext(OGL::Context* context);
    void DestroyContext();
    // From now on the context is never attached to a window again.
    void MarkContextDestroyed();
    OGL::Context* Context() const { return context_.get(); }

private:
    std::unique_ptr<OGL::Context> context_;
};

} // namespace Veltrin::GPU
