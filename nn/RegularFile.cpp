#include "nn/RegularFile.h"

#include "nn/Log.h"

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

} // namespace Veltrin::NN
