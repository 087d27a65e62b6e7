// What the filter framework adds to a motion blur: one process, a 6000 x 4000
// RGB 8-bit layer in a real workspace and image window. For a parameter
// change, at fit and at 100 % zoom, and for the full result of OK, each
// repetition times (medians of the repetitions, 7 unless told):
//   framework   handing the job over (the 200 ms timer excluded) to the
//               result written into the document;
//   compute     the bare compute entry on the same region, from the layer's
//               own plane into a fresh plane, with the benchmark's pool;
//   in the job  the filter's Evaluate inside that job, timed there;
//   job's src   the bare compute entry on the plane, region and level the
//               job's Evaluate was given (the filter's copy of the source),
//               into a fresh plane;
//   job's dst   the bare compute entry on the job's source, counting
//               progress, into a copy of the job's display plane that shares
//               its tiles (the display plane shares them with the layer
//               after a result is taken);
//   off-thread  the same as job's dst, run on a thread of its own while this
//               thread waits in the event loop, as it does for the job;
//   joined      the same thread, with this one blocked on it;
// and once GEGL's gegl:motion-blur-linear on the same area (elapsed time
// less its load and save, measured with an empty chain).
// The bare runs go after the job in even repetitions and before it in odd
// ones, so neither side always finds the caches and page tables warm.
//
//   xvfb-run bench_filter_framework [width height] [reps]
// Ratios are ours / the peer's; the framework's target is at most 1.10 of
// the compute entry. The bare entry runs apart from the job, so a load that
// changes between them moves that ratio; the one over the compute inside the
// job is what the framework's own steps add.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "dataview/ImageWindow.h"
#include "document/model/LayerGroup.h"
#include "document/model/RasterLayer.h"
#include "document/workspace/WorkSpace.h"
#include "filters/motion/MotionBlurCompute.h"
#include "filters/ui/BlurMotion.h"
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
#include <thread>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;
using namespace Veltrin::Filters;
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
    std::vector<std::uint8_t> rgb(std::size_t(r.width()) * r.height() * 3),
        plane(std::size_t(r.width()) * r.height());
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
    const std::string cmd =
        "gegl " + in + " -o /tmp/lumidor_fw_out.ppm" + (ops.empty() ? "" : " -- " + ops) + " > /dev/null 2>&1";
    int rc = 0;
    const double t = seconds([&] { rc = std::system(cmd.c_str()); });
    return rc == 0 ? t : -1;
}

// The motion blur filter timing its own evaluations: what the framework adds
// is then read against the compute of the same jobs, on the same thread at
// the same moment, which a load that comes and goes does not skew. It keeps
// what its last evaluation was given, for the bare runs on the same planes.
class TimedMotion : public BlurMotion {
public:
    bool Evaluate(const PixelPlane& src, PixelPlane& dst, const IRegion& region, int level) override
    {
        const auto t0 = std::chrono::steady_clock::now();
        const bool done = BlurMotion::Evaluate(src, dst, region, level);
        inside.store(inside.load() + std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        seenSrc = &src;
        seenDst = &dst;
        seenRegion = region;
        seenLevel = level;
        return done;
    }
    // Written by the job thread, read once the job has ended.
    std::atomic<double> inside{0};
    const PixelPlane* seenSrc = nullptr;
    PixelPlane* seenDst = nullptr;
    IRegion seenRegion;
    int seenLevel = 0;
};

struct Figures {
    std::vector<double> ours, bare, inJob, jobSrc, toDst, offThread, joined;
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
    const auto report = [&](const char* what, const Figures& fig, double peer) {
        const double ours = median(fig.ours), compute = median(fig.bare), inJob = median(fig.inJob);
        const double jobSrc = median(fig.jobSrc), toDst = median(fig.toDst);
        std::printf("%-20s framework %7.3f s  compute %7.3f s  ratio %.3f  in the job %7.3f s  ratio %.3f", what,
                    ours, compute, ours / compute, inJob, ours / inJob);
        const double offThread = median(fig.offThread);
        std::printf("  job's src %7.3f s  ratio %.3f  job's dst %7.3f s  ratio %.3f  off-thread %7.3f s  ratio %.3f",
                    jobSrc, ours / jobSrc, toDst, ours / toDst, offThread, ours / offThread);
        const double joined = median(fig.joined);
        std::printf("  joined %7.3f s  ratio %.3f", joined, ours / joined);
        if (peer > 0)
            std::printf("  gegl %8.3f s  ratio %.3f", peer, ours / peer);
        // Framework over compute taken repetition by repetition, which a
        // load that drifts across the run skews less, and split by which
        // went first.
        std::vector<double> all, jobFirst, bareFirst;
        for (std::size_t i = 0; i < fig.ours.size(); ++i) {
            const double r = fig.ours[i] / fig.bare[i];
            all.push_back(r);
            (i % 2 == 0 ? jobFirst : bareFirst).push_back(r);
        }
        std::printf("\n%-20s per repetition: framework / compute %.3f, job first %.3f, compute first %.3f\n", "",
                    median(all), median(jobFirst), median(bareFirst));
    };
    // One repetition: the job (started by `run`, ended when `done`) and the
    // bare runs, in the order the repetition's number says. The bare runs
    // before the job use what the previous job was given.
    const auto repetition = [&](int i, Figures& fig, const std::function<void()>& run,
                                const std::function<bool()>& done, const std::function<IRegion()>& bareRegion) {
        const auto job = [&] {
            f->inside = 0;
            fig.ours.push_back(seconds([&] {
                run();
                waitUntil(done);
            }));
            fig.inJob.push_back(f->inside);
        };
        const auto bareRuns = [&] {
            const IRegion region = bareRegion();
            {
                PixelPlane dst(source.pixelFormat(), source.size());
                fig.bare.push_back(
                    seconds([&] { MotionBlurCompute(source, dst, region, 0, f->Params(), pool, nullptr); }));
            }
            {
                PixelPlane dst(f->seenSrc->pixelFormat(), f->seenSrc->size());
                fig.jobSrc.push_back(seconds([&] {
                    MotionBlurCompute(*f->seenSrc, dst, f->seenRegion, f->seenLevel, f->Params(), pool, nullptr);
                }));
            }
            {
                // The copy goes before the job runs: the job's own writes
                // then find the display plane's tiles as they were.
                PixelPlane dst(*f->seenDst);
                DataStorage::ProgressData progress;
                fig.toDst.push_back(seconds([&] {
                    MotionBlurCompute(*f->seenSrc, dst, f->seenRegion, f->seenLevel, f->Params(), pool, &progress);
                }));
            }
            {
                // As the job runs it: on a thread of its own while this one
                // waits in the same event loop as for the job.
                PixelPlane dst(*f->seenDst);
                DataStorage::ProgressData progress;
                std::atomic<bool> over{false};
                fig.offThread.push_back(seconds([&] {
                    std::thread worker([&] {
                        MotionBlurCompute(*f->seenSrc, dst, f->seenRegion, f->seenLevel, f->Params(), pool,
                                          &progress);
                        over = true;
                        QMetaObject::invokeMethod(
                            qApp, [] {}, Qt::QueuedConnection);
                    });
                    waitUntil([&over] { return over.load(); });
                    worker.join();
                }));
            }
            {
                // The same thread, with this one blocked on it instead.
                PixelPlane dst(*f->seenDst);
                DataStorage::ProgressData progress;
                fig.joined.push_back(seconds([&] {
                    std::thread([&] {
                        MotionBlurCompute(*f->seenSrc, dst, f->seenRegion, f->seenLevel, f->Params(), pool,
                                          &progress);
                    }).join();
                }));
            }
        };
        if (i % 2 == 0) {
            job();
            bareRuns();
        } else {
            bareRuns();
            job();
        }
    };
    const auto preview = [&](const char* what, double zoom) {
        if (zoom > 0)
            window.SetImagePivotZoom({w / 2.0, h / 2.0}, zoom, false);
        else
            window.Fit2Viewport(false);
        window.EmitDefferedUpdate(false);
        waitUntil([f] { return settled(*f); });
        Figures fig;
        std::vector<double> peer;
        for (int i = 0; i < reps; ++i) {
            viewSettled();
            f->SetParams({30, ++distance});
            f->DropScheduledEval();
            repetition(
                i, fig, [f] { f->StartEval(); }, [f] { return settled(*f); }, [f] { return f->ValidRegion(); });
            if (i == 0) {
                writePpm(source, f->ValidRegion().bounds(), in);
                const double g = gegl(in, "gegl:motion-blur-linear length=" + std::to_string(distance) + " angle=30");
                if (g > 0)
                    peer.push_back(g - geglBase);
            }
        }
        report(what, fig, peer.empty() ? -1 : median(peer));
        std::fflush(stdout);
    };
    preview("preview at fit", 0);
    preview("preview at 100 %", 1.0);

    Figures fig;
    for (int i = 0; i < reps; ++i) {
        viewSettled();
        f->SetParams({30, ++distance});
        f->DropScheduledEval();
        repetition(
            i, fig, [f] { f->CalcResult(); },
            [f] { return settled(*f) && (f->Flags() & SimpleFilter::ResultComplete); },
            [f] { return IRegion(f->JobRect()); });
    }
    writePpm(source, IRect{0, 0, w, h}, in);
    const double g = gegl(in, "gegl:motion-blur-linear length=" + std::to_string(distance) + " angle=30");
    report("full result", fig, g > 0 ? g - geglBase : -1);
    f->OnExitCanceled();
    ws->SetFilter({});
    return 0;
}
