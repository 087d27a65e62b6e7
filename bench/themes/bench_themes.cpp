// Paints the theme sheet (every common control in its states) with the
// classic themes, the product's default ModernDarkShadow and Qt's Fusion style
// in one run and prints the times side by side. Fusion has no interface scale, so it is the peer at 100 %
// only; the 200 % row shows what the scale costs ours. Run under a display or
// with QT_QPA_PLATFORM=offscreen:
//   bench_themes [rounds]
//   bench_themes hashes   (a hash of every theme's sheet at 100, 150 and 200 %,
//                          so that two builds can be shown to paint the same pixels)
#include "ThemeSheet.h"

#include "style/StyleServices.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Result {
    const char* style;
    double scale;
    double medianMs;
};

// Median time of one full paint of the sheet, over `rounds` rounds of 10 paints.
double timeSheet(QStyle* style, double scale, int rounds)
{
    Veltrin::Style::applyStyle(style, scale);
    std::unique_ptr<QWidget> sheet(Veltrin::ThemeSheet::buildSheet());
    QImage image = Veltrin::ThemeSheet::renderSheet(sheet.get()); // lays out and warms the caches
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i) {
            image.fill(Qt::transparent);
            sheet->render(&image);
        }
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        times.push_back(took.count() / 10);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// FNV-1a over the sheet's pixels, row by row.
uint64_t sheetHash(const QImage& image)
{
    uint64_t hash = 14695981039346656037ull;
    const int bytes = image.width() * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < bytes; ++x)
            hash = (hash ^ row[x]) * 1099511628211ull;
    }
    return hash;
}

void printHashes()
{
    for (const char* theme : {"VeltrinStyle", "MidStyle", "DarkStyle", "VeltrinOldStyle", "ModernStyle", "ModernGray",
                              "ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"})
        for (double scale : {1.0, 1.5, 2.0}) {
            Veltrin::Style::applyStyle(Veltrin::Style::createStyle(QString::fromLatin1(theme)), scale);
            std::unique_ptr<QWidget> sheet(Veltrin::ThemeSheet::buildSheet());
            const QImage image = Veltrin::ThemeSheet::renderSheet(sheet.get());
            std::printf("%-18s %3.0f %%  %dx%d  %016llx\n", theme, scale * 100, image.width(), image.height(),
                        (unsigned long long)sheetHash(image));
        }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Veltrin::Style::setScreenSizeOverride(QSize(2560, 1440));
    if (argc > 1 && std::strcmp(argv[1], "hashes") == 0) {
        printHashes();
        return 0;
    }
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    std::printf("Theme sheet, one full paint (median of %d rounds of 10 paints), ms\n", rounds);
    std::printf("%-6s %13s %10s %17s %14s %14s %15s\n", "scale", "VeltrinStyle", "DarkStyle", "ModernDarkShadow",
                "Fusion (peer)", "classic/peer", "shadow/peer");
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto verdict = [](double ratio) { return ratio <= 1.0 ? "ok" : "slower"; };
    for (double scale : {1.0, 2.0}) {
        // Alternate ours and the peer so that a busy machine hurts both alike.
        std::vector<double> ours, darks, shadows, fusion;
        for (int pass = 0; pass < 3; ++pass) {
            ours.push_back(timeSheet(Veltrin::Style::createStyle(QStringLiteral("VeltrinStyle")), scale, rounds));
            darks.push_back(timeSheet(Veltrin::Style::createStyle(QStringLiteral("DarkStyle")), scale, rounds));
            shadows.push_back(
                timeSheet(Veltrin::Style::createStyle(QStringLiteral("ModernDarkShadow")), scale, rounds));
            if (scale == 1.0)
                fusion.push_back(timeSheet(QStyleFactory::create(QStringLiteral("Fusion")), 1.0, rounds));
        }
        const double o = median(ours), d = median(darks), m = median(shadows);
        if (fusion.empty()) {
            std::printf("%-6.2f %13.2f %10.2f %17.2f %14s %14s %15s\n", scale, o, d, m, "-", "-", "-");
            continue;
        }
        const double f = median(fusion), classic = std::max(o, d) / f, shadow = m / f;
        std::printf("%-6.2f %13.2f %10.2f %17.2f %14.2f %7.2f %-6s %8.2f %-6s\n", scale, o, d, m, f, classic,
                    verdict(classic), shadow, verdict(shadow));
    }
    return 0;
}
