#pragma once
// A document for the history brush tests: raster layer 1 (the unprocessed
// image) and raster layer 2 (the result, active, with an edit open on it) in
// a workspace with a recording scene graph, and a stroke engine whose
// history brush paints into it. Needs a Qt application object.
#include "StrokeFixtures.h"
#include "document/DocFixture.h"
#include "document/workspace/SceneGraphStandIn.h"
#include "document/workspace/WorkSpace.h"
#include "product/strokes/HistBrushEffect.h"

#include <memory>

namespace StrokeTest {

using Veltrin::Document::RasterLayer;
using Veltrin::Document::WorkSpace;

inline constexpr int kW = 150, kH = 100;

inline RasterLayer::PlanePtr patternPlane(int seed, bool varyingAlpha, ISize size)
{
    const int w = size.width, h = size.height;
    RasterLayer::PlanePtr p(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, size));
    for (ChannelId c = kChRed; c <= kChBlue; ++c)
        write(*p->writableChannel(c), read<std::uint8_t>(u8Channel(w, h, [&](int x, int y) {
            return std::uint8_t((x * (seed + c) + y * (3 * seed + 1) + seed * 40) & 0xFF);
        })));
    const std::uint8_t opaque = 255;
    if (varyingAlpha)
        write(*p->writableChannel(kChAlpha), read<std::uint8_t>(u8Channel(w, h, [&](int x, int y) {
            return std::uint8_t(((x + y * seed) * 7) % 256);
        })));
    else
        p->writableChannel(kChAlpha)->fill(p->rect(), &opaque);
    return p;
}

inline Document::DocumentData::ptr_t documentOf(int sourceSeed, int resultSeed, bool varyingAlpha,
                                                ISize size = {kW, kH})
{
    Document::DocumentData::ptr_t d(new Document::DocumentData());
    d->SetSize(size);
    d->SetMetaData(Document::MetaData::ptr_t(new Document::MetaData()));
    auto source = DocTest::rasterLayer(1, "Source");
    auto result = DocTest::rasterLayer(2, "Result");
    static_cast<RasterLayer&>(*source).SetPixels(patternPlane(sourceSeed, varyingAlpha, size));
    static_cast<RasterLayer&>(*result).SetPixels(patternPlane(resultSeed, varyingAlpha, size));
    d->AddLayer(source, 0, 0, 0);
    d->AddLayer(result, 0, 0, 0);
    return d;
}

struct BrushDocument {
    SettingsMap store;
    std::unique_ptr<DataUtils> utils = std::make_unique<DataUtils>(SettingsGroupRW(&store, QString()));
    WorkSpace::ptr_t ws{new WorkSpace(3, false, std::make_unique<Document::SceneGraphStandIn>(3, false))};

    explicit BrushDocument(bool varyingAlpha = false, ISize size = {kW, kH})
    {
        install(documentOf(2, 5, varyingAlpha, size));
        utils->selectTool(kToolHistoryBrush, ws.get());
    }
    // The document as a new installation, the result layer active and an
    // edit open on it.
    void install(const Document::DocumentData::ptr_t& d)
    {
        if (ws->History().InTransaction())
            ws->CommitTransaction();
        Document::DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, "History brush", true);
        ws->Active().ids = {2};
        ASSERT_TRUE(ws->BeginTransaction("History brush", {}, 0));
    }
    const PixelPlane& layer() const
    {
        return *static_cast<const RasterLayer&>(*ws->Document()->FindLayer(2)).PixelsPtr();
    }
    // Raster layer 1, the unprocessed image the history brush paints back.
    const PixelPlane& source() const
    {
        return *static_cast<const RasterLayer&>(*ws->Document()->FindLayer(1)).PixelsPtr();
    }
    // A stroke through the painting thread; waits for its history entry.
    void stroke(const std::vector<QPointF>& points, int size, int hardness, int opacity)
    {
        utils->historyBrush.size.value = size;
        utils->historyBrush.hardness.value = hardness;
        utils->historyBrush.opacity.value = opacity;
        const int before = utils->resultHistory.counter();
        utils->hist_key_pressed(true, points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            utils->hist_mouse_moved(points[i - 1], points[i]);
        utils->hist_key_pressed(false, points.back());
        ASSERT_TRUE(waitUntil([&] { return utils->resultHistory.counter() == before + 1; }));
        QCoreApplication::processEvents();
    }
};


} // namespace StrokeTest
