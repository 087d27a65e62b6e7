#pragma once
// Render node of an adjustment layer: the backdrop copied into the node's
// level, processed by the layer's filter and blended back over the target.
#include "document/model/AdjustmentFilter.h"
#include "document/render/RenderNode.h"

namespace Veltrin::Document {

// The filter of an adjustment layer, null when it has none of this kind.
const AdjustmentFilter* FilterOf(const Layer* layer);

class cAdjustLayerSG final : public cBaseNodeSG {
public:
    cAdjustLayerSG(int parentId, int layerId, const Layer* layer) : cBaseNodeSG(kAdjust, parentId, layerId, layer) {}

    void Build(const DataStorage::PixelFormat& format, const ISize& size, const ProfilePtr& profile,
               cBaseNodeSG* previous, int orderShift) override;
    int Update(Dirty& changed, bool parentVisible, bool isFirst, bool* canStart) override;
    void TakeOver(cBaseNodeSG& other) override;
    void Composite(DataStorage::PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area, int* cancel,
                   DataStorage::PlanePool* pool, DataStorage::DataChannel* coverage) override;

    RefPtr<const AdjustmentFilter> filter;
    DataStorage::PlanePyramid workPyramid;
    DataStorage::PlanePool filterPool;
};

} // namespace Veltrin::Document
