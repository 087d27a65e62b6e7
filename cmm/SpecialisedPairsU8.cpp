// Specialised processors with 8-bit input, and the display's own B, G, R, A pair.
// lumidor: own-unit (each pair grid instantiates many processors: alone, the grids compile side by side)
#include "cmm/SpecialisedPairs.h"

namespace Veltrin::DataStorage::Detail {

std::span<const sSpecialisedPair> SpecialisedPairsU8()
{
    static constexpr auto pairs =
        JoinPairs(PairGrid<kPlainU8, 0, 8, kPlainInteger>(), PairGrid<kPlainU8, 0, 4, kDisplayBGR>(),
                  PairGrid<kPlainU8, 4, 8, kDisplayBGRA>(), PairGrid<kDisplayBGRA, 0, 1, kDisplayBGRA>());
    return pairs;
}

} // namespace Veltrin::DataStorage::Detail
