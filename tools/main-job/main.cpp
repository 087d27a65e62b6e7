// lumidor-main-job: runs one of the five modes of the real process over an
// image through the stand-in host, without a window, and saves the result.
#include "MainJob.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Veltrin;

namespace {

// Returns 2, so a caller can tell a wrong command line from a failed run, which ends in 1.
int usage()
{
    std::fprintf(stderr, "usage: lumidor-main-job --slave PATH --input IMAGE --output IMAGE\n"
                         "         [--mode 1..5] [--params TREE.info] [--params-out TREE.info]\n"
                         "         [--workdir DIR] [--timeout SECONDS] [--memory-limit MIB] [--stats]\n"
                         "  modes: 1 deblur (default), 2 Tilt Shift, 3 Iris Blur, 4 Motion Blur, 5 Radial Blur\n"
                         "  IMAGE: TIFF (gray, RGB, CMYK, Lab in 8/16 bits; gray and RGB float; with transparency,\n"
                         "  layer mask and ICC profile) or a file Qt reads; the output keeps the input's mode\n"
                         "  --memory-limit: the process's address-space limit; --stats: one line with the\n"
                         "  processor time and peak resident memory of this host and of the process\n");
    return 2;
}

// Throws where the file cannot be opened, so a mistyped --params path ends the run before the
// process is started. An existing but empty file gives an empty string.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Peak resident memory of this process so far (VmHWM), in KiB.
long peakResidentKiB()
{
    // The kernel keeps this field as a high-water mark, so asking after the run still covers the
    // image read and the exchange.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

void printStats(const MainJob::JobResult& r, double wallSeconds)
{
    // RUSAGE_SELF leaves child processes out, so the filter process's time is not mixed into the
    // host's; that comes from r.slave.
    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    // User and system time together, whole seconds plus microseconds: 1 s 600000 us and 0 s 700000
    // us give 1 + 1.3 = 2.3.
    const double hostCpu =
        double(self.ru_utime.tv_sec + self.ru_stime.tv_sec) + (self.ru_utime.tv_usec + self.ru_stime.tv_usec) * 1e-6;
    std::printf("stats: wall_s=%.3f host_cpu_s=%.3f host_peak_kib=%ld slave_cpu_s=%.3f slave_peak_kib=%lld "
                "slave_vpeak_kib=%lld start_result=%d exit_status=%d\n",
                wallSeconds, hostCpu, peakResidentKiB(), r.slave.userSeconds + r.slave.systemSeconds,
                static_cast<long long>(r.slave.peakResidentKiB), static_cast<long long>(r.slavePeakVirtualKiB),
                r.startResult, r.exitStatus);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string slave, input, output, params, paramsOut, workDir;
    // The timeout is passed on in every run, so 600 seconds replaces the 300 that JobOptions
    // starts with.
    int mode = 1, timeout = 600;
    long long memoryLimitMiB = 0;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and moves `i` past it, or gives an empty string at the end
        // of the line. A trailing --slave therefore fails the check after the loop, and so does a
        // trailing --mode, which atoi turns into 0.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--slave")
            slave = next();
        else if (a == "--input")
            input = next();
        else if (a == "--output")
            output = next();
        else if (a == "--mode")
            mode = std::atoi(next().c_str());
        else if (a == "--params")
            params = next();
        else if (a == "--params-out")
            paramsOut = next();
        else if (a == "--workdir")
            workDir = next();
        else if (a == "--timeout")
            timeout = std::atoi(next().c_str());
        else if (a == "--memory-limit")
            memoryLimitMiB = std::atoll(next().c_str());
        else if (a == "--stats")
            stats = true;
        else
            return usage();
    }
    if (slave.empty() || input.empty() || output.empty() || mode < 1 || mode > 5)
        return usage();
    try {
        StandinHost::FileImage file = StandinHost::readImageFile(input);
        MainJob::JobOptions o;
        // MiB to bytes by a shift of 20: 512 becomes 536870912. Zero and negative values give 0,
        // which leaves the inherited limit.
        o.addressSpaceLimit = memoryLimitMiB > 0 ? std::uint64_t(memoryLimitMiB) << 20 : 0;
        o.slavePath = slave;
        o.workDir = workDir.empty() ? std::filesystem::temp_directory_path().string() : workDir;
        std::filesystem::create_directories(o.workDir);
        // A tree from --params is used as read, so --mode then only has to pass the range check
        // and does not change the tree.
        o.parameters = params.empty() ? MainJob::defaultParameters(mode) : readText(params);
        o.timeoutSeconds = timeout;
        // The pixels move into the host; the rest of the file describes the result.
        StandinHost::FileImage result;
        // Copied before the move below, after which the contents of `file` can no longer be relied
        // on.
        result.imageMode = file.imageMode;
        result.transparency = file.transparency;
        result.layerMask = file.layerMask;
        result.iccProfile = file.iccProfile;
        // Covers the whole exchange, process start included, but neither reading nor writing the
        // image files.
        const auto started = std::chrono::steady_clock::now();
        MainJob::JobResult r = MainJob::runJob(o, std::move(file), std::filesystem::path(input).filename().string());
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("Start result %d, process exit status %d\n", r.startResult, r.exitStatus);
        if (stats)
            printStats(r, wall);
        // Comes before the result is judged, so a failed Start still leaves the returned tree to
        // look at.
        if (!paramsOut.empty())
            std::ofstream(paramsOut, std::ios::binary) << r.parameters;
        // Also catches a reply too short to hold a result, since startResult then keeps its
        // initial 1. The output file is not touched on this path.
        if (r.startResult != 0) {
            if (!r.errorText.empty())
                std::fprintf(stderr, "the process reported: %s\n", r.errorText.c_str());
            std::fprintf(stderr, "the filter did not write a result (result %d)\n", r.startResult);
            return 1;
        }
        result.image = std::move(r.image);
        // A bare name such as out.tif has an empty parent, which create_directories would reject.
        const auto parent = std::filesystem::path(output).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent);
        StandinHost::writeImageFile(output, result);
        std::printf("wrote %s (%d x %d)\n", output.c_str(), result.image.width, result.image.height);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumidor-main-job: %s\n", e.what());
        return 1;
    }
}
