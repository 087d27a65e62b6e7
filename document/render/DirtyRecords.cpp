/*
 * Edits dirty records group by group. A record holds six regions: channels 1 to 12 share the
 * colour region at index 5, and 13 to 17 have one each at indices 0 to 4. An edit for one colour
 * channel therefore touches the area of all flagged colour channels.
 */
#include "document/render/DirtyRecords.h"

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

// Callers test this first, so an id such as 0 or 18 never reaches channelBit.
bool validId(ChannelId id) { return id >= 1 && id <= 17; }

// A record's group region by index (0..4 ids 13..17, 5 colour).
const IRegion& groupRegion(const Dirty& d, int g) { return g == 5 ? d.colour() : d.region(13 + g); }

} // namespace

void TranslateRegion(IRegion& region, int dx, int dy)
{
    if ((dx == 0 && dy == 0) || region.isEmpty())
        return;
    IRegion moved;
    for (const IRect& r : region.rects())
        moved.add(r.translated(dx, dy));
    region.swap(moved);
}

void IntersectRegion(IRegion& region, const IRegion& other)
{
    if (region.isEmpty())
        return;
    if (other.isEmpty()) {
        region.clear();
        return;
    }
    // A single rectangle on either side needs one intersect call; otherwise each pair is tried, 3
    // by 4 rectangles making 12 intersections.
    if (other.size() == 1) {
        region.intersect(other.rects().front());
        return;
    }
    if (region.size() == 1) {
        const IRect k = region.rects().front();
        IRegion n(other);
        n.intersect(k);
        region.swap(n);
        return;
    }
    IRegion n;
    for (const IRect& k : other.rects())
        for (const IRect& r : region.rects()) {
            const IRect c = r.intersected(k);
            if (!c.isEmpty())
                n.add(c);
        }
    region.swap(n);
}

bool AddChannelRect(Dirty& d, ChannelId id, const IRect& r) { return validId(id) && d.add(channelBit(id), r); }

bool AddChannelRegion(Dirty& d, ChannelId id, const IRegion& r) { return validId(id) && d.add(channelBit(id), r); }

void SetChannelRegion(Dirty& d, ChannelId id, const IRegion& r)
{
    if (!validId(id))
        return;
    const int g = Dirty::groupOf(id);
    // Copied first because r may be the very region that the clear below empties.
    const IRegion copy = r;
    // Clearing the colour group drops all its bits: keep the others.
    const ChannelSet keep = g == 5 ? (d.flags() & kSetColor & ~channelBit(id)) : 0;
    d.clear(Dirty::groupBits(g));
    // With channels 2 and 5 flagged, setting channel 3 leaves 2, 3 and 5 flagged, all with the new
    // region.
    d.add(channelBit(id) | keep, copy);
}

IRegion United(const Dirty& d, ChannelSet set)
{
    set &= d.flags();
    IRegion u;
    for (int g = 5; g >= 0; --g)
        if (set & Dirty::groupBits(g))
            u.unite(groupRegion(d, g));
    return u;
}

bool SubtractRegion(Dirty& d, ChannelSet set, const IRegion& r)
{
    set &= d.flags();
    if (r.isEmpty() || !set)
        return false;
    const IRegion cut = r; // r may be one of the record's own regions
    bool removed = false;
    for (int g = 0; g < 6; ++g) {
        const ChannelSet bits = Dirty::groupBits(g);
        if (!(set & bits) || d.group(g).isEmpty())
            continue;
        // Subtracting can only shrink a region, so a different area means something was removed.
        const long long before = d.group(g).area();
        d.group(g).subtract(cut);
        removed = removed || d.group(g).area() != before;
        if (d.group(g).isEmpty())
            d.clear(bits);
    }
    return removed;
}

bool SubtractRecord(Dirty& d, const Dirty& o)
{
    // A record minus itself is handled apart, so no region is subtracted while it is also being
    // read.
    if (&d == &o) {
        const bool any = d.flags() != 0;
        d.clearAll();
        return any;
    }
    bool removed = false;
    for (int g = 0; g < 6; ++g) {
        const ChannelSet bits = Dirty::groupBits(g);
        if (!(d.flags() & bits) || !(o.flags() & bits) || d.group(g).isEmpty() || groupRegion(o, g).isEmpty())
            continue;
        const long long before = d.group(g).area();
        d.group(g).subtract(groupRegion(o, g));
        removed = removed || d.group(g).area() != before;
        if (d.group(g).isEmpty())
            d.clear(bits);
    }
    return removed;
}

void IntersectRecord(Dirty& d, const Dirty& o)
{
    if (d.flags() == 0)
        return;
    if (o.flags() == 0) {
        d.clearAll();
        return;
    }
    // Flags 1, 2 and 13 against 2 and 13 leave 2 and 13. The result is built in a new record, so
    // groups without a common flag vanish with the swap.
    const ChannelSet flags = d.flags() & o.flags();
    Dirty n;
    for (int g = 0; g < 6; ++g) {
        const ChannelSet bits = flags & Dirty::groupBits(g);
        if (!bits)
            continue;
        IRegion r = groupRegion(d, g);
        IntersectRegion(r, groupRegion(o, g));
        n.add(bits, r);
    }
    d.swap(n);
}

} // namespace Veltrin::Document
