#pragma once
// Steps on the planes of the holder layers (shapes, text, text on a path):
// conversion into the document's format, clearing, pixel bounds.
#include "datastorage/PixelPlane.h"
#include "datastorage/Region.h"
#include "kernel/Matrix3x3.h"

namespace Veltrin::Document {

class DocumentData;

// False when plane is in the document's channels, type and profile already;
// otherwise true with converted holding its content in that format. A
// failing conversion is logged and gives false: the old plane stays.
bool PlaneForDocument(const DataStorage::PixelPlane& plane, const DocumentData& document,
                      DataStorage::PixelPlane& converted);

// The plane's alpha set to 0 over the region (within the plane).
void ClearPlaneAlpha(DataStorage::PixelPlane& plane, const IRegion& region);

// The whole pixels covering r: floor of left and top, ceiling of the rest.
IRect RoundOut(const DRect& r);

} // namespace Veltrin::Document
