/*
 * Lends each thread reusable images to paint into, and clears or converts parts of them. The grey
 * and colour getters share one growth rule and hand out references to thread-local images, so a
 * later request on the same thread may replace the pixels behind a reference. Painters and row
 * pointers must therefore be finished with before asking again.
 */
#include "document/model/ScratchImages.h"

#include "datastorage/simd/UnpremultiplyArgb.h"

#include <algorithm>
#include <cstring>

namespace Veltrin::Document {

namespace {

constexpr int kScratchMin = 256;
constexpr int kScratchMax = 2048;

QImage& grown(QImage& image, QImage::Format format, int width, int height)
{
    // Each side grows separately: an image of 512 x 256 asked for 300 x 700 becomes 512 x 700.
    int w = width, h = height;
    if (!image.isNull()) {
        w = std::max(image.width(), width);
        h = std::max(image.height(), height);
    }
    // The upper limit wins over the request: a width of 3000 yields 2048, so callers must read the
    // real size and work in tiles.
    w = std::clamp(w, kScratchMin, kScratchMax);
    h = std::clamp(h, kScratchMin, kScratchMax);
    if (image.isNull() || image.width() != w || image.height() != h)
        image = QImage(w, h, format);
    return image;
}

} // namespace

QImage& RenderScratchImage(int width, int height)
{
    thread_local QImage image;
    return grown(image, QImage::Format_Grayscale8, width, height);
}

QImage& TextScratchImage(int width, int height, int kind)
{
    // The growth check compares sizes but not formats, so each format needs an image of its own.
    thread_local QImage images[2];
    const bool premultiplied = kind == 1;
    return grown(images[premultiplied ? 1 : 0],
                 premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32, width, height);
}

void ClearPixelRows(uchar* base, int offset, int firstRow, int width, int rows, int stride)
{
    if (width <= 0 || rows <= 0)
        return;
    // Widening before the multiplication keeps large row offsets from overflowing int.
    uchar* start = base + offset + std::ptrdiff_t(firstRow) * stride;
    const std::size_t rowBytes = std::size_t(width) * 4;
    // One call is right only when rows have no gap; otherwise it would also wipe the pixels beyond
    // width.
    if (rowBytes == std::size_t(stride)) {
        std::memset(start, 0, rowBytes * std::size_t(rows));
        return;
    }
    for (int y = 0; y < rows; ++y)
        std::memset(start + std::ptrdiff_t(y) * stride, 0, rowBytes);
}

void ClearImageArea(QImage& image, int width, int height)
{
    const int stride = int(image.bytesPerLine());
    if (image.depth() == 32) {
        ClearPixelRows(image.bits(), 0, 0, width, height, stride);
        return;
    }
    const std::size_t rowBytes = std::size_t(width) * std::size_t(image.depth() / 8);
    for (int y = 0; y < height; ++y)
        std::memset(image.scanLine(y), 0, rowBytes);
}

void UnpremultiplyRows(const QImage& from, QImage& to, int firstRow, int firstColumn, int width, int rows)
{
    for (int y = firstRow; y < firstRow + rows; ++y)
        Simd::unpremultiplyArgb32(reinterpret_cast<uint32_t*>(to.scanLine(y)) + firstColumn,
                                  reinterpret_cast<const uint32_t*>(from.constScanLine(y)) + firstColumn, width);
}

} // namespace Veltrin::Document
