#pragma once
// Four-character parameter codes: a 32-bit number whose text is its four
// bytes with the most significant first, so fourCharCode("sKRa") is
// 0x734B5261. The host's parameter tree, the preset texts and files and the
// document metadata all key parameters by these numbers; these are the
// codes the code names, made while it compiles (a text read at run time, and
// the way back, are RPC/FourCharText.h's).
#include <cstdint>
#include <string_view>

namespace Veltrin {

constexpr std::uint32_t fourCharCode(const char (&text)[5])
{
    return std::uint32_t(std::uint8_t(text[0])) << 24 | std::uint32_t(std::uint8_t(text[1])) << 16 |
           std::uint32_t(std::uint8_t(text[2])) << 8 | std::uint32_t(std::uint8_t(text[3]));
}

// A text of exactly four bytes read as a code; nothing (0) for any other length.
constexpr std::uint32_t fourCharCode(std::string_view text)
{
    if (text.size() != 4)
        return 0;
    std::uint32_t code = 0;
    for (const char c : text)
        code = code << 8 | std::uint8_t(c);
    return code;
}

static_assert(fourCharCode("sKRa") == 0x734B5261u);
static_assert(fourCharCode(std::string_view("sKRa")) == fourCharCode("sKRa"));

} // namespace Veltrin
