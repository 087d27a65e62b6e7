#pragma once
// A layer that holds an ordered list of child layers.
#include "document/model/Layer.h"

namespace Veltrin::Document {

class LayerGroup : public Layer {
    Q_OBJECT
public:
    LayerGroup();
    // A new node over the same children.
    LayerGroup(const LayerGroup& other) = default;
    Scriptable* Clone() const override { return new LayerGroup(*this); }

    int KindId() const override { return KindGroup; }
    uint32_t KindTraits() const override { return 0x00; }
    // Visible with channels and at least one child with visible content.
    bool HasVisibleContent() const override;
    // Groups have no pixels of their own.
    void UpdateExtent(const IRect* changed) const override;
    const ptr_t& FindLayer(uint32_t id) const override;
    ptr_t& FindLayerForChange(uint32_t id) override;
    // Enter, children in the visitor's direction while it has not stopped,
    // leave (also after a stop, so post-order visitors see the ancestors).
    void Accept(LayerVisitor& visitor) const override;

    const std::vector<ptr_t>& Children() const { return children_; }
    std::vector<ptr_t>& ChildrenForChange() { return children_; }
    // Placement 2 puts the layer after the anchor, anything else before it;
    // without anchor (0 or not a child) it goes first.
    void InsertChild(ptr_t layer, uint32_t anchorId, int placement);

private:
    std::vector<ptr_t> children_;
};

} // namespace Veltrin::Document
