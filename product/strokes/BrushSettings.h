#pragma once
// Settings of the stroke pens and the history brush: size, hardness and
// opacity as integer parameters with the real ranges they map to, and the
// protect flags of the pens.
#include "kernel/SettingsViews.h"

namespace Veltrin {

struct BrushParam {
    int value = 0;
    int defaultValue = 0;
    int minimum = 0;
    int maximum = 0;
    double realMinimum = 0.0;
    double realMaximum = 0.0;

    // (value - minimum) scaled onto [realMinimum, realMaximum], in double.
    double realValue() const;
};

struct BrushSettings {
    BrushParam size;
    BrushParam hardness;
    BrushParam opacity;
    bool flag = true; // never stored; travels with each history-brush stroke
    bool redProtect = false;
    bool blueProtect = false;

    // Sizes 1 to 300 (the red and blue pens) or 1 to 1000 (the eraser and the
    // history brush); hardness 0 to 100 and opacity 1 to 100 on all four.
    static BrushSettings pen(int size, int maximumSize);
};

// Sizes read from the settings are kept within the brush cursor's range.
constexpr int kBrushSizeLimit = 5000;

// Values read from the settings: sizes bounded to 1..5000, hardness and
// opacity to their parameter ranges; anything not a number reads as the
// lowest value. The product window's controls bound them more tightly.
int readBrushSize(const SettingsGroupRO& group, const QString& key, int current);
int readBrushParam(const SettingsGroupRO& group, const QString& key, const BrushParam& param);

} // namespace Veltrin
