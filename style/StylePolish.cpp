// Widget polish, the busy-bar animation timer and the global slider mode:
// with Control held over a spin box's text field, dragging the mouse
// horizontally steps the value by one step per pixel.
#include "style/RoundEventPos.h"
#include "style/ApplicationStyle.h"
#include "style/ClassicPainting.h"
#include "style/StyleIcons.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"
#include "style/WidgetScaling.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <memory>

namespace Veltrin::Style {

namespace {

// The global slider mode, shared by all theme objects (one is installed at a time).
struct SliderMode {
    std::unique_ptr<QCursor> sliderModeCursor; // the slider cursor (pointing hand until the image is built)
    // The styleScale() the slider cursor was built for; another scale makes prepareCursors build
    // it anew.
    double sliderModeCursorScale = 0;
    std::unique_ptr<QCursor> textModeCursor;
    // Control was last seen held over a text field. It decides the cursor, and a press begins a
    // slider drag only while it is set.
    bool sliderModeActive = false;
    // The left button went down in a text field and has not been released.
    bool sliderModePressed = false;
    QPointer<QAbstractSpinBox> sliderModeTarget; // guarded: the spin box may go away during a drag
    // The x of the press or of the last move; the next move steps by the difference from it.
    int sliderModeLastX = 0;
    bool cleanupRegistered = false;
};

// The cursors are held by pointer, so this static can be created empty and emptied again while it
// lives on itself.
SliderMode& sliderMode()
{
    static SliderMode mode;
    return mode;
}

// Cursors hold pixmaps, which must not outlive the application object.
void dropSliderModeCursors()
{
    SliderMode& m = sliderMode();
    m.sliderModeCursor.reset();
    m.textModeCursor.reset();
    m.sliderModeTarget = nullptr;
    m.sliderModeActive = m.sliderModePressed = false;
    // Qt runs a post routine once, so a later application object in the same process has to
    // register it again.
    m.cleanupRegistered = false;
}

// The event filter calls this before it touches the mode, and so may dereference both cursor
// pointers.
void prepareCursors()
{
    SliderMode& m = sliderMode();
    if (!m.cleanupRegistered) {
        qAddPostRoutine(dropSliderModeCursors);
        m.cleanupRegistered = true;
    }
    if (!m.sliderModeCursor)
        m.sliderModeCursor = std::make_unique<QCursor>(Qt::PointingHandCursor);
    if (!m.textModeCursor)
        m.textModeCursor = std::make_unique<QCursor>(Qt::IBeamCursor);
    const double scale = styleScale();
    // A cursor made from a standard shape has no pixmap, so the image is built on the first call,
    // and again after a scale change. As long as no pixmap results, each call tries again.
    if (m.sliderModeCursor->pixmap().isNull() || m.sliderModeCursorScale != scale) {
        *m.sliderModeCursor = cursor("slider_cursor.svg", 18, 6);
        m.sliderModeCursorScale = scale;
    }
}

// A spin box takes part unless its property says otherwise, as an unset property reads as false.
// Null gives false, so callers can pass the result of a failed cast.
bool takesPartInSliderMode(const QAbstractSpinBox* spin)
{
    return spin && !spin->property("GlobalSliderModeDisable").toBool();
}

QLineEdit* lineEditOf(QAbstractSpinBox* spin)
{
    return spin ? spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

// The widget must not be null. Classes tested by name need no header here. polish() passes true
// and unpolish() false for the tool buttons, which therefore keep WA_Hover when the style is taken
// away.
bool isHoverClass(const QWidget* w, bool withToolButton)
{
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QGroupBox*>(w) ||
        qobject_cast<const QSplitterHandle*>(w) || qobject_cast<const QTabBar*>(w) ||
        qobject_cast<const QScrollBar*>(w) || qobject_cast<const QSlider*>(w) || qobject_cast<const QSizeGrip*>(w) ||
        qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return true;
    if (withToolButton && qobject_cast<const QToolButton*>(w))
        return true;
    return w->inherits("QWorkspaceTitleBar") || w->inherits("QDockSeparator") ||
           w->inherits("QDockWidgetSeparator") || w->inherits("Q3DockWindowResizeHandle");
}

void VeltrinStyle::polish(QWidget* widget)
{
    QCommonStyle::polish(widget);
    if (!widget)
        return;
    const QString shape = widgetShape(widget);
    if (shape == QLatin1String("TopBar")) {
        widget->setContentsMargins(0, 0, 0, 0);
        if (auto* frame = qobject_cast<QFrame*>(widget))
            frame->setFrameStyle(int(QFrame::NoFrame) | int(QFrame::Plain));
        QPalette pal = widget->palette();
        const QColor background =
            extendedPalette()->color(ExtendedRole::TopBarBackground, pal.color(QPalette::Window));
        // All three groups are set, or the bar would change colour when its window loses focus or
        // is disabled.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Window, background);
            pal.setColor(group, QPalette::WindowText, Qt::white);
        }
        widget->setPalette(pal);
        // A child widget does not fill its background by itself; without this the Window colour
        // set above would not show.
        widget->setAutoFillBackground(true);
    }
    polishButtonIcon(widget);
    if (isHoverClass(widget, true))
        widget->setAttribute(Qt::WA_Hover);
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget) ||
        qobject_cast<QToolBar*>(widget->parentWidget()))
        widget->setBackgroundRole(QPalette::Window);
    // unpolish() undoes this with `false`; the two calls have to stay paired, or this style would
    // go on filtering events of widgets it no longer draws.
    watchWidget(widget, true);
    // As under the Modern themes: a window built after the theme was set
    // takes the interface scale as a whole, each widget as it is polished.
    scalePolishedWidget(widget);
}

// Works from dynamic properties, so they have to be set before the widget is polished. An icon the
// button already has is kept.
void VeltrinStyle::polishButtonIcon(QWidget* widget)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button)
        return;
    const QString name = button->property("veltrinIcon").toString();
    if (name.isEmpty())
        return;
    const QSize wanted = button->property("veltrinIconSize").toSize();
    if (button->icon().isNull())
        button->setIcon(icon(name, wanted.isValid() ? wanted : QSize(-1, -1)));
    // Only shaped buttons get an icon size. A wanted size of 0 x 0 is valid but not positive, so
    // the icon's own size is used: actualSize never exceeds the 512 asked for, and a 32 x 32
    // pixmap gives 32 x 32.
    if (!button->icon().isNull() && !widgetShape(widget).isEmpty())
        button->setIconSize(wanted.width() > 0 && wanted.height() > 0
                                ? wanted
                                : button->icon().actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off));
}

void VeltrinStyle::watchWidget(QWidget* widget, bool watch)
{
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        if (watch) {
            bar->installEventFilter(this);
            // A bar already on screen when the theme changes keeps animating.
            if (bar->isVisible() && !m_animatedBars.contains(bar)) {
                QShowEvent show;
                eventFilter(bar, &show);
            }
        } else {
            bar->removeEventFilter(this);
            // Runs the filter's own hide path, which takes the bar off the list and stops the
            // timer if it was the last one.
            QHideEvent hide;
            eventFilter(bar, &hide);
        }
    }
    // The global slider mode watches spin boxes and their text fields.
    QWidget* targets[2] = {nullptr, nullptr};
    // The spin box is watched for the Control key, its text field for the mouse. A field polished
    // by itself comes in through the second branch; Qt keeps a filter only once per object, so
    // meeting both branches does no harm.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        targets[0] = spin;
        targets[1] = lineEditOf(spin);
    } else if (qobject_cast<QLineEdit*>(widget) && qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) {
        targets[0] = widget;
    }
    for (QWidget* target : targets) {
        if (!target)
            continue;
        if (watch)
            target->installEventFilter(this);
        else
            target->removeEventFilter(this);
    }
}

void VeltrinStyle::unpolish(QWidget* widget)
{
    if (!widget)
        return;
    if (isHoverClass(widget, false))
        widget->setAttribute(Qt::WA_Hover, false);
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBox*>(widget) || qobject_cast<QToolBar*>(widget) ||
        qobject_cast<QToolBar*>(widget->parentWidget()))
        widget->setBackgroundRole(QPalette::Button);
    watchWidget(widget, false);
    QCommonStyle::unpolish(widget);
}

void VeltrinStyle::polish(QApplication* app)
{
    scaleApplicationFont(app);
    QCommonStyle::polish(app);
}

void VeltrinStyle::unpolish(QApplication* app) { QCommonStyle::unpolish(app); }

void VeltrinStyle::polish(QPalette& palette) { QCommonStyle::polish(palette); }

// Returns true only for moves during a slider drag, which keeps them from selecting text in the
// field. Every other event goes on to its widget.
bool VeltrinStyle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto* bar = qobject_cast<QProgressBar*>(watched)) {
            m_animatedBars.append(bar);
            // Only the first bar starts the clock and the timer; bars shown later join the running
            // count and move in step with it.
            if (m_animatedBars.size() == 1) {
                m_animationStartTime.start();
                m_animationStep = 0;
                m_animationTimerId = startTimer(40, Qt::CoarseTimer);
            }
        }
        return false;
    case QEvent::Hide:
    case QEvent::Destroy:
        // Spin boxes and text fields are hidden too; they are not in the list, so nothing is
        // removed for them. Null entries are dropped as well, so that bars already deleted do not
        // keep the timer running.
        if (!m_animatedBars.isEmpty()) {
            m_animatedBars.removeAll(static_cast<QProgressBar*>(watched));
            m_animatedBars.removeAll(nullptr);
            if (m_animatedBars.isEmpty() && m_animationTimerId) {
                killTimer(m_animationTimerId);
                m_animationTimerId = 0;
            }
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: break;
    default: return false;
    }

    prepareCursors();
    SliderMode& m = sliderMode();
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys count only when they arrive at the spin box. For one seen at the text field this
        // cast gives null and the test below ends it.
        auto* spin = qobject_cast<QAbstractSpinBox*>(watched);
        QLineEdit* edit = lineEditOf(spin);
        if (key->isAutoRepeat() || key->key() != Qt::Key_Control || !takesPartInSliderMode(spin) || !edit)
            return false;
        // Control pressed with the pointer elsewhere must not change the mode; Enter picks it up
        // when the pointer arrives.
        if (!edit->rect().contains(edit->mapFromGlobal(QCursor::pos())))
            return false;
        m.sliderModeActive = type == QEvent::KeyPress;
        // During a drag the cursor stays as it is, even if Control is let go.
        if (!m.sliderModeTarget)
            edit->setCursor(m.sliderModeActive ? *m.sliderModeCursor : *m.textModeCursor);
        return false;
    }

    // From here only mouse events of the text field count; those of the spin box itself give a
    // null `edit` and leave.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* spin = edit ? qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) : nullptr;
    if (!takesPartInSliderMode(spin))
        return false;
    switch (type) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m.sliderModePressed = true;
        // Without Control no target is set, and the drag remains an ordinary text selection. The
        // press reaches the field in both cases.
        if (m.sliderModeActive) {
            m.sliderModeTarget = spin;
            m.sliderModeLastX = RoundEventPos(mouse).x();
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m.sliderModePressed = false;
        m.sliderModeTarget = nullptr;
        // With Control still held the slider cursor stays, ready for the next drag.
        if (!m.sliderModeActive)
            edit->setCursor(*m.textModeCursor);
        return false;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // With no button down, the modifiers of the move itself correct the mode. This catches
        // Control changes whose key event never came to the spin box, such as when another widget
        // has the focus.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            const bool active = mouse->modifiers() & Qt::ControlModifier;
            if (active != m.sliderModeActive) {
                m.sliderModeActive = active;
                edit->setCursor(active ? *m.sliderModeCursor : *m.textModeCursor);
            }
            return false;
        }
        if (!m.sliderModePressed)
            return false;
        // Null when the drag began without Control, or when the spin box was deleted meanwhile.
        if (!m.sliderModeTarget)
            return false;
        const int x = RoundEventPos(mouse).x();
        if (x != m.sliderModeLastX) {
            // A copy, because code run by stepBy may clear or replace the shared target.
            QPointer<QAbstractSpinBox> target = m.sliderModeTarget;
            const int delta = x - m.sliderModeLastX;
            // Stored before stepBy, so a move handled while a value handler still runs does not
            // count the same pixels twice. From x 40, a move to 47 steps by 7 and one back to 45
            // by -2.
            m.sliderModeLastX = x;
            target->stepBy(delta);
            // A value handler may delete the spin box; the drag then ends.
            if (!target) {
                m.sliderModeTarget = nullptr;
                m.sliderModePressed = false;
            }
        }
        return true;
    }
    case QEvent::Enter:
        // Control may have been pressed before the pointer came in, so the keyboard is asked
        // directly.
        if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
            m.sliderModeActive = true;
            if (!m.sliderModeTarget)
                edit->setCursor(*m.sliderModeCursor);
        }
        return false;
    case QEvent::Leave:
        if (m.sliderModeActive) {
            m.sliderModeActive = false;
            if (!m.sliderModeTarget)
                edit->setCursor(*m.textModeCursor);
        }
        return false;
    default: return false;
    }
}

void VeltrinStyle::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_animationTimerId) {
        // Taken from the clock, not counted per tick, so late ticks skip steps and the speed stays
        // the same: after 1000 ms the step is 25.
        m_animationStep = int(m_animationStartTime.elapsed() / 40);
        m_animatedBars.removeAll(nullptr);
        // Bars with a real range stay listed but are not repainted. The range is read on each
        // tick, so a bar that turns busy later starts to move without being registered again.
        for (QProgressBar* bar : qAsConst(m_animatedBars))
            if (bar && bar->minimum() == 0 && bar->maximum() == 0)
                bar->update();
    }
    event->ignore();
}

} // namespace Veltrin::Style
