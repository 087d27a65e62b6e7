#pragma once
// Small builders for document tests: layers with content, groups, masks and
// documents assembled from them.
#include "datastorage/PixelPlane.h"
#include "document/model/DocumentData.h"
#include "document/model/LayerGroup.h"
#include "document/model/RasterLayer.h"

#include <QPainterPath>

#include <vector>

namespace DocTest {

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

// An 8-bit channel with value v over r (zero elsewhere).
inline SharedPtr<DataChannel> channelWith(ISize size, const IRect& r, uint8_t v = 200)
{
    SharedPtr<DataChannel> c(new DataChannel(size, kTypeU8));
    c->fill(r, &v);
    return c;
}

// An RGBA plane whose alpha is v over r.
inline RasterLayer::PlanePtr planeWith(ISize size, const IRect& r, uint8_t v = 255)
{
    RasterLayer::PlanePtr p(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, size));
    p->writableChannel(kChAlpha)->fill(r, &v);
    return p;
}

// The 8-bit samples of r, row by row.
inline std::vector<uint8_t> samplesOf(const DataChannel& c, const IRect& r)
{
    std::vector<uint8_t> out(std::size_t(r.width()) * r.height());
    getData(c, r, out.data(), unsigned(r.width()));
    return out;
}

inline Layer::ptr_t rasterLayer(uint32_t id, const QString& name = {}, ISize size = {}, IRect content = {})
{
    auto* l = new RasterLayer();
    l->SetId(id);
    l->SetName(name);
    l->SetChannels(kSetRGB | channelBit(kChAlpha));
    if (!size.isEmpty())
        l->SetPixels(planeWith(size, content));
    return Layer::ptr_t(l);
}

inline Layer::ptr_t groupLayer(uint32_t id, std::vector<Layer::ptr_t> children = {})
{
    auto* g = new LayerGroup();
    g->SetId(id);
    g->SetChannels(kSetRGB | channelBit(kChAlpha));
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        g->InsertChild(*it, 0, 0);
    return Layer::ptr_t(g);
}

inline const LayerGroup& asGroup(const Layer::ptr_t& p) { return static_cast<const LayerGroup&>(*p); }

// A closed polygon path.
inline QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QVector<QPointF>(points)));
    p.closeSubpath();
    return p;
}

} // namespace DocTest
