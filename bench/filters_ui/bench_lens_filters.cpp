// The lens blur filters' fast preview beside their full-size result: one
// process, the sample photo scaled to a 6000 x 4000 RGB 8-bit layer in a real
// workspace and image window fitted to the view. For a parameter change the
// time from handing the job over (the 200 ms timer excluded) to the preview
// written into the document, in fast preview and in full size; then the full
// result of OK, and beside it the bare compute entry on the whole layer.
//
//   xvfb-run bench_lens_filters [width height] [reps]
// Ratios: the fast preview over the full result (the preview's purpose), the
// full result over the compute entry (what the filter adds).
#include "FilterBench.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "filters/ui/BlurIris.h"
#include "filters/ui/TiltShift.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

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

RasterLayer::PlanePtr photoPlane(int w, int h)
{
    const QImage img = QImage(QStringLiteral(LUMIDOR_SAMPLE_DIR "/coffee.png"))
                           .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB888);
    RasterLayer::PlanePtr p(new PixelPlane(kSetRGB, kTypeU8, ISize{w, h}));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w));
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < h; ++y) {
            const uchar* line = img.constScanLine(y);
            for (int x = 0; x < w; ++x)
                row[std::size_t(x)] = img.isNull() ? std::uint8_t((x + y) & 0xFF) : line[x * 3 + c];
            setData(*p->writableChannel(ChannelId(kChRed + c)), IRect{0, y, w, y + 1}, row.data(), unsigned(w));
        }
    return p;
}

template <class Filter, class Apply>
void run(const char* name, Filter* f, WorkSpace& ws, DataView::ImageWindow& window, int reps, Apply apply)
{
    WorkSpaceFilter::ptr_t ref(f);
    if (!f->CanApply(&ws).isEmpty()) {
        std::printf("%s cannot run: %s\n", name, qPrintable(f->CanApply(&ws)));
        return;
    }
    ws.SetFilter(ref);
    window.Fit2Viewport(false);
    window.EmitDefferedUpdate(false);
    waitUntil([f] { return settled(*f); });
    const PixelPlane source = ws.Document()->FindLayer(1)->Pixels();
    const ISize size = source.size();
    int radius = 20;
    const auto change = [&] {
        LensBlurParams p = f->Params();
        p.Radius = ++radius;
        f->SetParams(p);
        f->DropScheduledEval();
    };
    const auto preview = [&](bool fast) {
        f->OnPreviewClicked(fast ? 1 : 0);
        f->DropScheduledEval();
        waitUntil([f] { return settled(*f); });
        std::vector<double> t;
        for (int i = 0; i < reps; ++i) {
            change();
            t.push_back(seconds([&] {
                f->StartEval();
                waitUntil([f] { return settled(*f); });
            }));
        }
        return median(t);
    };
    const double fast = preview(true);
    const int fastLevel = f->PreparedLevel();
    // The blur alone at the preview's level, on a plane of that level's size.
    std::vector<double> reduced;
    {
        const RasterLayer::PlanePtr small =
            photoPlane(std::max(1, size.width >> fastLevel), std::max(1, size.height >> fastLevel));
        PlanePool pool;
        for (int i = 0; i < reps; ++i) {
            PixelPlane dst(small->pixelFormat(), small->size());
            LuminanceCache cache;
            const LensImageRect image{0, 0, double(small->size().width), double(small->size().height)};
            reduced.push_back(seconds([&] {
                apply(cache, IRegion(small->rect()), *small, f->Params(), f->CurrentMarkup(), dst, fastLevel, image,
                      pool, nullptr, nullptr);
            }));
        }
    }
    const double full = preview(false);
    std::vector<double> ours, bare;
    PlanePool pool;
    for (int i = 0; i < reps; ++i) {
        change();
        ours.push_back(seconds([&] {
            f->CalcResult();
            waitUntil([f] { return settled(*f) && (f->Flags() & SimpleFilter::ResultComplete); });
        }));
        PixelPlane dst(source.pixelFormat(), size);
        LuminanceCache cache;
        const LensImageRect image{0, 0, double(size.width), double(size.height)};
        bare.push_back(seconds([&] {
            apply(cache, IRegion(source.rect()), source, f->Params(), f->CurrentMarkup(), dst, 0, image, pool,
                  nullptr, nullptr);
        }));
    }
    const double result = median(ours), entry = median(bare);
    std::printf("%-10s fast preview at fit (level %d) %7.3f s   full size at fit %7.3f s   full result %7.3f s"
                "   fast / full result %.3f\n",
                name, fastLevel, fast, full, result, fast / result);
    std::printf("%-10s full result %7.3f s   compute entry %7.3f s   ratio %.3f\n", name, result, entry,
                result / entry);
    std::printf("%-10s fast preview %7.3f s   compute entry at level %d %7.3f s   ratio %.3f\n", name, fast,
                fastLevel, median(reduced), fast / median(reduced));
    std::fflush(stdout);
    f->OnExitCanceled();
    ws.SetFilter({});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int w = argc > 2 ? std::atoi(argv[1]) : 6000, h = argc > 2 ? std::atoi(argv[2]) : 4000;
    const int reps = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    std::printf("photo %d x %d RGB 8-bit, lens blur filters, %d repetitions (medians)\n", w, h, reps);

    FilterBench::Workspace bench(photoPlane(w, h));
    run("TiltShift", new TiltShift(), *bench.ws, bench.window, reps, tiltShiftApply);
    run("BlurIris", new BlurIris(), *bench.ws, bench.window, reps, irisApply);
    return 0;
}
