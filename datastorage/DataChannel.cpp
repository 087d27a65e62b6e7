/*
 * Keeps a channel's elements in a table of shared 64 x 64 tiles and hands them out through pinning
 * cursors. A slot is changed under the channel's spin lock: a write pin first makes the tile
 * private to its slot, and the last writer's release tests or probes whether the elements became
 * equal, so that constant tiles fall back to one cached object. Settling finishes a postponed
 * test, which is why even const queries may swap a slot. Tiles taken out of a slot are mostly held
 * in a local reference declared before the lock, so they are dropped after it is let go.
 */
#include "datastorage/DataChannel.h"

#include "datastorage/ConstantTileCache.h"
#include "datastorage/ConvertSamples.h"
#include "datastorage/Log.h"
#include "datastorage/SpinFlag.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace Veltrin::DataStorage {

void DataChannel::lock() const noexcept { acquireSpinFlag(lock_); }

void DataChannel::unlock() const noexcept { releaseSpinFlag(lock_); }

// The caller holds the lock, because a const query may replace the slot here. A tile pointer read
// before the call may therefore be out of date; read the slot again afterwards.
int DataChannel::settleLocked(int n) const
{
    const int s = tiles_[std::size_t(n)]->settle();
    if (s == 3) {
        // Once per tile: the slot (made private when its block is shared)
        // takes the cached constant tile.
        ConstantTileCache::shareTile(tiles_.forChange(std::size_t(n)), elementSize_);
        return TileUniform;
    }
    return s;
}

DataChannel::DataChannel(ISize size, ChannelType type) : type_(type), elementSize_(elementSizeOf(type)), size_(size)
{
    if (type == 0)
        throw std::runtime_error("DataChannel with element size = 0");
    if (type < -4 || type > 255)
        throw std::runtime_error("DataChannel with unsupported channel type");
    if (size.width < 0 || size.height < 0)
        throw std::runtime_error("DataChannel with negative size");
    // In 64 bits: a side near the int limit overflows width + 63. Tile
    // numbers are ints, so a channel of more tiles could never be walked;
    // its table alone would take gigabytes, so it counts as memory that
    // cannot be had.
    const std::int64_t across = (std::int64_t(size.width) + 63) / 64;
    // Rounds up: a side of 65 gives (65 + 63) / 64 = 2 tiles, 64 gives 1 and 0 gives none.
    const std::int64_t down = (std::int64_t(size.height) + 63) / 64;
    // The product cannot overflow: a side has at most 2^25 tiles, so the product stays within
    // 2^50.
    if (across * down > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    tilesAcross_ = int(across);
    tilesDown_ = int(down);
    const std::size_t count = std::size_t(across * down);
    // With an empty table no tile number is valid, so cursors on such a channel stay empty.
    if (count == 0)
        return;
    TileRef zero;
    ConstantTileCache::getTile(zero, elementSize_, nullptr);
    // One zero tile fills all the slots, so a new channel costs its table and no elements until
    // something is written.
    TileTable(count, zero.get()).swap(tiles_);
}

DataChannel::DataChannel(const DataChannel& other)
    : RefCounted(), Tagged(), type_(other.type_), elementSize_(other.elementSize_), size_(other.size_),
      tilesAcross_(other.tilesAcross_), tilesDown_(other.tilesDown_)
{
    // Only the table needs the lock: settling can swap slots of a channel that others merely read.
    // The reference count and tag start fresh instead of being copied.
    Lock l(other);
    tiles_ = other.tiles_;
}

// Starts from the all-zero channel of the new type and then replaces its tiles one by one.
DataChannel::DataChannel(const DataChannel& other, ChannelType type) : DataChannel(other.size_, type)
{
    if (type == other.type_) {
        DataChannel copy(other);
        swap(copy);
        return;
    }
    // A refused pair logs once and leaves the all-zero channel.
    if (!canConvertSamples(type, other.type_)) {
        ConvertSamples(nullptr, nullptr, type, other.type_, 0);
        return;
    }
    for (int n = 0; n < tileCount(); ++n) {
        TileReadOnly src(other, n);
        // One converted element stands for the whole tile, so a constant tile stays constant and
        // no 4096 elements are written.
        if (src.isUniform()) {
            alignas(16) uint8_t v[256], c[256];
            src.value(v);
            ConvertSamples(c, v, type_, other.type_, 1);
            setTileValue(n, c);
            continue;
        }
        {
            Lock l(*this);
            tiles_.forChange(std::size_t(n)).reset(Tile::create(elementSize_, false));
        }
        // The slot was just given its own new tile, so this pin need not copy the shared zero
        // tile. The cursor lets go at the end of each pass, which probes the result for
        // uniformity.
        TileReadWrite dst(*this, n, 0);
        ConvertSamples(dst.data(), src.data(), type_, other.type_, kTileElements);
    }
}

// Swaps with the default members, so the source is left as an empty 8-bit channel without tiles.
DataChannel::DataChannel(DataChannel&& other) noexcept : RefCounted(), Tagged() { swap(other); }

// The copy is made first: if it throws, this channel is unchanged. The old tiles go with the local
// copy, after swap has let go of both locks.
DataChannel& DataChannel::operator=(const DataChannel& other)
{
    if (this != &other) {
        DataChannel copy(other);
        swap(copy);
    }
    return *this;
}

// The source receives this channel's former content; it is not emptied.
DataChannel& DataChannel::operator=(DataChannel&& other) noexcept
{
    swap(other);
    return *this;
}

DataChannel::~DataChannel() { tiles_.clear(); }

void DataChannel::swap(DataChannel& other) noexcept
{
    // Needed, not just quicker: locking the same channel twice would wait on its own spin lock for
    // ever.
    if (this == &other)
        return;
    Lock a(*this);
    Lock b(other);
    std::swap(type_, other.type_);
    std::swap(elementSize_, other.elementSize_);
    std::swap(size_, other.size_);
    std::swap(tilesAcross_, other.tilesAcross_);
    std::swap(tilesDown_, other.tilesDown_);
    tiles_.swap(other.tiles_);
}

IRect DataChannel::tileRect(int n) const
{
    // The max avoids a division by zero on an empty channel. With a width of 100, tile 1 spans x
    // 64 to 100, not 128.
    const int tx = n % std::max(tilesAcross_, 1), ty = n / std::max(tilesAcross_, 1);
    // The last tile of a side near the int limit ends beyond it.
    return IRect{tx * 64, ty * 64, int(std::min<std::int64_t>(std::int64_t(tx) * 64 + 64, size_.width)),
                 int(std::min<std::int64_t>(std::int64_t(ty) * 64 + 64, size_.height))};
}

void DataChannel::setTileValue(int n, const void* value)
{
    // Declared before the lock so that it is destroyed after it. The cache lookup also stays
    // outside the lock.
    TileRef t;
    ConstantTileCache::getTile(t, elementSize_, value);
    Lock l(*this);
    tiles_.forChange(std::size_t(n)).swap(t); // the old tile is dropped after the lock
}

void DataChannel::tileValue(int n, void* dst) const
{
    Lock l(*this);
    settleLocked(n);
    tiles_[std::size_t(n)]->value(dst);
}

bool DataChannel::isTileUniform(int n) const
{
    Lock l(*this);
    return settleLocked(n) == TileUniform;
}

// The pointer carries no pin and no reference, so use it to compare and not to read elements.
// Settling first means a tile just found constant is compared as its cached object.
const DataChannel::Tile* DataChannel::tileAt(int n) const
{
    Lock l(*this);
    settleLocked(n);
    return tiles_[std::size_t(n)].get();
}

void DataChannel::tilesForPrefetch(int first, int count, const void** out) const noexcept
{
    // Nothing is settled here: that would touch the very records the caller wants to prefetch.
    Lock l(*this);
    for (int k = 0; k < count; ++k)
        out[k] = tiles_[std::size_t(first + k)].get();
}

void DataChannel::pinRunForReading(int first, int count, Tile** tiles, bool* uniform) const
{
    Lock l(*this);
    // The records first, all together: each pin below waits for its own.
    for (int k = 0; k < count; ++k)
        __builtin_prefetch(tiles_[std::size_t(first + k)].get(), 1);
    for (int k = 0; k < count; ++k) {
        uniform[k] = settleLocked(first + k) == TileUniform;
        // Read after settling, which may have put the cached constant tile into this slot.
        Tile* t = tiles_[std::size_t(first + k)].get();
        // Pinned under the lock that writers also take to pin, so a later writer sees this reader
        // and copies the tile instead of writing into it.
        t->pin(Tile::Read);
        tiles[k] = t;
    }
}

void DataChannel::shareTile(int n, const DataChannel& source, int m)
{
    // Holds the replaced tile until both locks are gone.
    TileRef old;
    {
        Lock a(*this);
        if (&source != this) {
            Lock b(source);
            source.settleLocked(m);
            old = tiles_[std::size_t(n)];
            tiles_.forChange(std::size_t(n)) = source.tiles_[std::size_t(m)];
        } else {
            // The same channel needs its own branch, since its lock is already held and cannot be
            // taken twice.
            settleLocked(m);
            old = tiles_[std::size_t(n)];
            TileRef& slot = tiles_.forChange(std::size_t(n));
            // Slot m is read after forChange, hence from the table's current block even when both
            // slots lie in the same one.
            slot = tiles_[std::size_t(m)];
        }
    }
}

void DataChannel::resize(ISize newSize, bool keepContent)
{
    // Built before anything changes, so a refused size throws and leaves this channel as it was.
    DataChannel n(newSize, type_);
    const ISize old = size_;
    if (keepContent) {
        Lock l(*this);
        const int across = std::min(tilesAcross_, n.tilesAcross_);
        const int down = std::min(tilesDown_, n.tilesDown_);
        for (int ty = 0; ty < down; ++ty)
            for (int tx = 0; tx < across; ++tx) {
                // Tiles are matched by position, not by number: tile (0, 1) is number 3 in a grid
                // 3 across but number 5 in one 5 across.
                const int src = tileNumber(tx, ty);
                settleLocked(src);
                n.tiles_.forChange(std::size_t(n.tileNumber(tx, ty))) = tiles_[std::size_t(src)];
            }
    }
    // The lock above has ended by now, as swap takes it again. The old table leaves with n.
    swap(n);
    if (keepContent) {
        // Kept edge tiles may hold stale elements beyond the old edge: the
        // grown area must read zero.
        fill(IRect{old.width, 0, size_.width, size_.height}, nullptr);
        // Growing 100 x 100 to 200 x 150, the first fill clears x from 100 to 200 over all rows,
        // and this one clears rows 100 to 150.
        fill(IRect{0, old.height, size_.width, size_.height}, nullptr);
    }
}

// The wider types are written with memcpy, so dst may be a plain byte buffer without their
// alignment.
bool typeMaxValue(ChannelType type, void* dst)
{
    switch (type) {
    case kTypeU8: *static_cast<uint8_t*>(dst) = 255; return true;
    case kTypeU16: {
        const uint16_t v = 65535;
        std::memcpy(dst, &v, 2);
        return true;
    }
    case kTypeFloat: {
        const float v = 1.0f;
        std::memcpy(dst, &v, 4);
        return true;
    }
    case kTypeDouble: {
        const double v = 1.0;
        std::memcpy(dst, &v, 8);
        return true;
    }
    default: return false;
    }
}

// ---- read cursor ----

DataChannel::TileReadOnly::TileReadOnly(const DataChannel* channel, int n) : channel_(channel) { pinTile(n); }

DataChannel::TileReadOnly::TileReadOnly(const TileReadOnly& o)
    : channel_(o.channel_), tNum_(o.tNum_), data_(o.data_), tile_(o.tile_)
{
    // A copy holds a pin of its own, so either cursor may let go first.
    if (tile_)
        tile_->pin(Tile::Read);
}

DataChannel::TileReadOnly& DataChannel::TileReadOnly::operator=(const TileReadOnly& o)
{
    // The new pin comes before the old one is given back, so assigning a cursor to itself or to
    // one on the same tile never leaves the tile unpinned in between.
    if (o.tile_)
        o.tile_->pin(Tile::Read);
    Tile* old = tile_;
    channel_ = o.channel_;
    tNum_ = o.tNum_;
    data_ = o.data_;
    tile_ = o.tile_;
    if (old)
        old->unpin(Tile::Read);
    return *this;
}

DataChannel::TileReadOnly::~TileReadOnly() { unpinTile(); }

void DataChannel::TileReadOnly::unpinTile()
{
    if (tile_)
        tile_->unpin(Tile::Read);
    tile_ = nullptr;
    data_ = nullptr;
}

void DataChannel::TileReadOnly::pinTile(int n)
{
    // The unsigned comparison in isValidTile also rejects negative numbers, so -1 is the usual way
    // to ask for no tile.
    if (!channel_ || !channel_->isValidTile(n)) {
        tNum_ = -1; // out of range: an empty cursor
        return;
    }
    tNum_ = n;
    Lock l(*channel_);
    channel_->settleLocked(n);
    tile_ = channel_->tiles_[std::size_t(n)].get();
    tile_->pin(Tile::Read);
    data_ = tile_->data();
}

void DataChannel::TileReadOnly::switchTo(int n)
{
    // Staying on the same number keeps the tile pinned earlier, even if the slot has since been
    // given another. Switch to -1 first to see the slot's present tile.
    if (n == tNum_)
        return;
    unpinTile();
    if (n != -1 && (!channel_ || !channel_->isValidTile(n))) {
        qCDebug(dsLoggingCategory(),
                "DataChannel::TileReadOnly::switchTo() -- tNum_ = %d, tileNum = %d, size = %ld\n", tNum_, n,
                long(channel_ ? channel_->tiles_.size() : 0));
        n = -1;
    }
    pinTile(n);
}

void DataChannel::TileReadOnly::switchTo(IPoint p) { switchTo(channel_ ? channel_->tilesAcross_ * p.y + p.x : -1); }

void DataChannel::TileReadOnly::reset(const DataChannel* channel) { *this = TileReadOnly(channel, -1); }

// The pin changes hands and is not counted again; the destructor or the next switch gives it back.
// The caller must pass the tile's own number, as nothing checks it.
void DataChannel::TileReadOnly::adopt(int n, Tile* pinned)
{
    unpinTile();
    tNum_ = n;
    tile_ = pinned;
    data_ = pinned->data();
}

void DataChannel::TileReadOnly::value(void* dst) const
{
    // Without a tile dst is left untouched.
    if (tile_)
        tile_->value(dst);
}

// ---- write cursor ----

DataChannel::TileReadWrite::TileReadWrite(DataChannel* channel, int n, int checkMode)
    : channel_(channel), checkMode_(checkMode)
{
    pinTile(n);
}

DataChannel::TileReadWrite::TileReadWrite(const TileReadWrite& o)
    : channel_(o.channel_), tNum_(o.tNum_), data_(o.data_), tile_(o.tile_), checkMode_(o.checkMode_)
{
    // Both cursors now count as writers, and only the last to let go applies the uniformity test.
    if (tile_)
        tile_->pin(Tile::Write);
}

DataChannel::TileReadWrite& DataChannel::TileReadWrite::operator=(const TileReadWrite& o)
{
    if (this == &o)
        return *this;
    if (o.tile_)
        o.tile_->pin(Tile::Write);
    // A temporary cursor takes over the present pin, so the old tile goes through the full release
    // rule, under the lock of its own channel.
    TileReadWrite old;
    old.channel_ = channel_;
    old.tNum_ = tNum_;
    old.data_ = data_;
    old.tile_ = tile_;
    old.checkMode_ = checkMode_;
    channel_ = o.channel_;
    tNum_ = o.tNum_;
    data_ = o.data_;
    tile_ = o.tile_;
    checkMode_ = o.checkMode_;
    old.release();
    return *this;
}

DataChannel::TileReadWrite::~TileReadWrite() { release(); }

void DataChannel::TileReadWrite::pinTile(int n, bool keepElements, const Tile* pinned, int pins)
{
    if (!channel_ || !channel_->isValidTile(n)) {
        tNum_ = -1; // out of range: an empty cursor
        return;
    }
    Lock l(*channel_);
    pinLocked(n, keepElements, pinned, pins);
}

void DataChannel::TileReadWrite::pinLocked(int n, bool keepElements, const Tile* pinned, int pins)
{
    tNum_ = n;
    tile_ = channel_->tiles_.forChange(std::size_t(n)).get();
    // Pinned before the privacy check, which gives this pin back if it moves the cursor to a copy.
    tile_->pin(Tile::Write);
    makePrivateLocked(keepElements, pinned, pins);
}

void DataChannel::TileReadWrite::pinRun(DataChannel* channel, TileReadWrite* cursors, const int* tiles, int count,
                                        bool keepElements)
{
    // Must come before the channel is changed and before the lock below: the old pins belong to
    // the cursors' old channel, and releaseRun takes that channel's lock itself.
    releaseRun(cursors, count);
    for (int k = 0; k < count; ++k)
        cursors[k].channel_ = channel;
    if (!channel)
        return;
    Lock l(*channel);
    // The records first, all together: each pin below waits for its own.
    for (int k = 0; k < count; ++k)
        if (channel->isValidTile(tiles[k]))
            __builtin_prefetch(channel->tiles_[std::size_t(tiles[k])].get(), 1);
    for (int k = 0; k < count; ++k)
        if (channel->isValidTile(tiles[k]))
            cursors[k].pinLocked(tiles[k], keepElements, nullptr, 0);
}

void DataChannel::TileReadWrite::overwriteRun(DataChannel* channel, TileReadWrite* cursors, const int* tiles,
                                              int count)
{
    pinRun(channel, cursors, tiles, count, false);
}

void DataChannel::TileReadWrite::switchRun(DataChannel* channel, TileReadWrite* cursors, const int* tiles, int count)
{
    pinRun(channel, cursors, tiles, count, true);
}

void DataChannel::TileReadWrite::releaseRun(TileReadWrite* cursors, int count)
{
    // A group of cursors at a time, so that the tiles taken out of their
    // slots are dropped after the lock with no allocation.
    constexpr int kGroup = 32;
    // 70 cursors go in groups of 32, 32 and 6, each under its own hold of the lock.
    for (int from = 0; from < count; from += kGroup) {
        const int to = std::min(count, from + kGroup);
        DataChannel* ch = nullptr;
        // The first cursor with a tile names the channel to lock for the whole group, which is why
        // the cursors must not mix channels.
        for (int k = from; k < to && !ch; ++k)
            ch = cursors[k].tile_ ? cursors[k].channel_ : nullptr;
        if (!ch)
            continue;
        TileRef dropped[kGroup];
        Lock l(*ch);
        for (int k = from; k < to; ++k)
            if (cursors[k].tile_)
                cursors[k].releaseLocked(dropped[k - from]);
    }
}

void DataChannel::TileReadWrite::makePrivateLocked(bool keepElements, const Tile* pinned, int pins)
{
    // forChange also separates the table block from channel copies that share it, so the new tile
    // shows up in this channel alone.
    TileRef& slot = channel_->tiles_.forChange(std::size_t(tNum_));
    Tile* t = slot.get();
    // Copy when another holder shares the tile, and also when a reader has it
    // pinned: a pinned reader must never see in-place writes, unless it is
    // the writer's own and reads each element before it is written.
    if (t->sharedForWriting(t == pinned ? pins : 0)) {
        // When only a reader's pin forced the copy, the slot may hold the last reference; this one
        // keeps the old tile alive for the memcpy and the unpin after the slot is reset.
        TileRef keep(t);
        Tile* copy = Tile::create(channel_->elementSize_, false);
        slot.reset(copy);
        copy->pin(Tile::Write);
        // Shifting by 12 multiplies by the 4096 elements of a tile: 4-byte elements make 16384
        // bytes. When the caller overwrites everything, the new tile's content is not to be read.
        if (keepElements)
            std::memcpy(copy->data(), t->data(), std::size_t(channel_->elementSize_) << 12);
        t->unpin(Tile::Write);
        t = copy;
    }
    // Varied while it is written, so nobody takes the tile for constant; the release decides
    // again.
    t->setState(TileVaried);
    tile_ = t;
    data_ = t->data();
}

void DataChannel::TileReadWrite::switchTo(int n)
{
    if (n == tNum_)
        return;
    release();
    if (n != -1 && (!channel_ || !channel_->isValidTile(n))) {
        qCDebug(dsLoggingCategory(),
                "DataChannel::TileReadWrite::switchTo() -- tNum_ = %d, tileNum = %d, size = %ld\n", tNum_, n,
                long(channel_ ? channel_->tiles_.size() : 0));
        n = -1;
    }
    pinTile(n);
}

void DataChannel::TileReadWrite::switchToOverwrite(int n)
{
    // Unlike switchTo, there is no early return for the same number: the tile is released and
    // pinned again.
    release();
    pinTile(channel_ && channel_->isValidTile(n) ? n : -1, false);
}

// The pins are excused only if the slot still holds that very tile; if it was replaced meanwhile,
// the ordinary sharing rule applies.
void DataChannel::TileReadWrite::switchToInPlace(int n, const Tile* pinned, int pins)
{
    release();
    pinTile(channel_ && channel_->isValidTile(n) ? n : -1, true, pinned, pins);
}

void DataChannel::TileReadWrite::switchTo(IPoint p) { switchTo(channel_ ? channel_->tilesAcross_ * p.y + p.x : -1); }

// The cursor also returns to check mode 0, whatever mode it was built with.
void DataChannel::TileReadWrite::reset(DataChannel* channel) { *this = TileReadWrite(channel, -1, 0); }

// It locks the channel through a plain pointer, so a cursor holding a tile must not outlive its
// channel.
void DataChannel::TileReadWrite::release()
{
    if (!tile_)
        return;
    TileRef dropped; // dropped after the lock
    // Decided under the channel's lock: writers pin under it as well, so no
    // second writer can pin this tile between the count below and a swap of
    // the slot, and none writes into it while its elements are checked.
    // Checked outside, a writer that pinned meanwhile would keep writing into
    // a tile the slot no longer holds, and its writes would be lost.
    Lock l(*channel_);
    releaseLocked(dropped);
}

void DataChannel::TileReadWrite::releaseLocked(TileRef& dropped)
{
    // The tile and number are saved because the cursor is emptied first; its channel is kept, so
    // it can be switched again.
    Tile* t = tile_;
    const int n = tNum_;
    tile_ = nullptr;
    data_ = nullptr;
    tNum_ = -1; // an empty cursor from here on
    DataChannel& ch = *channel_;
    const int es = ch.elementSize_;
    const int tx = n % ch.tilesAcross_;
    const int ty = n / ch.tilesAcross_;
    // Width 100 leaves 36 columns in the last tile, so that tile is an edge; width 128 leaves no
    // remainder and has no edge column.
    const bool edge = (tx == ch.tilesAcross_ - 1 && ch.size_.width % 64 != 0) ||
                      (ty == ch.tilesDown_ - 1 && ch.size_.height % 64 != 0);
    // Other cursors still write into this tile; the last of them does the testing.
    if (t->writers() != 1) {
        t->unpin(Tile::Write);
        return;
    }
    // Read-only: forChange below unshares the slot's block only when it changes.
    const Tile* held = ch.tiles_[std::size_t(n)].get();
    if (edge) {
        const IRect inside{tx * 64, ty * 64, std::min(ch.size_.width, tx * 64 + 64),
                           std::min(ch.size_.height, ty * 64 + 64)};
        // Only elements inside the channel are compared, in either check mode, since those beyond
        // the edge may be stale. If the slot was given another tile meanwhile, that newer one must
        // stay.
        if (held == t && t->isUniformRect(es, inside)) {
            alignas(16) uint8_t value[256];
            // The tile's first element lies inside the channel even for an edge tile, so it can
            // stand for the value.
            std::memcpy(value, t->data(), std::size_t(es));
            ConstantTileCache::getTile(dropped, es, value);
            ch.tiles_.forChange(std::size_t(n)).swap(dropped);
        }
    } else if (checkMode_ == 1) {
        t->setState(TileUnchecked);
        if (t->checkUniform(es)) {
            if (held == t)
                ConstantTileCache::shareTile(ch.tiles_.forChange(std::size_t(n)), es);
        } else {
            t->setState(TileVaried); // the full test has just found a difference
        }
    } else if (t->probeUniform()) {
        // The quick probe only raises the suspicion; the full test waits until someone settles the
        // tile.
        t->setState(TileUnchecked);
    }
    // Comes last: an edge tile may already be out of its slot, with dropped holding it until the
    // caller is done.
    t->unpin(Tile::Write);
}

// ---- five neighbours ----

TileReadOnlyArray5::TileReadOnlyArray5(const DataChannel& channel)
    : channel_(&channel), cursors_{DataChannel::TileReadOnly(channel), DataChannel::TileReadOnly(channel),
                                   DataChannel::TileReadOnly(channel), DataChannel::TileReadOnly(channel),
                                   DataChannel::TileReadOnly(channel)}
{}

void TileReadOnlyArray5::switchTo(IPoint p)
{
    pos_ = p;
    const int across = channel_->tilesAcross(), down = channel_->tilesDown();
    // Columns and rows are tested separately because a number alone can mislead: in a grid 4
    // across, (4, 0) would give 4, the number of tile (0, 1).
    const bool inX = p.x >= 0 && p.x < across, inY = p.y >= 0 && p.y < down;
    auto at = [&](int x, int y) { return y * across + x; };
    cursors_[0].switchTo(inX && inY ? at(p.x, p.y) : -1);
    // The centre may lie outside the grid while a neighbour is inside: for (-1, 0) only the
    // right-hand cursor gets a tile, number 0.
    cursors_[1].switchTo(inX && p.y > 0 && p.y - 1 < down ? at(p.x, p.y - 1) : -1);
    cursors_[2].switchTo(p.x > 0 && p.x - 1 < across && inY ? at(p.x - 1, p.y) : -1);
    cursors_[3].switchTo(p.x + 1 >= 0 && p.x + 1 < across && inY ? at(p.x + 1, p.y) : -1);
    cursors_[4].switchTo(inX && p.y + 1 >= 0 && p.y + 1 < down ? at(p.x, p.y + 1) : -1);
}

// Lets go of the five pins but keeps the channel and the last position.
void TileReadOnlyArray5::clear()
{
    for (auto& c : cursors_)
        c.switchTo(-1);
}

} // namespace Veltrin::DataStorage
