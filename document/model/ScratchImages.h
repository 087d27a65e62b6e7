#pragma once
// Per-thread scratch images that path and text renderers paint into before
// the pixels go to a plane; they only grow, within 256 to 2048 per side, and
// live as long as their thread.
#include <QImage>

namespace Veltrin::Document {

// The calling thread's 8-bit greyscale image, at least the requested size.
QImage& RenderScratchImage(int width, int height);

// The calling thread's 32-bit image of the kind: 0 straight ARGB, 1
// premultiplied ARGB. A replaced image's pixels are undefined.
QImage& TextScratchImage(int width, int height, int kind);

// Zeroes width 32-bit pixels in each of rows rows, the first at
// base + offset + firstRow * stride; packed rows are cleared in one call.
void ClearPixelRows(uchar* base, int offset, int firstRow, int width, int rows, int stride);

// Rows firstRow.. of a premultiplied ARGB32 image into the same rows of a
// straight one (or of itself), width pixels each from firstColumn, rounding
// as Qt's own conversion does.
void UnpremultiplyRows(const QImage& from, QImage& to, int firstRow, int firstColumn, int width, int rows);

// The top-left width x height area of a scratch image set to zero.
void ClearImageArea(QImage& image, int width, int height);

} // namespace Veltrin::Document
