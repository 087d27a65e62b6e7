// The image window and the navigator as a workspace's views: what the
// workspace asks of them, in the window's own operations.
#include "dataview/AbstractTool.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "dataview/ProxyWorkSpaceFilter.h"
#include "gpu/FastViewport.h"

namespace Veltrin::DataView {

// Forwards workspace calls to the window's or navigator's own methods and converts between
// interface and concrete types. Getters rely on the implicit conversion to the interface, while
// setters have to cast back down.
Document::WorkSpaceViewport* ImageWindow::MasterViewport() const { return GetMasterViewport(); }

Document::WorkSpaceViewport* ImageWindow::CurrentViewport() const { return GetCurrentViewport(); }

Document::WorkSpaceGuides* ImageWindow::WindowGuides() const { return GetGuidelines(); }

Document::WorkSpaceNavigator* ImageWindow::FollowingNavigator() const { return GetNavigator(); }

void ImageWindow::SetFollowingNavigator(Document::WorkSpaceNavigator* navigator)
{
    // A navigator of another class casts to null and reaches SetNavigator as if none were given.
    SetNavigator(dynamic_cast<Navigator*>(navigator));
}

Document::ViewFilter* ImageWindow::CurrentFilter() const { return GetFilter(); }

void ImageWindow::SetWorkSpaceFilter(Document::WorkSpaceFilter* filter)
{
    // Of takes a reference, so null has to bypass it.
    SetFilter(filter ? &ProxyWorkSpaceFilter::Of(*filter) : nullptr);
}

Document::WorkSpaceViewTool* ImageWindow::CurrentViewTool() const { return GetTool(); }

// A tool that is not an AbstractTool arrives as null.
void ImageWindow::SetViewTool(Document::WorkSpaceViewTool* tool) { SetTool(dynamic_cast<AbstractTool*>(tool)); }

Document::WorkSpaceViewport* Navigator::NavigatorViewport() const { return GetViewport(); }

} // namespace Veltrin::DataView
