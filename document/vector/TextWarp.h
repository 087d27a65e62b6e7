#pragma once
// Text warps: fifteen envelope shapes with a signed bend and two keystone
// distortions, mapping points of the unwarped text box to the plane. They
// bend vector outlines (never pixels) and compute in single precision.
#include <QPainterPath>
#include <QPointF>

#include <array>
#include <cstdint>
#include <vector>

namespace Veltrin::Document {

struct sTextWarp {
    int32_t Style = 0;       // WarpStyle; anything outside 1..15 warps nothing
    int32_t Vertical = 0;    // 0 bends along the width, else along the height
    int32_t Bend = 0;        // percent, signed
    int32_t HDistortion = 0; // percent, signed
    int32_t VDistortion = 0; // percent, signed

    // A style is set and some amount is not zero.
    bool IsActive() const { return Style != 0 && (Bend != 0 || HDistortion != 0 || VDistortion != 0); }
    friend bool operator==(const sTextWarp&, const sTextWarp&) = default;
};

enum WarpStyle : int32_t {
    Arc = 1,
    Arc_Lower = 2,
    Arc_Upper = 3,
    Arch = 4,
    Bulge = 5,
    Shell_Lower = 6,
    Shell_Upper = 7,
    Flag = 8,
    Wave = 9,
    Fish = 10,
    Rise = 11,
    Fisheye = 12,
    Inflate = 13,
    Squeeze = 14,
    Twist = 15,
};
constexpr int kWarpStyleCount = 15;

// The style's name as the warp icons "/textwarp/<name>.svg" use it; empty
// outside 1..15.
const char* WarpStyleName(int style);

struct WarpPt {
    float x = 0;
    float y = 0;
    friend bool operator==(const WarpPt&, const WarpPt&) = default;
};

// The text box a warp bends: centre and half sizes, from left, top, right
// and bottom.
struct WarpBox {
    float cx = 0, cy = 0, W = 0, H = 0;
    static WarpBox FromRect(double left, double top, double right, double bottom);
};

// The style's envelope alone (no distortions); p itself for bend 0 and for
// styles outside 1..15.
WarpPt StyleEnvelope(int style, bool horizontal, int32_t bend, WarpPt p, const WarpBox& box);

// One warp's complete point mapping: the envelope inside the vertical and
// then the horizontal distortion. Bend and distortions are clamped to
// -100..100, so results stay finite.
// Vertical and horizontal lines of the unwarped plane across which a
// mapping's slope may jump: at x = xs[i], at y = ys[i].
struct WarpKinks {
    std::vector<float> xs, ys;
};

class WarpMapping {
public:
    WarpMapping(const sTextWarp& warp, const WarpBox& box);
    WarpPt operator()(WarpPt p) const;
    bool Valid() const { return style_ >= 1 && style_ <= kWarpStyleCount; }
    // Where the envelope takes absolute values or changes its piece, and
    // those lines as the distortions' remaps see them, and the box's edges,
    // where the distortions clamp. Refinement splits there, since a kink can
    // hide between the points it tests.
    WarpKinks Kinks() const;

private:
    int style_;
    bool horizontal_;
    int32_t bend_;
    float kH_, kV_;
    WarpBox box_;
};

WarpPt WarpPoint(const sTextWarp& warp, const WarpBox& box, WarpPt p);

// The points of the line a..b, refined until each warped piece lies within
// half a unit of the warped line (a first, b last), before mapping.
std::vector<WarpPt> SubdivideLine(const WarpMapping& warp, WarpPt a, WarpPt b);
// The cubic as pieces of four control points each, refined likewise.
std::vector<std::array<WarpPt, 4>> SubdivideCubic(const WarpMapping& warp, const std::array<WarpPt, 4>& c);

// The path subdivided where the warp bends it and every element mapped:
// lines become polylines, cubics stay cubics.
QPainterPath WarpPath(const QPainterPath& source, const WarpMapping& warp);

// Deforms path in place relative to the box (left, top, right, bottom);
// leaves it alone for styles outside 1..15.
void ApplyTextWarp(QPainterPath& path, const sTextWarp& warp, double left, double top, double right, double bottom);

// A point of the unwarped box that the warp carries to target, found by a
// quadrant search over warped rectangle outlines; (-1, -1) when target lies
// outside the warped box; target itself for styles outside 1..15.
QPointF UnwarpPoint(QPointF target, const sTextWarp& warp, double left, double top, double right, double bottom);

} // namespace Veltrin::Document
