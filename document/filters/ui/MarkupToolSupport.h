#pragma once
// What the lens markup tools share: the round handle's drawing, the test for
// a request of the radius pop-up (a right press alone, or the menu key, over
// the viewport) and the pop-up itself.
#include "dataview/AbstractTool.h"

#include <QObject>
#include <QPointer>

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

} // namespace Veltrin::Document::Filters::Tool
