#pragma once
// The view-side model of what the image window draws over the image to
// measure and align with: the guide lines, the grid, the pixel grid, the
// rulers' origin and units, and the targets of snapping. One per image
// window. It draws through seven decorations (grid and pixel grid of both
// viewports, guides of both, the snap indicator) from the view records its
// window hands it. GUI thread only.
#include "dataview/RulerScale.h"
#include "dataview/ViewRecord.h"
#include "document/workspace/WorkSpaceViews.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

class QWidget;

namespace Veltrin::GPU {
class Decoration;
class DrawItemHost;
}

namespace Veltrin::DataView {

// The guide records are the document's, which stores them.
using Document::DSegment;
using Document::Guide;

class CornerWidget;
class GuideTool;
class ImageWindow;
class MouseInfoPanel;
class Ruler;

struct GuideStyle {
    QColor color;
    uint32_t pattern = 0x1FFFF;
};
GuideStyle DefaultGuideStyle();

// Snap mask bits.
enum SnapMask : uint32_t {
    kSnapImage = 0x01,
    kSnapGrid = 0x02,
    kSnapSelection = 0x04,
    kSnapGuides = 0x08,
    kSnapRects = 0x20,
    kSnapPoints = 0x40,
    kSnapCentres = 0x80,
    kSnapNoX = 0x100,
    kSnapNoY = 0x200,
};

// What a snap found on one kind of feature.
struct SnapHit {
    DSegment segment;
    double distance[2]; // the largest double: no hit
    int kind;           // 0 horizontal (y snapped), 1 vertical (x snapped), 2 oblique
    bool Found() const;
};

// The workspace drives it as its window's guide list (WorkSpaceGuides).
class Guidelines : public QObject, public Document::WorkSpaceGuides {
    Q_OBJECT
public:
    enum DecorationIndex {
        kGrid0,
        kGrid1,
        kPixelGrid0,
        kPixelGrid1,
        kGuides0,
        kGuides1,
        kSnapIndicator,
        kDecorationCount
    };

    explicit Guidelines(QWidget* window = nullptr, QObject* parent = nullptr);
    ~Guidelines() override;
    QWidget* GetWindow() const;
    QObject* ViewObject() override { return this; }

    // ---- viewports ----
    // Connects the decorations of viewport index (0 or 1) to the viewport's
    // host, or disconnects them (null). Viewport 1 carries only the grids.
    void SetViewport(int index, GPU::DrawItemHost* host);
    // The view facts of viewport index; null: the viewport is missing or hidden.
    void SetView(int index, const ViewRecord* view);
    const ViewRecord* View(int index) const;
    // Redraws what the switches name (rulers: repaint request to the rulers).
    void Update(bool rulers, bool grid, bool pixelGrid, bool guides);

    // ---- rulers, corner and info popup ----
    // Thickness of the rulers: 13 pixels at interface scale 1.
    static int RulerThickness();
    // Places the corner and the rulers at the top left of the rectangle
    // (x1, y1 inclusive; x2, y2 as the window layout counts them) and moves
    // x1 and y1 past them; with the rulers hidden only hides them.
    void PlaceRulers(int& x1, int& y1, int x2, int y2);
    Ruler* HorizontalRuler() const { return horizontalRuler_; }
    Ruler* VerticalRuler() const { return verticalRuler_; }
    CornerWidget* Corner() const { return corner_; }
    // The popup beside the cursor, made on first use when create is set.
    MouseInfoPanel* GetInfoPanel(bool create);
    // The cursor position for the rulers' marks (their pictures stay).
    void SetMousePosition(const QPoint& global);
    // Repaints the corner and both rulers (stale: their scales are redrawn).
    void RepaintRulers(bool stale);
    void Retranslate();
    RulerStyle GetRulerStyle() const { return rulerStyle_; }
    void SetRulerStyle(const RulerStyle& style);

    // ---- resolution ----
    void GetResolution(double* x, double* y) const override;
    // Only positive finite values are kept; anything else leaves that axis as
    // it was.
    void SetResolution(double x, double y) override;

    // ---- guides ----
    std::vector<Guide>& GetGuides() { return guides_; }
    const std::vector<Guide>& GetGuides() const { return guides_; }
    void SetGuides(const std::vector<Guide>& guides) override;
    // After a change in place: drops the cached segments when asked and
    // redraws the guides.
    void GuidesChanged(bool invalidate);
    bool GuidesVisible() const { return guidesVisible_; }
    void SetGuidesVisible(bool visible);
    bool IsLocked() const { return locked_; }
    void SetLocked(bool locked) override { locked_ = locked; }
    // True when the guides may be edited; otherwise tells the user so.
    bool CheckEditable(QWidget* parent);
    GuideTool* GetGuideTool() const { return guideTool_; }
    void SetGuideTool(GuideTool* tool) { guideTool_ = tool; }
    int GetNewGuideOrientation() const { return newGuideVertical_; }
    void SetNewGuideOrientation(int vertical) { newGuideVertical_ = vertical ? 1 : 0; }
    GuideStyle GetGuideStyle() const { return {guideColor_, guidePattern_}; }
    void SetGuideStyle(const GuideStyle& style);

    // ---- snapping inputs ----
    void SetSnapRectangles(const std::vector<DRect>& rects) override { snapRects_ = rects; }
    const std::vector<DRect>& SnapRectangles() const override { return snapRects_; }
    void SetSnapPoints(const std::vector<DPoint>& points) { snapPoints_ = points; }
    uint32_t GetSnapMask() const { return snapMask_; }
    bool IsSnapping() const { return snapping_; }
    void SetSnapping(bool on) { snapping_ = on; }
    // A tool's mask combined with the model's: the tool alone decides the
    // centre and axis-blocking bits.
    uint32_t CombinedSnapMask(uint32_t toolMask) const { return (snapMask_ | 0x380u) & toolMask; }

    // ---- switches and grid settings ----
    bool RulersVisible() const { return rulersVisible_; }
    void SetRulersVisible(bool on) { rulersVisible_ = on; }
    bool RulerDrag() const { return rulerDrag_; }
    void SetRulerDrag(bool on) { rulerDrag_ = on; }
    bool GridVisible() const { return gridVisible_; }
    void SetGridVisible(bool on) { gridVisible_ = on; }
    bool PixelGridVisible() const { return pixelGridVisible_; }
    void SetPixelGridVisible(bool on) { pixelGridVisible_ = on; }
    IPoint Origin() const { return origin_; }
    void SetOrigin(IPoint origin) { origin_ = origin; }
    QColor GridColor() const { return gridColor_; }
    void SetGridColor(const QColor& c) { gridColor_ = c; }
    double GridSpacing() const { return gridSpacing_; }
    // Positive finite spacings only.
    void SetGridSpacing(double spacing);
    int GridSubdivisions() const { return gridSubdivisions_; }
    void SetGridSubdivisions(int n) { gridSubdivisions_ = n < 1 ? 1 : n; }
    int GridUnits() const { return gridUnits_; }
    void SetGridUnits(int units) { gridUnits_ = units; }
    uint32_t GridPattern() const { return gridPattern_; }
    void SetGridPattern(uint32_t p) { gridPattern_ = p; }
    uint32_t SubdivisionPattern() const { return subdivisionPattern_; }
    void SetSubdivisionPattern(uint32_t p) { subdivisionPattern_ = p; }
    double PixelGridMinZoom() const { return pixelGridMinZoom_; }
    void SetPixelGridMinZoom(double z);
    QColor PixelGridColor() const { return pixelGridColor_; }
    void SetPixelGridColor(const QColor& c) { pixelGridColor_ = c; }
    double PixelGridOpacity() const { return pixelGridOpacity_; }
    void SetPixelGridOpacity(double o) { pixelGridOpacity_ = o; }
    uint32_t PixelGridPattern() const { return pixelGridPattern_; }
    void SetPixelGridPattern(uint32_t p) { pixelGridPattern_ = p; }

    // ---- line computations (viewport pixels, two points per line) ----
    // False when the grid is not drawn.
    bool GridLines(const ViewRecord& view, std::vector<DPoint>& lines, std::vector<DPoint>& subdivisions) const;
    // False when the pixel grid is not drawn; opacity gets its opacity.
    bool PixelGridLines(const ViewRecord& view, std::vector<DPoint>& lines, double* opacity) const;
    // Refreshes the cached guide segments for the view when it shows another
    // area; lines of the visible guides.
    void GuideLines(const ViewRecord& view, std::vector<DPoint>& lines);
    // The subdivisions of a grid step (viewport pixels); a step below 5 is
    // doubled until it is at least 5 and gets none.
    static int Subdivide(double& step, int subdivisions);

    // ---- drawing into the decorations ----
    void DrawGrid(int index);
    void DrawPixelGrid(int index);
    void DrawGuides(int index);
    GPU::Decoration* GetDecoration(int index) const;

    // ---- snapping ----
    bool HasSnapTargets(uint32_t toolMask) const;
    // Snaps the image point; returns the snapped point minus the point,
    // flags[0] / flags[1] tell whether x / y snapped. Draws the indicator.
    DPoint Snap(const DPoint& point, int flags[2], uint32_t mask);
    void HideSnapIndicator();
    // The hits of the last snap: horizontal, vertical, oblique.
    const std::array<SnapHit, 3>& LastSnapHits() const { return hits_; }

signals:
    // The rulers and the corner must repaint (their pictures are stale when
    // the argument is true).
    void RulersNeedRepaint(bool stale);

private:
    struct SnapSearch;
    void SetUpDecorations();
    void DrawSnapIndicator(const DPoint& tolerance);
    void ShowLines(GPU::Decoration* decoration, int shape, const QColor& color, uint32_t pattern,
                   const std::vector<DPoint>& lines);

    QPointer<QWidget> window_;
    RulerStyle rulerStyle_;
    Ruler* verticalRuler_ = nullptr;
    Ruler* horizontalRuler_ = nullptr;
    CornerWidget* corner_ = nullptr;
    QPointer<MouseInfoPanel> infoPanel_;
    IPoint origin_;
    double resolutionX_ = 72, resolutionY_ = 72;
    GuideTool* guideTool_ = nullptr;
    int newGuideVertical_ = 0;
    DRect guideRect_;
    std::vector<Guide> guides_;
    std::vector<DPoint> snapPoints_;
    std::vector<DRect> snapRects_;
    uint32_t snapMask_ = 255;
    bool rulerDrag_ = false;
    bool snapping_ = true;
    bool rulersVisible_ = false;
    bool gridVisible_ = false;
    bool pixelGridVisible_ = false;
    bool guidesVisible_ = false;
    bool locked_ = false;
    QColor gridColor_ = Qt::gray;
    double gridSpacing_ = 100;
    int gridSubdivisions_ = 4;
    int gridUnits_ = 0;
    uint32_t gridPattern_ = 0x17777;
    uint32_t subdivisionPattern_ = 0x15555;
    double pixelGridMinZoom_ = 6;
    QColor pixelGridColor_ = Qt::white;
    double pixelGridOpacity_ = 0.25;
    uint32_t pixelGridPattern_ = 0x1FFFF;
    QColor guideColor_ = QColor(0, 255, 255);
    uint32_t guidePattern_ = 0x1FFFF;

    std::array<std::unique_ptr<GPU::Decoration>, kDecorationCount> decorations_;
    std::array<GPU::DrawItemHost*, 2> hosts_{};
    std::array<bool, 2> hasView_{};
    std::array<ViewRecord, 2> views_{};
    std::array<SnapHit, 3> hits_{};
    std::vector<DPoint> lines_, subLines_;
};

} // namespace Veltrin::DataView
