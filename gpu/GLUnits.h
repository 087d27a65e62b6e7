#pragma once
// Small helpers shared by the drawing code: the active texture unit and
// 8-bit colour components as GL floats.
#include "gpu/GLHeaders.h"
#include "gpu/GPUCaps.h"

namespace Veltrin::GPU {

inline constexpr float kByteToFloat = 0.003921569f;

inline void ActiveUnit(int unit)
{
    if (GLExt::glActiveTextureARB)
        GLExt::glActiveTextureARB(GL_TEXTURE0_ARB + unit);
}

} // namespace Veltrin::GPU
