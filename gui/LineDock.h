#pragma once
// The dock column: panels (tool palettes or any widget) in one row or column
// laid out by LineDockLayout. It offers drop zones between its panels to a
// dragged floating panel, takes the dropped panels at the zone's position,
// resizes panels by their splitter gaps and writes its size and its
// palettes' settings.
#include "gui/DockFramework.h"

namespace Veltrin::GUI {

class LineDockLayout;

class LineDock : public BaseDock {
    Q_OBJECT
public:
    class Options : public DockOptions {
    public:
        fDockArea area = 0;
        int index = -1; // insertion position; -1 after the last item
    };

    LineDock(fDockArea area, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    virtual void addWidget(QWidget* widget);
    virtual int insertWidget(int index, QWidget* widget, bool show, bool scrollTo);
    virtual QWidget* takeWidgetAt(int index);
    virtual void removeWidget(QWidget* widget);

    bool acceptsArea(fDockArea areas) const override;
    fDockType contentType() const override;
    PDockOptions dockOptionsAt(const QPoint& globalPos) const override;
    void takeDock(QObject* floatingDock, PDockOptions options) override;
    void saveSettings(SettingsGroupRW& view) override;

    LineDockLayout* lineLayout() const;
    static Qt::Orientation lineDockOrientation(const QWidget* column);
    // Moves a palette out of this column into a new floating panel that
    // carries on the press that started the drag.
    void floatOut(QWidget* palette, const QRect& globalRect, const QPoint& pressPos);

protected:
    virtual void hoverEnter(QHoverEvent* event);
    virtual void hoverLeave(QHoverEvent* event);
    virtual void hoverMove(QHoverEvent* event);
    virtual void styleChanged();

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The splitter handle under a global point (always during a drag).
    bool handleAt(const QPoint& globalPos);
    bool m_splitCursorShown = false;
};

} // namespace Veltrin::GUI
