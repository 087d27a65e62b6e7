#pragma once
// The dark and mid-grey classic themes: the classic light theme's painting
// with their own name, resource folder, palettes and skin images.
#include "style/VeltrinStyle.h"

namespace Veltrin::Style {

class DarkStyle : public VeltrinStyle {
    Q_OBJECT
public:
    DarkStyle();
};

class MidStyle : public VeltrinStyle {
    Q_OBJECT
public:
    MidStyle();
};

} // namespace Veltrin::Style
