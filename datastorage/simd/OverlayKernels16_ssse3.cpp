// Overlay kernels with 16-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncOverlay, -2)
} // namespace Veltrin::Simd
