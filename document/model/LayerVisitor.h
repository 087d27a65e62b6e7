#pragma once
// Walks a layer tree with a double dispatch on the layer kind.
#include <cstdint>

namespace Veltrin::Document {

class Layer;
class LayerGroup;
class RasterLayer;
class AdjustLayer;
class ShapesLayer;
class TextLayer;
class TextOnPathLayer;
class SmartObjectLayer;

class LayerVisitor {
public:
    LayerVisitor(bool groupsOnEnter, bool forward) : groupsOnEnter(groupsOnEnter), forward(forward) {}
    virtual ~LayerVisitor() = default;

    // Calls VisitGroup when groups are visited on entering.
    virtual void EnterGroup(const LayerGroup& group);
    // Calls VisitGroup when groups are visited on leaving.
    virtual void LeaveGroup(const LayerGroup& group);
    // Each kind's slot forwards to VisitLayer, which does nothing.
    virtual void VisitGroup(const LayerGroup& group);
    virtual void VisitAdjust(const AdjustLayer& layer);
    virtual void VisitRaster(const RasterLayer& layer);
    // The vector kinds' layers come along as Layers too: the model knows
    // those classes only by name, so the default cannot convert them.
    virtual void VisitShapes(const ShapesLayer& shapes, const Layer& layer);
    virtual void VisitText(const TextLayer& text, const Layer& layer);
    virtual void VisitTextOnPath(const TextOnPathLayer& textOnPath, const Layer& layer);
    virtual void VisitSmartObject(const SmartObjectLayer& layer);
    virtual void VisitLayer(const Layer& layer);

    // Once true no further layer is entered.
    bool stop = false;
    // Groups visited pre-order (true) or post-order (false).
    bool groupsOnEnter;
    // Children walked first to last (true) or last to first.
    bool forward;
};

} // namespace Veltrin::Document
