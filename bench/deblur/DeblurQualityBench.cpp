// Quality and speed of the two deblur paths beside a tuned unsharp mask.
//
// Quality: the real process, driven by the stand-in host, restores photos
// that training never saw (chelsea.png whole, coffee.png x 360-600 and
// astronaut.png x 256-512), each blurred in several ways and stored in 8
// bits; every row gives the PSNR against the sharp photo of the blurred
// input, of ImageMagick's -unsharp at its best setting of a grid tuned on the
// ground truth, of the classic path and of the neural path at their defaults.
//
// Speed: both paths in this process on a 6000 x 4000 photo, 5 levels for the
// neural one, alternately, medians of the repeats.
//
// --neural-only leaves out the unsharp grid and the classic path, which do not
// change with the network's weights, to compare weights quickly.
//
// --tiles-at-once: the neural path alone on a W x H photo (--size, 6000 x 4000
// unless given) with one, two and four tiles going through the runtime at a
// time, alternately in this process (the runtime restarted for each, its
// threads split for that many), medians of the repeats beside one at a time,
// and whether the three give the same bytes. Pin it with taskset to the
// cores to measure on.
//
//   deblur_quality_bench [--quality-only | --speed-only | --tiles-at-once [--size WxH]] [--neural-only] [--reps N]
#include "MainJob.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DeblurClassic.h"
#include "filters/deblur/LumidorParams.h"
#include "filters/neural/DeblurGAN.h"
#include "nn/Framework.h"
#include "tests/neural/ModelKeySetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include <sched.h>

using namespace Veltrin;

namespace {

constexpr double kPi = 3.14159265358979323846;

// 8-bit RGB, interleaved.
struct Rgb {
    int w = 0, h = 0;
    std::vector<unsigned char> v;
};

Rgb load(const std::string& name, int x0, int y0, int x1, int y1)
{
    QImage img(QString(LUMIDOR_SAMPLE_DIR) + "/" + QString::fromStdString(name));
    if (img.isNull())
        throw std::runtime_error("cannot read " + name);
    img = img.convertToFormat(QImage::Format_RGB888);
    x1 = std::min(x1, img.width());
    y1 = std::min(y1, img.height());
    Rgb out{x1 - x0, y1 - y0, {}};
    for (int y = y0; y < y1; ++y)
        out.v.insert(out.v.end(), img.constScanLine(y) + x0 * 3, img.constScanLine(y) + x1 * 3);
    return out;
}

// Point-spread functions on a 21 x 21 grid, as the training draws them.
constexpr int kK = 21;
using Kernel = std::vector<double>;

Kernel normalised(Kernel k)
{
    double s = 0;
    for (double v : k)
        s += v;
    for (double& v : k)
        v /= s;
    return k;
}

Kernel gaussianPsf(double sigma)
{
    Kernel k(kK * kK);
    for (int y = 0; y < kK; ++y)
        for (int x = 0; x < kK; ++x) {
            const double dx = x - kK / 2, dy = y - kK / 2;
            k[y * kK + x] = std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
        }
    return normalised(k);
}

Kernel diskPsf(double radius)
{
    Kernel k(kK * kK);
    for (int y = 0; y < kK; ++y)
        for (int x = 0; x < kK; ++x)
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x - kK / 2 + (sx + 0.5) / 4 - 0.5, dy = y - kK / 2 + (sy + 0.5) / 4 - 0.5;
                    if (dx * dx + dy * dy <= radius * radius)
                        k[y * kK + x] += 1;
                }
    return normalised(k);
}

Kernel motionPsf(double length, double angle)
{
    Kernel k(kK * kK);
    const int n = std::max(2, int(length * 8));
    for (int i = 0; i < n; ++i) {
        const double s = (double(i) / (n - 1) - 0.5) * length;
        const double x = kK / 2 + s * std::cos(angle), y = kK / 2 + s * std::sin(angle);
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        const double fx = x - ix, fy = y - iy;
        k[iy * kK + ix] += (1 - fx) * (1 - fy);
        k[iy * kK + ix + 1] += fx * (1 - fy);
        k[(iy + 1) * kK + ix] += (1 - fx) * fy;
        k[(iy + 1) * kK + ix + 1] += fx * fy;
    }
    return normalised(k);
}

// Convolution with mirrored borders, rounded to 8 bits.
Rgb blurred(const Rgb& in, const Kernel& k)
{
    if (k.empty())
        return in;
    Rgb out = in;
    const int r = kK / 2;
    auto mirror = [](int i, int n) { return i < 0 ? -i : (i >= n ? 2 * n - 2 - i : i); };
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            double acc[3] = {0, 0, 0};
            for (int j = -r; j <= r; ++j) {
                const int yy = mirror(y - j, in.h);
                for (int i = -r; i <= r; ++i) {
                    const double t = k[(j + r) * kK + i + r];
                    if (t == 0)
                        continue;
                    const unsigned char* p = &in.v[(size_t(yy) * in.w + mirror(x - i, in.w)) * 3];
                    for (int c = 0; c < 3; ++c)
                        acc[c] += t * p[c];
                }
            }
            for (int c = 0; c < 3; ++c)
                out.v[(size_t(y) * in.w + x) * 3 + c] = (unsigned char)std::clamp(std::lround(acc[c]), 0L, 255L);
        }
    return out;
}

double psnr(const Rgb& a, const Rgb& b)
{
    double se = 0;
    for (size_t i = 0; i < a.v.size(); ++i) {
        const double d = (double(a.v[i]) - double(b.v[i])) / 255.0;
        se += d * d;
    }
    return 10 * std::log10(1.0 / std::max(se / double(a.v.size()), 1e-12));
}

bool savePng(const Rgb& img, const std::string& path)
{
    QImage q(img.v.data(), img.w, img.h, img.w * 3, QImage::Format_RGB888);
    return q.save(QString::fromStdString(path));
}

Rgb loadPng(const std::string& path)
{
    QImage q(QString::fromStdString(path));
    if (q.isNull())
        return {};
    q = q.convertToFormat(QImage::Format_RGB888);
    Rgb out{q.width(), q.height(), {}};
    for (int y = 0; y < q.height(); ++y)
        out.v.insert(out.v.end(), q.constScanLine(y), q.constScanLine(y) + q.width() * 3);
    return out;
}

struct Unsharp {
    double psnr = -1;
    std::string setting;
};

// ImageMagick's -unsharp over a grid of sigma and amount (radius from sigma,
// no threshold); the best on the ground truth.
Unsharp tunedUnsharp(const Rgb& input, const Rgb& sharp, const std::string& dir)
{
    const std::string in = dir + "/unsharp-in.png";
    savePng(input, in);
    std::vector<std::string> settings;
    for (double s : {0.4, 0.5, 0.7, 1.0, 1.3, 1.6, 2.0, 2.5, 3.0, 4.0})
        for (double a : {0.1, 0.25, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0}) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "0x%g+%g+0", s, a);
            settings.push_back(buf);
        }
    std::vector<std::future<double>> results;
    for (size_t i = 0; i < settings.size(); ++i)
        results.push_back(std::async(std::launch::deferred, [&, i] {
            const std::string out = dir + "/unsharp-" + std::to_string(i) + ".png";
            const std::string cmd =
                "convert '" + in + "' -unsharp " + settings[i] + " -depth 8 '" + out + "' 2>/dev/null";
            if (std::system(cmd.c_str()) != 0)
                return -1.0;
            const Rgb r = loadPng(out);
            return r.w == sharp.w && r.h == sharp.h ? psnr(r, sharp) : -1.0;
        }));
    // A few at a time: each is a process of its own.
    Unsharp best;
    constexpr size_t kParallel = 6;
    for (size_t i = 0; i < results.size(); i += kParallel) {
        std::vector<std::future<double>> running;
        for (size_t j = i; j < std::min(results.size(), i + kParallel); ++j)
            running.push_back(std::async(std::launch::async, [&results, j] { return results[j].get(); }));
        for (size_t j = 0; j < running.size(); ++j) {
            const double p = running[j].get();
            if (p > best.psnr)
                best = {p, settings[i + j]};
        }
    }
    return best;
}

Rgb runPath(const Rgb& input, bool neural, const std::string& dir)
{
    StandinHost::HostImage img;
    img.width = input.w;
    img.height = input.h;
    img.planes = 3;
    img.pixels = input.v;
    MainJob::JobOptions o;
    o.slavePath = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";
    o.workDir = dir;
    o.parameters = MainJob::deblurParameters(neural, !neural);
    o.timeoutSeconds = 300;
    const MainJob::JobResult r = MainJob::runJob(o, img);
    if (r.startResult != 0 || r.image.pixels.size() != input.v.size()) {
        std::fprintf(stderr, "the %s path failed (start result %d, exit %d)\n", neural ? "neural" : "classic",
                     int(r.startResult), r.exitStatus);
        return {};
    }
    return {input.w, input.h, r.image.pixels};
}

struct Degradation {
    const char* name;
    Kernel psf;
};

void quality(const std::string& dir, bool withPeers)
{
    struct Photo {
        const char* label;
        Rgb sharp;
    };
    const Photo photos[] = {
        {"chelsea (whole, 451 x 300)", load("chelsea.png", 0, 0, 451, 300)},
        {"coffee x 360-600 (240 x 400)", load("coffee.png", 360, 0, 600, 400)},
        {"astronaut x 256-512 (256 x 512)", load("astronaut.png", 256, 0, 512, 512)},
    };
    const Degradation rows[] = {
        {"gaussian 1.0", gaussianPsf(1.0)}, {"gaussian 1.5", gaussianPsf(1.5)}, {"gaussian 2.0", gaussianPsf(2.0)},
        {"gaussian 2.5", gaussianPsf(2.5)}, {"gaussian 3.0", gaussianPsf(3.0)}, {"defocus r 2", diskPsf(2.0)},
        {"motion 5 (30 deg)", motionPsf(5.0, kPi / 6)}, {"motion 9 (30 deg)", motionPsf(9.0, kPi / 6)},
        {"none", {}},
    };
    std::printf("| photo | blur | blurred | unsharp (best -unsharp) | classic | neural | neural - blurred | "
                "neural - unsharp |\n|---|---|---:|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);
    for (const Photo& p : photos)
        for (const Degradation& d : rows) {
            const Rgb input = blurred(p.sharp, d.psf);
            const double base = psnr(input, p.sharp);
            const Unsharp u = withPeers ? tunedUnsharp(input, p.sharp, dir) : Unsharp{};
            const Rgb classic = withPeers ? runPath(input, false, dir) : Rgb{};
            const Rgb neural = runPath(input, true, dir);
            const double c = classic.v.empty() ? 0 : psnr(classic, p.sharp);
            const double n = neural.v.empty() ? 0 : psnr(neural, p.sharp);
            if (withPeers)
                std::printf("| %s | %s | %.2f | %.2f (%s) | %.2f | %.2f | %+.2f | %+.2f |\n", p.label, d.name, base,
                            u.psnr, u.setting.c_str(), c, n, n - base, n - u.psnr);
            else
                std::printf("| %s | %s | %.2f | not run | not run | %.2f | %+.2f | |\n", p.label, d.name, base, n,
                            n - base);
            std::fflush(stdout);
        }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double millis(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The user's settings stay untouched; a build that enciphers models tells the
// runtime its key.
void prepareRuntime(const QTemporaryDir& sandbox, const std::string& options = {})
{
    const QByteArray root = sandbox.path().toUtf8();
    ::setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    ::setenv("LUMIDOR_RESOURCES_DIR", LUMIDOR_NN_MODEL_DIR, 1);
    QCoreApplication::setOrganizationName("LumidorBench");
    QCoreApplication::setApplicationName("deblur_quality_bench");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, sandbox.filePath("settings"));
    storeModelKeyFrom(LUMIDOR_MODEL_KEY_FILE);
    NN::init(NN::FrameworkType::Onxxruntime, options, NN_ORT_LIBRARY);
}

// FNV-1a over the plane's RGB samples, row by row.
uint64_t hashOf(const DataStorage::PixelPlane& plane)
{
    using namespace DataStorage;
    const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
    std::vector<unsigned char> rgb(size_t(plane.width()) * plane.height() * 3);
    tGetData(plane, plane.rect(), rgb.data(), unsigned(plane.width()) * 3u, PixelFormat(ids, 3, kTypeU8));
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char b : rgb)
        h = (h ^ b) * 0x100000001b3ull;
    return h;
}

// coffee.png scaled to W x H, 8-bit RGB.
DataStorage::PixelPlane photoPlane(int W, int H)
{
    using namespace DataStorage;
    QImage photo(QString(LUMIDOR_SAMPLE_DIR) + "/coffee.png");
    photo = photo.convertToFormat(QImage::Format_RGB888).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PixelPlane src(kSetRGB, kTypeU8, {W, H}, {});
    const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
    std::vector<unsigned char> rgb(size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        std::copy_n(photo.constScanLine(y), W * 3, &rgb[size_t(y) * W * 3]);
    tSetData(src, src.rect(), rgb.data(), unsigned(W) * 3u, PixelFormat(ids, 3, kTypeU8));
    return src;
}

// The neural path at its defaults; false when it failed.
bool runNeural(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst)
{
    const Document::Filters::LumidorParams params;
    DataStorage::ProgressData progress;
    if (Document::Filters::DeblurGAN_run(src.rect(), src, dst, params.Levels_deblur, &progress,
                                         float(params.Blur_AI) / 9.0f))
        return true;
    std::fprintf(stderr, "the neural path failed\n");
    return false;
}

int usableCores()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
}

void tilesAtOnce(const QTemporaryDir& sandbox, int reps, int W, int H)
{
    using DataStorage::PixelPlane;
    const PixelPlane src = photoPlane(W, H);
    const PixelPlane warm = photoPlane(1024, 1024);
    const int counts[] = {1, 2, 4};
    std::vector<double> ms[3];
    uint64_t hashes[3] = {};
    for (int i = 0; i < reps; ++i) {
        for (int c = 0; c < 3; ++c) {
            prepareRuntime(sandbox, "CPU_RUNS=" + std::to_string(counts[c]));
            PixelPlane dst;
            runNeural(warm, dst); // the model's sessions are made outside the timing
            ms[c].push_back(millis([&] { runNeural(src, dst); }));
            if (!dst.size().isEmpty())
                hashes[c] = hashOf(dst);
            NN::shutdown();
            std::printf("  run %d, %d at once: %.0f ms\n", i + 1, counts[c], ms[c].back());
            std::fflush(stdout);
        }
    }
    std::printf("\n| %d x %d, %d cores | ms per image (median of %d) | / one at a time |\n|---|---:|---:|\n", W, H,
                usableCores(), reps);
    for (int c = 0; c < 3; ++c)
        std::printf("| %d at once | %.0f | %.2f |\n", counts[c], median(ms[c]), median(ms[c]) / median(ms[0]));
    std::printf("\noutput hashes %016llx %016llx %016llx: %s\n", static_cast<unsigned long long>(hashes[0]),
                static_cast<unsigned long long>(hashes[1]), static_cast<unsigned long long>(hashes[2]),
                hashes[0] == hashes[1] && hashes[1] == hashes[2] ? "the same" : "DIFFERENT");
}

void speed(int reps)
{
    using namespace DataStorage;
    using Document::Filters::deblurClassic;
    using Document::Filters::LumidorParams;
    constexpr int W = 6000, H = 4000;
    const PixelPlane src = photoPlane(W, H);

    QThreadPool::globalInstance()->setMaxThreadCount(8);
    const LumidorParams params;
    std::vector<double> classic, neural;
    uint64_t neuralHash = 0; // of the last run: any change of the path's output shows here
    PixelPlane kept;
    for (int i = 0; i < reps; ++i) {
        classic.push_back(millis([&] {
            PixelPlane dst(kSetRGB, kTypeU8, {W, H}, {});
            ProgressData progress;
            deblurClassic(src.rect(), src, dst, params, &progress);
        }));
        neural.push_back(millis([&] {
            PixelPlane dst;
            if (runNeural(src, dst))
                kept = std::move(dst); // hashed after the timing
        }));
        if (!kept.size().isEmpty())
            neuralHash = hashOf(std::exchange(kept, PixelPlane()));
        std::printf("  run %d: classic %.0f ms, neural %.0f ms\n", i + 1, classic.back(), neural.back());
        std::fflush(stdout);
    }
    const double c = median(classic), n = median(neural);
    std::printf("\n| 6000 x 4000 RGB 8-bit | median of %d |\n|---|---:|\n| classic path (8 threads) | %.0f ms |\n"
                "| neural path (5 levels, runtime's threads) | %.0f ms |\n| neural / classic | %.2f |\n"
                "\nneural output hash %016llx\n",
                reps, c, n, n / c, static_cast<unsigned long long>(neuralHash));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool doQuality = true, doSpeed = true, withPeers = true, doTiles = false;
    int reps = 3, width = 6000, height = 4000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quality-only")
            doSpeed = false;
        else if (a == "--speed-only")
            doQuality = false;
        else if (a == "--neural-only")
            withPeers = false;
        else if (a == "--tiles-at-once")
            doTiles = true;
        else if (a == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 &&
                 width >= 64 && height >= 64)
            ++i;
        else if (a == "--reps" && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: deblur_quality_bench [--quality-only | --speed-only | --tiles-at-once "
                                 "[--size WxH]] [--neural-only] [--reps N]\n");
            return 2;
        }
    }
    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        return 1;
    try {
        if (doTiles) {
            tilesAtOnce(sandbox, reps, width, height);
            return 0;
        }
        if (doQuality)
            quality(sandbox.path().toStdString(), withPeers);
        if (doSpeed) {
            prepareRuntime(sandbox);
            speed(reps);
            NN::shutdown();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "deblur_quality_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
