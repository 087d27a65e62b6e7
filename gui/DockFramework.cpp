/*
 * Tracks the existing docks and, while a panel is dragged, finds the one that can take it,
 * highlights the zone and hands the panel over on the drop. updateDockZone stores the chosen dock
 * and its options in m_current; comeToMe uses and clears them. The registry holds plain pointers,
 * so docks enter it on construction and leave it on destruction.
 */
#include "gui/DockFramework.h"

#include "style/ExtendedPalette.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace Veltrin::GUI {

// ---- dock ----

BaseDock::BaseDock(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_overlay(new Overlay(this))
{
    DockList::instance()->add(this);
}

BaseDock::~BaseDock() { DockList::instance()->remove(this); }

// The base class refuses every area and contentType() has no bits, so a subclass must override
// both to become a target.
bool BaseDock::acceptsArea(fDockArea) const { return false; }

fDockType BaseDock::contentType() const { return 0; }

PDockOptions BaseDock::dockOptionsAt(const QPoint& globalPos) const
{
    // Null means that the point is not over this dock, and the search goes on to the next one.
    if (!isVisible() || !rect().contains(mapFromGlobal(globalPos)))
        return nullptr;
    auto options = std::make_shared<DockOptions>();
    options->rect = rect();
    return options;
}

void BaseDock::saveSettings(SettingsGroupRW&) {}

bool BaseDock::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        DockList::instance()->moveToEnd(this);
    return QWidget::event(event);
}

// ---- overlay ----

Overlay::Overlay(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::MSWindowsOwnDC)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse events pass through to what lies beneath the highlight.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect());
    hide();
}

void Overlay::paintEvent(QPaintEvent*)
{
    if (!zoneRect.isValid())
        return;
    QPainter p(this);
    p.fillRect(zoneRect, Style::extendedColor(Style::ExtendedRole::OverlayTransparent, QColor(0, 160, 255, 100)));
    const QPen previous = p.pen();
    p.setPen(QPen(Style::extendedColor(Style::ExtendedRole::OverlayEdge, QColor(0, 160, 255, 255)), 2));
    // Inset to keep the 2-pixel line within the zone: corners 0 and 99 become 1 and 97.
    p.drawRect(
        QRect(QPoint(zoneRect.left() + 1, zoneRect.top() + 1), QPoint(zoneRect.right() - 2, zoneRect.bottom() - 2)));
    p.setPen(previous);
}

// ---- registry ----

DockList* DockList::instance()
{
    // Lives for the whole run; never owns a dock.
    static DockList registry;
    return &registry;
}

void DockList::add(BaseDock* dock) { m_docks.push_back(dock); }

void DockList::remove(BaseDock* dock)
{
    // Called from the BaseDock destructor, while the child overlay still exists. Forgetting the
    // target keeps a later drop from reaching a destroyed dock.
    if (m_current && m_current->first == dock) {
        hideZone();
        m_current.reset();
    }
    m_docks.remove(dock);
}

void DockList::moveToEnd(BaseDock* dock)
{
    m_docks.remove(dock);
    m_docks.push_back(dock);
}

int DockList::rank(const BaseDock* dock) { return dock->inherits("Veltrin::GUI::LineDock") ? 1 : 100; }

void DockList::hideZone()
{
    if (!m_current || !m_current->first)
        return;
    Overlay* overlay = m_current->first->overlay();
    overlay->setVisible(false);
    overlay->setGeometry(QRect());
    overlay->update();
}

void DockList::updateDockZone(QPoint cusorPos, fDockType dockType, fDockArea areas)
{
    QObject* source = sender();
    // sender() is null outside a signal call; floating is then null too and no dock is excluded as
    // the panel's own.
    auto* floating =
        source && source->inherits("Veltrin::GUI::FloatingDock") ? static_cast<QWidget*>(source) : nullptr;
    // Hiding comes before the reset, because hideZone finds the overlay through m_current.
    hideZone();
    m_current.reset();
    std::vector<BaseDock*> order(m_docks.begin(), m_docks.end());
    // Line docks are asked before the others; the stable sort keeps registry order within a rank,
    // and the first dock to return options wins.
    std::stable_sort(order.begin(), order.end(), [](BaseDock* a, BaseDock* b) { return rank(a) < rank(b); });
    for (BaseDock* dock : order) {
        if (!dock->acceptsArea(areas) || !(dock->contentType() & dockType))
            continue;
        if ((dock->windowState() | dock->window()->windowState()) & Qt::WindowMinimized)
            continue;
        // Never the dragged panel itself nor a column inside it.
        bool own = false;
        for (QWidget* w = dock; w && !own; w = w->parentWidget()) {
            // Compared before the flag test ends the climb, so a panel that would itself stop the
            // loop is still recognised.
            own = w == floating;
            if (w->windowFlags() & 0x0B)
                break;
        }
        if (own)
            continue;
        if (PDockOptions options = dock->dockOptionsAt(cusorPos)) {
            m_current = std::make_shared<std::pair<BaseDock*, PDockOptions>>(dock, options);
            break;
        }
    }
    if (!m_current)
        return;
    Overlay* overlay = m_current->first->overlay();
    const QRect r = m_current->second->mark.isNull() ? m_current->second->rect : m_current->second->mark;
    overlay->setGeometry(r);
    // The same size moved to the overlay's own origin: 10 to 109 becomes 0 to 99.
    overlay->zoneRect = QRect(QPoint(0, 0), QPoint(r.right() - r.left(), r.bottom() - r.top()));
    // An empty zone shows nothing, but m_current stays set, so a drop still reaches the dock.
    if (r.right() >= r.left() && r.bottom() >= r.top()) {
        overlay->setVisible(true);
        overlay->raise();
        overlay->update();
    }
}

void DockList::comeToMe()
{
    if (m_current) {
        // Both are copied out because takeDock may lead to m_current being reset; the shared
        // pointer keeps the options alive during the call.
        BaseDock* dock = m_current->first;
        PDockOptions options = m_current->second;
        dock->takeDock(sender(), options);
        hideZone();
    }
    m_current.reset();
}

} // namespace Veltrin::GUI
