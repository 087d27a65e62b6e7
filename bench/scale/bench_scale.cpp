// bench_scale: every mode of the real process over photo-like 8-bit RGB
// images from 2000 to 30000 pixels a side, run windowless through the
// stand-in host (lumidor-main-job), one job at a time. For each run: wall and
// processor time, time per megapixel, and the peak resident memory of the
// lumidor process and of the host, as multiples of the image's own bytes.
//
//   bench_scale [--sizes 2000,8000,16000,30000] [--modes classic,neural,both,tilt,iris,motion,radial]
//               [--repeat N] [--dir FOLDER] [--keep-images]
//
// A size runs only where the machine has the memory for it (MemAvailable
// against the image's bytes times the expected peaks); the table says when
// it skips one. Every job runs under an address-space limit below what is
// available, so a run that would not fit ends with "Memory insufficient."
// instead of pressing the machine.
#include "ImageFiles.h"
#include "MainJob.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Veltrin::StandinHost::FileImage;

struct Mode {
    std::string name;
    std::string tree;
    double memoryFactor; // expected peak of both processes over the image's bytes, to decide on skipping
};

std::vector<Mode> allModes()
{
    using namespace Veltrin::MainJob;
    // The neural path keeps float planes of the padded image and its pyramid
    // (12 bytes a pixel each) while it restores level 0.
    return {{"classic", deblurParameters(false, true), 6},
            {"neural", deblurParameters(true, false), 16},
            {"both", deblurParameters(true, true), 18},
            {"tilt", defaultParameters(2), 6},
            {"iris", defaultParameters(3), 6},
            {"motion", defaultParameters(4), 6},
            {"radial", defaultParameters(5), 6}};
}

std::vector<std::string> split(const std::string& s)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            out.push_back(item);
    return out;
}

std::int64_t meminfoKiB(const char* field)
{
    std::ifstream in("/proc/meminfo");
    const std::string key = std::string(field) + ":";
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atoll(line.c_str() + key.size());
    return 0;
}

// The sample photo tiled with random offsets and flips and a gentle noise,
// so that no two tiles are alike and no tile is uniform.
FileImage photoLike(const QImage& sample, int side, std::uint32_t seed)
{
    FileImage f;
    f.imageMode = 3;
    auto& img = f.image;
    img.width = img.height = side;
    img.planes = 3;
    img.bytesPerSample = 1;
    img.pixels.resize(std::size_t(side) * side * 3);
    const int sw = sample.width(), sh = sample.height();
    const int block = std::min(sw, sh) / 2;
    std::mt19937 rng(seed);
    std::uint32_t noise = seed | 1;
    for (int by = 0; by < side; by += block)
        for (int bx = 0; bx < side; bx += block) {
            const int ox = int(rng() % unsigned(sw - block)), oy = int(rng() % unsigned(sh - block));
            const bool fx = rng() & 1, fy = rng() & 2;
            for (int y = by; y < std::min(side, by + block); ++y) {
                const int sy = oy + (fy ? block - 1 - (y - by) : y - by);
                const auto* row = reinterpret_cast<const QRgb*>(sample.constScanLine(sy));
                unsigned char* out = img.pixels.data() + (std::size_t(y) * side + bx) * 3;
                for (int x = bx; x < std::min(side, bx + block); ++x) {
                    const QRgb c = row[ox + (fx ? block - 1 - (x - bx) : x - bx)];
                    noise ^= noise << 13;
                    noise ^= noise >> 17;
                    noise ^= noise << 5;
                    const int n = int(noise % 5) - 2;
                    *out++ = std::uint8_t(std::clamp(qRed(c) + n, 0, 255));
                    *out++ = std::uint8_t(std::clamp(qGreen(c) + n, 0, 255));
                    *out++ = std::uint8_t(std::clamp(qBlue(c) + n, 0, 255));
                }
            }
        }
    return f;
}

struct Run {
    bool ok = false;
    std::string failure;
    double wall = 0, cpu = 0, hostPeakGiB = 0, slavePeakGiB = 0;
};

// One job in a child lumidor-main-job, which measures itself and the process.
Run runJob(const std::string& image, const Mode& mode, const fs::path& dir, std::int64_t limitMiB)
{
    const fs::path tree = dir / (mode.name + ".info");
    std::ofstream(tree) << mode.tree;
    const fs::path out = dir / "result.tif";
    const fs::path log = dir / "job.log";
    std::ostringstream cmd;
    cmd << "QT_QPA_PLATFORM=offscreen VELTRIN_UNATTENDED=1 '" << LUMIDOR_MAIN_JOB << "' --slave '" << LUMIDOR_SLAVE
        << "' --input '" << image << "' --output '" << out.string() << "' --params '" << tree.string()
        << "' --workdir '" << (dir / "work").string() << "' --timeout 7200 --stats --memory-limit " << limitMiB
        << " 2>'" << log.string() << "'";
    Run r;
    FILE* p = ::popen(cmd.str().c_str(), "r");
    if (!p) {
        r.failure = "cannot start";
        return r;
    }
    char line[1024];
    std::map<std::string, double> stats;
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        if (s.rfind("stats:", 0) != 0)
            continue;
        std::istringstream in(s.substr(6));
        std::string kv;
        while (in >> kv) {
            const auto eq = kv.find('=');
            if (eq != std::string::npos)
                stats[kv.substr(0, eq)] = std::atof(kv.c_str() + eq + 1);
        }
    }
    const int status = ::pclose(p);
    std::error_code ec;
    fs::remove(out, ec);
    if (stats.empty()) {
        r.failure = "no stats (status " + std::to_string(status) + ")";
        return r;
    }
    r.wall = stats["wall_s"];
    r.cpu = stats["host_cpu_s"] + stats["slave_cpu_s"];
    r.hostPeakGiB = stats["host_peak_kib"] / 1048576.0;
    r.slavePeakGiB = stats["slave_peak_kib"] / 1048576.0;
    r.ok = stats["start_result"] == 0;
    if (!r.ok) {
        std::ifstream in(log); // lumidor-main-job names the reason there
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        r.failure = text.find("Memory insufficient.") != std::string::npos ? "Memory insufficient." : "failed";
    }
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes{2000, 8000, 16000, 30000};
    std::vector<std::string> modeNames;
    int repeat = 1;
    bool keep = false;
    fs::path dir = fs::temp_directory_path() / "lumidor-bench-scale";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--sizes") {
            sizes.clear();
            for (const auto& s : split(next()))
                sizes.push_back(std::atoi(s.c_str()));
        } else if (a == "--modes")
            modeNames = split(next());
        else if (a == "--repeat")
            repeat = std::max(1, std::atoi(next().c_str()));
        else if (a == "--dir")
            dir = next();
        else if (a == "--keep-images")
            keep = true;
        else {
            std::fprintf(stderr,
                         "usage: bench_scale [--sizes A,B,..] [--modes classic,neural,both,tilt,iris,motion,radial]"
                         " [--repeat N] [--dir FOLDER] [--keep-images]\n");
            return 2;
        }
    }
    std::vector<Mode> modes;
    for (const Mode& m : allModes())
        if (modeNames.empty() || std::find(modeNames.begin(), modeNames.end(), m.name) != modeNames.end())
            modes.push_back(m);
    fs::create_directories(dir / "work");
    const QImage sample = QImage(QString::fromUtf8(LUMIDOR_SAMPLE_PHOTO)).convertToFormat(QImage::Format_RGB32);
    if (sample.isNull()) {
        std::fprintf(stderr, "bench_scale: cannot read %s\n", LUMIDOR_SAMPLE_PHOTO);
        return 1;
    }

    std::printf("%d cores, %.1f GiB memory, %.1f GiB available at the start; medians of %d run(s)\n",
                int(std::thread::hardware_concurrency()), meminfoKiB("MemTotal") / 1048576.0,
                meminfoKiB("MemAvailable") / 1048576.0, repeat);
    std::printf("%-7s %-7s %9s %9s %9s %12s %14s %14s  %s\n", "side", "mode", "wall s", "cpu s", "ms/MP", "image GiB",
                "lumidor peak", "host peak", "result");
    std::map<std::string, std::map<int, double>> perMP;
    for (const int side : sizes) {
        const double imageBytes = double(side) * side * 3;
        const double imageGiB = imageBytes / 1073741824.0;
        const fs::path image = dir / ("photo-" + std::to_string(side) + ".tif");
        bool made = false;
        for (const Mode& mode : modes) {
            const double availableBytes = double(meminfoKiB("MemAvailable")) * 1024.0;
            const double needed = imageBytes * mode.memoryFactor + 1.0 * 1073741824.0;
            if (needed > availableBytes) {
                std::printf("%-7d %-7s skipped: needs about %.1f GiB, %.1f GiB available\n", side, mode.name.c_str(),
                            needed / 1073741824.0, availableBytes / 1073741824.0);
                std::fflush(stdout);
                continue;
            }
            if (!made && !fs::exists(image)) {
                Veltrin::StandinHost::writeImageFile(image.string(), photoLike(sample, side, std::uint32_t(side)));
            }
            made = true;
            // Room for the run, never the whole machine: the host and the
            // page cache keep theirs.
            const std::int64_t limitMiB = std::int64_t((availableBytes - imageBytes * 2.2) / 1048576.0);
            std::vector<double> wall, cpu, slave, host;
            Run last;
            for (int k = 0; k < repeat; ++k) {
                last = runJob(image.string(), mode, dir, limitMiB);
                if (!last.ok)
                    break;
                wall.push_back(last.wall);
                cpu.push_back(last.cpu);
                slave.push_back(last.slavePeakGiB);
                host.push_back(last.hostPeakGiB);
            }
            if (!last.ok) {
                std::printf("%-7d %-7s %9.1f %9s %9s %12.2f %14s %14s  %s\n", side, mode.name.c_str(), last.wall, "",
                            "", imageGiB, "", "", last.failure.c_str());
            } else {
                const double mp = double(side) * side / 1e6;
                const double ms = median(wall) * 1000.0 / mp;
                perMP[mode.name][side] = ms;
                char sp[32], hp[32];
                std::snprintf(sp, sizeof sp, "%.2f (%.2fx)", median(slave), median(slave) / imageGiB);
                std::snprintf(hp, sizeof hp, "%.2f (%.2fx)", median(host), median(host) / imageGiB);
                std::printf("%-7d %-7s %9.2f %9.2f %9.1f %12.2f %14s %14s  ok\n", side, mode.name.c_str(),
                            median(wall), median(cpu), ms, imageGiB, sp, hp);
            }
            std::fflush(stdout);
        }
        if (!keep && made) {
            std::error_code ec;
            fs::remove(image, ec);
        }
    }
    std::printf("\nper-megapixel time against the smallest size run:\n");
    for (const auto& [name, bySide] : perMP) {
        if (bySide.size() < 2)
            continue;
        const auto first = bySide.begin();
        std::printf("%-7s", name.c_str());
        for (const auto& [side, ms] : bySide)
            std::printf("  %d: %.2fx", side, ms / first->second);
        std::printf("\n");
    }
    return 0;
}
