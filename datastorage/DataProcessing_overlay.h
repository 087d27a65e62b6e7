#pragma once
// The Overlay blend mode over the separable combiner, for all 81 type
// combinations. Multiplies dark backdrops, screens light ones, by twice
// the source; its own dual under inverted.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncOverlay;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_overlay
    : public DataProcessing_combiner_fn<internalFuncOverlay, Simd::OverlayFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_overlay)

inline DataProcessingRef CreateDataProcessing_overlay(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_overlay>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
