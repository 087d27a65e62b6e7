#pragma once
// The property panel of a text-on-path layer: the fill and stroke tabs over
// the text's holder. An edit hands the new records to the panel's layout
// cache, which lays the glyphs again only where that is needed, renders the
// plane and may move the layer to cover the outline's new margin; the old
// bounds and the newly painted area are invalidated.
#include "datastorage/PlanePool.h"
#include "document/vector/TextOnPathLayer.h"
#include "document/ui/FillStrokePanel.h"

namespace Veltrin::Document {

class TextOnPathLayerUI : public FillStrokePanel {
    Q_OBJECT
public:
    explicit TextOnPathLayerUI(TextOnPathLayer* layer);

protected:
    bool OpenEdit() override;
    const ShapeFill& HeldFill() const override { return holder_->fill; }
    const ShapeStroke& HeldStroke() const override { return holder_->stroke; }
    void ApplyEdit() override;

private:
    bool present_;
    TextOnPathLayer* edited_ = nullptr;
    TextOnPathLayerData* holder_ = nullptr;
    // Scratch planes and the layer's text cache ("TextOnPathLayerCache").
    DataStorage::PlanePool pool_;
};

} // namespace Veltrin::Document
