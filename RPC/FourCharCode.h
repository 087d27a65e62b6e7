#pragma once
// Text forms of the four-character codes that the host interfaces use.
#include <cstdint>
#include <string>

namespace Veltrin::RPC {

std::string code_to_string(std::uint32_t code); // "long", or "0x%08X"
std::string code_to_quoted(std::uint32_t code); // "'long'", or "0x%X"
std::uint32_t code_from_string(const std::string& text);

// Copies a length-prefixed string (length byte, then characters) into a
// destination of at least 256 bytes, adding a zero byte when there is room.
void copy_counted_string(unsigned char* dest, const unsigned char* counted);

} // namespace Veltrin::RPC
