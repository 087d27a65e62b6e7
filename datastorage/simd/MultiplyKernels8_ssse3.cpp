// Multiply kernels with 8-bit output.
#include "datastorage/simd/BlendKernelFrame.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncMultiply, -1)
} // namespace Veltrin::Simd
