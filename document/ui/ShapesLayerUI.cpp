#include "document/ui/ShapesLayerUI.h"

#include "document/WorkSpace.h"

#include <cmath>

namespace Veltrin::Document {

namespace {

// The region moved by the layer's whole-pixel position.
IRegion placed(const IRegion& r, DPoint position)
{
    const int dx = int(std::floor(position.x)), dy = int(std::floor(position.y));
    if (dx == 0 && dy == 0)
        return r;
    IRegion out;
    for (const IRect& rect : r.rects())
        out.add({rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
    return out;
}

} // namespace

BaseAutomationUI* ShapesLayer::CreatePropertyUI(Layer*) { return new ShapesLayerUI(this); }

ShapesLayerUI::ShapesLayerUI(ShapesLayer* layer)
    : FillStrokePanel(layer ? layer->Id() : 0), initialHolder_(layer ? layer->Holder() : ShapesLayer::HolderPtr())
{
}

bool ShapesLayerUI::OpenEdit()
{
    if (!initialHolder_)
        return false;
    DocumentData::ptr_t& doc = workspace_->DocumentForChange();
    Layer::ptr_t& slot = workspace_->ShapesLayerForChange(doc, int(layerId_), 4);
    if (!slot)
        return false;
    slot.Detach();
    edited_ = static_cast<ShapesLayer*>(slot.get());
    ShapesLayer::HolderPtr& holder = edited_->HolderForChange();
    if (!holder)
        return false;
    holder.Detach(); // snapshots that share the holder keep theirs
    holder_ = holder.get();
    workFill_ = holder_->fill;
    workStroke_ = holder_->stroke;
    return true;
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
        const int before = int(StrokeMargin(holder_->stroke));
        holder_->stroke = workStroke_;
        rebase = before != int(StrokeMargin(holder_->stroke));
    }
    IRegion area = placed(IRegion(edited_->Bounds()), edited_->Position());
    if (rebase)
        ShapesLayer::ReOrigin(*holder_, *edited_, LayerTransformOfHolder(*initialHolder_, pool_), pool_);
    IRegion painted;
    const DocumentData::ptr_t& doc = workspace_->Document();
    holder_->Render(doc ? doc->Size() : ISize{}, pool_, &painted);
    edited_->Invalidate(); // the plane changed: bounds and pixels settle anew
    painted = placed(painted, edited_->Position());
    if (!painted.isEmpty()) {
        if (area.isEmpty())
            area = painted;
        else
            for (const IRect& r : painted.rects())
                area.add(r);
    }
    workspace_->InvalidateLayerRects(int(layerId_), area, true);
    workspace_->EmitChanges(0x40);
}

} // namespace Veltrin::Document
