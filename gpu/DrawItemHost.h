#pragma once
// What draw items and the owners of overlays ask of the viewport that shows
// them: the device to draw on, the pattern of animated outlines, the mapping
// between image and viewport, and the connection of decorations. The fast
// viewport is one; tests drive items through their own.
#include "cmm/Profile.h"
#include "gpu/DrawDevice.h"
#include "kernel/Matrix3x3.h"

#include <QColor>

class QObject;

namespace Veltrin::DataStorage {
class DataPyramid;
}

namespace Veltrin::GPU {

class Decoration;
class FastViewport;
class cTexture;

class DrawItemHost {
public:
    // The device of the current paint pass; null outside one.
    virtual DrawDevice* PaintDevice() = 0;
    // The texture that animated outline lines repeat.
    virtual cTexture* OutlinePattern() = 0;
    // Zoom factors of the image-to-viewport transform.
    virtual void GetScale(double* sx, double* sy) = 0;
    // An image point in viewport pixels; with a source, a point of that
    // source (its offset in the image added).
    virtual DPoint ImageToViewport(const DPoint& point, const DataStorage::DataPyramid* source) = 0;
    // The image rectangle the viewport shows (in the source's pixels when
    // given), limited to the image with clip.
    virtual DRect VisibleImageRect(const DataStorage::DataPyramid* source, bool clip) = 0;
    // Puts a decoration into the viewport's list ordered by level: with
    // after = 1 behind every decoration of a lower or equal level, with 0 in
    // front of those of the same level. False when it is connected already.
    virtual bool ConnectDecoration(Decoration* decoration, int after, const Decoration* anchor) = 0;
    virtual void DisconnectDecoration(QObject* decoration) = 0;
    // The profile image shapes convert to; null when there is none.
    virtual const CMM::cProfile::ptr_t* HostMonitorProfile() { return nullptr; }
    // The pattern texture of an effect scheme (1, 2 or 4) and the overlay
    // colour of scheme 3.
    virtual cTexture* SchemeTexture(int) { return nullptr; }
    virtual QColor SchemeOverlayColour() { return QColor(255, 0, 0, 128); }
    // Another frame is wanted (texture uploads left for later frames).
    virtual void RequestRepaint() {}
    // The frame being prepared shows a moving pattern: one of its requests
    // for another frame is the animation's.
    virtual void NoteAnimation() {}

protected:
    ~DrawItemHost() = default;
};

// The host side of the viewport that calls a draw item: the viewport itself.
DrawItemHost* HostOf(FastViewport* viewport);

} // namespace Veltrin::GPU
