#pragma once
// The deblur filter's property panel: the preset block, the neural and the
// classic groups, the hidden blending rows, the defaults button and the
// standalone row of preview size, Run and OK/Cancel. The form only builds
// and translates the widgets; the filter connects and reads them.
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QPushButton;
class QToolButton;
class QWidget;
class VeltrinComboBox;
class VeltrinParam;

namespace Veltrin::Document::Filters {

// Texts of the panel are translated in this context.
inline constexpr const char* kLumidorPanelContext = "Lumidor";
// The palette's own entries.
inline constexpr const char* kLumidorToolsContext = "LumidorTools";

struct LumidorPanelForm {
    QGroupBox* presetBlock = nullptr;
    VeltrinComboBox* comboPresets = nullptr;
    QPushButton* savePreset = nullptr;
    QPushButton* deletePreset = nullptr;
    QPushButton* resetParam = nullptr;
    QGroupBox* algorithmGroup = nullptr;
    QGroupBox* aiGroup = nullptr;
    VeltrinParam* apSigma = nullptr;
    VeltrinParam* apLevelsDeblur = nullptr;
    QGroupBox* taGroup = nullptr;
    VeltrinParam* smoothing = nullptr;
    VeltrinParam* colorBlur = nullptr;
    VeltrinParam* levelOfDetail = nullptr;
    VeltrinParam* sharpness = nullptr;
    QCheckBox* denoise = nullptr;
    QGroupBox* grpBlending = nullptr;
    VeltrinParam* mixDarken = nullptr;
    VeltrinParam* mixLighten = nullptr;
    QWidget* boxDefaults = nullptr;
    QPushButton* btnDefaults = nullptr;
    QWidget* widgetInnerCtrl = nullptr;
    VeltrinParam* previewSize = nullptr;
    QToolButton* btnRun = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
    // The two neural rows, and the four classic rows with the denoise box.
    void enableAiRows(bool on);
    void enableClassicRows(bool on);
};

} // namespace Veltrin::Document::Filters
