/*
 * Reduces a plane's colour channels to one luminance byte per pixel. convertToYByType picks the
 * sample type and calls convertToY, which finds the colour model, pins the tiles and lets parallel
 * workers fill one guide tile each. For each pixel, luma gives a value in the sample type's own
 * range, kScale brings it to 0..255 and lumaByte rounds it to the stored byte. The workers only
 * read the shared inputs, and no two of them write the same tile.
 */
#include "product/strokes/LumaGuide.h"

#include "product/strokes/SolverTiles.h"
#include "product/strokes/TileParallel.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Veltrin {

using namespace DataStorage;

namespace {

enum ColorModel { kModelNone = 0, kModelGray = 1, kModelRGB = 2, kModelCMYK = 3, kModelLab = 4, kModelIndexed = 5 };

// Compares the whole set, so a plane with only some of a model's channels gets kModelNone and
// convertToY leaves the guide alone.
ColorModel modelOf(ChannelSet colour)
{
    switch (colour) {
    case kSetGray: return kModelGray;
    case kSetRGB: return kModelRGB;
    case kSetCMYK: return kModelCMYK;
    case kSetLab: return kModelLab;
    case kSetIndexed: return kModelIndexed;
    default: return kModelNone;
    }
}

// The weights add up to 1, so a neutral pixel keeps its value: red, green and blue of 100 give
// 100.
constexpr float kWr = 0.299f, kWg = 0.587f, kWb = 0.114f;

// Complement to the type's maximum, exact for the integer types.
inline float inv(std::uint8_t s) { return float(std::uint8_t(~s)); }
// The cast back is needed because ~ works on int: for s = 1000 it gives -1001, which as 16 bits is
// 64535 = 65535 - 1000.
inline float inv(std::uint16_t s) { return float(std::uint16_t(~s)); }
inline float inv(float s) { return 1.0f - s; }

template <class T>
constexpr float kMax = 1.0f;
template <>
constexpr float kMax<std::uint8_t> = 255.0f;
template <>
constexpr float kMax<std::uint16_t> = 65535.0f;

// Factor from the sample type's range to 0..255. For 16 bits it is 1/257, as 65535 / 257 = 255;
// float and double take the general 255.
template <class T>
constexpr float kScale = 255.0f;
template <>
constexpr float kScale<std::uint8_t> = 1.0f;
template <>
constexpr float kScale<std::uint16_t> = float(1.0 / 257.0);

// Single-precision luminance of one pixel for the 8-bit, 16-bit and float types.
template <class T>
float luma(ColorModel m, const T* const* s, const int* at, int i)
{
    switch (m) {
    case kModelGray: return float(s[0][i]);
    case kModelRGB: return (kWr * float(s[at[0]][i]) + kWg * float(s[at[1]][i])) + kWb * float(s[at[2]][i]);
    case kModelCMYK:
        // Black scales the weighted sum of the other inks' complements. In 8 bits, black 51 gives
        // 204 / 255 = 0.8, and cyan, magenta and yellow of 55 give a sum of 200, so the result is
        // 160.
        return (inv(s[at[6]][i]) / kMax<T>)*(kWb * inv(s[at[5]][i]) +
                                             (kWr * inv(s[at[3]][i]) + kWg * inv(s[at[4]][i])));
    default: return float(s[at[7]][i]); // Lab: L
    }
}

// Doubles: sums in double with the single-precision weights widened.
template <>
float luma<double>(ColorModel m, const double* const* s, const int* at, int i)
{
    const double wr = kWr, wg = kWg, wb = kWb;
    switch (m) {
    case kModelGray: return float(s[0][i]);
    case kModelRGB: return float((wr * s[at[0]][i] + wg * s[at[1]][i]) + wb * s[at[2]][i]);
    case kModelCMYK: {
        const float factor = float((1.0 - s[at[6]][i]) / 1.0);
        const float sum = float(wb * (1.0 - s[at[5]][i]) + (wr * (1.0 - s[at[3]][i]) + wg * (1.0 - s[at[4]][i])));
        return factor * sum;
    }
    default: return float(s[at[7]][i]);
    }
}

} // namespace

std::uint8_t lumaByte(float y)
{
    // Converting NaN or a value beyond the int range is undefined; such
    // values only come from out-of-range float images: NaN counts as 0, the
    // others saturate to the int range before the low byte is kept.
    if (std::isnan(y))
        return 0;
    // 2147483520 is the largest float below 2^31. Past either bound the result is the low byte of
    // the int limit there: 0x80000000 gives 0x00, 0x7FFFFFFF gives 0xFF.
    if (y <= -2147483520.0f)
        return 0x00;
    if (y >= 2147483520.0f)
        return 0xFF;
    // The conversion to int cuts towards zero, so half is added away from zero first: 99.5 becomes
    // 100. Only the low byte stays, so 256 gives 0 and -1 gives 255.
    const float r = y < 0.0f ? y - 0.5f : y + 0.5f;
    return std::uint8_t(std::int32_t(r) & 0xFF);
}

template <class T>
void convertToY(const PixelPlane& plane, DataChannel& guide, const IRect& rect, BaseProgressData* progress)
{
    const IRect r = rect.intersected(plane.rect()).intersected(guide.rect());
    ProgressScope scope(progress, rect);
    const ColorModel model = modelOf(plane.channelSet(kSetColor));
    if (r.isEmpty() || model == kModelNone || model == kModelIndexed)
        return;

    // Index of Red, Green, Blue, Cyan, Magenta, Yellow, Black and L among
    // the colour channels in ascending id order; every tile of each is
    // pinned once, so the workers take no channel lock per tile.
    std::vector<std::unique_ptr<SolverTiles::PinnedTiles>> inputs;
    int at[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const ChannelId wanted[8] = {kChRed, kChGreen, kChBlue, kChCyan, kChMagenta, kChYellow, kChBlack, kChL};
    for (ChannelId id = kChGray; id <= kChIndexed; ++id) {
        const DataChannel* c = plane.channel(id);
        if (!c)
            continue;
        for (int k = 0; k < 8; ++k)
            if (wanted[k] == id)
                at[k] = int(inputs.size());
        inputs.push_back(std::make_unique<SolverTiles::PinnedTiles>(*c));
    }

    // Half-open range of the tiles that r touches: left 70 and right 130 give tx0 = 1 and tx1 =
    // 193 >> 6 = 3, so columns 1 and 2.
    const int tx0 = r.left >> 6, ty0 = r.top >> 6, tx1 = (r.right + 63) >> 6, ty1 = (r.bottom + 63) >> 6;
    const int across = tx1 - tx0;
    const SolverTiles::PinnedTiles out(guide, [&](int n) {
        const int tx = n % guide.tilesAcross(), ty = n / guide.tilesAcross();
        // Tiles outside the range are not pinned. A tile that r only partly covers is opened with
        // plain Write, since its pixels outside r must keep their values.
        if (tx < tx0 || tx >= tx1 || ty < ty0 || ty >= ty1)
            return SolverTiles::PinnedTiles::None;
        // Whole tiles inside the rectangle are written whole.
        return r.contains(guide.tileRect(n)) ? SolverTiles::fullWrite(guide, n) : SolverTiles::PinnedTiles::Write;
    });
    const float scale = kScale<T>;
    forEachItemParallel(across * (ty1 - ty0), [&](int item) {
        if (progress && progress->isCancelled())
            return;
        const IPoint t{tx0 + item % across, ty0 + item / across};
        // The guide's tile number also indexes the plane's channels, so both must have the same
        // tile layout.
        const int n = guide.tileNumber(t.x, t.y);
        if (progress)
            progress->Step();
        const T* src[16];
        for (std::size_t k = 0; k < inputs.size() && k < 16; ++k)
            src[k] = inputs[k]->template at<T>(n);
        std::uint8_t* y = out.writable<std::uint8_t>(n);
        const int x0 = std::max(r.left, t.x * 64), x1 = std::min(r.right, t.x * 64 + 64);
        const int y0 = std::max(r.top, t.y * 64), y1 = std::min(r.bottom, t.y * 64 + 64);
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) {
                // Tiles hold 64 samples per row: image pixel (70, 3) is sample 3 * 64 + 6 = 198 of
                // its tile.
                const int i = (py & 63) * 64 + (px & 63);
                y[i] = lumaByte(luma<T>(model, src, at, i) * scale);
            }
    });
}

template void convertToY<std::uint8_t>(const PixelPlane&, DataChannel&, const IRect&, BaseProgressData*);
template void convertToY<std::uint16_t>(const PixelPlane&, DataChannel&, const IRect&, BaseProgressData*);
template void convertToY<float>(const PixelPlane&, DataChannel&, const IRect&, BaseProgressData*);
template void convertToY<double>(const PixelPlane&, DataChannel&, const IRect&, BaseProgressData*);

// The first channel found decides the type, and convertToY then reads every colour channel as that
// type, so they must all share it. True means only that the type was handled: it also comes back
// after a cancel or for an indexed plane.
bool convertToYByType(const PixelPlane& plane, DataChannel& guide, const IRect& r, BaseProgressData* progress)
{
    ChannelType type = 0;
    for (ChannelId id = 1; id < kMaxChannelSlots && type == 0; ++id)
        type = plane.channelTypeOf(id);
    switch (type) {
    case kTypeU8: convertToY<std::uint8_t>(plane, guide, r, progress); return true;
    case kTypeU16: convertToY<std::uint16_t>(plane, guide, r, progress); return true;
    case kTypeFloat: convertToY<float>(plane, guide, r, progress); return true;
    case kTypeDouble: convertToY<double>(plane, guide, r, progress); return true;
    default: return false;
    }
}

} // namespace Veltrin
