#pragma once
// PNG resources and icons with state variants.
#include <QIcon>
#include <QPixmap>

namespace Veltrin::GUI {

// An icon from base + "-normal.png", "-pressed.png", "-hot.png",
// "-disabled.png" and "-pressed-disabled.png", each where it exists.
QIcon loadStateIcon(const QString& base);

} // namespace Veltrin::GUI

// ":/png/Resources/" + name, else ":/png/" + name; null when neither loads.
QPixmap loadResourcePng(const QString& name);
