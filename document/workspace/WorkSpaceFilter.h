#pragma once
// The base of every effect bound to a WorkSpace. A filter describes itself
// (names, icon, settings path, class-info keys), says whether it may run on
// the workspace's document, saves and loads its parameters, and hears the
// events of the image window it is attached to through its proxy, the
// window's own filter interface, which the window makes (ViewFilter).
// Filters are made by class name through Qt's meta-type system and are
// shared by reference count.
#include "datastorage/RefCounted.h"
#include "document/workspace/WorkSpaceViews.h"
#include "kernel/SettingsViews.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace Veltrin::Document {

class WorkSpace;

// Class-info value of a QObject class, or a null string when absent.
QString ClassInfoValue(const QMetaObject* meta, const char* key);
inline bool HasClassInfo(const QMetaObject* meta, const char* key) { return !ClassInfoValue(meta, key).isNull(); }

class WorkSpaceFilter : public QObject, public RefCounted<MultiThreadedLocks> {
    Q_OBJECT
public:
    using ptr_t = RefPtr<WorkSpaceFilter>;

    WorkSpaceFilter();
    ~WorkSpaceFilter() override;

    // ---- description ----
    virtual QString ClassName() const;
    // The class name after its last ':'.
    virtual QString ShortClassName() const;
    // "Filters/Parameters/<short class name>".
    virtual QString SettingsPath() const;
    // Class info "FilterName" (history markup, translated), or the property
    // "PhotoshopFilterName" when that info is "PhotoshopFilter".
    virtual QString FilterName() const;
    virtual QString FilterIcon() const;
    virtual QString FilterDescription() const;
    // Why the filter may not run on ws; empty when it may. Overrides call
    // this first.
    virtual QString CanApply(WorkSpace* ws);
    virtual void SaveSettings(SettingsGroupRW& settings, bool smartFilter);
    virtual void LoadSettings(const SettingsGroupRO& settings, bool smartFilter);

    // Where the filter's run stands, for callers that wait for its outcome.
    enum RunStateValue : int { RunPending = 0, RunIdle = 1, RunFailed = -3 };
    // Pending (posted or running), failed (its job reported -3), or idle
    // with no run pending. Filters without a job are idle.
    virtual int RunState() const;

    // ---- binding and window events ----
    // Filters start their job and open their history group here.
    virtual void OnConnectWorkSpace(WorkSpace* ws);
    virtual void OnDisconnectWorkSpace();
    virtual void OnActivate();
    virtual void OnDeactivate();
    virtual void OnShow();
    virtual void OnHide();
    virtual int UpdateCursor(int state);
    virtual void OnSplitModeChanged(int mode);
    virtual void OnSplitTabChanged(int tab);
    // Whether the filter shows its own image in the split view's second
    // viewport.
    virtual bool UsesSplitView() const;
    virtual void OnViewportDefferedUpdate();
    // The workspace's change word, masked (0x8000 only without a window).
    virtual void OnWorkSpaceChanges(uint32_t changes);
    virtual bool ShowsPathOutline() const;
    // Whether the window's second viewport shows the filter's own preview
    // pyramid (the filters that keep one answer true).
    virtual bool ShowsPreviewPyramid() const;
    virtual bool IsSmartFilterCapable() const;
    virtual QWidget* MakePropertyUI();
    virtual QWidget* PropertyUI() const;
    virtual QWidget* MakeToolPalette();
    virtual void OnImageZoomed(double zoom);
    virtual void OnViewportMoved(const DPoint& imagePivot);
    virtual void OnViewportSized(const ISize& size);
    virtual void OnNavigatorSized(const ISize& size);
    virtual void KeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled, qint64 timeMs);
    virtual void KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool& handled, qint64 timeMs);

    // ---- binding ----
    // Binds the filter to ws (null: unbinds): it hears OnConnectWorkSpace,
    // and with an image window it is attached to it.
    void BindWorkSpace(WorkSpace* ws);
    // Forgets the workspace without telling the filter.
    void ClearWorkSpace() { workspace_ = nullptr; }

    // ---- state ----
    WorkSpace* GetWorkSpace() const { return workspace_; }
    // The image window the filter is attached to, else null.
    WorkSpaceWindow* ImageWindow() const { return proxy_ ? proxy_->FilterWindow() : nullptr; }
    // The image window's visible viewport widget, else null.
    QWidget* Viewport() const { return proxy_ ? proxy_->ViewportWidget() : nullptr; }
    // The window's filter that forwards its calls here; made by the image
    // window the first time the filter goes on one, null before.
    ViewFilter* Proxy() const { return proxy_.get(); }
    void SetProxy(std::unique_ptr<ViewFilter> proxy) { proxy_ = std::move(proxy); }
    // Made to run as a smart filter.
    bool IsSmartFilter() const { return smartFilter_; }
    void SetSmartFilter(bool on) { smartFilter_ = on; }
    bool HasClassInfo(const char* key) const { return Document::HasClassInfo(metaObject(), key); }

signals:
    void ChangedName();
    void MenuActionStateChanged(int state);
    void ChangedAddonsUI();

private:
    WorkSpace* workspace_ = nullptr;
    std::unique_ptr<ViewFilter> proxy_;
    bool smartFilter_ = false;
};

// Registers a filter class with Qt's meta-type system under its class name,
// so that UserCommands::CreateFilter can make it by name; returns the id.
template <class F>
int RegisterFilterClass()
{
    const char* name = F::staticMetaObject.className();
    if (const int id = QMetaType::type(name); id != QMetaType::UnknownType)
        return id;
    return QMetaType::registerType(
        name, [](void* p) { delete static_cast<F*>(p); }, [](const void*) -> void* { return new F(); },
        [](void* p) { static_cast<F*>(p)->~F(); }, [](void* where, const void*) -> void* { return new (where) F(); },
        int(sizeof(F)), QMetaType::NeedsConstruction | QMetaType::NeedsDestruction, &F::staticMetaObject);
}

// The history title of a smart-filter record made from the filter: its
// "PhotoshopFilterName", else "{FN}<FilterName info>" plus
// "{FD}<FilterDescription info>" when the class has one.
QString SmartFilterTitle(const WorkSpaceFilter& filter);

} // namespace Veltrin::Document
