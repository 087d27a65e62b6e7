// The scene graph on a large document: the full synchronous validation, the
// re-render after a 512 x 512 edit of one layer, and the level-2 render of a
// zoomed-out view; then the peak resident memory of a 30000 x 30000 document
// of uniform layers with one detailed area each. One run; medians of three.
#include "bench/PairedTiming.h"
#include "document/LayerGroup.h"
#include "document/RasterLayer.h"
#include "document/render/SceneGraph.h"
#include "gpu/FastViewport.h"

#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <string>

using namespace Veltrin;
using namespace Veltrin::Document;
using namespace Veltrin::DataStorage;

namespace {

class View : public GPU::FastViewport {
public:
    DRect visible;
    DRect VisibleImageRect(const DataPyramid*, bool) override { return visible; }

protected:
    bool SurfaceShown() const override { return false; }
    bool SurfaceLive() const override { return false; }
    void RequestSurfaceUpdate() override {}
    bool MakeSurfaceCurrent() override { return false; }
    void DoneSurfaceCurrent() override {}
    bool ApplicationActive() const override { return false; }
    bool CursorOverViewport() const override { return false; }
    void IdleSleep() override {}
};

const ChannelSet kRGBA = kSetRGB | channelBit(kChAlpha);

// Varied samples in every tile of the area, uniform elsewhere.
void texture(DataChannel& c, const IRect& area, int seed)
{
    const int across = (c.width() + 63) / 64;
    for (int ty = area.top / 64; ty < (area.bottom + 63) / 64; ++ty)
        for (int tx = area.left / 64; tx < (area.right + 63) / 64; ++tx) {
            DataChannel::TileReadWrite w(&c, ty * across + tx);
            uint8_t* e = w.ptr<uint8_t>();
            for (int i = 0; i < 4096; ++i)
                e[i] = uint8_t((i * 7 + tx * 13 + ty * 29 + seed * 31) ^ (i >> 6));
        }
}

Layer::ptr_t layer(uint32_t id, ISize size, const IRect& detail, int mode, float opacity)
{
    auto* l = new RasterLayer();
    l->SetId(id);
    RasterLayer::PlanePtr p(new PixelPlane(kRGBA, kTypeU8, size));
    const uint8_t px[4] = {uint8_t(40 * id), uint8_t(200 - 7 * id), uint8_t(90 + id), 180};
    p->fill(p->rect(), px, PixelFormat(kRGBA, kTypeU8));
    for (ChannelId c : {kChRed, kChGreen, kChBlue, kChAlpha})
        texture(*p->writableChannel(c), detail, int(id) + c);
    l->SetPixels(p);
    l->SetChannels(kRGBA);
    LayerCombiner::ptr_t k(new LayerCombiner());
    k->SetMode(mode);
    k->SetOpacity(opacity);
    l->SetCombiner(k);
    return Layer::ptr_t(l);
}

DocumentData::ptr_t document(ISize size, std::vector<Layer::ptr_t> topFirst)
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize(size);
    d->SetChannelType(kTypeU8);
    d->SetWorkingChannels(kRGBA);
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
        d->RootForChange().InsertChild(*it, 0, 0);
    return d;
}

long peakKiB()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// 20 textured layers: separable modes, opacities, two masks, two groups, a
// clipping run (layers 5 to 7 clipped to 4).
DocumentData::ptr_t bigDocument()
{
    const ISize size{6000, 4000};
    const int modes[] = {2, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 40, 41, 42, 43, 2, 11, 21};
    std::vector<Layer::ptr_t> all;
    for (uint32_t id = 1; id <= 20; ++id) {
        Layer::ptr_t l = layer(id, size, IRect{0, 0, 6000, 4000}, modes[id - 1], id % 3 ? 1.0f : 0.7f);
        if (id == 3 || id == 12) {
            SharedPtr<DataChannel> m(new DataChannel(size, kTypeU8));
            texture(*m, IRect{1000, 1000, 5000, 3000}, int(id));
            l->MaskForChange() = m;
            l->SetChannels(kRGBA | channelBit(kChMask));
        }
        if (id >= 5 && id <= 7)
            l->AddFlags(Layer::Clipped);
        all.push_back(l);
    }
    // Top first: 20..15 | group(14..11) | 10..9 | group(8..5 with 4 base) ...
    auto group = [](uint32_t id, std::vector<Layer::ptr_t> kids) {
        auto* g = new LayerGroup();
        g->SetId(id);
        LayerCombiner::ptr_t c(new LayerCombiner());
        g->SetCombiner(c);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            g->InsertChild(*it, 0, 0);
        return Layer::ptr_t(g);
    };
    std::vector<Layer::ptr_t> top;
    for (int i = 19; i >= 14; --i)
        top.push_back(all[std::size_t(i)]);
    top.push_back(group(100, {all[13], all[12], all[11], all[10]}));
    top.push_back(all[9]);
    top.push_back(all[8]);
    top.push_back(group(101, {all[7], all[6], all[5], all[4], all[3]}));
    top.push_back(all[2]);
    top.push_back(all[1]);
    top.push_back(all[0]);
    return document(size, top);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool memoryOnly = argc > 1 && std::string(argv[1]) == "memory";
    std::vector<double> full, edit, level2;
    for (int run = 0; run < (memoryOnly ? 0 : 3); ++run) {
        DocumentData::ptr_t doc = bigDocument();
        cSceneGraph g(3, false);
        g.SyncDocument(doc, 0, {}, 1);
        full.push_back(BenchTiming::millis([&] { g.Validate(2); }));
        // 512 x 512 of layer 10 rewritten, the workspace's way.
        DocumentData::ptr_t next(new DocumentData(*doc));
        Layer::ptr_t& slot = next->RootForChange().FindLayerForChange(10);
        slot.Detach();
        auto* r = static_cast<RasterLayer*>(slot.get());
        RasterLayer::PlanePtr& p = r->PixelsForChange();
        p.Detach();
        texture(*p->writableChannel(kChRed), IRect{2048, 1024, 2560, 1536}, 99 + run);
        const DocumentData::ptr_t history = doc; // the undo history keeps the previous snapshot
        doc = next;
        g.RebindLayer(10, doc->FindLayer(10), true, doc, 0);
        g.InvalidateRect(10, kRGBA, IRect{2048, 1024, 2560, 1536});
        edit.push_back(BenchTiming::millis([&] { g.Validate(2); }));

        cSceneGraph h(3, false);
        View view;
        view.SetZoom(DPoint{0, 0}, DPoint{0.25, 0.25}, false);
        view.visible = DRect{0, 0, 6000, 4000};
        h.SyncDocument(document({6000, 4000}, {}), 0, {}, 1);
        h.SetViewport(&view);
        h.SyncDocument(doc, 0, {}, 1);
        QCoreApplication::processEvents(); // the queued validation: on the job now
        level2.push_back(BenchTiming::millis([&] {
            while (h.State() != 4)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }));
        std::printf("run %d: full %.0f ms, edit %.1f ms, level %d %.0f ms\n", run, full.back(), edit.back(),
                    h.output.baseLevel(), level2.back());
    }
    if (memoryOnly)
        goto memory;
    {
    const double f = BenchTiming::median(full), e = BenchTiming::median(edit), l = BenchTiming::median(level2);
    std::printf("\n%-44s %10s\n", "scene graph, 20 layers 6000 x 4000 RGBA 8-bit", "median ms");
    std::printf("%-44s %10.0f\n", "full Validate(2)", f);
    std::printf("%-44s %10.1f  (%.2f %% of full)\n", "re-render after 512 x 512 of layer 10", e, 100.0 * e / f);
    std::printf("%-44s %10.0f\n", "level-2 render (zoom 0.25, on the job)", l);

    }
    return 0;
memory:
    // Memory: 6 layers of 30000 x 30000, uniform but for 2000 x 2000 each.
    const long before = peakKiB();
    {
        std::vector<Layer::ptr_t> six;
        for (uint32_t id = 1; id <= 6; ++id) {
            const int x = 2000 + int(id) * 3000;
            six.push_back(layer(id, {30000, 30000}, IRect{x, x, x + 2000, x + 2000}, id % 2 ? 2 : 12, 1.0f));
        }
        DocumentData::ptr_t big = document({30000, 30000}, six);
        cSceneGraph g(3, false);
        g.SyncDocument(big, 0, {}, 1);
        const double ms = BenchTiming::millis([&] { g.Validate(2); });
        std::printf("\n30000 x 30000, 6 layers: Validate(2) %.0f ms, peak resident %.0f MiB (before %.0f MiB)\n", ms,
                    double(peakKiB()) / 1024.0, double(before) / 1024.0);
    }
    return 0;
}
