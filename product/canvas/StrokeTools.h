#pragma once
// The image-view side of the stroke engine: the two brush tools of the image
// window (one PenTool for the red pen, the blue pen and the eraser, one for
// the history brush) wired to the engine's pen and history slots, and the
// history brush's tool action. The product window owns one beside its
// DataUtils, chooses tools through it and attaches currentTool() to its
// image window.
//
//   StrokeTools tools(&utils);
//   tools.setHistoryAction(historyBrushAction);   // optional
//   tools.selectTool(kToolHistoryBrush, workspace);
//   window->SetTool(tools.currentTool());
#include "product/strokes/DataUtils.h"

#include "dataview/PenTool.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace Veltrin::Document {
class WorkSpace;
}

namespace Veltrin {

class StrokeTools : public QObject {
    Q_OBJECT
public:
    // utils must outlive this object (the window owns both, utils first).
    explicit StrokeTools(DataUtils* utils, QObject* parent = nullptr);
    ~StrokeTools() override;

    // Chooses the tool (kToolRedPen, kToolBluePen, kToolEraser or
    // kToolHistoryBrush) in the engine, then sets up its cursor: the brush
    // size of the tool's settings and, for the history brush, the inner
    // circle at the hardness ratio. The workspace is the document the
    // history brush paints into (ignored by the pens). Other ids change
    // nothing.
    void selectTool(int toolId, Document::WorkSpace* workspace = nullptr);
    // Sets up the current tool's cursor again after the window changed its
    // settings (size, hardness).
    void refreshCursor();

    // The view tool of the current tool: penTool() while a pen is chosen,
    // historyTool() while the history brush is.
    DataView::PenTool* currentTool();
    // The stroke pens' tool, on the window's second viewport; no inner circle.
    DataView::PenTool* penTool() { return &penTool_; }
    // The history brush's tool, on the first viewport; inner circle on.
    DataView::PenTool* historyTool() { return &historyTool_; }

    // The history brush's tool action (not owned, may be null). The engine
    // triggers it again when its result history is reset without a plane,
    // so the tool is set up anew.
    void setHistoryAction(QAction* action);
    QAction* historyAction() const;

    DataUtils* utils() const { return utils_; }

private:
    DataUtils* utils_;
    DataView::PenTool penTool_;
    DataView::PenTool historyTool_;
};

} // namespace Veltrin
