// The workspace's layer and selection operations: default names, selections
// and their masks, typed layers for change and dirty areas handed to the
// scene graph.
#include "document/workspace/WorkSpace.h"

#include "document/model/LayerGroup.h"
#include "document/vector/ShapesLayer.h"
#include "document/model/SmartObjectLayer.h"
#include "document/vector/TextOnPathLayer.h"
#include "document/workspace/DefaultNames.h"


namespace Veltrin::Document {

namespace {

// Turns shared document objects into ones that may be written: the document is detached first,
// then the slot of the selection or layer inside it, and the scene graph learns which object now
// stands for that id. A failed lookup yields a static empty slot, one per type and emptied again
// on each request, so callers test the slot before using it. Mask and pixel access build on these
// slots and call requireTransaction first. The dirty-area methods mark the layer or selection and
// pass the changed area to the scene graph.
template <class T>
T& nullSlot()
{
    static T null;
    null = T(); // a caller may have written into it
    return null;
}

} // namespace

// ---- names ----

QString WorkSpace::NewLayerName(bool layer) const { return DefaultLayerName(document_.get(), layer); }

QString WorkSpace::NewSelectionName() const { return DefaultSelectionName(document_.get()); }

// ---- selections ----

int WorkSpace::AddSelection(Selection::ptr_t selection, bool activate)
{
    requireTransaction();
    if (!selection)
        return 0;
    document_.Detach();
    const int id = document_->AddSelection(selection, 0, 0);
    const Selection::ptr_t& added = document_->FindSelection(id);
    if (!added)
        return 0;
    const_cast<Selection&>(*added).Validate(*document_, 0);
    if (added->ThumbnailKey().isEmpty())
        sceneGraph_->RequestThumbnail(3, document_.get(), id);
    // Bit 0x100 goes out for any added selection; activating it adds 0x700 and whatever bits
    // SetSelection returns.
    uint32_t flags = 0x100;
    if (activate) {
        active_.selectionId = id;
        // The previous id serves ActiveSelectionMaskForChange as a fallback while no selection is
        // active, so it is dropped once one is.
        previousSelectionId_ = 0;
        flags |= uint32_t(sceneGraph_->SetSelection(added.get())) | 0x700;
    }
    EmitChanges(flags);
    return id;
}

Selection::ptr_t& WorkSpace::SelectionForChange(DocumentData::ptr_t& doc, int id, int thumbnailFlags)
{
    if (!doc || id == 0 || !doc->FindSelection(id))
        return nullSlot<Selection::ptr_t>();
    // The document is detached before the loop because the slots walked must belong to the
    // instance that will be changed.
    doc.Detach();
    for (Selection::ptr_t& slot : doc->SelectionsForChange()) {
        if (!slot || slot->Id() != id)
            continue;
        // Kept for its address only: if the slot points elsewhere after Detach, it holds a copy
        // and RebindSelection is told so.
        const Selection* before = slot.get();
        slot.Detach();
        sceneGraph_->RebindSelection(id, slot, slot.get() != before, doc, thumbnailFlags);
        return slot;
    }
    return nullSlot<Selection::ptr_t>();
}

// Picks a selection and returns its writable mask, with the selection itself in out. The candidate
// d is the active selection or else the previous one; failing that, c is the first one without
// StateBit; failing both, a new selection is added. For example, with nothing active, previous id
// 7 carrying StateBit and copyMarked set, d becomes 0 because activeId is 0, and an unmarked
// selection 9 is taken instead and given a fresh mask.
DataStorage::DataChannel* WorkSpace::ActiveSelectionMaskForChange(Selection*& out, bool activate, bool copyMarked)
{
    requireTransaction();
    out = nullptr;
    if (!document_)
        return nullptr;
    const int activeId = active_.selectionId;
    int d = activeId ? activeId : previousSelectionId_;
    if (const Selection* s = document_->FindSelection(d).get()) {
        const bool marked = s->Flags() & Selection::StateBit;
        const bool maskId = d >= 0x1000000;
        // A selection with StateBit is passed over unless its id is 0x1000000 or above, or it is
        // the active one and copyMarked allows working on a copy.
        if (marked && !maskId && !(copyMarked && activeId != 0))
            d = 0;
    } else {
        d = 0;
    }
    int c = 0;
    if (d == 0)
        for (const Selection::ptr_t& s : document_->Selections())
            if (s && !(s->Flags() & Selection::StateBit)) {
                c = s->Id();
                break;
            }
    const ISize size = document_->Size();
    const auto freshMask = [&] {
        return Selection::ChannelPtr(new DataStorage::DataChannel(size, DataStorage::kTypeU8));
    };
    // Adds and activates the selection, then fetches it again by id: the pointer passed in has
    // been moved away, and the slot to write to must come from SelectionForChange.
    const auto added = [&](Selection::ptr_t s) -> DataStorage::DataChannel* {
        const int id = AddSelection(std::move(s), true);
        Selection::ptr_t& slot = SelectionForChange(document_, id, 2);
        if (!slot)
            return nullptr;
        slot->Invalidate();
        out = slot.get();
        return slot->MaskForChange().get();
    };
    const Selection* chosen = document_->FindSelection(d).get();
    if (d == 0 && c == 0) {
        Selection::ptr_t s(new Selection());
        s->SetName(NewSelectionName());
        s->SetMask(freshMask());
        return added(std::move(s));
    }
    // A marked selection is not written to itself. A clone with id 0, a new name, StateBit off and
    // no thumbnails is added in its place, and its mask is the one returned.
    if (chosen && d < 0x1000000 && (chosen->Flags() & Selection::StateBit) && d == activeId) {
        Selection::ptr_t copy(static_cast<Selection*>(chosen->Clone()));
        copy->SetId(0);
        copy->SetName(NewSelectionName());
        copy->SetStateBit(false);
        copy->Thumbnails().Clear();
        return added(std::move(copy));
    }
    const int id = d ? d : c;
    Selection::ptr_t& slot = SelectionForChange(document_, id, 2);
    if (!slot)
        return nullptr;
    uint32_t flags = 0;
    // With copyMarked the active selection keeps its present mask for further editing; in the
    // other cases the mask is replaced.
    if (copyMarked && id == activeId) {
        slot->MaskForChange();
        sceneGraph_->InvalidateSelection(id);
        flags = 0x600;
    } else {
        // The fresh mask covers the whole document, so an offset left from the old mask would
        // misplace it.
        slot->SetOrigin({0, 0});
        slot->SetMask(freshMask());
        if (id == activeId) {
            sceneGraph_->InvalidateSelection(id);
            flags = 0x600;
        } else if (activate) {
            // The activate argument matters only here, for an existing selection that is not
            // active; the branches that add a selection activate it regardless.
            active_.selectionId = id;
            previousSelectionId_ = 0;
            flags = uint32_t(sceneGraph_->SetSelection(slot.get())) | 0x600;
            sceneGraph_->RequestThumbnail(3, document_.get(), id);
        }
    }
    EmitChanges(flags);
    slot->Invalidate();
    out = slot.get();
    return slot->MaskForChange().get();
}

// ---- layers ----

const Layer::ptr_t& WorkSpace::RasterLayerRef(int layerId) const
{
    if (!document_)
        return DocumentData::nullLayer();
    return document_->FindLayerAs<RasterLayer>(uint32_t(layerId));
}

// Returns an empty plane pointer when the id does not lead to a raster layer; the cast relies on
// RasterLayerRef having checked the type.
const RasterLayer::PlanePtr& WorkSpace::RasterPixels(int layerId) const
{
    const Layer::ptr_t& l = RasterLayerRef(layerId);
    if (!l)
        return nullSlot<RasterLayer::PlanePtr>();
    return static_cast<const RasterLayer&>(*l).PixelsPtr();
}

Layer::ptr_t& WorkSpace::LayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags)
{
    if (!doc)
        return nullSlot<Layer::ptr_t>();
    // The address is taken before any detach and compared afterwards, which tells RebindLayer
    // whether the slot now holds a copy.
    const Layer* found = doc->FindLayer(uint32_t(layerId)).get();
    if (!found)
        return nullSlot<Layer::ptr_t>();
    doc.Detach();
    // The slot is looked up from the root opened for change, after the document's own detach, so
    // the write lands in this document's tree.
    Layer::ptr_t& slot = doc->RootForChange().FindLayerForChange(uint32_t(layerId));
    slot.Detach();
    RebindLayer(layerId, slot, slot.get() != found, doc, thumbnailFlags);
    return slot;
}

void WorkSpace::RebindLayer(int id, const Layer::ptr_t& layer, bool replaced, DocumentData::ptr_t& doc,
                            int thumbnailFlags)
{
    sceneGraph_->RebindLayer(uint32_t(id), layer, replaced, doc, thumbnailFlags);
}

template <class T>
Layer::ptr_t& WorkSpace::typedLayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags)
{
    // The type is checked before anything is detached, so a wrong id or kind leaves the document
    // as it was.
    if (!doc || !doc->FindLayerAs<T>(uint32_t(layerId)))
        return nullSlot<Layer::ptr_t>();
    return LayerForChange(doc, layerId, thumbnailFlags);
}

Layer::ptr_t& WorkSpace::RasterLayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags)
{
    return typedLayerForChange<RasterLayer>(doc, layerId, thumbnailFlags);
}

Layer::ptr_t& WorkSpace::ShapesLayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags)
{
    return typedLayerForChange<ShapesLayer>(doc, layerId, thumbnailFlags);
}

Layer::ptr_t& WorkSpace::TextOnPathLayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags)
{
    return typedLayerForChange<TextOnPathLayer>(doc, layerId, thumbnailFlags);
}

// Copying on write goes down three levels: document and layer in RasterLayerForChange, then the
// pixel plane here if something else still holds it.
DataStorage::PixelPlane* WorkSpace::LayerPixelsForChange(int layerId, int thumbnailFlags)
{
    requireTransaction();
    Layer::ptr_t& slot = RasterLayerForChange(document_, layerId, thumbnailFlags);
    if (!slot)
        return nullptr;
    RasterLayer::PlanePtr& plane = static_cast<RasterLayer&>(*slot).PixelsForChange();
    if (!plane)
        return nullptr;
    if (plane->refCount() > 1) // older snapshots keep their pixels
        plane = RasterLayer::PlanePtr(new DataStorage::PixelPlane(*plane));
    return plane.get();
}

// ---- dirty areas ----

void WorkSpace::UpdateLayerChannels(int layerId, int code)
{
    if (!document_)
        return;
    if (const Layer* l = document_->FindLayer(uint32_t(layerId)).get())
        UpdateLayerChannels(layerId, code, l->Channels());
}

void WorkSpace::UpdateLayerChannels(int layerId, int code, DataStorage::ChannelSet channels)
{
    if (channels)
        sceneGraph_->UpdateLayerNode(uint32_t(layerId), code, channels);
}

void WorkSpace::markLayerDirty(int layerId, DataStorage::ChannelSet channels)
{
    if (!document_)
        return;
    Layer* l = document_->FindLayer(uint32_t(layerId)).get();
    if (!l)
        return;
    // The two bits are tested independently: channels 0x6000 set the flags and invalidate the
    // layer, while 0x2000 alone only invalidates it.
    if (channels & 0x4000)
        l->AddFlags(0x30);
    if (channels & 0x2000)
        l->Invalidate();
}

void WorkSpace::InvalidateLayerRect(int layerId, const IRect& rect, bool markLayer)
{
    InvalidateLayerRect(layerId, rect, markLayer, sceneGraph_->WorkingChannels());
}

void WorkSpace::InvalidateLayerRect(int layerId, const IRect& rect, bool markLayer, DataStorage::ChannelSet channels)
{
    // Marking comes before the test of the rectangle, so a layer can be marked dirty even with an
    // empty area.
    if (markLayer)
        markLayerDirty(layerId, channels);
    if (!rect.isEmpty() && channels)
        sceneGraph_->InvalidateRect(uint32_t(layerId), channels, rect);
}

void WorkSpace::InvalidateLayerRects(int layerId, const IRegion& region, bool markLayer)
{
    InvalidateLayerRects(layerId, region, markLayer, sceneGraph_->WorkingChannels());
}

void WorkSpace::InvalidateLayerRects(int layerId, const IRegion& region, bool markLayer,
                                     DataStorage::ChannelSet channels)
{
    if (markLayer)
        markLayerDirty(layerId, channels);
    if (channels)
        sceneGraph_->InvalidateRects(uint32_t(layerId), channels, region);
}

void WorkSpace::InvalidateSelectionRects(int selectionId, const IRegion& region, bool markDirty)
{
    // Only the marking needs a document; the scene graph receives the region either way.
    if (markDirty && document_)
        if (Selection* s = document_->FindSelection(selectionId).get())
            s->Invalidate();
    sceneGraph_->InvalidateSelectionRects(selectionId, region);
}

const DataStorage::DataPyramid& WorkSpace::CompositeImage(int validateMode)
{
    // Modes 0 and 1 return the composite as it stands; from 2 upwards it is validated first.
    if (validateMode > 1)
        sceneGraph_->Validate(validateMode);
    return sceneGraph_->Composite();
}

} // namespace Veltrin::Document
