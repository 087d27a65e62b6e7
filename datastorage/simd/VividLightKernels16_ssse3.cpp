// VividLight kernels with 16-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ContrastModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncVividLight, -2)
} // namespace Veltrin::Simd
