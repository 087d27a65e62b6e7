#pragma once
// The Modern and shadow themes. Here they carry their name, resource folder,
// palettes and generation over the classic painters; their own painting
// overrides the classic operations and falls back to them.
#include "style/VeltrinStyle.h"

namespace Veltrin::Style {

class ModernStyle : public VeltrinStyle {
    Q_OBJECT
public:
    ModernStyle();
    int styleGeneration() const override { return 1; }
};

class ModernGray : public ModernStyle {
    Q_OBJECT
public:
    ModernGray();
};

class ModernDarkShadow : public ModernStyle {
    Q_OBJECT
public:
    ModernDarkShadow();
};

class ModernLightShadow : public ModernDarkShadow {
    Q_OBJECT
public:
    ModernLightShadow();
};

class ModernMidShadow : public ModernDarkShadow {
    Q_OBJECT
public:
    ModernMidShadow();
};

}  // namespace Veltrin::Style
