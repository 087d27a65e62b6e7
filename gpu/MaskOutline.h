#pragma once
// The outline of a selection mask in viewport lines: the mask's boundary is
// traced once per change into closed contours, and turned into lines that
// lie on the outermost viewport pixels of the selection at any zoom, rebuilt
// only when the view changes. Many contours are batched into 50 groups of
// segment pairs; below a zoom of 0.5 thinned contours are used.
#include "datastorage/MaskOutline.h"
#include "datastorage/Region.h"
#include "kernel/Matrix3x3.h"

#include <vector>

namespace Veltrin::DataStorage {
class DataChannel;
class DataPyramid;
class PixelPlane;
}

namespace Veltrin::GPU {

class DrawItemHost;

class MaskOutline {
public:
    struct Contour {
        int first = 0; // index of its first vertex
        int count = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // vertex bounds, far edges exclusive
    };
    struct LineGroup {
        int state = 0;                // 1 when it holds lines
        IRect box;                    // viewport pixels
        std::vector<FPoint> segments; // pairs
        std::vector<FPoint> strip;
    };

    // Contours are traced with more than this many groups batched.
    static constexpr int kMaxGroups = 50;

    // Traces the mask channel of the plane (see ChooseMaskChannel) unless the
    // contours are up to date; false when the mask has no boundary.
    bool BuildFromPlane(const DataStorage::PixelPlane& plane);
    bool BuildFromPyramid(DataStorage::DataPyramid& pyramid);
    // Traces the channel (8-bit samples above 127 are inside; other types are
    // converted to 8 bits first); true when there is at least one contour.
    bool Build(const DataStorage::DataChannel* channel);
    // Viewport lines for imageRect (the visible part of the mask, in mask
    // pixels) through T (mask pixels to viewport pixels); nothing when
    // neither the rectangle, the scales nor the rounded origin changed.
    void BuildScreen(const IRect& imageRect, const IRect& clip, const DAffineTransform& T);
    // Adds the old and current line boxes within clip to dirty.
    bool CollectDirty(IRegion& dirty, const IRect& clip);
    // Adds the boxes of dropped lines within clip to dirty and forgets them.
    bool FlushOld(IRegion& dirty, const IRect& clip);
    // The mask changed: contours are traced again at the next build.
    void Invalidate();
    void Clear();
    // The line groups that intersect dirty, as animated pattern lines.
    void Draw(DrawItemHost& host, const IRegion& dirty) const;

    bool NeedsBuild() const { return state_ == 1; }
    int ContourCount() const { return contourCount_; }
    // Union of the contours' bounds in mask pixels; empty without contours.
    const IRect& Bounds() const { return bounds_; }
    const std::vector<Contour>& Contours() const { return contours_; }
    // The traced contours' vertices (see linkOutlineEdges).
    const std::vector<DataStorage::OutlineVertex>& Vertices() const { return vertices_; }
    const std::vector<LineGroup>& Groups() const { return groups_; }
    bool UsesSimplified() const { return simplified_ != 0; }

private:
    void RecomputeContours(const std::vector<DataStorage::OutlineVertex>& list);
    void PlaceVertices(const std::vector<DataStorage::OutlineVertex>& list, const DAffineTransform& T, double g,
                       std::vector<FPoint>& out) const;

    int state_ = 1;
    IRect lastRect_;
    double lastScaleX_ = -1.0, lastScaleY_ = -1.0;
    IPoint lastOrigin_;
    std::vector<Contour> contours_;
    std::vector<LineGroup> groups_;
    int simplified_ = 0;
    int contourCount_ = 0;
    int simplifiedCount_ = 0;
    std::vector<DataStorage::OutlineEdge> edges_; // scratch of the tracing, kept for the next
    std::vector<DataStorage::OutlineVertex> vertices_;
    std::vector<DataStorage::OutlineVertex> simplifiedVertices_;
    IRegion oldBoxes_;
    IRect bounds_;
};

// The channel of a plane or level-0 pyramid that holds its mask: Gray; the
// only channel; the lowest of two or more of Alpha, Mask, Selection, Extra
// and VMask; else the lowest present (ids 1 to 17); 0 for none.
int ChooseMaskChannel(unsigned channelSet);

} // namespace Veltrin::GPU
