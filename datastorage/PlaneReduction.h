#pragma once
// Halving a plane rectangle channel by channel, optionally weighting the
// other channels by Alpha, with progress in named stages.
#include "datastorage/PixelPlane.h"

#include <QString>
#include <map>

namespace Veltrin::DataStorage {

class BaseProgressData;

// Shares of named progress stages.
class StageWeights {
public:
    void add(const QString& name, double weight);
    // weight / total (total 0 counts as 1); 0 for an unknown name.
    double share(const QString& name) const;

private:
    std::map<QString, double> weights_;
    double total_ = 0;
};

// dstRect must be the exact half of srcRect (see downsampleChannel2x).
// Returns true on success or nothing to do, false on refusal or cancel.
bool downsamplePlane2x(PixelPlane& dst, IRect dstRect, const PixelPlane& src, IRect srcRect, bool weightByAlpha,
                       BaseProgressData* progress = nullptr);
// The name other modules use for the same reduction.
inline bool mergePlaneWithAlpha(PixelPlane& dst, IRect dstRect, const PixelPlane& src, IRect srcRect,
                                bool weightByAlpha, BaseProgressData* progress = nullptr)
{
    return downsamplePlane2x(dst, dstRect, src, srcRect, weightByAlpha, progress);
}

// output (float) = colour / max * alpha over the rectangle.
bool premultiplyByAlpha(ChannelType type, const IRect& r, BaseProgressData* progress, const DataChannel& color,
                        const DataChannel& alpha, DataChannel& output);
// output (type) = clamp(colour / alpha, 0, 1) * max; 0 where alpha is about 0.
bool unpremultiplyByAlpha(ChannelType type, const IRect& r, BaseProgressData* progress, const DataChannel& color,
                          const DataChannel& alpha, DataChannel& output);

} // namespace Veltrin::DataStorage
