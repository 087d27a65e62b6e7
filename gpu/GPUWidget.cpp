/*
 * Ties the life of a GL context to the widget's visibility and turns Qt paint events into frames
 * that listeners draw. setVisible prepares the native window, the Show event creates the context
 * on it, and Hide cleans up and destroys it again. In between, paintEvent leads through RenderGPU
 * and ReadyState to DrawFrame, which asks the listeners whether to paint and present. Without a
 * valid context, paintEvent writes the capability message with Qt instead. Resizes, state resets
 * and an unkept back buffer set repaintAll_, which stays set until DrawFrame has painted.
 */
#include "gpu/GPUWidget.h"

#include "gpu/GLHeaders.h"
#include "gpu/GPUCaps.h"
#include "gpu/Log.h"
#include "gpu/OGLContext.h"
#include "gpu/Texture.h"
#include "gpu/TextureGrid.h"
#include "platform/GLPlatform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <vector>

namespace Veltrin::GPU {

GPUWidgetPrivate::GPUWidgetPrivate() = default;
GPUWidgetPrivate::~GPUWidgetPrivate() = default;

void GPUWidgetPrivate::SetContext(OGL::Context* context)
{
    // Ownership passes here and an earlier context is destroyed. If Create fails, the new one is
    // freed too, so Context() gives null and not a half-made object.
    context_.reset(context);
    if (context_ && !OGL::Create(*context_))
        context_.reset();
}

void GPUWidgetPrivate::DestroyContext() { context_.reset(); }

void GPUWidgetPrivate::MarkContextDestroyed()
{
    if (context_)
        context_->destroyed = true;
}

GPUWidget::GPUWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), d_(std::make_unique<GPUWidgetPrivate>())
{
    // A native window of its own, painted on screen and never composed by Qt.
    setAttribute(Qt::WA_NativeWindow);
    if (!testAttribute(Qt::WA_PaintOnScreen))
        EnablePaintOnScreen();
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Highlight);
    setForegroundRole(QPalette::HighlightedText);
    setFocusPolicy(Qt::WheelFocus);
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Highlight, QBrush(Qt::blue));
    p.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(Qt::white));
    setPalette(p);
    setFont(QFont(QStringLiteral("Arial"), 10));
    format.followWidgetSize = true;
    format.doubleBuffer = true;
    format.vsync = true;
    // An explicit 24 is not a default for AdjustBuffers to resolve, but it can still be lowered to
    // 16 on a screen of low colour depth.
    format.depthBits = 24;
    format.stencilBits = 0;
}

GPUWidget::~GPUWidget()
{
    // Marked before MakeCurrentGPU, because the native window is on its way out. Listeners get
    // CleanupGPU while the context is still current, as their GL objects can only be deleted then;
    // DestroyContext must come after it.
    d_->MarkContextDestroyed();
    if (MakeCurrentGPU()) {
        OGL::Context* context = d_->Context();
        context->Cleanup(false);
        emit CleanupGPU(false);
        OGL::DoneCurrent(context);
        RefreshCurrent();
    }
    d_->DestroyContext();
    RefreshCurrent();
    cursorStack_.clear();
}

OGL::Context* GPUWidget::Context() const { return d_->Context(); }

QPaintEngine* GPUWidget::paintEngine() const { return nullptr; }

bool GPUWidget::MakeCurrentGPU()
{
    // The thread test comes first, so a call from another thread leaves the cached pointers alone.
    // Without a context both are cleared, so that CurrentContext() cannot return one already
    // destroyed.
    if (QThread::currentThread() != thread()) {
        qCCritical(DvLogCategory(), "Attempt call GPU function from other thread\n");
        return false;
    }
    OGL::Context* context = d_->Context();
    if (!context) {
        currentContext_ = nullptr;
        currentCaps_ = nullptr;
        return false;
    }
    context->MakeCurrent();
    currentContext_ = context;
    currentCaps_ = GPUCaps::ForScreen(ScreenNumber());
    return true;
}

void GPUWidget::DoneCurrentGPU()
{
    if (OGL::Context* context = d_->Context())
        OGL::DoneCurrent(context);
    // Releasing one level may uncover an outer one, so the cached pointer is read back and not
    // simply set to null.
    RefreshCurrent();
}

void GPUWidget::RefreshCurrent()
{
    currentContext_ = OGL::CurrentContext();
    if (!currentContext_)
        currentCaps_ = nullptr;
}

void GPUWidget::ReleaseGPU(bool onlyVRAM_Objects)
{
    OGL::Context* context = d_->Context();
    if (!context)
        return;
    // Needs the context current and does not make it so: the Hide case calls this between
    // MakeCurrentGPU and DoneCurrentGPU.
    context->Cleanup(onlyVRAM_Objects);
    emit CleanupGPU(onlyVRAM_Objects);
}

int GPUWidget::ScreenNumber() const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() == 1)
        return 0;
    const int n = int(screens.indexOf(screen()));
    // indexOf gives -1 for a screen not in the list. The primary screen's index stands in, and 0
    // if that is not found either, so the result is never negative.
    return n >= 0 ? n : std::max(0, int(screens.indexOf(QGuiApplication::primaryScreen())));
}

GPUCaps* GPUWidget::Caps() const
{
    return GPUCaps::ForScreen(QGuiApplication::screens().size() == 1 ? -1 : ScreenNumber());
}

bool GPUWidget::IsValid() const
{
    const OGL::Context* context = d_->Context();
    return context && context->platformContext;
}

bool GPUWidget::CheckCaps() { return CheckScreenCaps(*Caps()); }

void GPUWidget::RequestUpdate()
{
    QWindow* window = windowHandle();
    // An unexposed window gets no request, since RenderGPU would return without drawing.
    if (window && window->isExposed())
        window->requestUpdate();
}

void GPUWidget::SetCursor(const QCursor& cursor) { setCursor(cursor); }

// cursor() also returns a cursor inherited from the parent, so the attribute is kept with it.
// Restoring an inherited one through setCursor would pin it to this widget.
void GPUWidget::PushCursor() { cursorStack_.push_back({testAttribute(Qt::WA_SetCursor), cursor()}); }

void GPUWidget::PopCursor()
{
    if (cursorStack_.empty()) {
        // A pop without its push: the tool pairing went wrong; keep the cursor.
        qCWarning(DvLogCategory(), "PopCursor without PushCursor ignored\n");
        return;
    }
    // Must run before pop_back, as RestoreCursor reads the top entry and leaves it on the stack.
    RestoreCursor();
    cursorStack_.pop_back();
}

void GPUWidget::RestoreCursor()
{
    if (cursorStack_.empty())
        return;
    const CursorEntry& top = cursorStack_.back();
    if (top.hadCursor)
        setCursor(top.cursor);
    else
        unsetCursor();
}

void GPUWidget::SetViewCursorVisible() { setCursor(IsValid() ? Qt::BlankCursor : Qt::ArrowCursor); }

void GPUWidget::EnablePaintOnScreen()
{
    if (testAttribute(Qt::WA_PaintOnScreen))
        return;
    // The two attributes change together: on screen, Qt must not erase the background under the GL
    // image; off screen, it must fill it again for the message text.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
}

void GPUWidget::DisablePaintOnScreen()
{
    if (!testAttribute(Qt::WA_PaintOnScreen))
        return;
    setAttribute(Qt::WA_PaintOnScreen, false);
    setAttribute(Qt::WA_NoSystemBackground, false);
}

void GPUWidget::setVisible(bool visible)
{
    // Has to precede QWidget::setVisible, which delivers the Show event that creates the context
    // on this window.
    if (visible && !isVisible() && !d_->Context())
        PrepareSurface();
    QWidget::setVisible(visible);
}

// The visual of an X window is fixed when the window is made, and re-making a
// shown window hides its widget: the window becomes an OpenGL surface of the
// format the show will ask for while the widget is still hidden.
void GPUWidget::PrepareSurface()
{
    if (Caps()->status < 0)
        return;
    // Works on a copy; the member itself is filled in only at the Show event, after the capability
    // check.
    GPUFormat f = format;
    if (f.width < 0 || f.height < 0 || f.colorBits < 0) {
        const GPUFormat s = GPUFormat::FromScreen(ScreenNumber());
        f.width = s.width, f.height = s.height, f.colorBits = s.colorBits;
    }
    // The floor comes before AdjustBuffers. An 8-bit screen gives 16 colour bits here, and the
    // constructor's 24 depth bits then drop to 16.
    if (f.colorBits < 16)
        f.colorBits = 16;
    f.AdjustBuffers(true);
    // Called for its side effect: it creates the native window, without which windowHandle() can
    // be null.
    winId();
    if (QWindow* window = windowHandle())
        Platform::GLPlatform::instance().prepareWindow(window, OGL::PixelFormatRequest(f));
}

bool GPUWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ScreenChangeInternal) {
        emit ScreenChanged();
        return QWidget::event(e);
    }
    OGL::Context* context = d_->Context();
    if (!context) {
        if (e->type() == QEvent::Show) {
            // An earlier show without a valid context may have switched this off, so each new show
            // tries on-screen painting again.
            EnablePaintOnScreen();
            if (CheckCaps()) {
                // One unset field replaces all seven, even those already set. They stay filled
                // afterwards, so later shows skip this step.
                if (format.width < 0 || format.height < 0 || format.colorBits < 0) {
                    const GPUFormat s = GPUFormat::FromScreen(ScreenNumber());
                    format.width = s.width, format.height = s.height, format.colorBits = s.colorBits;
                    format.redBits = s.redBits, format.greenBits = s.greenBits, format.blueBits = s.blueBits;
                    format.alphaBits = s.alphaBits;
                }
                // Overrides the screen's size: a 1920x1080 screen with an 800x600 widget ends at
                // 800x600, with the screen's colour bits.
                if (format.followWidgetSize) {
                    format.width = width();
                    format.height = height();
                }
                d_->SetContext(new OGL::Context(format, this));
                cellCopier_.NewContext();
            }
            // Without a valid context the widget goes back to Qt's backing store, where paintEvent
            // can write the message.
            if (!IsValid())
                DisablePaintOnScreen();
            emit VisibleChanged(true);
        }
        return QWidget::event(e);
    }
    switch (e->type()) {
    case QEvent::Hide:
        context->ClearDrawable();
        // GL objects go while the context is current, then the context itself, then the cached
        // pointer to it. VisibleChanged comes last, when Context() is already null.
        if (MakeCurrentGPU()) {
            ReleaseGPU(false);
            DoneCurrentGPU();
        }
        d_->DestroyContext();
        RefreshCurrent();
        emit VisibleChanged(false);
        return QWidget::event(e);
    // The whole widget is updated, not just the region the event carries.
    case QEvent::UpdateLater: update(); return true;
    default: return QWidget::event(e);
    }
}

void GPUWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = e->size().width(), h = e->size().height();
    // Only a size that follows the widget and really changed reaches the context; otherwise
    // listeners just hear of it.
    if (!format.followWidgetSize || (w == format.width && h == format.height)) {
        emit ResizeGPU(w, h);
        return;
    }
    format.width = w;
    format.height = h;
    repaintAll_ = true;
    // Listeners already see the new size in `format`, but the context is resized only after they
    // return.
    emit ResizeGPU(w, h);
    if (OGL::Context* context = d_->Context()) {
        context->SetSize(format);
        RequestUpdate();
    }
}

void GPUWidget::paintEvent(QPaintEvent* e)
{
    if (IsValid()) {
        RenderGPU(e);
        return;
    }
    // Read before the next call clears it. On-screen painting thus takes two passes: the first
    // switches it off and asks for an update, the second writes the text.
    const bool wasOnScreen = testAttribute(Qt::WA_PaintOnScreen);
    DisablePaintOnScreen();
    QWidget::paintEvent(e);
    if (wasOnScreen) {
        // Painted on screen there is no engine: the next pass goes through the backing store.
        update();
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QRect(1, 1, width(), height()), Qt::AlignLeft | Qt::TextWordWrap, Caps()->Message());
}

void GPUWidget::RenderGPU(QPaintEvent*)
{
    OGL::Context* context = d_->Context();
    QWindow* window = windowHandle();
    if (testAttribute(Qt::WA_UpdatesDisabled) || !IsValid() || !window || !window->isExposed())
        return;
    // `format` is public and may have changed since the last resize, so the size is compared again
    // before drawing.
    if (format.followWidgetSize && (width() != format.width || height() != format.height)) {
        format.width = width();
        format.height = height();
        context->SetSize(format);
        repaintAll_ = true;
    }
    if (MakeCurrentGPU()) {
        ReadyState();
        DrawFrame();
    }
    OGL::DoneCurrent(context);
    RefreshCurrent();
}

void GPUWidget::ReadyState()
{
    OGL::Context* context = d_->Context();
    // State 0 means ready, so repeated calls cost nothing. RenderGPU calls this before DrawFrame
    // so that the repaintAll_ set here reaches the listeners in the same frame.
    if (!context || context->state == 0)
        return;
    ResetGLState();
    context->state = 0;
    repaintAll_ = true;
}

bool GPUWidget::WarmCellCopies()
{
    // MakeCurrentGPU is tested last, so this early return leaves no level to release; past it,
    // control runs down to DoneCurrentGPU.
    if (cellCopier_.Warm() || !IsValid() || !MakeCurrentGPU())
        return false;
    ReadyState();
    bool warmed = false;
    // A cell's texture as the grid makes it (the program depends on its
    // format), holding the back buffer's pixels of the corner it is copied
    // to, top row first, as a cell holds them.
    const int w = std::min(cTextureGrid::kCell, format.width), h = std::min(cTextureGrid::kCell, format.height);
    cTexture cell;
    sTextureLock lock;
    if (w > 0 && h > 0 &&
        cell.Setup(cTextureGrid::kCell, cTextureGrid::kCell, TF_XRGB8888, 1, false, TFK_Nearest, TFK_Nearest) &&
        cell.Lock(&lock, MonotoneNone)) {
        std::vector<uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
        // Rows must be exactly w * 4 bytes apart to fit the vector. An alignment of 8 would pad a
        // 5-pixel row from 20 to 24 bytes and write past its end; the old value is put back
        // afterwards.
        GLint alignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        // An error pending from earlier GL calls counts as a failed read as well, and WarmUp is
        // then skipped.
        const bool read = glGetError() == GL_NO_ERROR;
        // GL returns the bottom row first, so rows are flipped: with h = 4, row 0 of the cell
        // takes row 3 of the pixels. The cell's pitch may exceed w * 4, hence the copy row by row.
        for (int y = 0; y < h; ++y)
            std::memcpy(lock.data + std::size_t(y) * std::size_t(lock.pitch),
                        pixels.data() + std::size_t(h - 1 - y) * std::size_t(w) * 4, std::size_t(w) * 4);
        // As read: a back buffer with alpha gets its own alpha back.
        lock.opaque = true;
        cell.Unlock(&lock);
        warmed = read && cellCopier_.WarmUp(cell, w, h);
    }
    // Released by hand while the context is current; the destructor runs only after
    // DoneCurrentGPU.
    cell.ReleaseGL();
    DoneCurrentGPU();
    return warmed;
}

void GPUWidget::DrawFrame()
{
    OGL::Context* context = d_->Context();
    if (context && !context->BeginPaint())
        return;
    // Without a kept back buffer a partial repaint would show stale pixels.
    if (context && !context->KeepsBackBuffer())
        repaintAll_ = true;
    // The answers are independent: present without paints shows the buffer again undrawn. With
    // paints at 0, repaintAll_ keeps its value for the next frame.
    int paints = 0, present = 0;
    emit TestPaintGPU(repaintAll_, &paints, &present);
    if (paints) {
        emit PaintGPU();
        repaintAll_ = false;
    }
    if (context)
        context->EndPaint(present != 0);
}

bool GPUWidget::HasBlendSquare() const
{
    // False whenever no caps are cached; QuadAlphaInverted then draws its inverting pass alone.
    return currentCaps_ && (currentCaps_->Extensions() & GPUCaps::kNVBlendSquare);
}

} // namespace Veltrin::GPU
