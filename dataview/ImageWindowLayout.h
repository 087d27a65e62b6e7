#pragma once
// The layout of the image window: the GPU widget with the viewports and the
// divider inside it, the scroll bars with the zoom box, the corner piece,
// the "Before" and "After" tab buttons and the floating progress widget. It
// carries out every change of split mode, direction, side and divider
// position, since each one moves the viewports.
#include "datastorage/Geometry.h"

#include <QColor>
#include <QLayout>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QDoubleSpinBox;
class QHBoxLayout;
class QScrollBar;
class QPaintEvent;
class VeltrinStyledPushBTab;

namespace Veltrin::DataView {

class Guidelines;
class MultiViewport;

// The square where the two scroll bars meet.
class ScrollBarsJoint : public QWidget {
public:
    explicit ScrollBarsJoint(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ImageWindowLayout : public QLayout {
    Q_OBJECT
public:
    ImageWindowLayout(QWidget* parent, MultiViewport* views);
    ~ImageWindowLayout() override;

    VeltrinStyledPushBTab* TabButton(int index) const { return tabs_[index]; }
    QScrollBar* HorizontalScrollBar() const { return hscroll_; }
    QScrollBar* VerticalScrollBar() const { return vscroll_; }
    QDoubleSpinBox* ZoomBox() const { return zoomBox_; }
    QWidget* Corner() const { return corner_; }
    void SetGuidelines(Guidelines* guides) { guides_ = guides; }

    void SetSplitMode(int mode, int direction);
    void SetSplitDirection(int direction);
    void SetSplitSwapped(bool swapped);
    int CurrentTab() const { return currentTab_; }
    void SelectTab(int index);
    void CheckTab(int index);
    bool IsContinuousSplit() const;
    bool IsSplitShown() const { return splitShown_; }
    int OrientationCode() const { return orientation_; }

    void BeginDividerDrag(const QPoint& position);
    void DragDivider(const QPoint& position);
    void EndDividerDrag(const QPoint& position);
    void SetDividerPosition(double value);
    bool IsDraggingDivider() const { return dragging_; }

    void RetranslateCaptions();

    void SetProgressWidget(QWidget* widget);
    QWidget* ProgressWidget() const { return progress_; }
    void ShowProgressWidget();
    bool PlaceProgressWidget();

    void PaintBackground(QPaintEvent* event);

    // QLayout: no items of its own; it places its widgets itself.
    void addItem(QLayoutItem*) override {}
    int count() const override { return 0; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    bool isEmpty() const override { return false; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return -1; }
    void setGeometry(const QRect& rect) override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;

    // The colour of the split view's captions over a viewport background.
    static QColor CaptionInk(const QColor& background);
    // Re-applies the captions' places and colours (after a background change).
    void UpdateCaptionStyles();

public slots:
    void UpdateSplitterColor();

private:
    QSize SizeFor(bool minimum) const;
    void ApplyMode(int mode, int index, int previous);
    void SetSplitShown(bool shown);
    void FitZoomBoxText(int height);
    void UpdateOrientation();
    void Relayout();
    QWidget* Window() const { return parentWidget(); }
    double DividerFromPosition(const QPoint& position) const;

    MultiViewport* views_;
    VeltrinStyledPushBTab* tabs_[2];
    QScrollBar* vscroll_;
    QScrollBar* hscroll_;
    QHBoxLayout* infoBar_;
    ScrollBarsJoint* corner_;
    QDoubleSpinBox* zoomBox_;
    Guidelines* guides_ = nullptr;
    int orientation_ = 0;
    QPointer<QWidget> progress_;
    bool splitShown_ = false;
    const char* captions_[2] = {QT_TRANSLATE_NOOP("ImageWindow", "After"),
                                QT_TRANSLATE_NOOP("ImageWindow", "Before")};
    int currentTab_ = 0;
    bool dragging_ = false;
    QPoint pressPos_;
    double pressDivider_ = 0.5;
};

} // namespace Veltrin::DataView
