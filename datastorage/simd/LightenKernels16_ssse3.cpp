// Lighten kernels with 16-bit output.
#include "datastorage/simd/BlendKernelFrame.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncLighten, -2)
} // namespace Veltrin::Simd
