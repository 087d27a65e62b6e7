/*
 * Keeps the state common to the layer kinds and settles two cached rectangles, the content extent
 * and the mask bounds, on demand. Setters raise dirty bits in the flag word; Bounds and MaskBounds
 * test those bits under the cache mutex and rescan when needed. For groups and holder layers
 * UpdateExtent ends in SetExtent or ComputeExtent, which store the rectangle and settle its flags
 * under one lock. Moving, drawing and lookup are empty defaults here that a kind overrides when it
 * has something to do.
 */
#include "document/model/Layer.h"

#include "document/model/LayerVisitor.h"
#include "document/model/NullRef.h"

#include <cmath>

namespace Veltrin::Document {

using DataStorage::DataChannel;

namespace {

IRect settledRect(const IRect& r) { return r.isEmpty() ? IRect() : r; }

IRect contentIn(const DataChannel& c, const IRect& r) { return settledRect(c.contentBounds(r)); }

} // namespace

Layer::Layer(const Layer& other)
    : Scriptable(other), id_(other.id_), name_(other.name_), locks_(other.locks_), position_(other.position_),
      maskPosition_(other.maskPosition_), mask_(other.mask_), vectorMask_(other.vectorMask_),
      combiner_(other.combiner_), channels_(other.channels_), combinerFilter_(other.combinerFilter_),
      effects_(other.effects_), thumbnails_(other.thumbnails_), maskThumbnails_(other.maskThumbnails_)
{
    // Another thread may be settling these caches on the source through const calls, so the flags
    // and the rectangles they vouch for are copied under the source's lock. The copy gets a mutex
    // of its own.
    std::lock_guard<std::recursive_mutex> lock(other.cacheMutex_);
    flags_.store(other.Flags(), std::memory_order_relaxed);
    extent_ = other.extent_;
    maskBounds_ = other.maskBounds_;
}

Layer::~Layer() = default;

bool Layer::HasVisibleContent() const { return (Flags() & Visible) && channels_ != 0; }

LayerTransform Layer::Transform(RenderContext*) const
{
    LayerTransform t;
    const DataStorage::PixelPlane& p = Pixels();
    if (p.width() >= 1 && p.height() >= 1)
        t.SetPlacement(position_, DPoint{double(p.width()), double(p.height())});
    return t;
}

void Layer::Translate(DPoint) {}

void Layer::RenderTransformed(const Layer*, const LayerTransform&, ISize, RenderContext*, int,
                              DataStorage::BaseProgressData*)
{}

const DataStorage::PixelPlane& Layer::Pixels() const { return HolderPixels(nullptr); }

void Layer::ApplyMask() {}

void Layer::SetCombiner(LayerCombiner::ptr_t combiner) { combiner_ = std::move(combiner); }

void Layer::SetChannels(DataStorage::ChannelSet channels) { channels_ = channels; }

void Layer::SetCombinerFilter(LayerCombinerFilter::ptr_t filter) { combinerFilter_ = std::move(filter); }

// A plain layer has no descendants, so this fails even for the layer's own id; a caller compares
// that id itself, as LayerGroup does.
const Layer::ptr_t& Layer::FindLayer(uint32_t) const { return NullRef<ptr_t>(); }

Layer::ptr_t& Layer::FindLayerForChange(uint32_t) { return NullRef<ptr_t>(); }

void Layer::Accept(LayerVisitor& visitor) const { visitor.VisitLayer(*this); }

void Layer::SetPosition(double x, double y)
{
    if (x == position_.x && y == position_.y)
        return;
    position_ = {x, y};
    AddFlags(ExtentDirty | PixelsChanged);
}

IRect Layer::Bounds() const
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    // NoPixels is tested too, so a layer settled as empty is looked at again on each call and
    // picks up pixels that arrived later. A new layer starts this way, since InitialFlags contains
    // 0x40.
    if (Flags() & (ExtentDirty | NoPixels))
        UpdateExtent(nullptr);
    return extent_;
}

IRect Layer::Extent() const
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    return extent_;
}

void Layer::SetExtent(const IRect& r, bool settle) const
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    extent_ = settledRect(r);
    // Without settle the flags stay as they are: Extent returns the new rectangle, but Bounds
    // still recomputes it if a dirty bit is set.
    if (settle)
        settleFlags(0, NoPixels | ExtentDirty);
}

void Layer::ComputeExtent(const DataChannel* channel, const IRect* changed) const
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    const uint32_t f = Flags();
    if (!channel || channel->width() < 1 || channel->height() < 1) {
        if (!(f & NoPixels)) {
            settleFlags(NoPixels, ExtentDirty);
            extent_ = IRect();
        }
        return;
    }
    const auto store = [&](const IRect& r) {
        extent_ = settledRect(r);
        settleFlags(0, NoPixels | ExtentDirty);
    };
    // With NoPixels set the old extent describes no content, so it cannot narrow the search and
    // the whole channel is scanned.
    if (!changed || changed->isEmpty() || (f & NoPixels)) {
        store(contentIn(*channel, channel->rect()));
        return;
    }
    const IRect& R = *changed;
    const IRect E = extent_;
    if (E.isEmpty()) {
        // Nothing was there before the edit, so new content can only lie inside the changed
        // rectangle.
        store(contentIn(*channel, R));
    } else if (R.left > E.left && R.top > E.top && R.right < E.right && R.bottom < E.bottom) {
        // The edit touches no edge of the extent, so the content that defines the edges is still
        // there and no scan is needed. With an extent of 0..100 both ways, a change of 10..20 ends
        // here.
        settleFlags(0, NoPixels | ExtentDirty);
    } else if (R.overlaps(E)) {
        // The edit may have added content or erased an edge, so the extent can grow or shrink. An
        // extent of 0..100 and a change of 90..120 both ways lead to a scan of 0..120.
        store(contentIn(*channel, E.united(R)));
    } else {
        // The edit lies apart from the old content, so scanning the changed part and joining the
        // result is enough.
        const IRect B = contentIn(*channel, R);
        if (!B.isEmpty())
            store(E.united(B));
    }
}

void Layer::ComputeExtentOfPlane(const DataStorage::PixelPlane* plane, const IRect* changed) const
{
    const bool hasArea = plane && plane->width() >= 1 && plane->height() >= 1;
    ComputeExtent(hasArea ? plane->channel(DataStorage::kChAlpha) : nullptr, changed);
}

const DataStorage::PixelPlane& Layer::HolderPixels(const DataStorage::PixelPlane* plane)
{
    // One plane that lives until the program ends lets Pixels return a reference even when there
    // is no holder.
    static const DataStorage::PixelPlane empty;
    return plane ? *plane : empty;
}

void Layer::SetMaskPosition(double x, double y)
{
    if (x == maskPosition_.x && y == maskPosition_.y)
        return;
    maskPosition_ = {x, y};
    MarkMaskChanged();
}

Layer::ChannelPtr& Layer::MaskForChange()
{
    // The bits are raised once, at this call. A reference kept and written through after the
    // bounds were settled again would leave them stale, so call this for each change.
    MarkMaskChanged();
    return mask_;
}

IRect Layer::MaskBounds() const
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    const uint32_t f = Flags();
    if (f & (NoMask | MaskBoundsDirty)) {
        if (mask_ && mask_->width() > 0 && mask_->height() > 0) {
            maskBounds_ = contentIn(*mask_, mask_->rect());
            settleFlags(0, NoMask | MaskBoundsDirty);
        } else if (!(f & NoMask)) {
            // Reached once after a mask goes away; with NoMask already set, later calls return the
            // stored bounds untouched.
            maskBounds_ = IRect();
            settleFlags(NoMask, MaskBoundsDirty);
        }
    }
    return maskBounds_;
}

void Layer::SetMaskBounds(const IRect& r, bool settle) const
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    maskBounds_ = settledRect(r);
    if (settle)
        settleFlags(0, NoMask | MaskBoundsDirty);
}

int Layer::CountEffects(int kind) const
{
    // This total includes null entries, which the count by kind below skips.
    if (kind == 3)
        return int(effects_.size());
    int n = 0;
    for (const LayerEffect::ptr_t& e : effects_)
        if (e && e->KindId() == kind)
            ++n;
    return n;
}

QString Layer::ThumbnailKey(bool mask) const { return mask ? maskThumbnails_.Key() : thumbnails_.Key(); }

QImage Layer::Thumbnail(bool mask, int size, bool* found)
{
    if (mask && !mask_) {
        if (found)
            *found = false;
        return {};
    }
    return Thumbnails(mask).Get(size, found);
}

void Layer::SetThumbnail(const QImage& image, bool mask, const QString& key)
{
    ThumbnailCache& cache = Thumbnails(mask);
    // A thumbnail that arrives after the mask was removed is dropped, along with what the mask
    // cache still held.
    if (mask && !mask_) {
        cache.Clear();
        return;
    }
    cache.Set(image, key);
}

} // namespace Veltrin::Document
