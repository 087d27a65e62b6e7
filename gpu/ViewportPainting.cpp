// One frame of a fast viewport: the test step gathers what changed into a
// dirty region and two draw lists; the paint step clears the background
// where needed and draws image items and decorations, limited to the dirty
// region when only part of the viewport is redrawn: by scissor rectangles
// for the dirty region itself (no depth buffer needed), through the depth
// mask for clip shapes.
#include "datastorage/DataPyramid.h"
#include "gpu/ClipperItem.h"
#include "gpu/FastViewport.h"
#include "gpu/GLHeaders.h"
#include "gpu/GPUWidget.h"
#include "gpu/ScreenGeometry.h"

#include <QVector>
#include <cmath>
#include <limits>

namespace Veltrin::GPU {

using DataStorage::DataPyramid;

namespace {

// The dirty region as a clip item for one frame: its rectangles become
// scissors, or go into the depth mask when clip shapes join them.
class sPartialDrawMask final : public ClipperItem {
public:
    sPartialDrawMask()
    {
        // Inside and kept: DrawList then writes the rectangles at depth 1.0 and may join them with
        // a neighbouring clip that is kept too.
        SetInside(true);
        SetKeepMask(true);
    }
    void SetRegion(const IRegion& region)
    {
        region_ = region;
        const IRect b = region_.bounds();
        SetRect(DRect(b.left, b.top, b.right, b.bottom));
    }
    // Leaves the bounds alone. OnPaintGPU attaches this mask to the entries itself, after
    // CollectDrawItem has done its bounds test.
    void GetScreenBounds(IRect*, const IRect*) override {}
    void DrawClip(FastViewport* viewport, const IRegion&) override
    {
        DrawDevice* device = viewport ? viewport->PaintDevice() : nullptr;
        if (!device)
            return;
        QVector<QRect> rects;
        for (const IRect& r : region_.rects())
            if (!r.isEmpty())
                rects.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
        device->FillMaskRects(rects);
    }
    const IRegion& Region() const { return region_; }

private:
    IRegion region_;
};

// From logical to device pixels, edge by edge, so rectangles that share an edge still share it
// afterwards: {10, 20, 30, 40} at dpr 2 is {20, 40, 60, 80}.
IRect scaled(const IRect& r, int dpr)
{
    return {int(RoundHalfAway(double(r.left) * dpr)), int(RoundHalfAway(double(r.top) * dpr)),
            int(RoundHalfAway(double(r.right) * dpr)), int(RoundHalfAway(double(r.bottom) * dpr))};
}

} // namespace

// Fills frame_, itemList_ and decoList_, which OnPaintGPU then draws from, so this must run before
// each paint. A forced repaint is held in fullRepaint_ and outlives the early return for a hidden
// viewport; it is used up once a frame has been gathered.
void FastViewport::OnTestPaintGPU(bool forceRepaint, int* paints, int* present)
{
    if (forceRepaint)
        fullRepaint_ = true;
    frame_ = FrameState{};
    itemList_.clear();
    decoList_.clear();
    if (!visible_ || !SurfaceShown() || rect_.isEmpty()) {
        // Nothing of this viewport is drawn, now or at a later tick.
        StopRepaints();
        return;
    }
    pendingRequests_ = 0;
    animatedRequests_ = 0;
    BuildSchemeTextures();
    const int W = rect_.width(), H = rect_.height();
    frame_.localRect = {0, 0, W, H};

    DrawItemWO* base = VisibleBase();
    DataPyramid* source = base ? base->GetSource() : nullptr;
    const bool hasBase = source && source->levelCount() > 0 && !source->level(0).size().isEmpty();
    if (hasBase) {
        const ISize s = source->level(0).size();
        // An image point x lands at x * scale - offset. A 1000 pixel wide image at scale 0.5 and
        // offset 100 spans -100 to 400, and a viewport 300 wide cuts that to 0 to 300.
        double l = -offset_.x, t = -offset_.y;
        double r = s.width * scale_.x - offset_.x, b = s.height * scale_.y - offset_.y;
        if (r == l)
            r = std::nextafter(r, std::numeric_limits<double>::infinity());
        if (b == t)
            b = std::nextafter(b, std::numeric_limits<double>::infinity());
        IRect ir{int(RoundHalfAway(l)), int(RoundHalfAway(t)), int(RoundHalfAway(r)), int(RoundHalfAway(b))};
        if (!ir.isEmpty())
            ir = ir.intersected(frame_.localRect);
        frame_.imageRect = ir;
    } else {
        frame_.imageRect = frame_.localRect;
    }
    frame_.anyDraw = true;
    // With no image in view there is nothing to keep, so the whole viewport is cleared and
    // redrawn.
    if (frame_.imageRect.isEmpty() || !hasBase) {
        frame_.fullFrame = true;
    } else {
        frame_.imageVisible = true;
        const IRect& ir = frame_.imageRect;
        frame_.imageNotCovering = ir.width() < W || ir.height() < H;
        if (objectName() != QLatin1String("NavigatorViewport")) {
            // An image that fills the viewport hides the ground, so the ground is cleared on a
            // full repaint only. Otherwise an image over more than a ninth of the area allows
            // partial frames: in 900 x 600, 300 x 200 is exactly a ninth and does not pass, 301 x
            // 200 does. The product is taken in 64 bits because large viewports would overflow an
            // int.
            if (!frame_.imageNotCovering)
                frame_.anyDraw = fullRepaint_;
            else if ((long long)ir.width() * ir.height() * 9 > (long long)W * H)
                frame_.fullFrame = fullRepaint_;
        }
        // A covering image leaves no ground beside it to clear in bands, so a draw still wanted
        // here becomes a full frame.
        if (frame_.anyDraw && !frame_.imageNotCovering && !frame_.fullFrame)
            frame_.fullFrame = true;
    }
    if (fullRepaint_ || (frame_.anyDraw && frame_.fullFrame))
        frame_.dirty.add(frame_.localRect);
    // Image items are clipped to the visible image, decorations to the whole viewport. Both add to
    // the same dirty region, so a change in one list also redraws the other where they overlap.
    if (frame_.imageVisible)
        for (DrawItemWO* item : items_)
            CollectDrawItem(item, itemList_, &frame_.dirty, &frame_.imageRect);
    for (Decoration* d : decorations_)
        CollectDrawItem(d, decoList_, &frame_.dirty, &frame_.localRect);
    fullRepaint_ = false;
    if (!frame_.dirty.isEmpty()) {
        if (paints)
            *paints += 1;
        if (present)
            *present += 1;
    } else {
        // OnPaintGPU returns at once on an empty dirty region and would not reach its own
        // scheduling call, so the next frame is scheduled here.
        ScheduleNextFrame();
        if (present)
            *present += 1;
    }
}

void FastViewport::CollectDrawItem(DrawItemGPU* item, std::vector<sDrawEntry>& list, IRegion* dirty,
                                   const IRect* clip)
{
    IRegion region;
    if (!item->TestPaint(this, &region, clip, tickPaint_, &pendingRequests_))
        return;
    sDrawEntry entry{item, nullptr, {}};
    ClipperItem* clipper = item->GetClipper();
    if (clipper && !clipper->Rect().isEmpty()) {
        IRect s;
        clipper->GetScreenBounds(&s, clip);
        const IRect b = region.bounds();
        // An inside clip that misses the item's region drops the item before it can make anything
        // dirty. An outside clip matters only where it overlaps that region; elsewhere the item
        // goes in without a clipper.
        if (clipper->IsInside()) {
            if (s.isEmpty() || !s.overlaps(b))
                return;
            entry.clipper = clipper;
            entry.clipRect = s;
        } else if (!s.isEmpty()) {
            entry.clipRect = s.intersected(b);
            if (!entry.clipRect.isEmpty())
                entry.clipper = clipper;
        }
    }
    if (!region.isEmpty()) {
        if (dirty->isEmpty())
            *dirty = region;
        else
            for (const IRect& r : region.rects())
                dirty->add(r);
    }
    // An unclipped item with an empty region is listed too, since changes of other items may
    // uncover it; DrawList asks NeedsPaint again.
    list.push_back(entry);
}

// Draws in list order and switches the clip only when an entry's clipper differs from *current.
// The caller passes the same pointer for both lists, so the clip left by the image items carries
// over to the decorations.
void FastViewport::DrawList(const std::vector<sDrawEntry>& list, const IRegion& dirty, ClipperItem** current)
{
    DrawDevice* device = PaintDevice();
    for (const sDrawEntry& e : list) {
        // Tested before the clip switch, so that no mask is built for an item that is not drawn.
        if (!e.item->NeedsPaint(dirty))
            continue;
        if (e.clipper != *current && device) {
            // Two neighbouring clips that both keep their mask are joined; in any other case the
            // new clip replaces the old one.
            const bool keep = *current && (*current)->KeepsMask() && e.clipper && e.clipper->KeepsMask();
            const auto* rects = dynamic_cast<const sPartialDrawMask*>(e.clipper);
            if (!e.clipper) {
                device->DisableDepthMask();
                device->SetMaskRegion(nullptr, false);
                scissorMasking_ = false;
            } else if (rects && (!keep || scissorMasking_)) {
                // Rectangles joined to rectangles stay scissors.
                if (!keep) {
                    if (*current)
                        device->DisableDepthMask();
                    device->SetMaskRegion(nullptr, false);
                    scissorMask_ = rects->Region();
                } else {
                    for (const IRect& r : rects->Region().rects())
                        scissorMask_.add(r);
                }
                scissorMasking_ = true;
            } else {
                // Scissors cannot hold a clip shape. The rectangles gathered so far are written
                // into a fresh depth mask, and the shape below is then added to it, since !keep is
                // false there.
                if (keep && scissorMasking_) {
                    // Clip shapes join the rectangles: the rectangles go into the depth mask first.
                    sPartialDrawMask held;
                    held.SetRegion(scissorMask_);
                    device->BeginDepthMask(true, 1.0f);
                    held.DrawClip(this, scissorMask_);
                    device->EndDepthMask();
                    device->SetMaskRegion(&scissorMask_, false);
                }
                scissorMasking_ = false;
                // The mask must be finished before the item paints. An inside clip is written at
                // depth 1.0, an outside one at 0.0.
                device->BeginDepthMask(!keep, e.clipper->IsInside() ? 1.0f : 0.0f);
                e.clipper->DrawClip(this, IRegion(e.clipRect));
                device->EndDepthMask();
                device->SetMaskRegion(rects ? &rects->Region() : nullptr, keep);
            }
            *current = e.clipper;
        }
        if (scissorMasking_)
            PaintThroughScissors(e.item);
        else
            e.item->Paint(this, dirty);
    }
}

void FastViewport::PaintThroughScissors(DrawItemGPU* item)
{
    // Each rectangle on its own: the rectangles are disjoint, so every pixel
    // of the region is drawn once and none outside it, as through the mask.
    const int dpr = std::max(1, widget_->devicePixelRatio());
    const int hDev = widget_->height() * dpr;
    // The caller may already have a scissor on, such as the image area in OnPaintGPU. Each
    // rectangle is cut to that box, and both the box and the enabled state are put back at the
    // end.
    const bool bounded = glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glEnable(GL_SCISSOR_TEST);
    for (const IRect& r : scissorMask_.rects()) {
        const IRegion part(r);
        if (r.isEmpty() || !item->NeedsPaint(part))
            continue;
        const IRect d = scaled(r.translated(rect_.left, rect_.top), dpr);
        // GL counts rows from the bottom. In a surface 1200 device pixels high, a rectangle from
        // row 100 to 300 gets bottom 900 and top 1100.
        int left = d.left, bottom = hDev - d.bottom, right = d.right, top = hDev - d.top;
        if (bounded) {
            left = std::max(left, box[0]), bottom = std::max(bottom, box[1]);
            right = std::min(right, box[0] + box[2]), top = std::min(top, box[1] + box[3]);
        }
        // glScissor rejects a negative width or height and would leave the previous box in force,
        // so rectangles cut to nothing are skipped.
        if (left >= right || bottom >= top)
            continue;
        glScissor(left, bottom, right - left, top - bottom);
        item->Paint(this, part);
    }
    glScissor(box[0], box[1], box[2], box[3]);
    if (!bounded)
        glDisable(GL_SCISSOR_TEST);
}

void FastViewport::OnPaintGPU()
{
    if (frame_.dirty.isEmpty() || !widget_)
        return;
    const int dpr = std::max(1, widget_->devicePixelRatio());
    const IRect device = scaled(rect_, dpr);
    const IRect imageDevice = scaled(frame_.imageRect.translated(rect_.left, rect_.top), dpr);
    const int hDev = widget_->height() * dpr;
    const int W = rect_.width(), H = rect_.height();
    glViewport(device.left, hDev - device.bottom, device.width(), device.height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one logical pixel with y running down, so items paint in viewport coordinates
    // whatever the pixel ratio.
    glOrtho(0, W, H, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const auto scissor = [&](const IRect& r) { glScissor(r.left, hDev - r.bottom, r.width(), r.height()); };
    if (frame_.anyDraw) {
        glClearColor(float(background_.red() / 255.0), float(background_.green() / 255.0),
                     float(background_.blue() / 255.0), float(background_.alpha() / 255.0));
        if (frame_.fullFrame) {
            // glClear ignores glViewport but obeys the scissor, so a viewport that is only part of
            // the widget must be fenced off or its neighbours would be cleared too.
            const bool whole = rect_.left == 0 && rect_.top == 0 && rect_.width() == widget_->width() &&
                               rect_.height() == widget_->height();
            if (!whole) {
                glEnable(GL_SCISSOR_TEST);
                scissor(device);
            }
            glClear(GL_COLOR_BUFFER_BIT);
            if (!whole)
                glDisable(GL_SCISSOR_TEST);
        } else {
            // The ground beside the image, where this frame draws: a frame
            // that redraws a small part leaves the rest of the ground alone.
            IRegion bands;
            // The dirty rectangles move from viewport to widget device pixels first, because
            // device and imageDevice, which trim them next, are given in those.
            for (const IRect& r : frame_.dirty.rects())
                bands.add(scaled(r.translated(rect_.left, rect_.top), dpr));
            bands.intersect(device);
            bands.subtract(imageDevice);
            glEnable(GL_SCISSOR_TEST);
            for (const IRect& r : bands.rects()) {
                scissor(r);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            glDisable(GL_SCISSOR_TEST);
        }
    }
    widget_->SetAnimationTime(quint64(ticks_) * 32);
    sPartialDrawMask itemMask, decoMask;
    // In a partial frame an entry without its own clip gets the dirty region as one, so it cannot
    // paint over pixels that are being kept. A full frame needs no such limit.
    if (!(frame_.anyDraw && frame_.fullFrame)) {
        itemMask.SetRegion(frame_.dirty);
        decoMask.SetRegion(frame_.dirty);
        for (sDrawEntry& e : itemList_)
            if (!e.clipper)
                e.clipper = &itemMask, e.clipRect = frame_.dirty.bounds();
        for (sDrawEntry& e : decoList_)
            if (!e.clipper)
                e.clipper = &decoMask, e.clipRect = frame_.dirty.bounds();
    }
    ClipperItem* current = nullptr;
    scissorMasking_ = false;
    if (frame_.imageVisible) {
        bool scissored = false;
        if (frame_.imageNotCovering) {
            const IRect& r = frame_.imageRect;
            // A closed line one pixel outside the image, with the first point repeated at the end.
            // It is drawn before the scissor below, which would cut it off.
            const FPoint frame[5] = {{float(r.left - 1), float(r.top - 1)},
                                     {float(r.right), float(r.top - 1)},
                                     {float(r.right), float(r.bottom)},
                                     {float(r.left - 1), float(r.bottom)},
                                     {float(r.left - 1), float(r.top - 1)}};
            widget_->DrawLines(frame, 5, true, Qt::black, 0x1FFFF, 1.0f);
            glEnable(GL_SCISSOR_TEST);
            scissor(imageDevice);
            scissored = true;
        }
        DrawList(itemList_, frame_.dirty, &current);
        // Decorations may cover the ground beside the image, so the image scissor goes off before
        // they are drawn.
        if (scissored)
            glDisable(GL_SCISSOR_TEST);
    }
    DrawList(decoList_, frame_.dirty, &current);
    if (current)
        widget_->DisableDepthMask();
    scissorMasking_ = false;
    scissorMask_.clear();
    ScheduleNextFrame();
    // With the region emptied, another paint without a new test step returns at once.
    frame_.dirty.clear();
    // The masks are locals of this call while the lists live on, so entries pointing to them are
    // reset before the masks go out of scope.
    for (sDrawEntry& e : itemList_)
        if (e.clipper == &itemMask)
            e.clipper = nullptr;
    for (sDrawEntry& e : decoList_)
        if (e.clipper == &decoMask)
            e.clipper = nullptr;
}

} // namespace Veltrin::GPU
