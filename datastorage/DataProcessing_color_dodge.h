#pragma once
// The Colour Dodge blend mode over the separable combiner, for all 81 type
// combinations. B = min(1, Cb / (1 - Cs)): brightens the backdrop by the
// source; inverted (CMYK planes), colour burn.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncColorDodge;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_color_dodge
    : public DataProcessing_combiner_fn<internalFuncColorDodge, Simd::ColorDodgeFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_color_dodge)

inline DataProcessingRef CreateDataProcessing_color_dodge(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_color_dodge>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
