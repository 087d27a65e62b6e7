// Difference kernels with float output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ComparisonModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncDifference, -3)
} // namespace Veltrin::Simd
