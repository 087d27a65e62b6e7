/*
 * Blends two images tile by tile in one of three ways, chosen by Classify and carried to Process
 * in tileMode. SetParameter turns the opacity into weight, which Classify tests for its shortcuts
 * and Process applies to the mask. Classify takes a null pointer as an input that is not uniform,
 * while Process reads the samples themselves. Since tileMode is state of the instance, a Classify
 * that returns 0 has to be followed by the Process for the same tile.
 */
#pragma once
// Mix of two images by a mask scaled by a weight: x1 where the scaled mask is
// 0, x2 where it is full, the interpolation in between.

#include "datastorage/ProcessingFamily.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"

namespace Veltrin::DataStorage {

enum Ipol3TileMode : int {
    Ipol3LerpByScaledMask = 0,
    Ipol3LerpByMask = 1,
    Ipol3LerpByConstant = 2,
};

template <int Tout, int Tx1, int Tx2, int Tm>
class DataProcessing_ipol3 : public BaseDataProcessing {
public:
    // Weight type: the working type of the three inputs.
    static constexpr int W = Simd::workingType({Tx1, Tx2, Tm});
    using Weight = Simd::Sample<W>;

    DataProcessing_ipol3() { parameter = 1.0f; }

    int ArgumentType(unsigned i) const override { return argumentCode<Tout, Tx1, Tx2, Tm>(i); }

    void SetParameter(float p) override
    {
        // A NaN opacity or weight counts as 0: the first image stays, the
        // same at every tile width, and no kernel sees NaN.
        if (p != p)
            p = 0.0f;
        parameter = p;
        // Only weight is limited to the range 0 to 1: 1.5 stays in parameter but gives the same
        // weight as 1.0.
        weight = p < 0.0f ? Weight(0) : Simd::opacityWeight<W, Simd::ScalarRounding>(std::min(p, 1.0f));
    }

    // At either end of the weight Classify has a choice to make even without a uniform input: 0
    // returns 1, full scale drops the scaling.
    bool AlwaysClassify() const override { return weight == 0 || Simd::isFullScale<W>(weight); }

    using BaseDataProcessing::Classify;
    int Classify(const void* x1, const void* x2, const void* m) override
    {
        const bool full = Simd::isFullScale<W>(weight);
        if (weight == 0)
            return 1;
        if (!m) {
            tileMode = full ? Ipol3LerpByMask : Ipol3LerpByScaledMask;
            return 0;
        }
        if (uniformZero<Tm>(m))
            return 1;
        if (uniformFull<Tm>(m) && full)
            return 2;
        // A uniform mask gives one factor for the whole tile; with both images uniform too, a
        // single output value is enough (-1).
        tileMode = Ipol3LerpByConstant;
        return x1 && x2 ? -1 : 0;
    }

    using BaseDataProcessing::Process;
    void Process(void* out, const void* x1, const void* x2, const void* m, const ISize& size, int) override
    {
        auto* o = static_cast<Simd::Sample<Tout>*>(out);
        auto* a = static_cast<const Simd::Sample<Tx1>*>(x1);
        auto* b = static_cast<const Simd::Sample<Tx2>*>(x2);
        auto* t = static_cast<const Simd::Sample<Tm>*>(m);
        const int mode = tileMode;
        // Back to the general mode, so that a Process without a Classify before it still applies
        // both mask and weight.
        tileMode = Ipol3LerpByScaledMask;
        const bool kernel = useBlockKernel(size);
        using R = Simd::ScalarRounding;
        if (mode == Ipol3LerpByMask) {
            using Op = Simd::LerpByMaskOp<Tout, Tx1, Tx2, Tm>;
            if (kernel)
                return Simd::LerpByMaskFn::run<Tout, Tx1, Tx2, Tm>(size.width, size.height, o, a, b, t);
            Simd::forEachElement(
                size.width, size.height, o, [](auto... v) { return Op::template apply<R>(v...); }, a, b, t);
        } else if (mode == Ipol3LerpByConstant) {
            using Op = Simd::LerpByConstantOp<Tout, Tx1, Tx2, W>;
            // The mask is uniform in this mode, so its first sample scaled by the weight serves
            // all pixels.
            const Weight k = Simd::scaleBy<W, R>(Simd::convert<W, Tm, R>(t[0]), weight);
            if (kernel)
                return Simd::LerpByConstantFn::run<Tout, Tx1, Tx2, W>(size.width, size.height, k, o, a, b);
            const auto f = Op::factor(k);
            Simd::forEachElement(
                size.width, size.height, o, [f](auto u, auto v) { return Op::template apply<R>(f, u, v); }, a, b);
        } else {
            using Op = Simd::LerpByScaledMaskOp<Tout, Tx1, Tx2, Tm>;
            const Weight w = weight;
            if (kernel)
                return Simd::LerpByScaledMaskFn::run<Tout, Tx1, Tx2, Tm>(size.width, size.height, w, o, a, b, t);
            Simd::forEachElement(
                size.width, size.height, o, [w](auto u, auto v, auto s) { return Op::template apply<R>(w, u, v, s); },
                a, b, t);
        }
    }

    // Full scale matches the parameter of 1.0 that the constructor stores without calling
    // SetParameter.
    Weight weight = Simd::fullScale<W>();
    int tileMode = Ipol3LerpByScaledMask;
};

DataProcessingRef CreateDataProcessing_ipol3(int tout, int tx1, int tx2, int tm);
DataProcessingRef MakeDataProcessing_ipol3(int tout, int tx1, int tx2, int tm);

} // namespace Veltrin::DataStorage
