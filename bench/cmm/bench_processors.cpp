// Pixel processors beside LittleCMS's cmsDoTransform (cmsFLAGS_NOCACHE) on
// one 6000 x 4000 image, in one process run: each row of the table converts
// the same pixels with the same profiles, intent (perceptual) and black point
// compensation (the transform manager's defaults) on 1 thread and on all
// cores, the image's rows split into equal bands alike for both. Ours runs
// the processor CreateCMMProcessing hands out (the specialised instance of
// the pair) row by row; the last row converts the 8-bit plane into a CMYK
// plane with PixelPlane::convertRegionFrom (tiles converted in runs of up to
// 4096 pixels; each thread's share as many pixels as LittleCMS's band, in
// whole tiles) beside LittleCMS on the interleaved image. Wall time and the
// processor time of the bands (steadier on a loaded machine), medians of
// `reps` interleaved runs, in megapixels per second.
//
// With --big it instead converts a 30000 x 30000 8-bit RGB plane into a CMYK
// plane and reports the peak resident memory beyond the source and
// destination samples (exit 1 above 64 MiB).
//
//   bench_processors [reps]   (default 5)
//   bench_processors --big
#include "bench/PairedTiming.h"
#include "cmm/BuiltinProfiles.h"
#include "cmm/ProcessorFactory.h"
#include "cmm/ProfileManager.h"
#include "datastorage/PixelPlane.h"

#include <QFile>
#include <QLoggingCategory>

#include <lcms2.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;

namespace {

constexpr int kW = 6000, kH = 4000;

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return f.readAll();
}

cProfile::ptr_t Ours(const QByteArray& bytes)
{
    cProfile::ptr_t p(new cProfile);
    if (!p->LoadMemory(bytes.constData(), size_t(bytes.size()))) {
        std::fprintf(stderr, "profile does not load\n");
        std::exit(1);
    }
    return p;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Timing {
    double wall = 0; // seconds
    double cpu = 0;  // processor seconds of all bands
};

// Runs band(first, end) for n equal row bands on n threads.
Timing RunBands(int rows, int threads, const std::function<void(int, int)>& band)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    std::vector<double> cpu(size_t(threads), 0.0);
    for (int t = 0; t < threads; ++t) {
        const int first = rows * t / threads, end = rows * (t + 1) / threads;
        pool.emplace_back([&, t, first, end] {
            const double c0 = ThreadSeconds();
            band(first, end);
            cpu[size_t(t)] = ThreadSeconds() - c0;
        });
    }
    for (auto& th : pool)
        th.join();
    Timing r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (double c : cpu)
        r.cpu += c;
    return r;
}

// The whole tiles of a plane's share of the work that LittleCMS gets as the
// image rows [first, end): the same number of pixels, counted in the order of
// the tiles (tile rows, and tiles along each), as a caller splitting a plane
// into equal parts would. Bands of whole tile rows would leave one thread up
// to a tile row more than the others (4000 rows in eight: 544 against 500).
IRegion TileShare(int first, int end)
{
    // Where the tile order reaches the pixel count of rows [0, y): a tile row
    // and a column on the tile grid.
    const auto boundary = [](int y) {
        const long long pixels = (long long)y * kW;
        const int row = int(pixels / (64LL * kW));
        if (row * 64 >= kH)
            return IPoint{0, kH};
        const int height = std::min(64, kH - row * 64);
        const double across = double(pixels - (long long)row * 64 * kW) / height;
        const int x = std::min(kW, int(std::lround(across / 64)) * 64);
        return x == kW ? IPoint{0, row * 64 + height} : IPoint{x, row * 64};
    };
    const IPoint a = boundary(first), b = boundary(end);
    IRegion share;
    if (a.y == b.y) {
        share.add(IRect{a.x, a.y, b.x, std::min(kH, a.y + 64)});
        return share;
    }
    share.add(IRect{a.x, a.y, kW, std::min(kH, a.y + 64)});
    share.add(IRect{0, std::min(kH, a.y + 64), kW, b.y});
    share.add(IRect{0, b.y, b.x, std::min(kH, b.y + 64)});
    return share;
}

// A photograph-like test image: smooth gradients with noise.
template <class T>
std::vector<T> Image(int channels, double scale)
{
    std::vector<T> v(size_t(kW) * kH * size_t(channels));
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-0.06, 0.06);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < channels; ++c) {
                const double base = 0.5 + 0.45 * std::sin(0.0011 * x * (c + 1) + 0.0017 * y * (3 - c));
                const double s = std::clamp(base + noise(rng), 0.0, 1.0);
                v[(size_t(y) * kW + size_t(x)) * size_t(channels) + size_t(c)] = T(s * scale + (scale > 1 ? 0.5 : 0));
            }
    return v;
}

struct Row {
    std::string name;
    std::function<void(int, int)> ours; // rows [first, end)
    std::function<void(int, int)> theirs;
};

struct Lcms {
    cmsHTRANSFORM h = nullptr;
    Lcms(cmsHPROFILE in, cmsUInt32Number inType, cmsHPROFILE out, cmsUInt32Number outType)
        : h(cmsCreateTransform(in, inType, out, outType, INTENT_PERCEPTUAL,
                               cmsFLAGS_NOCACHE | cmsFLAGS_BLACKPOINTCOMPENSATION))
    {
        if (!h) {
            std::fprintf(stderr, "LittleCMS transform failed\n");
            std::exit(1);
        }
    }
    ~Lcms() { cmsDeleteTransform(h); }
};

cProcessing::ptr_t Processor(const PixelFormat& in, const cProfile::ptr_t& pin, const PixelFormat& out,
                             const cProfile::ptr_t& pout)
{
    eProcessingStatus status;
    cProcessing::ptr_t p = CreateCMMProcessing(in, pin, out, pout, sXFormOptions{}, &status);
    if (!p) {
        std::fprintf(stderr, "no processor\n");
        std::exit(1);
    }
    return p;
}

long PeakRssKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long CurrentRssKiB()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// 30000 x 30000 8-bit RGB (varied tiles, written band by band) into CMYK.
int Big(const cProfile::ptr_t& srgb, const cProfile::ptr_t& cmyk)
{
    constexpr int n = 30000;
    const long before = CurrentRssKiB();
    PixelPlane src(ChannelSet(kSetRGB), kTypeU8, ISize{n, n}, srgb);
    {
        std::vector<uint8_t> band(size_t(n) * 64 * 3);
        std::mt19937 rng(3);
        for (int y = 0; y < n; y += 64) {
            const int rows = std::min(64, n - y);
            for (size_t i = 0; i < size_t(n) * size_t(rows) * 3; ++i)
                band[i] = uint8_t(rng() >> 24);
            tSetData(src, IRect{0, y, n, y + rows}, band.data(), 0, PixelFormat(ChannelSet(kSetRGB), kTypeU8));
        }
    }
    const long withSource = CurrentRssKiB();
    PixelPlane dst(ChannelSet(kSetCMYK), kTypeU8, ISize{n, n}, cmyk);
    const auto start = std::chrono::steady_clock::now();
    dst.convertFrom(src, src.rect(), IPoint{0, 0});
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long peak = PeakRssKiB();
    const long after = CurrentRssKiB();
    const double tiles = double((n + 63) / 64) * double((n + 63) / 64) * 4096.0;
    const double srcMiB = tiles * 3 / 1048576.0, dstMiB = tiles * 4 / 1048576.0;
    std::printf("30000 x 30000 8-bit RGB -> CMYK plane (*sRGB -> *CMYK), one thread: %.1f s\n", secs);
    std::printf("  tiles: source %.0f MiB, destination %.0f MiB (64 x 64 tiles, edges padded)\n", srcMiB, dstMiB);
    std::printf(
        "  resident before the source: %.0f MiB; with the source: %.0f MiB; peak: %.0f MiB; after: %.0f MiB\n",
        before / 1024.0, withSource / 1024.0, peak / 1024.0, after / 1024.0);
    // The planes hold more than their samples (each tile's record and slot,
    // the slabs' tails) for as long as they exist; the conversion itself adds
    // the peak beyond the planes as they stand once it is done. Both count
    // against the target.
    const double held = after / 1024.0 - before / 1024.0 - srcMiB - dstMiB;
    const double added = (peak - after) / 1024.0;
    std::printf("  the two planes beyond their samples: %.0f MiB (%.0f bytes a tile); the conversion adds %.0f MiB\n",
                held, held * 1048576.0 / (tiles / 4096.0 * 7), added);
    std::printf("  peak beyond process start + source + destination samples: %.0f MiB (target: at most 64 MiB)\n",
                held + added);
    return held + added <= 64 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm.critical=false"));
    qputenv("XDG_DATA_HOME", "/nonexistent-lumidor-bench");
    RegisterProfileResources();
    const QByteArray cmykBytes = Bytes(QString::fromLatin1(kCMYKResource));
    const QByteArray adobeBytes = Bytes(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
    cManagerCMM_Profile* manager = cManagerCMM_Profile::instance();
    const cProfile::ptr_t srgb = manager->GetProfile(QStringLiteral("*sRGB"));
    const cProfile::ptr_t cmyk = manager->GetProfile(QStringLiteral("*CMYK"));
    const cProfile::ptr_t lab = manager->GetProfile(QStringLiteral("*Lab"));
    const cProfile::ptr_t adobe = Ours(adobeBytes);
    if (!srgb || !cmyk || !lab) {
        std::fprintf(stderr, "built-in profiles missing\n");
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--big") == 0)
        return Big(srgb, cmyk);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    cmsHPROFILE lSrgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lCmyk = cmsOpenProfileFromMem(cmykBytes.constData(), cmsUInt32Number(cmykBytes.size()));
    cmsHPROFILE lAdobe = cmsOpenProfileFromMem(adobeBytes.constData(), cmsUInt32Number(adobeBytes.size()));
    cmsHPROFILE lLab = cmsCreateLab4Profile(nullptr);

    const auto rgb8 = Image<uint8_t>(3, 255);
    const auto rgb16 = Image<uint16_t>(3, 65535);
    const auto rgbF = Image<float>(3, 1);
    std::vector<uint8_t> cmyk8(size_t(kW) * kH * 4);
    std::vector<uint16_t> out16(size_t(kW) * kH * 3);
    std::vector<float> labF(size_t(kW) * kH * 3);

    const PixelFormat fRgb8(ChannelSet(kSetRGB), kTypeU8), fCmyk8(ChannelSet(kSetCMYK), kTypeU8);
    const PixelFormat fRgb16(ChannelSet(kSetRGB), kTypeU16), fRgbF(ChannelSet(kSetRGB), kTypeFloat);
    const PixelFormat fLabF(ChannelSet(kSetLab), kTypeFloat);
    const cProcessing::ptr_t toCmyk = Processor(fRgb8, srgb, fCmyk8, cmyk);
    const cProcessing::ptr_t toAdobe = Processor(fRgb16, srgb, fRgb16, adobe);
    const cProcessing::ptr_t toLab = Processor(fRgbF, srgb, fLabF, lab);
    const Lcms lToCmyk(lSrgb, TYPE_RGB_8, lCmyk, TYPE_CMYK_8), lToAdobe(lSrgb, TYPE_RGB_16, lAdobe, TYPE_RGB_16),
        lToLab(lSrgb, TYPE_RGB_FLT, lLab, TYPE_Lab_FLT);

    PixelPlane plane(fRgb8, ISize{kW, kH}, srgb);
    tSetData(plane, plane.rect(), rgb8.data(), 0, fRgb8);
    PixelPlane cmykPlane(fCmyk8, ISize{kW, kH}, cmyk);

    const auto rows = [](const cProcessing& p, const void* src, void* dst, size_t inPixel, size_t outPixel) {
        return [&p, src, dst, inPixel, outPixel](int first, int end) {
            for (int y = first; y < end; ++y)
                p.Process(static_cast<const uint8_t*>(src) + size_t(y) * kW * inPixel,
                          static_cast<uint8_t*>(dst) + size_t(y) * kW * outPixel, kW);
        };
    };
    const auto lrows = [](cmsHTRANSFORM h, const void* src, void* dst, size_t inPixel, size_t outPixel) {
        return [h, src, dst, inPixel, outPixel](int first, int end) {
            for (int y = first; y < end; ++y)
                cmsDoTransform(h, static_cast<const uint8_t*>(src) + size_t(y) * kW * inPixel,
                               static_cast<uint8_t*>(dst) + size_t(y) * kW * outPixel, kW);
        };
    };
    const std::vector<Row> table = {
        {"8-bit RGB -> CMYK (*sRGB -> *CMYK)", rows(*toCmyk, rgb8.data(), cmyk8.data(), 3, 4),
         lrows(lToCmyk.h, rgb8.data(), cmyk8.data(), 3, 4)},
        {"16-bit RGB -> RGB (sRGB -> AdobeRGB)", rows(*toAdobe, rgb16.data(), out16.data(), 6, 6),
         lrows(lToAdobe.h, rgb16.data(), out16.data(), 6, 6)},
        {"float RGB -> Lab (sRGB -> Lab D50)", rows(*toLab, rgbF.data(), labF.data(), 12, 12),
         lrows(lToLab.h, rgbF.data(), labF.data(), 12, 12)},
        {"plane convertFrom 8-bit RGB -> CMYK",
         [&](int first, int end) {
             cmykPlane.convertRegionFrom(plane, TileShare(first, end), IPoint{0, 0});
         },
         lrows(lToCmyk.h, rgb8.data(), cmyk8.data(), 3, 4)},
    };

    const int cores = BenchTiming::allowedProcessors();
    // The tile shares of every thread count used cover the plane once.
    for (int threads : {1, cores}) {
        IRegion all;
        long long area = 0;
        for (int t = 0; t < threads; ++t) {
            const IRegion share = TileShare(kH * t / threads, kH * (t + 1) / threads);
            area += share.area();
            all.unite(share);
        }
        if (area != (long long)kW * kH || all.area() != area) {
            std::fprintf(stderr, "the tile shares of %d threads do not cover the plane once\n", threads);
            return 1;
        }
    }
    std::printf("Colour conversion of a %d x %d image, median of %d runs (Mpixel/s of wall time, and of processor "
                "time summed over the threads; higher is faster)\n",
                kW, kH, reps);
    std::printf("%-38s %7s %8s %9s %6s %8s %9s %6s\n", "conversion", "threads", "ours", "LittleCMS", "ratio",
                "ours cpu", "LCMS cpu", "ratio");
    const double mpix = double(kW) * kH / 1e6;
    for (const Row& row : table)
        for (int threads : {1, cores}) {
            std::vector<double> ours, theirs, oursCpu, theirsCpu;
            for (int r = 0; r < reps; ++r) {
                const Timing a = RunBands(kH, threads, row.ours), b = RunBands(kH, threads, row.theirs);
                ours.push_back(a.wall);
                theirs.push_back(b.wall);
                oursCpu.push_back(a.cpu);
                theirsCpu.push_back(b.cpu);
            }
            const double o = mpix / Median(ours), t = mpix / Median(theirs);
            const double oc = mpix / Median(oursCpu), tc = mpix / Median(theirsCpu);
            std::printf("%-38s %7d %8.1f %9.1f %6.2f %8.1f %9.1f %6.2f\n", row.name.c_str(), threads, o, t, o / t, oc,
                        tc, oc / tc);
        }
    cmsCloseProfile(lSrgb);
    cmsCloseProfile(lCmyk);
    cmsCloseProfile(lAdobe);
    cmsCloseProfile(lLab);
    return 0;
}
