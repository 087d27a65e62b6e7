/*
 * Answers questions about and acts on whatever GLX context and drawable are current on the calling
 * thread, so a context must be made current first. With no current display the functions report
 * false, procAddress apart, as it needs none. Extension entry points are looked up by name at run
 * time, and the extension string decides which of them may be used.
 */
#include "platform/GLXHelpers.h"

#include <GL/glx.h>
#include <GL/glxext.h>
#include <cstring>

namespace Veltrin::Platform::GLX {

namespace {

template <class F>
F resolve(const char* name)
{
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

int currentScreen(Display* dpy)
{
    // Starts from the default screen, which stands if the query does not overwrite it.
    int screen = DefaultScreen(dpy);
    glXQueryContext(dpy, glXGetCurrentContext(), GLX_SCREEN, &screen);
    return screen;
}

} // namespace

bool hasExtension(const char* name)
{
    Display* dpy = glXGetCurrentDisplay();
    if (!dpy || !name)
        return false;
    const char* list = glXQueryExtensionsString(dpy, currentScreen(dpy));
    if (!list)
        return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        // Accepts whole names only: GLX_EXT_swap_control is also the start of
        // GLX_EXT_swap_control_tear, where the character after the match is '_', so the search
        // goes on.
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk)
            return true;
    }
    return false;
}

bool copySubBuffer(int x, int y, int width, int height)
{
    Display* dpy = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!dpy || !drawable)
        return false;
    // A non-null pointer does not prove support, since GLX may return one for a function the
    // driver lacks; hence the extension check beforehand. GLX measures x and y from the lower left
    // corner.
    static const auto copy = resolve<PFNGLXCOPYSUBBUFFERMESAPROC>("glXCopySubBufferMESA");
    if (!copy)
        return false;
    copy(dpy, drawable, x, y, width, height);
    return true;
}

bool swapCopies()
{
    Display* dpy = glXGetCurrentDisplay();
    GLXContext ctx = glXGetCurrentContext();
    if (!dpy || !ctx || !hasExtension("GLX_OML_swap_method"))
        return false;
    int id = 0;
    if (glXQueryContext(dpy, ctx, GLX_FBCONFIG_ID, &id) != Success)
        return false;
    // The context gives only the id of its configuration; choosing by that id gets the handle that
    // the attribute query needs.
    const int attributes[] = {GLX_FBCONFIG_ID, id, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(dpy, currentScreen(dpy), attributes, &count);
    int method = 0;
    if (configs && count > 0)
        glXGetFBConfigAttrib(dpy, configs[0], GLX_SWAP_METHOD_OML, &method);
    // Frees the array, so configs[0] has to be read before this.
    if (configs)
        XFree(configs);
    return method == GLX_SWAP_COPY_OML;
}

bool setSwapInterval(int interval)
{
    Display* dpy = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!dpy || !drawable)
        return false;
    if (hasExtension("GLX_EXT_swap_control")) {
        static const auto swapEXT = resolve<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT");
        if (swapEXT) {
            // Returns no status, so true here means only that the call was made; the MESA variant
            // below reports 0 on success.
            swapEXT(dpy, drawable, interval);
            return true;
        }
    }
    if (hasExtension("GLX_MESA_swap_control")) {
        static const auto swapMESA = resolve<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA");
        if (swapMESA)
            return swapMESA(unsigned(interval)) == 0;
    }
    return false;
}

void* procAddress(const char* name)
{
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

} // namespace Veltrin::Platform::GLX
