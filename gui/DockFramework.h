#pragma once
// The dock framework: every dock registers in one process-wide registry that,
// while a floating panel is dragged, finds the zone under the cursor, shows
// it with the dock's overlay and on release hands the panel's contents to
// the dock that owns the zone.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <list>
#include <memory>
#include <utility>

namespace Veltrin {
class SettingsGroupRW;
}

namespace Veltrin::GUI {

// Areas a column occupies or a panel accepts (1, 2, 4, 8, 16, 32; 63 every
// area; 4 and 8 lay a column out as a row) and content kinds.
using fDockArea = quint32;
using fDockType = quint32;
inline constexpr fDockArea kAllDockAreas = 63;

// A drop zone in the coordinates of the dock that offers it.
class DockOptions {
public:
    virtual ~DockOptions() = default;
    QRect rect;
    // What the overlay highlights: the place where the panels will go, when
    // the zone is wider than that (null: the whole zone).
    QRect mark;
};
using PDockOptions = std::shared_ptr<DockOptions>;

class Overlay;

class BaseDock : public QWidget {
    Q_OBJECT
public:
    BaseDock(QWidget* parent, Qt::WindowFlags flags);
    ~BaseDock() override;

    virtual bool acceptsArea(fDockArea areas) const;
    virtual fDockType contentType() const;
    // The zone under a global point: by default the whole dock while it is
    // visible and contains the point.
    virtual PDockOptions dockOptionsAt(const QPoint& globalPos) const;
    // Moves the dragged panels of the floating panel into this dock.
    virtual void takeDock(QObject* floatingDock, PDockOptions options) = 0;
    virtual void saveSettings(SettingsGroupRW& view);

    Overlay* overlay() const { return m_overlay; }

protected:
    bool event(QEvent* event) override;

private:
    Overlay* m_overlay;
};

// The translucent highlight a dock shows over the current zone.
class Overlay : public QWidget {
public:
    explicit Overlay(QWidget* parent);
    QRect zoneRect{0, 0, -1, -1};

protected:
    void paintEvent(QPaintEvent* event) override;
};

class DockList : public QObject {
    Q_OBJECT
public:
    static DockList* instance();

    const std::list<BaseDock*>& docks() const { return m_docks; }
    BaseDock* currentDock() const { return m_current ? m_current->first : nullptr; }
    PDockOptions currentOptions() const { return m_current ? m_current->second : nullptr; }

    void add(BaseDock* dock);
    void remove(BaseDock* dock);
    void moveToEnd(BaseDock* dock);

public slots:
    void comeToMe();
    void updateDockZone(QPoint cusorPos, Veltrin::GUI::fDockType dockType, Veltrin::GUI::fDockArea areas);

private:
    DockList() = default;
    void hideZone();
    // The rank of a dock among the candidates: columns first.
    static int rank(const BaseDock* dock);

    std::list<BaseDock*> m_docks;
    std::shared_ptr<std::pair<BaseDock*, PDockOptions>> m_current;
};

} // namespace Veltrin::GUI
