// VividLight kernels with 8-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ContrastModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncVividLight, -1)
} // namespace Veltrin::Simd
