/*
 * Declares a graph that renders no pixels: state queries answer from members, and the image
 * getters return empty pyramids or null. Users drive it with SetDocument and then Validate, while
 * the protected overrides serve the job. The two sides meet in posted_, which ApplyLocked fills
 * and HasWork empties, and in the SignalFromWorkThread slot, which takes the result back.
 */
#pragma once
// Stands in for the render graph until it exists: a job at the workspace's
// priority, the state, working channels and display mode 1, the thumbnail
// queue, and Validate reporting Validated through the job. Rendering
// operations only record their calls (Calls()), which tests read.
#include "document/render/AbstractSceneGraph.h"

#include <QStringList>

namespace Veltrin::Document {

class SceneGraphStandIn : public AbstractSceneGraph {
    Q_OBJECT
public:
    SceneGraphStandIn(int threadPriority, bool withThumbnails);
    ~SceneGraphStandIn() override;

    // "Name(arguments)" of every operation called, oldest first.
    QStringList& Calls() { return calls_; }
    // The document it was last given.
    const DocumentData::ptr_t& Document() const { return document_; }

    // kNoGraph at first and after Reset, 2 once Validate has posted a document or an update has
    // outdated the result, kValidated when the job has reported the document still held.
    int State() const override { return state_; }
    DataStorage::ChannelSet WorkingChannels() const override { return workingChannels_; }
    bool ThumbnailsEnabled() const override { return thumbnails_; }
    int DisplayMode() const override { return 1; }
    int SchemeIndex() const override { return 4; }
    // Hands out the queue's own vector for change, so a caller can take requests out; one left in
    // it keeps an equal new request from being added.
    std::vector<ThumbnailRequest>& ThumbnailRequests() override { return queue_.Requests(); }
    const DataStorage::DataPyramid& Composite() const override { return composite_; }
    const DataStorage::DataPyramid& SelectionOverlay() const override { return selectionOverlay_; }
    const DataStorage::DataPyramid& ChannelOverlay() const override { return channelOverlay_; }
    // Null here and in the three getters below, so callers must test the result, unlike the
    // references above, which lead to empty pyramids that live as long as this object.
    const DataStorage::DataPyramid* RootLevels() const override { return nullptr; }
    const DataStorage::DataPyramid* NodeContent(uint32_t) const override { return nullptr; }
    const DataStorage::DataPyramid* NodeMask(uint32_t) const override { return nullptr; }
    const DataStorage::DataPyramid* NavigatorImage() const override { return nullptr; }
    void SetViewport(SceneViewport* viewport) override
    {
        record(viewport ? QStringLiteral("SetViewport") : QStringLiteral("SetViewport(null)"));
    }
    void SetNavigatorViewport(SceneViewport* viewport) override
    {
        record(viewport ? QStringLiteral("SetNavigatorViewport") : QStringLiteral("SetNavigatorViewport(null)"));
    }

    bool ChangeWorkingChannels(int channels) override;
    void SetDocument(DocumentData::ptr_t& document) override;
    int UpdateDocument(DocumentData::ptr_t& document, int selectionId, const ActiveLayers& active, int mode) override;
    void SetActiveLayer(const Layer* layer, int mode, bool flag) override;
    int SetSelection(const Selection* selection) override;
    void RebindLayer(uint32_t id, const Layer::ptr_t& layer, bool replaced, DocumentData::ptr_t& document,
                     int thumbnailFlags) override;
    void RebindSelection(int id, const Selection::ptr_t& selection, bool replaced, DocumentData::ptr_t& document,
                         int thumbnailFlags) override;
    void InvalidateLayer(uint32_t id, DataStorage::ChannelSet channels) override;
    void InvalidateRect(uint32_t id, DataStorage::ChannelSet channels, const IRect& rect) override;
    void InvalidateRects(uint32_t id, DataStorage::ChannelSet channels, const IRegion& region) override;
    void InvalidateSelection(int id) override;
    void InvalidateSelectionRects(int id, const IRegion& region) override;
    void UpdateLayerNode(uint32_t id, int code, DataStorage::ChannelSet channels) override;
    void RefreshAllNodes() override;
    // Goes to the queue without a record in calls_, and is dropped when thumbnails are off.
    void RequestThumbnail(int kind, const DocumentData* document, int id) override;
    void RequestThumbnails(const DocumentData* document, uint32_t layerId, int flags) override;
    bool Reset() override;

public slots:
    void Validate(int mode) override;
    void ViewportPanned() override { record("ViewportPanned"); }
    void ViewportZoomed(double zoom) override { record(QStringLiteral("ViewportZoomed(%1)").arg(zoom)); }
    // Has to stay a slot with exactly these parameter types, because the constructor passes it to
    // StartThread as text, which the compiler does not check.
    void SignalFromWorkThread(int code, const void* data) override;

protected:
    void ApplyLocked(void* data) override;
    bool HasWork() override;
    void DoWork() override;

private:
    void record(const QString& call) { calls_.push_back(call); }

    int state_ = kNoGraph;
    // Zero counts as not yet chosen and makes SetDocument and UpdateDocument take the document's
    // channels. Reset keeps the value, so a set once chosen outlives its document.
    DataStorage::ChannelSet workingChannels_ = 0;
    bool thumbnails_ = false;
    // Set by Validate, cleared by a report from the job or by Reset, which returns the old value.
    bool validationPending_ = false;
    DocumentData::ptr_t document_;
    const Selection* selection_ = nullptr;
    SceneGraphThumbnailQueue queue_;
    // Empty, and three objects: a viewport takes each as a source of its own.
    DataStorage::DataPyramid composite_;
    DataStorage::DataPyramid selectionOverlay_;
    DataStorage::DataPyramid channelOverlay_;
    QStringList calls_;
    // Handed to the job under its mutex: the document to report as validated.
    const DocumentData* posted_ = nullptr;
    // The job's own copy, taken by HasWork, so that a new posting cannot change it before DoWork
    // reports it.
    const DocumentData* working_ = nullptr;
};

} // namespace Veltrin::Document
