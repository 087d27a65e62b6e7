#pragma once
// What overlay shapes draw through: fixed-function primitives in viewport
// pixels, the depth mask that clips them, and textured image cells under one
// of the image draw kinds. A GPUWidget is this device while its context is
// current (inside PaintGPU); tests of shapes can record the calls instead.
#include "datastorage/Geometry.h"
#include "datastorage/Region.h"
#include "kernel/Matrix3x3.h"

#include <QColor>
#include <QRect>
#include <QVector>
#include <cstddef>

namespace Veltrin::GPU {

class cTexture;

// Line stipple words: bits 0-15 the pattern, bits 16-23 the repeat factor (0
// counts as 1). Pattern 0 draws nothing; 0xFFFF is solid.
inline constexpr int kStippleSolid = 0x1FFFF;

// Draw kinds of image items: 0 the base image over a pattern; 1 the pattern
// through the image alpha at an opacity; 2 and 7 the image at an opacity; 3
// the alpha as grey; 4 the alpha in three levels; 5 a colour where the image
// is transparent, 6 and 8 where it is opaque; 9 the alpha inverting what lies
// under it.
struct ImageEffect {
    int kind = 2;
    cTexture* pattern = nullptr; // kinds 0, 1, 5, 6, 8
    QColor colour;               // kinds 5, 6, 8
    float opacity = 1.0f;        // kinds 1, 2, 7
    int textureFormat = 7;       // kinds 2, 7: the format of the cells
    bool opaquePattern = false;  // kind 0: every pattern texel has alpha 1
};

class DrawDevice {
public:
    // Single-pixel points; nothing below alpha 1e-5, blended below 1.
    virtual void DrawPoints(const FPoint* points, std::size_t count, const QColor& colour) = 0;
    // Points that invert what lies under them.
    virtual void DrawPointsInverted(const FPoint* points, std::size_t count) = 0;
    // Separate segments (pairs) or one connected line (`strip`).
    virtual void DrawLines(const FPoint* points, std::size_t count, bool strip, const QColor& colour, int stipple,
                           float width) = 0;
    // Lines textured with a repeating pattern that moves with the animation time.
    virtual void DrawLinesPatterned(const FPoint* points, std::size_t count, bool strip, cTexture* pattern,
                                    const QColor& colour) = 0;
    // Lines that stay visible on any background: black over light, white over dark.
    virtual void DrawLinesInverted(const FPoint* points, std::size_t count, bool strip, int stipple, float width) = 0;
    // A quadrilateral; corners in either winding.
    virtual void FillQuad(const FPoint corners[4], const QColor& colour) = 0;
    // A fan from the centre through the rim points, always blended.
    virtual void FillFan(const FPoint& centre, const FPoint* rim, std::size_t count, const QColor& colour) = 0;

    // Depth mask: shapes drawn between Begin and End limit later drawing to
    // themselves until DisableDepthMask.
    virtual void BeginDepthMask(bool clear, float depth) = 0;
    virtual void EndDepthMask() = 0;
    virtual void DisableDepthMask() = 0;
    virtual void FillMaskRects(const QVector<QRect>& rects) = 0;
    // What the mask just drawn admits when it is exactly a union of
    // rectangles (`add`: joined to the mask before), or null when it is a
    // shape. Drawing that passes the depth test by (cell copies) keeps inside it.
    virtual void SetMaskRegion(const IRegion* region, bool add) { (void)region, (void)add; }

    // Image cells: one Begin; when it returns true one Quad per cell (corners
    // top-left, top-right, bottom-right, bottom-left; the pattern anchored at
    // `origin`; `extent` texels of the cell carry image data), then End.
    virtual bool BeginImageEffect(const ImageEffect& effect) = 0;
    virtual void QuadImageEffect(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture) = 0;
    virtual void EndImageEffect() = 0;

protected:
    ~DrawDevice() = default;
};

} // namespace Veltrin::GPU
