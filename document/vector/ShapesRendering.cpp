// Rendering of placed paths (a shapes holder's shape, the glyphs of a text on
// a path): painted tile by tile through a scratch image into the holder's
// plane, antialiased shapes by our own scanline rasteriser.
#include "datastorage/ConvertSamples.h"
#include "datastorage/PlaneColorConversion.h"
#include "document/model/HolderPlaneFormat.h"
#include "document/model/PathTileWalk.h"
#include "document/vector/ScanRaster.h"
#include "document/model/ScratchImages.h"
#include "document/vector/ShapesGradientFill.h"
#include "document/vector/PlacedPathRender.h"
#include "document/vector/ShapesLayer.h"
#include "kernel/Matrix3x3Qt.h"

#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

constexpr ChannelSet kAllChannels = 0x7FFFFFFE;
constexpr ChannelSet kWorkingChannels = 0x3FFFE;
constexpr int kTile = 64;
constexpr int kCustomDash = 6;
// Rows our rasteriser accumulates at a time.
constexpr int kRasterRows = 16;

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

// Whether Qt strokes with the pen under the transform by filling the outline
// that a path stroker of the pen makes: a solid pen wider than one pixel (a
// thinner one takes Qt's cosmetic stroker) under a transform that only
// translates (other transforms change the stroker's curve tolerance).
bool strokedAsOutline(const QPen& pen, const QTransform& m)
{
    return pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.widthF() > 1 &&
           m.type() <= QTransform::TxTranslate;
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

    // Antialiased shapes go through our own rasteriser: the fill, and a
    // stroke that Qt itself would fill as the outline its path stroker makes.
    // A stroke Qt draws otherwise (dashes, its cosmetic pen, a transform
    // that scales) is painted by Qt over our fill; shapes without
    // antialiasing are painted by Qt whole.
    const QPen& strokePen = gradient ? pens[1] : pens[0];
    const QTransform toRaster = toQTransform(T.matrix);
    const bool own = antialias;
    const bool outlined = own && stroke.mode != 0 && strokedAsOutline(strokePen, toRaster);
    const bool qtStroke = stroke.mode != 0 && !outlined;
    std::optional<ScanRaster> fillRaster, strokeRaster;
    std::optional<CoverageColor> fillColor, strokeColor;
    if (own && brush.style() != Qt::NoBrush) {
        fillRaster.emplace(path, toRaster);
        fillColor.emplace(brush.color());
    }
    if (outlined) {
        strokeRaster.emplace(QPainterPathStroker(strokePen).createStroke(path), toRaster);
        strokeColor.emplace(strokePen.color());
    }
    // The accumulators (rows of a tile's width) stay zero between uses: each
    // painted row resets its own, so a thread keeps them from render to
    // render.
    thread_local std::vector<float> accumulators;
    const std::size_t accSize = std::size_t(kRasterRows) * ScanRaster::accumulatorStride(std::min(W, image.width()));
    if (own && accumulators.size() < 2 * accSize)
        accumulators.assign(2 * accSize, 0.0f);
    // Rows first..first + rows of the tile painted into the image's rows
    // from our coverage: the fill's (with withFill), the stroke's (with
    // withStroke) over it, every pixel written.
    auto paintOwn = [&](const IRect& tile, int first, int rows, bool withFill, bool withStroke) {
        CoverageLayer f, s;
        if (withFill && fillRaster)
            f = {&*fillRaster, accumulators.data(), &*fillColor};
        if (withStroke && strokeRaster)
            s = {&*strokeRaster, accumulators.data() + accSize, &*strokeColor};
        const int width = tile.width();
        const int accStride = ScanRaster::accumulatorStride(width);
        for (int y = first; y < first + rows; y += kRasterRows) {
            const int n = std::min(kRasterRows, first + rows - y);
            if (f.raster)
                f.raster->accumulate(tile.left, tile.top + y, width, n, f.acc);
            if (s.raster)
                s.raster->accumulate(tile.left, tile.top + y, width, n, s.acc);
            for (int r = 0; r < n; ++r) {
                const std::ptrdiff_t at = std::ptrdiff_t(r) * accStride;
                PaintCoverageRow(reinterpret_cast<uint32_t*>(image.scanLine(y + r)), width,
                                 {f.raster, f.raster ? f.acc + at : nullptr, f.color},
                                 {s.raster, s.raster ? s.acc + at : nullptr, s.color});
            }
        }
    };
    PathTileWalk walk;
    walk.image = &image;
    walk.painter = &painter;
    walk.area = N;
    walk.toRaster = T.matrix;
    walk.fromRaster = T.inverse;
    walk.path = &path;
    walk.clearTiles = !own; // our painting writes every pixel of a tile
    const unsigned stride = unsigned(image.bytesPerLine());
    // Rows first.. of the tile, straight colour, into the plane.
    auto store = [&](const IRect& tile, int y, int rows) {
        UnpremultiplyRows(image, image, y, 0, tile.width(), rows);
        const IRect band{tile.left, tile.top + y, tile.right, tile.top + y + rows};
        const uchar* bits = image.constBits() + std::ptrdiff_t(y) * stride;
        if (toPlane)
            setDataCMM(plane, band, bits, stride, *toPlane);
        else
            tSetData(plane, band, bits, stride, bgra);
    };
    const IRegion painted = WalkPathTiles(
        walk,
        [&](const IRect& tile) {
            if (!masks.fill) {
                if (own && !qtStroke) {
                    // Band by band, so that each band is stored while it is
                    // still in the cache.
                    for (int y = 0; y < tile.height(); y += kTile) {
                        const int rows = std::min(kTile, tile.height() - y);
                        paintOwn(tile, y, rows, true, true);
                        store(tile, y, rows);
                    }
                    return;
                }
                if (own) {
                    paintOwn(tile, 0, tile.height(), true, false);
                    painter.strokePath(path, pens[0]);
                } else {
                    painter.drawPath(path);
                }
                for (int y = 0; y < tile.height(); y += kTile)
                    store(tile, y, std::min(kTile, tile.height() - y));
                return;
            }
            if (own)
                paintOwn(tile, 0, tile.height(), true, false);
            else
                painter.drawPath(path);
            CopyAlphaFromImage(*masks.fill, image, tile, alphaOffset, pixelSize);
            if (masks.stroke) {
                if (outlined) {
                    paintOwn(tile, 0, tile.height(), false, true);
                } else {
                    ClearImageArea(image, tile.width(), tile.height());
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
