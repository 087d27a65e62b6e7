#pragma once
// The strip of tool buttons beside the image: one button per action, with
// separators and embedded widgets, in one row or column. A button whose action
// carries a menu opens that menu of alternative tools.
#include <QFrame>
#include <QLayout>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <QWidgetItem>

class QAction;

namespace Veltrin {
class SettingsGroupRW;
}
namespace Veltrin::Style {
struct ToolPaletteStyleOption;
}

namespace Veltrin::GUI {

class ToolPaletteLayout;

class ToolPalette : public QWidget {
    Q_OBJECT
public:
    ToolPalette(const char* idString, QWidget* parent = nullptr);
    ~ToolPalette() override;

    void addAction(QAction* action);
    void insertAction(int index, QAction* action);
    QWidget* widgetForAction(QAction* action) const;
    void setMovable(bool movable);
    bool isMovable() const;
    int allowedAreas() const { return 63; } // every dock area
    Qt::Orientation orientation() const;
    Qt::ToolButtonStyle toolButtonStyle() const { return m_toolButtonStyle; }
    QSize iconSize() const;
    QAction* toggleViewAction() const { return m_toggleAction; }
    QByteArray idString() const { return m_idString; }
    ToolPaletteLayout* paletteLayout() const { return m_layout; }

    // Whether a global point lies on the drag handle.
    bool isHandleAt(const QPoint& globalPos) const;
    void initStyleOption(Style::ToolPaletteStyleOption* option) const;
    // Writes the array "ToolPalette" with "IdString" and "Visible" below the
    // view (a dock's array view with the palette's entry selected).
    virtual void saveSettings(SettingsGroupRW& view);

    // The rectangle of a palette pulled out of a dock column at a cursor
    // position: shifted with the pointer and, for a horizontal palette, turned
    // a quarter turn about the cursor.
    static QRect floatingRect(const QRect& globalRect, Qt::Orientation orientation, const QPoint& cursor,
                              const QPoint& pressPos);

signals:
    void actionTriggered(QAction* action);
    void orientationChanged(Qt::Orientation orientation);
    void allowedAreasChanged(int allowedAreas);
    void iconSizeChanged(QSize iconSize);
    void movableChanged(bool movable);
    void toolButtonStyleChanged(Qt::ToolButtonStyle toolButtonStyle);

public slots:
    void setVisible(bool visible) override;
    void setIconSize(QSize iconSize);
    void setToolButtonStyle(Qt::ToolButtonStyle toolButtonStyle);
    void setOrientation(Qt::Orientation orientation);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    void startFloating(const QPoint& globalPos, const QPoint& pressPos);

    QByteArray m_idString;
    QAction* m_toggleAction;
    Qt::ToolButtonStyle m_toolButtonStyle = Qt::ToolButtonIconOnly;
    ToolPaletteLayout* m_layout;
};

class ToolPaletteButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToolPaletteButton(QWidget* parent);

public slots:
    void showMenu();
    virtual void setDefaultAction(QAction* action);
    void onButtonPressed();

private slots:
    void onMenuTriggered(QAction* action);
    void onUpdateButtonDown();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_menuTimer = 0;
};

class ToolPaletteSeparator : public QFrame {
    Q_OBJECT
public:
    ToolPaletteSeparator(Qt::Orientation orientation, QWidget* parent);
    Qt::Orientation orientation() const { return m_orientation; }

public slots:
    void setOrientation(Qt::Orientation orientation);

private:
    Qt::Orientation m_orientation;
};

class ToolPaletteItem : public QWidgetItem {
public:
    ToolPaletteItem(QWidget* widget, QAction* action) : QWidgetItem(widget), action(action) {}
    bool isEmpty() const override;
    QAction* action;
};

class ToolPaletteButtonItem : public ToolPaletteItem {
public:
    ToolPaletteButtonItem(ToolPalette* palette, QAction* action);
    ~ToolPaletteButtonItem() override;
};

class ToolPaletteWidgetItem : public ToolPaletteItem {
public:
    ToolPaletteWidgetItem(ToolPalette* palette, QAction* action);
    ~ToolPaletteWidgetItem() override;
    bool released = false; // the widget went back to its action
};

class ToolPaletteSeparatorItem : public ToolPaletteItem {
public:
    ToolPaletteSeparatorItem(ToolPalette* palette, QAction* action);
    ~ToolPaletteSeparatorItem() override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;

private:
    int extent() const;
    QWidget* separator() const { return const_cast<ToolPaletteSeparatorItem*>(this)->widget(); }
};

class ToolPaletteLayout : public QLayout {
    Q_OBJECT
public:
    explicit ToolPaletteLayout(ToolPalette* palette);
    ~ToolPaletteLayout() override;

    void insertAction(int index, QAction* action);
    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation) { m_orientation = orientation; }
    bool isMovable() const { return m_movable; }
    void setMovable(bool movable) { m_movable = movable; }
    QSize iconSize() const { return m_iconSize; }
    void setIconSize(QSize size) { m_iconSize = size; }
    // Whether the drag handle is shown (movable and handles enabled).
    bool showsHandle() const;
    int handleExtent() const;
    QPoint* pressPos = nullptr; // global position of a pending handle drag

    void invalidate() override;
    void addItem(QLayoutItem* item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;

    struct Geom {
        QSize hint, max, min;
        bool expanding = false;
    };
    const QVector<Geom>& records() const { return m_geomArray; }

private:
    void updateGeomArray() const;

    QList<ToolPaletteItem*> m_items;
    Qt::Orientation m_orientation = Qt::Vertical;
    bool m_movable = true;
    mutable bool m_dirty = true;
    mutable QSize m_minSize{-1, -1}, m_hintSize{-1, -1}, m_maxSize{-1, -1};
    QSize m_iconSize{-1, -1};
    mutable QVector<Geom> m_geomArray;
};

} // namespace Veltrin::GUI
