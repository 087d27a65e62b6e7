// Invert kernels with float output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_1(LUMIDOR_SIMD_INVERT, -3)
} // namespace Veltrin::Simd
