/*
 * Grows the kept ring on demand; only release() shrinks it.
 */
#include "product/strokes/SolverMemory.h"

namespace Veltrin {

const LevelWeights& SolverMemory::ring(int tiles)
{
    if (tiles > slots_ || ring_.isEmpty()) {
        release();
        ring_ = LevelWeights(tiles);
        // Set last, so a throwing allocation leaves 0 slots.
        slots_ = tiles;
    }
    return ring_;
}

void SolverMemory::release()
{
    ring_ = LevelWeights();
    slots_ = 0;
}

} // namespace Veltrin
