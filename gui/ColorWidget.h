#pragma once
// The colour swatch: a rectangle the theme paints in the swatch's colour (a
// checkerboard when empty). It opens the colour dialog through the
// process-wide colour-request hook, reports clicks and hovering, takes
// dropped colours and is emptied by a right click. It also tells the colour
// dialog's eyedropper its colour (IColorExchanger).
#include "cmm/ColorExchange.h"

#include <QWidget>
#include <QtPlugin>

namespace Veltrin::GUI {

// A widget that gives a colour for a point of itself.
class IColorExchanger {
public:
    virtual ~IColorExchanger() = default;
    // Fills color and returns true when the widget has a colour at the point.
    virtual bool colorAt(const QPoint& position, DataStorage::ColorExchange& color) = 0;
};

// Opens a colour dialog for a value; the handler delivers the result by
// calling the receiver's slot onColorSelected(Veltrin::DataStorage::ColorExchange).
using ColorRequestHook = void (*)(const DataStorage::ColorExchange& value, QObject* receiver, const QString& title);
// ColorWidget::defaultColorRequest until the product installs its dialog's handler.
extern ColorRequestHook colorRequestHook;

} // namespace Veltrin::GUI

Q_DECLARE_INTERFACE(Veltrin::GUI::IColorExchanger, "IColorExchanger")

namespace Veltrin::GUI {

class ColorWidget : public QWidget, public IColorExchanger {
    Q_OBJECT
    Q_INTERFACES(Veltrin::GUI::IColorExchanger)
public:
    struct FrameStyle {
        QColor frameColor{131, 130, 129, 255};
        int frameWidth = 1;
        int frameRadius = 0;
        bool frameRaised = false;
        bool frameInner = true;
    };

    explicit ColorWidget(QWidget* parent = nullptr);

    // Runs a modal platform colour dialog for the value.
    static void defaultColorRequest(const DataStorage::ColorExchange& value, QObject* receiver, const QString& title);

    void setFrameStyle(const FrameStyle& style);
    FrameStyle frameStyle() const { return m_frame; }
    // Empties the swatch; the colour value stays.
    void clearColor();
    bool isEmpty() const { return shownColor.alpha() == 0; }
    const DataStorage::ColorExchange& color() const { return colorValue; }
    QColor shown() const { return shownColor; }

    bool colorAt(const QPoint& position, DataStorage::ColorExchange& color) override;

    bool clearOnRightClick = true;
    int swatchId = -1; // reported by changed(); nothing while negative
    // 0: a left click opens the dialog; 1: a press selects, a double click
    // opens it; 2: a press selects, the dialog never opens.
    int clickMode = 1;

public slots:
    void setColor(Veltrin::DataStorage::ColorExchange color);

signals:
    void colorSelected(Veltrin::DataStorage::ColorExchange color);
    void colorChanged(Veltrin::DataStorage::ColorExchange color);
    void colorHoverEnter(Veltrin::DataStorage::ColorExchange color);
    void colorDropped();
    void colorHoverLeave();
    void changed(int id);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void callColorDlg();
    void onColorSelected(Veltrin::DataStorage::ColorExchange);

private:
    QColor toScreenColor(const QColor& color) const;
    void updateShownColor();
    void queueColorDialog();

    QColor shownColor{0, 0, 0, 0}; // already in the screen's profile; alpha 0: empty
    DataStorage::ColorExchange colorValue;
    FrameStyle m_frame;
    QString m_shownScreen; // the screen profile shownColor was converted for
};

} // namespace Veltrin::GUI
