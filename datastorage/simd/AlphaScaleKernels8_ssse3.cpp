// Alpha-scale kernels with 8-bit output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_1(LUMIDOR_SIMD_ALPHA_SCALE, -1)

void AlphaScaleFn::runTiles(const DataStorage::TileBlock* b, int count, float o)
{
    Avx2::alphaScaleTiles(b, count, uint8_t(_mm_cvtsi128_si32(alphaScaleWeight<-1>(o).v)));
}
} // namespace Veltrin::Simd
