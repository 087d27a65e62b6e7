/*
 * Default behaviour of a layer walk: the typed visits all forward to VisitLayer, which does
 * nothing, so a visitor overrides the kinds it needs, or VisitLayer to catch the rest.
 */
#include "document/LayerVisitor.h"

#include "document/AdjustLayer.h"
#include "document/LayerGroup.h"
#include "document/RasterLayer.h"
#include "document/ShapesLayer.h"
#include "document/SmartObjectLayer.h"
#include "document/TextLayer.h"
#include "document/TextOnPathLayer.h"

namespace Veltrin::Document {

// EnterGroup and LeaveGroup test groupsOnEnter in opposite ways, so a group gets one visit per
// pair; changing it between them would give two or none.
void LayerVisitor::EnterGroup(const LayerGroup& group)
{
    if (groupsOnEnter)
        VisitGroup(group);
}

void LayerVisitor::LeaveGroup(const LayerGroup& group)
{
    if (!groupsOnEnter)
        VisitGroup(group);
}

void LayerVisitor::VisitGroup(const LayerGroup& group) { VisitLayer(group); }
void LayerVisitor::VisitAdjust(const AdjustLayer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitRaster(const RasterLayer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitShapes(const ShapesLayer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitText(const TextLayer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitTextOnPath(const TextOnPathLayer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitSmartObject(const SmartObjectLayer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitLayer(const Layer&) {}

} // namespace Veltrin::Document
