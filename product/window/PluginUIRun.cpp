// The full-size result on request, waiting for it, OK's write-back to the
// host, and what closing asks when an unapplied result exists: the window's
// side of its controller's run and write-back.
#include "product/window/PluginUI.h"

#include "RPC/RpcErrors.h"
#include "datastorage/DataPyramid.h"
#include "glue/HostImageAdapter.h"
#include "gui/WarningDlg.h"

#include <QApplication>

using namespace Veltrin;
namespace D = Veltrin::Document;

void PluginUI::run() { controller.run(); }

void PluginUI::runChanged(bool running)
{
    if (running) {
        actions.runAction()->setChecked(true);
        actions.runAction()->setEnabledKeep(false);
        return;
    }
    actions.runAction()->setEnabledKeep(true);
    actions.runAction()->setChecked(false);
    activateWindow();
}

bool PluginUI::hasFullResult() { return controller.hasFullResult(); }

bool PluginUI::ensureFullResult() { return controller.ensureFullResult(); }

void PluginUI::checkAndWaitTransaction(bool cancel) { controller.waitForJob(cancel); }

void PluginUI::saveChanges()
{
    // The host's write of the composite; a pad that can carry nothing more
    // ends the Start with the failure.
    auto writeBack = [this] {
        try {
            const IRect rect = Glue::hostImageRect();
            DataStorage::PixelPlane out(Glue::hostPixelFormat(Glue::hostHasInputTransparency()),
                                        ISize{rect.width(), rect.height()}, Glue::hostColorProfile());
            const DataStorage::DataPyramid& composite = workSpace.CompositeImage(2);
            const ISize size = composite.levelCount() > 0 ? composite.level(0).size() : ISize{};
            out.convertFrom(composite, IRect{0, 0, size.width, size.height}, IPoint{0, 0});
            return Glue::saveHostImage(out, rect);
        } catch (const RPC::pad_failure&) {
            throw;
        } catch (const std::exception& e) {
            qWarning("PUI.K2: %s\n", e.what());
            return false;
        }
    };
    try {
        if (controller.accept(writeBack) == PluginController::Accept::WriteFailed)
            showFailure(QT_TRANSLATE_NOOP("PluginUI", "Error saving image data back to host application"));
    } catch (const RPC::pad_failure& e) {
        qWarning("PUI.K2: %s\n", e.what());
        fail("pad failure");
    }
}

bool PluginUI::queryClose()
{
    if (controller.closesAtOnce())
        return true;
    const int answer = GUI::askSaveChanges(this, QString());
    if (answer == 0x800) {
        saveChanges();
        return controller.accepted();
    }
    if (answer == 0x400000)
        return false;
    return true;
}
