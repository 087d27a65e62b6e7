#pragma once
// The built-in presets of the modes' filters and the three things their
// preset boxes ask of them, written once over a record's schema: store the
// filter's parameters into a preset, read a preset back as parameters, and
// tell whether the parameters still are the selected preset. No widgets: the
// filters call these from the preset box's callbacks.
//
// Records are outside input (the settings and imported preset files): every
// value read passes the parameter record's own sanitizer, and a missing code
// takes the value a fresh filter would have.
#include "filters/common/RecordFields.h"
#include "filters/common/RecordPresets.h"
#include "filters/lens/LensBlurParams.h"
#include "kernel/PresetParams.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <iterator>
#include <span>

namespace Veltrin {

// A built-in preset: its name (a source text, shown translated in the deblur
// presets' context, kLumidorPresetContext) and its record's values in the
// order of the record's coded fields.
struct BuiltinPreset {
    const char* name;
    double values[10];
};

// A mode's built-in presets in their fixed order; none for a mode without.
std::span<const BuiltinPreset> builtinPresets(int mode);

// A built-in preset's record: a fresh record with its values.
template <class Record>
Record builtinPresetRecord(const BuiltinPreset& row)
{
    namespace F = Filters;
    Record r{};
    std::size_t next = 0;
    F::forEachInOrder(F::recordFields<Record>(), false, [&](const F::RecordField& f) {
        if (next < std::size(row.values))
            F::setFieldValue(r, f, row.values[next++]);
    });
    return r;
}

// Store: the record's coded fields under their codes (RecordPresets.h).
template <class Record>
void storeModePreset(const Record& params, PresetParams& preset)
{
    Filters::storeRecordFields(params, preset);
}

// Apply: the preset read over a fresh record, then sanitized; a field
// without a code (the lens's tool mode) keeps a fresh record's value.
template <class Record>
Record applyModePreset(const PresetParams& preset)
{
    return sanitized(Filters::readRecordFields(preset, Record{}));
}

// The stored text of a decimal keeps six digits: within a thousandth (a
// radial centre) the value is the same.
inline constexpr double kPresetDecimalTolerance = 0.0009;

// Whether a record applied from a preset is the filter's: the coded fields
// equal, decimals within the tolerance; the lens records by their own
// equality, where the light values count only while LightBokeh is not 0.
template <class Record>
bool presetRecordsMatch(const Record& applied, const Record& params)
{
    return Filters::recordFieldsMatch(applied, params, kPresetDecimalTolerance);
}
inline bool presetRecordsMatch(const Filters::LensBlurParams& applied, const Filters::LensBlurParams& params)
{
    return Filters::lensParamsEqual(applied, params);
}

// Match: the parameters still are the selected preset.
template <class Record>
bool modePresetMatches(const PresetParams& preset, const Record& params)
{
    return presetRecordsMatch(applyModePreset<Record>(preset), params);
}

// Appends the mode's built-in presets, each as a preset of its record
// (version "1.1", number 0).
template <class Record>
void appendBuiltinPresets(int mode, QList<PresetParams>& list)
{
    for (const BuiltinPreset& row : builtinPresets(mode)) {
        PresetParams preset{QString::fromLatin1(row.name)};
        storeModePreset(builtinPresetRecord<Record>(row), preset);
        list.append(preset);
    }
}

} // namespace Veltrin
