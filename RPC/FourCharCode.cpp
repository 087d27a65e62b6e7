#include "RPC/FourCharCode.h"

#include "RPC/RpcLog.h"

#include <cstdio>
#include <cstring>

namespace Veltrin::RPC {
namespace {
bool printable(unsigned char c) { return c >= 0x20 && c < 0x80; }
}

std::string code_to_string(std::uint32_t code)
{
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = (code >> (24 - 8 * i)) & 0xFF;
        if (!printable(c)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%08X", code);
            return buf;
        }
        s[i] = char(c);
    }
    return s;
}

std::string code_to_quoted(std::uint32_t code)
{
    std::string s = "'";
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = (code >> (24 - 8 * i)) & 0xFF;
        if (!printable(c) || c == 0x7F) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%X", code);
            return buf;
        }
        s += char(c);
    }
    return s + "'";
}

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
