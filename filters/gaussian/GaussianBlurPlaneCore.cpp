#include "filters/gaussian/GaussianBlurPlaneCore.h"

#include "datastorage/ProgressData.h"
#include "filters/gaussian/GaussianBlurImpl.h"
#include "filters/common/ParallelRows.h"
#include "filters/gaussian/GaussianTileGrid.h"
#include "filters/common/ChannelIO.h"
#include "filters/gaussian/StripBlurChannelOps.h"
#include "filters/gaussian/StripBlurPass.h"

#include <bit>
#include <optional>
#include <span>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

// The cancel flag of a shared progress object for a worker of its own: the
// flag is picked up at every step the worker counts; the steps themselves are
// not passed on (the caller accounts for the whole parallel stage).
class CancelRelay : public BaseProgressData {
public:
    explicit CancelRelay(BaseProgressData* parent) : parent_(parent) {}
    void Step() override { relay(); }
    void Step(int) override { relay(); }

private:
    void relay()
    {
        if (parent_ && parent_->isCancelled())
            requestCancel();
    }
    BaseProgressData* parent_;
};

} // namespace

template <class T>
void gaussianBlurPlaneCore(const GaussianPlaneView& src, const GaussianPlaneView& dst, bool samePlane, float sigmaX,
                           float sigmaY, const IRect& area, ChannelSet mask, const IRect& bounds,
                           BaseProgressData* progress, bool clamp, bool alphaWeighting)
{
    ProgressScope scope(progress);
    if (!(sigmaX > 0.0f) && !(sigmaY > 0.0f)) {
        if (samePlane)
            return;
        for (ChannelId id = 0; id < kMaxChannelSlots; ++id) {
            if (!(mask & channelBit(id)))
                continue;
            const DataChannel* s = src.channel(id);
            if (!s || !dst.channel(id))
                continue;
            copyChannelRect(dst.writable(id), *s, area);
        }
        return;
    }
    const IRect write = area.intersected(bounds);
    if (bounds.isEmpty() || write.isEmpty())
        return;

    const FastBlurParams params(3, sigmaX, sigmaY);
    const KernelRect kBounds = toKernelRect(bounds), kWrite = toKernelRect(write);
    const KernelRect read = GaussianDetail::readRectFor(kWrite, params, kBounds);

    // Alpha mode: colours weighted by a varying alpha.
    const ChannelSet callerMask = mask;
    const DataChannel* srcAlpha = src.channel(kChAlpha);
    const bool alphaCandidate = srcAlpha && dst.channel(kChAlpha) && mask != channelBit(kChAlpha) && alphaWeighting;
    bool alphaMode = false;
    if (alphaCandidate) {
        if (srcAlpha->isUniform(toIRect(read)))
            mask &= ~channelBit(kChAlpha);
        else
            alphaMode = true;
    }
    const int k = std::popcount(mask) + (alphaMode ? 1 : 0);
    const double weight = k > 0 ? 1.0 / k : 1.0;

    const KernelRect alignedRead = GaussianDetail::alignedTo64(read, kBounds);
    GaussianTileGrid intermediate(alignedRead.height(), alignedRead.width());
    DataChannel blurredAlpha;
    if (alphaMode) {
        BaseProgressData::nextStage(progress, weight);
        if (progress && progress->isCancelled())
            return;
        DataChannel a(ISize{srcAlpha->width(), srcAlpha->height()}, kTypeFloat);
        copyChannelRect(a, *srcAlpha, toIRect(read));
        gaussianBlurChannel(a, a, sigmaX, sigmaY, write, bounds, progress, clamp);
        blurredAlpha = std::move(a);
    }

    const KernelRect tiles = StripDetail::tileRectOf(read);
    // Work memory of the strip passes, made only for a channel the banded form leaves to them.
    std::optional<FastBlurBuffers<T>> buffers;

    const DataChannel* alphaIn = alphaMode ? srcAlpha : nullptr;
    const DataChannel* divisor = alphaMode ? &blurredAlpha : nullptr;
    if (kernelThreadCount() > 1) {
        // Several channels at once, banded on shares of the threads:
        // independent channels cost nothing to share, the steps of one
        // channel some. The other channels are left to the loop below.
        const KernelRect aligned = GaussianDetail::alignedTo64(read, kBounds);
        const int threads = kernelThreadCount();
        std::vector<ChannelId> ids;
        if (bandedShapeApplies(params, read, aligned, kBounds))
            for (ChannelId id = 0; id < kMaxChannelSlots; ++id)
                if ((mask & channelBit(id)) && !(alphaMode && id == kChAlpha) && src.channel(id) && dst.channel(id))
                    ids.push_back(id);
        // More threads than channels, not in equal shares: all channels in
        // step on one team of all threads, so that none is left idle.
        const auto allInStep = [&](std::size_t count) {
            return count > 1 && threads > int(count) && threads % int(count) != 0;
        };
        std::vector<const DataChannel*> sources;
        std::vector<DataChannel*> targets;
        const auto startStage = [&] {
            BaseProgressData::nextStage(progress, weight * double(ids.size()));
            sources.clear();
            targets.clear();
            for (ChannelId id : ids) {
                sources.push_back(src.channel(id));
                targets.push_back(&dst.writable(id));
            }
            return !(progress && progress->isCancelled());
        };
        // All channels in step on one team, which checks their tiles itself:
        // false when one would be short-cut as uniform.
        const auto blurInStep = [&] {
            return blurChannelsBanded<T, T>(std::span<const DataChannel* const>(sources),
                                            std::span<DataChannel* const>(targets), alphaIn, divisor, params, read,
                                            aligned, kWrite, kBounds, progress, clamp, threads);
        };
        bool inStep = false;
        if (allInStep(ids.size())) {
            if (!startStage())
                return;
            inStep = blurInStep();
        }
        if (!inStep) {
            // Declined or not tried: only the channels the banded form
            // applies to, in step or side by side.
            std::erase_if(ids, [&](ChannelId id) {
                return !bandedApplies<T>(*src.channel(id), alphaIn, params, read, aligned, kBounds);
            });
            const int count = int(ids.size());
            if (count > 1) {
                if (!startStage())
                    return;
                if (allInStep(ids.size())) {
                    inStep = blurInStep();
                } else {
                    // Channels side by side in waves of at most one per thread;
                    // the last wave shares the threads evenly among its channels.
                    // A thread left over joins a channel that would run alone:
                    // that one then ends early and leaves the memory to the others.
                    std::vector<char> banded(ids.size(), 0);
                    for (int first = 0; first < count && !(progress && progress->isCancelled());) {
                        const int n = std::min(threads, count - first);
                        const bool lastWave = first + n == count;
                        parallelRanges(n, 1, [&](std::int64_t a, std::int64_t b) {
                            for (std::int64_t w = a; w < b; ++w) {
                                const std::size_t i = std::size_t(first + w);
                                const int even = threads / n;
                                const int share = !lastWave ? 1 : even + (even == 1 && int(w) < threads % n ? 1 : 0);
                                CancelRelay relay(progress);
                                // Checked above: every channel in ids is banded.
                                blurCheckedChannelsBanded<T, T>(std::span<const DataChannel* const>(&sources[i], 1),
                                                                std::span<DataChannel* const>(&targets[i], 1),
                                                                alphaIn, divisor, params, read, aligned, kWrite,
                                                                kBounds, progress ? &relay : nullptr, clamp, share);
                                banded[i] = 1;
                            }
                        });
                        first += n;
                    }
                    for (std::size_t i = 0; i < ids.size(); ++i)
                        if (banded[i])
                            mask &= ~channelBit(ids[i]);
                }
            }
        }
        if (inStep)
            for (ChannelId id : ids)
                mask &= ~channelBit(id);
        if (progress && progress->isCancelled())
            return;
    }

    for (ChannelId id = 0; id < 32; ++id) {
        if (!(mask & channelBit(id)))
            continue;
        BaseProgressData::nextStage(progress, weight);
        if (progress && progress->isCancelled())
            return;
        if (id >= kMaxChannelSlots)
            continue;
        const DataChannel* s = src.channel(id);
        if (!s || !dst.channel(id))
            continue;
        if (alphaMode && id == kChAlpha)
            continue;
        DataChannel& d = dst.writable(id);
        if (!buffers)
            buffers.emplace(bounds.width(), bounds.height(), tiles.left, tiles.top, tiles.right, tiles.bottom);
        blurChannelHalves<T, T>(*s, d, alphaIn, divisor, intermediate, params, *buffers, kWrite, kBounds, progress,
                                clamp);
    }
    if (progress && progress->isCancelled())
        return;

    if (alphaMode) {
        copyChannelRect(dst.writable(kChAlpha), blurredAlpha, write);
    } else if (alphaCandidate && (callerMask & channelBit(kChAlpha)) && !(mask & channelBit(kChAlpha)) &&
               !samePlane) {
        copyChannelRect(dst.writable(kChAlpha), *srcAlpha, write);
    }
}

template void gaussianBlurPlaneCore<std::uint8_t>(const GaussianPlaneView&, const GaussianPlaneView&, bool, float,
                                                  float, const IRect&, ChannelSet, const IRect&, BaseProgressData*,
                                                  bool, bool);
template void gaussianBlurPlaneCore<std::uint16_t>(const GaussianPlaneView&, const GaussianPlaneView&, bool, float,
                                                   float, const IRect&, ChannelSet, const IRect&, BaseProgressData*,
                                                   bool, bool);
template void gaussianBlurPlaneCore<float>(const GaussianPlaneView&, const GaussianPlaneView&, bool, float, float,
                                           const IRect&, ChannelSet, const IRect&, BaseProgressData*, bool, bool);
template void gaussianBlurPlaneCore<double>(const GaussianPlaneView&, const GaussianPlaneView&, bool, float, float,
                                            const IRect&, ChannelSet, const IRect&, BaseProgressData*, bool, bool);

} // namespace Veltrin::Filters
