/*
 * Blurs a rectangle of several channels through a polar grid: the grid is filled with source
 * samples, mapped back to rows of interleaved float pixels, and those rows are stored channel by
 * channel. The entry point checks the job, clips the rectangle, then picks one of two paths. One
 * holds the whole read region as floats. The other decodes 64 x 64 tiles on demand and stores the
 * result in bands of rows. With an alpha channel, colours are multiplied by it before sampling and
 * divided by the blurred alpha before storing, so both paths must use the same alpha scale at both
 * ends.
 */
#include "filters/radial/RadialBlurChannels.h"

#include "filters/common/ChannelIO.h"
#include "filters/common/ParallelRows.h"
#include "filters/radial/RadialBlurKernel.h"
#include "filters/radial/RadialPolar.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>

namespace Veltrin::Filters {

using DataStorage::DataChannel;

namespace {

// Brings integer samples to 0 to 1, so a U16 sample of 65535 becomes 1; float and double samples
// keep their values.
float lumaFactor(int type)
{
    switch (type) {
    case DataStorage::kTypeU8: return 1.0f / 255.0f;
    case DataStorage::kTypeU16: return 1.0f / 65535.0f;
    default: return 1.0f;
    }
}

// The sample value that counts as full alpha; its inverse turns a stored alpha into a factor, for
// instance 128 in U8 into 128 / 255 = 0.502.
float typeMax(int type)
{
    return type == DataStorage::kTypeU8 ? 255.0f : (type == DataStorage::kTypeU16 ? 65535.0f : 1.0f);
}

// Colour x alpha on the colour's own scale, for C channels of pixels P
// floats apart.
void premultiply(float* v, std::size_t count, int P, int C, int alpha, float alphaScale)
{
    // A negative index means the job has no alpha channel, and the pixels stay as they were read.
    if (alpha < 0)
        return;
    // The alpha lane itself is left unweighted because extract divides by its blurred value. A U8
    // colour of 200 under alpha 128 becomes 200 x 0.502 = 100.4, and extract brings it back to 200
    // where the blur changes nothing.
    for (std::size_t i = 0; i < count; ++i) {
        const float a = v[i * P + std::size_t(alpha)] * alphaScale;
        for (int c = 0; c < C; ++c)
            if (c != alpha)
                v[i * P + std::size_t(c)] *= a;
    }
}

// One tile rectangle of a channel as floats into one lane of pixels P floats
// apart (rows 64 pixels apart), each sample multiplied by weight[i * P] *
// weightScale when weight is given.
template <class T>
void readTile(const DataChannel& channel, const IRect& r, float* out, int P, void* scratch, const float* weight,
              float weightScale)
{
    const int w = r.width(), h = r.height();
    // The scratch must be aligned for T and hold w x h of them; a full tile of doubles, 4096 x 8
    // bytes, is the largest case.
    T* s = static_cast<T*>(scratch);
    getData(channel, r, s, unsigned(std::size_t(w) * sizeof(T)));
    for (int y = 0; y < h; ++y) {
        const T* row = s + std::size_t(y) * w;
        // Scratch rows are packed w samples apart, but output rows stay 64 pixels apart even for a
        // tile cut by the image edge, so that fetch can index every tile alike.
        float* o = out + std::size_t(y) * 64 * P;
        if (weight) {
            const float* wr = weight + std::size_t(y) * 64 * P;
            for (int x = 0; x < w; ++x)
                o[std::size_t(x) * P] = float(row[x]) * (wr[std::size_t(x) * P] * weightScale);
        } else {
            for (int x = 0; x < w; ++x)
                o[std::size_t(x) * P] = float(row[x]);
        }
    }
}

void readTileAs(const DataChannel& channel, const IRect& r, float* out, int P, void* scratch, const float* weight,
                float weightScale)
{
    // Samples are converted to float without scaling, so U8 stays on 0 to 255; only the weight is
    // brought to a factor by weightScale.
    switch (channel.type()) {
    case DataStorage::kTypeU8: return readTile<std::uint8_t>(channel, r, out, P, scratch, weight, weightScale);
    case DataStorage::kTypeU16: return readTile<std::uint16_t>(channel, r, out, P, scratch, weight, weightScale);
    case DataStorage::kTypeFloat: return readTile<float>(channel, r, out, P, scratch, weight, weightScale);
    case DataStorage::kTypeDouble: return readTile<double>(channel, r, out, P, scratch, weight, weightScale);
    default: throw std::invalid_argument("blur: channel of a user element type");
    }
}

// The result of channel c out of pixels P floats apart: divided by the
// blurred alpha (0 where it is 0) for a premultiplied colour, else as it is.
void extract(const float* v, float* out, std::size_t count, int P, int c, int alpha, float alphaScale)
{
    // The alpha is never divided by itself, and without an alpha no channel was weighted, so both
    // cases are a plain copy out of the lane.
    if (alpha < 0 || c == alpha) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = v[i * P + std::size_t(c)];
        return;
    }
    // Uses the blurred alpha of the same pixel, so transparent neighbours add no colour of their
    // own; the test on a also keeps zero out of the division.
    for (std::size_t i = 0; i < count; ++i) {
        const float a = v[i * P + std::size_t(alpha)] * alphaScale;
        out[i] = a > 0.0f ? v[i * P + std::size_t(c)] / a : 0.0f;
    }
}

// A few decoded 64 x 64 tiles of every channel, for the samples of one
// worker: polar sampling walks circles and rays, so neighbouring samples
// mostly fall into the tiles just used.
class TileCache {
public:
    // The channel list is kept by reference and must outlive the cache. The first channel's tile
    // count and rectangle stand for all the others, so the channels need the same size.
    TileCache(const std::vector<const DataChannel*>& channels, int alpha)
        : channels_(channels), C_(int(channels.size())), P_(radialPixelStride(C_)), alpha_(alpha),
          alphaScale_(alpha >= 0 ? 1.0f / typeMax(channels[std::size_t(alpha)]->type()) : 1.0f),
          tilesAcross_(channels.front()->tilesAcross()), data_(new float[std::size_t(kSlots) * 4096 * P_])
    {
        // Tile numbers start at 0, so -1 matches none and the first use of each slot decodes its
        // tile.
        std::fill(std::begin(tile_), std::end(tile_), -1);
    }
    // The pixel at (x, y), valid until the next fetch.
    const float* fetch(int x, int y)
    {
        // For (130, 70) the tile is column 2, row 1, and the pixel within it is (2, 6), which is 6
        // * 64 + 2 = 386 pixels into the slot. Coordinates must lie inside the channels.
        const int tx = x >> 6, ty = y >> 6;
        const int n = ty * tilesAcross_ + tx;
        // Hashed: a ray or a circle across a large image crosses more tiles
        // than the cache holds, and a plain row-major slot would evict the
        // tiles of one ray before the neighbouring ray reads them again.
        const int slot = int(((unsigned(tx) * 0x9E3779B1u) ^ (unsigned(ty) * 0x85EBCA77u)) >> 24) & (kSlots - 1);
        float* d = data_.get() + std::size_t(slot) * 4096 * P_;
        if (tile_[slot] != n) {
            const IRect r =
                IRect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).intersected(channels_.front()->rect());
            // The alpha first: the colours are weighted by it as they are read.
            const float* weight = alpha_ >= 0 ? d + alpha_ : nullptr;
            if (weight)
                readTileAs(*channels_[std::size_t(alpha_)], r, d + alpha_, P_, scratch_, nullptr, 1.0f);
            for (int c = 0; c < C_; ++c)
                if (c != alpha_)
                    readTileAs(*channels_[std::size_t(c)], r, d + c, P_, scratch_, weight, alphaScale_);
            // The array is allocated uninitialised, so the padding lanes past the last channel are
            // zeroed here whenever the stride is wider than the channel count.
            for (int yy = 0; yy < r.height() && P_ > C_; ++yy)
                for (int xx = 0; xx < r.width(); ++xx)
                    std::fill_n(d + std::size_t(yy * 64 + xx) * P_ + C_, P_ - C_, 0.0f);
            tile_[slot] = n;
        }
        return d + std::size_t((y & 63) * 64 + (x & 63)) * P_;
    }

private:
    // The hash in fetch keeps 8 bits, so slots beyond 256 would never be chosen, and the mask
    // kSlots - 1 needs a power of two.
    static constexpr int kSlots = 256; // memory of a slot is touched only once used
    const std::vector<const DataChannel*>& channels_;
    // The initialisers read earlier members: P_ needs C_, and data_ needs P_, so this declaration
    // order has to stay.
    int C_;
    int P_; // floats per pixel
    int alpha_;
    float alphaScale_;
    int tilesAcross_;
    std::unique_ptr<float[]> data_;
    int tile_[kSlots];
    alignas(8) std::byte scratch_[4096 * sizeof(double)]; // one tile in its own sample type
};

float alphaScaleOf(const RadialChannelJob& job)
{
    return job.alphaIndex >= 0 ? 1.0f / typeMax(job.src[std::size_t(job.alphaIndex)]->type()) : 1.0f;
}

// The direct path truncates; premultiplied results are rounded, as the
// division's results of a premultiplied blur always were.
StoreRule storeRuleOf(const RadialChannelJob& job)
{
    return job.alphaIndex >= 0 ? StoreRule::RoundHalfAway : StoreRule::Truncate;
}

// Its own buffers are all allocated before the first destination write, so the caller can still
// turn to the tiled path when one of them does not fit.
bool runInMemory(const RadialChannelJob& job, const RadialSetup& s, const RadialLuma& luma,
                 const KernelProgress& progress, RadialGridKind kind)
{
    const int C = int(job.src.size()), P = radialPixelStride(C);
    const KernelRect rd = s.read;
    const std::int64_t rw = rd.width();
    std::unique_ptr<float[]> source(new float[std::size_t(rd.area() * P)]);
    {
        // One planar channel at a time is spread into its lane of the interleaved pixels; the
        // inner scope frees this plane before the grid is built.
        std::unique_ptr<float[]> plane(new float[std::size_t(rd.area())]);
        for (int c = 0; c < C; ++c) {
            readChannelFloat(*job.src[std::size_t(c)], IRect(rd.left, rd.top, rd.right, rd.bottom), plane.get(), rw);
            for (std::int64_t i = 0; i < rd.area(); ++i)
                source[std::size_t(i * P + c)] = plane[std::size_t(i)];
        }
        for (int c = C; c < P; ++c)
            for (std::int64_t i = 0; i < rd.area(); ++i)
                source[std::size_t(i * P + c)] = 0.0f;
    }
    premultiply(source.get(), std::size_t(rd.area()), P, C, job.alphaIndex, alphaScaleOf(job));
    RadialPolar grid(s, C, false, kind);
    const RadialBufferSource src{source.get(), rw * P, P, rd};
    // The last callback frees the interleaved source. src only holds a raw pointer into it, so no
    // sample may be taken after that callback has run.
    if (!grid.fill([&] { return [&src](float x, float y, float* o) { src.sample(x, y, o); }; }, luma, progress,
                   [&] { source.reset(); }))
        return false;
    const KernelRect& r = s.rect;
    const std::int64_t W = r.width();
    std::unique_ptr<float[]> out(new float[std::size_t(r.area() * P)]);
    parallelRanges(r.height(), 16, [&](std::int64_t y0, std::int64_t y1) {
        for (std::int64_t y = y0; y < y1; ++y)
            grid.backMapRow(int(r.top + y), r.left, r.right, out.get() + std::size_t(y * W * P));
    });
    // Cancelling up to here leaves the destinations untouched, since the stores come after.
    if (progress.isCancelled())
        return false;
    std::unique_ptr<float[]> plane(new float[std::size_t(r.area())]);
    for (int c = 0; c < C; ++c) {
        if (!job.dst[std::size_t(c)])
            continue;
        extract(out.get(), plane.get(), std::size_t(r.area()), P, c, job.alphaIndex, alphaScaleOf(job));
        writeChannelFloat(*job.dst[std::size_t(c)], IRect(r.left, r.top, r.right, r.bottom), plane.get(), W,
                          storeRuleOf(job));
    }
    return true;
}

bool runTiled(const RadialChannelJob& job, const RadialSetup& s, const RadialLuma& luma,
              const KernelProgress& progress, RadialGridKind kind)
{
    const int C = int(job.src.size()), P = radialPixelStride(C);
    RadialPolar grid(s, C, true, kind);
    const KernelRect plane{0, 0, job.src.front()->width(), job.src.front()->height()};
    // Each call makes a separate cache, because fetch rewrites slots without a lock. The
    // shared_ptr keeps the lambda copyable, as std::function requires, and copies of one sampler
    // share its cache.
    auto factory = [&]() {
        auto cache = std::make_shared<TileCache>(job.src, job.alphaIndex);
        return std::function<void(float, float, float*)>([cache, P, read = s.read, plane](float x, float y,
                                                                                          float* o) {
            radialClampedSample([&cache](int px, int py) { return cache->fetch(px, py); }, P, read, plane, x, y, o);
        });
    };
    if (!grid.fill(factory, luma, progress))
        return false;
    const KernelRect& r = s.rect;
    const int W = r.width();
    std::vector<float> band(std::size_t(W) * 64 * P), one(std::size_t(W) * 64);
    // Bands end at multiples of 64 rows of the image, not of the rectangle: rows 70 to 200 are
    // done as 70 to 128, 128 to 192 and 192 to 200.
    for (int y0 = r.top; y0 < r.bottom; y0 = (y0 / 64 + 1) * 64) {
        const int y1 = std::min(r.bottom, (y0 / 64 + 1) * 64);
        parallelRanges(y1 - y0, 4, [&](std::int64_t a, std::int64_t b) {
            for (std::int64_t y = a; y < b; ++y)
                grid.backMapRow(int(y0 + y), r.left, r.right, band.data() + std::size_t(y) * W * P);
        });
        for (int c = 0; c < C; ++c) {
            // A null destination is skipped only when storing; its source channel still took part
            // in the sampling, as an alpha that is needed but not written would.
            if (!job.dst[std::size_t(c)])
                continue;
            extract(band.data(), one.data(), std::size_t(y1 - y0) * W, P, c, job.alphaIndex, alphaScaleOf(job));
            writeChannelFloat(*job.dst[std::size_t(c)], IRect(r.left, y0, r.right, y1), one.data(), W,
                              storeRuleOf(job));
        }
        // The band is already stored at this point, so a cancelled run leaves the finished bands
        // in the destinations.
        progress.advance(1);
        if (progress.isCancelled())
            return false;
    }
    return true;
}

} // namespace

// Returns false when a run stops early and true when it completes or there is nothing to write;
// malformed jobs throw before any pixel is read.
bool radialBlurChannelsRect(const RadialChannelJob& job, const IRect& rect0, const KernelProgress& progress,
                            RadialPath path, RadialGridKind kind)
{
    if (job.src.empty() || job.src.size() != job.dst.size())
        throw std::invalid_argument("radial blur: channel lists differ");
    if (job.src.size() > 32)
        throw std::invalid_argument("radial blur: too many channels");
    if (job.alphaIndex >= int(job.src.size()))
        throw std::invalid_argument("radial blur: alpha beyond the channels");
    const DataChannel& first = *job.src.front();
    // Clipped to the first source and to every destination present, so one rectangle fits them all
    // when the results are stored.
    IRect rect = rect0.intersected(first.rect());
    for (const DataChannel* d : job.dst)
        if (d)
            rect = rect.intersected(d->rect());
    if (rect.isEmpty())
        return true;
    const RadialSetup s = radialSetup(KernelRect{rect.left, rect.top, rect.right, rect.bottom}, job.cx, job.cy,
                                      job.zoom, job.dark, job.light, KernelRect{0, 0, first.width(), first.height()});
    if (s.read.empty())
        return true;
    // Luma from RGB needs at least three channels, and the scale comes from the first channel's
    // type alone.
    const RadialLuma luma{job.rgbLuma && job.src.size() >= 3, lumaFactor(first.type())};
    const std::int64_t nLines = s.zoom ? (s.nA() + 15) / 16 : s.nR();
    // The 64-row bands are counted from the height alone, and the extra step covers a rectangle
    // off the band grid: 66 rows from row 63 count as 2 but run as 3.
    progress.total(s.nR() + nLines + (rect.height() + 63) / 64 + 1);

    if (path == RadialPath::Tiled || (path == RadialPath::Auto && s.rect.area() >= kRadialTiledThreshold))
        return runTiled(job, s, luma, progress, kind);
    // Only a failed allocation leads on to the tiled path; other exceptions reach the caller, and
    // a false result is returned without a second attempt.
    try {
        return runInMemory(job, s, luma, progress, kind);
    } catch (const std::bad_alloc&) {
        qWarning("Unable to allocate memory; process with tile system\n");
    }
    return runTiled(job, s, luma, progress, kind);
}

} // namespace Veltrin::Filters
