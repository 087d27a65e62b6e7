// Exclusion kernels with float output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ComparisonModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncExclusion, -3)
} // namespace Veltrin::Simd
