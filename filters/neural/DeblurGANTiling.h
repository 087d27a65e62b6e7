#pragma once
// Tiling of the neural deblur: each pyramid level is run through the network
// in tiles of at most 512 x 512 pixels (256 x 256 at the coarse scale) that
// overlap by 32 pixels and are cross-faded where they meet. The level's
// pixels are reached through callbacks, so the same stitching serves planes
// and plain buffers.

#include "datastorage/Geometry.h"
#include "datastorage/LargePageMemory.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Veltrin::DataStorage {
class BaseProgressData;
}

namespace Veltrin::Filters {

inline constexpr int deblurTileSize = 512;
inline constexpr int deblurTileOverlap = 32;
inline constexpr int deblurTileStep = deblurTileSize - deblurTileOverlap;

// Interleaved RGB floats, row-major.
struct FloatImage {
    int width = 0;
    int height = 0;
    std::vector<float> data;

    FloatImage() = default;
    FloatImage(int w, int h) : width(w), height(h), data(static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {}
};

// Starts of the tiles along one side of a level: 0, 480, 960, ... and the
// last one aligned to the far edge.
std::vector<int> deblurTileStarts(int extent);
int deblurTileCount(ISize level);
// The source size with each side raised to a multiple of 2^(levels + 1).
ISize deblurPaddedSize(ISize source, int levels);
// Tiles of levels 0 to levels - 2 of a pyramid over the padded size.
int deblurProgressTotal(ISize padded, int levels);
// The 32 cross-fade weights, rising from about 0.0027 to about 0.9973.
const std::array<float, deblurTileOverlap>& deblurCrossFadeWeights();

// One tile as the network sees it: coarse pixels of 6 floats (image, then
// restored image), fine pixels of 3 floats.
struct DeblurTile {
    const float* coarse;
    int coarseWidth, coarseHeight;
    const float* fine;
    int width, height;
};
// Writes width x height x 3 restored floats into out; answers the error text
// of a failing run, nothing on success. With more than one tile at once it is
// called from several threads at a time.
using DeblurTileNetwork = std::function<std::optional<std::string>(const DeblurTile& tile, float* out)>;

// One level L of size `size` and its coarse level of half the size. The
// reads of a tile may run on another thread while the previous tiles run
// through the network (never two reads at once). With one tile at once the
// network is called on the caller's thread.
struct DeblurLevelAccess {
    ISize size;
    // Coarse rectangle into 6-float pixels: floats 0-2 the coarse image,
    // 3-5 the restored coarse image.
    std::function<void(const IRect& rect, float* buffer)> readCoarse;
    // Fine rectangle into 3-float pixels.
    std::function<void(const IRect& rect, float* buffer)> readFine;
    // Whole-width rows [top, top + rows) of the restored level. Called on a
    // thread of its own, one strip at a time and top to bottom, while the
    // next strip's tiles are read and run: it must touch nothing they read.
    // All calls have returned when the level's restoration returns.
    std::function<void(int top, int rows, const float* data)> writeRows;
};

struct DeblurOutcome {
    enum Kind { Done, Cancelled, Failed } kind = Done;
    std::string error; // the runtime's text when it failed
    bool ok() const { return kind == Done; }
};

// The working buffers of a level's restoration: strips of whole rows, two
// sets of tile inputs and two of the network's answers, each set one per tile
// that runs at once. One set sized for the widest level serves every level,
// so its pages are faulted in once per image, the strips' in large pages.
struct DeblurLevelBuffers {
    explicit DeblurLevelBuffers(int widest, int tilesAtOnce = 1);
    int widest;
    int tilesAtOnce; // at least 1
    using Strip = DataStorage::LargePageArray<float>;
    Strip strip, previous, stored; // widest x tile size x 3 floats each
    struct Inputs {
        std::vector<float> coarse, fine;
    };
    std::vector<Inputs> inputs[2];
    std::vector<std::vector<float>> tiles[2];
};

// Runs the tiles of one level, one progress step each (cancellation is
// checked before every tile), buffers.tilesAtOnce of them through the network
// at a time in the level's order, and stitches them in that order: the
// result does not depend on how many run at once. When a tile fails, the
// ones running beside it finish and the first failure in the level's order
// is answered. Network answers are clipped to 0..1. Without buffers, the
// level allocates its own and runs one tile at a time.
DeblurOutcome restoreDeblurLevel(const DeblurLevelAccess& level, const DeblurTileNetwork& network,
                                 DataStorage::BaseProgressData& progress);
DeblurOutcome restoreDeblurLevel(const DeblurLevelAccess& level, const DeblurTileNetwork& network,
                                 DataStorage::BaseProgressData& progress, DeblurLevelBuffers& buffers);

// Coarse to fine over a pyramid of float images (index 0 the finest, each
// level exactly half the size of the one above): restores levels
// pyramid.size() - 2 down to 0 and leaves level 0's result in restored.
// Fewer than two levels restore nothing and fail.
DeblurOutcome restoreDeblurPyramid(const std::vector<FloatImage>& pyramid, const DeblurTileNetwork& network,
                                   DataStorage::BaseProgressData& progress, FloatImage& restored,
                                   int tilesAtOnce = 1);

} // namespace Veltrin::Filters
