/*
 * Works out the geometry of a text layer: the size of its box, the bounds of that box once bent by
 * the warp, and where both lie on the canvas. UpdateWarpedBox stores the bent outline and its
 * bounds, and the size, origin and warper methods read them, so it has to run after a change of
 * box, text or warp and before those methods. The holder's position marks the box's origin while
 * the layer's own marks the content's top-left, and edits keep the two in step. RenderTransformed
 * derives both positions and the placement from a transform, then has the holder redraw its plane.
 */
#include "document/vector/TextLayer.h"

#include "document/model/DecomposeTransform.h"
#include "document/model/DocumentData.h"
#include "document/model/HolderPlaneFormat.h"
#include "document/model/LayerVisitor.h"

#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace Veltrin::Document {

using DataStorage::PixelPlane;
using DataStorage::PlanePool;

namespace {

constexpr double kMaxContent = 16000;
// 72 dots per inch over 0.0254 m per inch gives about 2834.6, which the constructor rounds to 2835
// because QImage stores whole dots per metre.
constexpr double kDotsPerMetre72 = 72 / 0.0254;

// Turns origin and size into edges: x 10, y 20, width 30, height 40 becomes 10, 20, 40, 60.
DRect boundsOf(const QRectF& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// Lays the document out on device from scratch.
void layOutOn(QTextDocument& document, QImage& device)
{
    document.documentLayout()->setPaintDevice(&device);
    // Setting the option to its own value makes Qt lay out the whole text again, now with the
    // device's resolution; a new paint device alone would leave existing lines as they were.
    if (!document.isEmpty())
        document.setDefaultTextOption(document.defaultTextOption());
}

} // namespace

LayerTransform PlacedTransform(const PlacementParams& placement, DPoint position, DPoint size)
{
    LayerTransform t;
    t.SetParams(placement);
    t.SetPlacement(position, size);
    return t;
}

TextLayerData::TextLayerData() : layoutDevice(1, 1, QImage::Format_Mono), document(new QTextDocument)
{
    layoutDevice.setDotsPerMeterX(int(std::lround(kDotsPerMetre72)));
    layoutDevice.setDotsPerMeterY(int(std::lround(kDotsPerMetre72)));
    document->setUndoRedoEnabled(false);
    layOutOn(*document, layoutDevice);
    UpdateWarpedBox();
}

TextLayerData::TextLayerData(const TextLayerData& o)
    : Layer::base_data_holder_t(o), reserved0(o.reserved0), antialias(o.antialias), boxSize(o.boxSize),
      reserved1(o.reserved1), layoutDevice(o.layoutDevice),
      document(o.document ? o.document->clone(nullptr) : nullptr), placement(o.placement), position(o.position),
      warp(o.warp), warpedOutline(o.warpedOutline), warpedBounds(o.warpedBounds), pixels(o.pixels)
{
    if (!document)
        return;
    // Undo stays off during the new layout, then takes the source's setting.
    document->setUndoRedoEnabled(false);
    layOutOn(*document, layoutDevice);
    document->setUndoRedoEnabled(o.document->isUndoRedoEnabled());
}

TextLayerData::~TextLayerData() = default;

DPoint TextLayerData::BoxSize() const
{
    // One side at or below zero is enough to leave the fixed box: 200 x 0 yields the document's
    // size on both sides.
    if (BoxFixed() || !document)
        return boxSize;
    const QSizeF s = document->size();
    return {s.width(), s.height()};
}

DPoint TextLayerData::ContentSize() const
{
    DPoint s = BoxSize();
    // Warped bounds count only for a box with area. Each side is then capped by itself, so 20000 x
    // 300 becomes 16000 x 300.
    if (warp.IsActive() && s.x > 0 && s.y > 0)
        s = {warpedBounds.width(), warpedBounds.height()};
    if (s.x <= 0 || s.y <= 0)
        return {0, 0};
    return {std::min(s.x, kMaxContent), std::min(s.y, kMaxContent)};
}

DPoint TextLayerData::WarpedOrigin() const
{
    if (placement.IsIdentity())
        return {position.x + warpedBounds.left, position.y + warpedBounds.top};
    // Built with the box's size, not the content's, because warpedBounds is in box coordinates.
    const DRect r = PlacedTransform(placement, position, BoxSize()).Map(warpedBounds);
    return {r.left, r.top};
}

DRect TextLayerData::WarpedBoundsOf(const DRect& r) const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(QRectF(r.left, r.top, r.width(), r.height()));
    const DPoint box = BoxSize();
    ApplyTextWarp(path, warp, 0, 0, box.x, box.y);
    return boundsOf(path.boundingRect());
}

std::function<void(QPainter*, QPainterPath&)> TextLayerData::CreateWarper() const
{
    const QPointF shift(-warpedBounds.left, -warpedBounds.top);
    const DPoint box = BoxSize();
    // Captures values instead of this, so a later change to the holder does not reach a warper
    // already made.
    return [shift, w = warp, box](QPainter*, QPainterPath& path) {
        ApplyTextWarp(path, w, 0, 0, box.x, box.y);
        path.translate(shift);
    };
}

void TextLayerData::UpdateWarpedBox()
{
    const DPoint box = BoxSize();
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.addRect(QRectF(0, 0, box.x, box.y));
    ApplyTextWarp(outline, warp, 0, 0, box.x, box.y);
    warpedOutline = outline;
    warpedBounds = boundsOf(outline.boundingRect());
}

TextLayer::TextLayer() { setObjectName(QStringLiteral("TextLayer")); }

void TextLayer::Accept(LayerVisitor& visitor) const { visitor.VisitText(*this, *this); }

LayerTransform TextLayer::Transform(RenderContext*) const
{
    if (!Holder())
        return {};
    return PlacedTransform(Holder()->placement, Position(), Holder()->ContentSize());
}

void TextLayer::Translate(DPoint d)
{
    sDataHolder* h = HolderForChange().ForChange();
    if (h)
        h->position = {h->position.x + d.x, h->position.y + d.y};
    SetPosition(Position().x + d.x, Position().y + d.y);
}

void TextLayer::RenderTransformed(const Layer* source, const LayerTransform& X, ISize, RenderContext* context, int,
                                  DataStorage::BaseProgressData*)
{
    if (X.size.x <= 0 || X.size.y <= 0)
        return;
    const auto* S = dynamic_cast<const TextLayer*>(source);
    // Keep the source holder alive and unchanged while this layer detaches
    // (the source may be this layer).
    const HolderPtr from = S ? S->Holder() : HolderPtr();
    // Read before the position and placement change below, since the source may be this layer.
    const LayerTransform ST = S ? S->Transform(context) : LayerTransform();
    const DPoint sourceSize = from ? from->ContentSize() : DPoint{0, 0};
    Invalidate();
    sDataHolder* h = HolderForChange().ForChange();
    if (!h)
        return;

    PlanePool local;
    PlanePool& pool = context ? *context : local;
    const int32_t* directBuffer = pool.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, false);
    const bool direct = directBuffer && directBuffer[0] != 0;
    // Factors apply left to right: source content to canvas, canvas to X's origin, then X's
    // matrix. With X at (100, 50), canvas point (110, 50) enters X's matrix as (10, 0). A direct
    // transform already maps content to canvas.
    const Matrix3x3 M =
        direct ? X.matrix : ST.matrix * (Matrix3x3::Translation(-X.position.x, -X.position.y) * X.matrix);

    DRect box;
    MapRectBounds(M, DRect(0, 0, sourceSize.x, sourceSize.y), box);
    if (!(DPoint{box.left, box.top} == Position()))
        SetPosition(box.left, box.top);

    DPoint at = Position();
    // Warped content starts at the warped bounds' corner, so the box lies offset within it. With
    // bounds starting at (-5, -3), a 100 x 40 box spans (5, 3) to (105, 43) in content
    // coordinates; its mapped top-left becomes the holder's position.
    if (h->warp.IsActive() && from) {
        const DPoint wb{from->warpedBounds.left, from->warpedBounds.top};
        const DPoint size = from->BoxSize();
        DRect moved;
        MapRectBounds(M, DRect(-wb.x, -wb.y, size.x - wb.x, size.y - wb.y), moved);
        at = {moved.left, moved.top};
    }
    if (!(at == h->position))
        h->position = at;

    if (direct) {
        h->placement = X.Params();
    } else if (X.IsPureRotation()) {
        h->placement = from ? from->placement : PlacementParams();
        h->placement.angle = h->placement.angle + X.angle;
    } else {
        sDecomposedTransform d;
        DecomposeTransform(Matrix3x3::Translation(ST.halfSize.x, ST.halfSize.y) * M, d);
        h->placement = d.Params();
    }

    QAbstractTextDocumentLayout::PaintContext paint;
    // Qt draws no text cursor at -1, and the null clip leaves the text unclipped.
    paint.cursorPosition = -1;
    paint.clip = QRectF();
    h->Render(IRegion(), paint, nullptr);
    Invalidate();
}

void TextLayer::Validate(const DocumentData& document, int flags)
{
    Layer::Validate(document, flags);
    if ((flags & 1) || !Holder())
        return;
    PixelPlane fresh;
    // The plane is converted aside first, so the holder is detached only when there is a new plane
    // to swap in.
    if (!PlaneForDocument(Holder()->pixels, document, fresh))
        return;
    // Snapshots that share the holder keep their plane.
    HolderForChange().ForChange()->pixels.swap(fresh);
}

} // namespace Veltrin::Document
