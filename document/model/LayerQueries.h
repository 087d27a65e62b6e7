#pragma once
// Query visitors over a layer tree, walked from the root group by the
// document's lookups. Groups are visited on leaving, so once the target is
// found they see exactly its ancestors, nearest first, ending with the root.
#include "document/model/LayerVisitor.h"

#include <cstdint>
#include <vector>

namespace Veltrin::Document {

class LayerGroup;

// Every non-zero id, pre-order.
class FnMakeLayerId : public LayerVisitor {
public:
    FnMakeLayerId() : LayerVisitor(true, true) {}
    void VisitLayer(const Layer& layer) override;
    std::vector<uint32_t> ids;
};

namespace Helpers {

// The base of the visitors that stop at one layer and then look at its
// ancestors.
class TargetVisitor : public LayerVisitor {
public:
    explicit TargetVisitor(uint32_t target) : LayerVisitor(false, true), target(target) {}
    void VisitLayer(const Layer& layer) override;
    uint32_t target;
    bool found = false;

protected:
    virtual void OnTarget(const Layer& layer) = 0;
    virtual void OnAncestor(const LayerGroup& group) = 0;
};

class FindParentVisitor : public TargetVisitor {
public:
    using TargetVisitor::TargetVisitor;
    uint32_t parentId = 0;
    bool recorded = false;

protected:
    void OnTarget(const Layer&) override {}
    void OnAncestor(const LayerGroup& group) override;
};

class GetParentsToLayerVisitor : public TargetVisitor {
public:
    using TargetVisitor::TargetVisitor;
    std::vector<const LayerGroup*> groups; // nearest first

protected:
    void OnTarget(const Layer&) override {}
    void OnAncestor(const LayerGroup& group) override;
};

class CalcTotalVisible : public TargetVisitor {
public:
    using TargetVisitor::TargetVisitor;
    bool visible = false;
    bool hiddenAbove = false;

protected:
    void OnTarget(const Layer& layer) override;
    void OnAncestor(const LayerGroup& group) override;
};

class CalcTotalLocks : public TargetVisitor {
public:
    using TargetVisitor::TargetVisitor;
    uint32_t ownLocks = 0;
    uint32_t inheritedLocks = 0;

protected:
    void OnTarget(const Layer& layer) override;
    void OnAncestor(const LayerGroup& group) override;
};

} // namespace Helpers
} // namespace Veltrin::Document
