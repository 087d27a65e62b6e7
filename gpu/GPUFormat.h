#pragma once
// The surface format a GL widget asks for, and what a screen offers by default.

namespace Veltrin::GPU {

struct GPUFormat {
    int width = -1; // surface size in pixels; -1 unset
    int height = -1;
    int colorBits = -1; // -1 unset
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    bool followWidgetSize = false; // the surface follows the widget; also swap interval 0
    bool doubleBuffer = true;
    bool vsync = true;  // swap interval 1 when the surface does not follow the widget
    int depthBits = -1; // -1: default, resolved by AdjustBuffers
    int stencilBits = -1;

    // The screen's default for the first seven fields (-1: the primary screen;
    // out of range: logged, then the primary screen). Callers copy only those.
    static GPUFormat FromScreen(int screen);
    // Resolves default depth and stencil bits and limits them to what the
    // colour depth allows, with a warning for each change unless `quiet`.
    void AdjustBuffers(bool quiet = false);

    // Channel bits of a colour depth: 32, 24 and 16 are known; any other
    // depth is logged and leaves the four fields 0.
    void SetChannelBits(int depth, int screen);
};

// The swap interval of a context made for the format.
int SwapIntervalFor(const GPUFormat& format);

} // namespace Veltrin::GPU
