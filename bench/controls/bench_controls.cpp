// The dialog shadow's blur (sigma 4, one thread) beside OpenCV's GaussianBlur
// on the same 1200 x 800 Alpha8 image: the shadow shape of a dialog, and, as
// the worst case without uniform lines, noise.
#include "PairedTiming.h"
#include "gui/RecursiveGaussian.h"
#include "gui/ShadowDialogWidget.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

namespace {

QImage shadowShape() {
    QWidget dialog;
    dialog.resize(1200 - 14, 800 - 14);
    Veltrin::GUI::ShadowDialogWidget shadow(nullptr, &dialog, 4, 3);
    shadow.resize(1200, 800);
    return shadow.renderShadow(false);
}

QImage noise() {
    QImage image(1200, 800, QImage::Format_Alpha8);
    std::mt19937 rng(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.scanLine(y)[x] = uint8_t(rng());
    return image;
}

void run(benchmark::State& state, const QImage& source) {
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QImage shape = shadowShape(), random = noise();
    benchmark::RegisterBenchmark("DialogShadowBlur/shape_1200x800", [&](benchmark::State& s) { run(s, shape); })
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("DialogShadowBlur/noise_1200x800", [&](benchmark::State& s) { run(s, random); })
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
