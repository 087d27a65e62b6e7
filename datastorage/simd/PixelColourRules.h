#pragma once
// The colour rules of the whole-pixel walks (NormalPixelsAvx2.h), written
// once over a lane type V: each gives its numerator and the quotient its
// family's 8-bit kernel forms from it, with that kernel's grouping of every
// operation, so that walks of any lane width give the kernel's bits.

#include "datastorage/simd/BlendModes.h"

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

} // namespace Veltrin::Simd::PixelRules
