#pragma once
// The product's main window, built by the host's Start with the window: it
// loads the host image on its own thread, drives the five modes' filters
// and their strokes and presets, and on OK writes the result back to the
// host. The window and its parts are views of its controller
// (product/control/PluginController.h), which holds the mode, the bound filter, the
// run and write-back, the undo of strokes and history brush and the tool;
// the window shows it and calls it. Its pieces live in small files, and
// only the construction (here, with the texts) reaches into all of them:
// start-up, filter panels and the title (PluginUIStart.cpp), run and
// write-back (PluginUIRun.cpp), mode switch and events (PluginUIEvents.cpp),
// the small commands (PluginUICommands.cpp), the tools (PluginUITools.cpp).
#include "ui_PluginUI.h"

#include "datastorage/TileMemory.h"
#include "dataview/MoveTool.h"
#include "dataview/ZoomTool.h"
#include "document/workspace/WorkSpace.h"
#include "glue/ParameterRecord.h"
#include "product/commands/LumidorActionSet.h"
#include "product/canvas/StrokeTools.h"
#include "product/strokes/DataUtils.h"
#include "product/window/parts/ToolTable.h"
#include "product/window/ModeFilters.h"
#include "product/control/PluginController.h"
#include "filters/common/ProductModes.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class ContextPanel;
class HostLoadThread;
class QAbstractButton;
class ToolChooser;

namespace Veltrin::Document {
class EvalProgressBar;
}
namespace Veltrin::GUI {
class Notifications;
class NewsButton;
class PopupDialog;
class SplitPanel;
} // namespace Veltrin::GUI

class PluginUI : public QMainWindow, public Ui::PluginUIClass {
    Q_OBJECT
public:
    PluginUI(QWidget* parent, void* hostRecord, std::int16_t* hostResult);
    ~PluginUI() override;

    // ---- the host record's blocks (record to filter before the loop, back after OK) ----
    void setParams(int mode, const Veltrin::Glue::ParameterRecord& record);
    void getParams(int mode, Veltrin::Glue::ParameterRecord& record) const;
    int currentMode() const { return controller.mode(); }
    // Set when the window ended the event loop on a failure ("getFromHost").
    const std::string& failureText() const { return controller.failure(); }

    QString setFilter(const Veltrin::Document::WorkSpaceFilter::ptr_t& filter);
    void setPropertyPanel(QWidget* panel);
    bool hasFullResult();
    bool ensureFullResult();
    void checkAndWaitTransaction(bool cancel);
    bool queryClose();
    void updateTitle();

    // ---- state, for tests ----
    Veltrin::Document::WorkSpace& workSpaceRef() { return workSpace; }
    Veltrin::DataUtils& strokes() { return dataUtils; }
    Veltrin::LumidorActionSet& actionSet() { return actions; }
    const Veltrin::Document::WorkSpaceFilter::ptr_t& filterOf(int m) const { return controller.filterOf(m); }
    HostLoadThread* hostLoadThread() const { return loadThread; }
    Veltrin::GUI::PopupDialog* newsPopupDialog() const { return newsPopup; }
    int hintsShownAt() const { return hintsPosition; }
    QFrame* toolsFrame() const { return toolFrame; }
    ToolTable& toolTable() { return tools; }
    Veltrin::StrokeTools& strokeToolsRef() { return strokeTools; }
    Veltrin::PluginController& control() { return controller; }

    static bool isStrokeMode(int m) { return Veltrin::isStrokeMode(m); }


signals:
    void SetStatusTip(const QString& text);

public slots:
    void launchLink();
    void setLang(const QString& language);
    void showOption();
    void run();
    void showBatch() {}
    void zoomIn();
    void zoomOut();
    void zoomFitToView();
    void zoomScaleToOne();
    void zoomInit();
    void exitCancel();
    void onNotificationsPressed();
    void OnOpenRecentTriggered() {}
    void my_btnFileLoad_clicked() {}
    void my_btnFileSave_clicked() {}
    void my_btnPrint_clicked() {}
    void my_PrintDlg_called() {}
    void my_PrintDlg_closed() {}
    void loadFinishEvent() {}
    void saveFinishEvent() {}
    void hostLoadFinishEvent();
    void saveChanges();
    void my_btnLoadStrokes_clicked();
    void my_btnSaveStrokes_clicked();
    void my_btnLoadPresets_clicked();
    void my_btnSavePresets_clicked();
    void my_modeCombo_activated(int index);
    void OnWorkSpaceBusyChanged();
    void OnHistoryStateChanged();
    void initSetFilter0();
    void initSetFilter1();
    void initSetFilter2();
    void initTooltipTools();
    void loadSetFilter1();
    void loadSetFilter2();
    void execCropTool() {}
    void downCropTool(bool) {}
    void showStroke(bool show);
    void showStroke();
    void doUndo();
    void doRedo();
    void checkUndoRedo();
    void OnFilterValueChanged();
    void toolBtnClick(bool checked);
    void toolBtnClick(bool checked, QAbstractButton* button);
    void OnToolValueChanged();
    void ExecContextUI();
    void ResetContextUI();
    void AcceptContextUI(bool accepted);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

public:
    // The first show starts the host load (showEvent comes too late for it).
    void setVisible(bool visible) override;

private:
    void startHostLoad();
    bool historyBrushActive();
    void setGuiEnabled(bool enabled, bool cancelAllowed);
    void applyThemeColours();
    void showStartHint();
    // The start hint in the theme's ink.
    QString startHintText() const;
    // Without a stored size: grows the window, as far as its screen allows,
    // until the settings panel and its hint area show without scrolling.
    void fitSettingsColumn();
    void setTopBarIcons();
    void wireActions();
    void buildNews();
    void selectModeItem();
    void showStrokeButtons();
    void showFailure(const char* text);
    void createTools();
    void runStrokeCommand(bool save);
    // The tool frame, not a filter's own palette, is the tools panel's.
    bool toolFrameShown() const;
    // The filter's panel and palette follow the controller's binding.
    void filterLeaving(Veltrin::Document::WorkSpaceFilter* next);
    void filterChanged(Veltrin::Document::WorkSpaceFilter* filter, const QString& refusal);
    void runChanged(bool running);
    // The mode's filter is active: the chosen tool stays where the tool
    // frame shows, otherwise no tool of the window's is chosen.
    void keepToolAfterModeSwitch();
    QWidget* MakeContextUI();
    // The host result is set; the window then quits the loop it runs in.
    void fail(const char* text);

    Veltrin::ModeFilterSet filters;
    int hintsPosition = 0;
    Veltrin::Document::WorkSpace workSpace;
    Veltrin::GUI::SplitPanel* splitPanel = nullptr;
    Veltrin::DataUtils dataUtils;
    Veltrin::StrokeTools strokeTools{&dataUtils};
    void* hostRecord;
    std::int16_t* hostResult;
    Veltrin::PluginController controller;
    HostLoadThread* loadThread = nullptr;
    Veltrin::Document::EvalProgressBar* progressBar = nullptr;
    Veltrin::LumidorActionSet actions;
    Veltrin::DataView::MoveTool moveTool;
    Veltrin::DataView::ZoomTool zoomTool;
    QFrame* toolFrame = nullptr;
    ToolTable tools;
    ToolChooser* toolChooser = nullptr;
    Veltrin::GUI::Notifications* notifications = nullptr;
    Veltrin::GUI::NewsButton* newsButton = nullptr;
    Veltrin::GUI::PopupDialog* newsPopup = nullptr;
    std::unique_ptr<ContextPanel> contextPanel;
    // Tile memory faulted in on an idle core while the host image is read,
    // for the image's tiles and its display levels; ended once the first
    // filter is active.
    std::unique_ptr<Veltrin::DataStorage::TileMemory::Reserve> tileReserve;

    // Per window: a second Start in one process loads its own image.
    bool firstShowDone = false;
    // The window opened at its stored place and size.
    bool geometryRestored = false;
    // Set once the window has accepted its close: queued start-up steps and a
    // load that ends now no longer touch it.
    bool closing = false;
};

// The hint texts' dark-blue font colour rewritten to black or white, whichever
// reads on the hint boxes' background.
QString themedHintText(QString text, const QColor& background);
