// The full-size result on request, waiting for it, OK's write-back to the
// host, and what closing asks when an unapplied result exists.
#include "product/window/PluginUI.h"

#include "RPC/RpcErrors.h"
#include "datastorage/DataPyramid.h"
#include "filters/ui/Lumidor.h"
#include "filters/ui/SimpleFilter.h"
#include "glue/HostImageAdapter.h"
#include "gui/WarningDlg.h"

#include <QApplication>
#include <QCoreApplication>

using namespace Veltrin;
namespace D = Veltrin::Document;
namespace F = Veltrin::Document::Filters;

namespace {

bool resultOf(D::WorkSpaceFilter* filter) {
    if (auto* lumidor = qobject_cast<F::Lumidor*>(filter)) return lumidor->GetHostParams(3).toBool();
    if (auto* simple = qobject_cast<F::SimpleFilter*>(filter)) {
        const uint32_t flags = simple->Flags();
        if (flags & F::SimpleFilter::ResultComplete) return true;
        // The flag wants the valid region as one rectangle; a full-size
        // result evaluated in pieces covers the job just as well.
        if (flags & (F::SimpleFilter::JobReady | F::SimpleFilter::JobRunning)) return false;
        return simple->PreparedLevel() == 0 && !simple->JobRect().isEmpty() &&
               IRegion(simple->JobRect()).subtracted(simple->ValidRegion()).isEmpty();
    }
    return false;
}

void processNonUserEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

void PluginUI::run() {
    qWarning("PUI.R+\n");
    actions.runAction()->setChecked(true);
    actions.runAction()->setEnabledKeep(false);
    D::WorkSpaceFilter* filter = filterOf(mode).get();
    if (auto* lumidor = qobject_cast<F::Lumidor*>(filter))
        lumidor->OnCalcResult();
    else if (auto* simple = qobject_cast<F::SimpleFilter*>(filter))
        simple->CalcResult();
}

bool PluginUI::hasFullResult() { return workSpace.Document() && resultOf(filterOf(mode).get()); }

bool PluginUI::ensureFullResult() {
    D::WorkSpaceFilter* filter = filterOf(mode).get();
    if (resultOf(filter)) return true;
    if (qobject_cast<F::Lumidor*>(filter)) {
        run();
    } else if (auto* simple = qobject_cast<F::SimpleFilter*>(filter)) {
        simple->CalcResult();
    } else {
        return false;
    }
    processNonUserEvents();
    checkAndWaitTransaction(false);
    return resultOf(filter);
}

void PluginUI::checkAndWaitTransaction(bool cancel) {
    if (!workSpace.Document()) return;
    if (auto* job = qobject_cast<F::ThreadFilterUI*>(filterOf(mode).get())) {
        qWarning("checkWT: filter detected\n");
        // A full result asked for but not yet handed to the job counts as
        // running: the wait lasts until it has been computed.
        auto pending = [job] {
            auto* simple = qobject_cast<F::SimpleFilter*>(job);
            return job->IsBusy() || job->EvalScheduled() ||
                   (simple && (simple->Flags() & (F::SimpleFilter::JobReady | F::SimpleFilter::JobRunning)));
        };
        if (pending()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            qWarning("checkWT: filter running, exec %s()\n", cancel ? "CancelEval" : "WaitEndProcessing");
            processNonUserEvents();
            if (cancel) {
                job->CancelEval();
            } else {
                while (pending()) {
                    job->WaitIdle(QEventLoop::ExcludeUserInputEvents);
                    // A job asked for but not started yet waits for its
                    // timer, which only the event loop fires.
                    if (pending()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
                }
            }
            qWarning("checkWT: filter ended\n");
            QApplication::restoreOverrideCursor();
            processNonUserEvents();
        }
    }
    qWarning("checkAndWaitTransaction() exit\n");
}

void PluginUI::saveChanges() {
    qWarning("PUI.K0\n");
    // A second OK queued behind the first one's write finds it done.
    if (savingNow || (hostResult && *hostResult == 0)) return;
    savingNow = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{savingNow};
    if (!ensureFullResult()) return;
    qWarning("PUI.K1\n");
    bool saved = false;
    try {
        const IRect rect = Glue::hostImageRect();
        DataStorage::PixelPlane out(Glue::hostPixelFormat(Glue::hostHasInputTransparency()),
                                    ISize{rect.width(), rect.height()}, Glue::hostColorProfile());
        const DataStorage::DataPyramid& composite = workSpace.CompositeImage(2);
        const ISize size = composite.levelCount() > 0 ? composite.level(0).size() : ISize{};
        out.convertFrom(composite, IRect{0, 0, size.width, size.height}, IPoint{0, 0});
        saved = Glue::saveHostImage(out, rect);
    } catch (const RPC::pad_failure& e) {
        // The pad can carry nothing more: the Start ends with the failure.
        qWarning("PUI.K2: %s\n", e.what());
        fail("pad failure");
        return;
    } catch (const std::exception& e) {
        qWarning("PUI.K2: %s\n", e.what());
        saved = false;
    }
    if (saved) {
        qWarning("PUI.K3\n");
        if (hostResult) *hostResult = 0;
        close();
        return;
    }
    qWarning("PUI.K2\n");
    showFailure(QT_TRANSLATE_NOOP("PluginUI", "Error saving image data back to host application"));
    if (hostResult) *hostResult = -128;
}

bool PluginUI::queryClose() {
    D::WorkSpaceFilter* filter = filterOf(mode).get();
    if (!qobject_cast<F::Lumidor*>(filter) && !qobject_cast<F::SimpleFilter*>(filter)) return true;
    if (!resultOf(filter)) return true;
    const int answer = GUI::askSaveChanges(this, QString());
    if (answer == 0x800) {
        saveChanges();
        return hostResult && *hostResult == 0;
    }
    if (answer == 0x400000) return false;
    return true;
}
