/*
 * Holds the built-in presets of the lens, motion and radial blurs as tables and converts between
 * parameter records and presets. To fill a list, each row becomes a record, a store function
 * writes its fields into a named preset, and the preset is appended. The other way, an apply
 * function reads the fields back and passes the record through sanitized. The match functions
 * compare that applied record, not the raw preset, with the parameters in use. No state is kept
 * here: the tables are constant and results go to the caller's objects.
 */
#include "product/presets/MixmapPresets.h"

#include "filters/common/RecordPresets.h"

#include <QtGlobal>

#include <cstddef>

namespace Veltrin {

namespace {

namespace F = Filters;
using F::LensBlurParams;
using F::MotionParams;
using F::RadialParams;

// The values in the order of the lens record's coded fields: Radius, Flags,
// Creamy, Vertices, Curvature, Angle, LightBokeh, BokehColor, LightMin, LightMax.
// The names are marked for the translation tools in the deblur presets'
// context (kLumidorPresetContext), where the preset box looks them up.
struct LensRow {
    const char* name;
    // The position alone ties a value to its field. A row with fewer than ten values still
    // compiles and has zeros at its end, so a forgotten value in the middle shifts the later ones
    // without an error.
    int values[10];
};

// The rows enter the list in this order. As an example of the coding, "3-Rays Bokeh" is Radius 44,
// Flags 1, Creamy -73, Vertices 3, Curvature -65, Angle 91, LightBokeh 33, BokehColor 32, LightMin
// 151 and LightMax 255.
const LensRow kIrisRows[] = {
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Default"), {15, 0, 0, 0, 0, 0, 0, 0, 210, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "3-Rays Bokeh"), {44, 1, -73, 3, -65, 91, 33, 32, 151, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Circle Bokeh"), {20, 0, 0, 5, -52, 0, 53, 13, 135, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Cross Bokeh"), {20, 3, 50, 4, -100, 0, 17, 31, 151, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Diamond Bokeh"), {35, 3, -90, 4, 0, 0, 57, 36, 146, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Hexagram Bokeh"), {37, 3, -90, 6, -37, 30, 42, 17, 161, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Light Pictures Bokeh 01"), {91, 1, -95, 4, 0, 0, 12, 0, 238, 243}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Light Pictures Bokeh 02"), {67, 1, -95, 6, -79, 0, 12, 0, 233, 238}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Light Pictures Bokeh 03"), {91, 0, -95, 4, 0, 0, 12, 0, 238, 243}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Light Pictures Bokeh 04"), {93, 0, -90, 4, 0, 0, 12, 0, 216, 221}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Pentagon Bokeh"), {52, 1, 10, 6, 2, 30, 69, 71, 146, 223}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Ring Bokeh"), {30, 0, -94, 11, -37, 13, 37, 47, 157, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Rosette Bokeh"), {48, 3, -82, 10, -37, 30, 70, 40, 159, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Snowflake Bokeh"), {25, 3, 55, 6, -100, 30, 55, 21, 143, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Soft Bokeh"), {48, 2, -3, 6, -37, 30, 40, 41, 219, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Square Bokeh"), {25, 3, 0, 4, 0, 45, 40, 20, 170, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Starry Night Bokeh"), {52, 1, -73, 5, -57, 18, 48, 5, 225, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong Circle Bokeh"), {46, 0, 0, 5, -52, 0, 32, 59, 159, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong Penta Bokeh"), {50, 1, 0, 5, 2, 0, 48, 20, 160, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong Star Bokeh"), {46, 1, 0, 5, -55, 16, 40, 56, 157, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Super Penta Bokeh"), {80, 1, 0, 5, 2, 18, 71, 41, 140, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Super Star Bokeh"), {80, 1, 0, 5, -55, 16, 19, 29, 170, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Triangle Bokeh"), {52, 1, 10, 3, 2, 30, 64, 22, 170, 241}},
};

// Separate from the iris table even where names agree: "Circle Bokeh" has Radius 35 here and 20
// there, while "Default" is the same in both. A change to one table does not reach the other.
const LensRow kTiltShiftRows[] = {
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Default"), {15, 0, 0, 0, 0, 0, 0, 0, 210, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Medium Blur"), {11, 1, 0, 4, 42, 91, 0, 0, 210, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong Blur"), {75, 0, 0, 3, -65, 91, 0, 0, 210, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "3-Rays Bokeh"), {40, 1, -73, 3, -65, 91, 35, 40, 143, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Circle Bokeh"), {35, 0, 0, 5, -52, 0, 49, 29, 135, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Cross Bokeh"), {18, 3, 50, 4, -100, 0, 53, 26, 180, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Diamond Bokeh"), {40, 3, -90, 4, 0, 0, 40, 24, 156, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Fantasy Bokeh"), {78, 0, 4, 5, -36, 18, 43, 43, 133, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Festive Bokeh"), {78, 0, -76, 5, -36, 18, 63, 75, 149, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Hexagram Bokeh"), {40, 3, -90, 6, -37, 30, 39, 42, 210, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Light Pictures Bokeh 01"), {94, 0, -94, 4, -39, 70, 61, 2, 230, 235}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Light Pictures Bokeh 02"), {94, 0, -94, 4, -39, 70, 61, 2, 193, 251}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Light Pictures Bokeh 03"), {94, 1, -94, 5, -39, 70, 61, 2, 200, 235}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Light Pictures Bokeh 04"), {94, 1, -94, 3, -39, 189, 13, 3, 188, 193}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Ring Bokeh"), {40, 2, -95, 3, 0, 0, 48, 31, 210, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Shield Bokeh"), {50, 3, 0, 3, 60, 30, 0, 0, 156, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Snowflake Bokeh"), {31, 3, 55, 6, -100, 30, 44, 7, 131, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Soft Triangle Bokeh"), {36, 3, 80, 3, 0, 15, 54, 31, 141, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Sparkling Bokeh"), {78, 1, -4, 3, -59, 88, 50, 70, 55, 216}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Square Bokeh"), {35, 3, 0, 4, 0, 45, 69, 5, 167, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Star Bokeh"), {40, 1, -73, 5, -65, 91, 23, 47, 122, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Starlight Bokeh"), {78, 1, 0, 5, -36, 18, 29, 24, 133, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong Diamond Bokeh"), {41, 3, 0, 4, 0, 0, 36, 24, 143, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Super Penta Bokeh"), {40, 3, -90, 5, 0, 18, 42, 16, 120, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Super Star Bokeh"), {40, 3, -95, 5, -60, 18, 24, 31, 151, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Triangle Bokeh"), {25, 3, -90, 3, 0, 30, 34, 22, 112, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Windmill Bokeh"), {33, 3, -2, 3, -100, 15, 64, 0, 117, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "X-Form Bokeh"), {25, 3, 0, 4, -100, 45, 35, 9, 166, 255}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Xmas Bokeh"), {78, 1, -76, 11, -17, 0, 62, 70, 140, 236}},
};

struct MotionRow {
    const char* name;
    // Unlike a lens row this holds the finished record, so the numbers in the table go to
    // MotionParams by position and do not pass through the field schema.
    MotionParams params;
};

const MotionRow kMotionRows[] = {
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Default"), {45, 100}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Medium Blur"), {0, 119}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong Blur"), {90, 150}},
};

struct RadialRow {
    const char* name;
    RadialParams params;
};

// Filled by position like the motion rows. The presets differ only in the first three values; the
// last two are 0.0 in every row.
const RadialRow kRadialRows[] = {
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Default"), {30, 30, false, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Dark Halo"), {80, 5, true, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Echo"), {1, 90, false, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Rapid Motion"), {80, 50, true, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Space Flight"), {20, 70, true, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Twist"), {50, 50, false, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Whirl"), {40, 30, false, 0.0, 0.0}},
};

// Walks the record's fields in schema order and gives each the next number: for the iris "Cross
// Bokeh" the first field gets 20, the second 3, the third 50. The walk must visit no more than ten
// fields, or the index leaves the row, so a new coded field needs a new value in both lens tables.
// Fields that are not visited keep their defaults.
LensBlurParams lensFromRow(const LensRow& row)
{
    LensBlurParams p;
    int next = 0;
    F::forEachInOrder(F::recordFields<LensBlurParams>(), false,
                      [&](const F::RecordField& f) { F::setFieldValue(p, f, row.values[next++]); });
    return p;
}

// The array length is deduced, so a table can grow without a count to update. The store callback
// is the only part that knows the row's type of record.
template <class Row, std::size_t N, class Store>
void appendRows(const Row (&rows)[N], QList<PresetParams>& list, Store store)
{
    for (const Row& row : rows) {
        // The preset keeps the untranslated name, which must stay within Latin-1 for this
        // conversion.
        PresetParams preset{QString::fromLatin1(row.name)};
        store(row, preset);
        list.append(preset);
    }
}

} // namespace

// Appends without clearing, so a second call on the same list would double the presets. For
// BlurMotion an empty list ends up with three entries: Default, Medium Blur and Strong Blur.
void appendBuiltinPresets(PresetMode mode, QList<PresetParams>& list)
{
    const auto lens = [](const LensRow& row, PresetParams& p) { storeLensPreset(lensFromRow(row), p); };
    // The two lens modes share a store function and differ only in their table. A mode without a
    // case leaves the list as it was.
    switch (mode) {
    case PresetMode::TiltShift: appendRows(kTiltShiftRows, list, lens); break;
    case PresetMode::BlurIris: appendRows(kIrisRows, list, lens); break;
    case PresetMode::BlurMotion:
        appendRows(kMotionRows, list,
                   [](const MotionRow& row, PresetParams& p) { storeMotionPreset(row.params, p); });
        break;
    case PresetMode::BlurRadial:
        appendRows(kRadialRows, list,
                   [](const RadialRow& row, PresetParams& p) { storeRadialPreset(row.params, p); });
        break;
    }
}

// Writes the values as they are; sanitized is applied when a preset is read, not when it is
// stored.
void storeLensPreset(const LensBlurParams& params, PresetParams& preset) { F::storeRecordFields(params, preset); }

LensBlurParams applyLensPreset(const PresetParams& preset)
{
    // A preset knows no tool: applying one leaves the shape tool.
    LensBlurParams p = F::readRecordFields(preset, LensBlurParams{});
    // Set before sanitized, so that the record handed out is the one that went through the check
    // as a whole.
    p.ToolMode = 0;
    return sanitized(p);
}

bool lensPresetMatches(const PresetParams& preset, const LensBlurParams& params)
{
    // Comparing with the applied form means that a value which sanitized alters on reading does
    // not make a freshly applied preset look changed.
    return F::lensParamsEqual(applyLensPreset(preset), params);
}

void storeMotionPreset(const MotionParams& params, PresetParams& preset) { F::storeRecordFields(params, preset); }

MotionParams applyMotionPreset(const PresetParams& preset)
{
    return sanitized(F::readRecordFields(preset, MotionParams{}));
}

bool motionPresetMatches(const PresetParams& preset, const MotionParams& params)
{
    // An exact comparison, without the tolerance that the radial presets need.
    return applyMotionPreset(preset) == params;
}

void storeRadialPreset(const RadialParams& params, PresetParams& preset) { F::storeRecordFields(params, preset); }

// Fields are read over a default record and then sanitized, the same path as for motion;
// radialPresetMatches relies on it to see what applying the preset would give.
RadialParams applyRadialPreset(const PresetParams& preset)
{
    return sanitized(F::readRecordFields(preset, RadialParams{}));
}

bool radialPresetMatches(const PresetParams& preset, const RadialParams& params)
{
    // The stored text keeps six digits: a centre within a thousandth is the same.
    return F::recordFieldsMatch(applyRadialPreset(preset), params, 0.0009);
}

} // namespace Veltrin
