/*
 * Mixes a sharpened image back towards its source, with separate shares for darkening and
 * lightening. Two shortcuts copy whole channels when both shares are full or both are zero;
 * otherwise a loop passes each colour channel to blendDarkLightChannel, which does the arithmetic
 * and reports cancelling.
 */
#include "filters/deblur/DarkLightBlend.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DarkLightChannel.h"

#include <QtDebug>

#include <bit>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

bool isCancelled(BaseProgressData* progress) { return progress && progress->isCancelled(); }

} // namespace

bool blendDarkLight(const IRect& rect, const PixelPlane& source, const int* darkenLighten,
                    const PixelPlane& sharpened, PixelPlane& output, BaseProgressData* progress)
{
    ProgressScope scope(progress);
    qWarning("blendDarkLight %d, %d %d x %d", rect.left, rect.top, rect.width(), rect.height());
    const int darken = darkenLighten ? darkenLighten[0] : 100;
    const int lighten = darkenLighten ? darkenLighten[1] : 100;
    // With 80 and 21, a sample going from 100 to 60 ends at 68, and one going from 100 to 200 ends
    // at 121.
    const DarkLightAmounts a = DarkLightAmounts::fromPercent(darken, lighten);
    const ChannelSet colour = source.channelSet(kSetColor);
    const bool lab = (colour & kSetLab) == kSetLab;
    // Lab counts as one because only L opens a progress stage below; an RGB source gives three
    // stages of 1/3 each.
    const int n = lab ? 1 : std::popcount(colour);
    const bool alphaBoth = source.hasChannel(kChAlpha) && output.hasChannel(kChAlpha);
    const IPoint at{rect.left, rect.top};
    auto copyAlpha = [&] {
        if (alphaBoth)
            output.copyChannelFrom(*source.channel(kChAlpha), kChAlpha, rect, at);
    };

    // Exact float comparison works here: the percents are limited first, and 100 / 100.0f is
    // exactly 1.
    if (a.d == 1.0f && a.l == 1.0f) {
        qWarning("blendDarkLight: keep the sharpened result");
        // In place, the colours already hold the result, and only Alpha may still need copying.
        if (&output != &sharpened)
            output.copyFrom(sharpened, colour, rect, at);
        copyAlpha();
        return !isCancelled(progress);
    }
    if (a.d == 0.0f && a.l == 0.0f) {
        qWarning("blendDarkLight: keep the source");
        output.copyFrom(source, 0x7FFFFFFEu, rect, at);
        return !isCancelled(progress);
    }
    qWarning("blendDarkLight: blend d = %f, l = %f", double(a.d), double(a.l));
    for (ChannelId id = 1; id < 13; ++id) {
        if (!(colour & channelBit(id)))
            continue;
        if (lab && (id == kChA || id == kChB)) {
            // Needed in place too, where output still holds the sharpened A and B.
            if (DataChannel* dst = output.writableChannel(id))
                DataChannel::copyRect(*dst, *source.channel(id), rect, at);
            continue;
        }
        BaseProgressData::nextStage(progress, 1.0 / n);
        const DataChannel* sharp = sharpened.channel(id);
        if (!sharp) {
            qWarning("blendDarkLight: the sharpened image lacks channel %d", int(id));
            continue;
        }
        // Read the sharpened channel before asking for the writable one: when
        // output is the sharpened plane they are one channel, blended in place.
        const DataChannel sharpCopy = *sharp;
        DataChannel* dst = output.writableChannel(id);
        if (!dst)
            continue;
        // Cancelling leaves the channels done so far blended and skips the Alpha copy.
        if (!blendDarkLightChannel(rect, *source.channel(id), sharpCopy, *dst, a, progress))
            return false;
    }
    copyAlpha();
    return !isCancelled(progress);
}

} // namespace Veltrin::Filters
