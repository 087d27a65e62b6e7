/*
 * Builds the palette that ties each stroke value to its colour; an entry's position is the value
 * stored in the map.
 */
#include "product/strokes/StrokeIndex.h"

namespace Veltrin {

DataStorage::DataPalette::ptr_t makeStrokePalette()
{
    auto p = makeRef<DataStorage::DataPalette>();
    p->count = 4;
    p->entries[kStrokeNone] = 0x00000000u;
    p->entries[kStrokeRed] = 0xFFFF0000u;
    p->entries[kStrokeNeither] = 0xFF00FF00u;
    p->entries[kStrokeBlue] = 0xFF0000FFu;
    return p;
}

} // namespace Veltrin
