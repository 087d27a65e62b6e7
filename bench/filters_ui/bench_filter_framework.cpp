// What the filter framework adds to a motion blur: one process, a 6000 x 4000
// RGB 8-bit layer in a real workspace and image window. For a parameter
// change the time from handing the job over (the 200 ms timer excluded) to
// the result written into the document, at fit and at 100 % zoom, and the
// full result of OK; beside each the bare compute entry on the same region,
// the compute inside the same job (the filter's Evaluate, timed), and GEGL's
// gegl:motion-blur-linear on the same area (elapsed time less its load and
// save, measured with an empty chain). Medians of the repetitions (7 unless
// told).
//
//   xvfb-run bench_filter_framework [width height] [reps]
// Ratios are ours / the peer's; the framework's target is at most 1.10 of
// the compute entry. The bare entry runs apart from the job, so a load that
// changes between them moves that ratio; the one over the compute inside the
// job is what the framework's own steps add.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "dataview/ImageWindow.h"
#include "document/LayerGroup.h"
#include "document/RasterLayer.h"
#include "document/WorkSpace.h"
#include "document/filters/motion/MotionBlurCompute.h"
#include "document/filters/ui/BlurMotion.h"
#include "gpu/FastViewport.h"

#include "FilterBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;
using namespace Veltrin::Document::Filters;
using FilterBench::median;
using FilterBench::seconds;
using FilterBench::settled;
using FilterBench::waitUntil;

namespace {

RasterLayer::PlanePtr makePlane(int w, int h)
{
    RasterLayer::PlanePtr p(new PixelPlane(kSetRGB, kTypeU8, ISize{w, h}));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w));
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                row[std::size_t(x)] = std::uint8_t((x * (c + 1) / 7 + y / 5 + ((x / 40 + y / 40) % 2) * 60) & 0xFF);
            setData(*p->writableChannel(ChannelId(kChRed + c)), IRect{0, y, w, y + 1}, row.data(), unsigned(w));
        }
    return p;
}

void writePpm(const PixelPlane& p, const IRect& r, const std::string& path)
{
    std::vector<std::uint8_t> rgb(std::size_t(r.width()) * r.height() * 3), plane(std::size_t(r.width()) * r.height());
    for (int c = 0; c < 3; ++c) {
        getData(*p.channel(ChannelId(kChRed + c)), r, plane.data(), unsigned(r.width()));
        for (std::size_t i = 0; i < plane.size(); ++i)
            rgb[i * 3 + std::size_t(c)] = plane[i];
    }
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << r.width() << " " << r.height() << "\n255\n";
    f.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
}

double gegl(const std::string& in, const std::string& ops)
{
    const std::string cmd = "gegl " + in + " -o /tmp/lumidor_fw_out.ppm" + (ops.empty() ? "" : " -- " + ops) +
                            " > /dev/null 2>&1";
    int rc = 0;
    const double t = seconds([&] { rc = std::system(cmd.c_str()); });
    return rc == 0 ? t : -1;
}

// The motion blur filter timing its own evaluations: what the framework adds
// is then read against the compute of the same jobs, on the same thread at
// the same moment, which a load that comes and goes does not skew.
class TimedMotion : public BlurMotion {
public:
    bool Evaluate(const PixelPlane& src, PixelPlane& dst, const IRegion& region, int level) override
    {
        const auto t0 = std::chrono::steady_clock::now();
        const bool done = BlurMotion::Evaluate(src, dst, region, level);
        inside.store(inside.load() + std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        return done;
    }
    // Written by the job thread, read once the job has ended.
    std::atomic<double> inside{0};
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int w = argc > 2 ? std::atoi(argv[1]) : 6000, h = argc > 2 ? std::atoi(argv[2]) : 4000;
    const int reps = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    std::printf("layer %d x %d RGB 8-bit, motion blur, %d repetitions (medians)\n", w, h, reps);

    FilterBench::Workspace bench(makePlane(w, h));
    WorkSpace::ptr_t& ws = bench.ws;
    DataView::ImageWindow& window = bench.window;
    const PixelPlane source = ws->Document()->FindLayer(1)->Pixels();

    auto* f = new TimedMotion();
    WorkSpaceFilter::ptr_t ref(f);
    if (!f->CanApply(ws.get()).isEmpty()) {
        std::printf("the filter cannot run: %s\n", qPrintable(f->CanApply(ws.get())));
        return 1;
    }
    ws->SetFilter(ref);
    waitUntil([f] { return settled(*f); });
    const std::string in = "/tmp/lumidor_fw_in.ppm";
    PlanePool pool;
    const double geglBase = [&] {
        writePpm(source, IRect{0, 0, 64, 64}, in);
        return gegl(in, "");
    }();
    std::printf("gegl baseline %.3f s\n", geglBase);
    std::fflush(stdout);

    // The view has drawn the previous result: its repaint (GL on this
    // thread) does not run into the next measured job, as it would not when
    // a user changes a parameter.
    const auto viewSettled = [&window] {
        GPU::FastViewport* v = window.GetMasterViewport();
        waitUntil([v] { return !v->TimerArmed() && v->PendingRequests() == 0; }, 5000);
    };
    int distance = 30;
    const auto report = [&](const char* what, double ours, double compute, double inJob, double peer) {
        std::printf("%-20s framework %7.3f s  compute %7.3f s  ratio %.3f  in the job %7.3f s  ratio %.3f", what,
                    ours, compute, ours / compute, inJob, ours / inJob);
        if (peer > 0)
            std::printf("  gegl %8.3f s  ratio %.3f", peer, ours / peer);
        std::printf("\n");
    };
    const auto preview = [&](const char* what, double zoom) {
        if (zoom > 0)
            window.SetImagePivotZoom({w / 2.0, h / 2.0}, zoom, false);
        else
            window.Fit2Viewport(false);
        window.EmitDefferedUpdate(false);
        waitUntil([f] { return settled(*f); });
        std::vector<double> ours, bare, inJob, peer;
        for (int i = 0; i < reps; ++i) {
            viewSettled();
            f->SetParams({30, ++distance});
            f->DropScheduledEval();
            f->inside = 0;
            ours.push_back(seconds([&] {
                f->StartEval();
                waitUntil([f] { return settled(*f); });
            }));
            inJob.push_back(f->inside);
            const IRegion region = f->ValidRegion();
            PixelPlane dst(source.pixelFormat(), source.size());
            bare.push_back(seconds([&] { MotionBlurCompute(source, dst, region, 0, f->Params(), pool, nullptr); }));
            if (i == 0) {
                writePpm(source, region.bounds(), in);
                const double g = gegl(in, "gegl:motion-blur-linear length=" + std::to_string(distance) + " angle=30");
                if (g > 0)
                    peer.push_back(g - geglBase);
            }
        }
        report(what, median(ours), median(bare), median(inJob), peer.empty() ? -1 : median(peer));
        std::fflush(stdout);
    };
    preview("preview at fit", 0);
    preview("preview at 100 %", 1.0);

    std::vector<double> ours, bare, inJob;
    for (int i = 0; i < reps; ++i) {
        viewSettled();
        f->SetParams({30, ++distance});
        f->DropScheduledEval();
        f->inside = 0;
        ours.push_back(seconds([&] {
            f->CalcResult();
            waitUntil([f] { return settled(*f) && (f->Flags() & SimpleFilter::ResultComplete); });
        }));
        inJob.push_back(f->inside);
        PixelPlane dst(source.pixelFormat(), source.size());
        bare.push_back(seconds(
            [&] { MotionBlurCompute(source, dst, IRegion(f->JobRect()), 0, f->Params(), pool, nullptr); }));
    }
    writePpm(source, IRect{0, 0, w, h}, in);
    const double g = gegl(in, "gegl:motion-blur-linear length=" + std::to_string(distance) + " angle=30");
    report("full result", median(ours), median(bare), median(inJob), g > 0 ? g - geglBase : -1);
    f->OnExitCanceled();
    ws->SetFilter({});
    return 0;
}
