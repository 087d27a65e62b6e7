#include "product/presets/MixmapPresets.h"

#include "filters/common/ProductModes.h"

#include <QtGlobal>

namespace Veltrin {

namespace {

// The lens values in the order of its record's coded fields: Radius, Flags,
// Creamy, Vertices, Curvature, Angle, LightBokeh, BokehColor, LightMin, LightMax.
// The names are marked for the translation tools in the deblur presets'
// context (kLumidorPresetContext), where the preset box looks them up.
const BuiltinPreset kIrisRows[] = {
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

const BuiltinPreset kTiltShiftRows[] = {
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

// Angle, distance.
const BuiltinPreset kMotionRows[] = {
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Default"), {45, 100}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Medium Blur"), {0, 119}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Strong Blur"), {90, 150}},
};

// Dark and light amounts, zoom, centre.
const BuiltinPreset kRadialRows[] = {
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Default"), {30, 30, 0, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Dark Halo"), {80, 5, 1, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Echo"), {1, 90, 0, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Rapid Motion"), {80, 50, 1, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Space Flight"), {20, 70, 1, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Twist"), {50, 50, 0, 0.0, 0.0}},
    {QT_TRANSLATE_NOOP("CTX:PresetsLumidor", "Whirl"), {40, 30, 0, 0.0, 0.0}},
};

struct ModeBuiltins {
    int mode;
    std::span<const BuiltinPreset> rows;
};
const ModeBuiltins kBuiltins[] = {
    {ModeNumber::TiltShift, kTiltShiftRows},
    {ModeNumber::Iris, kIrisRows},
    {ModeNumber::Motion, kMotionRows},
    {ModeNumber::Radial, kRadialRows},
};

} // namespace

std::span<const BuiltinPreset> builtinPresets(int mode)
{
    for (const ModeBuiltins& b : kBuiltins)
        if (b.mode == mode)
            return b.rows;
    return {};
}

} // namespace Veltrin
