// The outline and selected nodes of the active path over the image window,
// and the workspace tool's slot.
#include "document/workspace/WorkSpace.h"

#include "datastorage/PlanePool.h"
#include "document/base/DocLog.h"
#include "document/vector/PathNodeSelection.h"
#include "document/vector/ShapesLayer.h"
#include "kernel/ApplicationServices.h"

namespace Veltrin::Document {

// Resolves the active path to its shapes and placement, draws it over the master viewport and
// moves a workspace tool on and off the image window. A PathView carries the result from
// activePathView to the two users of the outline: UpdatePathDecoration hands over paths, nodes and
// transform, while placePathDecoration renews the transform alone. The paths and nodes last drawn
// are remembered so that an unchanged outline can be skipped. Switching tools can change whether a
// layer's path is shown, so SetTool asks for such an update.
struct WorkSpace::PathView {
    DocPath::VPathsPtr paths;
    Matrix3x3 placement;
    // A document path is drawn whatever the tool or filter says.
    bool documentPath = false;
};

namespace {

// The paths as the outline draws them.
std::vector<QPainterPath> painterPaths(const DataStorage::VPaths* paths, DataStorage::PlanePool& pool)
{
    std::vector<QPainterPath> shapes;
    // A null entry still adds an empty painter path, so positions in the result match those in the
    // source list.
    if (paths)
        for (const auto& path : *paths)
            shapes.push_back(path ? path->PainterPath(pool) : QPainterPath());
    return shapes;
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
    // A layer's path is drawn only while the tool or filter asks for it. Callers that merely place
    // the outline pass false and skip this test.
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
    // A target without path data still counts as found: paths stays null, and UpdatePathDecoration
    // then clears the nodes and draws an empty list.
    return true;
}

WorkSpaceViewport* WorkSpace::outlineViewport() const
{
    WorkSpaceViewport* viewport = pathOutline_ ? masterViewport() : nullptr;
    if (!viewport)
        return nullptr;
    // Without a positive image size there is nothing to place the outline on, so callers get null
    // as if no viewport existed.
    const ISize size = viewport->GetImageSize();
    return size.width > 0 && size.height > 0 ? viewport : nullptr;
}

void WorkSpace::UpdatePathDecoration(bool onlyIfChanged)
{
    WorkSpaceViewport* viewport = outlineViewport();
    if (!viewport)
        return;
    PathView view;
    DataStorage::PlanePool pool;
    if (!activePathView(view, true)) {
        if (onlyIfChanged && !pathOutline_->IsDrawing())
            return;
        pathOutline_->SetDocumentPaths({}, {}, viewport->GetImageTransform(nullptr), false);
        drawnPaths_.reset();
        drawnNodes_.clear();
        return;
    }
    // Only the paths pointer and the nodes are compared, not the transform. Zooming and panning
    // therefore go through placePathDecoration.
    if (onlyIfChanged && view.paths.get() == drawnPaths_.get() && active_.pathNodes == drawnNodes_)
        return;
    const Matrix3x3 transform = view.placement * viewport->GetImageTransform(nullptr);
    // Nodes that do not fit the current paths are dropped from the active state itself, before
    // they are drawn and remembered.
    if (!view.paths || !PathNodesValid(active_.pathNodes, active_.nodeMode, *view.paths))
        active_.pathNodes.clear();
    pathOutline_->SetDocumentPaths(painterPaths(view.paths.get(), pool), active_.pathNodes, transform, true);
    drawnPaths_ = view.paths;
    drawnNodes_ = active_.pathNodes;
}

void WorkSpace::placePathDecoration()
{
    WorkSpaceViewport* viewport = outlineViewport();
    if (!viewport)
        return;
    PathView view;
    if (activePathView(view, false))
        pathOutline_->SetTransform(view.placement * viewport->GetImageTransform(nullptr), true);
}

void WorkSpace::Rescale()
{
    const ApplicationServices* app = ApplicationServices::instance();
    if (!app)
        return;
    outlineScale_ = app->styleScale();
    if (pathOutline_)
        pathOutline_->Rescale(outlineScale_);
}

// ---- the workspace tool ----

void WorkSpace::putToolOn(WorkSpaceWindow* window)
{
    // The flag belongs to the tool, so Prepare is not repeated when the tool later goes to another
    // window or workspace.
    if (!tool_->prepared_) {
        tool_->Prepare();
        tool_->prepared_ = true;
    }
    window->SetViewTool(tool_->ViewTool());
}

void WorkSpace::SetTool(const WorkSpaceTool::ptr_t& tool)
{
    if (docLoggingCategory().isDebugEnabled())
        qCDebug(docLoggingCategory()) << "SetTool( old:" << static_cast<void*>(tool_.get())
                                      << ", new:" << static_cast<void*>(tool.get());
    if (tool.get() == tool_.get())
        return;
    // Set for the length of the switch and restored at the end. When it was already set on entry,
    // an outer switch is under way and the outline updates here are left out.
    const bool nested = filterSwitch_;
    filterSwitch_ = true;

    auto takeOff = [](WorkSpaceTool& t) {
        WorkSpaceViewTool* view = t.ViewTool();
        // The window is cleared only if it still shows this tool's view tool; one put there since
        // stays.
        if (WorkSpaceWindow* window = view->ToolWindow(); window && window->CurrentViewTool() == view)
            window->SetViewTool(nullptr);
    };
    if (tool_ && tool_->workspace_) {
        takeOff(*tool_);
        tool_->workspace_ = nullptr;
    }
    // The old reference is held until tool_ has its new value, so if it was the last one, the old
    // tool is destroyed with the new state already in place.
    WorkSpaceTool::ptr_t old = tool_;
    tool_ = tool;
    old.reset();

    if (tool_ && tool_->workspace_ != this) {
        // A tool serves one workspace at a time: the other one lets go through its own SetTool,
        // which resets workspace_ before it is set here.
        if (WorkSpace* other = tool_->workspace_)
            other->SetTool({});
        if (!nested)
            UpdatePathDecoration(true);
        takeOff(*tool_);
        tool_->workspace_ = this;
        if (imageWindow_)
            putToolOn(imageWindow_.get());
    } else if (!tool_ && !nested) {
        UpdatePathDecoration(true);
    }
    filterSwitch_ = nested;
}

} // namespace Veltrin::Document
