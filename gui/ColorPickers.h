#pragma once
// The body of the colour dialog: a hue/saturation field (hue left to right,
// saturation top to bottom, a cross at the current colour) and a vertical
// value strip for the field's hue and saturation (an arrow at the value).
// Both paint colour-managed images built once per size or colour.
#include <QFrame>
#include <QPixmap>
#include <memory>

namespace Veltrin::GUI {

class ColorPicker : public QFrame {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    int hue() const { return m_hue; }
    // The cross at the current colour, at the interface scale: each bar is
    // crossLength long and crossThickness thick, starting crossArm before the point.
    int crossArm() const;
    int crossLength() const;
    int crossThickness() const;
    int saturation() const { return m_saturation; }

signals:
    void newCol(int h, int s);

public slots:
    // Clamps to 0..359 and 0..255; repaints the marker at once, emits nothing.
    void setColor(int h, int s);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Contents under 2 x 2 have no hue or saturation axis: frame only.
    bool usable() const;
    void buildField();
    void pick(const QPoint& position);
    QRect markerRect(int h, int s) const;

    int m_hue = 150;
    int m_saturation = 255;
    QPixmap m_fieldPixmap;
    QString m_fieldScreen;    // the screen profile the field was built for
    bool m_fieldGrey = false; // built for the disabled look
};

class ColorLuminancePicker : public QWidget {
    Q_OBJECT
public:
    explicit ColorLuminancePicker(QWidget* parent = nullptr);
    ~ColorLuminancePicker() override;

    int hue() const { return m_hue; }
    int saturation() const { return m_saturation; }
    int value() const { return m_value; }
    // The arrow's width (and half height) at the interface scale.
    int arrowWidth() const;

signals:
    void currentColorChanged(QColor color); // declared for the dialog; never emitted
    void colorSelected(QColor color);       // declared for the dialog; never emitted
    void newHsv(int h, int s, int v);

public slots:
    // Stores the colour and repaints; emits nothing.
    void setColor(int h, int s, int v);
    // Stores hue and saturation, repaints and emits newHsv with the kept value.
    void setColor(int h, int s);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // A strip under 8 x 10 has no value axis: frame only.
    bool usable() const;
    void pick(int y);
    void dropStrip();

    int m_hue = 100;
    int m_saturation = 100;
    int m_value = 100;
    std::unique_ptr<QPixmap> m_stripPixmap;
    QString m_stripScreen;
    bool m_stripGrey = false;
};

} // namespace Veltrin::GUI
