// SoftLight kernels with 8-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncSoftLight, -1)
} // namespace Veltrin::Simd
