#pragma once
// Element arithmetic of the channel-arithmetic families and their block
// kernels. Each operation is written once, over a rounding policy: the
// families' scalar loops use ScalarRounding, the kernels KernelRounding. The
// kernels here are the portable reference forms; the vector kernels run the
// same operations on lane groups and must match them bit for bit.

#include "datastorage/simd/SampleMath.h"

#include <algorithm>

namespace Veltrin::Simd {

// The operations are templates over the sample type as well: the same
// apply runs on single samples and, in the vector kernels, on groups of 16
// samples (Lanes.h overloads convert, complement, product and product3).

// Full scale minus the input, carried into the output type.
template <int Tout, int Tin>
struct InvertOp {
    template <class R, class X>
    static auto apply(X x)
    {
        return convert<Tout, Tin, R>(complement<Tin>(x));
    }
};

// a x b in the working type of the inputs.
template <int Tout, int T1, int T2>
struct MulOp {
    static constexpr int W = workingType({T1, T2});
    template <class R, class A, class B>
    static auto apply(A a, B b)
    {
        return convert<Tout, W, R>(product<W>(convert<W, T1, R>(a), convert<W, T2, R>(b)));
    }
};

// a x (full scale - b) in the working type of the inputs.
template <int Tout, int T1, int T2>
struct InvertMulOp {
    static constexpr int W = workingType({T1, T2});
    template <class R, class A, class B>
    static auto apply(A a, B b)
    {
        const auto c = complementInto<W, T2, R>(b);
        if constexpr (W == -3)
            return convert<Tout, W, R>(c * a);
        else
            return convert<Tout, W, R>(product<W>(convert<W, T1, R>(a), c));
    }
};

// a x b x c in the working type of the inputs (see product3).
template <int Tout, int T1, int T2, int T3>
struct Mul3Op {
    static constexpr int W = workingType({T1, T2, T3});
    template <class R, class A, class B, class C>
    static auto apply(A a, B b, C c)
    {
        return convert<Tout, W, R>(product3<W>(convert<W, T1, R>(a), convert<W, T2, R>(b), convert<W, T3, R>(c)));
    }
};

// Dividend over divisor in the sample scale, limited at full scale; a zero
// divisor gives 0. 8-bit rounds to nearest, 16-bit truncates.
template <int Tout, int T1, int T2>
struct DivOp {
    static constexpr int W = workingType({T1, T2});
    template <class R>
    static Sample<Tout> apply(Sample<T1> x1, Sample<T2> x2)
    {
        const Sample<W> n = convert<W, T1, R>(x1), d = convert<W, T2, R>(x2);
        Sample<W> q;
        if constexpr (W == -1) {
            q = d == 0 ? 0 : uint8_t(std::min(255u, (uint32_t(n) * 255u + d / 2u) / d));
        } else if constexpr (W == -2) {
            q = d == 0 ? 0 : uint16_t(std::min(65535u, (uint32_t(n) * 65535u) / d));
        } else {
            q = 0.0f;
            if (d != 0.0f) {
                q = n / d;
                if (q > 1.0f)
                    q = 1.0f;
                if (q == 0.0f)
                    q = 0.0f; // no negative zero
            }
        }
        return convert<Tout, W, R>(q);
    }
};

// The portable block kernels: the oracle that the vector kernels
// (KernelEntries.h) match bit for bit.
namespace Reference {

struct InvertFn {
    template <int Tout, int Tin>
    static void run(int width, int height, Sample<Tout>* out, const Sample<Tin>* in)
    {
        forEachElement(
            width, height, out, [](auto... v) { return InvertOp<Tout, Tin>::template apply<KernelRounding>(v...); },
            in);
    }
};

struct MulFn {
    template <int Tout, int T1, int T2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2)
    {
        forEachElement(
            width, height, out, [](auto... v) { return MulOp<Tout, T1, T2>::template apply<KernelRounding>(v...); },
            in1, in2);
    }
};

struct InvertMulFn {
    template <int Tout, int T1, int T2>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2)
    {
        forEachElement(
            width, height, out,
            [](auto... v) { return InvertMulOp<Tout, T1, T2>::template apply<KernelRounding>(v...); }, in1, in2);
    }
};

struct Mul3Fn {
    template <int Tout, int T1, int T2, int T3>
    static void run(int width, int height, Sample<Tout>* out, const Sample<T1>* in1, const Sample<T2>* in2,
                    const Sample<T3>* in3)
    {
        forEachElement(
            width, height, out,
            [](auto... v) { return Mul3Op<Tout, T1, T2, T3>::template apply<KernelRounding>(v...); }, in1, in2, in3);
    }
};

} // namespace Reference

} // namespace Veltrin::Simd
