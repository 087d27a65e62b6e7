#pragma once
// Input 1 times the complement of input 2 (an alpha channel cut by a mix map).

#include "datastorage/ProcessingFamily.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/ArithKernels.h"

namespace Veltrin::DataStorage {

template <int Tout, int T1, int T2>
class DataProcessing_invert_mul
    : public ElementProcessing<Simd::InvertMulOp<Tout, T1, T2>, Simd::InvertMulFn, Tout, T1, T2> {
public:
    using BaseDataProcessing::Classify;
    // Zero input 1, or zero input 2 (full complement), leave input 1; a full
    // input 2 gives zero everywhere.
    int Classify(const void* p1, const void* p2) override
    {
        if (uniformZero<T1>(p1))
            return 1;
        if (p2) {
            if (uniformZero<T2>(p2))
                return 1;
            if (uniformFull<T2>(p2))
                return -1;
        }
        return p1 && p2 ? -1 : 0;
    }
};

DataProcessingRef CreateDataProcessing_invert_mul(int tout, int t1, int t2);
DataProcessingRef MakeDataProcessing_invert_mul(int tout, int t1, int t2);

} // namespace Veltrin::DataStorage
