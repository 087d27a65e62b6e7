// Specialised processors with float input.
// lumidor: own-unit (each pair grid instantiates many processors: alone, the grids compile side by side)
#include "cmm/SpecialisedPairs.h"

namespace Veltrin::DataStorage::Detail {

std::span<const sSpecialisedPair> SpecialisedPairsF32()
{
    static constexpr auto pairs =
        JoinPairs(PairGrid<kPlainF32, 0, 8, kPlainF32>(), PairGrid<kPlainF32, 0, 4, kDisplayBGR>(),
                  PairGrid<kPlainF32, 4, 8, kDisplayBGRA>());
    return pairs;
}

} // namespace Veltrin::DataStorage::Detail
