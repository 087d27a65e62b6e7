#include "datastorage/ChannelDirtyRegions.h"

namespace Veltrin::DataStorage {

ChannelDirtyRegions::ChannelDirtyRegions(ChannelSet set, const IRegion& region)
{
    if (region.isEmpty())
        return;
    flags_ = set;
    if (set & kSetColor)
        colour_ = region;
    for (int id = 13; id <= 17; ++id)
        if (set & channelBit(id))
            extra_[id - 13] = region;
}

const IRegion& ChannelDirtyRegions::region(ChannelId id) const
{
    static const IRegion empty;
    const int g = groupOf(id);
    return g < 0 ? empty : (g == 5 ? colour_ : extra_[g]);
}

IRegion* ChannelDirtyRegions::regionFor(ChannelId id)
{
    const int g = groupOf(id);
    return g < 0 ? nullptr : &group(g);
}

void ChannelDirtyRegions::swap(ChannelDirtyRegions& o) noexcept
{
    std::swap(flags_, o.flags_);
    colour_.swap(o.colour_);
    for (int i = 0; i < 5; ++i)
        extra_[i].swap(o.extra_[i]);
}

void ChannelDirtyRegions::set(ChannelSet set, const IRect& r)
{
    if (r.isEmpty()) {
        clear(set);
        return;
    }
    flags_ = set;
    if (set & kSetColor)
        colour_ = r;
    for (int id = 13; id <= 17; ++id)
        if (set & channelBit(id))
            extra_[id - 13] = r;
}

void ChannelDirtyRegions::clear(ChannelSet set)
{
    if ((set & kSetColor) && (flags_ & kSetColor)) {
        colour_.clear();
        flags_ &= ~kSetColor;
    }
    for (int id = 13; id <= 17; ++id)
        if ((set & flags_ & channelBit(id))) {
            extra_[id - 13].clear();
            flags_ &= ~channelBit(id);
        }
}

void ChannelDirtyRegions::clearAll()
{
    flags_ = 0;
    colour_.clear();
    for (auto& e : extra_)
        e.clear();
}

bool ChannelDirtyRegions::add(ChannelSet set, const IRect& r)
{
    if (r.isEmpty() || set == 0)
        return false;
    flags_ |= set;
    bool changed = false;
    if (set & kSetColor)
        changed = colour_.add(r) || changed;
    for (int id = 13; id <= 17; ++id)
        if (set & channelBit(id))
            changed = extra_[id - 13].add(r) || changed;
    return changed;
}

bool ChannelDirtyRegions::add(ChannelSet set, const IRegion& r)
{
    if (r.isEmpty() || set == 0)
        return false;
    flags_ |= set;
    bool changed = false;
    if (set & kSetColor)
        changed = colour_.unite(r) || changed;
    for (int id = 13; id <= 17; ++id)
        if (set & channelBit(id))
            changed = extra_[id - 13].unite(r) || changed;
    return changed;
}

bool ChannelDirtyRegions::merge(const ChannelDirtyRegions& o)
{
    flags_ |= o.flags_;
    bool changed = colour_.unite(o.colour_);
    for (int i = 0; i < 5; ++i)
        changed = extra_[i].unite(o.extra_[i]) || changed;
    return changed;
}

void ChannelDirtyRegions::alignToGrid(int step, bool clip)
{
    for (int g = 0; g < 6; ++g)
        if (!group(g).isEmpty())
            group(g).alignToGrid(step, clip);
}

void ChannelDirtyRegions::dropEmptyGroupBits()
{
    if ((flags_ & kSetColor) && colour_.isEmpty())
        flags_ &= ~kSetColor;
    for (int id = 13; id <= 17; ++id)
        if ((flags_ & channelBit(id)) && extra_[id - 13].isEmpty())
            flags_ &= ~channelBit(id);
}

void ChannelDirtyRegions::intersect(const IRect& r)
{
    if (flags_ == 0)
        return;
    if (r.isEmpty()) {
        clearAll();
        return;
    }
    if ((flags_ & kSetColor) && !colour_.isEmpty())
        colour_.intersect(r);
    for (int id = 13; id <= 17; ++id)
        if (flags_ & channelBit(id))
            extra_[id - 13].intersect(r);
    dropEmptyGroupBits();
}

bool ChannelDirtyRegions::subtract(ChannelId id, const IRect& r) { return subtract(id, IRegion(r)); }

bool ChannelDirtyRegions::subtract(ChannelId id, const IRegion& r)
{
    IRegion* g = regionFor(id);
    const ChannelSet bits = id >= 1 && id <= 12 ? kSetColor : (g ? channelBit(id) : 0);
    if (r.isEmpty() || !g || !(flags_ & bits))
        return false;
    const long long before = g->area();
    g->subtract(r);
    dropEmptyGroupBits();
    return g->area() != before;
}

IRegion ChannelDirtyRegions::unitedRegion() const
{
    IRegion u(colour_);
    for (const IRegion& e : extra_) {
        if (e.isEmpty())
            continue;
        if (u.isEmpty())
            u = e;
        else
            for (const IRect& q : e.rects())
                u.add(q);
    }
    return u;
}

} // namespace Veltrin::DataStorage
