/*
 * Declares a node that owns its child nodes and sends building, updating and drawing down to them.
 * Update sets the anchor child, and Composite lets drawing start there instead of at the bottom
 * when the level and record permit it.
 */
#pragma once
// Render node of a layer group: composites its children into its own level
// (isolated) or straight into the parent's target (pass through).
#include "document/render/RenderNode.h"

namespace Veltrin::Document {

class cGroupLayerSG final : public cBaseNodeSG {
public:
    cGroupLayerSG(int parentId, int layerId, const Layer* layer) : cBaseNodeSG(kGroup, parentId, layerId, layer) {}
    ~cGroupLayerSG() override;

    cBaseNodeSG* FindNode(int layerId) override;
    void AddChannels(ChannelSet channels, int changeKind) override;
    void CommitLayer() override;
    void Rebind(const DocumentData& document) override;
    void Build(const DataStorage::PixelFormat& format, const ISize& size, const ProfilePtr& profile,
               cBaseNodeSG* previous, int orderShift) override;
    int Update(Dirty& changed, bool parentVisible, bool isFirst, bool* canStart) override;
    void ExpandRect(int level, const IRect& requested, IRect& area) override;
    void Composite(DataStorage::PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area, int* cancel,
                   DataStorage::PlanePool* pool, DataStorage::DataChannel* coverage) override;

    // A group without a combiner counts as pass-through. The answer can change during Update,
    // which may install a Normal combiner.
    bool IsPassThrough() const { return !combiner || combiner->Mode() == LayerCombiner::kModePassThrough; }

    // Bottom-most first, which is also the drawing order.
    NodeList children;
    // Topmost child that Update found drawing may start at, or -1 for none.
    int anchorChild = -1;

private:
    // Index to start compositing the children at.
    int StartIndex(int level, const Dirty& record) const;
    // Draws from start upward; false means cancelled.
    bool CompositeChildren(DataStorage::PlanePyramid::Level& into, const Dirty& record, int start, bool firstFlagAt0,
                           IRect& painted, int* cancel, DataStorage::PlanePool* pool,
                           DataStorage::DataChannel* coverage);
};

} // namespace Veltrin::Document
