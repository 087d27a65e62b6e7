#pragma once
// The kernel sets of the interpolation, normal compositing and alpha union
// families: the row walk with the families' element operations on lane
// groups. Each *_ssse3.cpp unit includes this and instantiates sets for one
// output type. SSSE3 and internal linkage, as Lanes.h.

#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/KernelFrame.h"
#include "datastorage/simd/SimpleKernelSets.h" // the instance macros
#include "datastorage/simd/CompositeAvx2.h"
#include "datastorage/simd/NormalPixelsAvx512.h"

namespace Veltrin::Simd {
namespace {

// ---- Interpolation in lanes -----------------------------------------------------

// ((255 - t) a + t b + 127) / 255 per byte in one multiply-add of byte
// pairs: with a and b as signed bytes (minus 128), (255 - t)(a - 128) +
// t (b - 128) is 255 times a mean of values in [-128, 127], so no pair sum
// saturates, and adding 255 * 128 + 127 gives the numerator in 16 bits.
inline __m128i lerpU8(__m128i a, __m128i b, __m128i t)
{
    const __m128i flip = _mm_set1_epi8(char(0x80)), bias = _mm_set1_epi16(32767);
    const __m128i u = _mm_xor_si128(t, _mm_set1_epi32(-1));
    const __m128i sa = _mm_xor_si128(a, flip), sb = _mm_xor_si128(b, flip);
    const __m128i lo = _mm_maddubs_epi16(_mm_unpacklo_epi8(u, t), _mm_unpacklo_epi8(sa, sb));
    const __m128i hi = _mm_maddubs_epi16(_mm_unpackhi_epi8(u, t), _mm_unpackhi_epi8(sa, sb));
    return _mm_packus_epi16(div255(_mm_add_epi16(lo, bias)), div255(_mm_add_epi16(hi, bias)));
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

// One group of source-over: backdrop x1 with alpha a1 (sources of the walk),
// source x2 with the unit alpha as. x2 is read only when some result alpha
// of the group is not 0. Capped, a quarter with no lane below the cap skips
// the division. Uncapped serves integer outputs from integer inputs with as
// in [0, 1]: every term is then finite and ar > 0 wherever the quotient is
// kept, so num >= ar gives a quotient of at least 1, which the store
// saturates to the maximum just as the cap would.
template <int Tout, int Tx1, int Tx2, bool Capped, class X1, class A1, class X2>
[[gnu::always_inline]] inline Group<Tout> sourceOverGroup(const X1& x1, const A1& a1, const X2& x2,
                                                          const Group<-3>& as)
{
    using R = KernelRounding;
    const Group<-3> ab = convert<-3, Tx1, R>(a1.get());
    Group<-3> ar;
    GroupMask bare;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        ar.v[k] = alphaUnion(ab.v[k], as.v[k]);
        bare.q[k] = ar.v[k] == F4(0.0f);
    }
    const int bareLanes = laneBits(bare);
    const Group<Tx1> b = x1.get();
    if (bareLanes == 0xFFFF)
        return convert<Tout, Tx1, R>(b);
    const Group<-3> cb = convert<-3, Tx1, R>(b);
    const Group<-3> cs = convert<-3, Tx2, R>(x2.get());
    Group<-3> v;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const OverTerms<F4> t = overTerms(cb.v[k], ab.v[k], cs.v[k], as.v[k]);
        v.v[k] = Capped ? overCapped(t) : t.num / t.ar;
    }
    const Group<Tout> o = storeUnit<Tout, R>(v);
    return bareLanes ? select(bare, convert<Tout, Tx1, R>(b), o) : o;
}

// Quarter q of an 8-bit group as unit floats, as toFloat converts it.
[[gnu::always_inline]] inline F4 quarterToFloat(__m128i g, int q)
{
    const char b = char(4 * q);
    const __m128i spread = _mm_setr_epi8(b, -128, -128, -128, char(b + 1), -128, -128, -128, char(b + 2), -128, -128,
                                         -128, char(b + 3), -128, -128, -128);
    return F4(_mm_cvtepi32_ps(_mm_shuffle_epi8(g, spread))) * F4(K8);
}

// sourceOverGroup, uncapped, for 8-bit samples and an 8-bit source alpha at
// full opacity: a result alpha is 0 exactly where both alphas are 0 (else it
// is at least 1/255), so the bare lanes come from the bytes, and each quarter
// runs from its bytes to its integers on its own, with the same operations
// per lane; four quarters side by side spilled registers.
template <class X1, class A1, class X2, class A2>
[[gnu::always_inline]] inline Group<-1> sourceOverBytes(const X1& x1, const A1& a1, const X2& x2, const A2& a2)
{
    const __m128i ga1 = a1.get().v, ga2 = a2.get().v;
    const __m128i bare = _mm_cmpeq_epi8(_mm_or_si128(ga1, ga2), _mm_setzero_si128());
    const int bareLanes = _mm_movemask_epi8(bare);
    const Group<-1> b = x1.get();
    if (bareLanes == 0xFFFF)
        return b;
    const __m128i gs = x2.get().v;
    __m128i i[4];
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        const F4 ab = quarterToFloat(ga1, q), as = quarterToFloat(ga2, q);
        const OverTerms<F4> t = overTerms(quarterToFloat(b.v, q), ab, quarterToFloat(gs, q), as);
        // No bound at 255 before the rounding: a kept lane's quotient is at
        // most 1 plus a few units in the last place (num is at most ar,
        // rounded), so its integer is at most 256, which the packs saturate
        // to 255 as the bound would; bare lanes are replaced below.
        const F4 v = t.num / t.ar;
        i[q] = _mm_cvtps_epi32(_mm_mul_ps(v.v, _mm_set1_ps(255.0f)));
    }
    const __m128i o = _mm_packus_epi16(_mm_packs_epi32(i[0], i[1]), _mm_packs_epi32(i[2], i[3]));
    return {bareLanes ? pickBits(bare, b.v, o) : o};
}

// Whether the quotient may go uncapped for these types (sourceOverGroup).
template <int Tout, int Tx1, int Tx2, int Ta2>
inline constexpr bool uncappedTypes = Tout != -3 && Tx1 != -3 && Tx2 != -3 && Ta2 != -3;

// The source alpha of a group: a2 as unit floats, times an opacity, or one value.
template <int Ta2>
struct MaskAlpha {
    template <class A2>
    [[gnu::always_inline]] Group<-3> operator()(const A2& a2) const
    {
        return convert<-3, Ta2, KernelRounding>(a2.get());
    }
};

template <int Ta2>
struct ScaledMaskAlpha {
    F4 opacity;
    template <class A2>
    [[gnu::always_inline]] Group<-3> operator()(const A2& a2) const
    {
        return eachQuarter([this](F4 v) { return v * opacity; }, convert<-3, Ta2, KernelRounding>(a2.get()));
    }
};

struct ConstAlpha {
    Group<-3> as;
    [[gnu::always_inline]] Group<-3> operator()() const { return as; }
};

// The group operation of the walk, inlined into it so that the constants stay
// in registers across groups (a call per group measured several times slower).
template <int Tout, int Tx1, int Tx2, bool Capped, class SourceAlpha>
struct SourceOverGroups {
    SourceAlpha alpha;
    template <class X1, class A1, class X2, class... A2>
    [[gnu::always_inline]] Group<Tout> operator()(const X1& x1, const A1& a1, const X2& x2, const A2&... a2) const
    {
        if constexpr (!Capped && Tout == -1 && Tx1 == -1 && Tx2 == -1 && std::is_same_v<SourceAlpha, MaskAlpha<-1>>)
            return sourceOverBytes(x1, a1, x2, a2...);
        else
            return sourceOverGroup<Tout, Tx1, Tx2, Capped>(x1, a1, x2, alpha(a2...));
    }
};

// The walk of one source-over set, uncapped where the types and the source
// alpha's range allow it.
template <int Tout, int Tx1, int Tx2, int Ta2, class SourceAlpha, class... In>
inline void walkSourceOver(bool unitAlpha, int width, int height, Sample<Tout>* out, const SourceAlpha& alpha,
                           const In*... in)
{
    if (uncappedTypes<Tout, Tx1, Tx2, Ta2> && unitAlpha)
        walkGroups(width, height, out, SourceOverGroups<Tout, Tx1, Tx2, false, SourceAlpha>{alpha}, in...);
    else
        walkGroups(width, height, out, SourceOverGroups<Tout, Tx1, Tx2, true, SourceAlpha>{alpha}, in...);
}

} // namespace

// ---- Entries ----------------------------------------------------------------------

// Bytes throughout: AVX2 at level 2, the same bits.
template <int Tout, int Tx1, int Tx2, int Ta2>
inline constexpr bool allBytes = Tout == -1 && Tx1 == -1 && Tx2 == -1 && Ta2 == -1;

template <int Tout, int Tx1, int Tx2, int Tm>
void LerpByMaskFn::run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Tx2>* x2,
                       const Sample<Tm>* m)
{
    if constexpr (allBytes<Tout, Tx1, Tx2, Tm>)
        if (level() >= 2)
            return Avx2::lerpByMaskBytes(width, height, out, x1, x2, m);
    walkRows(
        width, height, out,
        [](const auto& a, const auto& b, const auto& c) {
            return LerpByMaskOp<Tout, Tx1, Tx2, Tm>::template apply<KernelRounding>(a, b, c);
        },
        x1, x2, m);
}

template <int Tout, int Tx1, int Tx2, int W>
void LerpByConstantFn::run(int width, int height, Sample<W> k, Sample<Tout>* out, const Sample<Tx1>* x1,
                           const Sample<Tx2>* x2)
{
    if constexpr (allBytes<Tout, Tx1, Tx2, W>)
        if (level() >= 2)
            return Avx2::lerpByConstantBytes(width, height, k, out, x1, x2);
    using Op = LerpByConstantOp<Tout, Tx1, Tx2, W>;
    // In lanes: the scalar factor would be an SSSE3 copy of a plain function.
    const Group<Op::L> t = convert<Op::L, W, KernelRounding>(splat<W>(k));
    walkRows(
        width, height, out, [t](const auto& a, const auto& b) { return Op::template apply<KernelRounding>(t, a, b); },
        x1, x2);
}

template <int Tout, int Tx1, int Tx2, int Tm>
void LerpByScaledMaskFn::run(int width, int height, Sample<workingType({Tx1, Tx2, Tm})> weight, Sample<Tout>* out,
                             const Sample<Tx1>* x1, const Sample<Tx2>* x2, const Sample<Tm>* m)
{
    if constexpr (allBytes<Tout, Tx1, Tx2, Tm>)
        if (level() >= 2)
            return Avx2::lerpByScaledMaskBytes(width, height, weight, out, x1, x2, m);
    using Op = LerpByScaledMaskOp<Tout, Tx1, Tx2, Tm>;
    const auto w = splat<Op::W>(weight);
    walkRows(
        width, height, out,
        [w](const auto& a, const auto& b, const auto& c) { return Op::template apply<KernelRounding>(w, a, b, c); },
        x1, x2, m);
}

namespace {

// 8-bit source-over at level 2: sixteen lanes where the processor has
// AVX-512, else eight; the same bits.
inline void sourceOverBytesWide(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1,
                                const uint8_t* x2, const uint8_t* a2, float opacity)
{
    if (Avx512::available())
        return Avx512::sourceOverBytes(width, height, out, x1, a1, x2, a2, opacity);
    Avx2::sourceOverBytes(width, height, out, x1, a1, x2, a2, opacity);
}

} // namespace

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
void BlendMaskAlphaFn::run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                           const Sample<Tx2>* x2, const Sample<Ta2>* a2)
{
    if constexpr (allBytes<Tout, Tx1, Tx2, Ta2>)
        if (level() >= 2)
            return sourceOverBytesWide(width, height, out, x1, a1, x2, a2, 1.0f);
    walkSourceOver<Tout, Tx1, Tx2, Ta2>(true, width, height, out, MaskAlpha<Ta2>{}, x1, a1, x2, a2);
}

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
void BlendScaledMaskAlphaFn::run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1,
                                 const Sample<Ta1>* a1, const Sample<Tx2>* x2, const Sample<Ta2>* a2, float opacity)
{
    if constexpr (allBytes<Tout, Tx1, Tx2, Ta2>)
        if (level() >= 2 && Avx2::sourceOverBytesTakes(opacity))
            return sourceOverBytesWide(width, height, out, x1, a1, x2, a2, opacity);
    walkSourceOver<Tout, Tx1, Tx2, Ta2>(opacity >= 0.0f && opacity <= 1.0f, width, height, out,
                                        ScaledMaskAlpha<Ta2>{F4(opacity)}, x1, a1, x2, a2);
}

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
void BlendConstAlphaFn::run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                            const Sample<Tx2>* x2, const Sample<Ta2>*, float as)
{
    walkSourceOver<Tout, Tx1, Tx2, Ta2>(as >= 0.0f && as <= 1.0f, width, height, out, ConstAlpha{splat<-3>(as)}, x1,
                                        a1, x2);
}

template <int Tout, int Ta1, int Ta2>
void AlphaUnionFn::run(int width, int height, Sample<Tout>* out, const Sample<Ta1>* a1, const Sample<Ta2>* a2)
{
    // Bytes: a1 + (a2 (255 - a1) + 127) / 255 is the exact union rounded to
    // nearest (no ties), which the float form gives for every pair; the float
    // form measured three times slower.
    if constexpr (Tout == -1 && Ta1 == -1 && Ta2 == -1) {
        return walkRows(
            width, height, out,
            [](const Group<-1>& x, const Group<-1>& y) {
                return Group<-1>{_mm_add_epi8(x.v, mulU8(y.v, complement<-1>(x).v))};
            },
            a1, a2);
    }
    walkRows(
        width, height, out,
        [](const auto& x, const auto& y) {
            return storeUnit<Tout, KernelRounding>(
                alphaUnion(convert<-3, Ta1, KernelRounding>(x), convert<-3, Ta2, KernelRounding>(y)));
        },
        a1, a2);
}

template <int Tout, int Ta1, int Ta2>
void AlphaUnionScaledFn::run(int width, int height, Sample<Tout>* out, const Sample<Ta1>* a1, const Sample<Ta2>* a2,
                             float o)
{
    if constexpr (Tout == -1 && Ta1 == -1 && Ta2 == -1)
        if (level() >= 2)
            return Avx2::alphaUnionScaledBytes(width, height, out, a1, a2, o);
    const Group<-3> w = splat<-3>(o);
    walkRows(
        width, height, out,
        [w](const auto& x, const auto& y) {
            return storeUnit<Tout, KernelRounding>(
                alphaUnion(convert<-3, Ta1, KernelRounding>(x), convert<-3, Ta2, KernelRounding>(y) * w));
        },
        a1, a2);
}

} // namespace Veltrin::Simd

#define LUMIDOR_SIMD_LERP_MASK(Tout, Tx1, Tx2, Tm)                                                                   \
    template void Veltrin::Simd::LerpByMaskFn::run<Tout, Tx1, Tx2, Tm>(int, int, Sample<Tout>*, const Sample<Tx1>*,  \
                                                                       const Sample<Tx2>*, const Sample<Tm>*);
#define LUMIDOR_SIMD_LERP_CONSTANT(Tout, Tx1, Tx2, W)                                                                \
    template void Veltrin::Simd::LerpByConstantFn::run<Tout, Tx1, Tx2, W>(int, int, Sample<W>, Sample<Tout>*,        \
                                                                          const Sample<Tx1>*, const Sample<Tx2>*);
#define LUMIDOR_SIMD_LERP_SCALED(Tout, Tx1, Tx2, Tm)                                                                 \
    template void Veltrin::Simd::LerpByScaledMaskFn::run<Tout, Tx1, Tx2, Tm>(                                        \
        int, int, Sample<workingType({Tx1, Tx2, Tm})>, Sample<Tout>*, const Sample<Tx1>*, const Sample<Tx2>*,        \
        const Sample<Tm>*);
#define LUMIDOR_SIMD_BLEND_ENTRIES(Set, Tout, Tx1, Tx2, Ta2, ...)                                                    \
    template void Veltrin::Simd::Set::run<Tout, Tx1, Tx1, Tx2, Ta2>(int, int, Sample<Tout>*, const Sample<Tx1>*,     \
                                                                    const Sample<Tx1>*, const Sample<Tx2>*,          \
                                                                    const Sample<Ta2>* __VA_ARGS__);
#define LUMIDOR_SIMD_BLEND_MASK(Tout, Tx1, Tx2, Ta2)                                                                 \
    LUMIDOR_SIMD_BLEND_ENTRIES(BlendMaskAlphaFn, Tout, Tx1, Tx2, Ta2, )
#define LUMIDOR_SIMD_BLEND_SCALED(Tout, Tx1, Tx2, Ta2)                                                               \
    LUMIDOR_SIMD_BLEND_ENTRIES(BlendScaledMaskAlphaFn, Tout, Tx1, Tx2, Ta2, , float)
#define LUMIDOR_SIMD_BLEND_CONST(Tout, Tx1, Tx2, Ta2)                                                                \
    LUMIDOR_SIMD_BLEND_ENTRIES(BlendConstAlphaFn, Tout, Tx1, Tx2, Ta2, , float)
#define LUMIDOR_SIMD_ALPHA_UNION(Tout, Ta1, Ta2)                                                                     \
    template void Veltrin::Simd::AlphaUnionFn::run<Tout, Ta1, Ta2>(int, int, Sample<Tout>*, const Sample<Ta1>*,      \
                                                                   const Sample<Ta2>*);
#define LUMIDOR_SIMD_ALPHA_UNION_SCALED(Tout, Ta1, Ta2)                                                              \
    template void Veltrin::Simd::AlphaUnionScaledFn::run<Tout, Ta1, Ta2>(                                            \
        int, int, Sample<Tout>*, const Sample<Ta1>*, const Sample<Ta2>*, float);
