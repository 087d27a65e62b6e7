// Invert kernels with 16-bit output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_1(LUMIDOR_SIMD_INVERT, -2)
} // namespace Veltrin::Simd
