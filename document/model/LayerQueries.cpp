/*
 * Answers questions about one layer and the groups above it in a single walk. TargetVisitor stops
 * the walk at the target, and the groups left on the way out then reach OnAncestor, where each
 * query gathers its result.
 */
#include "document/model/LayerQueries.h"

#include "document/model/LayerGroup.h"

namespace Veltrin::Document {

void FnMakeLayerId::VisitLayer(const Layer& layer)
{
    if (layer.Id() != 0)
        ids.push_back(layer.Id());
}

namespace Helpers {

void TargetVisitor::VisitLayer(const Layer& layer)
{
    if (!found) {
        if (layer.Id() == target) {
            found = true;
            stop = true;
            OnTarget(layer);
        }
        return;
    }
    // After the stop only groups are left, each an ancestor of the target.
    OnAncestor(static_cast<const LayerGroup&>(layer));
}

void FindParentVisitor::OnAncestor(const LayerGroup& group)
{
    // The first group left is the direct parent. The separate flag is needed because that group's
    // id may be 0.
    if (!recorded) {
        parentId = group.Id();
        recorded = true;
    }
}

void GetParentsToLayerVisitor::OnAncestor(const LayerGroup& group) { groups.push_back(&group); }

void CalcTotalVisible::OnTarget(const Layer& layer) { visible = layer.IsVisible(); }

void CalcTotalVisible::OnAncestor(const LayerGroup& group)
{
    // A group with id 0 is passed over, so its visibility has no effect on the result.
    if (group.Id() != 0 && !group.IsVisible())
        hiddenAbove = true;
}

void CalcTotalLocks::OnTarget(const Layer& layer) { ownLocks = layer.Locks(); }

void CalcTotalLocks::OnAncestor(const LayerGroup& group)
{
    if (group.Id() != 0)
        inheritedLocks |= group.Locks();
}

} // namespace Helpers
} // namespace Veltrin::Document
