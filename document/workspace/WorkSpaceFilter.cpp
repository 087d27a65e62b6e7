/*
 * Binds a filter to a workspace, derives its texts from Qt class info and decides whether it may
 * run. The describing methods read the meta-object through ClassInfoValue, so a derived filter can
 * supply its texts by declaring keys instead of overriding methods. CanApply is a separate check
 * that BindWorkSpace does not make itself. Binding stores the workspace, runs the connect hook and
 * then attaches the filter to the image window if there is one. The remaining virtual methods are
 * neutral defaults.
 */
#include "document/workspace/WorkSpaceFilter.h"

#include "document/workspace/UndoRedo.h"
#include "document/workspace/WorkSpace.h"

#include <QCoreApplication>
#include <QMetaClassInfo>

namespace Veltrin::Document {

QString ClassInfoValue(const QMetaObject* meta, const char* key)
{
    // indexOfClassInfo also searches the base classes, so a subclass inherits a key it does not
    // declare itself.
    const int i = meta ? meta->indexOfClassInfo(key) : -1;
    if (i < 0)
        return QString();
    // A key declared with an empty value comes back empty but not null, which is how HasClassInfo
    // tells it from an absent key.
    return QString::fromUtf8(meta->classInfo(i).value());
}

// ---- filter ----

WorkSpaceFilter::WorkSpaceFilter() = default;

WorkSpaceFilter::~WorkSpaceFilter() = default;

void WorkSpaceFilter::BindWorkSpace(WorkSpace* ws)
{
    if (ws == workspace_)
        return;
    // OnDisconnectWorkSpace pairs with an attachment to an image window.
    if (workspace_ && ImageWindow()) {
        ImageWindow()->SetWorkSpaceFilter(nullptr);
        OnDisconnectWorkSpace();
    }
    // Stored before the hook runs, so GetWorkSpace() already answers inside OnConnectWorkSpace.
    workspace_ = ws;
    if (!ws)
        return;
    OnConnectWorkSpace(ws);
    if (WorkSpaceWindow* window = ws->ImageWindow())
        ws->AttachFilterToWindow(this, window);
}

QString WorkSpaceFilter::ClassName() const { return QString::fromLatin1(metaObject()->className()); }

QString WorkSpaceFilter::ShortClassName() const
{
    const QString name = ClassName();
    // Without a ':' lastIndexOf gives -1 and the whole name is kept; "A::B::Blur" gives "Blur".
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
    // ParseText splits the markup into translation context and source text; the lookup is repeated
    // on every call, so the name follows the installed translators.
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
    // WorkSpace::SetFilter puts this property on a filter that is to run on a smart object;
    // without it the channel test is skipped.
    if (property("SO2RasterId").isValid()) {
        // The mask drops bit 0 and everything above bit 12. What is left must be exactly one whole
        // group: bit 1, bits 2-4 (28), bits 5-8 (480), bits 9-11 (3584) or bit 12. 0x1D becomes 28
        // and passes; 0x0D becomes 12 and is refused.
        switch (ws->WorkingChannels() & 0x1FFEu) {
        case 2:
        case 28:
        case 480:
        case 3584:
        case 4096: break;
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
// The default leaves handled as the caller set it.
void WorkSpaceFilter::KeyPress(int, Qt::KeyboardModifiers, bool, bool&, qint64) {}
void WorkSpaceFilter::KeyRelease(int, Qt::KeyboardModifiers, bool, bool&, qint64) {}

QString SmartFilterTitle(const WorkSpaceFilter& filter)
{
    const QMetaObject* meta = filter.metaObject();
    const QString name = ClassInfoValue(meta, "FilterName");
    if (name == QLatin1String("PhotoshopFilter"))
        return filter.property("PhotoshopFilterName").toString();
    // Unlike FilterName() this keeps the class info untranslated: name "X" with description "Y"
    // gives "{FN}X{FD}Y".
    QString title = QStringLiteral("{FN}%1").arg(name);
    const QString description = ClassInfoValue(meta, "FilterDescription");
    if (!description.isNull())
        title += QStringLiteral("{FD}%1").arg(description);
    return title;
}

} // namespace Veltrin::Document
