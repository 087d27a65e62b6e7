/*
 * Maps render flags to a sampling kind by precedence: 0x801 gives nearest although its bilinear
 * bit is set.
 */
#include "document/resample/InterpolationKind.h"

namespace Veltrin::Document {

InterpolationKind InterpolationKindForFlags(int renderFlags)
{
    if (renderFlags & (0x001 | 0x400))
        return InterpolationKind::Nearest;
    if (renderFlags & 0x800)
        return InterpolationKind::Bilinear;
    return InterpolationKind::Bicubic;
}

} // namespace Veltrin::Document
