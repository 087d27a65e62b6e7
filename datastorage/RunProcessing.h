#pragma once
// Tile drivers: apply a processor to a target region of an output channel,
// reading one to five input channels placed anywhere relative to it. Uniform
// input tiles are classified first, so whole tiles are left alone, shared or
// filled without an element loop. One progress step per output tile; cancel
// is tested between tiles. Without a progress, runs of whole tiles whose
// inputs all vary go to the processor's ProcessTiles together.

#include "datastorage/BaseDataProcessing.h"
#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"
#include "datastorage/Region.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Veltrin::DataStorage {

struct OutputRecord {
    DataChannel* channel = nullptr;
    // Target region in output coordinates (stale cached bounds are refreshed).
    Veltrin::Detail::tRegion<int> region;
    // Fill the part of region that the inputs do not cover with fillValue
    // (an 8-bit sample, converted to the output type).
    bool fillOutside = false;
    uint8_t fillValue = 0;
};

struct InputRecord {
    const DataChannel* channel = nullptr;
    // Where the input's origin lies in output coordinates.
    IPoint position;
};

// A channel whose type differs from the processor's argument type is a
// programming error of the caller: std::logic_error (an assertion in debug
// builds) before any tile is touched.
void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1,
                   BaseProgressData* progress = nullptr);
void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, const InputRecord& in2,
                   BaseProgressData* progress = nullptr);
void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, const InputRecord& in2,
                   const InputRecord& in3, BaseProgressData* progress = nullptr);
void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, const InputRecord& in2,
                   const InputRecord& in3, const InputRecord& in4, BaseProgressData* progress = nullptr);
void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, const InputRecord& in2,
                   const InputRecord& in3, const InputRecord& in4, const InputRecord& in5,
                   BaseProgressData* progress = nullptr);

// One step of RunProcessingTileByTile: a processor, its output and its one
// to five inputs (as the RunProcessing overloads take them).
struct ProcessingStep {
    BaseDataProcessing* processor = nullptr;
    OutputRecord* out = nullptr;
    std::array<InputRecord, 5> in{};
    int inputs = 0;
};

// The steps with the results of RunProcessing called for each in order, but,
// where that cannot change a result, walked tile by tile: every step on one
// output tile before any step on the next, so that the tiles the steps share
// (a layer's alpha read by each colour pass, say) are read from the cache.
// Interleaved when the steps clip to one region, none fills outside, and
// every channel that some step writes is read by all steps only at (0, 0)
// (each tile's results then depend on that tile alone); otherwise the steps
// run one after another. Type errors of any step stop the call before any
// tile is touched.
//
// In the interleaved walk, tileHook (when given) sees each tile first, with
// the part of one rectangle of the region that lies in it; when it returns
// true it has done the work of all steps on that part, with their results,
// and the steps skip it.
using TileHook = std::function<bool(int tx, int ty, const IRect& rect)>;
void RunProcessingTileByTile(const std::vector<ProcessingStep>& steps, const TileHook& tileHook = {});

// Appends to pieces the cells that the tile grids of n inputs cut out of part
// (every piece lies in one tile of every input), clipped to clip; band by
// band from the top, left to right. inputBounds are the processed bounds in
// each input's coordinates, offsets the output-to-input offsets. Returns the
// new count; at most (n + 1)^2 pieces come from one part of a 64 x 64 tile.
int SplitRegionForTiles(const IRect& part, IRect* pieces, int count, int capacity, const IRect& clip,
                        const IRect* inputBounds, const IPoint* offsets, int n);

} // namespace Veltrin::DataStorage
