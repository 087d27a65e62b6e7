// The outline and selected nodes of the active path over the image window,
// and the workspace tool's slot.
#include "document/workspace/WorkSpace.h"

#include "dataview/AbstractTool.h"
#include "dataview/ImageWindow.h"
#include "datastorage/PlanePool.h"
#include "document/DocLog.h"
#include "document/vector/PathNodeSelection.h"
#include "document/vector/ShapesLayer.h"
#include "gpu/DecoPaths.h"
#include "kernel/VeltrinApplication.h"

namespace Veltrin::Document {

struct WorkSpace::PathView {
    DocPath::VPathsPtr paths;
    Matrix3x3 placement;
    // A document path is drawn whatever the tool or filter says.
    bool documentPath = false;
};

namespace {

GPU::DecoPaths decoPaths(const DataStorage::VPaths* paths, DataStorage::PlanePool& pool)
{
    std::vector<QPainterPath> shapes;
    if (paths)
        for (const auto& path : *paths)
            shapes.push_back(path ? path->PainterPath(pool) : QPainterPath());
    return GPU::PainterPathSet::Make(std::move(shapes));
}

// The document's selection (-1: every path, every node) as the decoration's
// anchor lists.
GPU::PathDecoration::NodeSelection decoNodes(const PathNodeMap& nodes, const GPU::DecoPathSet& paths)
{
    GPU::PathDecoration::NodeSelection out;
    auto add = [&](int path, const std::set<int>& indices) {
        if (path < 0 || path >= paths.PathCount())
            return;
        std::vector<int>& list = out[path];
        if (indices.count(-1)) {
            const int n = int(paths.Anchors(path).size());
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
            for (int p = 0; p < paths.PathCount(); ++p)
                add(p, indices);
        else
            add(path, indices);
    }
    return out;
}

} // namespace

bool WorkSpace::activePathView(PathView& view, bool forDrawing) const
{
    if (!document_)
        return false;
    const DocumentData::PathTarget target = document_->ResolvePath(active_.pathId, active_);
    if (!target.path && !target.layer)
        return false;
    view.documentPath = !target.layer;
    if (forDrawing && !view.documentPath) {
        const bool shown = (tool_ && tool_->ShowsPathOutline()) || (filter_ && filter_->ShowsPathOutline());
        if (!shown)
            return false;
    }
    DataStorage::PlanePool pool;
    if (target.pathData) {
        view.paths = target.pathData->paths;
        view.placement = target.pathData->Transform(pool).matrix;
    } else if (target.layer && target.layer->KindId() == Layer::KindShapes && target.layerData) {
        const auto* shapes = static_cast<const ShapesLayerData*>(target.layerData);
        view.paths = shapes->paths;
        view.placement = LayerTransformOfHolder(*shapes, pool).matrix;
    }
    return true;
}

GPU::FastViewport* WorkSpace::outlineViewport() const
{
    GPU::FastViewport* viewport = masterViewport();
    if (!viewport)
        return nullptr;
    const ISize size = viewport->GetImageSize();
    return size.width > 0 && size.height > 0 ? viewport : nullptr;
}

void WorkSpace::UpdatePathDecoration(bool onlyIfChanged)
{
    GPU::FastViewport* viewport = outlineViewport();
    if (!viewport)
        return;
    PathView view;
    DataStorage::PlanePool pool;
    if (!activePathView(view, true)) {
        if (onlyIfChanged && !pathDecoration_.IsDrawing())
            return;
        pathDecoration_.SetPaths(decoPaths(nullptr, pool), {}, viewport->GetImageTransform(), false);
        drawnPaths_.reset();
        drawnNodes_.clear();
        return;
    }
    if (onlyIfChanged && view.paths.get() == drawnPaths_.get() && active_.pathNodes == drawnNodes_)
        return;
    const Matrix3x3 transform = view.placement * viewport->GetImageTransform();
    if (!view.paths || !PathNodesValid(active_.pathNodes, active_.nodeMode, *view.paths))
        active_.pathNodes.clear();
    const GPU::DecoPaths paths = decoPaths(view.paths.get(), pool);
    pathDecoration_.SetPaths(paths, decoNodes(active_.pathNodes, *paths), transform, true);
    drawnPaths_ = view.paths;
    drawnNodes_ = active_.pathNodes;
}

void WorkSpace::placePathDecoration()
{
    GPU::FastViewport* viewport = outlineViewport();
    if (!viewport)
        return;
    PathView view;
    if (activePathView(view, false))
        pathDecoration_.SetTransform(view.placement * viewport->GetImageTransform(), true);
}

void WorkSpace::Rescale()
{
    if (const VeltrinApplication* app = VeltrinApplication::instance())
        pathDecoration_.Rescale(app->styleScale());
}

// ---- the workspace tool ----

void WorkSpace::putToolOn(DataView::ImageWindow* window)
{
    if (!tool_->prepared_) {
        tool_->Prepare();
        tool_->prepared_ = true;
    }
    window->SetTool(tool_->ViewTool());
}

void WorkSpace::SetTool(const WorkSpaceTool::ptr_t& tool)
{
    if (docLoggingCategory().isDebugEnabled())
        qCDebug(docLoggingCategory()) << "SetTool( old:" << static_cast<void*>(tool_.get())
                                      << ", new:" << static_cast<void*>(tool.get());
    if (tool.get() == tool_.get())
        return;
    const bool nested = filterSwitch_;
    filterSwitch_ = true;

    auto takeOff = [](WorkSpaceTool& t) {
        DataView::AbstractTool* view = t.ViewTool();
        if (DataView::ImageWindow* window = view->Window(); window && window->GetTool() == view)
            window->SetTool(nullptr);
    };
    if (tool_ && tool_->workspace_) {
        takeOff(*tool_);
        tool_->workspace_ = nullptr;
    }
    WorkSpaceTool::ptr_t old = tool_;
    tool_ = tool;
    old.reset();

    if (tool_ && tool_->workspace_ != this) {
        if (WorkSpace* other = tool_->workspace_)
            other->SetTool({});
        if (!nested)
            UpdatePathDecoration(true);
        takeOff(*tool_);
        tool_->workspace_ = this;
        if (imageWindow_)
            putToolOn(imageWindow_.data());
    } else if (!tool_ && !nested) {
        UpdatePathDecoration(true);
    }
    filterSwitch_ = nested;
}

} // namespace Veltrin::Document
