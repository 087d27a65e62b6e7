/*
 * Places, moves and converts a layer whose paths, placement and rendered plane live in a holder
 * that snapshots may share, so edits go through HolderForChange().ForChange().
 * LayerTransformOfHolder derives the transform from placement, origin and path bounds;
 * RenderTransformed and ReOrigin update the origin and put the layer at it minus the stroke
 * margin. Translate keeps that distance by moving both alike. ReOrigin does not render, so the
 * plane is left as it was.
 */
#include "document/vector/ShapesLayer.h"

#include "document/model/DecomposeTransform.h"
#include "document/model/DocumentData.h"
#include "document/model/HolderPlaneFormat.h"
#include "document/model/LayerVisitor.h"
#include "document/base/PropertyPanels.h"

#include <cmath>

namespace Veltrin::Document {

using DataStorage::PixelPlane;
using DataStorage::PlanePool;

namespace {

constexpr double kEps = 9.999999974752427e-7;

bool nearly(double a, double b) { return std::fabs(a - b) <= kEps; }

// Only a rotation: scales 1, shears and perspective 0, each within eps.
bool rotatesOnly(const PlacementParams& p)
{
    return nearly(p.scaleX, 1) && nearly(p.scaleY, 1) && nearly(p.shearX, 0) && nearly(p.shearY, 0) &&
           nearly(p.perspX, 0) && nearly(p.perspY, 0);
}

DPoint topLeftThrough(const Matrix3x3& m, const DRect& r)
{
    // The corner (0, 0) need not stay top-left once rotated, so the bounds of the whole mapped
    // rectangle are taken.
    DRect box;
    MapRectBounds(m, r, box);
    return {box.left, box.top};
}

} // namespace

LayerTransform LayerTransformOfHolder(const ShapesLayer::sDataHolder& holder, PlanePool& pool)
{
    LayerTransform t;
    const DRect b = holder.paths ? holder.paths->BoundingRect(pool) : DRect();
    if (!b.isEmpty()) {
        t.SetParams(holder.placement);
        t.SetPlacement(holder.origin, DPoint{b.width(), b.height()});
    }
    return t;
}

ShapesLayer::ShapesLayer() { setObjectName(QStringLiteral("ShapesLayer")); }

void ShapesLayer::Accept(LayerVisitor& visitor) const { visitor.VisitShapes(*this, *this); }

LayerTransform ShapesLayer::Transform(RenderContext* context) const
{
    if (!Holder())
        return {};
    PlanePool local;
    return LayerTransformOfHolder(*Holder(), context ? *context : local);
}

void ShapesLayer::Translate(DPoint d)
{
    SetPosition(Position().x + d.x, Position().y + d.y);
    Invalidate();
    sDataHolder* h = HolderForChange().ForChange();
    if (!h)
        return;
    h->origin = {h->origin.x + d.x, h->origin.y + d.y};
    // The plane's pixels move with the layer, but a document-aligned gradient stays where it is,
    // so the shape now shows another part of it and needs new pixels.
    if (h->fill.mode == ShapeFill::GradientFill && !h->fill.alignWithLayer) {
        PlanePool pool;
        h->Render(documentSize_, pool, nullptr);
    }
}

void ShapesLayer::RenderTransformed(const Layer* source, const LayerTransform& X, ISize size, RenderContext* context,
                                    int, DataStorage::BaseProgressData*)
{
    if (X.size.x <= 0 || X.size.y <= 0)
        return;
    const auto* S = dynamic_cast<const ShapesLayer*>(source);
    if (!S || !S->Holder())
        return;
    PlanePool local;
    PlanePool& pool = context ? *context : local;
    // Keep the source holder alive and unchanged while this layer detaches
    // (the source may be this layer).
    const HolderPtr from = S->Holder();
    const LayerTransform T0 = LayerTransformOfHolder(*from, pool);

    Invalidate();
    sDataHolder* h = HolderForChange().ForChange();
    if (!h)
        return;

    // X's matrix preceded by a translation by minus X's position.
    const Matrix3x3& XM = X.matrix;
    // With row vectors this is a shift by -X.position, then XM. For a scale of 2 with position and
    // translation both (10, 20), m31 is 10 - 10 * 2 = -10, so x = 10 maps to 10 again: the
    // position stays fixed.
    Matrix3x3 A = XM;
    A.m31 = XM.m31 - X.position.x * XM.m11 - X.position.y * XM.m21;
    A.m32 = XM.m32 - X.position.x * XM.m12 - X.position.y * XM.m22;
    A.m33 = XM.m33 - X.position.x * XM.m13 - X.position.y * XM.m23;
    Matrix3x3 M = T0.matrix * A;

    // A render context may carry "DirectXForm" to take X's own placement;
    // it is only looked up, never created by this read.
    const int32_t* direct = pool.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, false);
    if (direct && direct[0] != 0) {
        h->placement = X.Params();
        M = X.matrix;
    } else if (rotatesOnly(X.Params())) {
        h->placement = from->placement;
        // A plain rotation adds to the angle, 30 + 45 = 75, and keeps the source's scales and
        // shears without passing them through a decomposition.
        h->placement.angle = from->placement.angle + X.angle;
    } else {
        // Decomposes about the shape's centre: the third row becomes the image of (hw, hh). For a
        // 100 x 50 shape merely shifted by (10, 20), that is (60, 45).
        Matrix3x3 moved = M;
        const double hw = T0.halfSize.x, hh = T0.halfSize.y;
        moved.m31 = hw * M.m11 + hh * M.m21 + M.m31;
        moved.m32 = hw * M.m12 + hh * M.m22 + M.m32;
        moved.m33 = hw * M.m13 + hh * M.m23 + M.m33;
        sDecomposedTransform d;
        DecomposeTransform(moved, d);
        h->placement = d.Params();
    }
    const DPoint o = topLeftThrough(M, DRect(0, 0, T0.size.x, T0.size.y));
    if (!(o == h->origin))
        h->origin = o;
    const float m = StrokeMargin(h->stroke);
    SetPosition(h->origin.x - m, h->origin.y - m);
    documentSize_ = size;
    h->Render(size, pool, nullptr);
    Invalidate();
}

void ShapesLayer::Validate(const DocumentData& document, int flags)
{
    Layer::Validate(document, flags);
    // Recorded before the early return, since Translate renders document-aligned gradients for
    // this size even when no conversion happens here.
    documentSize_ = document.Size();
    if ((flags & 1) || !Holder())
        return;
    PixelPlane fresh;
    if (!PlaneForDocument(Holder()->plane, document, fresh))
        return;
    // Snapshots that share the holder keep their plane: the swap goes into
    // a private copy.
    HolderForChange().ForChange()->plane.swap(fresh);
}

void ShapesLayer::ReOrigin(sDataHolder& holder, Layer& layer, const LayerTransform& T, PlanePool& pool)
{
    const float m = StrokeMargin(holder.stroke);
    const DRect b = holder.paths ? holder.paths->BoundingRect(pool) : DRect();
    if (b.isEmpty()) {
        holder.origin = {0, 0};
    } else {
        if (b.left != 0 || b.top != 0) {
            // Holder copies share the paths, so they are detached first; shifting shared paths
            // would move the shape of a snapshot too.
            holder.paths.Detach();
            holder.paths->Translate(-b.left, -b.top);
        }
        if (T.size.x <= 0 || T.size.y <= 0) {
            holder.origin = {b.left, b.top};
        } else {
            // b still holds the bounds from before the shift, which is the space T maps from. With
            // T a shift by (100, 50) and b starting at (-10, 0), the origin becomes (90, 50).
            const DPoint o = topLeftThrough(T.matrix, b);
            if (!(o == holder.origin))
                holder.origin = o;
        }
    }
    const DPoint wanted{holder.origin.x - m, holder.origin.y - m};
    if (!(wanted == layer.Position()))
        layer.SetPosition(wanted.x, wanted.y);
}

BaseAutomationUI* ShapesLayer::CreatePropertyUI(Layer* layer) { return MakePropertyPanel(KindShapes, *this, layer); }

} // namespace Veltrin::Document
