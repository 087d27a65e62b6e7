/*
 * Draws the channels of one plane into another tile by tile, using plain fills where it can and
 * sampling the rest. The three public functions forward to drawPlane, which checks the channel
 * types, clips the rectangle, pre-fills it and then walks its tiles. A tile the source does not
 * reach keeps the pre-fill, a tile whose source window is opaque and constant is filled, and the
 * others go to one TileSampler shared by the whole walk. The checks must stay ahead of the first
 * fill, and the pre-fill ahead of the walk, because skipped tiles are left as it made them.
 */
#include "document/resample/PlaneResampler.h"

#include "document/resample/ResampleFrame.h"
#include "document/resample/TileSampler.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Veltrin::Document {

namespace {

using DataStorage::BaseProgressData;
using DataStorage::ChannelId;
using DataStorage::ChannelSet;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using DataStorage::ProgressScope;
using namespace Detail;

constexpr ChannelId kAlpha = DataStorage::kChAlpha;

[[noreturn]] void refuse(ChannelId id, const char* what)
{
    throw std::logic_error(std::string("Plane resampler: channel ") + std::to_string(id) + " " + what);
}

// The resampled channels: colour ids for nearest and bilinear, every id but
// Alpha for bicubic; ascending.
std::vector<ChannelId> resampledIds(const PixelPlane& source, InterpolationKind kind)
{
    const ChannelSet set = kind == InterpolationKind::Bicubic
                               ? source.channelSet(0x7FFFFFFE) & ~DataStorage::channelBit(kAlpha)
                               : source.channelSet(DataStorage::kSetColor);
    // The position in this list, not the channel id, pairs source, destination and background: ids
    // 1 and 3 take background[0] and background[1].
    std::vector<ChannelId> ids;
    for (ChannelId id = 1; id < DataStorage::kMaxChannelSlots; ++id)
        if (set & DataStorage::channelBit(id))
            ids.push_back(id);
    return ids;
}

template <class T, InterpolationKind K>
bool drawPlane(const PixelPlane& sourceIn, PixelPlane& destination, const IRect& rect, const Matrix3x3& destToSource,
               BaseProgressData* progress, const T* background)
{
    constexpr int type = Element<T>::type;
    // Drawing a plane into itself reads an unchanged copy (channels shared
    // until written).
    std::optional<PixelPlane> copy;
    if (&sourceIn == &destination)
        copy.emplace(sourceIn);
    const PixelPlane& source = copy ? *copy : sourceIn;

    // Preconditions first: nothing is written through a mistyped channel.
    const std::vector<ChannelId> ids = resampledIds(source, K);
    for (ChannelId id : ids) {
        if (source.channelTypeOf(id) != type)
            refuse(id, "of the source does not hold the resampler's type");
        if (!destination.hasChannel(id))
            refuse(id, "is missing in the destination");
        if (destination.channelTypeOf(id) != type)
            refuse(id, "of the destination does not hold the resampler's type");
    }
    if (source.hasChannel(kAlpha) && source.channelTypeOf(kAlpha) != type)
        refuse(kAlpha, "of the source does not hold the resampler's type");
    if (destination.hasChannel(kAlpha) && destination.channelTypeOf(kAlpha) != type)
        refuse(kAlpha, "of the destination does not hold the resampler's type");

    // Clipping follows the checks, so a mistyped channel throws even when the rectangle is empty.
    const IRect D = ClipTo(rect, destination.size());
    if (D.isEmpty())
        return true;
    ProgressScope scope(progress);
    // The tiles of D each step their own area, so the steps add up to this total while the area
    // fits an int.
    if (progress)
        progress->setTotal(AreaSteps(D));

    const int n = int(ids.size());
    const DataChannel* srcAlpha = source.channel(kAlpha);
    T value;
    // False when the source has no Alpha or a uniform one at the type's maximum; both are drawn as
    // opaque. A uniform 128 in 8 bits still counts as varying, since it has to weigh the colours.
    const bool alphaVaries = srcAlpha && !(srcAlpha->isUniform(&value) && value == Element<T>::max);
    DataChannel* dstAlpha = destination.hasChannel(kAlpha) ? destination.writableChannel(kAlpha) : nullptr;

    SamplerSetup<T> s = MakeSetup<T>(K, destToSource, source.size(), source.rect());
    s.alpha = alphaVaries ? srcAlpha : nullptr;
    s.destAlpha = dstAlpha != nullptr;
    s.clampFloat = true;
    std::vector<DataChannel*> dst;
    for (int c = 0; c < n; ++c) {
        s.channels.push_back(source.channel(ids[std::size_t(c)]));
        dst.push_back(destination.writableChannel(ids[std::size_t(c)]));
        // The caller's background is read only when the destination has no Alpha; otherwise
        // transparency stands in for it and the value is 0.
        s.background.push_back(dstAlpha ? T(0) : (background ? background[c] : Element<T>::max));
    }

    // Pre-fill: transparent, or the background where there is no Alpha.
    if (dstAlpha)
        dstAlpha->fill(D, nullptr);
    else
        for (int c = 0; c < n; ++c)
            dst[std::size_t(c)]->fill(D, &s.background[std::size_t(c)]);

    // Tested after the pre-fill, so a rectangle that misses the source entirely still ends up
    // transparent or in the background colour.
    const Footprint f0 = FootprintOf(D, s.sourceBounds, s.destToSource, s.sourceToDest);
    if (!Meets(f0.rect, s.source))
        return true;

    TileSampler<T> sampler(s);
    std::vector<DataChannel::TileReadWrite> cursors;
    cursors.reserve(std::size_t(n));
    // The cursors start on tile -1 and are moved by switchTo just before a tile is sampled, so
    // skipped and filled tiles never switch them.
    for (DataChannel* d : dst)
        cursors.emplace_back(d, -1, 0);
    DataChannel::TileReadWrite alphaCursor(dstAlpha, -1, 0);
    std::vector<T*> out(static_cast<std::size_t>(n));
    const T maxValue = Element<T>::max;
    // Returning false means the tile's area was already stepped here; returning true leaves the
    // step and the cancel test to WalkTiles. Mixing the two would count a tile twice or not at
    // all.
    return WalkTiles(D, destination.tilesAcross(), progress, [&](int tile, const IRect& tr) {
        const Footprint f = FootprintOf(tr, s.sourceBounds, s.destToSource, s.sourceToDest);
        if (!Meets(f.rect, s.source)) {
            AddSteps(progress, tr);
            return false;
        }
        const WindowGeometry g = sampler.windowOf(f.rect);
        // Pixels of a folded footprint can map outside it: never opaque.
        TileMode mode = TileMode::Alpha;
        // Only a window wholly inside the source may take the shortcuts below; at the border the
        // samples also depend on what lies outside.
        if (g.inside && !f.unsafe) {
            if (alphaVaries) {
                // Alpha may vary over the plane yet be constant in this window. With 0 the tile
                // keeps the pre-fill, with the maximum it becomes opaque, and with 128 it stays in
                // Alpha mode, so the sampler still weighs the colours.
                if (srcAlpha->isUniform(g.grown, &value)) {
                    if (value == T(0)) {
                        AddSteps(progress, tr);
                        return false;
                    }
                    if (dstAlpha)
                        dstAlpha->fill(tr, &value);
                    if (value == maxValue)
                        mode = TileMode::Opaque;
                }
            } else {
                if (dstAlpha)
                    dstAlpha->fill(tr, &maxValue);
                mode = TileMode::Opaque;
            }
        }
        if (mode == TileMode::Opaque) {
            // An opaque window with one value per channel needs no sampling, as interpolating a
            // constant gives that constant. The first channel that varies ends the loop and sends
            // the whole tile to the sampler, so partly filled values are not used.
            std::vector<T> values(static_cast<std::size_t>(n));
            bool uniform = true;
            for (int c = 0; c < n && uniform; ++c)
                uniform = s.channels[std::size_t(c)]->isUniform(g.grown, &values[std::size_t(c)]);
            if (uniform) {
                for (int c = 0; c < n; ++c)
                    dst[std::size_t(c)]->fill(tr, &values[std::size_t(c)]);
                AddSteps(progress, tr);
                return false;
            }
        }
        for (int c = 0; c < n; ++c) {
            cursors[std::size_t(c)].switchTo(tile);
            out[std::size_t(c)] = cursors[std::size_t(c)].template ptr<T>();
        }
        T* alphaOut = nullptr;
        // Stays null for an opaque tile, whose Alpha was filled above, and for a destination
        // without Alpha, where the weighted rows blend over the background instead.
        if (mode == TileMode::Alpha && dstAlpha) {
            alphaCursor.switchTo(tile);
            alphaOut = alphaCursor.ptr<T>();
        }
        sampler.sample(tr, f, g, mode, out.data(), alphaOut);
        return true;
    });
}

} // namespace

template <class T>
bool ResamplePlaneNearest(const PixelPlane& source, PixelPlane& destination, const IRect& rect,
                          const Matrix3x3& destToSource, BaseProgressData* progress, const T* background)
{
    return drawPlane<T, InterpolationKind::Nearest>(source, destination, rect, destToSource, progress, background);
}

template <class T>
bool ResamplePlaneBilinear(const PixelPlane& source, PixelPlane& destination, const IRect& rect,
                           const Matrix3x3& destToSource, BaseProgressData* progress, const T* background)
{
    return drawPlane<T, InterpolationKind::Bilinear>(source, destination, rect, destToSource, progress, background);
}

template <class T>
bool ResamplePlaneBicubic(const PixelPlane& source, PixelPlane& destination, const IRect& rect,
                          const Matrix3x3& destToSource, BaseProgressData* progress, const T* background)
{
    return drawPlane<T, InterpolationKind::Bicubic>(source, destination, rect, destToSource, progress, background);
}

#define LUMIDOR_PLANE_RESAMPLERS(T)                                                                                  \
    template bool ResamplePlaneNearest<T>(const PixelPlane&, PixelPlane&, const IRect&, const Matrix3x3&,            \
                                          BaseProgressData*, const T*);                                              \
    template bool ResamplePlaneBilinear<T>(const PixelPlane&, PixelPlane&, const IRect&, const Matrix3x3&,           \
                                           BaseProgressData*, const T*);                                             \
    template bool ResamplePlaneBicubic<T>(const PixelPlane&, PixelPlane&, const IRect&, const Matrix3x3&,            \
                                          BaseProgressData*, const T*);
// The templates are defined in this source file, so callers can link only against the sample types
// instantiated here; another type needs its own line.
LUMIDOR_PLANE_RESAMPLERS(uint8_t)
LUMIDOR_PLANE_RESAMPLERS(uint16_t)
LUMIDOR_PLANE_RESAMPLERS(float)
#undef LUMIDOR_PLANE_RESAMPLERS

} // namespace Veltrin::Document
