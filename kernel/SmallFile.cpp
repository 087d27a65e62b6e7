#include "kernel/SmallFile.h"

#include <fstream>
#include <system_error>

namespace Veltrin {

SmallFile readSmallFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    using Status = SmallFile::Status;
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::not_found)
        return {Status::Missing, {}};
    if (ec)
        return {Status::Unreadable, {}};
    if (type != std::filesystem::file_type::regular)
        return {Status::NotRegular, {}};
    if (std::filesystem::file_size(path, ec) > maxBytes && !ec)
        return {Status::TooBig, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {Status::Unreadable, {}};
    // In blocks, so that a file that grew since its size was taken is still
    // read no further than the cap.
    SmallFile out{Status::Read, {}};
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        out.bytes.append(block, std::size_t(in.gcount()));
        if (out.bytes.size() > maxBytes)
            return {Status::TooBig, {}};
    }
    return out;
}

} // namespace Veltrin
