#pragma once
// The OpenGL context layer of the platform: pixel formats from a short list of
// buffer sizes, unshared compatibility-profile contexts (immediate mode and the
// fixed-function units need them), making a context current on a window or,
// without one, on a small offscreen surface of its own, presentation and swap
// interval, entry points by name, and the few GL queries the capability check
// makes. The built-in instance runs on Qt's OpenGL classes over GLX; tests put
// a fake in its place.
#include <memory>
#include <optional>

class QWindow;

namespace Veltrin::Platform {

// What a pixel format asks for. All zero asks for the driver's default.
struct GLFormatRequest {
    int colorBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    bool doubleBuffer = false;
    bool keepBackBuffer = false; // the back buffer must survive a swap
    int swapInterval = 0;
    friend bool operator==(const GLFormatRequest&, const GLFormatRequest&) = default;
};

// What a context obtained from the driver.
struct GLFormatValues {
    int colorBits = 0; // colour and alpha together
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    bool doubleBuffer = false;
};

struct GLPixelFormat {
    GLFormatRequest request;
};

class GLContext {
public:
    virtual ~GLContext() = default;

    virtual GLFormatValues obtained() const = 0;
    // The window the context draws into; null detaches it. A window that is
    // not yet an OpenGL surface of the context's format is made one.
    virtual void setView(QWindow* window) = 0;
    virtual QWindow* view() const = 0;
    // Current on the view, or on the context's own offscreen surface.
    virtual bool makeCurrent() = 0;
    // Tells the context that its view moved or changed size.
    virtual void update() = 0;
    // Shows the back buffer of the view.
    virtual void swapBuffers() = 0;
    // Whether the back buffer still holds the last frame after a swap; false
    // until the first swap has shown how the context presents.
    virtual bool keepsBackBuffer() const = 0;
    virtual void setSwapInterval(int interval) = 0;
    virtual int swapInterval() const = 0;
};

class GLPlatform {
public:
    virtual ~GLPlatform() = default;

    // The instance in use: the built-in one unless a test replaced it.
    static GLPlatform& instance();
    // Puts `platform` in place (null restores the built-in one); returns the
    // one it replaced. GUI thread only.
    static GLPlatform* replace(GLPlatform* platform);

    virtual std::optional<GLPixelFormat> choosePixelFormat(const GLFormatRequest& request) = 0;
    // An unshared context; null when the driver refuses.
    virtual std::unique_ptr<GLContext> createContext(const GLPixelFormat& format) = 0;
    // The context that is current on this thread, if it is one of ours.
    virtual GLContext* currentContext() const = 0;
    virtual void clearCurrentContext() = 0;
    // Makes a window an OpenGL surface of the format before it is shown, so
    // that a later setView need not re-create it.
    virtual void prepareWindow(QWindow* window, const GLFormatRequest& request) = 0;

    // Queries on the current context.
    virtual const char* glString(unsigned name) = 0; // null when the driver has none
    virtual int glInteger(unsigned name) = 0;
    virtual unsigned glError() = 0;
    // GL_TEXTURE_WIDTH of level 0 of a 16 x 16 proxy texture in that format.
    virtual int proxyTextureWidth(int internalFormat, unsigned format, unsigned type) = 0;
    virtual void* procAddress(const char* name) = 0;
};

} // namespace Veltrin::Platform
