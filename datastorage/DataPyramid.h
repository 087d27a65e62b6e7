#pragma once
// An image for display as a pyramid of resolution levels. The base level
// holds the pixels put in; every other level is rebuilt lazily, tile by tile
// and channel by channel, when a reader asks for a rectangle of it. Writers
// mark what they changed and call emitUpdated() once per batch.
#include "datastorage/ColorProcessing.h"
#include "datastorage/ColorProfile.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPalette.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/Region.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Veltrin::DataStorage {

class PixelPlane;
class DataPyramid;

// The process-wide transaction counter carried by every pyramid signal.
class DataPyramidTransaction {
public:
    // A fresh number; never 0 (the counter skips it when it wraps).
    static uint32_t next() noexcept;
    // Sets the counter's current value (for tests of the wrap).
    static void resetTo(uint32_t value) noexcept;
};

// One-byte spin lock; a copy or move starts unlocked.
class PyramidSpinLock {
public:
    PyramidSpinLock() = default;
    PyramidSpinLock(const PyramidSpinLock&) noexcept {}
    PyramidSpinLock& operator=(const PyramidSpinLock&) noexcept { return *this; }
    void lock() const noexcept;
    void unlock() const noexcept { flag_.store(0, std::memory_order_release); }

private:
    mutable std::atomic<uint8_t> flag_{0};
};

// Scoped hold of a PyramidSpinLock.
class PyramidSpinGuard {
public:
    explicit PyramidSpinGuard(const PyramidSpinLock& l) : l_(l) { l_.lock(); }
    ~PyramidSpinGuard() { l_.unlock(); }
    PyramidSpinGuard(const PyramidSpinGuard&) = delete;
    PyramidSpinGuard& operator=(const PyramidSpinGuard&) = delete;

private:
    const PyramidSpinLock& l_;
};

// One level of a DataPyramid. Channel slots are guarded by the level's lock;
// the up-to-date marks and the changed region belong to the pyramid's one
// updating thread.
class DataPyramidLevel {
public:
    using ProfilePtr = CMM::cProfileBase::ptr_t;
    static constexpr int kSlots = 18; // ids 0 to 17; slot 0 stays empty

    DataPyramidLevel() = default;
    DataPyramidLevel(const DataPyramidLevel& o);
    DataPyramidLevel(DataPyramidLevel&& o) noexcept;
    DataPyramidLevel& operator=(const DataPyramidLevel&) = delete;
    DataPyramidLevel& operator=(DataPyramidLevel&&) = delete;

    void init(DataPyramid* owner, int levelIndex, ISize size, const PixelFormat& format, bool noChannels);

    DataPyramid* owner() const { return owner_; }
    int levelIndex() const { return levelIndex_; }
    ISize size() const { return size_; }
    IRect rect() const { return {0, 0, size_.width, size_.height}; }
    int tilesAcross() const { return tilesAcross_; }
    int tilesDown() const { return tilesDown_; }

    // Makes the tiles of r (inside the level) up to date for one channel.
    void update(const IRect& r, ChannelId id) const;
    // Marks r changed here and makes the derived tiles stale.
    void invalidate(const IRect& r);
    // r clipped and brought up to date; null when absent; no reference added.
    DataChannel* channel(const IRect& r, ChannelId id) const;
    // As channel(), then r is invalidated and a shared channel unshared.
    DataChannel* writableChannel(const IRect& r, ChannelId id);
    // The slot's channel object (no update); null when absent.
    DataChannel::ptr_t channelRef(ChannelId id) const;

    // Type of the channel; id 0: of the first present one; 0 when absent.
    ChannelType channelType(ChannelId id) const;
    ChannelSet channelSet(ChannelSet mask = 0xFFFFFFFF) const;
    int channelCount() const;
    bool hasChannel(ChannelId id) const;
    PixelFormat pixelFormat(ChannelSet mask = 0xFFFFFFFF) const;
    const DataPalette::ptr_t& palette() const;
    const ProfilePtr& profile() const;

    const IRegion& changed() const { return changed_; }
    // Whether channel id of tile n is up to date (always on the base level).
    bool isUpToDate(int tile, ChannelId id) const;
    // Tiles rebuilt on this level so far (all channels together).
    int rebuildCount() const { return rebuildCount_; }

    // Interleaved read of r (clipped); pixel (x, y) at (y - r.top) * rowStride
    // + (x - r.left) * pixelSize. A missing Alpha reads opaque.
    void getData(const IRect& r, void* buffer, unsigned rowStride, const PixelFormat& format) const;
    // The Indexed channel of r as 32-bit palette colours (default stride 4 x width).
    void getPaletteColors(const IRect& r, uint32_t* buffer, unsigned rowStride, const DataPalette& palette) const;

private:
    friend class DataPyramid;
    bool isBase() const;
    void resetUpToDate(bool base);
    void rebuildTile(int column, int row, ChannelId id) const;
    // The stale tiles of columns [c0, c1) and rows [r0, r1) of a coarser
    // level and the finer tiles they need, rebuilt in disjoint subtrees on
    // the kernel threads, finest level first in each; the same samples,
    // marks, changed regions and counts as tile by tile. False, with nothing
    // done, where the threads would cost more than they save.
    bool rebuildInBands(int c0, int r0, int c1, int r1, ChannelId id) const;

    DataPyramid* owner_ = nullptr;
    ISize size_;
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
    int levelIndex_ = -1;
    mutable DataChannel::ptr_t channels_[kSlots];
    mutable IRegion changed_;
    mutable std::vector<uint32_t> upToDate_;
    mutable int rebuildCount_ = 0;
    PyramidSpinLock lock_;
};

class DataPyramid : public QObject {
    Q_OBJECT
public:
    using Level = DataPyramidLevel;
    using ProfilePtr = CMM::cProfileBase::ptr_t;
    // Channels a pyramid holds: ids 1 to 17.
    static constexpr ChannelSet kIdMask = 0x3FFFE;

    DataPyramid();
    // Level 0 shares the plane's channel objects.
    explicit DataPyramid(const PixelPlane& plane);
    // Level 0 shares the level's channels (brought up to date first).
    explicit DataPyramid(const Level& level);
    DataPyramid(const DataChannel& channel, ChannelId id);
    // The indexed pyramid: one Indexed 8-bit channel, no averaging.
    DataPyramid(DataPalette::ptr_t palette, ISize size, ProfilePtr profile);
    // One Alpha channel of the type.
    DataPyramid(ChannelType type, ISize size);
    DataPyramid(ChannelSet set, ChannelType type, ISize size, ProfilePtr profile);
    DataPyramid(const PixelFormat& format, ISize size, ProfilePtr profile);
    DataPyramid(const DataPyramid& other);
    ~DataPyramid() override;

    int levelCount() const { return int(levels_.size()); }
    Level& level(int i) { return levels_[std::size_t(i)]; }
    const Level& level(int i) const { return levels_[std::size_t(i)]; }
    int baseLevel() const { return baseLevel_; }
    ISize size() const { return levels_.empty() ? ISize{} : levels_[0].size(); }
    const IRegion& pending() const { return pending_; }
    const DataPalette::ptr_t& palette() const { return palette_; }
    const ProfilePtr& profile() const { return profile_; }
    bool averaging() const { return averaging_ != 0; }

    // Level to show at a display scale; rewrites scale relative to it.
    int levelForScale(double& scale) const;
    void setBaseLevel(int level, bool keepContent);
    void emitUpdated();
    void swap(DataPyramid& other);
    void resize(ISize size);
    void setProfile(ProfilePtr profile);
    DataChannel* channel(ChannelId id);
    DataChannel* writableChannel(ChannelId id);
    ChannelSet channelSet(ChannelSet mask = 0xFFFFFFFF) const;

    // ---- bulk transfers into and out of the base level ----
    DataPyramid& operator=(const DataPyramid& other);
    void assignLevel(const Level& level);
    void assign(const PixelPlane& plane);
    void assign(const DataPyramid& other, const IRegion& region);
    void assignLevel(const Level& level, const IRegion& region);
    void assign(const PixelPlane& plane, const IRegion& region);
    void setChannel(ChannelId id, const DataChannel& channel, const IRegion& region);
    void setChannelData(const DataChannel& channel, ChannelId id, const IRect& r, IPoint pos);
    // Region in channel coordinates, moved by offset into the pyramid.
    void setChannelRegion(const DataChannel& channel, ChannelId id, const IRegion& region, IPoint offset);
    // Region in pyramid coordinates; the channel is read at region - offset.
    void setChannelRegion(const IRegion& region, const DataChannel& channel, ChannelId id, IPoint offset);
    void assign(const PixelPlane& plane, ChannelSet set, const IRect& r, IPoint pos);
    void assign(const PixelPlane& plane, ChannelSet set, const IRegion& region, IPoint offset);
    void copyChannelTo(DataChannel& dst, ChannelId id, const IRect& r, IPoint pos) const;
    void fillRegion(const IRegion& region, const void* pixel, const PixelFormat& format);
    // Copies with the colour channels converted to this pyramid's format and
    // profile; std::runtime_error (before anything is written) when a needed
    // conversion between Gray, RGB, CMYK and Lab cannot be made.
    void convertFrom(const PixelPlane& plane, const IRect& r, IPoint pos);
    void convertFrom(const PixelPlane& plane, const IRegion& region, IPoint offset);

signals:
    void Recreated(int transaction);
    void Updated(int transaction);
    void PaletteChanged(int transaction);
    void ProfileChanged(int transaction);

private:
    friend class DataPyramidLevel;
    void create(ISize size, const PixelFormat& format, DataPalette::ptr_t palette, ProfilePtr profile,
                bool level0Supplied);
    void rewriteOwners();
    IRect level0Rect() const;
    struct TransferSource;
    // Shares the source's channels into the base level and marks r changed.
    void regionTransfer(const TransferSource& src, const IRegion& r);
    void wholeAssign(const TransferSource& src);
    bool shapeMatches(const TransferSource& src) const;
    void finishTransfer(const TransferSource& src);
    bool canInstallWhole(const DataChannel& channel, ChannelId id) const;
    bool canTakeWholePlane(const PixelPlane& plane, ChannelSet set) const;
    void copyPlaneRect(const PixelPlane& plane, ChannelSet set, const IRect& r, IPoint pos);
    // Null when no conversion is needed; throws when one cannot be made.
    CMM::cProcessing::ptr_t colourProcessing(const PixelPlane& plane) const;
    void convertColourRect(const PixelPlane& plane, const CMM::cProcessing& processing, const IRect& r, IPoint pos);

    IRegion pending_;
    int baseLevel_ = 0;
    std::vector<Level> levels_;
    DataPalette::ptr_t palette_;
    ProfilePtr profile_;
    int averaging_ = 1;
};

} // namespace Veltrin::DataStorage
