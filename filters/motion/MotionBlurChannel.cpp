/*
 * Blurs one rectangle of tiled channels by copying the source reach into flat scratch memory,
 * running the kernel over it and copying the result back. One entry takes a single channel and may
 * convert its sample type; the other takes colours with their alpha through one kernel pass and
 * does not convert. Destinations are written only after the kernel has succeeded, so a cancelled
 * or throwing kernel leaves them as they were.
 */
#include "filters/motion/MotionBlurChannel.h"

#include "filters/motion/MotionBlurKernel.h"

#include <stdexcept>

namespace Veltrin::Filters {

namespace {

SampleType sampleTypeOf(DataStorage::ChannelType t)
{
    switch (t) {
    case DataStorage::kTypeU8: return SampleType::U8;
    case DataStorage::kTypeU16: return SampleType::U16;
    case DataStorage::kTypeFloat: return SampleType::F32;
    case DataStorage::kTypeDouble: return SampleType::F64;
    default: throw std::invalid_argument("blur: channel of a user element type");
    }
}

std::size_t sizeOf(SampleType t)
{
    return t == SampleType::U8 ? 1 : t == SampleType::U16 ? 2 : t == SampleType::F32 ? 4 : 8;
}

// Full scale of a type, with 1.0 for both floating-point types. From 8 to 16 bits the factor is
// 65535 / 255 = 257, so 128 becomes 32896.
float maxOf(DataStorage::ChannelType t)
{
    return t == DataStorage::kTypeU8 ? 255.0f : (t == DataStorage::kTypeU16 ? 65535.0f : 1.0f);
}

} // namespace

bool motionBlurChannelRect(const DataStorage::DataChannel& src, DataStorage::DataChannel& dst, const IRect& rect0,
                           float angleDegrees, float length, const KernelProgress& progress,
                           MotionChannelScratch* scratch)
{
    MotionChannelScratch local;
    if (!scratch)
        scratch = &local;
    const IRect rect = rect0.intersected(dst.rect()).intersected(src.rect());
    if (rect.isEmpty())
        return true;
    const KernelRect kr{rect.left, rect.top, rect.right, rect.bottom};
    // Length 20 gives a box radius of 10 and so a reach 13 pixels larger on every side. The reach
    // is cut at the image border, where the kernel repeats the edge samples.
    const KernelRect reach = motionReach(kr, length).intersected({0, 0, src.width(), src.height()});

    const SampleType inType = sampleTypeOf(src.type()), outType = sampleTypeOf(dst.type());
    const std::size_t inSize = sizeOf(inType), outSize = sizeOf(outType);
    void* in = scratch->source.get(std::size_t(reach.area()) * inSize);
    // The row step here is in bytes, while the strides handed to the kernel count samples.
    getData(src, IRect(reach.left, reach.top, reach.right, reach.bottom), in,
            unsigned(std::size_t(reach.width()) * inSize));
    void* out = scratch->result.get(std::size_t(kr.area()) * outSize);

    SampleTarget target{out, outType, rect.width()};
    // A destination of another sample type gets the values on its own scale.
    if (src.type() != dst.type()) {
        target.scaled = true;
        target.scale = maxOf(dst.type()) / maxOf(src.type());
    }
    target.rule = StoreRule::RoundHalfAway;
    const SampleArea area{in, inType, reach.width(), reach};
    if (!motionBlurRectSamples(area, kr, angleDegrees, length, target, progress, &scratch->rotated))
        return false;
    setData(dst, rect, out, unsigned(std::size_t(rect.width()) * outSize));
    return true;
}

bool motionBlurPremultipliedRect(const DataStorage::DataChannel* const* src, DataStorage::DataChannel* const* dst,
                                 int n, const IRect& rect0, float angleDegrees, float length,
                                 const KernelProgress& progress, MotionChannelScratch* scratch)
{
    // The kernel needs at least one colour and the alpha, and the fixed arrays below hold 8
    // entries.
    if (n < 2 || n > 8)
        throw std::invalid_argument("blur: premultiplied channel count out of range");
    MotionChannelScratch local;
    if (!scratch)
        scratch = &local;
    // A null destination sets no limit here; its channel is still read, because the kernel needs
    // the alpha even when nobody wants it stored.
    IRect rect = rect0.intersected(src[0]->rect());
    for (int k = 0; k < n; ++k)
        if (dst[k])
            rect = rect.intersected(dst[k]->rect());
    if (rect.isEmpty())
        return true;
    const KernelRect kr{rect.left, rect.top, rect.right, rect.bottom};
    const KernelRect reach = motionReach(kr, length).intersected({0, 0, src[0]->width(), src[0]->height()});
    const IRect reachRect(reach.left, reach.top, reach.right, reach.bottom);
    const SampleType type = sampleTypeOf(src[0]->type());
    const std::size_t size = sizeOf(type);
    // The lists grow but never shrink, so buffers from earlier calls are reused. Each channel
    // needs its own buffer because the kernel reads all of them together.
    if (scratch->sources.size() < std::size_t(n))
        scratch->sources.resize(std::size_t(n));
    if (scratch->results.size() < std::size_t(n))
        scratch->results.resize(std::size_t(n));
    SampleArea areas[8];
    SampleTarget targets[8];
    for (int k = 0; k < n; ++k) {
        void* in = scratch->sources[std::size_t(k)].get(std::size_t(reach.area()) * size);
        getData(*src[k], reachRect, in, unsigned(std::size_t(reach.width()) * size));
        areas[k] = SampleArea{in, type, reach.width(), reach};
        // A channel without a destination keeps this empty target, and the kernel skips storing
        // where data is null.
        targets[k] = SampleTarget{};
        if (dst[k]) {
            // The kernel stores this pass in the source's sample type without scaling, so a
            // differing destination is refused before anything is written.
            if (dst[k]->type() != src[0]->type())
                throw std::invalid_argument("blur: premultiplied result of another type");
            targets[k].data = scratch->results[std::size_t(k)].get(std::size_t(kr.area()) * size);
            targets[k].type = type;
            targets[k].stride = rect.width();
        }
    }
    if (!motionBlurPremultipliedSamples(areas, n, kr, angleDegrees, length, targets, progress, &scratch->rotated))
        return false;
    for (int k = 0; k < n; ++k)
        if (dst[k])
            setData(*dst[k], rect, targets[k].data, unsigned(std::size_t(rect.width()) * size));
    return true;
}

} // namespace Veltrin::Filters
