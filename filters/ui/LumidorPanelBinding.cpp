// The deblur panel bound to its filter: building it, reading it into the
// record, showing a record, the rule that one path always stays on, the
// standalone controls and the re-translation.
#include "filters/ui/Lumidor.h"

#include "dataview/ImageWindow.h"
#include "filters/deblur/LumidorPresets.h"
#include "filters/ui/RecordPanel.h"
#include "gui/VeltrinComboBox.h"
#include "gui/VeltrinParam.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::LumidorPreviewSize;

namespace {

// Sets a value without the row's valueChanged signal, so showing a value does not count as a
// user's edit.
void showBlocked(VeltrinParam* row, int value)
{
    const QSignalBlocker blocker(row);
    row->setValue(value);
}

void showBlocked(QGroupBox* box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

} // namespace

// Builds the panel once and returns the same widget on later calls for as long as it exists.
QWidget* Lumidor::MakePropertyUI()
{
    if (propertyUI_)
        return propertyUI_.data();
    auto* panel = new QWidget();
    propertyUI_ = panel;
    form_ = LumidorPanelForm{};
    form_.setupUi(panel);
    // New widgets carry no connections. A flag left over from an earlier panel would make
    // ConnectInnerControls return early and leave Run and OK dead.
    innerConnected_ = false;
    // Filled before the connections are made, so the first values do not mark the preset as
    // changed or request a preview.
    ParamsToPanel(uiParams_);

    // clicked comes from user action and not from setChecked, so showing a record does not run the
    // group rule.
    connect(form_.aiGroup, &QGroupBox::clicked, this, [this] { OnGroupClicked(true); });
    connect(form_.taGroup, &QGroupBox::clicked, this, [this] { OnGroupClicked(false); });
    for (VeltrinParam* row : {form_.apSigma, form_.apLevelsDeblur, form_.radius, form_.colorBlur, form_.levelOfDetail,
                              form_.sharpness, form_.mixDarken, form_.mixLighten})
        connect(row, QOverload<int>::of(&VeltrinParam::valueChanged), this, [this] { OnFilterValueChanged(false); });
    connect(form_.denoise, &QCheckBox::clicked, this, [this] { OnFilterValueChanged(false); });
    connect(form_.previewSize, QOverload<int>::of(&VeltrinParam::valueChanged), this, &Lumidor::OnOptionValueChanged);
    form_.algorithmGroup->setVisible(true);
    form_.grpBlending->setVisible(false);
    showBlocked(form_.previewSize, previewSize_);
    form_.widgetInnerCtrl->setVisible(panelMode_ == 1);
    form_.widgetInnerCtrl->setEnabled(panelMode_ == 1);
    ConnectInnerControls(panelMode_ == 1);

    presetBlock_.setControls({form_.comboPresets, form_.savePreset, form_.deletePreset, form_.resetParam});
    connect(form_.comboPresets, QOverload<int>::of(&QComboBox::activated), this, &Lumidor::my_comboPresets_changed);
    connect(form_.savePreset, &QPushButton::clicked, this, &Lumidor::my_savePreset_clicked);
    connect(form_.deletePreset, &QPushButton::clicked, this, &Lumidor::my_deletePreset_clicked);
    connect(form_.resetParam, &QPushButton::clicked, this, &Lumidor::my_resetParam_clicked);
    connect(form_.btnDefaults, &QPushButton::clicked, this, &Lumidor::my_btnDefaults_clicked);
    presetBlock_.showStored([this] { ApplyPreset(presetBlock_.screen); }, [this](int i) { SelectPreset(i); });
    return panel;
}

// The flag makes repeated calls harmless: a second connect would otherwise run OnCalcResult twice
// for one click.
void Lumidor::ConnectInnerControls(bool on)
{
    if (!PanelExists() || on == innerConnected_)
        return;
    innerConnected_ = on;
    if (on) {
        connect(form_.btnRun, &QToolButton::clicked, this, &Lumidor::OnCalcResult);
        connect(form_.buttonBox, &QDialogButtonBox::accepted, this, &Lumidor::OnExitAccepted);
        connect(form_.buttonBox, &QDialogButtonBox::rejected, this, &Lumidor::OnExitCanceled);
    } else {
        disconnect(form_.btnRun, &QToolButton::clicked, this, &Lumidor::OnCalcResult);
        disconnect(form_.buttonBox, &QDialogButtonBox::accepted, this, &Lumidor::OnExitAccepted);
        disconnect(form_.buttonBox, &QDialogButtonBox::rejected, this, &Lumidor::OnExitCanceled);
    }
}

void Lumidor::SetPanelMode(int mode)
{
    if (mode == panelMode_)
        return;
    // Stored even without a panel; MakePropertyUI applies it when the panel is built.
    panelMode_ = mode;
    if (!PanelExists())
        return;
    form_.widgetInnerCtrl->setVisible(mode == 1);
    form_.widgetInnerCtrl->setEnabled(mode == 1);
    ConnectInnerControls(mode == 1);
}

// Leaves params untouched when there is no panel.
void Lumidor::PanelToParams(LumidorParams& params) const
{
    if (!PanelExists())
        return;
    // The blending rows are never read: the panel always gives the
    // defaults' Darken and Lighten.
    params = sanitized(readRecordFromPanel(propertyUI_.data(), LumidorParams::settingsDefaults()));
}

// The rows are enabled from the record's Use_AI and Use_TA as well, because the group handlers do
// not run for values set by code.
void Lumidor::ParamsToPanel(const LumidorParams& params)
{
    if (!PanelExists())
        return;
    showRecordOnPanel(propertyUI_.data(), params);
    form_.enableAiRows(params.Use_AI);
    form_.enableClassicRows(params.Use_TA);
}

// Example: with AI on and classic off, a click that turns AI off finds both unchecked, so classic
// is checked and its rows enabled, and then the AI rows are disabled.
void Lumidor::OnGroupClicked(bool ai)
{
    QGroupBox* clicked = ai ? form_.aiGroup : form_.taGroup;
    QGroupBox* other = ai ? form_.taGroup : form_.aiGroup;
    // One path always stays on.
    if (!clicked->isChecked() && !other->isChecked()) {
        showBlocked(other, true);
        if (ai)
            form_.enableClassicRows(true);
        else
            form_.enableAiRows(true);
    }
    if (ai)
        form_.enableAiRows(clicked->isChecked());
    else
        form_.enableClassicRows(clicked->isChecked());
    // Has to follow the rule above, since it reads both check boxes into uiParams_.
    OnFilterValueChanged(false);
    PrefetchNetwork();
}

void Lumidor::setEnabledAI_group(bool on)
{
    if (PanelExists())
        form_.enableAiRows(on);
}

void Lumidor::setEnabledTA_group(bool on)
{
    if (PanelExists())
        form_.enableClassicRows(on);
}

// Takes the panel into uiParams_ and drops the shown-result flag, as the result no longer matches
// the parameters. With recalculateOnly the preset is not marked as changed. A new preview is
// requested only in split mode 1 with a document open.
void Lumidor::OnFilterValueChanged(bool recalculateOnly)
{
    PanelToParams(uiParams_);
    if (!recalculateOnly)
        MarkPresetChanged();
    resultShown_ = false;
    DataView::ImageWindow* window = ImageWindow();
    if (window)
        window->SetHostFlag(false);
    if (HasDocument() && window && window->GetSplitMode() == 1)
        switchToPreview();
}

void Lumidor::OnOptionValueChanged()
{
    if (!PanelExists())
        return;
    // Stored before FitPreviewBox, which takes the box size from previewSize_.
    previewSize_ = LumidorPreviewSize::sanitized(form_.previewSize->value());
    // sender() is null in a direct call, so the box is refitted only when the row itself sent the
    // signal.
    if (sender() == form_.previewSize)
        FitPreviewBox(false, true);
}

// The filter's and the palette's texts are renewed even when no panel exists.
void Lumidor::Retranslate()
{
    ThreadFilterUI::Retranslate();
    tools_.RetranslateTools();
    if (!PanelExists())
        return;
    form_.retranslateUi(propertyUI_.data());
    presetBlock_.retranslateNames();
}

} // namespace Veltrin::Document::Filters
