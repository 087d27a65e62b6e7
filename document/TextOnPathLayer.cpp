#include "document/TextOnPathLayer.h"

#include "document/LayerVisitor.h"

namespace Veltrin::Document {

TextOnPathLayer::TextOnPathLayer() { setObjectName(QStringLiteral("TextOnPathLayer")); }

void TextOnPathLayer::Accept(LayerVisitor& visitor) const { visitor.VisitTextOnPath(*this); }

} // namespace Veltrin::Document
