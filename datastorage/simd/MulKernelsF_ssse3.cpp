// Multiply kernels with float output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_MUL, -3)
} // namespace Veltrin::Simd
