#pragma once
// A tool that works on the workspace's document through a view tool of the
// image window. The workspace holds at most one, and never together with a
// filter: binding a filter clears it. The workspace puts the view tool on
// its window, tells the tool the base image size when asked, asks whether
// the active path's outline stays drawn, and passes it the change bits of
// its mask.
#include "datastorage/Geometry.h"
#include "datastorage/RefCounted.h"
#include "document/workspace/WorkSpaceViews.h"

#include <cstdint>

namespace Veltrin::Document {

class WorkSpace;

class WorkSpaceTool : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<WorkSpaceTool>;

    WorkSpaceTool() = default;
    ~WorkSpaceTool() override = default;
    WorkSpaceTool(const WorkSpaceTool&) = delete;
    WorkSpaceTool& operator=(const WorkSpaceTool&) = delete;

    // The view tool the window drives; never null.
    virtual WorkSpaceViewTool* ViewTool() = 0;
    // Before the view tool goes on a window for the first time.
    virtual void Prepare() {}
    // Whether the tool wants the base image size (OnBaseImage).
    virtual bool WantsBaseImage() const { return false; }
    virtual void OnBaseImage(const ISize& size) { (void)size; }
    // The active layer's path outline stays drawn while the tool is current.
    virtual bool ShowsPathOutline() const { return false; }
    // Change bits heard besides those every tool on a window hears.
    virtual uint32_t ChangeMask() const { return 0; }
    virtual void OnWorkSpaceChanges(uint32_t changes) { (void)changes; }

    WorkSpace* BoundWorkSpace() const { return workspace_; }

private:
    friend class WorkSpace;
    WorkSpace* workspace_ = nullptr;
    bool prepared_ = false;
};

} // namespace Veltrin::Document
