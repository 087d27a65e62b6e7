#pragma once
// The GL context of one widget, the process-wide stack of current contexts
// through which every part of the viewport makes a context current and
// releases it, and the short-lived context of the capability query.
// Contexts are never shared: the GL objects made while one is current belong
// to it alone. GUI thread only.
#include "gpu/GPUFormat.h"
#include "platform/GLPlatform.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltrin::GPU {

class GPUCaps;
class GPUWidget;
class MonotoneCache;

namespace OGL {

class Context {
public:
    // Not ready (state 2), without a platform context, with an empty cache.
    Context(const GPUFormat& format, GPUWidget* widget);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Takes width and height from the format when either differs.
    void SetSize(const GPUFormat& format);
    // Pushes itself on the context stack; always true.
    bool MakeCurrent();
    bool BeginPaint();
    // Shows the back buffer when `present`.
    void EndPaint(bool present);
    // Empties the single-colour cache unless only video-memory objects go.
    void Cleanup(bool onlyVRAM_Objects);
    // Detaches the platform context from the widget's window.
    void ClearDrawable();
    // Current on the widget's window (attached first when the widget is shown).
    void Activate();
    void Deactivate();
    void SwapBuffers();
    // Whether a swap keeps the back buffer; when not, every frame repaints all.
    bool KeepsBackBuffer() const;
    // The capabilities that drawing with this context reads.
    GPUCaps* Caps() const;

    int state = 2; // 0 ready; otherwise the fixed-function state is reset first
    GPUFormat format;
    GPUWidget* widget = nullptr;
    bool painting = false;
    std::unique_ptr<Platform::GLContext> platformContext;
    bool destroyed = false;
    std::unique_ptr<MonotoneCache> cache;
};

// The attribute list of a format whose colour, depth and stencil bits are resolved.
Platform::GLFormatRequest PixelFormatRequest(const GPUFormat& format);
// Raises colour bits below 16 to 16, resolves depth and stencil, chooses.
std::optional<Platform::GLPixelFormat> ChoosePixelFormat(Context& context);
// Creates the platform context and reads back what was obtained; reports and
// returns false on failure.
bool Create(Context& context);

void PushCurrent(Context* context);
// Releases one level when `context` is on top.
void DoneCurrent(const Context* context);
// Releases one level of the top; the new top, if any, becomes current again.
void PopCurrent();
Context* CurrentContext();
// The capabilities of the current context, or null.
GPUCaps* CurrentCaps();

struct StackEntry {
    Context* context;
    int count;
};
const std::vector<StackEntry>& ContextStack();

// A context of the driver's default format, current (outside the stack) for
// the life of the object.
class TempContext {
public:
    explicit TempContext(int screen);
    ~TempContext();
    TempContext(const TempContext&) = delete;
    TempContext& operator=(const TempContext&) = delete;
    bool IsValid() const { return context_ != nullptr; }

private:
    std::unique_ptr<Platform::GLContext> context_;
};

} // namespace OGL
} // namespace Veltrin::GPU
