#pragma once
// Fills the unpainted regions that strokes of one colour enclose. A region
// is a 4-connected set of pixels of index 0; it takes colour c (red 1 or
// blue 3) when every painted pixel 4-adjacent to it has index c. Index 2 and
// the image border do not count, so a region touching the border is filled
// when its only painted neighbours have one colour. Uniform tiles of index 0
// are handled whole.
#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"

#include <cstdint>
#include <vector>

namespace Veltrin {

struct FillContext {
    FillContext(DataStorage::DataChannel& strokes, DataStorage::BaseProgressData* progress);
    ~FillContext();
    FillContext(const FillContext&) = delete;
    FillContext& operator=(const FillContext&) = delete;

    struct Pixel {
        int x, y;
    };

    DataStorage::BaseProgressData* progress;
    DataStorage::DataChannel& strokes;
    IRect rect;     // pixels
    IRect tileRect; // tiles
    std::vector<std::uint8_t> tileUniform;
    std::vector<std::uint8_t> tileIndex;
    // Element pointers of the non-uniform tiles, pinned for writing while the
    // context lives (null for uniform tiles).
    std::vector<std::uint8_t*> tileData;
    std::vector<DataStorage::DataChannel::TileReadWrite> pins;
    std::vector<Pixel> current, next, regionPixels;
    std::vector<int> currentTiles, nextTiles, regionTiles;
};

// True when it finished; false when cancelled (and for a uniform map).
bool FillEncircled(FillContext& context);

} // namespace Veltrin
