/*
 * Draws one channel into another through a matrix, with nearest, bilinear or bicubic sampling. The
 * public functions only fix the kind and pass their arguments to drawChannel, which tries the
 * cheap answers first: nothing to draw, source not touched, source uniform. Otherwise it fills the
 * area with background and walks the destination tiles, repeating the last two tests on each
 * before it samples. One TileSampler serves the whole walk.
 */
#include "document/resample/ChannelResampler.h"

#include "document/resample/ResampleFrame.h"
#include "document/resample/TileSampler.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Veltrin::Document {

namespace {

using DataStorage::BaseProgressData;
using DataStorage::DataChannel;
using DataStorage::ProgressScope;
using namespace Detail;

// Runs before anything is written, because the samples are later read and written as T without
// conversion; a mismatch throws.
template <class T>
void checkType(const DataChannel& c, const char* role)
{
    if (c.type() != Element<T>::type)
        throw std::logic_error(std::string("Channel resampler: the ") + role + " channel has type " +
                               std::to_string(c.type()) + ", expected " + std::to_string(Element<T>::type));
}

template <class T, InterpolationKind K>
bool drawChannel(const DataChannel& sourceIn, DataChannel& destination, const IRect& sourceBounds, const IRect& rect,
                 const Matrix3x3& destToSource, BaseProgressData* progress, T background, bool clampFloat)
{
    checkType<T>(sourceIn, "source");
    checkType<T>(destination, "destination");
    // Drawing a channel into itself reads an unchanged copy (tiles shared
    // until written).
    std::optional<DataChannel> copy;
    if (&sourceIn == &destination)
        copy.emplace(sourceIn);
    const DataChannel& source = copy ? *copy : sourceIn;

    // Nearest opens its scope later, once there is something to fill or sample, so an empty or
    // missed area opens none. The optional keeps the scope alive until the function returns.
    std::optional<ProgressScope> scope;
    if constexpr (K != InterpolationKind::Nearest)
        scope.emplace(progress);
    const IRect D = ClipTo(rect, destination.size());
    if (D.isEmpty())
        return true;

    SamplerSetup<T> s = MakeSetup<T>(K, destToSource, source.size(), sourceBounds);
    s.channels = {&source};
    s.channelRule = true;
    s.clampFloat = clampFloat;
    s.background = {background};

    const Footprint f0 = FootprintOf(D, sourceBounds, s.destToSource, s.sourceToDest);
    // The area maps wholly outside the source, so background is the full result and no tile needs
    // sampling.
    if (!Meets(f0.rect, s.source)) {
        destination.fill(D, &background);
        return true;
    }
    // Nearest samples only inside the footprint; the other kinds' taps reach
    // their margin, so the uniform area must cover that too.
    TileSampler<T> sampler(s);
    const IRect uniformArea = K == InterpolationKind::Nearest ? f0.rect : sampler.windowOf(f0.rect).grown;
    T value;
    // Interpolating equal samples gives that same sample, so one fill replaces the walk. The area
    // must lie within the source, or background would have to be mixed in at the edge.
    if (!f0.unsafe && Within(uniformArea, s.source) && source.isUniform(uniformArea, &value)) {
        if constexpr (K == InterpolationKind::Nearest)
            scope.emplace(progress);
        // On this shortcut Bilinear reports neither a total nor a step; the other kinds report one
        // step of one.
        constexpr bool counts = K != InterpolationKind::Bilinear;
        if (progress && counts)
            progress->setTotal(1);
        destination.fill(D, &value);
        if (progress && counts)
            progress->Step();
        return true;
    }
    if constexpr (K == InterpolationKind::Nearest)
        scope.emplace(progress);
    if (progress)
        progress->setTotal(AreaSteps(D));
    // Must come before the walk: tiles skipped below as outside the source rely on already holding
    // the background.
    destination.fill(D, &background);

    DataChannel::TileReadWrite cursor(destination, -1, 0);
    return WalkTiles(D, destination.tilesAcross(), progress, [&](int n, const IRect& tr) {
        const Footprint f = FootprintOf(tr, sourceBounds, s.destToSource, s.sourceToDest);
        if (!Meets(f.rect, s.source)) {
            // A skipped tile still adds its steps, since the total was set from the whole area.
            AddSteps(progress, tr);
            return false;
        }
        const WindowGeometry g = sampler.windowOf(f.rect);
        // The whole-area test can fail while single tiles still see one value. Here the grown
        // window is used for Nearest too.
        if (g.inside && !f.unsafe && source.isUniform(g.grown, &value)) {
            destination.fill(tr, &value);
            AddSteps(progress, tr);
            return false;
        }
        // The cursor moves only for tiles that are sampled, and the pointer is taken after the
        // move so that it belongs to tile n.
        cursor.switchTo(n);
        T* tile = cursor.ptr<T>();
        sampler.sample(tr, f, g, TileMode::Alpha, &tile, nullptr);
        return true;
    });
}

} // namespace

template <class T>
bool ResampleChannelNearest(const DataChannel& source, DataChannel& destination, const IRect& sourceBounds,
                            const IRect& rect, const Matrix3x3& destToSource, BaseProgressData* progress,
                            T background)
{
    return drawChannel<T, InterpolationKind::Nearest>(source, destination, sourceBounds, rect, destToSource, progress,
                                                      background, false);
}

template <class T>
bool ResampleChannelBilinear(const DataChannel& source, DataChannel& destination, const IRect& sourceBounds,
                             const IRect& rect, const Matrix3x3& destToSource, BaseProgressData* progress,
                             T background)
{
    return drawChannel<T, InterpolationKind::Bilinear>(source, destination, sourceBounds, rect, destToSource,
                                                       progress, background, false);
}

// Only this kind takes a clamp switch: cubic weights can be negative, so a result may lie outside
// the range of the samples it blends.
template <class T>
bool ResampleChannelBicubic(const DataChannel& source, DataChannel& destination, const IRect& sourceBounds,
                            const IRect& rect, const Matrix3x3& destToSource, BaseProgressData* progress,
                            T background, bool clamp)
{
    return drawChannel<T, InterpolationKind::Bicubic>(source, destination, sourceBounds, rect, destToSource, progress,
                                                      background, clamp);
}

#define LUMIDOR_CHANNEL_RESAMPLERS(T)                                                                                \
    template bool ResampleChannelNearest<T>(const DataChannel&, DataChannel&, const IRect&, const IRect&,            \
                                            const Matrix3x3&, BaseProgressData*, T);                                 \
    template bool ResampleChannelBilinear<T>(const DataChannel&, DataChannel&, const IRect&, const IRect&,           \
                                             const Matrix3x3&, BaseProgressData*, T);                                \
    template bool ResampleChannelBicubic<T>(const DataChannel&, DataChannel&, const IRect&, const IRect&,            \
                                            const Matrix3x3&, BaseProgressData*, T, bool);
LUMIDOR_CHANNEL_RESAMPLERS(uint8_t)
LUMIDOR_CHANNEL_RESAMPLERS(uint16_t)
LUMIDOR_CHANNEL_RESAMPLERS(float)
#undef LUMIDOR_CHANNEL_RESAMPLERS

} // namespace Veltrin::Document
