// The window's start-up: the host load at the first show, the document's
// installation when it ends, and the activation of the mode's filter, each
// step in a fresh pass of the event loop.
#include "product/window/PluginUI.h"

#include "document/filters/common/MemoryInsufficient.h"
#include "document/ui/EvalProgressBar.h"
#include "glue/HostImageAdapter.h"
#include "gui/SplitPanel.h"
#include "gui/VeltrinMessageBox.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"
#include "product/commands/ShortcutRegistry.h"
#include "product/window/HostLoadThread.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

using namespace Veltrin;
namespace D = Veltrin::Document;

// The host read is the longest step of the start: it begins as the window
// is first shown, before the show sets up the children (the GL view among
// them), whose set-up then overlaps it rather than delaying it.
void PluginUI::setVisible(bool visible) {
    if (visible && !firstShowDone) {
        qWarning("PU.sE.!initScale\n");
        firstShowDone = true;
        startHostLoad();
        QTimer::singleShot(0, this, &PluginUI::initSetFilter0);
    }
    QMainWindow::setVisible(visible);
}

void PluginUI::startHostLoad() {
    qWarning("PUI.lHI.1\n");
    mainView->SetTool(nullptr);
    setGuiEnabled(false, false);
    qWarning("PUI.lHI.2\n");
    loadThread->progress.reset();
    loadThread->start(QThread::InheritPriority);
    qWarning("PUI.lHI.3\n");
    loadThread->progress.reset();
    progressBar->SetProgress(&loadThread->progress);
    progressBar->SetMode(0);
    mainView->SetProgressWidget(progressBar, 0);
    qWarning("PUI.lHI.+\n");
    qWarning("PU.15\n");
}

void PluginUI::setGuiEnabled(bool enabled, bool cancelAllowed) {
    qWarning("gui.enable: %s, cancel %s\n", enabled ? "on" : "off", cancelAllowed ? "enable" : "disable");
    if (enabled)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
    if (cancelAllowed) {
        serviceTopPanel->setEnabled(enabled);
        toolsPanel->setEnabled(enabled);
        frameRight->setEnabled(enabled);
        for (QWidget* w : {static_cast<QWidget*>(mainView), static_cast<QWidget*>(mainNavigator)}) {
            if (enabled)
                w->unsetCursor();
            else
                w->setCursor(Qt::ArrowCursor);
        }
        actions.setRunMode(!enabled);
    } else {
        setEnabled(enabled);
        actions.setActionsEnabled(enabled);
    }
}

void PluginUI::hostLoadFinishEvent() {
    qWarning("hLFE.+1\n");
    mainView->SetProgressWidget(nullptr, 1000);
    if (closing || loadThread->progress.isCancelled()) return;
    const bool loaded = loadThread->loaded;
    if (loaded) {
        workSpace.SetDocuments(loadThread->documents, Glue::hostDocumentTitle(), true);
        if (const D::DocumentData::ptr_t& doc = workSpace.Document()) dataUtils.resetStrokes(doc->Size());
        checkUndoRedo();
    }
    loadThread->documents = {};
    qWarning("gui.enable: %s, cancel %s\n", "on", "disable");
    unsetCursor();
    setEnabled(true);
    actions.setActionsEnabled(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    qWarning("hLFE.=2\n");
    if (!loaded) {
        if (loadThread->outOfMemory)
            showFailure(nullptr);
        else
            showFailure(QT_TRANSLATE_NOOP("PluginUI", "Error loading image data from host application"));
        qWarning("PU.13a\n");
        fail("getFromHost");
        return;
    }
    updateTitle();
    QTimer::singleShot(0, this, &PluginUI::initSetFilter1);
    qWarning("hLFE.-3\n");
}

// One critical box titled with the maker's and the product's names; a null
// text is the memory-insufficient text.
void PluginUI::showFailure(const char* text) {
    const QString title = QStringLiteral("%1 %2").arg(organizationDisplayName(), productDisplayName());
    const QString message =
        text ? QCoreApplication::translate("PluginUI", text) : Document::Filters::memoryInsufficientText();
    VeltrinMessageBox::critical(this, title, message, QMessageBox::Ok);
}

void PluginUI::fail(const char* text) {
    if (hostResult) *hostResult = -128;
    failure = text;
    QCoreApplication::exit(0);
}

void PluginUI::initSetFilter0() {
    if (closing) return;
    qWarning("PUI.iSF0.1\n");
    if (splitPanel) splitPanel->loadSettings();
    dataUtils.startToolThread();
    qWarning("PUI.iSF0.+\n");
}

void PluginUI::initSetFilter1() {
    if (closing) return;
    qWarning("PUI.iSF1.1\n");
    zoomInit();
    QTimer::singleShot(0, this, &PluginUI::initSetFilter2);
    qWarning("PUI.iSF1.+\n");
}

void PluginUI::initSetFilter2() {
    if (closing) return;
    qWarning("PUI.iSF2.1\n");
    setFilter(filterOf(mode));
    qWarning("PUI.iSF2.+\n");
}

void PluginUI::zoomInit() {
    if (mainView->GetSplitMode() == 1) mainView->SetSplitTabbedIndex(0, true);
    auto* app = VeltrinApplication::instance();
    const bool initZoom = app && app->settings(QString()).value(QStringLiteral("InitZoom"), false).toBool();
    if (!initZoom && mainView->IsViewportReady() && mainView->CanFitToViewport())
        mainView->Fit2Viewport(false);
    else
        mainView->Reset();
}

QString PluginUI::setFilter(const D::WorkSpaceFilter::ptr_t& filter) {
    QString result;
    if (workSpace.Filter() == filter) return result;
    if (!workSpace.Filter() && !filter) return result;
    auto* toolsLayout = toolsPanel->layout();
    if (QLayoutItem* first = toolsLayout->itemAt(0); first && first->widget() && first->widget() != lineSplit) {
        QWidget* previous = first->widget();
        previous->hide();
        toolsLayout->removeWidget(previous);
        if (previous == toolFrame) mainView->SetTool(nullptr);
    }
    setPropertyPanel(filter ? filter->MakePropertyUI() : nullptr);
    if (filter && workSpace.Document()) {
        result = filter->CanApply(&workSpace);
        if (result.isEmpty()) workSpace.SetFilter(filter);
    }
    if (filter && filter->PropertyUI()) filter->PropertyUI()->setEnabled(result.isEmpty());
    if (!result.isEmpty())
        VeltrinMessageBox::critical(this, QStringLiteral("Error of filter setting"), result, QMessageBox::Ok);
    frameMixmapUI->setVisible(isStrokeMode(mode));
    grpDefocus->setVisible(mode == 1);
    dataUtils.deblurMode = mode == 1;
    retranslateTools(tools, mode);
    QWidget* palette = filter ? filter->MakeToolPalette() : nullptr;
    auto* box = static_cast<QBoxLayout*>(toolsLayout);
    if (palette) {
        box->insertWidget(0, palette);
        palette->show();
    } else {
        box->insertWidget(0, toolFrame);
        toolFrame->show();
    }
    return result;
}

void PluginUI::setPropertyPanel(QWidget* panel) {
    auto* layout = static_cast<QBoxLayout*>(pageParams->layout());
    if (QLayoutItem* item = layout->itemAt(1); item && item->widget() && item->widget() != frameFilterUI) {
        item->widget()->hide();
        layout->removeWidget(item->widget());
    }
    if (panel) {
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->insertWidget(1, panel);
        panel->show();
    }
}

void PluginUI::loadSetFilter1() {
    if (closing) return;
    zoomInit();
    QTimer::singleShot(0, this, &PluginUI::loadSetFilter2);
}

void PluginUI::loadSetFilter2() {
    if (closing) return;
    const D::WorkSpaceFilter::ptr_t& filter = filterOf(mode);
    QString text;
    if (filter) {
        text = filter->CanApply(&workSpace);
        if (text.isEmpty()) {
            qWarning("PUI.load.7a\n");
            workSpace.SetFilter(filter);
        }
        if (filter->PropertyUI()) filter->PropertyUI()->setEnabled(text.isEmpty());
    } else {
        qWarning("PUI.load.7b\n");
        text = QStringLiteral("Unknown filter");
    }
    if (!text.isEmpty())
        VeltrinMessageBox::critical(this, QStringLiteral("Error of filter setting"), text, QMessageBox::Ok);
}

void PluginUI::initTooltipTools() { ShortcutRegistry::instance().updateShortcutTooltips(this); }
