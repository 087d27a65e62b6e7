// VividLight kernels with float output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ContrastModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncVividLight, -3)
} // namespace Veltrin::Simd
