/*
 * Turns raw texel buffers into wider formats, recognises buffers that can be shared as one colour,
 * and averages one mipmap level into the next. Both detection entry points meet in
 * DetectMonotonePixels, which turns away empty input and then picks a detector by format; the
 * detectors read the first pixel unchecked and rely on that. Conversion from XRGB to ARGB goes
 * through CopyOpaqueWords, which takes an AVX2 or an SSE2 path by processor. Nothing is kept
 * between calls except the result of that processor test. Source rows are taken as packed
 * throughout.
 */
#include "gpu/TexturePixels.h"

#include "gpu/Texture.h"
#include "gpu/TextureFormat.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>

#include <immintrin.h>

namespace Veltrin::GPU {

namespace {

// Puts l in the three low bytes and a in the top one: grey(0x40, 0xFF) is 0xFF404040.
uint32_t grey(uint32_t l, uint32_t a) { return a << 24 | l << 16 | l << 8 | l; }

uint32_t load32(const uint8_t* p)
{
    // Goes through memcpy because a byte pointer need not be aligned for a 32-bit read.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Whether the buffer repeats its first `period` bytes throughout (a buffer
// compared with itself shifted by one period).
bool repeats(const uint8_t* p, std::size_t bytes, std::size_t period)
{
    // A buffer no longer than one period passes without a compare; the test also keeps the
    // unsigned bytes - period from wrapping to a huge length.
    return bytes <= period || std::memcmp(p, p + period, bytes - period) == 0;
}

// Eight words a step where the processor has AVX2 (the copy is bound by its
// stores); may run in place.
__attribute__((target("avx2"))) void copyOpaqueWordsAvx2(uint8_t* to, const uint8_t* from, std::size_t words)
{
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    std::size_t i = 0;
    // Two vectors a step, the rest one word at a time: 35 words make two steps of 16 and a tail of
    // 3.
    for (; i + 16 <= words; i += 16) {
        const auto* s = reinterpret_cast<const __m256i*>(from + 4 * i);
        auto* d = reinterpret_cast<__m256i*>(to + 4 * i);
        const __m256i a = _mm256_loadu_si256(s), b = _mm256_loadu_si256(s + 1);
        _mm256_storeu_si256(d, _mm256_or_si256(a, opaque));
        _mm256_storeu_si256(d + 1, _mm256_or_si256(b, opaque));
    }
    for (; i < words; ++i) {
        const uint32_t v = load32(from + 4 * i) | 0xFF000000u;
        std::memcpy(to + 4 * i, &v, 4);
    }
}

// The caller passes the address of the first alpha byte, not of the first pixel; stride is the
// pixel size in bytes.
bool allAlphaZero(const uint8_t* alpha, int count, int stride)
{
    for (int i = 0; i < count; ++i)
        if (alpha[std::ptrdiff_t(i) * stride])
            return false;
    return true;
}

int detectBytes(uint32_t* colour, const uint8_t* p, int count, int format)
{
    if (!repeats(p, std::size_t(count), 1))
        return 0;
    // Alpha8 keeps its value in the top byte, so 0x80 gives the key 0x80000000 and 0 returns -1.
    // Luminance has no alpha, so even black counts as a visible colour.
    const uint32_t v = p[0];
    if (format == TF_Alpha8) {
        *colour = v << 24;
        return v ? 1 : -1;
    }
    *colour = grey(v, 0xFF);
    return 1;
}

int detectLuminanceAlpha(uint32_t* colour, const uint8_t* p, int count)
{
    const uint8_t l0 = p[0], a0 = p[1];
    // A lone pixel stands in for its missing neighbour, so nothing is read past the end.
    const uint8_t l1 = count > 1 ? p[2] : l0, a1 = count > 1 ? p[3] : a0;
    if (a0 == 0) {
        // Transparent: every alpha must be 0 for the buffer to count as one colour.
        *colour = uint32_t(l0) | uint32_t(l1) << 8 | uint32_t(l1) << 16;
        // The compare runs over pairs of pixels, and the key holds both luminances: 0x0A and 0x14
        // alternating with zero alpha give 0x14140A and 255. A second pixel with alpha above 0
        // gives 0.
        if (repeats(p, std::size_t(count) * 2, 4))
            return a1 == 0 ? 255 : 0;
        return allAlphaZero(p + 1, count, 2) ? 254 : 0;
    }
    if (!repeats(p, std::size_t(count) * 2, 2))
        return 0;
    *colour = grey(l0, a0);
    return 1;
}

int detectWords(uint32_t* colour, const uint8_t* p, int count)
{
    const uint32_t first = load32(p);
    const bool equal = repeats(p, std::size_t(count) * 4, 4);
    // The first pixel's top byte decides the case: if it is not zero, only a fully equal buffer
    // counts as one colour.
    if (first >> 24) {
        if (!equal)
            return 0;
        *colour = first;
        return 1;
    }
    if (equal) {
        *colour = first;
        return 255;
    }
    // Differing transparent pixels all get the one key 0xFFFFFF, whatever their colour bytes are.
    if (allAlphaZero(p + 3, count, 4)) {
        *colour = 0xFFFFFF;
        return 254;
    }
    return 0;
}

} // namespace

void CopyOpaqueWords(void* dst, const void* src, std::size_t words)
{
    auto* to = static_cast<uint8_t*>(dst);
    const auto* from = static_cast<const uint8_t*>(src);
    // The processor is asked on the first call only; later calls reuse the answer.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return copyOpaqueWordsAvx2(to, from, words);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    std::size_t i = 0;
    for (; i + 4 <= words; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * i),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i)), opaque));
    for (; i < words; ++i) {
        const uint32_t v = load32(from + 4 * i) | 0xFF000000u;
        std::memcpy(to + 4 * i, &v, 4);
    }
}

void ConvertTexturePixels(void* dst, int dstFormat, int dstPitch, const void* src, ISize size, int srcFormat)
{
    // Runs perPixel over the rows from the first pixel on. The pairs served here write more bytes
    // than they read, so dst must not overlap src: the first write would cover source pixels not
    // yet read.
    const auto rule = [&](auto perPixel, int srcBytes, int dstBytes) {
        auto* d = static_cast<uint8_t*>(dst);
        const auto* s = static_cast<const uint8_t*>(src);
        const int srcPitch = size.width * srcBytes;
        for (int y = 0; y < size.height; ++y) {
            const uint8_t* sr = s + std::ptrdiff_t(y) * srcPitch;
            uint8_t* dr = d + std::ptrdiff_t(y) * dstPitch;
            for (int x = 0; x < size.width; ++x)
                perPixel(dr + x * dstBytes, sr + x * srcBytes);
        }
    };
    const auto store32 = [](uint8_t* d, uint32_t v) { std::memcpy(d, &v, 4); };
    if (dstFormat == TF_ARGB8888) {
        switch (srcFormat) {
        case TF_Alpha8:
            // Alpha alone becomes white with that alpha: 0x80 turns into 0x80FFFFFF.
            return rule([&](uint8_t* d, const uint8_t* s) { store32(d, uint32_t(s[0]) << 24 | 0xFFFFFF); }, 1, 4);
        case TF_Luminance8: return rule([&](uint8_t* d, const uint8_t* s) { store32(d, grey(s[0], 0xFF)); }, 1, 4);
        case TF_LuminanceAlpha8:
            return rule([&](uint8_t* d, const uint8_t* s) { store32(d, grey(s[0], s[1])); }, 2, 4);
        case TF_XRGB8888:
            // Whole words, so that the loop vectorises; may run in place.
            if (dst == src && dstPitch == size.width * 4) {
                // In place, in vectors: the compiler's own loop (overlapping
                // buffers, a tail) stayed at one word a step.
                return CopyOpaqueWords(dst, dst, std::size_t(size.width) * std::size_t(std::max(0, size.height)));
            }
            // Row by row, so bytes between the end of a row and dstPitch stay untouched. The clamp
            // to 0 keeps a negative width from becoming a huge unsigned count.
            for (int y = 0; y < size.height; ++y)
                CopyOpaqueWords(static_cast<uint8_t*>(dst) + std::ptrdiff_t(y) * dstPitch,
                                static_cast<const uint8_t*>(src) + std::ptrdiff_t(y) * size.width * 4,
                                std::size_t(std::max(0, size.width)));
            return;
        default: break;
        }
    } else if (dstFormat == TF_LuminanceAlpha8) {
        if (srcFormat == TF_Luminance8)
            return rule([](uint8_t* d, const uint8_t* s) { d[0] = s[0], d[1] = 0xFF; }, 1, 2);
        if (srcFormat == TF_Alpha8)
            return rule([](uint8_t* d, const uint8_t* s) { d[0] = 0xFF, d[1] = s[0]; }, 1, 2);
    }
    qFatal("Unsupported convertion texture format (source: %d, destination: %d)\n", srcFormat, dstFormat);
}

// The result decides whether the colour may be used: the luminance-alpha detector can write it and
// still return 0.
int DetectMonotonePixels(uint32_t* colour, const void* pixels, int count, int format)
{
    if (count <= 0 || !pixels)
        return 0;
    const auto* p = static_cast<const uint8_t*>(pixels);
    switch (format) {
    case TF_Alpha8:
    case TF_Luminance8: return detectBytes(colour, p, count, format);
    case TF_LuminanceAlpha8: return detectLuminanceAlpha(colour, p, count);
    case TF_XRGB8888:
    case TF_ARGB8888: return detectWords(colour, p, count);
    default: return 0;
    }
}

int DetectMonotoneTexture(uint32_t* colour, const void* pixels, const cTexture& texture, int format)
{
    return DetectMonotonePixels(colour, pixels, texture.Width() * texture.Height(), format);
}

void DownsampleTextureLevel(uint8_t* dst, int dstWidth, int dstHeight, const uint8_t* src, int srcWidth,
                            int srcHeight, int bytesPerPixel)
{
    const std::ptrdiff_t srcPitch = std::ptrdiff_t(srcWidth) * bytesPerPixel;
    for (int y = 0; y < dstHeight; ++y) {
        // Both source rows clamp to the last one. With 5 source rows, output row 2 gets y0 = y1 =
        // 4 and averages along x only.
        const int y0 = std::min(2 * y, srcHeight - 1), y1 = std::min(2 * y + 1, srcHeight - 1);
        for (int x = 0; x < dstWidth; ++x) {
            const int x0 = std::min(2 * x, srcWidth - 1), x1 = std::min(2 * x + 1, srcWidth - 1);
            const uint8_t* a = src + y0 * srcPitch + x0 * bytesPerPixel;
            const uint8_t* b = src + y0 * srcPitch + x1 * bytesPerPixel;
            const uint8_t* c = src + y1 * srcPitch + x0 * bytesPerPixel;
            const uint8_t* d = src + y1 * srcPitch + x1 * bytesPerPixel;
            uint8_t* out = dst + (std::ptrdiff_t(y) * dstWidth + x) * bytesPerPixel;
            // Bytes widen to int before the sum, so four values of 255 cannot overflow. Adding
            // half the divisor rounds: 1, 2, 2, 2 give (7 + 2) >> 2 = 2, and 10 with 11 gives 11.
            for (int k = 0; k < bytesPerPixel; ++k) {
                if (x0 == x1 && y0 == y1)
                    out[k] = a[k];
                else if (x0 == x1)
                    out[k] = uint8_t((a[k] + c[k] + 1) >> 1);
                else if (y0 == y1)
                    out[k] = uint8_t((a[k] + b[k] + 1) >> 1);
                else
                    out[k] = uint8_t((a[k] + b[k] + c[k] + d[k] + 2) >> 2);
            }
        }
    }
}

} // namespace Veltrin::GPU
