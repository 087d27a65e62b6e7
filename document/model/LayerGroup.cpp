/*
 * Implements the tree side of the layer model: a group searches, walks and edits its list of
 * children, and recursion through the virtual Layer methods reaches nested groups. Lookups return
 * references to the slots in the child list, so a result holds only until that list changes. A
 * lookup for change also makes the groups on the path private.
 */
#include "document/model/LayerGroup.h"

#include "document/model/LayerVisitor.h"
#include "document/model/NullRef.h"

namespace Veltrin::Document {

LayerGroup::LayerGroup() { setObjectName(QStringLiteral("LayerGroup")); }

bool LayerGroup::HasVisibleContent() const
{
    if (!Layer::HasVisibleContent())
        return false;
    for (const ptr_t& child : children_)
        if (child && child->HasVisibleContent())
            return true;
    return false;
}

// Settling the empty rectangle clears NoPixels and ExtentDirty, so Bounds does not come back here
// until the group is invalidated.
void LayerGroup::UpdateExtent(const IRect*) const { SetExtent(IRect(), true); }

const Layer::ptr_t& LayerGroup::FindLayer(uint32_t id) const
{
    // Id 0 means no id here, so a child that carries it cannot be found.
    if (id == 0)
        return NullRef<ptr_t>();
    for (const ptr_t& child : children_) {
        if (!child)
            continue;
        if (child->Id() == id)
            return child;
        const ptr_t& found = child->FindLayer(id);
        if (found)
            return found;
    }
    return NullRef<ptr_t>();
}

Layer::ptr_t& LayerGroup::FindLayerForChange(uint32_t id)
{
    if (id == 0)
        return NullRef<ptr_t>();
    for (ptr_t& child : children_) {
        if (!child)
            continue;
        if (child->Id() == id)
            return child;
        // The const search comes first so that only groups leading to the target are detached;
        // siblings stay shared. The recursion has to follow Detach, because it hands out a slot
        // inside the private copy. The target's own slot is returned undetached.
        if (child->FindLayer(id)) {
            child.Detach();
            return child->FindLayerForChange(id);
        }
    }
    return NullRef<ptr_t>();
}

void LayerGroup::Accept(LayerVisitor& visitor) const
{
    if (visitor.stop)
        return;
    visitor.EnterGroup(*this);
    const auto visit = [&](const ptr_t& child) {
        // Tested before each child, so a stop raised deep inside one child also ends the loop at
        // this level and at those above.
        if (visitor.stop)
            return false;
        if (child)
            child->Accept(visitor);
        return true;
    };
    if (visitor.forward) {
        for (auto it = children_.begin(); it != children_.end() && visit(*it); ++it) {}
    } else {
        for (auto it = children_.rbegin(); it != children_.rend() && visit(*it); ++it) {}
    }
    visitor.LeaveGroup(*this);
}

void LayerGroup::InsertChild(ptr_t layer, uint32_t anchorId, int placement)
{
    std::size_t at = 0;
    if (anchorId != 0) {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (children_[i] && children_[i]->Id() == anchorId) {
                // With children 5, 6, 7 and anchor 6, placement 2 inserts at index 2, between 6
                // and 7; other values insert at index 1.
                at = placement == 2 ? i + 1 : i;
                break;
            }
        }
    }
    children_.insert(children_.begin() + std::ptrdiff_t(at), std::move(layer));
}

} // namespace Veltrin::Document
