#pragma once
// A layer that keeps the image it was made from (embedded, or linked to a
// file), places it with a projective placement and can carry smart filters.
// Its pixels are what the document shows; its content and unfiltered source
// are what those pixels are made from again.
#include "document/model/RasterLayer.h"
#include "document/model/SmartFilterEntry.h"

#include <QByteArray>
#include <QDateTime>

namespace Veltrin::Document {

class SmartObjectLayer : public RasterLayer {
    Q_OBJECT
public:
    enum SOFlag : uint32_t {
        SourceBoundsStale = 0x1,
        MovedAfterFilters = 0x2,
        FiltersOff = 0x4,
        Rasterized = 0x8, // answers as a raster layer
    };
    enum LinkStatus : int { LinkUpToDate = 0, LinkMissing = 1, LinkModified = 2 };

    struct sLink {
        QString fileName; // empty: none
        qint64 fileSize = 0;
        QDateTime lastModified;
    };

    SmartObjectLayer();
    // Copies every field; planes, filter masks and combiners and the cache
    // are shared.
    SmartObjectLayer(const SmartObjectLayer& other);
    Scriptable* Clone() const override { return new SmartObjectLayer(*this); }

    int KindId() const override;
    uint32_t KindTraits() const override { return 0x04; }
    // The stored placement with the content's size; while rasterized the
    // plain raster placement.
    LayerTransform Transform(RenderContext* context) const override;
    // Moves the placed content and the filter masks.
    void Translate(DPoint offset) override;
    // Draws the own content through the placement relative to the source
    // smart object's placement, and redraws the filter masks from the
    // source's; a non-zero first integer of the context's "DirectXForm"
    // buffer takes the placement as it stands.
    void RenderTransformed(const Layer* source, const LayerTransform& placement, ISize size, RenderContext* context,
                           int renderFlags, DataStorage::BaseProgressData* progress) override;
    void Validate(const DocumentData& document, int flags) override;
    void Accept(LayerVisitor& visitor) const override;
    // The "Smart Object Properties" panel for this layer.
    BaseAutomationUI* CreatePropertyUI(Layer* layer) override;

    uint32_t SOFlags() const { return soFlags_.load(std::memory_order_acquire); }
    void SetSOFlags(uint32_t flags) { soFlags_.store(flags, std::memory_order_release); }
    void SetRasterized(bool on) { setSOFlag(Rasterized, on); }
    void SetSourceBoundsStale(bool on) { setSOFlag(SourceBoundsStale, on); }
    void SetFiltersOff(bool on) { setSOFlag(FiltersOff, on); }
    void SetMovedAfterFilters(bool on) { setSOFlag(MovedAfterFilters, on); }

    const sLink& Link() const { return link_; }
    void SetLink(const sLink& link) { link_ = link; }
    const QByteArray& EmbeddedData() const { return embeddedData_; }
    void SetEmbeddedData(const QByteArray& data) { embeddedData_ = data; }
    bool IsEmbedded() const { return !embeddedData_.isEmpty(); }

    const PlanePtr& Content() const { return content_; }
    PlanePtr& ContentForChange() { return content_; }
    const PlacementParams& Placement() const { return placement_; }
    void SetPlacement(const PlacementParams& p) { placement_ = p; }
    DPoint SOPosition() const { return soPosition_; }
    void SetSOPosition(DPoint p) { soPosition_ = p; }
    const PlanePtr& Source() const { return source_; }
    // Marks the source bounds stale; the caller detaches or replaces it.
    PlanePtr& SourceForChange();

    // Bounds of the source's non-zero alpha, settled lazily.
    IRect SourceBounds() const;
    // The layer shows its unfiltered source at the stored position.
    void ShowSource();

    const std::vector<SmartFilterEntry>& Filters() const { return filters_; }
    std::vector<SmartFilterEntry>& FiltersForChange() { return filters_; }
    // Filters on and at least one entry not disabled.
    bool HasActiveFilters() const;

    const sBaseSOFsCache::ptr_t& Cache() const { return cache_; }
    void SetCache(sBaseSOFsCache::ptr_t cache) { cache_ = std::move(cache); }

    // Whether the linked file is unchanged (also without a file), missing
    // or modified (size or modification time differ).
    static int LinkState(const sLink& link);
    int LinkState() const { return LinkState(link_); }
    // Numbers smart-filter entries: the next value of one process-wide
    // counter, from 1.
    static int NewFilterEntryId();

private:
    void setSOFlag(uint32_t bit, bool on);

    mutable std::atomic<uint32_t> soFlags_{SourceBoundsStale};
    sLink link_;
    QByteArray embeddedData_;
    PlanePtr content_;
    PlacementParams placement_;
    DPoint soPosition_;
    PlanePtr source_;
    mutable std::mutex sourceBoundsMutex_;
    mutable IRect sourceBounds_;
    std::vector<SmartFilterEntry> filters_;
    sBaseSOFsCache::ptr_t cache_;
};

} // namespace Veltrin::Document
