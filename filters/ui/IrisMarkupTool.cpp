/*
 * Draws an iris markup over the image and lets the mouse reshape it. The lines are kept in unit
 * coordinates and placement_ maps them to the viewport; HitTest takes the pointer back through the
 * inverse and so tests against the unrotated shape. A move without a drag runs HitTest, which
 * records what lies under the pointer in part_ and axis_. A move during a drag lets Drag change
 * that part, working from start_ and press_, and rebuild the drawing.
 */
#include "filters/ui/IrisMarkupTool.h"

#include "datastorage/QImageConversion.h"
#include "dataview/ImageWindow.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"


#include <cmath>

namespace Veltrin::Document::Filters::Tool {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kStep = 0.049087387f; // 2 pi / 128

double length(const DPoint& p) { return std::hypot(p.x, p.y); }
DPoint minus(const DPoint& a, const DPoint& b) { return {a.x - b.x, a.y - b.y}; }

// For row vectors: (x, y) becomes (x cos a - y sin a, x sin a + y cos a), so with y pointing down
// a positive angle turns clockwise.
Matrix3x3 rotation(double degrees)
{
    const double a = degrees * kPi / 180.0;
    Matrix3x3 r;
    r.m11 = std::cos(a);
    r.m12 = std::sin(a);
    r.m21 = -std::sin(a);
    r.m22 = std::cos(a);
    return r;
}

bool finite(const IrisMarkup& m)
{
    for (int i = 0; i < IrisMarkup::kFieldCount; ++i)
        if (!std::isfinite(m.field(i)))
            return false;
    return true;
}

double wrapAngle(double a)
{
    while (a < -180.0)
        a += 360.0;
    while (a > 180.0)
        a -= 360.0;
    return a;
}

} // namespace

// The point where the ray at angle theta meets |x|^p + |y|^p = 1. With t = tan(theta) and y = t x,
// |x| is (1 / (|t|^p + 1))^(1/p): at 45 degrees 0.707 for p = 2 and 0.917 for p = 8. Theta has to
// lie in 0 to 2 pi, because the sign of x is chosen from that range.
DPoint irisBoundaryPoint(double theta, double p)
{
    const float c = std::cos(float(theta)), s = std::sin(float(theta));
    // Near the vertical axis the tangent grows without bound; the circle's point serves instead,
    // as the curves for all p meet there.
    if (std::fabs(c) < 1e-5f)
        return {c, s};
    const double t = double(s) / double(c);
    const double f = std::pow(1.0 / (std::pow(std::fabs(t), p) + 1.0), 1.0 / p);
    const double x = (theta > kPi / 2 && theta <= 3 * kPi / 2) ? -f : f;
    return {x, t * x};
}

IrisMarkupTool::IrisMarkupTool()
    : rotateCursor_(DataStorage::loadCursor("rotate_cursor.svg", -1, -1)),
      pivotCursor_(DataStorage::loadCursor("move_pivot_cursor.svg", 6, 5)), unit_(kPoints), middle_(kPoints),
      outer_(kPoints)
{
    shape_.Reset(9, true, 4, 1.0f);
    shape_.SetColor(Qt::white);
    shape_.SetWidth(1);
    shape_.SetPattern(0x1FFFF);
    // BuildPoints addresses the edge, middle and outer lines by these ids 1, 2 and 3.
    shape_.AddPolyline(unit_.data(), unit_.size(), true, 1);
    shape_.SetPattern(0x100FF);
    shape_.AddPolyline(middle_.data(), middle_.size(), true, 2);
    shape_.AddPolyline(outer_.data(), outer_.size(), true, 3);
    shape_.UpdateBounds();
    for (int i = 0; i < 4; ++i)
        buildRoundHandle(handles_[std::size_t(i)]);
    for (int i = 4; i < 8; ++i) {
        GPU::Decoration& h = handles_[std::size_t(i)];
        h.Reset(2, true, 4, 1.0f);
        h.SetColor(Qt::black);
        h.AddArea(false, true, 1, -5, -5, 4, 4);
        h.SetColor(Qt::white);
        h.AddArea(true, true, 2, -4, -4, 3, 3);
        h.UpdateBounds();
    }
    BuildPoints();
}

IrisMarkupTool::~IrisMarkupTool() = default;

std::vector<GPU::Decoration*> IrisMarkupTool::Decorations()
{
    std::vector<GPU::Decoration*> all{&shape_};
    for (GPU::Decoration& h : handles_)
        all.push_back(&h);
    return all;
}

void IrisMarkupTool::setMarkup(const IrisMarkup& m)
{
    markup_ = m;
    Rebuild();
    emit UpdateResult();
}

void IrisMarkupTool::BuildPoints()
{
    const double p = irisExponent(markup_.roundness);
    const double mid = 1.0 + markup_.midpoint * markup_.transition, out = 1.0 + markup_.transition;
    for (int i = 0; i < kPoints - 1; ++i)
        unit_[std::size_t(i)] = irisBoundaryPoint(double(float(i) * kStep), p);
    // Repeating the first point closes the line and gives HitTest a segment k to k + 1 for each k
    // up to kPoints - 2.
    unit_[kPoints - 1] = unit_[0];
    for (int i = 0; i < kPoints; ++i) {
        middle_[std::size_t(i)] = {unit_[std::size_t(i)].x * mid, unit_[std::size_t(i)].y * mid};
        outer_[std::size_t(i)] = {unit_[std::size_t(i)].x * out, unit_[std::size_t(i)].y * out};
    }
    shape_.Invalidate();
    for (int id : {1, 2, 3})
        shape_.SetShapeWidth(id, markupScale());
    shape_.SetPolyline(1, unit_.data(), unit_.size());
    shape_.SetPolyline(2, middle_.data(), middle_.size());
    shape_.SetPolyline(3, outer_.data(), outer_.size());
    shape_.Update();
}

void IrisMarkupTool::Place()
{
    GPU::FastViewport* v = Viewport();
    const ISize size = ImageSize();
    if (!v || size.width <= 0 || size.height <= 0)
        return;
    const double W = size.width, H = size.height;
    const DPoint origin = v->ImageToViewport({0, 0});
    const double z = v->GetZoom();
    // The factors apply from left to right: scale to image pixels, turn, shift to the centre,
    // zoom, shift to the image's origin in the viewport. Radius 0.25 on an image 800 wide at zoom
    // 2 gives a half axis of 400 viewport pixels.
    placement_ = Matrix3x3::Scaling(markup_.radiusX * W, markup_.radiusY * H) * rotation(markup_.angle) *
                 Matrix3x3::Translation(markup_.centerX * W, markup_.centerY * H) * Matrix3x3::Scaling(z, z) *
                 Matrix3x3::Translation(origin.x, origin.y);
    shape_.SetTransform(placement_);
    for (int i = 0; i < 8; ++i) {
        const DPoint at = placement_.Map(unit_[std::size_t(HandlePoint(i))]);
        handles_[std::size_t(i)].SetTransform(handlePlacement(at));
    }
}

void IrisMarkupTool::Rebuild()
{
    if (!window_)
        return;
    Place();
    BuildPoints();
}

DPoint IrisMarkupTool::ToUnit(const DPoint& q) const { return placement_.Inverted().Map(q); }

void IrisMarkupTool::SetCursorShape(const QCursor& c)
{
    cursor_ = c;
    if (GPU::FastViewport* v = Viewport())
        v->SetCursor(c);
}

int IrisMarkupTool::HitTest(const QPoint& qp)
{
    const DPoint q{double(qp.x()), double(qp.y())};
    const DPoint u = ToUnit(q);
    const DPoint o = placement_.Map({0, 0});
    const double sx = length(minus(placement_.Map({1, 0}), o)), sy = length(minus(placement_.Map({0, 1}), o));
    const double reach = 6.0 * markupScale();
    // The reach is a viewport distance converted for each axis: a reach of 6 on a half axis of 300
    // gives 0.02. Handles are tried before the lines, which would otherwise claim the pointer.
    const DPoint t{reach / sx, reach / sy};
    part_ = None;
    for (int i = 0; i < 8 && part_ == None; ++i) {
        const DPoint h = unit_[std::size_t(HandlePoint(i))];
        if (h.x - t.x <= u.x && u.x < h.x + t.x && h.y - t.y <= u.y && u.y < h.y + t.y) {
            part_ = i < 4 ? RoundHandle : SquareHandle;
            axis_ = (i == 1 || i == 3) ? 1 : 0;
        }
    }
    float theta = std::atan2(float(u.y), float(u.x));
    if (theta < 0)
        theta += float(2 * kPi);
    if (part_ == None) {
        const DPoint b = irisBoundaryPoint(theta, irisExponent(markup_.roundness));
        const double tol = t.x * t.y;
        const auto near = [&](double scale) {
            const DPoint d{b.x * scale - u.x, b.y * scale - u.y};
            return d.x * d.x + d.y * d.y < tol;
        };
        // Later tests overwrite earlier ones: where the lines crowd together, the edge wins over
        // the middle ring and that over the outer one.
        if (near(1.0 + markup_.transition))
            part_ = OuterRing;
        if (near(1.0 + markup_.midpoint * markup_.transition))
            part_ = MiddleRing;
        if (near(1.0))
            part_ = Edge;
        // u and b lie on one ray: compare lengths (a ratio of coordinates is
        // 0 / 0 at the centre and along an axis).
        if (part_ == None && u.x * u.x + u.y * u.y < b.x * b.x + b.y * b.y)
            part_ = Inside;
    }
    switch (part_) {
    case None: SetCursorShape(QCursor(Qt::ArrowCursor)); break;
    case RoundHandle: SetCursorShape(rotateCursor_); break;
    case SquareHandle: SetCursorShape(pivotCursor_); break;
    case Inside: SetCursorShape(QCursor(Qt::SizeAllCursor)); break;
    default: {
        // Across the edge where the pointer is.
        const int k = std::clamp(int(std::floor(theta / 0.04908738521234052)), 0, kPoints - 2);
        const DPoint a = placement_.Map(unit_[std::size_t(k)]), b = placement_.Map(unit_[std::size_t(k + 1)]);
        // Adding pi / 8 centres the sectors on their directions. A horizontal edge has angle 0, so
        // n is pi / 8, the index 0 and the cursor vertical; the % 4 gives opposite directions the
        // same cursor.
        double n = std::atan2(b.y - a.y, b.x - a.x) + kPi / 8;
        if (n < 0)
            n += 2 * kPi;
        static const Qt::CursorShape shapes[4] = {Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                                  Qt::SizeFDiagCursor};
        SetCursorShape(QCursor(shapes[int(std::floor(n / (kPi / 4))) % 4]));
    }
    }
    return part_;
}

// Each result comes from start_ and the whole way since press_, not from the previous move, so a
// clamped value recovers when the pointer returns and rounding does not add up.
void IrisMarkupTool::Drag(const QPoint& mp)
{
    const DPoint m{double(mp.x()), double(mp.y())}, p{double(press_.x()), double(press_.y())};
    const Matrix3x3 startPlacement = placement_;
    // The cases that use c keep the centre in place, so the placement of the latest move serves as
    // well as that of the press.
    const DPoint c = startPlacement.Map({0, 0});
    const double ref = length(minus(p, c)), now = length(minus(m, c));
    IrisMarkup next = markup_;
    switch (part_) {
    case RoundHandle: {
        if (ref < kMinReference)
            return;
        // The difference of two atan2 values can be off by a full turn, which wrapAngle removes;
        // 170 + 30 becomes -160.
        next.angle = wrapAngle(start_.angle +
                               (std::atan2(m.y - c.y, m.x - c.x) - std::atan2(p.y - c.y, p.x - c.x)) * 180.0 / kPi);
        const double k = now / ref;
        if (axis_ == 1)
            next.radiusY = start_.radiusY * k;
        else
            next.radiusX = start_.radiusX * k;
        break;
    }
    case SquareHandle: {
        const DPoint N = ToUnit(p), Q = ToUnit(m);
        float theta = std::atan2(float(N.y), float(N.x));
        if (theta < 0)
            theta += float(2 * kPi);
        // At the pressed angle, e is the gap between the unit circle and the p = 8 boundary;
        // moving the pointer outward by e adds 1 to roundness. On the diagonal e is about 0.297,
        // so a move of 0.1 adds about 0.34.
        const double e = double(float(length(irisBoundaryPoint(theta, 8.0)))) - 1.0;
        if (e < 1e-6)
            return; // along an axis every roundness has the same boundary
        next.roundness =
            std::clamp(start_.roundness + (double(float(length(Q))) - double(float(length(N)))) / e, 0.0, 1.0);
        break;
    }
    case Inside: {
        GPU::FastViewport* v = Viewport();
        const ISize size = ImageSize();
        if (!v || size.width <= 0 || size.height <= 0)
            return;
        const DPoint a = v->ViewportToImage(p), b = v->ViewportToImage(m);
        next.centerX = start_.centerX + (b.x - a.x) * double(1.0f / float(size.width));
        next.centerY = start_.centerY + (b.y - a.y) * double(1.0f / float(size.height));
        break;
    }
    case Edge: {
        if (ref < kMinReference || now < kMinReference)
            return;
        // The edge moves while the outer ring stays, so radius times (transition + 1) is constant.
        // From transition 0.5, k = 1.2 gives 1.5 / 1.2 - 1 = 0.25, and 1.2 * 1.25 is 1.5 again. At
        // the limit of 0.1, k is derived anew so that the ring still stays.
        double k = now / ref;
        next.transition = (start_.transition + 1.0) / k - 1.0;
        if (next.transition < 0.1) {
            next.transition = 0.1;
            k = (start_.transition + 1.0) / 1.1;
        }
        next.radiusX = start_.radiusX * k;
        next.radiusY = start_.radiusY * k;
        break;
    }
    case OuterRing:
        if (ref < kMinReference)
            return;
        // Here the radii stay: from transition 0.5 a ratio of 1.2 gives 1.5 * 1.2 - 1 = 0.8.
        next.transition = std::max(0.1, (start_.transition + 1.0) * now / ref - 1.0);
        break;
    case MiddleRing:
        if (ref < kMinReference || start_.transition <= 0)
            return;
        // With midpoint and transition at 0.5 the ring lies at 1.25; a ratio of 1.08 takes it to
        // 1.35, a midpoint of 0.7. The limits keep it apart from the edge and the outer ring.
        next.midpoint = std::clamp(
            ((start_.midpoint * start_.transition + 1.0) * now / ref - 1.0) / start_.transition, 0.05, 0.95);
        break;
    default: return;
    }
    // One NaN or infinite field drops the whole move, and markup_ keeps its former values.
    if (!finite(next))
        return;
    markup_ = next;
    Rebuild();
}

void IrisMarkupTool::OnMove(const DataView::ToolEvent& e)
{
    if (!window_)
        return;
    // HitTest does not run during a drag, so crossing another part does not change part_.
    if (dragging_)
        Drag(e.point);
    else
        HitTest(e.point);
}

void IrisMarkupTool::UpdateCursor(int state)
{
    if (GPU::GPUWidget* gpu = CursorWidget(state))
        gpu->SetCursor(QCursor(Qt::ArrowCursor));
}

} // namespace Veltrin::Document::Filters::Tool
