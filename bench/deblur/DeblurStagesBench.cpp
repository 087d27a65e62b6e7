// The interactive deblur's costs on a 6000 x 4000 photo in one process: the
// preview box (300 x 300), the full result from an empty stage cache, and a
// change of Darken alone, which re-runs only the blend stage. The full run is
// the peer: the Darken change is given as its share of it (target under 5 %).
// The classic path: the neural stage's cost depends on the runtime and its
// model, not on the cache.
//   deblur_stages_bench [repetitions, default 3]
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DeblurEvaluation.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

template <class F>
double millis(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

PixelPlane photo(int w, int h)
{
    QImage img(QString(LUMIDOR_SAMPLE_DIR) + "/coffee.png");
    img = img.convertToFormat(QImage::Format_RGB888).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PixelPlane p(kSetRGB, kTypeU8, {w, h}, {});
    const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        std::copy_n(img.constScanLine(y), w * 3, &rgb[size_t(y) * w * 3]);
    tSetData(p, p.rect(), rgb.data(), unsigned(w) * 3u, PixelFormat(ids, 3, kTypeU8));
    return p;
}

bool check(bool ok, const char* what)
{
    if (!ok)
        std::fprintf(stderr, "%s failed\n", what);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    constexpr int W = 6000, H = 4000;
    const PixelPlane source = photo(W, H);
    LumidorParams params = LumidorParams::recordDefaults(); // the classic path
    const IRect box{(W - 300) / 2, (H - 300) / 2, (W + 300) / 2, (H + 300) / 2};

    std::vector<double> previews, fulls, darkens;
    for (int i = 0; i < reps; ++i) {
        DeblurEvaluation evaluation;
        PixelPlane preview;
        PixelPlane result(source);
        previews.push_back(millis([&] {
            ProgressData progress;
            check(evaluation.evaluatePreviewBox(source, box, preview, params, &progress), "preview box");
        }));
        fulls.push_back(millis([&] {
            ProgressData progress;
            check(evaluation.evaluateResult(source, result, params, &progress), "full result");
        }));
        // Alternating amounts, so that every run is a change.
        params.Darken = params.Darken == 80 ? 40 : 80;
        darkens.push_back(millis([&] {
            ProgressData progress;
            check(evaluation.evaluateResult(source, result, params, &progress), "Darken change");
        }));
        std::printf("  run %d: preview box %.0f ms, full result %.0f ms, Darken change %.0f ms\n", i + 1,
                    previews.back(), fulls.back(), darkens.back());
        std::fflush(stdout);
    }
    const double p = median(previews), f = median(fulls), d = median(darkens);
    const double share = 100.0 * d / f;
    std::printf(
        "\n| 6000 x 4000 RGB 8-bit, classic path | median of %d |\n|---|---:|\n"
        "| preview box 300 x 300 | %.0f ms |\n| full result, empty cache | %.0f ms |\n"
        "| Darken change (blend only) | %.0f ms |\n| Darken change / full result | %.1f %% (target < 5 %%: %s) |\n",
        reps, p, f, d, share, share < 5.0 ? "met" : "missed");
    return 0;
}
