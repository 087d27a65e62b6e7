#pragma once
// Loading a theme's palette documents from its resource folder. A missing or
// unreadable document leaves the defaults and says so in a debug message.
#include "style/ExtendedPalette.h"

#include <QPalette>
#include <QString>

namespace Veltrin::Style {

// "Standard.palette" over a default QPalette.
QPalette loadStandardPaletteFile(const QString& path);
// "Extended.palette" over an empty map.
ExtendedPalette loadExtendedPaletteFile(const QString& path);

} // namespace Veltrin::Style
