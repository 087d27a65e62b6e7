#pragma once
// Glyph outlines of laid-out text, placed where Qt's own drawing puts each
// glyph, and a drawing of a whole text document through an outline warper.
#include <QPainterPath>
#include <QPalette>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QPainter;
class QTextDocument;
class QTextLayout;

namespace Veltrin {

struct sGlyphPath {
    uint16_t code = 0;   // the glyph index in its font
    double baseline = 0; // baseline y of the glyph's line
    QPainterPath path;   // the outline, placed
};

// Appends one entry per glyph of the layout's lines, keyed by the line's
// number: outlines at pos plus the layout's position, each where
// QTextLayout::draw puts it (baseline = line y + ascent). Lines that miss a
// non-null clip rectangle are left out.
void TextLayout2Path(const QTextLayout& layout, const QPointF& pos, const QRectF& clip,
                     std::vector<std::pair<unsigned, sGlyphPath>>& out);

using OutlineWarper = std::function<void(QPainter*, QPainterPath&)>;

// Draws every block of the document as the document's layout would, but each
// glyph outline, underline and strike-out goes through warp before it is
// filled with its fragment's text colour (text, for fragments without one).
// Blocks outside a non-null clip (document coordinates) are left out.
void DrawDocumentOutlines(QPainter& painter, const QTextDocument& document, const QColor& text,
                          const OutlineWarper& warp, const QRectF& clip = QRectF());

} // namespace Veltrin
