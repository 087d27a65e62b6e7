// Kernels of the non-separable modes' compositing with 8-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ComponentModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_RESULT_MEMBERS(internalFuncHSL, -1)
} // namespace Veltrin::Simd
