#pragma once
// A row of small swatches holding the most recently used colours, newest
// first; clicking a cell selects its colour again. Kept in the settings.
#include "cmm/ColorExchange.h"

#include <QWidget>

#include <vector>

namespace Veltrin {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Veltrin

namespace Veltrin::GUI {

class ColorWidget;

class RecentColors : public QWidget {
    Q_OBJECT
public:
    explicit RecentColors(QWidget* parent = nullptr);

    // Builds the row of n cells once; later calls do nothing.
    void createCells(int n);

    // Under the group's prefix, or "Gradient/RecentColors" for the top level.
    void save(const SettingsGroupRW& group);
    void load(const SettingsGroupRO& group);

    bool eventFilter(QObject* watched, QEvent* event) override;

    const std::vector<ColorWidget*>& cells() const { return m_cells; }
    int usedCount() const { return m_usedCount; }
    bool modified = false; // set by PushColor, cleared by save

public slots:
    void PushColor(Veltrin::DataStorage::ColorExchange color);

signals:
    void ColorSelected(Veltrin::DataStorage::ColorExchange color);

private:
    int m_usedCount = 0;
    std::vector<ColorWidget*> m_cells;
    QWidget* m_cellStrip = nullptr;
};

} // namespace Veltrin::GUI
