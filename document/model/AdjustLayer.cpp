/*
 * Passes panel requests to the held adjustment and visits to the visitor's adjustment case.
 */
#include "document/model/AdjustLayer.h"

#include "document/model/LayerVisitor.h"

namespace Veltrin::Document {

AdjustLayer::AdjustLayer() { setObjectName(QStringLiteral("AdjustLayer")); }

BaseAutomationUI* AdjustLayer::CreatePropertyUI(Layer* layer)
{
    return adjustment_ ? adjustment_->CreatePropertyUI(layer) : nullptr;
}

// The extent is set empty whatever changed, as the layer has no pixel area.
void AdjustLayer::UpdateExtent(const IRect*) const { SetExtent(IRect(), true); }

void AdjustLayer::Accept(LayerVisitor& visitor) const { visitor.VisitAdjust(*this); }

} // namespace Veltrin::Document
