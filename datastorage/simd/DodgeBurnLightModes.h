#pragma once
// The dodge, burn and contrast blend modes: colour dodge, linear dodge,
// colour burn, linear burn, overlay, hard light, soft light and linear
// light, each its numerator num over the terms of BlendFrame.h, as
// BlendModes.h has it. The grouping of every operation is binding.
//
// Cases are decided on premultiplied values (as Cs against as, ab Cb
// against ab), never on Cs or Cb alone: with a zero alpha every case gives
// the same numerator, and the tests hold for float samples as stored.

#include "datastorage/simd/BlendKernelSets.h"

#include <cmath>
#include <type_traits>

namespace Veltrin::Simd {

inline float sqrtOf(float x) { return std::sqrt(x); }

// s limited to [0, 1]; NaN stays NaN.
template <class V>
inline V unitRange(V s)
{
    return select(s < V(0.0f), V(0.0f), select(V(1.0f) < s, V(1.0f), s));
}

// Where the loops and the kernels part in these modes, beside BlendFrame.h:
//   - a branch test a >= b of the loops is a > b in the kernels, so a tie
//     takes the first branch in the loops and the second in the kernels;
//     the formulas meet at the tie;
//   - a linear mode's sum is bounded to [0, 1] in the loops, only from
//     above in the kernels (in range the lower bound never acts).
template <class P>
struct BranchRules {
    static constexpr bool loop = std::is_same_v<P, ScalarBlend>;
    template <class V>
    static auto atLeast(V a, V b)
    {
        if constexpr (loop)
            return a >= b;
        else
            return b < a;
    }
    // B = s limited to [0, 1] (loops) or min(s, 1) (kernels); NaN stays
    // NaN in the loops and becomes 1 in the kernels.
    template <class V>
    static V bounded(V s)
    {
        if constexpr (loop)
            return unitRange(s);
        else
            return P::smaller(V(1.0f), s);
    }
};

// B = min(1, Cb / (1 - Cs)); B = 1 for Cs = 1 over a non-zero backdrop
// colour, 0 over a zero one.
struct internalFuncColorDodge {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        const V ts = P::z((V(1.0f) - t.ab) * t.ps);
        const auto blackBackdrop = t.pb == V(0.0f);
        if (allLanes(blackBackdrop))
            return ts;
        const V p = t.ab * t.as;
        const auto quotient = t.ps < t.as;
        V d = p;
        if (anyLane(quotient))
            d = select(quotient, P::z(P::smaller(V(1.0f), t.cb / (V(1.0f) - t.cs)) * p), p);
        return select(blackBackdrop, ts, crossTerms<P>(t) + d);
    }
};

// B = Cb + Cs, at most 1; the blend term is (B ab) as. Opaque 8-bit samples
// at full opacity composite to min(x1 + x2, 255) exactly.
struct internalFuncPlus {
    static constexpr OpaqueBytes opaque8 = OpaqueBytes::SaturatedSum;
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        const V b = BranchRules<P>::bounded(P::z(t.cb + t.cs));
        return crossTerms<P>(t) + modeTerm(t, b);
    }
};

// B = 1 - min(1, (1 - Cb) / Cs); for a zero source colour B = 1 over a
// white backdrop, else 0. The term enters as p added and m p subtracted.
struct internalFuncColorBurn {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        const V p = t.ab * t.as;
        const V h = P::z((V(1.0f) - t.as) * t.pb);
        const V r0 = P::z(select(t.pb == t.ab, p, V(0.0f)) + h);
        const auto blackSource = t.ps == V(0.0f);
        if (allLanes(blackSource))
            return r0;
        const V m = P::smaller(V(1.0f), (V(1.0f) - t.cb) / t.cs);
        return select(blackSource, r0, P::z(crossTerms<P>(t) + p) - P::z(m * p));
    }
};

// B = Cb + Cs - 1, limited to [0, 1]; loops only.
struct internalFuncLinearBurn {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        const V s = P::z(t.cb + t.cs) - V(1.0f);
        return crossTerms<P>(t) + modeTerm(t, unitRange(s));
    }
};

// Overlay and hard light: the multiply of twice the tested colour with the
// other, or the screen of twice the tested colour minus 1 with it, as the
// blend term ab as B. pd and ad are the tested layer's premultiplied colour
// and alpha. Always inlined: a processor's Process holds four element loops,
// and where the inliner's budget ran out it called this once per element
// (the scalar loop some 7 % slower).
template <class P, class V>
[[gnu::always_inline]] inline V hardMix(const BlendTerms<V>& t, V pd, V ad)
{
    const auto multiply = BranchRules<P>::atLeast(ad, P::z(pd + pd));
    const V m = P::z(t.pb * t.ps);
    if (allLanes(multiply))
        return crossTerms<P>(t) + P::z(m + m);
    const V screenPart = P::z((t.as - t.ps) * (t.ab - t.pb));
    const V s = t.ab * t.as - P::z(screenPart + screenPart);
    return crossTerms<P>(t) + select(multiply, P::z(m + m), s);
}

// B = 2 Cb Cs for Cb <= 0.5, else 1 - 2 (1 - Cb)(1 - Cs).
struct internalFuncOverlay {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        return hardMix<P>(t, t.pb, t.ab);
    }
};

// Overlay with the layers' parts exchanged: the source colour is tested.
struct internalFuncHardLight {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        return hardMix<P>(t, t.ps, t.as);
    }
};

// The W3C soft light: B = Cb - (1 - 2 Cs) Cb (1 - Cb) for Cs <= 0.5, else
// Cb + (2 Cs - 1)(D(Cb) - Cb) with D the cubic for Cb <= 0.25 and the
// square root above. K = ab as (B - Cb) from the signed strength
// w = ab as (2 Cs - 1); all three forms are made and one is selected, the
// square root only of a backdrop the tests put above a quarter.
struct internalFuncSoftLight {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        using Rules = BranchRules<P>;
        const V w = P::z((P::z(t.ps + t.ps) - t.as) * t.ab);
        const V wc = P::z(w * t.cb);
        const auto dark = Rules::atLeast(t.as, P::z(t.ps + t.ps));
        const auto cubic = Rules::atLeast(t.ab, P::z(t.pb * V(4.0f)));
        const V kDark = P::z((V(1.0f) - t.cb) * wc);
        const V q = P::z(P::z(P::z(t.cb + V(-1.0f)) * P::z(P::z(t.cb * V(16.0f)) + V(4.0f))) + V(7.0f));
        const V kCubic = P::z(q * wc);
        V k;
        if constexpr (Rules::loop) {
            // One branch per element: no square root of a negative backdrop.
            k = dark ? kDark : cubic ? kCubic : P::z((sqrtOf(t.cb) - t.cb) * w);
        } else {
            const V kRoot = (sqrtOf(t.cb) - t.cb) * w;
            k = select(dark, kDark, select(cubic, kCubic, kRoot));
        }
        return crossTerms<P>(t) + P::z(P::z(t.pb * t.as) + k);
    }
};

// B = Cb + 2 Cs - 1, limited to [0, 1]; loops only.
struct internalFuncLinearLight {
    template <class P, class V>
    static V num(const BlendTerms<V>& t)
    {
        const V s = P::z(P::z(t.cs + t.cs) + t.cb) - V(1.0f);
        return crossTerms<P>(t) + modeTerm(t, unitRange(s));
    }
};

} // namespace Veltrin::Simd
