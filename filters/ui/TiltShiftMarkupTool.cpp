/*
 * Shows the blur band as six parallel lines and two round handles, and turns mouse drags into new
 * markup values. Hovering runs HitTest, which leaves the grabbed part and side in part_ and side_;
 * Drag then reads these along with the press point and the markup at the press. Markup is kept
 * relative to the image size, hit tests work in image pixels, and Rebuild converts the geometry to
 * viewport coordinates. setMarkup also emits UpdateResult, whereas Drag only rebuilds the drawing.
 */
#include "filters/ui/TiltShiftMarkupTool.h"

#include "datastorage/QImageConversion.h"
#include "dataview/ImageWindow.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"


#include <cmath>

namespace Veltrin::Document::Filters::Tool {

namespace {

constexpr double kPi = 3.14159265358979323846;

double length(double x, double y) { return double(std::hypot(float(x), float(y))); }

bool finite(const TiltShiftMarkup& m)
{
    for (int i = 0; i < TiltShiftMarkup::kFieldCount; ++i)
        if (!std::isfinite(m.get(i)))
            return false;
    return true;
}

} // namespace

// Cuts the line through a with direction e to the image borders, trying the left and right edges
// first and then top and bottom. In a 200 x 100 image, a = (50, 30) with e = (1, 0) gives (0, 30)
// and (200, 30). The 1e-6 tests keep a vertical or horizontal line from dividing by zero.
std::array<DPoint, 2> clipBandLine(const DPoint& a, const DPoint& e, ISize image)
{
    const float W = float(image.width), H = float(image.height);
    DPoint found[2];
    int n = 0;
    if (std::fabs(e.x) > 1e-6) {
        const float k = float(e.y) / float(e.x), y0 = float(a.y) - float(a.x) * k;
        if (y0 >= 0 && y0 < H)
            found[n++] = {0, y0};
        const float y1 = W * k + y0;
        if (y1 >= 0 && y1 < H && n < 2)
            found[n++] = {W, y1};
    }
    if (n < 2 && std::fabs(e.y) > 1e-6) {
        const float k = float(e.x) / float(e.y), x0 = float(a.x) - float(a.y) * k;
        if (x0 >= 0 && x0 < W && n < 2)
            found[n++] = {x0, 0};
        const float x1 = H * k + x0;
        // A line through the corner (0, 0) is found twice, on the left edge and on the top. In a
        // 200 x 100 image with slope 2, both entries are (0, 0) until the bottom hit (50, 100)
        // replaces the first, which restores a segment with length.
        if (x1 >= 0 && x1 < W) {
            if (n == 2)
                found[0] = {x1, H};
            else
                found[n++] = {x1, H};
        }
    }
    // With fewer than two border hits, as for a line outside the image, a short piece around a
    // stands in, so callers get two points in either case.
    if (n < 2)
        return {DPoint{a.x + 56 * e.x, a.y + 56 * e.y}, DPoint{a.x - 56 * e.x, a.y - 56 * e.y}};
    return {found[0], found[1]};
}

TiltShiftMarkupTool::TiltShiftMarkupTool() : rotateCursor_(DataStorage::loadCursor("rotate_cursor.svg", -1, -1))
{
    // Placeholder points that reserve the two shapes: id 1 with 4 points and id 2 with 8. Rebuild
    // fills them by the same ids and counts.
    DPoint none[8] = {};
    lines_.Reset(9, true, 4, 1.0f);
    lines_.SetColor(Qt::white);
    lines_.SetWidth(1);
    lines_.SetPattern(0x1FFFF);
    lines_.AddLines(none, 4, true, 1);
    lines_.SetPattern(0x100FF);
    lines_.AddLines(none, 8, true, 2);
    lines_.UpdateBounds();
    for (GPU::Decoration& h : handles_)
        buildRoundHandle(h);
}

TiltShiftMarkupTool::~TiltShiftMarkupTool() = default;

DPoint TiltShiftMarkupTool::Centre() const
{
    const ISize s = ImageSize();
    return {markup_.centerX * s.width, markup_.centerY * s.height};
}

// Unit vector across the band, at right angles to its direction (cos, sin). Angle 0 gives (0, 1),
// so side 0 lies towards larger y.
DPoint TiltShiftMarkupTool::Normal() const { return {-std::sin(markup_.angle), std::cos(markup_.angle)}; }

// Signed distance from the centre along Normal(), in image pixels, negative for the second side.
// The fractions scale with the image height even when the band is rotated. With height 1000,
// focus1 0.1, transition1 0.2 and midpoint1 0.5, the focus, middle and outer lines lie at 100, 200
// and 300.
double TiltShiftMarkupTool::LineDistance(int line) const
{
    const double H = ImageSize().height;
    const TiltShiftMarkup& m = markup_;
    switch (line) {
    case Focus1: return m.focus1 * H;
    case Focus2: return -m.focus2 * H;
    case Outer1: return (m.focus1 + m.transition1) * H;
    case Outer2: return -(m.focus2 + m.transition2) * H;
    case Middle1: return (m.focus1 + m.midpoint1 * m.transition1) * H;
    default: return -(m.focus2 + m.midpoint2 * m.transition2) * H;
    }
}

DPoint TiltShiftMarkupTool::HandlePosition(int side) const
{
    GPU::FastViewport* v = Viewport();
    if (!v)
        return {};
    const DPoint c = Centre(), n = Normal();
    const double d = LineDistance(side == 0 ? Focus1 : Focus2);
    return v->ImageToViewport({c.x + d * n.x, c.y + d * n.y});
}

void TiltShiftMarkupTool::setMarkup(const TiltShiftMarkup& m)
{
    markup_ = m;
    Rebuild();
    emit UpdateResult();
}

void TiltShiftMarkupTool::Rebuild()
{
    GPU::FastViewport* v = Viewport();
    const ISize size = ImageSize();
    if (!window_ || !v || size.width <= 0 || size.height <= 0)
        return;
    const DPoint c = Centre(), n = Normal();
    const DPoint e{std::cos(markup_.angle), std::sin(markup_.angle)};
    DPoint focus[4], others[8];
    for (int line = 0; line < 6; ++line) {
        const double d = LineDistance(line);
        const auto ends = clipBandLine({c.x + d * n.x, c.y + d * n.y}, e, size);
        // Stored in viewport coordinates, so a change of zoom or scroll position makes them stale
        // until the next Rebuild.
        ends_[std::size_t(line)] = {v->ImageToViewport(ends[0]), v->ImageToViewport(ends[1])};
        DPoint* to = line < 2 ? &focus[line * 2] : &others[(line - 2) * 2];
        to[0] = ends_[std::size_t(line)][0];
        to[1] = ends_[std::size_t(line)][1];
    }
    lines_.Invalidate();
    for (int id : {1, 2})
        lines_.SetShapeWidth(id, markupScale());
    lines_.SetLines(1, focus, 4);
    lines_.SetLines(2, others, 8);
    lines_.Update();
    for (int side = 0; side < 2; ++side) {
        const DPoint h = HandlePosition(side);
        handles_[std::size_t(side)].SetTransform(handlePlacement(h));
    }
}

// Handles are tested first, then the lines, then the area between the focus lines. side_ changes
// only when a handle or a line is hit.
int TiltShiftMarkupTool::HitTest(const QPoint& q)
{
    GPU::FastViewport* v = Viewport();
    part_ = None;
    if (!v || ImageSize().width <= 0)
        return part_;
    const DPoint c = Centre(), n = Normal();
    const DPoint at = v->ViewportToImage({double(q.x()), double(q.y())});
    const DPoint g{at.x - c.x, at.y - c.y};
    // Twelve viewport pixels expressed in image pixels, so the grab area keeps its size on screen:
    // at zoom 2 and markup scale 1 the tolerance is 6 and the handle's half width 3.
    const double tol = double(12.0f / float(v->GetZoom())) * markupScale(), h = tol / 2;
    for (int side : {1, 0}) {
        const double d = LineDistance(side == 0 ? Focus1 : Focus2);
        const DPoint hp{d * n.x, d * n.y};
        if (hp.x - h <= g.x && g.x < hp.x + h && hp.y - h <= g.y && g.y < hp.y + h) {
            part_ = Handle;
            side_ = side;
            break;
        }
    }
    if (part_ == None) {
        const double s = g.x * n.x + g.y * n.y;
        struct Test {
            int line, part, side;
        };
        static const Test order[6] = {{Focus1, Focus, 0}, {Middle1, Middle, 0}, {Outer1, Outer, 0},
                                      {Focus2, Focus, 1}, {Middle2, Middle, 1}, {Outer2, Outer, 1}};
        // There is no break, so the last match wins: where tolerances overlap, outer beats middle,
        // middle beats focus, and side 1 beats side 0.
        for (const Test& t : order) {
            if (std::fabs(s - LineDistance(t.line)) < tol) {
                part_ = t.part;
                side_ = t.side;
            }
        }
        if (part_ == None && LineDistance(Focus2) < s && s < LineDistance(Focus1))
            part_ = Inside;
    }
    ShowCursor();
    return part_;
}

void TiltShiftMarkupTool::ShowCursor()
{
    switch (part_) {
    case Inside: cursor_ = QCursor(Qt::SizeAllCursor); break;
    case Handle: cursor_ = rotateCursor_; break;
    case Focus:
    case Outer:
    case Middle: {
        // The extra eighth of pi rounds to the nearest 45 degree step. Angle 0 becomes 22.5
        // degrees and picks index 0, the vertical arrow for a horizontal line; 90 degrees becomes
        // 112.5 and picks index 2. The modulo 4 folds opposite directions onto one shape.
        double a = double(markup_.angle) + kPi / 8;
        while (a < 0)
            a += 2 * kPi;
        while (a > 2 * kPi)
            a -= 2 * kPi;
        static const Qt::CursorShape shapes[4] = {Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                                  Qt::SizeFDiagCursor};
        cursor_ = QCursor(shapes[int(std::floor(a / (kPi / 4))) % 4]);
        break;
    }
    default: cursor_ = QCursor(Qt::ArrowCursor);
    }
    UpdateCursor(0);
}

// Each move is computed from the state at the press rather than from the previous move, so
// rounding does not build up and returning to the press point restores the dragged value, within
// its limits.
void TiltShiftMarkupTool::Drag(const QPoint& mp)
{
    GPU::FastViewport* v = Viewport();
    const ISize size = ImageSize();
    if (!v || size.width <= 0 || size.height <= 0)
        return;
    const DPoint m{double(mp.x()), double(mp.y())}, p{double(press_.x()), double(press_.y())};
    // The start's geometry: the centre and the normal at the press.
    const TiltShiftMarkup now = markup_;
    // Centre() and Normal() read markup_, so the start values are swapped in for these calls and
    // the current ones put back right after.
    markup_ = start_;
    const DPoint c = Centre(), n = Normal();
    const DPoint cv = v->ImageToViewport(c);
    markup_ = now;
    const double zoom = v->GetZoom();
    const auto distance = [&](const DPoint& q) {
        const DPoint i = v->ViewportToImage(q);
        return (i.x - c.x) * n.x + (i.y - c.y) * n.y;
    };
    const double sm = distance(m), sp = distance(p);
    TiltShiftMarkup next = markup_;
    const bool one = side_ == 0;
    switch (part_) {
    case Handle: {
        const double ref = length(p.x - cv.x, p.y - cv.y);
        // A press too close to the centre would make the divisor below tiny and the scale factor
        // huge, so such a drag is ignored.
        if (ref < kMinReference)
            return;
        const double focus0 = one ? start_.focus1 : start_.focus2;
        // Turns by the angle swept around the centre. The sum is not wrapped here; ShowCursor
        // reduces it for itself.
        next.angle = float(start_.angle + std::atan2(m.y - cv.y, m.x - cv.x) - std::atan2(p.y - cv.y, p.x - cv.x));
        // Both focus widths take the same value, so dragging one handle makes the band symmetric:
        // pressed 100 pixels from the centre and moved to 150, a focus of 0.1 becomes 0.15 on both
        // sides.
        next.focus1 = next.focus2 = float(length(m.x - cv.x, m.y - cv.y) * focus0 / ref);
        break;
    }
    case Inside: {
        const DPoint a = v->ViewportToImage(p), b = v->ViewportToImage(m);
        next.centerX = start_.centerX + (b.x - a.x) * double(1.0f / float(size.width));
        next.centerY = start_.centerY + (b.y - a.y) * double(1.0f / float(size.height));
        break;
    }
    case Focus: {
        // sp is in image pixels; multiplying by the zoom compares the threshold in viewport
        // pixels, as for the handle.
        if (std::fabs(sp) * zoom < kMinReference)
            return;
        const double focus0 = one ? start_.focus1 : start_.focus2;
        // Dragging across the centre turns the ratio negative, and the lower limit then holds the
        // width at 0.001.
        next.focus1 = next.focus2 = float(std::max(0.001, sm / sp * focus0));
        break;
    }
    case Outer: {
        if (std::fabs(sp) * zoom < kMinReference)
            return;
        // The outer line's whole distance is scaled and the focus part taken off again. With focus
        // 0.1 and transition 0.2, moving from 300 to 400 pixels gives 0.4 - 0.1 = 0.3.
        const double focus = one ? markup_.focus1 : markup_.focus2;
        const double t0 = one ? start_.transition1 : start_.transition2;
        (one ? next.transition1 : next.transition2) = float(std::max(0.001, sm * (t0 + focus) / sp - focus));
        break;
    }
    case Middle: {
        if (std::fabs(sp) * zoom < kMinReference)
            return;
        // The midpoint is a fraction of the transition. With focus 0.1, transition 0.2 and
        // midpoint 0.5, moving from 200 to 240 pixels gives (0.24 - 0.1) / 0.2 = 0.7, which is
        // then held within 0.05 to 0.95.
        const double f0 = one ? start_.focus1 : start_.focus2, t0 = one ? start_.transition1 : start_.transition2;
        const double m0 = one ? start_.midpoint1 : start_.midpoint2;
        if (t0 <= 0)
            return;
        (one ? next.midpoint1 : next.midpoint2) = float(std::clamp((sm * (t0 * m0 + f0) / sp - f0) / t0, 0.05, 0.95));
        break;
    }
    default: return;
    }
    // A NaN or infinite field drops this move and leaves the last good markup in place.
    if (!finite(next))
        return;
    markup_ = next;
    Rebuild();
}

void TiltShiftMarkupTool::OnMove(const DataView::ToolEvent& e)
{
    if (!window_)
        return;
    // Hit testing stops during a drag, so the grabbed part and side stay fixed even when the
    // pointer crosses another line.
    if (!dragging_) {
        HitTest(e.point);
        return;
    }
    Drag(e.point);
    e.Handle();
}

void TiltShiftMarkupTool::UpdateCursor(int state)
{
    if (state == 1)
        return;
    if (GPU::GPUWidget* gpu = CursorWidget(state))
        gpu->SetCursor(cursor_);
}

} // namespace Veltrin::Document::Filters::Tool
