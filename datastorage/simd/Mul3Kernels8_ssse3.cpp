// Three-way multiply kernels with 8-bit output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_MUL3, -1)
} // namespace Veltrin::Simd
