// The dialog shadow's blur (sigma 4, one thread) beside OpenCV's GaussianBlur
// on the same 1200 x 800 Alpha8 image: the shadow shape of a dialog, and, as
// the worst case without uniform lines, noise. With LittleCMS: the colour
// palette field's image build at 1000 x 300 for a wide-gamut (ECI RGB v2) monitor beside
// LittleCMS converting the same HSL rows (and making the same grey rows); and
// the conversion alone, the one part of the build the two sides do not share:
// the field's rows, made once, converted by the palette's row converter and by
// LittleCMS.
#include "PairedTiming.h"
#ifdef LUMIDOR_BENCH_LCMS
#include "cmm/ProfileManager.h"
#include "gui/ColorPalette.h"
#include "gui/ScreenColor.h"
#include <QFile>
#include <QResizeEvent>
#include <lcms2.h>
#include <vector>
#endif
#include "gui/RecursiveGaussian.h"
#include "gui/ShadowDialogWidget.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

namespace {

QImage shadowShape()
{
    QWidget dialog;
    dialog.resize(1200 - 14, 800 - 14);
    Veltrin::GUI::ShadowDialogWidget shadow(nullptr, &dialog, 4, 3);
    shadow.resize(1200, 800);
    return shadow.renderShadow(false);
}

QImage noise()
{
    QImage image(1200, 800, QImage::Format_Alpha8);
    std::mt19937 rng(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.scanLine(y)[x] = uint8_t(rng());
    return image;
}

void run(benchmark::State& state, const QImage& source)
{
    cv::setNumThreads(1);
    const cv::Mat in(source.height(), source.width(), CV_8UC1, const_cast<uchar*>(source.constBits()),
                     std::size_t(source.bytesPerLine()));
    cv::Mat out;
    QImage work = source.copy();
    BenchTiming::paired(
        state, 15,
        [&] {
            std::memcpy(work.bits(), source.constBits(), std::size_t(source.sizeInBytes()));
            Veltrin::GUI::recursiveGaussianBlur8(work.bits(), work.width(), work.height(), work.bytesPerLine(), 4.0f);
        },
        [&] { cv::GaussianBlur(in, out, cv::Size(0, 0), 4.0, 4.0, cv::BORDER_CONSTANT); }, "opencv");
}

#ifdef LUMIDOR_BENCH_LCMS
const char* kMonitor = "/usr/share/color/icc/colord/ECI-RGBv2.icc";

// The monitor profile registered as the screen's; false (the benchmark
// skipped) when it cannot be read.
bool registerMonitor(benchmark::State& state)
{
    using namespace Veltrin;
    CMM::cProfile::ptr_t monitor(new CMM::cProfile);
    if (!monitor->LoadFile(QString::fromLatin1(kMonitor))) {
        state.SkipWithError("no monitor profile");
        return false;
    }
    DataStorage::cManagerCMM_Profile::instance()->Register(QStringLiteral("*SCREEN0"), monitor);
    return true;
}

// LittleCMS's sRGB to monitor transform of B, G, R, A pixels.
struct LcmsToMonitor {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile(), screen = cmsOpenProfileFromFile(kMonitor, "r");
    cmsHTRANSFORM transform = cmsCreateTransform(srgb, TYPE_BGRA_8, screen, TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                                 cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_COPY_ALPHA);
    LcmsToMonitor() = default;
    LcmsToMonitor(const LcmsToMonitor&) = delete;
    LcmsToMonitor& operator=(const LcmsToMonitor&) = delete;
    ~LcmsToMonitor()
    {
        cmsDeleteTransform(transform);
        cmsCloseProfile(srgb);
        cmsCloseProfile(screen);
    }
};

void paletteBuild(benchmark::State& state)
{
    using namespace Veltrin;
    if (!registerMonitor(state))
        return;
    GUI::ColorPalette palette;
    palette.resize(1004, 304); // a 1000 x 300 field
    const int w = 1000, h = 300;
    const LcmsToMonitor lcms;
    const cmsHTRANSFORM transform = lcms.transform;
    QImage field(w, h, QImage::Format_ARGB32), grey(w, h, QImage::Format_ARGB32);
    std::vector<QRgb> row(static_cast<std::size_t>(w));
    BenchTiming::paired(
        state, 9,
        [&] {
            QResizeEvent resized(palette.size(), palette.size()); // drops the images
            QApplication::sendEvent(&palette, &resized);
            palette.ensureImages();
        },
        [&] {
            for (int y = 0; y < h; ++y) {
                GUI::ColorPalette::fieldRow(row.data(), y, w, h);
                auto* out = reinterpret_cast<QRgb*>(field.scanLine(y));
                cmsDoTransform(transform, row.data(), out, cmsUInt32Number(w));
                auto* g = reinterpret_cast<QRgb*>(grey.scanLine(y));
                for (int x = 0; x < w; ++x)
                    g[x] = GUI::disabledGrey(out[x]);
            }
        },
        "lcms", true);
    // The two images agree (within a level) or the timing means nothing.
    int worst = 0, overOne = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb a = palette.fieldImage().pixel(x, y), b = field.pixel(x, y);
            const int d = std::max(
                {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            overOne += d > 1;
        }
    // FNV-1a over both of our images: a faster build must give the same bytes.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const QImage* image : {&palette.fieldImage(), &palette.disabledImage()})
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < 4 * w; ++i)
                hash = (hash ^ image->constScanLine(y)[i]) * 0x100000001b3ull;
    state.SetLabel(QString::number(qulonglong(hash), 16).toStdString());
    state.counters["max_level_diff"] = worst;
    state.counters["share_over_1_level"] = double(overOne) / double(w * h);
}

void paletteConversion(benchmark::State& state)
{
    using namespace Veltrin;
    if (!registerMonitor(state))
        return;
    GUI::ColorPalette palette;
    const int w = 1000, h = 300;
    std::vector<QRgb> rows(static_cast<std::size_t>(w * h)), ours(rows.size()), theirs(rows.size());
    for (int y = 0; y < h; ++y)
        GUI::ColorPalette::fieldRow(rows.data() + y * w, y, w, h);
    const LcmsToMonitor lcms;
    const cmsHTRANSFORM transform = lcms.transform;
    const GUI::ScreenRowConverter converter(&palette);
    BenchTiming::paired(
        state, 15,
        [&] {
            for (int y = 0; y < h; ++y)
                converter.convert(rows.data() + y * w, ours.data() + y * w, w);
        },
        [&] { cmsDoTransform(transform, rows.data(), theirs.data(), cmsUInt32Number(w * h)); }, "lcms", true);
}
#endif

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QImage shape = shadowShape(), random = noise();
    benchmark::RegisterBenchmark("DialogShadowBlur/shape_1200x800", [&](benchmark::State& s) { run(s, shape); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("DialogShadowBlur/noise_1200x800", [&](benchmark::State& s) { run(s, random); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
#ifdef LUMIDOR_BENCH_LCMS
    benchmark::RegisterBenchmark("ColorPaletteImage/1000x300_ECI-RGBv2", paletteBuild)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("ColorPaletteConversion/1000x300_ECI-RGBv2", paletteConversion)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
