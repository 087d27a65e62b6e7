/*
 * Turns options and an image into one complete run of the real process: Prepare, Start and Finish
 * go out in that order, and what they leave behind is gathered into a JobResult. The tree builders
 * fill a ParameterRecord and print it as INFO text, which travels in the options and is handed to
 * the host before launch. Start's result and error text come back as data, picked out of the raw
 * reply by byte offset.
 */
#include "MainJob.h"

#include "glue/HostParamTree.h"
#include "glue/ParameterRecord.h"

#include <boost/property_tree/info_parser.hpp>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace Veltrin::MainJob {

using namespace StandinHost;

namespace {

// A field of /proc/<pid>/status in KiB (VmPeak, VmHWM), -1 when not there.
std::int64_t statusKiB(int pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const std::string key = std::string(field) + ":";
    std::string line;
    // The key has to open the line and ends in a colon, so a longer field name cannot match. atoll
    // skips the padding and stops at the unit: "VmPeak:   2048 kB" gives 2048.
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atoll(line.c_str() + key.size());
    return -1;
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error, so a run without a log
    // still yields its result.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The counted error text at 136 of a change record; empty without one.
std::string changeRecordErrorText(const Reply& r)
{
    // The text is a length byte at 136 and up to 255 characters from 137 on, so it can reach byte
    // 391. Asking for 392 bytes keeps every possible length inside the payload.
    if (r.payload.size() < 392)
        return {};
    const unsigned char* text = r.payload.data() + 136;
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string treeText(const Glue::ParameterRecord& record)
{
    std::ostringstream out;
    boost::property_tree::write_info(out, Glue::buildParameterTree(record));
    return out.str();
}

} // namespace

std::string defaultParameters(int mode)
{
    Glue::ParameterRecord record{};
    record.mode = mode;
    return treeText(record);
}

std::string deblurParameters(bool neural, bool classic)
{
    Filters::LumidorParams params;
    params.Use_AI = neural;
    params.Use_TA = classic;
    return deblurParameters(params);
}

std::string deblurParameters(const Filters::LumidorParams& params)
{
    Glue::ParameterRecord record{};
    record.mode = 1;
    record.lumidor = params;
    return treeText(record);
}

std::vector<ModeParameters> everyModeParameters()
{
    // Mode 1 appears twice, once per path, so five modes give six entries.
    return {{"classic deblur", deblurParameters(false, true)},
            {"neural deblur", deblurParameters(true, false)},
            {"Tilt Shift", defaultParameters(2)},
            {"Iris Blur", defaultParameters(3)},
            {"Motion Blur", defaultParameters(4)},
            {"Radial Blur", defaultParameters(5)}};
}

JobResult runJob(const JobOptions& options, FileImage file, const std::string& title)
{
    HostOptions host;
    host.slavePath = options.slavePath;
    host.workDir = options.workDir;
    host.answerTimeoutMillis = options.timeoutSeconds * 1000;
    host.environment = {"VELTRIN_UNATTENDED=1", "QT_QPA_PLATFORM=offscreen"};
    host.addressSpaceLimit = options.addressSpaceLimit;
    host.environment.insert(host.environment.end(), options.environment.begin(), options.environment.end());
    StandinHost::StandinHost h(host);
    h.setParametersText(options.parameters);
    if (!title.empty())
        h.setTitle(title);

    ImageShape spec;
    spec.width = file.image.width;
    spec.height = file.image.height;
    spec.planes = std::int16_t(file.image.planes);
    spec.imageMode = file.imageMode;
    spec.depth = file.image.bytesPerSample * 8;
    spec.transparency = file.transparency;
    spec.layerMask = file.layerMask;
    if (!file.iccProfile.empty()) {
        spec.iccProfileSize = std::int32_t(file.iccProfile.size());
        spec.iccProfile = h.newHandle(file.iccProfile);
    }
    // The pixels leave `file` here, so the spec above had to take its sizes first.
    h.setImage(std::move(file.image));
    h.launch();
    JobResult out;
    h.selector(RPC::M2S_Prepare, makeFilterRecord(spec));
    if (options.startTwice)
        h.selector(RPC::M2S_Start, makeFilterRecord(spec));
    // Set after the optional first Start, so only the Start whose answer is kept is timed.
    const auto started = std::chrono::steady_clock::now();
    const Reply r = h.selector(RPC::M2S_Start, makeFilterRecord(spec));
    out.startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The result is the two bytes at 16 and 17. A shorter reply leaves startResult at its initial
    // 1, which reads as not written back.
    if (r.payload.size() >= 18)
        std::memcpy(&out.startResult, r.payload.data() + 16, 2);
    out.errorText = changeRecordErrorText(r);
    // The process waits for the next selector: its peak so far is the run's.
    out.slavePeakVirtualKiB = statusKiB(h.slavePid(), "VmPeak");
    h.selector(RPC::M2S_Finish, makeFilterRecord(spec));
    out.exitStatus = h.finishExchange();
    out.image = h.takeOutput();
    out.parameters = h.parametersText();
    out.slave = h.slaveUsage();
    out.log = readFile(h.appLogPath());
    return out;
}

JobResult runJob(const JobOptions& options, const HostImage& image)
{
    FileImage file;
    file.image = image;
    // The sample size decides the depth of the mode, gray or RGB alike.
    const bool gray = image.planes == 1;
    // With 2-byte samples one plane gives 10 and RGB 11. A sample size other than 2 or 4 is taken
    // as 8-bit, and a plane count other than 1 as RGB.
    switch (image.bytesPerSample) {
    case 2: file.imageMode = gray ? 10 : 11; break;
    case 4: file.imageMode = gray ? 17 : 16; break;
    default: file.imageMode = gray ? 1 : 3; break;
    }
    return runJob(options, std::move(file));
}

} // namespace Veltrin::MainJob
