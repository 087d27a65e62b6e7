/*
 * Collects the document rectangles of visible layers in one walk of the layer tree. Of sends the
 * visitor through the root group; layers arrive in VisitLayer, which places, clips and stores
 * them, while EnterGroup and LeaveGroup switch stop on and off around a group whose children are
 * to be skipped. Of then removes rectangles equal to the canvas.
 */
#include "document/model/LayersBounds.h"

#include "document/model/DocPath.h"
#include "document/model/DocumentData.h"
#include "document/model/LayerGroup.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::Document {

namespace {

// Floor rounds towards minus infinity, so -0.5 becomes -1, where a plain cast would give 0.
IRect placed(const IRect& r, DPoint at) { return r.translated(int(std::floor(at.x)), int(std::floor(at.y))); }

} // namespace

LayersBounds::LayersBounds(const ActiveLayers& leaveOut, bool clipToMasks)
    : LayerVisitor(true, true), leaveOut_(leaveOut.ids), clipToMasks_(clipToMasks)
{}

bool LayersBounds::leftOut(const Layer& layer) const
{
    return std::find(leaveOut_.begin(), leaveOut_.end(), layer.Id()) != leaveOut_.end();
}

void LayersBounds::EnterGroup(const LayerGroup& group)
{
    if (group.Id() == 0)
        return;
    if (group.HasVisibleContent() && !leftOut(group)) {
        VisitLayer(group);
        return;
    }
    // Its children are skipped until the group is left.
    hidden_ = &group;
    // stop is cleared only when this same group is left, so LeaveGroup must still be called for
    // it.
    stop = true;
}

void LayersBounds::LeaveGroup(const LayerGroup& group)
{
    if (hidden_ == &group) {
        hidden_ = nullptr;
        stop = false;
    }
}

void LayersBounds::VisitLayer(const Layer& layer)
{
    if (!layer.HasVisibleContent() || leftOut(layer))
        return;
    IRect r = layer.Bounds();
    if (r.isEmpty())
        return;
    r = placed(r, layer.Position());
    if (clipToMasks_) {
        IRect masks;
        if (layer.Mask())
            masks = masks.united(placed(layer.MaskBounds(), layer.MaskPosition()));
        if (const DocPath* path = layer.VectorMask().get(); path && path->Data())
            masks = masks.united(placed(path->RasterBounds(), path->Data()->position));
        // An empty union does not clip, so the layer then keeps its full extent.
        if (!masks.isEmpty()) {
            r = r.intersected(masks);
            if (r.isEmpty())
                return;
        }
    }
    rects.push_back({double(r.left), double(r.top), double(r.right), double(r.bottom)});
}

std::vector<DRect> LayersBounds::Of(const DocumentData& document, const ActiveLayers& leaveOut, bool clipToMasks)
{
    LayersBounds v(leaveOut, clipToMasks);
    if (document.Root())
        document.Root()->Accept(v);
    const ISize size = document.Size();
    const DRect canvas{0, 0, double(size.width), double(size.height)};
    // Only an exact match goes; a layer reaching past the canvas keeps its rectangle.
    std::erase(v.rects, canvas);
    return std::move(v.rects);
}

} // namespace Veltrin::Document
