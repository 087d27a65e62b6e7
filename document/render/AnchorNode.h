#pragma once
// A node without a layer that keeps a copy of everything composited below it
// in its list: while only layers above change, compositing starts here.
#include "document/render/RenderNode.h"

namespace Veltrin::Document {

class cAnchorBgrSG final : public cBaseNodeSG {
public:
    cAnchorBgrSG(int parentId, int nodeId) : cBaseNodeSG(kAnchor, parentId, nodeId, nullptr) {}

    void Build(const DataStorage::PixelFormat& format, const ISize& size, const ProfilePtr& profile,
               cBaseNodeSG* previous, int orderShift) override;
    int Update(Dirty& changed, bool parentVisible, bool isFirst, bool* canStart) override;
    void TakeOver(cBaseNodeSG& other) override;
    void Composite(DataStorage::PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area, int* cancel,
                   DataStorage::PlanePool* pool, DataStorage::DataChannel* coverage) override;

    // Nothing below changed in the last update: the cache may be pasted.
    bool valid = false;
};

} // namespace Veltrin::Document
