#pragma once
// Product of two channels in the sample scale (masks and alpha applied to a
// channel, premultiplication).

#include "datastorage/ProcessingFamily.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/ArithKernels.h"

namespace Veltrin::DataStorage {

template <int Tout, int T1, int T2>
class DataProcessing_mul : public ElementProcessing<Simd::MulOp<Tout, T1, T2>, Simd::MulFn, Tout, T1, T2> {
public:
    using BaseDataProcessing::Classify;
    // A uniform zero input is the result; two uniform inputs give one value.
    int Classify(const void* p1, const void* p2) override
    {
        if (uniformZero<T1>(p1))
            return 1;
        if (uniformZero<T2>(p2))
            return 2;
        return p1 && p2 ? -1 : 0;
    }
};

DataProcessingRef CreateDataProcessing_mul(int tout, int t1, int t2);
DataProcessingRef MakeDataProcessing_mul(int tout, int t1, int t2);

} // namespace Veltrin::DataStorage
