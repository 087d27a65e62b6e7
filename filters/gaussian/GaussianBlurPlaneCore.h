#pragma once
// The plane Gaussian blur over a plane's channels, reached through a small
// view so it does not depend on how planes hold them.

#include "datastorage/ChannelTypes.h"
#include "datastorage/DataChannel.h"

#include <functional>

namespace Veltrin::DataStorage {
class BaseProgressData;
}

namespace Veltrin::Filters {

struct GaussianPlaneView {
    // Channel of an id for reading, null when absent.
    std::function<const DataStorage::DataChannel*(DataStorage::ChannelId)> channel;
    // Channel of an id for writing (detached from sharing first); only asked
    // for ids that channel() reports present.
    std::function<DataStorage::DataChannel&(DataStorage::ChannelId)> writable;
};

// See gaussianBlurPlane. T is the sample type of every channel involved.
template <class T>
void gaussianBlurPlaneCore(const GaussianPlaneView& src, const GaussianPlaneView& dst, bool samePlane, float sigmaX,
                           float sigmaY, const IRect& area, DataStorage::ChannelSet mask, const IRect& bounds,
                           DataStorage::BaseProgressData* progress, bool clamp, bool alphaWeighting);

} // namespace Veltrin::Filters
