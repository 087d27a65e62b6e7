/*
 * Holds a layer's pixels as a plane that may be null and keeps its derived state in step with
 * them. Replacing the plane, handing it out for change or multiplying the mask into its alpha
 * invalidates the layer, and validation later works out the bounds and clears the change flags.
 */
#include "document/RasterLayer.h"

#include "datastorage/DataProcessing_mul.h"
#include "datastorage/RunProcessing.h"
#include "document/LayerVisitor.h"

#include <cmath>

namespace Veltrin::Document {

RasterLayer::RasterLayer() { setObjectName(QStringLiteral("RasterLayer")); }

void RasterLayer::UpdateExtent(const IRect* changed) const { ComputeExtentOfPlane(pixels_.get(), changed); }

const DataStorage::PixelPlane& RasterLayer::Pixels() const { return HolderPixels(pixels_.get()); }

void RasterLayer::ValidatePixels(int flags)
{
    // Bit 0 makes the work conditional: with flags 1 and PixelsChanged clear nothing happens,
    // while flags 0 goes on regardless.
    if ((flags & 1) && !(Flags() & PixelsChanged))
        return;
    Bounds();
    ClearFlags(PixelsChanged | ValidationClip);
}

void RasterLayer::Validate(const DocumentData&, int flags)
{
    ValidateBase(flags);
    ValidatePixels(flags);
}

void RasterLayer::ApplyMask()
{
    const DataStorage::DataChannel* mask = Mask().get();
    if (!mask || !pixels_ || !pixels_->hasChannel(DataStorage::kChAlpha))
        return;
    pixels_.Detach();
    DataStorage::DataChannel* alpha = pixels_->writableChannel(DataStorage::kChAlpha);
    // Each position is floored before subtracting: a mask at 10.6 over a layer at 4.2 gives 10 - 4
    // = 6.
    const IPoint offset{int(std::floor(MaskPosition().x)) - int(std::floor(Position().x)),
                        int(std::floor(MaskPosition().y)) - int(std::floor(Position().y))};
    DataStorage::DataProcessingRef mul = DataStorage::MakeDataProcessing_mul(alpha->type(), alpha->type(), mask->type());
    DataStorage::OutputRecord out{alpha, IRegion(pixels_->rect())};
    DataStorage::RunProcessing(*mul, out, DataStorage::InputRecord{alpha, {0, 0}},
                               DataStorage::InputRecord{mask, offset});
    Invalidate();
}

void RasterLayer::Accept(LayerVisitor& visitor) const { visitor.VisitRaster(*this); }

void RasterLayer::SetPixels(PlanePtr pixels)
{
    Invalidate();
    // A plane without area is stored as null, so an empty layer has one form.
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
