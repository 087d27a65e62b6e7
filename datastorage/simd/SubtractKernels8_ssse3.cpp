// Subtract kernels with 8-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ComparisonModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncSubtract, -1)
} // namespace Veltrin::Simd
