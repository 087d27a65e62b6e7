/*
 * Turns the glyph runs of Qt's finished text layouts into painter paths. appendRun does the shared
 * work: it fetches a run's outlines, moves them to their place and hands each to a callback.
 * TextLayout2Path keeps the glyphs apart, tagged with line and baseline, while
 * DrawDocumentOutlines merges a fragment's glyphs with the bars from decorations into one path,
 * warps it and fills it. A clip rejects whole lines or whole blocks; nothing is cut at its edge.
 */
#include "document/vector/TextLayout2Path.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace Veltrin {

namespace {

// Each glyph outline of the run, placed (a synthesised italic comes slanted
// from the raw font already).
void appendRun(const QGlyphRun& run, QPointF origin, const std::function<void(uint16_t, QPainterPath&&)>& put)
{
    const QRawFont font = run.rawFont();
    const QVector<quint32> indexes = run.glyphIndexes();
    const QVector<QPointF> positions = run.positions();
    for (int i = 0; i < indexes.size(); ++i) {
        QPainterPath glyph = font.pathForGlyph(indexes[i]);
        // pathForGlyph gives the outline around the glyph's own origin on the baseline, and the
        // run's positions are relative to the layout, so both the position and the layout's origin
        // have to be added.
        const QPointF at = origin + positions[i];
        glyph.translate(at);
        put(uint16_t(indexes[i]), std::move(glyph));
    }
}

// Underline, overline and strike-out of a run as rectangles.
QPainterPath decorations(const QGlyphRun& run, QPointF origin)
{
    QPainterPath lines;
    if (!run.underline() && !run.strikeOut() && !run.overline())
        return lines;
    const QRawFont font = run.rawFont();
    const QVector<QPointF> positions = run.positions();
    if (positions.isEmpty())
        return lines;
    const QVector<QPointF> advances = font.advancesForGlyphIndexes(run.glyphIndexes());
    double left = positions.first().x(), right = left;
    for (int i = 0; i < positions.size(); ++i) {
        // The bar runs from the leftmost position to the furthest position plus advance: glyphs at
        // 10 and 18 with advances 8 and 6 give 10 to 24. A glyph without an advance counts as zero
        // wide.
        left = std::min(left, positions[i].x());
        right = std::max(right, positions[i].x() + (i < advances.size() ? advances[i].x() : 0));
    }
    const double baseline = positions.first().y() + origin.y();
    const double thickness = std::max(1.0, font.lineThickness());
    auto bar = [&](double y) { lines.addRect(QRectF(origin.x() + left, y, right - left, thickness)); };
    if (run.underline())
        bar(baseline + font.underlinePosition());
    if (run.overline())
        bar(baseline - font.ascent());
    // Centres the bar a third of the ascent above the baseline. With ascent 12 and thickness 2 it
    // covers baseline - 5 to baseline - 3.
    if (run.strikeOut())
        bar(baseline - font.ascent() / 3 - thickness / 2);
    return lines;
}

} // namespace

void TextLayout2Path(const QTextLayout& layout, const QPointF& pos, const QRectF& clip,
                     std::vector<std::pair<unsigned, sGlyphPath>>& out)
{
    const QPointF origin = pos + layout.position();
    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        // Line rectangles are relative to the layout, so they are moved by origin before the test
        // against clip.
        if (!clip.isNull() && !clip.intersects(line.rect().translated(origin)))
            continue;
        const double baseline = origin.y() + line.y() + line.ascent();
        for (const QGlyphRun& run : line.glyphRuns())
            appendRun(run, origin, [&](uint16_t code, QPainterPath&& p) {
                out.push_back({unsigned(l), sGlyphPath{code, baseline, std::move(p)}});
            });
    }
}

void DrawDocumentOutlines(QPainter& painter, const QTextDocument& document, const QColor& text,
                          const OutlineWarper& warp, const QRectF& clip)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const QPointF origin = layout->position();
        if (!clip.isNull() && !clip.intersects(layout->boundingRect().translated(origin)))
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QBrush fg = fragment.charFormat().foreground();
            const QBrush brush = fg.style() == Qt::NoBrush ? QBrush(text) : fg;
            QPainterPath outlines;
            // With the odd-even rule an underline crossing a descender would cut a hole where the
            // two overlap; winding fill keeps such overlaps solid.
            outlines.setFillRule(Qt::WindingFill);
            for (const QGlyphRun& run : fragment.glyphRuns()) {
                appendRun(run, origin, [&](uint16_t, QPainterPath&& p) { outlines.addPath(p); });
                outlines.addPath(decorations(run, origin));
            }
            // A fragment of plain spaces yields no outline, so warp is not called for it.
            if (outlines.isEmpty())
                continue;
            // The warp edits the path in place and gets the whole fragment at once, bars included,
            // so underlines bend with their glyphs.
            warp(&painter, outlines);
            painter.fillPath(outlines, brush);
        }
    }
}

} // namespace Veltrin
