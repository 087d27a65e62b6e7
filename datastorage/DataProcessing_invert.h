#pragma once
// Complement of a channel: full scale minus the input, in any pair of types.

#include "datastorage/ProcessingFamily.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/ArithKernels.h"

namespace Veltrin::DataStorage {

// Uniform input tiles use the default classification (one value fills the tile).
template <int Tout, int Tin>
class DataProcessing_invert : public ElementProcessing<Simd::InvertOp<Tout, Tin>, Simd::InvertFn, Tout, Tin> {};

DataProcessingRef CreateDataProcessing_invert(int tout, int tin);
DataProcessingRef MakeDataProcessing_invert(int tout, int tin);

} // namespace Veltrin::DataStorage
