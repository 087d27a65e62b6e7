#include "nn/RegularFile.h"

#include "nn/Log.h"

#include <fstream>
#include <system_error>

namespace Veltrin::NN {

bool missing_or_regular_file(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    if (ec || type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found)
        return true;
    log(4, "\"{:s}\": not a regular file, taken as missing\n", path.string());
    return false;
}

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    if (!missing_or_regular_file(path))
        return std::nullopt;
    const auto damaged = [&] {
        log(4, "\"{:s}\": more than {:d} bytes, taken as damaged and not read\n", path.string(), maxBytes);
        return std::nullopt;
    };
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > maxBytes && !ec)
        return damaged();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // In blocks, so that a file that grew since its size was taken is still
    // read no further than the cap.
    std::string text;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, std::size_t(in.gcount()));
        if (text.size() > maxBytes)
            return damaged();
    }
    return text;
}

} // namespace Veltrin::NN
