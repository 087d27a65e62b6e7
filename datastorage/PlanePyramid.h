#pragma once
// Plane pyramids: level 0 at full size, each further level halved, with a
// record per level of which areas of which channel groups are out of date.
// PlanePyramid coarsens its records and leaves refreshing to its user;
// BasicPlanePyramid rebuilds a level from the next finer one itself.
#include "datastorage/ChannelDirtyRegions.h"
#include "datastorage/PixelPlane.h"

#include <span>
#include <vector>

namespace Veltrin::DataStorage {

// Sizes of the levels for a level-0 size and a minimum size (both classes).
std::vector<ISize> planePyramidLevelSizes(ISize size, int minSize);

class PlanePyramid {
public:
    using ProfilePtr = PixelPlane::ProfilePtr;

    struct Level {
        PlanePyramid* owner = nullptr;
        int levelIndex = -1;
        PixelPlane plane;
        ChannelDirtyRegions dirty;
        int grid[6] = {64, 64, 64, 64, 64, 64}; // ids 13..17, then the colour group

        void init(PlanePyramid* owner, int index, const PixelFormat& format, ISize size, const ProfilePtr& profile);
        // Keeps each group's region below about a hundred rectangles.
        void coarsenDirty();
        IRect rect() const { return plane.rect(); }
    };

    PlanePyramid() = default;
    PlanePyramid(ISize size, const PixelFormat& format, const ProfilePtr& profile, int minSize = 0);
    PlanePyramid(ChannelSet set, ChannelType type, ISize size, const ProfilePtr& profile, int minSize = 0);
    // Level 0 shares the plane's channels; the other levels are new.
    explicit PlanePyramid(const PixelPlane& plane, int minSize = 0);
    PlanePyramid(const PlanePyramid& o);
    PlanePyramid& operator=(const PlanePyramid& o);
    void swap(PlanePyramid& o) noexcept;
    void clear() { levels_.clear(); }

    int levelCount() const { return int(levels_.size()); }
    Level& level(int i) { return levels_[std::size_t(i)]; }
    const Level& level(int i) const { return levels_[std::size_t(i)]; }
    int minSize() const { return minSize_; }

    int levelForScale(double& scale) const;
    void invalidateAll(ChannelSet set);
    void invalidate(const IRect& r, ChannelSet set);
    void invalidate(const IRegion& region, ChannelSet set);
    void invalidate(const ChannelDirtyRegions& dirty);
    void setProfile(const ProfilePtr& profile);
    // After rendering: every level's record emptied (grids stay).
    void forEachLevelClearDirty();

private:
    void build(ISize size, const PixelFormat& format, const ProfilePtr& profile);
    void rewriteOwners();

    int minSize_ = 0;
    std::vector<Level> levels_;
};

class BasicPlanePyramid {
public:
    using ProfilePtr = PixelPlane::ProfilePtr;

    struct Level {
        BasicPlanePyramid* owner = nullptr;
        int levelIndex = -1;
        PixelPlane plane;
        ChannelDirtyRegions dirty;

        void init(BasicPlanePyramid* owner, int index, const PixelFormat& format, ISize size,
                  const ProfilePtr& profile);
        // Rebuilds the tiles of r (where the id's group is dirty) from the
        // next finer level, recursively; level 0 is never rebuilt.
        void updateChannel(const IRect& r, ChannelId id, bool clearDirty);
        void updateChannel(const IRegion& region, ChannelId id, bool clearDirty);
        // Colour ids of the set (clearing only after the last), then 13..17;
        // a large update halves its channels together, tile row by tile row,
        // on several threads.
        PixelPlane& update(const IRect& r, ChannelSet set);
        PixelPlane& update(const IRegion& region, ChannelSet set);
        PixelPlane& update(const ChannelDirtyRegions& dirty);
        IRect rect() const { return plane.rect(); }

    private:
        // updateChannel's two halves: the rebuild of r for those of ids whose
        // records are dirty there, which only reads the records, and the
        // clearing of this and the finer levels' records.
        void halveDirty(const IRect& r, std::span<const ChannelId> ids);
        // Whether halveDirty rebuilds the tiles of r for id; rebuilds those
        // of clipped (inside the level) from the finer level, recursively.
        bool needsRebuild(const IRect& r, ChannelId id) const;
        // The rebuild of clipped for the channels ids, each tile of this
        // level halved for all of them together.
        void halveTiles(const IRect& clipped, std::span<const ChannelId> ids);
        void clearDirtyWalk(const IRect& r, ChannelId id);
        // The finer level's rectangle that tile (tx, ty) halves.
        IRect finerSource(int tx, int ty) const;
    };

    BasicPlanePyramid() = default;
    BasicPlanePyramid(ISize size, const PixelFormat& format, const ProfilePtr& profile, int minSize = 0);
    BasicPlanePyramid(ChannelSet set, ChannelType type, ISize size, const ProfilePtr& profile, int minSize = 0);
    BasicPlanePyramid(const BasicPlanePyramid& o);
    BasicPlanePyramid& operator=(const BasicPlanePyramid& o);
    void swap(BasicPlanePyramid& o) noexcept;
    void clear() { levels_.clear(); }

    int levelCount() const { return int(levels_.size()); }
    Level& level(int i) { return levels_[std::size_t(i)]; }
    const Level& level(int i) const { return levels_[std::size_t(i)]; }

    int levelForScale(double& scale) const;
    void invalidateAll(ChannelSet set, bool level0Clean = false);
    void invalidate(const IRegion& region, ChannelSet set, bool level0Clean = false);
    void invalidate(const ChannelDirtyRegions& dirty, bool level0Clean = false);
    void setProfile(const ProfilePtr& profile);

private:
    void build(ISize size, const PixelFormat& format, const ProfilePtr& profile);
    void rewriteOwners();

    int minSize_ = 0;
    std::vector<Level> levels_;
};

} // namespace Veltrin::DataStorage
