/*
 * Supplies the default behaviour of a layer tree walk: each kind's method forwards to VisitLayer,
 * so a subclass can override that one method for all kinds, or a single kind's method for special
 * treatment. A group reaches VisitGroup from just one of EnterGroup and LeaveGroup, as
 * groupsOnEnter decides.
 */
#include "document/model/LayerVisitor.h"

#include "document/model/AdjustLayer.h"
#include "document/model/LayerGroup.h"
#include "document/model/RasterLayer.h"
#include "document/model/SmartObjectLayer.h"

namespace Veltrin::Document {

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
void LayerVisitor::VisitShapes(const ShapesLayer&, const Layer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitText(const TextLayer&, const Layer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitTextOnPath(const TextOnPathLayer&, const Layer& layer) { VisitLayer(layer); }
void LayerVisitor::VisitSmartObject(const SmartObjectLayer& layer) { VisitLayer(layer); }
// Empty rather than pure, so a visitor that cares for one kind only need not override it.
void LayerVisitor::VisitLayer(const Layer&) {}

} // namespace Veltrin::Document
