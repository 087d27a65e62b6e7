#pragma once
// A layer that holds an adjustment of the layers below it.
#include "document/model/Layer.h"

namespace Veltrin::Document {

class AdjustLayer : public Layer {
    Q_OBJECT
public:
    using AdjustmentPtr = ScriptablePtr<Scriptable>;

    AdjustLayer();
    // Shares the adjustment.
    AdjustLayer(const AdjustLayer& other) = default;
    Scriptable* Clone() const override { return new AdjustLayer(*this); }
    // The adjustment's panel for this layer; none without an adjustment.
    BaseAutomationUI* CreatePropertyUI(Layer* layer) override;

    int KindId() const override { return KindAdjust; }
    uint32_t KindTraits() const override { return 0x00; }
    void UpdateExtent(const IRect* changed) const override;
    // Base steps; then an adjustment that does not work on the document's
    // colour model is adapted to it.
    void Validate(const DocumentData& document, int flags) override;
    void Accept(LayerVisitor& visitor) const override;

    const AdjustmentPtr& Adjustment() const { return adjustment_; }
    AdjustmentPtr& AdjustmentForChange() { return adjustment_; }

private:
    AdjustmentPtr adjustment_;
};

} // namespace Veltrin::Document
