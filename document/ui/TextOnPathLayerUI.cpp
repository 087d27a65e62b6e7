/*
 * Applies fill and stroke edits from the shared FillStrokePanel to a text-on-path layer. OpenEdit
 * detaches an editable layer and holder from the document, and ApplyEdit then writes the working
 * values into them and repaints.
 */
#include "document/ui/TextOnPathLayerUI.h"

#include "document/base/PropertyPanels.h"
#include "document/workspace/WorkSpace.h"

namespace Veltrin::Document {

namespace {

const bool textOnPathPanelRegistered =
    RegisterPropertyPanel(Layer::KindTextOnPath, [](Scriptable& object, Layer*) -> BaseAutomationUI* {
        return new TextOnPathLayerUI(static_cast<TextOnPathLayer*>(&object));
    });

} // namespace

// A null layer gives id 0 and leaves present_ false, so OpenEdit refuses before it touches the
// workspace.
TextOnPathLayerUI::TextOnPathLayerUI(TextOnPathLayer* layer)
    : FillStrokePanel(layer ? layer->Id() : 0), present_(layer && layer->Holder())
{}

bool TextOnPathLayerUI::OpenEdit()
{
    if (!present_)
        return false;
    DocumentData::ptr_t& doc = workspace_->DocumentForChange();
    return DetachForEdit(workspace_->TextOnPathLayerForChange(doc, int(layerId_), 4), edited_, holder_);
}

void TextOnPathLayerUI::ApplyEdit()
{
    const bool fillChanged = !(holder_->fill == workFill_);
    const bool strokeChanged = !(holder_->stroke == workStroke_);
    // Edits that end on the stored values stop here, without rendering again.
    if (!fillChanged && !strokeChanged)
        return;
    if (fillChanged)
        holder_->fill = workFill_;
    if (strokeChanged)
        holder_->stroke = workStroke_;
    TextOnPathLayerCache::Get(pool_).Sync(*holder_, Private::sTextOnPathLayerCache::SyncFillStroke, pool_);
    // Taken before UpdateContent, which can change the bounds, so that both the old and the new
    // area are invalidated.
    const IRegion before = Placed(IRegion(edited_->Bounds()), edited_->Position());
    IRegion painted;
    const DocumentData::ptr_t& doc = workspace_->Document();
    TextOnPathLayer::UpdateContent(*edited_, *holder_, doc ? doc->Size() : ISize{}, pool_, &painted);
    edited_->Invalidate(); // the plane changed: bounds and pixels settle anew
    InvalidateEdit(before, Placed(painted, edited_->Position()));
}

} // namespace Veltrin::Document
