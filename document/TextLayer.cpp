#include "document/TextLayer.h"

#include "document/LayerVisitor.h"

namespace Veltrin::Document {

TextLayer::TextLayer() { setObjectName(QStringLiteral("TextLayer")); }

void TextLayer::Accept(LayerVisitor& visitor) const { visitor.VisitText(*this); }

} // namespace Veltrin::Document
