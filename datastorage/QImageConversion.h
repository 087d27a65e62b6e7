#pragma once
// The bridge between pixel planes and Qt images. Colours go through the
// colour engine (perceptual intent) whenever the plane's model or profile
// differs from the image's (RGB, the working profile unless a target is
// given); otherwise the samples are read or written as they are (BGRA 8-bit
// or Gray). A needed conversion that cannot be made throws
// std::runtime_error, as the plane conversions do.
#include "datastorage/PixelPlane.h"

#include <QColor>
#include <QCursor>
#include <QImage>

namespace Veltrin::DataStorage {

bool setPlaneFromQImage(PixelPlane& plane, const QImage& image, bool intoExisting, bool addAlpha);
// A 32-bit image of at most sizeLimit on its larger side.
bool planeToQImage(QImage& out, const PixelPlane& plane, int sizeLimit);
bool channelToQImage(QImage& out, const DataChannel& channel, const QColor& maxColor, int sizeLimit);
// RGB32 image of the channel through a 256-entry ramp from `from` to `to`.
void channelRampImage(QImage& out, const DataChannel& channel, const QColor& from, const QColor& to);
// The whole plane in the target profile (null: the RGB working profile).
bool planeToQImageCMM(QImage& out, const CMM::cProfileBase::ptr_t& target, const PixelPlane& plane);
void scaleImageToFit(QImage& out, const QImage& image, int size);
void resampleImage(QImage& out, const QImage& image, int width, int height);
// Pixmap ":/cursors/<name>" (or ":/cursors/Resources/<name>"); the arrow cursor when missing.
QCursor loadCursor(const char* name, int hotX, int hotY);

} // namespace Veltrin::DataStorage
