// AVX2 forms of the resampling loops (SIMD level 2): the operations of the
// SSSE3 forms on twice the lanes, in the same order and without fused
// multiply-adds, so every level gives the same values. The rows shared with
// the SSSE3 level are LaneRows.h's; this file gives their eight-lane traits.
#include "document/resample/ResampleKernels.h"

#include "datastorage/simd/LanesAvx2.h"
#include "document/resample/LaneRows.h"
#include "document/resample/SamplingRules.h"

#include <cstring>
#include <immintrin.h>

namespace Veltrin::Document::Detail::Avx2 {

namespace {

// The cast leaves the upper half undefined until the insert fills it.
inline __m256 joined(__m128 low, __m128 high) { return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1); }

// The two taps of a row of eight pixels at o[k] and the two of the row below:
// left and right lanes of each.
template <class T>
[[gnu::always_inline]] inline void gather2x2(const T* p, const int32_t* o, int64_t s, __m256& s00, __m256& s10,
                                             __m256& s01, __m256& s11)
{
    if constexpr (sizeof(T) == 4) {
        // Loads exactly two floats, the left and right tap, so nothing beyond the right tap is
        // read.
        auto pair = [](const float* q) {
            return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)));
        };
        auto pairs = [&](int a, int b, int64_t d) { return _mm_movelh_ps(pair(p + o[a] + d), pair(p + o[b] + d)); };
        // The 256-bit shuffle works within each half, so pixels 0, 1 are paired with 4, 5 and
        // pixels 2, 3 with 6, 7. Taking the even lanes then gives the left taps in order 0 to 7,
        // and the odd lanes the right taps.
        const __m256 r01 = joined(pairs(0, 1, 0), pairs(4, 5, 0)), r23 = joined(pairs(2, 3, 0), pairs(6, 7, 0));
        const __m256 b01 = joined(pairs(0, 1, s), pairs(4, 5, s)), b23 = joined(pairs(2, 3, s), pairs(6, 7, s));
        s00 = _mm256_shuffle_ps(r01, r23, _MM_SHUFFLE(2, 0, 2, 0));
        s10 = _mm256_shuffle_ps(r01, r23, _MM_SHUFFLE(3, 1, 3, 1));
        s01 = _mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(2, 0, 2, 0));
        s11 = _mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(3, 1, 3, 1));
    } else {
        __m256i top, bottom;
        int shift;
        if constexpr (sizeof(T) == 1) {
            // Each pixel's two taps of a row as one 16-bit word.
            auto words = [&](int64_t d) {
                // The two bytes are read as one little-endian word, so the left tap is the low
                // byte and the right tap the high byte.
                __m128i v = _mm_cvtsi32_si128(loadAs<uint16_t>(p + o[0] + d));
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[1] + d), 1);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[2] + d), 2);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[3] + d), 3);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[4] + d), 4);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[5] + d), 5);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[6] + d), 6);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[7] + d), 7);
                return _mm256_cvtepu16_epi32(v);
            };
            top = words(0);
            bottom = words(s);
            shift = 8;
        } else {
            auto dwords = [&](int64_t d) {
                // As with bytes, but two 16-bit taps fill a whole 32-bit lane, left tap in the low
                // half.
                return _mm256_setr_epi32(loadAs<int32_t>(p + o[0] + d), loadAs<int32_t>(p + o[1] + d),
                                         loadAs<int32_t>(p + o[2] + d), loadAs<int32_t>(p + o[3] + d),
                                         loadAs<int32_t>(p + o[4] + d), loadAs<int32_t>(p + o[5] + d),
                                         loadAs<int32_t>(p + o[6] + d), loadAs<int32_t>(p + o[7] + d));
            };
            top = dwords(0);
            bottom = dwords(s);
            shift = 16;
        }
        // Masking gives the left tap and shifting the right one: taps 10 and 200 form 51210, where
        // 51210 & 255 = 10 and 51210 >> 8 = 200. The shift must be logical, since a 16-bit right
        // tap of 32768 or more sets the lane's sign bit.
        const __m256i low = _mm256_set1_epi32((1 << shift) - 1);
        const __m128i count = _mm_cvtsi32_si128(shift);
        s00 = _mm256_cvtepi32_ps(_mm256_and_si256(top, low));
        s10 = _mm256_cvtepi32_ps(_mm256_srl_epi32(top, count));
        s01 = _mm256_cvtepi32_ps(_mm256_and_si256(bottom, low));
        s11 = _mm256_cvtepi32_ps(_mm256_srl_epi32(bottom, count));
    }
}

// Eight results in the sample type (integers as `rounded` gives them), stored
// only in the lanes the mask selects; the other lanes keep what out holds.
template <class T>
inline void storeMasked8(T* out, __m256i rounded, __m256 v, __m256 mask)
{
    if constexpr (sizeof(T) == 4) {
        // All eight elements are read and written back, even those not selected, so out must have
        // room for eight and nothing else may write to them meanwhile.
        const __m256 old = _mm256_loadu_ps(out);
        _mm256_storeu_ps(out, _mm256_or_ps(_mm256_and_ps(mask, v), _mm256_andnot_ps(mask, old)));
    } else {
        // Signed packing keeps all-ones lanes as -1 and zero lanes as 0, so the mask remains valid
        // at the narrower width.
        const __m128i m = _mm_packs_epi32(_mm256_castsi256_si128(_mm256_castps_si256(mask)),
                                          _mm256_extracti128_si256(_mm256_castps_si256(mask), 1));
        if constexpr (sizeof(T) == 1) {
            const __m128i r = _mm_packs_epi32(_mm256_castsi256_si128(rounded), _mm256_extracti128_si256(rounded, 1));
            const __m128i z = _mm_setzero_si128();
            // The two packs clamp to 0 to 255, so 300 becomes 255 and -5 becomes 0. The zero half
            // only fills the register, as just eight bytes are stored.
            const __m128i bytes = _mm_packus_epi16(r, z), keep = _mm_packs_epi16(m, z);
            const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                             _mm_or_si128(_mm_and_si128(keep, bytes), _mm_andnot_si128(keep, old)));
        } else {
            // The signed pack would cut values above 32767, so the range is shifted down first and
            // the sign bit flipped afterwards: 40000 becomes 7232, packs unchanged, and turns back
            // into 40000. Values outside 0 to 65535 saturate to those ends.
            const __m256i biased = _mm256_sub_epi32(rounded, _mm256_set1_epi32(32768));
            const __m128i words =
                _mm_xor_si128(_mm_packs_epi32(_mm256_castsi256_si128(biased), _mm256_extracti128_si256(biased, 1)),
                              _mm_set1_epi16(int16_t(0x8000)));
            const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                             _mm_or_si128(_mm_and_si128(m, words), _mm_andnot_si128(m, old)));
        }
    }
}

// Adding a half and truncating rounds halves up for values from zero on: 2.5 gives 3. Negative
// values may land one too high, as -3 gives -2, but the packing in storeMasked8 turns them into 0
// anyway.
inline __m256i roundedForPacking(__m256 v) { return _mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f))); }

// The lane traits of the rows written once over a width (LaneRows.h).
struct Lanes8 {
    using F = Simd::F8;
    using D = __m256d;
    // Tap masks in both halves: one bicubic pixel each.
    struct Spread {
        Spread(int n, bool sumLane)
        {
            // Byte shuffles do not cross the middle of the register, so each half needs its own
            // copy of the mask.
            for (int t = 0; t < 4; ++t)
                mask[t] = _mm256_broadcastsi128_si256(tapMask(n, t, sumLane));
        }
        __m256i mask[4];
    };
    // A register holds eight float lanes, four double positions, or two bicubic pixels of four
    // lanes each.
    static constexpr int kLanes = 8, kPositions = 4, kPixels = 2;
    static D splatD(double x) { return _mm256_set1_pd(x); }
    static D ramp(int x0) { return _mm256_setr_pd(double(x0), double(x0 + 1), double(x0 + 2), double(x0 + 3)); }
    // Rounds towards zero, so -0.25 gives 0 where floor gives -1, and passes through int32, so it
    // suits only values in that range.
    static D truncated(D u) { return _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(u)); }
    [[gnu::always_inline]] static void storeSplit(D fraction, D index, float* f, int32_t* ix)
    {
        // Writes four fractions and four indices, one for each double lane.
        _mm_storeu_ps(f, _mm256_cvtpd_ps(fraction));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ix), _mm256_cvttpd_epi32(index));
    }
    static D min(D a, D b) { return _mm256_min_pd(a, b); }
    static D max(D a, D b) { return _mm256_max_pd(a, b); }
    [[gnu::always_inline]] static void offsets(const int32_t* ix, const int32_t* iy, int stride, int32_t* o)
    {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ix));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(iy));
        // Each lane holds x in its low and y in its high 16 bits, and the multiply-add forms x * 1
        // + y * stride: x = 5, y = 3, stride = 100 gives 305. The factors are signed 16-bit
        // numbers, so x, y and stride must lie in 0 to 32767. The store is an aligned one, so o
        // must be on a 32-byte boundary.
        const __m256i mul = _mm256_set1_epi32(int32_t((uint32_t(stride) << 16) | 1u));
        _mm256_store_si256(reinterpret_cast<__m256i*>(o),
                           _mm256_madd_epi16(_mm256_or_si256(x, _mm256_slli_epi32(y, 16)), mul));
    }
    template <class T>
    [[gnu::always_inline]] static void gather2x2(const T* p, const int32_t* o, int64_t s, F& s00, F& s10, F& s01,
                                                 F& s11)
    {
        Avx2::gather2x2(p, o, s, s00.v, s10.v, s01.v, s11.v);
    }
    template <class T>
    [[gnu::always_inline]] static void storeMasked(T* out, __m256i rounded, F v, Simd::M8 mask)
    {
        storeMasked8(out, rounded, v.v, mask.v);
    }
    static __m256i roundedForPacking(F v) { return Avx2::roundedForPacking(v.v); }
    template <class Pixel>
    [[gnu::always_inline]] static F perPixel(const Pixel& f)
    {
        // Pixel 0 goes to the low half and pixel 1 to the high half, the layout that lane and taps
        // also use.
        return joined(f(0), f(1));
    }
    template <int j>
    static F lane(F v)
    {
        // Repeats lane j within each half, so both pixels spread their own value over their four
        // lanes.
        return _mm256_shuffle_ps(v.v, v.v, _MM_SHUFFLE(j, j, j, j));
    }
    template <bool sumLane, class T>
    [[gnu::always_inline]] static void taps(const Spread& spread, const T* const* rows, F* t)
    {
        static_assert(sumLane && sizeof(T) == 1);
        // Four taps of up to three channels take bytes 0 to 11. Word 6 is then set to 1, which
        // puts a constant 1 at byte 12 for the lane that sums the weights. The load spans 16
        // bytes, so that many must be readable from each row pointer.
        const __m128i a = _mm_insert_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[0])), 1, 6);
        const __m128i b = _mm_insert_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[1])), 1, 6);
        const __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
        t[0] = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, spread.mask[0]));
        t[1] = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, spread.mask[1]));
        t[2] = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, spread.mask[2]));
        t[3] = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, spread.mask[3]));
    }
};

} // namespace

int LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out)
{
    return linearRowPositionsWith<Lanes8>(m, x0, count, out);
}

template <class T>
int BilinearWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                        T* const* out, T* alphaOut, const float* background)
{
    return bilinearWeightedRowWith<Lanes8>(p, begin, end, w, alpha, out, alphaOut, background);
}

// 8-bit windows of up to three channels, two pixels a step, each in one half
// as the SSSE3 row computes it, with the weight sums in lane 3.
int BicubicWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<uint8_t>& w, const float* alpha,
                       uint8_t* const* out, uint8_t* alphaOut, const float* background)
{
    const int n = w.channels;
    // More than three channels would leave no lane for the weight sum, and the size limits keep
    // the factors in offsets within signed 16 bits; with three interleaved channels, stride allows
    // a width of up to 10922. Returning begin reports no pixel done, so the caller's next form
    // starts from the same place.
    if (n < 1 || n > 3 || w.stride > 32767 || w.width > 32767 || w.height > 32768)
        return begin;
    return bicubicWeightedWith<Lanes8, true>(p, begin, end, w, alpha, out, alphaOut, background);
}

// The header only declares the template, so the calls made at level 2 link against these three
// instances.
template int BilinearWeightedRow<uint8_t>(const SplitPositions&, int, int, const WindowView<uint8_t>&, const float*,
                                          uint8_t* const*, uint8_t*, const float*);
template int BilinearWeightedRow<uint16_t>(const SplitPositions&, int, int, const WindowView<uint16_t>&, const float*,
                                           uint16_t* const*, uint16_t*, const float*);
template int BilinearWeightedRow<float>(const SplitPositions&, int, int, const WindowView<float>&, const float*,
                                        float* const*, float*, const float*);

} // namespace Veltrin::Document::Detail::Avx2
