/*
 * Caches what each smart filter of a smart object produces, so that a change to one filter reruns
 * the stack from there and not from the source. A private nested workspace holds one raster layer
 * on which the filters run in turn; each entry keeps the bare filter output and the blended result
 * that feeds the next filter. Invalidation sets flag bits in the entries, evaluation does the work
 * they call for and puts the wanted result on the smart object. The workspace creates, follows and
 * retires the cache as layers and edit mode change, while the edited filter's mask is lent to the
 * document as a selection.
 */
#include "document/workspace/SOFsCache.h"

#include "datastorage/DataProcessing_mul.h"
#include "datastorage/RunProcessing.h"
#include "document/base/DocLog.h"
#include "document/workspace/UserCommands.h"
#include "kernel/SettingsXML.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace Veltrin::Document {

namespace {

// Selection ids from this value up belong to filter masks, and their low 24 bits carry the smart
// object's layer id: 0x1000005 is a mask of layer 5. Ordinary selections have to stay below it.
constexpr int kMaskIdBase = 0x1000000;

// True when blending would just hand through the filter's output. A null combiner gives false, so
// callers decide about that case themselves.
bool isPlainNormal(const LayerCombiner* c)
{
    return c && c->Mode() == LayerCombiner::kModeNormal && std::abs(c->Opacity() - 1.0f) <= 1e-6f;
}

// Finds the filter whose result stands for the stack up to upTo, which may lie past the end. With
// filters on, off, on, an upTo of 1 gives 0 and an upTo of 9 gives 2; -1 means that none is
// enabled in that range.
int lastEnabled(const std::vector<SmartFilterEntry>& filters, int upTo)
{
    for (int i = std::min(upTo, int(filters.size()) - 1); i >= 0; --i)
        if (filters[std::size_t(i)].disabled != 1)
            return i;
    return -1;
}

// Thumbnails can be stored and replaced without changing the layer's content, hence the cast that
// also admits const layers.
ThumbnailCache& contentThumbnails(const Layer& layer) { return const_cast<Layer&>(layer).Thumbnails(false); }

} // namespace

WorkSpace::sSOFsCache::~sSOFsCache() = default;

WorkSpace::sSOFsCache::ptr_t WorkSpace::sSOFsCache::Create(WorkSpace* owner, const DocumentData& document,
                                                           SmartObjectLayer& layer, int editedIndex)
{
    ptr_t cache(new sSOFsCache());
    cache->owner_ = owner;
    cache->documentTag_ = document.tag();
    cache->smartObject_ = &layer;
    // Keeps the look the object has on entry, so that leaving without a change can put it back
    // without running a filter. A negative index means that this look is not to be relied on, and
    // nothing is kept.
    if (editedIndex >= 0) {
        cache->savedPlane_ = layer.PixelsPtr();
        cache->savedPosition_ = layer.Position();
        cache->savedExtent_ = layer.Extent();
        cache->savedThumbnails_ = contentThumbnails(layer);
    }
    cache->nested_ = WorkSpace::ptr_t(new WorkSpace(3, true));
    cache->entries_.resize(layer.Filters().size());
    if (editedIndex >= 0 && !(layer.SOFlags() & SmartObjectLayer::FiltersOff)) {
        // The layer's pixels are the outcome of the whole stack, so they can serve as a result for
        // the last enabled filter and no other. With the third of three filters disabled, that is
        // entry 1, provided the edited filter is 1 or 2.
        const int last = lastEnabled(layer.Filters(), int(layer.Filters().size()) - 1);
        if (last >= 0 && editedIndex >= last)
            SeedEntry(layer, last, cache->entries_[std::size_t(last)]);
    }
    cache->nested_->SetUndoLimit(2);

    // The nested document takes over size, channels, channel type and profile, so the filters
    // compute under the same conditions as in the real one.
    DocumentData::ptr_t nested(new DocumentData());
    nested->SetWorkingChannels(document.WorkingChannels());
    nested->SetChannelType(document.ChannelType());
    nested->SetProfile(document.Profile());
    nested->SetSize(document.Size());
    nested->SetMetaData(MetaData::ptr_t(new MetaData()));
    auto* working = new RasterLayer();
    // The working layer's name records whose result it shows: a filter's index, or -1 for the
    // untouched source. Evaluate compares it to avoid loading the same input again.
    working->SetName(QStringLiteral("-1"));
    working->SetPixels(layer.Source());
    working->SetPosition(layer.SOPosition().x, layer.SOPosition().y);
    working->SetExtent(layer.SourceBounds(), true);
    working->SetChannels(document.WorkingChannels());
    working->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
    // The id is kept instead of a pointer, because a transaction in the nested workspace can put
    // another layer object in this one's place.
    cache->layerId_ = int(nested->AddLayer(Layer::ptr_t(working), 0, 0, 1));
    DocumentList list;
    list.documents.push_back({nested, QString()});
    cache->nested_->SetDocuments(list, QString(), true);
    return cache;
}

// Takes the layer's present look as the result of filter index. With a plain normal combiner the
// filter's own output is the same plane and nothing is due. Otherwise that output is unknown and
// flag 1 alone is set: the result can be shown as it is, but the filter has to run once a later
// filter needs work or this one is invalidated.
void WorkSpace::sSOFsCache::SeedEntry(const SmartObjectLayer& layer, int index, Entry& entry)
{
    const auto& filters = layer.Filters();
    const LayerCombiner* c =
        index >= 0 && index < int(filters.size()) ? filters[std::size_t(index)].combiner.get() : nullptr;
    if (isPlainNormal(c)) {
        entry.flags = 0;
        entry.rawResult = layer.PixelsPtr();
    } else {
        entry.flags = 1;
    }
    entry.result = layer.PixelsPtr();
    entry.extent = layer.Bounds();
    entry.position = layer.Position();
    entry.thumbnails = contentThumbnails(layer);
}

// Looks the layer up afresh on each call; callers fetch it again after a step instead of holding
// on to the old pointer. Null when the document or a raster layer of that id is absent.
RasterLayer* WorkSpace::sSOFsCache::workingLayer() const
{
    if (!nested_ || !nested_->Document())
        return nullptr;
    return dynamic_cast<RasterLayer*>(nested_->Document()->FindLayer(uint32_t(layerId_)).get());
}

void WorkSpace::sSOFsCache::show(const Entry& entry)
{
    SmartObjectLayer* so = smartObject_.data();
    // The plane is shared with the entry, not copied, which lets Evaluate tell by comparing
    // pointers whether this result is already on show. The smart object must exist.
    so->SetPixels(entry.result);
    so->SetPosition(entry.position.x, entry.position.y);
    so->SetExtent(entry.extent, true);
    contentThumbnails(*so) = entry.thumbnails;
}

// Works once: the saved look is given up whether or not it was needed. Returns true when the
// pixels were really exchanged, which a pointer comparison decides.
bool WorkSpace::sSOFsCache::RestoreSaved()
{
    SmartObjectLayer* so = smartObject_.data();
    bool replaced = false;
    if (so && savedPlane_ && savedPlane_.get() != so->PixelsPtr().get()) {
        so->SetPixels(savedPlane_);
        so->SetPosition(savedPosition_.x, savedPosition_.y);
        so->SetExtent(savedExtent_, true);
        contentThumbnails(*so) = savedThumbnails_;
        replaced = true;
    }
    savedPlane_.reset();
    savedThumbnails_.Clear();
    return replaced;
}

// Marks entries from first on. Bit 1 means the filter must run again, bit 2 that its output must
// be blended again; a run implies a blend.
void WorkSpace::sSOFsCache::InvalidateFrom(int first, int flags)
{
    if (entries_.empty() || !smartObject_)
        return;
    // The saved look belongs to the filters as they were, so it is put back and dropped before the
    // entries change; a later request for the full look then has to be computed.
    if (savedPlane_)
        RestoreSaved();
    bool inputGone = false;
    for (std::size_t i = std::size_t(std::max(first, 0)); i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        e.flags |= flags;
        // Once one result is gone, the filters after it have lost their input and must run again.
        // With three clean entries, first 1 and flags 2, entry 0 stays, entry 1 keeps its bare
        // output and loses the blend, and entry 2 loses both.
        if (inputGone)
            e.flags |= 1;
        if (e.flags & 1) {
            e.rawResult.reset();
            e.flags |= 2;
        }
        if (e.flags & 2) {
            e.result.reset();
            e.thumbnails.Clear();
            inputGone = true;
        }
    }
}

void WorkSpace::sSOFsCache::loadWorkingLayer(int index, const RasterLayer::PlanePtr& plane, const Entry& entry)
{
    // A step of its own: the snapshots of the nested history keep what they
    // held, so its first position still shows the source.
    nested_->BeginTransaction(QStringLiteral("copy"), QString(), 5);
    Layer::ptr_t& slot = nested_->RasterLayerForChange(nested_->DocumentForChange(), layerId_, 2);
    if (auto* layer = dynamic_cast<RasterLayer*>(slot.get())) {
        // The name must follow the pixels, since Evaluate trusts it when it decides whether an
        // input is already in place.
        layer->SetName(QString::number(index));
        layer->SetPixels(plane);
        layer->SetPosition(entry.position.x, entry.position.y);
        layer->SetExtent(entry.extent, true);
        contentThumbnails(*layer) = entry.thumbnails;
    }
    nested_->CommitTransaction();
}

// Mixes the working layer, which now holds the filter's output, over the input the filter started
// from, and leaves the result in both the entry and the working layer. Without a working layer the
// entry keeps its flags and stays due.
void WorkSpace::sSOFsCache::blendStep(const SmartFilterEntry& filter, Entry& entry,
                                      const RasterLayer::PlanePtr& input)
{
    RasterLayer* w = workingLayer();
    if (!w)
        return;
    const LayerCombiner* c = filter.combiner.get();
    const RasterLayer::PlanePtr output = w->PixelsPtr();
    // With nothing to mix, the output plane itself becomes the result and is shared, thumbnails
    // included.
    if (!c || isPlainNormal(c) || !output || !input) {
        entry.result = output;
        entry.thumbnails = contentThumbnails(*w);
    } else {
        entry.result = input;
        // The result starts as the input, which may also be the previous entry's result; detaching
        // gives it a buffer of its own before Apply writes into it.
        entry.result.Detach();
        const DataStorage::DataChannel* alpha = output->channel(DataStorage::kChAlpha);
        const Selection* mask = filter.mask.get();
        // The mask limits the blend by being multiplied into the output's alpha. A missing mask or
        // one with empty bounds is left out, and the blend then uses the plain alpha.
        if (alpha && mask && mask->Mask() && !mask->Bounds().isEmpty()) {
            // The buffer is kept in the entry and allocated anew just when size or type differ, so
            // repeated blends reuse it.
            if (entry.maskedAlpha.size() != alpha->size() || entry.maskedAlpha.type() != alpha->type())
                entry.maskedAlpha = DataStorage::DataChannel(alpha->size(), alpha->type());
            // The mask's offset within the working layer, rounded down also below zero: a mask at
            // x 10.5 over a layer at 12 gives -2, where plain truncation would give -1.
            const IPoint at{int(std::floor(mask->Position().x - w->Position().x)),
                            int(std::floor(mask->Position().y - w->Position().y))};
            auto mul = DataStorage::MakeDataProcessing_mul(alpha->type(), alpha->type(), mask->Mask()->type());
            DataStorage::OutputRecord out{&entry.maskedAlpha, IRegion(output->rect())};
            out.fillOutside = true;
            DataStorage::RunProcessing(*mul, out, DataStorage::InputRecord{alpha, {0, 0}},
                                       DataStorage::InputRecord{mask->Mask().get(), at});
            alpha = &entry.maskedAlpha;
        }
        if (alpha)
            c->Apply(*entry.result, IRegion(output->rect()), output->channelSet(0x7FFFFFFE), *output, alpha,
                     c->Opacity() * c->FillOpacity(), {0, 0}, true, nullptr, false);
        // The next filter reads its input from the working layer, so the blended plane has to
        // replace the bare output there.
        w->SetPixels(entry.result);
        entry.thumbnails.Clear();
    }
    // Read from the working layer and not from the old entry, because the filter may have moved or
    // resized it.
    entry.position = w->Position();
    entry.extent = w->Extent();
    entry.flags = 0;
}

// Runs one filter on the nested document and stores its unblended output in the entry. The flags
// are left to blendStep, so a step that fails stays marked as due.
bool WorkSpace::sSOFsCache::runStep(int i, const SmartFilterEntry& record)
{
    QString error;
    WorkSpaceFilter::ptr_t filter =
        UserCommands::CreateFilter(nested_.get(), record.className, nullptr, true, &error);
    if (!filter) {
        qCCritical(docLoggingCategory(), "Smart filter %s cannot run: %s\n", qUtf8Printable(record.className),
                   qUtf8Printable(error));
        return false;
    }
    // The filter's mask stands in as the nested document's only selection.
    DocumentData* doc = const_cast<DocumentData*>(nested_->Document().get());
    // A mask left over from an earlier step would otherwise limit this filter as well.
    if (!doc->Selections().empty()) {
        doc->SelectionsForChange().clear();
        nested_->Active().selectionId = 0;
    }
    if (record.mask) {
        doc->SelectionsForChange().insert(doc->SelectionsForChange().begin(), record.mask);
        nested_->Active().selectionId = record.mask->Id();
    }
    if (!record.params.isEmpty()) {
        // The store is given the address of this text, so the text is declared first and outlives
        // it.
        QByteArray text = record.params.toUtf8();
        SettingsXML store(&text, true);
        filter->LoadSettings(SettingsGroupRO(&store, QString()), true);
    }
    nested_->SetFilter(filter);
    // Wait for the outcome; a job that failed, or went idle with nothing
    // pending, ends the wait too (the step then counts as failed).
    while (nested_->FilterOutcome() == 0) {
        // The state is read before events are handled and the outcome checked again after them. A
        // filter that has just gone idle thus gets one round in which to deliver its outcome
        // before idle counts as failure.
        const int state = filter->RunState();
        // Keeps the interface painting and results arriving, while mouse and key input has to wait
        // until the step is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (nested_->FilterOutcome() != 0)
            break;
        if (state == WorkSpaceFilter::RunFailed || state == WorkSpaceFilter::RunIdle)
            break;
        QThread::msleep(1);
    }
    const bool ran = nested_->FilterOutcome() == 1;
    if (ran) {
        RasterLayer* w = workingLayer();
        Entry& entry = entries_[std::size_t(i)];
        if (w) {
            w->SetName(QString::number(i));
            entry.rawResult = w->PixelsPtr();
        }
    }
    // Takes the filter off the nested workspace after success and failure alike.
    nested_->SetFilter({});
    return ran;
}

// Brings the smart object to the look after filter target and returns whether there is something
// new to show. A target of -1 asks for the source, anything below that for the complete stack. A
// stale cache refuses.
bool WorkSpace::sSOFsCache::Evaluate(int target)
{
    SmartObjectLayer* so = smartObject_.data();
    if (!so || IsStale())
        return false;
    // A copy, because running a filter handles events and the loop below has to keep working on
    // the same records.
    const std::vector<SmartFilterEntry> filters = so->Filters();
    if (entries_.size() != filters.size())
        entries_.resize(filters.size());
    if (so->SOFlags() & SmartObjectLayer::FiltersOff)
        target = -1;
    int p = -1;
    if (target >= 0)
        p = lastEnabled(filters, target);
    else if (target < -1) {
        // The complete look as it was on entry is still at hand, so no filter needs to run.
        if (savedPlane_) {
            RestoreSaved();
            return true;
        }
        p = lastEnabled(filters, int(filters.size()) - 1);
    }
    // Nothing enabled applies, so the source itself is shown, unless its plane is already in
    // place.
    if (p < 0) {
        if (so->PixelsPtr().get() == so->Source().get())
            return false;
        so->ShowSource();
        contentThumbnails(*so) = savedThumbnails_;
        return true;
    }

    // Bit 2 says that the wanted result is missing. An entry with bit 1 alone, as SeedEntry can
    // leave it, still has a result that can be shown without a run.
    if (entries_[std::size_t(p)].flags & 2) {
        int first = -1, before = -1;
        // Finds the first enabled entry with work due and the enabled one just ahead of it, whose
        // result is its input. With flags 0, 0, 3 and target 2, before is 1 and first is 2.
        for (int i = 0; i <= p; ++i) {
            if (filters[std::size_t(i)].disabled == 1)
                continue;
            if (entries_[std::size_t(i)].flags) {
                first = i;
                break;
            }
            before = i;
        }
        if (first >= 0) {
            RasterLayer* w = workingLayer();
            if (first > 0 && before >= 0) {
                // After a run that ended at this very filter the working layer still shows the
                // needed input, and loading is skipped.
                if (w && w->Name() != QString::number(before))
                    loadWorkingLayer(before, entries_[std::size_t(before)].result, entries_[std::size_t(before)]);
            } else if (nested_->HistoryForChange().SetPosition(0, 0)) {
                // No enabled filter comes before, so the nested workspace goes back to the start
                // of its history, where the working layer holds the source.
                nested_->UseUndoPosition();
            } else {
                nested_->EmitChanges(0x4001);
            }
            for (int i = first; i <= p; ++i) {
                const SmartFilterEntry& record = filters[std::size_t(i)];
                Entry& entry = entries_[std::size_t(i)];
                if (record.disabled == 1)
                    continue;
                w = workingLayer();
                // Taken before the step replaces the layer's pixels, because blending needs what
                // the filter started from.
                const RasterLayer::PlanePtr input = w ? w->PixelsPtr() : RasterLayer::PlanePtr();
                if (entry.flags & 1) {
                    if (runStep(i, record))
                        blendStep(record, entries_[std::size_t(i)], input);
                } else if (entry.flags & 2) {
                    // The bare output is still held, so a changed opacity, for example, costs one
                    // blend and no filter run.
                    loadWorkingLayer(i, entry.rawResult, entry);
                    blendStep(record, entry, input);
                }
            }
        }
    }
    const Entry& shown = entries_[std::size_t(p)];
    // A step that failed leaves no result, and the object then keeps its present look. The same
    // plane means that nothing has to be redrawn.
    if (!shown.result || so->PixelsPtr().get() == shown.result.get())
        return false;
    show(shown);
    return true;
}

// Lends the mask of filter index to the owner's document as its first selection, exchanges it for
// another filter's, or takes it out when index is negative. With apply set, the active selection
// follows.
void WorkSpace::sSOFsCache::SyncSelection(int index, bool apply)
{
    if (!owner_ || !owner_->Document())
        return;
    SmartObjectLayer* so = smartObject_.data();
    DocumentData* doc = const_cast<DocumentData*>(owner_->Document().get());
    ActiveLayers& active = owner_->Active();
    const int before = active.selectionId;
    auto& list = doc->SelectionsForChange();
    // A lent mask is recognised by its id range, so no separate record of it is needed.
    const auto maskAt = [&list] {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->Id() >= kMaskIdBase)
                return int(i);
        return -1;
    };
    int at = maskAt();
    if (index < 0) {
        // The ordinary selection that was active before the mask came in becomes active again.
        if (apply && selectionSwapped_)
            active.selectionId = savedSelectionId_;
        if (at >= 0) {
            list.erase(list.begin() + at);
            // Reached when no earlier selection took over; the active id must not keep naming a
            // mask that has left the list.
            if (apply && active.selectionId >= kMaskIdBase)
                active.selectionId = 0;
        }
    } else {
        const Selection::ptr_t mask =
            so && index < int(so->Filters().size()) ? so->Filters()[std::size_t(index)].mask : Selection::ptr_t();
        if (at < 0) {
            if (!mask)
                return;
            list.insert(list.begin(), mask);
            if (apply) {
                // Only an ordinary selection is remembered. Storing a mask's id here would later
                // bring back a selection that is no longer in the list.
                if (active.selectionId < kMaskIdBase) {
                    savedSelectionId_ = active.selectionId;
                    selectionSwapped_ = true;
                }
                active.selectionId = mask->Id();
            }
        } else {
            // A filter without a mask gives 0, which removes the old mask without putting another
            // in its place.
            const int maskId = mask ? mask->Id() : 0;
            if (active.selectionId == maskId)
                return;
            if (list[std::size_t(at)].get() != mask.get()) {
                list.erase(list.begin() + at);
                if (mask)
                    list.insert(list.begin(), mask);
            }
            if (apply)
                active.selectionId = maskId;
            // Matters when apply is off: if another ordinary selection has become active in the
            // meantime, that is the one to return to afterwards.
            if (selectionSwapped_ && active.selectionId != 0 && active.selectionId < kMaskIdBase &&
                active.selectionId != savedSelectionId_)
                savedSelectionId_ = active.selectionId;
        }
    }
    // The scene graph and the views are told just when the active id really changed.
    if (active.selectionId != before) {
        const Selection::ptr_t& s = doc->FindSelection(active.selectionId, true);
        owner_->EmitChanges(uint32_t(owner_->SceneGraph()->SetSelection(s.get())) | 0x300u);
    }
}

// Undoes the lending in the document passed in, without touching the cache or the owner. The saved
// id is used as it stands, so the call has a meaning only after a mask took an ordinary
// selection's place.
void WorkSpace::sSOFsCache::RestoreSelection(DocumentData& document) const
{
    document.ActiveForChange().selectionId = savedSelectionId_;
    auto& list = document.SelectionsForChange();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it && (*it)->Id() >= kMaskIdBase) {
            list.erase(it);
            break;
        }
}

// Makes the filter record that owned the mask selectionId point at the document's active
// selection, so that an edit that produced another selection object reaches the filter. Ids below
// the mask range are ignored.
void WorkSpace::sSOFsCache::SyncMaskBack(int selectionId)
{
    if (selectionId < kMaskIdBase || !owner_)
        return;
    DocumentData::ptr_t& doc = owner_->DocumentForChange();
    // The low 24 bits of the mask's id name the smart object's layer.
    Layer::ptr_t& slot = UserCommands::SmartObjectForChange(owner_, doc, selectionId & 0xFFFFFF, 0);
    auto* so = static_cast<SmartObjectLayer*>(slot.get());
    if (!so)
        return;
    for (SmartFilterEntry& record : so->FiltersForChange()) {
        if (record.mask && record.mask->Id() == selectionId) {
            record.mask = doc->FindSelection(owner_->Active().selectionId);
            owner_->SceneGraph()->RequestThumbnails(doc.get(), so->Id(), 4);
            owner_->EmitChanges(0x40);
            return;
        }
    }
}

// Returns the mask ready to be written to, with the document's list and the filter record again
// sharing one object. Null when the document does not hold that selection.
Selection* WorkSpace::sSOFsCache::MaskSelectionForChange(SmartObjectLayer& layer, int selectionId)
{
    // Checked before anything changes: the record gives up its mask further down and gets it back
    // just when the list has a matching slot.
    if (!owner_ || !owner_->Document() || !owner_->Document()->FindSelection(selectionId))
        return nullptr;
    DocumentData::ptr_t& doc = owner_->DocumentForChange();
    doc.Detach();
    // The record lets go first, so that the mask is copied only when somebody
    // else still shares it.
    SmartFilterEntry* record = nullptr;
    for (SmartFilterEntry& e : layer.FiltersForChange())
        if (e.mask && e.mask->Id() == selectionId) {
            record = &e;
            break;
        }
    if (record)
        record->mask.reset();
    for (Selection::ptr_t& slot : doc->SelectionsForChange()) {
        if (!slot || slot->Id() != selectionId)
            continue;
        // Kept for comparison alone; a different pointer after detaching tells the scene graph
        // that the selection was copied.
        const Selection* before = slot.get();
        slot.Detach();
        if (record)
            record->mask = slot;
        owner_->SceneGraph()->RebindSelection(selectionId, slot, slot.get() != before, doc, 2);
        return slot.get();
    }
    return nullptr;
}

// Adds the mask's whole area to the caller's region and has that redrawn, so a region that already
// holds the mask's former place covers both.
void WorkSpace::sSOFsCache::InvalidateMaskRect(const Selection& mask, IRegion& region)
{
    if (!owner_)
        return;
    // Moves the bounds from the mask's own coordinates into the document's, rounding the position
    // down to whole pixels.
    const IRect bounds =
        mask.Bounds().translated(int(std::floor(mask.Position().x)), int(std::floor(mask.Position().y)));
    if (!bounds.isEmpty())
        region.add(bounds);
    if (region.isEmpty())
        return;
    owner_->SceneGraph()->InvalidateSelectionRects(mask.Id(), region);
    owner_->EmitChanges(0x640);
}

int WorkSpace::sSOFsCache::EditedMaskId() const
{
    if (!owner_)
        return 0;
    // Returns 0 when an ordinary selection, or none, is active.
    const int id = owner_->Active().selectionId;
    return id >= kMaskIdBase ? id : 0;
}

void WorkSpace::sSOFsCache::RequestMaskThumbnail(int selectionId)
{
    if (owner_ && owner_->SceneGraph())
        owner_->SceneGraph()->RequestThumbnail(3, owner_->Document().get(), selectionId);
}

void WorkSpace::sSOFsCache::RerunAfterMove()
{
    // The workspace may drop this cache while it runs the filters again.
    WorkSpace* owner = owner_;
    // The call goes through a local pointer, so nothing here reads a member once the cache may be
    // gone. The active selection follows along just when it is a mask already.
    owner->UpdateSmartFilterCache(false, owner->Active().selectionId >= kMaskIdBase, -1);
}

// ---- the workspace's side ----

bool WorkSpace::EvaluateAndShow(sSOFsCache& cache, int target)
{
    const bool changed = cache.Evaluate(target);
    SmartObjectLayer* so = cache.SmartObject();
    if (!changed || !so)
        return changed;
    sceneGraph_->InvalidateLayer(so->Id(), so->Pixels().channelSet(0x7FFFFFFE));
    // A result put together by blending comes without thumbnails, so they are requested. Ones that
    // came with the result are stamped with the document's present key and announced at once.
    if (contentThumbnails(*so).IsEmpty()) {
        if (document_)
            sceneGraph_->RequestThumbnails(document_.get(), so->Id(), 4);
        viewWord_ |= 0x10;
    } else {
        if (document_)
            contentThumbnails(*so).SetKey(DocumentData::ThumbnailKey(*document_, *so));
        emit ThumbnailReady(0, int(so->Id()));
    }
    return changed;
}

namespace {

// Filters equal in every respect the cache depends on.
bool sameRecord(const SmartFilterEntry& a, const SmartFilterEntry& b)
{
    // Two absent masks match, while one present and one absent do not. Masks are compared by tag,
    // combiners by value.
    const bool masks = (!a.mask && !b.mask) || (a.mask && b.mask && a.mask->tag() == b.mask->tag());
    const bool combiners = (!a.combiner && !b.combiner) || (a.combiner && b.combiner && *a.combiner == *b.combiner);
    return a.disabled == b.disabled && masks && combiners && a.params == b.params;
}

} // namespace

// Brings the cache in line with the active layer and edit mode. The first half deals with a cache
// already held: drop it, move it to the layer's new object or park it; the second half finds or
// creates one and shows the edited filter. drop gives the cache up, apply lets the active
// selection follow, and index names the position of a newly added filter, or is -1.
void WorkSpace::UpdateSmartFilterCache(bool drop, bool apply, int index)
{
    const int id = singleActiveLayer();
    const bool editing = active_.subKind == 2;
    auto leaveEditing = [&](sSOFsCache& cache) {
        // -2 asks for the complete stack through the saved look; without one, the last entry is
        // computed. An empty stack gives -1, which is the source.
        EvaluateAndShow(cache, cache.HasSaved() ? -2 : int(cache.Entries().size()) - 1);
        if (cache.SelectionSwapped())
            cache.SyncSelection(-1, apply);
    };
    auto release = [](sSOFsCache& cache, SmartObjectLayer* layer) {
        // The layer may have been given another cache by now, and that one has to stay.
        if (layer && layer->Cache().get() == &cache)
            layer->SetCache({});
        cache.Forget();
    };

    if (soCache_) {
        sSOFsCache& cache = *soCache_;
        SmartObjectLayer* followed = cache.SmartObject();
        if (cache.IsStale()) {
            if (cache.SelectionSwapped())
                cache.SyncSelection(-1, apply);
            release(cache, followed);
        } else if (followed && (drop || !id || int(followed->Id()) != id)) {
            // The final look has to be shown before the cache is marked stale, because Evaluate
            // refuses to work on a stale one.
            leaveEditing(cache);
            cache.SetStale();
            release(cache, followed);
        } else if (followed && editing) {
            if (!cache.Owner())
                cache.SetOwner(this);
            // The document can hold another object for the same layer id after a change or an
            // undo; the cache then has to move over to it.
            auto* now = static_cast<SmartObjectLayer*>(UserCommands::FindSmartObject(document_.get(), id).get());
            if (!now) {
                if (cache.SelectionSwapped())
                    cache.SyncSelection(-1, apply);
                release(cache, followed);
            } else if (now != followed) {
                // Done while the cache still follows the old object, so that its look goes back
                // there and not onto the new one.
                if (cache.HasSaved())
                    cache.RestoreSaved();
                auto& entries = cache.EntriesForChange();
                if (index >= 0) {
                    cache.Follow(now);
                    sSOFsCache::Entry seeded;
                    // The new object's look is taken as the added filter's result, and the filters
                    // behind it become due. With index 1 and entries 0, 1, 2, the old 1 and 2 move
                    // to 2 and 3 and are invalidated, while 0 stays usable.
                    sSOFsCache::SeedEntry(*now, index, seeded);
                    entries.insert(entries.begin() + std::min<std::size_t>(std::size_t(index), entries.size()),
                                   std::move(seeded));
                    cache.InvalidateFrom(index + 1, 3);
                } else {
                    bool abandon = false;
                    // If the document the cache was built from lies behind the active history
                    // position, the undo has gone back past the start of the cache, and its
                    // entries no longer apply.
                    if (const UndoRedo* node = history_.NodeAtPosition())
                        for (std::size_t k = 0; k < node->entries.size(); ++k)
                            if (node->entries[k].snapshot &&
                                node->entries[k].snapshot->tag() == cache.DocumentTag() && int(k) > node->active)
                                abandon = true;
                    const auto& was = followed->Filters();
                    const auto& is = now->Filters();
                    std::size_t n = 0;
                    // Counts the leading filters that kept their identity. Entries beyond them
                    // belong to other filters, and without a single match the cache is given up.
                    while (n < was.size() && n < is.size() && was[n].id == is[n].id)
                        ++n;
                    if (n == 0)
                        abandon = true;
                    if (abandon) {
                        cache.SetStale();
                        release(cache, followed);
                    } else {
                        if (is.size() > n) {
                            entries.resize(n);
                            for (std::size_t k = n; k < is.size(); ++k) {
                                sSOFsCache::Entry seeded;
                                sSOFsCache::SeedEntry(*now, int(k), seeded);
                                entries.push_back(std::move(seeded));
                            }
                        } else if (is.size() < n || is.size() < entries.size()) {
                            entries.resize(is.size());
                        }
                        // Switching the whole stack on or off changes no filter's result, so the
                        // records are compared just when that bit is the same on both sides.
                        if ((followed->SOFlags() & SmartObjectLayer::FiltersOff) ==
                            (now->SOFlags() & SmartObjectLayer::FiltersOff)) {
                            std::size_t m = 0;
                            while (m < was.size() && m < is.size() && was[m].id == is[m].id &&
                                   sameRecord(was[m], is[m]))
                                ++m;
                            // Everything from the first differing record on is redone. If just the
                            // second of three filters got new parameters, m is 1: entry 0 stays
                            // and entries 1 and 2 run again.
                            cache.InvalidateFrom(int(std::min(m, n)), 3);
                        }
                        cache.Follow(now);
                    }
                }
                if (cache.SmartObject() == now && now->Cache().get() != &cache)
                    now->SetCache(soCache_);
            }
        } else if (followed) {
            leaveEditing(cache);
            // Same layer, but editing is over: the workspace lets go while the layer keeps the
            // cache, so a return to editing can pick the results up again.
            cache.SetOwner(nullptr);
            soCache_.reset();
        }
        if (soCache_ && !soCache_->SmartObject()) {
            soCache_->SetStale();
            // A cache left without a smart object has nothing more to follow and is not kept.
            soCache_.reset();
        }
        if (drop)
            return;
    }
    if (drop)
        return;

    if (!soCache_ && id) {
        auto* so = static_cast<SmartObjectLayer*>(UserCommands::FindSmartObject(document_.get(), id).get());
        if (so && editing) {
            if (so->Cache() && so->Cache()->IsStale())
                so->SetCache({});
            if (auto* held = dynamic_cast<sSOFsCache*>(so->Cache().get())) {
                // The layer still carries a usable cache. The repeated call finds it set and goes
                // through the first half, which gives it an owner and checks its entries against
                // the current filters.
                soCache_ = held;
                UpdateSmartFilterCache(drop, apply, -1);
                return;
            }
            // An object moved after its filters ran no longer matches what they would produce, so
            // -1 keeps its look from being saved or taken as a result.
            const int edited = (so->SOFlags() & SmartObjectLayer::MovedAfterFilters) || active_.indexPath.empty()
                                   ? -1
                                   : active_.indexPath.back();
            soCache_ = sSOFsCache::Create(this, *document_, *so, edited);
            so->SetCache(soCache_);
        } else if (so) {
            // Outside editing a stale cache is taken off the layer, and so is one whose entries a
            // newly added filter has put out of step.
            if ((so->Cache() && so->Cache()->IsStale()) || index >= 0)
                so->SetCache({});
        }
    }

    if (soCache_ && editing) {
        int target = active_.indexPath.empty() ? -1 : active_.indexPath.back();
        // Comes before the target is replaced: -1 must still mean that no filter is edited and the
        // mask has to leave. For the display it then becomes the last entry, the full stack.
        soCache_->SyncSelection(target, apply);
        if (target < 0)
            target = int(soCache_->Entries().size()) - 1;
        BusyScope scope(this, true);
        EvaluateAndShow(*soCache_, target);
    } else if (soCache_) {
        // A cache is held but no filter is being edited, so a lent mask is taken out of the
        // document.
        soCache_->SyncSelection(-1, apply);
    }
}

} // namespace Veltrin::Document
