// Source-over kernels with float output.
#include "datastorage/simd/CompositeKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_MASK, -3)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_SCALED, -3)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_CONST, -3)
} // namespace Veltrin::Simd
