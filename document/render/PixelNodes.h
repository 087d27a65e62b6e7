#pragma once
// Render nodes of the layers with pixels of their own (raster, text, shapes,
// text on a path, smart objects): the layer's pixels with masks, Dissolve
// and Blend If applied to a copy, blended into the parent's target.
#include "document/render/RenderNode.h"

namespace Veltrin::Document {

class cBaseRasterLayerSG : public cBaseNodeSG {
public:
    using cBaseNodeSG::cBaseNodeSG;

    void Build(const DataStorage::PixelFormat& format, const ISize& size, const ProfilePtr& profile,
               cBaseNodeSG* previous, int orderShift) override;
    int Update(Dirty& changed, bool parentVisible, bool isFirst, bool* canStart) override;
    void Composite(DataStorage::PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area, int* cancel,
                   DataStorage::PlanePool* pool, DataStorage::DataChannel* coverage) override;
};

// The kinds differ only in their kind code.
template <int K>
class tPixelNodeSG final : public cBaseRasterLayerSG {
public:
    tPixelNodeSG(int parentId, int layerId, const Layer* layer) : cBaseRasterLayerSG(K, parentId, layerId, layer) {}
};

using cRasterLayerSG = tPixelNodeSG<cBaseNodeSG::kRaster>;
using cTextLayerSG = tPixelNodeSG<cBaseNodeSG::kText>;
using cShapesLayerSG = tPixelNodeSG<cBaseNodeSG::kShapes>;
using cTextOnPathLayerSG = tPixelNodeSG<cBaseNodeSG::kTextOnPath>;
using cSmartObjectSG = tPixelNodeSG<cBaseNodeSG::kSmartObject>;

// Dissolve and Blend If on a node's own level over the stale areas; false
// when cancelled.
bool ApplyDissolveAndBlendIf(cBaseNodeSG& node, DataStorage::PixelPlane& own, const DataStorage::PixelPlane& target,
                             const IRegion& alphaArea, const IRegion& colourArea, int* cancel,
                             DataStorage::PlanePool* pool);
// Draws a node's own level onto the target over the dirty area within P,
// with the node's effects when it has visible ones (pixel and clipping use).
void BlendOwnLevel(cBaseNodeSG& node, DataStorage::PlanePyramid::Level& target,
                   const DataStorage::ChannelDirtyRegions& dirty, const IRect& P, int* cancel,
                   DataStorage::PlanePool* pool, DataStorage::DataChannel* coverage, bool effects, float amount,
                   bool ownOpacity, float coverageAmount);

} // namespace Veltrin::Document
