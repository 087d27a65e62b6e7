// The view of a fast viewport: placement, the image-to-viewport mapping
// (viewport = image x scale - offset), zoom and pivot requests with their
// clamping, centring and rounding, and the view signals.
#include "datastorage/DataPyramid.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gpu/ScreenGeometry.h"
#include "gpu/SelectionDI.h"
#include "gpu/ZoomBounds.h"

#include <cmath>
#include <limits>

namespace Veltrin::GPU {

using DataStorage::DataPyramid;

namespace {

// One tolerance serves scales, offsets and centres. As a float literal it is a hair below 1e-6.
constexpr double kEps = double(1e-6f);
// Scales within this band become exactly 1. The float literal lies slightly below 0.999999, so a
// scale that SetZoom has cut to 0.999999 still falls inside.
constexpr double kSnapLow = double(0.999999f);
constexpr double kSnapHigh = 1.000001;

bool near(double a, double b) { return std::fabs(a - b) <= kEps; }

// Moves a zero-length side to the next double above low, so that right stays greater than left.
double widen(double low, double high)
{
    return high == low ? std::nextafter(low, std::numeric_limits<double>::infinity()) : high;
}

} // namespace

// ---- placement ----

void FastViewport::SetViewportRect(const IRect& rect)
{
    if (rect == rect_)
        return;
    rect_ = rect;
    fullRepaint_ = true;
    UpdateTextPosition();
    // viewState_ is 0 while a view is being applied, which keeps SetPivot and SetZoom from
    // emitting signals and repainting; 1 is the live state, and -1 waits for the viewport to be
    // shown. Outside the live state a resize leaves scale and offset alone.
    if (viewState_ >= 1) {
        viewState_ = 0;
        ApplyRequestedView();
        viewState_ = 1;
        emit ViewportSized(GetSize());
    }
}

QRect FastViewport::GetViewportRect() const
{
    // The two-point QRect includes its bottom right pixel, hence the minus one: a width of 800
    // gives right 799.
    return QRect(QPoint(0, 0), QPoint(rect_.width() - 1, rect_.height() - 1));
}

QPoint FastViewport::MapFromGlobal(const QPoint& point) const
{
    const QPoint p = widget_ ? widget_->mapFromGlobal(point) : point;
    return p - QPoint(rect_.left, rect_.top);
}

// ---- reading ----

ISize FastViewport::GetImageSize() const
{
    // A size of 0 by 0 stands for no image; SetPivot then puts the offset at 0.
    DrawItemWO* base = VisibleBase();
    if (!base || !base->GetSource() || base->GetSource()->levelCount() == 0)
        return {0, 0};
    return base->GetSource()->level(0).size();
}

DPoint FastViewport::GetScaledImageSize() const
{
    const ISize s = GetImageSize();
    return {s.width * scale_.x, s.height * scale_.y};
}

bool FastViewport::IsViewAdjusted() const
{
    // SetPivot stores one centre as both requested and shown, so the two differ, for instance,
    // after SetRequestedView until the view is applied.
    return !(near(scale_.x, requestedScale_.x) && near(scale_.y, requestedScale_.y) &&
             near(shownCentre_.x, requestedPivot_.x) && near(shownCentre_.y, requestedPivot_.y));
}

DPoint FastViewport::SourceOffset(const DataPyramid* source) const
{
    if (!source)
        return {0, 0};
    DrawItemWO* item = ItemOf(source);
    if (!item || item->GetDrawKind() == IDK_Base)
        return {0, 0};
    return item->GetOffset();
}

// ---- mapping ----

DPoint FastViewport::ImageToViewport(const DPoint& p, const DataPyramid* source)
{
    const DPoint o = SourceOffset(source);
    // The item's offset is in image pixels and is added before scaling: with scale 2, view offset
    // 100 and item offset 10, image x 60 lands at 70 x 2 - 100 = 40.
    return {(p.x + o.x) * scale_.x - offset_.x, (p.y + o.y) * scale_.y - offset_.y};
}

DPoint FastViewport::ViewportToImage(const DPoint& p, const DataPyramid* source)
{
    const DPoint o = SourceOffset(source);
    return {(p.x + offset_.x) / scale_.x - o.x, (p.y + offset_.y) / scale_.y - o.y};
}

IPoint FastViewport::ViewportToImagePoint(const IPoint& p, const DataPyramid* source)
{
    // Rounded down: points left of or above the image stay outside it.
    const DPoint d = ViewportToImage({double(p.x), double(p.y)}, source);
    return {int(std::floor(d.x)), int(std::floor(d.y))};
}

DPoint FastViewport::ViewportToImageDistance(const DPoint& d) const { return {d.x / scale_.x, d.y / scale_.y}; }

DRect FastViewport::MapImageCorners(const DRect& r, const DataPyramid* source)
{
    const DPoint a = ImageToViewport({r.left, r.top}, source), b = ImageToViewport({r.right, r.bottom}, source);
    return {a.x, a.y, b.x, b.y};
}

DRect FastViewport::ImageRectToViewport(const DRect& r, const DataPyramid* source)
{
    DRect m = MapImageCorners(r, source);
    m.right = widen(m.left, m.right);
    m.bottom = widen(m.top, m.bottom);
    return m;
}

IRect FastViewport::ImageRectToViewportRounded(const IRect& r, const DataPyramid* source)
{
    const DRect m = ImageRectToViewport(DRect(r.left, r.top, r.right, r.bottom), source);
    // Each edge is rounded on its own, so rectangles that share an edge in the image share it on
    // screen too. A narrow one may collapse to zero width.
    return {int(RoundHalfAway(m.left)), int(RoundHalfAway(m.top)), int(RoundHalfAway(m.right)),
            int(RoundHalfAway(m.bottom))};
}

DRect FastViewport::ViewportRectToImage(const DRect& r, const DataPyramid* source)
{
    const DPoint a = ViewportToImage({r.left, r.top}, source), b = ViewportToImage({r.right, r.bottom}, source);
    return {a.x, a.y, widen(a.x, b.x), widen(a.y, b.y)};
}

DRect FastViewport::VisibleImageRect(const DataPyramid* source, bool clip)
{
    DRect r = ViewportRectToImage(DRect(0, 0, rect_.width(), rect_.height()), source);
    if (clip && !r.isEmpty()) {
        ISize s = GetImageSize();
        // The clip uses the size of the given source, or of the base image without one. If nothing
        // overlaps, right can end up below left.
        if (source)
            s = source->levelCount() ? source->level(0).size() : ISize{};
        r.left = std::max(r.left, 0.0);
        r.top = std::max(r.top, 0.0);
        r.right = std::min(r.right, double(s.width));
        r.bottom = std::min(r.bottom, double(s.height));
    }
    return r;
}

// The matrix form of ImageToViewport; the two must change together.
DAffineTransform FastViewport::GetImageTransform(const DataPyramid* source)
{
    const DPoint o = SourceOffset(source);
    DAffineTransform t = DAffineTransform::Scaling(scale_.x, scale_.y);
    t.m31 = -offset_.x + o.x * scale_.x;
    t.m32 = -offset_.y + o.y * scale_.y;
    return t;
}

DRect FastViewport::GetSelectionBounds()
{
    DRect u;
    bool any = false;
    for (DrawItemWO* item : items_) {
        if (item->GetDrawKind() != IDK_Selection || !item->IsVisible())
            continue;
        auto* s = static_cast<SelectionDI*>(item);
        DRect b = s->SelectionBounds();
        if (b.isEmpty())
            continue;
        // The first rectangle is taken as it is, so that the default-made u stays out of the
        // union.
        u = any ? u.united(b) : b;
        any = true;
    }
    if (!any)
        return {};
    const ISize s = GetImageSize();
    return u.intersected(DRect(0, 0, s.width, s.height));
}

// ---- changing the view ----

void FastViewport::SetPivot(const DPoint& pivot, bool onlyIfChanged)
{
    // The pivot is the image point wanted in the middle of the viewport. It becomes one offset per
    // axis, and the centre that results is stored back.
    const ISize is = GetImageSize();
    const double W = rect_.width(), H = rect_.height();
    // With an image side of 1000 at scale 1 in a view of 400, pivot 100 gives -100 and is clamped
    // to 0, while pivot 950 gives 750 and is clamped to 600. A side of 200 gets -100, which
    // centres it.
    const auto axis = [](double size, double scale, double p, double view, bool clamp) {
        const double f = size * scale;
        if (std::fabs(f) <= kEps)
            return 0.0;
        double t = p * scale - view / 2;
        if (clamp) {
            if (f <= view)
                t = f / 2 - view / 2;
            else
                t = t < 0 ? 0 : std::min(t, f - view);
        }
        return RoundHalfAway(t);
    };
    // A freeAxis_ above 0 frees x from the clamping, one below 0 frees y, and 0 clamps both.
    const double ox = axis(is.width, scale_.x, pivot.x, W, freeAxis_ <= 0);
    const double oy = axis(is.height, scale_.y, pivot.y, H, freeAxis_ >= 0);
    if (onlyIfChanged && near(ox, offset_.x) && near(oy, offset_.y))
        return;
    offset_ = {ox, oy};
    DPoint centre = pivot;
    // With both axes clamped, the centre of the visible area replaces the pivot: offset 600, width
    // 400 and scale 1 store 800 even if 950 was asked for. A later resize then starts from what
    // was shown.
    if (freeAxis_ == 0) {
        double right = (W + ox) / scale_.x;
        if (right == ox / scale_.x)
            right = std::nextafter(right, std::numeric_limits<double>::infinity());
        double bottom = (H + oy) / scale_.y;
        if (bottom == oy / scale_.y)
            bottom = std::nextafter(bottom, std::numeric_limits<double>::infinity());
        centre = {(ox / scale_.x + right) / 2, (oy / scale_.y + bottom) / 2};
    }
    requestedPivot_ = centre;
    shownCentre_ = centre;
    if (viewState_ <= 0)
        return;
    if (!near(centre.x, lastEmittedCentre_.x) || !near(centre.y, lastEmittedCentre_.y)) {
        lastEmittedCentre_ = centre;
        emit ViewportMoved(centre);
    }
    Repaint(1);
}

void FastViewport::SetZoom(const DPoint& pivot, const DPoint& scale, bool snap)
{
    // Both axes get the scale from scale.x; scale.y counts only in the test for a change.
    const int saved = viewState_;
    if (near(scale.x, scale_.x) && near(scale.y, scale_.y)) {
        SetPivot(pivot, true);
        viewState_ = saved;
        return;
    }
    double s;
    if (snap) {
        if (scale.x < kZoomMinimum)
            s = kZoomMinimum;
        else if (scale.x > kZoomMaximum)
            s = kZoomMaximum;
        else
            s = std::round(scale.x * 1000) / 1000;
    } else {
        // Cut and not rounded, so that a fitted image is not rounded up past the viewport: 2/3
        // becomes 0.666666. The zoom limits do not apply on this path.
        s = std::trunc(scale.x * 1e6) / 1e6;
    }
    requestedScale_ = {s, s};
    // scale_ is held at kEps or more because the mappings divide by it; requestedScale_ keeps s.
    double current = s;
    if (s < kEps)
        current = kEps;
    else if (s >= kSnapLow && s <= kSnapHigh)
        current = 1;
    scale_ = {current, current};
    // In the live state SetPivot runs silently, so listeners get ImageZoomed without
    // ViewportMoved, once scale and offset agree and viewState_ is restored.
    if (saved > 0) {
        viewState_ = 0;
        SetPivot(pivot, false);
        viewState_ = saved;
        emit ImageZoomed(scale_.x);
        Repaint(1);
    } else {
        SetPivot(pivot, false);
        viewState_ = saved;
    }
}

void FastViewport::FitRect(const IRect& r, bool snap)
{
    if (rect_.isEmpty()) {
        ZoomToActualSize();
        return;
    }
    const double w = r.right - r.left, h = r.bottom - r.top;
    if (std::fabs(w) <= kEps && std::fabs(h) <= kEps)
        return;
    const double inf = std::numeric_limits<double>::infinity();
    // The smaller factor lets both sides fit: 400 x 200 in a view of 800 x 600 gives 2 and 3, so 2
    // is used. A side of zero length gives infinity and leaves the choice to the other.
    const double fy = h > 0 ? rect_.height() / h : inf, fx = w > 0 ? rect_.width() / w : inf;
    const double f = std::min(fy, fx);
    double l;
    if (snap) {
        if (kZoomMinimum > f)
            l = kZoomMinimum;
        else if (kZoomMaximum < f)
            l = kZoomMaximum;
        else
            l = std::round(f * 1000) / 1000;
    } else {
        l = std::trunc(f * 1e6) / 1e6;
    }
    SetZoom({(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0}, {l, l}, false);
}

void FastViewport::FitImage(bool snap)
{
    const ISize s = GetImageSize();
    FitRect(IRect{0, 0, s.width, s.height}, snap);
}

void FastViewport::ZoomToActualSize()
{
    const ISize s = GetImageSize();
    SetZoom({s.width / 2.0, s.height / 2.0}, {1, 1}, false);
}

void FastViewport::ApplyRequestedView()
{
    // Both callers here set viewState_ to 0 first, so the view changes silently and they emit
    // their own signal afterwards.
    if (near(scale_.x, requestedScale_.x) && near(scale_.y, requestedScale_.y))
        SetPivot(requestedPivot_, true);
    else
        SetZoom(requestedPivot_, requestedScale_, false);
}

void FastViewport::SetRequestedView(const DPoint& pivot, const DPoint& scale)
{
    requestedPivot_ = pivot;
    requestedScale_ = scale;
    // The -666 pair marks the pivot as already meant for the next image, so UpdateBaseImage does
    // not rescale it.
    lastBaseSize_ = {-666, -666};
}

void FastViewport::UpdateBaseImage()
{
    DrawItemWO* base = VisibleBase();
    DataPyramid* source = base ? base->GetSource() : nullptr;
    if (!source || source->levelCount() == 0 || source->level(0).size().width < 1 ||
        source->level(0).size().height < 1) {
        // The requested scale and pivot are kept, so that the next image can take them up.
        scale_ = {1, 1};
        offset_ = {0, 0};
        shownCentre_ = {0, 0};
        lastEmittedCentre_ = {-1, -1};
        emit SetBaseImage();
        return;
    }
    if (!IsShown()) {
        viewState_ = -1;
        return;
    }
    const ISize size = source->level(0).size();
    if (!(size == lastBaseSize_)) {
        if (lastBaseSize_.width != -666 || lastBaseSize_.height != -666) {
            // Keeps the pivot at the same relative place: 500 in a width of 1000 becomes 250 in a
            // width of 500.
            requestedPivot_.x *= double(size.width) / lastBaseSize_.width;
            requestedPivot_.y *= double(size.height) / lastBaseSize_.height;
        }
        lastBaseSize_ = size;
    }
    viewState_ = 0;
    ApplyRequestedView();
    viewState_ = 1;
    emit SetBaseImage();
}

} // namespace Veltrin::GPU
