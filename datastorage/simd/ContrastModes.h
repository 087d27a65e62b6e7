#pragma once
// The contrast modes Vivid Light, Pin Light and Hard Mix, as numerators over
// the terms of BlendFrame.h; Vivid Light also has a vector kernel set (its
// scalar loop, with three divisions, is the slowest of the separable modes).
// The blend values are written with lane selects: both sides of a test are
// computed and chosen between, one form for one lane and for four.

#include "datastorage/simd/BlendKernelSets.h"

namespace Veltrin::Simd {

// Burns by 2 Cs where Cs <= 1/2 (also NaN), dodges by 2 Cs - 1 above; a
// source of 0 or 1 gives 0 or 1 outright, so no kept quotient divides by 0.
struct internalFuncVividLight : ByBlendValue<internalFuncVividLight> {
    template <class V>
    static V blend(V cb, V cs)
    {
        const V one(1.0f), zero(0.0f), half(0.5f);
        const V h = cs - half;
        const V dodge = cb / (one - (h + h));
        const V burn = (one - cb) / (cs + cs);
        const V v = select(cs > half, select(one < dodge, one, dodge), one - select(one < burn, one, burn));
        const V clamped = select(v < zero, zero, select(one < v, one, v));
        return select(cs >= one, one, select(cs <= zero, zero, clamped));
    }
};

// Holds Cb inside [2 Cs - 1, 2 Cs]: the upper bound where Cs <= 1/2 (also
// NaN), the lower one above; then limited to [0, 1].
struct internalFuncPinLight : ByBlendValue<internalFuncPinLight> {
    template <class V>
    static V blend(V cb, V cs)
    {
        const V one(1.0f), zero(0.0f);
        const V d = cs + V(-0.5f);
        const V low = d + d, high = cs + cs;
        const V m = select(cs > V(0.5f), select(low > cb, low, cb), select(high < cb, high, cb));
        return select(m < zero, zero, select(m > one, one, m));
    }
};

// B is 1 where Cb is 1 or Cs > 1 - Cb (rounded), else 0: the mode term is
// the rounded ab as of the result alpha itself, or +0, taken by a mask (the
// test is as random as the colours: a branch on it mispredicts often).
struct internalFuncHardMix {
    template <class V>
    static auto on(V cb, V cs)
    {
        const V t = V(1.0f) - cb;
        return (t == V(0.0f)) | (t < cs);
    }
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        return crossTerms<P>(t) + keepOrZero(on(t.cb, t.cs), P::z(t.ab * t.as));
    }
};

} // namespace Veltrin::Simd
