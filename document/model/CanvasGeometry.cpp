/*
 * Computes a layer canvas that holds the content box, either clipped to the document canvas or
 * grown to cover both, and reports whether this differs from the present size, offset and
 * position.
 */
#include "document/model/CanvasGeometry.h"

#include <algorithm>

namespace Veltrin::Document {

namespace {

// The remainder is made non-negative first, so negative values round down too: -10 gives 54 and
// then -64, while 70 gives 64.
int floorTo64(int v) { return v - ((v % 64) + 64) % 64; }

} // namespace

CanvasPlacement CanvasGeometry(const IRect& contentBounds, ISize size, DPoint position, bool clip, ISize canvas)
{
    const IRect B = contentBounds.isEmpty() ? IRect{0, 0, size.width, size.height} : contentBounds;
    const int px = int(position.x), py = int(position.y);
    const int u = px + B.left, o = py + B.top, right = px + B.right, bottom = py + B.bottom;
    CanvasPlacement g;
    if (clip) {
        g.size = canvas;
        g.position = {0, 0};
        g.offset = {u, o};
    } else if (canvas.width >= 1 && canvas.height >= 1) {
        // The origin never lies right of or below 0. With u -10, right 50 and canvas width 100, lx
        // becomes -64, the width 164 and the offset 54.
        int lx = std::min(u, 0), ly = std::min(o, 0);
        const int fx = std::max(right, canvas.width), fy = std::max(bottom, canvas.height);
        lx = floorTo64(lx);
        ly = floorTo64(ly);
        g.size = {fx - lx, fy - ly};
        g.offset = {u - lx, o - ly};
        g.position = {double(lx), double(ly)};
    } else {
        // No canvas to cover: the content box alone, at the floored position.
        g.size = {B.width(), B.height()};
        g.offset = {0, 0};
        g.position = position;
    }
    const IPoint expected = contentBounds.isEmpty() ? IPoint{0, 0} : IPoint{contentBounds.left, contentBounds.top};
    g.changed = !(g.size.width == size.width && g.size.height == size.height && g.offset.x == expected.x &&
                  g.offset.y == expected.y && g.position.x == position.x && g.position.y == position.y);
    if (!contentBounds.isEmpty()) {
        // Bounds are relative to the new canvas, not the document.
        g.bounds = {g.offset.x, g.offset.y, g.offset.x + contentBounds.width(), g.offset.y + contentBounds.height()};
        if (clip)
            g.bounds = g.bounds.intersected({0, 0, canvas.width, canvas.height});
        if (g.bounds.isEmpty())
            g.bounds = {};
    }
    return g;
}

} // namespace Veltrin::Document
