/*
 * Multiplies three channels through ElementProcessing and reports when a uniformly zero input
 * already settles the product.
 */
#pragma once
// Product of three channels (an alpha channel and both layer masks at once).

#include "datastorage/ProcessingFamily.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/ArithKernels.h"

namespace Veltrin::DataStorage {

template <int Tout, int T1, int T2, int T3>
class DataProcessing_mul3 : public ElementProcessing<Simd::Mul3Op<Tout, T1, T2, T3>, Simd::Mul3Fn, Tout, T1, T2, T3> {
public:
    using BaseDataProcessing::Classify;
    // Tests run in order, so zero second and third inputs give 2. With no zero found, -1 means
    // three non-null pointers and 0 a null among them.
    int Classify(const void* p1, const void* p2, const void* p3) override
    {
        if (uniformZero<T1>(p1))
            return 1;
        if (uniformZero<T2>(p2))
            return 2;
        if (uniformZero<T3>(p3))
            return 3;
        return p1 && p2 && p3 ? -1 : 0;
    }
};

DataProcessingRef CreateDataProcessing_mul3(int tout, int t1, int t2, int t3);
DataProcessingRef MakeDataProcessing_mul3(int tout, int t1, int t2, int t3);

} // namespace Veltrin::DataStorage
