#pragma once
// The whole-pixel walks this processor runs and the per-plane kernels each
// colour plane of a walk stands in for (the composite tests).

#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/NormalPixelsAvx512.h"

#include <utility>
#include <vector>

namespace Veltrin::Simd::Testing {

using WalkFn = void (*)(const Avx2::NormalPixels&, int, float);

// AVX2, and AVX-512 where the processor has it.
inline std::vector<std::pair<const char*, WalkFn>> pixelWalks()
{
    std::vector<std::pair<const char*, WalkFn>> w{{"AVX2", Avx2::normalPixels}};
    if (Avx512::available())
        w.push_back({"AVX-512", Avx512::normalPixels});
    return w;
}

// The per-plane kernel of one 64 x 64 colour plane, as the families choose
// it for a varied tile: source-over by the mask (scaled below an opacity of
// 1), or the mode's blend kernel, not inverted.
template <int T>
void planeKernel(BlendModeId mode, float opacity, Sample<T>* out, const Sample<T>* x1, const Sample<T>* a1,
                 const Sample<T>* x2, const Sample<T>* a2)
{
    if (mode == BlendModeId::Normal && opacity == 1.0f)
        BlendMaskAlphaFn::run<T, T, T, T, T>(64, 64, out, x1, a1, x2, a2);
    else if (mode == BlendModeId::Normal)
        BlendScaledMaskAlphaFn::run<T, T, T, T, T>(64, 64, out, x1, a1, x2, a2, opacity);
    else if (mode == BlendModeId::Multiply)
        MultiplyFn::run<T, T, T, T, T>(64, 64, false, out, x1, a1, x2, opacity, a2);
    else
        ScreenFn::run<T, T, T, T, T>(64, 64, false, out, x1, a1, x2, opacity, a2);
}

} // namespace Veltrin::Simd::Testing
