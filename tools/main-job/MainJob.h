#pragma once
// The main job as the host runs it: the stand-in host starts the real
// process, hands it an image and a parameter tree, runs the filter without
// the window (Prepare, Start, Finish) and takes back the image and the
// parameters the process stored.
#include <cstdint>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "filters/deblur/LumidorParams.h"
#include "StandinHost.h"

namespace Veltrin::MainJob {

struct JobResult {
    std::int16_t startResult = 1;          // the host result of Start (0 = written back)
    std::string errorText;                 // the error text of Start's change record (why it failed)
    double startSeconds = 0;               // from sending Start to its answer
    int exitStatus = -1;                   // the process's exit status
    StandinHost::HostImage image;          // the host image after the run
    std::string parameters;                // the parameter tree the process returned
    StandinHost::SlaveUsage slave;         // the process's processor time and peak memory
    std::int64_t slavePeakVirtualKiB = -1; // VmPeak of the process after Start
    std::string log;                       // the process's application log
};

struct JobOptions {
    std::string slavePath;
    std::string workDir;    // must exist
    std::string parameters; // INFO text of the parameter tree
    int timeoutSeconds = 300;
    std::uint64_t addressSpaceLimit = 0;  // RLIMIT_AS of the process in bytes; 0: inherited
    std::vector<std::string> environment; // more NAME=VALUE entries for the process
    bool startTwice = false;              // Start sent twice, as a host may: the second's answer is taken
};

// The INFO text of the default parameter tree of a mode (1 to 5).
std::string defaultParameters(int mode);
// The default deblur tree (mode 1) with its two path switches set: the
// neural path (skAI) and the classic path after it (skTA).
std::string deblurParameters(bool neural, bool classic);
// The deblur tree (mode 1) of a whole deblur record, such as a preset's.
std::string deblurParameters(const Filters::LumidorParams& params);

// A mode's name and its default tree, for every mode, the deblur's classic and
// neural path apart.
struct ModeParameters {
    const char* name;
    std::string tree;
};
std::vector<ModeParameters> everyModeParameters();

// Runs the job over a host image in any mode the stand-in host serves, with
// its transparency and layer-mask planes, its ICC profile and a document title.
// The image is taken by value: a caller that moves it in leaves the host
// holding the image and its output only.
JobResult runJob(const JobOptions& options, StandinHost::FileImage image, const std::string& title = {});
// The same over an RGB (3 planes) or Gray (1 plane) image of 8-bit, 16-bit
// (host range 0..32768) or float samples.
JobResult runJob(const JobOptions& options, const StandinHost::HostImage& image);

} // namespace Veltrin::MainJob
