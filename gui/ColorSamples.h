#pragma once
// Colour samples of the colour dialog: a label showing a colour value (the
// current, previous and before-previous colour) and the custom-colour cells.
// Both can be dragged away as a colour; cells also take dropped colours and
// are cleared to white by a right click. They paint through the screen's
// profile; what they hand on is the unconverted value.
#include "cmm/ColorExchange.h"

#include <QFrame>

namespace Veltrin::GUI {

// Press, drag threshold and drag start shared by the label and the cell.
class ColorDragSource : public QFrame {
    Q_OBJECT
public:
    explicit ColorDragSource(QWidget* parent = nullptr);

    DataStorage::ColorExchange colorValue;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // Records a left press; true when it was one.
    bool notePress(QMouseEvent* event);
    // Clears a pending press; true when one was pending.
    bool takeRelease(QMouseEvent* event);

    bool pressed = false;
    QPoint pressPos;
};

class ColorLabel : public ColorDragSource {
    Q_OBJECT
public:
    explicit ColorLabel(QWidget* parent = nullptr);

signals:
    void takeMyColor(Veltrin::DataStorage::ColorExchange color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class ColorCell : public ColorDragSource {
    Q_OBJECT
public:
    explicit ColorCell(QWidget* parent = nullptr);

signals:
    void colorSelected(Veltrin::DataStorage::ColorExchange color);
    void activeCell();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace Veltrin::GUI
