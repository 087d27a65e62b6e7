/*
 * Picks label and tick spacing for a zoom level and paints one ruler part with it. PaintRulerPart
 * gets the steps from ComputeRulerScale and the positions from RulerLabels, then draws lines,
 * numbers and ticks; if no scale can be found, the part shows only background and edges. The part
 * at offset 0 must be painted first, because it may fill the whole picture.
 */
#include "dataview/RulerScale.h"

#include "dataview/MeasureUnits.h"
#include "style/ExtendedPalette.h"

#include <QPainter>
#include <QSize>
#include <cmath>

namespace Veltrin::DataView {

namespace {

// One row: the label step in units, the major ticks per label and the minor ticks per major. {12,
// 2, 2} labels every 12 units, with ticks every 6 and every 3. Rows must stay in ascending order,
// since the search keeps the last step that fits and the third row from the end serves as pivot.
struct TickEntry {
    int step, divisions, subdivisions;
};

constexpr TickEntry kPoints[] = {{1, 1, 1},  {3, 3, 1},   {6, 2, 3},   {12, 2, 2},  {36, 3, 4},
                                 {72, 2, 3}, {144, 2, 2}, {360, 5, 2}, {720, 2, 5}, {1440, 2, 5}};
constexpr TickEntry kPicas[] = {{1, 4, 3}, {3, 3, 4}, {6, 2, 3}, {12, 2, 2}, {30, 5, 2}, {60, 2, 5}, {120, 2, 5}};
constexpr TickEntry kOthers[] = {{1, 1, 1}, {2, 2, 1}, {5, 5, 1}, {10, 2, 5}, {20, 2, 5}, {50, 5, 2}};

// The step-1 pair of the units that divide their unit their own way.
bool ownPair(int units, int* divisions, int* subdivisions)
{
    switch (units) {
    case kUnitInches: *divisions = 4, *subdivisions = 4; return true;
    case kUnitMillimetres:
    case kUnitCentimetres: *divisions = 2, *subdivisions = 5; return true;
    case kUnitPicas: *divisions = 4, *subdivisions = 3; return true;
    default: return false;
    }
}

bool positiveFinite(double v) { return std::isfinite(v) && v > 0; }

} // namespace

RulerStyle DefaultRulerStyle()
{
    using Style::ExtendedRole;
    return {Style::extendedColor(ExtendedRole::RulersBackground, Qt::white),
            Style::extendedColor(ExtendedRole::RulersMarks, Qt::black),
            Style::extendedColor(ExtendedRole::RulersMouseMark, QColor(136, 136, 136)), kUnitPixels};
}

bool ComputeRulerScale(int units, double K, double scale, RulerScale* out)
{
    if (!out || !positiveFinite(K) || !positiveFinite(scale))
        return false;
    // The number of whole units in about 70 pixels at interface scale 1, the upper bound for the
    // label step. It is 0 when a unit is wider than that, and the step then stays 1.
    double g = std::trunc(70 * scale / K);
    if (!std::isfinite(g))
        return false;
    const TickEntry* table = kOthers;
    std::size_t count = std::size(kOthers);
    if (units == kUnitPoints)
        table = kPoints, count = std::size(kPoints);
    else if (units == kUnitPicas)
        table = kPicas, count = std::size(kPicas);
    const double pivot = table[count - 3].step;
    double multiplier = 1;
    // Large values are brought into the table's range by tens. With K 0.5, scale 1 and pixels, g
    // is 140, above 10 * 10, so it becomes 14 with multiplier 10. Row 10 fits: labels every 100
    // units, 50 pixels apart, with minor ticks every 5 pixels. An infinite g would never leave
    // this loop, hence the check above.
    while (g > 10 * pivot) {
        g = std::floor(g / 10);
        multiplier *= 10;
    }
    int step = 1, divisions = 1, subdivisions = 1;
    for (std::size_t i = 0; i < count; ++i)
        if (table[i].step <= g)
            step = table[i].step, divisions = table[i].divisions, subdivisions = table[i].subdivisions;
    // After any division by ten g is still at least the pivot, so step 1 occurs only with
    // multiplier 1. Inches then get quarters and sixteenths; units without a pair of their own
    // keep the table's values.
    if (step == 1)
        ownPair(units, &divisions, &subdivisions);
    RulerScale s;
    s.labelStep = step * multiplier;
    s.labelSpacing = K * s.labelStep;
    if (!positiveFinite(s.labelSpacing))
        return false;
    s.divisions = divisions;
    s.subdivisions = subdivisions;
    const double minor = s.labelSpacing / divisions / subdivisions;
    s.minorTicks = minor > 3.5 && subdivisions >= 2;
    *out = s;
    return true;
}

std::vector<RulerLabel> RulerLabels(const RulerPart& part, const RulerScale& scale)
{
    std::vector<RulerLabel> labels;
    const double L = scale.labelSpacing;
    if (!positiveFinite(L) || !positiveFinite(part.K) || !std::isfinite(part.origin))
        return labels;
    // Starts one step before the first label that fits, so the ticks of the cut-off step are drawn
    // too. With origin 120, K 1 and step 50, n is 2: the first label is -150 at -29, and 0 falls
    // at 121.
    const double n = std::trunc(part.origin / part.K / scale.labelStep);
    if (!std::isfinite(n))
        return labels;
    double value = -(n + 1) * scale.labelStep;
    double position = part.origin - (n + 1) * L + 1;
    // A spacing below a pixel would draw a solid block; the count stays bounded.
    for (int guard = 0; position < part.extent + 1 && guard < 100000; ++guard) {
        labels.push_back({position, std::fabs(value) < 1e-9 ? 0.0 : value});
        position += L;
        value += scale.labelStep;
    }
    return labels;
}

void PaintRulerPart(QPainter& p, bool horizontal, const QSize& size, const RulerPart& part, const RulerStyle& style,
                    double s, bool modern)
{
    const int w = size.width(), h = size.height();
    // Only the first part may fill the whole picture; a second fill would wipe out the part
    // already painted.
    if (modern && part.offset == 0)
        p.fillRect(0, 0, w, h, style.background);
    QColor faint = style.marks;
    faint.setAlpha(85);

    p.save();
    const QRect clip = horizontal ? QRect(part.offset, 0, part.extent, h) : QRect(0, part.offset, w, part.extent);
    p.setClipRect(clip);
    p.fillRect(horizontal ? clip : clip.adjusted(0, 0, -1, 0), style.background);
    RulerScale scale;
    if (ComputeRulerScale(style.units, part.K, s, &scale)) {
        QFont font = p.font();
        // Kept at 1 or more, because a font's pixel size must be positive.
        const int fontPx = std::max(1, int(10 * s));
        font.setPixelSize(fontPx);
        p.setFont(font);
        p.setPen(QPen(style.marks, 1, Qt::SolidLine));
        const int majorLen = int(4 * s), minorLen = int(3 * s);
        const double major = scale.labelSpacing / scale.divisions;
        const double minor = major / scale.subdivisions;
        const double baseline = std::trunc(fontPx - 2 * s);
        const QFontMetricsF metrics(font);
        const auto tick = [&](double at, int length) {
            const int t = int(std::lround(at));
            if (horizontal)
                p.drawLine(t, h - length, t, h - 1);
            else
                p.drawLine(w - length, t, w - 1, t);
        };
        for (const RulerLabel& label : RulerLabels(part, scale)) {
            const int X = int(std::trunc(label.position + part.offset));
            // Fifteen digits keep large labels out of exponent form: the default of six would turn
            // 1000000 into 1e+06. The sign is dropped on both sides of the origin.
            const QString text = QString::number(std::fabs(label.value), 'g', 15);
            if (horizontal) {
                p.drawLine(X, 0, X, h - 1);
                p.drawText(QPointF(X + 2, baseline), text);
            } else {
                p.drawLine(0, X, w - 1, X);
                p.save();
                // The text runs upwards after the rotation, so it starts its own width plus 2.5
                // below the label line and ends just under it.
                p.translate(baseline, X + metrics.horizontalAdvance(text) + 2.5);
                p.rotate(270);
                p.drawText(QPointF(0, 0), text);
                p.restore();
            }
            for (int j = 0; j < scale.divisions; ++j) {
                const double G = j * major + X;
                // The label line already stands at j = 0, so only the minor ticks of that division
                // are drawn.
                if (j > 0)
                    tick(G, majorLen);
                if (scale.minorTicks)
                    for (int k = 1; k < scale.subdivisions; ++k)
                        tick(G + k * minor, minorLen);
            }
        }
    }
    // Lifts the clip, which would otherwise cut off the edge lines beyond this part and the gap in
    // front of the second one.
    p.restore();

    if (part.offset == 0) {
        if (horizontal) {
            p.setPen(style.marks);
            p.drawLine(0, h - 1, w - 1, h - 1);
            p.setPen(faint);
            p.drawLine(0, 0, 0, h - 1);
        } else {
            p.setPen(style.marks);
            p.drawLine(w - 1, 0, w - 1, h - 1);
            p.setPen(faint);
            p.drawLine(0, 0, w - 2, 0);
        }
    } else {
        // Three background pixels set the second part off from the first.
        if (horizontal)
            p.fillRect(part.offset - 3, 0, 3, h, style.background);
        else
            p.fillRect(0, part.offset - 3, w, 3, style.background);
    }
}

} // namespace Veltrin::DataView
