#pragma once
// The context panel: a small popup at the mouse cursor that mirrors the
// current tool's option controls (a right click on the image opens it).
// Its controls drive the window's own controls at once; Escape puts them
// back as they were when the panel opened, Return (or a click outside)
// keeps them, "Default" brings the tool's default values. The panel answers
// once and is deleted; the next opening builds a fresh one.
// PluginUI::MakeContextUI, ExecContextUI, ResetContextUI and AcceptContextUI
// are make(), exec(), reset() and accept() of the window's one ContextPanel.
#include "product/window/parts/ToolTable.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QVector>

#include <functional>

class QPushButton;

namespace Veltrin::GUI {
class ContextUiEvent;
}

class ContextPanel : public QObject {
    Q_OBJECT
public:
    // view: the image window, the panel's parent. onToolValueChanged: the
    // window's PluginUI::OnToolValueChanged.
    ContextPanel(QWidget* view, ToolTable& tools, std::function<void()> onToolValueChanged);
    ~ContextPanel() override;

    // The panel of the checked tool, built when none exists; null when no
    // tool is checked or it has no option controls.
    QWidget* make();
    // Builds (when needed) and shows the panel at the cursor, inside the
    // available geometry of the cursor's screen.
    void exec(QPoint cursor);
    QWidget* panel() const { return panel_; }
    QPushButton* defaultButton() const { return defaultButton_; }
    // The panel's own control for each bound control (null for a separator).
    const QVector<QWidget*>& controls() const { return controls_; }

    // Where a panel of that size goes for a cursor position: the point up
    // and left by 2 pixels, moved left or up (never right or down) so the
    // panel ends inside the available area.
    static QPoint placement(QPoint cursor, QSize size, const QRect& available);

public slots:
    void reset();
    void accept(bool accepted);

private:
    void pushValue(QWidget* control, const QVariant& value);

    QWidget* view_;
    ToolTable& tools_;
    std::function<void()> onToolValueChanged_;
    QPointer<QWidget> panel_;
    QPointer<Veltrin::GUI::ContextUiEvent> popup_;
    QVector<QWidget*> sources_;
    QVector<QWidget*> controls_;
    QVector<QVariant> initialValues_;
    QPushButton* defaultButton_ = nullptr; // the panel's, null without one
    QList<QMetaObject::Connection> connections_;
};
