/*
 * Names a new shapes layer and sends visitors to VisitShapes, their entry for this kind.
 */
#include "document/ShapesLayer.h"

#include "document/LayerVisitor.h"

namespace Veltrin::Document {

ShapesLayer::ShapesLayer() { setObjectName(QStringLiteral("ShapesLayer")); }

void ShapesLayer::Accept(LayerVisitor& visitor) const { visitor.VisitShapes(*this); }

} // namespace Veltrin::Document
