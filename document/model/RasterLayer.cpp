/*
 * Keeps a layer's samples in a plane that other holders may share, and draws, masks or swaps that
 * plane. Code that writes samples first makes sure no other holder sees them: drawing reuses the
 * plane only when this layer is its sole holder, and masking detaches it. Changes to the plane go
 * with Invalidate, while a plain move sets just the position and a flag.
 */
#include "document/model/RasterLayer.h"

#include "datastorage/DataProcessing_mul.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/ProgressData.h"
#include "document/model/LayerVisitor.h"
#include "document/model/TransformRendering.h"
#include "document/resample/ResampleDispatch.h"

#include <cmath>

namespace Veltrin::Document {

RasterLayer::RasterLayer() { setObjectName(QStringLiteral("RasterLayer")); }

void RasterLayer::UpdateExtent(const IRect* changed) const { ComputeExtentOfPlane(pixels_.get(), changed); }

const DataStorage::PixelPlane& RasterLayer::Pixels() const { return HolderPixels(pixels_.get()); }

void RasterLayer::Translate(DPoint offset)
{
    SetPosition(Position().x + offset.x, Position().y + offset.y);
    AddFlags(PixelsChanged);
}

void RasterLayer::RenderTransformed(const Layer* source, const LayerTransform& placement, ISize,
                                    RenderContext* context, int renderFlags, DataStorage::BaseProgressData* progress)
{
    if (!source || placement.size.x <= 0 || placement.size.y <= 0)
        return;
    AddFlags(PixelsChanged);
    // The source may be this very layer, so its plane, bounds and transform are all read before
    // the position or the plane is replaced below.
    const DataStorage::PixelPlane& from = source->Pixels();
    // The source plane stays alive while it is drawn, even when it is ours.
    const PlanePtr keep = &from == pixels_.get() ? pixels_ : PlanePtr();
    const IRect bounds = source->Bounds();
    const Matrix3x3 R = PlacementMap(source->Transform(context).matrix, placement);
    // An empty source skips the geometry calculation and takes the default result, which the check
    // below handles like a placement that leaves no area.
    const TransformedPlane g =
        bounds.isEmpty() || from.width() < 1 ? TransformedPlane{} : TransformedPlaneGeometry(bounds, R);
    if (g.isEmpty()) {
        SetPosition(g.position.x, g.position.y);
        return;
    }
    const IRect destRect = g.destRect();
    const DataStorage::PixelFormat format = from.pixelFormat(0x7FFFFFFE);
    // Only a private plane of the right size and of the source's format
    // takes the samples; anything else would mix sample types or reach
    // another holder.
    const bool reuse = pixels_ && pixels_.get() != &from && pixels_->refCount() == 1 &&
                       pixels_->width() == g.size.width && pixels_->height() == g.size.height &&
                       pixels_->pixelFormat(0x7FFFFFFE) == format;
    PlanePtr fresh;
    DataStorage::PixelPlane* target = nullptr;
    if (reuse) {
        target = pixels_.get();
        // Resampling is given only destRect, so alpha from an earlier drawing would otherwise stay
        // visible around the new one.
        if (DataStorage::DataChannel* alpha = target->writableChannel(DataStorage::kChAlpha))
            ClearOutside(*alpha, destRect);
    } else {
        fresh = PlanePtr(new DataStorage::PixelPlane(format, g.size, from.profile()));
        target = fresh.get();
    }
    ResamplePlane(from, *target, destRect, ResampleRecord(R, {g.box.left - g.offset.x, g.box.top - g.offset.y}),
                  InterpolationKindForFlags(renderFlags), progress);
    Invalidate();
    if (progress && progress->isCancelled())
        return;
    // The swap waits until resampling is done and not cancelled; a cancelled run drops the fresh
    // plane and leaves the former one in place.
    if (fresh)
        SetPixels(std::move(fresh));
    SetPosition(g.position.x, g.position.y);
}

void RasterLayer::ApplyMask()
{
    const DataStorage::DataChannel* mask = Mask().get();
    if (!mask || !pixels_ || !pixels_->hasChannel(DataStorage::kChAlpha))
        return;
    // Detaching comes before the channel is fetched, so that alpha points into this layer's own
    // copy and the product does not reach clones that share the plane.
    pixels_.Detach();
    DataStorage::DataChannel* alpha = pixels_->writableChannel(DataStorage::kChAlpha);
    // Each position is floored on its own, so the offset counts whole canvas pixels: a mask at
    // 12.2 over pixels at 10.7 gives 12 - 10 = 2, where flooring the difference of 1.5 would give
    // 1.
    const IPoint offset{int(std::floor(MaskPosition().x)) - int(std::floor(Position().x)),
                        int(std::floor(MaskPosition().y)) - int(std::floor(Position().y))};
    DataStorage::DataProcessingRef mul =
        DataStorage::MakeDataProcessing_mul(alpha->type(), alpha->type(), mask->type());
    // Alpha is both the first input and the output, so the product is written in place.
    DataStorage::OutputRecord out{alpha, IRegion(pixels_->rect())};
    DataStorage::RunProcessing(*mul, out, DataStorage::InputRecord{alpha, {0, 0}},
                               DataStorage::InputRecord{mask, offset});
    Invalidate();
}

void RasterLayer::Accept(LayerVisitor& visitor) const { visitor.VisitRaster(*this); }

void RasterLayer::SetPixels(PlanePtr pixels)
{
    // A plane without area is stored as null, so other methods need to test only the pointer
    // before they use the plane.
    Invalidate();
    if (pixels && (pixels->width() < 1 || pixels->height() < 1))
        pixels.reset();
    pixels_ = std::move(pixels);
}

RasterLayer::PlanePtr& RasterLayer::PixelsForChange()
{
    Invalidate();
    return pixels_;
}

} // namespace Veltrin::Document
