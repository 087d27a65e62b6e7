#pragma once
// The few GLX calls that Qt's OpenGL classes do not offer, kept apart so that
// the X11 headers and their macros stay inside one source file. Each acts on
// the context and drawable current on this thread.
namespace Veltrin::Platform::GLX {

// Whether the display of the current context offers the GLX extension.
bool hasExtension(const char* name);
// Copies a rectangle of the back buffer to the front (GLX_MESA_copy_sub_buffer);
// the back buffer keeps its content. Callers check the extension first.
bool copySubBuffer(int x, int y, int width, int height);
// Whether the framebuffer configuration of the current context promises that
// a swap copies the back buffer (GLX_OML_swap_method).
bool swapCopies();
// Swap interval of the current drawable (GLX_EXT_swap_control or
// GLX_MESA_swap_control); false when neither exists.
bool setSwapInterval(int interval);
void* procAddress(const char* name);

} // namespace Veltrin::Platform::GLX
