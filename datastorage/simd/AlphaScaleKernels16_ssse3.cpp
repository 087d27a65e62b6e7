// Alpha-scale kernels with 16-bit output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_1(LUMIDOR_SIMD_ALPHA_SCALE, -2)
} // namespace Veltrin::Simd
