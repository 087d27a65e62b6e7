#pragma once
// Something that can hand colours to an open colour dialog while the user
// points at it (a view of the image, for example). The dialog uses it and
// does not own it.
#include "cmm/ColorExchange.h"

#include <QPoint>

namespace Veltrin::GUI {

class ColorPickSource {
public:
    virtual ~ColorPickSource() = default;
    // The dialog has become visible and will ask for colours.
    virtual void beginPicking() = 0;
    // It has been hidden or destroyed.
    virtual void endPicking() = 0;
    // Whether a colour is available under the screen point.
    virtual bool canPickAt(const QPoint& globalPosition) = 0;
    // The colour there; kind 0 means none.
    virtual DataStorage::ColorExchange pickAt(const QPoint& globalPosition) = 0;
};

} // namespace Veltrin::GUI
