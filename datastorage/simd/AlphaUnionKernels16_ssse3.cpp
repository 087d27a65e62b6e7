// Alpha union kernels with 16-bit output.
#include "datastorage/simd/CompositeKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_ALPHA_UNION, -2)
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_ALPHA_UNION_SCALED, -2)
} // namespace Veltrin::Simd
