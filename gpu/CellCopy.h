#pragma once
// Image cells that land one texel on one device pixel are copied into the
// framebuffer (a framebuffer blit) rather than drawn as textured quads: the
// pixels are the same, and a software rasteriser shades every pixel of a quad
// but moves a copy row by row. (Enlarging copies gain nothing there: the
// driver shades them as quads.) Only opaque cells sampled nearest qualify; a depth mask is honoured when it is a known union of rectangles,
// and any other fragment test leaves every cell to the quads. One copier per
// GL widget, used between a Begin and an End on its own context.
#include "datastorage/Geometry.h"
#include "datastorage/Region.h"
#include "kernel/Matrix3x3.h"

#include <vector>

namespace Veltrin::GPU {

class cTexture;

class CellCopier {
public:
    // Starts a run of copies into the bound draw framebuffer; `mask` is what
    // an enabled depth test admits, in drawing coordinates. False when the
    // context has no framebuffer blits or a copy could not keep to what a
    // quad would touch.
    bool Begin(const IRegion* mask);
    // Copies an opaque cell whose corners (top-left, top-right, bottom-right,
    // bottom-left) map its extent texel for device pixel; false draws nothing.
    bool Copy(const FPoint quad[4], ISize extent, const cTexture& texture);
    void End();
    // Cells copied so far (tests and benchmarks read it).
    long long Copies() const { return copies_; }
    // Copies texels [0, width) x [0, height) of `texture` (an opaque cell
    // texture) onto the bottom-left corner of the bound draw framebuffer, as a
    // cell is copied (flipped, cut by a scissor box), so that a driver that
    // builds the copy's shader program at its first use (a software
    // rasteriser compiles it, tens of milliseconds) builds it now rather than
    // in the first frame that copies cells. The caller gives the texels the
    // corner's own pixels, so no pixel changes (a copy that touches no pixel
    // is dropped before the driver builds anything). False when the context
    // has no blits or cannot read the texture so, or height is below 2.
    bool WarmUp(const cTexture& texture, int width, int height);
    // A blit has run (copied or warmed) since the context was new.
    bool Warm() const { return warm_; }
    // The widget's context was made anew: its programs are built again.
    void NewContext() { warm_ = false; }

private:
    struct Procs;
    // Loads the entry points once; false when the context has no blits.
    bool Supported();
    // A window rectangle: x right, y up, exclusive right and top.
    struct Box {
        int left, bottom, right, top;
    };
    bool ToWindow(double left, double top, double right, double bottom, Box* out) const;

    const Procs* procs_ = nullptr;
    int support_ = 0; // 0 not asked yet, 1 blits, -1 none
    unsigned framebuffer_ = 0;
    bool checked_ = false;
    // Window coordinates from drawing coordinates: x' = ax x + bx, y' = ay y + by.
    double ax_ = 0, bx_ = 0, ay_ = 0, by_ = 0;
    bool masked_ = false;
    std::vector<Box> mask_;
    bool scissored_ = false;
    int scissorBox_[4] = {};
    Box scissor_{};
    long long copies_ = 0;
    bool warm_ = false;
};

} // namespace Veltrin::GPU
