// SSSE3 forms of the resampling loops (SIMD level 1). Every lane does the
// single-precision operations of the plain loops in the same order, so both
// levels give the same values.
#include "document/resample/ResampleKernels.h"

#include "datastorage/simd/Lanes.h"
#include "document/resample/LaneRows.h"
#include "document/resample/SamplingRules.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <tmmintrin.h>

namespace Veltrin::Document::Detail::Ssse3 {

namespace {

// With a = (a0 a1 a2 a3) and b likewise, evenLanes gives (a0 a2 b0 b2) and oddLanes gives (a1 a3
// b1 b3). Vectors made of adjacent pairs therefore split into all first members and all second
// members, still in pair order.
inline __m128 evenLanes(__m128 a, __m128 b) { return _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)); }
inline __m128 oddLanes(__m128 a, __m128 b) { return _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)); }

// Four results in the sample type, as StoreSample rounds them.
template <class T>
inline __m128i roundedInts(__m128 v)
{
    // The operand order matters for NaN: the max instruction returns its second operand when
    // either one is NaN, so a NaN becomes 0 here and stays 0 through the min.
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(Element<T>::maxF));
    // The value is no longer negative, so adding 0.5 and truncating rounds to the nearest integer
    // with halves going up: 2.5 becomes 3.0 and gives 3, 254.4 becomes 254.9 and gives 254.
    return _mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(0.5f)));
}

// The same for the packing stores, whose saturation does the clamping: a
// result below 0 or above the maximum packs to 0 or the maximum, as
// StoreSample clamps it. (Interpolated integer samples are finite and far
// inside the 32-bit range.)
inline __m128i roundedForPacking(__m128 v) { return _mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(0.5f))); }

// Writes exactly four consecutive samples at out, with no alignment needed. clampFloat matters for
// float samples alone; the integer types are limited to their range by the packing in any case.
template <class T>
inline void store4(T* out, __m128 v, bool clampFloat)
{
    if constexpr (sizeof(T) == 4) {
        // Limits the result to 0 to 1. A NaN turns into 0 here because of the operand order, while
        // without clampFloat it is stored as it is.
        if (clampFloat)
            v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
        _mm_storeu_ps(out, v);
    } else if constexpr (sizeof(T) == 1) {
        // The two packs saturate in turn, first to signed 16 bits and then to 0 to 255. A lane of
        // 300 stays 300 and then becomes 255; -3.2 becomes -2.7, truncates to -2 and packs to 0.
        const __m128i i = roundedForPacking(v);
        const int32_t b = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(i, i), _mm_setzero_si128()));
        std::memcpy(out, &b, 4);
    } else {
        // SSSE3 has no unsigned pack from 32 to 16 bits, so the value is shifted into the signed
        // range, packed with signed saturation, and shifted back by flipping the top bit. 65535
        // becomes 32767 and then 0xFFFF; 70000 becomes 37232, saturates to 32767 and also gives
        // 65535; -5 saturates to -32768 and gives 0.
        const __m128i i = _mm_sub_epi32(roundedForPacking(v), _mm_set1_epi32(32768));
        const __m128i h = _mm_xor_si128(_mm_packs_epi32(i, i), _mm_set1_epi16(int16_t(0x8000)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), h);
    }
}

// The two taps of a row of four pixels at o[k] and the two of the row below:
// left and right lanes of each.
template <class T>
inline void gather2x2(const T* p, const int32_t* o, int64_t s, __m128& s00, __m128& s10, __m128& s01, __m128& s11)
{
    // In the outputs the first digit is the column and the second the row: s10 is the right tap of
    // the upper row, s01 the left tap of the lower one. The offsets o and the row distance s both
    // count samples, not bytes.
    if constexpr (sizeof(T) == 4) {
        auto pair = [](const float* q) {
            // Loads two floats and no more, so nothing past the right tap is read.
            return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)));
        };
        const __m128 r01 = _mm_movelh_ps(pair(p + o[0]), pair(p + o[1]));
        const __m128 r23 = _mm_movelh_ps(pair(p + o[2]), pair(p + o[3]));
        const __m128 b01 = _mm_movelh_ps(pair(p + o[0] + s), pair(p + o[1] + s));
        const __m128 b23 = _mm_movelh_ps(pair(p + o[2] + s), pair(p + o[3] + s));
        s00 = evenLanes(r01, r23);
        s10 = oddLanes(r01, r23);
        s01 = evenLanes(b01, b23);
        s11 = oddLanes(b01, b23);
    } else {
        __m128i top, bottom;
        if constexpr (sizeof(T) == 1) {
            // Each pixel's two taps of a row as one 16-bit word.
            __m128i v = _mm_cvtsi32_si128(loadAs<uint16_t>(p + o[0]));
            v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[1]), 1);
            v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[2]), 2);
            v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[3]), 3);
            // Words 4 to 7 take the row below in the same pixel order, which lets the low and high
            // unpacks separate the two rows.
            v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[0] + s), 4);
            v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[1] + s), 5);
            v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[2] + s), 6);
            v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[3] + s), 7);
            // Widening with zeros leaves each pixel's left tap in the low half of a 32-bit lane
            // and its right tap in the high half. This is the layout the 16-bit branch loads
            // directly, so the split into four float vectors below serves both types.
            top = _mm_unpacklo_epi8(v, _mm_setzero_si128());
            bottom = _mm_unpackhi_epi8(v, _mm_setzero_si128());
        } else {
            top = _mm_set_epi32(loadAs<int32_t>(p + o[3]), loadAs<int32_t>(p + o[2]), loadAs<int32_t>(p + o[1]),
                                loadAs<int32_t>(p + o[0]));
            bottom = _mm_set_epi32(loadAs<int32_t>(p + o[3] + s), loadAs<int32_t>(p + o[2] + s),
                                   loadAs<int32_t>(p + o[1] + s), loadAs<int32_t>(p + o[0] + s));
        }
        const __m128i low = _mm_set1_epi32(0xFFFF);
        s00 = _mm_cvtepi32_ps(_mm_and_si128(top, low));
        // The shift has to be logical: an arithmetic one would turn a 16-bit tap of 32768 or more
        // into a negative number.
        s10 = _mm_cvtepi32_ps(_mm_srli_epi32(top, 16));
        s01 = _mm_cvtepi32_ps(_mm_and_si128(bottom, low));
        s11 = _mm_cvtepi32_ps(_mm_srli_epi32(bottom, 16));
    }
}

// Up to four interleaved samples from p as floats (lanes past the pixel read
// the next samples or the buffer's padding and are not used).
template <class T>
inline __m128 samples4(const T* p)
{
    // The bytes read depend on the type: 16 for float, 4 for 8-bit and 8 for 16-bit samples. All
    // of them must be readable even when the pixel has fewer than four channels.
    if constexpr (sizeof(T) == 4) {
        return _mm_loadu_ps(p);
    } else if constexpr (sizeof(T) == 1) {
        // An index of -1 makes the byte shuffle write zero, so each sample byte lands in the low
        // byte of its own 32-bit lane, already zero-extended.
        const __m128i spread = _mm_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1);
        return _mm_cvtepi32_ps(_mm_shuffle_epi8(_mm_cvtsi32_si128(loadAs<int32_t>(p)), spread));
    } else {
        return _mm_cvtepi32_ps(
            _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128()));
    }
}

} // namespace

namespace {

// Each lane of v in all four lanes.
inline void lanes4(__m128 v, __m128 b[4])
{
    // Used to spread a pixel's four tap weights, so that a tap's whole channel vector can be
    // multiplied by one weight.
    b[0] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
    b[1] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
    b[2] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
    b[3] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
}

// The four taps of a row of interleaved pixels (up to four channels), tap t's
// channels in the lanes of one vector: 8-bit rows by one 16-byte load and a
// shuffle per tap, wider samples by a load per tap.
struct TapSpread {
    // The masks depend only on the channel count and sumLane, not on the position, so one object
    // is built ahead of a row loop and reused for its pixels. They matter for 8-bit samples; the
    // wider types use n alone.
    explicit TapSpread(int channels, bool sumLane = false) : n(channels)
    {
        for (int t = 0; t < 4; ++t)
            mask[t] = tapMask(n, t, sumLane);
    }
    template <class T>
    void taps(const T* r, __m128& t0, __m128& t1, __m128& t2, __m128& t3) const
    {
        if constexpr (sizeof(T) == 1) {
            // Reads 16 bytes whatever n is. Four channels use all of them, while one channel uses
            // four, so the 12 bytes after its last tap must still be readable.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
            t0 = _mm_cvtepi32_ps(_mm_shuffle_epi8(v, mask[0]));
            t1 = _mm_cvtepi32_ps(_mm_shuffle_epi8(v, mask[1]));
            t2 = _mm_cvtepi32_ps(_mm_shuffle_epi8(v, mask[2]));
            t3 = _mm_cvtepi32_ps(_mm_shuffle_epi8(v, mask[3]));
        } else {
            t0 = samples4(r), t1 = samples4(r + n), t2 = samples4(r + 2 * n), t3 = samples4(r + 3 * n);
        }
    }
    // Distance in samples from one tap to the next, which is the channel count of the interleaved
    // row.
    int n;
    __m128i mask[4];
};

// Four results in the sample type (integers as `rounded` gives them), stored
// only in the lanes the mask selects; the other lanes keep what out holds.
template <class T>
inline void storeMasked4(T* out, __m128i rounded, __m128 v, __m128 mask)
{
    if constexpr (sizeof(T) == 4) {
        // This is a read, merge and write of all four lanes, so out must be readable and writable
        // for four samples even where the mask deselects some. Nothing else may write those
        // samples in between.
        const __m128 old = _mm_loadu_ps(out);
        _mm_storeu_ps(out, _mm_or_ps(_mm_and_ps(mask, v), _mm_andnot_ps(mask, old)));
    } else if constexpr (sizeof(T) == 1) {
        const __m128i z = _mm_setzero_si128();
        const __m128i m = _mm_castps_si128(mask);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(rounded, rounded), z);
        // The mask needs signed packing: a selected lane is -1 and stays -1 through both steps,
        // ending as 0xFF. An unsigned pack would saturate -1 to 0 and deselect the lane.
        const __m128i keep = _mm_packs_epi16(_mm_packs_epi32(m, m), z);
        const __m128i old = _mm_cvtsi32_si128(loadAs<int32_t>(out));
        const int32_t merged =
            _mm_cvtsi128_si32(_mm_or_si128(_mm_and_si128(keep, bytes), _mm_andnot_si128(keep, old)));
        std::memcpy(out, &merged, 4);
    } else {
        const __m128i m = _mm_castps_si128(mask);
        // The same shift into the signed range as in store4, undone by the exclusive or after the
        // pack.
        const __m128i i = _mm_sub_epi32(rounded, _mm_set1_epi32(32768));
        const __m128i words = _mm_xor_si128(_mm_packs_epi32(i, i), _mm_set1_epi16(int16_t(0x8000)));
        const __m128i keep = _mm_packs_epi32(m, m);
        const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                         _mm_or_si128(_mm_and_si128(keep, words), _mm_andnot_si128(keep, old)));
    }
}


// The lane traits of the rows written once over a width (LaneRows.h).
struct Lanes4 {
    using F = Simd::F4;
    using D = __m128d;
    using Spread = TapSpread;
    // One F holds four floats, one D holds two positions as doubles, and one F covers a single
    // pixel's channels. That last figure is why perPixel calls its function once, with index 0.
    static constexpr int kLanes = 4, kPositions = 2, kPixels = 1;
    static D splatD(double x) { return _mm_set1_pd(x); }
    // The set intrinsic takes the high lane first, so lane 0 holds x0 and lane 1 holds x0 + 1.
    static D ramp(int x0) { return _mm_set_pd(double(x0 + 1), double(x0)); }
    // Goes through 32-bit integers because SSE has no direct rounding instruction before SSE4.1.
    // It rounds toward zero, so -0.5 gives 0 and not -1, and the input must lie within the int32
    // range.
    static D truncated(D u) { return _mm_cvtepi32_pd(_mm_cvttpd_epi32(u)); }
    [[gnu::always_inline]] static void storeSplit(D fraction, D index, float* f, int32_t* ix)
    {
        // Both conversions leave their two results in the low half of the register, so this writes
        // two floats and two integers, matching kPositions.
        _mm_storel_pi(reinterpret_cast<__m64*>(f), _mm_cvtpd_ps(fraction));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ix), _mm_cvttpd_epi32(index));
    }
    static D min(D a, D b) { return _mm_min_pd(a, b); }
    static D max(D a, D b) { return _mm_max_pd(a, b); }
    [[gnu::always_inline]] static void offsets(const int32_t* ix, const int32_t* iy, int stride, int32_t* o)
    {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ix));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iy));
        // Packs x into the low and y into the high 16 bits of a lane, then multiplies by 1 and
        // stride and adds. With stride 640, x 7 and y 2 this gives 7 * 1 + 2 * 640 = 1287. x and y
        // must be non-negative, and x, y and stride at most 32767, since the halves are signed; a
        // negative x would also spill into y. The store needs o aligned to 16 bytes.
        const __m128i mul = _mm_set1_epi32(int32_t((uint32_t(stride) << 16) | 1u));
        _mm_store_si128(reinterpret_cast<__m128i*>(o), _mm_madd_epi16(_mm_or_si128(x, _mm_slli_epi32(y, 16)), mul));
    }
    template <class T>
    [[gnu::always_inline]] static void gather2x2(const T* p, const int32_t* o, int64_t s, F& s00, F& s10, F& s01,
                                                 F& s11)
    {
        Ssse3::gather2x2(p, o, s, s00.v, s10.v, s01.v, s11.v);
    }
    template <class T>
    [[gnu::always_inline]] static void storeMasked(T* out, __m128i rounded, F v, Simd::M4 mask)
    {
        storeMasked4(out, rounded, v.v, mask.v);
    }
    static __m128i roundedForPacking(F v) { return Ssse3::roundedForPacking(v.v); }
    template <class Pixel>
    [[gnu::always_inline]] static F perPixel(const Pixel& f)
    {
        return f(0);
    }
    template <int j>
    static F lane(F v)
    {
        return _mm_shuffle_ps(v.v, v.v, _MM_SHUFFLE(j, j, j, j));
    }
    template <bool sumLane, class T>
    [[gnu::always_inline]] static void taps(const TapSpread& spread, const T* const* rows, F* t)
    {
        if constexpr (sumLane) {
            // For 8-bit rows of up to three channels, four taps fill at most bytes 0 to 11. Word 6
            // is bytes 12 and 13, so this places a constant 1 at byte 12 without touching a
            // sample, where the shuffle masks can pick it up. A lane that gets this 1 from each
            // tap adds up the bare weights.
            const __m128i v = _mm_insert_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[0])), 1, 6);
            t[0] = _mm_cvtepi32_ps(_mm_shuffle_epi8(v, spread.mask[0]));
            t[1] = _mm_cvtepi32_ps(_mm_shuffle_epi8(v, spread.mask[1]));
            t[2] = _mm_cvtepi32_ps(_mm_shuffle_epi8(v, spread.mask[2]));
            t[3] = _mm_cvtepi32_ps(_mm_shuffle_epi8(v, spread.mask[3]));
        } else {
            spread.taps(rows[0], t[0].v, t[1].v, t[2].v, t[3].v);
        }
    }
};

} // namespace

int LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out)
{
    // The row logic is shared between widths in the template; Lanes4 supplies just the
    // two-position arithmetic and the stores. The return value is passed on unchanged.
    return linearRowPositionsWith<Lanes4>(m, x0, count, out);
}

// Writes `inside` for positions whose two indices both lie in range and `outside` for the others.
// It returns how many marks it wrote, a multiple of four: for a count of 10 it returns 8, and
// marks 8 and 9 are left untouched for the caller.
int MarkInside(const SplitPositions& p, int count, int lo, int hiX, int hiY, uint8_t inside, uint8_t outside,
               uint8_t* mark)
{
    const __m128i below = _mm_set1_epi32(lo - 1);
    const __m128i aboveX = _mm_set1_epi32(hiX), aboveY = _mm_set1_epi32(hiY);
    const __m128i in = _mm_set1_epi8(char(inside)), out = _mm_set1_epi8(char(outside));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i ix = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.ix + i));
        const __m128i iy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.iy + i));
        // lo <= index <= hi as index > lo - 1 and not index > hi (lo > INT_MIN).
        const __m128i ok = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi32(ix, aboveX), _mm_cmpgt_epi32(iy, aboveY)),
                                            _mm_and_si128(_mm_cmpgt_epi32(ix, below), _mm_cmpgt_epi32(iy, below)));
        // Each lane of ok is all ones or all zeros, and signed packing keeps that down to one byte
        // per position. The byte then selects between the two marker values without a branch.
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(ok, ok), _mm_setzero_si128());
        const int32_t v = _mm_cvtsi128_si32(_mm_or_si128(_mm_and_si128(bytes, in), _mm_andnot_si128(bytes, out)));
        std::memcpy(mark + i, &v, 4);
    }
    return i;
}

// Fills out[c][i] from begin in steps of four and returns the first position not done, so the
// caller continues from there; begin itself comes back when the window is too large. Each
// position's taps at ix, ix + 1 and iy, iy + 1 must lie in the window, as nothing here checks or
// clamps them.
template <class T>
int BilinearInteriorRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, T* const* out)
{
    // Offsets come from one 16-bit multiply-add: y * stride + x.
    if (w.stride > 32767 || w.height > 32768)
        return begin;
    const __m128 one = _mm_set1_ps(1.0f);
    // Both factors are signed 16-bit halves, hence the limits above; a height of 32768 still
    // passes because its last row index is 32767. With stride 100, x 5 and y 3 a lane gives 5 +
    // 300 = 305.
    const __m128i mul = _mm_set1_epi32(int32_t((uint32_t(w.stride) << 16) | 1u));
    int i = begin;
    for (; i + 4 <= end; i += 4) {
        const __m128i ix = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.ix + i));
        const __m128i iy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.iy + i));
        const __m128 fu = _mm_loadu_ps(p.fx + i), fv = _mm_loadu_ps(p.fy + i);
        const __m128 gu = _mm_sub_ps(one, fu), gv = _mm_sub_ps(one, fv);
        // The weights of the four taps add up to one. For fu 0.25 and fv 0.5 they are 0.375,
        // 0.125, 0.375 and 0.125.
        const __m128 w00 = _mm_mul_ps(gu, gv), w10 = _mm_mul_ps(fu, gv), w01 = _mm_mul_ps(gu, fv),
                     w11 = _mm_mul_ps(fu, fv);
        alignas(16) int32_t o[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(o), _mm_madd_epi16(_mm_or_si128(ix, _mm_slli_epi32(iy, 16)), mul));
        for (int c = 0; c < w.channels; ++c) {
            __m128 s00, s10, s01, s11;
            gather2x2(w.planes[c], o, w.stride, s00, s10, s01, s11);
            // The taps are added in the order upper left, upper right, lower left, lower right.
            // Float addition is not associative, so regrouping these lines could change the last
            // bits and break the match with the plain loop.
            __m128 v = _mm_mul_ps(s00, w00);
            v = _mm_add_ps(v, _mm_mul_ps(s10, w10));
            v = _mm_add_ps(v, _mm_mul_ps(s01, w01));
            v = _mm_add_ps(v, _mm_mul_ps(s11, w11));
            // No float clamp is asked for: with fractions between 0 and 1 the result is a weighted
            // mean of its taps and stays in their range apart from rounding.
            store4(out[c] + i, v, false);
        }
    }
    return i;
}


// The blending itself lives in the shared template. This wrapper fixes the width at four lanes and
// passes the template's return value through.
template <class T>
int BilinearWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                        T* const* out, T* alphaOut, const float* background)
{
    return bilinearWeightedRowWith<Lanes4>(p, begin, end, w, alpha, out, alphaOut, background);
}

template <class T>
int BicubicWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                       T* const* out, T* alphaOut, const float* background)
{
    const int n = w.channels;
    // Returning begin tells the caller that no position was done. The channel limit comes from one
    // pixel having to fit the four lanes of a vector; the size limits keep every index and the
    // stride within a signed 16-bit half, as Lanes4::offsets needs.
    if (n < 1 || n > 4 || w.stride > 32767 || w.width > 32767 || w.height > 32768)
        return begin;
    // Three 8-bit channels leave one lane of the vector and four of the 16 loaded bytes free, the
    // room that the sumLane form of Lanes4::taps needs; a fourth channel would take both. As this
    // is an ordinary if, the true form is instantiated for the wider types as well and must
    // compile for them.
    if (sizeof(T) == 1 && n <= 3)
        return bicubicWeightedWith<Lanes4, true>(p, begin, end, w, alpha, out, alphaOut, background);
    return bicubicWeightedWith<Lanes4, false>(p, begin, end, w, alpha, out, alphaOut, background);
}

// Horizontal pass of a cubic resize: interleaved samples go in, and one float row per channel
// comes out, neither rounded nor clamped. Unlike the other row functions it finishes the last
// pixels itself, so it returns either count or, for an unsupported channel number, 0 with nothing
// written.
template <class T>
int CubicRowSums(const T* row, int n, const int32_t* ix, const float* cw, int count, float* const* sums)
{
    if (n < 1 || n > 4)
        return 0;
    const TapSpread spread(n);
    // One pixel's sums, its channels in the lanes.
    auto pixel = [&](int x) {
        // ix[x] names the second of the four taps, so reading starts one pixel before it. For ix
        // 10 and three channels, t is sample 27 and the taps begin at 27, 30, 33 and 36. Widening
        // to 64 bits comes before the multiplication so that it cannot overflow an int.
        const T* t = row + (int64_t(ix[x]) - 1) * n;
        const __m128 w = _mm_loadu_ps(cw + 4 * std::size_t(x));
        __m128 t0, t1, t2, t3;
        spread.taps(t, t0, t1, t2, t3);
        __m128 wb[4];
        lanes4(w, wb);
        __m128 v = _mm_mul_ps(t0, wb[0]);
        v = _mm_add_ps(v, _mm_mul_ps(t1, wb[1]));
        v = _mm_add_ps(v, _mm_mul_ps(t2, wb[2]));
        v = _mm_add_ps(v, _mm_mul_ps(t3, wb[3]));
        return v;
    };
    float* const s0 = sums[0];
    // Entries of sums beyond the channel count are not read, so the caller may pass an array of
    // just n pointers.
    float* const s1 = n > 1 ? sums[1] : nullptr;
    float* const s2 = n > 2 ? sums[2] : nullptr;
    float* const s3 = n > 3 ? sums[3] : nullptr;
    int x = 0;
    // Four pixels at a time, turned into one vector per channel: a store of
    // the lanes and scalar reloads for each pixel measured a quarter of a
    // float shrink's time.
    for (; x + 4 <= count; x += 4) {
        __m128 v0 = pixel(x), v1 = pixel(x + 1), v2 = pixel(x + 2), v3 = pixel(x + 3);
        // Before this each vector holds one pixel's channels; after it, v0 holds channel 0 of the
        // four pixels, v1 channel 1, and so on. Vectors for channels the row does not have contain
        // neighbouring samples and are not stored.
        _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
        _mm_storeu_ps(s0 + x, v0);
        if (s1)
            _mm_storeu_ps(s1 + x, v1);
        if (s2)
            _mm_storeu_ps(s2 + x, v2);
        if (s3)
            _mm_storeu_ps(s3 + x, v3);
    }
    // The last one to three pixels go through the same pixel function, so their values do not
    // depend on which loop handles them. Only the first n lanes are copied, as the rest belong to
    // other samples.
    for (; x < count; ++x) {
        alignas(16) float r[4];
        _mm_store_ps(r, pixel(x));
        for (int c = 0; c < n; ++c)
            sums[c][x] = r[c];
    }
    return count;
}

// Vertical pass: blends four float rows, such as the sums CubicRowSums writes, with one weight per
// row and stores the result in the sample type. It returns the number of values done, a multiple
// of four, and leaves up to three at the end to the caller.
template <class T>
int CubicColumnSums(const float* const* rows, const float* rw, int count, T* out, bool clampFloat)
{
    const __m128 r0 = _mm_set1_ps(rw[0]), r1 = _mm_set1_ps(rw[1]), r2 = _mm_set1_ps(rw[2]), r3 = _mm_set1_ps(rw[3]);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        // Rows are added from the first to the last, since another order could round differently.
        __m128 total = _mm_mul_ps(_mm_loadu_ps(rows[0] + x), r0);
        total = _mm_add_ps(total, _mm_mul_ps(_mm_loadu_ps(rows[1] + x), r1));
        total = _mm_add_ps(total, _mm_mul_ps(_mm_loadu_ps(rows[2] + x), r2));
        total = _mm_add_ps(total, _mm_mul_ps(_mm_loadu_ps(rows[3] + x), r3));
        store4(out + x, total, clampFloat);
    }
    return x;
}

// Reads interleaved samples from planes[0] and writes one output row per channel. It returns the
// first position not done, at most three short of end, or begin if the window does not qualify.
// The whole block of taps, ix - 1 to ix + 2 and iy - 1 to iy + 2, must lie in the window because
// no index is clamped here.
template <class T>
int BicubicInteriorRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, T* const* out,
                       bool clampFloat)
{
    const int n = w.channels;
    if (n < 1 || w.stride > 32767 || w.height > 32768)
        return begin;
    const __m128 one = _mm_set1_ps(1.0f);
    // Here the low factor is the channel count instead of 1, so that the pixel index x turns into
    // a sample offset.
    const __m128i mul = _mm_set1_epi32(int32_t((uint32_t(w.stride) << 16) | uint32_t(n)));
    // One row and one pixel, taken off to move from the position's own tap to the upper left of
    // the 4 by 4 block. With three channels, stride 300, x 5 and y 2: 15 + 600 - 303 = 312, which
    // is pixel 4 of row 1.
    const __m128i back = _mm_set1_epi32(int32_t(w.stride + n));
    const int64_t s = w.stride;
    const T* buf = w.planes[0];
    // 8-bit pixels of up to four channels: the four taps of a row lie in one
    // 16-byte load; tap t's channels go to the lanes by one shuffle.
    const TapSpread spread(n);
    int i = begin;
    for (; i + 4 <= end; i += 4) {
        __m128 cw[4], rw[4];
        // cw[k] holds the four horizontal and rw[k] the four vertical weights of position i + k,
        // one weight per lane.
        pixelCubicWeights(p, i, cw, rw);
        alignas(16) int32_t o[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(o), _mm_sub_epi32(_mm_madd_epi16(packedIndices(p, i), mul), back));
        // Up to four channels, a pixel fits one vector and its channels are summed together. Wider
        // pixels take the slower path after this block, which does not use spread.
        if (n <= 4) {
            __m128 result[4];
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k) {
                __m128 c[4], rv[4];
                lanes4(cw[k], c);
                lanes4(rw[k], rv);
                const T* base = buf + o[k];
                __m128 total = _mm_setzero_ps();
#pragma GCC unroll 4
                for (int j = 0; j < 4; ++j) {
                    const T* r = base + j * s;
                    __m128 t0, t1, t2, t3;
                    spread.taps(r, t0, t1, t2, t3);
                    __m128 row = _mm_mul_ps(t0, c[0]);
                    row = _mm_add_ps(row, _mm_mul_ps(t1, c[1]));
                    row = _mm_add_ps(row, _mm_mul_ps(t2, c[2]));
                    row = _mm_add_ps(row, _mm_mul_ps(t3, c[3]));
                    const __m128 term = _mm_mul_ps(row, rv[j]);
                    // The first row's term is taken as it is rather than added to zero, because 0
                    // + -0 would give +0 and lose the sign.
                    total = j == 0 ? term : _mm_add_ps(total, term);
                }
                result[k] = total;
            }
            // Pixels by channel: channel c of the four pixels in one vector.
            _MM_TRANSPOSE4_PS(result[0], result[1], result[2], result[3]);
            // Vectors from n upward hold samples of neighbouring pixels, so they are left out.
            for (int c = 0; c < n; ++c)
                store4(out[c] + i, result[c], clampFloat);
            continue;
        }
        // The weights are copied to memory so that each can be broadcast on its own for every
        // group of channels.
        alignas(16) float cwk[4][4], rwk[4][4];
        for (int k = 0; k < 4; ++k) {
            _mm_store_ps(cwk[k], cw[k]);
            _mm_store_ps(rwk[k], rw[k]);
        }
        for (int k = 0; k < 4; ++k) {
            const __m128 c0 = _mm_set1_ps(cwk[k][0]), c1 = _mm_set1_ps(cwk[k][1]), c2 = _mm_set1_ps(cwk[k][2]),
                         c3 = _mm_set1_ps(cwk[k][3]);
            // Channels are handled in groups of four, and the last group may be partly filled:
            // with six channels, g is 0 and then 4, and the second group keeps two lanes. samples4
            // still reads four samples there.
            for (int g = 0; g < n; g += 4) {
                const T* base = buf + o[k] + g;
                __m128 total = _mm_setzero_ps();
                for (int j = 0; j < 4; ++j) {
                    const T* r = base + j * s;
                    __m128 row = _mm_mul_ps(samples4(r), c0);
                    row = _mm_add_ps(row, _mm_mul_ps(samples4(r + n), c1));
                    row = _mm_add_ps(row, _mm_mul_ps(samples4(r + 2 * n), c2));
                    row = _mm_add_ps(row, _mm_mul_ps(samples4(r + 3 * n), c3));
                    const __m128 term = _mm_mul_ps(row, _mm_set1_ps(rwk[k][j]));
                    total = j == 0 ? term : _mm_add_ps(total, term);
                }
                const int lanes = n - g < 4 ? n - g : 4;
                if constexpr (sizeof(T) == 4) {
                    if (clampFloat)
                        total = _mm_min_ps(_mm_max_ps(total, _mm_setzero_ps()), one);
                    alignas(16) float v[4];
                    _mm_store_ps(v, total);
                    for (int l = 0; l < lanes; ++l)
                        out[g + l][i + k] = v[l];
                } else {
                    alignas(16) int32_t v[4];
                    // The lanes are narrowed one by one with a plain cast, which would wrap
                    // instead of saturating. That is why this path uses roundedInts, which clamps
                    // first, and not roundedForPacking.
                    _mm_store_si128(reinterpret_cast<__m128i*>(v), roundedInts<T>(total));
                    for (int l = 0; l < lanes; ++l)
                        out[g + l][i + k] = T(v[l]);
                }
            }
        }
    }
    return i;
}

// Sums of the four 32-bit lanes of a, b, c and d, as one vector.
inline __m128i laneSums(__m128i a, __m128i b, __m128i c, __m128i d)
{
    // ab0 is (a0 b0 a1 b1) and ab1 is (a2 b2 a3 b3), so s0 becomes (a0+a2 b0+b2 a1+a3 b1+b3). The
    // last line adds its low and high halves, and those of s1, giving the sums of a, b, c and d in
    // that order.
    const __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
    const __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
    const __m128i s0 = _mm_add_epi32(ab0, ab1), s1 = _mm_add_epi32(cd0, cd1);
    return _mm_add_epi32(_mm_unpacklo_epi64(s0, s1), _mm_unpackhi_epi64(s0, s1));
}

// The rows of a piece summed in registers, then added to the columns: 16
// columns at a time for 8-bit samples, 8 for 16-bit, 4 for float (rows in
// order, as the plain loop adds them).
template <class T, class Sum>
std::size_t AddColumns(const T* samples, std::size_t stride, int rows, std::size_t count, Sum* columns)
{
    // Counts the finished columns and is the return value; the caller adds the rest. Type pairs
    // without a branch below, such as any with 64-bit sums, return 0 and leave the columns
    // untouched.
    std::size_t i = 0;
    const __m128i z = _mm_setzero_si128();
    auto* col = reinterpret_cast<__m128i*>(columns);
    auto load = [&](std::size_t r, std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + r * stride + at));
    };
    if constexpr (sizeof(T) == 1 && sizeof(Sum) == 2) {
        // The sums wrap at 16 bits and continue from what the columns already hold. A column that
        // started at zero can take 257 rows of 255, exactly 65535, counted over all the calls
        // since it was last cleared.
        for (; i + 16 <= count; i += 16, col += 2) {
            __m128i lo = _mm_loadu_si128(col), hi = _mm_loadu_si128(col + 1);
            for (int r = 0; r < rows; ++r) {
                const __m128i v = load(std::size_t(r), i);
                lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(v, z));
                hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(v, z));
            }
            _mm_storeu_si128(col, lo);
            _mm_storeu_si128(col + 1, hi);
        }
        // Runs at most once, for a remainder of 8 to 15 columns. The 8-byte load keeps it from
        // reading past the columns it adds.
        for (; i + 8 <= count; i += 8, ++col) {
            __m128i lo = _mm_loadu_si128(col);
            for (int r = 0; r < rows; ++r) {
                const __m128i v =
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + std::size_t(r) * stride + i));
                lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(v, z));
            }
            _mm_storeu_si128(col, lo);
        }
    } else if constexpr (sizeof(T) == 1 && sizeof(Sum) == 4) {
        // Sixteen bytes widen to four vectors of 32-bit sums, so col moves on by four. There is no
        // smaller step for this pair, and up to 15 columns are left to the caller.
        for (; i + 16 <= count; i += 16, col += 4) {
            __m128i a[4] = {_mm_loadu_si128(col), _mm_loadu_si128(col + 1), _mm_loadu_si128(col + 2),
                            _mm_loadu_si128(col + 3)};
            for (int r = 0; r < rows; ++r) {
                const __m128i v = load(std::size_t(r), i);
                const __m128i lo = _mm_unpacklo_epi8(v, z), hi = _mm_unpackhi_epi8(v, z);
                a[0] = _mm_add_epi32(a[0], _mm_unpacklo_epi16(lo, z));
                a[1] = _mm_add_epi32(a[1], _mm_unpackhi_epi16(lo, z));
                a[2] = _mm_add_epi32(a[2], _mm_unpacklo_epi16(hi, z));
                a[3] = _mm_add_epi32(a[3], _mm_unpackhi_epi16(hi, z));
            }
            for (int k = 0; k < 4; ++k)
                _mm_storeu_si128(col + k, a[k]);
        }
    } else if constexpr (sizeof(T) == 2 && sizeof(Sum) == 4) {
        // A 32-bit column has room for 65537 rows of 65535 before it wraps.
        for (; i + 8 <= count; i += 8, col += 2) {
            __m128i lo = _mm_loadu_si128(col), hi = _mm_loadu_si128(col + 1);
            for (int r = 0; r < rows; ++r) {
                const __m128i v = load(std::size_t(r), i);
                lo = _mm_add_epi32(lo, _mm_unpacklo_epi16(v, z));
                hi = _mm_add_epi32(hi, _mm_unpackhi_epi16(v, z));
            }
            _mm_storeu_si128(col, lo);
            _mm_storeu_si128(col + 1, hi);
        }
        for (; i + 4 <= count; i += 4, ++col) {
            __m128i lo = _mm_loadu_si128(col);
            for (int r = 0; r < rows; ++r) {
                const __m128i v =
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + std::size_t(r) * stride + i));
                lo = _mm_add_epi32(lo, _mm_unpacklo_epi16(v, z));
            }
            _mm_storeu_si128(col, lo);
        }
    } else if constexpr (sizeof(T) == 4 && sizeof(Sum) == 4) {
        auto* f = reinterpret_cast<float*>(columns);
        for (; i + 8 <= count; i += 8) {
            // Starts from the stored column values and adds the rows one at a time. Summing the
            // piece separately and adding that total afterwards would group the float additions
            // differently and could change the last bits.
            __m128 a = _mm_loadu_ps(f + i), b = _mm_loadu_ps(f + i + 4);
            for (int r = 0; r < rows; ++r) {
                const float* row = reinterpret_cast<const float*>(samples) + std::size_t(r) * stride + i;
                a = _mm_add_ps(a, _mm_loadu_ps(row));
                b = _mm_add_ps(b, _mm_loadu_ps(row + 4));
            }
            _mm_storeu_ps(f + i, a);
            _mm_storeu_ps(f + i + 4, b);
        }
        for (; i + 4 <= count; i += 4) {
            __m128 a = _mm_loadu_ps(f + i);
            for (int r = 0; r < rows; ++r)
                a = _mm_add_ps(a,
                               _mm_loadu_ps(reinterpret_cast<const float*>(samples) + std::size_t(r) * stride + i));
            _mm_storeu_ps(f + i, a);
        }
    }
    return i;
}

// Whole blocks of 2, 4 or 8 columns, four blocks at a time. Integer sums
// below 2^24 take their means by a single-precision division, which truncates
// exactly there; float blocks add their columns left to right.
template <class T, class Sum>
int EmitColumnMeans(Sum* columns, int width, int fx, int rows, T* out)
{
    // Turns the accumulated columns into one mean per block of fx columns by `rows` rows, then
    // clears them for the next band. The return value is the number of blocks written. Each early
    // return of 0 comes before any write, so the caller can still take the means from intact
    // columns.
    if constexpr (sizeof(Sum) == 8) {
        return 0;
    } else {
        const uint64_t count = uint64_t(fx) * uint64_t(rows);
        if (fx != 2 && fx != 4 && fx != 8)
            return 0;
        // This bounds the largest possible block sum, since a float holds every integer up to 2^24
        // exactly. For 16-bit samples, 256 per block pass (16776960) and 257 do not (16842495), so
        // blocks of 8 columns may have up to 32 rows.
        if constexpr (!std::is_floating_point_v<T>)
            if (count * Element<T>::max >= (uint64_t(1) << 24))
                return 0;
        // Columns after the last whole block are neither averaged nor cleared: a width of 37 with
        // fx 4 gives 9 blocks and leaves column 36 to the caller.
        const int blocks = width / fx; // whole blocks
        const __m128 n = _mm_set1_ps(float(count));
        const __m128i z = _mm_setzero_si128();
        // Four columns from x, as 32-bit lanes. The caller's buffer holds at
        // least three blocks of padding past the row, so the last group may
        // read past it; results beyond the whole blocks are dropped.
        auto four = [&](int x) {
            if constexpr (sizeof(Sum) == 2)
                return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(columns + x)), z);
            else
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + x));
        };
        int b = 0;
        for (; b < blocks; b += 4) {
            const int x = b * fx;
            // For 9 blocks the group at b = 8 has one valid result. Storing all four would write
            // past the blocks this call reports.
            const int valid = blocks - b < 4 ? blocks - b : 4;
            if constexpr (std::is_floating_point_v<T>) {
                // Column t of blocks b .. b + 3 in one vector (a transpose of
                // four loads), the columns added in order.
                __m128 sum;
                auto at = [&](int i) { return _mm_loadu_ps(columns + x + 4 * i); };
                if (fx == 2) {
                    // Each vector holds two blocks of two columns, so the even lanes are the first
                    // columns of the four blocks and the odd lanes the second.
                    const __m128 a = at(0), c = at(1);
                    sum = _mm_add_ps(evenLanes(a, c), oddLanes(a, c));
                } else if (fx == 4) {
                    __m128 v0 = at(0), v1 = at(1), v2 = at(2), v3 = at(3);
                    _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
                    sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(v0, v1), v2), v3);
                } else {
                    // Each block spans two loads: the even-numbered vectors are the first halves
                    // of the four blocks and the odd-numbered ones the second halves. After the
                    // transposes, v0, v2, v4, v6 hold columns 0 to 3 and v1, v3, v5, v7 columns 4
                    // to 7.
                    __m128 v0 = at(0), v2 = at(2), v4 = at(4), v6 = at(6);
                    __m128 v1 = at(1), v3 = at(3), v5 = at(5), v7 = at(7);
                    _MM_TRANSPOSE4_PS(v0, v2, v4, v6); // columns 0 .. 3 of the four blocks
                    _MM_TRANSPOSE4_PS(v1, v3, v5, v7); // columns 4 .. 7
                    sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(v0, v2), v4), v6);
                    sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(sum, v1), v3), v5), v7);
                }
                const __m128 mean = _mm_div_ps(sum, n);
                if (valid == 4) {
                    _mm_storeu_ps(out + b, mean);
                } else {
                    alignas(16) float v[4];
                    _mm_store_ps(v, mean);
                    for (int k = 0; k < valid; ++k)
                        out[b + k] = v[k];
                }
            } else {
                __m128i sums;
                if (fx == 4) {
                    sums = laneSums(four(x), four(x + 4), four(x + 8), four(x + 12));
                } else if (fx == 8) {
                    // The two halves of each block are added first, which leaves one vector per
                    // block for laneSums. Integer addition gives the same total in any order, so
                    // the left-to-right rule of the float branch does not apply.
                    sums = laneSums(_mm_add_epi32(four(x), four(x + 4)), _mm_add_epi32(four(x + 8), four(x + 12)),
                                    _mm_add_epi32(four(x + 16), four(x + 20)),
                                    _mm_add_epi32(four(x + 24), four(x + 28)));
                } else {
                    // The casts to float only reinterpret the bits so that the lane shuffles can
                    // be used; no value is converted.
                    const __m128 a = _mm_castsi128_ps(four(x)), c = _mm_castsi128_ps(four(x + 4));
                    sums = _mm_add_epi32(_mm_castps_si128(evenLanes(a, c)), _mm_castps_si128(oddLanes(a, c)));
                }
                // Integer means are truncated, not rounded: a sum of 1019 over 4 samples is 254.75
                // and gives 254.
                const __m128i q = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(sums), n));
                // A mean cannot exceed the sample maximum, so the packs only narrow here. 16-bit
                // results and incomplete groups go through the loop below, which writes no more
                // than the valid blocks.
                if (sizeof(T) == 1 && valid == 4) {
                    const int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(q, q), z));
                    std::memcpy(out + b, &bytes, 4);
                } else {
                    alignas(16) int32_t v[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(v), q);
                    for (int k = 0; k < valid; ++k)
                        out[b + k] = T(v[k]);
                }
            }
        }
        // Must come after the loop, which still reads these columns. Only the whole blocks are
        // cleared; the columns behind them keep their sums for the caller, and the next AddColumns
        // starts from zero in the cleared ones.
        std::memset(columns, 0, std::size_t(blocks) * fx * sizeof(Sum));
        return blocks;
    }
}

// Sixteen 8-bit or eight 16-bit samples at a time, each divided by the
// maximum as UnitValue divides it.
template <class T>
std::size_t UnitValues(const T* samples, std::size_t count, float* out)
{
    const __m128i z = _mm_setzero_si128();
    // The samples are divided rather than multiplied by a reciprocal, which would itself be
    // rounded and could give a different last bit.
    const __m128 maxF = _mm_set1_ps(Element<T>::maxF);
    auto unit = [&](__m128i words, float* o) {
        _mm_storeu_ps(o, _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(words, z)), maxF));
        _mm_storeu_ps(o + 4, _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(words, z)), maxF));
    };
    std::size_t i = 0;
    // Only full groups of sixteen are converted, and the return value tells the caller where to go
    // on: a count of 20 gives 16.
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
        if constexpr (sizeof(T) == 1) {
            unit(_mm_unpacklo_epi8(v, z), out + i);
            unit(_mm_unpackhi_epi8(v, z), out + i + 8);
        } else {
            unit(v, out + i);
            // One 16-byte load holds eight 16-bit samples, so a second one completes the group of
            // sixteen.
            unit(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i + 8)), out + i + 8);
        }
    }
    return i;
}
// Three planes into one buffer, sixteen 8-bit pixels or four float pixels
// at a time (the samples moved, never changed).
template <class T>
int64_t Interleave3(const T* const* planes, int64_t count, T* out)
{
    // The planes go out in the order given, and out needs room for three samples per pixel. The
    // result is the number of pixels written; 16-bit samples match neither branch, so for them it
    // is 0 and the caller does the whole row.
    const T *r = planes[0], *g = planes[1], *b = planes[2];
    int64_t i = 0;
    if constexpr (sizeof(T) == 1) {
        // Output byte j of the 48 takes pixel j / 3 of plane j % 3.
        __m128i pick[3][3];
        for (int v = 0; v < 3; ++v)
            for (int c = 0; c < 3; ++c) {
                alignas(16) int8_t m[16];
                for (int k = 0; k < 16; ++k) {
                    const int j = 16 * v + k;
                    // For the second output vector, v = 1 and k = 0 give j = 16, which takes pixel
                    // 5 of plane 1. In the masks of the other two planes that place holds -1,
                    // which the shuffle turns into zero.
                    m[k] = int8_t(j % 3 == c ? j / 3 : -1);
                }
                pick[v][c] = _mm_load_si128(reinterpret_cast<const __m128i*>(m));
            }
        for (; i + 16 <= count; i += 16) {
            const __m128i pr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
            const __m128i pg = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + i));
            const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            for (int v = 0; v < 3; ++v) {
                // Each output byte is filled by exactly one of the three shuffles and zero in the
                // others, so or-ing them joins the planes without mixing samples.
                const __m128i rg = _mm_or_si128(_mm_shuffle_epi8(pr, pick[v][0]), _mm_shuffle_epi8(pg, pick[v][1]));
                const __m128i o = _mm_or_si128(rg, _mm_shuffle_epi8(pb, pick[v][2]));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * i + 16 * v), o);
            }
        }
    } else if constexpr (sizeof(T) == 4) {
        for (; i + 4 <= count; i += 4) {
            const __m128 pr = _mm_loadu_ps(r + i), pg = _mm_loadu_ps(g + i), pb = _mm_loadu_ps(b + i);
            // rgLow is (r0 g0 r1 g1) and rgHigh is (r2 g2 r3 g3). A float shuffle takes two lanes
            // from each operand, so the pairs that cross between planes are built first and
            // combined in the three stores.
            const __m128 rgLow = _mm_unpacklo_ps(pr, pg), rgHigh = _mm_unpackhi_ps(pr, pg);
            // (r0 g0 b0 r1), (g1 b1 r2 g2), (b2 r3 g3 b3)
            const __m128 b0r1 = _mm_shuffle_ps(pb, pr, _MM_SHUFFLE(1, 1, 0, 0));
            const __m128 g1b1 = _mm_shuffle_ps(pg, pb, _MM_SHUFFLE(1, 1, 1, 1));
            const __m128 b2r3 = _mm_shuffle_ps(pb, pr, _MM_SHUFFLE(3, 3, 2, 2));
            const __m128 g3b3 = _mm_shuffle_ps(pg, pb, _MM_SHUFFLE(3, 3, 3, 3));
            _mm_storeu_ps(out + 3 * i, _mm_shuffle_ps(rgLow, b0r1, _MM_SHUFFLE(2, 0, 1, 0)));
            _mm_storeu_ps(out + 3 * i + 4, _mm_shuffle_ps(g1b1, rgHigh, _MM_SHUFFLE(1, 0, 2, 0)));
            _mm_storeu_ps(out + 3 * i + 8, _mm_shuffle_ps(b2r3, g3b3, _MM_SHUFFLE(2, 0, 2, 0)));
        }
    }
    return i;
}

// The templates are defined in this source file, so each sample type that other files call must be
// instantiated here; a new type needs its own line or it will not link.
template int64_t Interleave3<uint8_t>(const uint8_t* const*, int64_t, uint8_t*);
template int64_t Interleave3<uint16_t>(const uint16_t* const*, int64_t, uint16_t*);
template int64_t Interleave3<float>(const float* const*, int64_t, float*);
template std::size_t UnitValues<uint8_t>(const uint8_t*, std::size_t, float*);
template std::size_t UnitValues<uint16_t>(const uint16_t*, std::size_t, float*);

// T is the sample type and S the type of the column sums. Both functions are instantiated
// together, as one fills the columns that the other reads and clears.
#define LUMIDOR_SSSE3_COLUMNS(T, S)                                                                                  \
    template std::size_t AddColumns<T, S>(const T*, std::size_t, int, std::size_t, S*);                              \
    template int EmitColumnMeans<T, S>(S*, int, int, int, T*);
// The pairs with 64-bit sums are listed although both functions return 0 for them, so callers can
// use any of these pairs and fall back on the returned count.
LUMIDOR_SSSE3_COLUMNS(uint8_t, uint16_t)
LUMIDOR_SSSE3_COLUMNS(uint8_t, uint32_t)
LUMIDOR_SSSE3_COLUMNS(uint8_t, uint64_t)
LUMIDOR_SSSE3_COLUMNS(uint16_t, uint16_t)
LUMIDOR_SSSE3_COLUMNS(uint16_t, uint32_t)
LUMIDOR_SSSE3_COLUMNS(uint16_t, uint64_t)
LUMIDOR_SSSE3_COLUMNS(float, float)
#undef LUMIDOR_SSSE3_COLUMNS

#define LUMIDOR_SSSE3_KERNELS(T)                                                                                     \
    template int BilinearInteriorRow<T>(const SplitPositions&, int, int, const WindowView<T>&, T* const*);           \
    template int BicubicInteriorRow<T>(const SplitPositions&, int, int, const WindowView<T>&, T* const*, bool);      \
    template int BilinearWeightedRow<T>(const SplitPositions&, int, int, const WindowView<T>&, const float*,         \
                                        T* const*, T*, const float*);                                                \
    template int BicubicWeightedRow<T>(const SplitPositions&, int, int, const WindowView<T>&, const float*,          \
                                       T* const*, T*, const float*);                                                 \
    template int CubicRowSums<T>(const T*, int, const int32_t*, const float*, int, float* const*);                   \
    template int CubicColumnSums<T>(const float* const*, const float*, int, T*, bool);
LUMIDOR_SSSE3_KERNELS(uint8_t)
LUMIDOR_SSSE3_KERNELS(uint16_t)
LUMIDOR_SSSE3_KERNELS(float)
#undef LUMIDOR_SSSE3_KERNELS

} // namespace Veltrin::Document::Detail::Ssse3
