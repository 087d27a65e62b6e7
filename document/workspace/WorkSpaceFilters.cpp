// The workspace's current filter: binding, the outcome word the smart-filter
// replay waits on, and the smart-filter records a commit makes or edits.
#include "document/workspace/WorkSpace.h"

#include "document/base/DocLog.h"
#include "document/workspace/SOFsCache.h"
#include "document/workspace/UserCommands.h"
#include "kernel/SettingsXML.h"

#include <QCoreApplication>

namespace Veltrin::Document {

namespace {
constexpr int kMaskIdBase = 0x1000000; // smart-filter masks and above
} // namespace

// Zero stands for "no single layer": both an empty and a multiple selection give it.
int WorkSpace::singleActiveLayer() const { return active_.ids.size() == 1 ? int(active_.ids[0]) : 0; }

void WorkSpace::SetFilter(const WorkSpaceFilter::ptr_t& filter)
{
    if (docLoggingCategory().isDebugEnabled())
        qCDebug(docLoggingCategory()) << "SetFilter( old:" << filter_.get() << ", new:" << filter.get();
    if (filter.get() == filter_.get())
        return;
    // Reset before anything is unbound or bound, so an outcome left by the previous filter cannot
    // be taken for the new one's.
    filterOutcome_.exchange(0);
    // The flag marks a switch in progress. A call that re-enters on this workspace sees it set,
    // skips the smart-object preparation and leaves it set for the outer call to restore.
    const bool nested = filterSwitch_;
    filterSwitch_ = true;

    if (filter_ && filter_->GetWorkSpace()) {
        if (WorkSpaceWindow* window = filter_->ImageWindow()) {
            AttachFilterToWindow(nullptr, window);
            filter_->OnDisconnectWorkSpace();
        }
        filter_->ClearWorkSpace();
    }
    if (tool_)
        SetTool({});
    // The extra reference keeps the outgoing filter alive until filter_ holds the new one, so if
    // this was the last reference, its destructor runs with the member already updated.
    WorkSpaceFilter::ptr_t old = filter_;
    filter_ = filter;
    old.reset();

    if (filter_ && filter_->GetWorkSpace() != this) {
        // The other workspace lets go first; its SetFilter clears the filter's workspace pointer,
        // so BindWorkSpace below starts from an unbound filter.
        if (WorkSpace* other = filter_->GetWorkSpace())
            other->SetFilter({});
        if (!nested) {
            const int id = singleActiveLayer();
            const Layer::ptr_t& layer = id ? UserCommands::FindSmartObject(this, id) : DocumentData::nullLayer();
            if (layer && layer->KindId() == Layer::KindSmartObject && !filter_->HasClassInfo("NoSmartFilter")) {
                // This must precede BindWorkSpace, whose connect hook may start the filter's job.
                // The property also tells CanApply and smartFilterCommitStep that the filter runs
                // on a smart object.
                static_cast<SmartObjectLayer*>(layer.get())->SetRasterized(true);
                filter_->setProperty("SO2RasterId", layer->Id());
                // When an existing entry is edited, the cache is evaluated for the step before it:
                // a path ending in 3 asks for 2, one ending in 0 asks for -1.
                if (soCache_ && !active_.indexPath.empty() && filter_->property("SOF_EditId").isValid())
                    soCache_->Evaluate(active_.indexPath.back() - 1);
            }
            UpdatePathDecoration(false);
        }
        filter_->BindWorkSpace(this);
    }
    filterSwitch_ = nested;
}

void WorkSpace::EmitRemove_NIG_Filter()
{
    if (!filter_)
        return;
    // A run that ends while SetFilter is still switching leaves the outcome at 0, but FilterEnded
    // is emitted either way. The filter stays current; this does not unbind it.
    if (!filterSwitch_)
        filterOutcome_.exchange(1);
    emit WorkSpaceChanges(int(FilterEnded));
}

void WorkSpace::clearRasterized(const DocumentData::ptr_t& doc)
{
    if (!doc)
        return;
    const Layer::ptr_t& layer = UserCommands::FindSmartObject(doc.get(), singleActiveLayer());
    if (layer)
        static_cast<SmartObjectLayer*>(layer.get())->SetRasterized(false);
}

namespace {

// The filter's parameters as settings XML text.
QString filterParams(WorkSpaceFilter& filter, const QString& previous)
{
    // The store starts from the previous parameter text when there is some. It is synced and
    // destroyed inside the inner scope, before the buffer is read back as text.
    QByteArray buffer = previous.toUtf8();
    {
        SettingsXML store(&buffer, !buffer.isEmpty());
        SettingsGroupRW root(&store, QString());
        filter.SaveSettings(root, true);
        store.sync();
    }
    return QString::fromUtf8(buffer);
}

} // namespace

uint32_t WorkSpace::swapEditedMask(SmartObjectLayer& so, SmartFilterEntry& record, sSOFsCache* cache,
                                   uint32_t changes)
{
    // Masks are compared by pointer, so an unchanged selection object costs nothing and the
    // caller's change word passes through.
    const Selection::ptr_t& active = document_->FindSelection(active_.selectionId, true);
    if (record.mask.get() == active.get())
        return changes;
    if (!active) {
        // The selection was dropped while editing: the filter runs unmasked.
        if (cache)
            cache->SyncSelection(-1, false);
        record.mask.reset();
        return 0x14000;
    }
    // Held because the old mask's id and name are still needed after record.mask is overwritten.
    const Selection::ptr_t old = record.mask;
    record.mask = active;
    // Detached before the id and name change, so the user's selection that supplied it keeps its
    // own.
    record.mask.Detach();
    if (old) {
        // An id below the base is an ordinary selection, which takes over the old mask's identity;
        // one at or above it already has a mask id and keeps it.
        if (record.mask->Id() < kMaskIdBase) {
            record.mask->SetId(old->Id());
            record.mask->SetName(old->Name());
            record.mask->SetStateBit(false);
        }
        // Only the first filter mask in the document's list is replaced by the new one.
        for (Selection::ptr_t& slot : document_->SelectionsForChange())
            if (slot && slot->Id() >= kMaskIdBase) {
                slot = record.mask;
                break;
            }
    } else {
        record.mask->SetId(document_->MakeFilterMaskId(so));
        record.mask->SetName(QCoreApplication::translate("Document", "Smart Filter"));
        record.mask->SetStateBit(false);
        // Remembers which user selection the mask stands in for, unless a swap is already in
        // effect or the active one is itself a filter mask.
        if (cache && !cache->SelectionSwapped() && active_.selectionId < kMaskIdBase)
            cache->SaveSelection(active_.selectionId);
    }
    active_.selectionId = record.mask->Id();
    return uint32_t(sceneGraph_->SetSelection(record.mask.get())) | 0x14300u;
}

// Runs in one of three ways: with nothing to record it returns the plain commit word (Committed
// with HistoryChanged), with SOF_EditId it updates the edited entry, and otherwise it inserts a
// new entry for a filter that ran on the smart object.
uint32_t WorkSpace::smartFilterCommitStep(bool& skipRefresh)
{
    uint32_t changes = 0x14000;
    // With a filter mask standing in for the user's selection the cache
    // follows the commit (no tool here declares otherwise).
    skipRefresh = !(soCache_ && soCache_->SelectionSwapped());
    if (!filter_ || !document_)
        return changes;
    bool newRecord = false;
    if (filter_->property("SO2RasterId").isValid()) {
        newRecord = true;
        const MetaDataSection::ptr_t& raw = document_->MetaSection("/TMP/FILTER_Raw");
        const QString type = raw ? raw->Value("Type").toString() : QString();
        // No new entry is made when the document's section already names this filter's class.
        if (!type.isEmpty() && type == filter_->ClassName())
            newRecord = false;
        clearRasterized(document_);
        const DocumentData::ptr_t& before = history_.PendingEntry().snapshot;
        // SetFilter flagged the layer in place, so the snapshot from before the transaction can
        // hold a flagged layer of its own once the document was detached.
        if (before.get() != document_.get())
            clearRasterized(before);
    }
    const int id = singleActiveLayer();
    if (!UserCommands::FindSmartObject(document_.get(), id))
        return changes;

    if (filter_->property("SOF_EditId").isValid()) {
        if (active_.indexPath.empty())
            return changes;
        const int index = active_.indexPath.front();
        Layer::ptr_t& slot = UserCommands::SmartObjectForChange(this, document_, id, 0);
        auto* so = static_cast<SmartObjectLayer*>(slot.get());
        if (!so || index < 0 || index >= int(so->Filters().size()))
            return changes;
        SmartFilterEntry& record = so->FiltersForChange()[std::size_t(index)];
        record.params = filterParams(*filter_, record.params);
        // A stale cache is dropped before the cast, which then gives null; the mask swap below
        // falls back to soCache_.
        if (so->Cache() && so->Cache()->IsStale())
            so->SetCache({});
        auto* cache = dynamic_cast<sSOFsCache*>(so->Cache().get());
        if (cache && index < int(cache->Entries().size()))
            sSOFsCache::SeedEntry(*so, index, cache->EntriesForChange()[std::size_t(index)]);
        changes = swapEditedMask(*so, record, cache ? cache : soCache_.get(), changes);
        // The edited entry was reseeded above, so invalidation starts behind it: an edit at index
        // 2 passes 3.
        if (cache)
            cache->InvalidateFrom(index + 1, 3);
        skipRefresh = false;
        return changes;
    }
    if (!newRecord)
        return changes;

    Layer::ptr_t& slot = UserCommands::SmartObjectForChange(this, document_, id, 0);
    auto* so = static_cast<SmartObjectLayer*>(slot.get());
    SmartFilterEntry record;
    record.id = SmartObjectLayer::NewFilterEntryId();
    record.className = filter_->ClassName();
    record.title = SmartFilterTitle(*filter_);
    record.params = filterParams(*filter_, QString());
    const Selection::ptr_t& selection = document_->FindSelection(active_.selectionId, true);
    if (selection) {
        record.mask = selection;
        // The detached copy gets a mask id of its own; the user's selection stays in the document
        // unchanged. Without an active selection the entry has no mask.
        record.mask.Detach();
        record.mask->SetId(document_->MakeFilterMaskId(*so));
        record.mask->SetName(QCoreApplication::translate("Document", "Smart Filter"));
        record.mask->SetStateBit(false);
    }
    record.combiner = LayerCombiner::ptr_t(new LayerCombiner());
    auto& filters = so->FiltersForChange();
    int index = int(filters.size());
    // With an entry selected the new one goes right behind it, otherwise at the end. Of four
    // filters with the path ending in 1 the index is 2; the clamp keeps an outdated path inside
    // the list. The path then points at the new entry.
    if (active_.subKind == 2 && !active_.indexPath.empty()) {
        index = std::clamp(active_.indexPath.back() + 1, 0, int(filters.size()));
        active_.indexPath = {index};
    }
    filters.insert(filters.begin() + index, std::move(record));
    // Called after the insertion, since the index tells the cache where the list has already
    // grown.
    UpdateSmartFilterCache(false, false, index);
    skipRefresh = true;
    return changes;
}

} // namespace Veltrin::Document
