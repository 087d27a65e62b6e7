#pragma once
// The vector kernels of the simple families. Each entry is defined only in a
// *_ssse3.cpp unit and may be called only at SIMD level 1 (useBlockKernel).
//
// Rows lie 64 samples apart in every array. width is a multiple of 16: up to
// 64 for several rows, up to 4096 for one row (a whole tile as one run).
// out may be the very same array as an input. Each entry gives exactly what
// its Simd::Reference namesake gives (KernelRounding: floats become integers
// rounded to nearest even, saturated to [0, max], NaN to 0).

#include "datastorage/simd/SampleMath.h"

namespace Veltrin::Simd {

struct InvertFn {
    template <int Tout, int Tin>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tin>* in);
};

struct MulFn {
    template <int Tout, int T1, int T2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2);
};

struct InvertMulFn {
    template <int Tout, int T1, int T2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2);
};

struct Mul3Fn {
    template <int Tout, int T1, int T2, int T3>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2,
                    const Sample<T3>* in3);
};

// a2 times the opacity o brought to a2's type once per call; serves every
// alpha-blend instance whose backdrop alpha is uniformly 0.
struct AlphaScaleFn {
    template <int Tout, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Ta2>* a2, float o);
};

} // namespace Veltrin::Simd
