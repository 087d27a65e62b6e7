// The mode switch, the lock while a full result is computed, closing, and
// the events the window watches for the whole application.
#include "product/window/PluginUI.h"

#include "document/model/RasterLayer.h"
#include "filters/ui/SimpleFilter.h"
#include "document/ui/EvalProgressBar.h"
#include "product/window/HostLoadThread.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

using namespace Veltrin;
namespace D = Veltrin::Document;
namespace F = Veltrin::Document::Filters;

void PluginUI::my_modeCombo_activated(int index) {
    const int old = mode;
    const int chosen = modeCombo->itemData(index).toInt();
    if (chosen < 1 || chosen > 5) return;
    mode = chosen;
    showStrokeButtons();
    if (mode == old) return;
    workSpace.SetFilter({});
    setFilter(filterOf(mode));
    keepToolAfterModeSwitch();
    // The strokes' undo belongs to the stroke modes alone.
    checkUndoRedo();
}

void PluginUI::OnWorkSpaceBusyChanged() {
    const int s = workSpace.BusyState();
    bool lock = (s & 8) != 0;
    if (mode >= 2 && mode <= 5) {
        if (auto* simple = qobject_cast<F::SimpleFilter*>(filterOf(mode).get())) {
            const int request = simple->Run();
            if (request != F::SimpleFilter::FullResult && request != F::SimpleFilter::FullResultThenClose)
                lock = (s & 0xA) == 8;
        }
    }
    if (lock != lastLock) {
        lastLock = lock;
        setGuiEnabled(!lock, true);
    }
    const bool active = (s & 0xC) != 0;
    if (active == lastJobActive) return;
    lastJobActive = active;
    if (active) return;
    if (actions.runAction()->isChecked()) {
        qWarning("PUI.R-\n");
        actions.runAction()->setEnabledKeep(true);
        actions.runAction()->setChecked(false);
        activateWindow();
    }
    QTimer::singleShot(0, this, &PluginUI::OnHistoryStateChanged);
}

// A computation ended: the history brush goes back from the result it left
// (the single active layer's pixels) or, without a full result, has nothing.
void PluginUI::OnHistoryStateChanged() {
    if (hasFullResult()) {
        const auto& ids = workSpace.Active().ids;
        const int id = ids.size() == 1 ? int(ids[0]) : 0;
        const D::RasterLayer::PlanePtr& pixels = workSpace.RasterPixels(id);
        dataUtils.resetHistory(pixels ? *pixels : DataStorage::PixelPlane());
    } else {
        dataUtils.resetHistory(DataStorage::PixelPlane());
    }
    checkUndoRedo();
}

void PluginUI::closeEvent(QCloseEvent* e) {
    if ((hostResult && *hostResult == 0) || !workSpace.Document() || queryClose()) {
        closing = true;
        loadThread->progress.requestCancel(true);
        e->accept();
        QCoreApplication::quit();
    } else {
        e->ignore();
    }
}

void PluginUI::exitCancel() {
    if (auto* bar = qobject_cast<D::EvalProgressBar*>(mainView->GetProgressWidget()))
        if (bar->Progress()) bar->Progress()->requestCancel(true);
}

bool PluginUI::event(QEvent* e) { return QMainWindow::event(e); }

void PluginUI::keyReleaseEvent(QKeyEvent* e) { QWidget::keyReleaseEvent(e); }

bool PluginUI::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button) return false;
        if (mode >= 1 && mode <= 3) {
            const QList<QAction*> list = button->actions();
            if (list.isEmpty()) return false;
            const int data = list.first()->data().toInt();
            if (data == 2)
                QTimer::singleShot(0, this, &PluginUI::zoomFitToView);
            else if (data == 3)
                QTimer::singleShot(0, this, &PluginUI::zoomScaleToOne);
            else
                return false;
            return true;
        }
        if (button->objectName() == QLatin1String("btnHandTool")) {
            QTimer::singleShot(0, this, &PluginUI::zoomFitToView);
            return true;
        }
        if (button->objectName() == QLatin1String("btnZoomTool")) {
            QTimer::singleShot(0, this, &PluginUI::zoomScaleToOne);
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        if (!tip.isEmpty()) emit SetStatusTip(themedHintText(tip));
        return true;
    }
    return false;
}
