#pragma once
// What the WorkSpace uses of its scene graph: the render graph that turns the
// document into composited pyramids on a job thread of its own. The scene
// graph (cSceneGraph) implements this; the workspace's SceneGraphStandIn
// stands in until it does. The WorkSpace owns it and stops its job thread
// before deleting it.
#include "datastorage/ChannelTypes.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/Region.h"
#include "document/model/DocumentData.h"
#include "document/render/WorkJobContext.h"
#include "document/render/SceneViewport.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace Veltrin::Document {

class AbstractSceneGraph : public QObject, public WorkJobContext {
    Q_OBJECT
public:
    // Validated and up to date; 1: no graph built yet.
    static constexpr int kValidated = 4;
    static constexpr int kNoGraph = 1;

    // One queued thumbnail job.
    struct ThumbnailRequest {
        int kind = 0; // 0 content (id 0 the root), 1 mask, 2 vector mask, 3 selection, 4 path, 5 text path
        QPointer<const DocumentData> document;
        int id = 0;
    };

    AbstractSceneGraph() = default;
    ~AbstractSceneGraph() override = default;

    // ---- state read by the workspace ----
    virtual int State() const = 0;
    virtual DataStorage::ChannelSet WorkingChannels() const = 0;
    virtual bool ThumbnailsEnabled() const = 0;
    // 1 plain composite, 2 working-channel view, 3 another channel view.
    virtual int DisplayMode() const = 0;
    virtual int SchemeIndex() const = 0;
    virtual std::vector<ThumbnailRequest>& ThumbnailRequests() = 0;
    virtual const DataStorage::DataPyramid& Composite() const = 0;
    virtual const DataStorage::DataPyramid& SelectionOverlay() const = 0;
    virtual const DataStorage::DataPyramid& ChannelOverlay() const = 0;
    // Thumbnail sources: the root's level pyramid and each layer node's
    // content and mask pyramids; null when not rendered.
    virtual const DataStorage::DataPyramid* RootLevels() const = 0;
    virtual const DataStorage::DataPyramid* NodeContent(uint32_t layerId) const = 0;
    virtual const DataStorage::DataPyramid* NodeMask(uint32_t layerId) const = 0;
    virtual const DataStorage::DataPyramid* NavigatorImage() const = 0;
    // The viewports the graph renders for: its zoom picks the level, its
    // visible rectangle goes first.
    virtual void SetViewport(SceneViewport* viewport) = 0;
    virtual void SetNavigatorViewport(SceneViewport* viewport) = 0;

    // ---- operations ----
    // Stores the word masked with 0x3FFFE; a change schedules a validation.
    virtual bool ChangeWorkingChannels(int channels) = 0;
    virtual void SetDocument(DocumentData::ptr_t& document) = 0;
    // Mode 1 content, 2 tree rebuilt, 4 content of the 0x100000 variant, each
    // plus 8 when no emission follows; returns further change bits.
    virtual int UpdateDocument(DocumentData::ptr_t& document, int selectionId, const ActiveLayers& active,
                               int mode) = 0;
    virtual void SetActiveLayer(const Layer* layer, int mode, bool flag) = 0;
    // Returns change bits for the caller to emit.
    virtual int SetSelection(const Selection* selection) = 0;
    virtual void RebindLayer(uint32_t id, const Layer::ptr_t& layer, bool replaced, DocumentData::ptr_t& document,
                             int thumbnailFlags) = 0;
    virtual void RebindSelection(int id, const Selection::ptr_t& selection, bool replaced,
                                 DocumentData::ptr_t& document, int thumbnailFlags) = 0;
    virtual void InvalidateLayer(uint32_t id, DataStorage::ChannelSet channels) = 0;
    virtual void InvalidateRect(uint32_t id, DataStorage::ChannelSet channels, const IRect& rect) = 0;
    virtual void InvalidateRects(uint32_t id, DataStorage::ChannelSet channels, const IRegion& region) = 0;
    virtual void InvalidateSelection(int id) = 0;
    virtual void InvalidateSelectionRects(int id, const IRegion& region) = 0;
    virtual void UpdateLayerNode(uint32_t id, int code, DataStorage::ChannelSet channels) = 0;
    virtual void RefreshAllNodes() = 0;
    // Queues one job unless an equal one is queued (thumbnails enabled only).
    virtual void RequestThumbnail(int kind, const DocumentData* document, int id) = 0;
    // Flags: 2 content of a group, 4 content, 8 mask, 0x10 vector mask,
    // 0x20 document path.
    virtual void RequestThumbnails(const DocumentData* document, uint32_t layerId, int flags) = 0;
    // Drops the graph; returns whether a deferred validation was pending.
    virtual bool Reset() = 0;

public slots:
    virtual void Validate(int mode) = 0;
    virtual void ViewportPanned() = 0;
    virtual void ViewportZoomed(double zoom) = 0;
    virtual void SignalFromWorkThread(int code, const void* data) = 0;

signals:
    // On the GUI thread, after a validation of the document finished.
    void Validated(const Veltrin::Document::DocumentData* forDoc);
};

// The thumbnail queue of a scene graph: kinds by the RequestThumbnails flags,
// an equal queued request is not queued again.
class SceneGraphThumbnailQueue {
public:
    void Request(int kind, const DocumentData* document, int id);
    void RequestFlags(const DocumentData* document, uint32_t layerId, int flags);
    std::vector<AbstractSceneGraph::ThumbnailRequest>& Requests() { return requests_; }

private:
    std::vector<AbstractSceneGraph::ThumbnailRequest> requests_;
};

// The render graph (the render library's cSceneGraph).
std::unique_ptr<AbstractSceneGraph> MakeSceneGraph(int threadPriority, bool withThumbnails);

} // namespace Veltrin::Document
