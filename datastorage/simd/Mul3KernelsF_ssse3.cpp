// Three-way multiply kernels with float output.
#include "datastorage/simd/SimpleKernelSets.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_CODES_3(LUMIDOR_SIMD_MUL3, -3)
} // namespace Veltrin::Simd
