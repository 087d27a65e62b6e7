#pragma once
// Masked copy: the value channel is copied (converted) wherever the condition
// channel is not zero; elsewhere the output keeps its contents.

#include "datastorage/ProcessingFamily.h"

namespace Veltrin::DataStorage {

// Holds for a condition sample that is not zero (-0.0 is zero, NaN is not).
struct internalFuncNotZero {
    template <int Code>
    static bool test(Simd::Sample<Code> x)
    {
        return !Simd::isZero<Code>(x);
    }
};

template <class Pred, int Tout, int T1, int T2>
class DataProcessing_copy_if : public BaseDataProcessing {
public:
    int ArgumentType(unsigned i) const override { return argumentCode<Tout, T1, T2>(i); }

    using BaseDataProcessing::Classify;
    // Decided on the condition alone: a uniform true condition takes the value
    // tile, a uniform false one leaves the output.
    int Classify(const void*, const void* cond) override
    {
        if (!cond)
            return 0;
        return Pred::template test<T2>(uniformValue<T2>(cond)) ? 1 : -2;
    }

    using BaseDataProcessing::Process;
    void Process(void* out, const void* in1, const void* in2, const ISize& size, int) override
    {
        auto* o = static_cast<Simd::Sample<Tout>*>(out);
        auto* v = static_cast<const Simd::Sample<T1>*>(in1);
        auto* c = static_cast<const Simd::Sample<T2>*>(in2);
        for (int y = 0; y < size.height; ++y, o += 64, v += 64, c += 64)
            for (int x = 0; x < size.width; ++x)
                if (Pred::template test<T2>(c[x]))
                    o[x] = Simd::convert<Tout, T1, Simd::ScalarRounding>(v[x]);
    }
};

template <int Tout, int T1, int T2>
class DataProcessing_copy_not_zero : public DataProcessing_copy_if<internalFuncNotZero, Tout, T1, T2> {};

DataProcessingRef CreateDataProcessing_copy_not_zero(int tout, int t1, int t2);
DataProcessingRef MakeDataProcessing_copy_not_zero(int tout, int t1, int t2);

} // namespace Veltrin::DataStorage
