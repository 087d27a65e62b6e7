// Kernels of the non-separable modes' compositing with 16-bit output.
#include "datastorage/simd/BlendKernelFrame.h"
#include "datastorage/simd/ComponentModes.h"

namespace Veltrin::Simd {
LUMIDOR_SIMD_BLEND_RESULT_MEMBERS(internalFuncHSL, -2)
} // namespace Veltrin::Simd
