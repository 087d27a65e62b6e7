/*
 * Both functions turn a bad path into a plain answer instead of an exception from the file system.
 * They log at level 4 when something unfit stands in the file's place, and stay silent when it is
 * absent or unreadable.
 */
#include "nn/RegularFile.h"

#include "kernel/SmallFile.h"
#include "nn/Log.h"

#include <utility>
#include <system_error>

namespace Veltrin::NN {

bool missing_or_regular_file(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    // A failed query also gives true, so that the later open reports the error.
    if (ec || type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found)
        return true;
    log(4, "\"{:s}\": not a regular file, taken as missing\n", path.string());
    return false;
}

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    SmallFile file = readSmallFile(path, maxBytes);
    switch (file.status) {
    case SmallFile::Status::Read: return std::move(file.bytes);
    case SmallFile::Status::NotRegular:
        log(4, "\"{:s}\": not a regular file, taken as missing\n", path.string());
        break;
    case SmallFile::Status::TooBig:
        log(4, "\"{:s}\": more than {:d} bytes, taken as damaged and not read\n", path.string(), maxBytes);
        break;
    case SmallFile::Status::Missing:
    case SmallFile::Status::Unreadable: break;
    }
    return std::nullopt;
}

} // namespace Veltrin::NN
