// Quality and speed of the two deblur paths beside a tuned unsharp mask.
//
// Quality: the real process, driven by the stand-in host, restores photos
// that training never saw (DeblurPhotos.h: the sample photos' measured
// regions and the centre crops of the Debian photographs held out of all
// training), each degraded in several ways (DeblurDegradations.h) and stored
// in 8 bits. The rows come in four groups: the textbook blurs of the earlier
// table; soft photos with sensor noise and JPEG; camera shake; sharp photos,
// clean and with noise and JPEG, which must come back as they came (40 dB or
// more against their input). Every row gives the PSNR against the sharp
// photo of the degraded input, of ImageMagick's -unsharp at its best setting
// of a grid tuned on the ground truth, of the classic path at its defaults,
// of the neural path as the preset "Default AI" sets it (its Blur_AI and
// levels) with the classic path off, and of the preset "Default AI" as the
// window opens it (the neural path, then the classic path and the darken and
// lighten blend on its result). A summary per group follows.
//
// Speed: both paths in this process on a 6000 x 4000 photo, 5 levels for the
// neural one, alternately, medians of the repeats.
//
// --neural-only leaves out the unsharp grid, the classic path and "Default
// AI", which do not change with the network's weights, to compare weights
// quickly. --groups textbook,noise,shake,sharp runs only those groups;
// --models DIR runs the network of DIR/Deblur01.ox instead of the build's.
// --save-inputs DIR writes each sharp photo and each degraded input there as
// PNG, with an index (inputs.txt: group, photo, row, sharp file, input file
// a line), so that training can score its networks on the very inputs.
//
// --tiles-at-once: the neural path alone on a W x H photo (--size, 6000 x 4000
// unless given) with N tiles going through the runtime at a time for each N
// of --counts (1, 2, 4 and what the runtime's rule picks for the usable cores
// unless given), alternately in this process (the runtime restarted for
// each, its threads split for that many), medians of the repeats beside the
// first count, and whether all give the same bytes. Pin it with taskset to
// the cores to measure on.
//
//   deblur_quality_bench [--quality-only | --speed-only | --tiles-at-once [--size WxH] [--counts N,N...]]
//                        [--neural-only] [--groups G,G...] [--models DIR] [--save-inputs DIR] [--reps N]
#include "DeblurDegradations.h"
#include "DeblurPhotos.h"
#include "MainJob.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DeblurClassic.h"
#include "filters/deblur/LumidorParams.h"
#include "filters/deblur/LumidorPresets.h"
#include "filters/neural/DeblurGAN.h"
#include "nn/Framework.h"
#include "nn/ProcessorRuns.h"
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
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sched.h>

using namespace Veltrin;
using namespace DeblurBench;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSharpFloor = 40.0; // dB against its input that a sharp photo must come back at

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
// no threshold); the best on the ground truth. A few processes of convert
// share the grid, each reading the input once and writing one result a
// setting (PPM, read back here): a process a setting spent its time
// starting up.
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
    const auto out = [&](size_t i) { return dir + "/unsharp-" + std::to_string(i) + ".ppm"; };
    constexpr size_t kProcesses = 6;
    std::vector<std::future<int>> runs;
    for (size_t p = 0; p < kProcesses; ++p)
        runs.push_back(std::async(std::launch::async, [&, p] {
            std::string cmd = "convert '" + in + "'";
            for (size_t i = p; i < settings.size(); i += kProcesses)
                cmd += " \\( +clone -unsharp " + settings[i] + " -depth 8 +write '" + out(i) + "' +delete \\)";
            return std::system((cmd + " null: 2>/dev/null").c_str());
        }));
    for (auto& r : runs)
        r.get();
    Unsharp best;
    for (size_t i = 0; i < settings.size(); ++i) {
        const Rgb r = loadPng(out(i));
        const double p = r.w == sharp.w && r.h == sharp.h ? psnr(r, sharp) : -1.0;
        if (p > best.psnr)
            best = {p, settings[i]};
        std::filesystem::remove(out(i));
    }
    return best;
}

// The deblur records measured: the classic path at the record's defaults,
// the neural path as "Default AI" sets it with the classic path off, and
// "Default AI" as the window opens it.
Filters::LumidorParams defaultAi()
{
    using namespace Filters;
    const QList<PresetParams> presets = lumidorBuiltinPresets();
    if (presets.isEmpty() || presets.front().name != QLatin1String("Default AI"))
        throw std::runtime_error("the first built-in preset is not \"Default AI\"");
    return lumidorFromPreset(presets.front());
}

Filters::LumidorParams neuralOfDefaultAi()
{
    Filters::LumidorParams p = defaultAi();
    p.Use_TA = false;
    return p;
}

std::string g_models; // --models: the folder of the network the process runs, or the build's
std::string g_inputs; // --save-inputs: the folder the sharp photos and degraded inputs are written to

Rgb runPath(const Rgb& input, const Filters::LumidorParams& params, const std::string& dir)
{
    StandinHost::HostImage img;
    img.width = input.w;
    img.height = input.h;
    img.planes = 3;
    img.pixels = input.v;
    MainJob::JobOptions o;
    o.slavePath = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";
    o.workDir = dir;
    o.parameters = MainJob::deblurParameters(params);
    o.timeoutSeconds = 300;
    if (!g_models.empty())
        o.environment.push_back("LUMIDOR_RESOURCES_DIR=" + g_models);
    const MainJob::JobResult r = MainJob::runJob(o, img);
    if (r.startResult != 0 || r.image.pixels.size() != input.v.size()) {
        std::fprintf(stderr, "the deblur (neural %d, classic %d) failed (start result %d, exit %d)\n",
                     int(params.Use_AI), int(params.Use_TA), int(r.startResult), r.exitStatus);
        return {};
    }
    return {input.w, input.h, r.image.pixels};
}

struct Group {
    std::string key, title;
    std::vector<Degradation> rows;
};

// Camera shake: the paths of six hands, 8 to 20 pixels long.
constexpr std::pair<double, std::uint64_t> kShakes[] = {{8, 11}, {10, 12}, {12, 13}, {14, 14}, {17, 15}, {20, 16}};

std::vector<Group> groups()
{
    std::vector<Group> g;
    g.push_back({"textbook",
                 "textbook blurs (the earlier table)",
                 {{"gaussian 1.0", gaussianPsf(1.0), {}},
                  {"gaussian 1.5", gaussianPsf(1.5), {}},
                  {"gaussian 2.0", gaussianPsf(2.0), {}},
                  {"gaussian 2.5", gaussianPsf(2.5), {}},
                  {"gaussian 3.0", gaussianPsf(3.0), {}},
                  {"defocus r 2", diskPsf(2.0), {}},
                  {"motion 5 (30 deg)", motionPsf(5.0, kPi / 6), {}},
                  {"motion 9 (30 deg)", motionPsf(9.0, kPi / 6), {}}}});
    g.push_back({"noise",
                 "soft photos with sensor noise and JPEG",
                 {{"gaussian 1.0, noise 2, jpeg 95", gaussianPsf(1.0), {2, 95}},
                  {"gaussian 1.0, noise 4, jpeg 85", gaussianPsf(1.0), {4, 85}},
                  {"gaussian 1.5, noise 3, jpeg 90", gaussianPsf(1.5), {3, 90}},
                  {"gaussian 2.0, noise 2, jpeg 90", gaussianPsf(2.0), {2, 90}},
                  {"gaussian 2.0, noise 4, jpeg 85", gaussianPsf(2.0), {4, 85}},
                  {"gaussian 2.5, noise 3, jpeg 95", gaussianPsf(2.5), {3, 95}}}});
    Group shake{"shake", "camera shake", {}};
    for (const auto& [length, seed] : kShakes)
        shake.rows.push_back({"shake " + std::to_string(int(length)) + " px (path " + std::to_string(seed) + ")",
                              shakePsf(length, seed),
                              {}});
    g.push_back(std::move(shake));
    g.push_back({"sharp",
                 "sharp photos (against their input)",
                 {{"sharp", {}, {}}, {"sharp, noise 3, jpeg 90", {}, {3, 90}}}});
    return g;
}

struct Row {
    double degraded = 0, unsharp = 0, classic = 0, neural = 0, defaultAi = 0; // against the sharp photo
    double neuralInput = 0, defaultAiInput = 0;                               // against the input
};

std::string num(const char* format, double v)
{
    char b[48];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

std::string fmtGain(double v, double base) { return num("%.2f", v) + " (" + num("%+.2f", v - base) + ")"; }

// The group's summary over its rows (all photos), and over each set of photos.
void summarise(const Group& g, const std::vector<std::pair<bool, Row>>& rows, bool withPeers)
{
    for (int part = 0; part < 3; ++part) {
        std::vector<Row> in;
        for (const auto& [held, r] : rows)
            if (part == 0 || (part == 1) == !held)
                in.push_back(r);
        if (in.empty())
            continue;
        const char* which = part == 0 ? "all photos" : part == 1 ? "the sample photos" : "the held-out photos";
        if (g.key == "sharp") {
            double lowest = 1e9, lowestAi = 1e9;
            int under = 0, underAi = 0;
            for (const Row& r : in) {
                lowest = std::min(lowest, r.neuralInput);
                lowestAi = std::min(lowestAi, r.defaultAiInput);
                under += r.neuralInput < kSharpFloor;
                underAi += r.defaultAiInput < kSharpFloor;
            }
            std::printf("%s, %s (%zu rows): neural against its input at least %.2f dB, %d under %.0f dB",
                        g.title.c_str(), which, in.size(), lowest, under, kSharpFloor);
            if (withPeers)
                std::printf("; \"Default AI\" at least %.2f dB, %d under %.0f dB", lowestAi, underAi, kSharpFloor);
            std::printf("\n");
            continue;
        }
        double u = 0, n = 0, a = 0, c = 0, worst = 1e9;
        int underInput = 0, underMask = 0;
        for (const Row& r : in) {
            u += r.unsharp - r.degraded;
            n += r.neural - r.degraded;
            a += r.defaultAi - r.degraded;
            c += r.classic - r.degraded;
            underInput += r.neural < r.degraded;
            underMask += r.neural < r.unsharp;
            worst = std::min(worst, r.neural - r.unsharp);
        }
        const double k = double(in.size());
        std::printf("%s, %s (%zu rows): mean gain neural %+.3f dB", g.title.c_str(), which, in.size(), n / k);
        if (withPeers)
            std::printf(", tuned unsharp %+.3f (neural - unsharp %+.3f, %d rows under it, the worst %+.2f), classic "
                        "%+.3f, \"Default AI\" %+.3f",
                        u / k, (n - u) / k, underMask, worst, c / k, a / k);
        std::printf("; %d rows under the degraded input\n", underInput);
    }
}

void quality(const std::string& dir, bool withPeers, const std::vector<std::string>& only)
{
    std::vector<Photo> photos = samplePhotos(LUMIDOR_SAMPLE_DIR);
    const size_t samples = photos.size();
    std::vector<std::string> missing;
    for (Photo& p : heldOutPhotos(missing))
        photos.push_back(std::move(p));
    for (const std::string& m : missing)
        std::printf("held-out photo %s not found (bash scripts/setup.sh --bench installs it); left out\n", m.c_str());
    const auto classic = [] {
        Filters::LumidorParams p;
        p.Use_AI = false;
        p.Use_TA = true;
        return p;
    }();
    const auto neural = neuralOfDefaultAi(), full = defaultAi();
    std::printf("neural path as \"Default AI\" sets it: Blur_AI %d, %d levels, the classic path off\n",
                neural.Blur_AI, neural.Levels_deblur);
    std::FILE* index = nullptr;
    if (!g_inputs.empty()) {
        std::filesystem::create_directories(g_inputs);
        for (size_t pi = 0; pi < photos.size(); ++pi)
            savePng(photos[pi].sharp, g_inputs + "/sharp-" + std::to_string(pi) + ".png");
        index = std::fopen((g_inputs + "/inputs.txt").c_str(), "w");
        if (!index)
            throw std::runtime_error("cannot write " + g_inputs + "/inputs.txt");
    }
    for (const Group& g : groups()) {
        if (!only.empty() && std::find(only.begin(), only.end(), g.key) == only.end())
            continue;
        std::printf(
            "\n### %s\n\n| photo | degradation | degraded | tuned unsharp | classic | neural | \"Default AI\" "
            "| neural - degraded | neural - unsharp |\n|---|---|---:|---:|---:|---:|---:|---:|---:|\n",
            g.title.c_str());
        std::fflush(stdout);
        std::vector<std::pair<bool, Row>> rows;
        for (size_t pi = 0; pi < photos.size(); ++pi) {
            const Photo& p = photos[pi];
            for (size_t ri = 0; ri < g.rows.size(); ++ri) {
                const Degradation& d = g.rows[ri];
                const Rgb input = degrade(p.sharp, d, 1000003ull * (pi + 1) + 7919ull * (ri + 1));
                if (index) {
                    const std::string file = g.key + "-" + std::to_string(pi) + "-" + std::to_string(ri) + ".png";
                    savePng(input, g_inputs + "/" + file);
                    std::fprintf(index, "%s\t%s\t%s\tsharp-%zu.png\t%s\n", g.key.c_str(), p.label.c_str(),
                                 d.name.c_str(), pi, file.c_str());
                }
                const bool sharpRow = !d.blurred();
                Row r;
                r.degraded = psnr(input, p.sharp);
                const Unsharp u = withPeers && !sharpRow ? tunedUnsharp(input, p.sharp, dir) : Unsharp{};
                r.unsharp = u.psnr;
                const Rgb c = withPeers ? runPath(input, classic, dir) : Rgb{};
                const Rgb n = runPath(input, neural, dir);
                const Rgb a = withPeers ? runPath(input, full, dir) : Rgb{};
                r.classic = c.v.empty() ? 0 : psnr(c, p.sharp);
                r.neural = n.v.empty() ? 0 : psnr(n, p.sharp);
                r.defaultAi = a.v.empty() ? 0 : psnr(a, p.sharp);
                r.neuralInput = n.v.empty() ? 0 : psnr(n, input);
                r.defaultAiInput = a.v.empty() ? 0 : psnr(a, input);
                rows.push_back({pi >= samples, r});
                const char* notRun = "not run";
                if (sharpRow) {
                    char deg[32];
                    std::snprintf(deg, sizeof deg, d.sensor.sigma > 0 ? "%.2f" : "identical", r.degraded);
                    std::printf("| %s | %s | %s | | %s | %.2f against the input | %s | | |\n", p.label.c_str(),
                                d.name.c_str(), deg, withPeers ? fmtGain(r.classic, r.degraded).c_str() : notRun,
                                r.neuralInput,
                                withPeers ? (num("%.2f", r.defaultAiInput) + " against the input").c_str() : notRun);
                } else {
                    std::printf("| %s | %s | %.2f | %s | %s | %s | %s | %+.2f | %s |\n", p.label.c_str(),
                                d.name.c_str(), r.degraded,
                                withPeers ? (fmtGain(r.unsharp, r.degraded) + " (" + u.setting + ")").c_str()
                                          : notRun,
                                withPeers ? fmtGain(r.classic, r.degraded).c_str() : notRun,
                                fmtGain(r.neural, r.degraded).c_str(),
                                withPeers ? fmtGain(r.defaultAi, r.degraded).c_str() : notRun, r.neural - r.degraded,
                                withPeers ? num("%+.2f", r.neural - r.unsharp).c_str() : "");
                }
                std::fflush(stdout);
            }
        }
        std::printf("\n");
        summarise(g, rows, withPeers);
    }
    if (index)
        std::fclose(index);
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
    ::setenv("LUMIDOR_RESOURCES_DIR", g_models.empty() ? LUMIDOR_NN_MODEL_DIR : g_models.c_str(), 1);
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
    photo =
        photo.convertToFormat(QImage::Format_RGB888).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    const Filters::LumidorParams params;
    DataStorage::ProgressData progress;
    if (Filters::DeblurGAN_run(src.rect(), src, dst, params.Levels_deblur, &progress, float(params.Blur_AI) / 9.0f))
        return true;
    std::fprintf(stderr, "the neural path failed\n");
    return false;
}

int usableCores()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
}

std::vector<int> defaultTileCounts()
{
    std::vector<int> counts = {1, 2, 4, NN::Onnxruntime::concurrent_processor_runs(usableCores())};
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

void tilesAtOnce(const QTemporaryDir& sandbox, int reps, int W, int H, const std::vector<int>& counts)
{
    using DataStorage::PixelPlane;
    const PixelPlane src = photoPlane(W, H);
    const PixelPlane warm = photoPlane(1024, 1024);
    const size_t n = counts.size();
    std::vector<std::vector<double>> ms(n);
    std::vector<uint64_t> hashes(n);
    for (int i = 0; i < reps; ++i) {
        for (size_t c = 0; c < n; ++c) {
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
    const int rule = NN::Onnxruntime::concurrent_processor_runs(usableCores());
    std::printf("\n| %d x %d, %d cores | ms per image (median of %d) | / %d at once |\n|---|---:|---:|\n", W, H,
                usableCores(), reps, counts[0]);
    for (size_t c = 0; c < n; ++c)
        std::printf("| %d at once%s | %.0f | %.2f |\n", counts[c], counts[c] == rule ? " (the rule's)" : "",
                    median(ms[c]), median(ms[c]) / median(ms[0]));
    std::printf("\noutput hashes");
    for (uint64_t h : hashes)
        std::printf(" %016llx", static_cast<unsigned long long>(h));
    const bool same = std::all_of(hashes.begin(), hashes.end(), [&](uint64_t h) { return h == hashes[0]; });
    std::printf(": %s\n", same ? "the same" : "DIFFERENT");
}

// The items of "A,B,...", empty ones included.
std::vector<std::string> splitCommas(const std::string& list)
{
    std::vector<std::string> items;
    for (size_t from = 0; from <= list.size();) {
        const size_t to = std::min(list.find(',', from), list.size());
        items.push_back(list.substr(from, to - from));
        from = to + 1;
    }
    return items;
}

// "N,N,..." of counts from 1 to 256, or nothing when the text is not that.
std::vector<int> parseCounts(const std::string& list)
{
    std::vector<int> counts;
    for (const std::string& item : splitCommas(list)) {
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || v < 1 || v > 256)
            return {};
        counts.push_back(static_cast<int>(v));
    }
    return counts;
}

void speed(int reps)
{
    using namespace DataStorage;
    using Filters::deblurClassic;
    using Filters::LumidorParams;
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
    std::vector<int> counts;
    std::vector<std::string> only;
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
        else if (a == "--counts" && i + 1 < argc && !(counts = parseCounts(argv[i + 1])).empty())
            ++i;
        else if (a == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 &&
                 width >= 64 && height >= 64)
            ++i;
        else if (a == "--reps" && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
        else if (a == "--groups" && i + 1 < argc) {
            const std::vector<std::string> groups = splitCommas(argv[++i]);
            only.insert(only.end(), groups.begin(), groups.end());
        } else if (a == "--models" && i + 1 < argc)
            g_models = std::filesystem::absolute(argv[++i]).string();
        else if (a == "--save-inputs" && i + 1 < argc)
            g_inputs = std::filesystem::absolute(argv[++i]).string();
        else {
            std::fprintf(stderr, "usage: deblur_quality_bench [--quality-only | --speed-only | --tiles-at-once "
                                 "[--size WxH] [--counts N,N...]] [--neural-only] [--groups G,G...] [--models DIR] "
                                 "[--save-inputs DIR] [--reps N]\n");
            return 2;
        }
    }
    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        return 1;
    try {
        if (doTiles) {
            tilesAtOnce(sandbox, reps, width, height, counts.empty() ? defaultTileCounts() : counts);
            return 0;
        }
        if (doQuality)
            quality(sandbox.path().toStdString(), withPeers, only);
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
