/*
 * Composites tile by tile with the cheapest formula the inputs allow. SetParameter turns the
 * opacity into a weight; Classify, given pointers to the uniform inputs and null for varied ones,
 * either names an input to reuse or leaves a formula in tileType; Process then runs it through a
 * block kernel or an element loop. Since tileType is carried from one call to the next, Process
 * must directly follow the Classify of the same tile, and concurrent tiles can't share an
 * instance.
 */
#pragma once
// Normal (source-over) compositing of a source colour x2 with alpha a2,
// scaled by an opacity, over a backdrop colour x1 with alpha a1. The result
// alpha is the alpha blend family's job.

#include "datastorage/ProcessingFamily.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"

namespace Veltrin::DataStorage {

// The three Lerp types hold only over a fully opaque backdrop: their branches in Process never
// read a1.
enum BlendTileType : int {
    BlendGeneral = 0,
    BlendConstantSourceAlpha = 1,
    BlendMaskSourceAlpha = 2,
    BlendLerpByMask = 3,
    BlendLerpByConstant = 4,
    BlendLerpByScaledMask = 5,
};

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_blend : public BaseDataProcessing {
    static_assert(Tx1 == Ta1, "the backdrop alpha has the backdrop colour's type");

public:
    static constexpr int W = Simd::workingType({Tx1, Tx2, Ta2});
    using Weight = Simd::Sample<W>;

    // Matches the initial full weight; Classify decides by weight, while the general formula
    // multiplies by parameter.
    DataProcessing_blend() { parameter = 1.0f; }

    int ArgumentType(unsigned i) const override { return argumentCode<Tout, Tx1, Ta1, Tx2, Ta2>(i); }

    void SetParameter(float p) override
    {
        // A NaN opacity or weight counts as 0: the first image stays, the
        // same at every tile width, and no kernel sees NaN.
        if (p != p)
            p = 0.0f;
        parameter = p;
        // Only weight is limited to [0, 1]: an opacity of 1.5 leaves 1.5 in parameter but gives
        // full weight.
        weight = p < 0.0f ? Weight(0) : Simd::opacityWeight<W, Simd::ScalarRounding>(std::min(p, 1.0f));
    }

    // These weights change the outcome even with no uniform input: zero returns the backdrop, and
    // full allows a formula without the opacity. Otherwise the default BlendGeneral already fits
    // such a tile.
    bool AlwaysClassify() const override { return weight == 0 || Simd::isFullScale<W>(weight); }

    using BaseDataProcessing::Classify;
    int Classify(const void* x1, const void* a1, const void* x2, const void* a2) override
    {
        if (weight == 0)
            return 1;
        const bool full = Simd::isFullScale<W>(weight);
        if (a1) {
            // With no backdrop coverage the result colour is the source's, whatever a2 holds, so
            // this comes before the tests of a2.
            if (uniformZero<Ta1>(a1))
                return 3;
            if (uniformFull<Ta1>(a1)) {
                if (!a2) {
                    tileType = full ? BlendLerpByMask : BlendLerpByScaledMask;
                    return 0;
                }
                if (uniformZero<Ta2>(a2))
                    return 1;
                if (uniformFull<Ta2>(a2) && full)
                    return 3;
                tileType = BlendLerpByConstant;
                // a1 and a2 are known to be uniform here; if both colours are too, one element
                // stands for the tile.
                return x1 && x2 ? -1 : 0;
            }
        }
        if (!a2) {
            tileType = full ? BlendMaskSourceAlpha : BlendGeneral;
            return 0;
        }
        if (uniformZero<Ta2>(a2))
            return 1;
        if (uniformFull<Ta2>(a2) && full)
            return 3;
        // The backdrop alpha is varied or partial here, so it stays in the formula and must also
        // be uniform for the one-element answer.
        tileType = BlendConstantSourceAlpha;
        return x1 && a1 && x2 ? -1 : 0;
    }

    using BaseDataProcessing::Process;
    void Process(void* out, const void* in1, const void* in2, const void* in3, const void* in4, const ISize& size,
                 int) override
    {
        using R = Simd::ScalarRounding;
        auto* o = static_cast<Simd::Sample<Tout>*>(out);
        auto* x1 = static_cast<const Simd::Sample<Tx1>*>(in1);
        auto* a1 = static_cast<const Simd::Sample<Ta1>*>(in2);
        auto* x2 = static_cast<const Simd::Sample<Tx2>*>(in3);
        auto* a2 = static_cast<const Simd::Sample<Ta2>*>(in4);
        const int type = tileType;
        // Reset at once, because the next tile may arrive unclassified. A leftover constant type
        // would apply its a2[0] to every element.
        tileType = BlendGeneral;
        const bool kernel = useBlockKernel(size);
        const int w = size.width, h = size.height;
        switch (type) {
        case BlendConstantSourceAlpha: {
            const float as = constantSourceAlpha(a2[0]);
            if (kernel)
                return Simd::BlendConstAlphaFn::run<Tout, Tx1, Ta1, Tx2, Ta2>(w, h, o, x1, a1, x2, a2, as);
            return Simd::forEachElement(
                w, h, o, [as](auto x, auto a, auto y) { return Simd::sourceOver<Tout, Tx1, Tx2, R>(x, a, y, as); },
                x1, a1, x2);
        }
        case BlendMaskSourceAlpha:
            if (kernel)
                return Simd::BlendMaskAlphaFn::run<Tout, Tx1, Ta1, Tx2, Ta2>(w, h, o, x1, a1, x2, a2);
            return Simd::forEachElement(
                w, h, o,
                [](auto x, auto a, auto y, auto s) {
                    return Simd::sourceOver<Tout, Tx1, Tx2, R>(x, a, y, Simd::unitValue<Ta2>(s));
                },
                x1, a1, x2, a2);
        case BlendLerpByMask: {
            using Op = Simd::LerpByMaskOp<Tout, Tx1, Tx2, Ta2>;
            if (kernel)
                return Simd::LerpByMaskFn::run<Tout, Tx1, Tx2, Ta2>(w, h, o, x1, x2, a2);
            return Simd::forEachElement(
                w, h, o, [](auto... v) { return Op::template apply<R>(v...); }, x1, x2, a2);
        }
        case BlendLerpByConstant: {
            using Op = Simd::LerpByConstantOp<Tout, Tx1, Tx2, W>;
            // Both factors are brought to the working type before scaling: a2 at 0.5 with opacity
            // 0.5 gives a factor of about 0.25.
            const Weight k = Simd::scaleBy<W, R>(Simd::convert<W, Ta2, R>(a2[0]), weight);
            if (kernel)
                return Simd::LerpByConstantFn::run<Tout, Tx1, Tx2, W>(w, h, k, o, x1, x2);
            const auto f = Op::factor(k);
            return Simd::forEachElement(
                w, h, o, [f](auto u, auto v) { return Op::template apply<R>(f, u, v); }, x1, x2);
        }
        case BlendLerpByScaledMask: {
            using Op = Simd::LerpByScaledMaskOp<Tout, Tx1, Tx2, Ta2>;
            const Weight wt = weight;
            if (kernel)
                return Simd::LerpByScaledMaskFn::run<Tout, Tx1, Tx2, Ta2>(w, h, wt, o, x1, x2, a2);
            return Simd::forEachElement(
                w, h, o, [wt](auto u, auto v, auto s) { return Op::template apply<R>(wt, u, v, s); }, x1, x2, a2);
        }
        // Takes unclassified tiles and varied masks at partial opacity. The unclamped parameter
        // serves here because an opacity of 1 or more gives full weight, for which Classify never
        // picks this type.
        default: {
            const float p = parameter;
            if (kernel)
                return Simd::BlendScaledMaskAlphaFn::run<Tout, Tx1, Ta1, Tx2, Ta2>(w, h, o, x1, a1, x2, a2, p);
            return Simd::forEachElement(
                w, h, o,
                [p](auto x, auto a, auto y, auto s) {
                    return Simd::sourceOver<Tout, Tx1, Tx2, R>(x, a, y, R::finish(Simd::unitValue<Ta2>(s) * p));
                },
                x1, a1, x2, a2);
        }
        }
    }

    // The tile's one source alpha from a uniform a2 and the clamped opacity,
    // scaled in a2's own type.
    float constantSourceAlpha(Simd::Sample<Ta2> a2) const
    {
        // The stored parameter may exceed 1. NaN, which clamp would let through, was already
        // replaced in SetParameter.
        const float p = std::clamp(parameter, 0.0f, 1.0f);
        if constexpr (Ta2 == -3) {
            return a2 * p;
        } else {
            // For integer alphas the opacity is first quantised to a2's type, so the product is
            // rounded there before becoming a float.
            const auto w8 = Simd::opacityWeight<Ta2, Simd::ScalarRounding>(p);
            return Simd::unitValue<Ta2>(Simd::scaleBy<Ta2, Simd::ScalarRounding>(a2, w8));
        }
    }

    Weight weight = Simd::fullScale<W>();
    int tileType = BlendGeneral;
};

// Stops with a programming error when Ta1 differs from Tx1.
DataProcessingRef CreateDataProcessing_blend(int tout, int tx1, int ta1, int tx2, int ta2);

} // namespace Veltrin::DataStorage
