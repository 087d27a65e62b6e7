/*
 * Builds the deblur panel's widget tree in code and fills in its translated texts as a separate
 * step. setupUi creates the blocks from top to bottom through small helpers for columns, flat
 * groups and parameter rows, stores the widgets in the form's fields and ends by calling
 * retranslateUi. That method can run again after a language change, since it only sets texts on
 * existing widgets. The two enable methods grey out the rows of one algorithm path and rely on the
 * same fields, so setupUi has to come first.
 */
#include "filters/ui/LumidorPanel.h"

#include "filters/deblur/LumidorPresets.h"
#include "gui/VeltrinComboBox.h"
#include "gui/VeltrinParam.h"
#include "style/StyleIcons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::LumidorPreviewSize;

namespace {

// A translation key in two parts. QT_TRANSLATE_NOOP3 expands to a braced pair of source text and
// disambiguation, so the order of these two fields must match it. The macro only marks the string
// for extraction; the lookup happens in tr.
struct Text {
    const char* source;
    const char* disambiguation;
};

// The panel's texts: captions, then the keys of their status hints.
constexpr Text kPresets = QT_TRANSLATE_NOOP3("Lumidor", "Presets", "");
constexpr Text kSave = QT_TRANSLATE_NOOP3("Lumidor", "Save", "");
constexpr Text kDelete = QT_TRANSLATE_NOOP3("Lumidor", "Delete", "");
constexpr Text kReset = QT_TRANSLATE_NOOP3("Lumidor", "Reset", "");
constexpr Text kFocus = QT_TRANSLATE_NOOP3("Lumidor", "Focus", "groupbox");
constexpr Text kAi = QT_TRANSLATE_NOOP3("Lumidor", "Lumidor AI", "");
constexpr Text kSigmaAi = QT_TRANSLATE_NOOP3("Lumidor", "Blur Sigma AI", "page Focus");
constexpr Text kLevels = QT_TRANSLATE_NOOP3("Lumidor", "Levels Deblur", "page Focus");
constexpr Text kTa = QT_TRANSLATE_NOOP3("Lumidor", "Traditional alghorithm", "");
constexpr Text kSmoothing = QT_TRANSLATE_NOOP3("Lumidor", "Smoothing", "page Focus");
constexpr Text kColorBlur = QT_TRANSLATE_NOOP3("Lumidor", "Color Blur", "page Focus");
constexpr Text kDetail = QT_TRANSLATE_NOOP3("Lumidor", "Level of Detail", "page Focus");
constexpr Text kSharpness = QT_TRANSLATE_NOOP3("Lumidor", "Sharpness", "page Focus");
constexpr Text kDenoise = QT_TRANSLATE_NOOP3("Lumidor", "Remove Noise", "");
constexpr Text kBlending = QT_TRANSLATE_NOOP3("Lumidor", "Blending", "page Focus");
constexpr Text kDarken = QT_TRANSLATE_NOOP3("Lumidor", "Darken", "page Focus");
constexpr Text kLighten = QT_TRANSLATE_NOOP3("Lumidor", "Lighten", "page Focus");
constexpr Text kDefaults = QT_TRANSLATE_NOOP3("Lumidor", "Reset to Default Settings", "");
constexpr Text kPreviewSize = QT_TRANSLATE_NOOP3("Lumidor", "Preview window size (pixels)", "");

// These sources are keys rather than readable hints. Qt returns the source text when it finds no
// translation, so without a catalogue entry the status bar shows the key itself. Changing a letter
// here breaks the link to existing translations.
constexpr Text kPresetListHint = QT_TRANSLATE_NOOP3("Lumidor", "button preset list TEXT hint", "");
constexpr Text kSaveHint = QT_TRANSLATE_NOOP3("Lumidor", "button save preset TEXT hint", "");
constexpr Text kDeleteHint = QT_TRANSLATE_NOOP3("Lumidor", "button delete preset TEXT hint", "");
constexpr Text kResetHint = QT_TRANSLATE_NOOP3("Lumidor", "button reset preset TEXT hint", "");
constexpr Text kAiHint = QT_TRANSLATE_NOOP3("Lumidor", "Lumidor AI_HINT", "");
constexpr Text kSigmaAiHint = QT_TRANSLATE_NOOP3("Lumidor", "Bliur Sigma AI_HINT", "");
constexpr Text kLevelsHint = QT_TRANSLATE_NOOP3("Lumidor", "Levels Deblur_HINT", "");
constexpr Text kTaHint = QT_TRANSLATE_NOOP3("Lumidor", "Traditional alghorithm_HINT", "");
constexpr Text kSmoothingHint = QT_TRANSLATE_NOOP3("Lumidor", "Smoothing_HINT", "");
constexpr Text kColorBlurHint = QT_TRANSLATE_NOOP3("Lumidor", "ColorBlur_HINT", "");
constexpr Text kDetailHint = QT_TRANSLATE_NOOP3("Lumidor", "LevelOfDetail_HINT", "");
constexpr Text kSharpnessHint = QT_TRANSLATE_NOOP3("Lumidor", "Sharpness_HINT", "");
constexpr Text kDenoiseHint = QT_TRANSLATE_NOOP3("Lumidor", "RemoveNoise_HINT", "");
constexpr Text kDarkenHint = QT_TRANSLATE_NOOP3("Lumidor", "Darken_HINT", "page Focus");
constexpr Text kLightenHint = QT_TRANSLATE_NOOP3("Lumidor", "Lighten_HINT", "page Focus");
constexpr Text kDefaultsHint = QT_TRANSLATE_NOOP3("Lumidor", "Reset to Default Settings Hint", "");

// Looks the text up at call time, so a later call follows a changed language. An entry with no
// disambiguation characters is looked up with a null pointer, the form Qt uses for a text without
// one.
QString tr(const Text& t)
{
    return QCoreApplication::translate(kLumidorPanelContext, t.source,
                                       *t.disambiguation ? t.disambiguation : nullptr);
}

// Installs a vertical layout on the owner, so widgets added to it become the owner's children.
// Margins run left, top, right, bottom: the outer column's 0, 6, 0, 6 leaves six pixels above and
// below and none at the sides.
QVBoxLayout* column(QWidget* owner, int spacing, int l, int t, int r, int b)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setSpacing(spacing);
    layout->setContentsMargins(l, t, r, b);
    return layout;
}

// A checkable QGroupBox starts out checked, so after setupUi both algorithm groups read as on
// until a record is shown on the panel. Qt also disables the children of such a group while it is
// unchecked.
QGroupBox* flatGroup(QWidget* parent, const char* name, bool checkable)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setFlat(true);
    box->setCheckable(checkable);
    return box;
}

// Creates one parameter row with its limits but without a caption, which retranslateUi supplies.
// The limits come from the parameter record, so panel and record share one definition of the valid
// range.
VeltrinParam* row(QWidget* parent, QLayout* layout, const char* name, LumidorParams::Range range)
{
    auto* r = new VeltrinParam(parent);
    r->setObjectName(name);
    r->setRange(range.min, range.max);
    layout->addWidget(r);
    return r;
}

} // namespace

// Expects a bare panel, as it installs a new layout and creates all widgets anew. The widgets are
// parented below the panel and are deleted with it, after which the form's pointers must not be
// used.
void LumidorPanelForm::setupUi(QWidget* panel)
{
    // A name the caller has already given is kept.
    if (panel->objectName().isEmpty())
        panel->setObjectName("Lumidor");
    panel->resize(300, 476);
    QVBoxLayout* outer = column(panel, 6, 0, 6, 0, 6);

    presetBlock = flatGroup(panel, "presetBlock", false);
    presetBlock->setMinimumWidth(250);
    QVBoxLayout* presetLayout = column(presetBlock, 6, 7, 6, 7, 4);
    comboPresets = new VeltrinComboBox(presetBlock);
    comboPresets->setObjectName("comboPresets");
    comboPresets->setMaxVisibleItems(50);
    presetLayout->addWidget(comboPresets);
    // This layout has no parent yet; presetLayout takes it over in addLayout below.
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(2);
    buttons->setContentsMargins(0, 0, 0, 0);
    savePreset = new QPushButton(presetBlock);
    savePreset->setObjectName("savePreset");
    deletePreset = new QPushButton(presetBlock);
    deletePreset->setObjectName("deletePreset");
    resetParam = new QPushButton(presetBlock);
    resetParam->setObjectName("resetParam");
    resetParam->setAutoDefault(true);
    buttons->addWidget(savePreset);
    // The two expanding spacers share the spare width, which keeps Save at the left, Delete in the
    // middle and Reset at the right.
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(deletePreset);
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(resetParam);
    presetLayout->addLayout(buttons);
    outer->addWidget(presetBlock);

    algorithmGroup = flatGroup(panel, "groupAlgorithm", false);
    QVBoxLayout* algorithm = column(algorithmGroup, 4, 4, 4, 4, 0);
    // Both path groups are checkable because either can be switched off by the user; the blending
    // group has no switch of its own.
    aiGroup = flatGroup(algorithmGroup, "groupAI", true);
    aiGroup->setToolTip(QString());
    QVBoxLayout* ai = column(aiGroup, 6, 7, 6, 7, 6);
    apSigma = row(aiGroup, ai, "apSigma", LumidorParams::BlurAIRange);
    apLevelsDeblur = row(aiGroup, ai, "apLevelsDeblur", LumidorParams::LevelsRange);
    algorithm->addWidget(aiGroup);
    taGroup = flatGroup(algorithmGroup, "groupTA", true);
    QVBoxLayout* ta = column(taGroup, 6, 7, 6, 7, 6);
    radius = row(taGroup, ta, "apRadius", LumidorParams::RadiusRange);
    colorBlur = row(taGroup, ta, "apColorBlur", LumidorParams::SigmaBlurRange);
    levelOfDetail = row(taGroup, ta, "apLevelOfDetail", LumidorParams::DetailRange);
    sharpness = row(taGroup, ta, "apSharpness", LumidorParams::DetailRange);
    denoise = new QCheckBox(taGroup);
    denoise->setObjectName("checkDenoise");
    ta->addWidget(denoise);
    algorithm->addWidget(taGroup);
    grpBlending = flatGroup(algorithmGroup, "grpBlending", false);
    QVBoxLayout* blending = column(grpBlending, 6, 7, 6, 7, 6);
    mixDarken = row(grpBlending, blending, "mixDarken", LumidorParams::PercentRange);
    mixLighten = row(grpBlending, blending, "mixLighten", LumidorParams::PercentRange);
    algorithm->addWidget(grpBlending);
    outer->addWidget(algorithmGroup);

    boxDefaults = new QWidget(panel);
    boxDefaults->setObjectName("boxDefaults");
    auto* defaults = new QHBoxLayout(boxDefaults);
    defaults->setSpacing(0);
    defaults->setContentsMargins(7, 0, 7, 0);
    btnDefaults = new QPushButton(boxDefaults);
    btnDefaults->setObjectName("btnDefaults");
    // font() hands out a constant reference, so the change is made on a copy and set back on the
    // button.
    QFont bold = btnDefaults->font();
    bold.setWeight(75);
    btnDefaults->setFont(bold);
    defaults->addWidget(btnDefaults);
    outer->addWidget(boxDefaults);

    // The controls for standalone use sit in one widget, so the filter can show, hide and enable
    // them together.
    widgetInnerCtrl = new QWidget(panel);
    widgetInnerCtrl->setObjectName("widgetInnerCtrl");
    QVBoxLayout* inner = column(widgetInnerCtrl, 6, 7, 2, 7, 2);
    // This row's limits and step come from the preview size's own constants, not from the
    // parameter record.
    previewSize = row(widgetInnerCtrl, inner, "previewSize", {LumidorPreviewSize::kMin, LumidorPreviewSize::kMax});
    previewSize->setSteps(LumidorPreviewSize::kStep);
    previewSize->setFocusPolicy(Qt::TabFocus);
    auto* runRow = new QHBoxLayout();
    runRow->setSpacing(0);
    runRow->setContentsMargins(0, 0, 0, 0);
    // Together with the spacer after the button this centres Run in the space left of OK and
    // Cancel.
    runRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnRun = new QToolButton(widgetInnerCtrl);
    btnRun->setObjectName("btnRun");
    btnRun->setAutoRaise(true);
    btnRun->setCheckable(false);
    btnRun->setIconSize(QSize(24, 24));
    Style::setButtonIcon(btnRun, QStringLiteral("tools/run"), QStringLiteral("None"));
    runRow->addWidget(btnRun);
    runRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, widgetInnerCtrl);
    buttonBox->setObjectName("buttonBox");
    runRow->addWidget(buttonBox);
    inner->addLayout(runRow);
    outer->addWidget(widgetInnerCtrl);
    // Takes up spare height at the bottom, so the blocks stay together at the top when the panel
    // is stretched.
    outer->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Must stay last: it dereferences widgets from all the blocks above.
    retranslateUi(panel);
}

// Sets texts only; values, check states and connections are left alone. The panel argument is not
// used, as the widgets are reached through the form's fields.
void LumidorPanelForm::retranslateUi(QWidget*)
{
    presetBlock->setTitle(tr(kPresets));
    comboPresets->setStatusTip(tr(kPresetListHint));
    savePreset->setText(tr(kSave));
    savePreset->setStatusTip(tr(kSaveHint));
    deletePreset->setText(tr(kDelete));
    deletePreset->setStatusTip(tr(kDeleteHint));
    resetParam->setText(tr(kReset));
    resetParam->setStatusTip(tr(kResetHint));
    algorithmGroup->setTitle(tr(kFocus));
    aiGroup->setTitle(tr(kAi));
    aiGroup->setStatusTip(tr(kAiHint));
    // Pairs each row with its caption and hint, so one loop sets both. A new parameter row needs
    // an entry here, or it stays without a caption.
    const std::pair<VeltrinParam*, std::pair<Text, Text>> rows[] = {
        {apSigma, {kSigmaAi, kSigmaAiHint}},     {apLevelsDeblur, {kLevels, kLevelsHint}},
        {radius, {kSmoothing, kSmoothingHint}},  {colorBlur, {kColorBlur, kColorBlurHint}},
        {levelOfDetail, {kDetail, kDetailHint}}, {sharpness, {kSharpness, kSharpnessHint}},
        {mixDarken, {kDarken, kDarkenHint}},     {mixLighten, {kLighten, kLightenHint}},
    };
    for (const auto& [r, texts] : rows) {
        r->setText(tr(texts.first));
        r->setStatusTip(tr(texts.second));
    }
    taGroup->setTitle(tr(kTa));
    taGroup->setStatusTip(tr(kTaHint));
    denoise->setText(tr(kDenoise));
    denoise->setStatusTip(tr(kDenoiseHint));
    grpBlending->setTitle(tr(kBlending));
    btnDefaults->setText(tr(kDefaults));
    btnDefaults->setStatusTip(tr(kDefaultsHint));
    // The preview size has a caption but no status hint, so it is set apart from the table.
    previewSize->setText(tr(kPreviewSize));
}

// Touches the rows only, not the group box, so its check box stays usable and the path can be
// switched on again.
void LumidorPanelForm::enableAiRows(bool on)
{
    apSigma->setEnabled(on);
    apLevelsDeblur->setEnabled(on);
}

void LumidorPanelForm::enableClassicRows(bool on)
{
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from the mixed pointers.
    for (QWidget* w :
         {static_cast<QWidget*>(radius), static_cast<QWidget*>(colorBlur), static_cast<QWidget*>(levelOfDetail),
          static_cast<QWidget*>(sharpness), static_cast<QWidget*>(denoise)})
        w->setEnabled(on);
}

} // namespace Veltrin::Document::Filters
