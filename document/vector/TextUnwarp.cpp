// The inverse of a text warp for single points: a quadrant search over the
// unwarped box that asks which warped rectangle outline holds the target.
#include "document/vector/TextWarp.h"

#include <cmath>

namespace Veltrin::Document {

namespace {

// A lookup halves its rectangle per level; a box of 16000 pixels needs
// about 15. The cap only ends a search that a folding warp keeps circling.
constexpr int kMaxLevels = 200;

struct Search {
    const WarpMapping& warp;
    QPointF target;
    float x0, y0, x1, y1;

    bool holds(float l, float t, float r, float b) const
    {
        QPainterPath outline;
        outline.setFillRule(Qt::WindingFill);
        outline.addRect(QRectF(l, t, r - l, b - t));
        return WarpPath(outline, warp).contains(target);
    }
    // The first quadrant (grown by m) whose warped outline holds the target
    // becomes the rectangle.
    bool quadrant(float mx, float my, float m)
    {
        const float q[4][4] = {{x0, y0, mx, my}, {mx, y0, x1, my}, {x0, my, mx, y1}, {mx, my, x1, y1}};
        for (const auto& r : q)
            if (holds(r[0] - m, r[1] - m, r[2] + m, r[3] + m)) {
                x0 = r[0] - m;
                y0 = r[1] - m;
                x1 = r[2] + m;
                y1 = r[3] + m;
                return true;
            }
        return false;
    }
    QPointF centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

} // namespace

QPointF UnwarpPoint(QPointF target, const sTextWarp& warp, double left, double top, double right, double bottom)
{
    const QPointF t(float(target.x()), float(target.y()));
    if (warp.Style < 1 || warp.Style > kWarpStyleCount)
        return t;
    const WarpBox box = WarpBox::FromRect(left, top, right, bottom);
    Search s{WarpMapping(warp, box), t, box.cx - box.W, box.cy - box.H, box.cx + box.W, box.cy + box.H};
    if (!s.holds(s.x0, s.y0, s.x1, s.y1))
        return {-1, -1};
    float prevX = s.x0 - 100, prevY = s.y0 - 100;
    for (int level = 0; level < kMaxLevels && (s.x1 >= s.x0 + 0.5f || s.y1 >= s.y0 + 0.5f); ++level) {
        const float mx = (s.x0 + s.x1) / 2, my = (s.y0 + s.y1) / 2;
        if (std::fabs(mx - prevX) < 0.25f && std::fabs(my - prevY) < 0.25f)
            return {mx, my};
        const bool found = s.quadrant(mx, my, 0);
        prevX = mx;
        prevY = my;
        if (!found && (!(s.x1 >= s.x0 + 3 && s.y1 >= s.y0 + 3) || !s.quadrant(mx, my, 1)))
            return s.centre();
    }
    return s.centre();
}

} // namespace Veltrin::Document
