#pragma once
// The lane layer of the vector kernels: groups of 16 samples of each type
// with their loads and stores, the conversions between sample types, the
// rounded products, and F4, four float lanes with arithmetic, ordered
// comparisons and select, so that a float formula written as a template
// runs on one float and on four lanes alike.
//
// The group overloads carry the names of SampleMath.h (convert, complement,
// complementInto, product, product3, scaleBy, storeUnit), so the element
// operations of ArithKernels.h and CompositeKernels.h run on groups as they
// stand. Groups always round as KernelRounding does.
//
// The loops over the quarters of a group are unrolled, so that the quarters
// stay in registers.
//
// SSSE3: include only from *_ssse3.cpp units. Everything here has internal
// linkage, so no function built for SSSE3 can take the place of a plain one
// when the linker merges duplicates.

#include "datastorage/simd/SampleMath.h"

#include <tmmintrin.h>

#include <cstdint>
#include <type_traits>

#ifndef __SSSE3__
#error "Lanes.h needs SSSE3 code generation: include it only from a *_ssse3.cpp unit"
#endif

namespace Veltrin::Simd {
namespace {

// ---- Four float lanes ---------------------------------------------------------

// A lane mask: all bits set where a comparison held.
struct M4 {
    __m128 v;
};

struct F4 {
    __m128 v;
    F4() = default;
    F4(__m128 x) : v(x) {}
    F4(float x) : v(_mm_set1_ps(x)) {}
};

inline F4 operator+(F4 a, F4 b) { return _mm_add_ps(a.v, b.v); }
inline F4 operator-(F4 a, F4 b) { return _mm_sub_ps(a.v, b.v); }
inline F4 operator*(F4 a, F4 b) { return _mm_mul_ps(a.v, b.v); }
inline F4 operator/(F4 a, F4 b) { return _mm_div_ps(a.v, b.v); }
inline F4 operator-(F4 a) { return _mm_xor_ps(a.v, _mm_set1_ps(-0.0f)); }

// As the C++ operators on float: false where a lane is NaN, except !=.
inline M4 operator<(F4 a, F4 b) { return {_mm_cmplt_ps(a.v, b.v)}; }
inline M4 operator<=(F4 a, F4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
inline M4 operator>(F4 a, F4 b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
inline M4 operator>=(F4 a, F4 b) { return {_mm_cmpge_ps(a.v, b.v)}; }
inline M4 operator==(F4 a, F4 b) { return {_mm_cmpeq_ps(a.v, b.v)}; }
inline M4 operator!=(F4 a, F4 b) { return {_mm_cmpneq_ps(a.v, b.v)}; }

inline M4 operator&(M4 a, M4 b) { return {_mm_and_ps(a.v, b.v)}; }
inline M4 operator|(M4 a, M4 b) { return {_mm_or_ps(a.v, b.v)}; }
inline M4 operator!(M4 a) { return {_mm_xor_ps(a.v, _mm_castsi128_ps(_mm_set1_epi32(-1)))}; }

// a where m holds, else b (the lane form of select(bool, float, float)).
inline F4 select(M4 m, F4 a, F4 b) { return _mm_or_ps(_mm_and_ps(m.v, a.v), _mm_andnot_ps(m.v, b.v)); }
inline bool anyLane(M4 m) { return _mm_movemask_ps(m.v) != 0; }
inline bool allLanes(M4 m) { return _mm_movemask_ps(m.v) == 15; }

// a > b ? a : b and a < b ? a : b per lane: b on ties and NaN.
inline F4 maxOf(F4 a, F4 b) { return _mm_max_ps(a.v, b.v); }
inline F4 minOf(F4 a, F4 b) { return _mm_min_ps(a.v, b.v); }
// The correctly rounded square root of each lane.
inline F4 sqrtOf(F4 a) { return _mm_sqrt_ps(a.v); }

// ---- Groups of 16 samples -------------------------------------------------------

template <int Code>
struct Group;
template <>
struct Group<-1> {
    __m128i v;
};
template <>
struct Group<-2> {
    __m128i v[2]; // samples 0-7, 8-15
};
template <>
struct Group<-3> {
    F4 v[4]; // samples 4k to 4k + 3
};

template <class T>
inline constexpr int codeOf = std::is_same_v<T, uint8_t>    ? -1
                              : std::is_same_v<T, uint16_t> ? -2
                                                            : -3;

// Applies a formula written over F4 (or float) to each quarter of float groups.
template <class F, class... G>
inline Group<-3> eachQuarter(F f, const G&... g)
{
    Group<-3> r;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
        r.v[k] = f(g.v[k]...);
    return r;
}

inline Group<-3> operator+(const Group<-3>& a, const Group<-3>& b)
{
    return eachQuarter([](F4 x, F4 y) { return x + y; }, a, b);
}
inline Group<-3> operator-(const Group<-3>& a, const Group<-3>& b)
{
    return eachQuarter([](F4 x, F4 y) { return x - y; }, a, b);
}
inline Group<-3> operator*(const Group<-3>& a, const Group<-3>& b)
{
    return eachQuarter([](F4 x, F4 y) { return x * y; }, a, b);
}
inline Group<-3> operator/(const Group<-3>& a, const Group<-3>& b)
{
    return eachQuarter([](F4 x, F4 y) { return x / y; }, a, b);
}

// Every sample x.
template <int Code>
inline Group<Code> splat(Sample<Code> x)
{
    Group<Code> g;
    if constexpr (Code == -1) {
        g.v = _mm_set1_epi8(char(x));
    } else if constexpr (Code == -2) {
        g.v[0] = g.v[1] = _mm_set1_epi16(short(x));
    } else {
        for (F4& q : g.v)
            q = F4(x);
    }
    return g;
}

// ---- Loads and stores -----------------------------------------------------------

enum class Store { Unaligned, Aligned, Streaming };

template <bool Aligned>
inline __m128i loadBits(const void* p)
{
    auto* q = static_cast<const __m128i*>(p);
    return Aligned ? _mm_load_si128(q) : _mm_loadu_si128(q);
}

template <int Code, bool Aligned>
inline Group<Code> load(const Sample<Code>* p)
{
    Group<Code> g;
    if constexpr (Code == -1) {
        g.v = loadBits<Aligned>(p);
    } else if constexpr (Code == -2) {
        g.v[0] = loadBits<Aligned>(p);
        g.v[1] = loadBits<Aligned>(p + 8);
    } else {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            g.v[k] = Aligned ? _mm_load_ps(p + 4 * k) : _mm_loadu_ps(p + 4 * k);
    }
    return g;
}

template <Store S>
inline void storeBits(void* p, __m128i v)
{
    auto* q = static_cast<__m128i*>(p);
    if constexpr (S == Store::Streaming)
        _mm_stream_si128(q, v);
    else if constexpr (S == Store::Aligned)
        _mm_store_si128(q, v);
    else
        _mm_storeu_si128(q, v);
}

template <Store S, int Code>
inline void store(Sample<Code>* p, const Group<Code>& g)
{
    if constexpr (Code == -1) {
        storeBits<S>(p, g.v);
    } else if constexpr (Code == -2) {
        storeBits<S>(p, g.v[0]);
        storeBits<S>(p + 8, g.v[1]);
    } else {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            if constexpr (S == Store::Streaming)
                _mm_stream_ps(p + 4 * k, g.v[k].v);
            else if constexpr (S == Store::Aligned)
                _mm_store_ps(p + 4 * k, g.v[k].v);
            else
                _mm_storeu_ps(p + 4 * k, g.v[k].v);
        }
    }
}

// ---- Integer lanes --------------------------------------------------------------

// (p + 127) / 255 for p up to 65025 in 16-bit lanes: ((p + 127) * 32897) >> 23.
inline __m128i div255Rounded(__m128i p)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(p, _mm_set1_epi16(127)), _mm_set1_epi16(short(32897))), 7);
}

// (a b + 127) / 255 per byte: the even and the odd bytes as 16-bit lanes.
inline __m128i mulU8(__m128i a, __m128i b)
{
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i even = _mm_mullo_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low));
    const __m128i odd = _mm_mullo_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    return _mm_or_si128(div255Rounded(even), _mm_slli_epi16(div255Rounded(odd), 8));
}

// (a b + 32767) / 65535 per 16-bit lane. With x = a b + 32768 that is
// (x + (x >> 16)) >> 16, which stays in 16-bit lanes: x >> 16 is the high
// half of a b plus the carry of adding 32768 to the low half, and the final
// carry is an unsigned comparison done as a signed one on flipped operands.
inline __m128i mulU16(__m128i a, __m128i b)
{
    const __m128i lo = _mm_mullo_epi16(a, b);
    const __m128i xhi = _mm_add_epi16(_mm_mulhi_epu16(a, b), _mm_srli_epi16(lo, 15));
    // carry of (lo ^ 0x8000) + xhi: xhi > ~(lo ^ 0x8000) unsigned.
    const __m128i carry =
        _mm_cmpgt_epi16(_mm_xor_si128(xhi, _mm_set1_epi16(short(0x8000))), _mm_xor_si128(lo, _mm_set1_epi16(-1)));
    return _mm_sub_epi16(xhi, carry);
}

// (x + 127) / 257 per 16-bit lane: saturating add, high half of x * 0xFF01, >> 8.
inline __m128i narrowLanes(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(_mm_adds_epu16(x, _mm_set1_epi16(127)), _mm_set1_epi16(short(0xFF01))), 8);
}

// u / 255 (integer part) for every u up to 65535 in 16-bit lanes: the high
// half of u * 0x8081, shifted right by 7. (An average-based form without the
// multiply measured slower: these kernels are bound by instruction count.)
inline __m128i div255(__m128i u) { return _mm_srli_epi16(_mm_mulhi_epu16(u, _mm_set1_epi16(short(0x8081))), 7); }

// (a b c + 32258) / 65025 for 16-bit lanes holding bytes, without leaving
// 16 bits: with a b = 255 s + t and t c + 128 = 255 k + j (j < 255),
// a b c + 32258 = 255 M + j with M = s c + 126 + k, and the quotient is M / 255.
// Since a b + s = 256 s + t, t is the low byte of a b + s.
inline __m128i tripleProductU8(__m128i a, __m128i b, __m128i c)
{
    const __m128i ab = _mm_mullo_epi16(a, b);
    const __m128i s = div255(ab);
    const __m128i t = _mm_and_si128(_mm_add_epi16(ab, s), _mm_set1_epi16(0x00FF));
    const __m128i k = div255(_mm_add_epi16(_mm_mullo_epi16(t, c), _mm_set1_epi16(128)));
    return div255(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, c), k), _mm_set1_epi16(126)));
}

// ---- Float to integer -----------------------------------------------------------

// x * max rounded to nearest even, saturated to [0, max], NaN to 0, in 32-bit
// lanes. max_ps yields its second operand for a NaN, so NaN becomes 0.
inline __m128i toIntLanes(F4 x, float max)
{
    const __m128 v = _mm_mul_ps(x.v, _mm_set1_ps(max));
    return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(max)));
}

// The low 16 bits of two sets of four 32-bit lanes, as eight 16-bit lanes.
inline __m128i packLow16(__m128i a, __m128i b)
{
    const __m128i low = _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -128, -128, -128, -128, -128, -128, -128, -128);
    return _mm_unpacklo_epi64(_mm_shuffle_epi8(a, low), _mm_shuffle_epi8(b, low));
}

// ---- Conversions between groups ---------------------------------------------------

inline Group<-2> widen(const Group<-1>& g) { return {{_mm_unpacklo_epi8(g.v, g.v), _mm_unpackhi_epi8(g.v, g.v)}}; }

inline Group<-1> narrow(const Group<-2>& g) { return {_mm_packus_epi16(narrowLanes(g.v[0]), narrowLanes(g.v[1]))}; }

inline Group<-3> toFloat(const Group<-1>& g)
{
    Group<-3> r;
    const F4 k = K8;
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        const char b = char(4 * q);
        const __m128i spread = _mm_setr_epi8(b, -128, -128, -128, char(b + 1), -128, -128, -128, char(b + 2), -128,
                                             -128, -128, char(b + 3), -128, -128, -128);
        r.v[q] = F4(_mm_cvtepi32_ps(_mm_shuffle_epi8(g.v, spread))) * k;
    }
    return r;
}

inline Group<-3> toFloat(const Group<-2>& g)
{
    Group<-3> r;
    const F4 k = K16;
    const __m128i z = _mm_setzero_si128();
#pragma GCC unroll 4
    for (int h = 0; h < 2; ++h) {
        r.v[2 * h] = F4(_mm_cvtepi32_ps(_mm_unpacklo_epi16(g.v[h], z))) * k;
        r.v[2 * h + 1] = F4(_mm_cvtepi32_ps(_mm_unpackhi_epi16(g.v[h], z))) * k;
    }
    return r;
}

template <int To>
inline Group<To> toInteger(const Group<-3>& g)
{
    constexpr float max = float(SampleOf<To>::max);
    __m128i i[4];
    if constexpr (To == -1) {
// Only the upper bound before the conversion: the saturating packs
// take negative lanes to 0, and so the conversion's 0x80000000 of
// NaN (min_ps keeps its second operand, v, for a NaN).
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q)
            i[q] = _mm_cvtps_epi32(_mm_min_ps(_mm_set1_ps(max), _mm_mul_ps(g.v[q].v, _mm_set1_ps(max))));
        return {_mm_packus_epi16(_mm_packs_epi32(i[0], i[1]), _mm_packs_epi32(i[2], i[3]))};
    } else {
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q)
            i[q] = toIntLanes(g.v[q], max);
        return {{packLow16(i[0], i[1]), packLow16(i[2], i[3])}};
    }
}

// ---- The SampleMath operations on groups ------------------------------------------

template <int To, int From, class R>
inline Group<To> convert(const Group<From>& g)
{
    static_assert(std::is_same_v<R, KernelRounding>, "lane groups round as the kernels do");
    if constexpr (To == From)
        return g;
    else if constexpr (To == -3)
        return toFloat(g);
    else if constexpr (From == -3)
        return toInteger<To>(g);
    else if constexpr (To == -2)
        return widen(g);
    else
        return narrow(g);
}

template <int Code>
inline Group<Code> complement(const Group<Code>& g)
{
    const __m128i ones = _mm_set1_epi32(-1);
    if constexpr (Code == -1)
        return {_mm_xor_si128(g.v, ones)};
    else if constexpr (Code == -2)
        return {{_mm_xor_si128(g.v[0], ones), _mm_xor_si128(g.v[1], ones)}};
    else
        return eachQuarter([](F4 x) { return F4(1.0f) - x; }, g);
}

// As the scalar form: a float meeting an integer working type is converted
// first and complemented as an integer.
template <int W, int From, class R>
inline Group<W> complementInto(const Group<From>& g)
{
    if constexpr (From == -3 && W != -3)
        return complement<W>(convert<W, From, R>(g));
    else
        return convert<W, From, R>(complement<From>(g));
}

template <int W>
inline Group<W> product(const Group<W>& a, const Group<W>& b)
{
    if constexpr (W == -1)
        return {mulU8(a.v, b.v)};
    else if constexpr (W == -2)
        return {{mulU16(a.v[0], b.v[0]), mulU16(a.v[1], b.v[1])}};
    else
        return a * b;
}

template <int W>
inline Group<W> product3(const Group<W>& a, const Group<W>& b, const Group<W>& c)
{
    if constexpr (W == -1) {
        // Samples 0-7 and 8-15 widened; one pack joins the results.
        const __m128i z = _mm_setzero_si128();
        const __m128i first =
            tripleProductU8(_mm_unpacklo_epi8(a.v, z), _mm_unpacklo_epi8(b.v, z), _mm_unpacklo_epi8(c.v, z));
        const __m128i second =
            tripleProductU8(_mm_unpackhi_epi8(a.v, z), _mm_unpackhi_epi8(b.v, z), _mm_unpackhi_epi8(c.v, z));
        return {_mm_packus_epi16(first, second)};
    } else if constexpr (W == -2) {
        return product<W>(product<W>(a, b), c);
    } else {
        return (a * b) * c;
    }
}

template <int T, class R>
inline Group<T> scaleBy(const Group<T>& m, const Group<T>& w)
{
    if constexpr (T == -3)
        return m * w;
    else
        return product<T>(w, m);
}

template <int To, class R>
inline Group<To> storeUnit(const Group<-3>& v)
{
    return convert<To, -3, R>(v);
}

// ---- Lane masks of groups ---------------------------------------------------------

// One mask per quarter of a group, as float comparisons give them.
struct GroupMask {
    M4 q[4];
};

// The masks narrowed to 16-bit and to 8-bit lanes (signed packs keep all
// ones and zero).
inline __m128i lowMask16(const GroupMask& m)
{
    return _mm_packs_epi32(_mm_castps_si128(m.q[0].v), _mm_castps_si128(m.q[1].v));
}
inline __m128i highMask16(const GroupMask& m)
{
    return _mm_packs_epi32(_mm_castps_si128(m.q[2].v), _mm_castps_si128(m.q[3].v));
}
inline __m128i mask8(const GroupMask& m) { return _mm_packs_epi16(lowMask16(m), highMask16(m)); }

// Bit i set where sample i's lane holds.
inline int laneBits(const GroupMask& m) { return _mm_movemask_epi8(mask8(m)); }

inline __m128i pickBits(__m128i m, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
}

// a where m holds, else b, at the width of the samples.
template <int Code>
inline Group<Code> select(const GroupMask& m, const Group<Code>& a, const Group<Code>& b)
{
    Group<Code> r;
    if constexpr (Code == -3) {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            r.v[k] = select(m.q[k], a.v[k], b.v[k]);
    } else if constexpr (Code == -2) {
        r.v[0] = pickBits(lowMask16(m), a.v[0], b.v[0]);
        r.v[1] = pickBits(highMask16(m), a.v[1], b.v[1]);
    } else {
        r.v = pickBits(mask8(m), a.v, b.v);
    }
    return r;
}

} // namespace
} // namespace Veltrin::Simd
