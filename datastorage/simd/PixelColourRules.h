#pragma once
// The colour rules of the whole-pixel walks (NormalPixelsAvx2.h), written
// once over a lane type V: each gives its numerator and the quotient its
// family's kernel forms from it, with that kernel's grouping of every
// operation, so that walks of any lane width give the kernel's bits; the
// walk of 16-bit and float planes over a lane layer; and the dispatch of a
// call to the walk of its sample type, rule, opacity and colour count.

#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/NormalPixelsAvx2.h"
#include "datastorage/simd/SampleMath.h"

namespace Veltrin::Simd::PixelRules {

// The lines of p.ahead at byteOffset, at each 64-byte line the walk starts.
// Spread so over the walk, the next call's inputs arrive while this one
// computes; requested as one burst, they stalled it on the miss buffers
// (an 8-bit layer took one and a half times as long). Always inlined: GCC
// drops calls to a function that only prefetches.
[[gnu::always_inline]] inline void fetchAhead(const Avx2::NormalPixels& p, int byteOffset)
{
    if ((byteOffset & 63) == 0)
        for (int k = 0; k < p.aheadCount; ++k)
            __builtin_prefetch(static_cast<const char*>(p.ahead[k]) + byteOffset, 0, 2);
}

// The 8-bit walks' quotient. The kernels store round(min(255, 255 q)),
// q = fl(n / ar) (1 where a capped rule's n is not below ar); the walks
// store round(fl(255 fl(n / ar))) through the packs, which saturate at 255.
// Where n < ar both are that value. With colours in [0, 1] every rule's n
// is at most ar before rounding, and each rounding of either is relative to
// operands no larger than twice its result, so n / ar is at most 1 and a
// few roundings: where n is not below ar, 255 fl(n / ar) lies in [255, 256)
// and saturates to the cap's 255, far from the 2^31 that the conversion
// would turn into 0x80000000.

// Normal: the source-over kernels' quotient, with its terms grouped as
// overTerms groups them (ar is the same union). Integer outputs divide
// uncapped (the store saturates); float outputs cap at 1 as overCapped does.
template <bool Capped>
struct SourceOverColour {
    // An opaque source at full opacity gives x2 (checked for every 8-bit pair).
    static constexpr bool coversWhereOpaque = true;
    template <class V>
    static V num(V cb, V cs, V ab, V as)
    {
        return as * cs + (cb * ab) * (V(1.0f) - as);
    }
    template <class V>
    static V quotient(V n, V ar)
    {
        if constexpr (Capped)
            return KernelBlend::quotient(n, ar);
        else
            return n / ar;
    }
};

// A separable mode as BlendBytesFn<Mode> composites it (not inverted).
template <class Mode>
struct ModeColour {
    static constexpr bool coversWhereOpaque = false;
    template <class V>
    static V num(V cb, V cs, V ab, V as)
    {
        return Mode::template num<KernelBlend>(blendTerms(cb, cs, ab, as));
    }
    template <class V>
    static V quotient(V n, V ar)
    {
        return KernelBlend::quotient(n, ar);
    }
};

// The walk of 16-bit (T -2) or float (T -3) planes over a lane layer L of
// L::width float lanes V with mask M: L::unit<T>(p) reads lanes as unit
// floats (as the four-lane conversion does), L::zero(v) masks the lanes
// equal to 0, L::all(m) says all lanes are masked, L::store<T>(out, v)
// stores as the kernels' conversion does, and L::storeOver<T>(out, v, m, x1)
// the same with the samples of x1 in the masked lanes. Each step is the
// per-plane kernels' per lane: the alpha union as the alpha family's
// kernel, each colour as its family's kernel.
template <class L, int T, class Colour, bool Scaled, int Colours>
void wideWalk(const Avx2::NormalPixels& p, int count, float opacity)
{
    using V = typename L::V;
    using S = Sample<T>;
    const V o(opacity);
    S* out[Colours];
    const S *x1[Colours], *x2[Colours];
    for (int c = 0; c < Colours; ++c) {
        out[c] = static_cast<S*>(p.out[c]);
        x1[c] = static_cast<const S*>(p.x1[c]);
        x2[c] = static_cast<const S*>(p.x2[c]);
    }
    const S* a1 = static_cast<const S*>(p.a1);
    const S* a2 = static_cast<const S*>(p.a2);
    S* outAlpha = static_cast<S*>(p.outAlpha);
    for (int i = 0; i < count; i += L::width) {
        fetchAhead(p, i * int(sizeof(S)));
        const V ab = L::template unit<T>(a1 + i);
        V as = L::template unit<T>(a2 + i);
        if constexpr (Scaled)
            as = as * o;
        // 16-bit, no source in any lane: the backdrop and its alpha pass.
        // With as = 0 every rule's numerator is fl(cb ab) and ar is ab, so
        // the quotient is cb within two roundings, and x / 65535 widened,
        // divided and scaled back to 65535 stays within 0.02 of x: the store
        // rounds it to x, as it rounds ab to a1.
        if constexpr (T == -2) {
            if (L::all(L::zero(as))) {
                for (int c = 0; c < Colours; ++c)
                    L::template copy<T>(out[c] + i, x1[c] + i);
                if (outAlpha)
                    L::template copy<T>(outAlpha + i, a1 + i);
                continue;
            }
        }
        const V ar = (ab + as) - ab * as;
        const auto bare = L::zero(ar);
        if (L::all(bare)) {
            // Nothing covers any lane: the backdrop passes, x2 is not read.
            for (int c = 0; c < Colours; ++c)
                L::template copy<T>(out[c] + i, x1[c] + i);
        } else {
            // Bare lanes divide by 0 here; their results are not stored.
            for (int c = 0; c < Colours; ++c) {
                const V n = Colour::num(L::template unit<T>(x1[c] + i), L::template unit<T>(x2[c] + i), ab, as);
                L::template storeOver<T>(out[c] + i, Colour::quotient(n, ar), bare, x1[c] + i);
            }
        }
        if (outAlpha)
            L::template store<T>(outAlpha + i, ar);
    }
}

// Walker::run<T, Colour, Scaled, Colours>(p, count, opacity) is one walk;
// Scaled is false for an opacity of exactly 1, which leaves a2 as it is.
template <class Walker, int T, class Colour, bool Scaled>
void walkColours(const Avx2::NormalPixels& p, int count, float opacity)
{
    switch (p.colours) {
    case 1: return Walker::template run<T, Colour, Scaled, 1>(p, count, opacity);
    case 2: return Walker::template run<T, Colour, Scaled, 2>(p, count, opacity);
    case 3: return Walker::template run<T, Colour, Scaled, 3>(p, count, opacity);
    case 4: return Walker::template run<T, Colour, Scaled, 4>(p, count, opacity);
    default: return;
    }
}

template <class Walker, int T, class Colour>
void walkOpacity(const Avx2::NormalPixels& p, int count, float opacity)
{
    if (opacity != 1.0f)
        walkColours<Walker, T, Colour, true>(p, count, opacity);
    else
        walkColours<Walker, T, Colour, false>(p, count, opacity);
}

template <class Walker, int T>
void walkMode(const Avx2::NormalPixels& p, int count, float opacity)
{
    switch (p.mode) {
    case BlendModeId::Normal: return walkOpacity<Walker, T, SourceOverColour<T == -3>>(p, count, opacity);
    case BlendModeId::Multiply: return walkOpacity<Walker, T, ModeColour<internalFuncMultiply>>(p, count, opacity);
    case BlendModeId::Screen: return walkOpacity<Walker, T, ModeColour<internalFuncScreen>>(p, count, opacity);
    default: return; // no other mode has a whole-pixel walk
    }
}

template <class Walker>
void walk(const Avx2::NormalPixels& p, int count, float opacity)
{
    switch (p.type) {
    case -1: return walkMode<Walker, -1>(p, count, opacity);
    case -2: return walkMode<Walker, -2>(p, count, opacity);
    case -3: return walkMode<Walker, -3>(p, count, opacity);
    default: return;
    }
}

} // namespace Veltrin::Simd::PixelRules
