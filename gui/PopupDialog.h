#pragma once
// A light-weight popup: a frameless tool window with dialog-like results that
// closes (accepts) when it loses the activation, unless the newly active
// window belongs to it or is named exempt ("IgnoreWidget", "IgnoreAll").
#include <QWidget>

namespace Veltrin::GUI {

class PopupDialog : public QWidget {
    Q_OBJECT
public:
    // mode 1: the popup can be dragged by its body.
    explicit PopupDialog(QWidget* parent = nullptr, int mode = 0);
    ~PopupDialog() override;

    virtual void done(int result);
    virtual void accept();
    virtual void reject();

    int result() const { return m_result; }
    bool isFinished() const { return m_finished; }
    void SetMovable(bool movable) { m_movable = movable; }
    // A deactivation closes the popup 16 ms later instead of at once.
    void SetDeferredDeactivation() { m_deferred = true; }
    bool NoDeactivationPending() const { return m_deactivationTimer == 0; }

    // Moves the widget to the point, shows, raises and activates it.
    static void showAt(QWidget* widget, const QPoint& globalPos);
    // Where the widget should open at a point so that it stays 2 px inside the
    // available area of the point's screen; the null rectangle for no widget.
    static QRect fitToScreen(const QPoint& globalPos, QWidget* widget);

signals:
    void finished(int result);
    void accepted();
    void rejected();
    void leave();

public slots:
    void Activate();
    void SetIgnoreKeyboard() { m_ignoreKeyboard = true; }
    void SetEnabledKeyboard() { m_ignoreKeyboard = false; }
    void TryDeactivate();

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PopupDialog* popupAncestor() const;
    void closeNow();

    int m_result = 0;
    bool m_finished = false;
    bool m_ignoreKeyboard = false;
    bool m_deferred = false;
    int m_deactivationTimer = 0;
    bool m_movable = false;
    bool m_dragging = false;
    QPoint m_dragAnchor;
    QPoint m_pressOffset;
    bool m_bodyDrag;
};

// Turns Return, Enter, Escape, hiding and deactivation of a context panel into
// one signal accept(bool): true keeps the edited values, false cancels.
class ContextUiEvent : public QObject {
    Q_OBJECT
public:
    explicit ContextUiEvent(QObject* parent = nullptr) : QObject(parent) {}

    bool decided = false; // the owner clears it each time it shows the panel
    bool movable = false;

signals:
    void accept(bool keep);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void decide(bool keep);
    bool m_dragging = false;
    QPoint m_anchor;
};

} // namespace Veltrin::GUI
