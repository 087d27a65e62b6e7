#pragma once
// The neural deblur's finest level read straight from the source: float RGB
// in the working profile over the padded size, the margin repeating the edge
// pixels, converted as the rows are asked for. No whole float image of the
// finest level is built.

#include "datastorage/Geometry.h"
#include "datastorage/PixelPlane.h"

namespace Veltrin::Filters {

class PaddedFloatSource {
public:
    // source must outlive the reader and stay unchanged.
    PaddedFloatSource(const DataStorage::PixelPlane& source, ISize padded);
    ISize size() const { return padded_; }
    // Interleaved RGB floats of rect (inside size()), rows of rect.width() x 3
    // floats. A pixel at or past the source's right or bottom edge is the
    // nearest edge pixel. Safe to call from several threads at once.
    void read(const IRect& rect, float* out) const;
    // The same pixels as three planes of floats: red, green and blue.
    void readChannels(const IRect& rect, float* const channels[3]) const;

private:
    IRect reach(const IRect& rect) const;
    DataStorage::PixelPlane convert(const IRect& inside) const;

    const DataStorage::PixelPlane& source_;
    ISize padded_;
    DataStorage::PixelPlane::ProfilePtr profile_;
};

} // namespace Veltrin::Filters
