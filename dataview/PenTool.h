#pragma once
// The freehand pen of the stroke masks: a brush cursor drawn over the
// viewport (outer circle, optional inner circle, a cross), and the strokes of
// the left button handed out as image-space points through two signals. It
// paints nothing itself.
#include "dataview/AbstractTool.h"
#include "gpu/Decoration.h"

#include <QObject>
#include <QPointF>

namespace Veltrin::DataView {

class PenTool : public QObject, public AbstractTool {
    Q_OBJECT
public:
    // viewportIndex 1: the window's second viewport; anything else the first.
    explicit PenTool(int viewportIndex, QObject* parent = nullptr);
    ~PenTool() override;

    // Brush diameter in image pixels, kept within 1..5000; returns the stored one.
    int SetSize(int size);
    int Size() const { return size_; }
    void UpdateDecoration();

    void Attach(ImageWindow* window) override;
    void Detach() override;
    int ActiveTabs() override { return index_ + 1; }
    void UpdateCursor(int state) override;
    void OnImageZoomed(double imageZoom) override;
    // A change of the interface scale resizes the view: the cursor is drawn again at the new scale.
    void OnViewportSized(const ISize&) override { UpdateDecoration(); }
    void OnPress(const ToolEvent& e) override;
    void OnRelease(const ToolEvent& e) override;
    void OnDoubleClick(const ToolEvent& e) override { OnPress(e); }
    void OnMove(const ToolEvent& e) override;

    GPU::Decoration& Cursor() { return cursor_; }
    bool IsDrawing() const { return drawing_; }

    // Written by the owner.
    bool innerCircle = false;
    float innerRatio = 1.0f;
    int minimumMove = 5;
    int crossMode = 0; // 0 automatic, 1 always, other never

signals:
    // True with the first point of a stroke, false with its last.
    void key_pressed(bool down, QPointF point);
    // One straight segment between two image points.
    void mouse_moved(QPointF from, QPointF to);

private:
    GPU::FastViewport* View() const;
    bool HasImage() const;
    DPoint ImagePoint(const QPoint& point) const;
    void MoveCursorTo(const QPoint& point);

    int index_;
    QPoint lastPoint_;
    DPoint lastImage_;
    DPoint previousEnd_;
    bool hasPreviousEnd_ = false;
    bool drawing_ = false;
    GPU::Decoration cursor_;
    int size_ = 50;
};

} // namespace Veltrin::DataView
