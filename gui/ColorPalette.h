#pragma once
// A small continuous colour field: hue from left to right, lightness from
// white at the top through the saturated hues to black at the bottom. A left
// press or drag picks, hovering reports the colour under the pointer, the
// release finishes the pick. Painted through the screen's profile; the
// colours it reports are working-space RGB values.
#include "cmm/ColorExchange.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <optional>

namespace Veltrin::GUI {

class ColorPalette : public QWidget {
    Q_OBJECT
public:
    explicit ColorPalette(QWidget* parent = nullptr);

    // The colour at a point of the field (field coordinates, 0 <= x < W,
    // 0 <= y < H); none outside it.
    std::optional<DataStorage::ColorExchange> colorAt(int x, int y) const;
    // Row y of the field as 32-bit ARGB words before the screen conversion.
    static void fieldRow(QRgb* row, int y, int fieldWidth, int fieldHeight);

    DataStorage::ColorExchange currentColor{2};
    QColor frameColor{131, 130, 129, 255};

    const QImage& fieldImage() const { return m_fieldImage; }
    const QImage& disabledImage() const { return m_disabledImage; }
    // Builds the images for the current size when they are missing.
    void ensureImages();

signals:
    void colorSelected(Veltrin::DataStorage::ColorExchange color);
    void colorHoverEnter(Veltrin::DataStorage::ColorExchange color);
    void colorHoverLeave();
    void colorFinished(Veltrin::DataStorage::ColorExchange color);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static int cellSizeForScale();
    std::optional<DataStorage::ColorExchange> colorAtWidgetPoint(const QPoint& p) const;

    QCursor m_eyedropperCursor;
    QImage m_fieldImage;
    QImage m_disabledImage;
    QRect m_imageRect;     // the widget rectangle the images were built for; null: rebuild
    QString m_imageScreen; // and the screen profile
    int m_cellSize = 11;
};

} // namespace Veltrin::GUI
