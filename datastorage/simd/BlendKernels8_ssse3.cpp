// Source-over kernels with 8-bit output.
#include "datastorage/simd/CompositeKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_MASK, -1)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_SCALED, -1)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_CONST, -1)
} // namespace Veltrin::Simd
