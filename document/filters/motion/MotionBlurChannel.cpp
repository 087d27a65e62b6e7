/*
 * Blurs one rectangle of a channel through float buffers: the request is cut to both channels,
 * widened to the source area that the blur can reach, read, blurred and stored. The core needs
 * source, rotated and result at the same time, which is why they are separate buffers. The store
 * comes last, so a blur that is cancelled leaves dst unchanged.
 */
#include "document/filters/motion/MotionBlurChannel.h"

#include "document/filters/common/MotionChannelIO.h"
#include "document/filters/motion/MotionBlurKernel.h"

#include <memory>

namespace Veltrin::Document::Filters {

bool motionBlurChannelRect(const DataStorage::DataChannel& src, DataStorage::DataChannel& dst, const IRect& rect0,
                           float angleDegrees, float length, const KernelProgress& progress, MotionChannelScratch* scratch)
{
    MotionChannelScratch local;
    if (!scratch) scratch = &local;
    const IRect rect = rect0.intersected(dst.rect()).intersected(src.rect());
    if (rect.isEmpty()) return true;
    const KernelRect kr{rect.left, rect.top, rect.right, rect.bottom};
    const KernelRect reach = motionReach(kr, length).intersected({0, 0, src.width(), src.height()});
    const std::int64_t rw = reach.width();
    float* in = scratch->source.get(std::size_t(reach.area()));
    readChannelFloat(src, IRect(reach.left, reach.top, reach.right, reach.bottom), in, rw);
    float* out = scratch->result.get(std::size_t(kr.area()));
    const FloatArea area{in, rw, reach};
    if (!motionBlurRectCore(area, kr, angleDegrees, length, out, rect.width(), progress, &scratch->rotated)) return false;
    // A destination of another sample type gets the values on its own scale.
    const auto maxOf = [](int t) { return t == DataStorage::kTypeU8 ? 255.0f : (t == DataStorage::kTypeU16 ? 65535.0f : 1.0f); };
    // The results are still on the source's scale here; going from 8 to 16 bits multiplies by
    // 65535 / 255 = 257, so 255 becomes 65535.
    if (src.type() != dst.type()) {
        const float scale = maxOf(dst.type()) / maxOf(src.type());
        for (std::int64_t i = 0; i < kr.area(); ++i) out[i] *= scale;
    }
    writeChannelFloat(dst, rect, out, rect.width(), StoreRule::RoundHalfAway);
    return true;
}

} // namespace Veltrin::Document::Filters
