#include "filters/deblur/LumidorPresets.h"

#include <QString>

namespace Veltrin::Document::Filters {

namespace {

namespace C = LumidorCodes;

// The settings keys with their codes, in the order the settings, the panel's
// presets and the host's map list them.
struct NamedField {
    const char* key;
    std::uint32_t code;
};
constexpr NamedField kFields[] = {
    {"Radius", C::Radius},   {"SigmaBlur", C::SigmaBlur},         {"DetFine", C::DetFine},
    {"DetCoarse", C::DetCoarse}, {"DeNoise", C::DeNoise},         {"Levels_deblur", C::Levels_deblur},
    {"Blur_AI", C::Blur_AI}, {"Use_AI", C::Use_AI},               {"Use_TA", C::Use_TA},
};

const RecordField<LumidorParams>& field(std::uint32_t code) { return *findRecordField(kLumidorFields, code); }

int get(const LumidorParams& p, std::uint32_t code)
{
    const RecordField<LumidorParams>& f = field(code);
    return f.flag ? int(p.*f.flag) : p.*f.integer;
}

void set(LumidorParams& p, std::uint32_t code, int value)
{
    const RecordField<LumidorParams>& f = field(code);
    if (f.flag)
        p.*f.flag = value != 0;
    else
        p.*f.integer = value;
}

bool isFlag(std::uint32_t code) { return field(code).flag != nullptr; }

QString codeKey(std::uint32_t code) { return QString::number(code); }

struct Builtin {
    const char* name;
    int blurAI, levels, useAI, useTA, radius, sigmaBlur, detFine, detCoarse, deNoise;
};
constexpr Builtin kBuiltins[] = {
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Default AI"), 6, 5, 1, 1, 5, 1, 20, 20, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Adjustment AI"), 15, 2, 1, 1, 2, 2, 25, 20, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Clarity AI"), 12, 6, 1, 1, 3, 2, 25, 15, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Dramatic"), 6, 5, 0, 1, 8, 10, 50, 50, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Fix Extreme Blur AI"), 8, 6, 1, 0, 5, 1, 20, 18, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "In Focus"), 6, 5, 0, 1, 4, 2, 19, 42, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Natural"), 6, 5, 0, 1, 10, 6, 20, 50, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Lumidoring"), 6, 5, 0, 1, 5, 1, 20, 20, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Sharpen AI"), 12, 3, 1, 1, 2, 2, 40, 35, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong"), 6, 5, 0, 1, 6, 6, 27, 45, 1},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Total Sharpen"), 6, 5, 0, 1, 4, 2, 35, 30, 1},
};

} // namespace

QList<PresetParams> lumidorBuiltinPresets()
{
    QList<PresetParams> list;
    for (const Builtin& b : kBuiltins) {
        PresetParams p(QString::fromLatin1(b.name));
        // The table's column order; DeNoise as the number 1.
        const std::pair<std::uint32_t, int> values[] = {
            {C::Blur_AI, b.blurAI}, {C::Levels_deblur, b.levels}, {C::Use_AI, b.useAI},
            {C::Use_TA, b.useTA},   {C::Radius, b.radius},        {C::SigmaBlur, b.sigmaBlur},
            {C::DetFine, b.detFine}, {C::DetCoarse, b.detCoarse}, {C::DeNoise, b.deNoise},
        };
        for (const auto& [code, value] : values)
            p.setInt(code, value);
        list.append(p);
    }
    list.append(PresetParams(QString()));
    return list;
}

LumidorParams lumidorFromPreset(const PresetParams& preset)
{
    LumidorParams p = LumidorParams::settingsDefaults();
    for (const NamedField& f : kFields) {
        const int before = get(p, f.code);
        set(p, f.code, isFlag(f.code) ? int(preset.boolValue(f.code, before != 0)) : preset.intValue(f.code, before));
    }
    return p.clamped();
}

void lumidorToPreset(const LumidorParams& params, PresetParams& preset)
{
    for (const NamedField& f : kFields) {
        if (isFlag(f.code))
            preset.setBool(f.code, get(params, f.code) != 0);
        else
            preset.setInt(f.code, get(params, f.code));
    }
}

QVariantMap lumidorToHostMap(const LumidorParams& params)
{
    QVariantMap map;
    for (const NamedField& f : kFields) {
        const int v = get(params, f.code);
        map.insert(codeKey(f.code), isFlag(f.code) ? QVariant(v != 0) : QVariant(v));
    }
    return map;
}

LumidorParams lumidorFromHostMap(const QVariantMap& map)
{
    LumidorParams p = LumidorParams::recordDefaults();
    for (const NamedField& f : kFields) {
        const auto it = map.constFind(codeKey(f.code));
        if (it != map.constEnd())
            set(p, f.code, isFlag(f.code) ? int(it->toBool()) : it->toInt());
    }
    return p.clamped();
}

void saveLumidorParams(SettingsGroupRW& group, const LumidorParams& params)
{
    for (const NamedField& f : kFields) {
        const int v = get(params, f.code);
        group.setValue(QLatin1String(f.key), isFlag(f.code) ? QVariant(v != 0) : QVariant(v));
    }
}

LumidorParams loadLumidorParams(const SettingsGroupRO& group)
{
    LumidorParams p = LumidorParams::settingsDefaults();
    for (const NamedField& f : kFields) {
        const QVariant v = group.value(QLatin1String(f.key), get(p, f.code));
        set(p, f.code, isFlag(f.code) ? int(v.toBool()) : v.toInt());
    }
    return p.clamped();
}

int LumidorPreviewSize::load(const SettingsGroupRO& group, int current)
{
    return sanitized(SettingsGroupRO(group, QStringLiteral("Option")).value(QStringLiteral("PreviewSize"), current).toInt());
}

void LumidorPreviewSize::save(SettingsGroupRW& group, int size)
{
    SettingsGroupRW(group, QStringLiteral("Option")).setValue(QStringLiteral("PreviewSize"), size);
}

} // namespace Veltrin::Document::Filters
