#pragma once
// Choosing a tool of the window's tool table and carrying the option
// controls into the stroke engine's brush settings. PluginUI::toolBtnClick
// calls chooseTool, PluginUI::OnToolValueChanged calls applyToolValues; what
// they need of the window comes in a ToolChoiceContext.
#include "product/window/parts/ToolTable.h"

#include <functional>

class QAbstractButton;
class QAction;

struct ToolChoiceContext {
    ToolTable& tools;
    ToolControls controls;
    Veltrin::DataUtils& strokes;
    // The stroke engine's tool choice (the pens' pen tool or the history
    // brush's): the window's StrokeTools::selectTool, with the WorkSpace for
    // the history brush only.
    std::function<void(int toolId)> selectEngineTool;
    // ImageWindow::SetTool; null for none.
    std::function<void(Veltrin::DataView::AbstractTool*)> setViewTool;
    std::function<bool()> hasDocument;
    std::function<bool()> hasFullResult;
    std::function<void()> showStroke;      // posted after a pen is chosen with a document
    std::function<void()> showAfterTab;    // the history brush works on the After tab
    std::function<void()> checkUndoRedo;
    // The brush cursor follows a changed size or hardness (the window's
    // StrokeTools::refreshCursor).
    std::function<void()> refreshCursor;
    QWidget* parent = nullptr;             // of the history brush's refusal box
};

enum class ToolChoice { Ignored, Cleared, Refused, Chosen };

// The sender is the action or the button (one of them null). A tool
// unchecked leaves the view without a tool; the history brush without a full
// result is refused with a warning box and unchecked; a chosen tool is the
// only checked one, and its option controls show its brush settings.
ToolChoice chooseTool(ToolChoiceContext& context, bool checked, QAction* action, QAbstractButton* button);

// The option controls into the current tool's brush settings.
void applyToolValues(ToolChoiceContext& context);

// After the active filter changed. Where the window's tool frame shows (the
// filter has no palette of its own), the tool that is switched on is chosen
// again, so that the view and the option controls follow it; the history
// brush only with a full result. A filter with a palette takes the view with
// its own tool as it starts, so there every window tool is switched off.
ToolChoice keepToolAcrossModes(ToolChoiceContext& context, bool toolFrameShown);

// A tool of the view's own (a filter's palette tool) took over: the window's
// tools are switched off and their option controls hidden; the view's tool
// is left as it is.
void releaseTools(ToolChoiceContext& context);

// The history brush's refusal text.
QString historyBrushRefusal();
