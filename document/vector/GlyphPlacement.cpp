// Text along a path: the text laid out once on a straight line as glyph
// outlines, then each glyph's centre moved to its arc length on the path's
// polyline and turned to the path's direction there.
#include "document/vector/TextOnPathLayer.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <cmath>

namespace Veltrin::Document::Private {

namespace {

constexpr double kFlat = 1e-6;
// Chords shorter than this are not stopped on, because dividing by so small a length gives an
// unreliable direction.
constexpr double kShortChord = 0.0010000000474974513; // 0.001 in single precision
constexpr double kDegrees = 57.29577951308232;

double lengthOf(QPointF d) { return std::hypot(d.x(), d.y()); }

// Flip scales of the orientation bits: 2 keeps x, 4 mirrors it; 1 mirrors
// y, and so do 2 and 4.
void flipScales(int orientation, double& sx, double& sy)
{
    // Bit 1 cancels the y mirroring of bits 2 and 4: orientation 1 gives the scales 1 and -1, 3
    // gives 1 and 1, 5 gives -1 and 1.
    sx = (orientation & 2) ? 1 : (orientation & 4) ? -1 : 1;
    sy = ((orientation & 1) ? -1 : 1) * ((orientation & 6) ? -1 : 1);
}

} // namespace

void sTextOnPathLayerCache::LayoutGlyphs()
{
    if (!(dirty & DirtyLayout))
        return;
    // New outlines make every earlier placement stale, so placement is marked dirty and
    // PlaceGlyphs has to run next. This comes before the test for empty text, so that PlaceGlyphs
    // then drops the old result too.
    dirty = (dirty & ~(DirtyLayout | DirtyPlacement)) | DirtyPlacement;
    glyphs.clear();
    if (text.isEmpty())
        return;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    const QFont font(charFormat.font(), &layoutDevice);
    const QFontMetricsF metrics(font, &layoutDevice);
    // This stands in for the width of a blank glyph, whose outline has no extent that PlaceGlyphs
    // could measure.
    spaceWidth = int(metrics.horizontalAdvance(QLatin1Char(' ')));
    scriptHeight = int((metrics.ascent() + metrics.descent()) * 2 / 3);

    QTextLayout layout(text, font, &layoutDevice);
    layout.setCacheEnabled(true);
    layout.setTextOption(option);
    QTextLayout::FormatRange range;
    range.start = 0;
    range.length = int(text.size());
    range.format = charFormat;
    layout.setFormats({range});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(16000);
    layout.endLayout();

    std::vector<std::pair<unsigned, sGlyphPath>> out;
    TextLayout2Path(layout, {0, 0}, QRectF(0, 0, 0, 0), out);
    glyphs.reserve(out.size());
    for (auto& entry : out)
        glyphs.push_back(std::move(entry.second));
    ++layoutCount;
}

// Walks the polyline chord by chord to arc length x: i is the chord's start, j its end and a the
// length covered before i. A width of 0 on return tells PlaceGlyphs to leave the glyph out.
void sTextOnPathLayerCache::PointAtLength(bool closed, GlyphSlot& place, double x) const
{
    const std::size_t n = polyline.size();
    if (n < 2) {
        place.width = 0;
        return;
    }
    const auto stopAt = [&](std::size_t i, QPointF c, double a) {
        const double l = lengthOf(c);
        place.direction = c / l;
        place.point = polyline[i] + place.direction * (x - a);
    };
    // The walk wraps, so x may exceed the path's length. On a closed square of side 10, x = 45
    // passes four sides, skips the zero chord to the repeated first point and stops 5 into the
    // first side.
    if (closed) {
        std::size_t i = 0, j = 1;
        double a = 0;
        // A closed path of points all within the short chord of one another
        // has no chord to stop on: after one turn without a measured chord
        // the glyph is hidden.
        std::size_t idle = 0;
        for (;;) {
            const QPointF c = polyline[j] - polyline[i];
            const double l = lengthOf(c);
            if (std::fabs(c.x()) <= kFlat && std::fabs(c.y()) <= kFlat) {
                i = j;
                ++idle;
            } else if (l < kShortChord) {
                // The start i stays while j moves on, so a run of tiny steps is measured from one
                // point until its chord is long enough.
                ++idle;
            } else if (std::fabs(x) > a + l) {
                a += l;
                i = j;
                idle = 0;
            } else {
                stopAt(i, c, a);
                return;
            }
            if (idle > n) {
                place.width = 0;
                return;
            }
            j = (j + 1) % n;
        }
    }
    std::size_t i = 0;
    double a = 0;
    for (std::size_t j = 1; j < n; ++j) {
        const QPointF c = polyline[j] - polyline[i];
        const double l = lengthOf(c);
        if (l < kShortChord)
            continue;
        // The chord to the last point takes whatever length is left, so a glyph beyond the end
        // continues straight along it. Likewise a negative x lies before the start on the first
        // usable chord.
        if (x > a + l && j < n - 1) {
            a += l;
            i = j;
            continue;
        }
        stopAt(i, c, a);
        return;
    }
    place.width = 0;
}

// Fits the glyphs into the used range of the path, finds where the text starts, then turns each
// glyph into place. It reads the glyphs, spaceWidth and scriptHeight of LayoutGlyphs, which
// therefore has to run first.
void sTextOnPathLayerCache::PlaceGlyphs()
{
    if (!(dirty & DirtyPlacement))
        return;
    dirty &= ~DirtyPlacement;
    placedGlyphs.clear();
    outline = QPainterPath();
    outline.setFillRule(Qt::WindingFill);
    bounds = {};
    contentOrigin = {};
    if (glyphs.empty()) {
        overflow = false;
        return;
    }

    if (polyline.empty()) {
        for (const sGlyphPath& g : glyphs)
            placedGlyphs.push_back(g.path);
    } else {
        double L = 0;
        for (std::size_t i = 1; i < polyline.size(); ++i)
            L += lengthOf(polyline[i] - polyline[i - 1]);
        double s = L * startFraction, e = L * endFraction;
        // A range whose start lies after its end runs across the path's first point: with L = 100,
        // fractions 0.75 and 0.25 turn s from 75 into -25, which leaves a room of 50. Testing L >
        // 0 keeps a path without length from looping forever.
        while (L > 0 && s > e)
            s -= L;
        const QPointF ends = polyline.back() - polyline.front();
        const bool closed = std::fabs(ends.x()) <= kFlat && std::fabs(ends.y()) <= kFlat;
        double A = 0;
        if (closed) {
            A = std::min(L, e - s);
            s = L > 0 ? std::fmod(s, L) : 0;
        } else {
            s = std::min(L, s);
            A = (e < s ? s : std::min(L, e)) - s;
        }

        std::vector<GlyphSlot> places;
        double p = 0;
        if (A > 0) {
            // Justified text is fitted without spacing first; its gap is worked out below, once
            // the number of fitting glyphs is known.
            p = alignment == 3 ? 0 : std::max(letterSpacing, -spaceWidth);
            overflow = false;
            int k = 0;
            double u = 0;
            // The outlines already lie at their straight-line positions, so k adds up only the
            // extra spacing. The loop ends at the first glyph that does not fit, and places[i]
            // belongs to glyphs[i] for those before it.
            for (const sGlyphPath& g : glyphs) {
                const QRectF r = g.path.boundingRect();
                GlyphSlot place;
                // A blank still gets a slot, which keeps the indices of places and glyphs in step.
                if (!(r.width() > 0) || !(r.height() > 0)) {
                    if (spaceWidth + u > A) {
                        overflow = true;
                        break;
                    }
                    u += spaceWidth + p;
                } else {
                    if (k + r.x() + r.width() > A) {
                        overflow = true;
                        break;
                    }
                    place.width = r.width();
                    place.centre = r.x() + r.width() / 2;
                    u = k + r.x() + r.width() + p;
                }
                places.push_back(place);
                k += int(p);
            }
            // The text's length without the spacing after its last glyph and
            // without trailing blanks.
            const double t = u > 0 ? u - p : u;
            double trimmed = t;
            bool first = true;
            while (!places.empty() && places.back().width <= kFlat) {
                places.pop_back();
                trimmed -= first ? spaceWidth : spaceWidth + p;
                first = false;
            }
            if (!places.empty()) {
                const double F = std::max(t, A);
                const bool reversed = orientation & 4;
                double P = 0;
                if (alignment == 2) {
                    P = (reversed ? F : s + A) - trimmed - offset;
                } else if (alignment == 1 && trimmed < F) {
                    P = s + offset + (F - trimmed) / 2;
                    // Orientation bit 4 measures the start from the other end of the path: with L
                    // = 100 and a text of 40, a start of 40 becomes 20.
                    if (reversed)
                        P = L - (P + trimmed);
                } else if (alignment == 3 && trimmed < F) {
                    if (places.size() >= 2) {
                        // The free length is shared among the gaps: three slots with a text of 80
                        // in a room of 100 get 10 each. A lone glyph has no gap and stays at the
                        // start.
                        p = (F - trimmed) / double(places.size() - 1);
                        trimmed = F;
                    }
                    P = s + offset;
                    if (reversed)
                        P = L - (P + trimmed);
                } else {
                    P = (reversed ? L - (s + A) : s) + offset;
                }
                if (closed && L > 0) {
                    // The start is brought into 0..L, so -25 on a path of 100 becomes 75. Later
                    // glyphs may still pass L, which PointAtLength handles by going round.
                    while (P < 0)
                        P += L;
                    if (P > L)
                        P = std::fmod(P, L);
                }
                for (GlyphSlot& place : places) {
                    if (place.width > 0)
                        PointAtLength(closed, place, P + place.centre);
                    // Only the spacing is added, since centre already holds the glyph's position
                    // along the straight line.
                    P += p;
                }
            }
        }

        const int va = charFormat.intProperty(QTextFormat::TextVerticalAlignment);
        // A positive shift raises the text. Superscript (1) with a scriptHeight of 18 goes up by
        // 9, subscript (2) down by 3.
        const int v = baselineShift + (va == 1 ? scriptHeight / 2 : va == 2 ? -(scriptHeight / 6) : 0);
        double sx, sy;
        flipScales(orientation, sx, sy);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const GlyphSlot& place = places[i];
            if (!(place.width > kFlat))
                continue;
            const double theta = std::atan2(place.direction.y(), place.direction.x()) * kDegrees;
            const double b = glyphs[i].baseline + v;
            // Unflipped text on a level stretch running to the right needs no matrix, only a move.
            if (std::fabs(theta) <= kFlat && orientation == 0) {
                placedGlyphs.push_back(
                    glyphs[i].path.translated(place.point.x() - place.centre, place.point.y() - b));
                continue;
            }
            const double c = std::cos(theta / kDegrees), sn = std::sin(theta / kDegrees);
            // The glyph is flipped first and then rotated. The translation is chosen so that the
            // point (centre, b), the middle of the glyph on its shifted baseline, lands exactly on
            // place.point.
            const double m11 = sx * c, m12 = sx * sn, m21 = -sy * sn, m22 = sy * c;
            const QTransform m(m11, m12, m21, m22, place.point.x() - m11 * place.centre - m21 * b,
                               place.point.y() - m12 * place.centre - m22 * b);
            QPainterPath placed = m.map(glyphs[i].path);
            placed.setFillRule(Qt::WindingFill);
            placedGlyphs.push_back(std::move(placed));
        }
    }

    bool any = false;
    for (const QPainterPath& g : placedGlyphs) {
        outline.addPath(g);
        const QRectF r = g.boundingRect();
        if (!(r.width() > 0) || !(r.height() > 0))
            continue;
        const DRect b{r.left(), r.top(), r.right(), r.bottom()};
        // The first glyph with an area starts the union; otherwise the zero rectangle would pull
        // the origin into the bounds.
        bounds = any ? DRect{std::min(bounds.left, b.left), std::min(bounds.top, b.top),
                             std::max(bounds.right, b.right), std::max(bounds.bottom, b.bottom)}
                     : b;
        any = true;
    }
    // The outline and bounds are moved to start at 0, 0 and contentOrigin keeps the distance. The
    // placedGlyphs are not moved and stay in path coordinates.
    contentOrigin = {bounds.left, bounds.top};
    if (contentOrigin.x != 0 || contentOrigin.y != 0) {
        bounds = bounds.translated(-contentOrigin.x, -contentOrigin.y);
        outline.translate(-contentOrigin.x, -contentOrigin.y);
    }
}

} // namespace Veltrin::Document::Private
