/*
 * Confines a filter to the areas marked by the strokes, using the mix map kept in DataUtils. Both
 * drivers first bring that map up to date, then prepare the image for the low-mix areas, and last
 * call interpolateByMap to mix it with the other plane inside the region. To keep protected pixels
 * from bleeding into a blur, alphaFromMixmap lowers a working copy's alpha beforehand, and
 * restoreAlpha undoes this before the mix. The order matters, because each step reads what the one
 * before it left behind. Progress is split among the stages by estimated weights.
 */
#include "product/strokes/MixmapBlend.h"

#include "product/strokes/Cancel.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/MixmapBuild.h"

#include "datastorage/DataProcessing_invert.h"
#include "datastorage/DataProcessing_invert_mul.h"
#include "datastorage/DataProcessing_ipol3.h"
#include "datastorage/DataProcessing_ipol5.h"
#include "datastorage/RunProcessing.h"
#include "filters/gaussian/GaussianBlurPlane.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

namespace Veltrin {

using namespace DataStorage;
using Filters::gaussianBlurPlane;

namespace {

// Compares with the exact maximum, so an 8-bit alpha of 254 already counts as not opaque.
bool isOpaque(ChannelType type, const void* value)
{
    switch (type) {
    case kTypeU8: return *static_cast<const std::uint8_t*>(value) == 255;
    case kTypeU16: return *static_cast<const std::uint16_t*>(value) == 65535;
    case kTypeFloat: return *static_cast<const float*>(value) == 1.0f;
    default: return false;
    }
}

// Gives 0 for a plane without channels, which blurPlaneByType answers by doing nothing.
ChannelType firstChannelType(const PixelPlane& plane)
{
    for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
        if (const ChannelType t = plane.channelTypeOf(id))
            return t;
    return 0;
}

// Runs one processor over one rectangle; false when cancelled.
template <class... In>
bool run(BaseDataProcessing& p, DataChannel* out, const IRect& r, BaseProgressData* progress, const In*... in)
{
    // The inputs have offset (0, 0), so all channels are read at the output's own coordinates. The
    // output may also be one of the inputs, as the callers here do to mix in place.
    OutputRecord o;
    o.channel = out;
    o.region = IRegion(r);
    RunProcessing(p, o, InputRecord{in, IPoint{0, 0}}..., progress);
    return !cancelled(progress);
}

DataProcessingRef required(DataProcessingRef p, const char* what)
{
    // Unsupported types throw instead of returning false, because the callers take false to mean
    // cancelled.
    if (!p)
        throw std::logic_error(std::string("interpolateByMap: no ") + what + " processing for these sample types");
    return p;
}

// Both drivers: the mix map brought up to date when the strokes changed.
bool updateMixmap(DataUtils& u, const PixelPlane& source, double weight, BaseProgressData* progress)
{
    // The version is stored only after calcStrokes has finished without a cancel, so an
    // interrupted map is built again on the next call.
    if (u.mixMapVersion == u.strokeVersion)
        return true;
    BaseProgressData::nextStage(progress, weight);
    if (!calcStrokes(u, source, u.guide, u.mixMap, progress) || cancelled(progress))
        return false;
    u.mixMapVersion = u.strokeVersion;
    return true;
}

double strokesWeight(DataUtils& u)
{
    // Must be asked before updateMixmap, which makes the versions equal and would turn the answer
    // into 0. A uniform stroke map counts as far less work than a painted one.
    if (u.mixMapVersion == u.strokeVersion)
        return 0.0;
    return u.isStrokeMapUniform() ? 0.1 : 3.0;
}

double blendWeight(const IRegion& region, const PixelPlane& source)
{
    // Half a unit for the whole image and in proportion below that: a quarter of the image weighs
    // 0.125. A plane without pixels weighs 0, which avoids dividing by zero.
    const double pixels = double(source.width()) * double(source.height());
    return pixels > 0.0 ? double(region.area()) * 0.5 / pixels : 0.0;
}

// The alpha that only weighted a computation gives way to the source's
// again; a plane whose source had no alpha ends without one.
void restoreAlpha(PixelPlane& plane, const PixelPlane& source, bool keepOwnAlpha)
{
    // Without a source alpha, keepOwnAlpha decides. The pre-blur passes false, as its copy can
    // only have got an alpha from alphaFromMixmap; the effect driver passes whether the
    // destination had one before the effect ran.
    if (const DataChannel* a = source.channel(kChAlpha))
        plane.setChannel(kChAlpha, *a);
    else if (!keepOwnAlpha)
        plane.removeChannel(kChAlpha);
}

} // namespace

// Works rectangle by rectangle and channel by channel, with b as both input and output. Swapping
// the operands, not the output, reverses the mix: with a = 10, b = 50 and mix 0.25, b becomes 20
// without swap and 40 with it. Since b is changed in place, a cancel can leave it partly mixed.
bool interpolateByMap(DataUtils& utils, const IRegion& region, const PixelPlane& a, PixelPlane& b, bool swap,
                      BaseProgressData* progress)
{
    ProgressScope scope(progress);
    // Only colour channels present in both planes are mixed; b's other colour channels stay as
    // they are.
    const ChannelSet colours = a.channelSet(kSetColor) & b.channelSet(kSetColor);
    const int n = std::popcount(colours);
    const DataChannel* alphaA = a.channel(kChAlpha);
    const DataChannel* alphaB = b.channel(kChAlpha);
    bool isAlpha = false;
    if (alphaA && alphaB) {
        alignas(8) std::uint8_t value[64] = {};
        // The value is looked at only when alpha is uniform over the region, so one transparent
        // pixel in it is enough for the alpha-aware path.
        isAlpha = !alphaA->isUniform(region, value) || !isOpaque(alphaA->type(), value);
    }
    qWarning("interpolateByMap(): isAlpha = %s\n", isAlpha ? "true" : "false");
    // Nothing to mix counts as success. Leaving here also keeps the divisions by area and by n
    // below from meeting zero.
    if (region.isEmpty() || n == 0)
        return true;

    // Without a mix map of the planes' size, the mix is 1.0 everywhere.
    DataChannel fullMix;
    const DataChannel* mix = &utils.mixMap;
    if (utils.mixMap.size() != b.size()) {
        const float one = 1.0f;
        fullMix = DataChannel(b.size(), kTypeFloat);
        fullMix.fill(fullMix.rect(), &one);
        mix = &fullMix;
    }
    const ChannelType tm = mix->type();
    const double area = double(region.area());
    for (const IRect& r : region.rects()) {
        // This rectangle's share of the progress: 300 of 400 pixels give 0.75, or 0.25 for each of
        // three channels. Widening before the multiplication matters, since 50000 * 50000 does not
        // fit in an int.
        const double fraction = double(std::int64_t(r.width()) * r.height()) / area;
        if (!isAlpha) {
            for (ChannelId id = 1; id < kMaxChannelSlots; ++id) {
                if (!(colours & channelBit(id)))
                    continue;
                BaseProgressData::nextStage(progress, fraction / n);
                DataChannel* out = b.writableChannel(id);
                const DataChannel* x1 = a.channel(id);
                const DataChannel* x2 = out;
                if (swap)
                    std::swap(x1, x2);
                DataProcessingRef p =
                    required(MakeDataProcessing_ipol3(out->type(), x1->type(), x2->type(), tm), "ipol3");
                if (!run(*p, out, r, progress, x1, x2, mix))
                    return false;
            }
            continue;
        }
        DataChannel* outAlpha = b.writableChannel(kChAlpha);
        for (ChannelId id = 1; id < kMaxChannelSlots; ++id) {
            if (!(colours & channelBit(id)))
                continue;
            // One stage more than there are colours, for the alpha mixed at the end.
            BaseProgressData::nextStage(progress, fraction / (n + 1));
            DataChannel* out = b.writableChannel(id);
            const DataChannel *x1 = a.channel(id), *a1 = a.channel(kChAlpha);
            const DataChannel *x2 = out, *a2 = outAlpha;
            if (swap) {
                std::swap(x1, x2);
                std::swap(a1, a2);
            }
            DataProcessingRef p =
                required(MakeDataProcessing_ipol5(out->type(), x1->type(), x2->type(), tm), "ipol5");
            if (!run(*p, out, r, progress, x1, a1, x2, a2, mix))
                return false;
        }
        // Alpha comes last because the colour mixes above read b's alpha as it was before; mixing
        // it earlier would weight them wrongly.
        BaseProgressData::nextStage(progress, fraction / (n + 1));
        const DataChannel* a1 = a.channel(kChAlpha);
        const DataChannel* a2 = outAlpha;
        if (swap)
            std::swap(a1, a2);
        DataProcessingRef p =
            required(MakeDataProcessing_ipol3(outAlpha->type(), a1->type(), a2->type(), tm), "ipol3");
        if (!run(*p, outAlpha, r, progress, a1, a2, mix))
            return false;
    }
    return true;
}

// Works on the whole plane, not just a region: an 8-bit alpha of 200 under a mix of 0.25 becomes
// 150. A map of another size leaves the alpha unchanged.
bool alphaFromMixmap(DataUtils& utils, PixelPlane& plane, BaseProgressData* progress)
{
    ProgressScope scope(progress);
    if (utils.mixMap.size() != plane.size())
        return !cancelled(progress);
    if (!plane.hasChannel(kChAlpha)) {
        // The new alpha takes the sample type of the plane's first channel, so the blur can treat
        // all channels as one type.
        plane.addChannel(kChAlpha, firstChannelType(plane));
        DataChannel* alpha = plane.writableChannel(kChAlpha);
        DataProcessingRef p = required(MakeDataProcessing_invert(alpha->type(), utils.mixMap.type()), "invert");
        return run(*p, alpha, alpha->rect(), progress, &utils.mixMap);
    }
    DataChannel* alpha = plane.writableChannel(kChAlpha);
    DataProcessingRef p =
        required(MakeDataProcessing_invert_mul(alpha->type(), alpha->type(), utils.mixMap.type()), "invert_mul");
    return run(*p, alpha, alpha->rect(), progress, static_cast<const DataChannel*>(alpha), &utils.mixMap);
}

// Exceptions are logged and turned into false, so a caller cannot tell a failed blur from a
// cancelled one. Source and destination may be the same plane, as in the deblur driver.
bool blurPlaneByType(ChannelType type, const PixelPlane& source, PixelPlane& destination, float sigma,
                     BaseProgressData* progress, bool clamp)
{
    const IRect all(0, 0, destination.width(), destination.height());
    const ChannelSet mask = 0x7FFFFFFE;
    try {
        switch (type) {
        case kTypeU8:
            gaussianBlurPlane<std::uint8_t>(source, destination, sigma, sigma, all, mask, all, progress, clamp, true);
            break;
        case kTypeU16:
            gaussianBlurPlane<std::uint16_t>(source, destination, sigma, sigma, all, mask, all, progress, clamp,
                                             true);
            break;
        case kTypeFloat:
            gaussianBlurPlane<float>(source, destination, sigma, sigma, all, mask, all, progress, clamp, true);
            break;
        case kTypeDouble:
            gaussianBlurPlane<double>(source, destination, sigma, sigma, all, mask, all, progress, clamp, true);
            break;
        default: return true;
        }
    } catch (const std::bad_alloc&) {
        qWarning("blurPlaneByType(): out of memory\n");
        return false;
    } catch (const std::exception& e) {
        qWarning("blurPlaneByType(): %s\n", e.what());
        return false;
    }
    return !cancelled(progress);
}

bool applyDeblurThroughMixmap(DataUtils& u, const IRegion& region, const PixelPlane& source, PixelPlane& result,
                              bool swap, BaseProgressData* progress)
{
    ProgressScope scope(progress);
    // The pre-blurred copy is reused while both the defocus amount and the stroke version match
    // those it was made with.
    const bool needBlur =
        u.deblurMode && u.defocus > 0 && (u.defocus != u.defocusValue || u.strokeVersion != u.defocusStrokeVersion);
    const double strokes = strokesWeight(u), blur = needBlur ? 1.5 : 0.0, blend = blendWeight(region, source);
    // All three weights can be 0, for an empty region with nothing to rebuild; the tiny minimum
    // keeps the divisions by total valid.
    const double total = std::max(blur + strokes + blend, 1e-9);
    if (!updateMixmap(u, source, strokes / total, progress))
        return false;
    if (needBlur) {
        u.defocusedSource = source;
        // A uniform map would lower every alpha by the same factor and so favour no pixel, and at
        // mix 1 it would wipe the alpha out altogether. The step is then left out.
        const bool varies = !u.mixMap.isUniform();
        if (varies && (!alphaFromMixmap(u, u.defocusedSource, nullptr) || cancelled(progress)))
            return false;
        // A defocus of 6 gives a sigma of 2.
        const float sigma = float(u.defocus) / 3.0f;
        BaseProgressData::nextStage(progress, blur / total);
        if (!blurPlaneByType(firstChannelType(source), u.defocusedSource, u.defocusedSource, sigma, progress, true))
            return false;
        // The blur has used the lowered alpha as its weight by now; the mix below needs the
        // source's real alpha.
        if (varies)
            restoreAlpha(u.defocusedSource, source, false);
        if (cancelled(progress))
            return false;
        u.defocusValue = u.defocus;
        u.defocusStrokeVersion = u.strokeVersion;
    }
    const bool blurred = u.deblurMode && u.defocus > 0 && u.defocusedSource.size() == source.size();
    BaseProgressData::nextStage(progress, blend / total);
    // The source side is a and the result is b: without swap, mix 0 shows the pre-blurred source
    // and mix 1 keeps the result.
    return interpolateByMap(u, region, blurred ? u.defocusedSource : source, result, swap, progress) &&
           !cancelled(progress);
}

bool applyEffectThroughMixmap(DataUtils& u, const IRegion& region, const PixelPlane& source, PixelPlane& destination,
                              bool swap, BaseProgressData* progress, const MixmapEffect& effect)
{
    ProgressScope scope(progress);
    const double strokes = strokesWeight(u), blend = blendWeight(region, source);
    // The effect counts as 9 against at most 3 for the strokes, so it takes most of the progress.
    // The fixed 9 also keeps total above zero.
    const double total = strokes + 9.0 + blend;
    if (!updateMixmap(u, source, strokes / total, progress))
        return false;
    // The effect gets a copy because its alpha may be lowered, while the untouched source is still
    // needed to restore alpha and for the final mix.
    PixelPlane work = source;
    const bool varies = !u.mixMap.isUniform();
    if (varies && (!alphaFromMixmap(u, work, nullptr) || cancelled(progress)))
        return false;
    BaseProgressData::nextStage(progress, 9.0 / total);
    // Has to be read before the effect runs, since the effect may add an alpha channel to the
    // destination.
    const bool hadAlpha = destination.hasChannel(kChAlpha);
    if (!effect(work, destination, region) || cancelled(progress))
        return false;
    if (varies)
        restoreAlpha(destination, source, hadAlpha);
    BaseProgressData::nextStage(progress, blend / total);
    // Here the destination holds the effect's output and a is the sharp source: with swap, mix 1
    // brings back the source and mix 0 keeps the effect.
    return interpolateByMap(u, region, source, destination, swap, progress) && !cancelled(progress);
}

} // namespace Veltrin
