#include "filters/neural/DeblurGANSource.h"

#include "datastorage/DataChannel.h"
#include "filters/common/WorkingPlanes.h"

#include <algorithm>
#include <cstring>

namespace Veltrin::Filters {

using DataStorage::PixelPlane;

PaddedFloatSource::PaddedFloatSource(const PixelPlane& source, ISize padded)
    : source_(source), padded_(padded), profile_(rgbWorkingProfile(source))
{}

namespace {

// Out's first fh rows of fw pixels (of n floats, rows `stride` floats apart)
// widened to rw pixels with their last pixel and followed by copies of the
// last row up to rh rows.
void repeatEdges(float* out, size_t stride, int fw, int fh, int rw, int rh, int n)
{
    for (int y = 0; y < fh; ++y) {
        float* row = out + static_cast<size_t>(y) * stride;
        const float* edge = row + static_cast<size_t>(fw - 1) * n;
        for (int x = fw; x < rw; ++x)
            std::copy(edge, edge + n, row + static_cast<size_t>(x) * n);
    }
    const float* last = out + static_cast<size_t>(fh - 1) * stride;
    for (int y = fh; y < rh; ++y)
        std::copy(last, last + static_cast<size_t>(rw) * n, out + static_cast<size_t>(y) * stride);
}

} // namespace

IRect PaddedFloatSource::reach(const IRect& rect) const
{
    // The source pixels the rectangle reaches, its margin folded onto the
    // last column and row.
    const int W = source_.width(), H = source_.height();
    return {std::min(rect.left, W - 1), std::min(rect.top, H - 1), std::min(rect.right, W), std::min(rect.bottom, H)};
}

PixelPlane PaddedFloatSource::convert(const IRect& inside) const
{
    // Each pixel converts as it would in a whole-image conversion.
    PixelPlane band(rgbFloatFormat(), ISize{inside.width(), inside.height()}, profile_);
    band.convertFrom(source_, inside, IPoint{0, 0});
    return band;
}

void PaddedFloatSource::read(const IRect& rect, float* out) const
{
    if (rect.isEmpty() || source_.size().isEmpty())
        return;
    const IRect inside = reach(rect);
    const PixelPlane band = convert(inside);
    const size_t stride = static_cast<size_t>(rect.width()) * 3;
    DataStorage::tGetData(band, IRect{0, 0, inside.width(), inside.height()}, out,
                          static_cast<unsigned>(stride * sizeof(float)), rgbFloatFormat());
    repeatEdges(out, stride, inside.width(), inside.height(), rect.width(), rect.height(), 3);
}

void PaddedFloatSource::readChannels(const IRect& rect, float* const channels[3]) const
{
    if (rect.isEmpty() || source_.size().isEmpty())
        return;
    const IRect inside = reach(rect);
    const PixelPlane band = convert(inside);
    const size_t stride = static_cast<size_t>(rect.width());
    const DataStorage::ChannelId ids[3] = {DataStorage::kChRed, DataStorage::kChGreen, DataStorage::kChBlue};
    for (int c = 0; c < 3; ++c) {
        DataStorage::getData(*band.channel(ids[c]), IRect{0, 0, inside.width(), inside.height()}, channels[c],
                             static_cast<unsigned>(stride * sizeof(float)));
        repeatEdges(channels[c], stride, inside.width(), inside.height(), rect.width(), rect.height(), 1);
    }
}

} // namespace Veltrin::Filters
