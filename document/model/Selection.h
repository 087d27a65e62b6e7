#pragma once
// A named raster selection: a mask channel placed in the document, with
// cached bounds and thumbnails.
#include "datastorage/DataChannel.h"
#include "document/model/LayerTransform.h"
#include "document/base/Scriptable.h"
#include "document/model/ThumbnailCache.h"

#include <QString>

#include <atomic>
#include <mutex>

namespace Veltrin::Document {

class DocumentData;

class Selection : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<Selection>;
    using ChannelPtr = SharedPtr<DataStorage::DataChannel>;

    enum Flag : uint32_t {
        StateBit = 0x01, // written by the workspace operations
        NoMask = 0x02,   // bounds settled as empty for lack of a mask
        BoundsDirty = 0x04,
        NeedsValidation = 0x08,
        ValidationClip = 0x10, // validation clips the mask to the canvas
        InitialFlags = 0x0A,
        Changed = 0x0C,
    };

    Selection();
    // Copies id, name, flags, position and bounds, shares the mask and
    // copies the thumbnails.
    Selection(const Selection& other);
    Scriptable* Clone() const override { return new Selection(*this); }

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    uint32_t Flags() const { return flags_.load(std::memory_order_acquire); }
    void SetStateBit(bool on);

    DPoint Position() const { return position_; }
    // A different position marks bounds and validation dirty.
    void SetPosition(double x, double y);
    void SetOrigin(IPoint p);
    void Invalidate() { addFlags(Changed); }
    // The mask's geometry is checked again at the next validation.
    void MarkForValidation() { addFlags(NeedsValidation); }

    const ChannelPtr& Mask() const { return mask_; }
    ChannelPtr& MaskForChange();
    // A channel without area is dropped.
    void SetMask(ChannelPtr mask);

    // Content bounds of the mask in mask coordinates, settled lazily.
    IRect Bounds() const;
    void SetBounds(const IRect& r, bool settle);

    LayerTransform Transform() const;
    // Clips a document rectangle to the selection: 0 inside (unchanged), 1
    // outside or empty (all zero), 2 overhanging (clipped).
    int ClipRect(IRect& r) const;

    QImage Thumbnail(int size, bool* found = nullptr) { return thumbnails_.Get(size, found); }
    void SetThumbnail(const QImage& image, const QString& key) { thumbnails_.Set(image, key); }
    QString ThumbnailKey() const { return thumbnails_.Key(); }
    ThumbnailCache& Thumbnails() { return thumbnails_; }

    // Settles the bounds and consumes the validation bits; with flag 0x01
    // only a selection marked for validation.
    void Validate(const DocumentData& document, int flags);

private:
    void addFlags(uint32_t bits) { flags_.fetch_or(bits, std::memory_order_acq_rel); }
    void clearFlags(uint32_t bits) { flags_.fetch_and(~bits, std::memory_order_acq_rel); }

    int id_ = 0;
    QString name_;
    mutable std::atomic<uint32_t> flags_{InitialFlags};
    DPoint position_;
    mutable std::mutex boundsMutex_;
    mutable IRect bounds_;
    ChannelPtr mask_;
    ThumbnailCache thumbnails_;
};

} // namespace Veltrin::Document

Q_DECLARE_METATYPE(Veltrin::Document::Selection::ptr_t)
