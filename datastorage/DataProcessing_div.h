#pragma once
// Dividend over divisor in the sample scale (un-premultiplication): limited
// at full scale, 0 for a zero divisor. No block kernel.

#include "datastorage/ProcessingFamily.h"
#include "datastorage/simd/ArithKernels.h"

namespace Veltrin::DataStorage {

template <int Tout, int T1, int T2>
class DataProcessing_div : public ElementProcessing<Simd::DivOp<Tout, T1, T2>, NoKernel, Tout, T1, T2> {
public:
    using BaseDataProcessing::Classify;
    int Classify(const void* p1, const void* p2) override
    {
        if (uniformZero<T1>(p1))
            return 1;
        if (uniformZero<T2>(p2))
            return 2;
        return p1 && p2 ? -1 : 0;
    }
};

DataProcessingRef CreateDataProcessing_div(int tout, int t1, int t2);
DataProcessingRef MakeDataProcessing_div(int tout, int t1, int t2);

} // namespace Veltrin::DataStorage
