#pragma once
// The Lighten blend mode over the separable combiner, for all 81 type
// combinations. B = max(Cb, Cs): keeps the lighter colour;
// inverted (CMYK planes), the darker.

#include "datastorage/DataProcessing_combiner_fn.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncLighten;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_lighten
    : public DataProcessing_combiner_fn<internalFuncLighten, Simd::LightenFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_lighten)

inline DataProcessingRef CreateDataProcessing_lighten(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_lighten>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
