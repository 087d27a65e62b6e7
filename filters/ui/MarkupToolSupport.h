#pragma once
// What the lens markup tools share: the round handle's drawing, the test for
// a request of the radius pop-up (a right press alone, or the menu key, over
// the viewport), the pop-up itself, and the tools' common frame.
#include "dataview/AbstractTool.h"
#include "kernel/Matrix3x3.h"

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace Veltrin::GPU {
class Decoration;
class FastViewport;
}

namespace Veltrin::GUI {
class ContextUiEvent;
}

namespace Veltrin::Document::Filters::Tool {

// A white disc of radius 4.5 inside a black circle of radius 5, in screen
// pixels around the decoration's origin.
void buildRoundHandle(GPU::Decoration& handle);

// Handles and lines grow with the interface scale, as the text beside them
// does: the size in screen pixels of what is one pixel at scale 1.
double markupScale();
// A handle's placement: its shapes scaled by markupScale, then moved to `at`
// (viewport pixels).
Matrix3x3 handlePlacement(const DPoint& at);

// A right press alone inside the viewport (press), or Menu / Shift+F10 with
// the pointer over a viewport that shows an image (key).
bool asksForPopup(const DataView::ToolEvent& e, GPU::FastViewport* viewport, bool key);

// The "Radius" pop-up of the lens markup tools: shows the committed radius,
// reports every change, and on Escape reports the committed radius again.
class RadiusPopup : public QObject {
    Q_OBJECT
public:
    ~RadiusPopup() override;

    void SetAmount(double v) { committed_ = live_ = v; }
    double Committed() const { return committed_; }
    // Made once while it lives, as a pop-up child of parent.
    QWidget* Create(QWidget* parent);
    // Shown at the pointer, kept on the screen.
    void Exec(QWidget* parent);

signals:
    void AmountChanged(int amount);

public slots:
    void OnAmountChangedUI(int v);
    void Accept(bool accepted);

private:
    double committed_ = 0;
    double live_ = 0;
    QPointer<QWidget> popup_;
    QPointer<GUI::ContextUiEvent> filter_;
};

// The frame of a markup tool: its decorations on the window's master
// viewport, a left drag from press to release (UpdateResult when it moved),
// the radius pop-up on request, and rebuilding after every view change.
class MarkupToolBase : public QObject, public DataView::AbstractTool {
    Q_OBJECT
public:
    MarkupToolBase();
    ~MarkupToolBase() override;

    void setAmount(int v) { popup_.SetAmount(v); }
    int amount() const { return int(popup_.Committed()); }

    void Attach(DataView::ImageWindow* window) override;
    void Detach() override;
    int ActiveTabs() override { return 1; }
    void OnSplitTabChanged(int tab) override;
    void OnImageZoomed(double) override { Rebuild(); }
    void OnViewportMoved(const DPoint&) override { Rebuild(); }
    void OnViewportSized(const ISize&) override { Rebuild(); }
    void OnPress(const DataView::ToolEvent& e) override;
    void OnRelease(const DataView::ToolEvent& e) override;
    void OnKeyPress(const DataView::ToolEvent& e) override;
    virtual QWidget* CreateContextUI();

    // The part under a viewport point (also sets the cursor).
    virtual int HitTest(const QPoint& q) = 0;
    int HitPart() const { return part_; }
    bool IsDragging() const { return dragging_; }
    const QCursor& Cursor() const { return cursor_; }

signals:
    void UpdateResult();
    void AmountChanged(int amount);

public slots:
    void ExecContextUI();
    void OnAmountChangedUI(int v) { popup_.OnAmountChangedUI(v); }
    void AcceptContextUI(bool accepted) { popup_.Accept(accepted); }

protected:
    virtual std::vector<GPU::Decoration*> Decorations() = 0;
    // Places the decorations for the current geometry and view.
    virtual void Rebuild() = 0;
    // The record becomes the drag's starting state.
    virtual void KeepStart() = 0;
    ISize ImageSize() const;

    QPoint press_;
    int part_ = 0;
    bool dragging_ = false;
    QCursor cursor_;

private:
    RadiusPopup popup_;
};

} // namespace Veltrin::Document::Filters::Tool
