/*
 * Keeps two decorations, the outline and the anchor markers, in step with a set of paths, a node
 * selection, a transform and an interface scale. SetPaths stores its input and rebuilds both;
 * SetDocumentPaths first turns the document's selection into explicit anchor lists and then goes
 * the same way. The outline holds path geometry that the transform places, so a new transform
 * leaves its shapes alone. Markers are laid out in viewport pixels and must be placed again
 * whenever the transform or the scale changes.
 */
#include "gpu/PathDecoration.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

namespace {

constexpr int kStyle = 2;
constexpr int kDrawOrder = 3;
constexpr int kOutlineId = 1;
constexpr int kEdgeId = 2;

} // namespace

PathDecoration::PathDecoration()
{
    outline_.Reset(kStyle, false, kDrawOrder, 1.0f);
    outline_.SetColor(PathColor());
    outline_.UpdateBounds();
    markers_.Reset(kStyle, false, kDrawOrder, 1.0f);
    markers_.UpdateBounds();
}

// The viewport was given pointers to the two members, so they are disconnected before they die;
// after ForgetViewport there is nothing left to disconnect.
PathDecoration::~PathDecoration() { Detach(); }

// Whole pixels, at least one: 0.4 and 1.25 give 1, and 1.5 gives 2.
double PathDecoration::LineWidth(double styleScale) { return std::max(1.0, std::round(styleScale)); }

// Null only detaches, and the viewport already in use is left connected.
void PathDecoration::Attach(DrawItemHost* viewport)
{
    if (viewport == viewport_)
        return;
    Detach();
    viewport_ = viewport;
    if (!viewport_)
        return;
    viewport_->ConnectDecoration(&outline_, 1, nullptr);
    viewport_->ConnectDecoration(&markers_, 1, nullptr);
}

void PathDecoration::Detach()
{
    if (!viewport_)
        return;
    viewport_->DisconnectDecoration(&outline_);
    viewport_->DisconnectDecoration(&markers_);
    viewport_ = nullptr;
}

bool PathDecoration::IsDrawing() const
{
    if (paths_ && paths_->PathCount() > 0)
        return true;
    for (const auto& [path, anchors] : nodes_)
        if (!anchors.empty())
            return true;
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

void PathDecoration::SetDocumentPaths(std::vector<QPainterPath> paths, const std::map<int, std::set<int>>& nodes,
                                      const DAffineTransform& transform, bool visible)
{
    const DecoPaths set = PainterPathSet::Make(std::move(paths));
    NodeSelection anchors;
    auto add = [&](int path, const std::set<int>& indices) {
        // Entries for paths that are not drawn are dropped. Anchor indices are not checked; one
        // past the end simply matches no anchor in RebuildMarkers.
        if (path < 0 || path >= set->PathCount())
            return;
        std::vector<int>& list = anchors[path];
        // -1 replaces the list with every index. The map yields the key -1 before the paths' own
        // keys, so {-1: {0}, 2: {-1}} on three paths gives {0} for paths 0 and 1 and all anchors
        // for path 2.
        if (indices.count(-1)) {
            const int n = int(set->Anchors(path).size());
            list.clear();
            for (int i = 0; i < n; ++i)
                list.push_back(i);
            return;
        }
        for (int i : indices)
            if (std::find(list.begin(), list.end(), i) == list.end())
                list.push_back(i);
    };
    for (const auto& [path, indices] : nodes) {
        if (path == -1)
            for (int p = 0; p < set->PathCount(); ++p)
                add(p, indices);
        else
            add(path, indices);
    }
    SetPaths(set, anchors, transform, visible);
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
    if (std::fabs(styleScale - scale_) <= 1e-6)
        return;
    scale_ = styleScale;
    if (paths_ && paths_->PathCount() > 0)
        RebuildOutline(bool(outline_.Flags() & Decoration::kVisible));
    RebuildMarkers(bool(markers_.Flags() & Decoration::kVisible));
}

void PathDecoration::RebuildOutline(bool visible)
{
    const bool any = paths_ && paths_->PathCount() > 0;
    outline_.Invalidate();
    outline_.Reset(kStyle, visible && any, kDrawOrder, 1.0f);
    if (any) {
        // The same paths go in twice, the wide dark line first and the blue one over it: at scale
        // 2 the widths are 6 and 2, which leaves 2 dark pixels on each side.
        outline_.SetColor(EdgeColor());
        outline_.SetWidth(EdgeWidth(scale_));
        outline_.AddPath(paths_, true, kEdgeId);
        outline_.SetColor(PathColor());
        outline_.SetWidth(LineWidth(scale_));
        outline_.AddPath(paths_, true, kOutlineId);
    }
    outline_.UpdateBounds();
    outline_.SetTransform(transform_);
    outline_.Update();
}

void PathDecoration::RebuildMarkers(bool visible)
{
    markers_.Invalidate();
    const double size = std::max(1.0, std::round(kMarkerSize * scale_));
    // A marker spans x to x + size - 1, so an odd size centres on its anchor: size 7 has half 3,
    // and an anchor at 10.4 is rounded to 10 and gets a border from 7 to 13 and a fill from 8 to
    // 12.
    const double half = std::floor(size / 2);
    int count = 0;
    // Marker n is the filled square (id 2n + 1) and its border (2n + 2).
    auto place = [&](double x, double y, bool selected) {
        const int fillId = 2 * count + 1, borderId = fillId + 1;
        const QColor inner = selected ? PathColor() : QColor(Qt::white);
        const QColor border = selected ? PathColor() : QColor(Qt::black);
        const double x1 = x + size - 1, y1 = y + size - 1;
        // Pairs made earlier are changed in place; beyond them a new pair is added and counted, so
        // markerShapes_ only grows and must match what markers_ holds.
        if (count < markerShapes_) {
            markers_.SetShapeColor(fillId, inner);
            markers_.SetArea(fillId, true, x + 1, y + 1, x1 - 1, y1 - 1);
            markers_.SetShapeVisible(fillId, true);
            markers_.SetShapeColor(borderId, border);
            markers_.SetArea(borderId, false, x, y, x1, y1);
            markers_.SetShapeVisible(borderId, true);
        } else {
            markers_.SetColor(inner);
            markers_.AddArea(true, true, fillId, x + 1, y + 1, x1 - 1, y1 - 1);
            markers_.SetColor(border);
            markers_.AddArea(false, true, borderId, x, y, x1, y1);
            ++markerShapes_;
        }
        ++count;
    };
    if (paths_) {
        for (const auto& [path, selected] : nodes_) {
            if (path < 0 || path >= paths_->PathCount())
                continue;
            const Polyline anchors = paths_->Anchors(path);
            // Selected markers last: a closed subpath ends on its first
            // anchor, whose unselected twin must not hide the selection.
            for (const bool pass : {false, true}) {
                for (int i = 0; i < int(anchors.size()); ++i) {
                    const bool isSelected = std::find(selected.begin(), selected.end(), i) != selected.end();
                    if (isSelected != pass)
                        continue;
                    const DPoint p = transform_.Map(anchors[std::size_t(i)]);
                    if (!isFinite(p))
                        continue;
                    place(std::round(p.x) - half, std::round(p.y) - half, isSelected);
                }
            }
        }
    }
    // Surplus marker shapes are emptied and hidden, kept for reuse.
    for (int n = count; n < markerShapes_; ++n)
        for (const int id : {2 * n + 1, 2 * n + 2}) {
            // Odd ids are the fills, so each emptied shape keeps its kind for the next use.
            markers_.SetArea(id, id % 2 == 1, 0, 0, 0, 0);
            markers_.SetShapeVisible(id, false);
        }
    markerCount_ = count;
    markers_.SetVisible(visible && count > 0);
    markers_.UpdateBounds();
    markers_.Update();
}

} // namespace Veltrin::GPU
