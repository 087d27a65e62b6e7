// The mode switch, the lock while a full result is computed, closing, and
// the events the window watches for the whole application.
#include "product/window/PluginUI.h"

#include "document/model/RasterLayer.h"
#include "document/ui/EvalProgressBar.h"
#include "product/window/HostLoadThread.h"
#include "style/StylePainting.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace Veltrin;
namespace D = Veltrin::Document;

QString themedHintText(QString text, const QColor& background)
{
    // White where it reads on the hint boxes, else black: white on the light
    // themes' white boxes (all but ModernLightShadow named dark) would not.
    const bool white = Style::readableOn(background, Qt::white, Qt::black) == QColor(Qt::white);
    text.replace(QLatin1String("<FONT COLOR=\"#18115A\">"),
                 white ? QLatin1String("<FONT COLOR=\"white\">") : QLatin1String("<FONT COLOR=\"black\">"));
    return text;
}

void PluginUI::my_modeCombo_activated(int index) { controller.switchMode(modeCombo->itemData(index).toInt()); }

// The controller follows the workspace's busy word itself; the slot asks it
// again (a lock or the end of a run the window shows through its signals).
void PluginUI::OnWorkSpaceBusyChanged() { controller.busyChanged(); }

// A computation ended: the history brush goes back from the result it left
// (the single active layer's pixels) or, without a full result, has nothing.
void PluginUI::OnHistoryStateChanged() { controller.refreshHistory(); }

void PluginUI::closeEvent(QCloseEvent* e)
{
    if (queryClose()) {
        closing = true;
        loadThread->progress.requestCancel(true);
        e->accept();
        QCoreApplication::quit();
    } else {
        e->ignore();
    }
}

void PluginUI::exitCancel()
{
    if (auto* bar = qobject_cast<D::EvalProgressBar*>(mainView->GetProgressWidget()))
        if (bar->Progress())
            bar->Progress()->requestCancel(true);
}

bool PluginUI::event(QEvent* e)
{
    // Another theme, from wherever it was chosen: the window's own colours
    // follow it, and the hint boxes' ink is chosen for their new background
    // (once the theme's palette has arrived too).
    if (e->type() == QEvent::StyleChange)
        QTimer::singleShot(0, this, &PluginUI::applyThemeColours);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, &PluginUI::showStartHint);
    return QMainWindow::event(e);
}

void PluginUI::keyReleaseEvent(QKeyEvent* e) { QWidget::keyReleaseEvent(e); }

bool PluginUI::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button)
            return false;
        if (controller.modeRow().palette) {
            const QList<QAction*> list = button->actions();
            if (list.isEmpty())
                return false;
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
        if (!tip.isEmpty())
            emit SetStatusTip(themedHintText(tip, PLtextInfo->palette().color(QPalette::Base)));
        return true;
    }
    return false;
}
