// Alpha union kernels with float output.
#include "datastorage/simd/CompositeKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_ALPHA_UNION, -3)
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_ALPHA_UNION_SCALED, -3)
} // namespace Veltrin::Simd
