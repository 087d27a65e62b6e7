#pragma once
// Abstract base of every layer kind. Layers are document objects: shared
// between snapshots, never changed while shared, cloned before a change.
// Cached bounds and thumbnails travel with copies; bits of the flag word say
// whether they are still valid. Threads that render or make thumbnails
// settle those caches on shared layers, so the caches are guarded.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "document/model/DocPath.h"
#include "document/blend/LayerCombiner.h"
#include "document/model/LayerEffect.h"
#include "document/model/LayerTransform.h"
#include "document/base/Scriptable.h"
#include "document/model/ThumbnailCache.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <vector>

namespace Veltrin::DataStorage {
class BaseProgressData;
} // namespace Veltrin::DataStorage

namespace Veltrin::Document {

class DocumentData;
class LayerVisitor;

class Layer : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<Layer>;
    using ChannelPtr = SharedPtr<DataStorage::DataChannel>;
    using RenderContext = DataStorage::PlanePool;

    // Content of the vector and text kinds, shared by copies of the layer.
    class base_data_holder_t : public RefCounted<MultiThreadedLocks>, public Tagged {
    public:
        using ptr_t = SharedPtr<base_data_holder_t, CloneViaVirtualClone<base_data_holder_t>>;
        base_data_holder_t() = default;
        base_data_holder_t(const base_data_holder_t&) : RefCounted<MultiThreadedLocks>(), Tagged() {}
        base_data_holder_t& operator=(const base_data_holder_t&) = delete;
        virtual base_data_holder_t* Clone() const = 0;
        // The document path the content follows, or null.
        virtual DocPath* FollowedPath() const { return nullptr; }
    };

    enum Flag : uint32_t {
        Visible = 0x0001,
        NoMask = 0x0008, // mask bounds settled as empty: no mask
        MaskBoundsDirty = 0x0010,
        MaskChanged = 0x0020, // the mask must be validated again
        NoPixels = 0x0040,    // extent settled as empty: no pixel channel
        ExtentDirty = 0x0080,
        PixelsChanged = 0x0100,  // the pixels must be validated again
        Clipped = 0x0400,        // clipped to the next sibling without the bit
        ValidationClip = 0x2000, // validation clips to the canvas
        InitialFlags = 0x096B,
    };
    enum LockBit : uint32_t {
        LockColor = 0x02,
        LockAlpha = 0x04,
        LockMask = 0x08,
        LockAll = 0x10,
    };
    enum Kind : int {
        KindGroup = 0,
        KindRaster = 1,
        KindText = 3,
        KindAdjust = 4,
        KindShapes = 5,
        KindTextOnPath = 7,
        KindSmartObject = 8,
    };

    Layer() = default;
    // Copies the fields and caches as they are; shares mask, vector mask,
    // combiner, combiner filter and effect entries.
    Layer(const Layer& other);
    ~Layer() override;

    virtual int KindId() const = 0;
    virtual uint32_t KindTraits() const = 0;
    // Visible with at least one channel.
    virtual bool HasVisibleContent() const;
    // Identity; placed at position with the pixels' size when there are any.
    virtual LayerTransform Transform(RenderContext* context) const;
    // Moves the content; the kinds with content implement it.
    virtual void Translate(DPoint offset);
    // Draws source through a placement; the kinds with content implement it.
    virtual void RenderTransformed(const Layer* source, const LayerTransform& placement, ISize size,
                                   RenderContext* context, int renderFlags, DataStorage::BaseProgressData* progress);
    // Recomputes the cached extent; changed limits the search after an edit.
    virtual void UpdateExtent(const IRect* changed) const = 0;
    // The layer's pixels; one shared empty plane for kinds without.
    virtual const DataStorage::PixelPlane& Pixels() const;
    // Brings cached data up to date with the document. Flag 0x01: only what
    // is marked changed.
    virtual void Validate(const DocumentData& document, int flags);
    virtual void ApplyMask();
    virtual void SetCombiner(LayerCombiner::ptr_t combiner);
    virtual void SetChannels(DataStorage::ChannelSet channels);
    virtual void SetCombinerFilter(LayerCombinerFilter::ptr_t filter);
    // The slot holding the descendant with the id, or the null reference.
    virtual const ptr_t& FindLayer(uint32_t id) const;
    // The same, detaching every group on the way (not the layer itself);
    // called on a group that is already private to the caller.
    virtual ptr_t& FindLayerForChange(uint32_t id);
    virtual void Accept(LayerVisitor& visitor) const;
    // The shared content holder of the vector and text kinds; none here.
    virtual const base_data_holder_t* DataHolder() const { return nullptr; }

    uint32_t Id() const { return id_; }
    void SetId(uint32_t id) { id_ = id; }
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    uint32_t Flags() const { return flags_.load(std::memory_order_acquire); }
    void SetFlags(uint32_t flags) { flags_.store(flags, std::memory_order_release); }
    void AddFlags(uint32_t bits) { flags_.fetch_or(bits, std::memory_order_acq_rel); }
    void ClearFlags(uint32_t bits) { flags_.fetch_and(~bits, std::memory_order_acq_rel); }
    bool IsVisible() const { return Flags() & Visible; }
    void SetVisible(bool on) { on ? AddFlags(Visible) : ClearFlags(Visible); }
    uint32_t Locks() const { return locks_; }
    void SetLocks(uint32_t locks) { locks_ = locks; }

    DPoint Position() const { return position_; }
    // A different position marks extent and pixels changed.
    void SetPosition(double x, double y);
    // Marks extent and pixels changed.
    void Invalidate() { AddFlags(ExtentDirty | PixelsChanged); }

    // Cached bounds of the content in the layer's own pixels, settled lazily.
    IRect Bounds() const;
    // The cached value as it stands.
    IRect Extent() const;
    // Stores the rectangle (all zero when empty); settle clears 0xC0.
    void SetExtent(const IRect& r, bool settle) const;
    // The extent step of the raster-like kinds: content bounds of the channel
    // narrowed by the changed rectangle when the extent was valid.
    void ComputeExtent(const DataStorage::DataChannel* channel, const IRect* changed) const;
    // ComputeExtent with the plane's alpha channel, or with none when the
    // plane has no area.
    void ComputeExtentOfPlane(const DataStorage::PixelPlane* plane, const IRect* changed) const;

    DPoint MaskPosition() const { return maskPosition_; }
    void SetMaskPosition(double x, double y);
    const ChannelPtr& Mask() const { return mask_; }
    // Marks the mask changed; the caller detaches or replaces it.
    ChannelPtr& MaskForChange();
    void MarkMaskChanged() { AddFlags(MaskBoundsDirty | MaskChanged); }
    IRect MaskBounds() const;
    void SetMaskBounds(const IRect& r, bool settle) const;

    const DocPath::ptr_t& VectorMask() const { return vectorMask_; }
    DocPath::ptr_t& VectorMaskForChange() { return vectorMask_; }
    const LayerCombiner::ptr_t& Combiner() const { return combiner_; }
    DataStorage::ChannelSet Channels() const { return channels_; }
    const LayerCombinerFilter::ptr_t& CombinerFilter() const { return combinerFilter_; }
    const std::vector<LayerEffect::ptr_t>& Effects() const { return effects_; }
    std::vector<LayerEffect::ptr_t>& EffectsForChange() { return effects_; }
    // Entries of the kind; kind 3 counts them all.
    int CountEffects(int kind) const;

    QString ThumbnailKey(bool mask) const;
    QImage Thumbnail(bool mask, int size, bool* found = nullptr);
    void SetThumbnail(const QImage& image, bool mask, const QString& key);
    ThumbnailCache& Thumbnails(bool mask) { return mask ? maskThumbnails_ : thumbnails_; }

protected:
    // Mask geometry, channel set and thumbnail steps shared by every kind.
    void ValidateBase(const DocumentData& document, int flags);
    // The holder's pixels for the kinds that keep them there.
    static const DataStorage::PixelPlane& HolderPixels(const DataStorage::PixelPlane* plane);
    // Guards extent and maskBounds (recursive: UpdateExtent may call
    // ComputeExtent and SetExtent while Bounds holds it).
    std::recursive_mutex& CacheMutex() const { return cacheMutex_; }
    // Cache bookkeeping, also on layers that snapshots share.
    void settleFlags(uint32_t set, uint32_t clear) const
    {
        if (set)
            flags_.fetch_or(set, std::memory_order_acq_rel);
        if (clear)
            flags_.fetch_and(~clear, std::memory_order_acq_rel);
    }

private:
    uint32_t id_ = 0;
    QString name_;
    mutable std::atomic<uint32_t> flags_{InitialFlags};
    uint32_t locks_ = 0;
    DPoint position_;
    mutable IRect extent_;
    DPoint maskPosition_;
    mutable IRect maskBounds_;
    ChannelPtr mask_;
    DocPath::ptr_t vectorMask_;
    LayerCombiner::ptr_t combiner_;
    DataStorage::ChannelSet channels_ = 0;
    LayerCombinerFilter::ptr_t combinerFilter_;
    std::vector<LayerEffect::ptr_t> effects_;
    ThumbnailCache thumbnails_;
    ThumbnailCache maskThumbnails_;
    mutable std::recursive_mutex cacheMutex_;
};

} // namespace Veltrin::Document
