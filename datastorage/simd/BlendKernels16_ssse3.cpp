// Source-over kernels with 16-bit output.
#include "datastorage/simd/CompositeKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_MASK, -2)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_SCALED, -2)
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_BLEND_CONST, -2)
} // namespace Veltrin::Simd
