// Alpha-scale kernels with 8-bit output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_1(LUMIDOR_SIMD_ALPHA_SCALE, -1)
} // namespace Veltrin::Simd
