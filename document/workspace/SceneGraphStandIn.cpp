/*
 * Keeps just enough graph state to answer a workspace: the current document, the working channels,
 * a state value and a queue of thumbnail requests. Many operations only append their name and
 * arguments to calls_. Validate posts the document's address to the job, HasWork and DoWork carry
 * it across, and SignalFromWorkThread compares it with the current document before state_ becomes
 * kValidated. A document has to be set first, or Validate does no more than record the call.
 */
#include "document/workspace/SceneGraphStandIn.h"

#include <algorithm>

namespace Veltrin::Document {

// ---- thumbnail queue ----

void SceneGraphThumbnailQueue::Request(int kind, const DocumentData* document, int id)
{
    const bool queued = std::any_of(requests_.begin(), requests_.end(), [&](const auto& r) {
        return r.kind == kind && r.id == id && r.document.data() == document;
    });
    if (!queued)
        requests_.push_back({kind, document, id});
}

void SceneGraphThumbnailQueue::RequestFlags(const DocumentData* document, uint32_t layerId, int flags)
{
    // Bits 0x2 and 0x4 share kind 0, so 0x6 gives one request, while 0x2A gives three, of kinds 0,
    // 1 and 4. Bit 0x1 and bits above 0x20 request nothing.
    if (flags & 0x6)
        Request(0, document, int(layerId));
    if (flags & 0x8)
        Request(1, document, int(layerId));
    if (flags & 0x10)
        Request(2, document, int(layerId));
    if (flags & 0x20)
        Request(4, document, int(layerId));
}

// ---- stand-in ----

SceneGraphStandIn::SceneGraphStandIn(int threadPriority, bool withThumbnails) : thumbnails_(withThumbnails)
{
    StartThread(this, SLOT(SignalFromWorkThread(int, const void*)), false, QThread::Priority(threadPriority));
}

// Stops the job while this class's HasWork and DoWork, and the members they use, still exist; in a
// base destructor it would be too late.
SceneGraphStandIn::~SceneGraphStandIn() { StopThread(); }

bool SceneGraphStandIn::ChangeWorkingChannels(int channels)
{
    record(QStringLiteral("ChangeWorkingChannels(0x%1)").arg(channels, 0, 16));
    // Keeps bits 1 to 17 only: 0x40005 becomes 0x4, and if that is already the current set the
    // call reports no change.
    const DataStorage::ChannelSet set = DataStorage::ChannelSet(channels) & 0x3FFFE;
    if (set == workingChannels_)
        return false;
    workingChannels_ = set;
    return true;
}

void SceneGraphStandIn::SetDocument(DocumentData::ptr_t& document)
{
    record(QStringLiteral("SetDocument"));
    document_ = document;
    if (document_ && workingChannels_ == 0)
        workingChannels_ = document_->WorkingChannels() & 0x3FFFE;
}

int SceneGraphStandIn::UpdateDocument(DocumentData::ptr_t& document, int selectionId, const ActiveLayers&, int mode)
{
    record(QStringLiteral("UpdateDocument(%1,%2)").arg(selectionId).arg(mode));
    document_ = document;
    if (document_ && workingChannels_ == 0)
        workingChannels_ = document_->WorkingChannels() & 0x3FFFE;
    // The earlier validation does not cover the new document, so the state falls back to 2 until
    // the job reports again. kNoGraph stays as it is.
    if (state_ == kValidated)
        state_ = 2;
    return 0;
}

void SceneGraphStandIn::SetActiveLayer(const Layer* layer, int mode, bool flag)
{
    record(QStringLiteral("SetActiveLayer(%1,%2,%3)").arg(layer ? int(layer->Id()) : 0).arg(mode).arg(flag));
}

int SceneGraphStandIn::SetSelection(const Selection* selection)
{
    record(QStringLiteral("SetSelection(%1)").arg(selection ? selection->Id() : 0));
    selection_ = selection;
    return 0;
}

void SceneGraphStandIn::RebindLayer(uint32_t id, const Layer::ptr_t&, bool replaced, DocumentData::ptr_t& document,
                                    int thumbnailFlags)
{
    record(QStringLiteral("RebindLayer(%1,%2,%3)").arg(id).arg(replaced).arg(thumbnailFlags));
    if (thumbnailFlags && thumbnails_)
        queue_.RequestFlags(document.get(), id, thumbnailFlags);
}

void SceneGraphStandIn::RebindSelection(int id, const Selection::ptr_t&, bool replaced, DocumentData::ptr_t& document,
                                        int thumbnailFlags)
{
    record(QStringLiteral("RebindSelection(%1,%2,%3)").arg(id).arg(replaced).arg(thumbnailFlags));
    // Whatever bits are set, the result is a single request of kind 3, with the selection's id in
    // place of a layer id.
    if (thumbnailFlags && thumbnails_)
        queue_.Request(3, document.get(), id);
}

void SceneGraphStandIn::InvalidateLayer(uint32_t id, DataStorage::ChannelSet channels)
{
    record(QStringLiteral("InvalidateLayer(%1,0x%2)").arg(id).arg(channels, 0, 16));
}

void SceneGraphStandIn::InvalidateRect(uint32_t id, DataStorage::ChannelSet channels, const IRect& r)
{
    record(QStringLiteral("InvalidateRect(%1,0x%2,%3,%4,%5,%6)")
               .arg(id)
               .arg(channels, 0, 16)
               .arg(r.left)
               .arg(r.top)
               .arg(r.right)
               .arg(r.bottom));
}

// The region is left out of the record, so two calls that differ only in their region look alike
// in Calls().
void SceneGraphStandIn::InvalidateRects(uint32_t id, DataStorage::ChannelSet channels, const IRegion&)
{
    record(QStringLiteral("InvalidateRects(%1,0x%2)").arg(id).arg(channels, 0, 16));
}

void SceneGraphStandIn::InvalidateSelection(int id) { record(QStringLiteral("InvalidateSelection(%1)").arg(id)); }

void SceneGraphStandIn::InvalidateSelectionRects(int id, const IRegion&)
{
    record(QStringLiteral("InvalidateSelectionRects(%1)").arg(id));
}

void SceneGraphStandIn::UpdateLayerNode(uint32_t id, int code, DataStorage::ChannelSet channels)
{
    record(QStringLiteral("UpdateLayerNode(%1,%2,0x%3)").arg(id).arg(code).arg(channels, 0, 16));
}

void SceneGraphStandIn::RefreshAllNodes() { record(QStringLiteral("RefreshAllNodes")); }

void SceneGraphStandIn::RequestThumbnail(int kind, const DocumentData* document, int id)
{
    if (thumbnails_)
        queue_.Request(kind, document, id);
}

void SceneGraphStandIn::RequestThumbnails(const DocumentData* document, uint32_t layerId, int flags)
{
    if (thumbnails_)
        queue_.RequestFlags(document, layerId, flags);
}

bool SceneGraphStandIn::Reset()
{
    record(QStringLiteral("Reset"));
    SetActive(false);
    // Read before it is cleared, so that the caller learns whether a validation was still
    // outstanding. The thumbnail queue and calls_ keep their contents.
    const bool pending = validationPending_;
    validationPending_ = false;
    document_.reset();
    selection_ = nullptr;
    state_ = kNoGraph;
    return pending;
}

void SceneGraphStandIn::Validate(int mode)
{
    record(QStringLiteral("Validate(%1)").arg(mode));
    if (!document_)
        return;
    state_ = 2;
    validationPending_ = true;
    RunLocked(const_cast<DocumentData*>(document_.get()));
    SetActive(true);
}

void SceneGraphStandIn::SignalFromWorkThread(int, const void* data)
{
    validationPending_ = false;
    const auto* doc = static_cast<const DocumentData*>(data);
    // Only addresses are compared. When another document has been set meanwhile, or Reset has
    // dropped it, a late report leaves state_ alone, but Validated is still emitted with the
    // reported address.
    if (doc == document_.get())
        state_ = kValidated;
    emit Validated(doc);
}

// Holds one document, not a queue: a second Validate before the job picks up the first replaces
// it, and only the later one is reported.
void SceneGraphStandIn::ApplyLocked(void* data) { posted_ = static_cast<const DocumentData*>(data); }

bool SceneGraphStandIn::HasWork()
{
    working_ = posted_;
    posted_ = nullptr;
    return working_ != nullptr;
}

// Only hands the pointer back; never reads through it here.
void SceneGraphStandIn::DoWork() { EmitSignalToGUI(0, working_); }

} // namespace Veltrin::Document
