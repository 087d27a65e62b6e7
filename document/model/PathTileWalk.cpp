/*
 * Sizes a raster in coarse steps and paints an area of it through a smaller image, tile after
 * tile. The walk maps each tile back to path coordinates, then either reports it as missed or aims
 * the painter at it and calls paint. That callback must store the pixels before it returns,
 * because the next tile reuses the same image corner.
 */
#include "document/model/PathTileWalk.h"

#include "document/model/ScratchImages.h"
#include "kernel/Matrix3x3Qt.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::Document {

namespace {

constexpr int kRasterGrain = 64;
// A raster larger than needed is kept below this area ratio.
constexpr double kRasterReuseRatio = 1.6;

int roundUpToGrain(int v) { return (v + kRasterGrain - 1) / kRasterGrain * kRasterGrain; }

} // namespace

ISize KeptRasterSize(ISize need, ISize have)
{
    ISize target = need;
    // With 320 x 320 at hand, a need of 256 x 256 gives 1.5625 and keeps 320, while 250 x 250
    // gives 1.6384 and drops to 256.
    if (have.width > 0 && have.height > 0 && need.width < have.width && need.height < have.height &&
        double(have.width) * have.height / (double(need.width) * need.height) < kRasterReuseRatio)
        target = have;
    return {roundUpToGrain(target.width), roundUpToGrain(target.height)};
}

IRegion WalkPathTiles(const PathTileWalk& walk, const std::function<void(const IRect&)>& paint, IRegion& missed)
{
    IRegion painted;
    const IRect& N = walk.area;
    if (N.isEmpty())
        return painted;
    // The image must have area: a step of 0 would never end the loops.
    const int tileW = std::min(N.width(), walk.image->width());
    const int tileH = std::min(N.height(), walk.image->height());
    const QTransform toRaster = toQTransform(walk.toRaster);
    const QPainterPath& path = *walk.path;
    for (int ty = N.top; ty < N.bottom; ty += tileH) {
        for (int tx = N.left; tx < N.right; tx += tileW) {
            const IRect T{tx, ty, std::min(tx + tileW, N.right), std::min(ty + tileH, N.bottom)};
            DRect back;
            MapRectBounds(walk.fromRaster, T, back);
            const QRectF backRect(back.left, back.top, back.right - back.left, back.bottom - back.top);
            if (back.isEmpty() || path.isEmpty() || (walk.skipMissedFill && !path.intersects(backRect))) {
                missed.add(T);
                continue;
            }
            // Qt applies the left factor first: path to raster, then the shift that brings the
            // tile's corner to image pixel 0, 0.
            walk.painter->setTransform(toRaster * QTransform::fromTranslate(-T.left, -T.top));
            // This QRect constructor takes an inclusive second corner, hence the minus 1: a right
            // edge of 10.2 rounds up to 11, so column 10 is the last.
            const QRect clip(QPoint(int(std::floor(back.left)), int(std::floor(back.top))),
                             QPoint(int(std::ceil(back.right)) - 1, int(std::ceil(back.bottom)) - 1));
            walk.painter->setClipRect(clip, Qt::ReplaceClip);
            if (walk.clearTiles)
                ClearImageArea(*walk.image, T.width(), T.height());
            paint(T);
            painted.add(T);
        }
    }
    return painted;
}

} // namespace Veltrin::Document
