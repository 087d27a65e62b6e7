#pragma once
// Files read by name: something in a file's place that is no regular file (a
// FIFO, whose open would wait for a writer for ever, a device, a folder) is
// taken as missing.

#include <filesystem>

namespace Veltrin::NN {

// False, with a log line, when the path names something that is there but
// is no regular file; true otherwise (a missing file fails when opened).
bool missing_or_regular_file(const std::filesystem::path& path);

} // namespace Veltrin::NN
