#pragma once
// A titled panel whose header line (bold title, expander button) expands and
// collapses its body, animating its own fixed height. A widget made a child of
// the box becomes its content.
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace Veltrin::GUI {

class RollupHeaderWidget : public QWidget {
    Q_OBJECT
public:
    explicit RollupHeaderWidget(QWidget* parent = nullptr);
    void applyThemePalette();

protected:
    bool event(QEvent* event) override;
};

// Drives the height of its parent rollup box while it runs.
class cAnimationHelper : public QVariantAnimation {
public:
    explicit cAnimationHelper(QObject* parent) : QVariantAnimation(parent) {}

protected:
    void updateCurrentValue(const QVariant& value) override;
};

class RollupBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit RollupBox(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    bool isExpanded() const { return m_expanded; }
    void addContentsMargins(int left, int top, int right, int bottom);
    // Replaces the content (the old one is deleted later when asked).
    void setContentWidget(QWidget* widget, bool deleteOld = true);
    QWidget* content() const { return m_content; }

    int collapsedHeight() const;
    int expandedHeight() const;
    // Sets the box's fixed height (and its native window's limits, when it has one).
    void applyHeight(int height);

    RollupHeaderWidget* header() const { return m_header; }
    QWidget* body() const { return m_body; }
    QToolButton* expanderButton() const { return m_expanderButton; }
    QToolButton* menuButton() const { return m_menuButton; }
    QCheckBox* checkBox() const { return m_checkBox; }
    QVariantAnimation* animation() const { return m_animation; }

signals:
    void CheckClicked(bool flag);
    void expandChanged(bool val, bool animate);
    void expandClicked(bool val);

public slots:
    void doExpand(bool val, bool animate);
    void doExpand(bool val) { doExpand(val, true); }
    void doRollup(bool val, bool animate) { doExpand(!val, animate); }
    void doRollup(bool val) { doExpand(!val, true); }
    void setChecked(bool checked);

private slots:
    void OnExpandToggled(bool val);

protected:
    bool event(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeContent();

    cAnimationHelper* m_animation;
    QLabel* m_title = nullptr;
    QToolButton* m_expanderButton = nullptr;
    QToolButton* m_menuButton = nullptr;
    RollupHeaderWidget* m_header = nullptr;
    QHBoxLayout* m_headerLayout = nullptr;
    QWidget* m_body = nullptr;
    QPointer<QWidget> m_content;
    QCheckBox* m_checkBox = nullptr;
    bool m_expanded = false;
    bool m_busy = true;
};

} // namespace Veltrin::GUI
