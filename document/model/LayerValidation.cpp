// Validation of layers and selections: masks and planes re-placed on the
// canvas grid, pixels brought into the document's format, channel sets in
// line with the document's colour model, thumbnails tagged.
#include "document/model/AdjustLayer.h"
#include "document/model/CanvasGeometry.h"
#include "document/base/DocLog.h"
#include "document/model/DocumentData.h"
#include "document/model/SmartObjectLayer.h"
#include "document/model/AdjustmentFilter.h"
#include "document/model/ColourModels.h"

#include <bit>
#include <exception>

namespace Veltrin::Document {

namespace {

using DataStorage::ChannelSet;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;

constexpr ChannelSet kAlphaBit = 1u << DataStorage::kChAlpha;
constexpr ChannelSet kMaskBit = 1u << DataStorage::kChMask;
constexpr ChannelSet kVMaskBit = 1u << DataStorage::kChVMask;
constexpr ChannelSet kFormatMask = 0x3FFFE;
constexpr int kMaskLowBits = 0xFFFFFF;

enum class Model { None, Gray, RGB, CMYK, Lab, Indexed };

// Tells the colour model from bits 1 to 12 of a channel set. The RGB, Lab and CMYK tests only look
// for foreign bits, so a subset is enough: 0x1C and 0x04 are both RGB, while 0x1E mixes in bit 1
// and gives None.
Model modelOf(ChannelSet set)
{
    const ChannelSet c = set & 0x1FFE;
    // Zero has no foreign bits either and would pass as RGB, so it is sorted out first.
    if (c == 0)
        return Model::None;
    if (!(c & 0x1FE2))
        return Model::RGB;
    if (!(c & 0x11FE))
        return Model::Lab;
    if (!(c & 0x1E1E))
        return Model::CMYK;
    if (c == 2)
        return Model::Gray;
    if (c == 4096)
        return Model::Indexed;
    return Model::None;
}

// A re-placed 8-bit mask: the content bounds copied to the new place.
DataChannel* replacedMask(const DataChannel& old, const IRect& bounds, const CanvasPlacement& g)
{
    // The caller takes ownership; both callers wrap the result in a ChannelPtr at once.
    auto* fresh = new DataChannel(g.size, DataStorage::kTypeU8);
    if (!bounds.isEmpty())
        DataChannel::copyRect(*fresh, old, bounds, g.offset);
    return fresh;
}

template <class Object>
void tagList(ThumbnailCache& list, const DocumentData& document, const Object& object, bool force)
{
    if (list.IsEmpty() || (!force && !list.Key().isEmpty()))
        return;
    list.SetKey(DocumentData::ThumbnailKey(document, object));
}

bool sameProfile(const PixelPlane& plane, const DocumentData& document)
{
    // Compares object identity: two equal profiles held as separate objects count as different and
    // lead to a conversion.
    return plane.profile().get() == static_cast<const CMM::cProfileBase*>(document.Profile().get());
}

bool inDocumentFormat(const PixelPlane& plane, const DocumentData& document)
{
    return plane.channelType() == document.ChannelType() &&
           plane.channelSet(kFormatMask) == document.WorkingChannels() && sameProfile(plane, document);
}

// The plane in the document's format, or null when it cannot be converted
// (the old plane then stays and the failure is logged).
PixelPlane* convertedPlane(const PixelPlane& old, const IRect& bounds, const CanvasPlacement& g,
                           const DocumentData& document)
{
    // Owned here until release, so an exception during the conversion frees the half-filled plane.
    std::unique_ptr<PixelPlane> fresh(
        new PixelPlane(document.WorkingChannels(), document.ChannelType(), g.size, document.Profile()));
    try {
        // Empty bounds are no failure: the result is then a new plane of g.size with nothing
        // copied into it.
        if (!bounds.isEmpty()) {
            fresh->convertFrom(old, bounds, g.offset);
            // A plane without alpha is opaque wherever it lies.
            if (!old.hasChannel(DataStorage::kChAlpha))
                if (DataChannel* alpha = fresh->writableChannel(DataStorage::kChAlpha))
                    alpha->fillRectMax(bounds.translated(g.offset.x, g.offset.y));
        }
    } catch (const std::exception& e) {
        qCCritical(docLoggingCategory(), "Layer validation: %s", e.what());
        return nullptr;
    }
    return fresh.release();
}

} // namespace

// ---- Layer ----

void Layer::ValidateBase(const DocumentData& document, int flags)
{
    // Bit 0 of flags asks for the short pass, which handles the mask only if MaskChanged is set
    // and leaves channels and thumbnail tags alone. ValidationClip is read but not cleared here,
    // because derived Validate methods still need it after this call.
    if (!(flags & 1) || (Flags() & MaskChanged)) {
        const IRect bounds = MaskBounds();
        if (mask_ && mask_->width() > 0 && mask_->height() > 0) {
            const CanvasPlacement g =
                CanvasGeometry(bounds, {mask_->width(), mask_->height()}, WholePosition(maskPosition_),
                               Flags() & ValidationClip, document.Size());
            if (g.changed) {
                // Mask, position and bounds have to change together, since all three describe the
                // same new grid.
                mask_ = ChannelPtr(replacedMask(*mask_, bounds, g));
                maskPosition_ = g.position;
                SetMaskBounds(g.bounds, true);
            }
        }
        ClearFlags(MaskChanged);
    }
    if (flags & 1)
        return;

    const ChannelSet before = channels_;
    const Model mine = modelOf(before), theirs = modelOf(document.WorkingChannels());
    ChannelSet set = before;
    // A set from another colour model is swapped for the document's. One that holds nothing
    // besides alpha and mask bits has no model to correct and gains no colour channels.
    if (mine != theirs &&
        (mine != Model::None || std::popcount(uint32_t(before & ~(kAlphaBit | kMaskBit | kVMaskBit))) > 0))
        set = document.WorkingChannels();
    // The swap may have lost the mask bits, so they are taken from before, and dropped if the mask
    // itself is no longer held.
    if (before & kMaskBit)
        set = mask_ ? set | kMaskBit : set & ~kMaskBit;
    if (before & kVMaskBit)
        set = vectorMask_ ? set | kVMaskBit : set & ~kVMaskBit;
    channels_ = set | kAlphaBit;

    const bool force = flags & 2;
    tagList(maskThumbnails_, document, *this, force);
    tagList(thumbnails_, document, *this, force);
    if (vectorMask_)
        vectorMask_->TagThumbnails(document, force);
}

void Layer::Validate(const DocumentData& document, int flags) { ValidateBase(document, flags); }

// ---- RasterLayer ----

void RasterLayer::AdoptProfile(PlanePtr& plane, const DocumentData& document)
{
    // Only labels an unlabelled plane: the profile is attached when it matches, and no pixel is
    // converted here. Validate calls this before ReplacePixels, whose format test compares
    // profiles.
    if (!plane || plane->profile() || !document.Profile() || plane->channelSet(0x7FFFFFFE) == 0 ||
        !plane->matchesProfile(document.Profile()))
        return;
    // Detached first so that other holders of the plane keep it unlabelled.
    plane.Detach();
    plane->setProfile(document.Profile());
}

void RasterLayer::ReplacePixels(const DocumentData& document, bool clip, bool force)
{
    if (!pixels_) {
        Bounds();
        return;
    }
    // Without alpha the extent is empty, yet every pixel of the plane shows.
    const IRect bounds = pixels_->hasChannel(DataStorage::kChAlpha) ? Bounds() : pixels_->rect();
    const CanvasPlacement g = CanvasGeometry(bounds, {pixels_->width(), pixels_->height()}, WholePosition(Position()),
                                             clip, document.Size());
    if (!g.changed && !force && inDocumentFormat(*pixels_, document))
        return;
    PixelPlane* fresh = convertedPlane(*pixels_, bounds, g, document);
    // A failed conversion leaves pixels, position and extent as they were.
    if (!fresh)
        return;
    SetPixels(PlanePtr(fresh));
    SetPosition(g.position.x, g.position.y);
    SetExtent(g.bounds, true);
    ClearFlags(PixelsChanged);
}

void RasterLayer::Validate(const DocumentData& document, int flags)
{
    ValidateBase(document, flags);
    if (!(flags & 1))
        AdoptProfile(pixels_, document);
    // The short pass goes on only for pixels marked as changed.
    if ((flags & 1) && !(Flags() & PixelsChanged))
        return;
    const bool clip = Flags() & ValidationClip;
    ClearFlags(PixelsChanged | ValidationClip);
    ReplacePixels(document, clip, false);
}

// ---- AdjustLayer ----

void AdjustLayer::Validate(const DocumentData& document, int flags)
{
    ValidateBase(document, flags);
    if ((flags & 1) || !adjustment_)
        return;
    const int code = colourModelOfSet(document.WorkingChannels());
    const auto* filter = dynamic_cast<const AdjustmentFilter*>(adjustment_.get());
    if (!filter || filter->AppliesTo(code))
        return;
    // Detaching can put a copy behind adjustment_, so the cast is repeated below instead of
    // changing the object filter points to, which others may share.
    adjustment_.Detach();
    if (auto* own = dynamic_cast<AdjustmentFilter*>(adjustment_.get()))
        own->AdaptTo(code);
}

// ---- SmartObjectLayer ----

void SmartObjectLayer::Validate(const DocumentData& document, int flags)
{
    ValidateBase(document, flags);
    for (SmartFilterEntry& e : filters_) {
        if (e.id == 0)
            e.id = NewFilterEntryId();
        if (!e.mask)
            continue;
        // A filter mask carries the low 24 bits of its layer's id: for layer 5 the mask id
        // 0x01000005 fits, while a mask whose low bits differ gets a new id.
        if ((e.mask->Id() & kMaskLowBits) != (int(Id()) & kMaskLowBits)) {
            const int id = document.MakeFilterMaskId(*this);
            e.mask.ForChange()->SetId(id);
        }
        // A mask marked for validation may change: older snapshots keep
        // theirs. Otherwise only its thumbnail tags may be set, which the
        // holders share anyway.
        if (e.mask->Flags() & Selection::NeedsValidation)
            e.mask.ForChange()->Validate(document, flags);
        else if (!(flags & 1))
            e.mask->Validate(document, flags);
    }
    if ((flags & 1) && !(Flags() & PixelsChanged))
        return;
    const bool clip = Flags() & ValidationClip;
    ClearFlags(PixelsChanged | ValidationClip);

    const PlanePtr oldContent = content_;
    // Taken before content_ can be detached or converted, after which the two pointers would
    // differ even if source_ had been the content.
    const bool showsContent = source_.get() == oldContent.get();
    bool converted = false;
    AdoptProfile(content_, document);
    if (content_ && !inDocumentFormat(*content_, document)) {
        // The content keeps its own size and is not fitted to the canvas: convertedPlane gets the
        // full plane with no offset.
        const CanvasPlacement whole{{content_->width(), content_->height()}, {}, {0, 0}, {}, true};
        if (PixelPlane* fresh = convertedPlane(*content_, content_->rect(), whole, document)) {
            content_ = PlanePtr(fresh);
            converted = true;
            // A cache that was already stale is dropped, while a fresh one is kept and marked.
            if (cache_ && cache_->IsStale())
                cache_.reset();
            if (cache_)
                cache_->SetStale();
        }
    }
    if (showsContent) {
        // Must be asked while source_ is still the old plane; afterwards the shown pixels could
        // not be recognised as the source.
        const bool shown = PixelsPtr().get() == source_.get();
        source_ = content_;
        if (shown)
            SetPixels(source_);
    } else {
        AdoptProfile(source_, document);
        // A separate source follows only when the content was converted, and keeps its old plane
        // if its own conversion fails.
        if (converted && source_) {
            const CanvasPlacement whole{{source_->width(), source_->height()}, {}, {0, 0}, {}, true};
            if (PixelPlane* fresh = convertedPlane(*source_, source_->rect(), whole, document)) {
                const bool shown = PixelsPtr().get() == source_.get();
                source_ = PlanePtr(fresh);
                if (shown)
                    SetPixels(source_);
            }
        }
    }

    if (HasActiveFilters() && (SOFlags() & MovedAfterFilters)) {
        // This also drops a cache that the conversion above has just marked, so a layer both
        // converted and moved ends in ShowSource.
        if (cache_ && cache_->IsStale())
            cache_.reset();
        sBaseSOFsCache* bound = cache_.get();
        if (bound && bound->IsBound()) {
            cache_->SetStale();
            bound->RerunAfterMove();
            // The cache is tested again because the rerun may give it up; the move counts as
            // handled only while it is still held.
            if (cache_) {
                SetMovedAfterFilters(false);
                return;
            }
        }
        // Without a workspace the filters run when one edits them again; the
        // layer shows its unfiltered content meanwhile.
        ShowSource();
        ClearFlags(PixelsChanged);
        return;
    }
    // Here the layer shows its source directly, so it goes through ShowSource and not through
    // ReplacePixels, which could give it a separate plane.
    if (PixelsPtr().get() == source_.get()) {
        ShowSource();
        ClearFlags(PixelsChanged);
        return;
    }
    // After a conversion the remaining pixels are remade too, even if their placement has not
    // changed.
    ReplacePixels(document, clip, converted);
}

// ---- Selection and DocPath ----

void Selection::Validate(const DocumentData& document, int flags)
{
    if ((flags & 1) && !(Flags() & NeedsValidation))
        return;
    const bool clip = Flags() & ValidationClip;
    if (!mask_)
        return;
    clearFlags(NeedsValidation | ValidationClip);
    const IRect bounds = Bounds();
    const CanvasPlacement g =
        CanvasGeometry(bounds, {mask_->width(), mask_->height()}, WholePosition(position_), clip, document.Size());
    if (g.changed) {
        mask_ = ChannelPtr(replacedMask(*mask_, bounds, g));
        position_ = g.position;
        SetBounds(g.bounds, true);
    }
    if (flags & 1)
        return;
    tagList(thumbnails_, document, *this, flags & 2);
}

void DocPath::TagThumbnails(const DocumentData& document, bool force)
{
    tagList(thumbnails_, document, *this, force);
}

} // namespace Veltrin::Document
