/*
 * Keeps a list of shapes in image coordinates and works out, frame by frame, which viewport boxes
 * their display dirties. Building runs Reset, the Add calls, then UpdateBounds; later edits run
 * Invalidate, the Set calls, then Update, which emits Repaint. Both paths record in flags_ what is
 * out of date, and the work follows later: RefreshScreenBounds maps the bounds through the
 * transform, and PrepareFrame rebuilds the shapes' geometry. paintBox_ links one frame to the
 * next, since it remembers the place that has to be erased.
 */
#include "gpu/Decoration.h"

#include "datastorage/PixelPlane.h"
#include "gpu/ClipperItem.h"
#include "gpu/ScreenGeometry.h"

namespace Veltrin::GPU {

namespace {

// Raised together when shape geometry or the transform changes, since the mapped bounds and the
// viewport geometry both depend on them.
constexpr uint32_t kStale = Decoration::kScreenStale | Decoration::kGeometryStale;

} // namespace

Decoration::Decoration() : QObject(nullptr) {}

Decoration::~Decoration() = default;

// Clears kDrawable and kInvalid along with the shapes, so nothing is drawn until UpdateBounds, and
// an open batch ends here. paintBox_ stays as it was, which lets the next PrepareFrame erase the
// old shapes.
void Decoration::Reset(int mode, bool visible, int level, float opacity)
{
    shapes_.clear();
    bounds_ = {};
    // The connected mark belongs to the viewport and survives a rebuild.
    flags_ = (flags_ & kConnected) | kBuilding | kStale | (visible ? uint32_t(kVisible) : 0u);
    level_ = level;
    style_ = DecoStyle{};
    style_.mode = mode;
    style_.opacity = opacity;
    transform_ = DAffineTransform{};
}

// Gives the shape the current style_. Order in shapes_ matters: FindShape takes the first match
// and PaintOn draws in the order of adding.
template <class Shape, class... Args>
void Decoration::Add(bool visible, int id, Args&&... args)
{
    shapes_.push_back(std::make_unique<Shape>(this, id, visible, style_, std::forward<Args>(args)...));
    // A new shape has no viewport geometry yet.
    flags_ |= kStale;
}

void Decoration::AddDots(const DPoint* points, std::size_t count, bool visible, int id)
{
    Add<cShapeDots>(visible, id, points, count);
}

void Decoration::AddLine(bool visible, int id, double x0, double y0, double x1, double y1)
{
    Add<cShapeLine>(visible, id, x0, y0, x1, y1);
}

void Decoration::AddLines(const DPoint* points, std::size_t count, bool visible, int id)
{
    Add<cShapeLines>(visible, id, points, count);
}

void Decoration::AddPolyline(const DPoint* points, std::size_t count, bool visible, int id)
{
    Add<cShapePolyline>(visible, id, points, count);
}

void Decoration::AddArea(bool filled, bool visible, int id, double x0, double y0, double x1, double y1)
{
    Add<cShapeArea>(visible, id, filled, x0, y0, x1, y1);
}

void Decoration::AddPie(const DPoint& centre, bool filled, bool visible, int id, double radius, double aspect,
                        double startAngle, double endAngle)
{
    Add<cShapePie>(visible, id, centre, filled, radius, aspect, startAngle, endAngle);
}

void Decoration::AddPath(const DecoPaths& paths, bool visible, int id) { Add<cShapePath>(visible, id, paths); }

void Decoration::AddImage(const DataStorage::PixelPlane& plane, const IRect& sourceRect, const DPoint& anchor,
                          bool visible, int id)
{
    Add<cShapeImage>(visible, id, plane, sourceRect, anchor);
}

// False for an empty list, so a decoration without shapes does not become drawable.
bool Decoration::AnyShapeVisible() const
{
    for (const auto& s : shapes_)
        if (s->visible)
            return true;
    return false;
}

void Decoration::RecomputeBounds()
{
    bounds_ = {};
    bool any = false;
    for (const auto& s : shapes_) {
        const DRect b = s->GetBounds();
        if (b.isEmpty())
            continue;
        // Starting from the first real box keeps the default rectangle out of the union: boxes
        // 10..20 and 40..50 give 10..50, not 0..50.
        bounds_ = any ? bounds_.boundingBox(b) : b;
        any = true;
    }
}

// Ends the build that Reset began, after which clipper changes cause repaints again. No Repaint is
// emitted here.
void Decoration::UpdateBounds()
{
    const bool drawable = (flags_ & kVisible) && AnyShapeVisible();
    flags_ = drawable ? flags_ | kDrawable : flags_ & ~uint32_t(kDrawable);
    RecomputeBounds();
    flags_ &= ~uint32_t(kBuilding);
}

template <class Shape>
Shape* Decoration::Find(int kind, int id) const
{
    // The cast relies on kind being the type number of Shape; with kind 0 the match could be of
    // another class.
    return static_cast<Shape*>(FindShape(kind, id));
}

cDecoShape* Decoration::FindShape(int kind, int id) const
{
    // Id 0 marks a shape that is not addressed later, so several shapes may share it.
    if (id == 0)
        return nullptr;
    for (const auto& s : shapes_)
        if (s->id == id && (kind == 0 || s->GetType() == kind))
            return s.get();
    return nullptr;
}

// Just marks: the owner calls Update after the setters to refresh the bounds and ask for a
// repaint.
void Decoration::GeometryChanged() { flags_ |= kStale; }

void Decoration::SetLine(int id, double x0, double y0, double x1, double y1)
{
    // An unknown id, or one that belongs to another kind of shape, is ignored. The setters for the
    // other kinds do the same.
    if (auto* s = Find<cShapeLine>(kShapeLine, id)) {
        s->SetLine(x0, y0, x1, y1);
        GeometryChanged();
    }
}

void Decoration::SetLines(int id, const DPoint* points, std::size_t count)
{
    if (auto* s = Find<cShapeLines>(kShapeLines, id)) {
        s->SetPoints(points, count);
        GeometryChanged();
    }
}

void Decoration::SetPolyline(int id, const DPoint* points, std::size_t count)
{
    if (auto* s = Find<cShapePolyline>(kShapePolyline, id)) {
        s->SetPoints(points, count);
        GeometryChanged();
    }
}

void Decoration::SetArea(int id, bool filled, double x0, double y0, double x1, double y1)
{
    if (auto* s = Find<cShapeArea>(kShapeArea, id)) {
        s->SetArea(filled, x0, y0, x1, y1);
        GeometryChanged();
    }
}

void Decoration::SetPie(int id, const DPoint& centre, bool filled, double radius, double aspect, double startAngle,
                        double endAngle)
{
    if (auto* s = Find<cShapePie>(kShapePie, id)) {
        s->SetPie(centre, filled, radius, aspect, startAngle, endAngle);
        GeometryChanged();
    }
}

void Decoration::SetPath(int id, const DecoPaths& paths)
{
    if (auto* s = Find<cShapePath>(kShapePath, id)) {
        s->SetPaths(paths);
        GeometryChanged();
    }
}

void Decoration::SetImage(int id, const DataStorage::PixelPlane& plane, const IRect& sourceRect, const DPoint& anchor)
{
    if (auto* s = Find<cShapeImage>(kShapeImage, id)) {
        s->Load(plane, sourceRect, anchor);
        // Geometry made for the previous pixels or source part no longer fits, so it is dropped
        // before new geometry is asked for.
        s->DropGeometry();
        GeometryChanged();
    }
}

void Decoration::SetShapeVisible(int id, bool visible)
{
    cDecoShape* s = FindShape(0, id);
    // Setting the same state again keeps the geometry and raises no flag. After a real change,
    // kDrawable follows once Update runs.
    if (!s || s->visible == visible)
        return;
    s->visible = visible;
    s->DropGeometry();
    GeometryChanged();
}

void Decoration::SetShapeOpacity(int id, float opacity)
{
    // Opacity, colour and pattern do not move a shape, so their setters leave the stale flags
    // alone and the built geometry is kept.
    if (cDecoShape* s = FindShape(0, id); s && s->style.opacity != opacity)
        s->style.opacity = opacity;
}

void Decoration::SetShapeColor(int id, const QColor& color)
{
    if (cDecoShape* s = FindShape(0, id); s && s->style.color != color)
        s->style.color = color;
}

void Decoration::SetShapePattern(int id, unsigned pattern)
{
    if (cDecoShape* s = FindShape(0, id); s && s->style.pattern != pattern)
        s->style.pattern = pattern;
}

void Decoration::SetShapeWidth(int id, double width)
{
    if (cDecoShape* s = FindShape(0, id))
        s->style.width = width;
}

// Within a batch the flags change but the signal is held back until Update. Hiding repaints too,
// because the last painted box must be erased.
void Decoration::SetVisible(bool visible)
{
    if (bool(flags_ & kVisible) == visible)
        return;
    if (visible) {
        flags_ |= kVisible;
        if (AnyShapeVisible())
            flags_ |= kDrawable;
    } else {
        flags_ &= ~uint32_t(kVisible | kDrawable);
    }
    flags_ |= kScreenStale;
    if ((flags_ & kConnected) && !(flags_ & kInvalid))
        emit Repaint(true);
}

void Decoration::SetTransform(const DAffineTransform& transform)
{
    transform_ = transform;
    flags_ |= kStale;
    // A hidden decoration needs no repaint when it moves; the flags raised above make it catch up
    // once it is shown.
    if ((flags_ & kConnected) && (flags_ & kDrawable) && !(flags_ & kInvalid))
        emit Repaint(false);
}

// A flag, not a counter: after two Invalidate calls the first Update already ends the batch.
void Decoration::Invalidate() { flags_ |= kInvalid; }

void Decoration::Update()
{
    flags_ &= ~uint32_t(kInvalid);
    const bool drawable = (flags_ & kVisible) && AnyShapeVisible();
    flags_ = drawable ? flags_ | kDrawable : flags_ & ~uint32_t(kDrawable);
    // Geometry edits raise kScreenStale. After a mere colour change the bounds still hold and the
    // loop over the shapes is spared.
    if (flags_ & kScreenStale)
        RecomputeBounds();
    // Without a box from an earlier frame a full repaint is requested; otherwise PrepareFrame has
    // a box to start from.
    if (flags_ & kConnected)
        emit Repaint(paintBox_.isEmpty());
}

void Decoration::SetState(int connected)
{
    flags_ = connected ? flags_ | kConnected : flags_ & ~uint32_t(kConnected);
}

// Several changes between two frames cost one mapping, done when the screen bounds are first asked
// for.
void Decoration::RefreshScreenBounds()
{
    if (!(flags_ & kScreenStale))
        return;
    flags_ &= ~uint32_t(kScreenStale);
    screenBounds_ = {};
    if (!bounds_.isEmpty())
        MapRectBounds(transform_, bounds_, screenBounds_);
    if (screenBounds_.isEmpty())
        screenBounds_ = {};
}

DRect Decoration::GetScreenBounds()
{
    RefreshScreenBounds();
    return screenBounds_;
}

std::vector<int> Decoration::HitTest(const DPoint& point, int exact)
{
    std::vector<int> ids;
    if (!(flags_ & kDrawable))
        return ids;
    RefreshScreenBounds();
    DRect area = screenBounds_;
    if (clipper_ && !clipper_->Rect().isEmpty()) {
        const DRect clip = clipper_->GetScreenRect();
        // With an inside clip, bounds of 0..100 and a clip of 50..200 leave 50..100 to hit. An
        // outside clip that contains the whole bounds leaves nothing.
        if (clipper_->IsInside()) {
            area = area.intersected(clip);
        } else if (clip.contains(screenBounds_)) {
            return ids;
        }
    }
    // Right and bottom are exclusive. Written as a negated test, it also turns away a NaN
    // coordinate, for which the comparisons are false.
    if (!(point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom))
        return ids;
    // Shapes are tested in image coordinates, so the point is mapped back; an inverse that yields
    // no finite point means no hit.
    const DPoint image = transform_.Inverted().Map(point);
    if (!isFinite(image))
        return ids;
    for (const auto& s : shapes_)
        s->HitTest(image, exact, ids);
    return ids;
}

// Null detaches. The old item's connections are cut first, so its later signals no longer arrive,
// and its destruction no longer ends the program through ClipperDestroyed.
void Decoration::SetClipper(ClipperItem* clipper)
{
    if (clipper_ == clipper)
        return;
    if (clipper_)
        disconnect(clipper_, nullptr, this, nullptr);
    clipper_ = clipper;
    if (clipper_) {
        connect(clipper_, &QObject::destroyed, this, &Decoration::ClipperDestroyed);
        connect(clipper_, &ClipperItem::Invalidate, this, &Decoration::ClipperItemUpdated);
    }
}

void Decoration::ClipperDestroyed(QObject* object)
{
    if (object && object == static_cast<QObject*>(clipper_))
        qFatal("Clipper Item destroyed before disconnect from decoration\n");
}

void Decoration::ClipperItemUpdated()
{
    // Left out during a build or a batch; Update asks for the repaint when a batch ends.
    if ((flags_ & kConnected) && !(flags_ & (kBuilding | kInvalid)))
        emit Repaint(true);
}

bool Decoration::PrepareFrame(DrawItemHost* host, IRegion& dirty, const IRect& clip, int& pending)
{
    RefreshScreenBounds();
    if (!(flags_ & kDrawable) || screenBounds_.isEmpty()) {
        // Nothing to show now, but the last frame may have left something: its box is dirtied once
        // and then forgotten, so the following frame returns false.
        const IRect old = paintBox_.intersected(clip);
        paintBox_ = {};
        if (old.isEmpty())
            return false;
        dirty.add(old);
        return true;
    }
    if (flags_ & kGeometryStale) {
        bool unfinished = false;
        for (const auto& s : shapes_) {
            if (s->GetType() == kShapeImage) {
                IRegion ignored;
                // The image's own dirty boxes are ignored because the whole paint box is dirtied
                // below. The |= still calls PrepareFrame when an earlier image is unfinished.
                unfinished |= static_cast<cShapeImage*>(s.get())->PrepareFrame(host, ignored, clip);
            } else {
                s->BuildScreenGeometry(clip);
            }
        }
        // kGeometryStale stays set while an image is unfinished, so the next frame comes back
        // here, and pending says that more work is to come.
        if (unfinished)
            ++pending;
        else
            flags_ &= ~uint32_t(kGeometryStale);
    }
    RefreshScreenBounds();
    IRect box = PaintBoxOf(screenBounds_);
    const IRect pixels = PixelBoundsOf(screenBounds_);
    // The comparisons are inclusive: a box ending at 100 still touches a clip that starts at 100.
    const bool touches = !box.isEmpty() && pixels.left <= clip.right && pixels.top <= clip.bottom &&
                         clip.left <= pixels.right && clip.top <= pixels.bottom;
    if (touches) {
        for (const auto& s : shapes_)
            if (s->style.mode == 8) {
                ++pending;
                if (host)
                    host->NoteAnimation();
            }
    } else {
        box = {};
    }
    // The old and the new place: a moved decoration erases itself.
    const IRect old = paintBox_.intersected(clip);
    const IRect now = box.intersected(clip);
    if (!old.isEmpty())
        dirty.add(old);
    if (!now.isEmpty())
        dirty.add(now);
    // Stored unclipped, so that the next frame can cut it with its own clip.
    paintBox_ = box;
    return !old.isEmpty() || !now.isEmpty() || !box.isEmpty();
}

bool Decoration::NeedsPaint(const IRegion& region)
{
    if (!(flags_ & kDrawable))
        return false;
    RefreshScreenBounds();
    if (screenBounds_.isEmpty())
        return false;
    const IRect p = PixelBoundsOf(screenBounds_);
    // One pixel of margin on each side: a box of 10..20 is tested as 9..21.
    return region.intersects({p.left - 1, p.top - 1, p.right + 1, p.bottom + 1});
}

void Decoration::PaintOn(DrawItemHost& host, const IRegion& dirty)
{
    for (const auto& s : shapes_)
        s->Draw(host, dirty);
}

bool Decoration::TestPaint(FastViewport* viewport, IRegion* dirty, const IRect* clip, bool, int* pending)
{
    // Without a region or a clip the call ends before any state changes.
    if (!dirty || !clip)
        return false;
    int ignored = 0;
    return PrepareFrame(HostOf(viewport), *dirty, *clip, pending ? *pending : ignored);
}

void Decoration::Paint(FastViewport* viewport, const IRegion& region)
{
    if (DrawItemHost* host = HostOf(viewport))
        PaintOn(*host, region);
}

bool Decoration::HasGPUResources()
{
    for (const auto& s : shapes_)
        if (s->HasGPUResources())
            return true;
    return false;
}

void Decoration::ReleaseGPUResources()
{
    for (const auto& s : shapes_)
        s->ReleaseGPU();
    // The next PrepareFrame has to build the geometry again; with paintBox_ cleared it dirties
    // just the new box.
    flags_ |= kStale;
    paintBox_ = {};
}

bool Decoration::ProfileChanged()
{
    bool any = false;
    // The |= makes the call for each shape, where || would stop asking after the first true.
    for (const auto& s : shapes_)
        any |= s->ProfileChanged();
    if (any)
        flags_ |= kStale;
    return any;
}

} // namespace Veltrin::GPU
