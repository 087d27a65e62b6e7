#include "glue/FoundationHooks.h"

#include "cmm/ProcessorFactory.h"
#include "document/workspace/FilterRefusal.h"
#include "filters/neural/DeblurGANMessage.h"
#include "glue/HostCallHooks.h"
#include "gui/ApplicationDialogs.h"
#include "kernel/CommandLine.h"
#include "kernel/Logger.h"
#include "kernel/ProcessApplication.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace Veltrin::Glue {

void installFoundationHooks()
{
    HostCallHooks h;
    h.handleCommandLineOptions = [](int& argc, char** argv) {
        char** args = argv; // options are moved within the same array
        return Veltrin::parseCommandLine(argc, args);
    };
    h.createPlatformApplication = [] { Veltrin::installCocoaApplication(); };
    h.showInstallationMessage = [](int argc, char** argv) { Veltrin::showDirectLaunchMessage(argc, argv); };
    h.setHostLogFilePath = [](const std::string& path) { Veltrin::setLogFileName(path.c_str()); };
    h.initLogger = [] { Veltrin::initLogger(); };
    setHostCallHooks(h);
    // The application object's message boxes are the themed ones.
    installApplicationDialogs();
    // A failed neural deblur tells the user in a message box.
    Filters::setDeblurErrorPresenter([](const QString& text) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("Lumidor", "ERROR"), text, QMessageBox::Ok,
                              QMessageBox::NoButton);
    });
    // So does a filter the document refuses when its caller takes no reason.
    Document::SetFilterRefusalPresenter([](const QString& filterName, const QString& reason) {
        QMessageBox::critical(nullptr, filterName, reason, QMessageBox::Ok);
    });
    // Pixel storage converts colours through the engine.
    DataStorage::InstallCMMProcessing();
}

} // namespace Veltrin::Glue
