#pragma once
// The rectangles guides snap to: the placed extent of every visible layer
// (clipped to its masks when asked), groups hiding what they hold when they
// show nothing, and none covering the whole canvas.
#include "document/model/ActiveLayers.h"
#include "document/model/LayerVisitor.h"
#include "kernel/Matrix3x3.h"

#include <vector>

namespace Veltrin::Document {

class DocumentData;

class LayersBounds : public LayerVisitor {
public:
    // Layers whose ids the record holds are left out.
    LayersBounds(const ActiveLayers& leaveOut, bool clipToMasks);

    void EnterGroup(const LayerGroup& group) override;
    void LeaveGroup(const LayerGroup& group) override;
    void VisitLayer(const Layer& layer) override;

    // The rectangles of the document's layers, whole-canvas ones removed.
    static std::vector<DRect> Of(const DocumentData& document, const ActiveLayers& leaveOut, bool clipToMasks);

    std::vector<DRect> rects;

private:
    bool leftOut(const Layer& layer) const;

    std::vector<uint32_t> leaveOut_;
    bool clipToMasks_ = true;
    // The group whose children are skipped, until it is left.
    const LayerGroup* hidden_ = nullptr;
};

} // namespace Veltrin::Document
