#pragma once
// The one text of a four-character code, in the forms the logs and files
// keep: header-only, so that every library above the pad may write a code
// without linking it.
#include <cstdint>
#include <cstdio>
#include <string>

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

} // namespace Veltrin::RPC
