// Specialised processors with 16-bit input.
// lumidor: own-unit (each pair grid instantiates many processors: alone, the grids compile side by side)
#include "cmm/SpecialisedPairs.h"

namespace Veltrin::DataStorage::Detail {

std::span<const sSpecialisedPair> SpecialisedPairsU16()
{
    static constexpr auto pairs =
        JoinPairs(PairGrid<kPlainU16, 0, 8, kPlainInteger>(), PairGrid<kPlainU16, 0, 4, kDisplayBGR>(),
                  PairGrid<kPlainU16, 4, 8, kDisplayBGRA>());
    return pairs;
}

} // namespace Veltrin::DataStorage::Detail
