/*
 * Shows or hides the body by changing one thing, the box's fixed height, between the header alone
 * and header plus content. Header clicks and the expander button lead to OnExpandToggled() and on
 * to doExpand(), which sets the height at once or lets the animation step it through
 * applyHeight(). The change resizes the body, and the event filter answers that by fitting the
 * content into it. Content comes in through setContentWidget(), directly or for a new child caught
 * by childEvent(). m_busy marks the box's own changes, so that they are not taken for outside
 * ones.
 */
#include "gui/RollupBox.h"

#include "style/StyleServices.h"

#include <QCheckBox>
#include <QChildEvent>
#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace Veltrin::GUI {

namespace {

// Sets busy for a scope, restoring the previous state.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy), m_was(busy) { busy = true; }
    // Restoring rather than clearing keeps the flag set when placeContent() returns inside
    // setContentWidget().
    ~BusyScope() { m_busy = m_was; }

private:
    bool& m_busy;
    bool m_was;
};

} // namespace

RollupHeaderWidget::RollupHeaderWidget(QWidget* parent) : QWidget(parent) { applyThemePalette(); }

void RollupHeaderWidget::applyThemePalette()
{
    QPalette p = palette();
    const QColor window = Style::extendedColor(Style::ExtendedRole::RollupHeaderColor, p.color(QPalette::Window));
    const QColor text = Style::extendedColor(Style::ExtendedRole::RollupHeaderTextColor, QColor());
    // Setting the three groups alike keeps the header's colours when its window is inactive or it
    // is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Window, window);
    }
    setPalette(p);
}

bool RollupHeaderWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        applyThemePalette();
    return QWidget::event(event);
}

void cAnimationHelper::updateCurrentValue(const QVariant& value)
{
    // Qt also calls this when the start or end value is set on a stopped animation, which must not
    // move the box.
    if (state() != Running)
        return;
    if (auto* box = qobject_cast<RollupBox*>(parent()))
        box->applyHeight(value.toInt());
}

RollupBox::RollupBox(QWidget* parent) : QWidget(parent), m_animation(new cAnimationHelper(this))
{
    m_animation->setEasingCurve(QEasingCurve::InQuint);
    m_animation->setDuration(250);
    m_title = new QLabel(this);
    QFont bold = m_title->font();
    bold.setWeight(75);
    m_title->setFont(bold);
    m_expanderButton = new QToolButton(this);
    m_expanderButton->setCheckable(true);
    m_expanderButton->setChecked(m_expanded);
    m_expanderButton->setFocusPolicy(Qt::NoFocus);
    Style::setButtonIcon(m_expanderButton, QStringLiteral("Docking/expander"), QStringLiteral("None"));
    connect(m_expanderButton, &QToolButton::toggled, this, &RollupBox::OnExpandToggled);
    m_menuButton = new QToolButton(this);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    Style::setButtonIcon(m_menuButton, QStringLiteral("Docking/menu_c"), QStringLiteral("None"));
    m_menuButton->hide();
    m_header = new RollupHeaderWidget(this);
    m_header->setObjectName(QStringLiteral("__RollupHeader__"));
    m_header->setFixedHeight(18);
    m_header->setAutoFillBackground(true);
    m_header->installEventFilter(this);
    m_body = new QWidget(this);
    m_body->setContentsMargins(4, 4, 4, 4);
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_body->setFocusPolicy(Qt::NoFocus);
    m_body->installEventFilter(this);
    m_checkBox = new QCheckBox(this);
    m_checkBox->setChecked(true);
    m_checkBox->hide();
    // clicked comes from the user's action, so setChecked() called by code emits no CheckClicked.
    connect(m_checkBox, &QCheckBox::clicked, this, [this](bool checked) {
        setChecked(checked);
        emit CheckClicked(checked);
    });

    m_headerLayout = new QHBoxLayout(m_header);
    m_headerLayout->setContentsMargins(10, 0, 10, 0);
    m_headerLayout->setSpacing(10);
    m_headerLayout->addWidget(m_checkBox);
    m_headerLayout->addWidget(m_title);
    m_headerLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Preferred));
    m_headerLayout->addWidget(m_menuButton);
    m_headerLayout->addWidget(m_expanderButton);
    Style::scaleLayout(m_headerLayout, Style::styleScale());
    Style::scaleWidgetToStyle(m_header, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    if (Style::isModernStyle()) {
        auto* line = new QFrame(this);
        line->setFrameStyle(int(QFrame::HLine) | int(QFrame::Plain));
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        line->setFixedHeight(1);
        layout->addWidget(line);
    }
    layout->addWidget(m_body);
    Style::setIgnoreScale(this, true, false);
    applyHeight(collapsedHeight());
    // m_busy has been true so far, which keeps childEvent() from adopting the box's own widgets as
    // content.
    m_busy = false;
}

QString RollupBox::text() const { return m_title->text(); }

void RollupBox::setText(const QString& text) { m_title->setText(text); }

void RollupBox::addContentsMargins(int left, int top, int right, int bottom)
{
    const QMargins m = m_headerLayout->contentsMargins();
    m_headerLayout->setContentsMargins(m.left() + left, m.top() + top, m.right() + right, m.bottom() + bottom);
}

int RollupBox::collapsedHeight() const { return m_header->minimumHeight(); }

// An explicit minimum height wins over the size hint: with an unscaled header of 18, a content
// minimum of 100 and margins of 4 and 4 the result is 126. Without content it is the header alone.
int RollupBox::expandedHeight() const
{
    int h = m_header->minimumHeight();
    if (m_content) {
        const int content =
            m_content->minimumHeight() > 0 ? m_content->minimumHeight() : m_content->sizeHint().height();
        const QMargins m = m_body->contentsMargins();
        h += content + m.top() + m.bottom();
    }
    return h;
}

void RollupBox::applyHeight(int height)
{
    setFixedHeight(height);
    if (QWindow* native = windowHandle()) {
        native->setMinimumHeight(0);
        native->setMaximumHeight(height);
    }
}

void RollupBox::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
    m_body->setEnabled(checked);
}

void RollupBox::doExpand(bool val, bool animate)
{
    const bool changed = val != m_expanded;
    m_expanded = val;
    // Bringing the button in line with the state must not emit toggled.
    const bool was = m_expanderButton->blockSignals(true);
    m_expanderButton->setChecked(val);
    m_expanderButton->blockSignals(was);
    QWidget* navigator = findChild<QWidget*>(QStringLiteral("mainNavigator"));
    if (!val && navigator) {
        navigator->hide();
        qWarning("mainNavigator hided\n");
    }
    m_animation->stop();
    const int from = val ? collapsedHeight() : expandedHeight();
    const int to = val ? expandedHeight() : collapsedHeight();
    // The navigator's view is expensive to re-lay out on every step.
    const bool animated = animate && changed && !navigator;
    // A call that repeats the current state takes the direct branch, which refits the box to its
    // content.
    if (animated) {
        m_animation->setStartValue(from);
        m_animation->setEndValue(to);
        m_animation->start();
    } else {
        applyHeight(to);
        if (val && navigator) {
            navigator->show();
            qWarning("mainNavigator showed\n");
        }
    }
    // Sent on every call, changed or not; when animated it arrives as the animation starts, not at
    // its end.
    emit expandChanged(val, animated);
}

void RollupBox::OnExpandToggled(bool val)
{
    if (val == m_expanded)
        return;
    // expandClicked marks a user's action and precedes the expandChanged sent by doExpand().
    emit expandClicked(val);
    doExpand(val, true);
}

void RollupBox::placeContent()
{
    // Setting the geometry sends the content a Resize, which eventFilter() would otherwise answer
    // with applyHeight().
    BusyScope busy(m_busy);
    if (m_content)
        m_content->setGeometry(m_body->contentsRect());
}

// With deleteOld false the old widget is left hidden and without a parent, for the caller to own.
void RollupBox::setContentWidget(QWidget* widget, bool deleteOld)
{
    BusyScope busy(m_busy);
    if (m_content && m_content != widget) {
        m_content->removeEventFilter(this);
        m_content->hide();
        m_content->setParent(nullptr);
        if (deleteOld)
            m_content->deleteLater();
    }
    m_content = widget;
    if (!widget)
        return;
    widget->setParent(m_body);
    widget->show();
    widget->installEventFilter(this);
    // If the height already fits, no Resize of the body will follow and the content is placed
    // here; otherwise the height change brings it about. A collapsed box leaves the placing to the
    // expansion.
    if (m_expanded) {
        if (height() == expandedHeight())
            placeContent();
        else
            applyHeight(expandedHeight());
    }
}

void RollupBox::childEvent(QChildEvent* event)
{
    if (event->type() == QEvent::ChildAdded && !m_busy && event->child()->isWidgetType()) {
        // The child is still being constructed: adopt it once its construction is done.
        QPointer<QWidget> child = static_cast<QWidget*>(event->child());
        QTimer::singleShot(0, this, [this, child] {
            // By now the child may be deleted, moved elsewhere, or already in the body through
            // setContentWidget(); then it is left alone.
            if (child && child->parent() == this)
                setContentWidget(child, true);
        });
        return;
    }
    QWidget::childEvent(event);
}

bool RollupBox::event(QEvent* event)
{
    // m_body is null for events during early construction. The size hints are dropped first
    // because expandedHeight() may read them.
    if (event->type() == QEvent::StyleChange && m_body) {
        for (QWidget* child : m_body->findChildren<QWidget*>())
            child->updateGeometry();
        m_body->updateGeometry();
        applyHeight(m_expanded ? expandedHeight() : collapsedHeight());
        if (m_content)
            m_content->update();
    }
    return QWidget::event(event);
}

bool RollupBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_header->isEnabled()) {
            OnExpandToggled(!m_expanded);
            return true;
        }
    } else if (event->type() == QEvent::Resize && m_expanded) {
        const bool running = m_animation->state() == QAbstractAnimation::Running;
        if (watched == m_body && m_content) {
            // While expanding, the content is fitted only if the animation still aims at the full
            // height; a content size changed on the way makes the two differ.
            if (!running || m_animation->endValue().toInt() == expandedHeight())
                placeContent();
            return true;
        }
        // The content has changed its own size, so the box follows: a minimum height raised from
        // 100 to 150 takes it from 126 to 176.
        if (watched == m_content.data() && !m_busy && !running)
            applyHeight(expandedHeight());
    }
    return false;
}

} // namespace Veltrin::GUI
