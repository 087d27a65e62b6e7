#pragma once
// The translucent, click-through window behind a product dialog that paints
// the dialog's soft drop shadow. The shadow is rendered once per size and
// style into a cached pixmap.
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace Veltrin::GUI {

class ShadowDialogWidget : public QWidget {
    Q_OBJECT
public:
    ShadowDialogWidget(QWidget* parent, QWidget* dialog, int shadowSize, int shadowOffset);

    QWidget* dialog() const { return m_dialog; }
    void setDialog(QWidget* dialog) { m_dialog = dialog; }
    int shadowSize() const { return m_size; }
    int shadowOffset() const { return m_offset; }
    // The cached rendering (null until the first paint and after a resize).
    const QPixmap& shadowPixmap() const { return m_pixmap; }
    // The shadow as an alpha image; unblurred shows the bare shape.
    QImage renderShadow(bool blurred = true) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_dialog;
    int m_size;
    int m_offset;
    QPixmap m_pixmap;
};

} // namespace Veltrin::GUI
