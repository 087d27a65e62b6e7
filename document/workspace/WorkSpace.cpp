/*
 * Keeps one open document together with its undo history, and passes each change on to the scene
 * graph, guides, tool, filter and listeners. An edit goes through BeginTransaction, writes through
 * DocumentForChange, and ends in CommitTransaction or RollbackTransaction. Undo moves, loading and
 * isolation groups replace document_ with a snapshot taken from the history instead. These paths
 * meet in EmitChanges, which collects change bits in pending_ until a call carries EmitNow. Work
 * that needs a validated scene graph is noted in viewWord_ and picked up by SG_Validated.
 * Thumbnails are made on their own thread and come back through SignalFromThumbnailThread.
 */
#include "document/workspace/WorkSpace.h"

#include "cmm/ColorSpaceKind.h"
#include "cmm/ProfileManager.h"
#include "document/model/AdjustLayer.h"
#include "document/workspace/ClipboardMimeData.h"
#include "document/base/DocLog.h"
#include "document/model/LayerGroup.h"
#include "document/model/LayerVisitor.h"
#include "document/model/RasterLayer.h"
#include "document/workspace/SOFsCache.h"
#include "document/vector/ShapesLayer.h"
#include "document/model/SmartObjectLayer.h"
#include "document/vector/TextLayer.h"
#include "document/vector/TextOnPathLayer.h"
#include "kernel/ApplicationServices.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QThread>

#include <cmath>
#include <optional>

namespace Veltrin::Document {

namespace {

// Set when a smart object links a file; stops at the first.
class HasLinkedSmartObject : public LayerVisitor {
public:
    HasLinkedSmartObject() : LayerVisitor(true, true) {}
    void VisitSmartObject(const SmartObjectLayer& layer) override
    {
        if (!layer.Link().fileName.isEmpty())
            found = stop = true;
    }
    bool found = false;
};

// A missing document or root counts as having no link.
bool hasLinkedSmartObject(const DocumentData* doc)
{
    if (!doc || !doc->Root())
        return false;
    HasLinkedSmartObject v;
    doc->Root()->Accept(v);
    return v.found;
}

// A missing document counts as equal, so loading into or leaving an empty workspace raises no
// Resolution change. The tolerance keeps rounding noise from looking like a new resolution.
bool sameResolution(const DocumentData* a, const DocumentData* b)
{
    if (!a || !b)
        return true;
    const DPoint ra = a->Resolution(), rb = b->Resolution();
    return std::abs(ra.x - rb.x) <= 1e-6 && std::abs(ra.y - rb.y) <= 1e-6;
}

// Compares the addresses of the sections, not the guides in them: snapshots that share the section
// are equal at no cost, while a copied section counts as changed even with the same content.
// Unlike sameResolution, one missing document makes a difference.
bool sameGuideSection(const DocumentData* a, const DocumentData* b)
{
    if (!a || !b)
        return a == b;
    return a->MetaSection("/VELTRIN").get() == b->MetaSection("/VELTRIN").get();
}

// The number after the last blank of a name, or -1.
int trailingNumber(const QString& name)
{
    // Trimming first keeps a trailing blank from hiding the number: "Step 4 " gives 4, while
    // "Step" and "Step x" give -1.
    const QString t = name.trimmed();
    const int blank = t.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return -1;
    bool ok = false;
    const int n = t.mid(blank + 1).toInt(&ok);
    return ok ? n : -1;
}

// The working profile of the colour model of a channel set; null for a set
// of no known model.
CMM::cProfile::ptr_t workingProfile(DataStorage::ChannelSet channels)
{
    auto* manager = DataStorage::cManagerCMM_Profile::instance();
    const int kind = DataStorage::ColorSpaceFromChannelSet(channels);
    if (!manager || kind == DataStorage::ColorSpace_Unknown)
        return {};
    return manager->GetProfile(manager->WorkingProfileName(kind));
}

// A name Qt already knows is left as it is, so the call is harmless when another part of the
// program registered the type first.
template <class T>
void registerType(const char* name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}

} // namespace

// ---- construction ----

void WorkSpace::RegisterMetaTypes()
{
    // The static's initialiser runs on the first call only, also when several threads arrive
    // together, so each later workspace skips the list.
    static const bool once = [] {
        registerType<IPoint>("Veltrin::IPoint");
        registerType<DataStorage::ChannelSet>("Veltrin::DataStorage::ChannelSet");
        registerType<MetaData>("Veltrin::Document::MetaData");
        registerType<MetaDataSection>("Veltrin::Document::MetaDataSection");
        registerType<VariantDataHolder::ptr_t>("Veltrin::Document::VariantDataHolder::ptr_t");
        registerType<LayerGroup>("Veltrin::Document::LayerGroup");
        registerType<AdjustLayer>("Veltrin::Document::AdjustLayer");
        registerType<RasterLayer>("Veltrin::Document::RasterLayer");
        registerType<ShapesLayer>("Veltrin::Document::ShapesLayer");
        registerType<TextLayer>("Veltrin::Document::TextLayer");
        registerType<TextOnPathLayer>("Veltrin::Document::TextOnPathLayer");
        registerType<SmartObjectLayer>("Veltrin::Document::SmartObjectLayer");
        registerType<Selection>("Veltrin::Document::Selection");
        registerType<Selection::ptr_t>("Veltrin::Document::Selection::ptr_t");
        registerType<DocPath>("Veltrin::Document::DocPath");
        registerType<DocPath::ptr_t>("Veltrin::Document::DocPath::ptr_t");
        registerType<DocumentData>("Veltrin::Document::DocumentData");
        registerType<DocumentData::ptr_t>("Veltrin::Document::DocumentData::ptr_t");
        registerType<LayerCombiner>("Veltrin::Document::LayerCombiner");
        return true;
    }();
    (void)once;
}

// A scene graph handed in is used as it is and becomes owned here; with null one is made from the
// thread priority and thumbnail flag. Validated is connected before any document can be set, so
// the first validation is not missed.
WorkSpace::WorkSpace(int threadPriority, bool withThumbnails, std::unique_ptr<AbstractSceneGraph> sceneGraph)
    : sceneGraph_(std::move(sceneGraph))
{
    RegisterMetaTypes();
    if (!sceneGraph_)
        sceneGraph_ = MakeSceneGraph(threadPriority, withThumbnails);
    connect(sceneGraph_.get(), &AbstractSceneGraph::Validated, this, &WorkSpace::SG_Validated);
    EnableThumbnails(withThumbnails);
    if (ApplicationServices* app = ApplicationServices::instance())
        app->onStyleScaleChanged(this, [this](double) { Rescale(); });
}

// The order matters: views, cache and filter are unbound first, then the threads are stopped, and
// last the objects they worked for are released. The scene graph is disconnected before it is
// destroyed so that no late Validated reaches a half-destroyed workspace.
WorkSpace::~WorkSpace()
{
    // The product unbinds first; a workspace still bound leaves the views
    // without anything of it.
    SetNavigator(nullptr);
    SetImageWindow(nullptr);
    if (soCache_)
        soCache_->SetOwner(nullptr);
    // The filter may have been bound to another workspace meanwhile; that binding must stay.
    if (filter_ && filter_->GetWorkSpace() == this)
        filter_->ClearWorkSpace();
    if (thumbnails_) {
        thumbnails_->StopThread();
        thumbnails_.reset();
    }
    if (sceneGraph_)
        sceneGraph_->StopThread();
    ClipboardMimeData::Forget(this);
    if (sceneGraph_) {
        disconnect(sceneGraph_.get(), nullptr, this, nullptr);
        sceneGraph_.reset();
    }
    disconnect();
}

// Asking for the state already in force does nothing, so the thread is not started twice or
// stopped when absent.
void WorkSpace::EnableThumbnails(bool on)
{
    if (on == bool(thumbnails_))
        return;
    if (on) {
        thumbnails_ = std::make_unique<ThumbnailThread>();
        // The slot is named by a string, so renaming SignalFromThumbnailThread or changing its
        // parameters still compiles but breaks the delivery at run time.
        thumbnails_->StartThread(this, SLOT(SignalFromThumbnailThread(int, const void*)), false,
                                 QThread::LowPriority);
    } else {
        thumbnails_->StopThread();
        thumbnails_.reset();
    }
}

// ---- busy states ----

void WorkSpace::changeBusy(const std::function<void()>& change)
{
    // Runs the change and signals only when the effective state differs afterwards. Pushing a
    // state that leaves the effective one as it was stays silent.
    const int before = busy_.Effective();
    change();
    if (busy_.Effective() != before)
        emit WorkSpaceBusyChanged();
}

void WorkSpace::PushBusyState(bool push, int state)
{
    changeBusy([&] {
        if (push)
            busy_.Push(state);
        else
            busy_.Pop(state);
    });
}

// With enter set, marks the workspace busy with state 9 for the scope's lifetime; without it,
// lifts an existing 9 for that time. Outside the application's main thread, or when the workspace
// lives in another thread, ws_ stays null and the destructor does nothing.
WorkSpace::BusyScope::BusyScope(WorkSpace* workspace, bool enter)
{
    const QThread* here = QThread::currentThread();
    if (!workspace || here != workspace->thread() || !QCoreApplication::instance() ||
        here != QCoreApplication::instance()->thread())
        return;
    ws_ = workspace;
    const int state = ws_->BusyState();
    // State 9 is pushed over 0 or 5 only. A nested entering scope therefore finds 9 in force,
    // pushes nothing and has nothing to undo, so the outer scope keeps the state until it ends.
    if (enter && (state == 0 || state == 5)) {
        ws_->changeBusy([&] { ws_->busy_.Push(9); });
        pushed_ = true;
    } else if (!enter && state == 9) {
        ws_->changeBusy([&] { removed_ = ws_->busy_.RemoveNearestTop(9); });
    }
}

WorkSpace::BusyScope::~BusyScope()
{
    if (!ws_)
        return;
    // Takes out the nearest 9 rather than popping the top, because other states may have been
    // pushed on it during the scope.
    if (pushed_)
        ws_->changeBusy([&] { ws_->busy_.RemoveNearestTop(9); });
    else if (removed_)
        ws_->changeBusy([&] { ws_->busy_.Push(9); });
}

// ---- transactions ----

bool WorkSpace::BeginTransaction(const QString& name, const QString& icon, uint32_t flags)
{
    if (!document_) {
        qCCritical(docLoggingCategory(), "WorkSpace::BeginTransaction: no document\n");
        return false;
    }
    if (history_.InTransaction()) {
        qCCritical(docLoggingCategory(), "WorkSpace::BeginTransaction: a transaction is already open\n");
        return false;
    }
    // The entry remembers the document as it is before the edit, sharing it with document_. A
    // writer must detach document_ first, or it would change the state that a rollback returns to.
    UndoRedoEntry e;
    e.snapshot = document_;
    e.name = name;
    // Both texts go into one arg call on purpose: the "%1" inside the translated text then
    // survives as a place for a later value. Chained arg calls would put the step name there. For
    // a step "Blur" the untranslated result is "Edit Smart Filter ( %1 ){TT1}Blur{/TT1}".
    if (filter_ && history_.PositionId() == 0 && filter_->property("SOF_EditId").isValid())
        e.name = QStringLiteral("%1{TT1}%2{/TT1}")
                     .arg(QCoreApplication::translate("UndoRedo", "Edit Smart Filter ( %1 )"), name);
    e.icon = icon;
    // Bit 0x20 is meant for the history and the remaining bits are the busy state: flags 0x25 pass
    // the bit on and push state 5. The push is matched by the pop at the end of commit, rollback
    // or EndIsolationGroup.
    history_.BeginTransaction(e, flags & 0x20);
    changeBusy([&] { busy_.Push(int(flags & ~0x20u)); });
    return true;
}

bool WorkSpace::requireTransaction() const
{
    // qFatal ends the program, so a write outside a transaction cannot go on and alter a snapshot
    // the history shares.
    if (!history_.InTransaction())
        qFatal("Attempt change document outside transaction\n");
    return true;
}

// Returns the pointer itself, so that the caller can detach or replace the document in place. The
// reference is meant for use within the open transaction.
DocumentData::ptr_t& WorkSpace::DocumentForChange()
{
    requireTransaction();
    return document_;
}

// Puts the edited document into the history and then tells everyone. The smart-filter step comes
// before the history commit because it may still change what is recorded, and the busy state is
// popped last, so listeners run while the workspace is still busy.
bool WorkSpace::CommitTransaction()
{
    if (!history_.InTransaction()) {
        qCCritical(docLoggingCategory(), "WorkSpace::CommitTransaction: no open transaction\n");
        return false;
    }
    // A stand-in mask never goes into the history: the remembered snapshot
    // gets the user's selection back.
    if (soCache_ && soCache_->SelectionSwapped())
        if (const DocumentData::ptr_t& before = history_.PendingEntry().snapshot)
            soCache_->RestoreSelection(const_cast<DocumentData&>(*before));
    bool skipRefresh = true;
    const uint32_t changes = smartFilterCommitStep(skipRefresh);
    if (!skipRefresh)
        UpdateSmartFilterCache(false, false, -1);
    history_.CommitTransaction(document_);
    // Without a recorded step this writes into the snapshot the history
    // holds; only the selection state is affected.
    if (document_)
        document_->ActiveForChange() = active_;
    // Must come before EmitChanges, which empties pending_ when it delivers.
    if ((pending_ & 0x1820) || (tool_ && tool_->ShowsPathOutline()))
        UpdatePathDecoration(false);
    EmitChanges(changes);
    // With the scene graph still rendering, the requests wait: bit 0x10 makes SG_Validated process
    // them, which it does only when no transaction is open.
    if (sceneGraph_->State() == AbstractSceneGraph::kValidated)
        ProcessThumbnailRequests(document_.get());
    else
        viewWord_ |= 0x10;
    changeBusy([&] { busy_.Pop(0); });
    return true;
}

bool WorkSpace::RollbackTransaction()
{
    if (!history_.InTransaction()) {
        qCCritical(docLoggingCategory(), "WorkSpace::RollbackTransaction: no open transaction\n");
        return false;
    }
    // Holding the old pointer keeps that document alive, so its address cannot be reused and
    // comparing addresses reliably tells whether the rollback replaced it.
    const DocumentData::ptr_t old = document_;
    history_.AbortTransaction(document_);
    if (filter_ && filter_->property("SO2RasterId").isValid())
        clearRasterized(document_);
    if (document_.get() != old.get()) {
        uint32_t changes = 0x24011;
        if (imageWindow_ && !sameResolution(document_.get(), old.get()))
            changes |= Resolution;
        if (!sameGuideSection(document_.get(), old.get()))
            changes |= Guides;
        applyDocumentSelection();
        previousSelectionId_ = 0;
        UpdatePathDecoration(false);
        UpdateSmartFilterCache(false, false, -1);
        // No document was replaced, so there is nothing to announce; only thumbnail requests put
        // off earlier are taken up.
        EmitChanges(changes);
    } else if (viewWord_ & 0x10) {
        ProcessThumbnailRequests(document_.get());
    }
    changeBusy([&] { busy_.Pop(0); });
    return true;
}

// Starts from the selection stored in the document and puts back those parts of the user's present
// one that still exist there. Selection, path and layers are judged separately, so a vanished path
// does not lose the chosen layers.
void WorkSpace::applyDocumentSelection()
{
    if (!document_)
        return;
    const ActiveLayers mirror = active_;
    active_ = document_->Active();
    if (document_->FindSelection(mirror.selectionId))
        active_.selectionId = mirror.selectionId;
    if (document_->FindPath(mirror.pathId)) {
        active_.pathId = mirror.pathId;
        active_.pathNodes = mirror.pathNodes;
        active_.nodeMode = mirror.nodeMode;
    }
    // The layer ids are taken back together with mode, subKind and indexPath, since these describe
    // that same choice and would not fit another.
    if (!DocumentData::SameLayers(mirror, active_) && document_->ActiveLayersValid(mirror)) {
        active_.ids = mirror.ids;
        active_.mode = mirror.mode;
        active_.subKind = mirror.subKind;
        active_.indexPath = mirror.indexPath;
    }
}

// Bit 0x2 wins over 0x100000: 0x100002 gives 2, 0x100001 gives 4 and 0x1 gives 1. The quiet path
// in EmitChanges adds 8 to the result.
int WorkSpace::updateMode(uint32_t bits) { return (bits & 0x2) ? 2 : (bits & 0x100000) ? 4 : 1; }

void WorkSpace::viewStep(uint32_t bits)
{
    UpdateViewChannels(true);
    // Shifts the bits 0x4 and 0x8 down to 0x1 and 0x2 of viewWord_, where SG_Validated looks for
    // them; 0xC becomes 3. With both set the view sources are refreshed and the overlay call is
    // skipped, here as there.
    if (sceneGraph_->State() != AbstractSceneGraph::kValidated)
        viewWord_ |= (bits >> 2) & 3;
    else if (bits & 0x4)
        RefreshViewSources();
    else
        RefreshSelectionOverlay();
}

// Completes the given flags, then either stores them for later or delivers them with all that was
// pending. The scene graph is updated first, then guides, tool and filter, and the signal goes out
// last, so listeners see the others already up to date.
void WorkSpace::EmitChanges(uint32_t flags)
{
    // Rulers belong to an image window; guides need its guide list.
    if (flags & Resolution) {
        // Resolution is dealt with at once and removed, so it does not reach tool, filter or
        // listeners from these flags, and a call with nothing else ends below.
        flags &= ~uint32_t(Resolution);
        UpdateResolution();
    }
    WorkSpaceGuides* windowGuides = WindowGuides();
    if (!windowGuides)
        flags &= ~uint32_t(Guides);
    if (!flags)
        return;
    if (flags & HistoryChanged) {
        if (flags & Reprepare)
            flags |= 0x7E0;
        // A history change is always delivered now; HistoryNode is added only when the position
        // moved to a node other than the one last reported.
        const int node = history_.NodeAtPosition()->id;
        if (node == lastNodeId_) {
            flags |= EmitNow;
        } else {
            lastNodeId_ = node;
            flags |= EmitNow | HistoryNode;
        }
    }
    const int tag = document_ ? document_->tag() : 0;
    // The tag shows a new snapshot even if the caller did not mention one.
    if (tag != lastTag_) {
        lastTag_ = tag;
        flags |= NewSnapshot;
    }
    uint32_t changes = flags | pending_;
    if (!(changes & EmitNow)) {
        pending_ = changes;
        // Brings the scene graph up to date without telling anyone. The document bits 0x3 are then
        // dropped from pending_ so that the later delivery does not apply them again, while the
        // view bits 0xC stay and are repeated with it.
        if (changes & ApplyQuietly) {
            if ((changes & 0x3) && document_)
                pending_ |= uint32_t(
                    sceneGraph_->UpdateDocument(document_, active_.selectionId, active_, updateMode(changes) + 8));
            if (pending_ & 0xC)
                viewStep(pending_);
            pending_ &= 0xFFAFFFFC;
        }
        return;
    }
    // Emptied before anyone is called, so flags raised by a handler start a new set instead of
    // being wiped.
    pending_ = 0;
    if ((changes & 0x3) && document_)
        changes |=
            uint32_t(sceneGraph_->UpdateDocument(document_, active_.selectionId, active_, updateMode(changes)));
    if (changes & HistoryChanged)
        sceneGraph_->RefreshAllNodes();
    if (changes & 0xC)
        viewStep(changes);
    if (windowGuides) {
        if (changes & Guides) {
            std::vector<Guide> guides;
            ReadGuides(guides);
            windowGuides->SetGuides(guides);
        }
        if (changes & HistoryChanged)
            UpdateSnapRects(ActiveLayers());
    }
    if (tool_) {
        // Without a window the tool hears of bit 0x8000 alone; with one, its own mask is widened
        // by a fixed set. The filter below is handled likewise.
        const uint32_t mask = tool_->ViewTool()->ToolWindow() ? tool_->ChangeMask() | 0x8086D4u : 0x8000u;
        if (changes & mask)
            tool_->OnWorkSpaceChanges(changes & mask);
    }
    if (filter_) {
        const uint32_t mask = filter_->ImageWindow() ? 0x808010u : 0x8000u;
        if (changes & mask)
            filter_->OnWorkSpaceChanges(changes & mask);
        // Notes how the filter's work ended, 2 after a roll back and 1 otherwise. While
        // filterSwitch_ is set the result is left alone.
        if ((changes & (HistoryNode | FilterEnded)) && !filterSwitch_)
            filterOutcome_.exchange((changes & RolledBack) ? 2 : 1);
    }
    emit WorkSpaceChanges(int(changes));
}

// ---- history ----

void WorkSpace::SetDocuments(const DocumentList& list, const QString& title, bool markClean)
{
    // Clears everything that refers to the old document before the new list is looked at. The
    // scene graph is reset before document_ is released, and the fresh history takes over the undo
    // limit, which would otherwise be lost.
    if (document_) {
        ClipboardMimeData::Forget(this);
        if (thumbnails_)
            thumbnails_->SetActive(false);
        sceneGraph_->Reset();
        sceneGraph_->ThumbnailRequests().clear();
        document_.reset();
        cleanTag_ = lastTag_ = 0;
        active_.Clear();
        title_.clear();
        UndoRedoTree fresh;
        fresh.SetLimit(history_.Limit());
        history_.swap(fresh);
        pending_ = viewWord_ = 0;
        lastNodeId_ = 0;
    }
    title_ = title;
    DocumentList docs = list;
    const int n = int(docs.documents.size());
    // An index out of range means the last document: with 3 documents, -1 and 5 both give 2.
    const int c = docs.current < 0 || docs.current >= n ? n - 1 : docs.current;
    for (int i = 0; i < n; ++i) {
        DocumentData::ptr_t& d = docs.documents[std::size_t(i)].first;
        // Detaching first gives this list its own copy, so documents the caller still shares do
        // not get the profile or metadata added here.
        if (d && !d->Profile()) {
            d.Detach();
            d->SetProfile(workingProfile(d->WorkingChannels()));
        }
        if (d && !d->MetaDataPtr()) {
            d.Detach();
            d->SetMetaData(MetaData::ptr_t(new MetaData()));
        }
        if (d)
            initValidations(d, i == c);
    }
    // Unnamed checkpoints take the numbers after the largest one in use.
    int max = 0;
    // With names "", "Step 4" and "", the largest number is 4 and the first becomes "5". The last
    // document is not a checkpoint to be numbered here, so its empty name stays.
    for (const auto& [d, name] : docs.documents)
        max = std::max(max, trailingNumber(name));
    for (int i = 0; i + 1 < n; ++i)
        if (docs.documents[std::size_t(i)].second.isEmpty())
            docs.documents[std::size_t(i)].second = QString::number(++max);

    // An empty list leaves the workspace without a document and returns before EmitChanges, so no
    // change is signalled.
    if (n == 0) {
        UpdateSmartFilterCache(true, false, -1);
        active_.Clear();
        document_.reset();
        cleanTag_ = lastTag_ = 0;
        previousSelectionId_ = 0;
        UpdatePathDecoration(true);
        return;
    }
    document_ = history_.InitFromDocuments(docs).first;
    // Recording the tag now keeps EmitChanges from taking the loaded document for a new snapshot.
    lastTag_ = document_ ? document_->tag() : 0;
    cleanTag_ = markClean ? lastTag_ : 0;
    active_ = document_ ? document_->Active() : ActiveLayers();
    previousSelectionId_ = 0;
    UpdatePathDecoration(true);
    UpdateSmartFilterCache(false, false, -1);
    EmitChanges(0x4015 | (WindowGuides() ? uint32_t(Guides) : 0u));
}

// Makes the snapshot at the history position current. Flags are sent even when that is already the
// current document, because the position itself may have moved.
void WorkSpace::UseUndoPosition()
{
    DocumentData::ptr_t target = history_.CurrentEntry().snapshot;
    uint32_t changes = 0x4010;
    if (target.get() != document_.get()) {
        if (soCache_ && soCache_->SelectionSwapped() && document_)
            soCache_->RestoreSelection(*document_);
        if (!sameResolution(document_.get(), target.get()))
            changes |= Resolution;
        if (!sameGuideSection(document_.get(), target.get()))
            changes |= Guides;
        changes |= 0x1;
        document_ = target;
        if (!(pending_ & UpdateMode4) && document_) {
            // Kept before active_ is overwritten, since the comparison below decides whether the
            // working channels must change between layer and mask editing.
            const int mode = active_.mode;
            active_ = document_->Active();
            previousSelectionId_ = 0;
            UpdatePathDecoration(false);
            UpdateSmartFilterCache(false, active_.selectionId > 0xFFFFFF, -1);
            if (mode != active_.mode) {
                const bool maskOfOne = active_.ids.size() == 1 && active_.mode == ActiveLayers::EditMask;
                // Id 0 stands for the root, as in the thumbnail requests, and is not looked up as
                // a layer.
                if (maskOfOne && active_.ids[0] != 0)
                    sceneGraph_->SetActiveLayer(document_->FindLayer(active_.ids[0]).get(), active_.mode, false);
                sceneGraph_->ChangeWorkingChannels(maskOfOne ? 0x4000 : int(document_->WorkingChannels()));
                viewChannels_ = int(sceneGraph_->WorkingChannels());
                changes |= 0xC5;
            }
        }
        if (history_.PositionId() == 0)
            hasLinkedSO_ = hasLinkedSmartObject(document_.get());
    }
    // An empty key means the root has no thumbnail yet; the request waits for the next validation.
    if (document_ && thumbnails_ && document_->Root() && document_->Root()->ThumbnailKey(false).isEmpty()) {
        sceneGraph_->RequestThumbnails(document_.get(), 0, 2);
        viewWord_ |= 0x10;
    }
    EmitChanges(changes);
}

void WorkSpace::SetUndoLimit(int n)
{
    if (n != history_.Limit())
        history_.SetLimit(n);
}

int WorkSpace::CreateIsolationGroup(const QString& name, const QString& icon, const char* className, int kind)
{
    const int id = history_.CreateIsolationGroup(name, icon, className, kind);
    EmitChanges(HistoryChanged);
    return id;
}

// Ends the group by accepting or dropping its steps, after aborting a transaction still open
// inside it. Returns false, with the history unchanged, when the group is unknown or cannot be
// ended now.
bool WorkSpace::EndIsolationGroup(int groupId, bool accept)
{
    const UndoRedo* node = history_.FindNode(groupId);
    if (!node) {
        qCCritical(docLoggingCategory(), "Attempt ending not active isolation group: %d\n", groupId);
        EmitChanges(0x4001);
        return false;
    }
    if (!history_.CanEndIsolationGroup(groupId, accept)) {
        EmitChanges(0x4001);
        return false;
    }
    // Read before the group ends, as the node may not outlast it.
    const int kind = node->kind;
    const bool wasOpen = history_.InTransaction();
    bool replaced = false;
    if (wasOpen) {
        const DocumentData::ptr_t old = document_;
        history_.AbortTransaction(document_);
        if (filter_ && filter_->property("SO2RasterId").isValid())
            clearRasterized(document_);
        if (document_.get() != old.get()) {
            // Unlike RollbackTransaction, this only collects the flags; UseUndoPosition at the end
            // delivers them together with its own, so listeners do not see the state in between.
            pending_ |= 0x24011;
            if (imageWindow_ && !sameResolution(document_.get(), old.get()))
                pending_ |= Resolution;
            if (WindowGuides() && !sameGuideSection(document_.get(), old.get()))
                pending_ |= Guides;
            applyDocumentSelection();
            previousSelectionId_ = 0;
            UpdatePathDecoration(false);
            UpdateSmartFilterCache(false, false, -1);
            replaced = true;
        }
    }
    bool editing = false;
    if (!replaced) {
        // Rendering and thumbnail work still under way is finished before the history is folded
        // together and the scene graph gets another snapshot.
        if (sceneGraph_->State() != AbstractSceneGraph::kValidated)
            sceneGraph_->Validate(2);
        if (thumbnails_)
            thumbnails_->WaitIdle();
        editing = filter_ && filter_->property("SOF_EditId").isValid();
    }
    // A filter working on a smart object as on a raster layer leaves one step.
    const bool flatten = filter_ && filter_->property("SO2RasterId").isValid();
    history_.EndIsolationGroup(groupId, accept, flatten);
    if (!replaced) {
        DocumentData::ptr_t current = history_.CurrentEntry().snapshot;
        sceneGraph_->SetDocument(current);
        // Looked up again because ending the group can change which node is at the position. The
        // range check covers a node without an active entry.
        UndoRedo* node = history_.NodeAtPosition();
        if (editing && node && node->active >= 0 && node->active < int(node->entries.size())) {
            QString& stepName = node->entries[std::size_t(node->active)].name;
            stepName = QStringLiteral("%1{TT1}%2{/TT1}")
                           .arg(QCoreApplication::translate("UndoRedo", "Edit Smart Filter ( %1 )"), stepName);
        }
    }
    // The result of such a group becomes the clean state, as markClean does in SetDocuments.
    if (kind == 3) {
        const DocumentData::ptr_t current = history_.CurrentEntry().snapshot;
        cleanTag_ = current ? current->tag() : 0;
    }
    UseUndoPosition();
    if (wasOpen)
        changeBusy([&] { busy_.Pop(0); });
    return true;
}

// ---- views and thumbnails ----

namespace {

// Sorts the colour bits 0x1FFE into a model number. Any part of a group is enough: 0x4, 0x8 and
// 0x10 alone or together give 2, bits within 0x1E0 give 3 and within 0xE00 give 4. Bits from
// different groups, such as 0x6, give 0, as does a word without colour bits.
int modelOfWord(uint32_t x)
{
    const uint32_t colour = x & 0x1FFE;
    if (!colour)
        return 0;
    if (!(x & 0x1FE2))
        return 2;
    if (!(x & 0x11FE))
        return 4;
    if (!(x & 0x1E1E))
        return 3;
    return colour == 0x2 ? 1 : colour == 0x1000 ? 5 : 0;
}

} // namespace

// Keeps the user's choice of visible channels while the model stays the same, and replaces it when
// the model changes or force is set. With working channels 0x401C and stored 0x2004 both are model
// 2, so the result is 0x6004; forced, it is 0x601C.
void WorkSpace::UpdateViewChannels(bool force)
{
    if (!document_ || sceneGraph_->State() == AbstractSceneGraph::kNoGraph)
        return;
    const uint32_t w = sceneGraph_->WorkingChannels();
    const uint32_t c = w & 0x1FFE;
    const uint32_t stored = uint32_t(viewChannels_);
    const uint32_t s = stored & 0x1FFE;
    const uint32_t own = document_->WorkingChannels() & 0x1FFE;
    uint32_t colour;
    if (c && (force || stored == 0 || modelOfWord(w) != modelOfWord(stored)))
        colour = c;
    else if (!c && modelOfWord(stored) != 0)
        colour = own; // no base planes here: the model differs from the stored one
    else
        colour = s ? s : own;
    viewChannels_ = int((w & 0x3C000) | colour | 0x2000);
}

// Catches up on what was put off while the scene graph was not validated. Thumbnails wait further
// during a transaction; the commit or rollback then takes them up.
void WorkSpace::SG_Validated(const DocumentData* forDoc)
{
    if (viewWord_ & 0x1)
        RefreshViewSources();
    else if ((viewWord_ & 0x2) && imageWindow_)
        RefreshSelectionOverlay();
    if ((viewWord_ & 0x10) && !history_.InTransaction())
        ProcessThumbnailRequests(forDoc);
}

// Turns the queued requests for this document into jobs for the thumbnail thread. Requests of
// other living documents stay queued; those whose document, layer or selection is gone are
// dropped.
void WorkSpace::ProcessThumbnailRequests(const DocumentData* forDoc)
{
    auto& queue = sceneGraph_->ThumbnailRequests();
    if (queue.empty() || !thumbnails_) {
        viewWord_ &= ~0x10u;
        return;
    }
    std::vector<AbstractSceneGraph::ThumbnailRequest> kept;
    bool posted = false;
    for (const auto& q : queue) {
        if (q.document.isNull())
            continue;
        if (q.document.data() != forDoc) {
            kept.push_back(q);
            continue;
        }
        auto* doc = const_cast<DocumentData*>(forDoc);
        ThumbnailRequest r;
        r.kind = q.kind;
        r.document = forDoc;
        r.layerId = q.id;
        r.canvas = forDoc->Size();
        if (q.kind == 0 || q.kind == 1) {
            const Layer* layer = q.id == 0 ? forDoc->Root().get() : forDoc->FindLayer(uint32_t(q.id)).get();
            if (!layer)
                continue;
            r.layer = layer;
            r.key = DocumentData::ThumbnailKey(*forDoc, *layer);
            // A layer without a mask leaves pixels empty and so gets the empty thumbnail below, as
            // do kinds not handled here.
            if (q.kind == 0)
                r.pixels = layer->Pixels();
            else if (layer->Mask())
                r.pixels = DataStorage::PixelPlane(*layer->Mask(), DataStorage::kChAlpha);
        } else if (q.kind == 3) {
            const Selection* s = forDoc->FindSelection(q.id).get();
            if (!s)
                continue;
            r.layer = s;
            r.key = DocumentData::ThumbnailKey(*forDoc, *s);
            if (s->Mask())
                r.pixels = DataStorage::PixelPlane(*s->Mask(), DataStorage::kChAlpha);
        }
        // Paths are drawn by the views; they and objects without pixels get
        // an empty thumbnail at once.
        if (r.pixels.width() <= 0 || r.pixels.height() <= 0 || r.layer.isNull()) {
            doc->SetThumbnail(q.kind, q.id, QImage(), r.key);
            emit ThumbnailReady(q.kind, q.id);
            continue;
        }
        thumbnails_->RunLocked(&r);
        posted = true;
    }
    queue = std::move(kept);
    // The bit stays set while requests of other documents remain, so a later validation tries
    // again.
    if (queue.empty())
        viewWord_ &= ~0x10u;
    if (posted)
        thumbnails_->SetActive(true);
}

namespace {

// The current key of the object's thumbnail of the kind, or null when the
// snapshot lacks the object.
std::optional<QString> thumbnailKeyIn(const DocumentData& d, int kind, int id)
{
    if (kind == 0 || kind == 1) {
        const Layer* l = id == 0 ? d.Root().get() : d.FindLayer(uint32_t(id)).get();
        if (!l)
            return std::nullopt;
        return l->ThumbnailKey(kind == 1);
    }
    if (kind == 3) {
        const Selection* s = d.FindSelection(id).get();
        if (!s)
            return std::nullopt;
        return s->ThumbnailKey();
    }
    return std::nullopt;
}

} // namespace

// Stores a finished thumbnail and passes it on to later snapshots. A result whose layer is gone is
// dropped; one whose document is gone goes to the current document.
void WorkSpace::SignalFromThumbnailThread(int, const void* userData)
{
    const auto& r = *static_cast<const ThumbnailRequest*>(userData);
    if (r.layer.isNull())
        return;
    DocumentData* d = const_cast<DocumentData*>(r.document.isNull() ? document_.get() : r.document.data());
    if (!d)
        return;
    d->SetThumbnail(r.kind, r.layerId, r.image, r.key);
    // Later snapshots holding the object take it too, up to the first whose
    // own thumbnail is as new.
    const int serial = DocumentData::ThumbnailSerial(r.key);
    std::vector<DocumentData::ptr_t> later;
    history_.CollectFollowing(later, d);
    for (const DocumentData::ptr_t& s : later) {
        if (!s)
            break;
        // No key means the object is missing and ends the walk, while an empty key means it has no
        // thumbnail yet and takes this one. With serial 7 and later keys of serial 5, empty, 8 and
        // 6, the first two are filled and the walk stops at 8.
        const std::optional<QString> key = thumbnailKeyIn(*s, r.kind, r.layerId);
        if (!key || (!key->isEmpty() && DocumentData::ThumbnailSerial(*key) >= serial))
            break;
        s->SetThumbnail(r.kind, r.layerId, r.image, r.key);
    }
    emit ThumbnailReady(r.kind, r.layerId);
}

} // namespace Veltrin::Document
