/*
 * Runs the lens blur on storage-backed planes by wrapping them in the plane interface and handing
 * a job to runLensBlur(). calcLensBlur() is the entry: it refreshes the luminance cache, settles
 * what happens to alpha, and then blurs either the source directly or a premultiplied float copy
 * from the pool. runOnPlanes() builds the job with its adapters, and copyChannelRegion() moves
 * single channels between planes whose sample types may differ. Pixel rectangles use the same
 * coordinates in the source, the destination and the pool planes.
 */
#include "filters/lens/LensBlurPlane.h"

#include "datastorage/ChannelTypes.h"
#include "datastorage/DataChannel.h"
#include "filters/common/PremultiplyChannels.h"
#include "filters/lens/LensBlurCompute.h"

#include <cassert>
#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

IRect toIRect(const LensRect& r) { return IRect(r.left, r.top, r.right, r.bottom); }

// Looks up the channel pointers once, so that concurrent reads need only an array access. It
// borrows the plane, which has to outlive it and keep its channels meanwhile.
class PlaneSource : public LensPlaneAccess {
public:
    explicit PlaneSource(const PixelPlane& p) : plane_(p)
    {
        // The plane is not asked for id 31; that slot stays null, and read() throws for it as for
        // any absent channel.
        for (int id = 0; id < 32; ++id)
            channels_[id] = id < 31 ? p.channel(id) : nullptr;
    }
    int width() const override { return plane_.width(); }
    int height() const override { return plane_.height(); }
    void read(int id, const LensRect& r, void* buffer, std::size_t stride) const override
    {
        if (id < 0 || id >= 32 || !channels_[id])
            throw std::logic_error("lens blur: reading a channel the plane does not have");
        getData(*channels_[id], toIRect(r), buffer, unsigned(stride));
    }
    void write(int, const LensRect&, const void*, std::size_t) override
    {
        throw std::logic_error("lens blur: the source plane is read-only");
    }

private:
    const PixelPlane& plane_;
    std::array<const DataChannel*, 32> channels_{};
};

// Workers write disjoint rectangles, but two rectangles of a region may share
// a storage tile; the copy into the tiles is therefore serialised.
class PlaneTarget : public LensPlaneAccess {
public:
    PlaneTarget(PixelPlane& p, ChannelSet set, ChannelType type) : plane_(p)
    {
        // Adding channels and making them writable changes the plane itself, so it is finished
        // here before a worker exists. Afterwards write() touches only the stored pointers, and
        // ids outside the set keep a null pointer and are refused.
        for (int id = 0; id < 31; ++id) {
            if (!(set & channelBit(id)))
                continue;
            if (!p.hasChannel(id))
                p.addChannel(id, type);
            channels_[id] = p.writableChannel(id); // made private here, on one thread
        }
    }
    int width() const override { return plane_.width(); }
    int height() const override { return plane_.height(); }
    void read(int, const LensRect&, void*, std::size_t) const override
    {
        throw std::logic_error("lens blur: the destination is not read");
    }
    void write(int id, const LensRect& r, const void* buffer, std::size_t stride) override
    {
        if (id < 0 || id >= 32 || !channels_[id])
            throw std::logic_error("lens blur: writing a channel outside the set");
        std::lock_guard<std::mutex> lock(mutex_);
        setData(*channels_[id], toIRect(r), buffer, unsigned(stride));
    }

private:
    PixelPlane& plane_;
    std::array<DataChannel*, 32> channels_{};
    std::mutex mutex_;
};

// Forwards to a progress object without checking for null; runOnPlanes() leaves the adapter out of
// the job when there is no progress object.
class ProgressAdapter : public LensProgress {
public:
    explicit ProgressAdapter(BaseProgressData* p) : p_(p) {}
    bool cancelled() const override { return p_->isCancelled(); }
    void setTotal(int total) override { p_->setTotal(total); }
    void step() override { p_->Step(); }

private:
    BaseProgressData* p_;
};

// The one sample type of the channels of the set, 0 when they differ.
ChannelType commonType(const PixelPlane& p, ChannelSet set)
{
    // An empty set also ends with 0, as no channel ever replaces this start value.
    ChannelType type = 0;
    for (int id = 0; id < 31; ++id) {
        if (!(set & channelBit(id)))
            continue;
        const ChannelType t = p.channelTypeOf(id);
        if (type == 0)
            type = t;
        else if (t != type)
            return 0;
    }
    return type;
}

bool runOnPlanes(const PixelPlane& src, PixelPlane& dst, const PixelPlane* luminance, ChannelSet set,
                 ChannelType type, const IRegion& region, const LensBlurParams& params,
                 const MarkupValHelper& strength, int level, BaseProgressData* progress, int maxThreads,
                 LensWorkspaceCache* workspaces)
{
    LensBlurJob job;
    switch (type) {
    case kTypeU8: job.sampleType = LensSampleType::U8; break;
    case kTypeU16: job.sampleType = LensSampleType::U16; break;
    case kTypeFloat: job.sampleType = LensSampleType::Float; break;
    default: return false;
    }
    // The job holds plain pointers to these adapters, the strength object and the progress
    // adapter. They are locals or caller-owned and stay valid until this function returns, so
    // nothing may keep the job beyond the run.
    PlaneSource source(src);
    PlaneTarget target(dst, set, type);
    std::unique_ptr<PlaneSource> lum;
    // Without a Gray channel the job gets a null luminance pointer. calcLensBlur() fills the cache
    // whenever LightBokeh is above 0, so the prepass that reads luminance has one.
    if (luminance && luminance->hasChannel(kChGray))
        lum = std::make_unique<PlaneSource>(*luminance);
    ProgressAdapter adapter(progress);
    job.source = &source;
    job.destination = &target;
    job.luminance = lum.get();
    job.channels = std::int32_t(set);
    for (const IRect& r : region.rects())
        job.region.push_back({r.left, r.top, r.right, r.bottom});
    job.params = params;
    job.strength = &strength;
    job.level = level;
    job.progress = progress ? &adapter : nullptr;
    job.maxThreads = maxThreads;
    job.workspaces = workspaces;
    return runLensBlur(job);
}

// Copies one channel over the region, converting through the 0..1 scale
// (integers to float divide by the maximum, float to integers multiply and
// round); the channel is added to the target when missing.
template <class T>
float unitOf(T v)
{
    if constexpr (std::is_floating_point_v<T>)
        return float(v);
    else
        return float(v) / float(std::numeric_limits<T>::max());
}

template <class T>
T fromUnit(float v)
{
    // Float targets are not clamped, so values below 0 or above 1 survive a float to float copy.
    if constexpr (std::is_floating_point_v<T>)
        return T(v);
    else {
        const float m = float(std::numeric_limits<T>::max());
        // The half is added before the clamp and the cast truncates, which together round to
        // nearest. For 8 bits, 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, which the clamp
        // brings back to 255 before the cast could overflow.
        return T(std::clamp(v * m + 0.5f, 0.0f, m));
    }
}

template <class S, class D>
void convertRect(const DataChannel& from, DataChannel& to, const IRect& r)
{
    // Both buffers are packed without row padding, so each stride is just the width times its own
    // sample size. The rectangle must lie inside both planes and not be empty, which
    // copyChannelRegion() sees to.
    const std::size_t n = std::size_t(r.width()) * r.height();
    std::vector<S> in(n);
    std::vector<D> out(n);
    getData(from, r, in.data(), unsigned(r.width() * sizeof(S)));
    for (std::size_t i = 0; i < n; ++i)
        out[i] = fromUnit<D>(unitOf(in[i]));
    setData(to, r, out.data(), unsigned(r.width() * sizeof(D)));
}

// Second half of the type dispatch: copyChannelRegion() has fixed the source type S, and this
// picks the target type.
template <class S>
void convertRectTo(const DataChannel& from, DataChannel& to, ChannelType toType, const IRect& r)
{
    switch (toType) {
    case kTypeU8: convertRect<S, unsigned char>(from, to, r); break;
    case kTypeU16: convertRect<S, unsigned short>(from, to, r); break;
    case kTypeFloat: convertRect<S, float>(from, to, r); break;
    default: throw std::logic_error("lens blur: unsupported channel type");
    }
}

// The type argument counts only when the channel has to be added; an existing channel keeps its
// own type and the samples are converted to that. The source plane must have the channel, since
// its pointer is dereferenced unchecked.
void copyChannelRegion(PixelPlane& to, ChannelId id, const PixelPlane& fromPlane, const IRegion& region,
                       ChannelType type)
{
    if (!to.hasChannel(id))
        to.addChannel(id, type);
    const DataChannel& from = *fromPlane.channel(id);
    const ChannelType fromType = fromPlane.channelTypeOf(id);
    const ChannelType toType = to.channelTypeOf(id);
    DataChannel* dst = to.writableChannel(id);
    for (const IRect& r0 : region.rects()) {
        const IRect r = r0.intersected(to.rect()).intersected(fromPlane.rect());
        if (r.isEmpty())
            continue;
        switch (fromType) {
        case kTypeU8: convertRectTo<unsigned char>(from, *dst, toType, r); break;
        case kTypeU16: convertRectTo<unsigned short>(from, *dst, toType, r); break;
        case kTypeFloat: convertRectTo<float>(from, *dst, toType, r); break;
        default: throw std::logic_error("lens blur: unsupported channel type");
        }
    }
}

} // namespace

// The whole source is converted at the same origin, so a luminance pixel has the coordinates of
// its source pixel.
void lensLuminance(const PixelPlane& src, PixelPlane& lum) { lum.convertFrom(src, src.rect(), IPoint{0, 0}); }

bool calcLensBlur(LuminanceCache& cache, const IRegion& region, const PixelPlane& source, const LensBlurParams& raw,
                  PixelPlane& destination, const std::shared_ptr<const MarkupValHelper>& strength, int level,
                  PlanePool& pool, BaseProgressData* progress, int maxThreads, LensWorkspaceCache* workspaces)
{
    if (!strength)
        throw std::invalid_argument("lens blur: no strength object");
    if (source.size() != destination.size())
        throw std::invalid_argument("lens blur: source and destination sizes differ");
    ProgressScope scope(progress);
    assert(isSanitized(raw));
    const LensBlurParams& params = raw;

    // Only level and size are compared, not pixels. A caller whose source changes at the same
    // level and size has to clear() the cache first, or the light spots follow the earlier image.
    if (params.LightBokeh > 0 && (cache.level != level || cache.plane.size() != source.size())) {
        cache.level = level;
        cache.plane = PixelPlane(channelBit(kChGray), kTypeFloat, source.size());
        lensLuminance(source, cache.plane);
    }
    const PixelPlane* luminance = cache.plane.hasChannel(kChGray) ? &cache.plane : nullptr;

    const ChannelSet alpha = channelBit(kChAlpha);
    ChannelSet set = source.channelSet();
    const IRegion clipped = region.intersected(source.rect());
    // Alpha gets its own handling only beside other channels. A plane holding nothing but alpha
    // falls through to the end and is blurred like an ordinary channel.
    if ((set & alpha) && (set & ~alpha)) {
        // With one alpha value everywhere, each neighbour would be weighted alike and
        // premultiplying would cancel out. Alpha is copied and leaves the set, so its sample type
        // need not match the colours, unlike in the varying case.
        if (source.channel(kChAlpha)->isUniform()) {
            copyChannelRegion(destination, kChAlpha, source, clipped, source.channelTypeOf(kChAlpha));
            set &= ~alpha;
        } else {
            const ChannelType type = commonType(source, set);
            if (type != kTypeU8 && type != kTypeU16 && type != kTypeFloat)
                return false;
            // Every sample a kernel reaches must be premultiplied.
            const int d = lensKernelReach(params);
            // The kernels read past the region, so the premultiplied copy has to cover their reach
            // as well, or edge pixels would mix in stale pool contents. With Radius 15 and Creamy
            // 0 the reach is 16, and a 100 x 100 rectangle far from the borders grows to 132 x
            // 132.
            const IRegion work = clipped.expanded(d, d).intersected(source.rect());
            // Both working planes are float whatever the source type, so 8-bit and 16-bit colours
            // are not rounded between premultiplying and dividing again.
            PixelPlane* pmSrc = pool.getPlane("cachePP_pmSrc", kTypeFloat, source.size(), set, true);
            PixelPlane* pmDst = pool.getPlane("cachePP_pmDst", kTypeFloat, destination.size(), set, true);
            for (const IRect& r : work.rects()) {
                // Stopping here leaves the destination untouched, because only the pool plane has
                // been written so far.
                if (progress && progress->isCancelled())
                    return false;
                for (int id = 0; id < 31; ++id)
                    if ((set & channelBit(id)) && id != kChAlpha)
                        premultiplyChannelRect(*source.channel(id), *source.channel(kChAlpha),
                                               *pmSrc->writableChannel(id), r, false);
            }
            // Alpha is blurred along with the colours and later serves as their divisor, so it is
            // needed over the same enlarged area.
            copyChannelRegion(*pmSrc, kChAlpha, source, work, kTypeFloat);
            if (!runOnPlanes(*pmSrc, *pmDst, luminance, set, kTypeFloat, clipped, params, *strength, level, progress,
                             maxThreads, workspaces))
                return false;
            for (const IRect& r : clipped.rects())
                for (int id = 0; id < 31; ++id)
                    if ((set & channelBit(id)) && id != kChAlpha) {
                        // A missing channel is created in the source's type rather than the float
                        // of the working planes.
                        if (!destination.hasChannel(id))
                            destination.addChannel(id, type);
                        // The reverse direction: the blurred colour is divided by the blurred
                        // alpha, not by the original one, because that is the coverage its samples
                        // were gathered with.
                        premultiplyChannelRect(*pmDst->channel(id), *pmDst->channel(kChAlpha),
                                               *destination.writableChannel(id), r, true);
                    }
            // The blurred coverage is the result's alpha.
            copyChannelRegion(destination, kChAlpha, *pmDst, clipped, type);
            // A cancel that arrives during the copy back is still reported as false, even though
            // the loops above ran to their end.
            return !(progress && progress->isCancelled());
        }
    }
    // Reached without alpha, with alpha alone, or with a uniform alpha already copied. Mixed
    // sample types are refused, since a job carries a single type.
    const ChannelType type = commonType(source, set);
    if (type != kTypeU8 && type != kTypeU16 && type != kTypeFloat)
        return false;
    return runOnPlanes(source, destination, luminance, set, type, clipped, params, *strength, level, progress,
                       maxThreads, workspaces);
}

} // namespace Veltrin::Filters
