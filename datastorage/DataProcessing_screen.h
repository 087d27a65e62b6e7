#pragma once
// The Screen blend mode over the separable combiner, for all 81 type
// combinations. B = Cb + Cs - Cb Cs: lightens by the source;
// inverted (CMYK planes), multiplies.

#include "datastorage/DataProcessing_combiner_fn.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncScreen;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_screen
    : public DataProcessing_combiner_fn<internalFuncScreen, Simd::ScreenFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_screen)

inline DataProcessingRef CreateDataProcessing_screen(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_screen>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
