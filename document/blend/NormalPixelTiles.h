#pragma once
// Normal, Multiply or Screen compositing of 8-bit, 16-bit or float planes a
// whole tile at a time: every colour channel and the alpha in one kernel
// call (Simd::Avx512::normalPixels where the processor has it, else
// Simd::Avx2::normalPixels; the same bits), where the per-channel passes
// would each hand their kernel the whole tile.
// A tile hook of the kernel call's passes (CallPasses::run): it takes only
// tiles whose results it gives bit for bit, and leaves the rest to them.
#include "datastorage/DataChannel.h"
#include "datastorage/Region.h"
#include "datastorage/simd/NormalPixelsAvx512.h"

#include <array>
#include <memory>

namespace Veltrin::Document::Detail {

using DataStorage::DataChannel;

class NormalPixelTiles {
public:
    struct Channels {
        Simd::BlendModeId mode = Simd::BlendModeId::Normal;
        int colours = 0;
        std::array<DataStorage::DataChannel*, 4> out{};
        std::array<const DataStorage::DataChannel*, 4> x1{};
        std::array<const DataStorage::DataChannel*, 4> x2{};
        const DataStorage::DataChannel* a1 = nullptr;
        const DataStorage::DataChannel* a2 = nullptr;
        DataStorage::DataChannel* outAlpha = nullptr; // null: no alpha pass
    };

    // Null unless the call qualifies: SIMD level 2, one to four colour
    // channels and the alphas all of one sample type, x2 at layerOffset and a2 at
    // alphaOffset on the tile grid, no output read as any other input, and
    // an opacity that the colour and alpha passes both apply as it is
    // (sameOpacity: 1, or one that the colour family does not round to
    // none or full). The colour passes are those of c.mode's family, not
    // inverted.
    static std::unique_ptr<NormalPixelTiles> make(const Channels& c, const IPoint& layerOffset,
                                                  const IPoint& alphaOffset, float opacity, bool sameOpacity);

    // The whole tile (tx, ty) when rect covers it and no input tile is
    // uniform; false (nothing written) otherwise.
    bool operator()(int tx, int ty, const IRect& rect);

private:
    NormalPixelTiles(const Channels& c, const IPoint& layerOffset, const IPoint& alphaOffset, float opacity);
    // Pins the input tiles of (tx, ty) in set s: x1 of each colour, a1, x2 of
    // each colour, a2.
    void pinInputs(int s, int tx, int ty);
    // The offset in tiles of input k (output tile minus input tile).
    IPoint tilesOffset(int k) const;
    void unpinInputs();

    Channels ch_;
    IPoint layerTiles_, alphaTiles_; // the offsets in tiles
    float opacity_;
    void (*walk_)(const Simd::Avx2::NormalPixels&, int, float);
    int type_; // the sample code of every plane
    // Two sets of input cursors: the current tile's, and the next tile's,
    // pinned and on their way into the cache while the current one is
    // computed.
    DataChannel::TileReadOnly read_[2][10];
    int current_ = 0;
    IPoint ahead_{-1, -1}; // the tile of set current_ pinned ahead
};

} // namespace Veltrin::Document::Detail
