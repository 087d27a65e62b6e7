#pragma once
// The frameless, theme-painted dialog every dialog of the system derives from:
// a rounded body with a title band (icon, title, title-bar buttons), moved by
// dragging its body, optionally resized from its edges, with a soft shadow
// painted by a separate transparent window that is the dialog's Qt parent.
#include <QDialog>
#include <QIcon>

class QMenu;
class QToolButton;
class QVBoxLayout;

namespace Veltrin::GUI {

class ShadowDialogWidget;

class FileOptionsDialog : public QDialog {
    Q_OBJECT
public:
    enum TitleFlag : unsigned {
        Movable = 0x01,
        Resizable = 0x02,
        ShowIcon = 0x04,
        ShowTitle = 0x08,
        CloseButton = 0x10,
        TitleBar = 0x20, // marks a layout under a title band (addTitleBarMargin)
        MaximizeButton = 0x40,
        MenuButton = 0x80,
    };
    enum FrameZone { None, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

    FileOptionsDialog(QWidget* parent, unsigned titleFlags, Qt::WindowFlags flags = {});
    ~FileOptionsDialog() override;

    // Adds the unscaled 27-px title band to the top margin of a form's layout.
    static void addTitleBarMargin(QLayout* layout, unsigned titleFlags);

    void setMenu(QMenu* menu);
    unsigned titleFlags() const { return m_flags; }
    // The shadow window, or null once it is no longer the Qt parent.
    ShadowDialogWidget* shadowWindow() const;
    QToolButton* closeButton() const { return m_closeButton; }
    QToolButton* maximizeButton() const { return m_maximizeButton; }
    QToolButton* menuButton() const { return m_menuButton; }
    bool isMaximized() const { return m_maximized; }
    FrameZone frameZone() const { return FrameZone(m_zone); }

    // Lengths of the title band at the current interface scale.
    static int titleBandHeight();
    static int cornerRadius();

    // Finds the frame zone under a point (dialog coordinates), sets the
    // matching cursor and returns whether a zone was hit.
    bool hitTestFrame(const QPoint& pos);
    // Moves the dragged edge(s) of the current zone to a new global pointer position.
    void resizeByEdge(const QPoint& globalPos);

public slots:
    void maximizeWindow();
    void closeWindow();
    void buttonMenuClick();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeShadow(const QRect& dialogRect);
    void placeTitleButtons();

    QPoint m_dragOffset;
    QToolButton* m_maximizeButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    QToolButton* m_menuButton = nullptr;
    QIcon m_icon;
    bool m_maximized = false;
    QRect m_normalRect{0, 0, -1, -1};
    QPoint m_normalTopLeft;
    int m_zone = None;
    bool m_resizing = false;
    QPoint m_lastGlobal;
    unsigned m_flags;
    bool m_scaled = false; // the form has taken the interface scale
};

// The base with one content area, for ad-hoc questions; centred on its parent.
class RoundedShadowdedDialog : public FileOptionsDialog {
    Q_OBJECT
public:
    explicit RoundedShadowdedDialog(QWidget* parent);
    void setContentLayout(QLayout* layout);
    QWidget* contentWidget() const { return m_content; }

private:
    QVBoxLayout* m_layout;
    QWidget* m_content;
};

} // namespace Veltrin::GUI
