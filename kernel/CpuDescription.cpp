#include "kernel/CpuDescription.h"

#include <cpuinfo.h>
#include <fmt/format.h>

namespace Veltrin {

const std::string& cpuDescription()
{
    static const std::string text = [] {
        if (!cpuinfo_initialize())
            return std::string("UNKNOWN");
        const cpuinfo_package* package = cpuinfo_get_package(0);
        const char* name = package ? package->name : "";
        const unsigned cores = cpuinfo_get_cores_count();
        const unsigned processors = cpuinfo_get_processors_count();
        std::string s = cores == processors
                            ? fmt::format("{:s}, cores: {:d}, Instructions Set:", name, cores)
                            : fmt::format("{:s}, cores: {:d} [{:d}], Instructions Set:", name, cores, processors);
        if (cpuinfo_has_x86_avx2())
            s += " AVX2";
        else if (cpuinfo_has_x86_avx())
            s += " AVX";
        else if (cpuinfo_has_x86_sse4_2())
            s += " SSE4.2";
        else if (cpuinfo_has_x86_sse4_1())
            s += " SSE4.1";
        else if (cpuinfo_has_x86_sse3())
            s += " SSE3";
        else
            s += " SSE2";
        return s;
    }();
    return text;
}

} // namespace Veltrin
