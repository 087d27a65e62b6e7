// Inverted-multiply kernels with float output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_2(LUMIDOR_SIMD_INVERT_MUL, -3)
} // namespace Veltrin::Simd
