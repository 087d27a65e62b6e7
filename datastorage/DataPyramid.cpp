/*
 * Keeps an image as a chain of levels, each half the size of the one before, where one base level
 * holds the authoritative pixels and the others are derived from it on demand in 64-pixel tiles.
 * Writing calls invalidate, which spreads stale marks away from the base; reading calls update,
 * which walks back toward the base and rebuilds the tiles not yet marked. Channels are reference
 * counted and cloned before a write when shared. The pyramid gathers changed areas in pending_ and
 * announces them by signals carrying a transaction number.
 */
#include "datastorage/DataPyramid.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PyramidLevels.h"
#include "datastorage/SpinFlag.h"

#include <stdexcept>
#include <string>

namespace Veltrin::DataStorage {

namespace {

std::atomic<uint32_t> g_transaction{0};

using SpinGuard = PyramidSpinGuard;

// Widened outward to the 64-element tile grid.
IRect alignToTiles(const IRect& r)
{
    // For example {10, 70, 65, 128} becomes {0, 64, 128, 128}. The mask rounds negative edges down
    // too, so -1 becomes -64.
    return {r.left & ~63, r.top & ~63, (r.right + 63) & ~63, (r.bottom + 63) & ~63};
}

ISize validSize(ISize s) { return s.isEmpty() ? ISize{64, 64} : s; }

PixelFormat singlePair(ChannelId id, ChannelType type)
{
    PixelFormat f;
    f.append(id, type);
    return f;
}

bool validId(ChannelId id) { return id >= 1 && id < DataPyramidLevel::kSlots; }

[[noreturn]] void formatError(const std::string& what) { throw std::invalid_argument("DataPyramid: " + what); }

} // namespace

uint32_t DataPyramidTransaction::next() noexcept
{
    // fetch_add returns the old value, so 1 is added to get this caller's own number. Relaxed
    // order is enough because the counter guards no other data.
    uint32_t t = g_transaction.fetch_add(1, std::memory_order_relaxed) + 1;
    // Zero is skipped when the counter wraps: after 0xFFFFFFFF the next number handed out is 1.
    while (t == 0)
        t = g_transaction.fetch_add(1, std::memory_order_relaxed) + 1;
    return t;
}

void DataPyramidTransaction::resetTo(uint32_t value) noexcept
{
    // The following next() returns value + 1, so resetTo(0) restarts the numbers at 1.
    g_transaction.store(value, std::memory_order_relaxed);
}

void PyramidSpinLock::lock() const noexcept { acquireSpinFlag(flag_); }

// ---------------------------------------------------------------- levels

DataPyramidLevel::DataPyramidLevel(const DataPyramidLevel& o)
    : owner_(o.owner_), size_(o.size_), tilesAcross_(o.tilesAcross_), tilesDown_(o.tilesDown_),
      levelIndex_(o.levelIndex_), changed_(o.changed_), upToDate_(o.upToDate_)
{
    // Channels are cloned, not shared, and the source stays locked meanwhile so its slots cannot
    // be replaced halfway. owner_ still names the source's pyramid until rewriteOwners runs.
    SpinGuard g(o.lock_);
    for (int i = 0; i < kSlots; ++i)
        if (o.channels_[i])
            channels_[i] = makeRef<DataChannel>(*o.channels_[i]);
}

// Being noexcept lets std::vector move levels instead of cloning their channels when it grows. No
// lock is taken, so no other thread may be using the source.
DataPyramidLevel::DataPyramidLevel(DataPyramidLevel&& o) noexcept
    : owner_(o.owner_), size_(o.size_), tilesAcross_(o.tilesAcross_), tilesDown_(o.tilesDown_),
      levelIndex_(o.levelIndex_), changed_(std::move(o.changed_)), upToDate_(std::move(o.upToDate_)),
      rebuildCount_(o.rebuildCount_)
{
    for (int i = 0; i < kSlots; ++i)
        channels_[i].swap(o.channels_[i]);
}

void DataPyramidLevel::init(DataPyramid* owner, int levelIndex, ISize size, const PixelFormat& format,
                            bool noChannels)
{
    owner_ = owner;
    levelIndex_ = levelIndex;
    size_ = size;
    // Rounded up so that a partial tile at the edge counts: a width of 65 gives 2 tiles.
    tilesAcross_ = (size.width + 63) / 64;
    tilesDown_ = (size.height + 63) / 64;
    // With noChannels the slots stay empty, for a caller that puts existing channels in them
    // afterwards.
    if (!noChannels)
        for (int i = 0; i < format.count(); ++i)
            if (format.pair(i).id != 0)
                channels_[format.pair(i).id] = makeRef<DataChannel>(size, format.pair(i).type);
    changed_ = rect();
    // Reads the owner's baseLevel_, which must therefore be set before the levels are initialised.
    resetUpToDate(owner->baseLevel_ == levelIndex);
    if (levelIndex == 0)
        owner->pending_ = changed_;
}

bool DataPyramidLevel::isBase() const { return owner_ && owner_->baseLevel_ == levelIndex_; }

void DataPyramidLevel::resetUpToDate(bool base)
{
    // The base is the source of the other levels and needs no marks, so its table is empty. Other
    // levels get one word per tile, with bit id set once that channel's tile has been built.
    if (base)
        upToDate_.clear();
    else
        upToDate_.assign(std::size_t(tilesAcross_) * std::size_t(tilesDown_), 0u);
}

bool DataPyramidLevel::isUpToDate(int tile, ChannelId id) const
{
    if (isBase())
        return true;
    // The unsigned cast turns a negative tile number into a huge one, so a single test rejects
    // both ends.
    if (!validId(id) || unsigned(tile) >= upToDate_.size())
        return false;
    return (upToDate_[std::size_t(tile)] >> unsigned(id)) & 1u;
}

void DataPyramidLevel::update(const IRect& r, ChannelId id) const
{
    // The region leaves changed_ even when the base level returns early below with nothing to
    // rebuild.
    changed_.subtract(alignToTiles(r));
    if (isBase() || !validId(id) || !channelRef(id))
        return;
    // Pixel edges become tile numbers, the end one past the last: left 70 and right 130 give
    // columns 1 and 2. The inner max keeps at least one column in the range before it is clipped
    // to the level.
    const int c0 = std::max(r.left >> 6, 0), r0 = std::max(r.top >> 6, 0);
    const int c1 = std::min(std::max((r.right + 63) >> 6, c0 + 1), tilesAcross_);
    const int r1 = std::min(std::max((r.bottom + 63) >> 6, r0 + 1), tilesDown_);
    // A true result means the tiles are dealt with; otherwise the loop below builds the unmarked
    // ones one by one.
    if (rebuildInBands(c0, r0, c1, r1, id))
        return;
    for (int row = r0; row < r1; ++row)
        for (int col = c0; col < c1; ++col)
            if (!((upToDate_[std::size_t(row * tilesAcross_ + col)] >> unsigned(id)) & 1u))
                rebuildTile(col, row, id);
}

void DataPyramidLevel::rebuildTile(int col, int row, ChannelId id) const
{
    const int base = owner_->baseLevel_;
    const bool coarser = levelIndex_ > base;
    // The source is the neighbour one step nearer the base. Its own update may step again, and
    // this recursion ends at the base, where update returns at once.
    const DataPyramidLevel& src = owner_->levels_[std::size_t(coarser ? levelIndex_ - 1 : levelIndex_ + 1)];
    const IRect D{col * 64, row * 64, std::min(col * 64 + 64, size_.width), std::min(row * 64 + 64, size_.height)};
    // A coarser tile reads twice its rectangle: {64, 0, 128, 64} comes from {128, 0, 256, 128}. A
    // finer one reads half, with right and bottom rounded up, so a right edge of 101 needs source
    // pixels up to 51. Clipping matters because doubling an odd, rounded-up size can pass the
    // source's edge.
    const IRect S = (coarser ? IRect{2 * D.left, 2 * D.top, 2 * D.right, 2 * D.bottom}
                             : IRect{D.left / 2, D.top / 2, (D.right + 1) / 2, (D.bottom + 1) / 2})
                        .intersected(src.rect());
    // No lock is held while the source is brought up to date.
    src.update(S, id);
    upToDate_[std::size_t(row * tilesAcross_ + col)] |= 1u << unsigned(id);
    SpinGuard mine(lock_);
    SpinGuard theirs(src.lock_);
    DataChannel::ptr_t& dst = channels_[id];
    const DataChannel* from = src.channels_[id].get();
    if (!dst || !from)
        return;
    // A count above 1 means someone else, such as the plane or pyramid it came from, holds this
    // channel too. Cloning first keeps their pixels unchanged.
    if (dst->refCount() > 1)
        dst = makeRef<DataChannel>(*dst);
    // Palette pixels are indexes, whose average would be an unrelated colour, so the box filter is
    // ruled out for them whatever averaging_ says.
    const bool box = !owner_->palette_ && owner_->averaging_ == 1;
    if (!coarser)
        resampleChannel(*dst, *from, D, S);
    else if (!halveUniformTile(*dst, *from, col, row, !box)) {
        if (box)
            downsampleChannel2x(*dst, *from, D, S);
        else
            downsampleChannel(*dst, *from, D, S);
    }
    ++rebuildCount_;
}

void DataPyramidLevel::invalidate(const IRect& r)
{
    if (r.isEmpty())
        return;
    // Stale marks cover whole tiles, so the region is widened to the grid and then clipped to the
    // level.
    const IRect w = alignToTiles(r).intersected(rect());
    if (w.isEmpty())
        return;
    const bool added = changed_.add(w);
    const int base = owner_->baseLevel_;
    if (levelIndex_ == base) {
        // pending_ is kept in level 0 pixels: with base 2, a right edge of 64 becomes 256.
        // Clipping is needed because level sizes round up, so 101 pixels halve to 51, which scales
        // back to 102.
        const IRect scaled{w.left << base, w.top << base, w.right << base, w.bottom << base};
        owner_->pending_.add(scaled.intersected(owner_->level0Rect()));
    }
    if (!added)
        return;
    if (levelIndex_ != base) {
        bool anyUpToDate = false;
        for (int row = w.top >> 6; row < (w.bottom + 63) >> 6; ++row)
            for (int col = w.left >> 6; col < (w.right + 63) >> 6; ++col) {
                uint32_t& word = upToDate_[std::size_t(row * tilesAcross_ + col)];
                anyUpToDate |= word != 0;
                // Clears the bits of every channel in the tile, not just the one being written.
                word = 0;
            }
        if (!anyUpToDate)
            return;
    }
    auto& levels = owner_->levels_;
    // Marks travel outward from the base: the base itself passes them both ways, a coarser level
    // only to the next coarser one and a finer level only to the next finer one.
    if (levelIndex_ >= base && levelIndex_ + 1 < int(levels.size()))
        levels[std::size_t(levelIndex_ + 1)].invalidate(
            {w.left / 2, w.top / 2, (w.right + 1) / 2, (w.bottom + 1) / 2});
    if (levelIndex_ > 0 && levelIndex_ <= base)
        levels[std::size_t(levelIndex_ - 1)].invalidate({2 * w.left, 2 * w.top, 2 * w.right, 2 * w.bottom});
}

DataChannel::ptr_t DataPyramidLevel::channelRef(ChannelId id) const
{
    if (!validId(id))
        return {};
    // The reference is counted while the lock is held, so the channel outlives a later replacement
    // of the slot.
    SpinGuard g(lock_);
    return channels_[id];
}

DataChannel* DataPyramidLevel::channel(const IRect& r, ChannelId id) const
{
    if (!validId(id))
        return nullptr;
    // A rectangle outside the level skips the update but still returns the channel, whose tiles
    // may then be stale.
    const IRect c = r.intersected(rect());
    if (!c.isEmpty())
        update(c, id);
    SpinGuard g(lock_);
    // The raw pointer holds no reference; it is good only while something keeps the channel alive.
    return channels_[id].get();
}

DataChannel* DataPyramidLevel::writableChannel(const IRect& r, ChannelId id)
{
    if (!validId(id))
        return nullptr;
    const IRect c = r.intersected(rect());
    if (!c.isEmpty()) {
        // Updating comes first so that pixels the caller leaves alone hold current values, and so
        // the region is out of changed_ before invalidate adds it again.
        update(c, id);
        invalidate(c);
    }
    SpinGuard g(lock_);
    DataChannel::ptr_t& slot = channels_[id];
    // Copy on write: a shared channel is replaced by a private clone, so pointers fetched earlier
    // may refer to the old one.
    if (slot && slot->refCount() > 1)
        slot = makeRef<DataChannel>(*slot);
    return slot.get();
}

ChannelType DataPyramidLevel::channelType(ChannelId id) const
{
    if (id < 0 || id >= kSlots)
        return 0;
    SpinGuard g(lock_);
    if (id != 0)
        return channels_[id] ? channels_[id]->type() : 0;
    // Id 0 asks for the type of the first channel present. That speaks for the whole level, since
    // create demands one common type. The result 0 means none, as real types are negative.
    for (int i = 1; i < kSlots; ++i)
        if (channels_[i])
            return channels_[i]->type();
    return 0;
}

ChannelSet DataPyramidLevel::channelSet(ChannelSet mask) const
{
    ChannelSet s = 0;
    SpinGuard g(lock_);
    for (int i = 1; i < kSlots; ++i)
        if (channels_[i])
            s |= channelBit(i);
    return s & mask;
}

int DataPyramidLevel::channelCount() const
{
    int n = 0;
    SpinGuard g(lock_);
    for (int i = 1; i < kSlots; ++i)
        n += channels_[i] ? 1 : 0;
    return n;
}

bool DataPyramidLevel::hasChannel(ChannelId id) const { return bool(channelRef(id)); }

PixelFormat DataPyramidLevel::pixelFormat(ChannelSet mask) const
{
    PixelFormat f;
    SpinGuard g(lock_);
    for (int i = 1; i < kSlots; ++i)
        if ((mask & channelBit(i)) && channels_[i])
            f.append(i, channels_[i]->type());
    return f;
}

const DataPalette::ptr_t& DataPyramidLevel::palette() const { return owner_->palette_; }

const DataPyramidLevel::ProfilePtr& DataPyramidLevel::profile() const { return owner_->profile_; }

// ---------------------------------------------------------------- pyramid

DataPyramid::DataPyramid() = default;

DataPyramid::DataPyramid(const PixelPlane& plane)
{
    // An empty plane has nothing to share, so a 64 by 64 pyramid with channels of its own is made
    // instead.
    const bool share = !plane.size().isEmpty();
    const PixelFormat format = plane.pixelFormat(kIdMask);
    create(validSize(plane.size()), format, plane.palette(), plane.profile(), share);
    if (!share)
        return;
    Level& l0 = levels_[0];
    for (int i = 0; i < format.count(); ++i) {
        const ChannelId id = format.pair(i).id;
        DataChannel::ptr_t c = plane.channelRef(id);
        SpinGuard g(l0.lock_);
        // Level 0 takes a reference to the plane's channel without copying pixels; the clone in
        // writableChannel separates them at the first write.
        l0.channels_[id] = std::move(c);
    }
}

DataPyramid::DataPyramid(const Level& level)
{
    const PixelFormat format = level.pixelFormat(kIdMask);
    create(level.size(), format, level.palette(), level.profile(), true);
    Level& l0 = levels_[0];
    for (int i = 0; i < format.count(); ++i) {
        const ChannelId id = format.pair(i).id;
        // The given level may not be its pyramid's base, so its stale tiles are built before the
        // channel is shared.
        level.update(level.rect(), id);
        SpinGuard mine(l0.lock_);
        SpinGuard theirs(level.lock_);
        l0.channels_[id] = level.channels_[id];
    }
}

DataPyramid::DataPyramid(const DataChannel& channel, ChannelId id)
{
    const bool share = !channel.size().isEmpty();
    create(validSize(channel.size()), singlePair(id, channel.type()), {}, {}, share);
    // Makes a copy here, so the caller's channel stays independent of the pyramid.
    if (share)
        levels_[0].channels_[id] = makeRef<DataChannel>(channel);
}

DataPyramid::DataPyramid(DataPalette::ptr_t palette, ISize size, ProfilePtr profile) : averaging_(0)
{
    // A null palette makes create throw, because the indexed channel requires one.
    create(validSize(size), singlePair(kChIndexed, kTypeU8), std::move(palette), std::move(profile), false);
}

DataPyramid::DataPyramid(ChannelType type, ISize size)
{
    create(validSize(size), singlePair(kChAlpha, type), {}, {}, false);
}

DataPyramid::DataPyramid(ChannelSet set, ChannelType type, ISize size, ProfilePtr profile)
{
    create(validSize(size), PixelFormat(set, type), {}, std::move(profile), false);
}

DataPyramid::DataPyramid(const PixelFormat& format, ISize size, ProfilePtr profile)
{
    create(validSize(size), format, {}, std::move(profile), false);
}

DataPyramid::DataPyramid(const DataPyramid& o)
    : QObject(), baseLevel_(o.baseLevel_), palette_(o.palette_), profile_(o.profile_), averaging_(o.averaging_)
{
    // Reserving first avoids moving the levels while they are appended.
    levels_.reserve(o.levels_.size());
    for (const Level& l : o.levels_)
        levels_.emplace_back(l);
    // The copied levels still point at the source pyramid and would read its base level and
    // palette without this.
    rewriteOwners();
    pending_ = level0Rect();
}

DataPyramid::~DataPyramid()
{
    profile_.reset();
    palette_.reset();
    levels_.clear();
}

void DataPyramid::create(ISize size, const PixelFormat& format, DataPalette::ptr_t palette, ProfilePtr profile,
                         bool level0Supplied)
{
    // Contract checks of the caller's format; thrown, never fatal, so a bad
    // plane cannot end the process.
    ChannelType expected = 0;
    // Checks run before the first member is changed, so a throw leaves this object's palette,
    // profile and levels as they were. Pairs with id 0 are skipped, and the first real channel
    // sets the type the rest must match.
    bool first = true;
    for (int i = 0; i < format.count(); ++i) {
        const ChannelId id = format.pair(i).id;
        const ChannelType type = format.pair(i).type;
        if (id == 0)
            continue;
        if (!validId(id))
            formatError("Unsupported ChannelId: " + std::to_string(id));
        if (palette && id != kChIndexed)
            formatError("Unsupported ChannelId: " + std::to_string(id) + " with palette");
        if (!palette && id == kChIndexed)
            formatError("For indexed mode, palette must be defined");
        if (type >= 0)
            formatError("Unsupported ChannelType: " + std::to_string(type));
        if (first) {
            expected = type;
            first = false;
            if (palette && type != kTypeU8)
                formatError("Palette supported only 8bit channel type");
        } else if (type != expected) {
            formatError("Expected ChannelType: " + std::to_string(expected));
        }
    }
    palette_ = std::move(palette);
    profile_ = std::move(profile);
    const int n = levelCountForSize(size);
    std::vector<Level> levels(std::size_t(std::max(n, 0)));
    // The levels are in their final storage before init runs, and init reaches back through the
    // owner.
    levels_.swap(levels);
    ISize s = size;
    for (int i = 0; i < n; ++i) {
        levels_[std::size_t(i)].init(this, i, s, format, i == 0 && level0Supplied);
        // Halves with rounding up and stops at 1: 101, 51, 26, 13.
        s = {std::max((s.width + 1) / 2, 1), std::max((s.height + 1) / 2, 1)};
    }
}

void DataPyramid::rewriteOwners()
{
    for (Level& l : levels_)
        l.owner_ = this;
}

IRect DataPyramid::level0Rect() const { return levels_.empty() ? IRect{} : levels_[0].rect(); }

int DataPyramid::levelForScale(double& scale) const { return levelForScaleRule(levelCount(), scale); }

void DataPyramid::setBaseLevel(int level, bool keepContent)
{
    if (level == baseLevel_ || level < 0 || level >= levelCount())
        return;
    Level& next = levels_[std::size_t(level)];
    // Must run while the old base is still in force, because update finds its source by walking
    // toward baseLevel_. Afterwards the new base holds complete pixels for the channels present.
    if (keepContent) {
        const ChannelSet set = levels_[0].channelSet(kIdMask);
        for (int id = 1; id < Level::kSlots; ++id)
            if (set & channelBit(id))
                next.update(next.rect(), id);
    }
    // The old base had an empty table; as a derived level it needs one word per tile, which update
    // indexes.
    levels_[std::size_t(baseLevel_)].resetUpToDate(false);
    baseLevel_ = level;
    next.resetUpToDate(true);
    // Without keepContent nothing is carried over: the other levels lose their marks and will be
    // derived from whatever the new base contains.
    if (!keepContent)
        for (Level& l : levels_) {
            l.changed_.add(l.rect());
            if (l.levelIndex_ != level)
                l.resetUpToDate(false);
        }
    pending_ = level0Rect();
}

void DataPyramid::emitUpdated()
{
    if (pending_.isEmpty())
        return;
    const uint32_t t = DataPyramidTransaction::next();
    // Emitted before pending_ is cleared, so a directly connected slot still sees the changed
    // area.
    emit Updated(int(t));
    pending_.clear();
}

void DataPyramid::swap(DataPyramid& o)
{
    if (&o == this)
        return;
    std::swap(baseLevel_, o.baseLevel_);
    levels_.swap(o.levels_);
    palette_.swap(o.palette_);
    profile_.swap(o.profile_);
    std::swap(averaging_, o.averaging_);
    // The level vectors changed hands but their owner_ pointers did not, so both sides are
    // repaired before a signal lets listeners in.
    rewriteOwners();
    o.rewriteOwners();
    const uint32_t t = DataPyramidTransaction::next();
    // Both pyramids report under the same transaction number, with their full area pending during
    // the signal.
    for (DataPyramid* p : {this, &o}) {
        p->pending_ = p->level0Rect();
        emit p->Recreated(int(t));
        p->pending_.clear();
    }
}

void DataPyramid::resize(ISize size)
{
    const ISize s = validSize(size);
    if (levels_.empty()) {
        DataPyramid n(kTypeU8, s);
        // swap exchanges profiles as well, so the current one is copied in first to survive it.
        n.profile_ = profile_;
        swap(n);
        return;
    }
    if (s == levels_[0].size())
        return;
    // Resizing builds a fresh pyramid of the same channels and type and swaps it in; the old
    // pixels are not scaled or copied.
    if (palette_) {
        DataPyramid n(palette_, s, profile_);
        swap(n);
    } else {
        DataPyramid n(levels_[0].channelSet(kIdMask), levels_[0].channelType(0), s, profile_);
        swap(n);
    }
}

void DataPyramid::setProfile(ProfilePtr profile)
{
    // Compares the pointers, so an equal profile held in another object still counts as a change.
    if (profile.get() == profile_.get())
        return;
    profile_ = std::move(profile);
    const uint32_t t = DataPyramidTransaction::next();
    emit ProfileChanged(int(t));
    pending_.clear();
}

DataChannel* DataPyramid::channel(ChannelId id)
{
    if (levels_.empty())
        return nullptr;
    const Level& b = levels_[std::size_t(baseLevel_)];
    return b.channel(b.rect(), id);
}

DataChannel* DataPyramid::writableChannel(ChannelId id)
{
    if (levels_.empty())
        return nullptr;
    Level& b = levels_[std::size_t(baseLevel_)];
    return b.writableChannel(b.rect(), id);
}

ChannelSet DataPyramid::channelSet(ChannelSet mask) const
{
    // Level 0 can answer for the pyramid because create gives the levels the same channel format.
    return levels_.empty() ? 0 : levels_[0].channelSet(mask);
}

} // namespace Veltrin::DataStorage
