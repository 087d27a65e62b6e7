/*
 * Turns text into a four-character code, logging and yielding 0 when it has neither accepted form,
 * and copies length-prefixed strings.
 */
#include "RPC/FourCharCode.h"

#include "RPC/RpcLog.h"

#include <cstdio>
#include <cstring>

namespace Veltrin::RPC {

std::uint32_t code_from_string(const std::string& text)
{
    if (const auto code = codeFromText(text))
        return *code;
    rpc_log("code_from_string : unexpected parameter '%s'\n", text.c_str());
    return 0;
}

void copy_counted_string(unsigned char* dest, const unsigned char* counted)
{
    // Length 3 copies 4 bytes and puts the zero at index 4; length 255 fills all 256 bytes and
    // leaves no terminator.
    const unsigned len = counted[0];
    std::memcpy(dest, counted, len + 1);
    if (len < 255)
        dest[len + 1] = 0;
}

} // namespace Veltrin::RPC
