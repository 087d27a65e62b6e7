// Multiply kernels with 16-bit output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_MUL, -2)
} // namespace Veltrin::Simd
