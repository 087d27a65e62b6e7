#include "MainJob.h"

#include "glue/HostParamTree.h"
#include "glue/ParameterRecord.h"

#include <boost/property_tree/info_parser.hpp>

#include <cstring>
#include <sstream>

namespace Veltrin::MainJob {

using namespace StandinHost;

namespace {

std::string treeText(const Glue::ParameterRecord& record) {
    std::ostringstream out;
    boost::property_tree::write_info(out, Glue::buildParameterTree(record));
    return out.str();
}

}  // namespace

std::string defaultParameters(int mode) {
    Glue::ParameterRecord record{};
    record.mode = mode;
    return treeText(record);
}

std::string deblurParameters(bool neural, bool classic) {
    Glue::ParameterRecord record{};
    record.mode = 1;
    record.lumidor.Use_AI = neural ? 1 : 0;
    record.lumidor.Use_TA = classic ? 1 : 0;
    return treeText(record);
}

JobResult runJob(const JobOptions& options, const FileImage& file, const std::string& title) {
    HostOptions host;
    host.slavePath = options.slavePath;
    host.workDir = options.workDir;
    host.answerTimeoutMillis = options.timeoutSeconds * 1000;
    host.environment = {"VELTRIN_UNATTENDED=1", "QT_QPA_PLATFORM=offscreen"};
    StandinHost::StandinHost h(host);
    h.setImage(file.image);
    h.setParametersText(options.parameters);
    if (!title.empty()) h.setTitle(title);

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
    h.launch();
    JobResult out;
    h.selector(RPC::M2S_Prepare, makeFilterRecord(spec));
    const Reply r = h.selector(RPC::M2S_Start, makeFilterRecord(spec));
    if (r.payload.size() >= 18) std::memcpy(&out.startResult, r.payload.data() + 16, 2);
    h.selector(RPC::M2S_Finish, makeFilterRecord(spec));
    out.exitStatus = h.finishExchange();
    out.image = h.output();
    out.parameters = h.parametersText();
    return out;
}

JobResult runJob(const JobOptions& options, const HostImage& image) {
    FileImage file;
    file.image = image;
    // The sample size decides the depth of the mode, gray or RGB alike.
    const bool gray = image.planes == 1;
    switch (image.bytesPerSample) {
    case 2: file.imageMode = gray ? 10 : 11; break;
    case 4: file.imageMode = gray ? 17 : 16; break;
    default: file.imageMode = gray ? 1 : 3; break;
    }
    return runJob(options, file);
}

}  // namespace Veltrin::MainJob
