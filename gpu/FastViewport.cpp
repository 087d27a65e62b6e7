// The fast viewport: binding, sources and decorations, effect schemes, the
// monitor profile and the repaint scheduler.
#include "gpu/FastViewport.h"

#include "cmm/ProfileManager.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "gpu/GPUWidget.h"
#include "datastorage/Log.h"
#include "gpu/Log.h"
#include "gpu/PathDecoration.h"
#include "gpu/SelectionDI.h"
#include "gpu/VirtualImage.h"
#include "style/ExtendedPalette.h"

#include <QApplication>
#include <QCursor>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>

namespace Veltrin::GPU {

using DataStorage::DataPyramid;

int NextImageSerial();
int DisplayRefreshCounter() { return NextImageSerial(); }

DrawItemHost* HostOf(FastViewport* viewport) { return viewport; }

namespace {

// Kinds 3 to 6 share one group and each other kind is its own: 5 gives 3, 7 gives 7. items_ is
// kept in ascending group order, and the insertion searches in ConnectSource and SetSourceKind
// depend on it.
int groupOf(int kind) { return kind >= 3 && kind <= 6 ? 3 : kind; }

// A connected object destroyed first: fatal in debug builds; in release the
// item is dropped without touching the object, so the host's call survives.
void destroyedWhileConnected(const char* text)
{
#ifdef NDEBUG
    qCCritical(DvLogCategory(), "%s", text);
#else
    qFatal("%s", text);
#endif
}

} // namespace

FastViewport::FastViewport()
{
    setObjectName(QStringLiteral("FastViewport"));
    background_ = Style::extendedColor(66, QColor(136, 136, 136));
    scheme1_.style = {QColor(214, 214, 214), QColor(255, 255, 255), 8};
    scheme2_.style = {QColor(240, 240, 200), QColor(15, 15, 15), 4};
    scheme3_ = QColor(255, 0, 0, 128);
    scheme4_.style = {QColor(255, 255, 255), QColor(0, 0, 0), 4};
    textStyle_.alignment = int(Qt::AlignHCenter | Qt::AlignTop);
    textStyle_.marginX = 10;
    textStyle_.marginY = 2;
    textStyle_.colour = Style::extendedColor(33, QColor(255, 255, 255, 160));
    QFont font(QStringLiteral("Verdana"));
    font.setWeight(75);
    font.setPixelSize(30);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferAntialias));
    textStyle_.font = font;
    // The text decoration is a member, prepared here with an empty image and hidden. It isn't in
    // decorations_ until it is connected like any other.
    textDecoration_.Reset(2, false, 1, 1.0f);
    textDecoration_.AddImage(DataStorage::PixelPlane(), IRect{}, DPoint{0, 0}, true, 1);
    textDecoration_.UpdateBounds();
    textDecoration_.SetVisible(false);
    // Must start before NowMs is called, which reads this timer as long as no clock has been set.
    monotonic_.start();
    waitStart_ = NowMs();
    if (auto* manager = DataStorage::cManagerCMM_Profile::instance())
        connect(manager, &DataStorage::cManagerCMM_Profile::ProfileChanged, this,
                &FastViewport::MonitorProfileChanged);
}

FastViewport::~FastViewport()
{
    if (timerId_)
        killTimer(timerId_);
    timerId_ = 0;
    if (warmTimerId_)
        killTimer(warmTimerId_);
    warmTimerId_ = 0;
    // Done while the list and the widget are still intact, because DisconnectDecoration looks the
    // decoration up and releases its GPU resources itself.
    if (textDecoration_.Flags() & Decoration::kConnected)
        DisconnectDecoration(&textDecoration_);
    // Textures go with their context current.
    const bool current = widget_ && widget_->IsValid() && widget_->MakeCurrentGPU();
    for (DrawItemWO* item : items_) {
        if (DataPyramid* s = item->GetSource())
            disconnect(s, nullptr, this, nullptr);
        // Items belong to the viewport and are deleted; decorations belong to others and only have
        // their state reset.
        delete item;
    }
    items_.clear();
    for (Decoration* d : decorations_) {
        disconnect(d, nullptr, this, nullptr);
        d->SetState(0);
    }
    decorations_.clear();
    if (current) {
        textDecoration_.ReleaseGPUResources();
        for (Scheme* sc : {&scheme1_, &scheme2_, &scheme4_})
            sc->texture.ReleaseGL();
        widget_->DoneCurrentGPU();
    }
}

qint64 FastViewport::NowMs() const { return clock_ ? clock_() : monotonic_.elapsed(); }

// The wait start is read again because two clocks need not share a zero point; a start from the
// old one would make the next elapsed time meaningless.
void FastViewport::SetClock(std::function<qint64()> clock)
{
    clock_ = std::move(clock);
    waitStart_ = NowMs();
}

// ---- binding ----

bool FastViewport::SurfaceShown() const { return widget_ && widget_->isVisible(); }
bool FastViewport::SurfaceLive() const { return widget_ && widget_->IsValid(); }
void FastViewport::RequestSurfaceUpdate()
{
    if (widget_)
        widget_->RequestUpdate();
}
bool FastViewport::MakeSurfaceCurrent() { return widget_ && widget_->MakeCurrentGPU(); }
void FastViewport::DoneSurfaceCurrent()
{
    if (widget_)
        widget_->DoneCurrentGPU();
}
// True when any window of the application is active, not just the one that holds this viewport.
bool FastViewport::ApplicationActive() const { return QApplication::activeWindow() != nullptr; }
bool FastViewport::CursorOverViewport() const
{
    if (!widget_)
        return false;
    // The position is made relative to the viewport's rectangle, whose right and bottom edges are
    // exclusive: with a width of 100, x from 0 to 99 is inside.
    const QPoint p = widget_->mapFromGlobal(QCursor::pos()) - QPoint(rect_.left, rect_.top);
    return p.x() >= 0 && p.y() >= 0 && p.x() < rect_.width() && p.y() < rect_.height();
}
// Blocks the calling thread for 16 ms. timerEvent uses it to slow down a short-interval timer that
// has nothing to paint.
void FastViewport::IdleSleep() { QThread::msleep(16); }

// The depth request can change only while the widget has no context; after that the format is left
// alone.
void FastViewport::PrepareSurface(GPUWidget* widget)
{
    if (widget && !widget->Context())
        widget->format.depthBits = 0;
}

// Moves the viewport to another widget, or to none with null. Items and decorations stay
// connected, but their GPU resources go with the old context.
void FastViewport::SetWidget(GPUWidget* widget)
{
    if (widget == widget_)
        return;
    if (widget_) {
        disconnect(widget_, nullptr, this, nullptr);
        if (widget_->IsValid() && widget_->MakeCurrentGPU()) {
            // Has to run while widget_ is still the old one: OnCleanupGPU checks SurfaceLive, and
            // the resources need that widget's context current.
            OnCleanupGPU(false);
            widget_->DoneCurrentGPU();
        }
        // Forgotten so that the new widget's screen profile is compared with an empty one and not
        // with that of the old screen.
        monitorProfile_ = {};
    }
    widget_ = widget;
    if (!widget_)
        return;
    connect(widget_, &GPUWidget::ScreenChanged, this, &FastViewport::OnScreenChanged);
    connect(widget_, &GPUWidget::VisibleChanged, this, &FastViewport::OnVisibleChanged);
    connect(widget_, &GPUWidget::CleanupGPU, this, &FastViewport::OnCleanupGPU);
    connect(widget_, &GPUWidget::TestPaintGPU, this, &FastViewport::OnTestPaintGPU);
    connect(widget_, &GPUWidget::PaintGPU, this, &FastViewport::OnPaintGPU);
    if (auto* manager = DataStorage::cManagerCMM_Profile::instance()) {
        const ProfilePtr screen = manager->GetProfile(DataStorage::cManagerCMM_Profile::ScreenProfileName(widget_));
        InstallMonitorProfile(screen);
    }
    widget_->RequestUpdate();
}

void FastViewport::SetCursor(const QCursor& cursor)
{
    if (widget_)
        widget_->SetCursor(cursor);
}

OGL::Context* FastViewport::GetCurrentContext() const { return widget_ ? widget_->CurrentContext() : nullptr; }

bool FastViewport::IsShown() const { return visible_ && SurfaceShown(); }

void FastViewport::setVisible(bool set)
{
    if (set)
        show();
    else
        hide();
}

// visible_ is set first because Repaint returns at once for a hidden viewport. If the widget
// itself isn't shown, nothing is scheduled and OnVisibleChanged does the preparation later.
void FastViewport::show()
{
    if (visible_)
        return;
    visible_ = true;
    if (SurfaceShown()) {
        fullRepaint_ = true;
        // OnVisibleChanged stores -1 when the widget is hidden, so the base image is set up again
        // before the next frame.
        if (viewState_ == -1)
            UpdateBaseImage();
        Repaint(1);
    }
}

void FastViewport::hide()
{
    if (!visible_)
        return;
    visible_ = false;
    // A hidden viewport takes no part in frames: an armed timer would tick
    // for a frame that never comes to stop it.
    StopRepaints();
    // Asks the widget directly, since Repaint does nothing once visible_ is false.
    RequestSurfaceUpdate();
}

void FastViewport::OnVisibleChanged(bool show)
{
    if (!visible_)
        return;
    if (show) {
        fullRepaint_ = true;
        if (viewState_ == -1)
            UpdateBaseImage();
    } else {
        // Only hiding the widget resets the view state; hide() on the viewport leaves it as it is.
        viewState_ = -1;
        StopRepaints();
    }
}

void FastViewport::OnScreenChanged() { fullRepaint_ = true; }

// Releases what the items, connected decorations and scheme textures hold, with the context
// already current, as SetWidget arranges. A call for VRAM objects only is ignored.
void FastViewport::OnCleanupGPU(bool onlyVRAM_Objects)
{
    if (onlyVRAM_Objects || !SurfaceLive())
        return;
    for (DrawItemWO* item : items_)
        item->ReleaseGPUResources();
    for (Decoration* d : decorations_)
        d->ReleaseGPUResources();
    for (Scheme* s : {&scheme1_, &scheme2_, &scheme4_}) {
        s->texture.ReleaseGL();
        // Makes BuildSchemeTextures create the texture again when it next runs.
        s->valid = false;
    }
}

// ---- items ----

int FastViewport::FindItem(const DataPyramid* source) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->GetSource() == source)
            return int(i);
    return -1;
}

DrawItemWO* FastViewport::ItemOf(const DataPyramid* source) const
{
    const int i = FindItem(source);
    return i < 0 ? nullptr : items_[std::size_t(i)];
}

// At most one base item is meant to be visible. ConnectSource hides a newcomer, SetSourceVisible
// swaps the two, and SetSourceKind hides an item that turns into a second base.
DrawItemWO* FastViewport::VisibleBase() const
{
    for (DrawItemWO* item : items_)
        if (item->GetDrawKind() == IDK_Base && item->IsVisible())
            return item;
    return nullptr;
}

// Selections have a class of their own, which takes its opacity separately. The caller puts the
// new item in items_, which owns it.
DrawItemWO* FastViewport::MakeItem(DataPyramid* source, const DPoint& offset, int drawKind, float opacity)
{
    if (drawKind == IDK_Selection) {
        auto* item = new SelectionDI(this, source, offset);
        item->SetOpacity(opacity);
        return item;
    }
    return new VirtualImage(this, source, offset, drawKind, opacity);
}

// The connections run between source and viewport, not the item, so SetSourceKind can replace an
// item without connecting again.
void FastViewport::ConnectSourceSignals(DataPyramid* source)
{
    connect(source, &DataPyramid::Updated, this, &FastViewport::SourceUpdated);
    connect(source, &DataPyramid::Recreated, this, &FastViewport::SourceRecreated);
    connect(source, &DataPyramid::PaletteChanged, this, &FastViewport::SourceFullRepaint);
    connect(source, &DataPyramid::ProfileChanged, this, &FastViewport::SourceFullRepaint);
    connect(source, &QObject::destroyed, this, &FastViewport::SourceDestroyed);
}

void FastViewport::DisconnectSourceSignals(DataPyramid* source) { disconnect(source, nullptr, this, nullptr); }

void FastViewport::ReleaseItemGPU(DrawItemGPU* item)
{
    // Without resources the context switch is spared. If the context can't be made current,
    // nothing is released.
    if (!item->HasGPUResources() || !MakeSurfaceCurrent())
        return;
    item->ReleaseGPUResources();
    DoneSurfaceCurrent();
}

// Inserts a source within its group. A placement of 1 means after the reference, or at the end of
// the group; any other value means before it, or at the start. A null source is ignored and a
// second connection is refused with a warning.
void FastViewport::ConnectSource(DataPyramid* source, const DPoint& offset, int drawKind, int placement,
                                 const DataPyramid* reference, float opacity)
{
    if (!source)
        return;
    if (FindItem(source) >= 0) {
        qCWarning(DvLogCategory(), "Attempt connect data source twice\n");
        return;
    }
    // Decided before the item is made, while VisibleBase can only find an older one.
    const bool hideNew = drawKind == IDK_Base && VisibleBase() != nullptr;
    const int g = groupOf(drawKind);
    std::size_t pos = items_.size();
    const int ref = reference ? FindItem(reference) : -1;
    bool placed = false;
    if (ref >= 0) {
        const int rg = groupOf(items_[std::size_t(ref)]->GetDrawKind());
        if (rg == g) {
            pos = std::size_t(ref) + (placement == 1 ? 1 : 0);
            placed = true;
        } else {
            // A reference from another group can't be a direct neighbour, so the item goes to the
            // end of its own group nearest to it: last if the reference's group comes later, first
            // if it comes earlier.
            placement = g < rg ? 1 : 0;
        }
    }
    if (!placed) {
        // With groups 1, 1, 3, 7 and a new item of group 1, placement 1 gives limit 2 and position
        // 2, behind both; placement 0 gives limit 1 and position 0, ahead of them.
        const int limit = g + (placement == 1 ? 1 : 0);
        pos = items_.size();
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (groupOf(items_[i]->GetDrawKind()) >= limit) {
                pos = i;
                break;
            }
    }
    DrawItemWO* item = MakeItem(source, offset, drawKind, opacity);
    // A second base stays hidden, and the view needs neither a new base image nor a repaint.
    if (hideNew)
        item->SetVisible(false);
    items_.insert(items_.begin() + std::ptrdiff_t(pos), item);
    ConnectSourceSignals(source);
    if (drawKind == IDK_Base && item->IsVisible())
        UpdateBaseImage();
    if (item->IsVisible()) {
        fullRepaint_ = true;
        Repaint(1);
    }
}

void FastViewport::DisconnectSource(const DataPyramid* source)
{
    const int i = FindItem(source);
    if (i < 0) {
        qCWarning(DvLogCategory(), "Data source not connected to this viewport\n");
        return;
    }
    DrawItemWO* item = items_[std::size_t(i)];
    // Read before SetSourceVisible below changes it, since the repaint at the end depends on the
    // old state.
    const bool wasVisible = item->IsVisible();
    const bool base = item->GetDrawKind() == IDK_Base;
    // Hiding the base first lets the next base in the list take over. Its repaint is suppressed
    // because this item is still in the list; the update follows after the removal.
    if (wasVisible && base)
        SetSourceVisible(source, false, false);
    DisconnectSourceSignals(item->GetSource());
    items_.erase(std::find(items_.begin(), items_.end(), item));
    // Has to come before the delete, while the item can still free its resources in the widget's
    // context.
    ReleaseItemGPU(item);
    delete item;
    if (wasVisible) {
        if (base)
            UpdateBaseImage();
        fullRepaint_ = true;
        Repaint(1);
    }
}

bool FastViewport::IsConnected(const DataPyramid* source) const
{
    if (!source) {
        qCWarning(DvLogCategory(), "FastViewport::IsConnected(DataPyramid==nullptr)\n");
        return false;
    }
    return FindItem(source) >= 0;
}

// Showing a base hides the visible one, and hiding a base shows the first other one in the list.
// With repaint false the caller must update the base image and repaint itself, as DisconnectSource
// does.
void FastViewport::SetSourceVisible(const DataPyramid* source, bool show, bool repaint)
{
    DrawItemWO* item = ItemOf(source);
    if (!item) {
        // An unknown source changes nothing, but a requested repaint is still made.
        if (repaint)
            Repaint(1);
        return;
    }
    if (show == item->IsVisible()) {
        if (show && repaint)
            Repaint(1);
        return;
    }
    const bool base = item->GetDrawKind() == IDK_Base;
    if (show) {
        if (base)
            if (DrawItemWO* other = VisibleBase())
                other->SetVisible(false);
        fullRepaint_ = true;
        item->SetVisible(true);
    } else {
        fullRepaint_ = true;
        item->SetVisible(false);
        if (base)
            for (DrawItemWO* other : items_)
                if (other != item && other->GetDrawKind() == IDK_Base) {
                    other->SetVisible(true);
                    break;
                }
    }
    if (repaint) {
        if (base)
            UpdateBaseImage();
        Repaint(1);
    }
}

void FastViewport::SetSourceChannels(DataPyramid* source, DataStorage::ChannelSet channels, bool repaint)
{
    // A source without levels is ignored, so its channel choice isn't stored.
    if (!source || source->levelCount() == 0)
        return;
    DrawItemWO* item = ItemOf(source);
    if (!item || item->GetWorkingChannels() == int(channels))
        return;
    item->SetWorkingChannels(int(channels));
    // Results made with the old channels are no longer valid. This happens for a hidden item too,
    // so that it is right when shown later.
    item->Invalidate(0);
    if (item->IsVisible()) {
        fullRepaint_ = true;
        if (repaint)
            Repaint(1);
    }
}

void FastViewport::SetSourceOpacity(const DataPyramid* source, bool repaint, float opacity)
{
    DrawItemWO* item = ItemOf(source);
    if (!item)
        return;
    const int kind = item->GetDrawKind();
    // Opacity can be changed for kinds 1, 2 and 7 only; for other kinds the call is silently
    // ignored.
    if (kind != 1 && kind != 2 && kind != 7)
        return;
    if (item->GetOpacity() == opacity)
        return;
    item->SetOpacity(opacity);
    if (item->IsVisible()) {
        fullRepaint_ = true;
        if (repaint)
            Repaint(1);
    }
}

// A change within a group keeps the item's place. A change of group takes it out, settles which
// base is visible, rebuilds the item if its class changes, and puts it at the end of the new
// group.
void FastViewport::SetSourceKind(const DataPyramid* source, int newKind, bool repaint)
{
    const int i = FindItem(source);
    if (i < 0)
        return;
    DrawItemWO* item = items_[std::size_t(i)];
    const int oldKind = item->GetDrawKind();
    if (oldKind == newKind)
        return;
    if (groupOf(oldKind) == groupOf(newKind)) {
        item->SetDrawKind(newKind);
    } else {
        // Taken out first, so that the searches below see only the other items.
        items_.erase(items_.begin() + i);
        const bool wasVisibleBase = oldKind == IDK_Base && item->IsVisible();
        // The view loses its base, so the first remaining one takes its place.
        if (wasVisibleBase)
            for (DrawItemWO* other : items_)
                if (other->GetDrawKind() == IDK_Base) {
                    other->SetVisible(true);
                    break;
                }
        if (newKind == IDK_Base && VisibleBase())
            item->SetVisible(false);
        if ((oldKind == IDK_Selection) != (newKind == IDK_Selection)) {
            // Read after the base check above, so an item hidden there stays hidden when it is
            // rebuilt.
            const bool hidden = !item->IsVisible();
            const DPoint offset = item->GetOffset();
            const float opacity = item->GetOpacity();
            ReleaseItemGPU(item);
            // The source has to be fetched before the item that holds it is deleted.
            DataPyramid* s = item->GetSource();
            delete item;
            item = MakeItem(s, offset, newKind, opacity);
            if (hidden)
                item->SetVisible(false);
        } else {
            item->SetDrawKind(newKind);
        }
        std::size_t pos = items_.size();
        for (std::size_t j = 0; j < items_.size(); ++j)
            if (groupOf(items_[j]->GetDrawKind()) > groupOf(newKind)) {
                pos = j;
                break;
            }
        items_.insert(items_.begin() + std::ptrdiff_t(pos), item);
        if (wasVisibleBase || (newKind == IDK_Base && item->IsVisible()))
            UpdateBaseImage();
    }
    if (item->IsVisible()) {
        fullRepaint_ = true;
        if (repaint)
            Repaint(1);
    }
}

// Removes all sources and decorations except a connected text decoration, which is put back alone
// with its old visibility.
void FastViewport::DisconnectAll()
{
    bool anyGPU = false;
    for (DrawItemWO* item : items_)
        anyGPU |= item->HasGPUResources();
    for (Decoration* d : decorations_)
        anyGPU |= d->HasGPUResources();
    // The context is made current once for the whole list, and only if something holds GPU
    // resources.
    const bool current = anyGPU && MakeSurfaceCurrent();
    bool baseRemoved = false;
    for (DrawItemWO* item : items_) {
        if (DataPyramid* s = item->GetSource())
            DisconnectSourceSignals(s);
        if (current && item->HasGPUResources())
            item->ReleaseGPUResources();
        baseRemoved |= item->GetDrawKind() == IDK_Base && item->IsVisible();
        delete item;
    }
    items_.clear();
    bool textConnected = false, textVisible = false;
    for (Decoration* d : decorations_) {
        if (d == &textDecoration_) {
            textConnected = true;
            // Saved before SetState(0), so that the flag can be restored after the decoration is
            // connected again.
            textVisible = d->Flags() & Decoration::kVisible;
        }
        disconnect(d, nullptr, this, nullptr);
        if (current && d->HasGPUResources())
            d->ReleaseGPUResources();
        d->SetState(0);
    }
    decorations_.clear();
    if (current)
        DoneSurfaceCurrent();
    if (textConnected) {
        // The loop above cut its connections along with the others, so they are made anew.
        decorations_.push_back(&textDecoration_);
        connect(&textDecoration_, &QObject::destroyed, this, &FastViewport::DecorationDestroyed);
        connect(&textDecoration_, &Decoration::Repaint, this, &FastViewport::DecorationUpdated);
        textDecoration_.SetState(1);
        textDecoration_.SetVisible(textVisible);
    }
    fullRepaint_ = true;
    Repaint(1);
    if (baseRemoved)
        UpdateBaseImage();
}

DataPyramid* FastViewport::SenderSource(const char* notPyramid, bool* ok)
{
    *ok = false;
    // sender() is valid only in a slot that a signal has called; after a direct call it is null
    // and ends in the warning.
    auto* source = qobject_cast<DataPyramid*>(sender());
    if (!source) {
        qCWarning(DvLogCategory(), "%s", notPyramid);
        return nullptr;
    }
    if (FindItem(source) < 0) {
        qCWarning(DvLogCategory(), "Data source not connected to this viewport\n");
        return nullptr;
    }
    *ok = true;
    return source;
}

// New content alone doesn't force a full repaint; the item is told of the change and only a frame
// is requested.
void FastViewport::SourceUpdated(int transaction)
{
    bool ok;
    DataPyramid* source = SenderSource("Can't determine updated source sender\n", &ok);
    if (!ok)
        return;
    DrawItemWO* item = ItemOf(source);
    item->SourceChanged(transaction);
    // The navigator gathers frequent updates: its timer ticks every 250 ms, and a frame is due
    // once 500 ms have passed, unless a more urgent request comes first.
    if (item->IsVisible())
        Repaint(objectName() == QLatin1String("NavigatorViewport") ? 500 : 1);
}

void FastViewport::SourceRecreated(int transaction)
{
    bool ok;
    DataPyramid* source = SenderSource("Can't determine recreated source sender\n", &ok);
    if (!ok)
        return;
    DrawItemWO* item = ItemOf(source);
    item->Invalidate(transaction);
    if (item->IsVisible()) {
        fullRepaint_ = true;
        // A recreated base may have new dimensions, so the base image is updated before the
        // repaint.
        if (item->GetDrawKind() == IDK_Base)
            UpdateBaseImage();
        Repaint(1);
    }
}

// Serves both palette and profile changes. The item's results are invalid, but the base image is
// not updated as it is for a recreated source.
void FastViewport::SourceFullRepaint(int transaction)
{
    auto* source = qobject_cast<DataPyramid*>(sender());
    if (!source) {
        qCWarning(DvLogCategory(), "Can't determine recreated source sender\n");
        return;
    }
    DrawItemWO* item = ItemOf(source);
    if (!item) {
        qCWarning(DataStorage::dsLoggingCategory(), "Data source not connected to this viewport\n");
        return;
    }
    item->Invalidate(transaction);
    if (item->IsVisible()) {
        fullRepaint_ = true;
        Repaint(1);
    }
}

void FastViewport::SourceDestroyed(QObject* object)
{
    // The pyramid part of the object is gone: compare addresses only.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (static_cast<QObject*>(items_[i]->GetSource()) == object) {
            destroyedWhileConnected("Data source destroyed before disconnect from viewport\n");
            DrawItemWO* item = items_[i];
            const bool base = item->GetDrawKind() == IDK_Base && item->IsVisible();
            items_.erase(items_.begin() + std::ptrdiff_t(i));
            // No disconnect is needed, because Qt drops the connections of a destroyed object.
            ReleaseItemGPU(item);
            delete item;
            if (base)
                UpdateBaseImage();
            fullRepaint_ = true;
            Repaint(1);
            return;
        }
}

// ---- decorations ----

bool FastViewport::ConnectDecoration(Decoration* decoration, int placement, const Decoration* reference)
{
    if (!decoration)
        return false;
    if (std::find(decorations_.begin(), decorations_.end(), decoration) != decorations_.end()) {
        qCWarning(DvLogCategory(), "Attempt connect decoration twice\n");
        return false;
    }
    auto pos = decorations_.end();
    if (reference)
        pos = std::find(decorations_.begin(), decorations_.end(), reference);
    // For placement after the reference, the position moves to the element behind it. A reference
    // that isn't found leaves the end position, as if none had been given.
    if (placement == 1 && pos != decorations_.end())
        ++pos;
    const int o = decoration->Level();
    // The neighbour has the same level, so inserting here keeps the list in ascending order of
    // level.
    if (pos != decorations_.end() && (*pos)->Level() == o) {
        decorations_.insert(pos, decoration);
    } else {
        if (pos != decorations_.end())
            placement = o > (*pos)->Level() ? 0 : 1;
        // With levels 1, 1, 2 and a new level 1 to go after the second, the neighbour has level 2.
        // Placement stays 1, the limit is 2, and the item lands at position 2, right behind the
        // reference.
        const int limit = o + (placement == 1 ? 1 : 0);
        pos = std::find_if(decorations_.begin(), decorations_.end(),
                           [&](const Decoration* d) { return d->Level() >= limit; });
        decorations_.insert(pos, decoration);
    }
    connect(decoration, &QObject::destroyed, this, &FastViewport::DecorationDestroyed);
    connect(decoration, &Decoration::Repaint, this, &FastViewport::DecorationUpdated);
    decoration->SetState(1);
    if (decoration->Flags() & Decoration::kDrawable) {
        fullRepaint_ = true;
        Repaint(1);
    }
    return true;
}

void FastViewport::DisconnectDecoration(QObject* object)
{
    auto* decoration = static_cast<Decoration*>(qobject_cast<Decoration*>(object));
    auto it = std::find(decorations_.begin(), decorations_.end(), decoration);
    if (!decoration || it == decorations_.end()) {
        qCWarning(DvLogCategory(), "Decoration not connected to this viewport\n");
        return;
    }
    decorations_.erase(it);
    // Cut before the release and the state change, so that a signal sent during them can't reach
    // the viewport.
    disconnect(decoration, nullptr, this, nullptr);
    ReleaseItemGPU(decoration);
    decoration->SetState(0);
    if (decoration->Flags() & Decoration::kDrawable) {
        fullRepaint_ = true;
        Repaint(1);
    }
}

bool FastViewport::IsConnected(const Decoration* decoration) const
{
    if (!decoration) {
        qCWarning(DvLogCategory(), "FastViewport::IsConnected(Decoration==nullptr)\n");
        return false;
    }
    if (!(decoration->Flags() & Decoration::kConnected))
        return false;
    // The flag alone doesn't tell which viewport the decoration is connected to, so the list
    // decides.
    return std::find(decorations_.begin(), decorations_.end(), decoration) != decorations_.end();
}

void FastViewport::DecorationDestroyed(QObject* object)
{
    // Compares addresses only: the Decoration part of the object has already been destroyed. The
    // return after the erase matters, because the iterator is no longer valid.
    for (auto it = decorations_.begin(); it != decorations_.end(); ++it)
        if (static_cast<QObject*>(*it) == object) {
            destroyedWhileConnected("Decoration destroyed before disconnect from viewport\n");
            decorations_.erase(it);
            fullRepaint_ = true;
            Repaint(1);
            return;
        }
}

void FastViewport::DecorationUpdated(bool fullRepaint)
{
    if (fullRepaint)
        fullRepaint_ = true;
    Repaint(1);
}

// ---- effect schemes ----

template <class T>
void FastViewport::ChangeScheme(T& stored, const T& value, int number)
{
    if (stored == value)
        return;
    stored = value;
    // Nothing is scheduled while hidden, since showing forces a full repaint anyway. The signal is
    // sent in both cases.
    if (IsShown()) {
        fullRepaint_ = true;
        Repaint(1);
    }
    emit EffectSchemeChanged(number);
}

void FastViewport::SetBackgroundColor(const QColor& colour) { ChangeScheme(background_, colour, 0); }

void FastViewport::SetSchemeStyle1(const sSchemeStyle& style)
{
    // Has to be compared before ChangeScheme overwrites the stored style. The texture is only
    // marked here; BuildSchemeTextures makes it later.
    if (!(scheme1_.style == style))
        scheme1_.valid = false;
    ChangeScheme(scheme1_.style, style, 1);
}

void FastViewport::SetSchemeStyle2(const sSchemeStyle& style)
{
    if (!(scheme2_.style == style))
        scheme2_.valid = false;
    ChangeScheme(scheme2_.style, style, 2);
}

// This scheme is a plain colour without a texture, so SchemeTexture returns null for 3.
void FastViewport::SetSchemeColor3(const QColor& colour) { ChangeScheme(scheme3_, colour, 3); }

void FastViewport::SetSchemeStyle4(const sSchemeStyle& style)
{
    if (!(scheme4_.style == style))
        scheme4_.valid = false;
    ChangeScheme(scheme4_.style, style, 4);
}

cTexture* FastViewport::SchemeTexture(int scheme)
{
    switch (scheme) {
    case 1: return &scheme1_.texture;
    case 2: return &scheme2_.texture;
    case 4: return &scheme4_.texture;
    default: return nullptr;
    }
}

// Rebuilds only the textures whose style changed or whose GL resources were released: stripes for
// scheme 4, checkers for 1 and 2.
void FastViewport::BuildSchemeTextures()
{
    if (!scheme4_.valid) {
        MakeStripeTexture(&scheme4_.texture, scheme4_.style.size, scheme4_.style.colour1, scheme4_.style.colour2);
        scheme4_.valid = true;
    }
    for (Scheme* s : {&scheme2_, &scheme1_})
        if (!s->valid) {
            MakeCheckerTexture(&s->texture, s->style.size, s->style.colour1, s->style.colour2);
            s->valid = true;
        }
}

// ---- monitor profile ----

void FastViewport::InstallMonitorProfile(const ProfilePtr& profile)
{
    // Passing the current profile as the old one gets past the check for another monitor, so only
    // an equal profile is ignored.
    MonitorProfileChanged(profile, monitorProfile_);
}

void FastViewport::MonitorProfileChanged(CMM::cProfile::ptr_t newProfile, CMM::cProfile::ptr_t oldProfile)
{
    // The manager's signal can concern a profile this viewport doesn't use; it is ignored unless
    // the old profile is the installed one.
    if (monitorProfile_ != oldProfile || newProfile == monitorProfile_)
        return;
    monitorProfile_ = newProfile;
    bool any = false;
    for (DrawItemWO* item : items_)
        if (!item->IsProfileIndependent()) {
            item->Invalidate(DisplayRefreshCounter());
            any |= item->IsVisible();
        }
    for (Decoration* d : decorations_)
        if (d->ProfileChanged())
            any |= bool(d->Flags() & Decoration::kDrawable);
    if (any) {
        fullRepaint_ = true;
        Repaint(1);
    }
}

// ---- repaint scheduling ----

void FastViewport::Repaint(int deferMS)
{
    if (!visible_ || !SurfaceShown())
        return;
    // With no active window, timerEvent would hold back a frame unless the cursor were over the
    // viewport, so a short request goes straight to the widget. Requests of 32 ms or more still
    // use the timer.
    if (SurfaceLive() && !ApplicationActive() && deferMS < 32) {
        RequestSurfaceUpdate();
        return;
    }
    ++pendingRequests_;
    if (timerId_) {
        // A running timer is replaced only by a clearly more urgent request: with 32 ms running, a
        // request for 16 changes nothing, while one for 1 restarts it. waitStart_ is kept, so time
        // already waited counts.
        if (2 * deferMS >= currentDefer_)
            return;
        killTimer(timerId_);
        timerId_ = 0;
    } else {
        waitStart_ = NowMs();
    }
    currentDefer_ = deferMS;
    // Ticks at half the delay and lets timerEvent check the elapsed time, since a coarse timer
    // isn't exact. A delay of 1 gives interval 0, which fires whenever the event loop is idle.
    timerId_ = startTimer(deferMS / 2, Qt::CoarseTimer);
}

void FastViewport::timerEvent(QTimerEvent* event)
{
    if (warmTimerId_ != 0 && event->timerId() == warmTimerId_) {
        // The warm-up runs once, so its timer stops at the first tick.
        killTimer(warmTimerId_);
        warmTimerId_ = 0;
        // Still settled: no frame waits on the warm-up.
        if (pendingRequests_ == 0 && timerId_ == 0 && widget_ && SurfaceLive())
            widget_->WarmCellCopies();
        return;
    }
    if (event->timerId() != timerId_ || timerId_ == 0) {
        QObject::timerEvent(event);
        return;
    }
    const qint64 elapsed = NowMs() - waitStart_;
    if (elapsed < currentDefer_)
        return;
    // Advances by whole 32 ms periods and keeps the rest: after 70 ms, n is 2, the start moves by
    // 64, and 6 ms count towards the next tick. Below 32 ms the tick count stays, but a paint is
    // still due.
    const qint64 n = elapsed / 32;
    waitStart_ += n * 32;
    ticks_ += n;
    tickPaint_ = true;
    if (!SurfaceLive()) {
        // The timer is still running, possibly at interval 0; without the pause it would keep the
        // event loop spinning.
        IdleSleep();
        return;
    }
    // An inactive application keeps painting while the cursor is over the viewport.
    if (!ApplicationActive() && !CursorOverViewport()) {
        IdleSleep();
        return;
    }
    RequestSurfaceUpdate();
}

// Drops waiting requests and the frame timer. The warm-up timer is left alone, since timerEvent
// checks for itself whether the view is still settled.
void FastViewport::StopRepaints()
{
    pendingRequests_ = 0;
    animatedRequests_ = 0;
    if (timerId_)
        killTimer(timerId_);
    timerId_ = 0;
}

void FastViewport::ScheduleNextFrame()
{
    tickPaint_ = false;
    if (pendingRequests_ == 0) {
        StopRepaints();
        // The first frame that copies cells would build the copies' program
        // (a software rasteriser compiles it for tens of milliseconds): a
        // settled view of an image has it built while the user looks.
        const bool warmUp = warmsCellCopies_ && frame_.imageVisible && widget_ && !widget_->CellCopiesWarm();
        // Restarted after each settled frame, so the warm-up waits for a full quiet interval.
        if (warmTimerId_)
            killTimer(warmTimerId_);
        warmTimerId_ = warmUp ? startTimer(kWarmUpDelayMs, Qt::CoarseTimer) : 0;
        return;
    }
    // One request that isn't an animation is enough for the 32 ms pace; the animation interval
    // applies only when no other request is waiting.
    const int defer = pendingRequests_ > animatedRequests_ ? 32 : kAnimationFrameMs;
    // A timer that already fits is kept, so that frequent frames don't keep pushing it back. For
    // the ordinary pace, delays from 32 to 64 ms count as fitting.
    if (timerId_ && (defer == kAnimationFrameMs ? currentDefer_ == defer : currentDefer_ >= 32 && currentDefer_ < 65))
        return;
    if (timerId_)
        killTimer(timerId_);
    else
        waitStart_ = NowMs();
    currentDefer_ = defer;
    timerId_ = startTimer(defer / 2, Qt::CoarseTimer);
}

// ---- DrawItemHost ----

DrawDevice* FastViewport::PaintDevice() { return widget_; }

// Either pointer may be null if the caller wants only one of the factors.
void FastViewport::GetScale(double* sx, double* sy)
{
    if (sx)
        *sx = scale_.x;
    if (sy)
        *sy = scale_.y;
}

// The outline is attached to this host before it is handed over; the caller owns it.
std::unique_ptr<Document::WorkSpacePathOutline> FastViewport::MakePathOutline()
{
    auto outline = std::make_unique<PathDecoration>();
    outline->Attach(this);
    return outline;
}

} // namespace Veltrin::GPU
