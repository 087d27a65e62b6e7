/*
 * Turns the stored view of each viewport into line lists for the grid, the pixel grid and the
 * guides, and loads them into decorations that the viewport's host draws. SetView keeps the
 * record; the Draw methods fetch it through View, let GridLines, PixelGridLines or GuideLines fill
 * the shared lists lines_ and subLines_, and hand those to ShowLines. Without a valid record a
 * Draw method returns at once, so SetView has to come before Update. Changed guides and guide
 * visibility redraw themselves, while a new grid spacing or minimum zoom shows at the next Update.
 * The rulers hang on the RulersNeedRepaint signal.
 */
#include "dataview/Guidelines.h"

#include "dataview/ImageWindow.h"
#include "dataview/MeasureUnits.h"
#include "dataview/MouseInfoPanel.h"
#include "dataview/Rulers.h"
#include "gpu/Decoration.h"
#include "gpu/DrawItemHost.h"
#include "gui/VeltrinMessageBox.h"
#include "kernel/ProductIdentity.h"

#include "style/StyleServices.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace Veltrin::DataView {

using GPU::Decoration;

namespace {

// Tells a percent extent of nothing from a real one, and a guide segment with length from one
// whose ends coincide.
constexpr double kEps = double(1e-6f);
constexpr int kCellSize = 128; // texture cells of the viewport

// Also turns away NaN and infinity. Grid steps and zoom limits go through it because they end up
// as loop increments and divisors.
bool positiveFinite(double v) { return std::isfinite(v) && v > 0; }

double roundHalfAway(double v) { return std::round(v); }

// Viewport pixels per grid unit along one axis.
double unitStep(int units, double zoom, double resolution, double viewportExtent)
{
    // For percent, 100 units span the extent passed in, so an extent of 800 gives 8 pixels per
    // unit. An extent of practically zero falls back to 1, which keeps the step positive.
    switch (units) {
    case kUnitPixels: return zoom;
    case kUnitInches:
    case kUnitMillimetres:
    case kUnitCentimetres:
    case kUnitPoints:
    case kUnitPicas: return zoom * PixelsPerUnit(units, resolution, 0);
    case kUnitPercent: return std::fabs(viewportExtent) <= kEps ? 1.0 : viewportExtent * 0.01;
    default: return 1;
    }
}

} // namespace

// The same values initialise guideColor_ and guidePattern_ in the class, so a change here has to
// be made there too.
GuideStyle DefaultGuideStyle() { return {QColor(0, 255, 255), 0x1FFFF}; }

Guidelines::Guidelines(QWidget* window, QObject* parent)
    : QObject(parent), window_(window), rulerStyle_(DefaultRulerStyle())
{
    // The decorations exist even without a window, so the line and drawing methods work on a model
    // that has no rulers.
    for (auto& d : decorations_)
        d = std::make_unique<Decoration>();
    SetUpDecorations();
    // From here on a model without a window keeps null ruler and corner pointers, which is why the
    // ruler methods test them first.
    if (!window)
        return;
    // Children of the window, hidden until the layout places them.
    auto* imageWindow = qobject_cast<ImageWindow*>(window);
    verticalRuler_ = new Ruler(Qt::Vertical, this, window);
    horizontalRuler_ = new Ruler(Qt::Horizontal, this, window);
    corner_ = new CornerWidget(this, window);
    for (RulerWidgetBase* w : std::initializer_list<RulerWidgetBase*>{verticalRuler_, horizontalRuler_, corner_}) {
        w->SetWindow(imageWindow);
        w->hide();
    }
    // The signal's stale flag reaches Ruler::Repaint as it is. The corner has no scale to redraw,
    // so qOverload picks the update() without arguments.
    connect(this, &Guidelines::RulersNeedRepaint, verticalRuler_, &Ruler::Repaint);
    connect(this, &Guidelines::RulersNeedRepaint, horizontalRuler_, &Ruler::Repaint);
    connect(this, &Guidelines::RulersNeedRepaint, corner_, qOverload<>(&QWidget::update));
}

// Null once the window has been destroyed, since window_ is a QPointer.
QWidget* Guidelines::GetWindow() const { return window_; }

int Guidelines::RulerThickness() { return int(13 * Style::styleScale()); }

void Guidelines::PlaceRulers(int& x1, int& y1, int x2, int y2)
{
    if (!corner_)
        return;
    // x1 and y1 stay as they came, so the caller's layout gives the rulers' strip to the image.
    if (!rulersVisible_) {
        verticalRuler_->hide();
        horizontalRuler_->hide();
        corner_->hide();
        return;
    }
    const int d = RulerThickness();
    // QRect built from two points includes both of them. With d = 13 the corner covers x1 to x1 +
    // 11, and the horizontal ruler starts at x1 + 12, right beside it.
    corner_->setGeometry(QRect(QPoint(x1, y1), QPoint(x1 + d - 2, y1 + d - 2)));
    horizontalRuler_->setGeometry(QRect(QPoint(x1 + d - 1, y1), QPoint(x2 - 2, y1 + d - 1)));
    // y1 moves before the vertical ruler is placed and x1 only after it, because that ruler needs
    // the new top but the old left edge. Its top at y1 - 1 is the first row below the corner.
    y1 += d;
    verticalRuler_->setGeometry(QRect(QPoint(x1, y1 - 1), QPoint(x1 + d - 1, y2 - 2)));
    x1 += d;
    corner_->show();
    horizontalRuler_->show();
    verticalRuler_->show();
    Update(true, true, true, true);
}

MouseInfoPanel* Guidelines::GetInfoPanel(bool create)
{
    // infoPanel_ is a QPointer, so a panel destroyed elsewhere reads as null and is made anew on
    // the next call with create set.
    if (!infoPanel_ && create && window_)
        infoPanel_ = new MouseInfoPanel(this, qobject_cast<ImageWindow*>(window_));
    return infoPanel_;
}

void Guidelines::SetMousePosition(const QPoint& global)
{
    if (!verticalRuler_)
        return;
    for (Ruler* r : {verticalRuler_, horizontalRuler_}) {
        // A hidden ruler gets the position too, but is not repainted.
        r->SetMousePosition(global);
        if (r->isVisible())
            r->Repaint(false);
    }
}

void Guidelines::RepaintRulers(bool stale) { emit RulersNeedRepaint(stale); }

void Guidelines::Retranslate()
{
    if (verticalRuler_)
        verticalRuler_->Retranslate();
    if (horizontalRuler_)
        horizontalRuler_->Retranslate();
}

void Guidelines::SetRulerStyle(const RulerStyle& style)
{
    if (style == rulerStyle_)
        return;
    rulerStyle_ = style;
    RepaintRulers(true);
}

Guidelines::~Guidelines()
{
    // The hosts were given plain pointers to the decorations, so both viewports are disconnected
    // before the members holding the decorations are destroyed.
    SetViewport(0, nullptr);
    SetViewport(1, nullptr);
}

void Guidelines::SetUpDecorations()
{
    const auto setUp = [](Decoration& d, int level) {
        d.Reset(2, false, level, 1.0f);
        d.AddLines(nullptr, 0, true, 1);
    };
    for (int i : {kPixelGrid0, kPixelGrid1}) {
        setUp(*decorations_[std::size_t(i)], 0);
        decorations_[std::size_t(i)]->UpdateBounds();
    }
    // The grid has two line shapes: DrawGrid fills shape 1 with the main lines and shape 2 with
    // the subdivisions. Each opacity is set before the shape it is meant for is added, 0.8 for the
    // first and 0.4 for the second.
    for (int i : {kGrid0, kGrid1}) {
        Decoration& d = *decorations_[std::size_t(i)];
        d.Reset(2, false, 2, 1.0f);
        d.SetOpacity(0.8f);
        d.AddLines(nullptr, 0, true, 1);
        d.SetOpacity(0.4f);
        d.AddLines(nullptr, 0, true, 2);
        d.UpdateBounds();
    }
    for (int i : {kGuides0, kGuides1}) {
        setUp(*decorations_[std::size_t(i)], 2);
        decorations_[std::size_t(i)]->UpdateBounds();
    }
    Decoration& snap = *decorations_[kSnapIndicator];
    snap.Reset(2, false, 3, 1.0f);
    snap.SetColor(QColor(255, 0, 255));
    snap.AddLines(nullptr, 0, true, 1);
    snap.UpdateBounds();
}

GPU::Decoration* Guidelines::GetDecoration(int index) const
{
    return index >= 0 && index < kDecorationCount ? decorations_[std::size_t(index)].get() : nullptr;
}

void Guidelines::SetViewport(int index, GPU::DrawItemHost* host)
{
    // Returning on an unchanged host keeps the decorations from being connected twice. The host is
    // held as a plain pointer and used again for disconnecting, so it must be replaced or set to
    // null here before it is destroyed.
    if (index < 0 || index > 1 || hosts_[std::size_t(index)] == host)
        return;
    const std::vector<int> own = index == 0 ? std::vector<int>{kGrid0, kPixelGrid0, kGuides0, kSnapIndicator}
                                            : std::vector<int>{kGrid1, kPixelGrid1};
    if (GPU::DrawItemHost* old = hosts_[std::size_t(index)])
        for (int i : own)
            old->DisconnectDecoration(decorations_[std::size_t(i)].get());
    hosts_[std::size_t(index)] = host;
    if (host)
        for (int i : own)
            host->ConnectDecoration(decorations_[std::size_t(i)].get(), 1, nullptr);
}

void Guidelines::SetView(int index, const ViewRecord* view)
{
    if (index < 0 || index > 1)
        return;
    // A null or invalid record only clears the flag. The old record stays in views_, but View no
    // longer returns it.
    hasView_[std::size_t(index)] = view && view->IsValid();
    if (hasView_[std::size_t(index)])
        views_[std::size_t(index)] = *view;
}

const ViewRecord* Guidelines::View(int index) const
{
    if (index < 0 || index > 1 || !hasView_[std::size_t(index)])
        return nullptr;
    return &views_[std::size_t(index)];
}

void Guidelines::Update(bool rulers, bool grid, bool pixelGrid, bool guides)
{
    if (rulers)
        emit RulersNeedRepaint(true);
    if (grid) {
        DrawGrid(0);
        DrawGrid(1);
    }
    if (pixelGrid) {
        DrawPixelGrid(0);
        DrawPixelGrid(1);
    }
    // Guides are drawn for viewport 0 only, the one whose host gets the guide decoration.
    if (guides)
        DrawGuides(0);
}

void Guidelines::GetResolution(double* x, double* y) const
{
    if (x)
        *x = resolutionX_;
    if (y)
        *y = resolutionY_;
}

void Guidelines::SetResolution(double x, double y)
{
    // A document may carry any number here; only a usable resolution is
    // taken, so that grid steps stay positive.
    const double nx = positiveFinite(x) ? x : resolutionX_;
    // Each axis is judged by itself: from 72 by 72, a call with 300 and 0 gives 300 by 72.
    const double ny = positiveFinite(y) ? y : resolutionY_;
    if (nx == resolutionX_ && ny == resolutionY_)
        return;
    resolutionX_ = nx;
    resolutionY_ = ny;
    emit RulersNeedRepaint(true);
}

void Guidelines::SetGuides(const std::vector<Guide>& guides)
{
    guides_ = guides;
    // An emptied rectangle no longer matches the view's area, so GuideLines computes the segments
    // of the new guides. Without a view this waits until the first draw that has one.
    guideRect_ = {};
    DrawGuides(0);
}

void Guidelines::GuidesChanged(bool invalidate)
{
    // Needed whenever a guide has moved or been added, or its old segment would be drawn. A change
    // of colour or of the hidden state can do without it.
    if (invalidate)
        guideRect_ = {};
    DrawGuides(0);
}

void Guidelines::SetGuidesVisible(bool visible)
{
    if (visible == guidesVisible_)
        return;
    guidesVisible_ = visible;
    guideRect_ = {};
    DrawGuides(0);
}

bool Guidelines::CheckEditable(QWidget* parent)
{
    if (!locked_)
        return true;
    VeltrinMessageBox::critical(parent ? parent : window_.data(), productDisplayName(),
                                QCoreApplication::translate("Guidelines", "Guidelines is locked"));
    return false;
}

void Guidelines::SetGuideStyle(const GuideStyle& style)
{
    // Stored only; the next DrawGuides passes it to the decoration.
    guideColor_ = style.color;
    guidePattern_ = style.pattern;
}

void Guidelines::SetGridSpacing(double spacing)
{
    if (positiveFinite(spacing))
        gridSpacing_ = spacing;
}

void Guidelines::SetPixelGridMinZoom(double z)
{
    // PixelGridLines divides by this value, so zero must never get in.
    if (positiveFinite(z))
        pixelGridMinZoom_ = z;
}

int Guidelines::Subdivide(double& step, int subdivisions)
{
    // The step must be positive, since doubling zero would never end. A step of 2 becomes 4 and
    // then 8, and the caller's variable is changed with it.
    if (step < 5) {
        while (step < 5)
            step *= 2;
        return 1;
    }
    if (subdivisions > 0 && step / subdivisions > 5)
        return subdivisions;
    // 2 and 3 have no smaller divisor above 1 to fall back on.
    if (subdivisions < 4)
        return 1;
    // Takes the largest proper divisor that leaves parts wider than 5 pixels, so the remaining
    // lines are a subset of the full division. With step 30 and 8 subdivisions, 30 / 8 is too
    // narrow and 4 is returned, for parts of 7.5.
    for (int n = subdivisions / 2; n >= 2; --n)
        if (subdivisions % n == 0 && step / n > 5)
            return n;
    return 1;
}

bool Guidelines::GridLines(const ViewRecord& view, std::vector<DPoint>& lines, std::vector<DPoint>& subs) const
{
    lines.clear();
    subs.clear();
    if (!gridVisible_ || !view.IsValid())
        return false;
    const double z = view.Zoom();
    const double left = roundHalfAway(view.origin.x), top = roundHalfAway(view.origin.y);
    const double right = roundHalfAway(view.origin.x + view.imageSize.width * view.scaleX);
    const double bottom = roundHalfAway(view.origin.y + view.imageSize.height * view.scaleY);
    // Written as a negation so that NaN fails as well as an image that rounds to no width or
    // height.
    if (!(left < right && top < bottom))
        return false;
    const DRect V = view.ImageRectToViewport(
        view.visibleImage.intersected(DRect(0, 0, view.imageSize.width, view.imageSize.height)));
    if (!isFinite(V))
        return false;

    // One axis: lines across at positions along it. lo/hi are the image's
    // ends in viewport pixels, vlo/vhi the visible part's.
    const auto axis = [&](double originUnits, double u, double lo, double hi, double vhi, auto&& addLine,
                          auto&& addSub) {
        const double S = gridSpacing_;
        double step = u * S;
        // A unit of no size (a resolution of zero) or an overflowing one has
        // no grid to draw.
        if (!positiveFinite(step))
            return;
        // The origin's place in the viewport. The origin is counted in image pixels, hence the
        // zoom.
        const double a = originUnits * z + lo;
        // Counts the whole steps back from the origin to the image's start and to the viewport's
        // zero, and takes the smaller count, so that the loop skips what is scrolled away. With
        // step 100, origin 0 and lo = -1000 the counts are 0 and -10, and first becomes -101
        // instead of -1101.
        const double k = std::min(std::trunc(originUnits * z / u / S), std::trunc(a / u / S));
        // One step further back than counted, so that the subdivisions of a first cell cut by the
        // edge are drawn although its own line is not.
        const double first = a - (k + 1) * step - 1;
        const int n = Subdivide(step, gridSubdivisions_);
        const double end = std::min(vhi, hi);
        for (double y = first; y < end; y += step) {
            if (y > lo)
                addLine(y);
            for (int j = 1; j < n; ++j) {
                const double s = y + j * step / n;
                if (lo < s && s < hi)
                    addSub(s);
            }
        }
    };
    const double uy = unitStep(gridUnits_, z, resolutionY_, bottom - top);
    axis(
        origin_.y, uy, top, bottom, V.bottom,
        [&](double y) {
            lines.insert(lines.end(), {{V.left, y}, {V.right, y}});
        },
        [&](double y) {
            subs.insert(subs.end(), {{V.left, y}, {V.right, y}});
        });
    const double ux = unitStep(gridUnits_, z, resolutionX_, right - left);
    axis(
        origin_.x, ux, left, right, V.right,
        [&](double x) {
            lines.insert(lines.end(), {{x, V.top}, {x, V.bottom}});
        },
        [&](double x) {
            subs.insert(subs.end(), {{x, V.top}, {x, V.bottom}});
        });
    return true;
}

bool Guidelines::PixelGridLines(const ViewRecord& view, std::vector<DPoint>& lines, double* opacity) const
{
    lines.clear();
    const double z = view.Zoom();
    if (!pixelGridVisible_ || !view.IsValid() || !(z >= pixelGridMinZoom_))
        return false;
    const DRect image = view.ImageRectToViewport(DRect(0, 0, view.imageSize.width, view.imageSize.height));
    if (image.isEmpty())
        return false;
    const DRect shown = view.visibleImage.intersected(DRect(0, 0, view.imageSize.width, view.imageSize.height));
    if (shown.isEmpty() || !isFinite(shown))
        return false;
    // Whole pixels, no further than the viewport reaches.
    const double w = view.viewportSize.width, h = view.viewportSize.height;
    // Converting a double outside the range of int is undefined, so the values are clamped first.
    const auto limit = [](double v) { return std::clamp(v, -1e9, 1e9); };
    // Starting at 0 or above also matters to boundaries, whose division by the cell size rounds
    // towards zero.
    const int c0 = int(limit(std::max({0.0, std::floor(shown.left), std::floor(-view.origin.x / view.scaleX)})));
    const int c1 = int(limit(std::min(std::ceil(shown.right), std::ceil((w - view.origin.x) / view.scaleX))));
    const int r0 = int(limit(std::max({0.0, std::floor(shown.top), std::floor(-view.origin.y / view.scaleY)})));
    const int r1 = int(limit(std::min(std::ceil(shown.bottom), std::ceil((h - view.origin.y) / view.scaleY))));
    const DRect V = view.ImageRectToViewport(
        DRect(std::floor(shown.left), std::floor(shown.top), std::ceil(shown.right), std::ceil(shown.bottom)));
    // Boundaries block by block, spaced evenly between the rounded ends of
    // each texture cell, as the image itself is drawn.
    const auto boundaries = [](int from, int to, double scale, double origin, double extent, auto&& add) {
        for (int c = from; c < to;) {
            // Columns 100 to 300 are handled as 100 to 128, 128 to 256 and 256 to 300. Each
            // block's end is the next one's start, so no boundary is added twice, and the one at
            // the very end of the range is left out.
            const int cellEnd = (c / kCellSize + 1) * kCellSize;
            const int e = std::min(to, cellEnd);
            const int n = e - c;
            const double K = std::round(c * scale + origin);
            double L = std::round(e * scale + origin);
            if (L == K)
                L = K + 1;
            for (int i = 0; i < n; ++i) {
                // At scale 6.5 and origin 0 the first block runs from K = 0 to L = 832, which puts
                // its first lines at 0, 7, 13 and 20.
                const double X = K + std::round(i * (L - K) / n);
                if (X >= 0 && X < extent)
                    add(X);
            }
            c = e;
        }
    };
    boundaries(c0, c1, view.scaleX, view.origin.x, w, [&](double X) {
        lines.insert(lines.end(), {{X, V.top}, {X, V.bottom}});
    });
    boundaries(r0, r1, view.scaleY, view.origin.y, h, [&](double Y) {
        lines.insert(lines.end(), {{V.left, Y}, {V.right, Y}});
    });
    // Fades in with the zoom: at the minimum zoom of 6 the factor is 0.5, at 9 it is 0.75, and
    // from 12 on the full opacity applies.
    if (opacity)
        *opacity = pixelGridOpacity_ * std::clamp(z * 0.5 / pixelGridMinZoom_, 0.5, 1.0);
    return true;
}

void Guidelines::GuideLines(const ViewRecord& view, std::vector<DPoint>& lines)
{
    lines.clear();
    if (!guidesVisible_ || !view.IsValid())
        return;
    const DPoint a = view.ViewportToImage({0, 0});
    const DPoint b = view.ViewportToImage({double(view.viewportSize.width), double(view.viewportSize.height)});
    const DRect R{a.x, a.y, b.x, b.y};
    // The segments depend only on the image area in view, so they are kept until it changes. There
    // is one cached rectangle for the whole model, not one per viewport.
    if (!(R == guideRect_)) {
        guideRect_ = R;
        // Hidden guides are refreshed too, so that one shown again later has a segment that fits
        // the view.
        for (Guide& g : guides_)
            g.segment = GuideSegment(g, R);
    }
    for (const Guide& g : guides_) {
        if (g.IsHidden())
            continue;
        const DPoint p = view.ImageToViewport({g.segment.x1, g.segment.y1});
        const DPoint q = view.ImageToViewport({g.segment.x2, g.segment.y2});
        // A segment whose ends coincide in the viewport gives no line.
        if (std::fabs(p.x - q.x) > kEps || std::fabs(p.y - q.y) > kEps)
            lines.insert(lines.end(), {p, q});
    }
}

void Guidelines::ShowLines(Decoration* d, int shape, const QColor& color, uint32_t pattern,
                           const std::vector<DPoint>& lines)
{
    d->SetShapeColor(shape, color);
    d->SetShapePattern(shape, pattern);
    d->SetLines(shape, lines.data(), lines.size());
}

void Guidelines::DrawGrid(int index)
{
    const ViewRecord* view = View(index);
    if (!view)
        return;
    // When no grid is drawn the lists come back empty, and the empty lists still go to the
    // decoration, replacing the old lines. The other Draw methods reuse lines_, so its contents
    // last only until the next draw.
    const bool drawn = GridLines(*view, lines_, subLines_);
    Decoration* d = decorations_[std::size_t(index == 0 ? kGrid0 : kGrid1)].get();
    d->Invalidate();
    d->SetVisible(drawn);
    ShowLines(d, 1, gridColor_, gridPattern_, lines_);
    ShowLines(d, 2, gridColor_, subdivisionPattern_, subLines_);
    d->Update();
}

void Guidelines::DrawPixelGrid(int index)
{
    const ViewRecord* view = View(index);
    if (!view)
        return;
    // PixelGridLines leaves the opacity untouched when it returns false, so it needs a starting
    // value.
    double opacity = pixelGridOpacity_;
    const bool drawn = PixelGridLines(*view, lines_, &opacity);
    Decoration* d = decorations_[std::size_t(index == 0 ? kPixelGrid0 : kPixelGrid1)].get();
    d->Invalidate();
    d->SetVisible(drawn);
    d->SetShapeOpacity(1, float(opacity));
    ShowLines(d, 1, pixelGridColor_, pixelGridPattern_, lines_);
    d->Update();
}

void Guidelines::DrawGuides(int index)
{
    const ViewRecord* view = View(index);
    if (!view)
        return;
    GuideLines(*view, lines_);
    Decoration* d = decorations_[std::size_t(index == 0 ? kGuides0 : kGuides1)].get();
    d->Invalidate();
    d->SetVisible(guidesVisible_);
    ShowLines(d, 1, guideColor_, guidePattern_, lines_);
    d->Update();
}

} // namespace Veltrin::DataView
