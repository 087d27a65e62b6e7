// The deblur filter's settings, its preset block (built-in and user presets,
// the changed state and its buttons) and its block of the host's record.
// Presets and the host's record go to the panel, which is the source of
// truth while it exists.
#include "filters/ui/Lumidor.h"

#include "dataview/ImageWindow.h"
#include "filters/deblur/LumidorPresets.h"
#include "gui/VeltrinParam.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::loadLumidorParams;
using Veltrin::Filters::lumidorBuiltinPresets;
using Veltrin::Filters::lumidorFromPreset;
using Veltrin::Filters::LumidorPreviewSize;
using Veltrin::Filters::lumidorToPreset;
using Veltrin::Filters::sanitized;
using Veltrin::Filters::saveLumidorParams;
using Veltrin::Filters::recordFields;

namespace {

// The deblur filter's user presets keep a prefix of their own.
inline constexpr const char* kKeyPrefix = "UserNew";

} // namespace

// ---- settings ----

void Lumidor::SaveSettings(SettingsGroupRW& settings, bool)
{
    LumidorPreviewSize::save(settings, previewSize_);
    if (PanelExists())
        PanelToParams(uiParams_);
    saveLumidorParams(settings, uiParams_);
    SavePresets(settings);
}

void Lumidor::LoadSettings(const SettingsGroupRO& settings, bool)
{
    previewSize_ = LumidorPreviewSize::load(settings, previewSize_);
    uiParams_ = loadLumidorParams(settings);
    ParamsToPanel(uiParams_);
    LoadPresets(settings);
}

void Lumidor::SavePresets(SettingsGroupRW& group)
{
    SettingsGroupRW view(group, QStringLiteral("Presets"));
    presetBlock_.save(view, QLatin1String(kKeyPrefix), [this](PresetParams& screen) {
        if (PanelExists())
            StorePreset(screen);
    });
}

void Lumidor::LoadPresets(const SettingsGroupRO& group)
{
    presetBlock_.load(lumidorBuiltinPresets(), SettingsGroupRO(group, QStringLiteral("Presets")),
                      QLatin1String(kKeyPrefix));
}

// ---- the host's record ----

void Lumidor::SetRecord(const LumidorParams& params) { ParamsToPanel(sanitized(params)); }

void Lumidor::GetRecord(LumidorParams& block) const
{
    // Only the coded fields travel, sanitized (the zero record before any
    // result too): the block keeps its own ar, Darken and Lighten.
    const LumidorParams result = sanitized(evaluation_.resultParams());
    for (const RecordField& f : recordFields<LumidorParams>())
        if (f.code != 0)
            setFieldValue(block, f, fieldValue(result, f));
}

void Lumidor::SetPreviewSize(int size)
{
    previewSize_ = LumidorPreviewSize::sanitized(size);
    if (PanelExists()) {
        const QSignalBlocker blocker(form_.previewSize);
        form_.previewSize->setValue(previewSize_);
    }
    FitPreviewBox(false, true);
}

// ---- the preset block ----

void Lumidor::SelectPreset(int index)
{
    if (PanelExists() && presetBlock_.select(index))
        ApplyPreset(presetBlock_.presets[index]);
}

void Lumidor::ApplyPreset(const PresetParams& preset)
{
    if (!PanelExists())
        return;
    uiParams_ = lumidorFromPreset(preset);
    ParamsToPanel(uiParams_);
}

void Lumidor::StorePreset(PresetParams& preset) const
{
    if (!PanelExists())
        return;
    LumidorParams p;
    PanelToParams(p);
    lumidorToPreset(p, preset);
}

void Lumidor::MarkPresetChanged() { presetBlock_.markChanged(); }

void Lumidor::my_comboPresets_changed(int index)
{
    if (index < 0 || index >= presetBlock_.presets.size())
        return;
    SelectPreset(index);
    resultShown_ = resultSaved_ = false;
    if (DataView::ImageWindow* window = ImageWindow()) {
        window->SetHostFlag(false);
        if (window->GetSplitMode() == 1)
            switchToPreview();
    }
}

void Lumidor::my_savePreset_clicked()
{
    if (PanelExists())
        presetBlock_.saveTyped([this](PresetParams& preset) { StorePreset(preset); });
}

void Lumidor::my_deletePreset_clicked()
{
    if (!PanelExists())
        return;
    const int next = presetBlock_.removeSelected();
    if (next >= 0)
        my_comboPresets_changed(next);
}

void Lumidor::my_resetParam_clicked() { my_comboPresets_changed(presetBlock_.current); }

void Lumidor::my_btnDefaults_clicked()
{
    if (presetBlock_.changed || presetBlock_.current != 0)
        my_comboPresets_changed(0);
}

} // namespace Veltrin::Document::Filters
