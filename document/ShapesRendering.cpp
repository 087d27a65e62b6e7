// Rendering of placed paths (a shapes holder's shape, the glyphs of a text on
// a path): painted with QPainter tile by tile into the holder's plane.
#include "datastorage/ConvertSamples.h"
#include "datastorage/PlaneColorConversion.h"
#include "document/HolderPlaneFormat.h"
#include "document/PathTileWalk.h"
#include "document/ScratchImages.h"
#include "document/ShapesGradientFill.h"
#include "document/PlacedPathRender.h"
#include "document/ShapesLayer.h"
#include "kernel/Matrix3x3Qt.h"

#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

constexpr ChannelSet kAllChannels = 0x7FFFFFFE;
constexpr ChannelSet kWorkingChannels = 0x3FFFE;
constexpr int kTile = 64;
constexpr int kCustomDash = 6;

// A dash pattern Qt can walk: positive finite lengths with some length in
// total; anything else draws solid.
bool usableDashes(const std::vector<float>& dashes)
{
    double total = 0;
    for (float d : dashes) {
        if (!std::isfinite(d) || d < 0)
            return false;
        total += d;
    }
    return total > 0;
}

QPen strokePen(const ShapeStroke& s, const QColor& color)
{
    QPen pen(color);
    pen.setStyle(Qt::PenStyle(s.penStyle));
    pen.setCapStyle(Qt::PenCapStyle(s.capStyle));
    pen.setJoinStyle(Qt::PenJoinStyle(s.joinStyle));
    pen.setWidthF(std::max(1, s.width));
    pen.setMiterLimit(2.0);
    if (s.penStyle == kCustomDash) {
        if (usableDashes(s.dashPattern))
            pen.setDashPattern(QVector<qreal>(s.dashPattern.begin(), s.dashPattern.end()));
        else
            pen.setStyle(Qt::SolidLine);
    } else if (s.penStyle < Qt::NoPen || s.penStyle > Qt::DashDotDotLine) {
        pen.setStyle(Qt::SolidLine);
    }
    return pen;
}

QColor withOpacity(QColor c, int percent)
{
    c.setAlphaF(std::clamp(percent, 0, 100) / 100.0);
    return c;
}

// Qt's rasteriser walks every line of a path for each band of rows it works
// through, so a long path is painted in bands of its own, each from the part
// of the path near it.
constexpr int kBandRows = 256;
// Shorter paths gain nothing (and a rectangle keeps Qt's rectangle fill).
constexpr int kBandedElements = 32;
// Device pixels around a band whose path must stay exact.
constexpr int kBandMargin = 2;

// The path with every run of segments that lies wholly on one side of r (in
// path coordinates) replaced by lines that stay on that side: a run left or
// right of r changes no winding inside r and one above or below touches no
// row of r, so the pixels inside r are painted exactly as from the whole path.
QPainterPath nearRect(const QPainterPath& in, const DRect& r)
{
    QPainterPath out;
    out.setFillRule(in.fillRule());
    auto side = [&](double x, double y) {
        return (x < r.left ? 1 : 0) | (x > r.right ? 2 : 0) | (y < r.top ? 4 : 0) | (y > r.bottom ? 8 : 0);
    };
    auto clampY = [&](QPointF p) { return QPointF(p.x(), std::clamp(p.y(), r.top, r.bottom)); };
    QPointF at;
    int runSide = 0;
    QPointF runStart, runEnd;
    auto closeRun = [&] {
        if (runSide) {
            out.lineTo(clampY(runStart));
            out.lineTo(clampY(runEnd));
            out.lineTo(runEnd);
            runSide = 0;
        }
    };
    auto skip = [&](int s, QPointF end) {
        if (runSide & s) {
            runSide &= s;
        } else {
            closeRun();
            runSide = s;
            runStart = at;
        }
        runEnd = end;
    };
    const int n = in.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = in.elementAt(i);
        if (e.isMoveTo()) {
            closeRun();
            out.moveTo(e);
            at = e;
            continue;
        }
        int s = side(at.x(), at.y()) & side(e.x, e.y);
        if (e.isLineTo()) {
            if (s)
                skip(s, e);
            else {
                closeRun();
                out.lineTo(e);
            }
            at = e;
            continue;
        }
        const QPainterPath::Element c2 = in.elementAt(i + 1), to = in.elementAt(i + 2);
        i += 2;
        s &= side(c2.x, c2.y) & side(to.x, to.y);
        if (s)
            skip(s, to);
        else {
            closeRun();
            out.cubicTo(e, c2, to);
        }
        at = to;
    }
    closeRun();
    return out;
}

// Whether Qt strokes with the pen under the transform by filling the outline
// that a path stroker of the pen makes: a solid pen wider than one pixel (a
// thinner one takes Qt's cosmetic stroker) under a transform that only
// translates (other transforms change the stroker's curve tolerance).
bool strokedAsOutline(const QPen& pen, const QTransform& m)
{
    return pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.widthF() > 1 &&
           m.type() <= QTransform::TxTranslate;
}

// Fills the path into the tile's image area (the painter set up by the walk)
// band by band, each band clipped to its rows.
void fillInBands(QPainter& painter, const QPainterPath& path, const QBrush& brush, const IRect& tile,
                 const Matrix3x3& fromRaster)
{
    const QTransform toImage = painter.transform();
    for (int y = 0; y < tile.height(); y += kBandRows) {
        const int rows = std::min(kBandRows, tile.height() - y);
        DRect near;
        MapRectBounds(fromRaster,
                      IRect{tile.left - kBandMargin, tile.top + y - kBandMargin, tile.right + kBandMargin,
                            tile.top + y + rows + kBandMargin},
                      near);
        painter.resetTransform();
        painter.setClipRect(QRect(0, y, tile.width(), rows), Qt::ReplaceClip);
        painter.setTransform(toImage);
        painter.fillPath(nearRect(path, near), brush);
    }
}

} // namespace

void CopyAlphaFromImage(DataChannel& channel, const QImage& image, const IRect& r, int alphaOffset, int pixelSize)
{
    const IRect area = r.intersected(channel.rect());
    if (area.isEmpty())
        return;
    const uchar* bits = image.constBits();
    const int stride = int(image.bytesPerLine());
    const int element = channel.elementSize();
    for (int ty = area.top / kTile; ty < (area.bottom + kTile - 1) / kTile; ++ty)
        for (int tx = area.left / kTile; tx < (area.right + kTile - 1) / kTile; ++tx) {
            const IRect tile{tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile};
            const IRect piece = tile.intersected(area);
            if (piece.isEmpty())
                continue;
            DataChannel::TileReadWrite cursor(channel, channel.tileNumber(tx, ty));
            const uchar* src = bits + alphaOffset + (piece.left - r.left) * pixelSize + (piece.top - r.top) * stride;
            uint8_t* dst = cursor.data() + ((piece.left & 63) + 64 * (piece.top & 63)) * element;
            ConvertSamplesRect(dst, src, channel.type(), kTypeU8, piece.width(), piece.height(), element, pixelSize,
                               64 * element, stride);
        }
}

void ShapesLayerData::Render(ISize document, PlanePool& pool, IRegion* changed)
{
    const DRect b = paths ? paths->BoundingRect(pool) : DRect();
    const QPainterPath none;
    RenderPlacedPath(plane, pool, b.isEmpty() ? none : paths->CombinedPath(pool), b, placement, origin, fill, stroke,
                     true, document, changed);
}

void RenderPlacedPath(PixelPlane& plane, PlanePool& pool, const QPainterPath& path, const DRect& b,
                      const PlacementParams& placement, DPoint origin, const ShapeFill& fill,
                      const ShapeStroke& stroke, bool antialias, ISize document, IRegion* changed)
{
    const bool fillVisible = fill.mode != ShapeFill::None && fill.params.opacity != 0;
    if (b.isEmpty() || (!fillVisible && stroke.mode == 0)) {
        const IRegion whole = plane.width() > 0 && plane.height() > 0 ? IRegion(plane.rect()) : IRegion();
        ClearPlaneAlpha(plane, whole);
        if (changed)
            *changed = whole;
        return;
    }

    const float m = StrokeMargin(stroke);
    const IPoint io{int(std::floor(origin.x - m)), int(std::floor(origin.y - m))};
    LayerTransform T;
    T.SetParams(placement);
    T.SetPlacement(DPoint{origin.x - io.x, origin.y - io.y}, DPoint{b.width(), b.height()});
    const IRect R = RoundOut(T.Map(b));
    // The placed box starts at the margin when the paths start at (0, 0);
    // measuring from the plane's left edge also keeps paths whose bounds
    // start elsewhere whole.
    const int grow = int(std::ceil(m));
    const int W = R.right + grow;
    const int H = R.bottom + grow;
    if (W <= 0 || H <= 0)
        return;
    const IRect N{0, 0, W, H};

    IRegion clear(IRect{0, 0, plane.width(), plane.height()});
    clear.subtract(N);
    const ISize size = KeptRasterSize({W, H}, plane.size());
    if (!(size == plane.size())) {
        PixelPlane fresh(plane.channelSet(kAllChannels), plane.channelType(), size, plane.profile());
        plane.swap(fresh);
    }

    const GradientMasks masks = PrepareGradientFill(fill, stroke, pool, plane);
    const PixelFormat bgra = PixelFormat::bgra8();
    const int alphaOffset = bgra.offsetOf(kChAlpha);
    const int pixelSize = bgra.pixelSize();
    eProcessingStatus status;
    const CMM::cProcessing::ptr_t toPlane =
        CreateColorProcessing(bgra, {}, plane.pixelFormat(kWorkingChannels), plane.profile(), -1, &status);

    // Premultiplied: Qt blends into it directly instead of converting every
    // painted pixel to premultiplied and back; the store converts each band
    // to straight colour as Qt's own conversion does, so the plane gets the
    // pixels a straight image would have held.
    QImage& image = TextScratchImage(W, H, 1);
    const bool gradient = fill.mode == ShapeFill::GradientFill;
    QPen pens[2] = {QPen(Qt::NoPen), QPen(Qt::NoPen)};
    QBrush brush(Qt::NoBrush);
    if (fill.mode != ShapeFill::None)
        brush = QBrush(withOpacity(gradient ? QColor(Qt::white) : fill.color.ToQColor({}), fill.params.opacity));
    if (stroke.mode != 0) {
        if (gradient)
            pens[1] = strokePen(stroke, QColor(Qt::white));
        else
            pens[0] = strokePen(stroke, withOpacity(stroke.color.ToQColor({}), stroke.opacity));
    }

    QPainter painter(&image);
    painter.setPen(pens[0]);
    painter.setBrush(brush);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    PathTileWalk walk;
    walk.image = &image;
    walk.painter = &painter;
    walk.area = N;
    walk.toRaster = T.matrix;
    walk.fromRaster = T.inverse;
    walk.path = &path;
    // A long path is painted band by band; its stroke then goes as an
    // outline made once, when Qt itself would fill that outline.
    const QPen& strokePen = gradient ? pens[1] : pens[0];
    const bool banded = antialias && path.elementCount() >= kBandedElements;
    const bool outlined = banded && stroke.mode != 0 && strokedAsOutline(strokePen, toQTransform(T.matrix));
    const QPainterPath outline = outlined ? QPainterPathStroker(strokePen).createStroke(path) : QPainterPath();
    auto clipToTile = [&](const IRect& tile) {
        const QTransform toImage = painter.transform();
        painter.resetTransform();
        painter.setClipRect(QRect(0, 0, tile.width(), tile.height()), Qt::ReplaceClip);
        painter.setTransform(toImage);
    };
    // The fill, and with the painter's own pen its stroke.
    auto paintShape = [&](const IRect& tile) {
        if (!banded) {
            painter.drawPath(path);
            return;
        }
        if (brush.style() != Qt::NoBrush)
            fillInBands(painter, path, brush, tile, T.inverse);
        if (pens[0].style() == Qt::NoPen)
            return;
        if (outlined) {
            fillInBands(painter, outline, pens[0].brush(), tile, T.inverse);
        } else {
            clipToTile(tile);
            painter.strokePath(path, pens[0]);
        }
    };
    const unsigned stride = unsigned(image.bytesPerLine());
    const IRegion painted = WalkPathTiles(
        walk,
        [&](const IRect& tile) {
            paintShape(tile);
            if (!masks.fill) {
                // Band by band, so that each band is stored while it is still
                // in the cache.
                for (int y = 0; y < tile.height(); y += kTile) {
                    const int rows = std::min(kTile, tile.height() - y);
                    UnpremultiplyRows(image, image, y, 0, tile.width(), rows);
                    const IRect band{tile.left, tile.top + y, tile.right, tile.top + y + rows};
                    const uchar* bits = image.constBits() + std::ptrdiff_t(y) * stride;
                    if (toPlane)
                        setDataCMM(plane, band, bits, stride, *toPlane);
                    else
                        tSetData(plane, band, bits, stride, bgra);
                }
                return;
            }
            CopyAlphaFromImage(*masks.fill, image, tile, alphaOffset, pixelSize);
            if (masks.stroke) {
                ClearImageArea(image, tile.width(), tile.height());
                if (outlined) {
                    fillInBands(painter, outline, pens[1].brush(), tile, T.inverse);
                } else {
                    if (banded)
                        clipToTile(tile);
                    painter.strokePath(path, pens[1]);
                }
                CopyAlphaFromImage(*masks.stroke, image, tile, alphaOffset, pixelSize);
            }
        },
        clear);
    painter.end();

    if (masks.fill)
        ComposeGradientFill(document, io, fill, pool, masks.stroke, plane, masks.fill);

    if (changed) {
        *changed = painted;
        changed->unite(clear);
    }
    clear.subtract(painted);
    ClearPlaneAlpha(plane, clear);
}

} // namespace Veltrin::Document
