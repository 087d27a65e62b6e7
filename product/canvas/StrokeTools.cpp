/*
 * Keeps two view tools in step with the engine in utils_, which alone holds the current tool id;
 * nothing here caches it. Key and mouse signals go straight from each tool to its own pair of
 * slots in utils_. Choosing a tool goes through utils_ first, and refreshCursor() then reads the
 * id back and copies the brush settings into the matching tool.
 */
#include "product/canvas/StrokeTools.h"

#include <QAction>

namespace Veltrin {

StrokeTools::StrokeTools(DataUtils* utils, QObject* parent)
    : QObject(parent), utils_(utils), penTool_(1), historyTool_(0)
{
    penTool_.innerCircle = false;
    historyTool_.innerCircle = true;
    connect(&penTool_, &DataView::PenTool::key_pressed, utils_, &DataUtils::pen_key_pressed);
    connect(&penTool_, &DataView::PenTool::mouse_moved, utils_, &DataUtils::pen_mouse_moved);
    connect(&historyTool_, &DataView::PenTool::key_pressed, utils_, &DataUtils::hist_key_pressed);
    connect(&historyTool_, &DataView::PenTool::mouse_moved, utils_, &DataUtils::hist_mouse_moved);
    refreshCursor();
}

StrokeTools::~StrokeTools() = default;

void StrokeTools::selectTool(int toolId, Document::WorkSpace* workspace)
{
    if (toolId < kToolRedPen || toolId > kToolHistoryBrush)
        return;
    // The engine must switch first: refreshCursor() takes the id from currentToolId() and would
    // otherwise set up the previous tool's cursor.
    utils_->selectTool(toolId, workspace);
    refreshCursor();
}

void StrokeTools::refreshCursor()
{
    const int id = utils_->currentToolId();
    if (id == kToolHistoryBrush) {
        const BrushSettings& b = utils_->historyBrush;
        historyTool_.SetSize(b.size.value);
        historyTool_.innerRatio = float(b.hardness.realValue());
        historyTool_.UpdateDecoration();
    } else {
        // One tool serves all the pens, so its size is loaded again from the chosen pen's
        // settings.
        penTool_.SetSize(utils_->penSettings(id).size.value);
        penTool_.UpdateDecoration();
    }
}

DataView::PenTool* StrokeTools::currentTool()
{
    return utils_->currentToolId() == kToolHistoryBrush ? &historyTool_ : &penTool_;
}

void StrokeTools::setHistoryAction(QAction* action) { utils_->historyAction = action; }

QAction* StrokeTools::historyAction() const { return qobject_cast<QAction*>(utils_->historyAction.data()); }

} // namespace Veltrin
