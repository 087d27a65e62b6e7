#pragma once
// The strip blur pass as a template over the channel type, so the same code
// serves the tiled DataChannel and the test doubles. A channel type is
// reached only through StripChannelOps<Channel>, which provides:
//   int width(c), height(c), tilesAcross(c)
//   bool isTileUniform(c, n); void tileValue(c, n, void*); void setTileValue(c, n, const void*)
//   void fill(c, KernelRect, const void*)
//   void getData(c, KernelRect, void*, unsigned strideBytes); void setData(c, KernelRect, const void*, unsigned)
// Include only from the translation units that instantiate it.

#include "datastorage/ProgressData.h"
#include "filters/gaussian/GaussianFastBlur.h"
#include "filters/common/ParallelRows.h"
#include "filters/common/KernelSupport.h"
#include "filters/common/PremultiplySamples.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <concepts>
#include <type_traits>

namespace Veltrin::Filters {

template <class Channel>
struct StripChannelOps;

namespace StripDetail {

// Channels whose tiles a pass may fill in place (see GaussianTileGrid).
template <class Ops>
concept DirectTileOps = requires(typename Ops::C& c)
{
    {
        Ops::directTile(c, 0)
        } -> std::same_as<float*>;
    {
        Ops::tilesDown(c)
        } -> std::same_as<int>;
};

inline int floorDiv64(int v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }
inline int ceilDiv64(int v) { return -floorDiv64(-v); }

// Tile rectangle (in tiles) of a pixel rectangle, at least one tile each way.
inline KernelRect tileRectOf(const KernelRect& r)
{
    KernelRect t{floorDiv64(r.left), floorDiv64(r.top), ceilDiv64(r.right), ceilDiv64(r.bottom)};
    if (t.right <= t.left)
        t.right = t.left + 1;
    if (t.bottom <= t.top)
        t.bottom = t.top + 1;
    return t;
}

// Premultiplied sample as the strip loader stores it.
template <class T>
inline float premultiplied(T colour, T alpha)
{
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return float(colour) * float(alpha) * (1.0f / 255.0f);
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return float(colour) * float(alpha) * (1.0f / 65535.0f);
    else if constexpr (std::is_same_v<T, double>)
        return float(double(float(colour)) * alpha);
    else
        return colour * alpha;
}

template <class T>
inline bool alphaIsZero(T a)
{
    return a == T(0); // a NaN alpha counts as non-zero
}

// Float result -> sample: integers round half away from zero; with clamp the
// type's range (0..max, 0..1) is kept. Integers are always kept inside their
// type, since a value outside it has no representation.
template <class T>
inline T storeSample(float v, bool clamp)
{
    if constexpr (SampleTraits<T>::isInteger) {
        const float r = v < 0.0f ? v - 0.5f : v + 0.5f;
        if (!(r >= 0.0f) || (clamp && v < 0.0f))
            return T(0);
        if (r >= SampleTraits<T>::maxValue + 1.0f || (clamp && v > SampleTraits<T>::maxValue))
            return T(SampleTraits<T>::maxValue);
        return T(r);
    } else {
        if (clamp)
            v = clampUnit(v);
        return T(v);
    }
}

// A row of results to integer samples, as storeSample does (nearest, halves
// away from zero, NaN and negatives to 0, above the maximum to the maximum;
// with integers, clamp changes nothing for values that round into range).
template <class T>
inline void storeRow(const float* in, T* out, int n, bool clamp)
{
    int x = 0;
    if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t>) {
        const __m128 zero = _mm_setzero_ps(), half = _mm_set1_ps(0.5f);
        const __m128 top = _mm_set1_ps(SampleTraits<T>::maxValue);
        for (; x + 8 <= n; x += 8) {
            // max(v, 0) also turns NaN into 0 (the second operand wins).
            const __m128 a = _mm_add_ps(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(in + x), zero), top), half);
            const __m128 b = _mm_add_ps(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(in + x + 4), zero), top), half);
            const __m128i ia = _mm_cvttps_epi32(a), ib = _mm_cvttps_epi32(b);
            if constexpr (std::is_same_v<T, std::uint8_t>) {
                const __m128i w16 = _mm_packs_epi32(ia, ib);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(w16, w16));
            } else {
                const __m128i bias = _mm_set1_epi32(32768);
                const __m128i w16 = _mm_packs_epi32(_mm_sub_epi32(ia, bias), _mm_sub_epi32(ib, bias));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                                 _mm_xor_si128(w16, _mm_set1_epi16(short(0x8000))));
            }
        }
    }
    for (; x < n; ++x)
        out[x] = storeSample<T>(in[x], clamp);
}

// A row of samples to floats (exact for every integer sample).
template <class T>
inline void loadRow(const T* in, float* out, int n)
{
    int x = 0;
    if constexpr (std::is_same_v<T, std::uint8_t>) {
        const __m128i zero = _mm_setzero_si128();
        for (; x + 16 <= n; x += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            const __m128i lo = _mm_unpacklo_epi8(b, zero), hi = _mm_unpackhi_epi8(b, zero);
            _mm_storeu_ps(out + x, _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, zero)));
            _mm_storeu_ps(out + x + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, zero)));
            _mm_storeu_ps(out + x + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, zero)));
            _mm_storeu_ps(out + x + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, zero)));
        }
    } else if constexpr (std::is_same_v<T, std::uint16_t>) {
        const __m128i zero = _mm_setzero_si128();
        for (; x + 8 <= n; x += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            _mm_storeu_ps(out + x, _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, zero)));
            _mm_storeu_ps(out + x + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(v, zero)));
        }
    }
    for (; x < n; ++x)
        out[x] = float(in[x]);
}

// The typed arrays of a buffer object hold the non-float side of a blur.
template <class T, class BufT>
inline T* typedArray(const AlignedArray<BufT>& a)
{
    static_assert(std::is_same_v<T, BufT>, "typed buffers hold the blur's sample type");
    return a.get();
}

// Reads a rectangle of the source (and its alpha) into line buffer A as
// floats, 64 per row, from position pos.
template <class T, class Channel, class AlphaChannel, class BufT>
void loadTileRect(const Channel& src, const AlphaChannel* alpha, FastBlurBuffers<BufT>& buf, const KernelRect& r,
                  std::size_t pos)
{
    using Ops = StripChannelOps<Channel>;
    const int w = r.width(), h = r.height();
    float* A = buf.lineA.get() + pos;
    if constexpr (std::is_same_v<T, float>) {
        Ops::getData(src, r, A, 64 * sizeof(float));
        if (alpha) {
            float* B = buf.lineB.get() + pos;
            StripChannelOps<AlphaChannel>::getData(*alpha, r, B, 64 * sizeof(float));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    A[y * 64 + x] = A[y * 64 + x] * B[y * 64 + x];
        }
    } else {
        T* tA = typedArray<T>(buf.typedA) + pos;
        Ops::getData(src, r, tA, 64 * sizeof(T));
        if (alpha) {
            T* tB = typedArray<T>(buf.typedB) + pos;
            StripChannelOps<AlphaChannel>::getData(*alpha, r, tB, 64 * sizeof(T));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    A[y * 64 + x] = premultiplied<T>(tA[y * 64 + x], tB[y * 64 + x]);
        } else {
            for (int y = 0; y < h; ++y)
                loadRow<T>(tA + y * 64, A + y * 64, w);
        }
    }
}

// Turns results into the samples stored for rect of dst: element (x, y) of
// rect at res[(y - top) * S + (x - left)], divided by the divisor alpha (read
// into divScratch with the same layout), converted into `typed` (same
// layout; unused for float, whose results are clamped in res). res is
// changed in place. Returns where the samples are.
template <class T, class DivChannel>
const void* prepareResultRect(const DivChannel* divisor, float* res, float* divScratch, T* typed, const KernelRect& r,
                              int S, bool clamp)
{
    const int w = r.width(), h = r.height();
    float* B = res;
    if (divisor) {
        float* D = divScratch;
        StripChannelOps<DivChannel>::getData(*divisor, r, D, unsigned(S) * sizeof(float));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = D[std::ptrdiff_t(y) * S + x];
                if (std::fabs(d) > 1e-6f)
                    B[std::ptrdiff_t(y) * S + x] /= d;
            }
    }
    if constexpr (std::is_same_v<T, float>) {
        if (clamp)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    B[std::ptrdiff_t(y) * S + x] = clampUnit(B[std::ptrdiff_t(y) * S + x]);
        return B;
    } else {
        for (int y = 0; y < h; ++y)
            storeRow<T>(B + std::ptrdiff_t(y) * S, typed + std::ptrdiff_t(y) * S, w, clamp);
        return typed;
    }
}

// Writes rect of dst from transposed results (see prepareResultRect).
template <class T, class Channel, class DivChannel>
void storeResultRect(Channel& dst, const DivChannel* divisor, float* res, float* divScratch, T* typed,
                     const KernelRect& r, int S, bool clamp)
{
    const void* samples = prepareResultRect<T>(divisor, res, divScratch, typed, r, S, clamp);
    StripChannelOps<Channel>::setData(dst, r, samples, unsigned(S) * sizeof(T));
}

// Writes rect of dst from the transposed line buffer B (element (x, y) of
// rect at pos + (y - top) * S + (x - left)), divided by the divisor alpha.
template <class T, class Channel, class DivChannel, class BufT>
void storeTileRect(Channel& dst, const DivChannel* divisor, FastBlurBuffers<BufT>& buf, const KernelRect& r,
                   std::size_t pos, int S, bool clamp)
{
    T* typed = nullptr;
    if constexpr (!std::is_same_v<T, float>)
        typed = typedArray<T>(buf.typedB) + pos;
    storeResultRect<T>(dst, divisor, buf.lineB.get() + pos, buf.lineA.get() + pos, typed, r, S, clamp);
}

} // namespace StripDetail

// Blurs src along its columns over the read rectangle and writes the result
// transposed into dst (source (x, y) lands at (y - oy, x - ox)). See
// StripBlurPass.h for the full contract.
template <class Tin, class Tout, class SrcChannel, class DstChannel, class DivChannel, class BufT>
void blurStripsTransposedT(const SrcChannel& src, DstChannel& dst, const SrcChannel* srcAlpha,
                           const DivChannel* divisor, const FastBlurAxis& axis, FastBlurBuffers<BufT>& buf,
                           const KernelRect& readRect, const KernelRect& dstRect, const KernelRect& bounds, int ox,
                           int oy, DataStorage::BaseProgressData* progress, bool clamp)
{
    using namespace StripDetail;
    using SrcOps = StripChannelOps<SrcChannel>;
    using DstOps = StripChannelOps<DstChannel>;
    DataStorage::ProgressScope scope(progress);
    if (progress && progress->isCancelled())
        return;
    const KernelRect tiles = tileRectOf(readRect);
    const int passes = std::max(1, axis.passes);
    if (progress) {
        const std::int64_t total = tiles.area() * passes;
        progress->setTotal(int(std::min<std::int64_t>(total, 0x7fffffff)));
    }
    const bool sse = fastBlurCpuHasSSE();
    const auto boxPass = sse ? fastBlurBoxPassSSE : fastBlurBoxPassScalar;
    [[maybe_unused]] const auto boxPassAt = sse ? fastBlurBoxPassSSEAt : fastBlurBoxPassScalarAt;

    const int y0 = std::max(64 * tiles.top, bounds.top), y1 = std::min(64 * tiles.bottom, bounds.bottom);
    const int count = y1 - y0;
    if (count <= 0)
        return;
    const int nTiles = (count + 63) / 64;
    const int S = (bounds.height() + 3) & ~3;
    const int srcTilesAcross = SrcOps::tilesAcross(src);
    const int dstTilesAcross = DstOps::tilesAcross(dst);
    const int dstW = DstOps::width(dst), dstH = DstOps::height(dst);
    // A float destination that lends its tiles takes the last pass straight
    // into them: no transposed band, no copy.
    bool direct = false;
    if constexpr (std::is_same_v<Tout, float> && DirectTileOps<DstOps>)
        direct = !divisor && !axis.noBlur && (ox % 64) == 0 && (oy % 64) == 0 && dstRect.left <= 0 &&
                 dstRect.top <= 0 && dstRect.right >= dstW && dstRect.bottom >= dstH;
    // Strips are independent: with several threads each range of tile
    // columns runs on its own buffers (they write disjoint destination tiles).
    auto processStrips = [&](int cBegin, int cEnd, FastBlurBuffers<BufT>& buf) -> bool {
        float* const A = buf.lineA.get();
        float* const B = buf.lineB.get();
        float* acc = buf.accumulators.get();
        auto& uniformFlags = buf.uniformFlags;
        auto& skipFlags = buf.skipFlags;
        auto& deepFlags = buf.deepFlags;
        auto& tileValues = buf.tileValues;

        for (int c = cBegin; c < cEnd; ++c) {
            const int x0 = std::max(64 * c, bounds.left), x1 = std::min(64 * c + 64, bounds.right);
            const int columns = x1 - x0;
            if (columns <= 0)
                continue;

            // ---- loadStrip ----
            bool anyFlagged = false;
            for (int k = 0; k < nTiles; ++k) {
                const int n = (tiles.top + k) * srcTilesAcross + c;
                bool uniform = false;
                float v = 0.0f;
                if (!srcAlpha) {
                    if (SrcOps::isTileUniform(src, n)) {
                        Tin t{};
                        SrcOps::tileValue(src, n, &t);
                        uniform = true;
                        v = float(t);
                    }
                } else if (SrcOps::isTileUniform(*srcAlpha, n)) {
                    Tin a{};
                    SrcOps::tileValue(*srcAlpha, n, &a);
                    if (alphaIsZero(a)) {
                        uniform = true;
                        v = 0.0f;
                    } else if (SrcOps::isTileUniform(src, n)) {
                        Tin t{};
                        SrcOps::tileValue(src, n, &t);
                        uniform = true;
                        v = premultiplied<Tin>(t, a);
                    }
                }
                const bool flagged = uniform && (k == 0 || !uniformFlags[std::size_t(k - 1)] ||
                                                 std::fabs(v - tileValues[std::size_t(k - 1)]) <= 1e-6f);
                uniformFlags[std::size_t(k)] = flagged ? 1 : 0;
                if (flagged)
                    tileValues[std::size_t(k)] = v;
                anyFlagged = anyFlagged || flagged;
            }
            if (!anyFlagged) {
                std::fill(skipFlags.begin(), skipFlags.begin() + nTiles, 0);
                std::fill(deepFlags.begin(), deepFlags.begin() + nTiles, 0);
                loadTileRect<Tin>(src, srcAlpha, buf, KernelRect{x0, y0, x1, y1}, 0);
            } else {
                fastBlurErodeFlags(skipFlags.data(), uniformFlags.data(), nTiles, axis.skipMargin);
                fastBlurErodeFlags(deepFlags.data(), skipFlags.data(), nTiles, axis.passMargin);
                for (int k = 0; k < nTiles; ++k) {
                    const KernelRect part{x0, y0 + 64 * k, x1, std::min(y1, y0 + 64 * k + 64)};
                    if (part.empty())
                        continue;
                    if (!uniformFlags[std::size_t(k)]) {
                        loadTileRect<Tin>(src, srcAlpha, buf, part, std::size_t(4096) * k);
                    } else if (!deepFlags[std::size_t(k)]) {
                        float* row = A + std::size_t(4096) * k;
                        std::fill(row, row + std::size_t(part.height()) * 64, tileValues[std::size_t(k)]);
                    }
                }
            }

            // ---- box passes ----
            for (int p = 0; p < passes; ++p) {
                const float* in = (p % 2 == 0) ? A : B;
                float* out = (p % 2 == 0) ? B : A;
                const bool last = p == passes - 1;
                bool seeded = false;
                for (int k = 0; k < nTiles; ++k) {
                    if constexpr (std::is_same_v<Tout, float> && DirectTileOps<DstOps>) {
                        if (direct && last) {
                            const int dtc = (tiles.top + k) - oy / 64, dtr = c - ox / 64;
                            if (dtc >= 0 && dtr >= 0 && dtc < dstTilesAcross && dtr < DstOps::tilesDown(dst)) {
                                const int n = dtr * dstTilesAcross + dtc;
                                if (skipFlags[std::size_t(k)]) {
                                    const float v = tileValues[std::size_t(k)];
                                    DstOps::setTileValue(dst, n, &v);
                                } else {
                                    if (!seeded) {
                                        fastBlurSeed(in, acc, axis, 64 * k, count, columns, 64);
                                        seeded = true;
                                    }
                                    boxPassAt(in, DstOps::directTile(dst, n), acc, axis, k, count, columns, 64, 64,
                                              true, 64 * k);
                                }
                            }
                            if (progress) {
                                if (progress->isCancelled())
                                    return false;
                                progress->Step();
                            }
                            continue;
                        }
                    }
                    if (skipFlags[std::size_t(k)]) {
                        if (!last && !deepFlags[std::size_t(k)]) {
                            const int rows = std::min(64, count - 64 * k);
                            std::fill(out + std::size_t(4096) * k,
                                      out + std::size_t(4096) * k + std::size_t(rows) * 64,
                                      tileValues[std::size_t(k)]);
                        }
                    } else if (axis.noBlur) {
                        if (last)
                            fastBlurCopyStrided(in, out, k, count, columns, 64, S);
                        else
                            std::memcpy(out + std::size_t(4096) * k, in + std::size_t(4096) * k,
                                        std::size_t(std::min(64, count - 64 * k)) * 64 * sizeof(float));
                    } else {
                        if (!seeded) {
                            fastBlurSeed(in, acc, axis, 64 * k, count, columns, 64);
                            seeded = true;
                        }
                        boxPass(in, out, acc, axis, k, count, columns, 64, last ? S : 64, last);
                    }
                    if (progress) {
                        if (progress->isCancelled())
                            return false;
                        progress->Step();
                    }
                }
            }
            if (direct)
                continue; // the last pass wrote the destination
            // With an even number of passes the result ends in A.
            if (passes % 2 == 0)
                std::memcpy(B, A, std::min(std::size_t(64) * S, buf.length) * sizeof(float));

            // ---- storeStripTransposed ----
            float* const outLineB = B;
            const int dx0 = 64 * tiles.top - oy; // destination x of the strip's first row
            const int dy0 = 64 * c - ox;         // destination y of the strip's first column
            for (int k = 0; k < nTiles; ++k) {
                const int dtc = (tiles.top + k) - oy / 64, dtr = c - ox / 64;
                if (dtc < 0 || dtr < 0 || dtc >= dstTilesAcross)
                    continue;
                const KernelRect dTile{64 * dtc, 64 * dtr, 64 * dtc + 64, 64 * dtr + 64};
                const KernelRect part = dTile.intersected(dstRect).intersected(KernelRect{0, 0, dstW, dstH});
                if (part.empty())
                    continue;
                const std::size_t pos = std::size_t(part.left - dx0) + std::size_t(part.top - dy0) * S;
                if (!skipFlags[std::size_t(k)]) {
                    storeTileRect<Tout>(dst, divisor, buf, part, pos, S, clamp);
                    continue;
                }
                float v = tileValues[std::size_t(k)];
                if (divisor) {
                    using DivOps = StripChannelOps<DivChannel>;
                    const int dn = dtr * DivOps::tilesAcross(*divisor) + dtc;
                    if (DivOps::isTileUniform(*divisor, dn)) {
                        float a = 0.0f;
                        DivOps::tileValue(*divisor, dn, &a);
                        if (std::fabs(a) > 1e-6f)
                            v = v / a;
                    } else {
                        for (int y = 0; y < part.height(); ++y)
                            std::fill(outLineB + pos + std::size_t(y) * S,
                                      outLineB + pos + std::size_t(y) * S + part.width(), v);
                        storeTileRect<Tout>(dst, divisor, buf, part, pos, S, clamp);
                        continue;
                    }
                }
                const Tout sv = storeSample<Tout>(v, clamp);
                if (part == dTile)
                    DstOps::setTileValue(dst, dtr * dstTilesAcross + dtc, &sv);
                else
                    DstOps::fill(dst, part, &sv);
            }
        }
        return true;
    };
    const int stripCount = tiles.right - tiles.left;
    if (kernelThreadCount() > 1 && stripCount > 1) {
        parallelRanges(stripCount, 2, [&](std::int64_t a, std::int64_t b) {
            if (a == 0) {
                processStrips(tiles.left + int(a), tiles.left + int(b), buf);
                return;
            }
            FastBlurBuffers<BufT> own(buf.width, buf.height, buf.tileLeft, buf.tileTop, buf.tileRight,
                                      buf.tileBottom);
            processStrips(tiles.left + int(a), tiles.left + int(b), own);
        });
    } else {
        processStrips(tiles.left, tiles.right, buf);
    }
}

} // namespace Veltrin::Filters
