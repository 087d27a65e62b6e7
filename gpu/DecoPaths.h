#pragma once
// The vector paths a path shape draws: a shared, unchanging set, read through
// the few questions the shape asks. PainterPathSet answers them for paths
// given as QPainterPaths (the document's paths convert to these).
#include "kernel/Matrix3x3.h"

#include <QPainterPath>
#include <memory>
#include <vector>

namespace Veltrin::GPU {

using Polyline = std::vector<DPoint>;

class DecoPathSet {
public:
    virtual ~DecoPathSet() = default;
    virtual int PathCount() const = 0;
    // Bounds of all paths in image coordinates; empty without paths.
    virtual DRect BoundingRect() const = 0;
    // Whether the path's filled area holds the point.
    virtual bool Contains(int path, const DPoint& point) const = 0;
    // Appends polylines within tolerance of the path, through the transform
    // when one is given (the tolerance then holds after it).
    virtual void Flatten(int path, std::vector<Polyline>& out, const DAffineTransform* transform,
                         double tolerance) const = 0;
    // The path's anchor points (segment ends, not curve controls) in order.
    virtual Polyline Anchors(int path) const = 0;
};

using DecoPaths = std::shared_ptr<const DecoPathSet>;

class PainterPathSet final : public DecoPathSet {
public:
    explicit PainterPathSet(std::vector<QPainterPath> paths);
    static DecoPaths Make(std::vector<QPainterPath> paths);

    int PathCount() const override { return int(paths_.size()); }
    DRect BoundingRect() const override { return bounds_; }
    bool Contains(int path, const DPoint& point) const override;
    void Flatten(int path, std::vector<Polyline>& out, const DAffineTransform* transform,
                 double tolerance) const override;
    Polyline Anchors(int path) const override;
    const QPainterPath& Path(int i) const { return paths_[std::size_t(i)]; }

private:
    std::vector<QPainterPath> paths_;
    DRect bounds_;
};

// Appends points approximating the cubic p0-c1-c2-p3 within tolerance (p0
// itself not included).
void FlattenCubic(const DPoint& p0, const DPoint& c1, const DPoint& c2, const DPoint& p3, double tolerance,
                  Polyline& out);

} // namespace Veltrin::GPU
