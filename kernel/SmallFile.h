#pragma once
// Files that hold a few lines (log rules, runtime options): one that is no
// regular file is never opened (a FIFO would block the open for ever, a
// folder reads as nonsense), and one far bigger than such content can be is
// damaged: it is refused without being read whole.
#include <cstdint>
#include <filesystem>
#include <string>

namespace Veltrin {

struct SmallFile {
    enum class Status { Read, Missing, NotRegular, TooBig, Unreadable };
    Status status = Status::Missing;
    std::string bytes; // the whole file, when Read
};

// The file when it is a regular file of at most maxBytes. No more than
// maxBytes of it are ever read, even when it grows while it is read.
SmallFile readSmallFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

} // namespace Veltrin
