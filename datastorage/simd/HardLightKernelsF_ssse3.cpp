// HardLight kernels with float output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncHardLight, -3)
} // namespace Veltrin::Simd
