#pragma once
// The one text of a four-character code, in the forms the logs and files
// keep, and the one reading of such a text back: header-only, so that every
// library above the pad may use them without linking it.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace Veltrin::RPC {

enum class CodeForm {
    // The four characters; "0x%08X" when a byte is below 0x20 or from 0x80
    // (0x7F stays a character). The parameter trees' form, read back by
    // code_from_string and parseParamCode.
    Plain,
    // The four characters between apostrophes; "0x%X" when a byte is not
    // printable (below 0x20 or from 0x7F).
    Quoted,
    // The four bytes as they are, whatever they hold: the preset files.
    Bytes,
};

// The code's bytes most significant first, in the given form.
inline std::string codeText(std::uint32_t code, CodeForm form)
{
    std::string chars(4, '\0');
    bool printable = true;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = (code >> (24 - 8 * i)) & 0xFF;
        chars[std::size_t(i)] = char(c);
        printable = printable && c >= 0x20 && (c < 0x7F || (c == 0x7F && form == CodeForm::Plain));
    }
    if (form == CodeForm::Bytes)
        return chars;
    if (printable)
        return form == CodeForm::Quoted ? "'" + chars + "'" : chars;
    char buf[16];
    std::snprintf(buf, sizeof buf, form == CodeForm::Quoted ? "0x%X" : "0x%08X", static_cast<unsigned>(code));
    return buf;
}

// The way back from the Plain form: four bytes as they stand, or "0x" and a
// hexadecimal number (as sscanf's %x reads it; 0 when none follows); nothing
// for any other text.
inline std::optional<std::uint32_t> codeFromText(std::string_view text)
{
    if (text.size() == 4) {
        std::uint32_t code = 0;
        for (const char c : text)
            code = code << 8 | std::uint8_t(c);
        return code;
    }
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        unsigned int value = 0;
        const std::string digits(text.substr(2));
        return std::sscanf(digits.c_str(), "%x", &value) == 1 ? value : 0u;
    }
    return std::nullopt;
}

} // namespace Veltrin::RPC
