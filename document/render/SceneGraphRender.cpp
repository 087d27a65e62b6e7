// Rendering of the scene graph: Validate, the job's passes, the reports on
// the GUI thread, the viewport reactions and backdrop delivery.
#include "document/render/SceneGraph.h"

#include "document/render/NodeCompositing.h"
#include "document/resample/PlaneResampler.h"

#include <cmath>

namespace Veltrin::Document::Detail {

using namespace DataStorage;

namespace {

constexpr ChannelSet kIds = 0x3FFFE;

IRect snapTo64(const DRect& v)
{
    // Masking with ~63 rounds towards minus infinity, so the rectangle grows on all sides: a left
    // edge of -10.5 becomes -64 and a right edge of 130.2 becomes 192.
    const int l = int(std::floor(v.left)) & ~63;
    const int t = int(std::floor(v.top)) & ~63;
    const int r = (int(std::ceil(v.right)) + 63) & ~63;
    const int b = (int(std::ceil(v.bottom)) + 63) & ~63;
    return IRect{l, t, r, b};
}

// A level-0 rectangle on level L's 64-tile grid, inside the level.
IRect tilesAtLevel(const IRect& r, int level, const IRect& levelRect)
{
    IRect s = ScaleRectToLevel(r, level);
    // An empty rectangle has to leave here, because the rounding below could turn it into a whole
    // tile: 10..10 would become 0..64.
    if (s.isEmpty())
        return {};
    s = IRect{s.left & ~63, s.top & ~63, (s.right + 63) & ~63, (s.bottom + 63) & ~63};
    return s.intersected(levelRect);
}

} // namespace

int cSceneGraph::ZoomLevel() const
{
    if (!viewport || !composite.levelCount())
        return 0;
    double z = viewport->GetZoom();
    const int l = composite.levelForScale(z);
    return std::clamp(l, 0, composite.levelCount() - 1);
}

void cSceneGraph::EmitValidated(const DocumentData* doc)
{
    // State and serials are set before the signal, so a directly connected slot already sees the
    // finished state. A missing document or root is recorded as 0.
    validatedDocSerial = doc ? uint32_t(doc->tag()) : 0u;
    validatedRootSerial = doc && doc->Root() ? uint32_t(doc->Root()->tag()) : 0u;
    state = kDone;
    emit Validated(doc);
}

// ---- Validate ----

void cSceneGraph::Validate(int vmode)
{
    if (waitDepth_ > 0) {
        // Runs after the operation that waits, never inside it.
        validateQueued_ = true;
        // Requests merge into one, the strongest winning: kModeNow over kModeLevel0 over
        // kModeZoom. A queued level-0 request followed by a zoom request stays level 0.
        queuedMode_ = queuedMode_ == kModeNow || vmode == kModeNow         ? kModeNow
                      : queuedMode_ == kModeLevel0 || vmode == kModeLevel0 ? kModeLevel0
                                                                           : kModeZoom;
        return;
    }
    if (state < kBuilt)
        return;
    validatePending = false;
    anchorIndex = -1;
    const bool mismatch = OutputDiffers();
    bool async = false;
    if (vmode == kModeNow) {
        // A validated graph whose level 0 is still dirty took the extra-channel
        // shortcut: the whole composite is wanted now.
        const bool level0Clean = !composite.levelCount() || composite.level(0).dirty.flags() == 0;
        if (state == kDone && output.baseLevel() == 0 && deferredCount == 0 && level0Clean)
            return;
        state = kBuilt;
        // This call renders in place of the job, so the job is stopped and the validation owed
        // after its end is dropped as already served.
        if (IsBusy()) {
            SetActive(false);
            deferredCount = 0;
        }
    } else {
        async = !mismatch && viewport;
        // A finished graph is left alone unless the output shows a coarser level and this call
        // must reach level 0, either because it runs synchronously or because a backdrop request
        // is waiting.
        if (state == kDone && deferredCount == 0 &&
            !(output.baseLevel() != 0 && !(async && backdropRequests.empty())))
            return;
        // Leaving kDone before a possible deferral matters: the validation that follows later
        // would otherwise return at the check above.
        state = kBuilt;
        if (asyncRender) {
            if (async && DeferIfBusy())
                return;
            if (!async && IsBusy()) {
                SetActive(false);
                deferredCount = 0;
            }
        }
    }
    asyncRender = async;

    // The nodes turn recorded edits into dirty areas of the composite.
    Dirty change;
    // All nodes add to the same record. The last node that reports canStart wins, so DoWork can
    // skip as many nodes below it as possible.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        bool canStart = false;
        nodes[i]->Update(change, true, i == 0, &canStart);
        if (canStart)
            anchorIndex = int(i);
    }
    // What the update took in is the base of the next diff.
    CommitLayers();
    if (composite.levelCount())
        composite.invalidate(change);
    // The transformed backdrop is resampled only on delivery, so the dirty level-0 area is
    // collected here before a render takes it off the composite's record.
    if (transformedBackdrop.width() > 0 && transformedBackdrop.height() > 0 && composite.levelCount())
        transformedDirty.unite(composite.level(0).dirty.unitedRegion());

    // The selection goes first: in view 3 the extra display reads the selectionPyramid,
    // selectionRect and extraDirty that this call brings up to date.
    RefreshSelectionDisplay();
    RefreshExtraDisplay();

    // The working extra channel shown alone needs no composite, but only
    // where nobody waits for the whole composite.
    if (!thumbnailsEnabled && (workingView == 2 || workingView == 3) && vmode != kModeNow &&
        backdropRequests.empty()) {
        bool alone = false;
        if (workingView == 3)
            alone = selectionDisplay == 4 || selectionDisplay == 5;
        else if (workingChannels & channelBit(kChMask))
            alone = maskDisplay == 4 || maskDisplay == 5;
        else if (workingChannels & channelBit(kChAlpha))
            alone = alphaDisplay == 4 || alphaDisplay == 5;
        else
            alone = true;
        // The graph is reported as validated although the composite may still be dirty. A later
        // kModeNow call notices the dirty level 0 and renders it.
        if (alone) {
            deferredCount = 0;
            EmitValidated(document.data());
            return;
        }
    }

    if (asyncRender) {
        if (vmode == kModeLevel0 && forcedLevel < 0)
            forcedLevel = 0;
        RunLocked(nullptr);
        return;
    }

    // Synchronous: the job is parked so that only this thread renders.
    if (IsActive())
        SetActive(false);
    const int level = (!mismatch && vmode == kModeZoom && viewport && backdropRequests.empty()) ? ZoomLevel() : 0;
    // A stop bit left over from an earlier run would make DoWork break off before its first pass.
    SetJobFlags(0);
    forcedLevel = -1;
    {
        std::mutex* m = Mutex();
        std::unique_lock<std::mutex> lock;
        if (m)
            lock = std::unique_lock<std::mutex>(*m);
        const bool dirty = composite.levelCount() && composite.level(level).dirty.flags() != 0;
        // With 0 passes DoWork skips its loop and goes straight to the final report, which still
        // updates the output and announces the validation.
        pendingRequest.passes.store(dirty ? 1 : 0);
        pendingRequest.level = level;
        pendingRequest.rect = {};
        pendingRequest.document = document;
        // A request that is not fresh is not picked up by HasWork. DoWork below reads the copy in
        // currentRequest, after the lock has been released, so its direct reports run without the
        // mutex.
        pendingRequest.fresh = false;
        pendingRequest.inlineRun = true;
        morePasses.store(false);
        currentRequest = pendingRequest;
    }
    DoWork();
}

void cSceneGraph::RefreshSelectionDisplay()
{
    const Selection* sel = selection.data();
    if (!sel || selectionDirty.isEmpty())
        return;
    // The extra display shows the selection in this view, so it gets the dirty area now, before
    // the steps below clip and clear it.
    if (workingView == 3) {
        if (extraDirty.isEmpty())
            extraDirty = selectionDirty;
        else
            extraDirty.unite(selectionDirty);
    }
    const IRect whole{0, 0, selectionPyramid.size().width, selectionPyramid.size().height};
    const IPoint pos = FlooredPosition(sel->Position());
    IRect next = sel->Bounds();
    if (!next.isEmpty())
        next = next.translated(pos.x, pos.y).intersected(whole);
    const PixelFormat f(channelBit(kChSelection), kTypeU8);
    // What the old rectangle covered and the new one does not has no source pixels left, so it is
    // cleared and taken off the dirty area. Shrinking from 0..200 to 0..120 clears the strip
    // 120..200.
    if (!selectionRect.isEmpty()) {
        IRegion gone(selectionRect);
        gone.subtract(next);
        if (!gone.isEmpty()) {
            selectionPyramid.fillRegion(gone, nullptr, f);
            selectionDirty.subtract(gone);
        }
    }
    selectionRect = next;
    selectionDirty.intersect(selectionRect);
    if (!selectionDirty.isEmpty()) {
        // Tiles of the mask and of the pyramid coincide only if the offset is a multiple of 64 on
        // both axes: 128 qualifies, 100 does not.
        if ((pos.x & 63) == 0 && (pos.y & 63) == 0)
            selectionDirty.alignToGrid(64, false);
        if (sel->Mask())
            selectionPyramid.setChannelRegion(selectionDirty, *sel->Mask(), kChSelection, pos);
    }
    selectionPyramid.emitUpdated();
    selectionDirty.clear();
}

void cSceneGraph::RefreshExtraDisplay()
{
    if (workingView != 2 && workingView != 3)
        return;
    const IRect previous = extraRect;
    const DataChannel* source = nullptr;
    if (workingView == 3) {
        if (!extraDirty.isEmpty()) {
            extraRect = selectionRect;
            source = selectionPyramid.levelCount() ? selectionPyramid.channel(kChSelection) : nullptr;
        }
    } else {
        cBaseNodeSG* n = FindNode(activeLayerId);
        const bool mask = workingChannels & channelBit(kChMask);
        BasicPlanePyramid* pyr = n ? (mask ? &n->maskPyramid : &n->contentPyramid) : nullptr;
        if (pyr && pyr->levelCount()) {
            const ChannelId id = mask ? kChMask : kChAlpha;
            BasicPlanePyramid::Level& l0 = pyr->level(0);
            const IRegion& d = l0.dirty.region(id);
            if (!d.isEmpty())
                extraDirty.unite(d);
            if (!extraDirty.isEmpty()) {
                extraRect = mask ? n->maskRect : n->contentRect;
                source = UpdatedLevelPlane(l0, extraDirty).channel(id);
            }
        } else {
            // Without a source the whole previous rectangle counts as gone: the block below clears
            // it, empties extraDirty again and sends the update.
            extraDirty = previous;
            extraRect = {};
        }
    }
    const PixelFormat f(channelBit(kChAlpha), kTypeU8);
    if (!previous.isEmpty()) {
        IRegion gone(previous);
        gone.subtract(extraRect);
        if (!gone.isEmpty()) {
            extraPyramid.fillRegion(gone, nullptr, f);
            extraDirty.subtract(gone);
            // If dirty area remains, the block below sends the update, so one refresh does not
            // notify twice.
            if (extraDirty.isEmpty())
                extraPyramid.emitUpdated();
        }
    }
    if (!extraDirty.isEmpty()) {
        extraDirty.intersect(extraRect);
        if (source && !extraDirty.isEmpty()) {
            extraDirty.alignToGrid(64, false);
            // Whichever channel is the source, it is stored as kChAlpha. The offset is zero
            // because the selection pyramid had the selection's position applied when it was
            // filled.
            extraPyramid.setChannelRegion(extraDirty, *source, kChAlpha, IPoint{0, 0});
        }
        extraDirty.clear();
        extraPyramid.emitUpdated();
    }
}

// ---- the job ----

void cSceneGraph::PrepareRequest()
{
    pendingRequest.document = document;
    // HasWork hands over fresh requests only, so a document that has already gone starts no new
    // run.
    pendingRequest.fresh = !document.isNull();
    pendingRequest.inlineRun = false;
    int level;
    // A forced level serves one request and is then forgotten. It is clamped because the pyramid
    // may have fewer levels than when it was set.
    if (forcedLevel >= 0) {
        level = std::min(forcedLevel, std::max(0, composite.levelCount() - 1));
        forcedLevel = -1;
    } else {
        level = ZoomLevel();
    }
    pendingRequest.level = level;
    IRect rect;
    if (viewport && composite.levelCount()) {
        const DRect v = viewport->VisibleImageRect(nullptr, true);
        const double area = v.right > v.left && v.bottom > v.top ? (v.right - v.left) * (v.bottom - v.top) : 0.0;
        const ISize s0 = composite.level(0).plane.size();
        // Rendering the visible part first is chosen when it covers at most half the image. For
        // 4000 x 3000, a view of 2000 x 1500 gets its own pass, while 3600 x 2500 does not.
        if (area <= 0.5 * double(s0.width) * double(s0.height))
            rect = snapTo64(v);
    }
    morePasses.store(false);
    const bool dirty = composite.levelCount() && composite.level(level).dirty.flags() != 0;
    int passes = dirty ? 1 : 0;
    if (!rect.isEmpty()) {
        if (dirty)
            passes = 2;
        else
            rect = {};
    }
    pendingRequest.rect = rect;
    pendingRequest.passes.store(passes);
}

void cSceneGraph::ApplyLocked(void*)
{
    // The request must be complete and the stop bits cleared before the thread is marked active,
    // or the job could start on old values.
    PrepareRequest();
    // Under the job mutex already: activate without taking it again.
    SetJobFlags(0);
    if (WorkThread* t = Thread())
        t->active.exchange(1);
}

bool cSceneGraph::HasWork()
{
    if (pendingRequest.passes.load() == -1)
        return false;
    // A prepared request is copied once. After that the answer depends on currentRequest alone,
    // whose passes value returns to -1 when the GUI or a stopped job ends it.
    if (pendingRequest.fresh) {
        currentRequest = pendingRequest;
        pendingRequest.fresh = false;
        pendingRequest.document = nullptr;
        return true;
    }
    return currentRequest.passes.load() != -1;
}

void cSceneGraph::DoWork()
{
    const bool inlineRun = currentRequest.inlineRun;
    const int L = currentRequest.level;
    auto report = [&](int code, const void* data) {
        if (inlineRun)
            SignalFromWorkThread(code, data);
        else
            EmitSignalToGUI(code, data);
    };
    // For a level that does not exist, the receiving side just ends the request, without
    // announcing a validation.
    if (L < 0 || L >= composite.levelCount()) {
        currentRequest.passes.store(0);
        report(0, nullptr);
        return;
    }
    PlanePyramid::Level& lev = composite.level(L);
    const PixelFormat F(lev.plane.channelSet(kIds), kTypeU8);
    const int passes = currentRequest.passes.load();
    IRect R = currentRequest.rect;
    int p = 0;
    bool ended = false;
    for (; p < passes; ++p) {
        if (JobFlags())
            break;
        if (lev.dirty.flags()) {
            Dirty D = lev.dirty;
            // Whole tiles of the level, however the changes were cut: an
            // incremental pass equals a fresh build bit for bit.
            WidenToTiles(D, lev.rect());
            IRegion U = D.unitedRegion();
            // The clearing below wipes all these channels, so each of them must be composited over
            // the united area, even if only one of them changed.
            D.add(lev.plane.channelSet(kIds), U);
            // D is the area to composite and D2 the area to take off the dirty record. With a
            // visible rectangle D also covers the margin the nodes ask for, while D2 stays at the
            // visible tiles, so the margin remains dirty for the next pass.
            Dirty D2 = D;
            if (!R.isEmpty()) {
                const IRect visible = tilesAtLevel(R, L, lev.rect());
                D2.intersect(visible);
                IRect grown = visible;
                for (auto& n : nodes)
                    n->ExpandRect(L, IRect(visible), grown);
                grown = IRect{grown.left & ~63, grown.top & ~63, (grown.right + 63) & ~63, (grown.bottom + 63) & ~63}
                            .intersected(lev.rect());
                D.intersect(grown);
                U.intersect(grown);
                // The restriction holds for one pass; the second pass takes everything that is
                // still dirty.
                R = {};
            }
            if (D.flags()) {
                // Nodes blend onto what is there, so old pixels are cleared first. Outside the
                // recorded content the plane is already empty.
                if (!levelContent[std::size_t(L)].isEmpty()) {
                    IRegion Z = U;
                    Z.intersect(levelContent[std::size_t(L)]);
                    if (!Z.isEmpty())
                        lev.plane.fill(Z, nullptr, F);
                }
                IRect B;
                int s = 0, first = 0;
                const int anchor = anchorIndex.load();
                // Starting at the anchor skips the nodes below it, and the anchor is then
                // composited as the first node. If it cannot serve this level and area,
                // compositing starts at node 0.
                if (anchor >= 0 && anchor < int(nodes.size()) && CanStartAt(nodes[std::size_t(anchor)].get(), L, D))
                    s = first = anchor;
                for (std::size_t i = std::size_t(s); i < nodes.size() && !JobFlags(); ++i)
                    nodes[i]->Composite(lev, D, int(i) == first, B, &jobFlags, &planePool, nullptr);
                if (JobFlags()) {
                    // A stopped pass leaves the nodes below the stop blended
                    // into the level while the area stays dirty: count it as
                    // content so that the next pass clears it before
                    // blending again, instead of blending over it.
                    const IRect written = U.bounds();
                    IRect& content = levelContent[std::size_t(L)];
                    if (!written.isEmpty())
                        content = content.isEmpty() ? written : content.united(written);
                } else if (B != levelContent[std::size_t(L)]) {
                    // Content that shrank leaves pixels outside the new bounds, even beyond the
                    // dirty area: going from 0..512 to 0..384 clears 384..512.
                    IRegion Z(levelContent[std::size_t(L)]);
                    Z.subtract(B);
                    if (!Z.isEmpty())
                        lev.plane.fill(Z, nullptr, F);
                    levelContent[std::size_t(L)] = B;
                }
            }
            if (JobFlags())
                break;
            // Only a completed pass reaches this point, so an interrupted area stays dirty and is
            // rendered again.
            SubtractRecord(lev.dirty, D2);
            if (std::mutex* m = inlineRun ? nullptr : Mutex()) {
                std::lock_guard<std::mutex> lock(*m);
                passRemaining = lev.dirty.unitedRegion();
            }
            // With two passes, code 1 is an interim report and code 2 matches passes, so the GUI
            // side finishes the request there and sets passes to -1. The report after the loop is
            // then skipped; it serves runs whose last pass found nothing dirty or that were
            // stopped.
            report(p + 1, &D);
            if (currentRequest.passes.load() == -1) {
                ended = true;
                break;
            }
        }
        if (JobFlags())
            break;
        morePasses.store(passes >= 2);
    }
    morePasses.store(false);
    if (ended || currentRequest.passes.load() == -1)
        return;
    // A job switched off drops its request without a final report. The level keeps its dirty
    // record, so a later request can continue from it.
    if (JobFlags() & kJobOff) {
        currentRequest.passes.store(-1);
        return;
    }
    // Setting passes to the number reached makes the report below count as final even after an
    // early stop, which is how an owed validation gets started.
    currentRequest.passes.store(p);
    report(p, nullptr);
    // An owed validation is served by the final report on the GUI side: the
    // count is never touched here.
}

// ---- reports on the GUI thread ----

void cSceneGraph::SignalFromWorkThread(int code, const void* userData)
{
    const int L = currentRequest.level;
    if (L < 0 || L >= composite.levelCount()) {
        currentRequest.passes.store(-1);
        return;
    }
    const PixelPlane& plane = composite.level(L).plane;
    auto showWhole = [&] {
        if (OutputDiffers()) {
            const PixelPlane& p0 = composite.level(0).plane;
            DataPyramid fresh(p0.pixelFormat(kIds), p0.size(), p0.profile());
            output.swap(fresh);
        }
        if (output.baseLevel() != L)
            output.setBaseLevel(L, false);
        output.assign(plane, IRegion(plane.rect()));
    };
    if (userData) {
        const auto& record = *static_cast<const Dirty*>(userData);
        // A partial copy is enough only if the output already shows this level in the same format;
        // otherwise its remaining pixels would not belong to this level.
        if (OutputDiffers() || output.baseLevel() != L)
            showWhole();
        else if (record.flags())
            output.assign(plane, record.unitedRegion());
        output.emitUpdated();
    }
    if (code != currentRequest.passes.load())
        return;
    if (OutputDiffers()) {
        showWhole();
    } else if (code == 0) {
        const int b = output.baseLevel();
        // The output shows a finer level than wanted. If that level is clean it can serve as the
        // source for L; if it is dirty, its pixels are outdated and the rendered level is copied
        // instead.
        if (b < L) {
            if (composite.level(b).dirty.flags())
                showWhole();
            else
                output.setBaseLevel(L, true);
        } else if (b > L) {
            showWhole();
        }
    }
    output.emitUpdated();
    // The document is taken out before the request is ended, because currentRequest may be
    // replaced from then on.
    const QPointer<const DocumentData> doc = currentRequest.document;
    currentRequest.passes.store(-1);
    if (deferredCount != 0) {
        deferredCount = 0;
        // The result is already out of date, so the graph goes back to kBuilt and asks for another
        // validation instead of announcing this one.
        state = kBuilt;
        validatePending = true;
        emit DeferredValidate();
        return;
    }
    EmitValidated(doc.data());
    if (!backdropRequests.empty() && L == 0)
        DeliverBackdrop(AnchorPlane(anchors[1].layerId, anchors[1].mode, kModeNow));
}

// ---- viewport ----

void cSceneGraph::ViewportZoomed(double imageZoom)
{
    if (state <= kUnbuilt || composite.levelCount() < 2 || OutputDiffers())
        return;
    double z = imageZoom;
    const int wanted = composite.levelForScale(z);
    // Lower numbers are finer levels. With level 2 shown, a zoom that wants level 1 needs
    // rendering, while one that wants level 3 does not.
    if (wanted >= output.baseLevel())
        return;
    const int level = backdropRequests.empty() ? wanted : 0;
    if (forcedLevel >= 0 && forcedLevel <= level)
        return;
    // The level is stored before the busy check, so that it is still there for the request
    // prepared after a deferral.
    forcedLevel = level;
    if (DeferIfBusy())
        return;
    asyncRender = true;
    RunLocked(nullptr);
}

void cSceneGraph::ViewportPanned()
{
    if (!morePasses.load() || !viewport || !asyncRender)
        return;
    const IRect v = snapTo64(viewport->VisibleImageRect(nullptr, true));
    bool meets = false;
    if (std::mutex* m = Mutex()) {
        std::lock_guard<std::mutex> lock(*m);
        const int L = currentRequest.level;
        // The job writes passRemaining under the same mutex. If the tiles now in view are already
        // rendered, the running request can go on undisturbed.
        meets = L >= 0 && L < composite.levelCount() &&
                passRemaining.intersects(tilesAtLevel(v, L, composite.level(L).rect()));
    }
    if (!meets || !IsBusy())
        return;
    // The stop is requested only when a validation is owed. The early final report then leads to
    // DeferredValidate, and the new request puts the tiles now in view first.
    if (DeferIfBusy())
        OrJobFlags(kJobStopAfterPass);
}

// ---- backdrop delivery ----

void cSceneGraph::DeliverBackdrop(const PixelPlane& plane)
{
    if (backdropRequests.empty())
        return;
    lastResampled.clear();
    const bool identity = std::abs(backdropScaleX - 1.0) <= 1e-6 && std::abs(backdropScaleY - 1.0) <= 1e-6 &&
                          std::abs(backdropAngle) <= 1e-6f;
    const PixelPlane* given = &plane;
    if (!identity) {
        IRegion wanted;
        for (const auto& r : backdropRequests)
            wanted.add(r.rect);
        // Only dirty parts that somebody asked for are resampled; the rest stays in
        // transformedDirty for a later delivery.
        IRegion R = transformedDirty;
        IntersectRegion(R, wanted);
        transformedDirty.subtract(R);
        // Destination to source: move back, turn back, scale back.
        const double a = -double(backdropAngle) * 0.017453292519943295;
        const double c = std::cos(a), s = std::sin(a);
        const double ox = backdropOffset.x, oy = backdropOffset.y;
        // Row vector times matrix: p' = p * M.
        Matrix3x3 m;
        // Example with angle 90, scale 2 and offset (10, 0): c is 0 and s is -1, so destination
        // (10, 20) maps to source (10, 0). Going forward, (10, 0) scales to (20, 0), turns to (0,
        // 20) and moves to (10, 20).
        m.m11 = c / backdropScaleX;
        m.m12 = s / backdropScaleY;
        m.m21 = -s / backdropScaleX;
        m.m22 = c / backdropScaleY;
        m.m31 = (-ox * c + oy * s) / backdropScaleX;
        m.m32 = (-ox * s - oy * c) / backdropScaleY;
        for (const IRect& r : R.rects()) {
            switch (transformedBackdrop.channelType()) {
            case kTypeU8: ResamplePlaneBicubic<uint8_t>(plane, transformedBackdrop, r, m); break;
            case kTypeU16: ResamplePlaneBicubic<uint16_t>(plane, transformedBackdrop, r, m); break;
            case kTypeFloat: ResamplePlaneBicubic<float>(plane, transformedBackdrop, r, m); break;
            default: continue;
            }
            lastResampled.add(r);
        }
        given = &transformedBackdrop;
    }
    std::vector<BackdropRequest> requests;
    // The list is emptied before the calls, so a callback may queue a new request without
    // disturbing this loop; it waits for the next delivery.
    requests.swap(backdropRequests);
    for (const auto& r : requests)
        if (r.callback)
            r.callback(*given, r.rect);
}

} // namespace Veltrin::Document::Detail
