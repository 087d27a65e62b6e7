#pragma once
// The blend modes that compare the two colours: Subtract, Divide, Difference
// and Exclusion, as numerators over the terms of BlendFrame.h (see
// BlendModes.h for the form of a mode). Each has vector kernels.

#include "datastorage/simd/BlendKernelSets.h"

namespace Veltrin::Simd {

// B = Cb - Cs where Cs < Cb, else 0 (also for NaN); opaque 8-bit samples
// give max(x1 - x2, 0).
struct internalFuncSubtract : ByBlendValue<internalFuncSubtract> {
    static constexpr OpaqueBytes opaque8 = OpaqueBytes::SaturatedDifference;
    template <class V>
    static V blend(V cb, V cs)
    {
        return select(cs < cb, cb - cs, V(0.0f));
    }
};

// B = Cb / Cs where Cb < Cs, else 1. Only a positive Cs is ever a divisor:
// a zero source gives full scale without a quotient. Opaque 8-bit samples
// give B itself, rounded by the path's policy.
struct internalFuncDivide : ByBlendValue<internalFuncDivide> {
    static constexpr OpaqueBytes opaque8 = OpaqueBytes::Quotient;
    template <class V>
    static V blend(V cb, V cs)
    {
        const auto below = (cb < cs) & (cs > V(0.0f));
        return select(below, cb / select(below, cs, V(1.0f)), V(1.0f));
    }
};

// B = |Cb - Cs|, formed from the premultiplied colours P = Cb ab and
// Q = Cs as: num = (Q + P) - 2 min(ab Q, as P). The minimum of the two
// triple products, not of the colours, fixes the last bit. Opaque 8-bit
// samples give |x1 - x2|.
struct internalFuncDifference {
    static constexpr OpaqueBytes opaque8 = OpaqueBytes::AbsoluteDifference;
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        const V m = P::smaller(P::z(t.ab * t.ps), P::z(t.as * t.pb));
        return (t.ps + t.pb) - (m + m);
    }
};

// B = Cb + Cs - 2 Cb Cs, multiplied out over P and Q:
// num = W + ((ab Q + as P) - 2 P Q), W the source-over part.
struct internalFuncExclusion {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        const V w = crossTerms<P>(t);
        return w + ((P::z(t.ab * t.ps) + P::z(t.as * t.pb)) - (t.ps + t.ps) * t.pb);
    }
};

} // namespace Veltrin::Simd
