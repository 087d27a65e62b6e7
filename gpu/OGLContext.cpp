/*
 * Manages OpenGL contexts and a process-wide stack that decides which of them is current. Create
 * gives a Context its platform context, MakeCurrent pushes it, and PopCurrent or DoneCurrent takes
 * it off again, activating whatever is then on top. Each entry counts repeated pushes of the same
 * context, so pushes and pops should be paired. Painting runs between BeginPaint and EndPaint, and
 * no buffer swap happens in between. TempContext works outside the stack.
 */
#include "gpu/OGLContext.h"

#include "gpu/GPUCaps.h"
#include "gpu/GPUWidget.h"
#include "gpu/MonotoneCache.h"

#include <QWindow>
#include <algorithm>

namespace Veltrin::GPU::OGL {

namespace {

Platform::GLPlatform& platform() { return Platform::GLPlatform::instance(); }

std::vector<StackEntry>& stack()
{
    static std::vector<StackEntry> entries;
    return entries;
}

bool widgetShown(const GPUWidget* w) { return w && w->testAttribute(Qt::WA_WState_Visible); }

} // namespace

Context::Context(const GPUFormat& f, GPUWidget* w) : format(f), widget(w), cache(std::make_unique<MonotoneCache>()) {}

Context::~Context()
{
    // Set first, so that any Activate during teardown no longer attaches the widget's window.
    destroyed = true;
    if (platformContext) {
        if (!cache->IsEmpty()) {
            qCritical("MonotoneCache has texture object\n");
            // Its textures die in their own context, never in whichever is current.
            platformContext->makeCurrent();
            cache->Clear();
            if (Context* top = CurrentContext(); top && top != this)
                top->Activate();
        }
        DoneCurrent(this);
        // A context released below the top must not stay on the stack.
        auto& s = stack();
        // DoneCurrent takes off only one count of the top entry; this removes what remains, at any
        // depth, before the pointer dangles.
        s.erase(std::remove_if(s.begin(), s.end(), [this](const StackEntry& e) { return e.context == this; }),
                s.end());
        if (platform().currentContext() == platformContext.get())
            platform().clearCurrentContext();
        platformContext.reset();
    }
    cache.reset();
}

void Context::SetSize(const GPUFormat& f)
{
    if (f.width != format.width || f.height != format.height) {
        format.width = f.width;
        format.height = f.height;
    }
}

bool Context::MakeCurrent()
{
    // Adds one count per call. Without a platform context the entry is still pushed, but nothing
    // is activated.
    PushCurrent(this);
    return true;
}

bool Context::BeginPaint()
{
    if (!platformContext)
        return false;
    painting = true;
    return true;
}

void Context::EndPaint(bool present)
{
    if (!platformContext || !painting)
        return;
    // Must be cleared before the swap, because SwapBuffers returns early while painting is set.
    painting = false;
    if (present)
        SwapBuffers();
}

void Context::Cleanup(bool onlyVRAM_Objects)
{
    if (!onlyVRAM_Objects)
        cache->Clear();
}

void Context::ClearDrawable()
{
    // internalWinId() only looks, whereas winId() would create a native window just to detach it.
    if (!destroyed && platformContext && widget && widget->internalWinId() != 0)
        platformContext->setView(nullptr);
}

void Context::Activate()
{
    if (!platformContext)
        return;
    if (!destroyed && widgetShown(widget)) {
        // Called for its side effect: it creates the native window, without which windowHandle()
        // can be null.
        widget->winId();
        QWindow* window = widget->windowHandle();
        if (window && window != platformContext->view())
            platformContext->setView(window);
    }
    platformContext->makeCurrent();
    platformContext->update();
}

void Context::Deactivate()
{
    // Another context that has become current in the meantime is left alone.
    if (platformContext && platform().currentContext() == platformContext.get())
        platform().clearCurrentContext();
}

void Context::SwapBuffers()
{
    if (destroyed || !platformContext || !widgetShown(widget) || painting)
        return;
    QWindow* window = widget->windowHandle();
    // The widget may have received a new window since the last activation; Activate attaches it
    // without touching the stack.
    if (window && window != platformContext->view())
        Activate();
    platformContext->swapBuffers();
}

bool Context::KeepsBackBuffer() const { return platformContext && platformContext->keepsBackBuffer(); }

GPUCaps* Context::Caps() const
{
    if (widget)
        return widget->CurrentCaps() ? widget->CurrentCaps() : widget->Caps();
    return GPUCaps::ForScreen(-1);
}

Platform::GLFormatRequest PixelFormatRequest(const GPUFormat& f)
{
    Platform::GLFormatRequest r;
    r.colorBits = f.colorBits;
    r.depthBits = f.depthBits;
    r.stencilBits = f.stencilBits;
    r.doubleBuffer = f.doubleBuffer;
    r.keepBackBuffer = true; // partial repaints draw over the last frame
    r.swapInterval = SwapIntervalFor(f);
    return r;
}

std::optional<Platform::GLPixelFormat> ChoosePixelFormat(Context& context)
{
    // Changes the context's own format, so the caller sees the adjusted values even when no pixel
    // format is found.
    if (context.format.colorBits < 16)
        context.format.colorBits = 16;
    context.format.AdjustBuffers();
    return platform().choosePixelFormat(PixelFormatRequest(context.format));
}

bool Create(Context& context)
{
    GPUFormat& f = context.format;
    const std::optional<Platform::GLPixelFormat> pixelFormat = ChoosePixelFormat(context);
    if (!pixelFormat) {
        context.Caps()->ReportError(QStringLiteral("OGL::Create, Unsupported PixelFormat( [%1] %2:%3_%4 )")
                                        .arg(0)
                                        .arg(f.colorBits)
                                        .arg(f.depthBits)
                                        .arg(f.stencilBits),
                                    false);
        return false;
    }
    std::unique_ptr<Platform::GLContext> created = platform().createContext(*pixelFormat);
    if (!created) {
        context.Caps()->ReportError(QStringLiteral("Can't OGL::CreateContext->CreateContext"), false);
        return false;
    }
    const Platform::GLFormatValues v = created->obtained();
    f.doubleBuffer = v.doubleBuffer;
    f.colorBits = v.colorBits;
    f.depthBits = v.depthBits;
    f.stencilBits = v.stencilBits;
    f.alphaBits = v.alphaBits;
    // Integer division drops the remainder: 32 bits with 8 alpha give 8 per colour, 16 without
    // alpha give 5.
    f.redBits = f.greenBits = f.blueBits = (f.colorBits - f.alphaBits) / 3;
    created->setSwapInterval(SwapIntervalFor(f));
    // Stored only after everything succeeded; a failed Create leaves platformContext as it was.
    context.platformContext = std::move(created);
    return true;
}

void PushCurrent(Context* context)
{
    auto& s = stack();
    if (!s.empty() && s.back().context == context) {
        context->Activate();
        ++s.back().count;
        return;
    }
    // The previous top loses one count, not its whole entry. With A at count 2, pushing B leaves A
    // at 1 below B, and popping B activates A again; with A at count 1, A is gone and popping B
    // empties the stack. A null context only does this pop.
    if (!s.empty())
        PopCurrent();
    if (context) {
        context->Activate();
        s.push_back({context, 1});
    }
}

void PopCurrent()
{
    auto& s = stack();
    if (s.empty())
        return;
    if (s.back().count >= 2) {
        --s.back().count;
    } else {
        s.back().context->Deactivate();
        s.pop_back();
    }
    // Runs after a mere decrement as well, so the top is activated again after each pop.
    if (!s.empty())
        s.back().context->Activate();
}

void DoneCurrent(const Context* context)
{
    const auto& s = stack();
    // Does nothing unless the context is on top, so a late call cannot pop someone else's entry.
    if (!s.empty() && s.back().context == context)
        PopCurrent();
}

Context* CurrentContext()
{
    // Answers from the stack, not the platform, so a TempContext never shows up here.
    const auto& s = stack();
    return s.empty() ? nullptr : s.back().context;
}

GPUCaps* CurrentCaps()
{
    const Context* c = CurrentContext();
    return c ? c->Caps() : nullptr;
}

const std::vector<StackEntry>& ContextStack() { return stack(); }

TempContext::TempContext(int screen)
{
    // A default request is enough here. On either failure context_ stays null and the destructor
    // does nothing.
    const std::optional<Platform::GLPixelFormat> pixelFormat = platform().choosePixelFormat({});
    if (!pixelFormat) {
        GPUCaps::ForScreen(screen)->ReportError(QStringLiteral("Can't OGL::TempContext->aglChoosePixelFormat"),
                                                false);
        return;
    }
    context_ = platform().createContext(*pixelFormat);
    if (!context_) {
        GPUCaps::ForScreen(screen)->ReportError(QStringLiteral("Can't OGL::TempContext->aglCreateContext"), false);
        return;
    }
    context_->makeCurrent();
}

TempContext::~TempContext()
{
    if (!context_)
        return;
    // Detached before it is destroyed; afterwards no context is current, whatever the stack holds.
    platform().clearCurrentContext();
    context_.reset();
}

} // namespace Veltrin::GPU::OGL
