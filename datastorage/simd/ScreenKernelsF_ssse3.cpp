// Screen kernels with float output.
#include "datastorage/simd/BlendKernelFrame.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_MEMBERS(internalFuncScreen, -3)
} // namespace Veltrin::Simd
