#pragma once
// The shapes of a decoration: dots, a line, separate segments, a polyline, a
// rectangle, a pie or ellipse, vector paths and an image. Each keeps its
// geometry in image coordinates, its bounds, a hit test, and its geometry in
// viewport pixels, which it builds through its decoration's transform and
// draws according to its draw mode. Only Decoration creates and changes them.
#include "datastorage/Region.h"
#include "gpu/DecoPaths.h"
#include "gpu/DrawItemHost.h"
#include "gpu/MaskOutline.h"
#include "kernel/Matrix3x3.h"

#include <QColor>
#include <array>
#include <memory>
#include <vector>

namespace Veltrin::DataStorage {
class PixelPlane;
}

namespace Veltrin::GPU {

class Decoration;
class cTextureGrid;

enum DecoShapeType {
    kShapeDots = 1,
    kShapeLine = 2,
    kShapeLines = 3,
    kShapePolyline = 4,
    kShapeArea = 5,
    kShapePie = 6,
    kShapePath = 7,
    kShapeImage = 8,
};

// The style a shape copies from its decoration when it is added.
struct DecoStyle {
    int mode = 0;
    float opacity = 1.0f;
    QColor color = Qt::black;
    unsigned pattern = 0x1FFFF;
    double width = 1.0;
};

class cDecoShape {
public:
    cDecoShape(Decoration* owner, int id, bool visible, const DecoStyle& style);
    virtual ~cDecoShape();
    cDecoShape(const cDecoShape&) = delete;
    cDecoShape& operator=(const cDecoShape&) = delete;

    virtual int GetType() const = 0;
    // Image coordinates, also kept in bounds; empty when hidden.
    virtual DRect GetBounds() = 0;
    // Appends id when the image point hits (negative ids only).
    virtual void HitTest(const DPoint& point, int exact, std::vector<int>& ids) = 0;
    // Viewport geometry for the viewport rectangle clip.
    virtual void BuildScreenGeometry(const IRect& clip) = 0;
    virtual void Draw(DrawItemHost& host, const IRegion& dirty) = 0;
    // The monitor profile changed; true when the shape must be redrawn.
    virtual bool ProfileChanged() { return false; }
    virtual bool HasGPUResources() { return false; }
    virtual void ReleaseGPU() {}

    // A geometry setter changed the shape: bounds and viewport geometry go.
    virtual void DropGeometry();

    Decoration* owner;
    int id;
    bool visible;
    DecoStyle style;
    DRect bounds; // as last returned by GetBounds

protected:
    const DAffineTransform& Transform() const;
    bool Hittable() const { return id < 0 && visible; }
    // The visibility test of bounds against clip: strict overlap, through the
    // transform unless it is the identity.
    bool PassesClip(const DRect& r, const IRect& clip) const;
};

// Bounds of a point list: minimum, maximum plus one, widened by width / 2;
// empty for no points or any non-finite one.
DRect PointListBounds(const DPoint* points, std::size_t count, double width);

// Lines of a shape in its draw mode: 2 and 7 in colour times opacity with
// the pattern, 8 animated with the viewport's pattern, 9 inverting; other
// modes draw nothing.
void DrawLinesInMode(DrawItemHost& host, const cDecoShape& shape, const FPoint* points, std::size_t count, bool strip,
                     float width);

// Dots, the line, separate segments and the polyline share their storage:
// points in image coordinates and their rounded viewport pixels.
class cShapePointList : public cDecoShape {
public:
    cShapePointList(Decoration* owner, int id, bool visible, const DecoStyle& style, const DPoint* points,
                    std::size_t count);
    DRect GetBounds() override;
    void BuildScreenGeometry(const IRect& clip) override;
    void Draw(DrawItemHost& host, const IRegion& dirty) override;
    void DropGeometry() override;
    void SetPoints(const DPoint* points, std::size_t count);

    std::vector<DPoint> points;
    std::vector<FPoint> screen; // sized with points; the first `count` are valid
    std::size_t count = 0;

protected:
    virtual bool Strip() const = 0;
};

class cShapeDots final : public cShapePointList {
public:
    using cShapePointList::cShapePointList;
    int GetType() const override { return kShapeDots; }
    void HitTest(const DPoint& point, int exact, std::vector<int>& ids) override;
    void BuildScreenGeometry(const IRect& clip) override;
    void Draw(DrawItemHost& host, const IRegion& dirty) override;

protected:
    bool Strip() const override { return false; }
};

class cShapeLine final : public cShapePointList {
public:
    cShapeLine(Decoration* owner, int id, bool visible, const DecoStyle& style, double x0, double y0, double x1,
               double y1);
    int GetType() const override { return kShapeLine; }
    void HitTest(const DPoint& point, int exact, std::vector<int>& ids) override;
    void SetLine(double x0, double y0, double x1, double y1);

protected:
    bool Strip() const override { return true; }
};

class cShapeLines final : public cShapePointList {
public:
    using cShapePointList::cShapePointList;
    int GetType() const override { return kShapeLines; }
    void HitTest(const DPoint& point, int exact, std::vector<int>& ids) override;

protected:
    bool Strip() const override { return false; }
};

class cShapePolyline final : public cShapePointList {
public:
    using cShapePointList::cShapePointList;
    int GetType() const override { return kShapePolyline; }
    void HitTest(const DPoint& point, int exact, std::vector<int>& ids) override;

protected:
    bool Strip() const override { return true; }
};

class cShapeArea final : public cDecoShape {
public:
    // (x1, y1) is the inclusive far corner.
    cShapeArea(Decoration* owner, int id, bool visible, const DecoStyle& style, bool filled, double x0, double y0,
               double x1, double y1);
    int GetType() const override { return kShapeArea; }
    DRect GetBounds() override;
    void HitTest(const DPoint& point, int exact, std::vector<int>& ids) override;
    void BuildScreenGeometry(const IRect& clip) override;
    void Draw(DrawItemHost& host, const IRegion& dirty) override;
    void DropGeometry() override;
    void SetArea(bool filled, double x0, double y0, double x1, double y1);

    bool filled;
    DRect rect; // far edges exclusive
    std::array<FPoint, 5> screen{};
    int count = 0;
};

class cShapePie final : public cDecoShape {
public:
    static constexpr int kMaxSegments = 250;
    static constexpr int kMaxPoints = kMaxSegments + 2;

    cShapePie(Decoration* owner, int id, bool visible, const DecoStyle& style, const DPoint& centre, bool filled,
              double radius, double aspect, double startAngle, double endAngle);
    int GetType() const override { return kShapePie; }
    DRect GetBounds() override;
    void HitTest(const DPoint& point, int exact, std::vector<int>& ids) override;
    void BuildScreenGeometry(const IRect& clip) override;
    void Draw(DrawItemHost& host, const IRegion& dirty) override;
    void DropGeometry() override;
    void SetPie(const DPoint& centre, bool filled, double radius, double aspect, double startAngle, double endAngle);
    // The rim point at an angle (radians, counter-clockwise on screen).
    DPoint RimPoint(double angle) const;

    bool filled;
    DPoint centre;
    double radius, aspect, startAngle, endAngle;
    FPoint screenCentre{};
    std::array<FPoint, kMaxPoints> screen{};
    int count = 0;
};

class cShapePath final : public cDecoShape {
public:
    cShapePath(Decoration* owner, int id, bool visible, const DecoStyle& style, DecoPaths paths);
    int GetType() const override { return kShapePath; }
    DRect GetBounds() override;
    void HitTest(const DPoint& point, int exact, std::vector<int>& ids) override;
    void BuildScreenGeometry(const IRect& clip) override;
    void Draw(DrawItemHost& host, const IRegion& dirty) override;
    void DropGeometry() override;
    void SetPaths(DecoPaths paths);

    DecoPaths paths;
    std::vector<std::vector<FPoint>> screen;
};

class cShapeImage final : public cDecoShape {
public:
    cShapeImage(Decoration* owner, int id, bool visible, const DecoStyle& style, const DataStorage::PixelPlane& plane,
                const IRect& sourceRect, const DPoint& anchor);
    ~cShapeImage() override;
    int GetType() const override { return kShapeImage; }
    DRect GetBounds() override;
    void HitTest(const DPoint& point, int exact, std::vector<int>& ids) override;
    void BuildScreenGeometry(const IRect&) override {}
    void Draw(DrawItemHost& host, const IRegion& dirty) override;
    bool ProfileChanged() override;
    bool HasGPUResources() override;
    void ReleaseGPU() override;

    void Load(const DataStorage::PixelPlane& plane, const IRect& sourceRect, const DPoint& anchor);
    // Builds the viewport geometry for the viewport rectangle clip; true while
    // work remains for later frames.
    bool PrepareFrame(DrawItemHost* host, IRegion& dirty, const IRect& clip);
    bool IsEmpty() const;
    // Uploads the cells of the other modes through T (image to viewport).
    bool PrepareTextures(DrawItemHost* host, const DAffineTransform& T);

    std::unique_ptr<DataStorage::DataPyramid> pyramid;
    bool notReady = true;
    DRect imageRect;
    DPoint anchor;
    MaskOutline outline;
    int serial = 0;
    // The texture cells of the other modes.
    std::unique_ptr<cTextureGrid> grid;
    int gridSerial = 0;
};

// The process-wide serial of image shapes' (and texture grids') contents:
// counts up by one and never yields 0.
int NextImageSerial();

} // namespace Veltrin::GPU
