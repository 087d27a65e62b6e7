// A fast viewport of 1600 x 1200 on a 30000 x 30000 8-bit RGB image in Adobe
// RGB (the monitor is sRGB): fit, zoom 1, a pan of one cell, a pan of one
// screen in 16 steps and the zoom ladder in and out. For each, the frames
// until nothing is stale, their median and 95th-percentile time and the cells
// uploaded per frame, beside Qt's own painting of the same views (the visible
// level area read into a QImage and drawn scaled by QPainter into a
// viewport-sized image, one frame per view). Then the view's own memory after
// a fit and a pan across one screen row against the image's bytes, and the
// display conversion of the visible area against LittleCMS's cmsDoTransform on
// the same pixels.
//
// The image is built tile by tile from a few hundred distinct 64 x 64 tiles
// shared copy-on-write (2 % of the tiles uniform), so every tile holds real
// pixels while the process stays small; pyramid levels are brought up to date
// before each view is timed, on both sides. After its first view (fit,
// untimed) the view stands settled for a moment, as a user's does before the
// first zoom.
// Needs a display: xvfb-run -a -s "-screen 0 1600x1200x24" bench/gpu/bench_viewport [repeats [mode [runs]]]
// (repeats: conversion rounds, 9; mode "conversion" or "jumps" runs that part
// alone for profiling, "unmanaged" everything on the same image without a
// profile (shown as it is: no display conversion, the work QPainter does),
// anything else all; runs: rounds of the view scenarios, each from a fresh
// view, 3).
#include "cmm/ProcessorFactory.h"
#include "cmm/Profile.h"
#include "dataview/ZoomLadder.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "gpu/DisplayConversion.h"
#include "gpu/FastViewport.h"
#include "gpu/GLHeaders.h"
#include "gpu/GPUWidget.h"
#include "gpu/Texture.h"
#include "gpu/TextureHeap.h"
#include "gpu/VirtualImage.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#ifdef LUMIDOR_BENCH_LCMS
#include <lcms2.h>
#endif

using namespace Veltrin;
using namespace Veltrin::GPU;
using namespace Veltrin::DataStorage;

namespace {

constexpr int kSide = 30000;
constexpr int kViewW = 1600, kViewH = 1200;
constexpr int kPatterns = 256;
const char* const kProfileDir = "/usr/share/color/icc/colord/";

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double at = p * double(v.size() - 1);
    const std::size_t i = std::size_t(at);
    return i + 1 < v.size() ? v[i] + (v[i + 1] - v[i]) * (at - double(i)) : v[i];
}

double residentMB()
{
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * 4096 / 1048576.0;
}

double peakResidentMB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// ---- the image ----

// Photograph-like tiles: soft waves over a slope with a little grain.
DataChannel patternChannel(int channel)
{
    DataChannel c(ISize{64 * kPatterns, 64}, kTypeU8);
    std::mt19937 rng(unsigned(17 + channel));
    for (int m = 0; m < kPatterns; ++m) {
        DataChannel::TileReadWrite w(&c, m);
        uint8_t* p = w.data();
        const double fx = 0.03 + 0.002 * (m % 17), fy = 0.025 + 0.003 * (m % 13), phase = m * 0.7 + channel * 2.1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double v = 40 + m * 0.6 + 60 * std::sin(x * fx + phase) * std::cos(y * fy - phase) + x * 0.5 +
                                 y * 0.3 + int(rng() % 9) - 4;
                p[y * 64 + x] = uint8_t(std::clamp(v, 0.0, 255.0));
            }
    }
    return c;
}

std::unique_ptr<DataPyramid> makeImage(const CMM::cProfile::ptr_t& profile, int* uniformTiles)
{
    PixelPlane plane(ChannelSet(kSetRGB), kTypeU8, ISize{kSide, kSide}, profile);
    const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
    *uniformTiles = 0;
    for (int k = 0; k < 3; ++k) {
        const DataChannel patterns = patternChannel(k);
        DataChannel* c = plane.writableChannel(ids[k]);
        for (int ty = 0; ty < c->tilesDown(); ++ty)
            for (int tx = 0; tx < c->tilesAcross(); ++tx) {
                const int n = c->tileNumber(tx, ty);
                const unsigned h = unsigned(tx) * 2654435761u ^ unsigned(ty) * 40503u;
                if ((tx * 7 + ty * 13) % 50 == 0) {
                    const uint8_t v = uint8_t(90 + 40 * k);
                    c->setTileValue(n, &v);
                    if (k == 0)
                        ++*uniformTiles;
                } else {
                    c->shareTile(n, patterns, int((h >> 7) % kPatterns));
                }
            }
    }
    auto p = std::make_unique<DataPyramid>(plane);
    p->setProfile(profile);
    return p;
}

// ---- the view ----

struct Bench {
    GPUWidget* widget = nullptr;
    FastViewport* view = nullptr;
    DataPyramid* image = nullptr;

    VirtualImage* item() const
    {
        return view->Items().empty() ? nullptr : dynamic_cast<VirtualImage*>(view->Items().front());
    }

    // The visible level rectangle and its mapped place, as the image item takes them.
    struct Visible {
        int level = 0;
        IRect levelRect;
        QRectF target;
        bool smooth = false;
    };
    Visible visible() const
    {
        Visible v;
        const ISize s0 = image->size();
        const DRect r = view->VisibleImageRect(image, false).intersected(DRect(0, 0, s0.width, s0.height));
        const LevelChoice c = ChooseLevel(*image, view->GetZoom());
        v.level = c.level;
        const int f = 1 << c.level;
        const ISize ls = image->level(c.level).size();
        v.levelRect = IRect{int(std::floor(r.left / f)), int(std::floor(r.top / f)), int(std::ceil(r.right / f)),
                            int(std::ceil(r.bottom / f))}
                          .intersected(IRect{0, 0, ls.width, ls.height});
        const DPoint a = view->ImageToViewport({double(v.levelRect.left) * f, double(v.levelRect.top) * f});
        const DPoint b = view->ImageToViewport({double(v.levelRect.right) * f, double(v.levelRect.bottom) * f});
        v.target = QRectF(a.x, a.y, b.x - a.x, b.y - a.y);
        v.smooth = c.relative != 1;
        return v;
    }

    // Brings the pyramid up to date over the cells the view will upload (untimed, for both sides).
    void warm() const
    {
        const Visible v = visible();
        const int k = cTextureGrid::kCell;
        const IRect cells{v.levelRect.left / k * k, v.levelRect.top / k * k, (v.levelRect.right + k - 1) / k * k,
                          (v.levelRect.bottom + k - 1) / k * k};
        const DataPyramidLevel& l = image->level(v.level);
        for (ChannelId id : {kChRed, kChGreen, kChBlue})
            l.update(cells.intersected(l.rect()), id);
    }

    struct Frames {
        std::vector<double> ms;
        std::vector<int> cells;
        std::vector<int> framesPerView;
        std::vector<double> settleMs;
    };

    // Frames until the view wants no other.
    void settle(Frames& out, int maxFrames = 400) const
    {
        int frames = 0;
        double total = 0;
        for (; frames < maxFrames; ++frames) {
            VirtualImage* it = item();
            const long long before = it ? it->Grid().UploadedCells() : 0;
            const double t0 = nowMs();
            widget->repaint();
            if (widget->MakeCurrentGPU()) {
                glFinish();
                widget->DoneCurrentGPU();
            }
            const double ms = nowMs() - t0;
            total += ms;
            out.ms.push_back(ms);
            out.cells.push_back(int((it ? it->Grid().UploadedCells() : 0) - before));
            if (!view->TimerArmed() && view->PendingRequests() == 0) {
                ++frames;
                break;
            }
        }
        out.framesPerView.push_back(frames);
        out.settleMs.push_back(total);
    }

    // Qt's painting of the same view: one frame.
    double qtFrame(QImage& canvas) const
    {
        const Visible v = visible();
        const double t0 = nowMs();
        QImage level(v.levelRect.width(), v.levelRect.height(), QImage::Format_RGB32);
        image->level(v.level).getData(v.levelRect, level.bits(), unsigned(level.bytesPerLine()),
                                      PixelFormat::bgra8());
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), view->BackgroundColor());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, v.smooth);
        painter.drawImage(v.target, level);
        painter.end();
        return nowMs() - t0;
    }
};

struct Row {
    std::string name;
    Bench::Frames ours;
    std::vector<double> qt;
};

void printRow(const Row& r)
{
    const auto& o = r.ours;
    double cells = 0;
    for (int c : o.cells)
        cells += c;
    int frames = 0;
    for (int f : o.framesPerView)
        frames += f;
    double oursTotal = 0, qtTotal = 0;
    for (double t : o.settleMs)
        oursTotal += t;
    for (double t : r.qt)
        qtTotal += t;
    const double om = percentile(o.ms, 0.5), qm = percentile(r.qt, 0.5);
    std::printf("%-22s %5zu %6d %7.1f %8.2f %8.2f %8.2f %8.2f %7.2f %9.1f %9.1f %7.2f\n", r.name.c_str(),
                o.framesPerView.size(), frames, cells / std::max(1, frames), om, percentile(o.ms, 0.95), qm,
                percentile(r.qt, 0.95), om / qm, oursTotal, qtTotal, oursTotal / qtTotal);
}

// Runs one scenario: each step changes the view, then ours settles and Qt paints once.
Row scenario(Bench& b, const char* name, const std::vector<std::function<void()>>& steps, QImage& canvas)
{
    Row r;
    r.name = name;
    for (const auto& step : steps) {
        step();
        b.warm();
        r.qt.push_back(b.qtFrame(canvas));
        b.settle(r.ours);
    }
    return r;
}

// ---- memory ----

struct Memory {
    double textures = 0, heap = 0, display = 0, displaySlots = 0;
    int cells = 0;
};

Memory viewMemory(Bench& b)
{
    Memory m;
    std::set<unsigned> names;
    for (const auto& n : b.item()->Grid().Nodes()) {
        if (!n.texture || n.texture->GLName() == 0)
            continue;
        ++m.cells;
        if (!names.insert(n.texture->GLName()).second)
            continue;
        m.textures += double(n.texture->Width()) * n.texture->Height() * TextureBytesPerPixel(n.texture->Format());
    }
    for (const auto& s : cTextureHeap::Slots())
        m.heap += double(s.size);
    if (const auto* e = b.item()->Grid().Entry()) {
        // Every slab of tile buffers, held or spare.
        m.display = double(e->tilePool.SlabBytes());
        for (const auto& d : e->displayPyramid)
            m.displaySlots +=
                double(d.pixels.size()) * (sizeof(d.pixels[0]) + sizeof(d.uniform[0]) + sizeof(d.state[0]));
    }
    return m;
}

// ---- display conversion ----

void conversion(Bench& b, const CMM::cProfile::ptr_t& monitor, int repeats)
{
    // The visible area at zoom 1 in the middle of the image, as whole cells.
    b.view->SetZoom({kSide / 2.0, kSide / 2.0}, {1, 1}, false);
    Bench::Visible v = b.visible();
    const int k = cTextureGrid::kCell;
    const IRect area{v.levelRect.left / k * k, v.levelRect.top / k * k, (v.levelRect.right + k - 1) / k * k,
                     (v.levelRect.bottom + k - 1) / k * k};
    const DataPyramidLevel& l0 = b.image->level(0);
    const std::size_t pixels = std::size_t(area.width()) * area.height();
    std::vector<uint8_t> texels(pixels * 4);
    std::vector<double> ours, theirs;
    const ChannelId rgbIds[3] = {kChRed, kChGreen, kChBlue};
    std::vector<uint8_t> rgb(pixels * 3);
    l0.getData(area, rgb.data(), unsigned(area.width() * 3), PixelFormat(rgbIds, 3, kTypeU8));
#ifdef LUMIDOR_BENCH_LCMS
    cmsHPROFILE from = cmsOpenProfileFromFile((std::string(kProfileDir) + "AdobeRGB1998.icc").c_str(), "r");
    cmsHPROFILE to = cmsOpenProfileFromFile((std::string(kProfileDir) + "sRGB.icc").c_str(), "r");
    cmsHTRANSFORM t =
        cmsCreateTransform(from, TYPE_RGB_8, to, TYPE_BGRA_8, INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION);
    std::vector<uint8_t> lcmsOut(pixels * 4);
#endif
    int worst = 0;
    const auto fill = [&](cTextureGrid::sCacheEntry& entry) {
        const double t0 = nowMs();
        for (int y = area.top; y < area.bottom; y += k)
            for (int x = area.left; x < area.right; x += k) {
                uint8_t* at = texels.data() + (std::size_t(y - area.top) * area.width() + (x - area.left)) * 4;
                entry.FillTexels(0, IRect{x, y, x + k, y + k}, at, area.width() * 4);
            }
        return nowMs() - t0;
    };
    // Again: the same entry converts the area once more into the tiles it
    // holds, as after an edit of the image.
    std::vector<double> again;
    cTextureGrid::sCacheEntry kept(b.image, int(kSetRGB), &monitor);
    for (int i = 0; i < repeats; ++i) {
        // First: a fresh entry, whose display tiles are made as they are converted.
        {
            cTextureGrid::sCacheEntry entry(b.image, int(kSetRGB), &monitor);
            ours.push_back(fill(entry));
        }
        kept.Setup(0, int(kSetRGB), &monitor);
        again.push_back(fill(kept));
#ifdef LUMIDOR_BENCH_LCMS
        const double t1 = nowMs();
        cmsDoTransform(t, rgb.data(), lcmsOut.data(), cmsUInt32Number(pixels));
        theirs.push_back(nowMs() - t1);
        if (i == 0)
            for (std::size_t p = 0; p < pixels * 4; ++p)
                if (p % 4 != 3)
                    worst = std::max(worst, std::abs(int(texels[p]) - int(lcmsOut[p])));
#endif
    }
    const double om = percentile(ours, 0.5);
    std::printf("\nDisplay conversion of the visible area at zoom 1 (%d x %d texels, Adobe RGB -> %s, to B,G,R,A), "
                "%d alternating runs, ms\n",
                area.width(), area.height(), monitor ? monitor->DisplayName().toUtf8().constData() : "none", repeats);
#ifdef LUMIDOR_BENCH_LCMS
    const double lm = percentile(theirs, 0.5);
    std::printf("%-12s %8s %8s %8s %8s %7s %s\n", "", "ours med", "lcms med", "ours min", "lcms min", "ratio",
                "largest difference");
    std::printf("%-12s %8.2f %8.2f %8.2f %8.2f %7.2f %d\n", "first", om, lm,
                *std::min_element(ours.begin(), ours.end()), *std::min_element(theirs.begin(), theirs.end()), om / lm,
                worst);
    const double am = percentile(again, 0.5);
    std::printf("%-12s %8.2f %8.2f %8.2f %8.2f %7.2f\n", "again", am, lm,
                *std::min_element(again.begin(), again.end()), *std::min_element(theirs.begin(), theirs.end()),
                am / lm);
    cmsDeleteTransform(t);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
#else
    std::printf("ours %.2f ms (built without LittleCMS)\n", om);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DataStorage::InstallCMMProcessing();
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // "conversion" as the second argument runs the conversion table alone (for profiling).
    const bool conversionOnly = argc > 2 && std::string(argv[2]) == "conversion";
    // "jumps": zoom 1 frames alone, each at a place no earlier frame saw (for profiling).
    const bool jumpsOnly = argc > 2 && std::string(argv[2]) == "jumps";
    const bool unmanaged = argc > 2 && std::string(argv[2]) == "unmanaged";

    CMM::cProfile::ptr_t adobe(new CMM::cProfile);
    if (!adobe->LoadFile(QString::fromLatin1(kProfileDir) + QStringLiteral("AdobeRGB1998.icc"))) {
        std::fprintf(stderr, "bench_viewport: no Adobe RGB profile in %s\n", kProfileDir);
        return 1;
    }
    const double t0 = nowMs();
    int uniform = 0;
    auto image = makeImage(unmanaged ? CMM::cProfile::ptr_t() : adobe, &uniform);
    std::printf("%d x %d RGB 8-bit image (%.2f GB of pixels) built in %.0f ms; %d of %d tiles per channel uniform; "
                "resident %.0f MB\n",
                kSide, kSide, 3.0 * kSide * kSide / 1e9, nowMs() - t0, uniform,
                image->level(0).tilesAcross() * image->level(0).tilesDown(), residentMB());

    GPUWidget widget;
    widget.resize(kViewW, kViewH);
    FastViewport::PrepareSurface(&widget);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget) || !widget.IsValid()) {
        std::fprintf(stderr, "bench_viewport: no GL context (run under xvfb-run)\n");
        return 1;
    }
    QApplication::setActiveWindow(&widget);

    Bench b;
    b.widget = &widget;
    b.image = image.get();
    b.view = new FastViewport;
    b.view->SetWidget(&widget);
    b.view->SetViewportRect({0, 0, kViewW, kViewH});
    b.view->show();
    b.view->ConnectSource(image.get(), {0, 0}, IDK_Base, 1, nullptr, 1.0f);
    const CMM::cProfile::ptr_t monitor = b.view->MonitorProfile();

    // Warm-up: the pyramid at the fitting level and the GL state.
    b.view->FitImage(false);
    {
        const double w0 = nowMs();
        b.warm();
        std::printf("pyramid up to the fitting level (level %d) in %.0f ms; resident %.0f MB\n", b.visible().level,
                    nowMs() - w0, residentMB());
        Bench::Frames scratch;
        b.settle(scratch);
        // The view then stands settled a moment, as a user's view does before
        // the first change: the idle work of a settled view runs in it.
        QTest::qWait(FastViewport::kWarmUpDelayMs + 100);
    }
    VirtualImage* item = b.item();
    if (!item || !item->Grid().Entry()) {
        std::fprintf(stderr, "bench_viewport: the image is not shown\n");
        return 1;
    }
    std::printf("monitor profile %s; conversion mode %d (1: converted display planes)\n",
                monitor ? monitor->DisplayName().toUtf8().constData() : "none", item->Grid().Entry()->mode);

    if (conversionOnly) {
        conversion(b, monitor, repeats);
        b.view->DisconnectAll();
        b.view->SetWidget(nullptr);
        delete b.view;
        return 0;
    }
    QImage canvas(kViewW, kViewH, QImage::Format_RGB32);
    if (jumpsOnly) {
        Row r;
        r.name = "zoom 1 jumps";
        std::printf("jumps from %.3f s (steady clock)\n", nowMs() / 1000);
        for (int i = 0; i < repeats; ++i) {
            const double x = kViewW * (1.5 + 2 * (i % 8)), y = kViewH * (1.5 + 2 * (i / 8 % 10));
            b.view->SetZoom({x, y}, {1, 1}, false);
            b.warm();
            r.qt.push_back(b.qtFrame(canvas));
            b.settle(r.ours);
        }
        printRow(r);
        b.view->DisconnectAll();
        b.view->SetWidget(nullptr);
        delete b.view;
        return 0;
    }
    const DPoint centre{kSide / 2.0, kSide / 2.0};
    std::vector<Row> rows;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    // The rounds of one scenario join into one row.
    const auto join = [](Row& into, const Row& r) {
        into.ours.ms.insert(into.ours.ms.end(), r.ours.ms.begin(), r.ours.ms.end());
        into.ours.cells.insert(into.ours.cells.end(), r.ours.cells.begin(), r.ours.cells.end());
        into.ours.framesPerView.insert(into.ours.framesPerView.end(), r.ours.framesPerView.begin(),
                                       r.ours.framesPerView.end());
        into.ours.settleMs.insert(into.ours.settleMs.end(), r.ours.settleMs.begin(), r.ours.settleMs.end());
        into.qt.insert(into.qt.end(), r.qt.begin(), r.qt.end());
    };
    for (int run = 0; run < runs; ++run) {
        const std::size_t first = rows.size();
        // A fresh start: no converted pixels, no textures.
        b.view->DisconnectAll();
        b.view->ConnectSource(image.get(), {0, 0}, IDK_Base, 1, nullptr, 1.0f);
        rows.push_back(scenario(b, "fit", {[&] { b.view->FitImage(false); }}, canvas));
        rows.push_back(scenario(b, "zoom 1", {[&] { b.view->SetZoom(centre, {1, 1}, false); }}, canvas));
        rows.push_back(
            scenario(b, "pan one cell", {[&] {
                         b.view->SetPivot(DPoint{b.view->ShownCentre().x + 128, b.view->ShownCentre().y}, false);
                     }},
                     canvas));
        std::vector<std::function<void()>> pan;
        for (int i = 0; i < 16; ++i)
            pan.push_back([&] {
                b.view->SetPivot(DPoint{b.view->ShownCentre().x + kViewW / 16.0, b.view->ShownCentre().y}, false);
            });
        rows.push_back(scenario(b, "pan screen, 16 steps", pan, canvas));
        std::vector<std::function<void()>> ladder;
        const double fit = std::min(double(kViewW) / kSide, double(kViewH) / kSide);
        std::vector<double> zooms;
        for (double z : DataView::kZoomLadder)
            if (z > fit + 1e-9)
                zooms.push_back(z);
        for (double z : zooms)
            ladder.push_back([&b, z, centre] { b.view->SetZoom(centre, {z, z}, false); });
        for (auto it = zooms.rbegin() + 1; it != zooms.rend(); ++it)
            ladder.push_back([&b, z = *it, centre] { b.view->SetZoom(centre, {z, z}, false); });
        ladder.push_back([&] { b.view->FitImage(false); });
        rows.push_back(scenario(b, "zoom ladder in + out", ladder, canvas));
        if (run > 0) {
            for (std::size_t i = first; i < rows.size(); ++i)
                join(rows[i - first], rows[i]);
            rows.resize(first);
        }
    }

    std::printf(
        "\nView %d x %d; ours: frames until nothing is stale (repaint + glFinish); Qt: level area read into a "
        "QImage and drawn by QPainter, one frame per view; %d round(s) from a fresh view; ms\n",
        kViewW, kViewH, runs);
    std::printf("%-22s %5s %6s %7s %8s %8s %8s %8s %7s %9s %9s %7s\n", "scenario", "views", "frames", "cells/f",
                "ours med", "ours p95", "qt med", "qt p95", "ratio", "ours sum", "qt sum", "ratio");
    Row all;
    all.name = "all";
    for (const Row& r : rows) {
        printRow(r);
        join(all, r);
    }
    printRow(all);

    // Memory: a fresh view, fit, then zoom 1 across the top screen row of the image.
    b.view->DisconnectAll();
    b.view->ConnectSource(image.get(), {0, 0}, IDK_Base, 1, nullptr, 1.0f);
    Bench::Frames scratch;
    b.view->FitImage(false);
    b.warm();
    b.settle(scratch);
    const Memory afterFit = viewMemory(b);
    int screens = 0;
    for (double x = kViewW / 2.0; x - kViewW / 2.0 < kSide; x += kViewW, ++screens) {
        b.view->SetZoom({x, kViewH / 2.0}, {1, 1}, false);
        b.warm();
        b.settle(scratch);
    }
    const Memory afterRow = viewMemory(b);
    const double imageBytes = 3.0 * kSide * kSide;
    std::printf("\nThe view's own memory (MB) against the image's %.0f MB of pixels\n", imageBytes / 1048576.0);
    std::printf("%-28s %6s %9s %7s %12s %11s %8s %8s\n", "", "cells", "textures", "heap", "display px", "tile slots",
                "total", "share");
    const auto mem = [&](const char* name, const Memory& m) {
        const double total = m.textures + m.heap + m.display + m.displaySlots;
        std::printf("%-28s %6d %9.1f %7.2f %12.1f %11.1f %8.1f %7.2f%%\n", name, m.cells, m.textures / 1048576.0,
                    m.heap / 1048576.0, m.display / 1048576.0, m.displaySlots / 1048576.0, total / 1048576.0,
                    100 * total / imageBytes);
    };
    mem("after fit", afterFit);
    std::string row = "after a pan over " + std::to_string(screens) + " screens";
    mem(row.c_str(), afterRow);

    if (!unmanaged)
        conversion(b, monitor, repeats);

    std::printf("\nresident %.0f MB, peak %.0f MB\n", residentMB(), peakResidentMB());
    b.view->DisconnectAll();
    b.view->SetWidget(nullptr);
    delete b.view;
    return 0;
}
