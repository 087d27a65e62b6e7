/*
 * Registers the panel for shapes layers during static initialisation. OpenEdit asks the workspace
 * for a layer it may change and passes edited_ and holder_ to DetachForEdit; ApplyEdit then copies
 * the working fill and stroke into that holder and renders it, so OpenEdit has to come first.
 */
#include "document/ui/ShapesLayerUI.h"

#include "document/base/PropertyPanels.h"
#include "document/workspace/WorkSpace.h"

namespace Veltrin::Document {

namespace {

const bool shapesPanelRegistered =
    RegisterPropertyPanel(Layer::KindShapes, [](Scriptable& object, Layer*) -> BaseAutomationUI* {
        return new ShapesLayerUI(static_cast<ShapesLayer*>(&object));
    });

} // namespace

ShapesLayerUI::ShapesLayerUI(ShapesLayer* layer)
    : FillStrokePanel(layer ? layer->Id() : 0), initialHolder_(layer ? layer->Holder() : ShapesLayer::HolderPtr())
{}

bool ShapesLayerUI::OpenEdit()
{
    if (!initialHolder_)
        return false;
    DocumentData::ptr_t& doc = workspace_->DocumentForChange();
    return DetachForEdit(workspace_->ShapesLayerForChange(doc, int(layerId_), 4), edited_, holder_);
}

void ShapesLayerUI::ApplyEdit()
{
    const bool fillChanged = !(holder_->fill == workFill_);
    const bool strokeChanged = !(holder_->stroke == workStroke_);
    if (!fillChanged && !strokeChanged)
        return;
    if (fillChanged)
        holder_->fill = workFill_;
    bool rebase = false;
    if (strokeChanged) {
        // Margins are compared as whole numbers: going from 2.2 to 2.9 gives 2 both times and
        // keeps the origin, while 2.9 to 3.1 re-bases.
        const int before = int(StrokeMargin(holder_->stroke));
        holder_->stroke = workStroke_;
        rebase = before != int(StrokeMargin(holder_->stroke));
    }
    // The old area is taken first, since re-basing and rendering can change the bounds and
    // position it is built from.
    IRegion area = Placed(IRegion(edited_->Bounds()), edited_->Position());
    if (rebase)
        ShapesLayer::ReOrigin(*holder_, *edited_, LayerTransformOfHolder(*initialHolder_, pool_), pool_);
    IRegion painted;
    const DocumentData::ptr_t& doc = workspace_->Document();
    holder_->Render(doc ? doc->Size() : ISize{}, pool_, &painted);
    edited_->Invalidate(); // the plane changed: bounds and pixels settle anew
    InvalidateEdit(area, Placed(painted, edited_->Position()));
}

} // namespace Veltrin::Document
