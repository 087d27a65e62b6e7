// The window's start-up: the host load at the first show, the document's
// installation when it ends, and the activation of the mode's filter, each
// step in a fresh pass of the event loop.
#include "product/window/PluginUI.h"

#include "datastorage/Tile.h"
#include "filters/common/MemoryInsufficient.h"
#include "document/ui/EvalProgressBar.h"
#include "glue/HostImageAdapter.h"
#include "dataview/SplitPanel.h"
#include "gui/VeltrinMessageBox.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"
#include "product/commands/ShortcutRegistry.h"
#include "product/window/HostLoadThread.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

using namespace Veltrin;
namespace D = Veltrin::Document;

// The host read is the longest step of the start: it begins as the window
// is first shown, before the show sets up the children (the GL view among
// them), whose set-up then overlaps it rather than delaying it.
void PluginUI::setVisible(bool visible)
{
    if (visible && !firstShowDone) {
        qWarning("PU.sE.!initScale\n");
        // Set before the load starts, so that hiding and showing the window again does not start a
        // second one.
        firstShowDone = true;
        startHostLoad();
        QTimer::singleShot(0, this, &PluginUI::initSetFilter0);
    }
    QMainWindow::setVisible(visible);
}

namespace {

// The fresh tiles that the load and the first views of the document cut:
// the host image's, and about a third more for its display levels, down
// to one tile.
std::size_t freshTileBytes(const DataStorage::PixelFormat& format, int width, int height)
{
    std::size_t tiles = 0;
    // Halving rounds up, so a side of 1 stays 1 and the loop ends at the break, not at its
    // condition. With a tile side of 256 taken as an example, 1000 x 600 needs 4 x 3 tiles, 500 x
    // 300 needs 2 x 2 and 250 x 150 needs one: 17 in all. An empty image gives 0.
    for (int w = width, h = height; w > 0 && h > 0; w = (w + 1) / 2, h = (h + 1) / 2) {
        const std::size_t across = std::size_t(w + DataStorage::kTileSide - 1) / DataStorage::kTileSide;
        const std::size_t down = std::size_t(h + DataStorage::kTileSide - 1) / DataStorage::kTileSide;
        tiles += across * down;
        if (across == 1 && down == 1)
            break;
    }
    // Every channel is counted at the element size of the first one.
    return tiles * std::size_t(format.count()) * DataStorage::kTileElements *
           std::size_t(DataStorage::elementSizeOf(format.pair(0).type));
}

} // namespace

void PluginUI::startHostLoad()
{
    qWarning("PUI.lHI.1\n");
    // The read leaves a core idle while it waits on the host: the memory of
    // the tiles it and the first paint cut afresh is faulted in there.
    const DataStorage::PixelFormat format = Glue::hostPixelFormat(false);
    const auto rect = Glue::hostImageRect();
    // An empty format has no pair(0) to read, and an empty rectangle needs no tiles; the reserve
    // then stays null, which the later resets accept.
    if (format.count() > 0 && rect.right > rect.left && rect.bottom > rect.top)
        tileReserve = std::make_unique<DataStorage::TileMemory::Reserve>(
            std::size_t(DataStorage::kTileElements) * std::size_t(DataStorage::elementSizeOf(format.pair(0).type)),
            freshTileBytes(format, rect.right - rect.left, rect.bottom - rect.top));
    mainView->SetTool(nullptr);
    setGuiEnabled(false, false);
    qWarning("PUI.lHI.2\n");
    loadThread->progress.reset();
    loadThread->start(QThread::InheritPriority);
    qWarning("PUI.lHI.3\n");
    loadThread->progress.reset();
    // The bar shows the load thread's own progress object. Once it is the view's progress widget,
    // exitCancel finds it there and its cancel request reaches the load.
    progressBar->SetProgress(&loadThread->progress);
    progressBar->SetMode(0);
    mainView->SetProgressWidget(progressBar, 0);
    qWarning("PUI.lHI.+\n");
    qWarning("PU.15\n");
}

// There are two kinds of lock, and each branch undoes only its own, so an unlock must pass the
// same cancelAllowed as the lock it ends.
void PluginUI::setGuiEnabled(bool enabled, bool cancelAllowed)
{
    qWarning("gui.enable: %s, cancel %s\n", enabled ? "on" : "off", cancelAllowed ? "enable" : "disable");
    if (enabled)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
    // The window itself stays enabled here, because disabling it would also disable the view. The
    // view and navigator get their own arrow cursor, which they would otherwise inherit from the
    // window as the wait cursor.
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

void PluginUI::hostLoadFinishEvent()
{
    qWarning("hLFE.+1\n");
    mainView->SetProgressWidget(nullptr, 1000);
    // After a close or a cancel nothing is installed and the window stays locked; only the
    // progress bar has been taken off.
    if (closing || loadThread->progress.isCancelled())
        return;
    const bool loaded = loadThread->loaded;
    if (loaded) {
        controller.installDocuments(loadThread->documents, Glue::hostDocumentTitle());
    }
    // The documents are with the controller by now, so the thread gives up its own hold on them.
    loadThread->documents = {};
    // No first view will follow a failed load, so the reserve goes back at once; after a good load
    // it lasts until initSetFilter2.
    if (!loaded)
        tileReserve.reset();
    qWarning("gui.enable: %s, cancel %s\n", "on", "disable");
    // Undoes the lock from startHostLoad, with the same steps as setGuiEnabled(true, false).
    unsetCursor();
    setEnabled(true);
    actions.setActionsEnabled(true);
    // Pending events are handled with the window enabled again, while clicks and keys wait until
    // this method is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    qWarning("hLFE.=2\n");
    if (!loaded) {
        if (loadThread->outOfMemory)
            showFailure(nullptr);
        else
            showFailure(QT_TRANSLATE_NOOP("PluginUI", "Error loading image data from host application"));
        qWarning("PU.13a\n");
        // The user has answered the message box before the event loop is told to end.
        fail("getFromHost");
        return;
    }
    updateTitle();
    QTimer::singleShot(0, this, &PluginUI::initSetFilter1);
    qWarning("hLFE.-3\n");
}

// One critical box titled with the maker's and the product's names; a null
// text is the memory-insufficient text.
void PluginUI::showFailure(const char* text)
{
    const QString title = QStringLiteral("%1 %2").arg(organizationDisplayName(), productDisplayName());
    // The text is looked up here under the context PluginUI, so callers mark theirs with
    // QT_TRANSLATE_NOOP in that context; an unmarked text would not be collected for translation.
    const QString message = text ? QCoreApplication::translate("PluginUI", text) : Filters::memoryInsufficientText();
    VeltrinMessageBox::critical(this, title, message, QMessageBox::Ok);
}

void PluginUI::fail(const char* text)
{
    // The reason is stored before the loop ends, so that failureText() can give it afterwards. The
    // exit code is 0 even on failure and tells the caller nothing.
    controller.fail(text);
    QCoreApplication::exit(0);
}

// Queued at the first show, it does not wait for the host load and so must not rely on a document.
void PluginUI::initSetFilter0()
{
    if (closing)
        return;
    qWarning("PUI.iSF0.1\n");
    if (splitPanel)
        splitPanel->loadSettings();
    dataUtils.startToolThread();
    qWarning("PUI.iSF0.+\n");
}

void PluginUI::fitSettingsColumn()
{
    QWidget* contents = scrollArea->widget();
    if (geometryRestored || !contents || isMaximized() || isFullScreen())
        return;
    const int missing = contents->minimumSizeHint().height() - scrollArea->viewport()->height();
    const QScreen* shown = screen();
    if (missing <= 0 || !shown)
        return;
    // The frame the window manager adds stays on the screen too.
    const int frame = frameGeometry().height() - height();
    // If the contents need 900 and the viewport shows 700, 200 are missing. On a screen with 1040
    // available, a window 850 high with a frame of 40 has room for 150, so it grows to 1000 and
    // the column still scrolls a little.
    const int room = shown->availableGeometry().height() - frame - height();
    if (room > 0)
        resize(width(), height() + std::min(missing, room));
}

void PluginUI::initSetFilter1()
{
    if (closing)
        return;
    qWarning("PUI.iSF1.1\n");
    zoomInit();
    // The filter waits for another pass of the event loop, so the view can take up its zoom first.
    QTimer::singleShot(0, this, &PluginUI::initSetFilter2);
    qWarning("PUI.iSF1.+\n");
}

void PluginUI::initSetFilter2()
{
    if (closing)
        return;
    qWarning("PUI.iSF2.1\n");
    controller.activateModeFilter();
    // Measured only after activation, when the filter's property panel is part of the column's
    // height.
    fitSettingsColumn();
    // The levels of the first view are built: what is left of the reserve
    // goes back.
    tileReserve.reset();
    qWarning("PUI.iSF2.+\n");
}

void PluginUI::zoomInit()
{
    if (mainView->GetSplitMode() == 1)
        mainView->SetSplitTabbedIndex(0, true);
    auto* app = VeltrinApplication::instance();
    // With InitZoom set the image opens through Reset instead of being fitted; without the
    // setting, or without an application object, fitting is tried.
    const bool initZoom = app && app->settings(QString()).value(QStringLiteral("InitZoom"), false).toBool();
    if (!initZoom && mainView->IsViewportReady() && mainView->CanFitToViewport())
        mainView->Fit2Viewport(false);
    else
        mainView->Reset();
}

void PluginUI::filterLeaving(D::WorkSpaceFilter* next)
{
    auto* toolsLayout = toolsPanel->layout();
    // Place 0 holds either a filter's palette or the window's tool frame; when lineSplit comes
    // first there is nothing to remove. The widget is hidden explicitly because removeWidget
    // neither hides nor deletes it.
    if (QLayoutItem* first = toolsLayout->itemAt(0); first && first->widget() && first->widget() != lineSplit) {
        QWidget* previous = first->widget();
        previous->hide();
        toolsLayout->removeWidget(previous);
        // Tools of the window's frame leave the view together with it; for a filter's own palette
        // the view's tool is left alone.
        if (previous == toolFrame)
            mainView->SetTool(nullptr);
    }
    setPropertyPanel(next ? next->MakePropertyUI() : nullptr);
}

// An empty refusal means the filter was accepted. A refused filter keeps its panel in sight, but
// disabled. The palette or tool frame goes to place 0, where filterLeaving looks for it at the
// next change.
void PluginUI::filterChanged(D::WorkSpaceFilter* filter, const QString& refusal)
{
    if (filter && filter->PropertyUI())
        filter->PropertyUI()->setEnabled(refusal.isEmpty());
    if (!refusal.isEmpty())
        VeltrinMessageBox::critical(this, QStringLiteral("Error of filter setting"), refusal, QMessageBox::Ok);
    frameMixmapUI->setVisible(controller.strokeMode());
    grpDefocus->setVisible(controller.modeRow().deblur);
    retranslateTools(tools, controller.mode());
    QWidget* palette = filter ? filter->MakeToolPalette() : nullptr;
    auto* box = static_cast<QBoxLayout*>(toolsPanel->layout());
    if (palette) {
        box->insertWidget(0, palette);
        palette->show();
    } else {
        box->insertWidget(0, toolFrame);
        toolFrame->show();
    }
}

// Place 1 of the page is kept for the filter's panel; finding frameFilterUI there means it is
// vacant. A null panel only clears the place. The old panel is hidden, not deleted, so its owner
// can hand it in again.
void PluginUI::setPropertyPanel(QWidget* panel)
{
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

void PluginUI::loadSetFilter1()
{
    if (closing)
        return;
    zoomInit();
    QTimer::singleShot(0, this, &PluginUI::loadSetFilter2);
}

// Differs from initSetFilter2 in that bindModeFilter returns the refusal as text, which is handled
// here: the panel is disabled and the text shown.
void PluginUI::loadSetFilter2()
{
    if (closing)
        return;
    const QString text = controller.bindModeFilter();
    if (const D::WorkSpaceFilter::ptr_t& filter = filterOf(controller.mode()); filter && filter->PropertyUI())
        filter->PropertyUI()->setEnabled(text.isEmpty());
    if (!text.isEmpty())
        VeltrinMessageBox::critical(this, QStringLiteral("Error of filter setting"), text, QMessageBox::Ok);
}

void PluginUI::initTooltipTools() { ShortcutRegistry::instance().updateShortcutTooltips(this); }

// The title names the image: its title, colour model, depth and size.
void PluginUI::updateTitle()
{
    QString title =
        QStringLiteral("%1 %2 v.%3").arg(organizationDisplayName(), productDisplayName(), productVersion());
    if (const D::DocumentData::ptr_t& doc = workSpace.Document()) {
        // The mask keeps bits 1 to 12, and the rest must match a model exactly. 29 becomes 28,
        // bits 2 to 4, and reads RGB; 28 with bit 12 added is 4124 and reads Unknown.
        const DataStorage::ChannelSet channels = doc->WorkingChannels() & 0x1FFE;
        const char* model = channels == 2      ? "Gray"
                            : channels == 28   ? "RGB"
                            : channels == 480  ? "CMYK"
                            : channels == 3584 ? "Lab"
                                               : "Unknown";
        const int type = int(doc->ChannelType());
        const char* depth = type == -1 ? "8" : type == -2 ? "16" : type == -3 ? "32" : "Unknown";
        title += QStringLiteral(" - %1 (%2/%3, %4x%5)")
                     .arg(workSpace.Title(), QLatin1String(model), QLatin1String(depth))
                     .arg(doc->Size().width)
                     .arg(doc->Size().height);
    }
    title += QStringLiteral(" (%1)").arg(QString::fromStdString(NN::accelerator_name()));
    setWindowTitle(title);
}
