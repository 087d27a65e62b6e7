/*
 * Works out where a source rectangle lands under a placement and redraws selection masks there.
 * RenderTransformedMask drives the steps: PlacementMap composes the map, TransformedPlaneGeometry
 * turns it into a plane on the tile grid, and ResampleRecord inverts it for the resampler. Points
 * are row vectors, so matrix products apply from left to right and the translation sits in m31 and
 * m32.
 */
#include "document/model/TransformRendering.h"

#include "datastorage/ProgressData.h"
#include "datastorage/Region.h"
#include "document/model/Selection.h"
#include "document/resample/ResampleDispatch.h"

#include <cmath>

namespace Veltrin::Document {

namespace {

constexpr double kSnapEps = double(1e-6f);
constexpr int kGrid = 64;

// 9.9999995 becomes 10, while 9.99 stays as it is.
double snapped(double v)
{
    const double n = std::round(v);
    return std::fabs(v - n) <= kSnapEps ? n : v;
}

// The second modulo handles negative values, where % gives a negative rest: 70 goes to 64, and -10
// goes to -64 rather than 0.
int floorToGrid(int v) { return v - ((v % kGrid) + kGrid) % kGrid; }

// The comparison is exact on purpose of use: a scale that is off by the smallest step is resampled
// as a real transform. The translation itself is not looked at.
bool isExactTranslation(const Matrix3x3& m)
{
    return m.m11 == 1 && m.m12 == 0 && m.m13 == 0 && m.m21 == 0 && m.m22 == 1 && m.m23 == 0 && m.m33 == 1;
}

} // namespace

Matrix3x3 PlacementMap(const Matrix3x3& sourcePlacement, const LayerTransform& placement)
{
    return sourcePlacement * Matrix3x3::Translation(-placement.position.x, -placement.position.y) * placement.matrix;
}

TransformedPlane TransformedPlaneGeometry(const IRect& sourceRect, const Matrix3x3& sourceToTarget)
{
    DRect b;
    MapRectBounds(sourceToTarget, sourceRect, b);
    // Corners a rounding error off a whole pixel count as on it: the plane
    // and the position must not disagree about which pixel that is.
    double x0 = snapped(b.left), y0 = snapped(b.top), x1 = snapped(b.right), y1 = snapped(b.bottom);
    // A box without width is widened by the smallest step, so that rounding outwards still yields
    // one pixel: 5 to 5 becomes 5 to 6.
    if (x0 == x1)
        x1 = std::nextafter(x1, HUGE_VAL);
    if (y0 == y1)
        y1 = std::nextafter(y1, HUGE_VAL);

    TransformedPlane g;
    // This has to come before the casts, because converting a non-finite double to int is
    // undefined.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return g;
    g.box = {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
    g.size = {g.box.width(), g.box.height()};
    g.position = {x0, y0};
    const int fx = g.box.left, fy = g.box.top;
    // The plane is extended left and up to the tile grid. For x0 = 70.25 the box starts at 70, the
    // offset is 6, the plane grows by 6 pixels and its position becomes 64.25.
    const int ox = fx - floorToGrid(fx), oy = fy - floorToGrid(fy);
    if (ox != 0 || oy != 0) {
        g.offset = {ox, oy};
        g.size.width += ox;
        g.size.height += oy;
        g.position = {double(fx - ox) + (x0 - fx), double(fy - oy) + (y0 - fy)};
    }
    return g;
}

Matrix3x3 ResampleRecord(const Matrix3x3& sourceToTarget, IPoint origin)
{
    Matrix3x3 r = sourceToTarget;
    if (isExactTranslation(r)) {
        r.m31 = std::floor(r.m31);
        r.m32 = std::floor(r.m32);
    }
    // A plane pixel is first shifted to its document point, then taken back to the source by the
    // inverse.
    return Matrix3x3::Translation(origin.x, origin.y) * r.Inverted();
}

void ClearOutside(DataStorage::DataChannel& channel, const IRect& keep)
{
    const IRect all = channel.rect();
    IRegion outside(all);
    outside.subtract(keep);
    if (outside.isEmpty())
        return;
    // Widening to whole tiles can reach into keep, so clearing must come before the resampling. It
    // can also pass the channel's edge, hence the intersection.
    outside.alignToGrid(kGrid, false);
    outside.intersect(all);
    for (const IRect& r : outside.rects())
        channel.fill(r, nullptr);
}

void RenderTransformedMask(Selection& destination, const Selection& source, const LayerTransform& placement,
                           int renderFlags, DataStorage::BaseProgressData* progress)
{
    if (placement.size.x <= 0 || placement.size.y <= 0)
        return;
    destination.MarkForValidation();
    // Keep the source mask alive: destination and source may share it.
    const Selection::ChannelPtr sourceMask = source.Mask();
    const IRect sourceBounds = source.Bounds();
    const Matrix3x3 R = PlacementMap(source.Transform().matrix, placement);
    const TransformedPlane g =
        sourceMask && !sourceBounds.isEmpty() ? TransformedPlaneGeometry(sourceBounds, R) : TransformedPlane{};
    if (g.isEmpty()) {
        destination.SetPosition(g.position.x, g.position.y);
        return;
    }
    const IRect destRect = g.destRect();
    const Selection::ChannelPtr& current = destination.Mask();
    // The old channel is written in place only if its size fits, nobody else holds it, and it is
    // not the mask being read.
    const bool reuse = current && current->width() == g.size.width && current->height() == g.size.height &&
                       current->refCount() == 1 && current.get() != sourceMask.get();
    Selection::ChannelPtr fresh;
    DataStorage::DataChannel* target = nullptr;
    if (reuse) {
        target = destination.MaskForChange().get();
        // A reused channel still holds the previous mask, which would remain visible around the
        // new box.
        ClearOutside(*target, destRect);
    } else {
        fresh = Selection::ChannelPtr(new DataStorage::DataChannel(g.size, DataStorage::kTypeU8));
        target = fresh.get();
    }
    // The origin is the document point of plane pixel (0, 0): a box at 70 with offset 6 gives 64.
    ResampleChannel(*sourceMask, *target, sourceBounds, destRect,
                    ResampleRecord(R, {g.box.left - g.offset.x, g.box.top - g.offset.y}),
                    InterpolationKindForFlags(renderFlags), progress);
    // This precedes the cancel test because a reused channel has already been written to. A fresh
    // channel is simply dropped on cancel, and the destination keeps its old mask.
    destination.Invalidate();
    if (progress && progress->isCancelled())
        return;
    if (fresh)
        destination.SetMask(std::move(fresh));
    destination.SetPosition(g.position.x, g.position.y);
}

} // namespace Veltrin::Document
