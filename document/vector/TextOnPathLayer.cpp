/*
 * Keeps the plane and position of a text-on-path layer in step with its holder. Layout lives in a
 * cache inside the buffer pool: BringUpToDate refreshes it, and Sync marks the holder as changed
 * when something visible differs. UpdateContent acts on that mark by moving the layer and
 * rendering. RenderTransformed edits the holder first, syncs just the edited parts and then goes
 * through UpdateContent, while Translate moves path and layer without any layout.
 */
#include "document/vector/TextOnPathLayer.h"

#include "document/model/DocumentData.h"
#include "document/model/HolderPlaneFormat.h"
#include "document/model/LayerVisitor.h"
#include "document/vector/PlacedPathRender.h"
#include "document/base/PropertyPanels.h"

#include <cmath>

namespace Veltrin::Document {

using DataStorage::PixelPlane;
using DataStorage::PlanePool;

namespace {

constexpr double kEps = 1e-6;

// The plane begins one stroke margin above and left of the glyphs, leaving room for the stroke:
// origin (100, 50) with margin 3 gives (97, 47).
DPoint layerPositionFor(const Private::sTextOnPathLayerCache& c, const ShapeStroke& stroke)
{
    const float m = StrokeMargin(stroke);
    return {c.contentOrigin.x - m, c.contentOrigin.y - m};
}

} // namespace

void TextOnPathLayerData::Render(ISize document, PlanePool& pool, IRegion* changedArea)
{
    Private::sTextOnPathLayerCache& c = TextOnPathLayerCache::Get(pool);
    c.BringUpToDate(this, pool);
    RenderPlacedPath(pixels, pool, c.outline, c.bounds, PlacementParams(), c.contentOrigin, fill, stroke,
                     antialias == 1, document, changedArea);
}

TextOnPathLayer::TextOnPathLayer() { setObjectName(QStringLiteral("TextOnPathLayer")); }

void TextOnPathLayer::Accept(LayerVisitor& visitor) const { visitor.VisitTextOnPath(*this, *this); }

LayerTransform TextOnPathLayer::Transform(RenderContext* context) const
{
    LayerTransform t;
    // Without a context the cache is built in this temporary pool and dies with it, so each such
    // call lays the text out anew. The pool must outlive the reference c.
    PlanePool local;
    Private::sTextOnPathLayerCache& c = TextOnPathLayerCache::Get(context ? *context : local);
    c.BringUpToDate(Holder().get(), context ? *context : local);
    // Without a holder or with empty bounds the transform stays as default-constructed.
    if (Holder() && !c.bounds.isEmpty())
        t.SetPlacement(c.contentOrigin, DPoint{c.bounds.width(), c.bounds.height()});
    return t;
}

void TextOnPathLayer::Translate(DPoint d)
{
    // No pool reaches a move here, so no cache holds this layer's layout:
    // the path moves, and the layer with the plane as it is.
    if (!Holder() || !Holder()->textPath)
        return;
    sDataHolder* h = HolderForChange().ForChange();
    // Copied holders share the path, so it is detached before the move; otherwise the other
    // holders' text would move along.
    h->textPath.Detach();
    h->textPath->Translate(d.x, d.y);
    SetPosition(Position().x + d.x, Position().y + d.y);
}

void TextOnPathLayer::UpdateContent(Layer& layer, TextOnPathLayerData& holder, ISize document, PlanePool& pool,
                                    IRegion* changedArea)
{
    Private::sTextOnPathLayerCache& c = TextOnPathLayerCache::Get(pool);
    c.BringUpToDate(&holder, pool);
    if (holder.changed != 1)
        return;
    // Cleared only after BringUpToDate, which may set it. The second BringUpToDate inside Render
    // finds the same tag and skips Sync, so the mark stays clear.
    holder.changed = 0;
    const DPoint p = layerPositionFor(c, holder.stroke);
    if (!(p == layer.Position()))
        layer.SetPosition(p.x, p.y);
    holder.Render(document, pool, changedArea);
}

void TextOnPathLayer::RenderTransformed(const Layer* source, const LayerTransform& X, ISize size,
                                        RenderContext* context, int, DataStorage::BaseProgressData*)
{
    if (X.size.x <= 0 || X.size.y <= 0)
        return;
    const auto* S = dynamic_cast<const TextOnPathLayer*>(source);
    // Keep the source holder alive and unchanged while this layer detaches.
    const HolderPtr from = S ? S->Holder() : HolderPtr();
    Invalidate();
    sDataHolder* h = HolderForChange().ForChange();
    if (!h)
        return;
    PlanePool local;
    PlanePool& pool = context ? *context : local;

    int mask = 0;
    if (from && from->textPath) {
        // A layer without a path borrows the source's, and the Detach below gives it its own copy
        // before that is overwritten.
        if (!h->textPath)
            h->textPath = from->textPath;
        h->textPath.Detach();
        // Starts from the source's path, not from this layer's current one, so repeated calls with
        // an unchanged source do not pile up transforms.
        h->textPath->RenderTransformed(*from->textPath, X, pool);
        mask = Private::sTextOnPathLayerCache::SyncPath;
    }
    const double* dpi = pool.GetBuffer<double>(QStringLiteral("DPI"), 1, false);
    const double sourceDpi = from ? from->dpi.y : h->dpi.y;
    // The pool may name a target resolution; an absent or zero value leaves the holder's dpi
    // alone.
    if (dpi && *dpi != 0 && std::fabs(*dpi - sourceDpi) > kEps) {
        h->dpi = {*dpi, *dpi};
        mask |= Private::sTextOnPathLayerCache::SyncResolution;
    }
    Private::sTextOnPathLayerCache& c = TextOnPathLayerCache::Get(pool);
    // The point size follows the scale only when the pool holds a ResizeFont buffer; otherwise
    // just the path scales. Taking the absolute value keeps a pure flip (scaleY -1) from counting
    // as a resize.
    if (std::fabs(std::fabs(X.scaleY) - 1) > kEps && pool.findBuffer(QStringLiteral("ResizeFont"))) {
        // Rounds to the nearest whole size, at least 1: 12 points at scale 1.3 is 15.6 and becomes
        // 16.
        h->pointSize = std::max(1, int(std::floor(std::fabs(X.scaleY) * h->pointSize + 0.5)));
        // Has to run before UpdateContent, which would not notice edits to a holder whose tag the
        // cache already knows.
        c.Sync(*h, mask | Private::sTextOnPathLayerCache::SyncFont, pool);
        UpdateContent(*this, *h, size, pool, nullptr);
        return;
    }
    if (mask != 0) {
        c.Sync(*h, mask, pool);
        UpdateContent(*this, *h, size, pool, nullptr);
    }
}

void TextOnPathLayer::Validate(const DocumentData& document, int flags)
{
    Layer::Validate(document, flags);
    if ((flags & 1) || !Holder())
        return;
    if (Holder()->textPath)
        Holder()->textPath->TagThumbnails(document, false);
    // The replacement is prepared first and the holder detached only if one is needed, so a plane
    // that already fits leaves a shared holder shared.
    PixelPlane fresh;
    if (!PlaneForDocument(Holder()->pixels, document, fresh))
        return;
    // Snapshots that share the holder keep their plane.
    HolderForChange().ForChange()->pixels.swap(fresh);
}

BaseAutomationUI* TextOnPathLayer::CreatePropertyUI(Layer* layer)
{
    return MakePropertyPanel(KindTextOnPath, *this, layer);
}

} // namespace Veltrin::Document
