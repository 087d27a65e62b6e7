#pragma once
// The blend modes' ids by their keys, made from the rows of the table: the
// names the kernels and the layer combiner use for particular modes.
#include "datastorage/simd/BlendModeTable.h"

namespace Veltrin::Simd {

#define LUMIDOR_BLEND_MODE_ID(id, Key, ...) Key = id,
enum class BlendModeId : int {
    LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_MODE_ID, LUMIDOR_BLEND_MODE_ID, LUMIDOR_BLEND_ROW_NONE)
};
#undef LUMIDOR_BLEND_MODE_ID

constexpr int blendModeId(BlendModeId mode) { return static_cast<int>(mode); }

} // namespace Veltrin::Simd
