#pragma once
// The panel that edits one stop of a gradient inside the stop editor's popup:
// a quick colour field, the stop's swatch, five recent colours, whether the
// stop defines colour and opacity, its opacity and position, and colour-space
// sliders. Every change is reported with ParamsChanged; the editor then
// copies the panel's stop back into the gradient.
#include "cmm/ColorExchange.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class VeltrinSpinBox;

namespace Veltrin::GUI {

class ColorPalette;
class ColorSpaceSliders;
class ColorWidget;
class RecentColors;

class GradientContextUI : public QWidget {
    Q_OBJECT
public:
    explicit GradientContextUI(QWidget* parent = nullptr);

    // Loads the stop fields below into the widgets.
    void updateControls();

    // The stop being edited; the editor writes them before updateControls and
    // reads them after ParamsChanged.
    float position = 0;
    bool colorEnabled = true;
    bool opacityEnabled = true;
    int opacity = 100;
    DataStorage::ColorExchange stopColor{2};
    bool positionLocked = false; // an end stop: its position cannot change

    // The popup height for a number of slider rows at the interface scale.
    static int popupHeight(int rows);

    QCheckBox* colorCheck() const { return m_colorCheck; }
    QCheckBox* opacityCheck() const { return m_opacityCheck; }
    VeltrinSpinBox* opacityBox() const { return m_opacityBox; }
    VeltrinSpinBox* positionBox() const { return m_positionBox; }
    QLabel* positionLabel() const { return m_positionLabel; }
    ColorPalette* palette() const { return m_palette; }
    ColorWidget* swatch() const { return m_swatch; }
    RecentColors* recent() const { return m_recent; }
    ColorSpaceSliders* sliders() const { return m_sliders; }

signals:
    void ParamsChanged();

protected slots:
    void OnParamsChanged();
    void Retranslate();
    void OnColorSelected(Veltrin::DataStorage::ColorExchange color);
    void OnColorFinished(Veltrin::DataStorage::ColorExchange color);
    void OnColorChanged(Veltrin::DataStorage::ColorExchange color);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyEnabledStates();

    QCheckBox* m_colorCheck;
    QCheckBox* m_opacityCheck;
    VeltrinSpinBox* m_opacityBox;
    QLabel* m_positionLabel;
    VeltrinSpinBox* m_positionBox;
    ColorPalette* m_palette;
    ColorWidget* m_swatch;
    RecentColors* m_recent;
    ColorSpaceSliders* m_sliders;
};

} // namespace Veltrin::GUI
