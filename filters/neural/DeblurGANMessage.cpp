/*
 * Sends a failed deblur run's text either to a ReportingProgress owner or to the log and a queued
 * presenter call, cancelling the job in the second case. The presenter is held in an atomic, so it
 * can be set on one thread while another reports.
 */
#include "filters/neural/DeblurGANMessage.h"

#include "datastorage/ProgressData.h"
#include "filters/common/ReportingProgress.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Veltrin::Filters {

namespace {

bool unattended()
{
    const char* v = std::getenv("VELTRIN_UNATTENDED");
    // Only the exact value 1 counts; "true" or "01" leaves the message box enabled.
    return v && std::strcmp(v, "1") == 0;
}

std::atomic<DeblurErrorPresenter> g_presenter{nullptr};

} // namespace

void setDeblurErrorPresenter(DeblurErrorPresenter presenter) { g_presenter.store(presenter); }

void showDeblurError(const std::string& text)
{
    qCritical("nn->run error! %s\n", text.c_str());
    // A widget application, asked by name: the filters use no widget.
    QCoreApplication* app = QCoreApplication::instance();
    // Loaded once, so the null test and the queued call use the same pointer even if another
    // thread replaces it meanwhile.
    const DeblurErrorPresenter presenter = g_presenter.load();
    if (unattended() || !app || !app->inherits("QApplication") || !presenter) {
        qWarning("Neural deblur failed (no message box shown): %s", text.c_str());
        return;
    }
    const QString message = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    // With app as context the call runs on app's thread and is dropped if app is destroyed first;
    // message is captured by value because text may be gone by then.
    QTimer::singleShot(0, app, [presenter, message] { presenter(message); });
}

void reportDeblurFailure(const std::string& text, DataStorage::BaseProgressData& progress)
{
    if (ReportingProgress* owner = reportingProgress(progress)) {
        qCritical("nn->run error! %s\n", text.c_str());
        owner->fail(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
        return;
    }
    showDeblurError(text);
    progress.requestCancel(true);
}

} // namespace Veltrin::Filters
