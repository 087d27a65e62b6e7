#include "filters/radial/RadialBlurCompute.h"

#include "filters/common/AlphaAwareRectRun.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "filters/common/ChannelIO.h"
#include "filters/common/ComputeGuard.h"
#include "filters/common/ProgressAdapter.h"
#include "filters/common/Premultiply.h"
#include "filters/radial/RadialBlurKernel.h"

#include <cassert>
#include <algorithm>
#include <cmath>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {
double levelScale(int level) { return level > 0 ? 1.0 / std::ldexp(1.0, std::min(level, 60)) : 1.0; }
} // namespace

void radialCentre(const RadialParams& params, ISize imageSize, IPoint layerOffset, int level, double& cx, double& cy)
{
    assert(isSanitized(params));
    const RadialParams& p = params;
    const double x = imageSize.width / 2.0 * (1.0 + p.x / 100.0);
    const double y = imageSize.height / 2.0 * (1.0 - p.y / 100.0);
    const double s = levelScale(level);
    cx = (x - layerOffset.x) * s;
    cy = (y - layerOffset.y) * s;
}

namespace {

// The channels of the set that both planes hold; with premultiplied, the
// colours are weighted by src's alpha, which comes last (its result only
// where dst has an alpha).
bool blurChannels(const PixelPlane& src, PixelPlane& dst, double cx, double cy, bool zoom, const IRect& rect,
                  ChannelSet channels, float dark, float light, BaseProgressData* progress, RadialPath path,
                  bool premultiplied)
{
    RadialChannelJob job;
    for (ChannelId id = 1; id < kMaxChannelSlots; ++id) {
        if (!(channels & channelBit(id)) || (premultiplied && id == kChAlpha))
            continue;
        const DataChannel* s = src.channel(id);
        if (!s || !dst.hasChannel(id))
            continue;
        job.src.push_back(s);
        job.dst.push_back(dst.writableChannel(id));
    }
    if (job.src.empty())
        return true;
    if (premultiplied) {
        job.alphaIndex = int(job.src.size());
        job.src.push_back(src.channel(kChAlpha));
        job.dst.push_back(dst.hasChannel(kChAlpha) ? dst.writableChannel(kChAlpha) : nullptr);
    }
    job.rgbLuma = (channels & kSetColor) == kSetRGB;
    job.cx = cx;
    job.cy = cy;
    job.zoom = zoom;
    job.dark = dark;
    job.light = light;
    return radialBlurChannelsRect(job, rect, kernelProgressOf(progress), path);
}

} // namespace

bool RadialBlurRect(const PixelPlane& src, PixelPlane& dst, double cx, double cy, bool zoom, const IRect& rect,
                    ChannelSet channels, float dark, float light, BaseProgressData* progress, RadialPath path)
{
    return blurChannels(src, dst, cx, cy, zoom, rect, channels, dark, light, progress, path, false);
}

bool RadialBlurCompute(const PixelPlane& src, PixelPlane& dst, const IRegion& region, int level,
                       const RadialParams& params, ISize imageSize, IPoint layerOffset, PlanePool& pool,
                       BaseProgressData* progress, ComputeError* error)
{
    return guardedCompute(error, [&]() -> bool {
        ProgressScope scope(progress);
        if (region.isEmpty())
            return true;
        assert(isSanitized(params));
        const RadialParams& p = params;
        const double s = levelScale(level);
        const float dark = float(p.dark * s), light = float(p.light * s);
        double cx = 0, cy = 0;
        radialCentre(p, imageSize, layerOffset, level, cx, cy);
        const double stageWeight = 1.0 / double(region.size());
        const IRegion work = region.intersected(dst.rect());

        const float A = std::max(clampRadialAmount(dark), clampRadialAmount(light));
        auto reachOf = [&](const IRegion& w) {
            IRegion reach;
            for (const IRect& r : w.rects()) {
                const double d = FarthestDistance(r, cx, cy) * 3.14159265358979323846 / 1440.0 * double(A);
                // Two pixels more than the half window: the interpolation of the
                // polar samples reaches that far, and beyond the premultiplied
                // reach the pool plane holds stale content.
                const int G = int(std::min(float(d), float(1 << 28))) + 2;
                reach.add(IRect(r.left - G, r.top - G, r.right + G, r.bottom + G).intersected(src.rect()));
            }
            return reach;
        };
        return blurRectsWithAlpha(
            src, dst, work, stageWeight, pool, progress, reachOf,
            [&](const PixelPlane& from, PixelPlane& to, const IRect& r, ChannelSet set) {
                return RadialBlurRect(from, to, cx, cy, p.zoom, r, set, dark, light, progress);
            },
            [&](const PixelPlane& from, PixelPlane& to, const IRect& r, ChannelSet set) {
                return blurChannels(from, to, cx, cy, p.zoom, r, set, dark, light, progress, RadialPath::Auto, true);
            });
    });
}

} // namespace Veltrin::Filters
