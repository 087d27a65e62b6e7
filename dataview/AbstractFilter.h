#pragma once
// The image window's filter interface: the window attaches one filter and
// tells it about its viewport widget, its view changes and the keys the
// active tool left alone. The base only remembers the window and the widget,
// which a workspace filter reads of its proxy (ViewFilter).
#include "datastorage/Geometry.h"
#include "document/workspace/WorkSpaceViews.h"
#include "kernel/Matrix3x3.h"

#include <QtGlobal>

class QWidget;

namespace Veltrin::DataView {

class ImageWindow;

class AbstractFilter : public Document::ViewFilter {
public:
    AbstractFilter() = default;
    ~AbstractFilter() override;
    AbstractFilter(const AbstractFilter&) = delete;
    AbstractFilter& operator=(const AbstractFilter&) = delete;

    // Attached to the window (base: remembers it and saves the view's cursor).
    virtual void Attach(ImageWindow* window);
    // Detached (base: restores the saved cursor and forgets the window).
    virtual void Detach();
    // The window's viewport widget became visible (base: remembers it).
    virtual void ViewportWidgetShown(QWidget* widget);
    // It was hidden (base: forgets it).
    virtual void ViewportWidgetHidden();
    // 0 refresh, 1 show the filter's cursor, 2 remove it.
    virtual int CursorRequest(int state);
    virtual void SplitModeChanged(int mode);
    virtual void SplitTabChanged(int tab);
    // A zoom, pan or resize of the view has settled.
    virtual void DeferredViewUpdate();
    virtual void ImageZoomed(double zoom);
    virtual void ViewportMoved(const DPoint& imagePivot);
    virtual void ViewportSized(const ISize& size);
    virtual void NavigatorSized(const ISize& size);
    // Keys the active tool did not handle.
    virtual void KeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled, qint64 timeMs);
    virtual void KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled, qint64 timeMs);

    ImageWindow* Window() const { return window_; }
    QWidget* ViewportWidget() const override { return viewportWidget_; }
    Document::WorkSpaceWindow* FilterWindow() const override;

protected:
    QWidget* viewportWidget_ = nullptr;
    ImageWindow* window_ = nullptr;
};

} // namespace Veltrin::DataView
