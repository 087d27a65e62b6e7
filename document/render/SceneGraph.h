#pragma once
// The render graph of a workspace's current document: one render node per
// stacking position, kept in step with the document, composited level by
// level into `composite` on the graph's job thread (coarse level and visible
// area first) or at once on the GUI thread when the finished full-resolution
// result is needed (Validate(2)). `output` shows the rendered level.
//
// Threads: the GUI thread builds, binds, invalidates and updates the nodes;
// the job thread composites them. The GUI changes the node list only while
// the job is idle (SetActive(false)), or under the job mutex after waiting for
// it (anchor nodes), or from inside a blocking report of the job.
#include "datastorage/PlanePool.h"
#include "datastorage/PlanePyramid.h"
#include "document/render/AbstractSceneGraph.h"
#include "document/render/AnchorNode.h"
#include "document/render/RenderNode.h"

#include <QPointer>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace Veltrin::Document::Detail {

class cSceneGraph : public AbstractSceneGraph {
    Q_OBJECT
public:
    using ChannelSet = DataStorage::ChannelSet;
    using PixelFormat = DataStorage::PixelFormat;
    using PixelPlane = DataStorage::PixelPlane;
    using ProfilePtr = PixelPlane::ProfilePtr;
    using Dirty = DataStorage::ChannelDirtyRegions;

    enum State : int { kEmpty = 0, kNoNodes = 1, kUnbuilt = 2, kBuilt = 3, kDone = 4 };
    // eSGValidationMode
    enum : int { kModeLevel0 = 0, kModeZoom = 1, kModeNow = 2 };
    // jobFlags bits
    enum : int { kJobOff = 1, kJobStopAfterPass = 2 };

    struct RenderRequest {
        // -1 none, 0 nothing to render, 1 one pass, 2 visible part first;
        // the GUI ends a request while the job reads it.
        std::atomic<int> passes{-1};
        int level = 0;
        IRect rect; // level-0 coordinates snapped to 64; empty: the whole level
        // Read on the GUI thread only; the job hands it on.
        QPointer<const DocumentData> document;
        // Not yet handed to the job (the document was alive when prepared).
        bool fresh = false;
        // Rendered inline on the GUI thread: reports are direct calls.
        bool inlineRun = false;

        RenderRequest() = default;
        RenderRequest(const RenderRequest& o) { *this = o; }
        RenderRequest& operator=(const RenderRequest& o)
        {
            passes.store(o.passes.load());
            level = o.level;
            rect = o.rect;
            document = o.document;
            fresh = o.fresh;
            inlineRun = o.inlineRun;
            return *this;
        }
    };
    struct Anchor {
        int mode = 1; // 0 composite, 1 the layer's own node, 2 backdrop below, 3 backdrop above
        int layerId = 0;
        cBaseNodeSG::ptr_t node;
    };
    struct BackdropRequest {
        std::function<void(const PixelPlane&, const IRect&)> callback;
        IRect rect;
    };

    cSceneGraph(unsigned priority, bool thumbnailsEnabled);
    ~cSceneGraph() override;

    // ---- the graph's own operations ----
    void ResetGraph();
    void BindDocument(const DocumentData::ptr_t& doc);
    int SyncDocument(const DocumentData::ptr_t& doc, int selectionId, const std::vector<uint32_t>& activeIds,
                     int kind);
    int SetSelectionObject(const Selection* sel);
    void RebindSelectionObject(int selectionId, const Selection* sel, bool replaced, const DocumentData::ptr_t& doc,
                               int thumbnailFlag);
    void InvalidateSelectionRegion(int selectionId, const IRegion& region);
    int SetActiveLayerObject(const Layer* layer, int activePart, bool moveAnchor);
    bool SetWorkingChannels(ChannelSet set);
    bool SelectWorkingChannels(ChannelSet set);
    int ExtraChannelDisplay() const;
    cBaseNodeSG* FindNode(int layerId) const;
    void AddLayerChannels(int layerId, int kind, ChannelSet set);
    void CommitLayers();
    void PlaceAnchor(int index, int layerId, int mode, NodeList& list);
    // Level-0 plane of an anchor (empty for id 0 or an unknown pair).
    const PixelPlane& AnchorPlane(int layerId, int mode, int vmode);
    void DeliverBackdrop(const PixelPlane& plane);
    PixelPlane& UpdatedLevelPlane(DataStorage::BasicPlanePyramid::Level& level, const IRegion& region);

    // ---- AbstractSceneGraph ----
    int State() const override { return state; }
    ChannelSet WorkingChannels() const override { return workingChannels; }
    bool ThumbnailsEnabled() const override { return thumbnailsEnabled; }
    int DisplayMode() const override { return workingView; }
    int SchemeIndex() const override { return ExtraChannelDisplay(); }
    std::vector<ThumbnailRequest>& ThumbnailRequests() override { return thumbnailQueue; }
    const DataStorage::DataPyramid& Composite() const override { return output; }
    const DataStorage::DataPyramid& SelectionOverlay() const override { return selectionPyramid; }
    const DataStorage::DataPyramid& ChannelOverlay() const override { return extraPyramid; }
    const DataStorage::DataPyramid* RootLevels() const override { return output.levelCount() ? &output : nullptr; }
    // Thumbnails are made from the layers themselves.
    const DataStorage::DataPyramid* NodeContent(uint32_t) const override { return nullptr; }
    const DataStorage::DataPyramid* NodeMask(uint32_t) const override { return nullptr; }
    const DataStorage::DataPyramid* NavigatorImage() const override
    {
        return spareOutput.levelCount() ? &spareOutput : nullptr;
    }
    void SetViewport(SceneViewport* v) override { viewport = v; }
    void SetNavigatorViewport(SceneViewport* v) override { secondViewport = v; }
    bool ChangeWorkingChannels(int channels) override { return SelectWorkingChannels(ChannelSet(channels)); }
    void SetDocument(DocumentData::ptr_t& doc) override { BindDocument(doc); }
    int UpdateDocument(DocumentData::ptr_t& doc, int selectionId, const ActiveLayers& active, int mode) override
    {
        return SyncDocument(doc, selectionId, active.ids, mode);
    }
    void SetActiveLayer(const Layer* layer, int mode, bool flag) override { SetActiveLayerObject(layer, mode, flag); }
    int SetSelection(const Selection* sel) override { return SetSelectionObject(sel); }
    void RebindLayer(uint32_t id, const Layer::ptr_t& layer, bool replaced, DocumentData::ptr_t& doc,
                     int flags) override;
    void RebindSelection(int id, const Selection::ptr_t& sel, bool replaced, DocumentData::ptr_t& doc,
                         int flags) override
    {
        RebindSelectionObject(id, sel.get(), replaced, doc, flags);
    }
    void InvalidateLayer(uint32_t id, ChannelSet channels) override;
    void InvalidateRect(uint32_t id, ChannelSet channels, const IRect& rect) override;
    void InvalidateRects(uint32_t id, ChannelSet channels, const IRegion& region) override;
    void InvalidateSelection(int id) override;
    void InvalidateSelectionRects(int id, const IRegion& region) override { InvalidateSelectionRegion(id, region); }
    void UpdateLayerNode(uint32_t id, int code, ChannelSet channels) override
    {
        AddLayerChannels(int(id), code, channels);
    }
    void RefreshAllNodes() override { CommitLayers(); }
    void RequestThumbnail(int kind, const DocumentData* doc, int id) override;
    void RequestThumbnails(const DocumentData* doc, uint32_t layerId, int flags) override;
    bool Reset() override;

    void SetActive(bool on) override;

public slots:
    void Validate(int vmode) override;
    void Validate() { Validate(kModeZoom); }
    void ViewportZoomed(double imageZoom) override;
    void ViewportPanned() override;
    void SignalFromWorkThread(int code, const void* userData) override;

signals:
    void DeferredValidate();

protected:
    void ApplyLocked(void* data) override;
    bool HasWork() override;
    void DoWork() override;

public:
    // ---- data (read by the workspace and tests) ----
    uint32_t builtSerial = 0;
    NodeList nodes;
    int activeLayerId = 0;
    QPointer<const Layer> activeLayer;
    ChannelSet workingChannels = 0;
    int workingView = 1;
    QPointer<const DocumentData> document;
    int state = kEmpty;
    bool validatePending = false;
    DataStorage::PlanePyramid composite;
    std::vector<IRect> levelContent;
    // Reset by Validate before it knows whether the job is busy; the job
    // reads it once per level (starting lower is only slower, never wrong).
    std::atomic<int> anchorIndex{-1};
    DataStorage::DataPyramid output;
    DataStorage::DataPyramid spareOutput;
    SceneViewport* viewport = nullptr;
    SceneViewport* secondViewport = nullptr;
    int selectionId = 0;
    QPointer<const Selection> selection;
    IRegion selectionDirty;
    IRect selectionRect;
    DataStorage::DataPyramid selectionPyramid;
    uint32_t validatedDocSerial = 0, validatedRootSerial = 0;
    int alphaDisplay = 4, maskDisplay = 0, selectionDisplay = 1;
    IRegion extraDirty;
    IRect extraRect;
    DataStorage::DataPyramid extraPyramid;
    // Read by the nodes between tiles while the GUI thread sets it: touched
    // only through the atomic helpers below.
    int jobFlags = 0;
    bool asyncRender = false;
    std::atomic<bool> morePasses{false};
    // Only the GUI thread reads and writes it.
    int deferredCount = 0;
    int forcedLevel = -1;
    RenderRequest pendingRequest, currentRequest;
    DataStorage::PlanePool planePool;
    bool thumbnailsEnabled = false;
    std::vector<ThumbnailRequest> thumbnailQueue;
    std::array<Anchor, 2> anchors;
    std::vector<BackdropRequest> backdropRequests;
    PixelPlane transformedBackdrop;
    IRegion transformedDirty;
    double backdropScaleX = 1.0, backdropScaleY = 1.0;
    float backdropAngle = 0.0f;
    IPoint backdropOffset{0, 0};
    // Rectangles resampled by the last DeliverBackdrop (tests read it).
    IRegion lastResampled;
    // What the running request's level still has dirty after each pass,
    // under the job mutex (the pan test reads it while a pass runs).
    IRegion passRemaining;

    int JobFlags() const { return __atomic_load_n(&jobFlags, __ATOMIC_SEQ_CST); }
    void SetJobFlags(int v) { __atomic_store_n(&jobFlags, v, __ATOMIC_SEQ_CST); }
    void OrJobFlags(int v) { __atomic_fetch_or(&jobFlags, v, __ATOMIC_SEQ_CST); }

private:
    void RequestValidation();
    // Busy job holding a request: a validation asked for now waits for its end.
    bool DeferIfBusy();
    int BuildNodes(const PixelFormat& format, ISize size, const ProfilePtr& profile, NodeList* previous);
    bool FormatChanged(const PixelFormat& format, ISize size, const ProfilePtr& profile) const;
    bool OutputDiffers() const;
    void MarkAllDirty();
    ChannelSet CompositeSet() const;
    int UpdateSelectionPyramid(ISize size, const Selection* previous);
    void DiffSelection(const Selection* previous);
    void ResetExtraPyramid();
    IRect ExtraPyramidRect() const;
    void QueueThumbnail(int kind, const DocumentData* doc, int layerId);
    void PrepareRequest();
    int ZoomLevel() const;
    void RefreshSelectionDisplay();
    void RefreshExtraDisplay();
    void EmitValidated(const DocumentData* doc);
    // WaitIdle from the GUI thread while reports of the job are delivered;
    // a Validate arriving meanwhile runs after the waiting operation.
    void WaitForJob();
    // The Validate held back during a wait, as one queued call.
    void PostQueuedValidate();

    int waitDepth_ = 0;
    bool validateQueued_ = false;
    int queuedMode_ = -1;
};

} // namespace Veltrin::Document::Detail

namespace Veltrin::Document {
using Detail::cSceneGraph;
} // namespace Veltrin::Document
