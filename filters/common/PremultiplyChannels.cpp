/*
 * Combines a colour and an alpha channel into a destination, 64 x 64 pixels at a time. Samples are
 * divided by their own type's maximum, passed through combine and multiplied by the destination's,
 * so the types may differ. Where both inputs are uniform over a tile, one result is computed and
 * spread; elsewhere float buffers carry the pixels.
 */
#include "filters/common/PremultiplyChannels.h"

#include "filters/common/ChannelIO.h"

#include <algorithm>
#include <vector>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

float typeMax(ChannelType t) { return t == kTypeU8 ? 255.0f : (t == kTypeU16 ? 65535.0f : 1.0f); }

// With 8-bit samples, colour 200 and alpha 128 premultiply to 100.4, stored as 100; the inverse of
// that gives 199.2, stored as 199. Only the inverse is clamped, and its comparisons turn a NaN
// into 0.
float combine(float c, float a, bool inverse)
{
    if (!inverse)
        return c * a;
    if (!(a > 0.0f))
        return 0.0f;
    const float v = c / a;
    return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
}

} // namespace

void premultiplyChannelRect(const DataChannel& colour, const DataChannel& alpha, DataChannel& dst, const IRect& rect0,
                            bool inverse)
{
    const IRect rect = rect0.intersected(colour.rect()).intersected(alpha.rect()).intersected(dst.rect());
    if (rect.isEmpty())
        return;
    const float inMax = typeMax(colour.type()), aMax = typeMax(alpha.type()), outMax = typeMax(dst.type());
    // The tile number below is taken from colour's grid but also used on alpha and dst, so all
    // three must be equally many tiles across.
    const bool sameGrid = colour.tilesAcross() == alpha.tilesAcross() && colour.tilesAcross() == dst.tilesAcross();
    std::vector<float> c(64 * 64), a(64 * 64);
    for (int ty = rect.top / 64; ty * 64 < rect.bottom; ++ty)
        for (int tx = rect.left / 64; tx * 64 < rect.right; ++tx) {
            const IRect part = IRect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).intersected(rect);
            if (part.isEmpty())
                continue;
            const int n = colour.tileNumber(tx, ty);
            if (sameGrid && colour.isTileUniform(n) && alpha.isTileUniform(n)) {
                float cv = 0, av = 0;
                readChannelFloat(colour, IRect(part.left, part.top, part.left + 1, part.top + 1), &cv, 1);
                readChannelFloat(alpha, IRect(part.left, part.top, part.left + 1, part.top + 1), &av, 1);
                const float v = combine(cv / inMax, av / aMax, inverse) * outMax;
                writeChannelFloat(dst, IRect(part.left, part.top, part.left + 1, part.top + 1), &v, 1,
                                  StoreRule::RoundHalfAway);
                std::uint8_t value[8] = {};
                // Reading the pixel back yields the rounded value in dst's own sample format; 8
                // bytes hold even a double.
                getData(dst, IRect(part.left, part.top, part.left + 1, part.top + 1), value, 8);
                // A tile only partly inside rect must keep its other pixels, so just the part is
                // filled.
                if (part == dst.tileRect(n))
                    dst.setTileValue(n, value);
                else
                    dst.fill(part, value);
                continue;
            }
            // Both inputs are buffered before anything is written, which lets dst be colour
            // itself.
            readChannelFloat(colour, part, c.data(), 64);
            readChannelFloat(alpha, part, a.data(), 64);
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x) {
                    float& v = c[std::size_t(y) * 64 + x];
                    v = combine(v / inMax, a[std::size_t(y) * 64 + x] / aMax, inverse) * outMax;
                }
            writeChannelFloat(dst, part, c.data(), 64, StoreRule::RoundHalfAway);
        }
}

} // namespace Veltrin::Filters
