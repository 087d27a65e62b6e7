#pragma once
// One vector path: nodes laid out like the elements of a QPainterPath, a fill
// rule, a content tag that keys caches, and lazily computed bounds.
#include "datastorage/PlanePool.h"
#include "datastorage/RefCounted.h"
#include "kernel/Matrix3x3.h"

#include <QByteArray>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include <atomic>
#include <mutex>
#include <vector>

namespace Veltrin::DataStorage {

struct VPathNode {
    double x = 0;
    double y = 0;
    // QPainterPath element types: 0 move, 1 line, 2 first control point of a
    // cubic, 3 the cubic's further data (second control point, end point).
    int32_t kind = 0;
};

namespace Private {

// The QPainterPath of one path version, kept in a pool under "Path_<tag>".
class sPathCache : public RefCounted<MultiThreadedLocks> {
public:
    int32_t stamp = 0; // the tag the path was built from
    QPainterPath path;
};

} // namespace Private

class VPath : public RefCounted<MultiThreadedLocks>, public Tagged {
public:
    enum : uint8_t { WindingFill = 2, BoundsDirty = 8, TagFresh = 16 };
    enum Operation : int32_t { Unite = 0, Subtract = 1, Intersect = 2 };

    // A path of the nodes (a move first, every kind 2 followed by two kind 3)
    // with a fresh content tag.
    explicit VPath(std::vector<VPathNode> nodes = {}, bool windingFill = false, int32_t operation = Unite);
    // The elements of a QPainterPath with its fill rule.
    static VPath* FromPainterPath(const QPainterPath& path, int32_t operation = Unite);
    // A new serial number; every other field (the tag included) copied, so
    // the copy shares its source's cache entries. The shared tag is no longer
    // fresh in either path: a change of either takes a new tag.
    VPath(const VPath& other);
    VPath& operator=(const VPath&) = delete;
    ~VPath() override = default;

    int32_t operation() const { return operation_; }
    uint8_t flags() const { return flags_.load(std::memory_order_relaxed); }
    bool windingFill() const { return flags() & WindingFill; }
    int32_t contentTag() const { return tag_; }
    const std::vector<VPathNode>& nodes() const { return nodes_; }
    bool isEmpty() const { return nodes_.empty(); }

    // x1, y1, x2, y2; computed once per change.
    DRect Bounds() const;
    // The up-to-date QPainterPath of this version in the pool.
    const QPainterPath& PainterPath(PlanePool& pool) const;
    // Inside by the fill rule; a point within eps of a move or line node is
    // inside whatever the rule says.
    bool Contains(double x, double y) const;
    bool Contains(DPoint p) const { return Contains(p.x, p.y); }
    // Polylines of the subpaths (cubics subdivided until flat within the
    // tolerance); with maxPoints >= 2 the walk stops once the current
    // polyline holds that many points. Polylines of one point are dropped.
    using Polylines = std::vector<std::vector<QPointF>>;
    void Flatten(Polylines& out, int maxPoints, double tolerance) const;
    // The same with every point mapped through the transform first.
    void FlattenMapped(Polylines& out, const QTransform& m, int maxPoints, double tolerance) const;

    // Moves every node; the path must not be shared. A new content tag unless
    // the current one has not keyed a cache entry yet.
    void Translate(double dx, double dy);

    QByteArray extraData;
    uint32_t extraWord = 0;

    // A nonzero value of the process-wide content-tag counter.
    static int32_t NextContentTag();

private:
    int32_t operation_ = Unite;
    mutable std::atomic<uint8_t> flags_{BoundsDirty | TagFresh};
    int32_t tag_ = 0;
    std::vector<VPathNode> nodes_;
    mutable std::mutex boundsMutex_;
    mutable DRect bounds_;
};

// The cache entry of a path's tag, created empty when missing.
Private::sPathCache* GetPathCache(PlanePool& pool, const VPath& path);

// The comparison tolerance of path geometry: 1e-6 in single precision.
constexpr double kPathEps = double(1e-6f);

struct sCubic {
    DPoint p0, c1, c2, p3;
};
inline sCubic MakeCubic(DPoint p0, DPoint c1, DPoint c2, DPoint p3) { return {p0, c1, c2, p3}; }

// Bounding box of a cubic (x, y, width, height).
DRect CubicBounds(DPoint p0, DPoint c1, DPoint c2, DPoint p3);
inline DRect CubicBounds(const sCubic& c) { return CubicBounds(c.p0, c.c1, c.c2, c.p3); }
// Signed crossings of the horizontal ray from p towards -x (winding numbers).
int SegmentCrossing(DPoint a, DPoint b, DPoint p);
int CubicCrossing(const sCubic& c, DPoint p, int depth = 0);

// A point through the transform, divided by w only when the matrix is
// projective beyond eps.
QPointF MapPathPoint(const QTransform& m, double x, double y);
// Appends the source's elements, mapped, to the destination.
void AppendMappedPath(QPainterPath& dst, const QPainterPath& src, const QTransform& m);
// Indices of the on-curve nodes: moves, lines and the end points of cubics.
std::vector<int32_t> AnchorNodeIndices(const VPath& path);

} // namespace Veltrin::DataStorage
