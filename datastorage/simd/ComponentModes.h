#pragma once
// Modes that composite a mode result other than a function of the two
// colours alone: the Lab a/b sum and the precomputed non-separable result.
// Numerators over the terms of BlendFrame.h; the HSL family has vector
// kernels with the mode result as a fifth input.

#include "datastorage/simd/BlendKernelSets.h"

namespace Veltrin::Simd {

// Lab a and b: the sum of the two chroma offsets around the neutral 1/2,
// B = Cb + Cs - 1/2 limited to [0, 1].
struct internalFuncPlusAb : ByBlendValue<internalFuncPlusAb> {
    template <class V>
    static V blend(V cb, V cs)
    {
        const V one(1.0f), zero(0.0f);
        const V b = (cb + cs) - V(0.5f);
        const V upper = select(b > one, one, b);
        return select(b < zero, zero, upper);
    }
};

// The non-separable modes: B is the x3 sample as stored (computed by the
// layer blending per pixel), not complemented when inverted.
struct internalFuncHSL {
    template <class P, class V>
    static V num(const BlendTerms<V>& t, V b)
    {
        return crossTerms<P>(t) + modeTerm(t, b);
    }
};

using HSLFn = BlendResultFn<internalFuncHSL>;

namespace Reference {
using HSLFn = BlendResultFn<internalFuncHSL>;
} // namespace Reference

} // namespace Veltrin::Simd
