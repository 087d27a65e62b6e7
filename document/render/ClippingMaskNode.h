#pragma once
// A base layer and the run of layers clipped to it: drawn together into the
// node's level, given the base's alpha, blended with the base's settings.
#include "document/render/RenderNode.h"

namespace Veltrin::Document {

class cClippingMaskSG final : public cBaseNodeSG {
public:
    cClippingMaskSG(int parentId, int layerId, const Layer* baseLayer);
    ~cClippingMaskSG() override;

    cBaseNodeSG* FindNode(int layerId) override;
    void CommitLayer() override;
    void Rebind(const DocumentData& document) override;
    void Build(const DataStorage::PixelFormat& format, const ISize& size, const ProfilePtr& profile,
               cBaseNodeSG* previous, int orderShift) override;
    int Update(Dirty& changed, bool parentVisible, bool isFirst, bool* canStart) override;
    void ExpandRect(int level, const IRect& requested, IRect& area) override;
    void Composite(DataStorage::PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area, int* cancel,
                   DataStorage::PlanePool* pool, DataStorage::DataChannel* coverage) override;

    ptr_t base;
    NodeList clipped;
    int anchorClipped = -1;
};

} // namespace Veltrin::Document
