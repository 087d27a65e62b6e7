#pragma once
// The Colour Burn blend mode over the separable combiner, for all 81 type
// combinations. B = 1 - min(1, (1 - Cb) / Cs): darkens the backdrop by the
// source; inverted (CMYK planes), colour dodge.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncColorBurn;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_color_burn
    : public DataProcessing_combiner_fn<internalFuncColorBurn, Simd::ColorBurnFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_color_burn)

inline DataProcessingRef CreateDataProcessing_color_burn(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_color_burn>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
