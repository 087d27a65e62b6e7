#pragma once
// The frame shared by the motion and radial blurs: one blur per rectangle of
// a region, honouring alpha. A uniform alpha is copied and only the colours
// are blurred; a varying alpha is blurred premultiplied: by the compute's
// own one-pass path when it has one and the planes' channels share one
// sample type, otherwise in float scratch planes from the pool that cover
// what the rectangles read.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "datastorage/Region.h"

#include <functional>

namespace Veltrin::Filters {

using RectBlur = std::function<bool(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                                    const IRect& rect, DataStorage::ChannelSet channels)>;
// What the rectangles of work read, for the premultiplied source.
using ReadReach = std::function<IRegion(const IRegion& work)>;

// work is the region clipped to the destination; each rectangle takes
// stageWeight of the progress. onePass (may be empty) blurs the
// colours of the set premultiplied by src's alpha, with the alpha, straight
// from src into dst. False when refused, failed or cancelled.
bool blurRectsWithAlpha(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& work,
                        double stageWeight, DataStorage::PlanePool& pool, DataStorage::BaseProgressData* progress,
                        const ReadReach& reach, const RectBlur& blur, const RectBlur& onePass = {});

} // namespace Veltrin::Filters
