#pragma once
// Shows and edits the iris blur's focus area on the image: a rotatable shape
// from an ellipse to a rounded rectangle with two dashed rings (the middle of
// the transition and its end), four round handles at the ends of the axes
// (turn and stretch), four square ones on the diagonals (roundness). The
// shape is dragged inside, scaled on its edge, and the rings set the
// transition. A right click opens a pop-up with the blur radius.
//
// The geometry lives in unit coordinates (the boundary through (+-1, 0) and
// (0, +-1)); Placement() maps them to viewport pixels.
#include "dataview/AbstractTool.h"
#include "filters/ui/MarkupToolSupport.h"
#include "filters/lens/IrisHelper.h"
#include "gpu/Decoration.h"
#include "kernel/Matrix3x3.h"

#include <array>
#include <vector>

namespace Veltrin::Document::Filters::Tool {

using Veltrin::Filters::IrisMarkup;

// The point of |x|^p + |y|^p = 1 along the ray of angle theta (radians).
DPoint irisBoundaryPoint(double theta, double p);
// The boundary exponent of a roundness: 2 (ellipse) .. 8.
inline double irisExponent(double roundness) { return 8.0 * roundness + 2.0 * (1.0 - roundness); }

class IrisMarkupTool : public MarkupToolBase {
    Q_OBJECT
public:
    // What the pointer is over or what a drag moves.
    enum Part : int { None = 0, RoundHandle, SquareHandle, Inside, Edge, OuterRing, MiddleRing };
    static constexpr int kPoints = 129;
    // Drag steps whose reference distance is below this many viewport pixels
    // are ignored: a ratio of distances from the centre means nothing there.
    static constexpr double kMinReference = 1e-3;

    IrisMarkupTool();
    ~IrisMarkupTool() override;

    const IrisMarkup& markup() const { return markup_; }
    void setMarkup(const IrisMarkup& m);
    void UpdateCursor(int state) override;
    void OnMove(const DataView::ToolEvent& e) override;

    // ---- read-back, for the filter and tests ----
    // Unit shape to viewport pixels.
    const Matrix3x3& Placement() const { return placement_; }
    int HitAxis() const { return axis_; }
    int HitTest(const QPoint& q) override;
    const std::vector<DPoint>& ShapePoints() const { return unit_; }
    const std::vector<DPoint>& MiddlePoints() const { return middle_; }
    const std::vector<DPoint>& OuterPoints() const { return outer_; }
    GPU::Decoration& ShapeDecoration() { return shape_; }
    // Round handles 0..3, then square 4..7.
    GPU::Decoration& Handle(int i) { return handles_[std::size_t(i)]; }
    // The unit-array index of handle i.
    static int HandlePoint(int i) { return i < 4 ? i * 32 : 16 + (i - 4) * 32; }

protected:
    std::vector<GPU::Decoration*> Decorations() override;
    void Rebuild() override;
    void KeepStart() override { start_ = markup_; }

private:
    GPU::FastViewport* Viewport() const { return GetViewport(); }
    void BuildPoints();
    void Place();
    void Drag(const QPoint& m);
    void SetCursorShape(const QCursor& c);
    DPoint ToUnit(const DPoint& viewportPoint) const;

    IrisMarkup markup_;
    IrisMarkup start_;
    int axis_ = 0;
    QCursor rotateCursor_;
    QCursor pivotCursor_;
    GPU::Decoration shape_;
    std::array<GPU::Decoration, 8> handles_;
    std::vector<DPoint> unit_, middle_, outer_;
    Matrix3x3 placement_;
};

} // namespace Veltrin::Document::Filters::Tool
