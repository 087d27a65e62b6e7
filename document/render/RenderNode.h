#pragma once
// Base of the scene graph's render nodes: one node per layer, caching the
// layer's pixels, masks and its own result as level pyramids and turning
// edits into dirty records. Built and updated on the thread that drives the
// graph, composited on its job thread, never both at once; no locks.
//
// Every rectangle a node records (pending, invalidations, reported changes)
// is in canvas coordinates; the caches read the layer at a rectangle minus
// the floored layer position (masks: minus the floored mask position).
#include "datastorage/ChannelDirtyRegions.h"
#include "datastorage/PlanePool.h"
#include "datastorage/PlanePyramid.h"
#include "document/model/Layer.h"
#include "document/render/DirtyRecords.h"
#include "document/render/RenderEffect.h"

#include <QPointer>

#include <array>
#include <vector>

namespace Veltrin::Document {

class DocumentData;

// A rectangle of level 0 at level L (right and bottom rounded up), and back.
IRect ScaleRectToLevel(const IRect& r, int level);
IRect ScaleRectToLevel0(const IRect& r, int level);
// Widens every group of a record to the 64 grid within a level's rectangle.
// Blending runs in tile blocks whose rounding may depend on where a piece
// starts: rendering whole tiles makes a level the same however its dirty
// areas were cut. Only for areas that are rendered again from scratch.
void WidenToTiles(DataStorage::ChannelDirtyRegions& record, const IRect& levelRect);
// The job's cancel word, read while the thread that owns it may set it.
inline bool Cancelled(const int* cancel) { return cancel && __atomic_load_n(cancel, __ATOMIC_RELAXED) != 0; }
// Rank of an effect type (-1 outside 0..11).
int EffectOrder(int type);
// A layer without a combiner blends as Normal at full opacity and fill.
const LayerCombiner& CombinerOrNormal(const LayerCombiner* combiner);
// The floored integer position of a layer or mask.
IPoint FlooredPosition(DPoint p);

// One effect of a layer inside a node, with the effect's rendered pyramid.
class cEffectNodeSG : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<cEffectNodeSG>;
    ~cEffectNodeSG() override = default;

    // Exchanges everything but effectType.
    void Swap(cEffectNodeSG& other) noexcept;

    int effectType = 0;
    int effectIndex = 0;
    DataStorage::PlanePyramid cache;
    bool hidden = false;
    RenderLayerEffect::ptr_t effect;
    LayerCombiner::ptr_t aux1;
    LayerCombiner::ptr_t aux2;
};

using EffectList = std::vector<cEffectNodeSG::ptr_t>;

// What the visible effects of a node need (cBaseNodeSG::EffectSummary).
struct EffectSummaryFlags {
    bool stage0 = false, stage1 = false, stage2 = false;
    bool unflagged = false, type7High = false, type7Low = false;
};

class cBaseNodeSG : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<cBaseNodeSG>;
    using ProfilePtr = DataStorage::PixelPlane::ProfilePtr;
    using ChannelSet = DataStorage::ChannelSet;
    using Dirty = DataStorage::ChannelDirtyRegions;

    enum Kind : int {
        kGroup = 0,
        kAdjust = 1,
        kRaster = 2,
        kText = 3,
        kShapes = 4,
        kTextOnPath = 5,
        kSmartObject = 6,
        kClippingMask = 7,
        kAnchor = 8,
    };
    // Change kinds of AddChannels.
    enum : int { kChangeComposite = -2, kChangeContent = -3, kChangeAll = -4 };
    static constexpr ChannelSet kNodeMask = 0x3FFFE;

    cBaseNodeSG(int kind, int parentId, int layerId, const Layer* layer);
    ~cBaseNodeSG() override;
    cBaseNodeSG(const cBaseNodeSG&) = delete;
    cBaseNodeSG& operator=(const cBaseNodeSG&) = delete;

    // ---- binding ----
    virtual cBaseNodeSG* FindNode(int layerId);
    virtual void CommitLayer();
    virtual void Rebind(const DocumentData& document);

    // ---- invalidation (canvas coordinates) ----
    bool InvalidateRect(ChannelSet channels, const IRect& rect);
    bool InvalidateRects(ChannelSet channels, const IRegion& region);
    virtual void AddChannels(ChannelSet channels, int changeKind);

    // ---- building and updating ----
    // previous: the node of the same layer in the graph being replaced, this
    // node when the graph is only refreshed, or null.
    virtual void Build(const DataStorage::PixelFormat& format, const ISize& size, const ProfilePtr& profile,
                       cBaseNodeSG* previous, int orderShift) = 0;
    // Returns the number of effect records that are not hidden.
    virtual int Update(Dirty& changed, bool parentVisible, bool isFirst, bool* canStart) = 0;
    virtual void TakeOver(cBaseNodeSG& other);
    virtual void UpdateMasks(Dirty& changes);
    virtual void UpdateContent(const DataStorage::PixelPlane& pixels, Dirty& changes);

    // ---- compositing (job thread) ----
    virtual void ExpandRect(int level, const IRect& requested, IRect& area);
    virtual void Composite(DataStorage::PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area,
                           int* cancel, DataStorage::PlanePool* pool, DataStorage::DataChannel* coverage) = 0;

    // ---- shared steps ----
    ChannelSet NodeChannels() const;
    void MarkAllPending();
    void BuildFresh(const DataStorage::PixelFormat& format, const ISize& size, const ProfilePtr& profile);
    void BuildEffects(const DataStorage::PixelFormat& format, const ISize& size, const ProfilePtr& profile,
                      cBaseNodeSG* previous);
    static void CollectEffects(const Layer* layer, int stage, EffectList& list);
    // -1 nothing recorded, 1 mask areas recorded and stopped, 0 ran through.
    int DiffLayer(cBaseNodeSG& previous, bool moved);
    // 1 rebuilt, -1 profile replaced, 0 unchanged.
    static int EnsureBasicPyramid(DataStorage::BasicPlanePyramid& pyramid, const DataStorage::PixelFormat& format,
                                  const ISize& size, const ProfilePtr& profile);
    int UpdateCommon(Dirty& changed, Dirty& changes, bool parentVisible);
    bool EffectSummary(EffectSummaryFlags* summary) const;
    void CompositeCommon(DataStorage::PlanePyramid::Level& target, const Dirty& dirty, const IRect& area, int* cancel,
                         DataStorage::PlanePool* pool, DataStorage::DataChannel* coverage);
    void CompositeEffects(int stage, int selector, int level, DataStorage::PixelPlane& target, const Dirty& dirty,
                          const IRect& area, int* cancel, DataStorage::PlanePool* pool,
                          const DataStorage::PixelPlane& backdrop, const DataStorage::DataChannel* mask,
                          DataStorage::DataChannel* coverage);

    // The layer the node is bound to now, null when gone.
    const Layer* CurrentLayer() const { return currentLayer.data(); }
    const Layer* PreviousLayer() const { return previousLayer.data(); }
    ISize BaseSize() const;

    // ---- data (read by the scene graph, the kinds and tests) ----
    int kind;
    int parentId;
    int layerId;
    QPointer<const Layer> previousLayer;
    QPointer<const Layer> currentLayer;
    DataStorage::PlanePyramid pyramid;
    std::array<EffectList, 3> effects;
    IRegion extraArea;
    Dirty pending;
    ChannelSet changedAll = 0;
    ChannelSet changedComposite = 0;
    ChannelSet changedContent = 0;
    bool visible = true;
    bool effectsHidden = false;
    DataStorage::BasicPlanePyramid maskPyramid;
    IRect maskRect;
    DataStorage::BasicPlanePyramid vectorMaskPyramid;
    IRect vectorMaskRect;
    DataStorage::BasicPlanePyramid contentPyramid;
    IRect contentRect;
    ChannelSet blendChannels = 0;
    bool useMask = false;
    bool useVectorMask = false;
    LayerCombiner::ptr_t combiner;
    LayerCombinerFilter::ptr_t blendIf;

protected:
    // The blend settings of the bound layer (combiner, active Blend If,
    // blend channels and mask switches).
    void TakeBlendSettings();
    // The old version of the layer for a build against previous.
    const Layer* OldLayerFor(cBaseNodeSG& previous) const;
    // Level L of the mask caches (masks multiplied into alpha over a region):
    // returns false when no used mask has a non-empty rectangle at L.
    bool ApplyMasks(int level, const IRegion& area, DataStorage::DataChannel& out,
                    const DataStorage::DataChannel& alpha, IRect* painted);
    // With an active Blend If, changes below the node within contentRect are
    // changes of the node.
    void TakeBlendIfBackdrop(const Dirty& below, Dirty& changes) const;
};

using NodeList = std::vector<cBaseNodeSG::ptr_t>;

// The index in a previous list of the first node with the node's layer id,
// when it is also of the node's kind; -1 otherwise.
int FindCounterpart(const NodeList& previous, const cBaseNodeSG& node);

} // namespace Veltrin::Document
