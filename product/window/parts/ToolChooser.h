#pragma once
// Choosing a tool of the window's tool table: one tool checked at a time,
// the option controls showing the chosen brush, the controls carried back
// into the stroke engine's brush, and the history brush refused before a
// full result. What may be chosen and the tool in use are the controller's
// (PluginController); what the view must do about a choice goes out as
// signals, which the window follows (PluginUI::createTools).
#include "product/window/parts/ToolTable.h"

#include <QObject>

class QAbstractButton;
class QAction;

namespace Veltrin {
class PluginController;
}

class ToolChooser : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Ignored, Cleared, Refused, Chosen };

    // All outlive the chooser; parent: of the history brush's refusal box.
    ToolChooser(ToolTable& tools, const ToolControls& controls, Veltrin::DataUtils& strokes,
                Veltrin::PluginController& controller, QWidget* parent);

    // The sender is the action or the button (one of them null). A tool
    // unchecked leaves the view without a tool; the history brush without
    // a full result is refused with a warning box and unchecked; a chosen
    // tool is the only checked one, and its option controls show its brush.
    Outcome choose(bool checked, QAction* action, QAbstractButton* button);
    // After the active filter changed. Where the window's tool frame shows
    // (the filter has no palette of its own), the tool that is switched on
    // is chosen again, so that the view and the option controls follow it;
    // the history brush only with a full result. A filter with a palette
    // takes the view with its own tool as it starts, so there every window
    // tool is switched off.
    Outcome keepAcrossModes(bool toolFrameShown);
    // A tool of the view's own (a filter's palette tool) took over: the
    // window's tools are switched off and their option controls hidden.
    void release();
    // The option controls into the current tool's brush.
    void applyValues();

signals:
    // The view's tool (null: none; no document gives none).
    void viewToolChosen(Veltrin::DataView::AbstractTool* tool);
    // A pen chosen with a document: the strokes are to be shown.
    void strokesWanted();
    // The history brush works on the After tab.
    void afterTabWanted();
    // The brush cursor follows a chosen brush or a changed size or hardness.
    void cursorChanged();
    // The tool changed: what undo and redo step through may have too.
    void toolChanged();

private:
    ToolTable& tools_;
    ToolControls controls_;
    Veltrin::DataUtils& strokes_;
    Veltrin::PluginController& controller_;
    QWidget* parent_;
};
