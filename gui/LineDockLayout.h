#pragma once
// The layout of a dock column (and of every floating panel): panels in one
// row or column, tool palettes at either end pinned beside theme-drawn
// separator bands while the panels between them scroll, clipped by masks
// instead of hidden; splitter gaps between resizable panels; surplus or
// missing length given to one stretchable panel.
#include "gui/DockFramework.h"

#include <QLayout>
#include <QScrollBar>
#include <QWidgetItem>
#include <map>
#include <vector>

namespace Veltrin::GUI {

class LineDockLayoutItem : public QWidgetItem {
public:
    using QWidgetItem::QWidgetItem;
    // A palette's own hint; any other panel keeps the size it was last given.
    QSize sizeHint() const override;
    bool isEmpty() const override;
};

class LineDockScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

signals:
    void showing();

protected:
    void showEvent(QShowEvent* event) override;
};

class LineDockLayout : public QLayout {
    Q_OBJECT
public:
    LineDockLayout(fDockArea area, QWidget* parent);
    ~LineDockLayout() override;

    void insertWidget(int index, QWidget* widget, bool show, bool scrollTo);
    void insertItem(int index, QLayoutItem* item, bool show);

    void invalidate() override;
    void addItem(QLayoutItem* item) override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;

    fDockArea area() const { return m_area; }
    bool isRow() const { return (m_area & 12) != 0; }
    fDockType contentType() const { return m_contentType; }
    LineDockScrollBar* scrollBar() const { return m_scrollBar; }
    const std::map<int, QRect>& handles() const { return m_handles; }
    QRect leadSeparator() const { return m_leadSeparator; }
    QRect trailSeparator() const { return m_trailSeparator; }
    int overflow() const { return m_overflow; }
    int scrollOffset() const { return m_scrollOffset; }
    int separatorExtent() const;
    int splitterGap() const;

    // Splitter drag state, driven by the column.
    bool splitDragging = false;
    int dragIndex = -1;
    QPoint dragPos;
    // Set by the floating panel while the user resizes it (1 width, 2 height).
    int userResized = 0;
    bool resizeFromTop = false;

signals:
    void FloatingDockAdjustSize();
    void scrollToWidget(const QWidget* widget);

public slots:
    void onValueChanged(int value);
    void onScrollToWidget(const QWidget* widget);
    void onShowScrollBar();

private:
    struct ItemRecord {
        QSize hint, max, min;
        bool pinned = false, growable = false, shrinkable = false;
        int index = 0; // list index of the item
    };
    bool inFloatingDock() const;
    int along(const QSize& s) const { return isRow() ? s.width() : s.height(); }
    int across(const QSize& s) const { return isRow() ? s.height() : s.width(); }
    QSize make(int alongExtent, int acrossExtent) const;
    void measure() const;
    bool ensureMeasured() const;

    QList<QLayoutItem*> m_items;
    mutable std::map<int, QRect> m_handles;
    fDockArea m_area;
    fDockType m_contentType = 6;
    LineDockScrollBar* m_scrollBar;
    mutable bool m_dirty = true;
    int m_overflow = 0;
    int m_scrollOffset = 0;
    mutable std::vector<ItemRecord> m_records;
    mutable QSize m_hintSize{0, 0}, m_minSize{0, 0}, m_maxSize{0, 0};
    bool m_inSetGeometry = false;
    mutable QRect m_leadSeparator, m_trailSeparator;
};

} // namespace Veltrin::GUI
