#pragma once
// Files read by name: something in a file's place that is no regular file (a
// FIFO, whose open would wait for a writer for ever, a device, a folder) is
// taken as missing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Veltrin::NN {

// False, with a log line, when the path names something that is there but
// is no regular file; true otherwise (a missing file fails when opened).
bool missing_or_regular_file(const std::filesystem::path& path);

// The whole of a regular file of at most maxBytes. Nothing when it is
// missing or cannot be read, or, with a log line, when it is no regular file
// or bigger than maxBytes: such a file is damaged, and no more than maxBytes
// of it are ever read.
std::optional<std::string> read_small_file(const std::filesystem::path& path, std::uintmax_t maxBytes);

} // namespace Veltrin::NN
