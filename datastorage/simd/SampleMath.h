#pragma once
// Sample types, scale constants and the conversions shared by the element
// loops of the processing families and by their block kernels. Both paths
// use the same integer arithmetic; they differ only in how a float becomes an
// integer, which is a policy (ScalarRounding / KernelRounding). Both policies
// saturate to [0, max] and map NaN to 0, so out-of-range floats never wrap.

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace Veltrin::Simd {

template <int Code>
struct SampleOf;
template <>
struct SampleOf<-1> {
    using type = uint8_t;
    static constexpr uint32_t max = 255;
};
template <>
struct SampleOf<-2> {
    using type = uint16_t;
    static constexpr uint32_t max = 65535;
};
template <>
struct SampleOf<-3> {
    using type = float;
};

template <int Code>
using Sample = typename SampleOf<Code>::type;

// Single-precision values nearest 1/255 and 1/65535: 255 * K8 and
// 65535 * K16 are exactly 1.0f.
inline constexpr float K8 = 1.0f / 255.0f;
inline constexpr float K16 = 1.0f / 65535.0f;

// Working type of a mix of input codes: 16-bit when any is 16-bit, float when
// all are float, otherwise 8-bit. The output code never takes part.
constexpr int workingType(std::initializer_list<int> inputs)
{
    bool all = true;
    for (int c : inputs) {
        if (c == -2)
            return -2;
        all = all && c == -3;
    }
    return all ? -3 : -1;
}

// Scalar loops: x * max + 0.5 in single precision, truncated.
struct ScalarRounding {
    template <uint32_t Max>
    static uint32_t toInt(float x)
    {
        const float v = x * float(Max) + 0.5f;
        if (!(v >= 1.0f)) // also NaN
            return 0;
        if (v >= float(Max))
            return Max;
        return uint32_t(v);
    }
    // An integer complement of a float sample: the complement is formed first.
    template <uint32_t Max>
    static uint32_t complementToInt(float x)
    {
        return toInt<Max>(1.0f - x);
    }
    // Float results end with + 0.0, which turns a negative zero into +0.0.
    static float finish(float v) { return v + 0.0f; }
    static constexpr bool boundsSourceOver = false;
};

// Block kernels: x * max rounded to nearest, ties to even.
struct KernelRounding {
    template <uint32_t Max>
    static uint32_t toInt(float x)
    {
        const float v = x * float(Max);
        if (!(v > 0.0f)) // also NaN
            return 0;
        if (v >= float(Max))
            return Max;
        return uint32_t(std::nearbyint(v));
    }
    // The kernels convert the sample itself, then complement the integer.
    template <uint32_t Max>
    static uint32_t complementToInt(float x)
    {
        return Max - toInt<Max>(x);
    }
    static float finish(float v) { return v; }
    static constexpr bool boundsSourceOver = true;
};

// One sample from type From into type To (8-bit to 16-bit x 257, 16-bit to
// 8-bit (x + 127) / 257, integers to float times K8 or K16, floats to integers
// by the rounding policy R).
template <int To, int From, class R>
inline Sample<To> convert(Sample<From> x)
{
    if constexpr (To == From) {
        return x;
    } else if constexpr (To == -3) {
        return float(x) * (From == -1 ? K8 : K16);
    } else if constexpr (From == -3) {
        return Sample<To>(R::template toInt<SampleOf<To>::max>(x));
    } else if constexpr (To == -2) {
        return uint16_t(uint32_t(x) * 257u);
    } else {
        return uint8_t((uint32_t(x) + 127u) / 257u);
    }
}

// Full scale minus x in x's own type.
template <int Code>
inline Sample<Code> complement(Sample<Code> x)
{
    if constexpr (Code == -3)
        return 1.0f - x;
    else
        return Sample<Code>(SampleOf<Code>::max - x);
}

// The complement of a sample of type From, brought into working type W.
template <int W, int From, class R>
inline Sample<W> complementInto(Sample<From> x)
{
    if constexpr (From == -3 && W != -3)
        return Sample<W>(R::template complementToInt<SampleOf<W>::max>(x));
    else
        return convert<W, From, R>(complement<From>(x));
}

// Products in a working type, exact integer division.
template <int W>
inline Sample<W> product(Sample<W> a, Sample<W> b)
{
    if constexpr (W == -1)
        return uint8_t((uint32_t(a) * b + 127u) / 255u);
    else if constexpr (W == -2)
        return uint16_t((uint32_t(a) * b + 32767u) / 65535u);
    else
        return a * b;
}

// a x b x c in a working type: the 8-bit type rounds once over the whole
// product (the offset 32258 = 65025 - 32767 is the rounding point the kernels
// and loops share), the 16-bit one after each multiplication (a triple
// product would not fit), floats multiply a x b first.
template <int W>
inline Sample<W> product3(Sample<W> a, Sample<W> b, Sample<W> c)
{
    if constexpr (W == -1)
        return uint8_t((uint32_t(a) * b * c + 32258u) / 65025u);
    else if constexpr (W == -2)
        return product<W>(product<W>(a, b), c);
    else
        return (a * b) * c;
}

// The one-lane forms of the lane operations, so that a float formula with
// comparisons reads the same for one sample and for four: select, whether
// any or all lanes hold, and maxOf / minOf, which give the second operand on ties
// and NaN as the lane instructions do.
inline float select(bool c, float a, float b) { return c ? a : b; }
inline bool anyLane(bool c) { return c; }
inline bool allLanes(bool c) { return c; }
// a where c holds, else +0.0, by a bit mask: select(c, a, 0.0f) exactly,
// without the branch a compiler makes of it (costly where c is random).
inline float keepOrZero(bool c, float a)
{
    return std::bit_cast<float>(std::bit_cast<uint32_t>(a) & (0u - uint32_t(c)));
}
inline float maxOf(float a, float b) { return a > b ? a : b; }
inline float minOf(float a, float b) { return a < b ? a : b; }

// A sample that counts as zero: integers equal to 0, floats comparing equal
// to 0.0 (so -0.0 is zero and NaN is not).
template <int Code>
inline bool isZero(Sample<Code> x)
{
    return x == 0;
}

template <int Code>
inline bool isFullScale(Sample<Code> x)
{
    if constexpr (Code == -3)
        return x == 1.0f;
    else
        return x == SampleOf<Code>::max;
}

template <int Code>
inline Sample<Code> fullScale()
{
    if constexpr (Code == -3)
        return 1.0f;
    else
        return Sample<Code>(SampleOf<Code>::max);
}

// Walks a block whose rows lie 64 elements apart and writes each output
// element from the inputs at the same row and column.
template <class Out, class F, class... In>
inline void forEachElement(int width, int height, Out* out, F&& f, const In*... in)
{
    for (int y = 0; y < height; ++y) {
        int x = 0;
        // Runs of 16 with no dependence between elements (out may be one of
        // the inputs, never shifted against it), so the compiler can use
        // vector registers without alias checks.
        for (; x + 16 <= width; x += 16) {
#if !defined(__clang__)
#pragma GCC ivdep
#endif
            for (int k = 0; k < 16; ++k)
                out[x + k] = f(in[x + k]...);
        }
        for (; x < width; ++x)
            out[x] = f(in[x]...);
        out += 64;
        ((in += 64), ...);
    }
}

} // namespace Veltrin::Simd
