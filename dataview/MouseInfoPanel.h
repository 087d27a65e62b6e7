#pragma once
// The small frameless panel beside the cursor while a view tool drags: the
// origin tool shows the point's coordinates, the guide tool the guide's
// position. One per image window, made by the guides model on first use;
// the tools put their content in and take it out when the drag ends.
#include <QWidget>

class QLabel;

namespace Veltrin::DataView {

class Guidelines;
class ImageWindow;

class MouseInfoPanel : public QWidget {
    Q_OBJECT
public:
    MouseInfoPanel(Guidelines* model, ImageWindow* window);

    // Replaces the content (the old widget is deleted later); null hides the panel.
    void SetContent(QWidget* widget);
    QWidget* Content() const { return content_; }
    // The content when it is a label, else a new label made the content.
    QLabel* Label();
    // Global top-left of the panel for a point of the window's GPU widget.
    QPoint PlaceAt(const QPoint& point, int offset) const;
    void ShowAt(const QPoint& point, int offset);
    int Units() const;
    void Resolution(double* x, double* y) const;

    // The placement rule on its own: g the global point, available the
    // screen's available area, size the panel's size.
    static QPoint Place(const QPoint& g, const QRect& available, const QSize& size, int offset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Guidelines* model_;
    ImageWindow* window_;
    QWidget* content_ = nullptr;
};

// Hides the widget when it is visible.
void HideIfVisible(QWidget* widget);

// A value of image pixels along an axis in the units of the panel's model,
// formatted with the unit's precision and followed by its short name
// (extent: the image's extent along the axis).
QString InfoPanelValue(const MouseInfoPanel& panel, int axis, double pixels, int extent);
// The two-row X/Y readout of the origin tool and of oblique guides.
QString InfoPanelPoint(const MouseInfoPanel& panel, double x, double y, int width, int height);

} // namespace Veltrin::DataView
