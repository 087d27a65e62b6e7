#pragma once
// The vector form of the blend-mode frame (BlendFrame.h): 16 samples a step
// as four quarters of four float lanes, the mode's numerator on each quarter.
// SSSE3 and internal linkage, as Lanes.h; each *_ssse3.cpp unit instantiates
// one mode for one output type with LUMIDOR_SIMD_BLEND (the units of the
// blend-mode table's rows are written by cmake/BlendModeUnits.cmake).

#include "datastorage/simd/BlendBytesAvx2.h"
#include "datastorage/simd/SeparableModes.h"
#include "datastorage/simd/KernelFrame.h"

namespace Veltrin::Simd {
namespace {

template <class Mode, int Tout, int Tx1, int Tx2, int Ta2>
struct BlendGroups {
    bool inverted;
    F4 opacity;
    bool scaled; // opacity not 1: the product changes no value at 1

    // Inlined into the walk, so that the constants stay in registers across groups.
    // x3, where given, is the float mode result (BlendResultFn).
    template <class X1, class A1, class X2, class A2, class... X3>
    [[gnu::always_inline]] Group<Tout> operator()(const X1& x1, const A1& a1, const X2& x2, const A2& a2,
                                                  const X3&... x3) const
    {
        using P = std::conditional_t<sizeof...(X3) == 0, KernelBlend, KernelResultBlend>;
        using R = KernelRounding;
        const Group<-3> ab = convert<-3, Tx1, R>(a1.get());
        Group<-3> as = convert<-3, Ta2, R>(a2.get());
        if (scaled)
            as = eachQuarter([this](F4 a) { return a * opacity; }, as);
        Group<-3> ar;
        GroupMask bare;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            ar.v[k] = resultAlpha<P>(ab.v[k], as.v[k]);
            bare.q[k] = ar.v[k] == F4(0.0f);
        }
        const int bareLanes = laneBits(bare);
        const Group<Tx1> b = x1.get();
        // Nothing covers any lane: the backdrop passes, x2 is not read.
        if (bareLanes == 0xFFFF)
            return passThrough<Tout, Tx1, R>(b, inverted);
        const Group<Tx1> cb = inverted ? complement<Tx1>(b) : b;
        const Group<-3> cbf = convert<-3, Tx1, R>(cb);
        const Group<-3> csf = colourUnit<Tx2, R>(x2.get(), inverted);
        const Group<-3> modeResult[] = {x3.get()..., Group<-3>{}};
        Group<-3> r;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const auto t = blendTerms(cbf.v[k], csf.v[k], ab.v[k], as.v[k]);
            if constexpr (sizeof...(X3) == 0)
                r.v[k] = P::quotient(Mode::template num<P>(t), ar.v[k]);
            else
                r.v[k] = P::quotient(Mode::template num<P>(t, modeResult[0].v[k]), ar.v[k]);
        }
        Group<Tout> o = convert<Tout, -3, R>(r);
        // Bare lanes take the (complemented) backdrop; the complement of the
        // output below brings it back.
        if (bareLanes)
            o = select(bare, convert<Tout, Tx1, R>(cb), o);
        return inverted ? complement<Tout>(o) : o;
    }
};

} // namespace

template <class Mode>
template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
void BlendFn<Mode>::run(int width, int height, bool inverted, Sample<Tout>* out, const Sample<Tx1>* x1,
                        const Sample<Ta1>* a1, const Sample<Tx2>* x2, float opacity, const Sample<Ta2>* a2)
{
    // Bytes throughout: eight lanes at level 2, the same bits.
    if constexpr (Tout == -1 && Tx1 == -1 && Tx2 == -1 && Ta2 == -1)
        if (level() >= 2)
            return Avx2::BlendBytesFn<Mode>::run(width, height, inverted, out, x1, a1, x2, opacity, a2);
    const BlendGroups<Mode, Tout, Tx1, Tx2, Ta2> op{inverted, F4(opacity), opacity != 1.0f};
    walkGroups(width, height, out, op, x1, a1, x2, a2);
}

template <class Mode>
template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
void BlendResultFn<Mode>::run(int width, int height, bool inverted, Sample<Tout>* out, const Sample<Tx1>* x1,
                              const Sample<Ta1>* a1, const Sample<Tx2>* x2, float opacity, const Sample<Ta2>* a2,
                              const float* x3)
{
    const BlendGroups<Mode, Tout, Tx1, Tx2, Ta2> op{inverted, F4(opacity), opacity != 1.0f};
    walkGroups(width, height, out, op, x1, a1, x2, a2, x3);
}

} // namespace Veltrin::Simd

// The 27 members of one mode with one output code: M(mode, Tout, Tx1, Tx2, Ta2).
#define LUMIDOR_SIMD_BLEND(Mode, Tout, Tx1, Tx2, Ta2)                                                                \
    template void Veltrin::Simd::BlendFn<Veltrin::Simd::Mode>::run<Tout, Tx1, Tx1, Tx2, Ta2>(                        \
        int, int, bool, Sample<Tout>*, const Sample<Tx1>*, const Sample<Tx1>*, const Sample<Tx2>*, float,            \
        const Sample<Ta2>*);
#define LUMIDOR_SIMD_BLEND_MEMBERS(Mode, Tout) LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND, Mode, Tout)

// The same with the fifth input x3 (BlendResultFn).
#define LUMIDOR_SIMD_BLEND_RESULT(Mode, Tout, Tx1, Tx2, Ta2)                                                         \
    template void Veltrin::Simd::BlendResultFn<Veltrin::Simd::Mode>::run<Tout, Tx1, Tx1, Tx2, Ta2>(                  \
        int, int, bool, Sample<Tout>*, const Sample<Tx1>*, const Sample<Tx1>*, const Sample<Tx2>*, float,            \
        const Sample<Ta2>*, const float*);
#define LUMIDOR_SIMD_BLEND_RESULT_MEMBERS(Mode, Tout) LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_RESULT, Mode, Tout)
