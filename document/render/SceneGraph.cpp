/*
 * Keeps a tree of render nodes in step with a document and decides when its composite must be
 * validated again. SyncDocument compares the document with what was last built and either takes a
 * short path or hands over to BuildNodes, which builds nodes against their predecessors. Setters
 * and invalidation calls record dirt and then go through RequestValidation, which posts one queued
 * validation or, while the work thread holds a request, counts one as owed. Two anchors mark
 * places in the node list next to a layer, and AnchorPlane reads pixels from there. The live node
 * list is shared with the job, so code that edits it first stops the job, or waits for it and
 * takes the mutex.
 */
#include "document/render/SceneGraph.h"

#include "document/base/DocLog.h"
#include "document/model/LayerGroup.h"
#include "document/render/BuildSceneGraph.h"
#include "document/render/ClippingMaskNode.h"
#include "document/render/GroupNode.h"
#include "document/render/NodeCompositing.h"

#include <QMetaObject>

namespace Veltrin::Document {

// The caller owns the result. The priority is cast to QThread::Priority without a range check, so
// it must be one of that enum's values.
std::unique_ptr<AbstractSceneGraph> MakeSceneGraph(int threadPriority, bool withThumbnails)
{
    return std::make_unique<Detail::cSceneGraph>(unsigned(threadPriority), withThumbnails);
}

namespace Detail {

using namespace DataStorage;

namespace {

// Bits 1 to 17, leaving bit 0 out. kColourPart keeps bits 1 to 12, and the remaining bits 13 to 17
// are the 0x3E000 that SetWorkingChannels accepts one at a time.
constexpr ChannelSet kIds = 0x3FFFE;
constexpr ChannelSet kColourPart = 0x1FFE;
// These bits are or-ed into a layer id to form the id of an anchor node, so layer 7 gives
// 0x40000007 or 0x80000007. Anchor ids stay apart from layer ids as long as layer ids remain below
// 0x40000000.
constexpr int kAnchorBelowBit = 0x40000000;
constexpr uint32_t kAnchorAboveBit = 0x80000000u;

// Null gives 0, the same value builtSerial holds when nothing valid is built, so users of the
// result must test for 0 as well as for equality.
uint32_t serialOf(const Scriptable* o) { return o ? uint32_t(o->tag()) : 0u; }

// Colour model of a working set that may name only some channels of a model.
int partialColourModel(ChannelSet set)
{
    // Each test asks whether any bit outside one model's range is set. For 0x0C nothing meets
    // 0x1FE2, so the answer is 2; 0x600 fails that test but passes 0x11FE and gives 4. A mix such
    // as 0x06 fails them all and gives 0. An empty set would pass the first test, so callers check
    // for colour bits beforehand.
    const ChannelSet c = set & kColourPart;
    if (!(c & 0x1FE2))
        return 2;
    if (!(c & 0x11FE))
        return 4;
    if (!(c & 0x1E1E))
        return 3;
    if (c == 2)
        return 1;
    if (c == 4096)
        return 5;
    return 0;
}

// (list, index) steps to a node, searched front to back, depth first.
using NodePath = std::vector<std::pair<NodeList*, int>>;

// On success the path runs from the outermost list down to the node itself. On failure it is left
// as it was on entry, because each step that leads nowhere is popped again.
bool locatePath(int id, NodeList& list, NodePath& path)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        cBaseNodeSG* n = list[i].get();
        path.emplace_back(&list, int(i));
        if (n->layerId == id)
            return true;
        NodeList* inner = nullptr;
        if (n->kind == cBaseNodeSG::kGroup)
            inner = &static_cast<cGroupLayerSG*>(n)->children;
        else if (n->kind == cBaseNodeSG::kClippingMask)
            inner = &static_cast<cClippingMaskSG*>(n)->clipped;
        if (inner && locatePath(id, *inner, path))
            return true;
        path.pop_back();
    }
    return false;
}

cBaseNodeSG* locateNode(int id, NodeList& list)
{
    // A successful path has at least one step, so back() is valid here.
    NodePath path;
    if (!locatePath(id, list, path))
        return nullptr;
    return (*path.back().first)[std::size_t(path.back().second)].get();
}

} // namespace

cSceneGraph::cSceneGraph(unsigned priority, bool withThumbnails) : thumbnailsEnabled(withThumbnails)
{
    // The queued connection makes Validate run from the event loop, after the code that emitted
    // the signal has finished its changes.
    connect(this, SIGNAL(DeferredValidate()), this, SLOT(Validate()), Qt::QueuedConnection);
    StartThread(this, SLOT(SignalFromWorkThread(int, const void*)), false, QThread::Priority(priority));
}

cSceneGraph::~cSceneGraph()
{
    disconnect(this, nullptr, this, nullptr);
    // The off flag is raised before the thread is stopped, so the job can see it while StopThread
    // runs.
    SetJobFlags(kJobOff);
    StopThread();
}

// ---- waiting for the job ----

void cSceneGraph::WaitForJob()
{
    // The wait runs an event loop, so slots can be entered from inside it. While the depth is
    // above zero PostQueuedValidate holds a queued validation back; with nested waits, the
    // outermost one releases it.
    ++waitDepth_;
    WorkJobContext::WaitIdle(QEventLoop::ExcludeUserInputEvents);
    --waitDepth_;
    PostQueuedValidate();
}

void cSceneGraph::PostQueuedValidate()
{
    if (waitDepth_ != 0 || !validateQueued_)
        return;
    // The flag and mode are cleared before posting, so a second call posts nothing more. The
    // lambda is posted with this object as context, so Qt drops it if the object is destroyed
    // first.
    validateQueued_ = false;
    const int mode = queuedMode_;
    queuedMode_ = -1;
    QMetaObject::invokeMethod(
        this, [this, mode] { Validate(mode); }, Qt::QueuedConnection);
}

void cSceneGraph::SetActive(bool on)
{
    SetJobFlags(on ? 0 : kJobOff);
    if (on) {
        WorkJobContext::SetActive(true);
        return;
    }
    // Stopping may wait, so the depth is raised around it for the same reason as in WaitForJob.
    ++waitDepth_;
    WorkJobContext::SetActive(false);
    --waitDepth_;
    // The stopped request sends no final report: an owed validation is
    // asked for again here instead of being dropped with the count.
    if (deferredCount != 0) {
        // Both fields must be cleared first, since RequestValidation returns at once while either
        // is set.
        deferredCount = 0;
        validatePending = false;
        if (waitDepth_ == 0)
            RequestValidation();
    }
    PostQueuedValidate();
}

// ---- document ----

void cSceneGraph::ResetGraph()
{
    // The job is stopped before the nodes it may be reading are cleared. The flags go back to 0 at
    // the end so that later requests can run.
    SetActive(false);
    state = kEmpty;
    builtSerial = 0;
    document = nullptr;
    nodes.clear();
    validatedDocSerial = validatedRootSerial = 0;
    forcedLevel = -1;
    // The pending request is also touched by the work thread, so its level and rectangle are reset
    // under the mutex.
    if (std::mutex* m = Mutex()) {
        std::lock_guard<std::mutex> lock(*m);
        pendingRequest.level = 0;
        pendingRequest.rect = {};
    }
    anchors[0].node.reset();
    anchors[1].node.reset();
    SetJobFlags(0);
}

bool cSceneGraph::Reset()
{
    // The flag is read before the reset, which lets the caller know that a validation was
    // outstanding and must be asked for again if it is still wanted.
    const bool pending = validatePending;
    validatePending = false;
    ResetGraph();
    return pending;
}

void cSceneGraph::BindDocument(const DocumentData::ptr_t& doc) { document = doc.get(); }

ChannelSet cSceneGraph::CompositeSet() const
{
    return composite.levelCount() ? composite.level(0).plane.channelSet(kIds) : 0;
}

bool cSceneGraph::FormatChanged(const PixelFormat& format, ISize size, const ProfilePtr& profile) const
{
    // Without a composite the format counts as changed, so the first build allocates one.
    if (!composite.levelCount())
        return true;
    const PixelPlane& p = composite.level(0).plane;
    return p.size() != size || p.pixelFormat(kIds) != format || p.profile() != profile;
}

bool cSceneGraph::OutputDiffers() const
{
    // A missing composite is compared as a zero size and an empty profile, so an output that still
    // has a size is reported as different.
    const ISize cs = composite.levelCount() ? composite.level(0).plane.size() : ISize{};
    if (output.size() != cs)
        return true;
    if (!composite.levelCount())
        return output.profile() != ProfilePtr();
    const PixelPlane& p = composite.level(0).plane;
    return output.level(0).pixelFormat(kIds) != p.pixelFormat(kIds) || output.profile() != p.profile();
}

void cSceneGraph::MarkAllDirty()
{
    if (composite.levelCount())
        composite.invalidateAll(CompositeSet());
}

IRect cSceneGraph::ExtraPyramidRect() const
{
    return IRect{0, 0, extraPyramid.size().width, extraPyramid.size().height};
}

int cSceneGraph::SyncDocument(const DocumentData::ptr_t& doc, int selId, const std::vector<uint32_t>& activeIds,
                              int kind)
{
    // Bit 8 is a modifier and not a kind: it clears builtSerial, which rules out the short path
    // below. A kind of 12 therefore acts as kind 4 with the short path switched off.
    if (kind & 8) {
        kind &= ~8;
        builtSerial = 0;
    }
    // Until nodes exist there is nothing to refresh, so other kinds are turned into a full
    // rebuild.
    const int effective = (kind == 1 || state < kUnbuilt) ? 1 : kind;
    if (!doc) {
        ResetGraph();
        return 0;
    }
    document = doc.get();
    const ProfilePtr profile = doc->Profile();
    const ISize size = doc->Size();
    const PixelFormat format(doc->WorkingChannels() & kIds, doc->ChannelType());
    // No layer counts as active unless exactly one id is given; two selected layers give 0.
    const int activeId = activeIds.size() == 1 ? int(activeIds[0]) : 0;
    const Selection* sel = doc->FindSelection(selId).get();
    int result = 0;

    // Short path: the root is the one last built and the pixel format, size and profile still
    // match, so the nodes stay. The test against 0 keeps a null root from matching a graph whose
    // serial was cleared.
    if (builtSerial == serialOf(doc->Root().get()) && builtSerial != 0 && state >= kBuilt &&
        !FormatChanged(format, size, profile)) {
        if (selection.data() != sel) {
            if (workingView == 3) {
                // SetSelectionObject compares against the stored selectionId, so the members must
                // not be overwritten before this call.
                result |= SetSelectionObject(sel);
            } else {
                const Selection* previous = selection.data();
                selectionId = selId;
                selection = sel;
                result |= UpdateSelectionPyramid(size, previous);
                if (state >= kBuilt)
                    RequestValidation();
            }
        }
        if (workingView == 2 && activeLayerId != activeId)
            result |= SetActiveLayerObject(doc->FindLayer(uint32_t(activeId)).get(), 0, true);
        return result;
    }

    builtSerial = serialOf(doc->Root().get());
    if (workingView == 2 && activeLayerId != activeId)
        extraDirty = ExtraPyramidRect();
    activeLayerId = activeId;
    activeLayer = doc->FindLayer(uint32_t(activeId)).get();
    // The old selection is taken before the member is replaced, because UpdateSelectionPyramid
    // needs both to find what changed.
    const Selection* previousSel = selection.data();
    selectionId = selId;
    selection = sel;
    result |= UpdateSelectionPyramid(size, previousSel);
    // Selection dirt makes a finished result out of date, so the state steps back and AnchorPlane
    // will validate again.
    if (!selectionDirty.isEmpty() && state == kDone)
        state = kBuilt;

    NodeList old;
    bool build = true;
    if (effective == 1) {
        // The new tree is built in a local list while the live one is untouched; the job is
        // stopped before the two are swapped. A size below 1 in either direction is treated as a
        // document without nodes.
        NodeList working;
        working.reserve(nodes.size());
        if (size.width >= 1 && size.height >= 1)
            working = Document::BuildNodes(*doc);
        SetActive(false);
        if (!working.empty()) {
            // Anchors go into the local list before it becomes live, which spares them the wait
            // and the lock. Anchor 1 keeps its own layer and mode, while anchor 0 follows the
            // active layer.
            PlaceAnchor(0, activeLayerId, 2, working);
            PlaceAnchor(1, anchors[1].layerId, anchors[1].mode, working);
            // After both swaps old holds the former nodes, which BuildNodes uses as predecessors.
            old.swap(nodes);
            nodes.swap(working);
            if (state < kBuilt)
                state = kUnbuilt;
            else if (state == kDone)
                state = kBuilt;
        } else if (!nodes.empty()) {
            // The last node has gone, so there is nothing to build, but the composite still shows
            // the old pixels and must be marked dirty and validated.
            nodes.clear();
            build = false;
            state = kBuilt;
            MarkAllDirty();
            if (workingView == 2) {
                // A layer's mask or alpha cannot stay on view without a layer node, so the view
                // returns to the composite channels, and the 4 tells the caller.
                SetWorkingChannels(CompositeSet());
                extraDirty = ExtraPyramidRect();
                result |= 4;
            }
            RequestValidation();
        } else {
            build = false;
            workingChannels = format.channelSet() & kIds;
            state = kNoNodes;
            if (output.size() != size) {
                DataPyramid fresh(format.channelSet() & kIds, doc->ChannelType(), size, profile);
                output.swap(fresh);
            }
        }
    } else if (effective == 2) {
        SetActive(false);
    } else if (effective == 4) {
        for (auto& n : nodes)
            n->Rebind(*doc);
    }
    // Passing the live list as its own predecessor tells BuildNodes that the nodes are the same
    // objects.
    if (build)
        result |= BuildNodes(format, size, profile, effective == 1 ? &old : &nodes);
    return result;
}

int cSceneGraph::BuildNodes(const PixelFormat& format, ISize size, const ProfilePtr& profile, NodeList* previous)
{
    if (state < kUnbuilt)
        return 0;
    // When the channel set is unchanged, the current working channels are kept, so a rebuild does
    // not throw away a mask or selection view. This must be decided before the composite is
    // replaced.
    ChannelSet wanted = format.channelSet() & kIds;
    if (wanted == CompositeSet())
        wanted = workingChannels;
    if (FormatChanged(format, size, profile)) {
        // The composite is swapped, so the job is stopped first. levelContent gets one empty
        // rectangle per level of the new pyramid, and nodes are built without a predecessor.
        SetActive(false);
        PlanePyramid fresh(size, format, profile, 512);
        composite.swap(fresh);
        levelContent.assign(std::size_t(composite.levelCount()), IRect{});
        state = kBuilt;
        for (auto& n : nodes)
            n->Build(format, size, profile, nullptr, 0);
        MarkAllDirty();
    } else {
        state = kBuilt;
        if (!previous || previous->empty() || nodes.empty()) {
            for (auto& n : nodes)
                n->Build(format, size, profile, nullptr, 0);
            MarkAllDirty();
        } else if (previous == &nodes) {
            for (auto& n : nodes)
                n->Build(format, size, profile, n.get(), 0);
        } else {
            SetActive(false);
            // Changes in order or count affect the whole composite. Going from A, B to B, A finds
            // B at new index 0 and old index 1, which sets the flag. A node without a counterpart
            // does not set it alone; at equal counts it is left to its own Build.
            bool whole = previous->size() != nodes.size();
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const int j = FindCounterpart(*previous, *nodes[i]);
                whole = whole || (j >= 0 && j != int(i));
                // The last argument is how far the node moved in the list: from old index 2 to new
                // index 1 gives -1.
                nodes[i]->Build(format, size, profile, j >= 0 ? (*previous)[std::size_t(j)].get() : nullptr,
                                j >= 0 ? int(i) - j : 0);
            }
            if (whole)
                MarkAllDirty();
        }
    }
    int result = 0;
    // SetWorkingChannels rejects an empty set and logs it as critical, so 0 is filtered out here.
    // Its false result covers both a rejected and an unchanged set.
    if (wanted != 0 && SetWorkingChannels(wanted))
        result = 4;
    else if (spareOutput.levelCount())
        result = 4;
    RequestValidation();
    return result;
}

// ---- the rule every change ends in ----

bool cSceneGraph::DeferIfBusy()
{
    if (!asyncRender || !IsBusy())
        return false;
    bool has = false;
    if (std::mutex* m = Mutex()) {
        std::lock_guard<std::mutex> lock(*m);
        // A passes value of -1 marks a slot without a request. Both slots are read under one lock,
        // so a request cannot slip from pending to current between the two reads.
        has = (pendingRequest.passes.load() != -1 && pendingRequest.fresh) || currentRequest.passes.load() != -1;
    }
    if (!has)
        return false;
    // If further passes are due, the job is told to stop after the present one, so the owed
    // validation need not wait for all of them.
    if (morePasses.load())
        OrJobFlags(kJobStopAfterPass);
    ++deferredCount;
    return true;
}

void cSceneGraph::RequestValidation()
{
    // A burst of changes shares one validation: the first call sets validatePending or raises
    // deferredCount, and later calls return here until that is cleared. Their dirt must be
    // recorded before calling.
    if (validatePending || state < kBuilt || deferredCount != 0)
        return;
    if (DeferIfBusy())
        return;
    state = kBuilt;
    validatePending = true;
    emit DeferredValidate();
}

// ---- anchors ----

void cSceneGraph::PlaceAnchor(int index, int layerId, int mode, NodeList& list)
{
    Anchor& a = anchors[std::size_t(index)];
    // The graph's own list is shared with the job; any other list passed in is still private to
    // the caller.
    const bool live = &list == &nodes;
    // With no live nodes the wish is just recorded; SyncDocument places the anchors when it builds
    // a list.
    if (live && state <= kNoNodes) {
        if (a.layerId != layerId || a.mode != mode) {
            a.layerId = layerId;
            a.mode = mode;
            a.node.reset();
        }
        return;
    }
    if (a.layerId == layerId && a.mode == mode) {
        // Nothing needs doing when a mode of 2 or more has its node in this list, or a lower mode
        // has none. An anchor that should have a node but lacks one is tried again.
        const bool present = a.node && locateNode(a.node->layerId, list);
        if (present == (mode >= 2) && (a.node || mode < 2))
            return;
    }
    // Two references are this anchor's and the list's. A third, such as the other anchor sharing
    // the node, means it is still needed, so it stays in the list.
    if (live && a.node && a.node->refCount() <= 2) {
        WaitForJob();
        std::mutex* m = Mutex();
        std::unique_lock<std::mutex> lock;
        if (m)
            lock = std::unique_lock<std::mutex>(*m);
        // The path is searched after the wait and under the lock, since indices found earlier
        // could be out of date.
        NodePath path;
        if (!locatePath(a.node->layerId, nodes, path))
            return;
        NodeList& l = *path.back().first;
        l.erase(l.begin() + path.back().second);
    }
    a.node.reset();
    if (layerId == 0) {
        a.mode = mode;
        a.layerId = 0;
        return;
    }
    NodePath path;
    if (mode >= 2 && locatePath(layerId, list, path)) {
        NodeList& l = *path.back().first;
        const int at = path.back().second;
        const cBaseNodeSG& layerNode = *l[std::size_t(at)];
        int insertAt = -1;
        int nodeId = 0;
        cBaseNodeSG::ptr_t shared;
        // Mode 2 places the anchor just below the layer. A neighbour that is already an anchor is
        // shared, so one gap never gets two.
        if (mode == 2) {
            if (at > 0) {
                if (l[std::size_t(at - 1)]->kind == cBaseNodeSG::kAnchor)
                    shared = l[std::size_t(at - 1)];
                else {
                    insertAt = at;
                    nodeId = layerId | kAnchorBelowBit;
                }
            } else if (path.size() >= 2) {
                // The bottom of a group's list: only a Pass Through group that
                // is not itself the bottom of its list shows what lies below.
                const auto& parentStep = path[path.size() - 2];
                const cBaseNodeSG& parent = *(*parentStep.first)[std::size_t(parentStep.second)];
                if (parent.kind == cBaseNodeSG::kGroup && parent.combiner &&
                    parent.combiner->Mode() == LayerCombiner::kModePassThrough && parentStep.second > 0) {
                    insertAt = 0;
                    nodeId = layerId | kAnchorBelowBit;
                }
            }
        } else {
            // Higher modes place the anchor just above the layer. Under another layer the id is
            // built from that upper neighbour: above layer 7 and below 9 it is 0x40000009, the
            // same id mode 2 would give for layer 9. At the top of a list there is no neighbour,
            // so the layer's own id with the other bit is used.
            if (at + 1 >= int(l.size())) {
                insertAt = at + 1;
                nodeId = int(uint32_t(layerId) | kAnchorAboveBit);
            } else if (l[std::size_t(at + 1)]->kind == cBaseNodeSG::kAnchor) {
                shared = l[std::size_t(at + 1)];
            } else {
                insertAt = at + 1;
                nodeId = int(uint32_t(l[std::size_t(at + 1)]->layerId) | uint32_t(kAnchorBelowBit));
            }
        }
        // The wish is stored even if no place was found, as for the bottom layer of the root list
        // in mode 2. The node then stays null and AnchorPlane returns an empty plane.
        a.mode = mode;
        a.layerId = layerId;
        if (shared) {
            a.node = shared;
            return;
        }
        if (insertAt < 0)
            return;
        cBaseNodeSG::ptr_t made(new cAnchorBgrSG(layerNode.parentId, nodeId));
        a.node = made;
        if (!live) {
            l.insert(l.begin() + insertAt, made);
            return;
        }
        WaitForJob();
        {
            std::mutex* m = Mutex();
            std::unique_lock<std::mutex> lock;
            if (m)
                lock = std::unique_lock<std::mutex>(*m);
            // The wait may have let reports run: find the place again.
            NodePath again;
            if (locatePath(layerId, nodes, again)) {
                NodeList& l2 = *again.back().first;
                // Inserting at the layer's own index pushes it up and leaves the anchor below it;
                // one more puts the anchor above.
                const int at2 = again.back().second + (mode == 2 ? 0 : 1);
                l2.insert(l2.begin() + std::min<int>(at2, int(l2.size())), made);
                if (composite.levelCount()) {
                    const PixelPlane& p = composite.level(0).plane;
                    made->Build(p.pixelFormat(kIds), p.size(), p.profile(), nullptr, 0);
                }
            } else {
                // The layer vanished during the wait, so the unplaced node is dropped.
                a.node.reset();
            }
        }
        RequestValidation();
        return;
    }
    // Modes below 2 need no node, and a layer missing from the list offers no place for one.
    a.mode = mode;
    a.layerId = layerId;
}

// ---- active layer, selection, working channels ----

int cSceneGraph::SetActiveLayerObject(const Layer* layer, int activePart, bool moveAnchor)
{
    if (layer && int(layer->Id()) == activeLayerId) {
        // The id is the same but the object may be a new copy, so the pointer is refreshed without
        // any redraw.
        activeLayer = layer;
        return 0;
    }
    if (!layer && activeLayerId == 0) {
        activeLayer = nullptr;
        return 0;
    }
    activeLayerId = layer ? int(layer->Id()) : 0;
    activeLayer = layer;
    if (moveAnchor)
        PlaceAnchor(0, activeLayerId, 2, nodes);
    if (workingView != 2) {
        RequestValidation();
        return 0;
    }
    const Layer* live = activeLayer.data();
    if (live && !nodes.empty() && FindNode(activeLayerId)) {
        const bool alpha = workingChannels & channelBit(kChAlpha);
        const bool mask = workingChannels & channelBit(kChMask);
        // Alpha view ends with a change of layer. Mask view survives if the mask part is active
        // and the new layer has a mask; then the same channel shows other content, so the whole
        // extra pyramid is marked dirty.
        if (alpha || (mask && (activePart != 1 || !live->Mask()))) {
            if (SetWorkingChannels(CompositeSet()) && state >= kBuilt)
                RequestValidation();
            return 4;
        }
        extraDirty = ExtraPyramidRect();
        RequestValidation();
        return 0;
    }
    if (SetWorkingChannels(CompositeSet()) && state >= kBuilt)
        RequestValidation();
    return 4;
}

bool cSceneGraph::SetWorkingChannels(ChannelSet set)
{
    const QLoggingCategory& log = docLoggingCategory();
    int view = 1;
    ChannelSet next = 0;
    if (set & kColourPart) {
        // Colour channels must belong to the composite's own model; otherwise the call fails and
        // the present view stays as it was.
        const int model = partialColourModel(set);
        const int old = colourModelOfSet(CompositeSet());
        if (model != old) {
            if (log.isCriticalEnabled())
                qCCritical(log, "Set working channels from different color space ( old: %d , new: %d", old, model);
            return false;
        }
        next = set & kIds;
        extraDirty.clear();
    } else {
        const ChannelSet extra = set & 0x3E000;
        if (!extra) {
            if (log.isCriticalEnabled())
                qCCritical(log, "Set empty working channels\n");
            return false;
        }
        // Clearing the lowest bit leaves something when more than one is set: 0x6000 & 0x5FFF is
        // 0x4000 and is refused, while 0x4000 & 0x3FFF is 0 and passes.
        if (extra & (extra - 1)) {
            if (log.isCriticalEnabled())
                qCCritical(log, "Working extra channels must be one\n");
            return false;
        }
        const Selection* sel = selection.data();
        const Layer* layer = activeLayer.data();
        // A mask channel is shown if its object really has a mask. If not, view stays 1 and the
        // call falls back to the composite channels without failing.
        if ((extra & channelBit(kChSelection)) && sel && sel->Mask())
            view = 3;
        else if ((extra & channelBit(kChMask)) && layer && layer->Mask())
            view = 2;
        else if (extra & channelBit(kChAlpha))
            view = 2;
        if (view == 1) {
            next = CompositeSet();
            extraDirty.clear();
        } else {
            next = set & kIds;
            // The pyramid must have its final size before ExtraPyramidRect is read, or the dirty
            // area would be that of the old size.
            ResetExtraPyramid();
            if (view != workingView || next != workingChannels)
                extraDirty = ExtraPyramidRect();
        }
    }
    const bool changed = next != workingChannels;
    workingView = view;
    workingChannels = next;
    return changed;
}

bool cSceneGraph::SelectWorkingChannels(ChannelSet set)
{
    if ((set & kIds) == (workingChannels & kIds))
        return false;
    if (!SetWorkingChannels(set))
        return false;
    RequestValidation();
    return true;
}

int cSceneGraph::ExtraChannelDisplay() const
{
    if (workingView == 3)
        return selectionDisplay;
    if (workingView == 2) {
        if (workingChannels & channelBit(kChMask))
            return maskDisplay;
        if (workingChannels & channelBit(kChAlpha))
            return alphaDisplay;
    }
    return 4;
}

void cSceneGraph::ResetExtraPyramid()
{
    const ISize size = composite.levelCount() ? composite.level(0).plane.size() : ISize{};
    const PixelFormat wanted(channelBit(kChAlpha), kTypeU8);
    // A pyramid of the right size and format is kept. Clearing extraRect goes with dropping the
    // profile or the pyramid, as the old content no longer counts.
    if (extraPyramid.levelCount() && extraPyramid.size() == size && extraPyramid.level(0).pixelFormat() == wanted) {
        if (extraPyramid.profile()) {
            extraPyramid.setProfile({});
            extraRect = {};
        }
        return;
    }
    DataPyramid fresh(wanted, size, {});
    extraPyramid.swap(fresh);
    extraRect = {};
}

int cSceneGraph::SetSelectionObject(const Selection* sel)
{
    const int id = sel ? sel->Id() : 0;
    const Selection* shown = selection.data();
    if (id != selectionId) {
        const Selection* previous = shown;
        selectionId = id;
        selection = sel;
        // This leads to the fallback when the selection view is on and the new selection has no
        // mask to show; the view then returns to the composite channels.
        if (workingView != 3 || (sel && sel->Mask())) {
            const ISize size =
                composite.levelCount() ? composite.level(0).plane.size() : (document ? document->Size() : ISize{});
            const int r = UpdateSelectionPyramid(size, previous);
            RequestValidation();
            return r;
        }
        if (SetWorkingChannels(CompositeSet()) && state >= kBuilt)
            RequestValidation();
        return 4;
    }
    if (shown == sel)
        return 0;
    selection = sel;
    // Same id with a new object: comparing the two masks can limit the redraw to the tiles that
    // differ.
    DiffSelection(shown);
    RequestValidation();
    return 0;
}

int cSceneGraph::UpdateSelectionPyramid(ISize size, const Selection* previous)
{
    const Selection* sel = selection.data();
    if (!sel)
        return previous ? 8 : 0;
    if (selectionPyramid.levelCount() && selectionPyramid.size() == size) {
        // Masks of two different selections are not compared. Dropping previous makes
        // DiffSelection mark everything and the result 8, whereas 0 means an update within the
        // same selection.
        if (previous && previous->Id() != sel->Id())
            previous = nullptr;
    } else {
        DataPyramid fresh(channelBit(kChSelection), kTypeU8, size, {});
        selectionPyramid.swap(fresh);
        selectionRect = {};
        previous = nullptr;
    }
    DiffSelection(previous);
    return previous ? 0 : 8;
}

void cSceneGraph::DiffSelection(const Selection* previous)
{
    const Selection* sel = selection.data();
    const IRect whole{0, 0, selectionPyramid.size().width, selectionPyramid.size().height};
    if (sel && sel == previous)
        return;
    if (sel && previous) {
        // Tiles can be compared only if both masks have the same position and size; any other
        // difference marks the whole area.
        const IPoint a = FlooredPosition(sel->Position()), b = FlooredPosition(previous->Position());
        if (a == b) {
            const DataChannel* m1 = sel->Mask().get();
            const DataChannel* m2 = previous->Mask().get();
            if (m1 == m2)
                return;
            if (m1 && m2 && m1->width() == m2->width() && m1->height() == m2->height()) {
                IRegion changed;
                DataChannel::addChangedTiles(*m1, *m2, changed);
                // The changed tiles are in mask coordinates. With the mask at 30, 40 a tile
                // starting at 64, 0 moves to 94, 40, and is then clipped to the composite.
                TranslateRegion(changed, a.x, a.y);
                changed.intersect(composite.levelCount() ? composite.level(0).rect() : whole);
                selectionDirty.unite(changed);
                return;
            }
        }
    }
    if (!sel && !previous)
        return;
    selectionDirty = whole;
}

void cSceneGraph::InvalidateSelection(int id)
{
    if (id != selectionId || state < kBuilt)
        return;
    selectionDirty = IRect{0, 0, selectionPyramid.size().width, selectionPyramid.size().height};
    RequestValidation();
}

void cSceneGraph::InvalidateSelectionRegion(int id, const IRegion& region)
{
    if (id != selectionId || state < kBuilt || region.isEmpty())
        return;
    if (selectionDirty.isEmpty())
        selectionDirty = region;
    else
        selectionDirty.unite(region);
    RequestValidation();
}

void cSceneGraph::RebindSelectionObject(int id, const Selection* sel, bool replaced, const DocumentData::ptr_t& doc,
                                        int thumbnailFlag)
{
    // This swaps the object without marking dirt, so a caller that changed pixels must also
    // invalidate the selection.
    if (replaced && id == selectionId) {
        document = doc.get();
        selection = sel;
    }
    if (thumbnailFlag && thumbnailsEnabled)
        QueueThumbnail(3, doc.get(), id);
}

// ---- layers ----

cBaseNodeSG* cSceneGraph::FindNode(int layerId) const
{
    // The first hit in list order wins. This gives just the node; code that needs its list and
    // index uses locatePath.
    for (const auto& n : nodes)
        if (cBaseNodeSG* hit = n->FindNode(layerId))
            return hit;
    return nullptr;
}

void cSceneGraph::InvalidateRect(uint32_t id, ChannelSet set, const IRect& rect)
{
    if (state < kBuilt || rect.isEmpty() || !set)
        return;
    cBaseNodeSG* n = FindNode(int(id));
    if (!n)
        return;
    n->InvalidateRect(set, rect);
    RequestValidation();
}

void cSceneGraph::InvalidateRects(uint32_t id, ChannelSet set, const IRegion& region)
{
    if (state < kBuilt || region.isEmpty() || !set)
        return;
    cBaseNodeSG* n = FindNode(int(id));
    if (!n)
        return;
    n->InvalidateRects(set, region);
    RequestValidation();
}

void cSceneGraph::InvalidateLayer(uint32_t id, ChannelSet set)
{
    if (state < kBuilt || !set)
        return;
    cBaseNodeSG* n = FindNode(int(id));
    if (!n)
        return;
    // The rectangle starts at the origin and takes its size from the node itself, not from the
    // composite.
    const ISize s = n->BaseSize();
    n->InvalidateRect(set, IRect{0, 0, s.width, s.height});
    RequestValidation();
}

void cSceneGraph::AddLayerChannels(int layerId, int kind, ChannelSet set)
{
    if (state < kBuilt || !set)
        return;
    cBaseNodeSG* n = FindNode(layerId);
    if (!n)
        return;
    n->AddChannels(set, kind);
    RequestValidation();
}

void cSceneGraph::CommitLayers()
{
    for (auto& n : nodes)
        n->CommitLayer();
}

void cSceneGraph::RebindLayer(uint32_t id, const Layer::ptr_t& layer, bool replaced, DocumentData::ptr_t& doc,
                              int flags)
{
    if (state < kUnbuilt)
        return;
    document = doc.get();
    if (replaced && doc) {
        std::vector<const LayerGroup*> groups;
        doc->GetParentsToLayer(id, groups, true);
        // The chain runs from the layer up through its parent groups, leaving out the group with
        // id 0.
        std::vector<const Layer*> chain{layer.get()};
        for (const LayerGroup* g : groups)
            if (g->Id() != 0)
                chain.push_back(g);
        for (const Layer* l : chain) {
            if (!l)
                continue;
            if (int(l->Id()) == activeLayerId)
                activeLayer = l;
            cBaseNodeSG* n = FindNode(int(l->Id()));
            if (!n)
                continue;
            // A node that already holds this object ends the walk, and the groups above it are
            // taken as current too.
            if (n->currentLayer.data() == l)
                break;
            n->currentLayer = l;
        }
        // Taking over the new root's serial lets the next SyncDocument use its short path.
        // Non-zero flags clear it to force the longer one, and a serial that was already 0 stays
        // 0.
        builtSerial = flags ? 0 : (builtSerial ? serialOf(doc->Root().get()) : 0);
    } else if (flags) {
        builtSerial = 0;
    }
    RequestThumbnails(doc.get(), id, flags);
}

// ---- thumbnails ----

void cSceneGraph::QueueThumbnail(int kind, const DocumentData* doc, int layerId)
{
    bool documentEntry = false;
    for (const auto& e : thumbnailQueue) {
        if (e.document.data() != doc)
            continue;
        if (e.kind == kind && e.id == layerId)
            return;
        if (e.kind == 0 && e.id == 0)
            documentEntry = true;
    }
    // Kinds 0 to 2 also need an entry for the document itself. On an empty queue, kind 1 for layer
    // 7 adds {0, doc, 0} and then {1, doc, 7}; kind 2 for the same layer then adds one entry. For
    // layer 0 the document entry is enough.
    if (kind <= 2 && !documentEntry) {
        thumbnailQueue.push_back({0, doc, 0});
        if (layerId == 0)
            return;
    }
    thumbnailQueue.push_back({kind, doc, layerId});
}

void cSceneGraph::RequestThumbnail(int kind, const DocumentData* doc, int id)
{
    if (thumbnailsEnabled)
        QueueThumbnail(kind, doc, id);
}

void cSceneGraph::RequestThumbnails(const DocumentData* doc, uint32_t layerId, int flags)
{
    if (!flags || !thumbnailsEnabled)
        return;
    // Exactly 2 asks for the document alone. Other values are read bit by bit and may combine:
    // 0x0C queues kinds 0 and 1 for the layer.
    if (flags == 2) {
        QueueThumbnail(0, doc, 0);
        return;
    }
    if (flags & 4)
        QueueThumbnail(0, doc, int(layerId));
    if (flags & 8)
        QueueThumbnail(1, doc, int(layerId));
    if (flags & 0x10)
        QueueThumbnail(2, doc, int(layerId));
    if (flags & 0x20)
        QueueThumbnail(4, doc, int(layerId));
}

PixelPlane& cSceneGraph::UpdatedLevelPlane(BasicPlanePyramid::Level& level, const IRegion& region)
{
    return level.update(region, level.plane.channelSet(kIds));
}

const PixelPlane& cSceneGraph::AnchorPlane(int layerId, int mode, int vmode)
{
    // The function returns a reference, so the empty answer must outlive the call.
    static const PixelPlane empty;
    if (layerId == 0)
        return empty;
    const Anchor* a = nullptr;
    for (const Anchor& x : anchors)
        if (x.layerId == layerId && x.mode == mode)
            a = &x;
    if (!a)
        return empty;
    // Pixels are read after validation, and nodes are looked up by id after it too, so an anchor
    // whose node is no longer in the list yields the empty plane.
    if (state != kDone)
        Validate(vmode);
    switch (a->mode) {
    case 0: return composite.levelCount() ? composite.level(0).plane : empty;
    case 1: {
        cBaseNodeSG* n = locateNode(layerId, nodes);
        return n && n->visible && n->pyramid.levelCount() ? n->pyramid.level(0).plane : empty;
    }
    default: {
        if (!a->node)
            return empty;
        cBaseNodeSG* n = locateNode(a->node->layerId, nodes);
        return n && n->pyramid.levelCount() ? n->pyramid.level(0).plane : empty;
    }
    }
}

} // namespace Detail
} // namespace Veltrin::Document
