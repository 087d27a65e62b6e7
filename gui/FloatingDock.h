#pragma once
// A panel window floating above the host window: a frameless tool window
// holding a dock column, with a soft shadow drawn by a companion window. It
// appears when a tool palette is dragged out of a column; while dragged it is
// translucent and asks the dock registry for the zone under the cursor, and
// released over a zone its panels move into that dock. It can be resized
// from its edges and re-fits itself to its content.
#include "gui/LineDock.h"

#include <QPixmap>

namespace Veltrin::GUI {

class ShadowWidget : public QWidget {
    Q_OBJECT
public:
    ShadowWidget(QWidget* parent, QWidget* target, int radius, int offset);
    void setTarget(QWidget* target) { m_target = target; }
    QWidget* target() const { return m_target; }
    // The alpha picture of the shadow for the window's current size (built
    // when missing).
    const QPixmap& shadowPixmap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_target;
    int m_radius;
    int m_offset;
    QPixmap m_cache;
};

class FloatingDock : public LineDock {
    Q_OBJECT
public:
    explicit FloatingDock(QWidget* parent);
    ~FloatingDock() override;

    bool acceptsArea(fDockArea areas) const override;
    void saveSettings(SettingsGroupRW& view) override;
    // The areas the content accepts: 63 ANDed with every palette's.
    fDockArea allowedAreas() const;
    ShadowWidget* shadow() const { return m_shadow; }
    bool isDragging() const { return m_dragging; }
    int resizeEdges() const { return m_resizeEdges; }
    // Enters the dragging state from a press at a global point (a palette
    // torn out of a column hands over its press).
    void startDragging(const QPoint& pressPos);
    // The edges a press at a local point would resize (1 left, 2 top, 4
    // right, 8 bottom).
    int resizeEdgesAt(const QPoint& local) const;
    void updateMask(const QRect& r);

signals:
    void showDockZone(QPoint cursorPos, Veltrin::GUI::fDockType dockType, Veltrin::GUI::fDockArea areas);
    void takeMe();

public slots:
    void adjustSize();
    void onParentStateChanged(Qt::WindowStates states);

protected:
    void hoverEnter(QHoverEvent* event) override;
    void hoverLeave(QHoverEvent* event) override;
    void hoverMove(QHoverEvent* event) override;
    void styleChanged() override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setEdgeCursor(int edges);
    void followWithShadow();

    ShadowWidget* m_shadow;
    bool m_dragging = false;
    int m_resizeEdges = 0;
    int m_cursorEdges = 0;
    QPoint m_lastPos;
};

} // namespace Veltrin::GUI
