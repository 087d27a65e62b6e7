#pragma once
// An overlay of shapes that a viewport draws over the image: tool markup,
// guides, grid, the split divider, filter handles. The owner fills it with
// shapes in image coordinates, gives it the image-to-viewport transform,
// connects it to a viewport and changes it in place; once per frame the
// viewport asks which boxes it dirties and has it paint. Owners disconnect a
// decoration before destroying it. GUI thread only.
#include "gpu/DecoShape.h"
#include "gpu/DrawItem.h"

#include <QObject>
#include <memory>
#include <vector>

namespace Veltrin::GPU {

class ClipperItem;

class Decoration : public QObject, public DrawItemGPU {
    Q_OBJECT
    Q_INTERFACES(Veltrin::GPU::DrawItemGPU)
public:
    enum Flag : uint32_t {
        kConnected = 0x01,
        kBuilding = 0x02, // between Reset and UpdateBounds
        kInvalid = 0x04,  // a batch of changes is pending (Invalidate .. Update)
        kVisible = 0x08,
        kDrawable = 0x10,      // visible with at least one visible shape
        kScreenStale = 0x20,   // screen bounds must be recomputed
        kGeometryStale = 0x40, // the shapes' viewport geometry must be rebuilt
    };

    Decoration();
    ~Decoration() override;

    // ---- building ----
    // Drops every shape and restarts with the mode, visibility, level and
    // opacity; colour, pattern, width and transform back to their defaults.
    void Reset(int mode, bool visible, int level, float opacity);
    // Style of the shapes added next.
    void SetMode(int mode) { style_.mode = mode; }
    void SetOpacity(float opacity) { style_.opacity = opacity; }
    void SetColor(const QColor& color) { style_.color = color; }
    void SetPattern(unsigned pattern) { style_.pattern = pattern; }
    void SetWidth(double width) { style_.width = width; }
    // Image shapes always filter linearly.
    void SetSmooth(bool smooth) { smooth_ = smooth; }

    void AddDots(const DPoint* points, std::size_t count, bool visible, int id);
    void AddLine(bool visible, int id, double x0, double y0, double x1, double y1);
    // Points taken in pairs, one segment each.
    void AddLines(const DPoint* points, std::size_t count, bool visible, int id);
    void AddPolyline(const DPoint* points, std::size_t count, bool visible, int id);
    // (x1, y1) is the inclusive far corner.
    void AddArea(bool filled, bool visible, int id, double x0, double y0, double x1, double y1);
    // Angles in radians, counter-clockwise on screen; the vertical radius is
    // radius * aspect; 0 to 2 pi is the whole ellipse.
    void AddPie(const DPoint& centre, bool filled, bool visible, int id, double radius, double aspect,
                double startAngle, double endAngle);
    void AddPath(const DecoPaths& paths, bool visible, int id);
    // Shows sourceRect of the plane with the image point anchor (in the
    // coordinates of that part) at the decoration's origin.
    void AddImage(const DataStorage::PixelPlane& plane, const IRect& sourceRect, const DPoint& anchor, bool visible,
                  int id);
    // The commit: bounds and drawability from the shapes.
    void UpdateBounds();

    // ---- changes in place: the first shape with the id (and kind) ----
    void SetLine(int id, double x0, double y0, double x1, double y1);
    void SetLines(int id, const DPoint* points, std::size_t count);
    void SetPolyline(int id, const DPoint* points, std::size_t count);
    void SetArea(int id, bool filled, double x0, double y0, double x1, double y1);
    void SetPie(int id, const DPoint& centre, bool filled, double radius, double aspect, double startAngle,
                double endAngle);
    void SetPath(int id, const DecoPaths& paths);
    void SetImage(int id, const DataStorage::PixelPlane& plane, const IRect& sourceRect, const DPoint& anchor);
    void SetShapeVisible(int id, bool visible);
    void SetShapeOpacity(int id, float opacity);
    void SetShapeColor(int id, const QColor& color);
    void SetShapePattern(int id, unsigned pattern);
    // Takes effect with the shape's next geometry change (its bounds widen with it).
    void SetShapeWidth(int id, double width);
    // Kind 0 matches any kind; null for id 0 or no match.
    cDecoShape* FindShape(int kind, int id) const;

    // ---- showing ----
    void SetVisible(bool visible);
    void Invalidate();
    void Update();
    // The viewport's connected mark.
    void SetState(int connected);

    // Ids of the hit shapes (negative ids only) at a viewport point.
    std::vector<int> HitTest(const DPoint& point, int exact);
    // Screen bounds (viewport pixels), recomputed when stale.
    DRect GetScreenBounds();

    // A clip item limits where the decoration is drawn (not owned; it must
    // be detached before it is destroyed).
    void SetClipper(ClipperItem* clipper);
    ClipperItem* GetClipper() override { return clipper_; }

    // ---- one frame ----
    // Adds the boxes this frame dirties; true when the decoration must be
    // painted. pending counts animated shapes and unfinished image work.
    bool PrepareFrame(DrawItemHost* host, IRegion& dirty, const IRect& clip, int& pending);
    void PaintOn(DrawItemHost& host, const IRegion& dirty);
    // Every shape is told; true when one must be redrawn.
    bool ProfileChanged();

    // DrawItemGPU.
    bool TestPaint(FastViewport* viewport, IRegion* dirty, const IRect* clip, bool timerFrame, int* pending) override;
    bool NeedsPaint(const IRegion& region) override;
    void Paint(FastViewport* viewport, const IRegion& region) override;
    bool HasGPUResources() override;
    void ReleaseGPUResources() override;

    uint32_t Flags() const { return flags_; }
    int Level() const { return level_; }
    bool IsSmooth() const { return smooth_; }
    const DRect& Bounds() const { return bounds_; }
    const IRect& PaintBox() const { return paintBox_; }
    const DAffineTransform& Transform() const { return transform_; }
    const std::vector<std::unique_ptr<cDecoShape>>& Shapes() const { return shapes_; }

signals:
    void Repaint(bool full);

public slots:
    void SetTransform(const Veltrin::DAffineTransform& transform);
    void ClipperDestroyed(QObject* object);
    void ClipperItemUpdated();

private:
    template <class Shape, class... Args>
    void Add(bool visible, int id, Args&&... args);
    template <class Shape>
    Shape* Find(int kind, int id) const;
    void GeometryChanged();
    bool AnyShapeVisible() const;
    void RecomputeBounds();
    void RefreshScreenBounds();

    uint32_t flags_ = kVisible | kScreenStale | kGeometryStale;
    int level_ = 0;
    DRect bounds_;
    DRect screenBounds_;
    DAffineTransform transform_;
    std::vector<std::unique_ptr<cDecoShape>> shapes_;
    DecoStyle style_;
    bool smooth_ = false;
    IRect paintBox_;
    ClipperItem* clipper_ = nullptr;
};

} // namespace Veltrin::GPU
