#include "gpu/PathDecoration.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

namespace {

constexpr int kOutlineLevel = 1;
constexpr int kMarkerLevel = 1;
constexpr int kOutlineId = 1;

}  // namespace

PathDecoration::PathDecoration()
{
    outline_.Reset(9, false, kOutlineLevel, 1.0f);
    outline_.UpdateBounds();
    markers_.Reset(2, false, kMarkerLevel, 1.0f);
    markers_.UpdateBounds();
}

PathDecoration::~PathDecoration() { Detach(); }

void PathDecoration::Attach(DrawItemHost* viewport)
{
    if (viewport == viewport_) return;
    Detach();
    viewport_ = viewport;
    if (!viewport_) return;
    viewport_->ConnectDecoration(&outline_, 1, nullptr);
    viewport_->ConnectDecoration(&markers_, 1, nullptr);
}

void PathDecoration::Detach()
{
    if (!viewport_) return;
    viewport_->DisconnectDecoration(&outline_);
    viewport_->DisconnectDecoration(&markers_);
    viewport_ = nullptr;
}

bool PathDecoration::IsDrawing() const
{
    if (paths_ && paths_->PathCount() > 0) return true;
    for (const auto& [path, anchors] : nodes_)
        if (!anchors.empty()) return true;
    return false;
}

void PathDecoration::SetPaths(const DecoPaths& paths, const NodeSelection& nodes, const DAffineTransform& transform,
                              bool visible)
{
    paths_ = paths;
    nodes_ = nodes;
    transform_ = transform;
    RebuildOutline(visible);
    RebuildMarkers(visible);
}

void PathDecoration::SetTransform(const DAffineTransform& transform, bool visible)
{
    transform_ = transform;
    outline_.Invalidate();
    outline_.SetTransform(transform);
    outline_.SetVisible(visible && paths_ && paths_->PathCount() > 0);
    outline_.Update();
    RebuildMarkers(visible);
}

void PathDecoration::Rescale(double styleScale)
{
    if (std::fabs(styleScale - scale_) <= 1e-6) return;
    scale_ = styleScale;
    RebuildMarkers(bool(markers_.Flags() & Decoration::kVisible));
}

void PathDecoration::RebuildOutline(bool visible)
{
    const bool any = paths_ && paths_->PathCount() > 0;
    outline_.Invalidate();
    outline_.Reset(9, visible && any, kOutlineLevel, 1.0f);
    if (any) outline_.AddPath(paths_, true, kOutlineId);
    outline_.UpdateBounds();
    outline_.SetTransform(transform_);
    outline_.Update();
}

void PathDecoration::RebuildMarkers(bool visible)
{
    markers_.Invalidate();
    markers_.Reset(2, visible, kMarkerLevel, 1.0f);
    const double size = std::max(1.0, std::round(kMarkerSize * scale_));
    const double half = std::floor(size / 2);
    if (paths_) {
        for (const auto& [path, selected] : nodes_) {
            if (path < 0 || path >= paths_->PathCount()) continue;
            const Polyline anchors = paths_->Anchors(path);
            // Selected markers last: a closed subpath ends on its first
            // anchor, whose hollow twin must not hide the selection.
            for (const bool pass : {false, true}) {
                for (int i = 0; i < int(anchors.size()); ++i) {
                    const bool isSelected = std::find(selected.begin(), selected.end(), i) != selected.end();
                    if (isSelected != pass) continue;
                    const DPoint p = transform_.Map(anchors[std::size_t(i)]);
                    if (!isFinite(p)) continue;
                    const double x = std::round(p.x) - half, y = std::round(p.y) - half;
                    markers_.SetColor(isSelected ? Qt::black : Qt::white);
                    markers_.AddArea(true, true, 0, x, y, x + size - 1, y + size - 1);
                    markers_.SetColor(Qt::black);
                    markers_.AddArea(false, true, 0, x, y, x + size - 1, y + size - 1);
                }
            }
        }
    }
    markers_.UpdateBounds();
    markers_.Update();
}

}  // namespace Veltrin::GPU
