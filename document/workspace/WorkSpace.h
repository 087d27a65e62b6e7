#pragma once
// The editing context of one document. Every change runs in a transaction:
// BeginTransaction remembers the snapshot, the for-change operations detach
// exactly the objects on the way to what they change, and CommitTransaction
// records the result as one history step unless nothing was detached.
// Changes are reported as one bit word (WorkSpaceChanges), accumulated inside
// a transaction and emitted once with the history change. It shows the
// document in the views of the image window through their interfaces
// (WorkSpaceViews.h), never through a widget.
#include "document/render/AbstractSceneGraph.h"
#include "document/model/ActiveLayers.h"
#include "document/workspace/BusyStack.h"
#include "document/model/DocumentData.h"
#include "document/model/RasterLayer.h"
#include "document/workspace/ThumbnailThread.h"
#include "document/workspace/UndoRedo.h"
#include "document/workspace/WorkSpaceFilter.h"
#include "document/workspace/WorkSpaceTool.h"
#include "document/workspace/WorkSpaceViews.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <set>

namespace Veltrin::Document {

class SmartObjectLayer;
struct SmartFilterEntry;

class WorkSpace : public QObject, public RefCounted<MultiThreadedLocks>, public Tagged {
    Q_OBJECT
public:
    using ptr_t = RefPtr<WorkSpace>;
    class sSOFsCache;

    // Change bits of WorkSpaceChanges.
    enum Change : uint32_t {
        DocumentUpdate = 0x1,
        DocumentRebuild = 0x2,
        ViewRefresh = 0x4,
        SelectionOverlay = 0x8,
        Reprepare = 0x10,
        HistoryChanged = 0x4000,
        HistoryNode = 0x8000,
        Committed = 0x10000,
        RolledBack = 0x20000,
        NewSnapshot = 0x40000,
        FilterEnded = 0x80000,
        UpdateMode4 = 0x100000,
        EmitNow = 0x200000,
        ApplyQuietly = 0x400000,
        Resolution = 0x1000000,
        Guides = 0x2000000,
    };

    // The scene graph defaults to the render graph; tests pass a recording one.
    WorkSpace(int threadPriority, bool withThumbnails, std::unique_ptr<AbstractSceneGraph> sceneGraph = nullptr);
    ~WorkSpace() override;

    // ---- document and history ----
    const DocumentData::ptr_t& Document() const { return document_; }
    const UndoRedoTree& History() const { return history_; }
    UndoRedoTree& HistoryForChange() { return history_; }
    AbstractSceneGraph* SceneGraph() const { return sceneGraph_.get(); }
    ThumbnailThread* Thumbnails() const { return thumbnails_.get(); }
    ActiveLayers& Active() { return active_; }
    int CleanTag() const { return cleanTag_; }
    const QString& Title() const { return title_; }
    bool HasLinkedSmartObjects() const { return hasLinkedSO_; }
    int PreviousSelectionId() const { return previousSelectionId_; }
    uint32_t PendingChanges() const { return pending_; }
    uint32_t ViewWord() const { return viewWord_; }
    int ViewChannels() const { return viewChannels_; }

    // ---- busy states ----
    int BusyState() const { return busy_.Effective(); }
    void PushBusyState(bool push, int state);

    // Exclusive GUI-thread work: pushes 9 while the effective state is 0 or 5
    // (enter), or takes a 9 away (leave); undone when it goes.
    class BusyScope {
    public:
        BusyScope(WorkSpace* workspace, bool enter);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        WorkSpace* ws_ = nullptr;
        bool pushed_ = false;
        bool removed_ = false;
    };

    // ---- transactions ----
    // flags: 0x20 merges with the previous step, the rest is the busy state
    // held meanwhile. Refused while one is open or without a document.
    bool BeginTransaction(const QString& name, const QString& icon, uint32_t flags);
    DocumentData::ptr_t& DocumentForChange();
    // The writable slot of the layer, every group on the way detached; the
    // null reference for an unknown id.
    Layer::ptr_t& LayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags);
    void RebindLayer(int id, const Layer::ptr_t& layer, bool replaced, DocumentData::ptr_t& doc, int thumbnailFlags);
    // The raster layer's plane for writing; a plane shared with older
    // snapshots is replaced by a copy first. Null for other ids.
    DataStorage::PixelPlane* LayerPixelsForChange(int layerId, int thumbnailFlags = 4);
    // Refused without an open transaction.
    bool CommitTransaction();
    bool RollbackTransaction();
    void EmitChanges(uint32_t flags);

    // ---- layer and selection operations ----
    // "Layer N" / "Group N" and "Selection N" with N one above the largest
    // number ending a name of that kind.
    QString NewLayerName(bool layer) const;
    QString NewSelectionName() const;
    // Adds the selection in front of the list; returns its id.
    int AddSelection(Selection::ptr_t selection, bool activate);
    // The selection's slot, detached; the null reference for id 0 or an id
    // not in the list.
    Selection::ptr_t& SelectionForChange(DocumentData::ptr_t& doc, int id, int thumbnailFlags);
    // The writable mask a selection-writing filter fills: the active (or
    // previous, or first unmarked) selection's, or a new selection's.
    DataStorage::DataChannel* ActiveSelectionMaskForChange(Selection*& out, bool activate, bool copyMarked);
    const Layer::ptr_t& RasterLayerRef(int layerId) const;
    const RasterLayer::PlanePtr& RasterPixels(int layerId) const;
    Layer::ptr_t& RasterLayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags);
    Layer::ptr_t& ShapesLayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags);
    Layer::ptr_t& TextOnPathLayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags);
    void UpdateLayerChannels(int layerId, int code);
    void UpdateLayerChannels(int layerId, int code, DataStorage::ChannelSet channels);
    void InvalidateLayerRect(int layerId, const IRect& rect, bool markLayer);
    void InvalidateLayerRect(int layerId, const IRect& rect, bool markLayer, DataStorage::ChannelSet channels);
    void InvalidateLayerRects(int layerId, const IRegion& region, bool markLayer);
    void InvalidateLayerRects(int layerId, const IRegion& region, bool markLayer, DataStorage::ChannelSet channels);
    void InvalidateSelectionRects(int selectionId, const IRegion& region, bool markDirty);
    DataStorage::ChannelSet WorkingChannels() const { return sceneGraph_->WorkingChannels(); }
    const DataStorage::DataPyramid& CompositeImage(int validateMode);

    // ---- history ----
    void SetDocuments(const DocumentList& list, const QString& title, bool markClean);
    void UseUndoPosition();
    void SetUndoLimit(int n);
    int CreateIsolationGroup(const QString& name, const QString& icon, const char* className, int kind);
    // A mode the history runs in while a filter edits (values <= 0 are
    // stored as -1, none); the filter sets it and gives the old one back.
    void SetHistoryMode(int mode) { historyMode_ = mode > 0 ? mode : -1; }
    int HistoryMode() const { return historyMode_; }
    // False, with nothing changed, when the group cannot be ended (then
    // 0x4001 is emitted for the views to resynchronise).
    bool EndIsolationGroup(int groupId, bool accept);

    // ---- filter ----
    // Makes the filter current (null: none): the old one is unbound, a
    // filter current on another workspace is taken from it, and the new one
    // is bound (a single active smart object is rasterized for it unless its
    // class says "NoSmartFilter").
    void SetFilter(const WorkSpaceFilter::ptr_t& filter);
    const WorkSpaceFilter::ptr_t& Filter() const { return filter_; }
    // 0 while the bound filter's run is open, 1 ended, 2 rolled back.
    int FilterOutcome() const { return filterOutcome_.load(); }
    // Installs the filter's proxy in the window (null: the window's filter
    // goes).
    void AttachFilterToWindow(WorkSpaceFilter* filter, WorkSpaceWindow* window);

    // ---- tool ----
    // Replaces the workspace tool (null: none); its view tool goes on the
    // bound window. A tool current on another workspace is taken from it.
    void SetTool(const WorkSpaceTool::ptr_t& tool);
    const WorkSpaceTool::ptr_t& Tool() const { return tool_; }

    // ---- image window and navigator (WorkSpaceViews.cpp) ----
    // The window the document is shown in, or null. Binding connects the
    // composite, channel and selection overlays to its master viewport, the
    // filter or tool, the guides, rulers and path outline; unbinding takes
    // all of it off again and gives the viewport back the user's schemes.
    void SetImageWindow(WorkSpaceWindow* window);
    WorkSpaceWindow* ImageWindow() const { return imageWindow_.get(); }
    void SetNavigator(WorkSpaceNavigator* navigator);
    WorkSpaceNavigator* GetNavigator() const { return navigator_.get(); }
    // While a filter is active the navigator keeps showing the document as
    // it was: one level of the composite, frozen.
    void FreezeNavigator(bool on);
    // The frozen image, or null.
    const DataStorage::DataPyramid* FrozenNavigatorImage() const { return frozen_.get(); }
    // Connects and styles the scene graph's channel overlay on the master
    // viewport; the overlay's black or white background overrides the
    // user's scheme 1 or 3 meanwhile.
    void UpdateChannelOverlay();
    // 0-5 as the scene graph chose; 4 none.
    int SchemeIndex() const { return schemeIndex_; }
    // The user's schemes, kept while an overlay overrides them.
    const SchemeStyle& UserSchemeStyle1() const { return userScheme1_; }
    const QColor& UserSchemeColor3() const { return userScheme3_; }
    // Draws the active path's outline and selected nodes, or clears them;
    // onlyIfChanged: nothing when the paths and nodes are those drawn.
    void UpdatePathDecoration(bool onlyIfChanged);
    // The outline on the bound window's master viewport, which makes it;
    // null without one.
    const WorkSpacePathOutline* PathOutline() const { return pathOutline_.get(); }
    // The window's rulers take the document's resolution.
    void UpdateResolution();
    void RefreshViewSources();
    // Makes sure the master viewport shows the composite (true) while a
    // filter previews into the document; false takes it off again only
    // when true had to connect it, so the window never loses the image it
    // showed before.
    void ShowComposite(bool on);
    void RefreshSelectionOverlay();

    // ---- smart-filter cache ----
    const RefPtr<sSOFsCache>& SmartFilterCache() const { return soCache_; }
    // Follows document changes: creates, adopts, adjusts or drops the cache
    // of the edited smart object and shows the edited step. index >= 0: a
    // commit inserted a filter there.
    void UpdateSmartFilterCache(bool drop, bool apply, int index);
    // Evaluate, then tell the scene graph and the thumbnails.
    bool EvaluateAndShow(sSOFsCache& cache, int target);

    // ---- guides ----
    // The document keeps its guide lines as text in its metadata; undo and
    // redo move them with the rest of the snapshot.
    bool HasGuides() const;
    // Appends the stored guides that read back; nothing without any.
    void ReadGuides(std::vector<Guide>& guides) const;
    // Stores the list (an empty one removes the text, and the section when
    // nothing else is left in it). Inside a transaction only.
    void SetGuidelines(const std::vector<Guide>& guides);
    // The guide list of the bound image window (null without one). The
    // window hands it over when it binds; the workspace then loads the
    // stored guides into it, reloads them on change bit Guides and gives it
    // the layers' snapping rectangles with every history change.
    WorkSpaceGuides* WindowGuides() const { return windowGuides_.get(); }
    void SetWindowGuides(WorkSpaceGuides* guides);
    // Hands the layers' rectangles (without those of leaveOut) to the
    // window's guide list.
    void UpdateSnapRects(const ActiveLayers& leaveOut);

    // ---- views and thumbnails ----
    void EnableThumbnails(bool on);
    void UpdateViewChannels(bool force);
    void ProcessThumbnailRequests(const DocumentData* forDoc);

    // Registers the document types with Qt's meta-type system once.
    static void RegisterMetaTypes();

public slots:
    // The bound filter's run ended outside an isolation group.
    void EmitRemove_NIG_Filter();
    // The interface scale changed: node markers keep their screen size.
    void Rescale();

signals:
    void WorkSpaceBusyChanged();
    void ThumbnailReady(int type, int id);
    void WorkSpaceChanges(int changes);

private slots:
    void SG_Validated(const Veltrin::Document::DocumentData* forDoc);
    void SignalFromThumbnailThread(int code, const void* userData);
    void ImageWindowEffectSchemeChanged(int effect);
    void ImageWindowSetBaseImage();
    void ImageWindowZoomed(double imageZoom);
    void ImageWindowMoved(const Veltrin::DPoint& imagePivot);
    void ImageWindowSized(const Veltrin::ISize& viewportSize);

private:
    void changeBusy(const std::function<void()>& change);
    bool requireTransaction() const;
    void applyDocumentSelection();
    void viewStep(uint32_t bits);
    static int updateMode(uint32_t bits);
    template <class T>
    Layer::ptr_t& typedLayerForChange(DocumentData::ptr_t& doc, int layerId, int thumbnailFlags);
    // Validates the document's layers, selections and paths, names unnamed
    // layers and (for the current one) queues missing thumbnails.
    void initValidations(DocumentData::ptr_t& doc, bool current);
    void markLayerDirty(int layerId, DataStorage::ChannelSet channels);
    // The commit's smart-filter step; returns the change word.
    uint32_t smartFilterCommitStep(bool& skipRefresh);
    // The edited filter takes the active selection as its mask (or loses
    // it); returns the change word.
    uint32_t swapEditedMask(SmartObjectLayer& so, SmartFilterEntry& record, sSOFsCache* cache, uint32_t changes);
    void clearRasterized(const DocumentData::ptr_t& doc);
    int singleActiveLayer() const;
    // ---- views ----
    void unbindImageWindow();
    void unbindNavigator();
    void windowDestroyed();
    void navigatorDestroyed();
    void restoreUserSchemes(WorkSpaceViewport* viewport);
    // The active path target's paths and placement, when one is drawn.
    struct PathView;
    bool activePathView(PathView& view, bool forDrawing) const;
    void placePathDecoration();
    WorkSpaceViewport* masterViewport() const;
    // The master viewport while it shows a base image, else null.
    WorkSpaceViewport* outlineViewport() const;
    // Prepared once, the tool's view tool goes on the window.
    void putToolOn(WorkSpaceWindow* window);

    DocumentData::ptr_t document_;
    int cleanTag_ = 0;
    int lastTag_ = 0;
    QString title_;
    bool hasLinkedSO_ = false;
    ActiveLayers active_;
    int previousSelectionId_ = 0;
    UndoRedoTree history_;
    int lastNodeId_ = 0;
    int historyMode_ = -1;
    bool compositeShownForFilter_ = false;
    BusyStack busy_;
    uint32_t pending_ = 0;
    uint32_t viewWord_ = 0;
    int viewChannels_ = 0;
    WorkSpaceFilter::ptr_t filter_;
    std::atomic<int> filterOutcome_{0};
    bool filterSwitch_ = false;
    WorkSpaceTool::ptr_t tool_;
    GuardedView<WorkSpaceWindow> imageWindow_;
    GuardedView<WorkSpaceNavigator> navigator_;
    // The viewports the scene graph was given: they go with their window or
    // navigator.
    GuardedView<WorkSpaceViewport> windowViewport_;
    GuardedView<WorkSpaceViewport> navigatorViewport_;
    std::unique_ptr<DataStorage::DataPyramid> frozen_;
    int schemeIndex_ = 4;
    SchemeStyle userScheme1_;
    QColor userScheme3_;
    std::unique_ptr<WorkSpacePathOutline> pathOutline_;
    // The interface scale the outline's markers are drawn at.
    double outlineScale_ = 1.0;
    // What the outline was last drawn from.
    DocPath::VPathsPtr drawnPaths_;
    std::map<int, std::set<int>> drawnNodes_;
    GuardedView<WorkSpaceGuides> windowGuides_;
    RefPtr<sSOFsCache> soCache_;
    std::unique_ptr<AbstractSceneGraph> sceneGraph_;
    std::unique_ptr<ThumbnailThread> thumbnails_;
};

} // namespace Veltrin::Document
