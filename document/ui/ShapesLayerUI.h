#pragma once
// The property panel of a shapes layer: the fill and stroke tabs over the
// layer's holder. An edit renders the holder again at once and invalidates
// the layer's old bounds with the newly painted area; when the whole part of
// the stroke margin changes the content is re-based first, so the raster
// still covers the outline.
#include "datastorage/PlanePool.h"
#include "document/vector/ShapesLayer.h"
#include "document/ui/FillStrokePanel.h"

namespace Veltrin::Document {

class ShapesLayerUI : public FillStrokePanel {
    Q_OBJECT
public:
    explicit ShapesLayerUI(ShapesLayer* layer);

protected:
    bool OpenEdit() override;
    const ShapeFill& HeldFill() const override { return holder_->fill; }
    const ShapeStroke& HeldStroke() const override { return holder_->stroke; }
    void ApplyEdit() override;

private:
    // The holder the layer had when the panel was made: its placement is the
    // one a re-base keeps (the panel never changes paths or placement).
    ShapesLayer::HolderPtr initialHolder_;
    ShapesLayer* edited_ = nullptr;
    ShapesLayerData* holder_ = nullptr;
    DataStorage::PlanePool pool_;
};

} // namespace Veltrin::Document
