#include "dataview/MultiViewport.h"

#include "dataview/ImageWindow.h"
#include "dataview/ZoomLadder.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gpu/ScreenGeometry.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace Veltrin::DataView {

using GPU::FastViewport;

namespace {

constexpr double kEps = 1e-6;
bool near(double a, double b) { return std::fabs(a - b) <= kEps; }
bool near(const DPoint& a, const DPoint& b) { return near(a.x, b.x) && near(a.y, b.y); }

double fitZoom(double z, bool test)
{
    if (!test)
        return std::trunc(z * 1e6) / 1e6;
    if (z < ZoomMinimum())
        return ZoomMinimum();
    if (z > ZoomMaximum())
        return ZoomMaximum();
    return GPU::RoundHalfAway(z * 1000) / 1000;
}

// The image point at a viewport's centre: its pivot, also where the viewport
// kept a stale requested centre because its offset did not change.
DPoint centreOf(FastViewport* v)
{
    const ISize s = v->GetSize();
    if (s.isEmpty() || v->GetImageSize().isEmpty())
        return v->ShownCentre();
    return v->ViewportToImage({s.width / 2.0, s.height / 2.0});
}

} // namespace

MultiViewport::MultiViewport(QObject* parent) : QObject(parent)
{
    divider_ = new FastViewport();
    divider_->setObjectName(QStringLiteral("SplitterLine"));
    divider_->hide();
    dividerLine_.Reset(2, false, 4, 1.0f);
    dividerLine_.AddLine(true, 1, 1, 0, 1, 1);
    dividerLine_.UpdateBounds();
    divider_->ConnectDecoration(&dividerLine_, 1, nullptr);
}

MultiViewport::~MultiViewport()
{
    for (FastViewport*& v : views_) {
        if (!v)
            continue;
        v->disconnect(this);
        v->SetWidget(nullptr);
        delete v;
        v = nullptr;
    }
    divider_->DisconnectDecoration(&dividerLine_);
    divider_->SetWidget(nullptr);
    delete divider_;
}

// ---- widget and viewports ----

void MultiViewport::SetWidget(GPU::GPUWidget* widget)
{
    if (widget == widget_)
        return;
    if (widget_) {
        for (FastViewport* v : {views_[0], views_[1], divider_})
            if (v)
                v->SetWidget(nullptr);
        widget_->disconnect(this);
    }
    widget_ = widget;
    if (!widget_)
        return;
    for (FastViewport* v : {views_[0], views_[1], divider_})
        if (v)
            v->SetWidget(widget_);
    connect(widget_, &GPU::GPUWidget::ResizeGPU, this, &MultiViewport::OnResizeGPU);
    connect(widget_, &QObject::destroyed, this, &MultiViewport::OnDestroyedGPU);
}

void MultiViewport::OnDestroyedGPU()
{
    for (FastViewport* v : {views_[0], views_[1], divider_})
        if (v)
            v->SetWidget(nullptr);
    widget_ = nullptr;
}

void MultiViewport::SetViewport(int index, FastViewport* viewport)
{
    if (index < 0 || index > 1 || views_[index] == viewport)
        return;
    if (FastViewport* old = views_[index]) {
        old->SetWidget(nullptr);
        old->disconnect(this);
        old->deleteLater();
    }
    views_[index] = viewport;
    if (!viewport)
        return;
    if (widget_)
        viewport->SetWidget(widget_);
    connect(viewport, &FastViewport::SetBaseImage, this, &MultiViewport::OnSetBaseImage);
    connect(viewport, &FastViewport::ImageZoomed, this, &MultiViewport::OnImageZoomed);
    connect(viewport, &FastViewport::ViewportSized, this, &MultiViewport::OnViewportSized);
    connect(viewport, &FastViewport::ViewportMoved, this, &MultiViewport::OnViewportMoved);
    if (index == 0)
        connect(viewport, &FastViewport::EffectSchemeChanged, this, &MultiViewport::OnEffectSchemeChanged);
}

FastViewport* MultiViewport::GetViewport(int index) const
{
    return index == 0 || index == 1 ? views_[index] : nullptr;
}

int MultiViewport::IndexOf(const FastViewport* viewport) const
{
    if (!viewport)
        return 2;
    return viewport == views_[0] ? 0 : viewport == views_[1] ? 1 : 2;
}

FastViewport* MultiViewport::ViewportAt(const QPoint& global, bool includeSplitter) const
{
    if (!widget_ || QApplication::widgetAt(global) != widget_)
        return nullptr;
    const auto inside = [&](FastViewport* v) {
        if (!v || v->IsHidden())
            return false;
        const QPoint p = v->MapFromGlobal(global);
        const ISize s = v->GetSize();
        return p.x() >= 0 && p.y() >= 0 && p.x() < s.width && p.y() < s.height;
    };
    if (inside(views_[0]))
        return views_[0];
    if (inside(views_[1]))
        return views_[1];
    if (includeSplitter && inside(divider_))
        return divider_;
    return nullptr;
}

void MultiViewport::SetMouseTracking(bool on)
{
    if (widget_)
        widget_->setMouseTracking(on);
}

// ---- queries ----

FastViewport* MultiViewport::Addressed() const { return views_[AddressedIndex()]; }

bool MultiViewport::Shows(int index) const
{
    FastViewport* v = GetViewport(index);
    if (!v)
        return false;
    const ISize s = v->GetImageSize();
    return s.width > 0 && s.height > 0;
}

DPoint MultiViewport::GetImageScale() const
{
    FastViewport* v = Addressed();
    return v ? v->GetScale() : DPoint{1, 1};
}

double MultiViewport::GetImageZoom() const
{
    FastViewport* v = Addressed();
    if (!v)
        return 1;
    return Continuous() && direction_ == 0 ? v->GetScale().y : v->GetScale().x;
}

ISize MultiViewport::GetImageSize() const
{
    FastViewport* v = Addressed();
    return v ? v->GetImageSize() : ISize{};
}

IRect MultiViewport::GetImageRect() const
{
    const ISize s = GetImageSize();
    return {0, 0, s.width, s.height};
}

DPoint MultiViewport::GetScaledImageSize() const
{
    const ISize s = GetImageSize();
    const DPoint k = GetImageScale();
    return {s.width * k.x, s.height * k.y};
}

DPoint MultiViewport::GetImagePivot() const
{
    FastViewport* v = Addressed();
    if (!v)
        return {};
    if (Continuous())
        return shared_;
    return centreOf(v);
}

int MultiViewport::GetImageViewportIndex() const
{
    if ((current_ == 0 || current_ == 1) && Shows(current_))
        return current_;
    if (mode_ == 1)
        return 2;
    if (Shows(0))
        return 0;
    if (Shows(1))
        return 1;
    return 2;
}

ISize MultiViewport::GetViewportSize() const
{
    if (mode_ == 1) {
        FastViewport* v = GetCurrentViewport();
        return v ? v->GetSize() : ISize{};
    }
    if (!Continuous())
        return views_[0] ? views_[0]->GetSize() : ISize{};
    const ISize a = views_[0] ? views_[0]->GetSize() : ISize{};
    const ISize b = views_[1] ? views_[1]->GetSize() : ISize{};
    if (direction_ == 0)
        return {a.width + b.width, std::max(a.height, b.height)};
    return {std::max(a.width, b.width), a.height + b.height};
}

// ---- the combined view of the continuous split ----

IRect MultiViewport::CombinedRectFor(int index, const ISize& own, const ISize& combined) const
{
    // Viewport 0 lies after the divider unless swapped; viewport 1 the opposite.
    const bool after = (index == 0) != swapped_;
    if (direction_ == 0) {
        const int left = after ? own.width - combined.width - 3 : 0;
        return {left, 0, left + combined.width, combined.height};
    }
    const int top = after ? own.height - combined.height - 3 : 0;
    return {0, top, combined.width, top + combined.height};
}

IRect MultiViewport::CombinedRect(int index) const
{
    FastViewport* v = GetViewport(index);
    return CombinedRectFor(index, v ? v->GetSize() : ISize{}, GetViewportSize());
}

DPoint MultiViewport::CombinedOrigin() const
{
    const IRect r = CombinedRect(0);
    return {double(r.left), double(r.top)};
}

DPoint MultiViewport::OwnPivot(const DPoint& pivot, double scale, const ISize& own, const IRect& combined,
                               DPoint* clamped) const
{
    const ISize image = views_[0] ? views_[0]->GetImageSize() : ISize{};
    const auto clampAxis = [&](double p, int size, int extent) {
        const double m = 0.5 * std::min(double(size), extent / scale);
        return std::clamp(p, m, std::max(m, size - m));
    };
    const DPoint q{clampAxis(pivot.x, image.width, combined.width()),
                   clampAxis(pivot.y, image.height, combined.height())};
    if (clamped)
        *clamped = q;
    const double cx = (combined.left + combined.right) / 2.0, cy = (combined.top + combined.bottom) / 2.0;
    return {q.x - (cx - own.width / 2.0) / scale, q.y - (cy - own.height / 2.0) / scale};
}

DPoint MultiViewport::ImageRatio(int from, int to) const
{
    const ISize a = views_[from] ? views_[from]->GetImageSize() : ISize{};
    const ISize b = views_[to] ? views_[to]->GetImageSize() : ISize{};
    if (a.isEmpty() || b.isEmpty())
        return {1, 1};
    return {double(a.width) / b.width, double(a.height) / b.height};
}

// ---- mapping ----

DPoint MultiViewport::ImageToViewport(const DPoint& point, bool local) const
{
    FastViewport* v = Continuous() ? views_[0] : Addressed();
    if (!v)
        return {};
    const DPoint p = v->ImageToViewport(point);
    if (!Continuous() || (local && current_ == 0))
        return p;
    const DPoint o = CombinedOrigin();
    return {p.x - o.x, p.y - o.y};
}

DRect MultiViewport::ImageRectToViewport(const DRect& rect, bool local) const
{
    const DPoint a = ImageToViewport({rect.left, rect.top}, local);
    const DPoint b = ImageToViewport({rect.right, rect.bottom}, local);
    return {a.x, a.y, b.x, b.y};
}

DPoint MultiViewport::ViewportToImage(const DPoint& point, bool local) const
{
    FastViewport* v = Continuous() ? views_[0] : Addressed();
    if (!v)
        return {};
    if (!Continuous() || (local && current_ == 0))
        return v->ViewportToImage(point);
    const DPoint o = CombinedOrigin();
    return v->ViewportToImage({point.x + o.x, point.y + o.y});
}

DRect MultiViewport::ViewportRectToImage(const DRect& rect, bool local) const
{
    const DPoint a = ViewportToImage({rect.left, rect.top}, local);
    const DPoint b = ViewportToImage({rect.right, rect.bottom}, local);
    return {a.x, a.y, b.x, b.y};
}

DRect MultiViewport::VisibleImageRect(bool clip) const
{
    FastViewport* v = Continuous() ? views_[0] : Addressed();
    if (!v)
        return {};
    if (!Continuous())
        return v->VisibleImageRect(nullptr, clip);
    const IRect c = CombinedRect(0);
    DRect r = v->ViewportRectToImage(DRect(c.left, c.top, c.right, c.bottom));
    if (clip && !r.isEmpty()) {
        const ISize s = v->GetImageSize();
        r = r.intersected(DRect(0, 0, s.width, s.height));
    }
    return r;
}

void MultiViewport::EmitViewportMoved() { emit ViewportMoved(GetImagePivot()); }

// ---- setting the view ----

void MultiViewport::SetImagePivotScale(const DPoint& pivot, const DPoint& scale, bool testZoomRange)
{
    const int index = AddressedIndex();
    FastViewport* v = views_[index];
    if (!v || driving_ != 2)
        return;
    driving_ = index;
    if (Continuous() && views_[0]) {
        DPoint q;
        const DPoint own = OwnPivot(pivot, scale.x, views_[0]->GetSize(), CombinedRect(0), &q);
        shared_ = q;
        views_[0]->SetZoom(own, scale, testZoomRange);
    } else {
        v->SetZoom(pivot, scale, testZoomRange);
        shared_ = centreOf(v);
    }
    driving_ = 2;
}

void MultiViewport::SetImagePivot(const DPoint& pivot, bool testPivotChange)
{
    const int index = AddressedIndex();
    FastViewport* v = views_[index];
    if (!v || driving_ != 2)
        return;
    driving_ = index;
    if (Continuous() && views_[0]) {
        DPoint q;
        const DPoint own = OwnPivot(pivot, views_[0]->GetScale().x, views_[0]->GetSize(), CombinedRect(0), &q);
        shared_ = q;
        views_[0]->SetPivot(own, testPivotChange);
    } else {
        v->SetPivot(pivot, testPivotChange);
        shared_ = centreOf(v);
    }
    driving_ = 2;
}

void MultiViewport::SetImageZoom(double zoom, bool test) { SetImagePivotScale(GetImagePivot(), {zoom, zoom}, test); }

void MultiViewport::SetImagePivotZoom(const DPoint& pivot, double zoom, bool test)
{
    SetImagePivotScale(pivot, {zoom, zoom}, test);
}

void MultiViewport::SetImageScale(const DPoint& scale, bool test)
{
    SetImagePivotScale(GetImagePivot(), scale, test);
}

void MultiViewport::FitRect2Viewport(const IRect& rect, bool test)
{
    const ISize v = GetViewportSize();
    const double w = rect.width(), h = rect.height();
    if (near(v.width, 0) && near(v.height, 0))
        return;
    if (near(w, 0) && near(h, 0))
        return;
    const double inf = HUGE_VAL;
    const double z = fitZoom(std::min(w > 0 ? v.width / w : inf, h > 0 ? v.height / h : inf), test);
    SetImagePivotScale({(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0}, {z, z}, false);
}

void MultiViewport::Fit2Viewport(bool test)
{
    FastViewport* v = Addressed();
    if (!v)
        return;
    const ISize s = v->GetImageSize();
    FitRect2Viewport({0, 0, s.width, s.height}, test);
}

void MultiViewport::FitWidth2Viewport(bool test)
{
    const ISize v = GetViewportSize(), i = GetImageSize();
    if (near(v.width, 0) || near(i.width, 0))
        return;
    const double z = fitZoom(double(v.width) / i.width, test);
    SetImagePivotScale({i.width / 2.0, i.height / 2.0}, {z, z}, false);
}

void MultiViewport::FitHeight2Viewport(bool test)
{
    const ISize v = GetViewportSize(), i = GetImageSize();
    if (near(v.height, 0) || near(i.height, 0))
        return;
    const double z = fitZoom(double(v.height) / i.height, test);
    SetImagePivotScale({i.width / 2.0, i.height / 2.0}, {z, z}, false);
}

void MultiViewport::FitFilled2Viewport(bool)
{
    const ISize i = GetImageSize(), v = GetViewportSize();
    if (double(i.height) * v.width < double(v.height) * i.width)
        FitHeight2Viewport(false);
    else
        FitWidth2Viewport(false);
}

void MultiViewport::Reset()
{
    const int shown = GetImageViewportIndex();
    DPoint pivot;
    if (shown != 2) {
        const ISize s = GetImageSize();
        pivot = {s.width / 2.0, s.height / 2.0};
    }
    SetImagePivotScale(pivot, {1, 1}, false);
}

void MultiViewport::EmitDefferedUpdate(bool clickOperation)
{
    if (!widget_)
        return;
    if (auto* window = qobject_cast<ImageWindow*>(widget_->parentWidget()))
        window->EmitDefferedUpdate(clickOperation);
}

void MultiViewport::Repaint(int deferMS)
{
    if (views_[0])
        views_[0]->Repaint(deferMS);
    if (views_[1])
        views_[1]->Repaint(deferMS);
    if (!divider_->IsHidden())
        divider_->Repaint(deferMS);
}

// ---- keeping the two viewports in step ----

void MultiViewport::SyncFrom(int source, int target, bool pending)
{
    if (source == target || source < 0 || source > 1 || !Shows(source))
        return;
    FastViewport* from = views_[source];
    const DPoint pivot = pending ? from->RequestedPivot() : centreOf(from);
    const DPoint scale = pending ? from->RequestedScale() : from->GetScale();
    for (int t = 0; t < 2; ++t) {
        FastViewport* to = views_[t];
        if (t == source || !to || (target != 2 && target != t))
            continue;
        DPoint p, k;
        if (!Shows(t)) {
            p = pivot;
            k = scale;
        } else {
            const DPoint h = ImageRatio(source, t);
            k = {scale.x * h.x, scale.y * h.y};
            if (Continuous() && views_[0]) {
                if (t == 1) {
                    const DPoint k0 = pending ? views_[0]->RequestedScale() : views_[0]->GetScale();
                    const DPoint r = ImageRatio(0, 1);
                    const DPoint own = OwnPivot(shared_, k0.x, to->GetSize(), CombinedRect(1), nullptr);
                    p = {own.x / r.x, own.y / r.y};
                    k = {k0.x * r.x, k0.y * r.y};
                } else {
                    p = OwnPivot(shared_, k.x, to->GetSize(), CombinedRect(0), nullptr);
                }
            } else {
                p = {pivot.x / h.x, pivot.y / h.y};
            }
        }
        if (pending)
            to->SetRequestedView(p, k);
        else
            to->SetZoom(p, k, false);
    }
}

void MultiViewport::PlaceViewport(int index, const ISize& size, const IRect& combined)
{
    FastViewport* v = GetViewport(index);
    if (!v || !views_[0])
        return;
    const DPoint k0 = views_[0]->RequestedScale();
    if (index == 0) {
        v->SetRequestedPivot(OwnPivot(shared_, k0.x, size, combined, nullptr));
    } else if (Shows(1)) {
        const DPoint r = ImageRatio(0, 1);
        const DPoint own = OwnPivot(shared_, k0.x, size, combined, nullptr);
        v->SetRequestedPivot({own.x / r.x, own.y / r.y});
        v->SetRequestedScale({k0.x * r.x, k0.y * r.y});
    }
}

void MultiViewport::AdoptViewState(int index)
{
    if (index == 1 && Shows(1) && views_[0]) {
        const DPoint r = ImageRatio(1, 0);
        const DPoint k = {views_[1]->GetScale().x * r.x, views_[1]->GetScale().y * r.y};
        if (!near(k, views_[0]->GetScale()))
            views_[0]->SetRequestedScale(k);
        const DPoint p = centreOf(views_[1]);
        const DPoint back = ImageRatio(0, 1);
        shared_ = {p.x * back.x, p.y * back.y};
        return;
    }
    if (FastViewport* v = GetViewport(index))
        shared_ = centreOf(v);
}

void MultiViewport::LeaveContinuousSplit()
{
    for (int i = 0; i < 2; ++i) {
        FastViewport* v = views_[i];
        if (!v)
            continue;
        v->SetDrawOption(0);
        if (i == 0) {
            v->SetRequestedView(shared_, v->GetScale());
        } else {
            const DPoint r = ImageRatio(0, 1);
            const DPoint k0 = views_[0] ? views_[0]->GetScale() : v->GetScale();
            v->SetRequestedView({shared_.x / r.x, shared_.y / r.y}, {k0.x * r.x, k0.y * r.y});
        }
    }
}

void MultiViewport::ReapplyPending()
{
    for (int i = 0; i < 2; ++i)
        if (Shows(i) && views_[i]->IsViewAdjusted())
            views_[i]->ApplyRequestedView();
}

// ---- notifications ----

int MultiViewport::SenderIndex() const { return IndexOf(qobject_cast<const FastViewport*>(sender())); }

bool MultiViewport::AcceptNotification(int kind)
{
    const int s = SenderIndex();
    if (driving_ != 2 && driving_ != s)
        return false;
    if (mode_ < 2)
        return true;
    if (kind == kBase) {
        deferredFlags_ = 0;
        deferredIndex_ = 2;
        const int saved = driving_;
        driving_ = s;
        SyncFrom(s, 1 - s, false);
        driving_ = saved;
        emit SetBaseImage();
        return false;
    }
    if (deferredIndex_ != 0)
        deferredIndex_ = s;
    deferredFlags_ |= kind;
    Flush();
    return false;
}

void MultiViewport::Flush()
{
    const int index = deferredIndex_, flags = deferredFlags_;
    deferredIndex_ = 2;
    deferredFlags_ = 0;
    FastViewport* v = GetViewport(index);
    if (!v)
        return;
    const int saved = driving_;
    driving_ = index;
    SyncFrom(index, 1 - index, false);
    driving_ = saved;
    if (flags & kZoom)
        emit ImageZoomed(v->GetZoom());
    if (flags & kMoved)
        emit ViewportMoved(centreOf(v));
    if (flags & kSized)
        emit ViewportSized(v->GetSize());
}

void MultiViewport::OnSetBaseImage()
{
    if (lock_ > 0)
        return;
    if (Continuous() && driving_ == 2) {
        const int s = SenderIndex();
        if (s == 0 && views_[0]) {
            SetImagePivotScale(shared_, views_[0]->GetScale(), true);
        } else if (s != 2) {
            deferredFlags_ = 0;
            deferredIndex_ = 2;
            driving_ = 0;
            SyncFrom(0, 2, false);
            driving_ = 2;
        }
    }
    if (AcceptNotification(kBase))
        emit SetBaseImage();
}

void MultiViewport::OnImageZoomed(double zoom)
{
    if (lock_ > 0)
        return;
    if (AcceptNotification(kZoom))
        emit ImageZoomed(zoom);
}

void MultiViewport::OnViewportMoved(DPoint pivot)
{
    if (lock_ > 0)
        return;
    if (AcceptNotification(kMoved))
        emit ViewportMoved(pivot);
}

void MultiViewport::OnViewportSized(ISize size)
{
    if (lock_ > 0)
        return;
    if (AcceptNotification(kSized))
        emit ViewportSized(size);
}

void MultiViewport::OnEffectSchemeChanged(int effect)
{
    if (effect == 0 && views_[0] && views_[1])
        views_[1]->SetBackgroundColor(views_[0]->BackgroundColor());
    emit EffectSchemeChanged(effect);
}

} // namespace Veltrin::DataView
