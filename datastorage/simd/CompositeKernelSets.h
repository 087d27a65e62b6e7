#pragma once
// The kernel sets of the interpolation, normal compositing and alpha union
// families: the row walk with the families' element operations on lane
// groups. Each *_ssse3.cpp unit includes this and instantiates sets for one
// output type. SSSE3 and internal linkage, as Lanes.h.

#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/KernelFrame.h"
#include "datastorage/simd/SimpleKernelSets.h" // the instance macros

namespace Veltrin::Simd {
namespace {

// ---- Interpolation in lanes -----------------------------------------------------

// ((255 - t) a + t b + 127) / 255 per byte: the even and the odd bytes as
// 16-bit lanes, where the sum stays below 2^16.
inline __m128i lerpU8(__m128i a, __m128i b, __m128i t)
{
    const __m128i low = _mm_set1_epi16(0x00FF), half = _mm_set1_epi16(127);
    const __m128i u = _mm_xor_si128(t, _mm_set1_epi32(-1));
    const auto part = [&](__m128i x, __m128i y, __m128i tt, __m128i uu) {
        return div255(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(uu, x), _mm_mullo_epi16(tt, y)), half));
    };
    const __m128i even = part(_mm_and_si128(a, low), _mm_and_si128(b, low), _mm_and_si128(t, low), _mm_and_si128(u, low));
    const __m128i odd = part(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8), _mm_srli_epi16(t, 8), _mm_srli_epi16(u, 8));
    return _mm_or_si128(even, _mm_slli_epi16(odd, 8));
}

// x / 65535 for x up to 65535^2 + 32767 in 32-bit lanes: with x = 65535 q + r,
// x + (x >> 16) + 1 lies in [65536 q, 65536 q + 65535].
inline __m128i div65535(__m128i x)
{
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_srli_epi32(x, 16)), _mm_set1_epi32(1)), 16);
}

// ((65535 - t) a + t b + 32767) / 65535 per 16-bit lane, in 32-bit products.
inline __m128i lerpU16(__m128i a, __m128i b, __m128i t)
{
    const __m128i u = _mm_xor_si128(t, _mm_set1_epi32(-1));
    const __m128i ua0 = _mm_mullo_epi16(u, a), ua1 = _mm_mulhi_epu16(u, a);
    const __m128i tb0 = _mm_mullo_epi16(t, b), tb1 = _mm_mulhi_epu16(t, b);
    const __m128i half = _mm_set1_epi32(32767);
    const __m128i lo = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(ua0, ua1), _mm_unpacklo_epi16(tb0, tb1)), half);
    const __m128i hi = _mm_add_epi32(_mm_add_epi32(_mm_unpackhi_epi16(ua0, ua1), _mm_unpackhi_epi16(tb0, tb1)), half);
    return packLow16(div65535(lo), div65535(hi));
}

template <int T, class R>
inline Group<T> lerp(const Group<T>& a, const Group<T>& b, const Group<T>& t)
{
    if constexpr (T == -1)
        return {lerpU8(a.v, b.v, t.v)};
    else if constexpr (T == -2)
        return {{lerpU16(a.v[0], b.v[0], t.v[0]), lerpU16(a.v[1], b.v[1], t.v[1])}};
    else
        return eachQuarter([](F4 x, F4 y, F4 w) { return (F4(1.0f) - w) * x + w * y; }, a, b, t);
}

// ---- Source-over in lanes ---------------------------------------------------------

// The lanes of four float masks as a mask in the layout of type To.
template <int To>
inline Group<To> laneMask(const M4 (&m)[4])
{
    const auto i = [&](int k) { return _mm_castps_si128(m[k].v); };
    if constexpr (To == -1)
        return {_mm_packs_epi16(_mm_packs_epi32(i(0), i(1)), _mm_packs_epi32(i(2), i(3)))};
    else if constexpr (To == -2)
        return {{_mm_packs_epi32(i(0), i(1)), _mm_packs_epi32(i(2), i(3))}};
    else
        return {{F4(m[0].v), F4(m[1].v), F4(m[2].v), F4(m[3].v)}};
}

inline __m128i pick(__m128i m, __m128i a, __m128i b) { return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b)); }

// a where the mask is set, else b.
template <int To>
inline Group<To> pickGroup(const Group<To>& m, const Group<To>& a, const Group<To>& b)
{
    if constexpr (To == -1)
        return {pick(m.v, a.v, b.v)};
    else if constexpr (To == -2)
        return {{pick(m.v[0], a.v[0], b.v[0]), pick(m.v[1], a.v[1], b.v[1])}};
    else
        return eachQuarter([](F4 k, F4 x, F4 y) { return select(M4{k.v}, x, y); }, m, a, b);
}

inline bool anyLane(M4 m) { return _mm_movemask_ps(m.v) != 0; }

// One group of source-over: x1, a1 and the source alpha as (unit floats) are
// read; x2 is loaded by loadX2 only when some result alpha is not 0.
template <int Tout, int Tx1, int Tx2, class LoadX2>
inline Group<Tout> sourceOverGroup(const Group<Tx1>& x1, const Group<Tx1>& a1, const Group<-3>& as, LoadX2 loadX2)
{
    const Group<-3> ab = convert<-3, Tx1, KernelRounding>(a1);
    Group<-3> ar;
    M4 pass[4];
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        ar.v[k] = (ab.v[k] + as.v[k]) - ab.v[k] * as.v[k];
        pass[k] = ar.v[k] == F4(0.0f);
        any = any || _mm_movemask_ps(pass[k].v) != 15;
    }
    const Group<Tout> through = convert<Tout, Tx1, KernelRounding>(x1);
    if (!any)
        return through;
    const Group<-3> cb = convert<-3, Tx1, KernelRounding>(x1);
    const Group<-3> cs = convert<-3, Tx2, KernelRounding>(loadX2());
    Group<-3> v;
    for (int k = 0; k < 4; ++k) {
        const OverTerms<F4> t = overTerms(cb.v[k], ab.v[k], cs.v[k], as.v[k]);
        // A quarter with every lane at or above the cap needs no division.
        v.v[k] = anyLane(t.num < t.ar) ? overCapped(t) : F4(1.0f);
    }
    return pickGroup<Tout>(laneMask<Tout>(pass), through, storeUnit<Tout, KernelRounding>(v));
}

// The source-over walk: as walkRows, but the group operation gets x2's
// address and loads it itself.
template <Store S, class Op, class Out, class X1, class A1, class X2, class A2>
inline void walkOverWith(int width, int height, Out* out, const Op& op, const X1* x1, const A1* a1, const X2* x2,
                         const A2* a2)
{
    constexpr bool al = S != Store::Unaligned;
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; i += 16) {
            const X2* p = x2 + i;
            store<S>(out + i, op(load<codeOf<X1>, al>(x1 + i), load<codeOf<A1>, al>(a1 + i),
                                 [p] { return load<codeOf<X2>, al>(p); }, a2 ? a2 + i : a2));
        }
        out += 64;
        x1 += 64;
        a1 += 64;
        x2 += 64;
        if (a2)
            a2 += 64;
    }
    if constexpr (S == Store::Streaming)
        _mm_sfence();
}

// a2 may be null (not read by the operation).
template <class Op, class Out, class X1, class A1, class X2, class A2>
inline void walkOver(int width, int height, Out* out, Op op, const X1* x1, const A1* a1, const X2* x2, const A2* a2)
{
    assert(width % 16 == 0 && height <= 64 && (height > 1 ? width <= 64 : width <= 4096));
    if (width <= 0 || height <= 0)
        return;
    if (!(aligned16(out) && aligned16(x1) && aligned16(a1) && aligned16(x2) && (!a2 || aligned16(a2))))
        walkOverWith<Store::Unaligned>(width, height, out, op, x1, a1, x2, a2);
    else if (streamingStores())
        walkOverWith<Store::Streaming>(width, height, out, op, x1, a1, x2, a2);
    else
        walkOverWith<Store::Aligned>(width, height, out, op, x1, a1, x2, a2);
}

// a2's group as unit floats; aligned or not as the walk found x1.
template <int Ta2>
inline Group<-3> unitGroup(const Sample<Ta2>* p)
{
    return convert<-3, Ta2, KernelRounding>(load<Ta2, false>(p));
}

} // namespace

// ---- Entries ----------------------------------------------------------------------

template <int Tout, int Tx1, int Tx2, int Tm>
void LerpByMaskFn::run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Tx2>* x2,
                       const Sample<Tm>* m)
{
    walkRows(width, height, out, [](const auto& a, const auto& b, const auto& c) {
        return LerpByMaskOp<Tout, Tx1, Tx2, Tm>::template apply<KernelRounding>(a, b, c);
    }, x1, x2, m);
}

template <int Tout, int Tx1, int Tx2, int W>
void LerpByConstantFn::run(int width, int height, Sample<W> k, Sample<Tout>* out, const Sample<Tx1>* x1,
                           const Sample<Tx2>* x2)
{
    using Op = LerpByConstantOp<Tout, Tx1, Tx2, W>;
    // In lanes: the scalar factor would be an SSSE3 copy of a plain function.
    const Group<Op::L> t = convert<Op::L, W, KernelRounding>(splat<W>(k));
    walkRows(width, height, out, [t](const auto& a, const auto& b) { return Op::template apply<KernelRounding>(t, a, b); },
             x1, x2);
}

template <int Tout, int Tx1, int Tx2, int Tm>
void LerpByScaledMaskFn::run(int width, int height, Sample<workingType({Tx1, Tx2, Tm})> weight, Sample<Tout>* out,
                             const Sample<Tx1>* x1, const Sample<Tx2>* x2, const Sample<Tm>* m)
{
    using Op = LerpByScaledMaskOp<Tout, Tx1, Tx2, Tm>;
    const auto w = splat<Op::W>(weight);
    walkRows(width, height, out, [w](const auto& a, const auto& b, const auto& c) {
        return Op::template apply<KernelRounding>(w, a, b, c);
    }, x1, x2, m);
}

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
void BlendMaskAlphaFn::run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                           const Sample<Tx2>* x2, const Sample<Ta2>* a2)
{
    walkOver(width, height, out, [](const auto& x, const auto& a, auto loadX2, const Sample<Ta2>* s) {
        return sourceOverGroup<Tout, Tx1, Tx2>(x, a, unitGroup<Ta2>(s), loadX2);
    }, x1, a1, x2, a2);
}

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
void BlendScaledMaskAlphaFn::run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1,
                                 const Sample<Ta1>* a1, const Sample<Tx2>* x2, const Sample<Ta2>* a2, float opacity)
{
    const Group<-3> o = splat<-3>(opacity);
    walkOver(width, height, out, [o](const auto& x, const auto& a, auto loadX2, const Sample<Ta2>* s) {
        return sourceOverGroup<Tout, Tx1, Tx2>(x, a, unitGroup<Ta2>(s) * o, loadX2);
    }, x1, a1, x2, a2);
}

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
void BlendConstAlphaFn::run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                            const Sample<Tx2>* x2, const Sample<Ta2>*, float as)
{
    const Group<-3> s = splat<-3>(as);
    walkOver(width, height, out, [s](const auto& x, const auto& a, auto loadX2, const Sample<Ta2>*) {
        return sourceOverGroup<Tout, Tx1, Tx2>(x, a, s, loadX2);
    }, x1, a1, x2, static_cast<const Sample<Ta2>*>(nullptr));
}

template <int Tout, int Ta1, int Ta2>
void AlphaUnionFn::run(int width, int height, Sample<Tout>* out, const Sample<Ta1>* a1, const Sample<Ta2>* a2)
{
    walkRows(width, height, out, [](const auto& x, const auto& y) {
        return storeUnit<Tout, KernelRounding>(
            alphaUnion(convert<-3, Ta1, KernelRounding>(x), convert<-3, Ta2, KernelRounding>(y)));
    }, a1, a2);
}

template <int Tout, int Ta1, int Ta2>
void AlphaUnionScaledFn::run(int width, int height, Sample<Tout>* out, const Sample<Ta1>* a1, const Sample<Ta2>* a2,
                             float o)
{
    const Group<-3> w = splat<-3>(o);
    walkRows(width, height, out, [w](const auto& x, const auto& y) {
        return storeUnit<Tout, KernelRounding>(
            alphaUnion(convert<-3, Ta1, KernelRounding>(x), convert<-3, Ta2, KernelRounding>(y) * w));
    }, a1, a2);
}

} // namespace Veltrin::Simd

#define LUMIDOR_SIMD_LERP_MASK(Tout, Tx1, Tx2, Tm)                                                          \
    template void Veltrin::Simd::LerpByMaskFn::run<Tout, Tx1, Tx2, Tm>(int, int, Sample<Tout>*, const Sample<Tx1>*, \
                                                                      const Sample<Tx2>*, const Sample<Tm>*);
#define LUMIDOR_SIMD_LERP_CONSTANT(Tout, Tx1, Tx2, W)                                                         \
    template void Veltrin::Simd::LerpByConstantFn::run<Tout, Tx1, Tx2, W>(int, int, Sample<W>, Sample<Tout>*, \
                                                                         const Sample<Tx1>*, const Sample<Tx2>*);
#define LUMIDOR_SIMD_LERP_SCALED(Tout, Tx1, Tx2, Tm)                                                              \
    template void Veltrin::Simd::LerpByScaledMaskFn::run<Tout, Tx1, Tx2, Tm>(                                     \
        int, int, Sample<workingType({Tx1, Tx2, Tm})>, Sample<Tout>*, const Sample<Tx1>*, const Sample<Tx2>*, \
        const Sample<Tm>*);
#define LUMIDOR_SIMD_BLEND_ENTRIES(Set, Tout, Tx1, Tx2, Ta2, ...)                                                  \
    template void Veltrin::Simd::Set::run<Tout, Tx1, Tx1, Tx2, Ta2>(int, int, Sample<Tout>*, const Sample<Tx1>*, \
                                                                    const Sample<Tx1>*, const Sample<Tx2>*,      \
                                                                    const Sample<Ta2>* __VA_ARGS__);
#define LUMIDOR_SIMD_BLEND_MASK(Tout, Tx1, Tx2, Ta2) LUMIDOR_SIMD_BLEND_ENTRIES(BlendMaskAlphaFn, Tout, Tx1, Tx2, Ta2, )
#define LUMIDOR_SIMD_BLEND_SCALED(Tout, Tx1, Tx2, Ta2) \
    LUMIDOR_SIMD_BLEND_ENTRIES(BlendScaledMaskAlphaFn, Tout, Tx1, Tx2, Ta2, , float)
#define LUMIDOR_SIMD_BLEND_CONST(Tout, Tx1, Tx2, Ta2) \
    LUMIDOR_SIMD_BLEND_ENTRIES(BlendConstAlphaFn, Tout, Tx1, Tx2, Ta2, , float)
#define LUMIDOR_SIMD_ALPHA_UNION(Tout, Ta1, Ta2) \
    template void Veltrin::Simd::AlphaUnionFn::run<Tout, Ta1, Ta2>(int, int, Sample<Tout>*, const Sample<Ta1>*, const Sample<Ta2>*);
#define LUMIDOR_SIMD_ALPHA_UNION_SCALED(Tout, Ta1, Ta2)                                                       \
    template void Veltrin::Simd::AlphaUnionScaledFn::run<Tout, Ta1, Ta2>(int, int, Sample<Tout>*, const Sample<Ta1>*, \
                                                                        const Sample<Ta2>*, float);
