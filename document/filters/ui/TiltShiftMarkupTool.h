#pragma once
// Shows and edits the tilt-shift blur's sharp band on the image: two solid
// focus lines around the centre line, a dashed middle and outer line beyond
// each, and a handle on each focus line. The handles turn the band and widen
// it, the lines set the focus, transition and midpoint of their side, and a
// drag inside the band moves it. Lines that miss the image are drawn as a
// short segment around their anchor. A right click opens the radius pop-up.
#include "dataview/AbstractTool.h"
#include "document/filters/lens/TiltShiftHelper.h"
#include "document/filters/ui/MarkupToolSupport.h"
#include "gpu/Decoration.h"

#include <QCursor>
#include <QObject>

#include <array>

namespace Veltrin::Document::Filters::Tool {

// The two end points of the line through the anchor with direction e within
// the image rectangle 0..W x 0..H; a line that misses it gives the segment
// of 112 pixels centred on the anchor.
std::array<DPoint, 2> clipBandLine(const DPoint& anchor, const DPoint& e, ISize image);

class TiltShiftMarkupTool : public QObject, public DataView::AbstractTool {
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

    // ---- read-back ----
    int HitTest(const QPoint& q);
    int HitPart() const { return part_; }
    int HitSide() const { return side_; }
    bool IsDragging() const { return dragging_; }
    // Signed distance of a line from the centre line, image pixels.
    double LineDistance(int line) const;
    // Viewport end points of a line, as drawn.
    const std::array<DPoint, 2>& LineEnds(int line) const { return ends_[std::size_t(line)]; }
    // Viewport position of the handle of side 0 or 1.
    DPoint HandlePosition(int side) const;
    GPU::Decoration& Lines() { return lines_; }
    GPU::Decoration& HandleDecoration(int side) { return handles_[std::size_t(side)]; }
    const QCursor& Cursor() const { return cursor_; }

signals:
    void UpdateResult();
    void AmountChanged(int amount);

public slots:
    void ExecContextUI();
    void OnAmountChangedUI(int v) { popup_.OnAmountChangedUI(v); }
    void AcceptContextUI(bool accepted) { popup_.Accept(accepted); }

private:
    GPU::FastViewport* Viewport() const { return GetViewport(); }
    ISize ImageSize() const;
    DPoint Centre() const;
    DPoint Normal() const;
    void Rebuild();
    void Drag(const QPoint& m);
    void ShowCursor();

    TiltShiftMarkup markup_;
    TiltShiftMarkup start_;
    QPoint press_;
    int part_ = None;
    int side_ = 0;
    bool dragging_ = false;
    RadiusPopup popup_;
    QCursor rotateCursor_;
    QCursor cursor_;
    GPU::Decoration lines_;
    std::array<GPU::Decoration, 2> handles_;
    std::array<std::array<DPoint, 2>, 6> ends_{};
};

} // namespace Veltrin::Document::Filters::Tool
