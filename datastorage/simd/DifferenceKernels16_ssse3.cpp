// Difference kernels with 16-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ComparisonModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncDifference, -2)
} // namespace Veltrin::Simd
