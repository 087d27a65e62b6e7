// Alpha union kernels with 8-bit output.
#include "datastorage/simd/CompositeKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_ALPHA_UNION, -1)
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_ALPHA_UNION_SCALED, -1)
} // namespace Veltrin::Simd
