#pragma once
// The wheel over a scrolling panel of value controls: over a spin box, slider
// or combo box that does not have the keyboard focus it scrolls the panel and
// leaves the value alone; a control the user focused keeps its wheel steps.
//
//   new Veltrin::GUI::PanelWheel(scrollArea); // owned by the area
#include <QObject>

class QScrollArea;
class QWidget;

namespace Veltrin::GUI {

class PanelWheel : public QObject {
    Q_OBJECT
public:
    // Watches the wheel for the whole application (the area's panels are
    // replaced while it lives) until it is destroyed with the area.
    explicit PanelWheel(QScrollArea* area);
    ~PanelWheel() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The value control of the area's contents under w (w itself or an
    // ancestor) that has no keyboard focus; null when there is none.
    QWidget* unfocusedControlAt(QWidget* w) const;

    QScrollArea* m_area;
};

} // namespace Veltrin::GUI
