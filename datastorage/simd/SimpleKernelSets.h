/*
 * Defines the run members of the invert, multiply and alpha-scale functors, and macros that
 * instantiate them for chosen sample types. Each call first decides whether its types are all
 * 8-bit and the processor is at level 2, in which case the byte routine does the whole block.
 * Otherwise walkRows applies the family's operation to the rows with KernelRounding. Alpha scale
 * also turns its opacity into a weight before either path starts.
 */
#pragma once
// The kernel sets of the simple families: the row walk with the families'
// own element operations run on lane groups. Each *_ssse3.cpp unit includes
// this and instantiates one set for one output type. At level 2 the
// all-8-bit members go on to 32-byte AVX2 code with the same bits.

#include "datastorage/simd/ArithKernels.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/KernelFrame.h"
#include "datastorage/simd/SimpleBytesAvx2.h"

namespace Veltrin::Simd {

template <int Tout, int Tin>
void InvertFn::run(int width, int height, Sample<Tout>* out, const Sample<Tin>* in)
{
    // The type test is settled at compile time, so other type mixes carry neither the level check
    // nor the AVX2 call. Below level 2 the all-8-bit mix falls through to walkRows.
    if constexpr (Tout == -1 && Tin == -1)
        if (level() >= 2)
            return Avx2::invertBytes(width, height, out, in);
    // KernelRounding converts a float sample before complementing it: 0.5 bound for 8 bits becomes
    // 128, then 127. ScalarRounding complements first and gives 128.
    walkRows(
        width, height, out, [](const auto& x) { return InvertOp<Tout, Tin>::template apply<KernelRounding>(x); }, in);
}

template <int Tout, int T1, int T2>
void MulFn::run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2)
{
    if constexpr (Tout == -1 && T1 == -1 && T2 == -1)
        if (level() >= 2)
            return Avx2::mulBytes(width, height, out, in1, in2);
    walkRows(
        width, height, out,
        [](const auto& a, const auto& b) { return MulOp<Tout, T1, T2>::template apply<KernelRounding>(a, b); }, in1,
        in2);
}

// The operand order matters, since only the second input is complemented. In bytes, 200 and 55
// give (200 * 200 + 127) / 255 = 157.
template <int Tout, int T1, int T2>
void InvertMulFn::run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2)
{
    if constexpr (Tout == -1 && T1 == -1 && T2 == -1)
        if (level() >= 2)
            return Avx2::invertMulBytes(width, height, out, in1, in2);
    walkRows(
        width, height, out,
        [](const auto& a, const auto& b) { return InvertMulOp<Tout, T1, T2>::template apply<KernelRounding>(a, b); },
        in1, in2);
}

// Three 8-bit inputs are rounded once, so this can't be replaced by two MulFn passes: 10, 13 and
// 200 give (26000 + 32258) / 65025 = 0, while rounding 10 * 13 to 1 first would end at 1.
template <int Tout, int T1, int T2, int T3>
void Mul3Fn::run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2,
                 const Sample<T3>* in3)
{
    if constexpr (Tout == -1 && T1 == -1 && T2 == -1 && T3 == -1)
        if (level() >= 2)
            return Avx2::mul3Bytes(width, height, out, in1, in2, in3);
    walkRows(
        width, height, out,
        [](const auto& a, const auto& b, const auto& c) {
            return Mul3Op<Tout, T1, T2, T3>::template apply<KernelRounding>(a, b, c);
        },
        in1, in2, in3);
}

// The alpha-scale weight in Ta2's type, once per call (opacityWeight in lanes).
template <int Ta2>
inline Group<Ta2> alphaScaleWeight(float o)
{
    // An opacity of 0.5 scales to 127.5 in 8 bits, and the tie goes to the even 128.
    return convert<Ta2, -3, KernelRounding>(splat<-3>(o));
}

template <int Tout, int Ta2>
void AlphaScaleFn::run(int width, int height, Sample<Tout>* out, const Sample<Ta2>* a2, float o)
{
    const Group<Ta2> w = alphaScaleWeight<Ta2>(o);
    // The splat makes the lanes equal, so the lowest byte of the register is the whole weight, and
    // alphaScaleBytes spreads it over 32 bytes again. Weight 128 on alpha 200 gives (25600 + 127)
    // / 255 = 100.
    if constexpr (Tout == -1 && Ta2 == -1)
        if (level() >= 2)
            return Avx2::alphaScaleBytes(width, height, out, a2, uint8_t(_mm_cvtsi128_si32(w.v)));
    walkRows(
        width, height, out, [w](const auto& s) { return alphaScaled<Tout, Ta2, KernelRounding>(s, w); }, a2);
}

} // namespace Veltrin::Simd

// The bodies are templates, so each use of these macros emits the code for one type mix into the
// including unit. A caller that sees only the declaration fails to link if its mix was not
// instantiated.
#define LUMIDOR_SIMD_INVERT(Tout, Tin)                                                                               \
    template void Veltrin::Simd::InvertFn::run<Tout, Tin>(int, int, Sample<Tout>*, const Sample<Tin>*);
#define LUMIDOR_SIMD_MUL(Tout, T1, T2)                                                                               \
    template void Veltrin::Simd::MulFn::run<Tout, T1, T2>(int, int, Sample<Tout>*, const Sample<T1>*,                \
                                                          const Sample<T2>*);
#define LUMIDOR_SIMD_INVERT_MUL(Tout, T1, T2)                                                                        \
    template void Veltrin::Simd::InvertMulFn::run<Tout, T1, T2>(int, int, Sample<Tout>*, const Sample<T1>*,          \
                                                                const Sample<T2>*);
#define LUMIDOR_SIMD_MUL3(Tout, T1, T2, T3)                                                                          \
    template void Veltrin::Simd::Mul3Fn::run<Tout, T1, T2, T3>(int, int, Sample<Tout>*, const Sample<T1>*,           \
                                                               const Sample<T2>*, const Sample<T3>*);
#define LUMIDOR_SIMD_ALPHA_SCALE(Tout, Ta2)                                                                          \
    template void Veltrin::Simd::AlphaScaleFn::run<Tout, Ta2>(int, int, Sample<Tout>*, const Sample<Ta2>*, float);
