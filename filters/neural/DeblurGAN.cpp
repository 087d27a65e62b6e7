#include "filters/neural/DeblurGAN.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/common/WorkingPlanes.h"
#include "filters/neural/DeblurGANMessage.h"
#include "filters/neural/DeblurGANNetwork.h"
#include "filters/neural/DeblurGANSource.h"
#include "filters/neural/GaussianPyramid.h"
#include "nn/ManagerCore.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

namespace Veltrin::Filters {

using DataStorage::ChannelPair;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;

namespace {

constexpr DataStorage::ChannelType F = DataStorage::kTypeFloat;
constexpr int maxLevels = 12; // keeps the padding multiple 2^(levels + 1) small

// Coarse tiles: the pyramid's image in floats 0-2, the restored image in 3-5.
const PixelFormat& coarseImageFormat()
{
    static const ChannelPair pairs[] = {{2, F}, {3, F}, {4, F}, {0, F}, {0, F}, {0, F}, {-1, 0}};
    static const PixelFormat format(pairs);
    return format;
}

const PixelFormat& coarseResultFormat()
{
    static const ChannelPair pairs[] = {{0, F}, {0, F}, {0, F}, {2, F}, {3, F}, {4, F}, {-1, 0}};
    static const PixelFormat format(pairs);
    return format;
}

bool isAllocationFailureText(const std::string& text)
{
    for (const char* sign : {"bad_alloc", "bad allocation", "Failed to allocate", "out of memory"})
        if (text.find(sign) != std::string::npos)
            return true;
    return false;
}

} // namespace

bool DeblurGAN_run(const IRect& rect, const PixelPlane& source, PixelPlane& destination, int levels,
                   DataStorage::BaseProgressData* progress, float sigma)
{
    const NN::RunMode mode = NN::ManagerCore::default_run_mode();
    return DeblurGAN_run(rect, source, destination, levels, progress, sigma, deblurRuntimeNetwork(mode),
                         NN::ManagerCore::concurrent_runs(mode),
                         [mode] { return deblurNetworkReadsCoarseRestoration(mode); });
}

bool DeblurGAN_run(const IRect& rect, const PixelPlane& source, PixelPlane& destination, int levels,
                   DataStorage::BaseProgressData* progress, float sigma, const DeblurTileNetwork& network,
                   int tilesAtOnce, const std::function<bool()>& readsCoarseRestoration)
{
    if (!progress)
        throw std::invalid_argument("DeblurGAN_run: the progress object must not be null");
    qDebug("DeblurGAN_run %d x %d, levels = %d\n", rect.width(), rect.height(), levels);
    if (levels < 2 || levels > maxLevels || source.size().isEmpty()) {
        qWarning("DeblurGAN_run: nothing restored (levels = %d, source %d x %d)", levels, source.width(),
                 source.height());
        return false;
    }

    const ISize padded = deblurPaddedSize(source.size(), levels);
    // The network sees float RGB; other models come back at the end. The
    // finest level is converted from the source as its rows are read, its
    // margin repeating the edge pixels: a black one would be a hard edge that
    // the network sharpens into ringing along the right and bottom sides.
    checkFloatRgbConversions(source, source);
    const PaddedFloatSource base(source, padded);
    const auto readBase = [&base](const IRect& r, float* const channels[3]) { base.readChannels(r, channels); };

    // Without a network that reads the coarse restoration, the coarser
    // levels' answers would reach nothing: only the finest level runs. Asking
    // waits for the network to be loaded, before the pyramid takes its memory:
    // the runtime builds its session with the room it needs to itself.
    const int coarsest = !readsCoarseRestoration || readsCoarseRestoration() ? levels - 1 : 1;

    qDebug("DeblurGAN_run: CreatePyramid\n");
    std::vector<PixelPlane> pyramid;
    buildGaussianPyramid(pyramid, readBase, padded, source.size(), levels, sigma);

    DataStorage::ProgressScope scope(progress);
    progress->setTotal(deblurProgressTotal(padded, coarsest + 1));

    // The finest level is restored straight into the result, band by band in
    // the source's own format: no whole float image of it is kept.
    PixelPlane result(source.pixelFormat(0x7FFFFFFE), source.size(), source.profile());
    const DataStorage::PixelPlane::ProfilePtr workingRgb = rgbWorkingProfile(source);
    PixelPlane coarseResult = pyramid[static_cast<size_t>(coarsest)];
    DeblurLevelBuffers buffers(padded.width, tilesAtOnce);
    // The finest level's rows pass through one float band on their way into
    // the source's format; its tiles are allocated once, not per strip.
    PixelPlane band(rgbFloatFormat(), ISize{padded.width, deblurTileSize}, workingRgb);
    for (int v = coarsest; v >= 1; --v) {
        const PixelPlane& fineLevel = pyramid[static_cast<size_t>(v - 1)];
        const PixelPlane& coarseLevel = pyramid[static_cast<size_t>(v)];
        const bool finest = v == 1;
        const ISize fineSize = finest ? padded : fineLevel.size();
        PixelPlane restored(rgbFloatFormat(), finest ? ISize{} : fineSize);
        const int W = fineSize.width;
        const auto writeRows = [&](int top, int rows, const float* data) {
            if (!finest) {
                DataStorage::tSetData(restored, IRect{0, top, W, top + rows}, data, static_cast<unsigned>(W) * 12,
                                      rgbFloatFormat());
                return;
            }
            const int inside = std::min(rows, source.height() - top);
            if (inside <= 0)
                return; // padding rows
            DataStorage::tSetData(band, IRect{0, 0, W, inside}, data, static_cast<unsigned>(W) * 12,
                                  rgbFloatFormat());
            result.convertFrom(band, IRect{0, 0, source.width(), inside}, IPoint{0, top});
        };
        DeblurLevelAccess access{fineSize,
                                 [&](const IRect& r, float* buffer) {
                                     const unsigned stride = static_cast<unsigned>(r.width()) * 24;
                                     DataStorage::tGetData(coarseLevel, r, buffer, stride, coarseImageFormat());
                                     DataStorage::tGetData(coarseResult, r, buffer, stride, coarseResultFormat());
                                 },
                                 [&](const IRect& r, float* buffer) {
                                     if (finest)
                                         base.read(r, buffer);
                                     else
                                         DataStorage::tGetData(fineLevel, r, buffer, 0, rgbFloatFormat());
                                 },
                                 writeRows};
        const DeblurOutcome outcome = restoreDeblurLevel(access, network, *progress, buffers);
        if (!outcome.ok()) {
            // The runtime answers its own allocation failures as text: they
            // are the run's memory failure, reported as every other one.
            if (isAllocationFailureText(outcome.error))
                throw std::bad_alloc();
            if (!outcome.error.empty())
                reportDeblurFailure(outcome.error, *progress);
            return false;
        }
        coarseResult = std::move(restored);
        // Level v is read no more: its memory goes before the next, larger level.
        pyramid[static_cast<size_t>(v)] = PixelPlane();
    }
    pyramid.clear();
    coarseResult = PixelPlane();

    if (const DataStorage::DataChannel* alpha = source.channel(DataStorage::kChAlpha)) {
        if (DataStorage::DataChannel* dst = result.writableChannel(DataStorage::kChAlpha))
            DataStorage::DataChannel::copyRect(*dst, *alpha, rect, {rect.left, rect.top});
    }
    destination = std::move(result);
    qDebug("DeblurGAN_run completed\n");
    return true;
}

} // namespace Veltrin::Filters
