#pragma once
// Turns a document's layer tree into the tree of render nodes: one node per
// layer, groups nested, each clipped run with its base in one clipping-mask
// node, inapplicable adjustments and empty groups without masks left out.
// Lists run bottom-most first.
#include "document/model/LayerVisitor.h"
#include "document/render/RenderNode.h"

namespace Veltrin::Document {

class cGroupLayerSG;

class BuildSceneGraph final : public LayerVisitor {
public:
    // list receives the top-level nodes; colourModel as colourModelOfSet.
    BuildSceneGraph(int colourModel, NodeList* list);
    ~BuildSceneGraph() override;

    void EnterGroup(const LayerGroup& group) override;
    void LeaveGroup(const LayerGroup& group) override;
    void VisitAdjust(const AdjustLayer& layer) override;
    void VisitRaster(const RasterLayer& layer) override;
    void VisitShapes(const ShapesLayer& shapes, const Layer& layer) override;
    void VisitText(const TextLayer& text, const Layer& layer) override;
    void VisitTextOnPath(const TextOnPathLayer& textOnPath, const Layer& layer) override;
    void VisitSmartObject(const SmartObjectLayer& layer) override;

    int colourModel;
    NodeList* nodeList;
    RefPtr<cGroupLayerSG> currentGroup;
    int clippedCount = 0;
    std::vector<std::pair<RefPtr<cGroupLayerSG>, int>> groupStack;

private:
    void Bind(cBaseNodeSG* node, const Layer& layer);
    template <class Node>
    void Append(const Layer& layer);
};

// The nodes of a document (empty below 1 by 1 pixel).
NodeList BuildNodes(const DocumentData& document);

} // namespace Veltrin::Document
