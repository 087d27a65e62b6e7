// Invert kernels with 8-bit output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_1(LUMIDOR_SIMD_INVERT, -1)
} // namespace Veltrin::Simd
