// Inverted-multiply kernels with 8-bit output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_INVERT_MUL, -1)
} // namespace Veltrin::Simd
