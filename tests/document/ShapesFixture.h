#pragma once
// Shapes holders built for tests: given paths, identity placement, origin
// and the reset fill and stroke, an 8-bit RGBA plane without pixels yet.
#include "datastorage/PixelPlane.h"
#include "document/vector/ShapesLayer.h"

#include <QColor>
#include <QPainterPath>

#include <vector>

namespace ShapesTest {

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

inline constexpr ChannelSet kRGBA = kSetRGB | channelBit(kChAlpha);

inline SharedPtr<ShapesLayerData> holderOf(const QPainterPath& shape, DPoint origin, ChannelType type = kTypeU8)
{
    SharedPtr<ShapesLayerData> h(new ShapesLayerData());
    h->paths = SharedPtr<VPaths>(new VPaths(QStringLiteral("Shape")));
    if (!shape.isEmpty())
        h->paths->push_back(VPathPtr(VPath::FromPainterPath(shape)));
    h->origin = origin;
    h->plane = PixelPlane(kRGBA, type, ISize{0, 0});
    return h;
}

inline QPainterPath rectPath(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

inline ColorExchange colorOf(QColor c) { return ColorExchange::FromQColor(c); }

// The plane's pixels as straight B, G, R, A bytes, w x h from (0, 0).
inline std::vector<uint8_t> bgraOf(const PixelPlane& plane, int w, int h)
{
    std::vector<uint8_t> out(std::size_t(w) * h * 4, 0);
    tGetData(plane, IRect{0, 0, w, h}, out.data(), unsigned(w * 4), PixelFormat::bgra8());
    return out;
}

inline std::vector<uint8_t> alphaOf(const PixelPlane& plane)
{
    std::vector<uint8_t> out(std::size_t(plane.width()) * plane.height(), 0);
    if (const DataChannel* a = plane.channel(kChAlpha))
        getData(*a, plane.rect(), out.data(), unsigned(plane.width()));
    return out;
}

} // namespace ShapesTest
