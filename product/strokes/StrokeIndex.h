#pragma once
// Palette indices of the stroke map and its palette.
#include "datastorage/DataPalette.h"

#include <cstdint>

namespace Veltrin {

enum StrokeIndex : std::uint8_t {
    kStrokeNone = 0,
    kStrokeRed = 1,
    kStrokeNeither = 2, // not painted by any pen; counts as neither colour
    kStrokeBlue = 3,
    kStrokeVisited = 4, // transient mark inside the enclosed-region fill
};

// Four entries: transparent, red, green, blue (0xAARRGGBB).
DataStorage::DataPalette::ptr_t makeStrokePalette();

} // namespace Veltrin
