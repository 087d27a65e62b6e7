#pragma once
// Element arithmetic of the interpolation, normal compositing and alpha
// union families, and their block kernels (portable reference forms), each
// written once over the rounding policy as in ArithKernels.h.

#include "datastorage/simd/BlendFrame.h"
#include "datastorage/simd/SampleMath.h"

namespace Veltrin::Simd {

// Interpolation from a to b by t in type T: integers round to nearest with
// exact division, floats compute (1 - t) a + t b in single precision.
template <int T, class R>
inline Sample<T> lerp(Sample<T> a, Sample<T> b, Sample<T> t)
{
    if constexpr (T == -3) {
        return R::finish((1.0f - t) * a + t * b);
    } else {
        constexpr uint32_t M = SampleOf<T>::max, H = M / 2;
        return Sample<T>(((M - t) * uint32_t(a) + uint32_t(t) * b + H) / M);
    }
}

// A mask value m scaled by a weight w in type T.
template <int T, class R>
inline Sample<T> scaleBy(Sample<T> m, Sample<T> w)
{
    if constexpr (T == -3) {
        return R::finish(m * w);
    } else {
        constexpr uint32_t M = SampleOf<T>::max, H = M / 2;
        return Sample<T>((uint32_t(w) * m + H) / M);
    }
}

// A float result stored into type To.
template <int To, class R>
inline Sample<To> storeUnit(float v)
{
    if constexpr (To == -3)
        return R::finish(v);
    else
        return Sample<To>(R::template toInt<SampleOf<To>::max>(v));
}

template <int From>
inline float unitValue(Sample<From> x)
{
    return convert<-3, From, ScalarRounding>(x);
}

// The weight of an opacity in an integer type T (trunc(o * M + 0.5) in the
// loops, rounded to even in the kernels), or the opacity itself for floats.
template <int T, class R>
inline Sample<T> opacityWeight(float o)
{
    if constexpr (T == -3)
        return o;
    else
        return Sample<T>(R::template toInt<SampleOf<T>::max>(o));
}

// ---- Interpolation by a mask ------------------------------------------------

// The mask as the factor, in the lerp type L of x1 and x2.
template <int Tout, int Tx1, int Tx2, int Tm>
struct LerpByMaskOp {
    static constexpr int L = workingType({Tx1, Tx2});
    template <class R, class A, class B, class C>
    static auto apply(A x1, B x2, C m)
    {
        return convert<Tout, L, R>(lerp<L, R>(convert<L, Tx1, R>(x1), convert<L, Tx2, R>(x2), convert<L, Tm, R>(m)));
    }
};

// One factor for the block: a constant k of type W brought into L.
template <int Tout, int Tx1, int Tx2, int W>
struct LerpByConstantOp {
    static constexpr int L = workingType({Tx1, Tx2});
    template <class R, class F, class A, class B>
    static auto apply(F t, A x1, B x2)
    {
        return convert<Tout, L, R>(lerp<L, R>(convert<L, Tx1, R>(x1), convert<L, Tx2, R>(x2), t));
    }
    // Where W meets L in the families the conversion is exact (W is never
    // float beside an integer L), so one rounding serves both paths.
    static Sample<L> factor(Sample<W> k) { return convert<L, W, KernelRounding>(k); }
};

// The mask scaled by the weight; everything in the weight type W.
template <int Tout, int Tx1, int Tx2, int Tm>
struct LerpByScaledMaskOp {
    static constexpr int W = workingType({Tx1, Tx2, Tm});
    template <class R, class F, class A, class B, class C>
    static auto apply(F weight, A x1, B x2, C m)
    {
        const auto t = scaleBy<W, R>(convert<W, Tm, R>(m), weight);
        return convert<Tout, W, R>(lerp<W, R>(convert<W, Tx1, R>(x1), convert<W, Tx2, R>(x2), t));
    }
};

// ---- Source-over --------------------------------------------------------------

// The two terms of source-over in unit floats, written once over the lane
// type V (float, or four lanes in the vector kernels): the result alpha ar
// and the premultiplied colour num, whose quotient is the result colour.
template <class V>
struct OverTerms {
    V ar, num;
};

template <class V>
inline OverTerms<V> overTerms(V cb, V ab, V cs, V as)
{
    return {(ab + as) - ab * as, as * cs + (cb * ab) * (V(1.0f) - as)};
}

// The kernels' quotient, bounded at 1 (also for a NaN operand).
template <class V>
inline V overCapped(const OverTerms<V>& t)
{
    return KernelBlend::quotient(t.num, t.ar);
}

// Colour of source x2 with alpha as over backdrop x1 with alpha a1. A result
// alpha of 0 passes x1 through.
template <int Tout, int Tx1, int Tx2, class R>
inline Sample<Tout> sourceOver(Sample<Tx1> x1, Sample<Tx1> a1, Sample<Tx2> x2, float as)
{
    const OverTerms<float> t = overTerms(unitValue<Tx1>(x1), unitValue<Tx1>(a1), unitValue<Tx2>(x2), as);
    if (t.ar == 0.0f)
        return convert<Tout, Tx1, R>(x1);
    if constexpr (R::boundsSourceOver)
        return storeUnit<Tout, R>(overCapped(t));
    else
        return storeUnit<Tout, R>(t.num / t.ar);
}

// ---- Alpha union --------------------------------------------------------------

template <class V>
inline V alphaUnion(V x, V y)
{
    return (x + y) - x * y;
}

// a2 scaled by the opacity in its own type, brought into Tout (single
// samples, or lane groups in the vector kernels).
template <int Tout, int Ta2, class R, class S>
inline auto alphaScaled(S a2, S w)
{
    if constexpr (Ta2 == -3)
        return storeUnit<Tout, R>(w * a2);
    else
        return convert<Tout, Ta2, R>(scaleBy<Ta2, R>(a2, w));
}

// ---- Block kernels ------------------------------------------------------------

// The portable block kernels: the oracle that the vector kernels
// (KernelEntries.h) match bit for bit.
namespace Reference {

struct LerpByMaskFn {
    template <int Tout, int Tx1, int Tx2, int Tm>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Tx2>* x2,
                    const Sample<Tm>* m)
    {
        using Op = LerpByMaskOp<Tout, Tx1, Tx2, Tm>;
        forEachElement(
            width, height, out, [](auto... v) { return Op::template apply<KernelRounding>(v...); }, x1, x2, m);
    }
};

struct LerpByConstantFn {
    template <int Tout, int Tx1, int Tx2, int W>
    static void run(int width, int height, Sample<W> k, Sample<Tout>* out, const Sample<Tx1>* x1,
                    const Sample<Tx2>* x2)
    {
        using Op = LerpByConstantOp<Tout, Tx1, Tx2, W>;
        const auto t = Op::factor(k);
        forEachElement(
            width, height, out, [t](auto a, auto b) { return Op::template apply<KernelRounding>(t, a, b); }, x1, x2);
    }
};

struct LerpByScaledMaskFn {
    template <int Tout, int Tx1, int Tx2, int Tm>
    static void run(int width, int height, Sample<workingType({Tx1, Tx2, Tm})> weight, Sample<Tout>* out,
                    const Sample<Tx1>* x1, const Sample<Tx2>* x2, const Sample<Tm>* m)
    {
        using Op = LerpByScaledMaskOp<Tout, Tx1, Tx2, Tm>;
        forEachElement(
            width, height, out,
            [weight](auto a, auto b, auto c) { return Op::template apply<KernelRounding>(weight, a, b, c); }, x1, x2,
            m);
    }
};

struct BlendMaskAlphaFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                    const Sample<Tx2>* x2, const Sample<Ta2>* a2)
    {
        forEachElement(
            width, height, out,
            [](auto x, auto a, auto y, auto s) {
                return sourceOver<Tout, Tx1, Tx2, KernelRounding>(x, a, y, unitValue<Ta2>(s));
            },
            x1, a1, x2, a2);
    }
};

struct BlendScaledMaskAlphaFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                    const Sample<Tx2>* x2, const Sample<Ta2>* a2, float opacity)
    {
        forEachElement(
            width, height, out,
            [opacity](auto x, auto a, auto y, auto s) {
                return sourceOver<Tout, Tx1, Tx2, KernelRounding>(x, a, y, unitValue<Ta2>(s) * opacity);
            },
            x1, a1, x2, a2);
    }
};

struct BlendConstAlphaFn {
    // The source alpha is one value; a2 is not read.
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                    const Sample<Tx2>* x2, const Sample<Ta2>*, float as)
    {
        forEachElement(
            width, height, out,
            [as](auto x, auto a, auto y) { return sourceOver<Tout, Tx1, Tx2, KernelRounding>(x, a, y, as); }, x1, a1,
            x2);
    }
};

struct AlphaUnionFn {
    template <int Tout, int Ta1, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Ta1>* a1, const Sample<Ta2>* a2)
    {
        forEachElement(
            width, height, out,
            [](auto x, auto y) {
                return storeUnit<Tout, KernelRounding>(alphaUnion(unitValue<Ta1>(x), unitValue<Ta2>(y)));
            },
            a1, a2);
    }
};

struct AlphaUnionScaledFn {
    template <int Tout, int Ta1, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Ta1>* a1, const Sample<Ta2>* a2, float o)
    {
        forEachElement(
            width, height, out,
            [o](auto x, auto y) {
                return storeUnit<Tout, KernelRounding>(alphaUnion(unitValue<Ta1>(x), unitValue<Ta2>(y) * o));
            },
            a1, a2);
    }
};


// The oracle of the vector AlphaScaleFn (KernelEntries.h).
struct AlphaScaleFn {
    template <int Tout, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Ta2>* a2, float o)
    {
        const Sample<Ta2> w = opacityWeight<Ta2, KernelRounding>(o);
        forEachElement(
            width, height, out, [w](auto s) { return alphaScaled<Tout, Ta2, KernelRounding>(s, w); }, a2);
    }
};

} // namespace Reference

} // namespace Veltrin::Simd
