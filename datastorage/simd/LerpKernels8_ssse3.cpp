// Interpolation kernels with 8-bit output.
#include "datastorage/simd/CompositeKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_LERP_MASK, -1)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_LERP_SCALED, -1)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_LERP_CONSTANT, -1)
} // namespace Veltrin::Simd
