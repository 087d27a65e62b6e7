#pragma once
// Text forms of the four-character codes that the host interfaces use.
#include "RPC/FourCharText.h"

#include <cstdint>
#include <string>

namespace Veltrin::RPC {

inline std::string code_to_string(std::uint32_t code) { return codeText(code, CodeForm::Plain); }
inline std::string code_to_quoted(std::uint32_t code) { return codeText(code, CodeForm::Quoted); }
std::uint32_t code_from_string(const std::string& text);

// Copies a length-prefixed string (length byte, then characters) into a
// destination of at least 256 bytes, adding a zero byte when there is room.
void copy_counted_string(unsigned char* dest, const unsigned char* counted);

} // namespace Veltrin::RPC
