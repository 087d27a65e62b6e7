#pragma once
// The outline and node markers of the active vector path: two decorations
// the workspace keeps on its viewport (its WorkSpacePathOutline, which the
// viewport makes). Zoom and pan only re-place the outline; the markers,
// square and of constant screen size, are placed again, their shapes reused
// by id rather than made anew.
#include "document/workspace/WorkSpaceViews.h"
#include "gpu/Decoration.h"
#include "gpu/DecoPaths.h"

#include <map>
#include <vector>

namespace Veltrin::GPU {

class PathDecoration final : public Document::WorkSpacePathOutline {
public:
    // Path index -> indices of its selected anchors. The paths named here
    // show their anchors: selected ones filled, the others hollow.
    using NodeSelection = std::map<int, std::vector<int>>;

    // Marker edge at style scale 1, in viewport pixels: a border square with
    // a filled square one pixel inside it.
    static constexpr double kMarkerSize = 7.0;
    // Outline and selection colour; unselected markers are white in black.
    static QColor PathColor() { return QColor(24, 132, 236); }
    // The dark edge on both sides of the outline: the blue alone vanishes on
    // red or mid-grey images.
    static QColor EdgeColor() { return QColor(32, 32, 32); }
    // Line widths at an interface scale, in viewport pixels: the blue line
    // and the edged line under it (one line width wider on each side).
    static double LineWidth(double styleScale);
    static double EdgeWidth(double styleScale) { return 3 * LineWidth(styleScale); }

    PathDecoration();
    ~PathDecoration() override;
    PathDecoration(const PathDecoration&) = delete;
    PathDecoration& operator=(const PathDecoration&) = delete;

    // Connects both decorations to the viewport (detaching from another first).
    void Attach(DrawItemHost* viewport);
    void Detach();
    // The viewport went (it let go of the decorations itself).
    void ForgetViewport() override { viewport_ = nullptr; }
    DrawItemHost* Viewport() const { return viewport_; }

    void SetPaths(const DecoPaths& paths, const NodeSelection& nodes, const DAffineTransform& transform,
                  bool visible);
    // The document's paths and node selection: the node selection's -1
    // entries stand for every path and every anchor of the drawn paths.
    void SetDocumentPaths(std::vector<QPainterPath> paths, const std::map<int, std::set<int>>& nodes,
                          const DAffineTransform& transform, bool visible) override;
    void SetTransform(const DAffineTransform& transform, bool visible) override;
    // Redraws the outline and markers when the interface scale changed by more than 1e-6.
    void Rescale(double styleScale) override;

    const DecoPaths& Paths() const { return paths_; }
    const NodeSelection& Nodes() const { return nodes_; }
    // Whether anything is drawn (paths or selected nodes).
    bool IsDrawing() const override;
    Decoration& Outline() { return outline_; }
    Decoration& Markers() { return markers_; }
    // Markers placed by the last update; marker shapes beyond them stay,
    // emptied, for the next update to reuse.
    int MarkerCount() const { return markerCount_; }
    int MarkerShapePairs() const { return markerShapes_; }

private:
    void RebuildOutline(bool visible);
    void RebuildMarkers(bool visible);

    Decoration outline_;
    Decoration markers_;
    DrawItemHost* viewport_ = nullptr;
    DecoPaths paths_;
    NodeSelection nodes_;
    DAffineTransform transform_;
    double scale_ = 1.0;
    int markerCount_ = 0;
    int markerShapes_ = 0; // marker pairs the decoration holds
};

} // namespace Veltrin::GPU
