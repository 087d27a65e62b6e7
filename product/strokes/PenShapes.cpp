#include "product/strokes/PenShapes.h"

#include "product/strokes/TileEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Veltrin {

using namespace DataStorage;

namespace {

// Pointer positions are used within this distance of the origin, so box
// arithmetic stays in range; maps are far smaller. A segment reaching
// beyond it is cut to it along its own line.
constexpr double kCoordLimit = 1073741824.0; // 2^30

bool inRange(double v) { return v >= -kCoordLimit && v <= kCoordLimit; }
// (int) of a value within range (plus the radius): truncation toward zero.
long long trunc64(double v) { return (long long)v; }

// Cuts the segment to the square of the coordinate limit (Liang-Barsky);
// false when nothing of it lies inside.
bool clipToRange(double& x0, double& y0, double& x1, double& y1)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + kCoordLimit, kCoordLimit - x0, y0 + kCoordLimit, kCoordLimit - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    if (t1 < 1.0) {
        x1 = x0 + t1 * dx;
        y1 = y0 + t1 * dy;
    }
    if (t0 > 0.0) {
        x0 = x0 + t0 * dx;
        y0 = y0 + t0 * dy;
    }
    return true;
}

double roundAway(double v) { return std::round(v); }

struct Box {
    long long x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

IRect clipped(const Box& b, const DataChannel& map)
{
    const long long w = map.width(), h = map.height();
    const IRect r(int(std::clamp(b.x0, 0LL, w)), int(std::clamp(b.y0, 0LL, h)), int(std::clamp(b.x1, 0LL, w)),
                  int(std::clamp(b.y1, 0LL, h)));
    return r;
}

enum class Cover { Missed, Partial, Covered };

// Paints the shape's pixels inside box, tile by tile; returns the bounding
// rectangle of what changed. Shape: inside(i, j) and classify(rect) with
// rect in pixel positions (right and bottom exclusive).
template <class Shape>
IRect paintShape(DataChannel& map, const PenPaint& pen, const IRect& box, const Shape& shape)
{
    IRect changed(0, 0, 0, 0);
    bool any = false;
    auto add = [&](const IRect& r) {
        changed = any ? changed.boundingBox(r) : r;
        any = true;
    };
    if (box.isEmpty())
        return changed;
    const int tx0 = box.left >> 6, ty0 = box.top >> 6, tx1 = (box.right + 63) >> 6, ty1 = (box.bottom + 63) >> 6;
    for (int ty = ty0; ty < ty1; ++ty)
        for (int tx = tx0; tx < tx1; ++tx) {
            const int n = map.tileNumber(tx, ty);
            const IRect tile = map.tileRect(n);
            const IRect r = tile.intersected(box);
            if (r.isEmpty())
                continue;
            const Cover cover = shape.classify(r);
            if (cover == Cover::Missed)
                continue;
            if (map.isTileUniform(n)) {
                std::uint8_t v = 0;
                map.tileValue(n, &v);
                if (!pen.paints(v))
                    continue;
                if (cover == Cover::Covered && r == tile) {
                    map.setTileValue(n, &pen.value);
                    add(tile);
                    continue;
                }
            }
            // Pixel by pixel; the tile is made writable (copied when
            // shared) only once a pixel actually changes.
            TileEdit<std::uint8_t> edit(map, n);
            for (int j = r.top; j < r.bottom; ++j)
                for (int i = r.left; i < r.right; ++i) {
                    if (!pen.paints(edit.get(i, j)) || (cover != Cover::Covered && !shape.inside(i, j)))
                        continue;
                    edit.set(i, j, pen.value);
                }
            if (edit.changed())
                add(edit.changedRect());
        }
    return changed;
}

struct DiscShape {
    double cx, cy, r2;

    bool inside(int i, int j) const
    {
        const double dx = i - cx, dy = j - cy;
        return dx * dx + dy * dy <= r2;
    }
    Cover classify(const IRect& r) const
    {
        // The disc is convex: four corners inside hold every pixel between.
        if (inside(r.left, r.top) && inside(r.right - 1, r.top) && inside(r.left, r.bottom - 1) &&
            inside(r.right - 1, r.bottom - 1))
            return Cover::Covered;
        const double nx = std::clamp(cx, double(r.left), double(r.right - 1));
        const double ny = std::clamp(cy, double(r.top), double(r.bottom - 1));
        const double dx = nx - cx, dy = ny - cy;
        return dx * dx + dy * dy > r2 ? Cover::Missed : Cover::Partial;
    }
};

struct CapsuleShape {
    double ax, ay, bx, by, r2;
    double vx, vy, len2;

    CapsuleShape(double ax_, double ay_, double bx_, double by_, double r2_)
        : ax(ax_), ay(ay_), bx(bx_), by(by_), r2(r2_), vx(bx_ - ax_), vy(by_ - ay_), len2(vx * vx + vy * vy)
    {}

    double distance2(double px, double py) const
    {
        const double wx = px - ax, wy = py - ay;
        const double dot = wx * vx + wy * vy;
        if (dot < 0.0)
            return wx * wx + wy * wy;
        if (dot > len2) {
            const double ux = px - bx, uy = py - by;
            return ux * ux + uy * uy;
        }
        const double cross = wx * vy - wy * vx;
        return cross * cross / len2;
    }
    bool inside(int i, int j) const { return distance2(i, j) <= r2; }
    Cover classify(const IRect& r) const
    {
        // Convex as well; the corners must be inside with a margin that the
        // rounding of the pixels between them cannot use up.
        const double strict = r2 - 1e-6 * std::max(1.0, r2);
        const double x0 = r.left, y0 = r.top, x1 = r.right - 1, y1 = r.bottom - 1;
        if (distance2(x0, y0) <= strict && distance2(x1, y0) <= strict && distance2(x0, y1) <= strict &&
            distance2(x1, y1) <= strict)
            return Cover::Covered;
        // Missed when even the rectangle's farthest reach from its centre
        // stays out of the capsule.
        const double half = 0.5 * std::hypot(x1 - x0, y1 - y0);
        const double d = std::sqrt(distance2(0.5 * (x0 + x1), 0.5 * (y0 + y1)));
        return d > std::sqrt(r2) + half + 1e-6 ? Cover::Missed : Cover::Partial;
    }
};

} // namespace

double snapPenCoordinate(double v, double radius)
{
    const long long d = (long long)roundAway(2.0 * radius);
    return (d & 1) ? std::floor(v) : roundAway(v) - 0.5;
}

IRect paintPenDisc(DataChannel& map, const PenPaint& pen, QPointF centre)
{
    const double x = centre.x(), y = centre.y(), r = pen.radius;
    if (!inRange(x) || !inRange(y) || !(r > 0.0) || r > kCoordLimit)
        return {};
    const Box b{trunc64(x - r), trunc64(y - r), trunc64(x + r) + 2, trunc64(y + r) + 2};
    if (b.empty())
        return {};
    const IRect box = clipped(b, map);
    const DiscShape disc{snapPenCoordinate(x, r), snapPenCoordinate(y, r), r * r};
    return paintShape(map, pen, box, disc);
}

IRect paintPenCapsule(DataChannel& map, const PenPaint& pen, QPointF from, QPointF to)
{
    double x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
    const double r = pen.radius;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || !(r > 0.0) ||
        r > kCoordLimit)
        return {};
    if (x0 == x1 && y0 == y1)
        return {};
    if (!clipToRange(x0, y0, x1, y1))
        return {};
    const Box b{trunc64(std::min(x0, x1) - r), trunc64(std::min(y0, y1) - r), trunc64(std::max(x0, x1) + r) + 2,
                trunc64(std::max(y0, y1) + r) + 2};
    const IRect box = clipped(b, map);
    // A part of the segment whose box misses the map paints nothing, so far
    // away segments do not split without end.
    if (box.isEmpty())
        return {};
    const long long W = b.x1 - b.x0, H = b.y1 - b.y0;
    const long long d = (long long)roundAway(2.0 * r);
    if (W * H > 16384 && (W * H) / 2 < (H - d) * (W - d)) {
        const QPointF mid(0.5 * (x0 + x1), 0.5 * (y0 + y1));
        const IRect a = paintPenCapsule(map, pen, QPointF(x0, y0), mid);
        const IRect c = paintPenCapsule(map, pen, mid, QPointF(x1, y1));
        return a.united(c);
    }
    const double ax = snapPenCoordinate(x0, r), ay = snapPenCoordinate(y0, r);
    const double bx = snapPenCoordinate(x1, r), by = snapPenCoordinate(y1, r);
    if (ax == bx && ay == by)
        return {};
    return paintShape(map, pen, box, CapsuleShape(ax, ay, bx, by, r * r));
}

} // namespace Veltrin
