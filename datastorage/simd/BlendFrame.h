#pragma once
// The frame of the separable blend modes, shared by the combiner families'
// scalar loops, the portable reference kernels and the vector kernels: a
// source colour with alpha (scaled by an opacity) composited over a
// backdrop colour with alpha, result colour num / ar in single precision.
//
// A mode is its numerator num (BlendModes.h), written once over a lane type
// V (float, or four float lanes in the vector kernels) and a policy P. The
// policies carry every place where the scalar loops and the kernels differ:
//   - ties and NaN in a larger-of / smaller-of test take the backdrop term in
//     the loops and the source term in the kernels;
//   - the loops add +0.0 after some steps, which only turns -0.0 into +0.0;
//   - where num is not below ar the loops saturate only for num >= ar (a NaN
//     quotient stays NaN), the kernels for every lane without num < ar;
//   - integer outputs are trunc(v + 0.5) in the loops and nearest-even in the
//     kernels, both saturated to [0, max] with NaN giving 0.
// For samples in range the two paths differ only at those rounding ties.

#include "datastorage/simd/OpaqueBytes.h"
#include "datastorage/simd/SampleMath.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Veltrin::Simd {

// The quantities of one element (or lane) that a numerator reads.
template <class V>
struct BlendTerms {
    V cb, cs; // backdrop and source colours in 0..1, complemented when inverted
    V ab, as; // backdrop alpha; source alpha times the opacity
    V pb, ps; // premultiplied: cb ab, cs as
};

template <class V>
inline BlendTerms<V> blendTerms(V cb, V cs, V ab, V as)
{
    return {cb, cs, ab, as, cb * ab, cs * as};
}

// The combiner families' scalar loops.
struct ScalarBlend {
    using Rounding = ScalarRounding;
    static float z(float v) { return v + 0.0f; }
    static float larger(float src, float bd) { return maxOf(src, bd); }
    static float smaller(float src, float bd) { return minOf(src, bd); }
    static float quotient(float num, float ar) { return num >= ar ? 1.0f : z(num / ar); }
};

// The kernels: Simd::Reference on one float, the vector kernels on four lanes.
struct KernelBlend {
    using Rounding = KernelRounding;
    template <class V>
    static V z(V v)
    {
        return v;
    }
    template <class V>
    static V larger(V src, V bd)
    {
        return maxOf(bd, src);
    }
    template <class V>
    static V smaller(V src, V bd)
    {
        return minOf(bd, src);
    }
    // Lanes without num < ar give 1. Vector lanes divide and select without
    // a branch: on mixed pixels a test per group mispredicts far more often
    // than a skipped division saves.
    template <class V>
    static V quotient(V num, V ar)
    {
        if constexpr (std::is_same_v<V, float>)
            return num < ar ? num / ar : 1.0f;
        else
            return select(num < ar, num / ar, V(1.0f));
    }
};

// The kernels of a mode that reads a computed mode result (BlendResultFn): a
// NaN numerator (a NaN result of the mode pass) stays NaN, as in the loops,
// so an integer output stores 0 at every tile width, not the maximum.
struct KernelResultBlend : KernelBlend {
    template <class V>
    static V quotient(V num, V ar)
    {
        return select(num != num, num, KernelBlend::quotient(num, ar));
    }
};

// The alpha union ar = (ab + as) - ab as; zero exactly where nothing covers.
template <class P, class V>
inline V resultAlpha(V ab, V as)
{
    return (ab + as) - P::z(ab * as);
}

// The source-over part of a numerator: pb (1 - as) + ps (1 - ab).
template <class P, class V>
inline V crossTerms(const BlendTerms<V>& t)
{
    return P::z(t.pb * (V(1.0f) - t.as) + t.ps * (V(1.0f) - t.ab));
}

// A colour sample (or group) in 0..1, complemented in its own type first when inverted.
template <int T, class R, class X>
inline auto colourUnit(const X& x, bool inverted)
{
    return convert<-3, T, R>(inverted ? complement<T>(x) : x);
}

// The backdrop where nothing covers: x1 in the output type; inverted, the
// complement of the converted complement.
template <int Tout, int Tx1, class R, class X>
inline auto passThrough(const X& x1, bool inverted)
{
    return inverted ? complement<Tout>(convert<Tout, Tx1, R>(complement<Tx1>(x1))) : convert<Tout, Tx1, R>(x1);
}

// The mode term of a numerator from a blend value B: (B ab) as.
template <class V>
inline V modeTerm(const BlendTerms<V>& t, V b)
{
    return (b * t.ab) * t.as;
}

// A mode given by its blend value Mode::blend(Cb, Cs): the source-over part
// plus the mode term (B ab) as.
template <class Mode>
struct ByBlendValue {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        return crossTerms<P>(t) + modeTerm(t, Mode::blend(t.cb, t.cs));
    }
};

// One output element. The loops leave out the product with an opacity of
// exactly 1 (Scaled false), which changes no value. x3 is a float input
// handed to the numerator as stored (the HSL family's mode result): never
// complemented.
template <class Mode, class P, int Tout, int Tx1, int Tx2, int Ta2, bool Scaled = true, class... X3>
inline Sample<Tout> blendElement(Sample<Tx1> x1, Sample<Tx1> a1, Sample<Tx2> x2, Sample<Ta2> a2, float opacity,
                                 bool inverted, X3... x3)
{
    using R = typename P::Rounding;
    const float ab = convert<-3, Tx1, R>(a1);
    float as = convert<-3, Ta2, R>(a2);
    if constexpr (Scaled)
        as = P::z(as * opacity);
    const float ar = resultAlpha<P>(ab, as);
    if (ar == 0.0f)
        return passThrough<Tout, Tx1, R>(x1, inverted);
    const auto t = blendTerms(colourUnit<Tx1, R>(x1, inverted), colourUnit<Tx2, R>(x2, inverted), ab, as);
    const Sample<Tout> r = convert<Tout, -3, R>(P::quotient(Mode::template num<P>(t, x3...), ar));
    return inverted ? complement<Tout>(r) : r;
}

// The kernel set of a mode without vector kernels: its families run their
// scalar loop at every width.
struct VoidFn {};

// The vector kernels of one mode (BlendKernelFrame.h), defined only in
// *_ssse3.cpp units and called only at SIMD level 1 or above (the all-8-bit
// members go on to eight-lane AVX2 code at level 2, BlendBytesAvx2.h). Rows lie 64 samples
// apart; width is a multiple of 16, up to 64 for several rows and up to 4096
// for one row. out may be the x1 array. Each member writes exactly what its
// Reference::BlendFn namesake writes.
template <class Mode>
struct BlendFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, bool inverted, Sample<Tout>* out, const Sample<Tx1>* x1,
                    const Sample<Ta1>* a1, const Sample<Tx2>* x2, float opacity, const Sample<Ta2>* a2);
};

// BlendFn with a fifth input x3, the float mode result handed to the
// numerator as stored (the HSL family).
template <class Mode>
struct BlendResultFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, bool inverted, Sample<Tout>* out, const Sample<Tx1>* x1,
                    const Sample<Ta1>* a1, const Sample<Tx2>* x2, float opacity, const Sample<Ta2>* a2,
                    const float* x3);
};

namespace Reference {

// The portable form of BlendFn: the oracle of the vector kernels.
template <class Mode>
struct BlendFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, bool inverted, Sample<Tout>* out, const Sample<Tx1>* x1,
                    const Sample<Ta1>* a1, const Sample<Tx2>* x2, float opacity, const Sample<Ta2>* a2)
    {
        forEachElement(
            width, height, out,
            [=](auto x, auto a, auto y, auto s) {
                return blendElement<Mode, KernelBlend, Tout, Tx1, Tx2, Ta2>(x, a, y, s, opacity, inverted);
            },
            x1, a1, x2, a2);
    }
};

template <class Mode>
struct BlendResultFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, bool inverted, Sample<Tout>* out, const Sample<Tx1>* x1,
                    const Sample<Ta1>* a1, const Sample<Tx2>* x2, float opacity, const Sample<Ta2>* a2,
                    const float* x3)
    {
        forEachElement(
            width, height, out,
            [=](auto x, auto a, auto y, auto s, float b) {
                return blendElement<Mode, KernelResultBlend, Tout, Tx1, Tx2, Ta2>(x, a, y, s, opacity, inverted, b);
            },
            x1, a1, x2, a2, x3);
    }
};

} // namespace Reference

} // namespace Veltrin::Simd
