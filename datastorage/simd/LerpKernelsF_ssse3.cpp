// Interpolation kernels with float output.
#include "datastorage/simd/CompositeKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_LERP_MASK, -3)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_LERP_SCALED, -3)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_LERP_CONSTANT, -3)
} // namespace Veltrin::Simd
