#pragma once
// Shows and edits the tilt-shift blur's sharp band on the image: two solid
// focus lines around the centre line, a dashed middle and outer line beyond
// each, and a handle on each focus line. The handles turn the band and widen
// it, the lines set the focus, transition and midpoint of their side, and a
// drag inside the band moves it. Lines that miss the image are drawn as a
// short segment around their anchor. A right click opens the radius pop-up.
#include "dataview/AbstractTool.h"
#include "filters/lens/TiltShiftHelper.h"
#include "filters/ui/MarkupToolSupport.h"
#include "gpu/Decoration.h"

#include <array>

namespace Veltrin::Document::Filters::Tool {

using Veltrin::Filters::TiltShiftMarkup;

// The two end points of the line through the anchor with direction e within
// the image rectangle 0..W x 0..H; a line that misses it gives the segment
// of 112 pixels centred on the anchor.
std::array<DPoint, 2> clipBandLine(const DPoint& anchor, const DPoint& e, ISize image);

class TiltShiftMarkupTool : public MarkupToolBase {
    Q_OBJECT
public:
    enum Part : int { None = 0, Handle, Inside, Focus, Outer, Middle };
    // Lines in the order of the decoration: focus 1, focus 2, outer 1,
    // outer 2, middle 1, middle 2.
    enum Line : int { Focus1 = 0, Focus2, Outer1, Outer2, Middle1, Middle2 };
    // Drag steps whose reference distance is below this many viewport pixels
    // are ignored.
    static constexpr double kMinReference = 1e-3;

    TiltShiftMarkupTool();
    ~TiltShiftMarkupTool() override;

    const TiltShiftMarkup& markup() const { return markup_; }
    void setMarkup(const TiltShiftMarkup& m);
    void UpdateCursor(int state) override;
    void OnMove(const DataView::ToolEvent& e) override;

    // ---- read-back ----
    int HitTest(const QPoint& q) override;
    int HitSide() const { return side_; }
    // Signed distance of a line from the centre line, image pixels.
    double LineDistance(int line) const;
    // Viewport end points of a line, as drawn.
    const std::array<DPoint, 2>& LineEnds(int line) const { return ends_[std::size_t(line)]; }
    // Viewport position of the handle of side 0 or 1.
    DPoint HandlePosition(int side) const;
    GPU::Decoration& Lines() { return lines_; }
    GPU::Decoration& HandleDecoration(int side) { return handles_[std::size_t(side)]; }

protected:
    std::vector<GPU::Decoration*> Decorations() override { return {&lines_, &handles_[0], &handles_[1]}; }
    void Rebuild() override;
    void KeepStart() override { start_ = markup_; }

private:
    GPU::FastViewport* Viewport() const { return GetViewport(); }
    DPoint Centre() const;
    DPoint Normal() const;
    void Drag(const QPoint& m);
    void ShowCursor();

    TiltShiftMarkup markup_;
    TiltShiftMarkup start_;
    int side_ = 0;
    QCursor rotateCursor_;
    GPU::Decoration lines_;
    std::array<GPU::Decoration, 2> handles_;
    std::array<std::array<DPoint, 2>, 6> ends_{};
};

} // namespace Veltrin::Document::Filters::Tool
