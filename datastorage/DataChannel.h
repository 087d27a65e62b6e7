#pragma once
// One channel of an image: a width x height array of one element type, kept
// as a row-major grid of shared 64 x 64 tiles with copy-on-write. Elements
// are reached only through the cursors TileReadOnly and TileReadWrite.
#include "datastorage/ChannelTypes.h"
#include "datastorage/Geometry.h"
#include "datastorage/RefCounted.h"
#include "datastorage/Region.h"
#include "datastorage/Tile.h"
#include "datastorage/TileTable.h"

#include <atomic>
#include <vector>

namespace Veltrin::DataStorage {

class DataChannel : public RefCounted<MultiThreadedLocks>, public Tagged {
public:
    using Tile = DataChannelTile;
    using ptr_t = RefPtr<DataChannel>;
    class TileReadOnly;
    class TileReadWrite;

    DataChannel() = default;
    // All elements zero (every slot holds the cached zero tile).
    // Throws std::runtime_error for type 0.
    DataChannel(ISize size, ChannelType type);
    // Shares every tile of the source; no element is copied.
    DataChannel(const DataChannel& other);
    // Copy converted to another type (uniform tiles stay constant tiles).
    DataChannel(const DataChannel& other, ChannelType type);
    DataChannel(DataChannel&& other) noexcept;
    DataChannel& operator=(const DataChannel& other);
    DataChannel& operator=(DataChannel&& other) noexcept;
    ~DataChannel() override;

    // Exchanges contents; tags and reference counts stay with their objects.
    void swap(DataChannel& other) noexcept;

    ChannelType type() const { return type_; }
    int elementSize() const { return elementSize_; }
    ISize size() const { return size_; }
    int width() const { return size_.width; }
    int height() const { return size_.height; }
    IRect rect() const { return {0, 0, size_.width, size_.height}; }
    int tilesAcross() const { return tilesAcross_; }
    int tilesDown() const { return tilesDown_; }
    int tileCount() const { return int(tiles_.size()); }
    bool isValidTile(int n) const { return unsigned(n) < unsigned(tiles_.size()); }
    int tileNumber(int tx, int ty) const { return ty * tilesAcross_ + tx; }
    // The tile's rectangle limited to the channel.
    IRect tileRect(int n) const;

    // Tile slot operations (n must be a valid tile number).
    void setTileValue(int n, const void* value);
    void tileValue(int n, void* dst) const;
    bool isTileUniform(int n) const;
    void shareTile(int n, const DataChannel& source, int m);
    // The tile object in slot n (identity only; settles it first).
    const Tile* tileAt(int n) const;
    // The tile objects of slots first to first + count - 1 (all valid), for
    // a cache prefetch only (a slot may change at any time after), read
    // under one hold of the lock. Walks over many tiles otherwise wait on
    // each tile object's first touch.
    void tilesForPrefetch(int first, int count, const void** out) const noexcept;
    // Pins tiles first to first + count - 1 (all valid) for reading, each
    // settled as a cursor's pin would, under one hold of the lock: a walk over
    // a band of tiles pins the run at once. uniform[k] tells whether tiles[k]
    // is Uniform. Each pin is handed to a cursor (TileReadOnly::adopt) or
    // given back with Tile::unpin(Tile::Read).
    void pinRunForReading(int first, int count, Tile** tiles, bool* uniform) const;

    // New size; with keepContent the common tiles are kept in place and every
    // element outside the old content reads zero.
    void resize(ISize size, bool keepContent);

    // Uniformity queries: whether all elements are equal, and their value.
    bool isUniform(const IRect& r, void* value = nullptr) const;
    bool isUniform(const IRegion& region, void* value = nullptr) const;
    bool isUniform(void* value = nullptr) const;

    // Fills the rectangle (clipped) with the value (elementSize bytes; null: zero).
    void fill(const IRect& r, const void* value);
    // Fills with the type's maximum; std::logic_error for user types.
    void fillRectMax(const IRect& r);

    // Copies a rectangle of src so that its top-left lands at dstPos,
    // converting the element type when the types differ.
    static void copyRect(DataChannel& dst, const DataChannel& src, const IRect& srcRect, IPoint dstPos);
    static void copyRegion(DataChannel& dst, const DataChannel& src, const IRegion& region, IPoint offset);
    // Bounding box of the non-zero elements inside r (clipped). Nothing found:
    // the clipped rectangle with its sides swapped (empty); an empty clipped
    // rectangle or a user type: (0, 0, 0, 0). NaN counts, -0.0 does not.
    IRect contentBounds(const IRect& r) const;

    // Adds to region the tiles in which a and b hold different tile objects.
    static void addChangedTiles(const DataChannel& a, const DataChannel& b, IRegion& region);

private:
    friend class TileReadOnly;
    friend class TileReadWrite;
    // Scoped hold of the channel's one-byte spin lock.
    class Lock {
    public:
        explicit Lock(const DataChannel& c) : c_(c) { c_.lock(); }
        ~Lock() { c_.unlock(); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        const DataChannel& c_;
    };

    void lock() const noexcept;
    void unlock() const noexcept;
    // Under the lock: resolves Unchecked and swaps a just-uniform tile for the
    // cached constant tile. Returns the tile's state.
    int settleLocked(int n) const;
    void fillTiles(const IRect& r, const void* value);

    ChannelType type_ = kTypeU8;
    int elementSize_ = 1;
    ISize size_;
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
    // Shared block-wise with copies; settling may swap a slot, hence mutable.
    mutable TileTable tiles_;
    mutable std::atomic<uint8_t> lock_{0};
};

// Pins one tile of a channel for reading.
class DataChannel::TileReadOnly {
public:
    TileReadOnly() = default;
    explicit TileReadOnly(const DataChannel* channel, int n = -1);
    explicit TileReadOnly(const DataChannel& channel, int n = -1) : TileReadOnly(&channel, n) {}
    TileReadOnly(const TileReadOnly& other);
    TileReadOnly& operator=(const TileReadOnly& other);
    ~TileReadOnly();

    void switchTo(int n);
    void switchTo(IPoint p);
    // Re-targets to another channel, with no tile.
    void reset(const DataChannel* channel);
    // Takes over a read pin held on tile n of the cursor's channel (from
    // pinRunForReading), letting go of its own.
    void adopt(int n, Tile* pinned);

    int tileNum() const { return tNum_; }
    const uint8_t* data() const { return data_; }
    template <class T>
    const T* ptr() const
    {
        return reinterpret_cast<const T*>(data_);
    }
    Tile* tile() const { return tile_; }
    const DataChannel* channel() const { return channel_; }
    // Whether the pinned tile is Uniform (settles it; false without a tile).
    bool isUniform() const { return tile_ && tile_->settle() != 0; }
    // The pinned tile's value; meant for a uniform tile.
    void value(void* dst) const;

private:
    void pinTile(int n);
    void unpinTile();

    const DataChannel* channel_ = nullptr;
    int tNum_ = -1;
    const uint8_t* data_ = nullptr;
    Tile* tile_ = nullptr;
};

// Pins one tile for writing: makes it private to the channel's slot first and
// re-checks its uniformity when it lets go.
class DataChannel::TileReadWrite {
public:
    TileReadWrite() = default;
    // checkMode 1: full uniformity test on release; 0: quick probe.
    explicit TileReadWrite(DataChannel* channel, int n = -1, int checkMode = 0);
    explicit TileReadWrite(DataChannel& channel, int n = -1, int checkMode = 0)
        : TileReadWrite(&channel, n, checkMode)
    {}
    TileReadWrite(const TileReadWrite& other);
    TileReadWrite& operator=(const TileReadWrite& other);
    ~TileReadWrite();

    void switchTo(int n);
    void switchTo(IPoint p);
    // Like switchTo, for a caller that writes every element of the tile: a
    // shared tile is replaced by a new one without copying its elements.
    void switchToOverwrite(int n);
    // Like switchTo, for a caller whose own read cursors hold `pins` read pins
    // on `pinned` and read each element only at the place it writes it, before
    // writing it: those pins alone do not make it copy the tile. Any other
    // holder or reader still does.
    void switchToInPlace(int n, const Tile* pinned, int pins);
    void reset(DataChannel* channel);
    // Lets go of the tile now (the release rule); the cursor becomes empty.
    void release();

    // For a walk that writes every element of a run of whole tiles: each of
    // cursors[0..count) switched to overwrite tile tiles[k] of channel (-1:
    // left empty), under one hold of the channel's lock.
    static void overwriteRun(DataChannel* channel, TileReadWrite* cursors, const int* tiles, int count);
    // The same keeping the elements, as switchTo(tiles[k]) of each cursor:
    // the releases under one hold of the lock, then the pins under another.
    // A walk on several threads over one channel takes its lock twice per
    // run instead of twice per tile.
    static void switchRun(DataChannel* channel, TileReadWrite* cursors, const int* tiles, int count);
    // release() of cursors[0..count) (all on one channel, or empty) under
    // one hold of its lock: after a run of kernels, one wait for their
    // stores instead of one per tile.
    static void releaseRun(TileReadWrite* cursors, int count);

    int tileNum() const { return tNum_; }
    uint8_t* data() const { return data_; }
    template <class T>
    T* ptr() const
    {
        return reinterpret_cast<T*>(data_);
    }
    Tile* tile() const { return tile_; }
    DataChannel* channel() const { return channel_; }
    int checkMode() const { return checkMode_; }

private:
    void pinTile(int n, bool keepElements = true, const Tile* pinned = nullptr, int pins = 0);
    void pinLocked(int n, bool keepElements, const Tile* pinned, int pins);
    static void pinRun(DataChannel* channel, TileReadWrite* cursors, const int* tiles, int count, bool keepElements);
    void makePrivateLocked(bool keepElements, const Tile* pinned, int pins);
    // The release rule under the channel's lock, for a cursor holding a
    // tile; a tile taken out of its slot goes to dropped.
    void releaseLocked(TileRef& dropped);

    DataChannel* channel_ = nullptr;
    int tNum_ = -1;
    uint8_t* data_ = nullptr;
    Tile* tile_ = nullptr;
    int checkMode_ = 0;
};

// A tile with its four neighbours: 0 centre, 1 above, 2 left, 3 right, 4 below.
class TileReadOnlyArray5 {
public:
    explicit TileReadOnlyArray5(const DataChannel& channel);
    void switchTo(IPoint p);
    void clear();
    const DataChannel::TileReadOnly& operator[](int i) const { return cursors_[i]; }
    IPoint position() const { return pos_; }

private:
    const DataChannel* channel_;
    DataChannel::TileReadOnly cursors_[5];
    IPoint pos_{-1, -1};
};

// The same-size rectangle copy behind copyRect, after clipping: D (inside dst)
// receives the elements of D translated by -offset (inside src), src != dst.
void copyClippedRect(DataChannel& dst, const DataChannel& src, const IRect& D, IPoint offset);

// Copies a rectangle to or from a packed buffer (row j at byte j * stride).
// The rectangle is clipped to the channel; the buffer keeps its mapping to
// the asked rectangle, so clipped-away parts of the buffer are not touched.
void getData(const DataChannel& channel, const IRect& r, void* buffer, unsigned stride);
void setData(DataChannel& channel, const IRect& r, const void* buffer, unsigned stride);

// The maximum value of a numeric type as an element (255, 65535, 1.0f, 1.0).
// Returns false for user types.
bool typeMaxValue(ChannelType type, void* dst);

} // namespace Veltrin::DataStorage
