#pragma once
// A bokeh kernel shown as a grey image that acts as a button: framed, it is
// the lens panel's shape button (with a drop-down arrow beside the image);
// unframed, one tile of the shape picker. A click needs the pointer inside
// at the release, and sends the widget's id.
#include "filters/lens/BokehMatrix.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::MatrixDynamic;

class KernelPreview : public QWidget {
    Q_OBJECT
public:
    explicit KernelPreview(QWidget* parent = nullptr);

    // The kernel scaled so that its largest element is white; a kernel
    // without a positive element is black.
    void setKernel(const MatrixDynamic<float>& kernel);
    const QImage& image() const { return image_; }
    // Where the kernel image is drawn, in widget pixels.
    QRect imageRect() const;
    // The framed button's margin, image side and arrow rows at an interface scale.
    struct Frame {
        int margin, side, arrowRows;
    };
    static Frame frameAt(double scale);

    // Set by the owner, which then repaints.
    int id = 0;
    bool selected = false;
    bool framed = false;

    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }

signals:
    void clicked(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<uchar> bytes_;
    QImage image_;
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace Veltrin::Document::Filters
