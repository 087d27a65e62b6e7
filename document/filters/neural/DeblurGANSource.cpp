#include "document/filters/neural/DeblurGANSource.h"

#include "document/filters/common/WorkingPlanes.h"

#include <algorithm>
#include <cstring>

namespace Veltrin::Document::Filters {

using DataStorage::PixelPlane;

PaddedFloatSource::PaddedFloatSource(const PixelPlane& source, ISize padded)
    : source_(source), padded_(padded), profile_(rgbWorkingProfile(source))
{
}

void PaddedFloatSource::read(const IRect& rect, float* out) const
{
    const int W = source_.width(), H = source_.height();
    if (rect.isEmpty() || W <= 0 || H <= 0)
        return;
    // The source pixels the rectangle reaches, its margin folded onto the
    // last column and row: they land in out's first rows and columns.
    const IRect inside{std::min(rect.left, W - 1), std::min(rect.top, H - 1), std::min(rect.right, W),
                       std::min(rect.bottom, H)};
    const int fw = inside.width(), fh = inside.height(), rw = rect.width();
    // Each pixel converts as it would in a whole-image conversion.
    PixelPlane band(rgbFloatFormat(), ISize{fw, fh}, profile_);
    band.convertFrom(source_, inside, IPoint{0, 0});
    const size_t rowFloats = static_cast<size_t>(rw) * 3;
    DataStorage::tGetData(band, IRect{0, 0, fw, fh}, out, static_cast<unsigned>(rowFloats * sizeof(float)),
                          rgbFloatFormat());
    for (int y = 0; y < fh; ++y) {
        float* row = out + static_cast<size_t>(y) * rowFloats;
        const float* edge = row + static_cast<size_t>(fw - 1) * 3;
        for (int x = fw; x < rw; ++x)
            std::copy(edge, edge + 3, row + static_cast<size_t>(x) * 3);
    }
    const float* last = out + static_cast<size_t>(fh - 1) * rowFloats;
    for (int y = fh; y < rect.height(); ++y)
        std::memcpy(out + static_cast<size_t>(y) * rowFloats, last, rowFloats * sizeof(float));
}

} // namespace Veltrin::Document::Filters
