#pragma once
// A workspace filter's side of the image window: the window's filter that
// forwards the window's calls to the filter that owns it. The window makes it
// when the filter first goes on a window; the filter keeps it.
#include "dataview/AbstractFilter.h"

namespace Veltrin::Document {
class WorkSpaceFilter;
}

namespace Veltrin::DataView {

class ProxyWorkSpaceFilter final : public AbstractFilter {
public:
    explicit ProxyWorkSpaceFilter(Document::WorkSpaceFilter* owner) : owner_(owner) {}

    // The filter's proxy, made on first use.
    static ProxyWorkSpaceFilter& Of(Document::WorkSpaceFilter& filter);
    // The window the filter is attached to, or null.
    static ImageWindow* WindowOf(const Document::WorkSpaceFilter& filter);

    void Attach(ImageWindow* window) override;
    void Detach() override;
    void ViewportWidgetShown(QWidget* widget) override;
    void ViewportWidgetHidden() override;
    int CursorRequest(int state) override;
    void SplitModeChanged(int mode) override;
    void SplitTabChanged(int tab) override;
    void DeferredViewUpdate() override;
    void ImageZoomed(double zoom) override;
    void ViewportMoved(const DPoint& imagePivot) override;
    void ViewportSized(const ISize& size) override;
    void NavigatorSized(const ISize& size) override;
    void KeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled, qint64 timeMs) override;
    void KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled, qint64 timeMs) override;

    Document::WorkSpaceFilter* Owner() const { return owner_; }

private:
    Document::WorkSpaceFilter* owner_;
};

} // namespace Veltrin::DataView
