#pragma once
// One colour as component rows of its colour space: one row for grey, R G B,
// C M Y K or L a b, each a label, a track of the component's colour range and
// a spin box. Moving a row changes the colour and reports it once per change.
#include "cmm/ColorExchange.h"

#include <QWidget>

#include <array>

class QSpacerItem;
class QVBoxLayout;

namespace Veltrin::GUI {

class SliderAndSpinBox;

class ColorSpaceSliders : public QWidget {
    Q_OBJECT
public:
    explicit ColorSpaceSliders(QWidget* parent = nullptr);

    // Rebuilds the rows for a colour-space kind (0 none, 1 grey, 2 RGB,
    // 3 CMYK, 4 Lab; 5, indexed, shows no row; anything else reads as RGB).
    void setColorSpace(int kind);
    int colorSpace() const { return m_colorSpace; }
    int channelSet() const { return m_channelSet; }
    int rowCount() const { return m_rowCount; }
    SliderAndSpinBox* row(int i) const { return m_rows[std::size_t(i)]; }
    const DataStorage::ColorExchange& sliderColor() const { return m_sliderColor; }

    // The colour space "colorSpaceForPopup" asks for: 0 to 4, else RGB (2).
    static int configuredColorSpace();

signals:
    void colorChanged(Veltrin::DataStorage::ColorExchange color);

public slots:
    void setColor(Veltrin::DataStorage::ColorExchange color);
    void onColorChanged(Veltrin::DataStorage::ColorExchange color);
    void onSliderAndSpinBoxChanged(int value);
    void SetSlidersAccordingColorSpace();

private slots:
    void Retranslate();

private:
    // The colour in the shown kind.
    DataStorage::ColorExchange inShownKind(const DataStorage::ColorExchange& color) const;
    void showValues(const DataStorage::ColorExchange& color);

    int m_colorSpace = 0;
    int m_channelSet = 0;
    int m_rowCount = 0;
    QVBoxLayout* m_layout;
    std::array<SliderAndSpinBox*, 4> m_rows{};
    std::array<QSpacerItem*, 5> m_spacers{};
    DataStorage::ColorExchange m_sliderColor{2};
    DataStorage::ColorExchange m_lastEmitted{2};
};

} // namespace Veltrin::GUI
