/*
 * Manages a layer whose shown pixels derive from a placed content image and an unfiltered source
 * plane. One set of atomic flags decides whether it answers as a smart object or as a raster
 * layer, whether filters count and whether the source bounds must be scanned again. Those bounds
 * are cached under a mutex, and ShowSource uses them to put the unfiltered image back on display.
 */
#include "document/model/SmartObjectLayer.h"

#include "document/model/LayerVisitor.h"
#include "document/base/PropertyPanels.h"

#include <QFileInfo>

namespace Veltrin::Document {

SmartObjectLayer::SmartObjectLayer() { setObjectName(QStringLiteral("SmartObjectLayer")); }

SmartObjectLayer::SmartObjectLayer(const SmartObjectLayer& other)
    : RasterLayer(other), link_(other.link_), embeddedData_(other.embeddedData_), content_(other.content_),
      placement_(other.placement_), soPosition_(other.soPosition_), source_(other.source_), filters_(other.filters_),
      cache_(other.cache_)
{
    // Another thread may be settling the bounds of the source object through a const call, so flag
    // and bounds are copied under its lock.
    std::lock_guard<std::mutex> lock(other.sourceBoundsMutex_);
    soFlags_.store(other.SOFlags(), std::memory_order_relaxed);
    sourceBounds_ = other.sourceBounds_;
}

int SmartObjectLayer::KindId() const { return (SOFlags() & Rasterized) ? KindRaster : KindSmartObject; }

LayerTransform SmartObjectLayer::Transform(RenderContext* context) const
{
    // This follows the same flag as KindId, so the reported kind and the placement agree.
    if (SOFlags() & Rasterized)
        return Layer::Transform(context);
    LayerTransform t;
    if (content_ && content_->width() >= 1 && content_->height() >= 1) {
        t.SetParams(placement_);
        t.SetPlacement(soPosition_, DPoint{double(content_->width()), double(content_->height())});
    }
    return t;
}

void SmartObjectLayer::Accept(LayerVisitor& visitor) const { visitor.VisitSmartObject(*this); }

void SmartObjectLayer::setSOFlag(uint32_t bit, bool on)
{
    if (on)
        soFlags_.fetch_or(bit, std::memory_order_acq_rel);
    else
        soFlags_.fetch_and(~bit, std::memory_order_acq_rel);
}

RasterLayer::PlanePtr& SmartObjectLayer::SourceForChange()
{
    // Marked before the caller writes, so a SourceBounds call between this one and the write would
    // settle on the old samples.
    SetSourceBoundsStale(true);
    return source_;
}

IRect SmartObjectLayer::SourceBounds() const
{
    std::lock_guard<std::mutex> lock(sourceBoundsMutex_);
    if (!(SOFlags() & SourceBoundsStale))
        return sourceBounds_;
    IRect b;
    if (source_ && source_->width() >= 1 && source_->height() >= 1) {
        // A source without an alpha channel gets empty bounds, not its full rectangle.
        if (const DataStorage::DataChannel* alpha = source_->channel(DataStorage::kChAlpha))
            b = alpha->contentBounds(source_->rect());
    }
    sourceBounds_ = b.isEmpty() ? IRect() : b;
    soFlags_.fetch_and(~uint32_t(SourceBoundsStale), std::memory_order_acq_rel);
    return sourceBounds_;
}

void SmartObjectLayer::ShowSource()
{
    // The shown plane and the source are now one shared plane, so code must detach before writing
    // pixels or it would alter the source too. The extent is set after SetPixels, which
    // invalidates the layer.
    SetPixels(source_);
    SetPosition(soPosition_.x, soPosition_.y);
    SetExtent(SourceBounds(), true);
}

bool SmartObjectLayer::HasActiveFilters() const
{
    if ((SOFlags() & FiltersOff) || filters_.empty())
        return false;
    for (const SmartFilterEntry& e : filters_)
        if (e.disabled != 1)
            return true;
    return false;
}

int SmartObjectLayer::LinkState(const sLink& link)
{
    if (link.fileName.isEmpty())
        return LinkUpToDate;
    const QFileInfo info(link.fileName);
    // Tested first because QFileInfo reports size 0 for a missing file, which would otherwise pass
    // for a modified one.
    if (!info.exists())
        return LinkMissing;
    if (info.size() != link.fileSize || info.lastModified() != link.lastModified)
        return LinkModified;
    return LinkUpToDate;
}

int SmartObjectLayer::NewFilterEntryId()
{
    static std::atomic<int> counter{0};
    // The first call gets 0 + 1 = 1, which leaves 0 for entries without a number. Relaxed order is
    // enough, as only the uniqueness of the value matters.
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

BaseAutomationUI* SmartObjectLayer::CreatePropertyUI(Layer* layer)
{
    // The kind is passed as a constant, not through KindId, so a rasterized layer also asks for
    // the smart object panel.
    return MakePropertyPanel(KindSmartObject, *this, layer);
}

} // namespace Veltrin::Document
