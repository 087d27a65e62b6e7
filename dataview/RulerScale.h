#pragma once
// The scale of a ruler: which label step, tick divisions and subdivisions
// suit a number of viewport pixels per unit, and where the labels of one
// ruler part fall. Pure computations, shared by the ruler's painting and its
// tests.
#include <QColor>
#include <vector>

class QPainter;
class QSize;

namespace Veltrin::DataView {

// Colours and units of both rulers and of the origin readout.
struct RulerStyle {
    QColor background;
    QColor marks;
    QColor mouseMark;
    int units = 0; // unit index
    friend bool operator==(const RulerStyle&, const RulerStyle&) = default;
};
// The theme's ruler colours (roles 49, 50, 51) and pixels.
RulerStyle DefaultRulerStyle();

struct RulerScale {
    double labelStep = 0;    // units between labels
    double labelSpacing = 0; // viewport pixels between labels (L)
    int divisions = 1;       // major ticks per label step
    int subdivisions = 1;    // minor ticks per major tick
    bool minorTicks = false; // minor spacing above 3.5 pixels, two or more subdivisions
};

// K: viewport pixels per unit; scale: the interface scale. False, and no
// scale drawn, when K is not a positive finite number or the label spacing
// would not be one either (work in floating point: a tiny K must not turn
// into an undefined integer conversion).
bool ComputeRulerScale(int units, double K, double scale, RulerScale* out);

// One part of a ruler: the reference viewport, or in split modes 2 and 3 the
// second viewport drawn after the first.
struct RulerPart {
    double K = 1;      // viewport pixels per unit
    double origin = 0; // viewport position of the origin along the ruler (a)
    int extent = 0;    // viewport length along the ruler
    int offset = 0;    // ruler pixels before the part
};

// The label positions (ruler pixels, before truncation) and their values
// (unsigned) of a part, in drawing order.
struct RulerLabel {
    double position;
    double value;
};
std::vector<RulerLabel> RulerLabels(const RulerPart& part, const RulerScale& scale);

// Paints one part into a picture of the ruler's size. horizontal: the ruler
// above the image; modern: the theme family fills the whole picture first.
void PaintRulerPart(QPainter& painter, bool horizontal, const QSize& size, const RulerPart& part,
                    const RulerStyle& style, double interfaceScale, bool modern);

} // namespace Veltrin::DataView
