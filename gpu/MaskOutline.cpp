/*
 * Turns a mask channel into dirty boxes and patterned lines in two cached stages. Build traces
 * vertices_ and contours_ in mask pixels and keeps them until Invalidate sets state_ back to 1;
 * BuildScreen maps them through the view transform into groups_. CollectDirty then reports the
 * viewport areas to repaint and Draw paints the groups that touch them, so a mask change runs
 * through Invalidate, a build, BuildScreen, CollectDirty and Draw in that order. Boxes of dropped
 * or replaced lines wait in oldBoxes_ until they are flushed.
 */
#include "gpu/MaskOutline.h"

#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "gpu/DrawItemHost.h"
#include "gpu/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

using namespace DataStorage;

namespace {

constexpr double kEps = double(1e-6f);
constexpr ChannelSet kMaskIds = 0x3E000; // Alpha, Mask, Selection, Extra, VMask

// Returns 0 when no id from 1 to 30 is present; the builders take that as having no channel.
int lowestId(ChannelSet set)
{
    for (int id = 1; id < 31; ++id)
        if (set & channelBit(id))
            return id;
    return 0;
}

int roundHalfAway(double v) { return int(std::round(LimitScreen(v))); }

} // namespace

int ChooseMaskChannel(unsigned set)
{
    if (set & channelBit(kChGray))
        return kChGray;
    if (set != 0 && (set & (set - 1)) == 0)
        return lowestId(set);
    const ChannelSet masks = set & kMaskIds;
    // Clearing the lowest set bit leaves something only if two or more are set: 0x6000 & 0x5FFF is
    // 0x4000. A single mask channel beside others falls through to the lowest id of the whole set.
    if (masks & (masks - 1))
        return lowestId(masks);
    return lowestId(set);
}

bool MaskOutline::BuildFromPlane(const PixelPlane& plane)
{
    if (state_ == 0)
        return true;
    const int id = ChooseMaskChannel(plane.channelSet());
    return Build(id ? plane.channel(id) : nullptr);
}

bool MaskOutline::BuildFromPyramid(DataPyramid& pyramid)
{
    if (state_ == 0)
        return true;
    if (pyramid.levelCount() == 0)
        return Build(nullptr);
    const int id = ChooseMaskChannel(pyramid.level(0).channelSet(DataPyramid::kIdMask));
    return Build(id ? pyramid.channel(id) : nullptr);
}

bool MaskOutline::Build(const DataChannel* channel)
{
    if (state_ != 1)
        return contourCount_ > 0;
    Clear();
    // Set before tracing, so a null channel or a mask without boundary also counts as built and is
    // not tried again until Invalidate.
    state_ = 0;
    if (!channel)
        return true;
    // Thresholding works on 8-bit samples; uniform tiles stay shared.
    DataChannel converted;
    if (channel->type() != kTypeU8) {
        // The copy is declared outside this branch because channel points to it until tracing
        // ends.
        converted = DataChannel(*channel, kTypeU8);
        channel = &converted;
    }
    contourCount_ = maskOutlineContours(*channel, 127, edges_, vertices_);
    if (edges_.empty())
        return false;
    edges_.clear();
    RecomputeContours(vertices_);
    bool any = false;
    for (const Contour& c : contours_) {
        if (c.count == 0)
            continue;
        const IRect r{c.x0, c.y0, c.x1, c.y1};
        // The first non-empty contour starts the union, so the default rectangle takes no part in
        // it.
        bounds_ = any ? bounds_.boundingBox(r) : r;
        any = true;
    }
    groups_.clear();
    return contourCount_ > 0;
}

void MaskOutline::Clear()
{
    // The boxes have to be saved before groups_ is emptied, or the lines on screen could no longer
    // be erased. oldBoxes_ itself survives Clear.
    for (const LineGroup& g : groups_)
        if (!g.box.isEmpty())
            oldBoxes_.add(g.box);
    groups_.clear();
    contours_.clear();
    vertices_.clear();
    simplifiedVertices_.clear();
    simplified_ = 0;
    contourCount_ = 0;
    simplifiedCount_ = 0;
    bounds_ = {};
    lastRect_ = {};
    lastScaleX_ = lastScaleY_ = -1.0;
}

void MaskOutline::Invalidate()
{
    state_ = 1;
    Clear();
}

void MaskOutline::RecomputeContours(const std::vector<OutlineVertex>& list)
{
    contours_.clear();
    std::size_t m = 0;
    // A marker vertex opens each contour and its y holds the index of the next marker: with y = 6
    // at index 0, the contour has first = 1 and count = 5. The max forces at least one step
    // forward and the min stops at the end of the list.
    while (m < list.size() && list[m].x == kOutlineMarkerX) {
        const std::size_t next = std::min(list.size(), std::size_t(std::max<int32_t>(list[m].y, int32_t(m + 1))));
        Contour c;
        c.first = int(m + 1);
        c.count = int(next - m - 1);
        if (c.count > 0) {
            c.x0 = c.x1 = list[m + 1].x;
            c.y0 = c.y1 = list[m + 1].y;
            for (std::size_t k = m + 1; k < next; ++k) {
                c.x0 = std::min(c.x0, list[k].x), c.x1 = std::max(c.x1, list[k].x);
                c.y0 = std::min(c.y0, list[k].y), c.y1 = std::max(c.y1, list[k].y);
            }
            c.x1 += 1;
            c.y1 += 1;
        }
        contours_.push_back(c);
        m = next;
    }
}

void MaskOutline::PlaceVertices(const std::vector<OutlineVertex>& list, const DAffineTransform& T, double g,
                                std::vector<FPoint>& out) const
{
    // Same size as list, markers included, so a contour's first and count index both.
    out.assign(list.size(), FPoint{});
    // A far-side edge was stored on the last pixel inside; moving its ends by
    // g along its axis puts the line on the last viewport pixel inside.
    const auto shift = [g](uint32_t flags, double& x, double& y) {
        if (!(flags & 1u))
            return;
        if (flags & 2u)
            y += g;
        else
            x += g;
    };
    for (const Contour& c : contours_) {
        if (c.count == 0)
            continue;
        const int last = c.first + c.count - 1;
        for (int k = c.first; k <= last; ++k) {
            // The closing vertex repeats the first one's place.
            const int v = k == last && c.count > 1 ? c.first : k;
            const int prev = v > c.first ? v - 1 : (c.count > 1 ? last - 1 : v);
            double x = list[std::size_t(v)].x, y = list[std::size_t(v)].y;
            const uint32_t own = list[std::size_t(v)].flags, before = list[std::size_t(prev)].flags;
            shift(own, x, y);
            // A vertex takes the shift of both edges that meet in it. Flags 1 and 3 move x and y,
            // a corner of two far sides; two edges with flags 1 move x only once, as they share
            // the same line.
            if ((before & 3u) != (own & 3u) || !(own & 1u))
                shift(before, x, y);
            const DPoint p = T.Map({x, y});
            out[std::size_t(k)] = {float(LimitScreen(p.x)), float(LimitScreen(p.y))};
        }
    }
}

void MaskOutline::BuildScreen(const IRect& imageRect, const IRect& clip, const DAffineTransform& T)
{
    (void)clip;
    double sx = 0, sy = 0;
    T.Scales(&sx, &sy);
    const DPoint o = T.Map({0, 0});
    const IPoint origin{roundHalfAway(o.x), roundHalfAway(o.y)};
    // The origin is compared in whole viewport pixels, so a pan from 10.2 to 10.4 keeps the
    // current lines.
    if (imageRect == lastRect_ && std::fabs(sx - lastScaleX_) <= kEps && std::fabs(sy - lastScaleY_) <= kEps &&
        origin == lastOrigin_)
        return;
    lastRect_ = imageRect;
    lastScaleX_ = sx;
    lastScaleY_ = sy;
    lastOrigin_ = origin;

    const double s = std::max(std::fabs(sx), std::fabs(sy));
    // At s = 4, g is 0.75: a far edge stored at x = 9 maps to 9.75 * 4 = 39, the last of the
    // viewport pixels 36 to 39 that mask pixel 9 covers.
    double g = s > 0 ? 1.0 - 1.0 / s : 0.0;
    if (s < 1 && s > 1 - kEps)
        g = 0;

    if (s < 0.5) {
        // contours_ holds indices into one vertex list, so each switch between the full and the
        // thinned list must recompute it. The thinned list is made once and kept until Clear.
        if (!simplified_) {
            if (simplifiedVertices_.empty() && !vertices_.empty())
                simplifiedCount_ = simplifyOutline(simplifiedVertices_, vertices_, contourCount_);
            simplified_ = 1;
            RecomputeContours(simplifiedVertices_);
        }
    } else if (simplified_) {
        simplified_ = 0;
        RecomputeContours(vertices_);
    }
    const std::vector<OutlineVertex>& list = simplified_ ? simplifiedVertices_ : vertices_;
    std::vector<FPoint> placed;
    PlaceVertices(list, T, g, placed);

    // Boxes of the lines being replaced still have to be erased.
    for (const LineGroup& grp : groups_)
        if (!grp.box.isEmpty())
            oldBoxes_.add(grp.box);

    const auto clippedBounds = [&](const Contour& c, DRect& box) {
        if (c.count <= 1)
            return false;
        // Only the box is cut to the visible part; the lines keep all vertices of the contour.
        const IRect r = IRect{c.x0, c.y0, c.x1, c.y1}.intersected(imageRect);
        if (r.isEmpty())
            return false;
        DRect mapped;
        MapRectBounds(T, r, mapped);
        box = mapped;
        return true;
    };
    const auto boxOf = [](const DRect& d) { return PixelBoundsOf(d); };

    const int n = int(contours_.size());
    if (n < kMaxGroups) {
        // One group per contour at the same index; a contour out of view leaves its group empty
        // with state 0.
        groups_.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            LineGroup& grp = groups_[std::size_t(i)];
            grp = LineGroup{};
            const Contour& c = contours_[std::size_t(i)];
            DRect box;
            if (!clippedBounds(c, box))
                continue;
            grp.strip.assign(placed.begin() + c.first, placed.begin() + c.first + c.count);
            grp.state = 1;
            grp.box = boxOf(box);
        }
        return;
    }
    groups_.assign(kMaxGroups, LineGroup{});
    // Rounding up makes all contours fit: 120 contours give m = 3, which fills groups 0 to 39 and
    // leaves the last ten empty.
    const int m = int(std::ceil(float(n) / float(kMaxGroups)));
    for (int k = 0; k < kMaxGroups; ++k) {
        LineGroup& grp = groups_[std::size_t(k)];
        for (int i = k * m; i < std::min(n, k * m + m); ++i) {
            const Contour& c = contours_[std::size_t(i)];
            DRect box;
            if (!clippedBounds(c, box))
                continue;
            // Separate pairs keep batched contours from being joined to each other; 5 vertices
            // give 4 pairs.
            for (int v = c.first + 1; v < c.first + c.count; ++v) {
                grp.segments.push_back(placed[std::size_t(v - 1)]);
                grp.segments.push_back(placed[std::size_t(v)]);
            }
            const IRect b = boxOf(box);
            grp.box = grp.box.isEmpty() ? b : grp.box.boundingBox(b);
        }
        if (!grp.segments.empty())
            grp.state = 1;
    }
}

bool MaskOutline::FlushOld(IRegion& dirty, const IRect& clip)
{
    if (oldBoxes_.isEmpty())
        return false;
    // Boxes outside clip are forgotten too, and the result is true even if nothing was left to
    // add.
    oldBoxes_.intersect(clip);
    for (const IRect& r : oldBoxes_.rects())
        dirty.add(r);
    oldBoxes_.clear();
    return true;
}

bool MaskOutline::CollectDirty(IRegion& dirty, const IRect& clip)
{
    bool added = FlushOld(dirty, clip);
    // Current boxes are added on each call, changed or not.
    for (const LineGroup& g : groups_) {
        if (g.box.isEmpty())
            continue;
        const IRect r = g.box.intersected(clip);
        if (r.isEmpty())
            continue;
        dirty.add(r);
        added = true;
    }
    return added;
}

void MaskOutline::Draw(DrawItemHost& host, const IRegion& dirty) const
{
    DrawDevice* device = host.PaintDevice();
    if (!device)
        return;
    cTexture* pattern = host.OutlinePattern();
    for (const LineGroup& g : groups_) {
        if (g.state != 1 || !dirty.intersects(g.box))
            continue;
        if (!g.segments.empty())
            device->DrawLinesPatterned(g.segments.data(), g.segments.size(), false, pattern, Qt::white);
        if (!g.strip.empty())
            device->DrawLinesPatterned(g.strip.data(), g.strip.size(), true, pattern, Qt::white);
    }
}

} // namespace Veltrin::GPU
