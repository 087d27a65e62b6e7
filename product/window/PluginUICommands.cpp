// The small commands behind the top bar and the shortcuts: zoom, stroke
// undo and redo, the stroke overlay, the news popup, the preset files, and
// the host record's blocks.
#include "product/window/PluginUI.h"

#include "dataview/ZoomLadder.h"
#include "gpu/FastViewport.h"
#include "gui/FileQuestion.h"
#include "gui/PopupDialog.h"
#include "kernel/VeltrinApplication.h"
#include "product/presets/PresetDlg.h"
#include "product/presets/PresetsProxy.h"
#include "product/window/parts/ModeParameters.h"
#include "product/window/parts/StrokeMessages.h"
#include "style/StyleServices.h"

#include <QAbstractButton>

using namespace Veltrin;
namespace D = Veltrin::Document;
namespace F = Veltrin::Document::Filters;

void PluginUI::zoomIn() { mainView->SetImageZoom(DataView::NextZoomStep(mainView->GetZoom()), true); }

void PluginUI::zoomOut() { mainView->SetImageZoom(DataView::PrevZoomStep(mainView->GetZoom()), true); }

void PluginUI::zoomFitToView()
{
    // Fitting needs a viewport that is ready and an image that can be fitted to it; in any other
    // case the command falls back to the same Reset that zoomScaleToOne uses.
    if (mainView->IsViewportReady() && mainView->CanFitToViewport())
        mainView->Fit2Viewport(false);
    else
        mainView->Reset();
}

void PluginUI::zoomScaleToOne() { mainView->Reset(); }

// While the history brush is the view's tool, Undo and Redo step through its
// own results, in any mode; otherwise through the strokes of a stroke mode.
bool PluginUI::historyBrushActive() { return mainView->GetTool() == strokeTools.historyTool(); }

// The buttons are set from the same choice between history brush and strokes that doUndo and
// doRedo make, so an enabled button matches what a press will step through.
void PluginUI::checkUndoRedo()
{
    const PluginController::UndoState state = controller.undoState(historyBrushActive());
    btnUndo->setEnabled(state.undo);
    btnRedo->setEnabled(state.redo);
}

void PluginUI::doUndo() { controller.undo(historyBrushActive()); }

void PluginUI::doRedo() { controller.redo(historyBrushActive()); }

void PluginUI::showStroke(bool show)
{
    // The choice is stored before the early return below, so it is kept even in a mode without
    // strokes or while the stroke map has no levels.
    dataUtils.strokesVisible = show;
    if (btnShowStroke->isChecked() != show) {
        // setChecked would emit the button's toggled signal and run whatever is connected to it
        // from inside this call. The earlier blocking state is put back rather than plain false,
        // so a caller that had already blocked the button finds it still blocked.
        const bool blocked = btnShowStroke->blockSignals(true);
        btnShowStroke->setChecked(show);
        btnShowStroke->blockSignals(blocked);
    }
    if (!controller.strokeMode() || dataUtils.strokeMap.levelCount() == 0)
        return;
    GPU::FastViewport* slave = mainView->GetSlaveViewport();
    // The overlay is switched only where the slave viewport exists and has the stroke map
    // connected as a source.
    if (slave && slave->IsConnected(&dataUtils.strokeMap))
        slave->SetSourceVisible(&dataUtils.strokeMap, show, true);
}

// Brings the strokes into sight, unlike the overload with a flag, which only sets the overlay: it
// turns the overlay on if the button is off and, in split mode 1, moves to tab 1. zoomInit goes
// the other way and selects tab 0.
void PluginUI::showStroke()
{
    if (!controller.strokeMode() || !workSpace.Document())
        return;
    if (!btnShowStroke->isChecked())
        showStroke(true);
    if (mainView->GetSplitMode() == 1 && mainView->GetSplitTabbedIndex() != 1)
        mainView->SetSplitTabbedIndex(1, true);
}

void PluginUI::onNotificationsPressed()
{
    if (!newsPopup->NoDeactivationPending())
        return;
    const QRect contents = contentsRect();
    // The popup sits flush right below the top panel and is never wider than the window's
    // contents. With contents 1200 wide and a style scale of 1.5, w is 450 and the left edge is at
    // 750; with contents 400 wide, w is 400 and the left edge is at 0.
    const int w = std::min(contents.width(), int(300 * Style::styleScale()));
    const int y = serviceTopPanel->mapTo(this, QPoint(0, serviceTopPanel->height())).y();
    const QPoint global = mapToGlobal(QPoint(contents.width() - w, y));
    newsPopup->setGeometry(QRect(0, 0, w, contents.height() - y));
    GUI::PopupDialog::showAt(newsPopup, global);
}

void PluginUI::OnFilterValueChanged() { controller.setDefocus(redDefocus->value()); }

namespace {

// The stroke commands' file questions, through the program's one file question.
FileQuestion strokeQuestion(bool save)
{
    // The flag is captured by value because the returned question is called after strokeQuestion
    // has ended.
    return [save](QWidget* parent, const QString& caption, const QString& start, const QString& filter) {
        return GUI::askFileQuestion({save, parent, caption, start, filter});
    };
}

} // namespace

void PluginUI::my_btnLoadStrokes_clicked() { runStrokeCommand(false); }

void PluginUI::my_btnSaveStrokes_clicked() { runStrokeCommand(true); }

void PluginUI::runStrokeCommand(bool save)
{
    // Loading and saving share one command, so both file questions are always filled in. The last
    // entry lets the command wait for a running job without cancelling it.
    StrokeCommand command{dataUtils,
                          VeltrinApplication::instance()->settings(QString()),
                          workSpace.Title(),
                          controller.fileCommandGuard(),
                          strokeQuestion(false),
                          strokeQuestion(true),
                          this,
                          [this] { controller.waitForJob(false); }};
    const StrokeOutcome outcome = save ? saveStrokes(command) : loadStrokes(command);
    showStrokeOutcome(this, outcome);
    // Freshly loaded strokes would stay invisible with the overlay off; a failed or abandoned load
    // leaves the view as it was.
    if (outcome.kind == StrokeOutcome::Loaded && !btnShowStroke->isChecked())
        showStroke();
}

void PluginUI::my_btnSavePresets_clicked()
{
    // The cast yields null when the mode has no filter or its filter is not a PresetsProxy, and
    // that null is passed on.
    exportPresets(this, controller.mode(), dynamic_cast<PresetsProxy*>(filterOf(controller.mode()).get()));
}

void PluginUI::my_btnLoadPresets_clicked()
{
    importPresets(
        this, controller.mode(),
        [this](int m) {
            const int index = modeCombo->findData(m);
            if (index < 0)
                return false;
            // setCurrentIndex does not emit the combo's activated signal, so
            // my_modeCombo_activated does not run and the controller has to be switched
            // explicitly. A mode the combo does not list returns false before anything has
            // changed.
            modeCombo->setCurrentIndex(index);
            controller.switchMode(m);
            return true;
        },
        [this](int m) { return dynamic_cast<PresetsProxy*>(filterOf(m).get()); });
}

namespace {

// The array is indexed by productModeSlot, not by mode number, and slots no mode fills stay null.
// The pointers are borrowed and must not outlive the filters they came from.
ModeFilters modeFilters(const PluginUI& w)
{
    ModeFilters each{};
    for (const ProductMode& m : kProductModes)
        each[productModeSlot(m.number)] = w.filterOf(m.number).get();
    return each;
}

} // namespace

// The filters take the record first; if that is refused, the combo, the stroke buttons and the
// controller's mode stay untouched. Only the mode is set here, and its filter is activated later,
// in initSetFilter2.
void PluginUI::setParams(int m, const Glue::ParameterRecord& record)
{
    if (!setModeParameters(m, record, modeFilters(*this)))
        return;
    finishModeSetter(m, modeCombo, {btnLoadStrokes, btnSaveStrokes, btnShowStroke});
    controller.setMode(m);
}

void PluginUI::getParams(int m, Glue::ParameterRecord& record) const
{
    getModeParameters(m, record, modeFilters(*this));
}
