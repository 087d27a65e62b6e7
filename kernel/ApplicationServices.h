#pragma once
// What widget-free code reaches of the running application object: the
// settings store, the interface scale and its changes, the message box. The
// object itself is a QApplication (kernel/VeltrinApplication.h), a header
// that brings in the widgets.
#include "kernel/ApplicationDialog.h"

#include <QMetaObject>
#include <functional>

class QObject;

namespace Veltrin {

class ISettings;

class ApplicationServices {
public:
    // The running application object's services when it is ours, else null.
    static ApplicationServices* instance();

    virtual ISettings& settingsStore() = 0;
    virtual double styleScale() const = 0;
    // Calls onChange with each new interface scale while context lives.
    virtual QMetaObject::Connection onStyleScaleChanged(QObject* context, std::function<void(double)> onChange) = 0;
    // A modal message box on the GUI thread; from a worker it blocks until the
    // box is closed. The pressed button goes to *result when given.
    virtual void show_dialog(const QString& title, const QString& text, DialogButtons buttons = DialogButton::Ok,
                             DialogIcon icon = DialogIcon::None, int* result = nullptr) = 0;

protected:
    virtual ~ApplicationServices() = default;
};

} // namespace Veltrin
