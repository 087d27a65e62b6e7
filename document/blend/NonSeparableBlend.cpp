/*
 * Computes blend results that need several channels of a pixel at once and mixes them into the
 * output. Control first decides whether the planes fit one of the mode's colour models; a gray
 * backdrop goes to the mode's own gray kernel and an unsuitable pair to the Normal kernel.
 * Otherwise the compositing processors are looked up before anything is written, then the float
 * scratch plane is filled, by a pixel function, by channel copies or by both. The compositing
 * passes run last and read the scratch plane as their fifth input. Since the scratch plane is
 * complete before an output channel is requested, the output may be the backdrop itself.
 */
#include "document/blend/NonSeparableBlend.h"

#include "document/blend/BlendKernelFrame.h"

#include "datastorage/DataProcessingHSL.h"
#include "datastorage/PlanePool.h"
#include "datastorage/simd/SimdLevel.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace Veltrin::Document {

using namespace DataStorage;
using Detail::AlphaInput;
using Detail::ChannelPass;
using Detail::ProcessorCache;
using Detail::typeOf;

namespace {

// Must stay a power of two and equal to the tile side of DataChannel: positions inside a tile are
// found with the mask kTile - 1.
constexpr int kTile = 64;
const float kUnit8 = std::bit_cast<float>(0x3B808081u);
const float kUnit16 = std::bit_cast<float>(0x37800080u);

// Guards RowReader::read, whose default case takes the samples to be floats.
bool isSampleType(int t) { return t == kTypeU8 || t == kTypeU16 || t == kTypeFloat; }

// Reads a row of one channel in its own sample type as normalised floats,
// zero outside the channel; keeps the last tile pinned.
class RowReader {
public:
    // Has to run before read, which uses the channel without a null test.
    void reset(const DataChannel* c)
    {
        channel_ = c;
        cursor_.reset(c);
    }

    // Writes with a stride of four floats, so that calls with dst set to &B[0][0], &B[0][1] and so
    // on interleave the channels into whole pixels. Coordinates may lie outside the channel, which
    // happens when a shifted layer does not cover the backdrop.
    void read(int x0, int y, int n, float* dst)
    {
        const int w = channel_->width();
        if (y < 0 || y >= channel_->height()) {
            for (int i = 0; i < n; ++i)
                dst[4 * i] = 0.0f;
            return;
        }
        // Counted in samples, not bytes. For y = 70 the row inside the tile is 6 and the offset
        // 384.
        const int rowOffset = (y & (kTile - 1)) * kTile;
        int i = 0;
        while (i < n) {
            const int x = x0 + i;
            if (x < 0 || x >= w) {
                dst[4 * i++] = 0.0f;
                continue;
            }
            // A run ends at the request, the channel's right edge or the tile's edge, whichever
            // comes first. With x0 = 60, n = 10 and a wide channel, the first run is 60 to 64 and
            // the second 64 to 70. x is not negative here, so the divisions round down.
            const int end = std::min({x0 + n, w, (x / kTile + 1) * kTile});
            const int tn = channel_->tileNumber(x / kTile, y / kTile);
            // Successive rows of one tile keep the same pin; switching is left to the moment the
            // tile number changes.
            if (cursor_.tileNum() != tn)
                cursor_.switchTo(tn);
            const uint8_t* data = cursor_.data();
            const int count = end - x;
            float* d = dst + 4 * i;
            // A tile without data reads as zeros, the same as the area outside the channel.
            if (!data) {
                for (int k = 0; k < count; ++k)
                    d[4 * k] = 0.0f;
            } else {
                const int at = rowOffset + (x & (kTile - 1));
                switch (channel_->type()) {
                case kTypeU8:
                    for (int k = 0; k < count; ++k)
                        d[4 * k] = float(data[at + k]) * kUnit8;
                    break;
                case kTypeU16: {
                    // The cast comes before the addition so that the offset steps over samples
                    // rather than bytes.
                    const auto* s = reinterpret_cast<const uint16_t*>(data) + at;
                    for (int k = 0; k < count; ++k)
                        d[4 * k] = float(s[k]) * kUnit16;
                    break;
                }
                default: {
                    const auto* s = reinterpret_cast<const float*>(data) + at;
                    for (int k = 0; k < count; ++k)
                        d[4 * k] = s[k];
                    break;
                }
                }
            }
            i += count;
        }
    }

private:
    const DataChannel* channel_ = nullptr;
    DataChannel::TileReadOnly cursor_;
};

// The store clamp: below 0 (and NaN) gives 0, above 1 gives 1.
inline float clampUnit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// Fills the scratch channels of the model's list tile by tile: a row of both colours is gathered
// into pixel arrays, run through the pixel function and scattered back into the channels. The
// channels of the list must exist in backdrop, layer and scratch; the caller checks this through
// the channel sets.
void modePass(const NonSeparableModel& m, bool cmyk, PixelPlane& scratch, const IRegion& region,
              const PixelPlane& backdrop, const PixelPlane& layer, const IPoint& layerOffset)
{
    RowReader b[4], l[4];
    DataChannel::TileReadWrite w[4];
    DataChannel* sc[4] = {};
    for (int c = 0; c < m.count; ++c) {
        b[c].reset(backdrop.channel(m.list[c]));
        l[c].reset(layer.channel(m.list[c]));
        sc[c] = scratch.writableChannel(m.list[c]);
        w[c].reset(sc[c]);
    }
    const bool vector = Simd::level() >= 1 && m.four;
    // One row of a tile is the longest span handled at a time, so kTile pixels suffice.
    alignas(16) float B[kTile][4], L[kTile][4], R[kTile][4];
    const IRect bounds = backdrop.rect().intersected(scratch.rect());
    for (const IRect& r : region.rects()) {
        const IRect clip = r.intersected(bounds);
        if (clip.isEmpty())
            continue;
        // The upper limit rounds up so that a partly covered last tile is included: a bottom of
        // 130 gives the limit 3 and the rows of tiles 0 to 2.
        for (int ty = clip.top / kTile; ty < (clip.bottom + kTile - 1) / kTile; ++ty) {
            for (int tx = clip.left / kTile; tx < (clip.right + kTile - 1) / kTile; ++tx) {
                const IRect span =
                    clip.intersected(IRect{tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile});
                if (span.isEmpty())
                    continue;
                // A whole tile is overwritten: its old elements need no copy.
                const bool whole = span.width() == kTile && span.height() == kTile;
                // Overwriting is allowed just for a whole tile, since the loops below then store
                // all of its elements. On a partial tile it would lose the values outside the
                // span.
                for (int c = 0; c < m.count; ++c) {
                    if (whole)
                        w[c].switchToOverwrite(sc[c]->tileNumber(tx, ty));
                    else
                        w[c].switchTo(sc[c]->tileNumber(tx, ty));
                }
                const int n = span.right - span.left;
                for (int y = span.top; y < span.bottom; ++y) {
                    for (int c = 0; c < m.count; ++c) {
                        b[c].read(span.left, y, n, &B[0][c]);
                        // Backdrop coordinates become layer coordinates by subtracting the offset.
                        // With an offset of 10, a span starting at 0 begins at layer position -10,
                        // and its first ten pixels read as zero.
                        l[c].read(span.left - layerOffset.x, y - layerOffset.y, n, &L[0][c]);
                    }
                    // The pixel functions work on light, not ink: ink 0.25 becomes 0.75. A pixel
                    // outside the layer has ink 0 and therefore enters as 1.
                    if (cmyk)
                        for (int i = 0; i < n; ++i)
                            for (int c = 0; c < m.count; ++c) {
                                B[i][c] = 1.0f - B[i][c];
                                L[i][c] = 1.0f - L[i][c];
                            }
                    int i = 0;
                    // A row of 10 pixels takes two calls of four, then two single ones. Both ways
                    // must give the same bits, or results would depend on where a region happens
                    // to start.
                    if (vector)
                        for (; i + 4 <= n; i += 4)
                            m.four(B + i, L + i, R + i);
                    for (; i < n; ++i)
                        m.one(B + i, L + i, R + i);
                    const int at = (y & (kTile - 1)) * kTile + (span.left & (kTile - 1));
                    for (int c = 0; c < m.count; ++c) {
                        float* d = w[c].ptr<float>() + at;
                        // The clamp comes before the return to ink, so a result of 1.2 stores ink
                        // 0 and a NaN stores ink 1.
                        if (cmyk)
                            for (int k = 0; k < n; ++k)
                                d[k] = 1.0f - clampUnit(R[k][c]);
                        else
                            for (int k = 0; k < n; ++k)
                                d[k] = clampUnit(R[k][c]);
                    }
                }
            }
        }
    }
}

} // namespace

void NonSeparableBlend(const NonSeparableMode& mode, PixelPlane& out, const IRegion& region,
                       const ChannelSet& channels, const PixelPlane& backdrop, const DataChannel* backdropAlpha,
                       const PixelPlane& layer, float opacity, const DataChannel* layerAlpha,
                       const IPoint& layerOffset, const IPoint& alphaOffset, PlanePool* pool)
{
    const ChannelSet cs = backdrop.channelSet(kSetColor);
    if (cs == kSetGray)
        return mode.gray(out, region, channels, backdrop, backdropAlpha, layer, opacity, layerAlpha, layerOffset,
                         alphaOffset, pool);
    // The backdrop's colour set must equal a model exactly; one with further colour channels finds
    // no model and takes the Normal path below.
    const NonSeparableModel* m = cs == kSetRGB    ? &mode.rgb
                                 : cs == kSetCMYK ? &mode.cmyk
                                 : cs == kSetLab  ? &mode.lab
                                                  : nullptr;
    // Only a backdrop of a known model whose every colour channel the layer
    // also has, all in a sample type of the families, gets a blend result;
    // anything else composites as Normal rather than with stale scratch data.
    bool known = m && (layer.channelSet(kSetColor) & cs) == cs;
    for (ChannelId id = kChGray; known && id <= kChIndexed; ++id)
        if (cs & channelBit(id))
            known = isSampleType(typeOf(backdrop, id)) && isSampleType(typeOf(layer, id));
    if (!known)
        return NormalKernel(out, region, channels, backdrop, backdropAlpha, layer, opacity, layerAlpha, layerOffset,
                            alphaOffset, pool);

    // Plan the compositing pass first: a missing processor changes nothing.
    AlphaInput ab(backdropAlpha, backdrop), as(layerAlpha, layer);
    ProcessorCache set(opacity, false);
    std::vector<ChannelPass> passes;
    std::vector<const DataChannel*> alphas;
    // The backdrop's alpha is requested in the type of the backdrop channel, whereas the layer's
    // alpha keeps its own type. The last entry of the type list stands for the float scratch
    // plane.
    for (ChannelId id : Detail::colourIds(channels, out, backdrop, layer)) {
        const int tx1 = typeOf(backdrop, id);
        const DataChannel* a1 = ab.ofType(tx1);
        const std::array<int, 6> t{typeOf(out, id), tx1, tx1, typeOf(layer, id), as.get()->type(), kTypeFloat};
        BaseDataProcessing* p =
            set.get(t, [&] { return CreateDataProcessingHSL(t[0], t[1], t[2], t[3], t[4], t[5]); });
        // Leaving here is still harmless to the output, because nothing has been written yet.
        if (!p || !a1)
            return;
        passes.push_back({id, p});
        alphas.push_back(a1);
    }

    // Declared at function level so that a scratch plane from the local pool lasts until the
    // passes have run.
    PlanePool local;
    PlanePool& planes = pool ? *pool : local;
    PixelPlane* scratch = planes.getPlane(QStringLiteral("CmbFn_HSL"), kTypeFloat, backdrop.size(), cs, true);
    // A model with no channel list has null pixel functions and gets its scratch channels from the
    // copies alone.
    if (m->count)
        modePass(*m, cs == kSetCMYK, *scratch, region, backdrop, layer, layerOffset);
    // The copies supply the scratch channels that the pixel function does not compute. Together
    // the list and the copies must cover the model's channels, or a pass would composite old
    // contents of the pooled plane.
    for (int k = 0; k < m->copyCount; ++k) {
        const NonSeparableModel::Copy& c = m->copies[k];
        PixelPlane::copyChannelRegionTo(*scratch->writableChannel(c.id), region, c.fromLayer ? layer : backdrop, c.id,
                                        c.fromLayer ? layerOffset : IPoint{0, 0});
    }
    Detail::CallPasses call;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const ChannelId id = passes[i].id;
        DataChannel* o = out.writableChannel(id); // before the backdrop's channel is read: out may be the backdrop
        // The inputs must keep the order of the type list used to pick the processor: backdrop,
        // its alpha, layer, its alpha, blend result.
        call.add(*passes[i].processor, o, region,
                 {InputRecord{backdrop.channel(id), {0, 0}}, InputRecord{alphas[i], {0, 0}},
                  InputRecord{layer.channel(id), layerOffset}, InputRecord{as.get(), alphaOffset},
                  InputRecord{scratch->channel(id), {0, 0}}});
    }
    call.addAlpha(out, region, channels, ab.get(), as.get(), alphaOffset, opacity);
    call.run();
}

} // namespace Veltrin::Document
