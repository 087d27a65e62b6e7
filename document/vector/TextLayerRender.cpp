// Rendering of a text holder: the document drawn band by band through the
// thread's premultiplied scratch image, unpremultiplied and stored into the
// holder's plane; warped text is drawn as warped glyph outlines.
#include "datastorage/PlaneColorConversion.h"
#include "document/model/HolderPlaneFormat.h"
#include "document/model/PathTileWalk.h"
#include "document/model/ScratchImages.h"
#include "document/vector/TextLayer.h"
#include "document/vector/TextLayout2Path.h"
#include "kernel/RectMapping.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

constexpr ChannelSet kAllChannels = 0x7FFFFFFE;
constexpr ChannelSet kWorkingChannels = 0x3FFFE;
constexpr double kKeepRatio = 1.6;
constexpr int kMaxBand = 2048; // the scratch images' largest side


QTransform toQt(const Matrix3x3& m)
{
    return QTransform(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33);
}

// Height of the first valid line of the first block, for the margin above
// each band that keeps antialiased ascenders of the first line whole.
int firstLineHeight(const QTextDocument& document)
{
    const QTextLayout* layout = document.begin().layout();
    if (!layout)
        return 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        if (layout->lineAt(i).isValid())
            return int(layout->lineAt(i).height());
    return 0;
}

// The bounds of the unwarped points that the warp carries onto a 7 x 7 grid
// over a (warped box coordinates), or an empty rectangle.
DRect unwarpedBounds(const DRect& a, DPoint shift, const sTextWarp& warp, DPoint box)
{
    DRect r;
    bool any = false;
    for (int row = 0; row <= 6; ++row)
        for (int col = 0; col <= 6; ++col) {
            const QPointF q(a.left + col * a.width() / 6 + shift.x, a.top + row * a.height() / 6 + shift.y);
            const QPointF p = UnwarpPoint(q, warp, 0, 0, box.x, box.y);
            if (p == QPointF(-1, -1))
                continue;
            if (!any) {
                r = {p.x(), p.y(), p.x() + 1, p.y() + 1};
                any = true;
                continue;
            }
            r.left = std::min(r.left, p.x());
            r.top = std::min(r.top, p.y());
            r.right = std::max(r.right, std::nextafter(p.x(), HUGE_VAL));
            r.bottom = std::max(r.bottom, std::nextafter(p.y(), HUGE_VAL));
        }
    return r;
}

} // namespace

void TextLayerData::Render(const IRegion& dirty, QAbstractTextDocumentLayout::PaintContext& context, IRegion* changed)
{
    const bool hasPlane = pixels.width() > 0 && pixels.height() > 0;
    const QSizeF docSize = document ? document->size() : QSizeF();
    if (docSize.width() <= 0 || docSize.height() <= 0) {
        const IRegion whole = hasPlane ? IRegion(pixels.rect()) : IRegion();
        ClearPlaneAlpha(pixels, whole);
        if (changed)
            *changed = whole;
        return;
    }
    const bool warped = warp.IsActive();
    const bool identity = placement.IsIdentity();
    const DPoint O = warped ? WarpedOrigin() : position;
    const DPoint F{O.x - std::floor(O.x), O.y - std::floor(O.y)};
    const DPoint content = ContentSize();
    const LayerTransform T = PlacedTransform(placement, F, content);
    const DPoint box = BoxSize();
    const DPoint B{std::ceil(box.x), std::ceil(box.y)};
    const DPoint shift{warpedBounds.left, warpedBounds.top};

    IRect R{0, 0, int(std::ceil(content.x)), int(std::ceil(content.y))};
    if (!identity) {
        R = RoundOut(T.Map(DRect(0, 0, content.x, content.y)));
        R.left = std::max(R.left, 0);
        R.top = std::max(R.top, 0);
    }
    IRegion K(pixels.rect());
    K.subtract(R);

    IRect G = R;
    if (!dirty.isEmpty()) {
        G = dirty.bounds();
        if (warped) {
            const DRect w = WarpedBoundsOf(DRect(G.left, G.top, G.right, G.bottom));
            G = RoundOut(DRect(w.left - shift.x, w.top - shift.y, w.right - shift.x, w.bottom - shift.y));
        }
        if (!identity)
            G = RoundOut(T.Map(DRect(G.left, G.top, G.right, G.bottom)));
        if (!G.isEmpty())
            G = G.intersected(R);
    }
    // The margin m around each band keeps glyphs that cross a band's edge
    // away from the scratch image's edge, where Qt rasterises them another
    // way: above the band when it starts below the content's top, and on
    // every side where the content takes more than one band.
    const bool banded = G.width() > kMaxBand || G.height() > kMaxBand;
    const int m = antialias == 1 && (G.top > 0 || banded) ? firstLineHeight(*document) : 0;
    const int mx = banded ? m : 0; // left and right, and below
    if (G.isEmpty())
        return;

    const PixelFormat bgra = PixelFormat::bgra8();
    eProcessingStatus status;
    const CMM::cProcessing::ptr_t toPlane =
        CreateColorProcessing(bgra, {}, pixels.pixelFormat(kWorkingChannels), pixels.profile(), -1, &status);

    // The plane: kept while the content shrinks a little (only where the
    // content's size follows the text), else sized to the content, at least
    // as large as the box where the old plane was.
    ISize need{R.width(), R.height()};
    if (hasPlane) {
        const int pw = pixels.width(), ph = pixels.height();
        if ((!BoxFixed() || warped) && need.width < pw && need.height < ph &&
            double(pw) * ph / (double(need.width) * need.height) < kKeepRatio) {
            need = {pw, ph};
        } else {
            const IRect b = identity ? IRect{0, 0, int(B.x), int(B.y)} : RoundOut(T.Map(DRect(0, 0, box.x, box.y)));
            need = {std::max(std::min(pw, b.width()), need.width), std::max(std::min(ph, b.height()), need.height)};
        }
    }
    const ISize size = KeptRasterSize(need, {});
    if (!(size == pixels.size())) {
        PixelPlane fresh(pixels.channelSet(kAllChannels), pixels.channelType(), size, pixels.profile());
        if (hasPlane) {
            IRegion keep(pixels.rect());
            keep.subtract(G);
            keep.subtract(K);
            if (!keep.isEmpty())
                fresh.convertRegionFrom(pixels, keep, {0, 0});
        }
        pixels.swap(fresh);
    }

    QImage& P = TextScratchImage(G.width() + 2 * mx, G.height() + m + mx, 1);
    P.setDotsPerMeterX(layoutDevice.dotsPerMeterX());
    P.setDotsPerMeterY(layoutDevice.dotsPerMeterY());
    const int bw = std::min(P.width() - 2 * mx, G.width());
    const int bh = std::min(P.height() - m - mx, G.height());
    const int nx = (G.width() + bw - 1) / bw, ny = (G.height() + bh - 1) / bh;
    const bool simple = nx <= 1 && ny <= 1 && identity && !warped;
    const bool clipping = !simple && BoxFixed() && (docSize.width() > boxSize.x || docSize.height() > boxSize.y);

    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        context.palette.setBrush(group, QPalette::Text, QBrush(Qt::black));

    QPainter painter(&P);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, antialias != 0);
    painter.setRenderHint(QPainter::TextAntialiasing, antialias != 0);
    const auto warper = warped ? CreateWarper() : OutlineWarper();
    const QPainterPath clipPath = warped ? warpedOutline.translated(-shift.x, -shift.y) : QPainterPath();

    const int stride = int(P.bytesPerLine());
    IRegion N;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const IRect D =
                IRect{G.left + i * bw, G.top + j * bh, G.left + (i + 1) * bw, G.top + (j + 1) * bh}.intersected(G);
            if (D.isEmpty())
                continue;
            DRect textArea; // the band's preimage in box coordinates, for the outline draw
            if (!simple) {
                DRect A(D.left, D.top, D.right, D.bottom);
                if (!identity) {
                    if (T.inverse.isAffine()) {
                        MapRectBounds(T.inverse, A, A);
                    } else {
                        const double clip[4] = {double(D.left), double(D.top), double(D.right), double(D.bottom)};
                        const double source[4] = {0, 0, B.x, B.y};
                        double out[4];
                        mapRectClipped(T.inverse.data(), T.matrix.data(), clip, source, out);
                        A = {out[0], out[1], out[2], out[3]};
                    }
                }
                if (warped) {
                    if (!clipPath.intersects(QRectF(A.left, A.top, A.width(), A.height()))) {
                        K.add(D);
                        continue;
                    }
                    A = unwarpedBounds(A, shift, warp, box);
                }
                A = {std::max(A.left, 0.0), std::max(A.top, 0.0), std::min(A.right, B.x), std::min(A.bottom, B.y)};
                if (A.isEmpty()) {
                    K.add(D);
                    continue;
                }
                const IRect a = RoundOut(A);
                textArea = A;
                if (!warped)
                    context.clip = QRectF(a.left, a.top, a.width(), a.height());
                painter.setTransform(toQt(T.matrix * Matrix3x3::Translation(mx - D.left, m - D.top)));
                if (clipping) {
                    if (warped)
                        painter.setClipPath(clipPath);
                    else
                        painter.setClipRect(context.clip);
                }
            } else if (m != 0 || mx != 0 || D.left != 0 || D.top != 0 || F.x != 0 || F.y != 0) {
                // The fractional part of the origin as in the transformed
                // mode, so one text does not move by a part of a pixel when
                // it takes more than one band.
                painter.setTransform(QTransform::fromTranslate(F.x + mx - D.left, F.y + m - D.top));
            }
            ClearPixelRows(P.bits(), 4 * mx, m, D.width(), D.height(), stride);
            if (warped)
                DrawDocumentOutlines(painter, *document, Qt::black, warper,
                                     QRectF(textArea.left, textArea.top, textArea.width(), textArea.height()));
            else
                document->documentLayout()->draw(&painter, context);
            UnpremultiplyRows(P, P, m, mx, D.width(), D.height()); // the next band clears it again
            const uchar* band = P.constBits() + std::ptrdiff_t(m) * P.bytesPerLine() + 4 * mx;
            if (toPlane)
                setDataCMM(pixels, D, band, unsigned(P.bytesPerLine()), *toPlane);
            else
                tSetData(pixels, D, band, unsigned(P.bytesPerLine()), bgra);
            N.add(D);
        }
    painter.end();

    if (changed) {
        *changed = N;
        changed->unite(K);
    }
    K.subtract(N);
    ClearPlaneAlpha(pixels, K);
}

} // namespace Veltrin::Document
