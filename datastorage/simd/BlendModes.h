#pragma once
// The separable blend modes: each is its numerator num, the premultiplied
// result colour before the division by the alpha union, over the terms of
// BlendFrame.h. The grouping of every operation is binding: a float output
// shows each rounding. A new mode is its functor in the header of its group
// and its row in datastorage/simd/BlendModeTable.h (datastorage/README.md); the
// kernel sets (BlendKernelSets.h), families and units come from the row.

#include "datastorage/simd/BlendKernelSets.h"

namespace Veltrin::Simd {

// B = max(Cb, Cs): the cross terms plus the larger of the two premultiplied
// colours, each scaled by the other layer's alpha.
struct internalFuncLighten {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        return crossTerms<P>(t) + P::larger(P::z(t.ab * t.ps), P::z(t.as * t.pb));
    }
};

// B = min(Cb, Cs), formed as lighten is.
struct internalFuncDarken {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        return crossTerms<P>(t) + P::smaller(P::z(t.ab * t.ps), P::z(t.as * t.pb));
    }
};

// B = Cb + Cs - Cb Cs: the screen of the two premultiplied colours, short
// form only (the three-term form gives other low bits).
struct internalFuncScreen {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        const V b = P::z(t.pb), s = P::z(t.ps);
        return (b + s) - P::z(b * s);
    }
};

// B = Cb Cs: the overlap term is the product of the premultiplied colours.
struct internalFuncMultiply {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        return crossTerms<P>(t) + t.pb * t.ps;
    }
};

} // namespace Veltrin::Simd
