// Difference kernels with 8-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ComparisonModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncDifference, -1)
} // namespace Veltrin::Simd
