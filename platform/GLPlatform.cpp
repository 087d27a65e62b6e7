// The built-in context layer: Qt's OpenGL classes over GLX.
#include "platform/GLPlatform.h"

#include "platform/GLXHelpers.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QSize>
#include <QSurfaceFormat>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace Veltrin::Platform {

namespace {

QSurfaceFormat toSurfaceFormat(const GLFormatRequest& r)
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    // Never core: immediate mode, the extension string and the fixed-function
    // texture units exist only in a compatibility context.
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    // A default request leaves the buffer sizes and swap behaviour to Qt; only the renderable
    // type, profile and version are set.
    if (r == GLFormatRequest())
        return f;
    // Depths from 1 to 23 all ask for 5, 6 and 5 bits; 24 and above ask for 8 each.
    if (r.colorBits >= 24) {
        f.setRedBufferSize(8);
        f.setGreenBufferSize(8);
        f.setBlueBufferSize(8);
    } else if (r.colorBits > 0) {
        f.setRedBufferSize(5);
        f.setGreenBufferSize(6);
        f.setBlueBufferSize(5);
    }
    f.setDepthBufferSize(r.depthBits);
    f.setStencilBufferSize(r.stencilBits);
    f.setSwapBehavior(r.doubleBuffer ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
    f.setSwapInterval(r.swapInterval);
    return f;
}

bool matchesFormat(const QWindow* w, const QSurfaceFormat& f)
{
    // The requested format is compared, not the one obtained: the platform may grant something
    // different, and then the window would never match and be re-created each time.
    return w->handle() && w->surfaceType() == QSurface::OpenGLSurface && w->requestedFormat() == f;
}

void makeOpenGLSurface(QWindow* w, const QSurfaceFormat& f)
{
    if (matchesFormat(w, f))
        return;
    w->setSurfaceType(QSurface::OpenGLSurface);
    w->setFormat(f);
    // A window without a native handle needs only the settings above, which its later creation
    // will use.
    if (w->handle()) {
        // The visual of an X window is fixed at its creation.
        w->destroy();
        w->create();
    }
}

class QtGLContext;
// The pointers are not owned: each context adds itself when constructed and takes itself out when
// destroyed, so currentContext() never meets a dead one.
std::vector<QtGLContext*>& liveContexts()
{
    static std::vector<QtGLContext*> list;
    return list;
}

// Ties one Qt context to a window that can change or vanish. swapBuffers() chooses how a frame
// reaches the screen and records whether the back buffer survived, which keepsBackBuffer()
// reports. Swap interval and extension checks wait until the context is current on the view.
class QtGLContext final : public GLContext {
public:
    QtGLContext(const GLFormatRequest& request, std::unique_ptr<QOpenGLContext> ctx)
        : request_(request), format_(toSurfaceFormat(request)), ctx_(std::move(ctx)), interval_(request.swapInterval)
    {
        liveContexts().push_back(this);
    }
    ~QtGLContext() override
    {
        auto& list = liveContexts();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (QOpenGLContext::currentContext() == ctx_.get())
            ctx_->doneCurrent();
        // Members go in reverse order of declaration, so without this reset the offscreen surface
        // would be destroyed before the context that may have drawn to it.
        ctx_.reset();
    }

    QOpenGLContext* qt() const { return ctx_.get(); }

    GLFormatValues obtained() const override
    {
        const QSurfaceFormat f = ctx_->format();
        GLFormatValues v;
        // Qt reports an unset size as -1; taken as 0 it cannot spoil the sum. Sizes 8, 8, 8 and no
        // alpha give 24 colour bits, with 8 bits of alpha 32.
        v.alphaBits = std::max(0, f.alphaBufferSize());
        v.colorBits = std::max(0, f.redBufferSize()) + std::max(0, f.greenBufferSize()) +
                      std::max(0, f.blueBufferSize()) + v.alphaBits;
        v.depthBits = std::max(0, f.depthBufferSize());
        v.stencilBits = std::max(0, f.stencilBufferSize());
        v.doubleBuffer = f.swapBehavior() != QSurfaceFormat::SingleBuffer;
        return v;
    }

    void setView(QWindow* window) override
    {
        if (window == view_)
            return;
        // Noted before the native window may be re-created, so that the context is made current
        // again on the new surface.
        const bool wasCurrent = isCurrent();
        if (window && !matchesFormat(window, format_)) {
            if (window->isVisible())
                qCWarning(lcGL()) << "GL surface re-created on a shown window";
            makeOpenGLSurface(window, format_);
        }
        view_ = window;
        // The new window has had no copied frame, so update() has nothing to correct on it.
        copied_ = false;
        if (wasCurrent)
            makeCurrent();
    }
    QWindow* view() const override { return view_; }

    bool makeCurrent() override
    {
        QSurface* surface = drawSurface();
        if (!surface || !ctx_->makeCurrent(surface))
            return false;
        // If the call fails, appliedInterval_ keeps its old value and the next makeCurrent() tries
        // again.
        if (surface == view_.data() && appliedInterval_ != interval_)
            if (GLX::setSwapInterval(interval_))
                appliedInterval_ = interval_;
        return true;
    }

    // A copy to the front leaves the driver's drawable as it was: Mesa's
    // software path learns of a new window size only at a swap, and until
    // then draws into, and copies from, a back buffer of the old size. One
    // swap before the frame that follows a resize lets it fetch the new size;
    // that frame repaints everything.
    void update() override
    {
        if (!view_ || !view_->handle() || !view_->isExposed() || !copied_ || !isCurrent() ||
            ctx_->surface() != view_.data())
            return;
        if (viewPixels() == shownSize_)
            return;
        ctx_->swapBuffers(view_);
        // Storing the size limits this to one swap per change: the next call returns at the
        // comparison above.
        shownSize_ = viewPixels();
        makeCurrent();
    }

    void swapBuffers() override
    {
        if (!view_ || !view_->handle())
            return;
        // With a single buffer the drawing is already in front; a flush is enough and the contents
        // stay.
        if (!obtained().doubleBuffer) {
            glFlushCurrent();
            kept_ = true;
            return;
        }
        // The GLX helpers take no window, so they are called only when the view is the surface in
        // use.
        const bool currentOnView = isCurrent() && ctx_->surface() == view_.data();
        if (request_.keepBackBuffer && currentOnView) {
            const QSize size = viewPixels();
            // The extension is looked up once and the answer kept for the life of the context.
            if (!copyProbed_) {
                canCopy_ = GLX::hasExtension("GLX_MESA_copy_sub_buffer");
                copyProbed_ = true;
            }
            // A copy to the front leaves the back buffer as it was.
            if (canCopy_ && GLX::copySubBuffer(0, 0, size.width(), size.height())) {
                kept_ = true;
                copied_ = true;
                shownSize_ = size;
                return;
            }
        }
        // Reached when no copy was wanted or possible, or when the copy failed.
        if (currentOnView && !swapProbed_) {
            swapCopies_ = GLX::swapCopies();
            swapProbed_ = true;
        }
        ctx_->swapBuffers(view_);
        // Until the swap method has been asked for, the back buffer counts as lost.
        kept_ = swapProbed_ && swapCopies_;
        copied_ = false;
        shownSize_ = viewPixels();
    }

    bool keepsBackBuffer() const override { return kept_; }

    void setSwapInterval(int interval) override
    {
        // The value is stored even when it cannot be applied now; makeCurrent() sends it once the
        // view is the surface.
        interval_ = interval;
        if (isCurrent() && ctx_->surface() == view_.data() && GLX::setSwapInterval(interval))
            appliedInterval_ = interval;
    }
    int swapInterval() const override { return interval_; }

private:
    static const QLoggingCategory& lcGL()
    {
        static const QLoggingCategory category("lib.dv");
        return category;
    }
    bool isCurrent() const { return QOpenGLContext::currentContext() == ctx_.get(); }
    QSize viewPixels() const
    {
        const qreal ratio = view_->devicePixelRatio();
        // Adding 0.5 rounds to the nearest pixel: 801 at a ratio of 1.5 is 1201.5 and becomes
        // 1202. Callers must have checked that view_ is set.
        return QSize(int(view_->width() * ratio + 0.5), int(view_->height() * ratio + 0.5));
    }
    void glFlushCurrent()
    {
        if (isCurrent())
            ctx_->functions()->glFlush();
    }

    QSurface* drawSurface()
    {
        // The view serves only once it has a native window that supports OpenGL. Until then a
        // hidden surface, made on first need and then reused, lets the context be current without
        // a window.
        if (view_ && view_->handle() && view_->supportsOpenGL())
            return view_.data();
        if (!offscreen_) {
            offscreen_ = std::make_unique<QOffscreenSurface>(view_ ? view_->screen() : nullptr);
            // Taking the format the context really got keeps the surface compatible with it.
            offscreen_->setFormat(ctx_->format());
            offscreen_->create();
        }
        return offscreen_->isValid() ? offscreen_.get() : nullptr;
    }

    GLFormatRequest request_;
    QSurfaceFormat format_;
    std::unique_ptr<QOpenGLContext> ctx_;
    std::unique_ptr<QOffscreenSurface> offscreen_;
    // Becomes null by itself when the window is deleted, so the tests of view_ also cover a window
    // that has gone.
    QPointer<QWindow> view_;
    int interval_ = 0;
    // Starts at a value unlike the usual 0 or 1, so the first makeCurrent() on the view sends the
    // interval.
    int appliedInterval_ = -2;
    bool kept_ = false;
    bool copyProbed_ = false;
    bool canCopy_ = false;
    bool swapProbed_ = false;
    bool swapCopies_ = false;
    // The last frame went to the front by a copy, at this size.
    bool copied_ = false;
    QSize shownSize_;
};

class QtGLPlatform final : public GLPlatform {
public:
    std::optional<GLPixelFormat> choosePixelFormat(const GLFormatRequest& request) override
    {
        if (!QGuiApplication::instance())
            return std::nullopt;
        return GLPixelFormat{request};
    }

    std::unique_ptr<GLContext> createContext(const GLPixelFormat& format) override
    {
        auto ctx = std::make_unique<QOpenGLContext>();
        ctx->setFormat(toSurfaceFormat(format.request));
        if (!ctx->create())
            return nullptr;
        // The driver may grant another profile than the one asked for; a core context lacks the
        // old functions toSurfaceFormat() insists on, so it is refused.
        if (ctx->format().profile() == QSurfaceFormat::CoreProfile)
            return nullptr;
        return std::make_unique<QtGLContext>(format.request, std::move(ctx));
    }

    GLContext* currentContext() const override
    {
        const QOpenGLContext* current = QOpenGLContext::currentContext();
        if (!current)
            return nullptr;
        // Qt's current context may be one that was not created here; it matches no entry and gives
        // null.
        for (QtGLContext* c : liveContexts())
            if (c->qt() == current)
                return c;
        return nullptr;
    }

    void clearCurrentContext() override
    {
        if (QOpenGLContext* c = QOpenGLContext::currentContext())
            c->doneCurrent();
    }

    void prepareWindow(QWindow* window, const GLFormatRequest& request) override
    {
        if (window)
            makeOpenGLSurface(window, toSurfaceFormat(request));
    }

    const char* glString(unsigned name) override
    {
        QOpenGLContext* c = QOpenGLContext::currentContext();
        return c ? reinterpret_cast<const char*>(c->functions()->glGetString(name)) : nullptr;
    }
    int glInteger(unsigned name) override
    {
        QOpenGLContext* c = QOpenGLContext::currentContext();
        // Stays 0 without a current context, and also when GL rejects the name, since a failed
        // query writes nothing.
        GLint v = 0;
        if (c)
            c->functions()->glGetIntegerv(name, &v);
        return v;
    }
    unsigned glError() override
    {
        QOpenGLContext* c = QOpenGLContext::currentContext();
        // 0 is GL_NO_ERROR, so having no context looks the same as having no error.
        return c ? c->functions()->glGetError() : 0;
    }
    int proxyTextureWidth(int internalFormat, unsigned format, unsigned type) override
    {
        if (!QOpenGLContext::currentContext())
            return 0;
        // A proxy texture allocates no image; it only tests whether GL would accept the format.
        // The width then reads 16 if it would and 0 if not.
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, internalFormat, 16, 16, 0, format, type, nullptr);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }
    void* procAddress(const char* name) override
    {
        if (QOpenGLContext* c = QOpenGLContext::currentContext())
            return reinterpret_cast<void*>(c->getProcAddress(name));
        // Qt's lookup needs a current context; without one the GLX helper is asked instead.
        return GLX::procAddress(name);
    }
};

// Returned by reference so that replace() can assign to it; null stands for the built-in platform.
GLPlatform*& installed()
{
    static GLPlatform* p = nullptr;
    return p;
}

} // namespace

GLPlatform& GLPlatform::instance()
{
    static QtGLPlatform builtIn;
    GLPlatform* p = installed();
    return p ? *p : builtIn;
}

GLPlatform* GLPlatform::replace(GLPlatform* platform)
{
    // The result is null if the built-in platform was in use, so passing it back to replace()
    // restores the earlier state. The pointer is not owned and must stay valid while installed.
    GLPlatform* previous = installed();
    installed() = platform;
    return previous;
}

} // namespace Veltrin::Platform
