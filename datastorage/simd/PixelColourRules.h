#pragma once
// The colour rules of the whole-pixel walks (NormalPixelsAvx2.h), written
// once over a lane type V: each gives its numerator and the quotient its
// family's 8-bit kernel forms from it, with that kernel's grouping of every
// operation, so that walks of any lane width give the kernel's bits; and the
// dispatch of a call to the walk of its rule, opacity and colour count.

#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/NormalPixelsAvx2.h"

namespace Veltrin::Simd::PixelRules {

// Normal: sourceOverBytes' quotient, with its terms grouped as overTerms
// groups them (ar is the same union).
struct SourceOverColour {
    template <class V>
    static V num(V cb, V cs, V ab, V as)
    {
        return as * cs + (cb * ab) * (V(1.0f) - as);
    }
    template <class V>
    static V quotient(V n, V ar)
    {
        return n / ar;
    }
};

// A separable mode as BlendBytesFn<Mode> composites it (not inverted).
template <class Mode>
struct ModeColour {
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

// Walker::run<Colour, Scaled, Colours>(p, count, opacity) is one walk;
// Scaled is false for an opacity of exactly 1, which leaves a2 as it is.
template <class Walker, class Colour, bool Scaled>
void walkColours(const Avx2::NormalPixelsBytes& p, int count, float opacity)
{
    switch (p.colours) {
    case 1: return Walker::template run<Colour, Scaled, 1>(p, count, opacity);
    case 2: return Walker::template run<Colour, Scaled, 2>(p, count, opacity);
    case 3: return Walker::template run<Colour, Scaled, 3>(p, count, opacity);
    case 4: return Walker::template run<Colour, Scaled, 4>(p, count, opacity);
    default: return;
    }
}

template <class Walker, class Colour>
void walkOpacity(const Avx2::NormalPixelsBytes& p, int count, float opacity)
{
    if (opacity != 1.0f)
        walkColours<Walker, Colour, true>(p, count, opacity);
    else
        walkColours<Walker, Colour, false>(p, count, opacity);
}

template <class Walker>
void walk(const Avx2::NormalPixelsBytes& p, int count, float opacity)
{
    using Avx2::PixelMode;
    switch (p.mode) {
    case PixelMode::Normal: return walkOpacity<Walker, SourceOverColour>(p, count, opacity);
    case PixelMode::Multiply: return walkOpacity<Walker, ModeColour<internalFuncMultiply>>(p, count, opacity);
    case PixelMode::Screen: return walkOpacity<Walker, ModeColour<internalFuncScreen>>(p, count, opacity);
    }
}

} // namespace Veltrin::Simd::PixelRules
