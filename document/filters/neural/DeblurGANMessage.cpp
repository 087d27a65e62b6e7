/*
 * Writes a failure text to the log and, for an attended run with a widget application, queues a
 * message box; reportDeblurFailure requests cancellation after that.
 */
#include "document/filters/neural/DeblurGANMessage.h"

#include "datastorage/ProgressData.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <cstring>

namespace Veltrin::Document::Filters {

namespace {

bool unattended()
{
    const char* v = std::getenv("VELTRIN_UNATTENDED");
    // Just the exact value 1 counts; an unset variable or another text means attended.
    return v && std::strcmp(v, "1") == 0;
}

} // namespace

void showDeblurError(const std::string& text)
{
    qCritical("nn->run error! %s\n", text.c_str());
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (unattended() || !app) {
        qWarning("Neural deblur failed (no message box shown): %s", text.c_str());
        return;
    }
    const QString message = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    // The box opens from app's event loop after this function has returned, so the text is
    // captured by value.
    QTimer::singleShot(0, app, [message] {
        QMessageBox::critical(nullptr, QCoreApplication::translate("Lumidor", "ERROR"), message, QMessageBox::Ok,
                              QMessageBox::NoButton);
    });
}

void reportDeblurFailure(const std::string& text, DataStorage::BaseProgressData& progress)
{
    showDeblurError(text);
    progress.requestCancel(true);
}

} // namespace Veltrin::Document::Filters
