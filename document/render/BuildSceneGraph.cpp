/*
 * Walks a document's layer tree and produces the matching tree of render nodes. Layer visits
 * append to one working list, which EnterGroup and LeaveGroup exchange with the group node's child
 * list, so the same append code serves every depth. On leaving a group, the root included, runs of
 * clipped layers are folded into clipping mask nodes together with the layer they clip to. Enter
 * and leave calls must be strictly nested, as the group stack restores the parent's state.
 */
#include "document/render/BuildSceneGraph.h"

#include "document/model/AdjustLayer.h"
#include "document/model/DocumentData.h"
#include "document/model/LayerGroup.h"
#include "document/model/RasterLayer.h"
#include "document/vector/ShapesLayer.h"
#include "document/model/SmartObjectLayer.h"
#include "document/vector/TextLayer.h"
#include "document/vector/TextOnPathLayer.h"
#include "document/render/AdjustNode.h"
#include "document/render/ClippingMaskNode.h"
#include "document/render/GroupNode.h"
#include "document/render/NodeCompositing.h"
#include "document/render/PixelNodes.h"

namespace Veltrin::Document {

namespace {

bool isClipped(const Layer* layer) { return layer && (layer->Flags() & Layer::Clipped); }

int currentId(const RefPtr<cGroupLayerSG>& g) { return g ? g->layerId : 0; }

} // namespace

BuildSceneGraph::BuildSceneGraph(int colourModel, NodeList* list)
    : LayerVisitor(true, false), colourModel(colourModel), nodeList(list)
{}

BuildSceneGraph::~BuildSceneGraph()
{
    groupStack.clear();
    currentGroup.reset();
}

void BuildSceneGraph::Bind(cBaseNodeSG* node, const Layer& layer)
{
    cBaseNodeSG::ptr_t keep(node);
    if (isClipped(&layer))
        ++clippedCount;
    nodeList->push_back(keep);
}

template <class Node>
void BuildSceneGraph::Append(const Layer& layer)
{
    Bind(new Node(currentId(currentGroup), int(layer.Id()), &layer), layer);
}

void BuildSceneGraph::VisitRaster(const RasterLayer& l) { Append<cRasterLayerSG>(l); }
void BuildSceneGraph::VisitShapes(const ShapesLayer& l, const Layer&) { Append<cShapesLayerSG>(l); }
void BuildSceneGraph::VisitText(const TextLayer& l, const Layer&) { Append<cTextLayerSG>(l); }
void BuildSceneGraph::VisitTextOnPath(const TextOnPathLayer& l, const Layer&) { Append<cTextOnPathLayerSG>(l); }
void BuildSceneGraph::VisitSmartObject(const SmartObjectLayer& l) { Append<cSmartObjectSG>(l); }

void BuildSceneGraph::VisitAdjust(const AdjustLayer& layer)
{
    const AdjustmentFilter* f = FilterOf(&layer);
    // An adjustment without a usable filter for this colour model gets no node and is not counted
    // as clipped.
    if (!f || !f->AppliesTo(colourModel))
        return;
    Append<cAdjustLayerSG>(layer);
}

void BuildSceneGraph::EnterGroup(const LayerGroup& group)
{
    // The root gets no node of its own; its children form the top-level list with parent id 0.
    if (group.Id() == 0)
        return;
    RefPtr<cGroupLayerSG> node(new cGroupLayerSG(currentId(currentGroup), int(group.Id()), &group));
    if (isClipped(&group))
        ++clippedCount;
    // The saved count already includes this group if it is clipped, since it belongs to the
    // parent's list. Counting then restarts at zero for the children.
    groupStack.emplace_back(currentGroup, clippedCount);
    currentGroup = node;
    clippedCount = 0;
    nodeList->push_back(cBaseNodeSG::ptr_t(node.get()));
    // The swap parks the parent's list, this node at its end, in the node's children and leaves an
    // empty working list. LeaveGroup swaps them back.
    node->children.swap(*nodeList);
}

void BuildSceneGraph::LeaveGroup(const LayerGroup& group)
{
    NodeList& list = *nodeList;
    int n = int(list.size());
    // Scans from the top down. For A, B clipped, C clipped, D with a count of 2: D is skipped, n
    // becomes 3 and j stops at 0, so A is the base of B and C. The list ends as the clip node and
    // D, and the count drops by 3 - 0 - 1 = 2 to zero.
    while (n > 0 && clippedCount > 0) {
        if (!isClipped(list[std::size_t(n - 1)]->CurrentLayer())) {
            --n;
            continue;
        }
        int j = n - 2;
        while (j >= 0 && isClipped(list[std::size_t(j)]->CurrentLayer()))
            --j;
        // Clipped layers at the bottom have no base beneath them and stay ordinary nodes.
        if (j < 0)
            break;
        const cBaseNodeSG::ptr_t base = list[std::size_t(j)];
        const Layer* baseLayer = base->CurrentLayer();
        RefPtr<cClippingMaskSG> clip(
            new cClippingMaskSG(currentId(currentGroup), baseLayer ? int(baseLayer->Id()) : 0, baseLayer));
        clip->base = base;
        for (int k = j + 1; k < n; ++k)
            clip->clipped.push_back(list[std::size_t(k)]);
        list.erase(list.begin() + j + 1, list.begin() + n);
        list[std::size_t(j)] = cBaseNodeSG::ptr_t(clip.get());
        clippedCount -= n - j - 1;
        n = j;
    }
    if (group.Id() != 0 && currentGroup && int(group.Id()) == currentGroup->layerId) {
        RefPtr<cGroupLayerSG> node = currentGroup;
        node->children.swap(*nodeList);
        currentGroup = groupStack.back().first;
        clippedCount = groupStack.back().second;
        groupStack.pop_back();
        const bool hasMask = (group.Mask() && group.Mask()->width() > 0) || group.VectorMask();
        // After the swap the group's node is last in the parent's list, so pop_back removes
        // exactly it. An empty group with a mask or vector mask is kept.
        if (node->children.empty() && !hasMask && !nodeList->empty())
            nodeList->pop_back();
    }
}

NodeList BuildNodes(const DocumentData& document)
{
    NodeList list;
    const ISize s = document.Size();
    // A document without area or root yields an empty list.
    if (s.width < 1 || s.height < 1 || !document.Root())
        return list;
    BuildSceneGraph visitor(colourModelOfSet(document.WorkingChannels()), &list);
    visitor.stop = false;
    document.Root()->Accept(visitor);
    return list;
}

} // namespace Veltrin::Document
