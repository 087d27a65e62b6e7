#pragma once
// How pyramid pixels become texels: the shown channels chosen, hidden colour
// channels neutralised, single ink channels inverted, and colour composites
// converted from the image profile to the monitor profile. One entry serves
// every grid that shows the same pyramid with the same channels (the halves
// of a split view and the navigator convert once); where a transform applies
// it keeps converted tiles of texels per level, so only changed tiles are
// converted again and cells are filled by copying rows.
#include "cmm/Profile.h"
#include "cmm/Transform.h"
#include "datastorage/DataPalette.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RefCounted.h"
#include "gpu/DisplayTilePool.h"
#include "gpu/TextureGrid.h"

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Veltrin::GPU {

// Colour-format codes of the display side.
inline constexpr int kDisplayBGRA = 396441;
inline constexpr int kDisplayBGR = 394265;

// The display processor of a transform (B, G, R or B, G, R, A output); null
// when the transform cannot be used.
CMM::cProcessing::ptr_t MakeDisplayProcessing(const CMM::cXForm::ptr_t& transform);

struct cTextureGrid::sCacheEntry : RefCounted<MultiThreadedLocks> {
    using ChannelSet = DataStorage::ChannelSet;

    // Modes of reading.
    enum { kDirect = 0, kDisplayPlanes = 1, kPalette = 2 };

    sCacheEntry(DataStorage::DataPyramid* source, int channels, const CMM::cProfile::ptr_t* monitorProfile);
    ~sCacheEntry() override;

    void Setup(int transaction, int channels, const CMM::cProfile::ptr_t* monitorProfile);
    void SetTransaction(int transaction);
    // rect in texels of the level; buffer rows pitch bytes apart. False only
    // for an entry that cannot show its pyramid. `opaque`, when given, tells
    // whether every texel of rect was written with 255 in its fourth byte
    // (pixels without alpha whose writer set it while copying them in).
    bool FillTexels(int level, const IRect& rect, void* buffer, int pitch, bool* opaque = nullptr);
    // Converts, on the kernel threads, the display tiles that FillTexels
    // would convert for these rectangles of one level (one frame's cells),
    // so that the fills after it copy rows. The same texels either way.
    void PrepareTexels(int level, const std::vector<IRect>& rects);

    DataStorage::DataPyramid* source = nullptr;
    int channels = 0;
    int textureFormat = 8;
    DataStorage::PixelFormat texelFormat;
    int sourceCode = 0;
    int displayCode = 0;
    CMM::cXForm::ptr_t transform;
    CMM::cProcessing::ptr_t processor;
    DataStorage::PixelFormat sourceFormat;
    DataStorage::PixelFormat planeFormat;
    int mode = kDirect;
    int entryTransaction = 0;
    // Mode 1: converted pixels per level, as 64 x 64 tiles of 4-byte texels
    // (rows of 256 bytes) that are copied straight into the texture buffers;
    // a uniform tile keeps its one texel.
    static constexpr int kTileBytes = int(cDisplayTilePool::kTileBytes);
    struct DisplayLevel {
        enum : uint8_t { kNone = 0, kPixels = 1, kUniform = 2, kStale = 4 };
        ISize size;
        int across = 0;
        std::vector<uint32_t*> pixels; // from tilePool
        std::vector<uint32_t> uniform;
        std::vector<uint8_t> state;

        bool IsHeld(int n) const { return (state[std::size_t(n)] & (kPixels | kUniform)) != 0; }
        bool IsUniform(int n) const { return (state[std::size_t(n)] & kUniform) != 0; }
    };
    std::vector<DisplayLevel> displayPyramid;
    // The converted pixels are a cache of bounded size: past the budget the
    // tiles converted first are dropped (and converted again when read), so
    // that panning over a huge image does not keep a converted copy of it.
    // Uniform tiles hold no pixels and cost nothing.
    static constexpr long long kDisplayBudgetBytes = 96ll << 20;
    long long displayBudget = kDisplayBudgetBytes;
    std::deque<std::pair<int, int>> heldOrder; // level, tile number
    long long heldBytes = 0;
    // Where the tile buffers come from; dropped ones stay there for reuse
    // while the budget leaves room, and a few more.
    cDisplayTilePool tilePool;
    static constexpr long long kSpareBytes = 64 * kTileBytes;
    // Mode 2: the palette colours converted.
    DataStorage::DataPalette displayPalette;
    bool paletteDirty = false;
    bool zeroHiddenRGB = false;
    // Converted pixels so far (tests read it to see a uniform tile cost one).
    long long convertedPixels = 0;

private:
    void MarkDisplayDirty(const IRegion& level0Region);
    void ClearDisplay();
    void RefreshDisplay(int level, const IRect& rect);
    void ConvertTile(int level, int n, const IRect& tile);
    // The source tiles of one display tile, held open for the planar processor.
    struct PlanarTile {
        DataStorage::DataChannel::ptr_t held[4];
        DataStorage::DataChannel::TileReadOnly cursors[4];
        const uint8_t* planes[4] = {};
        bool same = true;
    };
    // False where the planar entry cannot read the source.
    bool OpenPlanarTile(int level, const IRect& tile, PlanarTile& planes);
    // 1: uniform (one texel in *uniform), 0: pixels.
    int ConvertPlanes(const PlanarTile& planes, const IRect& tile, uint32_t* pixels, uint32_t* uniform) const;
    // Records a converted tile (planar: ConvertPlanes' answer, -1 for the generic path).
    void KeepConverted(int level, int n, const IRect& tile, bool hadPixels, int planar, uint32_t value);
    void ConvertTileGeneric(int level, const IRect& tile, uint32_t* pixels);
    // Whether it wrote every texel of rect (with alpha 255 for pixels without alpha).
    bool CopyTexels(int level, const IRect& rect, void* buffer, int pitch) const;
    void DropOverBudget();
    void ReleaseTile(uint32_t*& tile);
    DataStorage::DataChannel::ptr_t ShownChannel(int level, DataStorage::ChannelId id, const IRect& piece);
    void ReadPalette(int level, const IRect& rect, void* buffer, int pitch, const DataStorage::DataPalette& palette);
    // Whether it stored 255 in every fourth byte of rect (pixels without alpha).
    bool ReadPerChannel(int level, const IRect& rect, void* buffer, int pitch);

    // Hidden colour channels read as these constant channels, per level and id.
    std::map<std::pair<int, DataStorage::ChannelId>, DataStorage::DataChannel::ptr_t> constantChannels;
    // One tile of display pixels for processors without a planar entry.
    DataStorage::PixelPlane scratchTile;
};

} // namespace Veltrin::GPU
