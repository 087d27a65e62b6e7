/*
 * Links a workspace filter to the image window by passing window events to owner_. Attaching and
 * showing run the base class first and the owner second; detaching and hiding run in the opposite
 * order, so the owner's callbacks fall within the time the base class is attached or shown.
 */
#include "dataview/ProxyWorkSpaceFilter.h"

#include "document/workspace/WorkSpaceFilter.h"

#include <memory>

namespace Veltrin::DataView {

ProxyWorkSpaceFilter& ProxyWorkSpaceFilter::Of(Document::WorkSpaceFilter& filter)
{
    if (auto* proxy = dynamic_cast<ProxyWorkSpaceFilter*>(filter.Proxy()))
        return *proxy;
    auto made = std::make_unique<ProxyWorkSpaceFilter>(&filter);
    // The reference is taken before the pointer is moved away. It stays valid because moving a
    // unique_ptr hands over ownership without relocating the object.
    ProxyWorkSpaceFilter& proxy = *made;
    filter.SetProxy(std::move(made));
    return proxy;
}

ImageWindow* ProxyWorkSpaceFilter::WindowOf(const Document::WorkSpaceFilter& filter)
{
    // A filter that has no proxy yet gives null here, since dynamic_cast passes null through;
    // unlike Of, this lookup creates nothing.
    const auto* proxy = dynamic_cast<const AbstractFilter*>(filter.Proxy());
    return proxy ? proxy->Window() : nullptr;
}

void ProxyWorkSpaceFilter::Attach(ImageWindow* window)
{
    AbstractFilter::Attach(window);
    // Called after the base class has the window, so that OnActivate can already look it up with
    // WindowOf.
    owner_->OnActivate();
}

void ProxyWorkSpaceFilter::Detach()
{
    owner_->OnDeactivate();
    AbstractFilter::Detach();
}

void ProxyWorkSpaceFilter::ViewportWidgetShown(QWidget* widget)
{
    AbstractFilter::ViewportWidgetShown(widget);
    owner_->OnShow();
}

void ProxyWorkSpaceFilter::ViewportWidgetHidden()
{
    owner_->OnHide();
    AbstractFilter::ViewportWidgetHidden();
}

int ProxyWorkSpaceFilter::CursorRequest(int state) { return owner_->UpdateCursor(state); }
void ProxyWorkSpaceFilter::SplitModeChanged(int mode) { owner_->OnSplitModeChanged(mode); }
void ProxyWorkSpaceFilter::SplitTabChanged(int tab) { owner_->OnSplitTabChanged(tab); }
void ProxyWorkSpaceFilter::DeferredViewUpdate() { owner_->OnViewportDefferedUpdate(); }
void ProxyWorkSpaceFilter::ImageZoomed(double zoom) { owner_->OnImageZoomed(zoom); }
void ProxyWorkSpaceFilter::ViewportMoved(const DPoint& pivot) { owner_->OnViewportMoved(pivot); }
void ProxyWorkSpaceFilter::ViewportSized(const ISize& size) { owner_->OnViewportSized(size); }
void ProxyWorkSpaceFilter::NavigatorSized(const ISize& size) { owner_->OnNavigatorSized(size); }

void ProxyWorkSpaceFilter::KeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled,
                                    qint64 timeMs)
{
    // handled is passed on by reference, so what the owner writes to it reaches the window.
    owner_->KeyPress(key, modifiers, autoRepeat, handled, timeMs);
}

void ProxyWorkSpaceFilter::KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled,
                                      qint64 timeMs)
{
    owner_->KeyRelease(key, modifiers, autoRepeat, handled, timeMs);
}

} // namespace Veltrin::DataView
