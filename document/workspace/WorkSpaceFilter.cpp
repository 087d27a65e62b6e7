#include "document/workspace/WorkSpaceFilter.h"

#include "dataview/ImageWindow.h"
#include "document/workspace/UndoRedo.h"
#include "document/workspace/WorkSpace.h"

#include <QCoreApplication>
#include <QMetaClassInfo>

namespace Veltrin::Document {

QString ClassInfoValue(const QMetaObject* meta, const char* key)
{
    const int i = meta ? meta->indexOfClassInfo(key) : -1;
    if (i < 0)
        return QString();
    return QString::fromUtf8(meta->classInfo(i).value());
}

// ---- proxy ----

void ProxyWorkSpaceFilter::Attach(DataView::ImageWindow* window)
{
    AbstractFilter::Attach(window);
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
    owner_->KeyPress(key, modifiers, autoRepeat, handled, timeMs);
}

void ProxyWorkSpaceFilter::KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled,
                                      qint64 timeMs)
{
    owner_->KeyRelease(key, modifiers, autoRepeat, handled, timeMs);
}

void ProxyWorkSpaceFilter::BindWorkSpace(WorkSpace* ws)
{
    if (ws == workspace_)
        return;
    // OnDisconnectWorkSpace pairs with an attachment to an image window.
    if (workspace_ && Window()) {
        Window()->SetFilter(nullptr);
        owner_->OnDisconnectWorkSpace();
    }
    workspace_ = ws;
    if (!ws)
        return;
    owner_->OnConnectWorkSpace(ws);
    if (DataView::ImageWindow* window = ws->ImageWindow())
        ws->AttachFilterToWindow(owner_, window);
}

// ---- filter ----

WorkSpaceFilter::WorkSpaceFilter() : proxy_(std::make_unique<ProxyWorkSpaceFilter>(this)) {}

WorkSpaceFilter::~WorkSpaceFilter() = default;

QString WorkSpaceFilter::ClassName() const { return QString::fromLatin1(metaObject()->className()); }

QString WorkSpaceFilter::ShortClassName() const
{
    const QString name = ClassName();
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

QString WorkSpaceFilter::SettingsPath() const
{
    return QStringLiteral("Filters/Parameters/%1").arg(ShortClassName());
}

QString WorkSpaceFilter::FilterName() const
{
    const QString info = ClassInfoValue(metaObject(), "FilterName");
    if (info == QLatin1String("PhotoshopFilter"))
        return property("PhotoshopFilterName").toString();
    QString context, text;
    UndoRedo::ParseText(info, context, text, 0);
    return QCoreApplication::translate(context.toLocal8Bit().constData(), text.toUtf8().constData());
}

QString WorkSpaceFilter::FilterIcon() const
{
    const QString icon = ClassInfoValue(metaObject(), "FilterIcon");
    return icon.isNull() ? QString("") : icon;
}

QString WorkSpaceFilter::FilterDescription() const
{
    const QString text = ClassInfoValue(metaObject(), "FilterDescription");
    if (text.isNull())
        return QString("");
    return QCoreApplication::translate("DocumentFilters", text.toUtf8().constData());
}

QString WorkSpaceFilter::CanApply(WorkSpace* ws)
{
    if (!ws)
        return QCoreApplication::translate("DocumentFilters", "Work Space not defined");
    if (ws->History().InTransaction())
        return QCoreApplication::translate("DocumentFilters", "Work Space in transaction");
    if (property("SO2RasterId").isValid()) {
        switch (ws->WorkingChannels() & 0x1FFEu) {
        case 2:
        case 28:
        case 480:
        case 3584:
        case 4096:
            break;
        default:
            return QCoreApplication::translate("DocumentFilters",
                                               "Smart Filters only work on the full set of color channels.");
        }
    }
    return QString("");
}

int WorkSpaceFilter::RunState() const { return RunIdle; }
void WorkSpaceFilter::SaveSettings(SettingsGroupRW&, bool) {}
void WorkSpaceFilter::LoadSettings(const SettingsGroupRO&, bool) {}
void WorkSpaceFilter::OnConnectWorkSpace(WorkSpace*) {}
void WorkSpaceFilter::OnDisconnectWorkSpace() {}
void WorkSpaceFilter::OnActivate() {}
void WorkSpaceFilter::OnDeactivate() {}
void WorkSpaceFilter::OnShow() {}
void WorkSpaceFilter::OnHide() {}
int WorkSpaceFilter::UpdateCursor(int) { return 0; }
void WorkSpaceFilter::OnSplitModeChanged(int) {}
void WorkSpaceFilter::OnSplitTabChanged(int) {}
bool WorkSpaceFilter::UsesSplitView() const { return false; }
void WorkSpaceFilter::OnViewportDefferedUpdate() {}
void WorkSpaceFilter::OnWorkSpaceChanges(uint32_t) {}
bool WorkSpaceFilter::ShowsPathOutline() const { return false; }
bool WorkSpaceFilter::ShowsPreviewPyramid() const { return false; }
bool WorkSpaceFilter::IsSmartFilterCapable() const { return true; }
QWidget* WorkSpaceFilter::MakePropertyUI() { return nullptr; }
QWidget* WorkSpaceFilter::PropertyUI() const { return nullptr; }
QWidget* WorkSpaceFilter::MakeToolPalette() { return nullptr; }
void WorkSpaceFilter::OnImageZoomed(double) {}
void WorkSpaceFilter::OnViewportMoved(const DPoint&) {}
void WorkSpaceFilter::OnViewportSized(const ISize&) {}
void WorkSpaceFilter::OnNavigatorSized(const ISize&) {}
void WorkSpaceFilter::KeyPress(int, Qt::KeyboardModifiers, bool, bool&, qint64) {}
void WorkSpaceFilter::KeyRelease(int, Qt::KeyboardModifiers, bool, bool&, qint64) {}

QString SmartFilterTitle(const WorkSpaceFilter& filter)
{
    const QMetaObject* meta = filter.metaObject();
    const QString name = ClassInfoValue(meta, "FilterName");
    if (name == QLatin1String("PhotoshopFilter"))
        return filter.property("PhotoshopFilterName").toString();
    QString title = QStringLiteral("{FN}%1").arg(name);
    const QString description = ClassInfoValue(meta, "FilterDescription");
    if (!description.isNull())
        title += QStringLiteral("{FD}%1").arg(description);
    return title;
}

} // namespace Veltrin::Document
