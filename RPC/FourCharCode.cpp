#include "RPC/FourCharCode.h"

#include "RPC/RpcLog.h"

#include <cstdio>
#include <cstring>

namespace Veltrin::RPC {
std::uint32_t code_from_string(const std::string& text)
{
    if (text.size() == 4) {
        std::uint32_t code = 0;
        for (unsigned char c : text)
            code = (code << 8) | c;
        return code;
    }
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        unsigned int value = 0;
        if (std::sscanf(text.c_str() + 2, "%x", &value) == 1)
            return value;
        return 0;
    }
    rpc_log("code_from_string : unexpected parameter '%s'\n", text.c_str());
    return 0;
}

void copy_counted_string(unsigned char* dest, const unsigned char* counted)
{
    const unsigned len = counted[0];
    std::memcpy(dest, counted, len + 1);
    if (len < 255)
        dest[len + 1] = 0;
}

} // namespace Veltrin::RPC
