// lumidor-main-job: runs one of the five modes of the real process over an
// image through the stand-in host, without a window, and saves the result.
#include "MainJob.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Veltrin;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: lumidor-main-job --slave PATH --input IMAGE --output IMAGE\n"
                 "         [--mode 1..5] [--params TREE.info] [--params-out TREE.info]\n"
                 "         [--workdir DIR] [--timeout SECONDS]\n"
                 "  modes: 1 deblur (default), 2 Tilt Shift, 3 Iris Blur, 4 Motion Blur, 5 Radial Blur\n"
                 "  IMAGE: TIFF (gray, RGB, CMYK, Lab in 8/16 bits; gray and RGB float; with transparency,\n"
                 "  layer mask and ICC profile) or a file Qt reads; the output keeps the input's mode\n");
    return 2;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::string slave, input, output, params, paramsOut, workDir;
    int mode = 1, timeout = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--slave") slave = next();
        else if (a == "--input") input = next();
        else if (a == "--output") output = next();
        else if (a == "--mode") mode = std::atoi(next().c_str());
        else if (a == "--params") params = next();
        else if (a == "--params-out") paramsOut = next();
        else if (a == "--workdir") workDir = next();
        else if (a == "--timeout") timeout = std::atoi(next().c_str());
        else return usage();
    }
    if (slave.empty() || input.empty() || output.empty() || mode < 1 || mode > 5) return usage();
    try {
        const StandinHost::FileImage file = StandinHost::readImageFile(input);
        MainJob::JobOptions o;
        o.slavePath = slave;
        o.workDir = workDir.empty() ? std::filesystem::temp_directory_path().string() : workDir;
        std::filesystem::create_directories(o.workDir);
        o.parameters = params.empty() ? MainJob::defaultParameters(mode) : readText(params);
        o.timeoutSeconds = timeout;
        const MainJob::JobResult r = MainJob::runJob(o, file, std::filesystem::path(input).filename().string());
        std::printf("Start result %d, process exit status %d\n", r.startResult, r.exitStatus);
        if (!paramsOut.empty()) std::ofstream(paramsOut, std::ios::binary) << r.parameters;
        if (r.startResult != 0) {
            std::fprintf(stderr, "the filter did not write a result (result %d)\n", r.startResult);
            return 1;
        }
        StandinHost::FileImage result = file;
        result.image = r.image;
        const auto parent = std::filesystem::path(output).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent);
        StandinHost::writeImageFile(output, result);
        std::printf("wrote %s (%d x %d)\n", output.c_str(), file.image.width, file.image.height);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumidor-main-job: %s\n", e.what());
        return 1;
    }
}
