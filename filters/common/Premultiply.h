#pragma once
// Premultiplication by alpha and its inverse, the pair every blur kernel wraps
// around its work when a plane carries a varying alpha: colours are weighted
// by their coverage before averaging and divided by the averaged coverage
// afterwards, so transparent pixels give no dark fringe.

#include "filters/common/PremultiplySamples.h"

#include <cstddef>
#include <cstdint>

namespace Veltrin::Detail {
template <class T>
class tRegion;
}
namespace Veltrin::DataStorage {
class PixelPlane;
class BaseProgressData;
}

namespace Veltrin::Filters {

// ---- Row cores (plain buffers) ----

// out = colour x alpha, both read on their 0..1 scale, written in TOut's scale.
template <class TIn, class TOut>
void premultiplyRow(const TIn* colour, const TIn* alpha, TOut* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = fromUnit<TOut>(toUnit(colour[i]) * toUnit(alpha[i]));
}

// out = colour / alpha kept within 0..1 of TOut's scale; 0 where alpha is 0
// (or not a number), so fully transparent pixels come out black, never NaN.
template <class TIn, class TOut>
void unpremultiplyRow(const TIn* colour, const TIn* alpha, TOut* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const float a = toUnit(alpha[i]);
        float v = 0.0f;
        if (a > 0.0f) {
            v = toUnit(colour[i]) / a;
            v = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
        }
        out[i] = fromUnit<TOut>(v);
    }
}

// ---- Plane level ----
// Both copy src's Alpha (ChannelId 13) to dst over the region, converting to
// dst's sample type, then write every other channel of `channels` present in
// both planes: premultiplied (colour x alpha) or unpremultiplied (colour /
// alpha, 0 where alpha is 0, at most the type's maximum). The planes may
// differ in sample type; dst may be src. A set cancel flag stops between
// channels. Channels without a partner in the other plane are skipped.
void PremultiplyAlpha(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                      const Detail::tRegion<int>& region, std::uint32_t channels,
                      DataStorage::BaseProgressData* progress);
void UnpremultiplyAlpha(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                        const Detail::tRegion<int>& region, std::uint32_t channels,
                        DataStorage::BaseProgressData* progress);

// Spellings used by the lens-blur code.
inline void premultiplyAlpha(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                             const Detail::tRegion<int>& region, std::uint32_t channels,
                             DataStorage::BaseProgressData* progress)
{
    PremultiplyAlpha(src, dst, region, channels, progress);
}
inline void unpremultiplyAlpha(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                               const Detail::tRegion<int>& region, std::uint32_t channels,
                               DataStorage::BaseProgressData* progress)
{
    UnpremultiplyAlpha(src, dst, region, channels, progress);
}

} // namespace Veltrin::Filters
