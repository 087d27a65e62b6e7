#pragma once
// Applying a filter only where the strokes ask for it: two planes mixed
// pixel by pixel by the mix map, and the drivers that the stroke-aware
// filters call from their evaluation. Red areas (mix 0) take the blurry
// image, blue areas (mix 1) the sharp one.
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "datastorage/Region.h"

#include <functional>

namespace Veltrin {

class DataUtils;

// B <- A + (B - A) * mix (swap false) or B <- B + (A - B) * mix (swap true)
// over the region, per colour channel of A. Alpha-aware (premultiplied mix,
// alpha mixed too) only when both planes have alpha and A's is not
// uniformly opaque. A mix map that does not match the planes counts as 1.0
// everywhere. False when cancelled.
bool interpolateByMap(DataUtils& utils, const IRegion& region, const DataStorage::PixelPlane& a,
                      DataStorage::PixelPlane& b, bool swap, DataStorage::BaseProgressData* progress);

// Lowers the plane's alpha by the mix map: alpha * (1 - mix), or 1 - mix in
// a new alpha channel when the plane has none. False when cancelled.
bool alphaFromMixmap(DataUtils& utils, DataStorage::PixelPlane& plane, DataStorage::BaseProgressData* progress);

// The plane Gaussian blur for the sample type (-1, -2, -3, -4) over the
// whole plane, every channel, alpha-weighted. False when cancelled or when
// the blur failed; other types do nothing (true).
bool blurPlaneByType(DataStorage::ChannelType type, const DataStorage::PixelPlane& source,
                     DataStorage::PixelPlane& destination, float sigma, DataStorage::BaseProgressData* progress,
                     bool clamp);

// The deblur mode: brings the mix map up to date, pre-blurs the source by
// the Defocus amount where the strokes are red (cached), and blends source
// and result into `result`. False when cancelled or when the mix map was
// not made.
bool applyDeblurThroughMixmap(DataUtils& utils, const IRegion& region, const DataStorage::PixelPlane& source,
                              DataStorage::PixelPlane& result, bool swap, DataStorage::BaseProgressData* progress);

// The effect answers false when it stopped early (cancelled) and throws on
// a failure (std::bad_alloc and the like), as a filter's Evaluate does.
using MixmapEffect = std::function<bool(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                                        const IRegion& region)>;

// Motion and radial blur: brings the mix map up to date, runs the effect on
// a copy of the source whose alpha is lowered where the strokes are blue
// (protected areas do not smear into the blur), and blends. The lowered
// alpha only weights the effect: the destination ends with the source's
// alpha, or with none when the source has none. False when cancelled, when
// the mix map was not made or when the effect answered false; what the
// effect throws reaches the caller.
bool applyEffectThroughMixmap(DataUtils& utils, const IRegion& region, const DataStorage::PixelPlane& source,
                              DataStorage::PixelPlane& destination, bool swap,
                              DataStorage::BaseProgressData* progress, const MixmapEffect& effect);

} // namespace Veltrin
