#pragma once
// The gradient bar of the shape fill: paints the gradient over a
// checkerboard with a round marker per stop; a click between markers adds a
// stop, dragging moves an inner stop (off the bar removes it, back on
// restores it), and a right or double click on a marker edits that stop in a
// popup holding the stop panel. Each finished change emits dataChanged.
#include "document/vector/Gradient.h"
#include "gui/GradientContextUI.h"

#include <QPointer>
#include <QWidget>

namespace Veltrin::GUI {

class GradientContextUI;
class PopupDialog;

class GradientEdit : public QWidget {
    Q_OBJECT
public:
    explicit GradientEdit(QWidget* parent = nullptr);
    ~GradientEdit() override;

    // Replaces the stops and the smoothness; a gradient of fewer than two
    // stops becomes the default one. Emits nothing.
    void setGradient(const Document::Gradient& gradient);

    // The edited gradient, read by the owner after dataChanged.
    Document::Gradient gradient;

    // Marker radius at the interface scale.
    static int markerRadius();
    // The bar's colour of each column x1 .. x2 as painted (before the frame
    // and markers), enabled or in greys.
    std::vector<QRgb> barColumns(bool enabled) const;
    int hitCode() const { return hitCode_; }
    int selectedStop() const { return selectedStop_; }
    GradientContextUI* contextPanel() const { return contextPanel_; }
    PopupDialog* stopPopup() const { return stopPopup_; }
    // The centre of a stop's marker, in widget coordinates.
    QPoint markerCenter(int stop) const;

signals:
    void dataChanged();
    void EyedropperEnabled(bool enabled, int stop);

protected slots:
    void OnContextChanged();
    void StopPopupForm(int result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int hitTest(int x, int y);
    void updateCursor();
    bool popupVisible() const;
    void openStopPopup(int stop);

    Document::GradientStop removedStop_;
    int hitCode_ = 0;
    bool dragging_ = false;
    int selectedStop_ = -1;
    int markerX_ = 0;
    int dragOffset_ = 0;
    QPointer<GradientContextUI> contextPanel_;
    PopupDialog* stopPopup_ = nullptr;
};

} // namespace Veltrin::GUI
