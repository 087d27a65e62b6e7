/*
 * Moves deblur records between presets, settings groups and the built-in table. Reading lays the
 * stored fields over settingsDefaults() and ends in sanitized(), while writing passes the record
 * on unchanged. The built-in list starts from recordDefaults() instead and overwrites the fields
 * its table covers.
 */
#include "filters/deblur/LumidorPresets.h"

#include "filters/common/RecordPresets.h"
#include "filters/common/RecordSettings.h"

#include <QString>

namespace Veltrin::Filters {

namespace {

struct Builtin {
    const char* name;
    int blurAI, levels, useAI, useTA, radius, sigmaBlur, detFine, detCoarse;
};
// DeNoise is on in every one.
constexpr Builtin kBuiltins[] = {
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Default AI"), 6, 5, 1, 1, 5, 1, 20, 20},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Adjustment AI"), 15, 2, 1, 1, 2, 2, 25, 20},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Clarity AI"), 12, 6, 1, 1, 3, 2, 25, 15},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Dramatic"), 6, 5, 0, 1, 8, 10, 50, 50},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Fix Extreme Blur AI"), 8, 6, 1, 0, 5, 1, 20, 18},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "In Focus"), 6, 5, 0, 1, 4, 2, 19, 42},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Natural"), 6, 5, 0, 1, 10, 6, 20, 50},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Lumidoring"), 6, 5, 0, 1, 5, 1, 20, 20},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Sharpen AI"), 12, 3, 1, 1, 2, 2, 40, 35},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong"), 6, 5, 0, 1, 6, 6, 27, 45},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Total Sharpen"), 6, 5, 0, 1, 4, 2, 35, 30},
};

} // namespace

QList<PresetParams> lumidorBuiltinPresets()
{
    QList<PresetParams> list;
    // The rows are not sanitized here, so a new one must keep to the ranges in LumidorParams and
    // switch on at least one path.
    for (const Builtin& b : kBuiltins) {
        LumidorParams r = LumidorParams::recordDefaults();
        r.Blur_AI = b.blurAI;
        r.Levels_deblur = b.levels;
        r.Use_AI = b.useAI != 0;
        r.Use_TA = b.useTA != 0;
        r.Radius = b.radius;
        r.SigmaBlur = b.sigmaBlur;
        r.DetFine = b.detFine;
        r.DetCoarse = b.detCoarse;
        r.DeNoise = true;
        // QT_TRANSLATE_NOOP only marks the text, so the preset carries the untranslated name.
        PresetParams p(QString::fromLatin1(b.name));
        storeRecordFields(r, p);
        list.append(p);
    }
    // Eleven rows and this entry make twelve; kLumidorBuiltinCount is a separate constant and must
    // change with the table.
    list.append(PresetParams(QString()));
    return list;
}

LumidorParams lumidorFromPreset(const PresetParams& preset)
{
    // A preset that sets Use_AI to 0 and lacks Use_TA ends with both off, since the default for
    // Use_TA is false; sanitized() then turns Use_TA on.
    return sanitized(readRecordFields(preset, LumidorParams::settingsDefaults()));
}

void lumidorToPreset(const LumidorParams& params, PresetParams& preset) { storeRecordFields(params, preset); }

void saveLumidorParams(SettingsGroupRW& group, const LumidorParams& params) { saveRecordSettings(group, params); }

LumidorParams loadLumidorParams(const SettingsGroupRO& group)
{
    return sanitized(loadRecordSettings(group, LumidorParams::settingsDefaults()));
}

int LumidorPreviewSize::load(const SettingsGroupRO& group, int current)
{
    // toInt() gives 0 for text that is no number, and 0 is below kMin, so such a value becomes 300
    // rather than current.
    return sanitized(
        SettingsGroupRO(group, QStringLiteral("Option")).value(QStringLiteral("PreviewSize"), current).toInt());
}

void LumidorPreviewSize::save(SettingsGroupRW& group, int size)
{
    // Written as given; the range is enforced on load.
    SettingsGroupRW(group, QStringLiteral("Option")).setValue(QStringLiteral("PreviewSize"), size);
}

} // namespace Veltrin::Filters
