#include "gui/ApplicationDialogs.h"

#include "gui/VeltrinMessageBox.h"
#include "kernel/VeltrinApplication.h"

#include <QApplication>

namespace Veltrin {

namespace {

int runThemedMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QWidget* parent)
{
    VeltrinMessageBox box(icon, title, text, buttons, parent);
    return box.exec();
}

} // namespace

void installApplicationDialogs() { VeltrinApplication::setThemedMessageBox(&runThemedMessageBox); }

void showDirectLaunchMessage(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString title = QCoreApplication::translate("PluginErrorMessage", "Installation");
    const QString text = QCoreApplication::translate(
        "PluginErrorMessage", "Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.");
    VeltrinMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}

} // namespace Veltrin
