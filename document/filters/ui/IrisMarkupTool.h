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
#include "document/filters/ui/MarkupToolSupport.h"
#include "document/filters/lens/IrisHelper.h"
#include "gpu/Decoration.h"
#include "kernel/Matrix3x3.h"

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

namespace Veltrin::Document::Filters::Tool {

// The point of |x|^p + |y|^p = 1 along the ray of angle theta (radians).
DPoint irisBoundaryPoint(double theta, double p);
// The boundary exponent of a roundness: 2 (ellipse) .. 8.
inline double irisExponent(double roundness) { return 8.0 * roundness + 2.0 * (1.0 - roundness); }

class IrisMarkupTool : public QObject, public DataView::AbstractTool {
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
    void setAmount(int v) { popup_.SetAmount(v); }
    int amount() const { return int(popup_.Committed()); }

    void Attach(DataView::ImageWindow* window) override;
    void Detach() override;
    int ActiveTabs() override { return 1; }
    void OnSplitTabChanged(int tab) override;
    void UpdateCursor(int state) override;
    void OnImageZoomed(double) override { Rebuild(); }
    void OnViewportMoved(const DPoint&) override { Rebuild(); }
    void OnViewportSized(const ISize&) override { Rebuild(); }
    void OnPress(const DataView::ToolEvent& e) override;
    void OnRelease(const DataView::ToolEvent& e) override;
    void OnMove(const DataView::ToolEvent& e) override;
    void OnKeyPress(const DataView::ToolEvent& e) override;
    virtual QWidget* CreateContextUI();

    // ---- read-back, for the filter and tests ----
    // Unit shape to viewport pixels.
    const Matrix3x3& Placement() const { return placement_; }
    int HitPart() const { return part_; }
    int HitAxis() const { return axis_; }
    bool IsDragging() const { return dragging_; }
    // The part under a viewport point (sets HitPart and the cursor).
    int HitTest(const QPoint& q);
    const std::vector<DPoint>& ShapePoints() const { return unit_; }
    const std::vector<DPoint>& MiddlePoints() const { return middle_; }
    const std::vector<DPoint>& OuterPoints() const { return outer_; }
    GPU::Decoration& ShapeDecoration() { return shape_; }
    // Round handles 0..3, then square 4..7.
    GPU::Decoration& Handle(int i) { return handles_[std::size_t(i)]; }
    // The unit-array index of handle i.
    static int HandlePoint(int i) { return i < 4 ? i * 32 : 16 + (i - 4) * 32; }
    const QCursor& Cursor() const { return cursor_; }

signals:
    void UpdateResult();
    void AmountChanged(int amount);

public slots:
    void ExecContextUI();
    void OnAmountChangedUI(int v) { popup_.OnAmountChangedUI(v); }
    void AcceptContextUI(bool accepted) { popup_.Accept(accepted); }

private:
    GPU::FastViewport* Viewport() const;
    ISize ImageSize() const;
    void Rebuild();
    void BuildPoints();
    void Place();
    void Drag(const QPoint& m);
    void SetCursorShape(const QCursor& c);
    DPoint ToUnit(const DPoint& viewportPoint) const;

    IrisMarkup markup_;
    IrisMarkup start_;
    QPoint press_;
    int part_ = None;
    int axis_ = 0;
    bool dragging_ = false;
    RadiusPopup popup_;
    QCursor rotateCursor_;
    QCursor pivotCursor_;
    QCursor cursor_;
    GPU::Decoration shape_;
    std::array<GPU::Decoration, 8> handles_;
    std::vector<DPoint> unit_, middle_, outer_;
    Matrix3x3 placement_;
};

} // namespace Veltrin::Document::Filters::Tool
