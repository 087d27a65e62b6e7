/*
 * Keeps chains of planes, each level half the size of the one before, with a record per level of
 * the stale areas of each channel group. Both pyramid classes take a change, align it to the
 * 64-pixel tile grid, clip it to level 0 and mark the matching area on the coarser levels.
 * PlanePyramid stops there and only keeps its records short. BasicPlanePyramid also refreshes:
 * update on a level rebuilds its stale tiles from the next finer level, which first rebuilds its
 * own, so pixels flow from level 0 to the coarser levels on demand. Levels point back to their
 * pyramid, so copying and swapping must rewrite those pointers.
 */
#include "datastorage/PlanePyramid.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/ParallelItems.h"
#include "datastorage/ParallelRanges.h"
#include "datastorage/PyramidLevels.h"

namespace Veltrin::DataStorage {

namespace {

// Bits 1 to 17 are set and bit 0 is not, which matches the ids that update walks.
constexpr ChannelSet kIds1To17 = 0x3FFFE;

ChannelSet wholeSet(const PixelPlane& p) { return p.channelSet(kIds1To17); }

// Step 1 of the region form: aligned to 64 and clipped to level 0.
IRegion alignedToLevel0(const IRegion& g, const IRect& level0)
{
    // Clipping has to come after the alignment: on a level 100 wide, an edge aligned to 128 lies
    // outside and must be cut back to 100.
    IRegion copy(g);
    copy.alignToGrid(64, false);
    copy.intersect(level0);
    return copy;
}

// Step 1 of the record form.
ChannelDirtyRegions alignedRecord(const ChannelDirtyRegions& d, const IRect& level0)
{
    ChannelDirtyRegions copy(d);
    copy.alignToGrid(64, false);
    copy.intersect(level0);
    return copy;
}

// Steps 3 and 4 of the record form on levels 1 and up; returns whether any changed.
template <class Levels>
bool spreadRecord(Levels& levels, const ChannelDirtyRegions& d, const ChannelDirtyRegions& copy)
{
    // In the loops below, add stands before "|| changed" on purpose. The other way round, the
    // first success would short-circuit the rest and leave their rectangles unrecorded.
    bool changed = false;
    const ChannelSet colourBits = d.flags() & kSetColor;
    if (colourBits && !copy.colour().isEmpty())
        for (std::size_t i = 1; i < levels.size(); ++i)
            for (const IRect& q : copy.colour().rects())
                changed = levels[i].dirty.add(colourBits, scaleRectToLevel(q, int(i))) || changed;
    // Ids 13 to 17 have a region each, while the colour ids were handled above with one shared
    // region.
    for (int id = 13; id <= 17; ++id) {
        if (!(d.flags() & channelBit(id)) || copy.region(id).isEmpty())
            continue;
        for (std::size_t i = 1; i < levels.size(); ++i)
            for (const IRect& q : copy.region(id).rects()) {
                const IRect s = scaleRectToLevel(q, int(i));
                if (!s.isEmpty())
                    changed = levels[i].dirty.add(channelBit(id), s) || changed;
            }
    }
    return changed;
}

} // namespace

// Both pyramids take their level count from here, and the list has at least one entry. Level 0
// keeps the given size unless that size counts no level at all.
std::vector<ISize> planePyramidLevelSizes(ISize size, int minSize)
{
    int n = levelCountForSize(size);
    // A size too small for any level becomes a single 64 by 64 level, so a built pyramid is not
    // empty, but its level 0 then differs from the requested size.
    if (n < 1) {
        size = ISize{64, 64};
        n = 1;
    }
    // A larger minimum drops the coarsest levels. If the size counts 5 levels and the minimum
    // square counts 3, then 5 - 3 + 1 = 3 levels remain; a minimum that counts as many levels as
    // the size, or more, leaves level 0 alone.
    if (minSize > 64) {
        const int m = levelCountForSize(ISize{minSize, minSize});
        n = m < n ? n - m + 1 : 1;
    }
    std::vector<ISize> sizes;
    for (int i = 0; i < n; ++i) {
        sizes.push_back(size);
        // Halving rounds up so that an odd last row or column keeps a place in the coarser level:
        // 101 becomes 51, then 26, then 13. A side of 1 stays 1.
        size = ISize{std::max((size.width + 1) / 2, 1), std::max((size.height + 1) / 2, 1)};
    }
    return sizes;
}

// ---- PlanePyramid ----

void PlanePyramid::Level::init(PlanePyramid* o, int index, const PixelFormat& format, ISize size,
                               const ProfilePtr& profile)
{
    owner = o;
    levelIndex = index;
    plane = PixelPlane(format, size, profile);
    // A new level has no valid pixels yet, so all its channels start out stale over the whole
    // rectangle.
    dirty.set(wholeSet(plane), plane.rect());
    for (int& g : grid)
        g = 64;
}

// Adapts one alignment step per group to how fragmented its region is. Each call moves a step at
// most once, so the number of calls matters: callers run it once per level after a change, not
// once per rectangle.
void PlanePyramid::Level::coarsenDirty()
{
    for (int k : {5, 0, 1, 2, 3, 4}) {
        IRegion& region = dirty.group(k);
        int& g = grid[k];
        // The step doubles before it is used, so the first crowded region is aligned to 128, the
        // next to 256, and so on up to the cap of 6400. A coarser grid marks more area stale than
        // was changed, in exchange for fewer rectangles.
        if (region.size() >= 100) {
            g = g == 0 ? 64 : std::min(2 * g, 6400);
            region.alignToGrid(g, true);
        } else if (g > 64) {
            // With few rectangles the step shrinks again without touching the region, and it stops
            // at 64: 200 goes to 100, and 100 goes to 64 because 50 would be finer than a tile.
            g = g / 2 > 64 ? g / 2 : 64;
        }
    }
}

// The owner stored in each level is this object's address, so a pyramid that is later copied or
// swapped needs rewriteOwners.
void PlanePyramid::build(ISize size, const PixelFormat& format, const ProfilePtr& profile)
{
    const auto sizes = planePyramidLevelSizes(size, minSize_);
    levels_.resize(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
        levels_[i].init(this, int(i), format, sizes[i], profile);
}

PlanePyramid::PlanePyramid(ISize size, const PixelFormat& format, const ProfilePtr& profile, int minSize)
    : minSize_(minSize)
{
    build(size, format, profile);
}

PlanePyramid::PlanePyramid(ChannelSet set, ChannelType type, ISize size, const ProfilePtr& profile, int minSize)
    : PlanePyramid(size, PixelFormat(set, type), profile, minSize)
{}

// Builds every level with new planes first, then puts the given plane in place of level 0. The
// coarser levels are not computed here; they stay marked stale.
PlanePyramid::PlanePyramid(const PixelPlane& plane, int minSize) : minSize_(minSize)
{
    build(plane.size(), plane.pixelFormat(0x7FFFFFFE), plane.profile());
    // The sizes differ when the plane was too small to count a level and the 64 by 64 fallback was
    // used. The new plane then stays as level 0 and the given one is not used.
    if (!levels_.empty() && levels_[0].plane.size() == plane.size()) {
        levels_[0].plane = plane;
        levels_[0].dirty = ChannelDirtyRegions();
        levels_[0].dirty.set(wholeSet(plane), plane.rect());
    }
}

// The copied levels still name o as their owner until rewriteOwners runs.
PlanePyramid::PlanePyramid(const PlanePyramid& o) : minSize_(o.minSize_), levels_(o.levels_) { rewriteOwners(); }

// The copy is made before anything here changes, so an exception while copying leaves this pyramid
// as it was, and assigning a pyramid to itself works. The old levels go away with the local copy.
PlanePyramid& PlanePyramid::operator=(const PlanePyramid& o)
{
    PlanePyramid copy(o);
    swap(copy);
    return *this;
}

void PlanePyramid::swap(PlanePyramid& o) noexcept
{
    std::swap(minSize_, o.minSize_);
    levels_.swap(o.levels_);
    // Swapping the vectors moves the levels without changing them, so each side now holds levels
    // that name the other pyramid as owner. Both sides need the rewrite.
    rewriteOwners();
    o.rewriteOwners();
}

void PlanePyramid::rewriteOwners()
{
    for (auto& l : levels_)
        l.owner = this;
}

int PlanePyramid::levelForScale(double& scale) const { return levelForScaleRule(levelCount(), scale); }

void PlanePyramid::invalidateAll(ChannelSet set)
{
    for (auto& l : levels_) {
        // One rectangle replaces whatever pieces were recorded, so the groups touched by the set
        // can start again at the finest step of 64. Groups outside the set keep their step.
        l.dirty.set(set, l.rect());
        for (int k = 0; k < 6; ++k)
            if (set & ChannelDirtyRegions::groupBits(k))
                l.grid[k] = 64;
    }
}

void PlanePyramid::invalidate(const IRect& rect, ChannelSet set)
{
    if (set == 0 || rect.isEmpty() || levels_.empty())
        return;
    // Masking with -64 rounds down, for negative values too, and adding 63 first rounds up: an
    // extent of 10 to 70 becomes 0 to 128. The clip then cuts that to the level, for instance to
    // 100.
    IRect r{rect.left & -64, rect.top & -64, (rect.right + 63) & -64, (rect.bottom + 63) & -64};
    r = r.intersected(levels_[0].rect());
    if (r.isEmpty())
        return;
    // Level 0 takes part in this loop as well, and a level whose record already covered the area
    // keeps its grid step.
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i].dirty.add(set, scaleRectToLevel(r, int(i))))
            levels_[i].coarsenDirty();
}

void PlanePyramid::invalidate(const IRegion& g, ChannelSet set)
{
    if (set == 0 || levels_.empty())
        return;
    const IRegion copy = alignedToLevel0(g, levels_[0].rect());
    if (copy.isEmpty())
        return;
    if (levels_[0].dirty.add(set, copy))
        levels_[0].coarsenDirty();
    // The coarser levels get the region rectangle by rectangle, but coarsenDirty runs once at the
    // end. Calling it for each rectangle would move the grid steps several times for one change.
    for (std::size_t i = 1; i < levels_.size(); ++i) {
        bool changed = false;
        for (const IRect& q : copy.rects())
            changed = levels_[i].dirty.add(set, scaleRectToLevel(q, int(i))) || changed;
        if (changed)
            levels_[i].coarsenDirty();
    }
}

void PlanePyramid::invalidate(const ChannelDirtyRegions& d)
{
    if (d.flags() == 0 || levels_.empty())
        return;
    const ChannelDirtyRegions copy = alignedRecord(d, levels_[0].rect());
    if (copy.flags() == 0)
        return;
    if (levels_[0].dirty.merge(copy))
        levels_[0].coarsenDirty();
    // One flag covers all the coarser levels, so a change on any of them runs coarsenDirty on
    // each, including those whose own record did not change.
    if (spreadRecord(levels_, d, copy))
        for (std::size_t i = 1; i < levels_.size(); ++i)
            levels_[i].coarsenDirty();
}

void PlanePyramid::setProfile(const ProfilePtr& profile)
{
    if (levels_.empty())
        return;
    const ChannelSet set = wholeSet(levels_[0].plane);
    // A new profile makes the pixels of each level stale, level 0 included, so all records cover
    // the full rectangles again and the grid steps restart.
    for (auto& l : levels_) {
        l.plane.setProfile(profile);
        l.dirty.set(set, l.rect());
        for (int& g : l.grid)
            g = 64;
    }
}

void PlanePyramid::forEachLevelClearDirty()
{
    for (auto& l : levels_)
        l.dirty.clearAll();
}

// ---- BasicPlanePyramid ----

void BasicPlanePyramid::Level::init(BasicPlanePyramid* o, int index, const PixelFormat& format, ISize size,
                                    const ProfilePtr& profile)
{
    owner = o;
    levelIndex = index;
    plane = PixelPlane(format, size, profile);
    // Level 0 is marked as well, although needsRebuild never answers true for it.
    dirty.set(wholeSet(plane), plane.rect());
}

namespace {
// Below this many samples of the updated rectangles (all channels) the
// channels are updated one after another on the calling thread.
constexpr long long kParallelUpdateSamples = 1LL << 17;
} // namespace

// Level 0 has no finer source, so it is never rebuilt. One stale spot inside r is enough for a
// yes, and the whole of r is then rebuilt for this channel. A channel the plane lacks is skipped.
bool BasicPlanePyramid::Level::needsRebuild(const IRect& r, ChannelId id) const
{
    return levelIndex > 0 && owner && dirty.region(id).intersects(r) && plane.hasChannel(id);
}

void BasicPlanePyramid::Level::halveDirty(const IRect& r, std::span<const ChannelId> ids)
{
    // The channels are independent and the walk only reads the dirty
    // records, so the stale ones can be rebuilt together: their tiles are
    // then read side by side down to the finest stale level.
    ChannelId stale[17];
    // The array holds one entry for each id from 1 to 17, so a caller must not pass an id list
    // with repeats that makes it longer.
    assert(ids.size() <= std::size(stale));
    std::size_t n = 0;
    for (ChannelId id : ids)
        if (needsRebuild(r, id))
            stale[n++] = id;
    if (n > 0)
        halveTiles(r.intersected(rect()), std::span<const ChannelId>(stale, n));
}

// Walks whole 64 by 64 tiles, even where clipped covers only part of one. A tile's source is up to
// 128 by 128 pixels, four tiles of the finer level, and those must be up to date before they are
// read, hence the recursion first.
void BasicPlanePyramid::Level::halveTiles(const IRect& clipped, std::span<const ChannelId> ids)
{
    Level& finer = owner->level(levelIndex - 1);
    std::vector<DataChannel*> to;
    std::vector<const DataChannel*> from;
    for (int ty = clipped.top >> 6; ty < (clipped.bottom + 63) >> 6; ++ty)
        for (int tx = clipped.left >> 6; tx < (clipped.right + 63) >> 6; ++tx) {
            const IRect S = finerSource(tx, ty);
            finer.halveDirty(S, ids);
            to.clear();
            from.clear();
            for (ChannelId id : ids) {
                // A channel missing from the finer plane is left out of both lists, so to and from
                // stay paired by index.
                if (const DataChannel* f = finer.plane.channel(id)) {
                    to.push_back(plane.writableChannel(id));
                    from.push_back(f);
                }
            }
            // The exact half of S, as the halving routines require.
            const IRect half{S.left / 2, S.top / 2, (S.right + 1) / 2, (S.bottom + 1) / 2};
            // Planes with a palette take the one-channel routine instead of the joint halving.
            if (plane.palette()) {
                for (std::size_t k = 0; k < to.size(); ++k)
                    downsampleChannel(*to[k], *from[k], half, S);
            } else {
                downsampleChannels2x(to, from, half, S);
            }
        }
}

// Follows the same path as the rebuild and removes r from the records on the way back. The finer
// levels go first because needsRebuild reads this level's record: once r is subtracted here, the
// descent would stop and the finer records would stay stale. Level 0's record is not touched.
void BasicPlanePyramid::Level::clearDirtyWalk(const IRect& r, ChannelId id)
{
    if (levelIndex <= 0 || !owner)
        return;
    if (needsRebuild(r, id)) {
        Level& finer = owner->level(levelIndex - 1);
        const IRect clipped = r.intersected(rect());
        for (int ty = clipped.top >> 6; ty < (clipped.bottom + 63) >> 6; ++ty)
            for (int tx = clipped.left >> 6; tx < (clipped.right + 63) >> 6; ++tx)
                finer.clearDirtyWalk(finerSource(tx, ty), id);
    }
    dirty.subtract(id, r);
}

IRect BasicPlanePyramid::Level::finerSource(int tx, int ty) const
{
    // The tile is cut at the plane's edge before it is doubled, and the result is clipped to the
    // finer level. On a level 51 wide above one 101 wide, tile 0 gives 0 to 102, which is clipped
    // to 101.
    const IRect D{tx * 64, ty * 64, std::min(tx * 64 + 64, plane.width()), std::min(ty * 64 + 64, plane.height())};
    return IRect{2 * D.left, 2 * D.top, 2 * D.right, 2 * D.bottom}.intersected(owner->level(levelIndex - 1).rect());
}

void BasicPlanePyramid::Level::updateChannel(const IRect& r, ChannelId id, bool clearDirty)
{
    // The halving reads the dirty records only; the tiles of r are disjoint
    // from one another, so clearing after the whole walk leaves the records
    // as clearing tile by tile would.
    halveDirty(r, std::span<const ChannelId>(&id, 1));
    if (clearDirty)
        clearDirtyWalk(r, id);
}

void BasicPlanePyramid::Level::updateChannel(const IRegion& region, ChannelId id, bool clearDirty)
{
    const IRegion requested(region); // the record may be this level's own
    // Each pass may subtract from the dirty record, which would change the rectangle list under
    // this loop if it walked the record itself.
    for (const IRect& r : requested.rects())
        updateChannel(r, id, clearDirty);
}

PixelPlane& BasicPlanePyramid::Level::update(const IRect& r, ChannelSet set) { return update(IRegion(r), set); }

// Returns this level's plane whether or not anything had to be rebuilt. Both paths below leave the
// same records, so the choice between them is one of speed.
PixelPlane& BasicPlanePyramid::Level::update(const IRegion& region, ChannelSet set)
{
    std::vector<ChannelId> ids;
    for (int id = 1; id <= 17; ++id)
        if (set & channelBit(id))
            ids.push_back(id);
    const IRegion requested(region); // the record may be this level's own
    // Area times channel count is compared with the threshold of 131072: four channels reach it at
    // 32768 pixels, which is eight full tiles. A single channel or level 0 takes the serial path.
    if (ids.size() >= 2 && levelIndex > 0 && requested.area() * (long long)ids.size() >= kParallelUpdateSamples) {
        // Tile rows on several threads (or one after another on one), each
        // row's channels halved together; while they halve, the dirty records
        // (the colour ids share one) are only read. Then the clearing the
        // one-thread order does: colours after the last, 13..17 each. The
        // planes' channel slots are taken under their own locks; the
        // records' bounds, cached on first use, are settled here.
        for (int k = levelIndex; k > 0; --k)
            for (ChannelId id : ids)
                owner->level(k).dirty.region(id).bounds();
        // Work items: the tiles of one tile row of this level (and so its
        // own tile rows of every finer level) for all channels, halved
        // together; each rectangle taken whole or not at all per channel as
        // on one thread, the rectangles of a row in order (two may share a
        // tile).
        const int n = int(ids.size());
        std::vector<std::vector<char>> rebuilt(ids.size());
        // The decision is made once per whole rectangle. For a rectangle four tile rows high with
        // only its first row stale, all four rows are rebuilt; asking again per row would skip
        // three of them and differ from the serial path.
        for (int c = 0; c < n; ++c)
            for (const IRect& r : requested.rects())
                rebuilt[std::size_t(c)].push_back(needsRebuild(r, ids[std::size_t(c)]));
        const IRect span = requested.bounds().intersected(rect());
        // The rows are those the span touches: 70 to 200 starts in row 1 and ends in row 3, so
        // there are three.
        const int row0 = span.top >> 6, rows = span.isEmpty() ? 0 : ((span.bottom + 63) >> 6) - row0;
        forEachItemParallel(rows, [&](int i) {
            const int ty = row0 + i;
            const IRect strip{0, ty * 64, plane.width(), ty * 64 + 64};
            const auto& rs = requested.rects();
            std::vector<ChannelId> some;
            for (std::size_t k = 0; k < rs.size(); ++k) {
                some.clear();
                for (int c = 0; c < n; ++c)
                    if (rebuilt[std::size_t(c)][k])
                        some.push_back(ids[std::size_t(c)]);
                // Cutting to the strip keeps an item within its own tile row, so no two threads
                // write the same tile, here or on the finer levels.
                const IRect part = rs[k].intersected(rect()).intersected(strip);
                if (!some.empty() && !part.isEmpty())
                    halveTiles(part, some);
            }
        });
        ChannelId lastColour = 0;
        // The ids ascend, so the last match is the highest colour id. Clearing for that one is
        // enough, as the colours share a region.
        for (ChannelId id : ids)
            if (id <= 12)
                lastColour = id;
        for (ChannelId id : ids)
            if (id > 12 || id == lastColour)
                for (const IRect& r : requested.rects())
                    clearDirtyWalk(r, id);
        return plane;
    }
    int lastColour = 0;
    // Clearing the shared colour region after the first colour would make the others look up to
    // date and skip their rebuild. With ids 1, 2 and 3 in the set, only 3 clears.
    for (int id = 1; id <= 12; ++id)
        if (set & channelBit(id))
            lastColour = id;
    for (int id = 1; id <= 12; ++id)
        if (set & channelBit(id))
            updateChannel(requested, id, id == lastColour);
    for (int id = 13; id <= 17; ++id)
        if (set & channelBit(id))
            updateChannel(requested, id, true);
    return plane;
}

PixelPlane& BasicPlanePyramid::Level::update(const ChannelDirtyRegions& d)
{
    // The regions are copied first because d may be this level's own record, which the updates
    // below shrink while they clear.
    const IRegion colour = d.colour();
    const IRegion extras[5] = {d.region(13), d.region(14), d.region(15), d.region(16), d.region(17)};
    update(colour, d.flags() & kSetColor);
    for (int id = 13; id <= 17; ++id)
        if (d.flags() & channelBit(id))
            updateChannel(extras[id - 13], id, true);
    return plane;
}

void BasicPlanePyramid::build(ISize size, const PixelFormat& format, const ProfilePtr& profile)
{
    const auto sizes = planePyramidLevelSizes(size, minSize_);
    levels_.resize(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
        levels_[i].init(this, int(i), format, sizes[i], profile);
}

BasicPlanePyramid::BasicPlanePyramid(ISize size, const PixelFormat& format, const ProfilePtr& profile, int minSize)
    : minSize_(minSize)
{
    build(size, format, profile);
}

BasicPlanePyramid::BasicPlanePyramid(ChannelSet set, ChannelType type, ISize size, const ProfilePtr& profile,
                                     int minSize)
    : BasicPlanePyramid(size, PixelFormat(set, type), profile, minSize)
{}

// As in PlanePyramid, the copied levels name the wrong owner until they are rewritten. Here a
// wrong owner would make a rebuild read its finer level from another pyramid.
BasicPlanePyramid::BasicPlanePyramid(const BasicPlanePyramid& o) : minSize_(o.minSize_), levels_(o.levels_)
{
    rewriteOwners();
}

BasicPlanePyramid& BasicPlanePyramid::operator=(const BasicPlanePyramid& o)
{
    BasicPlanePyramid copy(o);
    swap(copy);
    return *this;
}

void BasicPlanePyramid::swap(BasicPlanePyramid& o) noexcept
{
    std::swap(minSize_, o.minSize_);
    levels_.swap(o.levels_);
    rewriteOwners();
    o.rewriteOwners();
}

void BasicPlanePyramid::rewriteOwners()
{
    for (auto& l : levels_)
        l.owner = this;
}

int BasicPlanePyramid::levelForScale(double& scale) const { return levelForScaleRule(levelCount(), scale); }

void BasicPlanePyramid::invalidateAll(ChannelSet set, bool level0Clean)
{
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        // With level0Clean the whole record of level 0 is emptied, while the coarser levels are
        // still marked in full.
        if (i == 0 && level0Clean)
            levels_[0].dirty.clearAll();
        else
            levels_[i].dirty.set(set, levels_[i].rect());
    }
}

void BasicPlanePyramid::invalidate(const IRegion& g, ChannelSet set, bool level0Clean)
{
    if (set == 0 || levels_.empty())
        return;
    const IRegion copy = alignedToLevel0(g, levels_[0].rect());
    if (copy.isEmpty())
        return;
    if (level0Clean)
        levels_[0].dirty.clearAll();
    else if (!levels_[0].dirty.add(set, copy))
        return;
    // This only records the change; the pixels are rebuilt when update asks for them. There are no
    // grid steps in this class, so nothing is coarsened afterwards.
    for (std::size_t i = 1; i < levels_.size(); ++i)
        for (const IRect& q : copy.rects())
            levels_[i].dirty.add(set, scaleRectToLevel(q, int(i)));
}

void BasicPlanePyramid::invalidate(const ChannelDirtyRegions& d, bool level0Clean)
{
    if (d.flags() == 0 || levels_.empty())
        return;
    const ChannelDirtyRegions copy = alignedRecord(d, levels_[0].rect());
    if (copy.flags() == 0)
        return;
    if (level0Clean)
        levels_[0].dirty.clearAll();
    else if (!levels_[0].dirty.merge(copy))
        return;
    // The returned flag is not needed, as these levels have no grid steps to adjust.
    spreadRecord(levels_, d, copy);
}

void BasicPlanePyramid::setProfile(const ProfilePtr& profile)
{
    // Unlike in PlanePyramid, the dirty records are left alone, so a new profile does not cause a
    // rebuild.
    for (auto& l : levels_)
        l.plane.setProfile(profile);
}

} // namespace Veltrin::DataStorage
