// What the image window and the navigator show of the workspace: the scene
// graph's pyramids as viewport sources, the overlay schemes, the frozen
// navigator, the rulers' resolution and the bound filter or tool.
#include "document/workspace/WorkSpace.h"

#include "document/workspace/SOFsCache.h"

#include <QSignalBlocker>

#include <cmath>

namespace Veltrin::Document {

using DataStorage::DataPyramid;

namespace {

// Draw roles of the viewport's sources: the base image, and the selection
// outline over it.
constexpr int kBaseRole = 0;
constexpr int kSelectionRole = 8;

// The scene graph owns its pyramids; a viewport only reads them and listens
// to their signals.
DataPyramid* source(const DataPyramid& pyramid) { return const_cast<DataPyramid*>(&pyramid); }

void connectSource(WorkSpaceViewport* viewport, const DataPyramid& pyramid, int role)
{
    viewport->ConnectSource(source(pyramid), DPoint{0, 0}, role, 0, nullptr, 1.0f);
}

// Tolerates a null viewport or pyramid and a source that is not connected, so the unbinding code
// can call it without checks of its own.
void disconnectIfConnected(WorkSpaceViewport* viewport, const DataPyramid* pyramid)
{
    if (viewport && pyramid && viewport->IsConnected(pyramid))
        viewport->DisconnectSource(pyramid);
}

// Source role of the channel overlay for a scheme index.
int overlayRole(int index)
{
    // Index 1 gives role 6 and index 5 gives role 4; anything outside 0 to 5 falls back to 3, the
    // same role as index 4.
    static constexpr int roles[] = {5, 6, 5, 5, 3, 4};
    return index >= 0 && index <= 5 ? roles[index] : 3;
}

QColor overlayGrey(int index)
{
    // Index 2 gives black and any other index white.
    const int g = index == 2 ? 0 : 255;
    return QColor(g, g, g, 255);
}

SchemeStyle overlayStyle1(int index) { return {overlayGrey(index), overlayGrey(index), 64}; }

constexpr uint32_t kSelectionChannel = 0x8000;

} // namespace

// Tied to the window: with no image window bound there is no master viewport, whatever
// windowViewport_ holds.
WorkSpaceViewport* WorkSpace::masterViewport() const { return imageWindow_ ? windowViewport_.get() : nullptr; }

void WorkSpace::restoreUserSchemes(WorkSpaceViewport* viewport)
{
    // Signals are blocked so that putting the stored schemes back is not announced by the view
    // object as a new choice of the user.
    const QSignalBlocker block(viewport->ViewObject());
    viewport->SetSchemeColor3(userScheme3_);
    viewport->SetSchemeStyle1(userScheme1_);
}

// ---- the image window ----

void WorkSpace::AttachFilterToWindow(WorkSpaceFilter* filter, WorkSpaceWindow* window)
{
    if (!window)
        return;
    if (!filter) {
        window->SetWorkSpaceFilter(nullptr);
        return;
    }
    // The property UI is made on first need, before the window receives the filter.
    if (!filter->PropertyUI())
        filter->MakePropertyUI();
    window->SetWorkSpaceFilter(filter);
}

void WorkSpace::SetImageWindow(WorkSpaceWindow* window)
{
    if (window == imageWindow_.get())
        return;
    // The old window is released while imageWindow_ still points to it, since unbindImageWindow
    // works through that member.
    if (imageWindow_)
        unbindImageWindow();
    imageWindow_ = window;
    if (!window)
        return;

    // The window's view signals, by their names (WorkSpaceWindow).
    QObject* object = window->ViewObject();
    // Connections by name are matched at run time: a signal or slot whose signature differs,
    // including the qualified argument types, fails with a warning and not at compile time.
    connect(object, SIGNAL(EffectSchemeChanged(int)), this, SLOT(ImageWindowEffectSchemeChanged(int)));
    connect(object, SIGNAL(SetBaseImage()), this, SLOT(ImageWindowSetBaseImage()));
    connect(object, SIGNAL(ImageZoomed(double)), this, SLOT(ImageWindowZoomed(double)));
    connect(object, SIGNAL(ViewportMoved(Veltrin::DPoint)), this, SLOT(ImageWindowMoved(Veltrin::DPoint)));
    connect(object, SIGNAL(ViewportSized(Veltrin::ISize)), this, SLOT(ImageWindowSized(Veltrin::ISize)));
    connect(object, &QObject::destroyed, this, &WorkSpace::windowDestroyed);

    WorkSpaceViewport* viewport = window->MasterViewport();
    windowViewport_ = viewport;
    if (viewport) {
        // The user's schemes are saved before an overlay can replace them; restoreUserSchemes
        // later puts these values back.
        userScheme3_ = viewport->SchemeColor3();
        userScheme1_ = viewport->GetSchemeStyle1();
    }
    sceneGraph_->SetViewport(viewport);
    // The scene graph gets the viewport and is validated before its composite is connected as the
    // base image.
    sceneGraph_->Validate(2);
    const DataPyramid& composite = sceneGraph_->Composite();
    if (viewport)
        connectSource(viewport, composite, kBaseRole);
    if (document_) {
        UpdateViewChannels(true);
        sceneGraph_->Validate(2);
        if (viewport)
            viewport->SetSourceChannels(source(composite), DataStorage::ChannelSet(viewChannels_), true);
        // In display mode 1 the composite itself is shown, so the channel overlay is set up only
        // for other modes.
        if (sceneGraph_->DisplayMode() != 1)
            UpdateChannelOverlay();
        RefreshSelectionOverlay();
    }

    if (navigator_)
        window->SetFollowingNavigator(navigator_.get());
    if (filter_) {
        // A bound filter takes precedence over a tool for the window.
        AttachFilterToWindow(filter_.get(), window);
    } else if (tool_) {
        putToolOn(window);
    }

    // The guide list takes the stored guides (and the guide tool) with it.
    UpdateResolution();
    SetWindowGuides(window->WindowGuides());

    pathOutline_ = viewport ? viewport->MakePathOutline() : nullptr;
    if (pathOutline_)
        pathOutline_->Rescale(outlineScale_);
    // This comes after the outline has been made, as UpdatePathDecoration returns at once without
    // one. Passing false draws it even if the paths match those last drawn.
    UpdatePathDecoration(false);
}

void WorkSpace::ShowComposite(bool on)
{
    WorkSpaceViewport* viewport = masterViewport();
    const DataPyramid& composite = sceneGraph_->Composite();
    if (on) {
        // The flag is set only when this call made the connection. Switching off then leaves alone
        // a composite that SetImageWindow had connected.
        if (viewport && !viewport->IsConnected(&composite)) {
            connectSource(viewport, composite, kBaseRole);
            compositeShownForFilter_ = true;
        }
        return;
    }
    if (compositeShownForFilter_)
        disconnectIfConnected(viewport, &composite);
    compositeShownForFilter_ = false;
}

void WorkSpace::unbindImageWindow()
{
    compositeShownForFilter_ = false;
    WorkSpaceWindow* window = imageWindow_.get();
    if (filter_) {
        // The window's filter is cleared only if it is still this one, so a filter placed there by
        // someone else stays.
        if (filter_->Proxy() && window->CurrentFilter() == filter_->Proxy())
            AttachFilterToWindow(nullptr, window);
    } else if (tool_ && window->CurrentViewTool() == tool_->ViewTool()) {
        window->SetViewTool(nullptr);
    }
    SetWindowGuides(nullptr);
    disconnect(window->ViewObject(), nullptr, this, nullptr);
    WorkSpaceViewport* viewport = windowViewport_.get();
    if (viewport) {
        // The viewport's signals are cut before its schemes and sources are put back, so these
        // changes do not come back to the workspace.
        disconnect(viewport->ViewObject(), nullptr, this, nullptr);
        schemeIndex_ = 4;
        restoreUserSchemes(viewport);
        disconnectIfConnected(viewport, &sceneGraph_->SelectionOverlay());
        disconnectIfConnected(viewport, &sceneGraph_->ChannelOverlay());
        disconnectIfConnected(viewport, &sceneGraph_->Composite());
    }
    // Index 4 is neither 2 nor 3, so ImageWindowEffectSchemeChanged only records the user's values
    // while no overlay is in force. It is set here too for a window without a viewport.
    schemeIndex_ = 4;
    pathOutline_.reset();
    drawnPaths_.reset();
    drawnNodes_.clear();
    sceneGraph_->SetViewport(nullptr);
    if (navigator_ && window->FollowingNavigator() == navigator_.get())
        window->SetFollowingNavigator(nullptr);
    // The window pointers are cleared last because the steps above still read them.
    imageWindow_ = nullptr;
    windowViewport_ = nullptr;
}

void WorkSpace::windowDestroyed()
{
    // The window took its viewports, tool and filter off before it went;
    // what is left here is only forgotten.
    if (pathOutline_)
        pathOutline_->ForgetViewport();
    // Resetting the drawn paths and nodes along with the outline makes the next window start with
    // nothing remembered.
    pathOutline_.reset();
    drawnPaths_.reset();
    drawnNodes_.clear();
    schemeIndex_ = 4;
    sceneGraph_->SetViewport(nullptr);
    imageWindow_ = nullptr;
    windowViewport_ = nullptr;
}

// ---- the navigator ----

void WorkSpace::SetNavigator(WorkSpaceNavigator* navigator)
{
    if (navigator == navigator_.get())
        return;
    // unbindNavigator reads navigator_, so it has to run before the new pointer is stored.
    if (navigator_)
        unbindNavigator();
    navigator_ = navigator;
    if (!navigator)
        return;
    connect(navigator->ViewObject(), &QObject::destroyed, this, &WorkSpace::navigatorDestroyed);
    WorkSpaceViewport* viewport = navigator->NavigatorViewport();
    navigatorViewport_ = viewport;
    sceneGraph_->SetNavigatorViewport(viewport);
    sceneGraph_->Validate(2);
    if (viewport) {
        connectSource(viewport, sceneGraph_->Composite(), kBaseRole);
        // A freeze may have been set before this navigator came, or without one; the frozen copy
        // is then connected after the composite and made visible.
        if (frozen_) {
            connectSource(viewport, *frozen_, kBaseRole);
            viewport->SetSourceVisible(frozen_.get(), true, true);
        }
    }
    if (imageWindow_)
        imageWindow_->SetFollowingNavigator(navigator);
}

void WorkSpace::unbindNavigator()
{
    if (WorkSpaceViewport* viewport = navigatorViewport_.get()) {
        if (frozen_)
            disconnectIfConnected(viewport, frozen_.get());
        const DataPyramid& composite = sceneGraph_->Composite();
        // The scene graph may have no separate navigator image; the null is tolerated here and by
        // disconnectIfConnected.
        const DataPyramid* second = sceneGraph_->NavigatorImage();
        if (viewport->IsConnected(&composite) || (second && viewport->IsConnected(second))) {
            disconnectIfConnected(viewport, &composite);
            disconnectIfConnected(viewport, second);
            disconnect(viewport->ViewObject(), nullptr, this, nullptr);
        }
    }
    disconnect(navigator_->ViewObject(), nullptr, this, nullptr);
    sceneGraph_->SetNavigatorViewport(nullptr);
    // The window stops following only if it still follows this navigator.
    if (imageWindow_ && imageWindow_->FollowingNavigator() == navigator_.get())
        imageWindow_->SetFollowingNavigator(nullptr);
    navigator_ = nullptr;
    navigatorViewport_ = nullptr;
}

void WorkSpace::navigatorDestroyed()
{
    // The navigator is already being destroyed, so nothing is called on it; the scene graph and
    // the two pointers just let go of it.
    sceneGraph_->SetNavigatorViewport(nullptr);
    navigator_ = nullptr;
    navigatorViewport_ = nullptr;
}

void WorkSpace::FreezeNavigator(bool on)
{
    // The existence of frozen_ is the frozen state itself, so a repeated request changes nothing.
    if (on == bool(frozen_))
        return;
    WorkSpaceViewport* viewport = navigator_ ? navigatorViewport_.get() : nullptr;
    if (on) {
        // The composite is brought up to date before it is copied, since the copy is what the
        // navigator shows until the freeze ends.
        sceneGraph_->Validate(2);
        auto frozen = std::make_unique<DataPyramid>(sceneGraph_->Composite());
        if (viewport && frozen->levelCount() > 0) {
            // Only the level the navigator shows is kept up to date.
            double scale = viewport->GetZoom();
            const int level = frozen->levelForScale(scale);
            // Level 0 is the base already; a higher one becomes the new base of the copy.
            if (level > 0)
                frozen->setBaseLevel(level, true);
        }
        frozen_ = std::move(frozen);
        if (viewport) {
            connectSource(viewport, *frozen_, kBaseRole);
            viewport->SetSourceVisible(frozen_.get(), true, true);
        }
        return;
    }
    if (viewport) {
        const DataPyramid& composite = sceneGraph_->Composite();
        // The live composite is connected and made visible before the frozen copy is taken off, so
        // the navigator is not left without an image.
        if (!viewport->IsConnected(&composite))
            connectSource(viewport, composite, kBaseRole);
        viewport->SetSourceVisible(&composite, true, true);
        disconnectIfConnected(viewport, frozen_.get());
    }
    // The copy is destroyed only after the viewport has been disconnected from it, as the viewport
    // refers to it by plain pointer.
    frozen_.reset();
}

// ---- schemes and overlays ----

void WorkSpace::UpdateChannelOverlay()
{
    WorkSpaceViewport* viewport = masterViewport();
    if (!viewport)
        return;
    const int index = sceneGraph_->SchemeIndex();
    const int role = overlayRole(index);
    const DataPyramid& overlay = sceneGraph_->ChannelOverlay();
    // An overlay that is already connected only changes its role; connecting it again would add
    // the same source twice.
    if (viewport->IsConnected(&overlay))
        viewport->SetSourceKind(&overlay, role, false);
    else
        connectSource(viewport, overlay, role);
    schemeIndex_ = index;

    bool visible = true;
    // Schemes 2 and 3 use a black or white background. With index 2 and working channels 0x8000,
    // colour 3 turns black and the overlay stays visible; with 0x2 it is style 1 that turns black,
    // and the overlay is hidden.
    if (index == 2 || index == 3) {
        const QSignalBlocker block(viewport->ViewObject());
        if (WorkingChannels() & kSelectionChannel) {
            viewport->SetSchemeColor3(overlayGrey(index));
        } else {
            viewport->SetSchemeStyle1(overlayStyle1(index));
            visible = false;
        }
    } else {
        restoreUserSchemes(viewport);
    }
    viewport->SetSourceVisible(&overlay, visible, true);
}

void WorkSpace::ImageWindowEffectSchemeChanged(int effect)
{
    WorkSpaceViewport* viewport = masterViewport();
    if (!viewport)
        return;
    // The new value is recorded before the early return below, so the user's choice is kept even
    // while an overlay scheme overrides it.
    if (effect == 1)
        userScheme1_ = viewport->GetSchemeStyle1();
    else if (effect == 3)
        userScheme3_ = viewport->SchemeColor3();
    if (schemeIndex_ != 2 && schemeIndex_ != 3)
        return;
    // The overlay's background stays in force; the user's choice waits.
    const uint32_t working = WorkingChannels();
    // Only the bits in 0x1FFE count here, and the test below accepts exactly one of them: 0x2 &
    // 0x1 is 0 and passes, 0x6 & 0x5 is 0x4 and fails, and 0 is ruled out separately.
    const uint32_t colour = working & 0x1FFE;
    const QSignalBlocker block(viewport->ViewObject());
    if (working & kSelectionChannel) {
        if (effect == 3)
            viewport->SetSchemeColor3(overlayGrey(schemeIndex_));
    } else if (effect == 1 && colour && !(colour & (colour - 1))) {
        viewport->SetSchemeStyle1(overlayStyle1(schemeIndex_));
    }
}

void WorkSpace::RefreshViewSources()
{
    // Both low bits are cleared up front, as this call renews the sources and the selection
    // overlay together; RefreshSelectionOverlay alone clears just 0x2.
    viewWord_ &= ~0x3u;
    const DataPyramid& composite = sceneGraph_->Composite();
    if (sceneGraph_->DisplayMode() == 1) {
        WorkSpaceViewport* nav = navigator_ ? navigatorViewport_.get() : nullptr;
        // While frozen, the navigator keeps showing its copy, so the composite is not made visible
        // there.
        if (nav && !frozen_ && nav->IsConnected(&composite))
            nav->SetSourceVisible(&composite, true, true);
        if (!imageWindow_)
            return;
        if (WorkSpaceViewport* viewport = masterViewport()) {
            if (viewport->IsConnected(&composite)) {
                // Leaving an overlay scheme: the index is reset before the user's own colours
                // return and the composite is shown.
                schemeIndex_ = 4;
                restoreUserSchemes(viewport);
                viewport->SetSourceVisible(&composite, true, true);
            }
            viewport->SetSourceChannels(source(composite), DataStorage::ChannelSet(viewChannels_), true);
            const DataPyramid& overlay = sceneGraph_->ChannelOverlay();
            // The overlay is hidden but stays connected, so UpdateChannelOverlay can later reuse
            // it by changing its role.
            if (viewport->IsConnected(&overlay))
                viewport->SetSourceVisible(&overlay, false, true);
        }
    } else {
        if (!imageWindow_)
            return;
        UpdateChannelOverlay();
    }
    RefreshSelectionOverlay();
}

void WorkSpace::RefreshSelectionOverlay()
{
    viewWord_ &= ~0x2u;
    WorkSpaceViewport* viewport = masterViewport();
    if (!viewport)
        return;
    const DataPyramid& overlay = sceneGraph_->SelectionOverlay();
    // The outline needs an active selection that still exists in the document, and display mode 3
    // suppresses it.
    const bool show = document_ && active_.selectionId != 0 && document_->FindSelection(active_.selectionId) &&
                      sceneGraph_->DisplayMode() != 3;
    if (show) {
        // The overlay is connected the first time it is needed and from then on only shown or
        // hidden.
        if (!viewport->IsConnected(&overlay))
            connectSource(viewport, overlay, kSelectionRole);
        viewport->SetSourceVisible(&overlay, true, true);
    } else if (viewport->IsConnected(&overlay)) {
        viewport->SetSourceVisible(&overlay, false, true);
    }
}

void WorkSpace::UpdateResolution()
{
    if (!imageWindow_ || !document_)
        return;
    WorkSpaceGuides* guides = imageWindow_->WindowGuides();
    if (!guides)
        return;
    const DPoint wanted = document_->Resolution();
    double x = 0, y = 0;
    guides->GetResolution(&x, &y);
    // Differences up to 1e-6 count as equal: 72 against 72.0000005 leaves the rulers alone, while
    // 72 against 72.001 sets them.
    if (std::abs(wanted.x - x) > 1e-6 || std::abs(wanted.y - y) > 1e-6)
        guides->SetResolution(wanted.x, wanted.y);
}

// ---- the window's view changes ----

void WorkSpace::ImageWindowSetBaseImage()
{
    // A new base image can change the outline's transform and whether it can be placed at all, so
    // it is redrawn without the check for changes.
    UpdatePathDecoration(false);
    if (!imageWindow_ || (!tool_ && !filter_))
        return;
    WorkSpaceViewport* current = imageWindow_->CurrentViewport();
    const ISize size = current ? current->GetImageSize() : ISize{};
    // The tool hears the size only if it asks for it, while a filter is told in any case. Without
    // a current viewport the size is a default ISize.
    if (tool_ && tool_->WantsBaseImage())
        tool_->OnBaseImage(size);
    if (filter_)
        filter_->OnViewportSized(size);
}

void WorkSpace::ImageWindowZoomed(double imageZoom)
{
    sceneGraph_->ViewportZoomed(imageZoom);
    // Zooming changes only where the outline lies, so its transform is renewed and the paths are
    // not built again.
    placePathDecoration();
}

void WorkSpace::ImageWindowMoved(const DPoint&)
{
    sceneGraph_->ViewportPanned();
    placePathDecoration();
}

void WorkSpace::ImageWindowSized(const ISize&)
{
    // A resized viewport shows another part of the image, which the scene graph handles the same
    // way as a pan.
    sceneGraph_->ViewportPanned();
    placePathDecoration();
}

} // namespace Veltrin::Document
