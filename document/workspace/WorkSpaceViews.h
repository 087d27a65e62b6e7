#pragma once
// What the workspace drives of the image view, and what its scene graph asks
// of the viewport it renders for. The view's classes implement these (the
// fast viewport, the path decoration, the guide list, the navigator, view
// tools, the window's filter interface and the image window); the workspace
// binds to them through its view operations and never sees a widget. Every
// view is an object of the widget side that may go before the workspace lets
// go of it: the workspace guards each through its object. GUI thread only.
#include "datastorage/ChannelTypes.h"
#include "datastorage/Geometry.h"
#include "document/render/SceneViewport.h"
#include "document/workspace/Guide.h"
#include "kernel/Matrix3x3.h"

#include <QColor>
#include <QPainterPath>
#include <QPointer>

#include <map>
#include <memory>
#include <set>
#include <vector>

class QObject;
class QWidget;

namespace Veltrin::DataStorage {
class DataPyramid;
}

namespace Veltrin::Document {

class WorkSpaceFilter;
class WorkSpacePathOutline;
class WorkSpaceWindow;

// A view: its object tells when it goes, and carries its signals.
class WorkSpaceViewObject {
public:
    virtual QObject* ViewObject() = 0;

protected:
    ~WorkSpaceViewObject() = default;
};

// A view pointer that reads null once the view's object is gone.
template <class View>
class GuardedView {
public:
    GuardedView& operator=(View* view)
    {
        view_ = view;
        alive_ = view ? view->ViewObject() : nullptr;
        return *this;
    }
    View* get() const { return alive_ ? view_ : nullptr; }
    View* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    View* view_ = nullptr;
    QPointer<QObject> alive_;
};

// Two colours and a size: the checkerboards and the stripe pattern of an
// effect scheme.
struct SchemeStyle {
    QColor colour1;
    QColor colour2;
    int size = 0;
    friend bool operator==(const SchemeStyle& a, const SchemeStyle& b)
    {
        return a.colour1 == b.colour1 && a.colour2 == b.colour2 && a.size == b.size;
    }
};

// A viewport: the pyramids it shows as sources with a draw role, its effect
// schemes 1 and 3 (setting one emits the object's EffectSchemeChanged(int)
// unless its signals are blocked), its view of the image, and the outline of
// a vector path drawn over it; what the scene graph reads of it.
class WorkSpaceViewport : public WorkSpaceViewObject, public SceneViewport {
public:
    using DataPyramid = DataStorage::DataPyramid;

    // Connecting a source twice is refused with a log message.
    virtual void ConnectSource(DataPyramid* source, const DPoint& offset, int drawKind, int placement,
                               const DataPyramid* reference, float opacity) = 0;
    virtual void DisconnectSource(const DataPyramid* source) = 0;
    virtual bool IsConnected(const DataPyramid* source) const = 0;
    virtual void SetSourceVisible(const DataPyramid* source, bool show, bool repaint) = 0;
    virtual void SetSourceChannels(DataPyramid* source, DataStorage::ChannelSet channels, bool repaint) = 0;
    virtual void SetSourceKind(const DataPyramid* source, int drawKind, bool repaint) = 0;

    virtual SchemeStyle GetSchemeStyle1() const = 0;
    virtual void SetSchemeStyle1(const SchemeStyle& style) = 0;
    virtual const QColor& SchemeColor3() const = 0;
    virtual void SetSchemeColor3(const QColor& colour) = 0;

    // The base image's size; empty without one.
    virtual ISize GetImageSize() const = 0;
    // Image (or the source's) pixels to viewport pixels.
    virtual DAffineTransform GetImageTransform(const DataPyramid* source) = 0;

    // A path outline attached to this viewport; it lets go of the viewport
    // when it goes.
    virtual std::unique_ptr<WorkSpacePathOutline> MakePathOutline() = 0;

protected:
    ~WorkSpaceViewport() = default;
};

// The outline and node markers of the active vector path over a viewport.
class WorkSpacePathOutline {
public:
    virtual ~WorkSpacePathOutline() = default;

    // The paths in image pixels, placed by the transform, with the anchors
    // of the selection shown: path index -> node indices, where a path of -1
    // stands for every path and a node of -1 for every node.
    virtual void SetDocumentPaths(std::vector<QPainterPath> paths, const std::map<int, std::set<int>>& nodes,
                                  const DAffineTransform& transform, bool visible) = 0;
    // Zoom and pan: the outline is only placed again.
    virtual void SetTransform(const DAffineTransform& transform, bool visible) = 0;
    // The node markers keep their screen size at the interface scale.
    virtual void Rescale(double styleScale) = 0;
    // Whether anything is drawn (paths or selected nodes).
    virtual bool IsDrawing() const = 0;
    // The viewport went (it let go of the outline itself).
    virtual void ForgetViewport() = 0;
};

// The window's guide list: the guides it shows, its lock, the rectangles
// dragged guides snap to, and the resolution its rulers show.
class WorkSpaceGuides : public WorkSpaceViewObject {
public:
    virtual void SetGuides(const std::vector<Guide>& guides) = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual const std::vector<DRect>& SnapRectangles() const = 0;
    virtual void SetSnapRectangles(const std::vector<DRect>& rects) = 0;
    virtual void GetResolution(double* x, double* y) const = 0;
    virtual void SetResolution(double x, double y) = 0;

protected:
    ~WorkSpaceGuides() = default;
};

// The navigator: the viewport that shows the whole image.
class WorkSpaceNavigator : public WorkSpaceViewObject {
public:
    virtual WorkSpaceViewport* NavigatorViewport() const = 0;

protected:
    ~WorkSpaceNavigator() = default;
};

// The view tool of a workspace tool.
class WorkSpaceViewTool {
public:
    // The window the tool was put on, or null.
    virtual WorkSpaceWindow* ToolWindow() const = 0;

protected:
    ~WorkSpaceViewTool() = default;
};

// A filter of the window as a workspace filter sees its proxy there: the
// window it is attached to and the viewport widget while that is visible.
class ViewFilter {
public:
    virtual ~ViewFilter() = default;
    virtual WorkSpaceWindow* FilterWindow() const = 0;
    virtual QWidget* ViewportWidget() const = 0;
};

// The image window. Its object emits the view signals SetBaseImage(),
// ImageZoomed(double), ViewportMoved(Veltrin::DPoint),
// ViewportSized(Veltrin::ISize) and EffectSchemeChanged(int), which the
// workspace connects to its slots of those arguments.
class WorkSpaceWindow : public WorkSpaceViewObject {
public:
    // The first viewport, or null.
    virtual WorkSpaceViewport* MasterViewport() const = 0;
    // The viewport shown or last used, or null.
    virtual WorkSpaceViewport* CurrentViewport() const = 0;
    virtual WorkSpaceGuides* WindowGuides() const = 0;
    // The navigator that follows the window (null: none).
    virtual WorkSpaceNavigator* FollowingNavigator() const = 0;
    virtual void SetFollowingNavigator(WorkSpaceNavigator* navigator) = 0;
    // The window's filter: the workspace filter's proxy, made on its first
    // time on a window (null: the window's filter goes).
    virtual ViewFilter* CurrentFilter() const = 0;
    virtual void SetWorkSpaceFilter(WorkSpaceFilter* filter) = 0;
    // The window's active tool (null: none).
    virtual WorkSpaceViewTool* CurrentViewTool() const = 0;
    virtual void SetViewTool(WorkSpaceViewTool* tool) = 0;

protected:
    ~WorkSpaceWindow() = default;
};

} // namespace Veltrin::Document
