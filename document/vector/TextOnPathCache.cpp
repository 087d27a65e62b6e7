// The layout cache of texts on paths: what of a holder it last saw, and
// which of layout and placement must be done again.
#include "document/model/PoolObjects.h"
#include "document/vector/TextOnPathLayer.h"
#include "document/model/VPath.h"

#include <QTextFormat>

#include <algorithm>
#include <cmath>

namespace Veltrin::Document {

namespace Private {

// The image serves as a carrier of resolution, which Sync writes into its dots per metre, so one
// pixel is enough. Winding fill keeps overlapping glyphs solid in the combined outline.
sTextOnPathLayerCache::sTextOnPathLayerCache() : layoutDevice(1, 1, QImage::Format_Mono)
{
    outline.setFillRule(Qt::WindingFill);
}

bool sTextOnPathLayerCache::SetPolyline(std::vector<QPointF> points)
{
    // The stored list is backwards while orientation has 4, but points arrives in path order, so
    // it is compared from the stored end.
    const bool reversed = orientation & 4;
    const bool same =
        points.size() == polyline.size() && (reversed ? std::equal(points.begin(), points.end(), polyline.rbegin())
                                                      : std::equal(points.begin(), points.end(), polyline.begin()));
    if (same)
        return false;
    // The new list is stored in path order whatever orientation says. The caller must then clear
    // bit 4 and let the orientation step run, as Sync does.
    polyline = std::move(points);
    return true;
}

namespace {

// Gathers the font fields into one format so that Sync can detect a change in any of them with a
// single comparison.
QTextCharFormat formatOf(const TextOnPathLayerData& h)
{
    QTextCharFormat f;
    f.setProperty(QTextFormat::FontFamily, h.fontFamily);
    f.setProperty(QTextFormat::FontPointSize, double(h.pointSize));
    f.setProperty(QTextFormat::FontWeight, h.fontWeight);
    f.setProperty(QTextFormat::FontItalic, h.italic);
    f.setProperty(QTextFormat::FontCapitalization, h.capitalization);
    f.setProperty(QTextFormat::TextVerticalAlignment, h.verticalAlignment);
    return f;
}

// The first polyline of the path set's first member, in canvas coordinates.
std::vector<QPointF> canvasPolyline(const TextOnPathLayerData& h, DataStorage::PlanePool& pool)
{
    // A missing path, missing data or an empty path set gives an empty list. SetPolyline treats
    // two empty lists as equal, so a holder that stays without a path causes no new placement.
    std::vector<QPointF> points;
    if (!h.textPath || !h.textPath->Data())
        return points;
    const DocPath::sDataHolder& data = *h.textPath->Data();
    if (!data.paths || data.paths->empty() || !data.paths->front())
        return points;
    DataStorage::VPath::Polylines lines;
    data.paths->front()->Flatten(lines, 0, 0.5);
    if (lines.empty())
        return points;
    const Matrix3x3 m = data.Transform(pool).matrix;
    points.reserve(lines.front().size());
    for (const QPointF& p : lines.front()) {
        const DPoint q = m.Map({p.x(), p.y()});
        points.emplace_back(q.x, q.y);
    }
    return points;
}

} // namespace

// Compares each group of fields named by mask with the cached copy, takes over what differs and
// records the work this causes. Font, text and resolution need layout and placement, path and
// position settings only placement, and fill, stroke or antialias only a new render. The path step
// must come before the orientation step, which it may switch on.
void sTextOnPathLayerCache::Sync(const TextOnPathLayerData& h, int mask, DataStorage::PlanePool& pool)
{
    if (mask == 0)
        return;
    // The cached fields belong to another holder here, so a partial mask would leave a mixture of
    // the two; everything is compared instead. A zero mask has already returned and does not adopt
    // the new holder.
    if (h.tag() != holderSerial) {
        holderSerial = h.tag();
        mask = SyncAll;
    }
    if (mask & SyncFont) {
        const QTextCharFormat f = formatOf(h);
        if (!(f == charFormat)) {
            charFormat = f;
            dirty = DirtyLayout | DirtyPlacement;
        }
    }
    if ((mask & SyncText) && h.text != text) {
        text = h.text;
        dirty = DirtyLayout | DirtyPlacement;
    }
    if (mask & SyncResolution) {
        // Converts dots per inch to whole dots per metre: 72 becomes 2834.6, rounded to 2835.
        // Comparing the rounded values avoids a new layout for differences the device cannot hold.
        const int dx = int(std::lround(h.dpi.x * 100 / 2.54)), dy = int(std::lround(h.dpi.y * 100 / 2.54));
        if (dx != layoutDevice.dotsPerMeterX() || dy != layoutDevice.dotsPerMeterY()) {
            layoutDevice.setDotsPerMeterX(dx);
            layoutDevice.setDotsPerMeterY(dy);
            dirty = DirtyLayout | DirtyPlacement;
        }
    }
    if ((mask & SyncPath) && SetPolyline(canvasPolyline(h, pool))) {
        dirty |= DirtyPlacement;
        // Example: the cache and the holder both have orientation 4 and the path changes. Clearing
        // the bit makes the two differ, so the step below reverses the fresh points and stores 4
        // again.
        if (orientation & 4) {
            // The new list is in path order: the orientation step reverses it.
            orientation &= ~4;
            mask |= SyncOrientation;
        }
    }
    if (mask & SyncLayout) {
        if (startFraction != h.startFraction || endFraction != h.endFraction || alignment != h.alignment ||
            offset != h.offset || baselineShift != h.baselineShift || letterSpacing != h.letterSpacing)
            dirty |= DirtyPlacement;
        startFraction = h.startFraction;
        endFraction = h.endFraction;
        alignment = h.alignment;
        offset = h.offset;
        baselineShift = h.baselineShift;
        letterSpacing = h.letterSpacing;
    }
    if ((mask & SyncOrientation) && h.orientation != orientation) {
        // Only a switch of bit 4 reverses the points: going from 1 to 5 does, going from 1 to 2
        // merely asks for a new placement.
        if ((h.orientation ^ orientation) & 4)
            std::reverse(polyline.begin(), polyline.end());
        orientation = h.orientation;
        dirty |= DirtyPlacement;
    }
    if (mask & SyncFillStroke) {
        const bool antialiasChanged = antialias != h.antialias;
        antialias = h.antialias;
        // These fields leave dirty alone, since the glyph outlines stay valid; changed alone asks
        // for the new render.
        if (!(fill == h.fill)) {
            fill = h.fill;
            if (!(stroke == h.stroke))
                stroke = h.stroke;
            h.changed = 1;
        } else if (!(stroke == h.stroke)) {
            stroke = h.stroke;
            h.changed = 1;
        } else if (antialiasChanged) {
            h.changed = 1;
        }
    }
    // Work left pending by an earlier Sync counts too, even if this call found no difference.
    if (dirty != 0)
        h.changed = 1;
}

// A holder whose tag is already cached is not compared again. Code that edits such a holder in
// place must first call Sync with the matching mask, or the old layout is used.
void sTextOnPathLayerCache::BringUpToDate(const TextOnPathLayerData* h, DataStorage::PlanePool& pool)
{
    if (h) {
        if (h->tag() != holderSerial)
            Sync(*h, SyncAll, pool);
    } else {
        // Forgets the holder, so the next one with a nonzero tag is synced in full. The steps
        // below still run on the values copied last.
        holderSerial = 0;
    }
    LayoutGlyphs();
    PlaceGlyphs();
}

} // namespace Private

// Layers that use the same pool share this one cache, so moving from one layer's holder to
// another's costs a full Sync.
Private::sTextOnPathLayerCache& TextOnPathLayerCache::Get(DataStorage::PlanePool& pool)
{
    return PoolObject<Private::sTextOnPathLayerCache>(pool, QStringLiteral("TextOnPathLayerCache"));
}

} // namespace Veltrin::Document
