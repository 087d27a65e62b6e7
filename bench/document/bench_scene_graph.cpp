// The scene graph on a large document: the full synchronous validation, the
// re-render after a 512 x 512 edit of one layer, and the level-2 render of a
// zoomed-out view; the full render beside GEGL's command-line tool and
// ImageMagick's convert on the same layers saved as uncompressed TIFF files
// (each peer on one thread, minus its own load-only run); then, with the
// argument "memory", the peak resident memory of a 30000 x 30000 document of
// uniform layers with one detailed area each. One run; medians of three.
#include "bench/PairedTiming.h"
#include "document/model/LayerGroup.h"
#include "document/model/RasterLayer.h"
#include "document/render/SceneGraph.h"
#include "tests/gpu/StandInViewport.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

using namespace Veltrin;
using namespace Veltrin::Document;
using namespace Veltrin::DataStorage;

namespace {

// A viewport without a widget, its visible rectangle set by hand.
class View : public StandInViewport {
public:
    View() { shown = active = cursorOver = false; }
    DRect visible;
    DRect VisibleImageRect(const DataPyramid*, bool) override { return visible; }
};

const ChannelSet kRGBA = kSetRGB | channelBit(kChAlpha);

// Varied samples in every tile of the area, uniform elsewhere.
void texture(DataChannel& c, const IRect& area, int seed)
{
    // Tiles are numbered row by row, so the index needs the channel's full width in tiles, with a
    // partly filled last column counted: 6000 samples make 94 tiles.
    const int across = (c.width() + 63) / 64;
    // The area is widened to whole tiles: 1000 to 5000 covers tiles 15 to 78, which is samples 960
    // to 5055. An area on multiples of 64, such as the 512 x 512 edit, is written exactly.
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
    // Inserted from the bottom up, the last entry of topFirst first. An empty list gives a
    // document without layers, which main uses while it attaches a viewport.
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
        d->RootForChange().InsertChild(*it, 0, 0);
    return d;
}

// Linux reports the highest resident size so far on a line such as VmHWM: 20480 kB. Cutting the
// six characters of the key leaves a number that stol reads up to the unit. Freeing memory does
// not lower the value. Gives -1 where the line cannot be found.
long peakKiB()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Layer id's mode, opacity and mask (the peers' graphs use them too).
const int kModes[] = {2, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 40, 41, 42, 43, 2, 11, 21};
float opacityOf(int id) { return id % 3 ? 1.0f : 0.7f; }
// The load-only command lines name layers 3 and 12 directly, so a change here must be repeated in
// geglGraph and magickArgs.
bool maskedLayer(int id) { return id == 3 || id == 12; }

// 20 textured layers: separable modes, opacities, two masks, two groups, a
// clipping run (layers 5 to 7 clipped to 4).
DocumentData::ptr_t bigDocument()
{
    const ISize size{6000, 4000};
    std::vector<Layer::ptr_t> all;
    for (uint32_t id = 1; id <= 20; ++id) {
        Layer::ptr_t l = layer(id, size, IRect{0, 0, 6000, 4000}, kModes[id - 1], opacityOf(int(id)));
        if (maskedLayer(int(id))) {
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
        // kids come top first and are inserted from the bottom up, as in document(). The
        // combiner's mode is left as constructed; modeOf gives the peers mode 2 for a group.
        auto* g = new LayerGroup();
        g->SetId(id);
        LayerCombiner::ptr_t c(new LayerCombiner());
        g->SetCombiner(c);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            g->InsertChild(*it, 0, 0);
        return Layer::ptr_t(g);
    };
    // Indices are one below the ids: all[19] is layer 20. peerStack spells out the same order by
    // id, so the two have to change together, or the peers would render another picture.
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


// ---- the peers ----

// Interleaved 8-bit samples of the given channels, read tile by tile.
std::vector<uint8_t> interleave(const std::vector<const DataChannel*>& chans, ISize size)
{
    // Sample c of pixel (x, y) lands at (y * width + x) * n + c: blue of pixel (1, 0) in RGBA is
    // byte 6. The channels must be 8-bit and have as many tiles across as size gives.
    const std::size_t n = chans.size();
    std::vector<uint8_t> out(std::size_t(size.width) * std::size_t(size.height) * n);
    const int across = (size.width + 63) / 64;
    for (std::size_t c = 0; c < n; ++c) {
        DataChannel::TileReadOnly t(chans[c]);
        for (int ty = 0; ty < (size.height + 63) / 64; ++ty)
            for (int tx = 0; tx < across; ++tx) {
                t.switchTo(ty * across + tx);
                uint8_t value = 0;
                // A uniform tile may have no sample array to index, so its one value is fetched
                // once and repeated; a tile without data takes the same way.
                const bool uniform = t.isUniform() || !t.data();
                if (uniform)
                    t.value(&value);
                // Tiles on the right and bottom edges reach past the image: at height 4000 the
                // last row of tiles starts at 3968 and gives 32 rows.
                for (int y = ty * 64; y < std::min(size.height, ty * 64 + 64); ++y)
                    for (int x = tx * 64; x < std::min(size.width, tx * 64 + 64); ++x)
                        out[(std::size_t(y) * std::size_t(size.width) + std::size_t(x)) * n + c] =
                            uniform ? value : t.data()[(y - ty * 64) * 64 + (x - tx * 64)];
            }
    }
    return out;
}

// An uncompressed single-strip TIFF: RGBA (unassociated alpha) or grey.
void writeTiff(const std::string& path, ISize size, const std::vector<uint8_t>& samples, int n)
{
    std::vector<uint8_t> h;
    auto u16 = [&](unsigned v) {
        h.push_back(uint8_t(v));
        h.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    // This must equal the number of tag calls below, because the offsets after the directory are
    // computed from it; RGBA adds tag 338.
    const int tags = n == 4 ? 11 : 10;
    // Each directory entry takes 12 bytes, between a 2-byte count and a 4-byte link. For RGBA that
    // puts bps at 8 + 2 + 132 + 4 = 146 and the samples at 154; for grey, 134 and 142.
    const uint32_t ifd = 8, bps = ifd + 2 + uint32_t(tags) * 12 + 4, data = bps + 8;
    h.insert(h.end(), {'I', 'I', 42, 0});
    u32(ifd);
    u16(unsigned(tags));
    auto tag = [&](unsigned id, unsigned type, uint32_t count, uint32_t value) {
        u16(id);
        u16(type);
        u32(count);
        // A single 16-bit value (type 3) sits in the first two bytes of the 4-byte field and is
        // padded after it. Four of them do not fit, so the field then holds the file offset of the
        // list.
        if (type == 3 && count == 1) {
            u16(value);
            u16(0);
        } else
            u32(value);
    };
    // TIFF wants the entries in ascending order of tag number.
    tag(256, 4, 1, uint32_t(size.width));
    tag(257, 4, 1, uint32_t(size.height));
    if (n == 4)
        tag(258, 3, 4, bps);
    else
        tag(258, 3, 1, 8);
    tag(259, 3, 1, 1);
    tag(262, 3, 1, n == 4 ? 2 : 1);
    tag(273, 4, 1, data);
    tag(277, 3, 1, uint32_t(n));
    tag(278, 4, 1, uint32_t(size.height));
    tag(279, 4, 1, uint32_t(samples.size()));
    tag(284, 3, 1, 1);
    if (n == 4)
        tag(338, 3, 1, 2);
    u32(0);
    // Written for grey as well, where nothing points to them, so that data is bps + 8 in both
    // cases.
    for (int i = 0; i < 4; ++i)
        u16(8);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(h.data()), std::streamsize(h.size()));
    f.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size()));
}

// The document's stack as the peers see it, top first.
struct Item {
    int id = 0;             // layer id, or 0 for a group
    std::vector<Item> kids; // a group's layers, top first
    bool clipped = false;
};

int modeOf(const Item& it) { return it.id ? kModes[it.id - 1] : 2; } // groups: Normal

std::vector<Item> peerStack()
{
    auto one = [](int id) {
        Item i;
        i.id = id;
        i.clipped = id >= 5 && id <= 7;
        return i;
    };
    std::vector<Item> top;
    for (int id = 20; id >= 15; --id)
        top.push_back(one(id));
    Item g1;
    for (int id = 14; id >= 11; --id)
        g1.kids.push_back(one(id));
    top.push_back(g1);
    top.push_back(one(10));
    top.push_back(one(9));
    Item g2;
    for (int id = 8; id >= 4; --id)
        g2.kids.push_back(one(id));
    top.push_back(g2);
    for (int id = 3; id >= 1; --id)
        top.push_back(one(id));
    return top;
}

// GEGL has no linear burn or linear light: the nearest burn and light.
const char* geglOp(int mode)
{
    // at() throws std::out_of_range for a mode without an entry, so a mode added to kModes needs
    // one here and in magickOp.
    static const std::map<int, const char*> m = {
        {2, "svg:src-over"},    {10, "svg:darken"},     {11, "gegl:multiply"},   {12, "svg:color-burn"},
        {13, "svg:color-burn"}, {20, "svg:lighten"},    {21, "svg:screen"},      {22, "svg:color-dodge"},
        {23, "svg:plus"},       {30, "svg:overlay"},    {31, "gegl:soft-light"}, {32, "svg:hard-light"},
        {33, "svg:hard-light"}, {40, "svg:difference"}, {41, "svg:exclusion"},   {42, "gegl:subtract"},
        {43, "gegl:divide"}};
    return m.at(mode);
}

const char* magickOp(int mode)
{
    static const std::map<int, const char*> m = {
        {2, "Over"},       {10, "Darken"},    {11, "Multiply"},    {12, "ColorBurn"},   {13, "LinearBurn"},
        {20, "Lighten"},   {21, "Screen"},    {22, "ColorDodge"},  {23, "LinearDodge"}, {30, "Overlay"},
        {31, "SoftLight"}, {32, "HardLight"}, {33, "LinearLight"}, {40, "Difference"},  {41, "Exclusion"},
        {42, "MinusSrc"},  {43, "DivideSrc"}};
    return m.at(mode);
}

std::string layerFile(const QString& dir, int id) { return QString("%1/l%2.tif").arg(dir).arg(id).toStdString(); }
std::string maskFile(const QString& dir, int id) { return QString("%1/m%2.tif").arg(dir).arg(id).toStdString(); }

// GEGL XML: a node's nested nodes feed its aux pad, its next sibling its input.
std::string geglLoad(const std::string& path)
{
    return "<node operation='gegl:load'><params><param name='path'>" + path + "</param></params></node>";
}

std::string geglLayer(const QString& dir, const Item& it)
{
    if (!it.id) {
        // Kids are written top first, each but the last wrapped in its composer. For kids A, B, C
        // this gives op(A) op(B) C: C feeds the composer of B, whose result feeds that of A. The
        // bottom kid stands alone at the end, so kids must not be empty.
        std::string s;
        for (std::size_t k = 0; k + 1 < it.kids.size(); ++k) {
            const Item& c = it.kids[k];
            s += "<node operation='" + std::string(c.clipped ? "svg:src-atop" : geglOp(modeOf(c))) + "'>" +
                 geglLayer(dir, c) + "</node>";
        }
        return s + geglLayer(dir, it.kids.back());
    }
    std::string s;
    // The opacity node comes before the load node, which is its input; a mask nested in it scales
    // the opacity per pixel. Layers at opacity 1 without a mask skip the node.
    if (maskedLayer(it.id) || opacityOf(it.id) != 1.0f) {
        s += "<node operation='gegl:opacity'><params><param name='value'>" + std::to_string(opacityOf(it.id)) +
             "</param></params>";
        if (maskedLayer(it.id))
            s += geglLoad(maskFile(dir, it.id));
        s += "</node>";
    }
    return s + geglLoad(layerFile(dir, it.id));
}

std::string geglGraph(const QString& dir, bool loadOnly)
{
    Item root;
    root.kids = peerStack();
    std::string s = "<?xml version='1.0' encoding='UTF-8'?>\n<gegl>";
    if (!loadOnly)
        return s + geglLayer(dir, root) + "</gegl>\n";
    // Every file read and passed through a composer that keeps its input.
    for (int id = 20; id >= 2; --id) {
        s += "<node operation='svg:dst'>" + geglLoad(layerFile(dir, id));
        s += "</node>";
    }
    for (int id : {3, 12})
        s += "<node operation='svg:dst'>" + geglLoad(maskFile(dir, id)) + "</node>";
    return s + geglLoad(layerFile(dir, 1)) + "</gegl>\n";
}

// convert's list: a parenthesised layer composited onto what is left of it;
// a third image is the composite's mask.
QStringList magickLayer(const QString& dir, const Item& it)
{
    QStringList a;
    if (!it.id) {
        a << "(";
        // The list starts with the bottom kid as its plain file, without opacity or mask. That
        // fits the bottom layers 1, 4 and 11, which have opacity 1 and no mask.
        a += magickLayer(dir, it.kids.back());
        for (int k = int(it.kids.size()) - 2; k >= 0; --k) {
            const Item& c = it.kids[std::size_t(k)];
            a << "(";
            if (!c.id)
                a += magickLayer(dir, c);
            else
                a << QString::fromStdString(layerFile(dir, c.id));
            // Scales alpha alone, for instance by 0.7 for layer 9. +channel ends the restriction;
            // without it later operators would still be limited to alpha.
            if (c.id && opacityOf(c.id) != 1.0f)
                a << "-channel"
                  << "A"
                  << "-evaluate"
                  << "multiply" << QString::number(double(opacityOf(c.id))) << "+channel";
            a << ")";
            if (c.id && maskedLayer(c.id))
                a << QString::fromStdString(maskFile(dir, c.id));
            // -composite leaves one image in place of those it used, so the next kid up finds the
            // result so far on its left.
            a << "-compose" << (c.clipped ? "Atop" : magickOp(modeOf(c))) << "-composite";
        }
        a << ")";
        return a;
    }
    return {QString::fromStdString(layerFile(dir, it.id))};
}

QStringList magickArgs(const QString& dir, bool loadOnly)
{
    QStringList a{"-limit", "thread", "1"};
    if (loadOnly) {
        // Layer 1 stays in the list so that null: has an image to take; the others are dropped
        // once read. null: discards the picture, so no output file is encoded in either kind of
        // run.
        a << QString::fromStdString(layerFile(dir, 1));
        for (int id = 2; id <= 20; ++id)
            a << "(" << QString::fromStdString(layerFile(dir, id)) << "+delete"
              << ")";
        for (int id : {3, 12})
            a << "(" << QString::fromStdString(maskFile(dir, id)) << "+delete"
              << ")";
        return a << "null:";
    }
    Item root;
    root.kids = peerStack();
    // Groups are isolated: their layers composite onto transparency first.
    return a + magickLayer(dir, root) << "null:";
}

// Wall time of one peer run, or a negative value when it failed.
double runPeer(const QString& program, const QStringList& args, const QString& dir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GEGL_THREADS", "1");
    env.insert("GEGL_USE_OPENCL", "no");
    env.insert("MAGICK_THREAD_LIMIT", "1");
    env.insert("OMP_NUM_THREADS", "1");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    // -1 waits without a time limit. waitForFinished also gives false when the program could not
    // be started, for instance because it is not installed.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAll().left(2000).constData());
        return -1;
    }
    return double(t.nsecsElapsed()) * 1e-6;
}

void exportLayers(const DocumentData& doc, const QString& dir)
{
    const ISize size{6000, 4000};
    for (int id = 1; id <= 20; ++id) {
        const Layer* l = doc.FindLayer(uint32_t(id)).get();
        const PixelPlane& p = l->Pixels();
        writeTiff(layerFile(dir, id), size,
                  interleave({p.channel(kChRed), p.channel(kChGreen), p.channel(kChBlue), p.channel(kChAlpha)}, size),
                  4);
        if (maskedLayer(id))
            writeTiff(maskFile(dir, id), size, interleave({l->Mask().get()}, size), 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing here is shown: without a display the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The timed runs are skipped in this mode: the peak they leave behind would hide that of the
    // large document.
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
        // Detach gives next its own layer, and p.Detach its own plane, before anything is written,
        // so doc keeps its pixels. r is taken after the first Detach, so that it points to the
        // layer the slot holds from then on.
        slot.Detach();
        auto* r = static_cast<RasterLayer*>(slot.get());
        RasterLayer::PlanePtr& p = r->PixelsForChange();
        p.Detach();
        // The rectangle lies on tile borders (tiles 32 to 39 by 16 to 23), so texture rewrites
        // exactly 64 tiles and InvalidateRect names precisely the changed samples.
        texture(*p->writableChannel(kChRed), IRect{2048, 1024, 2560, 1536}, 99 + run);
        const DocumentData::ptr_t history = doc; // the undo history keeps the previous snapshot
        doc = next;
        // The graph was synced with the old layer, so it is rebound to the new one before the
        // invalidation and the timed Validate.
        g.RebindLayer(10, doc->FindLayer(10), true, doc, 0);
        g.InvalidateRect(10, kRGBA, IRect{2048, 1024, 2560, 1536});
        edit.push_back(BenchTiming::millis([&] { g.Validate(2); }));

        cSceneGraph h(3, false);
        View view;
        // A quarter is two halvings, hence level 2: 6000 x 4000 becomes 1500 x 1000.
        view.SetZoom(DPoint{0, 0}, DPoint{0.25, 0.25}, false);
        view.visible = DRect{0, 0, 6000, 4000};
        // The viewport is attached while the document has the right size but no layers; the
        // layered document follows, when the zoom is already set.
        h.SyncDocument(document({6000, 4000}, {}), 0, {}, 1);
        h.SetViewport(&view);
        h.SyncDocument(doc, 0, {}, 1);
        QCoreApplication::processEvents(); // the queued validation: on the job now
        // The loop ends when the graph reports state 4. It has to process events itself, at most 1
        // ms at a time, because no event loop runs here.
        level2.push_back(BenchTiming::millis([&] {
            while (h.State() != 4)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }));
        std::printf("run %d: full %.0f ms, edit %.1f ms, level %d %.0f ms\n", run, full.back(), edit.back(),
                    h.output.baseLevel(), level2.back());
    }
    // The timing report stands in a block of its own because C++ forbids a jump past initialised
    // variables that are still in scope at the label.
    if (memoryOnly)
        goto memory;
    {
        const double f = BenchTiming::median(full), e = BenchTiming::median(edit), l = BenchTiming::median(level2);
        std::printf("\n%-44s %10s\n", "scene graph, 20 layers 6000 x 4000 RGBA 8-bit", "median ms");
        std::printf("%-44s %10.0f\n", "full Validate(2)", f);
        std::printf("%-44s %10.1f  (%.2f %% of full)\n", "re-render after 512 x 512 of layer 10", e, 100.0 * e / f);
        std::printf("%-44s %10.0f\n", "level-2 render (zoom 0.25, on the job)", l);

        // The peers on the same layers, each on one thread, minus its load-only run.
        QTemporaryDir dir(QDir::currentPath() + "/scene-graph-peers-XXXXXX");
        // bigDocument builds the same samples on each call, so the peers get the layers the timed
        // runs started from. The files need room for 20 x 96 MB and two masks of 24 MB, nearly 2
        // GB, until dir is destroyed at the end of the block.
        exportLayers(*bigDocument(), dir.path());
        const QString xml = dir.path() + "/graph.xml", loadXml = dir.path() + "/load.xml";
        std::ofstream(xml.toStdString()) << geglGraph(dir.path(), false);
        std::ofstream(loadXml.toStdString()) << geglGraph(dir.path(), true);
        const QString magick = QFile::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
        // GEGL writes out.tif in both of its runs, so subtracting the load-only time also takes
        // out the cost of saving.
        struct Peer {
            const char* name;
            QString program;
            QStringList full, load;
            std::vector<double> fullMs, loadMs;
        } peers[] = {
            {"GEGL (gegl, XML graph)",
             "gegl",
             {xml, "-o", dir.path() + "/out.tif"},
             {loadXml, "-o", dir.path() + "/out.tif"},
             {},
             {}},
            {"ImageMagick (convert -compose)",
             magick,
             magickArgs(dir.path(), false),
             magickArgs(dir.path(), true),
             {},
             {}},
        };
        for (int run = 0; run < 3; ++run)
            for (Peer& p : peers) {
                p.fullMs.push_back(runPeer(p.program, p.full, dir.path()));
                p.loadMs.push_back(runPeer(p.program, p.load, dir.path()));
                std::printf("run %d: %s full %.0f ms, load only %.0f ms\n", run, p.name, p.fullMs.back(),
                            p.loadMs.back());
            }
        std::printf("\n%-32s %12s %12s %12s %12s %10s\n", "full render, 20 layers", "ours ms", "peer ms", "peer load",
                    "peer net", "ours/peer");
        for (Peer& p : peers) {
            // With 9000 ms full and 3000 ms load only, the peer's net is 6000 ms; ours at 1500 ms
            // prints 0.250. Below 1 means ours took less time.
            const double pf = BenchTiming::median(p.fullMs), pl = BenchTiming::median(p.loadMs);
            std::printf("%-32s %12.0f %12.0f %12.0f %12.0f %10.3f\n", p.name, f, pf, pl, pf - pl, f / (pf - pl));
        }
    }
    return 0;
memory:
    // Memory: 6 layers of 30000 x 30000, uniform but for 2000 x 2000 each.
    const long before = peakKiB();
    {
        std::vector<Layer::ptr_t> six;
        for (uint32_t id = 1; id <= 6; ++id) {
            // The areas step down the diagonal without touching: 5000 to 7000 for layer 1, 8000 to
            // 10000 for layer 2. Layer 1's area covers 32 x 32 tiles; with 4 channels of 4096
            // bytes that is 16 MiB, against about 3.4 GiB for a whole plane.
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
