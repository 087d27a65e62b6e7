/*
 * Runs a dialog without a window-system frame, so painting, moving, resizing, maximizing and
 * placement are done here. The constructor makes a shadow window the dialog's parent, and
 * moveEvent, resizeEvent and showEvent keep the two aligned through placeShadow. Hover events and
 * left presses go through hitTestFrame, which records the zone under the pointer. A press on a
 * zone starts a resize that resizeByEdge carries on at each mouse move until the release; a press
 * elsewhere starts a move. Layouts are built at scale 1 and enlarged once at Polish, while painted
 * lengths take the scale at each call.
 */
#include "gui/FileOptionsDialog.h"

#include "gui/ShadowDialogWidget.h"
#include "kernel/ProductIdentity.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QHoverEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace Veltrin::GUI {

namespace {

// Truncates instead of rounding: at scale 1.25 a length of 27 is 33.75 and becomes 33.
int scaled(double v) { return int(v * Style::styleScale()); }

QToolButton* titleButton(QDialog* dialog, const char* iconName)
{
    auto* button = new QToolButton(dialog);
    // A click on a title button leaves the keyboard focus in the form.
    button->setFocusPolicy(Qt::NoFocus);
    Style::setButtonIcon(button, QString::fromLatin1(iconName), QStringLiteral("None"), QSize(16, 16));
    return button;
}

} // namespace

FileOptionsDialog::FileOptionsDialog(QWidget* parent, unsigned titleFlags, Qt::WindowFlags flags)
    : QDialog(new ShadowDialogWidget(parent, nullptr, 4, 3), flags | Qt::Dialog | Qt::FramelessWindowHint),
      m_flags(titleFlags)
{
    // The cast holds because the base was just given a ShadowDialogWidget as parent. Until
    // setDialog has run, shadowWindow() returns null.
    static_cast<ShadowDialogWidget*>(parentWidget())->setDialog(this);
    if (parent) {
        parent->setAutoFillBackground(false);
        parent->update();
    }
    // Makes Qt send hover events without a pressed button; event() needs them to keep the resize
    // cursor current.
    setAttribute(Qt::WA_Hover);
    // Leaves the corners outside the painted rounded path transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    // Keeps the layout off the painted outline. hitTestFrame works on contentsRect(), so the
    // outermost pixel belongs to no zone.
    setContentsMargins(1, 1, 1, 1);
    if (m_flags & CloseButton) {
        m_closeButton = titleButton(this, "skin/top-icon-closew");
        connect(m_closeButton, &QToolButton::clicked, this, &FileOptionsDialog::closeWindow);
    }
    if (m_flags & MenuButton) {
        m_menuButton = titleButton(this, "skin/menuFO");
        m_menuButton->setAutoRaise(true);
        m_menuButton->setVisible(true);
        connect(m_menuButton, &QToolButton::clicked, this, &FileOptionsDialog::buttonMenuClick);
    }
    if (m_flags & MaximizeButton) {
        m_maximizeButton = titleButton(this, "skin/top-icon-maxw");
        connect(m_maximizeButton, &QToolButton::clicked, this, &FileOptionsDialog::maximizeWindow);
    }
    if (m_flags & ShowIcon) {
        // arg() replaces both %1 marks, so size 16 ends in _16x16.png. Spaces are then removed
        // from the whole path, including those of the product name.
        const QString pattern = QStringLiteral(":/appicon/Resources/") + productName() + QStringLiteral("_%1x%1.png");
        // Sizes must be present without gaps from 16 upwards: the first missing file ends the
        // search, and larger ones are not looked at.
        for (int size : {16, 24, 32, 48, 64, 96, 128, 256}) {
            const QString file = pattern.arg(size).remove(QLatin1Char(' '));
            if (!QFile::exists(file))
                break;
            m_icon.addFile(file, QSize(size, size), QIcon::Normal, QIcon::Off);
        }
    }
}

FileOptionsDialog::~FileOptionsDialog()
{
    // When the shadow itself is being destroyed, it deletes this dialog from the QWidget
    // destructor. The qobject_cast in shadowWindow() then fails and this block is skipped.
    if (ShadowDialogWidget* shadow = shadowWindow()) {
        // The shadow outlives the dialog by one turn of the event loop.
        shadow->setDialog(nullptr);
        shadow->hide();
        // The dialog leaves the shadow before the shadow is scheduled for deletion, because a
        // QObject deletes its children. The flags are passed along because setParent() without
        // them would turn the window into a plain child.
        setParent(shadow->parentWidget(), windowFlags());
        // Detached, the shadow is no longer deleted along with its former parent; deleteLater()
        // alone ends it.
        shadow->setParent(nullptr);
        shadow->deleteLater();
    }
}

ShadowDialogWidget* FileOptionsDialog::shadowWindow() const
{
    // The parent counts only while it also points back to this dialog, so the answer becomes null
    // as soon as setDialog(nullptr) has run.
    auto* shadow = qobject_cast<ShadowDialogWidget*>(parentWidget());
    return shadow && shadow->dialog() == this ? shadow : nullptr;
}

void FileOptionsDialog::addTitleBarMargin(QLayout* layout, unsigned titleFlags)
{
    // Movable, Resizable and MenuButton alone reserve no band.
    if (!layout || !(titleFlags & (ShowIcon | ShowTitle | CloseButton | TitleBar | MaximizeButton)))
        return;
    QMargins m = layout->contentsMargins();
    // Adds to the present margin, so a top margin of 9 becomes 36, and a second call would add
    // another 27. The value stays unscaled because the Polish step enlarges the form later.
    m.setTop(m.top() + 27);
    layout->setContentsMargins(m);
}

int FileOptionsDialog::titleBandHeight() { return scaled(27); }

int FileOptionsDialog::cornerRadius() { return qRound(8 * Style::styleScale()); }

void FileOptionsDialog::setMenu(QMenu* menu)
{
    // Without the MenuButton flag the call has no effect. The tool button does not take ownership
    // of the menu, so the caller keeps it alive.
    if (m_menuButton)
        m_menuButton->setMenu(menu);
}

void FileOptionsDialog::paintEvent(QPaintEvent* event)
{
    const int W = width(), H = height(), T = titleBandHeight(), R = cornerRadius();
    QColor body = Style::extendedColor(Style::ExtendedRole::WindowBase, QColor());
    QColor title = body;
    const QColor outline = Style::extendedColor(Style::ExtendedRole::FloatingDockFrameColor, QColor());
    if (Style::isShadowTheme()) {
        title = Style::extendedColor(Style::ExtendedRole::TabBackgroundColor, QColor());
        body = Style::extendedColor(Style::ExtendedRole::TabRealBackgroundColor, QColor());
    }
    // Two stops 0.002 apart turn the gradient into a hard edge at the bottom of the title band.
    // With H = 270 and T = 27 they lie at 0.099 and 0.101, about half a pixel apart. The clamps
    // keep them within 0 to 1 when the dialog is lower than its band.
    const double f = H > 0 ? double(T) / H : 0.0;
    QLinearGradient gradient(0, 0, 0, H);
    gradient.setColorAt(0, title);
    gradient.setColorAt(std::clamp(f - 0.001, 0.0, 1.0), title);
    gradient.setColorAt(std::clamp(f + 0.001, 0.0, 1.0), body);
    gradient.setColorAt(1, body);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    // The half-pixel inset puts the 1 px outline on pixel centres, so it is drawn sharp and stays
    // inside the widget.
    path.addRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), R, R);
    p.fillPath(path, gradient);
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Without an icon this rectangle is only the left margin. At scale 1 the title then starts at
    // x = 7 + 4 = 11; with the icon it starts at 28 + 4 = 32.
    QRect iconRect(0, 0, scaled(8), 0);
    if (m_flags & ShowIcon) {
        const int side = scaled(21);
        iconRect = QRect(scaled(8), (scaled(27) - side) / 2, side, side);
        m_icon.paint(&p, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    if (m_flags & ShowTitle) {
        QFont font = QApplication::font();
        font.setWeight(75);
        p.setFont(font);
        p.setPen(Style::extendedColor(Style::ExtendedRole::WindowTitle, palette().color(QPalette::WindowText)));
        const QFontMetrics fm(font);
        // Keeps as much width free on the right as the icon takes on the left. At W = 400 and
        // scale 1 that leaves 400 - 42 - 8 = 350 px with an icon; longer titles are elided.
        const int room = int(W - 2 * iconRect.width() - scaled(8));
        const QString text = fm.elidedText(windowTitle(), Qt::ElideRight, room);
        p.drawText(iconRect.right() + scaled(4), (T - fm.height()) / 2 + fm.ascent() + 1, text);
        font.setWeight(50);
        p.setFont(font);
    }
    if (m_flags & (ShowIcon | ShowTitle | CloseButton | MaximizeButton)) {
        p.setPen(Style::extendedColor(Style::ExtendedRole::TabBorder, QColor()));
        // The separator fills the last pixel row of the band. Antialiasing is off by now, so it
        // stays one pixel thick.
        p.drawLine(0, T - 1, W - 1, T - 1);
    }
    event->accept();
}

void FileOptionsDialog::placeTitleButtons()
{
    // Buttons fill 24 px slots from the right, and an absent one leaves no gap. At W = 400 and
    // scale 1, close is at 376, maximize at 352 and the menu at 328; without close, maximize moves
    // to 376.
    const int W = width(), side = scaled(16), top = scaled(6);
    if (m_closeButton)
        m_closeButton->setGeometry(W - scaled(24), top, side, side);
    if (m_maximizeButton)
        m_maximizeButton->setGeometry(W - scaled(m_closeButton ? 48 : 24), top, side, side);
    if (m_menuButton) {
        const int present = (m_closeButton ? 1 : 0) + (m_maximizeButton ? 1 : 0);
        m_menuButton->setGeometry(W - scaled(24.0 * (1 + present)), top, side, side);
    }
}

bool FileOptionsDialog::hitTestFrame(const QPoint& pos)
{
    const QRect c = contentsRect();
    // A miss also clears the zone and the resize cursor, so neither survives once the pointer
    // leaves the frame.
    auto miss = [this] {
        setCursor(Qt::ArrowCursor);
        m_zone = None;
        return false;
    };
    if (!c.contains(pos) || !(m_flags & Resizable))
        return miss();
    // Corner squares grow with the interface scale, and the edge strips begin where the corners
    // end. The strips themselves are 10 px deep.
    const int e = qRound(8 * Style::styleScale());
    const int l = c.left(), t = c.top(), r = c.right(), b = c.bottom(), x = pos.x(), y = pos.y();
    auto in = [&](int x0, int x1, int y0, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    struct Zone {
        bool hit;
        FrameZone zone;
        Qt::CursorShape cursor;
    };
    const Zone zones[] = {
        {in(l, l + 9, t + e, b - e), Left, Qt::SizeHorCursor},
        {in(l + e, r - e, t, t + 9), Top, Qt::SizeVerCursor},
        {in(r - 9, r, t + e, b - e), Right, Qt::SizeHorCursor},
        {in(l + e, r - e, b - 9, b), Bottom, Qt::SizeVerCursor},
        {in(l, l + e - 1, t, t + e - 1), TopLeft, Qt::SizeFDiagCursor},
        {in(r - e + 1, r, t, t + e - 1), TopRight, Qt::SizeBDiagCursor},
        {in(l, l + e - 1, b - e + 1, b), BottomLeft, Qt::SizeBDiagCursor},
        {in(r - e + 1, r, b - e + 1, b), BottomRight, Qt::SizeFDiagCursor},
    };
    // The first hit wins, so the order of the table matters where strips cross. At scale 1 the
    // point (l + 8, t + 8) lies in both Left and Top and counts as Left.
    for (const Zone& z : zones) {
        if (!z.hit)
            continue;
        setCursor(z.cursor);
        m_zone = z.zone;
        return true;
    }
    return miss();
}

void FileOptionsDialog::resizeByEdge(const QPoint& globalPos)
{
    const QRect g = geometry();
    const int W = g.width(), H = g.height();
    const int dx = globalPos.x() - m_lastGlobal.x(), dy = globalPos.y() - m_lastGlobal.y();
    const QSize lo = minimumSize(), hi = maximumSize();
    // The upper bound is applied last and wins if the limits contradict each other.
    auto clamp = [](int v, int a, int b) { return std::min(std::max(v, a), b); };
    int left = g.left(), top = g.top(), w = W, h = H, ox = 0, oy = 0;
    const bool leftSide = m_zone == Left || m_zone == TopLeft || m_zone == BottomLeft;
    const bool rightSide = m_zone == Right || m_zone == TopRight || m_zone == BottomRight;
    const bool topSide = m_zone == Top || m_zone == TopLeft || m_zone == TopRight;
    const bool bottomSide = m_zone == Bottom || m_zone == BottomLeft || m_zone == BottomRight;
    if (leftSide) {
        w = clamp(W - dx, lo.width(), hi.width());
        // Shifts the left edge by what the width really changed, which keeps the right edge still.
        // With W = 300, dx = 10 and a minimum of 295, the width is 295, the edge moves by 5, and
        // ox = 300 - 10 - 295 = -5 takes the pointer back to it.
        left = g.left() + W - w;
        ox = W - dx - w;
    } else if (rightSide) {
        w = clamp(W + dx, lo.width(), hi.width());
        ox = w - dx - W;
    }
    if (topSide) {
        h = clamp(H - dy, lo.height(), hi.height());
        top = g.top() + H - h;
        oy = H - dy - h;
    } else if (bottomSide) {
        h = clamp(H + dy, lo.height(), hi.height());
        oy = h - dy - H;
    }
    if (ox != 0 || oy != 0) {
        // The size hit a limit: keep the pointer on the dragged edge.
        m_lastGlobal = globalPos + QPoint(ox, oy);
        // m_lastGlobal is set first, so the mouse move caused by this jump has a delta of zero and
        // does not resize again.
        QCursor::setPos(m_lastGlobal);
    } else {
        m_lastGlobal = globalPos;
    }
    setGeometry(left, top, w, h);
}

void FileOptionsDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The frame is tested afresh here, because the zone it records is the one resizeByEdge uses
    // for the whole drag. A hit takes precedence over moving.
    if (hitTestFrame(event->pos())) {
        m_resizing = true;
        m_lastGlobal = event->globalPos();
    } else if (!m_resizing && (m_flags & Movable)) {
        m_dragOffset = event->pos();
        setCursor(Qt::ArrowCursor);
    }
}

void FileOptionsDialog::mouseMoveEvent(QMouseEvent* event)
{
    if ((m_flags & Resizable) && m_resizing)
        resizeByEdge(event->globalPos());
    else if ((m_flags & Movable) && (event->buttons() & Qt::LeftButton))
        setGeometry(QRect(pos() + event->pos() - m_dragOffset, size()));
}

void FileOptionsDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_resizing = false;
    setCursor(Qt::ArrowCursor);
}

bool FileOptionsDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // Keeps the resize cursor up to date; a running resize keeps its own.
        if (m_resizing)
            return true;
        // Hover events end here and do not reach QDialog::event. The pointer leaving the dialog
        // counts as a miss and restores the arrow.
        return hitTestFrame(static_cast<QHoverEvent*>(event)->pos());
    case QEvent::Polish:
        // The forms are built at scale 1; the title band grows with the
        // interface scale, so the margins below it and the sizes grow too.
        if (!m_scaled) {
            // Set before the call, so a further Polish event cannot scale the form twice.
            m_scaled = true;
            Style::scaleWidgetToStyle(this, true);
        }
        return QDialog::event(event);
    default: return QDialog::event(event);
    }
}

void FileOptionsDialog::maximizeWindow()
{
    if (!m_maximized) {
        // Only the size counts here, stored one less than the real one and corrected on restore:
        // 300 by 200 is kept as 299 by 199. The position is held in m_normalTopLeft.
        m_normalRect = QRect(0, 0, width() - 1, height() - 1);
        m_normalTopLeft = pos();
        // Qt's window state stays untouched; this flag alone records that the dialog is maximized.
        m_maximized = true;
        // Inside the available area, 3 px from each edge.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        setGeometry(area.adjusted(3, 3, -3, -3));
        if (m_maximizeButton)
            Style::setButtonIcon(m_maximizeButton, QStringLiteral("skin/top-icon-restoresize"),
                                 QStringLiteral("None"), QSize(16, 16));
    } else {
        m_maximized = false;
        if (m_normalRect.isValid()) {
            setGeometry(QRect(m_normalTopLeft, QSize(m_normalRect.width() + 1, m_normalRect.height() + 1)));
            if (m_maximizeButton)
                Style::setButtonIcon(m_maximizeButton, QStringLiteral("skin/top-icon-maxw"), QStringLiteral("None"),
                                     QSize(16, 16));
        }
    }
}

void FileOptionsDialog::closeWindow() { close(); }

void FileOptionsDialog::buttonMenuClick()
{
    // A menu button without a menu ignores the click.
    if (!m_menuButton || !m_menuButton->menu())
        return;
    QMenu* menu = m_menuButton->menu();
    const QPoint at = m_menuButton->mapToGlobal(m_menuButton->rect().bottomLeft());
    menu->setGeometry(QRect(at, menu->sizeHint()));
    // popup() returns at once, so the chosen action arrives through the menu's own signals.
    menu->popup(at);
}

void FileOptionsDialog::placeShadow(const QRect& r)
{
    if (ShadowDialogWidget* shadow = shadowWindow()) {
        // The shadow's margins say how far it reaches beyond the dialog on each side.
        const QMargins m = shadow->contentsMargins();
        shadow->setGeometry(r.adjusted(-m.left(), -m.top(), m.right(), m.bottom()));
    }
}

void FileOptionsDialog::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    placeShadow(QRect(event->pos(), size()));
}

void FileOptionsDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeShadow(QRect(pos(), event->size()));
    placeTitleButtons();
}

void FileOptionsDialog::showEvent(QShowEvent* event)
{
    if (ShadowDialogWidget* shadow = shadowWindow()) {
        shadow->show();
        // Aligns the shadow again from the event loop, when the window has its final geometry.
        // With the dialog as context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] { placeShadow(geometry()); });
    }
    QWidget* candidate = nullptr;
    int maxW = 0, maxH = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        // Takes the last visible window that exceeds the earlier maxima in width or height. After
        // 800 by 600, a window of 700 by 900 becomes the candidate, and the maxima are then 800
        // and 900.
        if (w->width() > maxW || w->height() > maxH)
            candidate = w;
        maxW = std::max(maxW, w->width());
        maxH = std::max(maxH, w->height());
    }
    // A shadow window is no sensible place to centre on, so the primary screen serves instead.
    if (candidate && candidate->objectName() != QLatin1String("JustShadow")) {
        move(candidate->mapToGlobal(QPoint(0, 0)) +
             QPoint(qRound((candidate->width() - width()) * 0.5), qRound((candidate->height() - height()) * 0.5)));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect a = screen->availableGeometry();
        move(a.topLeft() + QPoint((a.width() - width()) / 2, (a.height() - height()) / 2));
    }
    // Runs after the move, because QDialog places a dialog itself when it has not been moved
    // explicitly.
    QDialog::showEvent(event);
}

RoundedShadowdedDialog::RoundedShadowdedDialog(QWidget* parent)
    : FileOptionsDialog(parent, Movable | ShowIcon | ShowTitle | CloseButton), m_layout(new QVBoxLayout(this)),
      m_content(new QWidget)
{
    // The zero margins come first, as the next call adds to them: the top becomes 27 and the other
    // sides stay 0.
    m_layout->setContentsMargins(0, 0, 0, 0);
    addTitleBarMargin(m_layout, TitleBar);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addWidget(m_content);
    if (parent) {
        const QRect p = parent->frameGeometry(), own = geometry();
        // With a parent from x = 100 to 899 and an own width of 400, this gives 499 - 199 = 300.
        move((p.left() + p.right()) / 2 - (own.right() - own.left()) / 2,
             (p.top() + p.bottom()) / 2 - (own.bottom() - own.top()) / 2);
    }
}

// Works once per dialog: QWidget refuses a second layout while one is installed.
void RoundedShadowdedDialog::setContentLayout(QLayout* layout) { m_content->setLayout(layout); }

} // namespace Veltrin::GUI
