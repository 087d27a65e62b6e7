/*
 * Keeps the attached window and the shown viewport widget for a filter, as plain pointers it does
 * not own, and brackets the attachment with one saved cursor on the window's GPU widget. The view
 * and key hooks are empty, so an override of those loses nothing by not calling the base.
 */
#include "dataview/AbstractFilter.h"

#include "dataview/ImageWindow.h"
#include "gpu/GPUWidget.h"

namespace Veltrin::DataView {

AbstractFilter::~AbstractFilter() = default;

Document::WorkSpaceWindow* AbstractFilter::FilterWindow() const { return window_; }

void AbstractFilter::Attach(ImageWindow* window)
{
    window_ = window;
    if (window && window->GetGPUWidget())
        window->GetGPUWidget()->PushCursor();
}

void AbstractFilter::Detach()
{
    if (window_ && window_->GetGPUWidget())
        window_->GetGPUWidget()->PopCursor();
    // Cleared last, since the cursor is popped through this pointer.
    window_ = nullptr;
}

void AbstractFilter::ViewportWidgetShown(QWidget* widget) { viewportWidget_ = widget; }

void AbstractFilter::ViewportWidgetHidden() { viewportWidget_ = nullptr; }

int AbstractFilter::CursorRequest(int) { return 0; }

void AbstractFilter::SplitModeChanged(int) {}

void AbstractFilter::SplitTabChanged(int) {}

void AbstractFilter::DeferredViewUpdate() {}

void AbstractFilter::ImageZoomed(double) {}

void AbstractFilter::ViewportMoved(const DPoint&) {}

void AbstractFilter::ViewportSized(const ISize&) {}

void AbstractFilter::NavigatorSized(const ISize&) {}

void AbstractFilter::KeyPress(int, Qt::KeyboardModifiers, bool, bool&, qint64) {}

void AbstractFilter::KeyRelease(int, Qt::KeyboardModifiers, bool, bool&, qint64) {}

} // namespace Veltrin::DataView
