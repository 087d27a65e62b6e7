/*
 * Keeps a filled raster of a vector path beside its placement, in a holder that copies of the path
 * share. Translate and RenderTransformed take a private holder through DataForChange before they
 * alter it. Render draws the antialiased fill tile by tile into the raster and marks the cached
 * bounds dirty; the next RasterBounds call measures the content again and caches the result under
 * the mutex.
 */
#include "document/model/DocPath.h"

#include "document/model/DecomposeTransform.h"
#include "document/model/PathTileWalk.h"
#include "document/model/ScratchImages.h"
#include "kernel/Matrix3x3Qt.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Veltrin::Document {

using DataStorage::DataChannel;
using DataStorage::PlanePool;

namespace {

IRect contentBoundsOf(const DataChannel& c)
{
    if (c.width() < 1 || c.height() < 1)
        return {};
    const IRect b = c.contentBounds(c.rect());
    return b.isEmpty() ? IRect() : b;
}

IRect roundOut(const DRect& r)
{
    // Near edges go down and far edges up, so a pixel covered in part is included: 0.75 to 10.2
    // becomes 0 to 11.
    return {int(std::floor(r.left)), int(std::floor(r.top)), int(std::ceil(r.right)), int(std::ceil(r.bottom))};
}

} // namespace

// ---- sDataHolder ----

DocPath::sDataHolder::sDataHolder() : paths(new DataStorage::VPaths(QStringLiteral("DocPath"))) {}

DocPath::sDataHolder::sDataHolder(const sDataHolder& other)
    : RefCounted<MultiThreadedLocks>(), Tagged(), paths(other.paths), params(other.params), position(other.position),
      raster(other.raster)
{
    // The flag and the cached rectangle are taken under other's lock, so they match even while
    // another thread settles the bounds there. Relaxed order is enough, as no other thread can see
    // the new object yet.
    std::lock_guard<std::mutex> lock(other.boundsMutex_);
    rasterBoundsDirty_.store(other.RasterBoundsDirty(), std::memory_order_relaxed);
    rasterBounds_ = other.rasterBounds_;
}

IRect DocPath::sDataHolder::RasterBounds() const
{
    std::lock_guard<std::mutex> lock(boundsMutex_);
    // Checked under the lock, so of several readers arriving together one measures the raster and
    // the rest take its result.
    if (rasterBoundsDirty_.load(std::memory_order_acquire)) {
        rasterBounds_ = contentBoundsOf(raster);
        rasterBoundsDirty_.store(false, std::memory_order_release);
    }
    return rasterBounds_;
}

LayerTransform DocPath::sDataHolder::Transform(PlanePool& context) const
{
    LayerTransform t;
    const DRect b = paths ? paths->BoundingRect(context) : DRect();
    if (!b.isEmpty()) {
        t.SetParams(params);
        t.SetPlacement(position, DPoint{b.width(), b.height()});
    }
    return t;
}

void DocPath::sDataHolder::Render(PlanePool& context, IRegion* changed)
{
    // The raster changes below; its cached bounds go with it.
    SetRasterBoundsDirty();
    const IRect whole = raster.rect();
    const DRect B = paths ? paths->BoundingRect(context) : DRect();

    LayerTransform P;
    IRect R;
    if (!B.isEmpty()) {
        P.SetParams(params);
        // Just the fraction of the position enters the drawing, since raster pixel (0, 0) stands
        // for floor(position): 12.75 places the path at 0.75, and a move by whole pixels needs no
        // redraw.
        P.SetPlacement(DPoint{position.x - std::floor(position.x), position.y - std::floor(position.y)},
                       DPoint{B.width(), B.height()});
        R = roundOut(P.Map(B));
        R.left = std::max(R.left, 0);
        R.top = std::max(R.top, 0);
    }
    if (R.isEmpty()) {
        // Nothing of the path falls on the raster: whatever it showed goes.
        if (!whole.isEmpty())
            raster.fill(whole, nullptr);
        if (changed)
            *changed = whole.isEmpty() ? IRegion() : IRegion(whole);
        return;
    }

    // Based on the extent before the raster may be replaced, so that changed also covers pixels
    // that disappear with the old one.
    IRegion clear(whole);
    clear.subtract(R);

    // The raster holds R at R's own coordinates, so its size follows R's far
    // edges; a raster somewhat larger than that is kept.
    const ISize target = KeptRasterSize({R.right, R.bottom}, raster.size());
    if (!(target == raster.size()))
        raster = DataChannel(target, raster.type());

    QImage& scratch = RenderScratchImage(R.width(), R.height());
    QPainter painter(&scratch);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    PathTileWalk walk;
    walk.image = &scratch;
    walk.painter = &painter;
    walk.area = R;
    walk.toRaster = P.matrix;
    walk.fromRaster = P.inverse;
    walk.path = &paths->CombinedPath(context);
    walk.skipMissedFill = true;
    const IRegion drawn = WalkPathTiles(
        walk,
        [&](const IRect& T) {
            painter.fillPath(*walk.path, Qt::white);
            DataStorage::setData(raster, T, scratch.constBits(), unsigned(scratch.bytesPerLine()));
        },
        clear);
    painter.end();

    if (changed) {
        *changed = drawn;
        changed->unite(clear);
    }
    // Tiles just drawn are taken out, or the fill would wipe them.
    clear.subtract(drawn);
    for (const IRect& r : clear.rects())
        raster.fill(r, nullptr);
}

// ---- DocPath ----

DocPath::DocPath() : data_(new sDataHolder()) { setObjectName(QStringLiteral("DocPath")); }

DocPath::DocPath(const DocPath& other)
    : Scriptable(other), id_(other.id_), name_(other.name_), data_(other.data_), thumbnails_(other.thumbnails_)
{}

IRect DocPath::RasterBounds() const { return data_ ? data_->RasterBounds() : IRect(); }

void DocPath::Translate(double dx, double dy)
{
    // The copy constructor takes the flag over, so a private copy made next starts dirty too.
    data_->SetRasterBoundsDirty();
    sDataHolder* h = DataForChange();
    h->position = {h->position.x + dx, h->position.y + dy};
}

void DocPath::RenderTransformed(const DocPath& source, const LayerTransform& T, PlanePool& context)
{
    if (T.size.x <= 0 || T.size.y <= 0)
        return;
    const sDataHolder& S = *source.Data();
    const LayerTransform P = S.Transform(context);
    const double w = P.size.x, h = P.size.y;

    data_->SetRasterBoundsDirty();
    sDataHolder* holder = DataForChange();

    // T's matrix preceded by a translation by minus T's position.
    const Matrix3x3& M = T.matrix;
    Matrix3x3 A = M;
    A.m31 = M.m31 - T.position.x * M.m11 - T.position.y * M.m21;
    A.m32 = M.m32 - T.position.x * M.m12 - T.position.y * M.m22;
    A.m33 = M.m33 - T.position.x * M.m13 - T.position.y * M.m23;
    const Matrix3x3 R = P.matrix * A;

    // Renderers may be handed "DirectXForm" through the context; nothing
    // stores it, so the parameters are always derived.
    (void)context.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, false);
    if (T.IsPureRotation()) {
        // A pure rotation adds to the angle and leaves the other parameters exactly as they were,
        // with no rounding from a decomposition.
        holder->params = S.params;
        holder->params.angle = S.params.angle + T.angle;
    } else {
        const double hw = P.halfSize.x, hh = P.halfSize.y;
        Matrix3x3 moved = R;
        // Row three becomes the image of the centre (hw, hh), so the matrix is split about the
        // centre. The translation found there is not used, as the position comes from the mapped
        // box.
        moved.m31 = hw * R.m11 + hh * R.m21 + R.m31;
        moved.m32 = hw * R.m12 + hh * R.m22 + R.m32;
        moved.m33 = hw * R.m13 + hh * R.m23 + R.m33;
        sDecomposedTransform d;
        // The result is not tested: if the split fails, the record keeps its identity scales,
        // shears and angle.
        DecomposeTransform(moved, d);
        holder->params = d.Params();
    }
    DRect box;
    MapRectBounds(R, DRect(0, 0, w, h), box);
    holder->position = {box.left, box.top};
    holder->Render(context, nullptr);
    holder->SetRasterBoundsDirty();
}

void DocPath::Validate(const DocumentData&, int) { RasterBounds(); }

} // namespace Veltrin::Document
