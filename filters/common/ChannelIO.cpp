/*
 * Moves channel rectangles through float buffers in bands of up to 64 rows. The public read and
 * write functions switch on the sample type and hand over to a template, which passes each band
 * through a typed scratch buffer. The copy function builds on both: it reads a band, rescales it
 * and writes it back, unless the types match and no conversion is needed.
 */
#include "filters/common/ChannelIO.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

template <class T>
void readTyped(const DataChannel& c, const IRect& r, float* out, std::ptrdiff_t stride)
{
    // Band by band, so the typed scratch stays small for large rectangles.
    const int w = r.width();
    std::vector<T> band(std::size_t(w) * 64);
    for (int y0 = r.top; y0 < r.bottom; y0 += 64) {
        const int y1 = std::min(r.bottom, y0 + 64);
        // The typed band is tightly packed and its row pitch is given in bytes, whereas the
        // caller's stride counts floats.
        getData(c, IRect(r.left, y0, r.right, y1), band.data(), unsigned(w * sizeof(T)));
        for (int y = y0; y < y1; ++y) {
            const T* s = band.data() + std::size_t(y - y0) * w;
            // Rows count from r.top, not from the band: with top 10 and bottom 100 the bands are
            // 10 to 74 and 74 to 100, and row 74 lands at out + 64 * stride.
            float* o = out + std::ptrdiff_t(y - r.top) * stride;
            for (int x = 0; x < w; ++x)
                o[x] = float(s[x]);
        }
    }
}

template <class T>
void writeTyped(DataChannel& c, const IRect& r, const float* in, std::ptrdiff_t stride, StoreRule rule)
{
    const int w = r.width();
    std::vector<T> band(std::size_t(w) * 64);
    for (int y0 = r.top; y0 < r.bottom; y0 += 64) {
        const int y1 = std::min(r.bottom, y0 + 64);
        for (int y = y0; y < y1; ++y) {
            const float* s = in + std::ptrdiff_t(y - r.top) * stride;
            T* o = band.data() + std::size_t(y - y0) * w;
            for (int x = 0; x < w; ++x)
                o[x] = storeSample<T>(s[x], rule);
        }
        setData(c, IRect(r.left, y0, r.right, y1), band.data(), unsigned(w * sizeof(T)));
    }
}

} // namespace

void readChannelFloat(const DataChannel& channel, const IRect& rect, float* out, std::ptrdiff_t outStride)
{
    // An empty rectangle returns before the type is looked at, so it does not throw even for a
    // user type.
    if (rect.isEmpty())
        return;
    switch (channel.type()) {
    case kTypeU8: return readTyped<std::uint8_t>(channel, rect, out, outStride);
    case kTypeU16: return readTyped<std::uint16_t>(channel, rect, out, outStride);
    case kTypeFloat: return readTyped<float>(channel, rect, out, outStride);
    case kTypeDouble: return readTyped<double>(channel, rect, out, outStride);
    default: throw std::invalid_argument("blur: channel of a user element type");
    }
}

void writeChannelFloat(DataChannel& channel, const IRect& rect, const float* in, std::ptrdiff_t inStride,
                       StoreRule rule)
{
    if (rect.isEmpty())
        return;
    switch (channel.type()) {
    case kTypeU8: return writeTyped<std::uint8_t>(channel, rect, in, inStride, rule);
    case kTypeU16: return writeTyped<std::uint16_t>(channel, rect, in, inStride, rule);
    case kTypeFloat: return writeTyped<float>(channel, rect, in, inStride, rule);
    case kTypeDouble: return writeTyped<double>(channel, rect, in, inStride, rule);
    default: throw std::invalid_argument("blur: channel of a user element type");
    }
}

} // namespace Veltrin::Filters

namespace Veltrin::Filters {

void copyChannelRect(DataChannel& dst, const DataChannel& src, const IRect& rect0)
{
    // Clipping to both channels lets callers pass a rectangle that overhangs either; no overlap
    // means nothing is copied.
    const IRect rect = rect0.intersected(src.rect()).intersected(dst.rect());
    if (rect.isEmpty())
        return;
    if (src.type() == dst.type()) {
        DataChannel::copyRect(dst, src, rect, IPoint{rect.left, rect.top});
        return;
    }
    const auto maxOf = [](ChannelType t) { return t == kTypeU8 ? 255.0f : (t == kTypeU16 ? 65535.0f : 1.0f); };
    // From 8 to 16 bits the factor is 65535 / 255 = 257, so 200 becomes 51400; from float to 8
    // bits it is 255, so 0.5 becomes 127.5 and is left to the rounding rule.
    const float scale = maxOf(dst.type()) / maxOf(src.type());
    const int w = rect.width();
    std::vector<float> band(std::size_t(w) * 64);
    for (int y0 = rect.top; y0 < rect.bottom; y0 += 64) {
        const IRect part(rect.left, y0, rect.right, std::min(rect.bottom, y0 + 64));
        readChannelFloat(src, part, band.data(), w);
        // The band was read with stride w, so its rows lie without gaps and one flat loop covers
        // them; a short last band stops at its own height.
        for (std::size_t i = 0; i < std::size_t(part.height()) * w; ++i)
            band[i] *= scale;
        writeChannelFloat(dst, part, band.data(), w, StoreRule::RoundHalfAway);
    }
}

} // namespace Veltrin::Filters
