/*
 * Reduces a plane to half size, either channel by channel value or with each pixel counted by its
 * alpha. For the weighted form, alpha is halved as float first; each other channel is then
 * multiplied by the full-size alpha, halved, and divided by the halved alpha. Both alpha passes
 * run through one tile walk with a different sample routine plugged in. Jobs for which it pays go
 * to the band routines instead. A false result means refused input or a cancelled run, and a
 * cancelled run can leave the target partly written.
 */
#include "datastorage/PlaneReduction.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/PlaneHalvingBands.h"
#include "datastorage/ProgressData.h"

#include <cmath>
#include <cstdlib>

namespace Veltrin::DataStorage {

void StageWeights::add(const QString& name, double weight)
{
    const double w = std::fabs(weight);
    auto it = weights_.find(name);
    // A name added again replaces its old weight, so that one has to leave the total first: adding
    // 2 and then 3 under one name gives a total of 3, not 5.
    if (it != weights_.end())
        total_ -= it->second;
    weights_[name] = w;
    total_ += w;
}

double StageWeights::share(const QString& name) const
{
    auto it = weights_.find(name);
    if (it == weights_.end())
        return 0;
    // If all weights are zero the divisor becomes 1, so the share is 0 rather than NaN.
    return it->second / (total_ == 0 ? 1 : total_);
}

namespace {

// The value that stands for 1.0 in each sample type. Floating types are used as they are.
template <class T>
constexpr float maxOf()
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return 255.0f;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return 65535.0f;
    else
        return 1.0f;
}

// Turns samples into alpha-weighted floats, with integers scaled to 0..1 first: a byte of 51 under
// alpha 0.5 gives 51 / 255 * 0.5 = 0.1. Nothing is clamped here.
template <class T>
struct Premultiply {
    using In = T;
    using Out = float;
    static void run(Out* o, const In* c, const float* a, int n)
    {
        for (int i = 0; i < n; ++i) {
            if constexpr (std::is_integral_v<T>)
                o[i] = float(c[i]) / maxOf<T>() * a[i];
            else
                o[i] = float(c[i]) * a[i];
        }
    }
    static constexpr bool zeroAlphaMakesZeroTile = true;
};

// Reverses Premultiply and rounds to the nearest integer sample: 0.1 under alpha 0.5 gives 0.2,
// and 0.2 * 255 + 0.5 is cut to 51. The clamp to 0..1 applies to float and double too, so values
// above 1 do not survive the weighted path.
template <class T>
struct Unpremultiply {
    using In = float;
    using Out = T;
    static void run(Out* o, const In* c, const float* a, int n)
    {
        for (int i = 0; i < n; ++i) {
            if (std::fabs(a[i]) > 1e-6f) {
                float v = c[i] / a[i];
                v = v > 0 ? (v < 1 ? v : 1) : 0; // NaN to 0
                if constexpr (std::is_integral_v<T>)
                    o[i] = T(int(v * maxOf<T>() + 0.5f));
                else
                    o[i] = T(v);
            } else {
                // Where the reduced alpha is 0 nothing shows through: write 0
                // rather than keep stale (possibly pooled) data.
                o[i] = T(0);
            }
        }
    }
    static constexpr bool zeroAlphaMakesZeroTile = true;
};

// One tile walk for both passes.
template <class Pass>
bool alphaPass(const IRect& r, BaseProgressData* progress, const DataChannel& color, const DataChannel& alpha,
               DataChannel& output)
{
    using In = typename Pass::In;
    using Out = typename Pass::Out;
    ProgressScope scope(progress, r);
    DataChannel::TileReadOnly cr(&color, -1);
    DataChannel::TileReadOnly ar(&alpha, -1);
    DataChannel::TileReadWrite w(&output, -1, 0);
    // Only the area that all three channels share is visited; if there is none, the pass counts as
    // done.
    const IRect R = r.intersected(output.rect()).intersected(color.rect()).intersected(alpha.rect());
    if (R.isEmpty())
        return true;
    for (int ty = R.top >> 6; ty < (R.bottom + 63) >> 6; ++ty) {
        for (int tx = R.left >> 6; tx < (R.right + 63) >> 6; ++tx) {
            if (progress)
                progress->Step();
            const int n = output.tileNumber(tx, ty);
            const IRect P = R.intersected(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64});
            ar.switchTo(alpha.tileNumber(tx, ty));
            // The -1 stays in place for a tile that is not uniform, so such a tile cannot pass the
            // test for zero below.
            float av = -1;
            if (ar.isUniform())
                ar.value(&av);
            // The shortcut needs a full tile, because replacing a partly covered one would also
            // wipe pixels outside r.
            if (av == 0.0f && P == IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}) {
                // The writer may still hold a tile from an earlier step, so it lets go before the
                // channel replaces one directly.
                w.release();
                output.setTileValue(n, nullptr); // a uniform 0 output tile
            } else {
                cr.switchTo(color.tileNumber(tx, ty));
                w.switchTo(n);
                // Tiles are stored in rows of 64 samples. A part that starts at x 70, y 130 begins
                // at 2 * 64 + 6 = 134.
                const std::size_t first = std::size_t(P.top & 63) * 64 + (P.left & 63);
                const auto* c = reinterpret_cast<const In*>(cr.data()) + first;
                const auto* a = reinterpret_cast<const float*>(ar.data()) + first;
                auto* o = reinterpret_cast<Out*>(w.data()) + first;
                // Rows of full width follow one another without gaps and can go through as one
                // run; narrower ones must step 64 samples from row to row.
                if (P.width() == 64) {
                    Pass::run(o, c, a, 64 * P.height());
                } else {
                    for (int y = 0; y < P.height(); ++y)
                        Pass::run(o + y * 64, c + y * 64, a + y * 64, P.width());
                }
            }
            if (progress && progress->isCancelled())
                return false;
        }
    }
    return true;
}

// Picks the pass for the sample type known only at run time. An unlisted type leaves the output
// untouched and still reports success.
template <template <class> class Pass>
bool alphaPassFor(ChannelType type, const IRect& r, BaseProgressData* progress, const DataChannel& color,
                  const DataChannel& alpha, DataChannel& output)
{
    switch (type) {
    case kTypeU8: return alphaPass<Pass<uint8_t>>(r, progress, color, alpha, output);
    case kTypeU16: return alphaPass<Pass<uint16_t>>(r, progress, color, alpha, output);
    case kTypeFloat: return alphaPass<Pass<float>>(r, progress, color, alpha, output);
    case kTypeDouble: return alphaPass<Pass<double>>(r, progress, color, alpha, output);
    default: return true; // other types: nothing to do
    }
}

} // namespace

bool premultiplyByAlpha(ChannelType type, const IRect& r, BaseProgressData* progress, const DataChannel& color,
                        const DataChannel& alpha, DataChannel& output)
{
    // The weighted side and alpha must be float; only the colour input has the given type. In
    // unpremultiplyByAlpha it is the output that has it.
    if (color.type() != type || alpha.type() != kTypeFloat || output.type() != kTypeFloat)
        return false;
    return alphaPassFor<Premultiply>(type, r, progress, color, alpha, output);
}

bool unpremultiplyByAlpha(ChannelType type, const IRect& r, BaseProgressData* progress, const DataChannel& color,
                          const DataChannel& alpha, DataChannel& output)
{
    if (color.type() != kTypeFloat || alpha.type() != kTypeFloat || output.type() != type)
        return false;
    return alphaPassFor<Unpremultiply>(type, r, progress, color, alpha, output);
}

bool downsamplePlane2x(PixelPlane& dst, IRect dstRect, const PixelPlane& src, IRect srcRect, bool weightByAlpha,
                       BaseProgressData* progress)
{
    if (srcRect.isEmpty())
        return true;
    if (srcRect.intersected(src.rect()).isEmpty() || dstRect.isEmpty() || dstRect.intersected(dst.rect()).isEmpty())
        return true;
    // Halving within one plane is allowed only while the two rectangles stay apart; otherwise
    // source pixels would be overwritten before they are read.
    if (&dst == &src && srcRect.overlaps(dstRect))
        return false;
    if (dst.pixelFormat(kSetColor) != src.pixelFormat(kSetColor))
        return false;
    // Only channels present in both planes are reduced; the others in dst keep their content.
    ChannelSet F = dst.channelSet(0x7FFFFFFE) & src.channelSet(0x7FFFFFFE);
    if (F == 0)
        return false;

    const ChannelSet alphaBit = channelBit(kChAlpha);
    // Weighting needs alpha and at least one more channel. Otherwise the plain halving at the end
    // does the work.
    if (weightByAlpha && (F & alphaBit) && __builtin_popcount(F) >= 2) {
        F &= ~alphaBit;
        const DataChannel* srcAlpha = src.channel(kChAlpha);
        uint8_t v[8];
        // With one alpha value everywhere the weighting would cancel out, so alpha is filled in
        // directly and the remaining channels fall through to the plain halving. This also holds
        // for a uniform alpha of 0, where the colours are kept rather than set to 0.
        if (srcAlpha->isUniform(srcRect, v)) {
            dst.writableChannel(kChAlpha)->fill(dstRect, v);
        } else if (Detail::halvingInBandsPays(dst, dstRect, src, srcRect, F | alphaBit)) {
            return Detail::halveWeightedInBands(dst, dstRect, src, srcRect, F, progress);
        } else {
            const int n = __builtin_popcount(F);
            ProgressScope scope(progress);
            StageWeights weights;
            // For three channels the total is 1 + 3 * 3 = 10, so halving alpha takes 0.1 of the
            // progress and each of the nine channel steps, after division by n, another 0.1.
            weights.add("alphaScale", 1);
            weights.add("colorMul", n);
            weights.add("colorScale", n);
            weights.add("colorDiv", n);
            // Scratch channels have the full size of their planes, so srcRect and dstRect apply to
            // them unchanged. CA and DA hold alpha before and after halving; CS and DS are reused
            // by each channel in turn.
            DataChannel CA(src.size(), kTypeFloat), CS(src.size(), kTypeFloat);
            DataChannel DA(dst.size(), kTypeFloat), DS(dst.size(), kTypeFloat);
            DataChannel::copyRect(CA, *srcAlpha, srcAlpha->rect(), IPoint{0, 0});
            BaseProgressData::nextStage(progress, weights.share("alphaScale"));
            // This has to finish before the loop, as DA is the divisor for every channel.
            if (!downsampleChannel2x(DA, CA, dstRect, srcRect, progress) || (progress && progress->isCancelled()))
                return false;
            DataChannel::copyRect(*dst.writableChannel(kChAlpha), DA, dstRect, IPoint{dstRect.left, dstRect.top});
            for (int id = 1; id < kMaxChannelSlots; ++id) {
                if (!(F & channelBit(id)))
                    continue;
                // Each channel's own type selects the passes (planes of mixed types work too).
                const DataChannel* from = src.channel(id);
                BaseProgressData::nextStage(progress, weights.share("colorMul") / n);
                if (!premultiplyByAlpha(from->type(), srcRect, progress, *from, CA, CS) ||
                    (progress && progress->isCancelled()))
                    return false;
                BaseProgressData::nextStage(progress, weights.share("colorScale") / n);
                if (!downsampleChannel2x(DS, CS, dstRect, srcRect, progress) || (progress && progress->isCancelled()))
                    return false;
                BaseProgressData::nextStage(progress, weights.share("colorDiv") / n);
                DataChannel* to = dst.writableChannel(id);
                if (!unpremultiplyByAlpha(to->type(), dstRect, progress, DS, DA, *to) ||
                    (progress && progress->isCancelled()))
                    return false;
            }
            return true;
        }
    }

    // After the uniform alpha case F no longer contains alpha, so the value filled in above is not
    // overwritten here.
    if (Detail::halvingInBandsPays(dst, dstRect, src, srcRect, F))
        return Detail::halvePlaneInBands(dst, dstRect, src, srcRect, F, progress);
    // All channels together: their tiles at one position are read side by side.
    const Detail::ChannelPairs pairs(dst, src, F);
    return downsampleChannels2x(pairs.to, pairs.from, dstRect, srcRect, progress);
}

} // namespace Veltrin::DataStorage
