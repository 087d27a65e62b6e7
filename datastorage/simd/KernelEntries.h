#pragma once
// The vector kernels of the simple families. Each entry is defined only in a
// *_ssse3.cpp unit and may be called only at SIMD level 1 or above
// (useBlockKernel); at level 2 some 8-bit members go on to AVX2 code
// (CompositeAvx2.h, SimpleBytesAvx2.h) with the same results.
//
// Rows lie 64 samples apart in every array. width is a multiple of 16: up to
// 64 for several rows, up to 4096 for one row (a whole tile as one run).
// out may be the very same array as an input. Each entry gives exactly what
// its Simd::Reference namesake gives (KernelRounding: floats become integers
// rounded to nearest even, saturated to [0, max], NaN to 0). Sets with
// runTiles also take runs of whole all-8-bit tiles (ProcessTiles), up to
// kTileBatch a call, at level 2 only: invert and the three multiplies, whose
// tiles each start a new stream per input that a run walk fetches ahead;
// alpha scale too, on tiles whose backdrop alpha is uniformly 0.

#include "datastorage/simd/SampleMath.h"
#include "datastorage/simd/SimpleBytesAvx2.h"

namespace Veltrin::Simd {

struct InvertFn {
    template <int Tout, int Tin>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tin>* in);
    static constexpr int kTileBatch = 32;
    static void runTiles(const DataStorage::TileBlock* b, int count) { Avx2::invertTiles(b, count); }
};

struct MulFn {
    template <int Tout, int T1, int T2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2);
    static constexpr int kTileBatch = 32;
    static void runTiles(const DataStorage::TileBlock* b, int count) { Avx2::mulTiles(b, count); }
};

struct InvertMulFn {
    template <int Tout, int T1, int T2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2);
    static constexpr int kTileBatch = 32;
    static void runTiles(const DataStorage::TileBlock* b, int count) { Avx2::invertMulTiles(b, count); }
};

struct Mul3Fn {
    template <int Tout, int T1, int T2, int T3>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2,
                    const Sample<T3>* in3);
    static constexpr int kTileBatch = 32;
    static void runTiles(const DataStorage::TileBlock* b, int count) { Avx2::mul3Tiles(b, count); }
};

// a2 times the opacity o brought to a2's type once per call; serves every
// alpha-blend instance whose backdrop alpha is uniformly 0. runTiles takes
// blocks of 8-bit tiles whose second input is a2 (the first, the backdrop
// alpha, is not read).
struct AlphaScaleFn {
    template <int Tout, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Ta2>* a2, float o);
    static constexpr int kTileBatch = 32;
    static void runTiles(const DataStorage::TileBlock* b, int count, float o);
};

// ---- Interpolation, normal compositing and alpha union ------------------------

struct LerpByMaskFn {
    template <int Tout, int Tx1, int Tx2, int Tm>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Tx2>* x2,
                    const Sample<Tm>* m);
};

// W is the type of the constant; entries whose lerp type and weight type
// agree behave alike.
struct LerpByConstantFn {
    template <int Tout, int Tx1, int Tx2, int W>
    static void run(int width, int height, Sample<W> k, Sample<Tout>* out, const Sample<Tx1>* x1,
                    const Sample<Tx2>* x2);
};

struct LerpByScaledMaskFn {
    template <int Tout, int Tx1, int Tx2, int Tm>
    static void run(int width, int height, Sample<workingType({Tx1, Tx2, Tm})> weight, Sample<Tout>* out,
                    const Sample<Tx1>* x1, const Sample<Tx2>* x2, const Sample<Tm>* m);
};

// Source-over: where the result alpha of all 16 samples of a group is 0, the
// group passes x1 through and x2 is not read.
struct BlendMaskAlphaFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                    const Sample<Tx2>* x2, const Sample<Ta2>* a2);
};

struct BlendScaledMaskAlphaFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                    const Sample<Tx2>* x2, const Sample<Ta2>* a2, float opacity);
};

// The source alpha is the one value as; a2 is never read.
struct BlendConstAlphaFn {
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tx1>* x1, const Sample<Ta1>* a1,
                    const Sample<Tx2>* x2, const Sample<Ta2>* a2, float as);
};

struct AlphaUnionFn {
    template <int Tout, int Ta1, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Ta1>* a1, const Sample<Ta2>* a2);
};

struct AlphaUnionScaledFn {
    template <int Tout, int Ta1, int Ta2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Ta1>* a1, const Sample<Ta2>* a2, float o);
};

} // namespace Veltrin::Simd
