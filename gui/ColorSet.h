#pragma once
// The process-wide shared colours: foreground, background and 25 custom
// slots. One instance lives while some component holds it; it reads the
// settings when it is made and writes them back when it goes. The
// application object comes and goes around each host call, so the set also
// writes itself when the application ends under it, and a set that goes
// while no application exists hands its unsaved colours to the next one.
#include "cmm/ColorExchange.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace Veltrin::GUI {

class ColorPickSource;

class ColorSet : public QObject {
    Q_OBJECT
public:
    static constexpr int kCustomCount = 25;

    struct CustomColor {
        QString name;
        DataStorage::ColorExchange color{2};
        QRgb drawn = 0; // alpha 0: the slot is empty ("drawed" in the settings)
    };

    // The one set; a new one (reading the settings) when no holder is left.
    static std::shared_ptr<ColorSet> shared();

    ~ColorSet() override;

    DataStorage::ColorExchange& foreground() { return m_foreground; }
    DataStorage::ColorExchange& background() { return m_background; }
    const std::vector<CustomColor>& custom() const { return m_custom; }
    ColorPickSource* colorSource() const { return m_colorSource; }
    void setColorSource(ColorPickSource* source) { m_colorSource = source; }

public slots:
    void setForegroundColor(Veltrin::DataStorage::ColorExchange color);
    void setBackgroundColor(Veltrin::DataStorage::ColorExchange color);
    void setCustomColor(int index, Veltrin::DataStorage::ColorExchange color);

signals:
    void foregroundChanged(Veltrin::DataStorage::ColorExchange color);
    void backgroundChanged(Veltrin::DataStorage::ColorExchange color);
    void foregroundInstalled(Veltrin::DataStorage::ColorExchange color);
    void backgroundInstalled(Veltrin::DataStorage::ColorExchange color);
    void customChanged(int index);

private:
    ColorSet();
    // Reads the settings when an application exists and nothing is unsaved.
    void loadIfPossible();
    // Writes the settings when an application exists; false otherwise.
    bool save();
    void watchApplication();

    DataStorage::ColorExchange m_foreground{2};
    DataStorage::ColorExchange m_background{2};
    std::vector<CustomColor> m_custom;
    ColorPickSource* m_colorSource = nullptr;
    bool m_loaded = false; // read from (or written to) the settings
    bool m_dirty = false;  // changed since then
    QPointer<QObject> m_watchedApp;
};

} // namespace Veltrin::GUI
