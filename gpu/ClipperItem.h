#pragma once
// A clip item limits where the decorations and draw items that use it are
// painted: in inside mode they draw only within its clip shapes, otherwise
// the shapes cut holes. The viewport draws the shapes into its depth mask.
#include "datastorage/Region.h"
#include "gpu/DrawItemHost.h"
#include "kernel/Matrix3x3.h"

#include <QObject>
#include <memory>
#include <vector>

namespace Veltrin::GPU {

class FastViewport;

// One shape of a clip item, in the item's coordinates.
class ClipShape {
public:
    virtual ~ClipShape() = default;
    // Rebuilds the viewport geometry through the item's transform.
    virtual void Update(const DAffineTransform& transform) = 0;
    // Draws the shape into the depth mask.
    virtual void Paint(DrawItemHost& host, const IRegion& dirty) = 0;
};

class ClipperItem : public QObject {
    Q_OBJECT
public:
    enum Flag : uint32_t {
        kInside = 0x1,      // items draw only within the shapes
        kScreenStale = 0x4, // screenRect must be recomputed
        kShapesStale = 0x8, // the clip shapes must be updated
        kKeepMask = 0x400,  // consecutive keep-mask items share one depth mask
    };

    explicit ClipperItem(QObject* parent = nullptr);
    ~ClipperItem() override;

    uint32_t Flags() const { return flags_; }
    bool IsInside() const { return flags_ & kInside; }
    bool KeepsMask() const { return flags_ & kKeepMask; }
    void SetInside(bool inside);
    void SetKeepMask(bool keep);

    // The clip area in the item's own coordinates.
    const DRect& Rect() const { return rect_; }
    void SetRect(const DRect& rect);
    const DAffineTransform& Transform() const { return transform_; }
    void SetTransform(const DAffineTransform& transform);
    void AddShape(std::unique_ptr<ClipShape> shape);

    // Bounds of the clip area in viewport pixels; all zero when it is empty.
    DRect GetScreenRect();
    // Unites into out (assigns when out is empty) the 8-aligned box of the
    // screen rectangle in inside mode, the area otherwise; nothing when the
    // clip area is empty. Brings stale shapes up to date first.
    virtual void GetScreenBounds(IRect* out, const IRect* area);
    // Draws every clip shape into the depth mask.
    virtual void DrawClip(FastViewport* viewport, const IRegion& region);
    void DrawClipOn(DrawItemHost& host, const IRegion& region);

signals:
    // The clip area or its shapes changed.
    void Invalidate();

private:
    uint32_t flags_ = kScreenStale | kShapesStale;
    DRect rect_;
    DRect screenRect_;
    DAffineTransform transform_;
    std::vector<std::unique_ptr<ClipShape>> shapes_;
};

} // namespace Veltrin::GPU
