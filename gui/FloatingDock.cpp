/*
 * Implements a tool window that holds docked panels while they float, together with the shadow
 * window that is its Qt parent. A left press sets either m_dragging or m_resizeEdges, and
 * mouseMoveEvent then moves or resizes the panel by the distance from m_lastPos. During a drag
 * each move reports the position, content kinds and allowed areas to DockList, and the release
 * asks it to take the contents. Moving, resizing, showing and hiding the panel are passed on to
 * the shadow, which draws a blurred copy of the panel's shape from a cached pixmap.
 */
#include "gui/FloatingDock.h"

#include "gui/ButtonDown.h"
#include "gui/LineDockLayout.h"
#include "gui/RecursiveGaussian.h"
#include "gui/ToolPalette.h"
#include "kernel/SettingsViews.h"
#include "style/StyleElements.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTimer>
#include <algorithm>

namespace Veltrin::GUI {

namespace {

// Caps the computed sizes at the largest extent Qt allows a widget.
constexpr int kMaxExtent = 0xFFFFFF;

ShadowWidget* makeShadow(QWidget* parent) { return new ShadowWidget(parent, nullptr, 4, 3); }

// The panel's contents margins from the theme (no option, no widget).
QMargins panelMargins(const QStyle* style)
{
    const auto m = [style](unsigned metric) { return style->pixelMetric(QStyle::PixelMetric(metric)); };
    return {m(Style::PM_FloatingDockLeftMargin), m(Style::PM_FloatingDockTopMargin),
            m(Style::PM_FloatingDockRightMargin), m(Style::PM_FloatingDockBottomMargin)};
}

} // namespace

// ---- shadow ----

ShadowWidget::ShadowWidget(QWidget* parent, QWidget* target, int radius, int offset)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint),
      m_target(target), m_radius(radius), m_offset(offset)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Leaves room for the blur on each side and for the shift to the lower right: radius 4 and
    // offset 3 give 4 px at the left and top and 10 px at the right and bottom.
    const int a = radius - offset + 3, b = radius + offset + 3;
    setContentsMargins(a, a, b, b);
}

const QPixmap& ShadowWidget::shadowPixmap()
{
    // The pixmap is built once and reused until a resize or a style change empties the cache.
    // Without a target there is no shape to build it from.
    if (!m_cache.isNull() || !m_target)
        return m_cache;
    // An unmasked panel has an empty mask, so its visible and child regions give the shape
    // instead.
    QRegion shape = m_target->mask();
    if (shape.isEmpty())
        shape = m_target->visibleRegion() | m_target->childrenRegion();
    const int w = width(), h = height();
    // Rounds the row up to a multiple of 4 bytes, the alignment of QImage rows: a width of 101
    // gives 104. The up to 3 extra columns fall outside the window when painted.
    const int stride = (w + 3) / 4 * 4;
    QImage alpha(stride, h, QImage::Format_Alpha8);
    alpha.fill(0);
    const QMargins m = contentsMargins();
    // Fills the shape, moved by the margins and the offset, at 96 of 255 opacity. With margin 4
    // and offset 3, the panel's column 0 lands in column 7. The bounds keep the writes inside the
    // image.
    for (const QRect& r : shape)
        if (r.isValid())
            for (int y = std::max(0, r.top() + m.top() + m_offset);
                 y <= std::min(h - 1, r.bottom() + m.top() + m_offset); ++y) {
                uchar* row = alpha.scanLine(y);
                for (int x = std::max(0, r.left() + m.left() + m_offset);
                     x <= std::min(stride - 1, r.right() + m.left() + m_offset); ++x)
                    row[x] = 96;
            }
    // Blurs the buffer in place; the margins give the soft edge space to run out.
    recursiveGaussianBlur8(alpha.bits(), stride, h, alpha.bytesPerLine(), float(m_radius), GaussianEdges::Panel);
    m_cache = QPixmap::fromImage(alpha);
    return m_cache;
}

void ShadowWidget::paintEvent(QPaintEvent*)
{
    if (!m_target)
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, shadowPixmap());
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PrimitiveElement(Style::PE_PanelDockShadow), &option, &p, this);
}

void ShadowWidget::resizeEvent(QResizeEvent* event)
{
    // The pixmap has the size of the window, so it must be rebuilt.
    m_cache = QPixmap();
    QWidget::resizeEvent(event);
}

void ShadowWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_cache = QPixmap();
    QWidget::changeEvent(event);
}

// ---- panel ----

FloatingDock::FloatingDock(QWidget* parent)
    : LineDock(51, makeShadow(parent), Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    // The base class was given the new shadow as parent, which makes this cast valid. The original
    // parent is now the shadow's parent.
    m_shadow = static_cast<ShadowWidget*>(parentWidget());
    m_shadow->setTarget(this);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_Hover);
    if (Style::isModernDesignProduct())
        setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(panelMargins(style()));
    lineLayout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // Queued, so the resize runs from the event loop and not inside the layout code that emits the
    // signal.
    connect(lineLayout(), &LineDockLayout::FloatingDockAdjustSize, this, &FloatingDock::adjustSize,
            Qt::QueuedConnection);
    connect(this, &FloatingDock::showDockZone, DockList::instance(), &DockList::updateDockZone);
    connect(this, &FloatingDock::takeMe, DockList::instance(), &DockList::comeToMe);
}

FloatingDock::~FloatingDock()
{
    // A panel that has since been given another parent leaves the shadow alone. Otherwise it first
    // stops being the target, then moves out to the shadow's parent, so that the shadow's later
    // deletion finds no child panel.
    if (parentWidget() == m_shadow) {
        m_shadow->setTarget(nullptr);
        setParent(m_shadow->parentWidget(), windowFlags());
        m_shadow->setParent(nullptr);
        m_shadow->deleteLater();
    }
}

fDockArea FloatingDock::allowedAreas() const
{
    // A panel can go only where all its non-empty palettes may go, so their masks are intersected:
    // 3 and 6 leave 2. Other widgets and empty palettes set no limit, and an empty panel allows
    // every area.
    fDockArea areas = kAllDockAreas;
    for (int i = 0; i < lineLayout()->count(); ++i) {
        QLayoutItem* item = lineLayout()->itemAt(i);
        if (auto* palette = qobject_cast<ToolPalette*>(item->widget()); palette && !item->isEmpty())
            areas &= fDockArea(palette->allowedAreas());
    }
    return areas;
}

bool FloatingDock::acceptsArea(fDockArea areas) const { return (areas & allowedAreas()) != 0; }

void FloatingDock::saveSettings(SettingsGroupRW& view)
{
    SettingsArrayRW array(view, QStringLiteral("FloatingDock"), -1);
    // The panel's own values are stored under index -1 and each palette under its layout position.
    // Items that are not palettes leave gaps: palettes at 0 and 2 are saved as 0 and 2.
    array.setIndex(-1);
    array.setValue(QStringLiteral("SavedWidth"), sizeHint().width());
    array.setValue(QStringLiteral("SavedHeight"), sizeHint().height());
    array.setValue(QStringLiteral("Geometry"), saveGeometry());
    array.setValue(QStringLiteral("Area"), 0);
    for (int i = 0; i < lineLayout()->count(); ++i) {
        if (auto* palette = qobject_cast<ToolPalette*>(lineLayout()->itemAt(i)->widget())) {
            array.setIndex(i);
            palette->saveSettings(array);
        }
    }
}

void FloatingDock::startDragging(const QPoint& pressPos)
{
    m_dragging = true;
    // Must be a global position, since mouseMoveEvent subtracts it from globalPos().
    m_lastPos = pressPos;
    setWindowOpacity(0.75);
}

void FloatingDock::adjustSize()
{
    if (!isVisible())
        return;
    const QMargins m = contentsMargins();
    const QSize lmin = lineLayout()->minimumSize(), lmax = lineLayout()->maximumSize(),
                hint = lineLayout()->sizeHint();
    const QSize minimum(std::min(m.left() + m.right() + lmin.width(), kMaxExtent),
                        std::min(m.top() + m.bottom() + lmin.height(), kMaxExtent));
    // The maximum is never below the minimum, even if the layout reports it so.
    const QSize maximum(std::min(std::max(minimum.width(), m.left() + m.right() + lmax.width()), kMaxExtent),
                        std::min(std::max(minimum.height(), m.top() + m.bottom() + lmax.height()), kMaxExtent));
    setMinimumSize(minimum);
    setMaximumSize(maximum);
    QScreen* screen = QGuiApplication::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    // Nine tenths of the screen height: for 1080 rows, (9 * 1079 + 9) / 10 = 972.
    const int limit = (9 * (s.bottom() - s.top()) + 9) / 10;
    // The height follows the layout's hint up to that limit, but the minimum takes precedence:
    // contents that need 1000 px get 1000 on such a screen.
    const int h =
        std::min(std::max(minimum.height(), std::min(limit, m.top() + m.bottom() + hint.height())), maximum.height());
    // The width stays as it is and is only brought back into the allowed range.
    const int w = std::min(std::max(minimum.width(), width()), maximum.width());
    if (w >= 0 && h >= 0)
        resize(w, h);
}

void FloatingDock::onParentStateChanged(Qt::WindowStates states)
{
    // Hides the panel together with its minimized main window. On any other state it comes back
    // only if at least one item has something to show.
    if (states & Qt::WindowMinimized) {
        hide();
        return;
    }
    bool any = false;
    for (int i = 0; i < lineLayout()->count(); ++i)
        any |= !lineLayout()->itemAt(i)->isEmpty();
    setVisible(any);
}

void FloatingDock::styleChanged()
{
    setContentsMargins(panelMargins(style()));
    clearMask();
    updateMask(QRect(0, 0, width(), height()));
}

void FloatingDock::updateMask(const QRect& r)
{
    QStyleOptionComplex option;
    option.rect = r;
    QStyleHintReturnMask mask;
    // The style fills in the region that the window may cover. An empty region means no
    // restriction, so the mask is removed.
    style()->styleHint(QStyle::SH_WindowFrame_Mask, &option, this, &mask);
    if (mask.region.isEmpty())
        clearMask();
    else
        setMask(mask.region);
}

// ---- dragging and resizing ----

bool FloatingDock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_lastPos = e->globalPos();
            auto* palette = qobject_cast<ToolPalette*>(watched);
            // Only a press on a palette's handle starts a drag. It is consumed here and the
            // palette does not see it; other presses go on to LineDock.
            if (palette && palette->isHandleAt(m_lastPos)) {
                m_dragging = true;
                setWindowOpacity(0.75);
                setButtonDownWidget(this);
                return true;
            }
        }
    }
    return LineDock::eventFilter(watched, event);
}

// Returns the edges as a sum of bits: 1 left, 2 top, 4 right, 8 bottom; 0 means no resize.
int FloatingDock::resizeEdgesAt(const QPoint& local) const
{
    // Palettes (content type 4) are never resizable.
    if (m_dragging || lineLayout()->contentType() == 4 || !rect().contains(local))
        return 0;
    // A direction counts as resizable while its minimum and maximum differ.
    const bool widthCan = width() < maximumWidth() || width() > minimumWidth();
    const bool heightCan = height() < maximumHeight() || height() > minimumHeight();
    const int x = local.x(), y = local.y();
    const int dx = width() - 1 - x, dy = height() - 1 - y;
    if (widthCan && heightCan) {
        // Corners are triangles, tested before the edges, and need both directions. In a panel 200
        // px wide, the point (195, 3) has dx = 4, and 4 + 3 is below 11, so it gives 6, top and
        // right.
        if (x + y < 11)
            return 3;
        if (dx + y < 11)
            return 6;
        if (dy + x < 11)
            return 9;
        if (dy + dx < 11)
            return 12;
    }
    const QMargins m = contentsMargins();
    // The left, top and bottom strips reach past the contents margin by 3 scaled pixels, while the
    // right one is the outermost 2 px.
    const int s = int(3 * Style::styleScale());
    int edges = 0;
    if (widthCan) {
        if (x <= m.left() + s)
            edges |= 1;
        if (dx < 2)
            edges |= 4;
    }
    if (heightCan) {
        if (y <= m.top() + s)
            edges |= 2;
        if (dy <= m.bottom() + s)
            edges |= 8;
    }
    return edges;
}

void FloatingDock::setEdgeCursor(int edges)
{
    // Setting the cursor only on a change avoids needless work on every hover move.
    if (edges == m_cursorEdges)
        return;
    m_cursorEdges = edges;
    if (edges == 0)
        unsetCursor();
    else if (((edges & 1) && (edges & 2)) || ((edges & 4) && (edges & 8)))
        setCursor(Qt::SizeFDiagCursor);
    else if (((edges & 2) && (edges & 4)) || ((edges & 1) && (edges & 8)))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & 10)
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::SizeHorCursor);
}

void FloatingDock::hoverEnter(QHoverEvent* event) { hoverMove(event); }

void FloatingDock::hoverMove(QHoverEvent* event)
{
    const int before = m_cursorEdges;
    setEdgeCursor(resizeEdgesAt(event->pos()));
    // Only the move that brings a new edge cursor is kept here; later ones along the same edge go
    // on to LineDock.
    if (m_cursorEdges != 0 && m_cursorEdges != before) {
        event->accept();
        return;
    }
    LineDock::hoverMove(event);
}

void FloatingDock::hoverLeave(QHoverEvent* event)
{
    if (m_cursorEdges)
        setEdgeCursor(0);
    event->ignore();
}

void FloatingDock::leaveEvent(QEvent* event)
{
    // While the mouse is held for a drag or resize, the pointer may run ahead of the window, so
    // the cursor is kept.
    if (!m_dragging && !m_resizeEdges && m_cursorEdges)
        setEdgeCursor(0);
    LineDock::leaveEvent(event);
}

void FloatingDock::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    LineDock::mousePressEvent(event);
    // LineDock has the first say. A resize can start only if it leaves the event unaccepted.
    if (event->isAccepted())
        return;
    m_lastPos = event->globalPos();
    m_resizeEdges = resizeEdgesAt(event->pos());
    if (m_resizeEdges) {
        activateWindow();
        event->accept();
    } else {
        event->ignore();
    }
}

void FloatingDock::mouseMoveEvent(QMouseEvent* event)
{
    QPoint p = event->globalPos();
    if (m_dragging) {
        move(pos() + (p - m_lastPos));
        fDockType kinds = lineLayout()->contentType();
        // A panel with a single item of kind 2 is also offered as kind 1, so 2 is reported as 3.
        if ((kinds & 2) && lineLayout()->count() == 1)
            kinds += 1;
        emit showDockZone(p, kinds, allowedAreas());
        event->accept();
    } else if (m_resizeEdges) {
        const QPoint d = p - m_lastPos;
        QRect g = geometry();
        const int w = g.width(), h = g.height();
        int cx = 0, cy = 0;
        lineLayout()->resizeFromTop = false;
        if (m_resizeEdges & 1) {
            const int nw = std::clamp(w - d.x(), minimumWidth(), maximumWidth());
            // Moving the left side by the real change keeps the right side still. With w = 200,
            // d.x() = 30 and a minimum of 180, the side moves 20 px and cx = 170 - 180 = -10.
            g.setLeft(g.left() + (w - nw));
            cx = (w - d.x()) - nw;
        } else if (m_resizeEdges & 4) {
            const int nw = std::clamp(w + d.x(), minimumWidth(), maximumWidth());
            g.setWidth(nw);
            cx = nw - (w + d.x());
        }
        if (m_resizeEdges & 2) {
            // Tells the layout that the top edge is the one moving; the line before the branches
            // resets it on each step.
            lineLayout()->resizeFromTop = true;
            const int nh = std::clamp(h - d.y(), minimumHeight(), maximumHeight());
            g.setTop(g.top() + (h - nh));
            cy = (h - d.y()) - nh;
        } else if (m_resizeEdges & 8) {
            const int nh = std::clamp(h + d.y(), minimumHeight(), maximumHeight());
            g.setHeight(nh);
            cy = nh - (h + d.y());
        }
        // At a size limit the pointer is put back on the edge. The corrected p is also what
        // m_lastPos receives below, so the mouse move caused by the jump has no distance.
        if (cx || cy) {
            p += QPoint(cx, cy);
            QCursor::setPos(p);
        }
        // Bit 1 records a width set by the user, bit 2 a height. Nothing here clears them, so the
        // layout is also invalidated on later steps.
        if (g.width() != w)
            lineLayout()->userResized |= 1;
        if (g.height() != h)
            lineLayout()->userResized |= 2;
        if (lineLayout()->userResized)
            lineLayout()->invalidate();
        setGeometry(g);
        event->accept();
    } else {
        LineDock::mouseMoveEvent(event);
    }
    m_lastPos = p;
}

void FloatingDock::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_resizeEdges = 0;
        if (m_dragging) {
            setWindowOpacity(1.0);
            // Cleared before takeMe, whose slot runs at once, so code reached from there finds the
            // drag finished.
            m_dragging = false;
            emit takeMe();
        }
    }
    LineDock::mouseReleaseEvent(event);
}

bool FloatingDock::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu || event->type() == QEvent::StatusTip) {
        if (QObject* target = parent()) {
            // Starts as not accepted, so the result shows whether the parent handled the event.
            // Without a parent the panel handles it itself.
            event->setAccepted(false);
            QApplication::sendEvent(target, event);
            return event->isAccepted();
        }
    }
    return LineDock::event(event);
}

void FloatingDock::paintEvent(QPaintEvent*)
{
    QStyleOptionComplex option;
    option.initFrom(this);
    QPainter p(this);
    style()->drawComplexControl(QStyle::ComplexControl(Style::CC_FloatingDockPanel), &option, &p, this);
}

void FloatingDock::followWithShadow()
{
    if (parentWidget() != m_shadow)
        return;
    const QMargins m = m_shadow->contentsMargins();
    // With the shadow's margins of 4 and 10, a panel of 200 by 100 gets a shadow window of 214 by
    // 114.
    m_shadow->setGeometry(geometry().adjusted(-m.left(), -m.top(), m.right(), m.bottom()));
}

void FloatingDock::moveEvent(QMoveEvent* event)
{
    followWithShadow();
    LineDock::moveEvent(event);
}

void FloatingDock::resizeEvent(QResizeEvent* event)
{
    // The mask comes first, because resizing the shadow empties its pixmap and the next one is
    // built from this mask.
    updateMask(QRect(0, 0, event->size().width(), event->size().height()));
    followWithShadow();
    LineDock::resizeEvent(event);
}

void FloatingDock::showEvent(QShowEvent* event)
{
    if (parentWidget() == m_shadow)
        m_shadow->show();
    followWithShadow();
    // Margins and mask are taken from the theme again once the show has gone through; the call is
    // dropped if the panel is gone by then.
    QTimer::singleShot(0, this, [this] { styleChanged(); });
    LineDock::showEvent(event);
}

void FloatingDock::hideEvent(QHideEvent* event)
{
    // The shadow is a separate window and the panel's parent, so hiding the panel does not hide
    // it.
    if (parentWidget() == m_shadow)
        m_shadow->hide();
    LineDock::hideEvent(event);
}

void FloatingDock::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        styleChanged();
        // Goes straight to BaseDock, so LineDock's own handler does not see a style change.
        BaseDock::changeEvent(event);
        return;
    }
    LineDock::changeEvent(event);
}

} // namespace Veltrin::GUI
